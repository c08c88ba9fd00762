#include "dispatch/DIMGNRL_Roles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace DIMGNRL {

namespace {

constexpr int kGroupFrames = 4;

frmShowSmp& Panel() {
    return platform::Instance<frmShowSmp>();
}

// The table-range limits analyses gave, by analysis (a test number, or a Distribution Parameters
// problem) and parameter.
struct TableLimit {
    bool isTest;
    int analysis;
    int id;
    double lo, hi;
};
std::vector<TableLimit> gTableLimits;

TableLimit* FindTableLimit(int id) {
    const DimGlob& g = DIMGLOB;
    const int analysis = g.IsTestAnalysis ? g.TestNo : g.DistrParNo;
    for (TableLimit& t : gTableLimits)
        if (t.isTest == g.IsTestAnalysis && t.analysis == analysis && t.id == id) return &t;
    return nullptr;
}

bool ValidGroupId(int id) {
    return id >= 0 && id <= kMaxOptGroupId;
}

bool ValidCheckId(int id) {
    return id >= 0 && id <= kMaxCheckId;
}

}  // namespace

double RowValue(int row) {
    DimGlob& g = DIMGLOB;
    if (row < 0 || row > kMaxParPos) {
        // No analysis has such a row: the caller's mistake, never a read outside the rows.
        platform::ReportFault("RowValue: row " + std::to_string(row) + " of test " +
                              std::to_string(g.TestNo) + " is none of the rows 0 to " +
                              std::to_string(kMaxParPos));
        g.AbortFlag = true;
        return 0;
    }
    return g.ParValue[row];
}

double RowInForm(int row, double base, int form) {
    switch (form) {
        case 0:
            return RowValue(row);
        case 1:
            return base + RowValue(row);
        case 2:
            return base * RowValue(row);
        default:
            return 0;
    }
}

RowRange RowBounds(int row) {
    DimGlob& g = DIMGLOB;
    const int id = row >= 0 && row <= kMaxParPos ? g.ParId[row] : -1;
    if (id < 0 || id > kMaxParId) {
        platform::ReportFault("RowBounds: row " + std::to_string(row) + " of test " +
                              std::to_string(g.TestNo) + " holds no parameter");
        g.AbortFlag = true;
        return {-kNoSolution, kNoSolution};
    }
    return {g.ParMin[id], g.ParMax[id]};
}

int RowOfId(int id) {
    const DimGlob& g = DIMGLOB;
    for (int r = 0; r <= g.LastParPos && r < static_cast<int>(g.ParId.size()); ++r)
        if (g.ParId[r] == id) return r;
    return -1;
}

double ValueOfId(int id) {
    const int r = RowOfId(id);
    return r < 0 ? 0.0 : RowValue(r);
}

bool IdIsOpen(int id) {
    const int r = RowOfId(id);
    return r >= 0 && DIMGLOB.CalcParPos == r;
}

void RaiseValueToBound(int id, double bound) {
    if (id < 0 || id > kMaxParId || DIMGLOB.ParTypedAtOk[id]) return;
    std::string& text = DIMGLOB.ParValueText[id];
    if (text.find_first_of("0123456789") == std::string::npos) return;
    const double value = ValLocale(text);
    // Written out, as a user types it: the general text of 0.00001 is "1E-05", which no value box
    // takes.
    if (std::isfinite(value) && value < bound) text = PlainNumberText(platform::CStr(bound));
}

void HoldValueAt(int id, double value) {
    if (id < 0 || id > kMaxParId || DIMGLOB.ParTypedAtOk[id]) return;
    std::string& text = DIMGLOB.ParValueText[id];
    if (text.find_first_of("0123456789") == std::string::npos) return;
    if (ValLocale(text) != value) text = PlainNumberText(platform::CStr(value));
}

void LimitTableRange(int id, double lo, double hi) {
    if (TableLimit* t = FindTableLimit(id)) {
        t->lo = lo;
        t->hi = hi;
        return;
    }
    const DimGlob& g = DIMGLOB;
    gTableLimits.push_back(
        {g.IsTestAnalysis, g.IsTestAnalysis ? g.TestNo : g.DistrParNo, id, lo, hi});
}

bool TableRangeLimits(int id, double& lo, double& hi) {
    const TableLimit* t = FindTableLimit(id);
    if (!t) return false;
    lo = t->lo;
    hi = t->hi;
    return true;
}

void ListRows(const std::vector<int>& ids) {
    DimGlob& g = DIMGLOB;
    int row = -1;
    for (int id : ids) {
        if (row + 1 >= static_cast<int>(g.ParId.size())) break;
        g.ParId[++row] = id;
    }
    g.LastParPos = row;
}

bool IsEquivalence() {
    return DIMGLOB.NoOfTails == 3;
}

bool InMonteCarloWindow() {
    return SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow;
}

int ShownGroupChoice(int k) {
    const DimGlob& g = DIMGLOB;
    if (k < 0 || k >= g.NoOfOptGroups) return 0;
    const int id = g.OptGroupId[k];
    if (!ValidGroupId(id)) return 0;
    const int value = g.OptGroupValue[id];
    return value >= 0 && value <= 2 ? value : 0;
}

int ShownCheckState(int i) {
    const DimGlob& g = DIMGLOB;
    if (i < 0 || i >= g.NoOfChecks) return 0;
    const int id = g.CheckId[i];
    return ValidCheckId(id) ? g.CheckValue[id] : 0;
}

bool CheckTickedOnPanel(int i) {
    return Panel().chkCheck[i].Value() == platform::vbChecked;
}

int GroupChoiceInFrame(int k) {
    const DimGlob& g = DIMGLOB;
    if (k < 0 || k >= kGroupFrames) return 0;
    const int id = g.OptGroupId[k];
    if (!ValidGroupId(id)) return 0;
    const int value = g.OptGroupValue[id];
    return value >= 0 && value <= 2 ? value : 0;
}

int CheckStateNow(int i) {
    const DimGlob& g = DIMGLOB;
    if (i < 0 || i >= g.NoOfChecks || !ValidCheckId(g.CheckId[i])) return 0;
    const platform::CheckBox& box = Panel().chkCheck[i];
    if (box.Visible()) return box.Value() == platform::vbChecked ? 1 : 0;
    return g.CheckValue[g.CheckId[i]];
}

void ShowOptionGroups(std::initializer_list<int> ids) {
    DimGlob& g = DIMGLOB;
    g.NoOfOptGroups = 0;
    for (int id : ids) {
        if (g.NoOfOptGroups >= static_cast<int>(g.OptGroupId.size())) break;
        g.OptGroupId[g.NoOfOptGroups++] = id;
    }
}

void ShowChecks(std::initializer_list<int> ids) {
    DimGlob& g = DIMGLOB;
    g.NoOfChecks = 0;
    for (int id : ids) {
        if (g.NoOfChecks >= static_cast<int>(g.CheckId.size())) break;
        g.CheckId[g.NoOfChecks++] = id;
    }
}

void EnableCheck(int i, bool enabled) {
    Panel().chkCheck[i].SetEnabled(enabled);
}

void CaptionCheck(int i) {
    const DimGlob& g = DIMGLOB;
    if (ValidCheckId(g.CheckId[i])) Panel().chkCheck[i].SetCaption(g.CheckCaption[g.CheckId[i]]);
}

void ShowOptionGroupFrame(int k, bool visible) {
    Panel().fraIntPar[k].SetVisible(visible);
}

void ShowOption(int k, int option, bool visible) {
    Panel().optIntPar(k)[option].SetVisible(visible);
}

void CaptionOptionGroups() {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < kGroupFrames; ++k) {
            const int id = g.OptGroupId[k];
            if (ValidGroupId(id)) f.optIntPar(k)[i].SetCaption(g.OptGroupCaption[id][i]);
        }
    }
}

void TitleOptionGroups() {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    for (int k = 0; k < kGroupFrames; ++k) {
        const int id = g.OptGroupId[k];
        if (ValidGroupId(id)) f.fraIntPar[k].SetCaption(g.OptGroupTitle[id]);
    }
}

void SelectOption(int k, int option) {
    Panel().optIntPar(k)[option].SetValue(true);
}

void EnableOption(int k, int option, bool enabled) {
    Panel().optIntPar(k)[option].SetEnabled(enabled);
}

void EnableTailOption(int option, bool enabled) {
    Panel().optTails[option].SetEnabled(enabled);
}

void ShowCheck(int i, bool visible) {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    platform::CheckBox& box = f.chkCheck[i];
    if (visible && !box.Visible() && ValidCheckId(g.CheckId[i])) {
        const frmShowSmp::FillScope filling(f);
        box.SetCaption(g.CheckCaption[g.CheckId[i]]);
        box.SetValue(g.CheckValue[g.CheckId[i]]);
    }
    box.SetVisible(visible);
}

void ShowStoredChoices() {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    const frmShowSmp::FillScope filling(f);
    for (int k = 0; k < std::min(g.NoOfOptGroups, kGroupFrames); ++k) {
        const int id = g.OptGroupId[k];
        if (!ValidGroupId(id)) continue;
        const int value = g.OptGroupValue[id];
        if (value >= 0 && value <= 2) f.optIntPar(k)[value].SetValue(true);
    }
}

void EnableLeftTail(bool enabled) {
    Panel().chkLeftTail.SetEnabled(enabled);
}

bool LeftTailShown() {
    return Panel().chkLeftTail.Visible();
}

void ShowLeftTail(bool visible) {
    Panel().chkLeftTail.SetVisible(visible);
}

void SelectTails(int index) {
    Panel().optTails[index].SetValue(true);
}

void StoreShownChecks() {
    DIMGETPAR::GetChecks();
}

double RefuseAnalysis(const std::string& message) {
    platform::MsgBox(message, platform::vbExclamation, "");
    DIMGLOB.AbortFlag = true;
    return 0;
}

}  // namespace DIMGNRL
