// The shift model of the rank tests: parameters from the rows, its line under the title, and the
// check of a choice made in the distribution-choice dialog.
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace SELLIST {

namespace {

float Row(int r) {
    return static_cast<float>(DIMGNRL::RowValue(r));
}

bool TestIn(int lo, int hi) {
    return DIMGLOB.TestNo >= lo && DIMGLOB.TestNo <= hi;
}

}  // namespace

bool ShiftModelRowParams(double& p1, double& p2) {
    if (!DIMGLOB.IsTestAnalysis) return false;
    if (DIMGLOB.TestNo == 43) {
        p1 = Row(2);
        p2 = Row(3);
        return true;
    }
    if (TestIn(45, 50)) {
        p1 = 0;
        p2 = Row(2);
        return true;
    }
    return false;
}

void ShiftModelText(std::string& text) {
    const DimGlob& g = DIMGLOB;
    if (!g.IsTestAnalysis) return;
    using DISTRTABLE::DistrDescription;
    double p1 = 0, p2 = 0;
    DISTRTABLE::ShownShiftPars(p1, p2);
    const int code = g.ShiftDistr;
    const int t = g.TestNo;
    std::string a, b, separator;
    if (t == 41 || t == 43) {
        a = DistrDescription(0, p2, code);
        b = DistrDescription(p1, p2, code);
        separator = " vs ";
    } else if (TestIn(45, 49)) {
        if (g.NoOfTableParRows == 0) {
            a = DistrDescription(0, 1, code);
            b = DistrDescription(0, p2, code);
        } else {
            a = DistrDescription(0, Row(2), code);
            b = DistrDescription(0, Row(3), code);
        }
        separator = " vs ";
    } else if (t == 44 || t == 112) {
        b = DISTRTABLE::ItemName(code);
    } else if (TestIn(124, 127)) {
        b = DistrDescription(p1, p2, code);
    } else if (t == 51 || t == 52 || t == 107 || t == 109 || t == 111) {
        // The heading lines of the chosen distributions (the rank-sum test of 111 without the
        // first three characters of each).
        const int last = static_cast<int>(g.OutHeadLine.size()) - 1;
        auto line = [&](int j) {
            return t == 111 ? platform::Mid(g.OutHeadLine[j], 4) : g.OutHeadLine[j];
        };
        if (last == 1 || last == 2) a = line(1);
        if (last == 2) {
            b = line(2);
            separator = " vs ";
        }
    } else {
        text.clear();
        return;
    }
    text = a + separator + b + ".";
}

bool CheckShiftModel(int code, double p1, double p2) {
    const DimGlob& g = DIMGLOB;
    if (!g.IsTestAnalysis) return true;
    const auto par1 = static_cast<float>(p1);
    const auto par2 = static_cast<float>(p2);
    bool ok = true;
    auto refuse = [&ok](const char* message) {
        platform::MsgBox(message, platform::vbExclamation);
        ok = false;
    };
    if (HasDiscreteTable()) {
        if (par2 <= 0) refuse("Scale Must Be > 0.");
        if ((code == 5 || code == 8) && par1 <= 0) refuse("Shape g Must Be > 0.");
        if (code == 15 && (par1 < 2 || par1 != std::floor(par1)))
            refuse("Degrees of Freedom Must Be Integer >= 2.");
    }
    if (g.IsGroupSeq) {
        if ((code == 2 || code == 9) && std::fabs(par1) > 0.5f)
            refuse("Shape D Must Be Within -0.5 to 0.5");
        if (code == 7 && par1 <= 0) refuse("Shape D Must Be > 0.");
    }
    return ok;
}

bool CheckShiftModel() {
    return CheckShiftModel(DIMGLOB.ShiftDistr, DIMGLOB.ShiftPar1, DIMGLOB.ShiftPar2);
}

}  // namespace SELLIST
