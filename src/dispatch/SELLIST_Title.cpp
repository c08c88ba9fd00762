// The analysis title and the list of estimable quantities of a Distribution Parameters problem.
//
// The title names what is computed: test or problem, procedure, variant, sidedness, ticked
// methods and interim analyses. The summary statement cuts it into pieces again, so its grammar
// is fixed to the character.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace SELLIST {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The chosen button's caption of the option group shown in slot `slot` (0..3).
std::string ChosenCaption(int slot) {
    const int id = DIMGLOB.OptGroupId[slot];
    if (id < 0 || id > kMaxOptGroupId) return "";
    const int button = DIMGLOB.OptGroupValue[id];
    if (button < 0 || button > 3) return "";
    return DIMGLOB.OptGroupCaption[id][button];
}

// Check boxes whose method, when ticked, is named in the title.
constexpr std::array<int, 17> kTitledChecks = {1,  2,  6,  7,  11, 13, 16, 17, 21,
                                               24, 25, 26, 27, 30, 31, 32, 34};

bool IsTitledCheck(int id) {
    for (int c : kTitledChecks) {
        if (c == id) return true;
    }
    return false;
}

// The parameterisation of a crossover design, spelled out: "Treat+Per+Carry" becomes
// " Fixed effects for treatment, period, carryover".
std::string FixedEffectsText(const std::string& caption) {
    using DIMGNRL::ReplaceText;
    std::string s = " Fixed effects for " + caption;
    s = ReplaceText(s, "Treat", "treatment");
    s = ReplaceText(s, "Per", "period");
    s = ReplaceText(s, "Carry", "carryover");
    s = ReplaceText(s, "Trt *", "treatment by");
    s = ReplaceText(s, "Seq", "sequence");
    s = ReplaceText(s, "+", ", ");
    return s;
}

constexpr int kParameterizationGroup = 47;

void AppendModelTerms(std::string& title) {
    const int t = DIMGLOB.TestNo;
    int slot = -1;
    if (t == 3 || t == 4 || t == 11 || t == 13 || t == 17) slot = 0;
    if (t == 12 || t == 69 || t == 70 || (t >= 142 && t <= 177)) slot = 1;
    if (slot >= 0) {
        std::string piece = ChosenCaption(slot);
        if (DIMGLOB.OptGroupId[slot] == kParameterizationGroup) piece = FixedEffectsText(piece);
        title += ", " + piece;
    }
    const int kind = ActiveWindowKind();
    if ((t == 62 || t == 63) && kind == kMonteCarloWindow) title += ", Normal distribution";
    if (t == 50 && kind != kMonteCarloWindow) title += ", Exponential distribution";
}

// ", one-sided" ... ", two sided CI" for an interval.
void AppendSidedness(std::string& title) {
    const int tails = DIMGLOB.NoOfTails;
    if (tails < 1 || tails > 3) return;
    if (Contains(title, "Conf")) {
        title += ", two sided CI";
        return;
    }
    static constexpr const char* kSides[] = {", one-sided", ", two-sided", ", two one-sided"};
    title += kSides[tails - 1];
}

void AppendCheckedMethods(std::string& title) {
    frmShowSmp& panel = platform::Instance<frmShowSmp>();
    const int shown = DIMGLOB.NoOfChecks < 5 ? DIMGLOB.NoOfChecks : 5;
    for (int i = 0; i < shown; ++i) {
        const int id = DIMGLOB.CheckId[i];
        if (id < 0 || id > kMaxCheckId) continue;
        if (DIMGLOB.CheckValue[id] == 1 && IsTitledCheck(id)) {
            title += ", " + DIMGNRL::StripAmpersand(panel.chkCheck[i].Caption());
        }
        if (id == 36) {
            // The two-sided interval box decides the sidedness of a confidence interval:
            // ", two-sided" becomes ", one-sided ... CI" or ", two-sided ... CI"; a sidedness
            // that already names the interval (", two sided CI") names it once.
            const auto at = title.find("sided");
            if (at == std::string::npos) continue;
            const std::size_t keep = at >= 4 ? at - 4 : 0;
            const bool namesInterval = title.compare(at, 8, "sided CI") == 0;
            title = title.substr(0, keep) + (DIMGLOB.CheckValue[36] == 1 ? "two-" : "one-") +
                    title.substr(at) + (namesInterval ? "" : " CI");
        }
    }
}

void AppendEnding(std::string& title) {
    if (DIMGLOB.IsGroupSeq) {
        const int n = DIMGLOB.NoOfInterim;
        title += ",";
        if (n == 0) {
            title += " No Interim Analyses";
        } else if (n == 1) {
            title += " 1 Interim Analysis";
        } else {
            title += " " + std::to_string(n) + " Interim Analyses";
        }
        return;
    }
    const int kind = ActiveWindowKind();
    const bool singleAnalysis = DIMGLOB.NoOfStages <= 1;
    if (singleAnalysis && DIMGLOB.TableDerived && DIMGLOB.IsMultComp && DIMGLOB.LastParPos >= 1 &&
        (kind == kCalculationWindow || kind == kMonteCarloWindow)) {
        // The adjustment method of the comparison; a gatekeeping procedure names none.
        if (title.find("GateKeeping") == std::string::npos)
            title += ", " +
                     DISTRTABLE::DistrDescription(DIMGLOB.ShiftPar1, DIMGLOB.ShiftPar2,
                                                  DIMGLOB.ShiftDistr) +
                     ".";
        return;
    }
    if (!DIMGLOB.IsMultComp || !singleAnalysis) title += ".";
}

void EndWithPeriod(std::string& title) {
    while (!title.empty() && title.back() == ' ') title.pop_back();
    if (title.empty() || title.back() != '.') title += ".";
}

}  // namespace

void BuildAnalysisTitle() {
    std::string title;
    if (DIMGLOB.IsTestAnalysis) {
        title = DIMGLOB.TestTitle;
    } else {
        const int kind = DIMGLOB.ProcedureKind;
        const std::string procedure =
            kind >= 0 && kind <= 2 ? platform::Instance<frmShowSmp>().optProcedure[kind].Caption()
                                   : std::string();
        title = DIMGLOB.DistrName + ". " + procedure + (kind == 2 ? " for " : " of ") +
                DIMGLOB.EstimTitle;
    }
    // Conditional and predictive power name the kind of power chosen in their first group.
    if (DIMGLOB.IsTestAnalysis && DIMGLOB.TestNo >= 400 && DIMGLOB.TestNo <= 405) {
        title += " (" + ChosenCaption(0) + ")";
    }
    AppendSidedness(title);
    if (DIMGLOB.IsTestAnalysis) AppendModelTerms(title);
    AppendCheckedMethods(title);
    AppendEnding(title);
    EndWithPeriod(title);
    DIMGLOB.AnalysisTitle = title;
}

// ---------------------------------------------------------------------------------------------
// Estimable quantities of a Distribution Parameters problem

namespace {

struct EstimRow {
    int kind;
    std::vector<const char*> quantities;
};

const EstimRow kEstimQuantities[] = {
    {0,
     {"mean (std.dev. known)", "mean (std.dev. unknown)", "std.dev. (mean known)",
      "std.dev. (mean unknown)"}},
    {1, {"median (shape known)", "median (shape unknown)"}},
    {2, {"location (scale known)", "scale (location known)", "scale (location unknown)"}},
    {4, {"proportion", "odds"}},
    {5, {"proportion"}},
    {6, {"mean", "hazard rate"}},
    {8, {"population mean", "population proportion"}},
    {10,
     {"mean 2 - mean 1", "std.dev.2 / std.dev.1", "correlation coefficient",
      "regression coefficient"}},
};

}  // namespace

void FillEstimList(int kind) {
    frmShowSmp& panel = platform::Instance<frmShowSmp>();
    panel.lstParList.Clear();
    DIMGLOB.EstimQuantity.clear();
    for (const EstimRow& row : kEstimQuantities) {
        if (row.kind != kind) continue;
        for (const char* q : row.quantities) {
            DIMGLOB.EstimQuantity.emplace_back(q);
            panel.lstParList.AddItem(q);
        }
    }
    const int last = static_cast<int>(DIMGLOB.EstimQuantity.size()) - 1;
    if (DIMGLOB.ParVariant > last || DIMGLOB.ParVariant < 0) DIMGLOB.ParVariant = 0;
    // Selecting the entry runs its click handling, which sets the panel up for the problem.
    panel.lstParList.SetListIndex(DIMGLOB.ParVariant);
}

}  // namespace SELLIST
