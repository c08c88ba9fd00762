#include "model/SETOTHER.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace SETOTHER {

namespace {

constexpr const char* kGetCalcHint = "Double-click Blue Text to Calculate the Value from Table(s).";

int LastRow() {
    return std::clamp(DIMGLOB.LastParPos, 0, kMaxParPos);
}

bool ValidId(int id) {
    return id >= 0 && id <= kMaxParId;
}

const std::string& LabelOf(int id) {
    static const std::string none;
    return ValidId(id) ? DIMGLOB.ParLabel[id] : none;
}

const std::string& ValueTextOf(int id) {
    static const std::string none;
    return ValidId(id) ? DIMGLOB.ParValueText[id] : none;
}

int IdOfRow(int r) {
    return r >= 0 && r <= kMaxParPos ? DIMGLOB.ParId[r] : -1;
}

}  // namespace

void SetWinHelpContext() {
    const int topic = platform::CLng(DIMGLOB.HelpContext);
    if (AnalysisWindow* w = AnalysisWindowOf(DIMGLOB.CurWin)) w->SetHelpContextID(topic);
    platform::Instance<frmShowSmp>().SetHelpContextID(topic);
    // The panels kept loaded from one analysis to the next answer F1 for the one shown now.
    if (frmShowPar* panel = frmShowPar::IfLoaded()) panel->SetHelpContextID(topic);
    if (frmShowIntPar* panel = frmShowIntPar::IfLoaded()) panel->SetHelpContextID(topic);
    if (frmMonteGroupSeq* panel = frmMonteGroupSeq::IfLoaded()) panel->SetHelpContextID(topic);
    if (frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded())
        grid.SetHelpContextID(topic);
}

void FillParForms() {
    switch (SELLIST::OpenWindowKind()) {
        case SELLIST::kCalculationWindow:
            FillCalcWindow();
            break;
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow:
            frmShowPar::UnloadPanel();
            FillShowPar();
            break;
        case SELLIST::kMonteCarloWindow:
            // The panel is filled from its designed layout.
            frmShowPar::UnloadPanel();
            platform::Instance<frmShowIntPar>().Unload();
            FillShowIntPar();
            break;
        default:
            break;
    }
}

namespace {

// The active window's own state, where it is an open window.
WinStateRec* ActiveWindowState() {
    DimGlob& g = DIMGLOB;
    return g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinChanged.size())
               ? &g.WinChanged[g.CurWin]
               : nullptr;
}

// The Table/Graph or simulation panel of a window of this kind is loaded.
bool PanelLoaded(int kind) {
    if (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow)
        return frmShowPar::IfLoaded() != nullptr;
    return kind == SELLIST::kMonteCarloWindow && frmShowIntPar::IfLoaded() != nullptr;
}

// What the active window holds of a panel of this kind a click into the options panel unloaded;
// nullptr when the panel is loaded again or nothing is held.
const WinStateRec::HeldPanelInput* HeldFor(int kind) {
    const WinStateRec* st = ActiveWindowState();
    if (!st || !st->HeldPanel || st->HeldPanel->kind != kind || PanelLoaded(kind)) return nullptr;
    return &*st->HeldPanel;
}

}  // namespace

void HoldTypedPanelInput() {
    const int kind = SELLIST::OpenWindowKind();
    WinStateRec* st = ActiveWindowState();
    if (!st || !PanelLoaded(kind)) return;  // nothing loaded to lose: what is held stays
    const ShownInput shown = ReadParForms();
    st->HeldPanel = WinStateRec::HeldPanelInput{kind,
                                                shown.rows,
                                                shown.hasRange,
                                                shown.range.min,
                                                shown.range.max,
                                                shown.range.step,
                                                shown.curves,
                                                ReadTypedRunBoxes()};
}

void ReleaseTypedPanelInput() {
    if (WinStateRec* st = ActiveWindowState()) st->HeldPanel.reset();
}

TypedRunBoxes HeldTypedRunBoxes() {
    const WinStateRec::HeldPanelInput* h = HeldFor(SELLIST::kMonteCarloWindow);
    return h ? h->run : TypedRunBoxes{};
}

ShownInput ReadParForms() {
    const DimGlob& g = DIMGLOB;
    ShownInput shown;
    if (const WinStateRec::HeldPanelInput* h = HeldFor(SELLIST::OpenWindowKind())) {
        shown.rows = h->rows;
        shown.hasRange = h->hasRange;
        shown.range = {h->xmin, h->xmax, h->xstep};
        shown.curves = h->curves;
        return shown;
    }
    const int last = LastRow();
    const auto row = [&shown, last](int r, const std::string& text) {
        if (r >= 0 && r <= last) shown.rows.emplace_back(r, text);
    };
    switch (SELLIST::OpenWindowKind()) {
        case SELLIST::kCalculationWindow: {
            const frmCalc* w = frmCalc::Current();
            if (!w || w->WindowNumber() != g.CurWin) break;
            for (int i = 0; i <= last; ++i)
                if (w->ShownIds[i] == g.ParId[i]) row(i, w->txtParValue[i].Text());
            break;
        }
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow: {
            const frmShowPar* panel = frmShowPar::IfLoaded();
            if (!panel) break;
            for (int k = 3; k <= last && k - 3 < frmShowPar::kBoxes; ++k)
                row(g.ParOrder[k], panel->txtParValue[k - 3].Text());
            shown.hasRange = true;
            shown.range = {panel->txtXminValue.Text(), panel->txtXmaxValue.Text(),
                           panel->txtXstepValue.Text()};
            shown.curves = panel->txtZValue.Text();
            break;
        }
        case SELLIST::kMonteCarloWindow: {
            const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
            if (!panel) break;
            for (int k = 0; k <= std::min(g.NoOfTableParRows, frmShowIntPar::kRows - 1); ++k)
                row(g.ParOrder[k], panel->txtParValue[k].Text());
            break;
        }
        default:
            break;
    }
    return shown;
}

void FillCalcWindow() {
    DimGlob& g = DIMGLOB;
    frmCalc* w = frmCalc::Current();
    if (!w) return;
    frmCalc::QuietFill quiet(*w);
    const int last = LastRow();
    // The parameter that was open: as the window showed it (the row list may have changed since),
    // or, in a window not filled before, the one now in that row.
    const int previous = g.CalcParPos;
    int previousId = previous >= 0 && previous < frmCalc::kRows ? w->ShownIds[previous] : -1;
    if (previousId < 0) previousId = IdOfRow(previous);
    // An open row the options took off the list (DIMCALC::ListRowsOfShownAnalysis) is open again
    // when they list it again, unless another row was chosen since; the row open meanwhile shows
    // again what it showed before.
    WinStateRec* st = ActiveWindowState();
    const auto listed = [&g, last](int id) {
        return std::find(g.ParId.begin(), g.ParId.begin() + last + 1, id) !=
               g.ParId.begin() + last + 1;
    };
    if (st && st->OpenRowLeft >= 0 && st->OpenRowInstead >= 0 && listed(previousId)) {
        if (previousId != st->OpenRowInstead) {
            st->OpenRowLeft = -1;
        } else if (listed(st->OpenRowLeft)) {
            previousId = std::exchange(st->OpenRowLeft, -1);
            if (ValidId(st->OpenRowInstead))
                g.ParValueText[st->OpenRowInstead] = st->OpenRowInsteadText;
        }
    }
    g.CalcParPos = 1;
    bool anyDerived = false;
    for (int i = 0; i <= last; ++i) {
        const int id = g.ParId[i];
        g.ParOrder[i] = i;
        if (id == previousId) g.CalcParPos = i;
        w->cmdParLabel[i].SetCaption(LabelOf(id));
        w->txtParValue[i].SetText(ValueTextOf(id));
        w->cmdParLabel[i].SetVisible(true);
        w->txtParValue[i].SetVisible(true);
        w->txtParValue[i].SetBackColor(frmCalc::kGrey);
        if (DIMGNRL::IsTableParId(id)) {
            DIMGNRL::MarkDerivedParameters(i);
            anyDerived = true;
        }
    }
    if (g.CalcParPos <= last)
        w->txtParValue[g.CalcParPos].SetBackColor(platform::vbWindowBackground);
    for (int i = last + 1; i < frmCalc::kRows; ++i) {
        w->cmdParLabel[i].SetVisible(false);
        w->txtParValue[i].SetVisible(false);
    }
    for (int i = 0; i < frmCalc::kRows; ++i) w->ShownIds[i] = i <= last ? g.ParId[i] : -1;
    if (st && st->OpenRowLeft >= 0 && (st->OpenRowInstead < 0 || !listed(st->OpenRowInstead))) {
        st->OpenRowInstead = g.ParId[g.CalcParPos];
        st->OpenRowInsteadText = ValueTextOf(st->OpenRowInstead);
    }
    if (w->WindowState() == platform::vbNormal) {
        w->lblGetCalc.SetVisible(false);
        const platform::CommandButton& lastLabel = w->cmdParLabel[last];
        w->SetHeight(lastLabel.Top() + lastLabel.Height() + 450);
        if (anyDerived) ShowGetCalcHint(*w, &w->lblGetCalc);
    }
    w->lblHead1.SetCaption(g.AnalysisTitle);
    w->txtHide.SetVisible(false);
}

void FillShowPar() {
    DimGlob& g = DIMGLOB;
    if (g.LastParPos < 1) return;
    ReleaseTypedPanelInput();  // the panel shows what it holds from here on
    frmShowPar& panel = platform::Loaded<frmShowPar>();
    frmShowPar::QuietFill quiet(panel);
    const int last = LastRow();
    for (int k = 0; k < 3; ++k) {
        panel.cbYXZPar[k].Clear();
        panel.cbYXZPar[k].SetListIndex(-1);
    }
    // List position i stands for row i in every list.
    for (int i = 0; i <= last; ++i)
        for (int k = 0; k < 3; ++k)
            panel.cbYXZPar[k].AddItem(DIMGNRL::StripAmpersand(LabelOf(g.ParId[i])));
    for (int i = 0; i < frmShowPar::kBoxes; ++i) {
        const bool shown = i <= last - 3;
        panel.lblParLabel[i].SetVisible(shown);
        panel.txtParValue[i].SetVisible(shown);
    }
    // An x row the analysis takes at one value only (the arc sine test's H0 difference, 0) has no
    // range to show: the x axis goes to the first other row that has one.
    const auto pinned = [](int row) {
        double lo = 0, hi = 0;
        return DIMGNRL::TableRangeLimits(IdOfRow(row), lo, hi) && lo == hi;
    };
    if (pinned(g.XParPos))
        for (int r = 2; r <= last; ++r)
            if (r != g.CalcParPos && r != g.ZParPos && !pinned(r)) {
                g.XParPos = r;
                break;
            }
    g.ParOrder[0] = g.CalcParPos;
    g.ParOrder[1] = g.XParPos;
    g.ParOrder[2] = g.ZParPos;
    panel.cbYXZPar[0].SetListIndex(g.CalcParPos);
    panel.cbYXZPar[1].SetListIndex(g.XParPos);
    const int xId = IdOfRow(g.XParPos);
    const int zId = IdOfRow(g.ZParPos);
    // A range the window holds (its record's restored, or typed before the options' OK) is shown
    // as it is: the panel's OK refuses a value beyond the row's limits with the test's message.
    const XRangeTexts range = ValidId(xId) && g.XRangeHeld == xId
                                  ? XRangeTexts{g.ParXmin[xId], g.ParXmax[xId], g.ParXstep[xId]}
                                  : ProposedXRange(xId);
    panel.txtXminValue.SetText(range.min);
    panel.txtXmaxValue.SetText(range.max);
    panel.txtXstepValue.SetText(range.step);
    panel.txtZValue.SetText(ProposedCurves(zId));
    panel.cbYXZPar[2].SetListIndex(g.ZParPos);

    // The other rows, in row order: every row that is not the Y, X or Z row itself (a row that
    // only shares a label with one of them is shown, so it stays editable).
    int k = -1;
    bool anyDerived = false;
    for (int i = 0; i <= last; ++i) {
        if (i == g.CalcParPos || i == g.XParPos || i == g.ZParPos) continue;
        const int id = g.ParId[i];
        if (++k >= frmShowPar::kBoxes) break;
        g.ParOrder[k + 3] = i;
        panel.lblParLabel[k].SetCaption(LabelOf(id));
        panel.lblParLabel[k].SetVisible(true);
        panel.txtParValue[k].SetText(ValueTextOf(id));
        panel.txtParValue[k].SetVisible(true);
        if (DIMGNRL::IsTableParId(id)) {
            DIMGNRL::MarkDerivedParameters(k);
            anyDerived = true;
        }
    }
    for (int box = k + 1; box < frmShowPar::kBoxes; ++box) {
        panel.lblParLabel[box].SetVisible(false);
        panel.txtParValue[box].SetVisible(false);
    }
    panel.SetHeight(last <= 3 ? 3110 : 6350 - 360 * (12 - last));
    panel.lblGetCalc.SetVisible(false);
    if (anyDerived) ShowGetCalcHint(panel, &panel.lblGetCalc);
    panel.SetCaption(DIMGNRL::ReplaceText(g.AnalysisTitle, g.NL, ""));
    panel.txtHide.SetVisible(false);
}

namespace {

// The normal means design (test 124) that rejects in the left tail, one-sided, is designed for an
// effect below its null value, where the catalogue ranges of its H1 rows lie above it: the value
// an H1 row (by identifier) must stay below, none for another row or analysis.
std::optional<double> LeftTailDesignCentre(int id) {
    const DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq || g.TestNo != 124 || g.NoOfTails != 1 || !g.RejectLeftTail) return {};
    const auto value = [&g](int of) { return DIMGNRL::ValLocale(g.ParValueText[of]); };
    switch (id) {
        case 58:  // H1: Mean, from the H0 mean
            return value(57);
        case 59:  // H1: Mean - H0: Mean
        case 62:  // H1: Mean 2 - Mean 1, from the H0 difference
            return id == 59 ? 0.0 : value(61);
        case 87:  // H1: Mean 2, from mean 1 and the H0 difference
            return value(86) + value(61);
        default:
            return {};
    }
}

}  // namespace

XRangeTexts ProposedXRange(int id) {
    if (!ValidId(id)) return {};
    const DimGlob& g = DIMGLOB;
    XRangeTexts range{g.ParXmin[id], g.ParXmax[id], g.ParXstep[id]};
    // A range on the other side of the design's null value is offered mirrored onto its side.
    if (const std::optional<double> centre = LeftTailDesignCentre(id)) {
        const double from = DIMGNRL::ValLocale(range.min), to = DIMGNRL::ValLocale(range.max);
        if (from > *centre && to > *centre) {
            range.min = platform::CStr(2 * *centre - to);
            range.max = platform::CStr(2 * *centre - from);
        }
    }
    double lo = 0, hi = 0;
    if (!DIMGNRL::TableRangeLimits(id, lo, hi) || !(lo <= hi)) return range;
    double from = DIMGNRL::ValLocale(range.min), to = DIMGNRL::ValLocale(range.max);
    // A range wholly beyond a limit (the catalogue's shapes 0.2 to 1 of a gamma model, which takes
    // 1 and up) is moved inside it whole, as wide as it was, rather than shrunk to the limit.
    const double width = to - from;
    if (to < lo || (to == lo && from < lo)) from = lo, to = lo + width;
    if (from > hi || (from == hi && to > hi)) from = hi - width, to = hi;
    const auto within = [&](double x) { return std::clamp(x, lo, hi); };
    if (within(from) != DIMGNRL::ValLocale(range.min)) range.min = platform::CStr(within(from));
    if (within(to) != DIMGNRL::ValLocale(range.max)) range.max = platform::CStr(within(to));
    return range;
}

std::string ProposedCurves(int id) {
    if (!ValidId(id)) return "";
    const std::string& curves = DIMGLOB.ParZValues[id];
    double lo = 0, hi = 0;
    if (!DIMGNRL::TableRangeLimits(id, lo, hi) || !(lo <= hi)) return curves;
    std::vector<float> typed;
    int count = 0;
    DIMGNRL::ParseNumberList(curves, ' ', typed, count);
    std::vector<double> values;
    for (int c = 1; c <= count; ++c) values.push_back(DIMGNRL::TypedDecimal(typed[c]));
    const auto beyond = [&](double v) { return v < lo || v > hi; };
    if (values.empty() || std::none_of(values.begin(), values.end(), beyond)) return curves;
    // Moved as they are spaced until the one beyond a limit lies on it (the gamma model's shapes
    // 0.2, 0.3 and 1 to 1, 1.1 and 1.8; the Kolmogorov-Smirnov sizes 10, 30 and 50 to -10, 10
    // and 30), those then beyond the other limit left out.
    const double least = *std::min_element(values.begin(), values.end());
    const double most = *std::max_element(values.begin(), values.end());
    const double shift = least < lo ? lo - least : hi - most;
    for (double& v : values) v += shift;
    std::string kept;
    for (const double v : values)
        if (!beyond(v)) kept += (kept.empty() ? "" : " ") + platform::CStr(v);
    return kept;
}

void ShowGetCalcHint(platform::Form& form, platform::Control* hint) {
    if (!hint) return;
    // The hint goes under the inside of the form, which its caption bar and frame leave shorter
    // than the form's height: placed from the height, the line ran past the bottom edge.
    const int h = form.Height();
    const int l = hint->Height();
    hint->SetTop(std::max(0, h - form.NonClientHeight()));
    form.SetHeight(h + l);
    hint->SetCaption(kGetCalcHint);
    hint->SetVisible(true);
}

void FillGridTable0() {
    DimGlob& g = DIMGLOB;
    const int n = g.NoOfDataTables;
    if (n < 0 || n > kMaxDataTableSlot) return;
    const int rows = std::clamp(g.GridInt1[n], 0, GridTable::kMaxCells);
    // A multiple comparison's results: a method column beside up to ten tests.
    const int cols = std::clamp(g.GridInt2[n], 0, GridTable::kMaxCells + 1);
    g.GridCells.Redim(std::max(rows, 1), std::max(cols, 1));
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            if (i <= g.DataText.Rows() && j <= g.DataText.Cols())
                g.GridCells(i, j) = g.DataText(i, j);
    // Drawing shortens a title with column labels; the stored slot keeps its own.
    std::string title = g.GridStr2[n];
    GridTable::FillGrid(platform::Instance<frmGridTable0>(), 1000, 330, 0, rows, cols,
                        g.GridStr1[n], title, false);
    g.ResultValid = true;
}

}  // namespace SETOTHER
