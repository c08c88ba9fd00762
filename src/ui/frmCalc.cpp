#include "ui/frmCalc.h"

#include <algorithm>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/DIMCALC.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"

namespace {

// Designed layout, twips.
constexpr int kLabelWidth = 3185, kLabelHeight = 337;
constexpr int kLeftColumn = 47, kRightColumn = 4496;
constexpr int kFirstTop = 600, kRowStep = 480;
constexpr int kBoxWidth = 937, kBoxHeight = 309;
constexpr int kHeadWidth = 8535;

// The value box's left edge: one for each column, so that the boxes of an analysis with many rows
// stand in line (the designed form placed the lower rows two pixels further right).
int BoxLeft(int i) {
    return i % 2 == 0 ? 3325 : 7774;
}

bool ValidRow(int i) {
    return i >= 0 && i < frmCalc::kRows;
}

// Keys that with Ctrl are a text box's own: the clipboard, undo and redo, the caret's moves by
// words and the deletions by words, and Ctrl pressed alone or with another modifier key, as it
// is at the start of each of them.
bool IsEditingKeyWithCtrl(int KeyCode) {
    switch (KeyCode) {
        case 'C':
        case 'V':
        case 'X':
        case 'Z':
        case 'Y':
        case platform::vbKeyInsert:
        case platform::vbKeyDelete:
        case platform::vbKeyBack:
        case platform::vbKeyLeft:
        case platform::vbKeyRight:
        case platform::vbKeyHome:
        case platform::vbKeyEnd:
        case platform::vbKeyShift:
        case platform::vbKeyControl:
        case platform::vbKeyMenu:
            return true;
        default:
            return false;
    }
}

}  // namespace

frmCalc::frmCalc() : AnalysisWindow("frmCalc", 0, 4000, 101) {}

frmCalc* frmCalc::Current() {
    const DimGlob& g = DIMGLOB;
    const int i = g.CurCalcWin;
    if (i < 1 || i >= static_cast<int>(g.CalcWin.size())) return nullptr;
    return g.CalcWin[i].get();
}

frmCalc* frmCalc::OfWindow(int windowNumber) {
    const DimGlob& g = DIMGLOB;
    if (windowNumber < 1 || windowNumber >= static_cast<int>(g.WinAnalysis.size())) return nullptr;
    const AnalysisRec& rec = g.WinAnalysis[windowNumber];
    const int i = rec.FormIndex;
    if (rec.WinKind != SELLIST::kCalculationWindow || i < 1 ||
        i >= static_cast<int>(g.CalcWin.size()))
        return nullptr;
    return g.CalcWin[i].get();
}

DIMPRINTCOPY::CalcOutputRows frmCalc::OutputRows() {
    const DimGlob& g = DIMGLOB;
    // A window not filled yet shows no analysis: the rows then come from the working copy.
    frmCalc* w = Current();
    if (w && w->ShownIds[0] < 0) w = nullptr;
    DIMPRINTCOPY::CalcOutputRows rows;
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    for (int i = 0; i <= last; ++i) {
        const int id = g.ParId[i];
        const bool known = id >= 0 && id <= kMaxParId;
        rows.Labels.push_back(w       ? w->cmdParLabel[i].Caption()
                              : known ? g.ParLabel[id]
                                      : std::string());
        rows.Values.push_back(w       ? w->txtParValue[i].Text()
                              : known ? g.ParValueText[id]
                                      : std::string());
    }
    rows.Heading = w ? w->lblHead1.Caption() : g.AnalysisTitle;
    return rows;
}

bool frmCalc::ResultShown() const {
    const int open = DIMGLOB.CalcParPos;
    return DIMGLOB.ResultValid && ValidRow(open) &&
           txtParValue[open].BackColor() == platform::vbWindowBackground &&
           SELLIST::OpenRowComputed();
}

namespace {

// The Calculation window of the active analysis and the bookkeeping entry of its number.
frmCalc* ActiveCalcWindow() {
    const DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return nullptr;
    if (g.CurWin >= static_cast<int>(g.WinChanged.size())) return nullptr;
    if (g.WinAnalysis[g.CurWin].WinKind != SELLIST::kCalculationWindow) return nullptr;
    frmCalc* w = frmCalc::Current();
    return w && w->WindowNumber() == g.CurWin && w->ShownIds[0] >= 0 ? w : nullptr;
}

}  // namespace

void frmCalc::KeepTypedRows() {
    DimGlob& g = DIMGLOB;
    frmCalc* w = ActiveCalcWindow();
    if (!w) return;
    auto& kept = g.WinChanged[g.CurWin].TypedRows;
    kept.clear();
    g.WinChanged[g.CurWin].StruckRow = w->staleRow_;
    // Kept whatever the state of the result: a refused input is not stored either. Rows its
    // record holds as shown are not written again.
    if (g.LastParPos < 1 || g.LastParPos > kMaxParPos) return;
    for (int i = 0; i <= g.LastParPos; ++i) kept.emplace_back(g.ParId[i], w->txtParValue[i].Text());
}

void frmCalc::BringBackTypedRows() {
    DimGlob& g = DIMGLOB;
    frmCalc* w = ActiveCalcWindow();
    if (!w) return;
    const auto kept = g.WinChanged[g.CurWin].TypedRows;
    // Only over the same rows: options accepted since then list other parameters.
    bool same = !kept.empty() && static_cast<int>(kept.size()) == g.LastParPos + 1;
    for (int i = 0; same && i <= g.LastParPos; ++i) same = kept[i].first == g.ParId[i];
    bool typed = false;
    for (int i = 0; same && i <= g.LastParPos; ++i) {
        if (w->txtParValue[i].Text() == kept[i].second) continue;
        // As typed: the change handling ends the validity of the restored result.
        w->txtParValue[i].SetText(kept[i].second);
        typed = true;
    }
    // A value typed since, or an analysis kept as it was shown, has no result in its open row;
    // the value it shows there is struck through as it was.
    if ((typed || !g.ResultValid) && ValidRow(g.CalcParPos))
        w->txtParValue[g.CalcParPos].SetBackColor(kGrey);
    if (!g.ResultValid && g.WinChanged[g.CurWin].StruckRow == g.CalcParPos)
        w->MarkResultNotCurrent(-1);
}

void frmCalc::Design() {
    AnalysisWindow::Design();
    platform::Font font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Bold = true;
    SetFont(font);

    for (int i = 0; i < kRows; ++i) {
        const int top = kFirstTop + kRowStep * (i / 2);
        platform::CommandButton& label = cmdParLabel.Add(i);
        label.Move(i % 2 == 0 ? kLeftColumn : kRightColumn, top, kLabelWidth, kLabelHeight);
        label.SetCaption("Parameter " + std::to_string(i));
        label.SetTabIndex(2 * i);
        platform::TextBox& box = txtParValue.Add(i);
        box.Move(BoxLeft(i), top, kBoxWidth, kBoxHeight);
        box.SetMaxLength(DIMGNRL::kValueBoxWidth);
        box.SetBackColor(kGrey);
        box.SetTabIndex(2 * i + 1);
    }
    lblHead1.Move(120, 90, kHeadWidth, 495);
    lblHead1.SetAlignment(platform::vbCenter);
    lblHead1.SetTabIndex(2 * kRows);
    txtHide.SetBackColor(kCover);
    txtHide.SetTabStop(false);
    txtHide.SetTabIndex(2 * kRows + 1);
    lblGetCalc.Move(120, 0, kHeadWidth, 281);
    lblGetCalc.SetAlignment(platform::vbCenter);
    lblGetCalc.SetForeColor(kHintBlue);
    lblGetCalc.SetVisible(false);
    lblGetCalc.SetTabIndex(2 * kRows + 2);

    cmdParLabel.OnClick = [this](int Index) { cmdParLabel_Click(Index); };
    cmdParLabel.OnMouseDown = [this](int Index, int Button, int Shift, double X, double Y) {
        cmdParLabel_MouseDown(Index, Button, Shift, X, Y);
    };
    txtParValue.OnChange = [this](int Index) { txtParValue_Change(Index); };
    txtParValue.OnGotFocus = [this](int Index) { txtParValue_GotFocus(Index); };
    txtParValue.OnDblClick = [this](int Index) { txtParValue_DblClick(Index); };
    txtParValue.OnKeyDown = [this](int Index, int& KeyCode, int Shift) {
        txtParValue_KeyDown(Index, KeyCode, Shift);
    };
    lblHead1.OnMouseDown = [this](int Button, int Shift, double X, double Y) {
        lblHead1_MouseDown(Button, Shift, X, Y);
    };
}

// ---- Activation

void frmCalc::OnActivated(bool switched) {
    // Every activation of a Calculation window shows its analysis as it holds it: its record, or
    // the analysis it keeps as it was left without a result.
    const DimGlob& g = DIMGLOB;
    if (switched || g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return;
    if (DIMINIT::ShownRecord(g.CurWin).LastParPos > 0) ActivateNumber(g.CurWin);
}

// ---- The rows

void frmCalc::cmdParLabel_Click(int Index) {
    DimGlob& g = DIMGLOB;
    frmCalc* w = Current();
    if (!w || !ValidRow(Index)) return;
    if (DIMINIT::OptionsPending()) {
        // Options clicked and not confirmed are taken first, as their OK takes them, and the
        // row clicked is computed under them (the open row, where they do not list it).
        DIMCALC::TakePendingOptions(Index <= g.LastParPos ? g.ParId[Index] : -1);
        return;
    }
    // A result standing as its record holds it, nothing typed over since.
    const bool resultStood = g.ResultValid && !w->ResultMarkedNotCurrent(g.CalcParPos) &&
                             DIMINIT::RecordHoldsWorkingCopy();
    frmShiftModel& dialog = platform::Instance<frmShiftModel>();
    dialog.TakeCancelled();
    // The marked value becomes an input as it stands, or is computed again.
    w->UnmarkResult();
    g.AbortFlag = false;
    if (ValidRow(g.CalcParPos)) w->txtParValue[g.CalcParPos].SetBackColor(kGrey);
    g.ResultValid = false;
    // The open row, the X row and the curve row always differ.
    g.CalcParPos = Index;
    g.ZParPos = Index == 0 ? 1 : 0;
    g.XParPos = Index == 0 || Index == 1 ? 2 : 1;
    DIMCALC::CalcCalcWindow();
    // A dialog the calculation asks first (the simultaneous intervals' adjustment method) closed
    // without a choice changes nothing: the window shows its result as its record holds it.
    if (dialog.TakeCancelled() && resultStood && !g.ResultValid) {
        DIMGNRL::ActivateWindow(g.CurWin);
        SELLIST::EnableAnalysisMenu();
    }
}

void frmCalc::txtParValue_Change(int Index) {
    if (!ValidRow(Index)) return;
    frmCalc* w = Current();
    // The marked row has a new value: at once when the program set it, once judged when the user
    // typed or pasted it (a refused edit leaves the value, and its mark, as they were).
    const bool userEdit = txtParValue[Index].EditInProgress() != nullptr;
    if (w && Index == w->staleRow_ && (!userEdit || quiet_)) w->UnmarkResult();
    if (quiet_) return;
    DimGlob& g = DIMGLOB;
    const bool resultWasCurrent = g.ResultValid;
    // A refused edit changes nothing (the accepted text, when there is one, comes with its own
    // Change).
    if (!DIMGNRL::TextChanged(txtParValue[Index])) return;
    // What the user types is the row's value from now on, a "-" typed included.
    if (userEdit && Index == heldRow_) heldRow_ = -1;
    if (w && Index == w->staleRow_) w->UnmarkResult();
    if (Index > g.LastParPos) return;
    if (resultWasCurrent && w) w->MarkResultNotCurrent(Index);
    if (DIMGNRL::RowTextChanged(SELLIST::kCalculationWindow, g.ParId[Index], txtParValue[Index]) &&
        w)
        w->lblHead1.SetCaption(g.AnalysisTitle);
}

// The value computed for the open row belongs to the rows it was computed from: once another row
// changes, the value is struck through until the row is computed again (or its box gets another
// value), so that no one reads or copies it as the value of the rows now shown. The value stays
// (the next computation, or a click on another label, may use it) and so does the record.
void frmCalc::MarkResultNotCurrent(int changedRow) {
    const int open = DIMGLOB.CalcParPos;
    if (!ValidRow(open) || open == changedRow || open > DIMGLOB.LastParPos) return;
    if (staleRow_ == open) return;
    UnmarkResult();
    txtParValue[open].SetFontStrikethru(true);
    staleRow_ = open;
}

void frmCalc::UnmarkResult() {
    if (!ValidRow(staleRow_)) return;
    txtParValue[staleRow_].SetFontStrikethru(false);
    staleRow_ = -1;
}

bool frmCalc::ResultMarkedNotCurrent(int row) const {
    return ValidRow(row) && row == staleRow_;
}

void frmCalc::txtParValue_GotFocus(int Index) {
    if (!ValidRow(Index)) return;
    const int open = DIMGLOB.CalcParPos;
    if (frmCalc* w = Current(); w && ValidRow(open)) w->txtParValue[open].SetBackColor(kGrey);
    DIMGNRL::SelectAllText(txtParValue[Index]);
}

bool frmCalc::FillFromTable(int Index) {
    DimGlob& g = DIMGLOB;
    frmCalc* w = Current();
    if (!w || !ValidRow(Index) || Index > g.LastParPos) return false;
    if (!SELLIST::RowHasTables(Index)) return false;
    const DIMGNRL::DataTables before = DIMGNRL::CurrentDataTables();
    int row = Index;
    if (!SELLIST::ParFromTable(row)) {
        // A cancelled entry leaves the analysis as it was, its heading too.
        w->lblHead1.SetCaption(g.AnalysisTitle);
        return false;
    }
    // A group-sequential design's tables enter its boundaries and analyses, not the row's value:
    // the value shown was computed for the design before, and stays its result where every
    // dialog was confirmed as it stood.
    if (g.IsGroupSeq) {
        g.AbortFlag = false;
        const bool changed = !g.TableDerived || GroupSeq::TablesChanged();
        g.TableDerived = true;
        w->lblHead1.SetCaption(g.AnalysisTitle);
        if (!changed) return false;
        if (g.ResultValid) w->MarkResultNotCurrent(-1);
        DIMGNRL::ResultNoLongerCurrent();
        return false;
    }
    // Tables that give the row no value (a life table's intervals, whose count the row holds):
    // the row keeps its text, and the result its validity where they were confirmed as they stood.
    if (!DIMGNRL::IsTableRow(Index)) {
        const bool valid = g.ResultValid;
        if (DIMGNRL::ReadTablesOfNoValue(before) && valid && !g.ResultValid)
            w->MarkResultNotCurrent(-1);
        return false;
    }
    return DIMGNRL::WriteTableValue(Index, w->txtParValue[Index]);
}

void frmCalc::txtParValue_DblClick(int Index) {
    if (!FillFromTable(Index)) return;
    DimGlob& g = DIMGLOB;
    frmCalc* w = Current();
    g.TableDerived = true;
    // The newest derived value comes first.
    g.GridText = DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[Index]]) + ": " +
                 w->txtParValue[Index].Text() + ";" + g.GridText;
    w->lblHead1.SetCaption(g.AnalysisTitle);
}

void frmCalc::txtParValue_KeyDown(int Index, int& KeyCode, int Shift) {
    // Ctrl with a key fills a table-valued row like a double-click, without marking the analysis
    // as derived from its tables; the keys a text box takes with Ctrl (copy, paste, cut, undo...)
    // stay the box's own, as in every other box.
    if (Shift == platform::vbCtrlMask && !IsEditingKeyWithCtrl(KeyCode)) FillFromTable(Index);
}

// ---- The Output pop-up menu

void frmCalc::ShowOutputMenu(int Button) {
    if (Button != platform::vbRightButton) return;
    frmCalc* w = Current();
    if (!w || !w->ResultShown()) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}

void frmCalc::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift, (void)X, (void)Y;
    ShowOutputMenu(Button);
}

void frmCalc::cmdParLabel_MouseDown(int Index, int Button, int Shift, double X, double Y) {
    (void)Index, (void)Shift, (void)X, (void)Y;
    ShowOutputMenu(Button);
}

void frmCalc::lblHead1_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift, (void)X, (void)Y;
    ShowOutputMenu(Button);
}
