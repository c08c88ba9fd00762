#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "dispatch/SELLIST_Panel.h"
#include "engine/DIMCALC.h"
#include "model/DIMCALC.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMSETPAR.h"
#include "model/SELLIST.h"
#include "model/SETOTHER.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"

namespace DIMCALC {

namespace {

constexpr int kCalcWindowMargin = 450;  // below the last row of a Calculation window

// A Calculation window in its normal state, as tall as its rows.
void ShowCalcWindowWhole() {
    const DimGlob& g = DIMGLOB;
    platform::Form* window = DIMGNRL::AnalysisWindowForm(g.CurWin);
    if (!window) return;
    window->SetWindowState(platform::vbNormal);
    frmCalc* calc = frmCalc::OfWindow(g.CurWin);
    if (calc && calc->cmdParLabel.Exists(g.LastParPos)) {
        const platform::CommandButton& last = calc->cmdParLabel[g.LastParPos];
        window->SetHeight(last.Top() + last.Height() + kCalcWindowMargin);
    }
}

// A Calculation window shows its new rows and result in its normal state, as tall as its rows.
void CalculateInWindow() {
    ShowCalcWindowWhole();
    // The window holds the analysis now set up, whether or not its first calculation gives a
    // result: an activation during or after it (a dialog of the design closing) must not bring
    // back the analysis it held before.
    DIMINIT::ForgetOtherAnalysis();
    CalcCalcWindow(true);
    DIMINIT::StoreAnalysis();
    if (platform::Form* window = DIMGNRL::AnalysisWindowForm(DIMGLOB.CurWin)) window->SetFocus();
}

// The options as the panel shows them into the working copy: the procedure and the estimated
// quantity of a Distribution Parameters problem, the samples, tails, left tail (with
// `leftTail`), interim analyses, option groups and check boxes.
void ReadShownOptions(bool leftTail) {
    if (!DIMGLOB.IsTestAnalysis) {
        DIMGETPAR::GetProcedureKind();
        DIMGETPAR::GetParVariant();
    }
    DIMGETPAR::GetNoOfSamples();
    DIMGETPAR::GetNoOfTails();
    if (leftTail) DIMGETPAR::GetRejectLeftTail();
    DIMGETPAR::GetNoOfInterim();
    DIMGETPAR::GetOptGroups();
    DIMGETPAR::GetChecks();
}

// A row whose parameter holds no number, the "-" an analysis showed for its open row when nothing
// was found or its input was refused, starts from the catalogue's default: the "-" belongs to
// that analysis's result, not to the values another analysis starts from.
void StartRowsFromNumbers() {
    DimGlob& g = DIMGLOB;
    const auto catalogue = DIMSETPAR::Descriptors();
    for (int i = 0; i <= g.LastParPos && i <= kMaxParPos; ++i) {
        const int id = g.ParId[i];
        if (id < 0 || id > kMaxParId || static_cast<size_t>(id) >= catalogue.size()) continue;
        std::string& text = g.ParValueText[id];
        if (text.find_first_of("0123456789") == std::string::npos)
            text = SELLIST::NormalisedValueText(catalogue[static_cast<size_t>(id)].Default);
    }
}

// The window's boxes show the analysis the working copy holds: a new window, or a test chosen
// from the menu (its rows not listed yet), starts from the values an analysis starts from.
bool BoxesShowTheAnalysis() {
    const DimGlob& g = DIMGLOB;
    if (g.LastParPos <= 0 || g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size()))
        return false;
    if (g.AnalysisLaidOutIn == g.CurWin) return true;
    const AnalysisRec& held = DIMINIT::ShownRecord(g.CurWin);
    return held.LastParPos > 0 && held.IsTestAnalysis == g.IsTestAnalysis &&
           (g.IsTestAnalysis ? held.TestNo == g.TestNo : held.DistrParNo == g.DistrParNo);
}

// What the window's boxes show as typed (a row, a Table's range and curves, a simulation's row)
// becomes the analysis's input before the options are taken: a value typed and not computed yet
// is set up again as typed, and computed with where the window computes at the OK, never
// replaced by the value the record holds.
void TakeTypedInput() {
    DimGlob& g = DIMGLOB;
    const SETOTHER::ShownInput typed = SETOTHER::ReadParForms();
    const auto idAt = [&g](int row) {
        if (row < 0 || row > kMaxParPos || row > g.LastParPos) return -1;
        const int id = g.ParId[row];
        return id >= 0 && id <= kMaxParId ? id : -1;
    };
    // A row that shows the text the window's record holds for it was not typed over: the
    // analysis may set it as it sets a row it lists (a value it takes only at its bound).
    const AnalysisRec* rec = g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size())
                                 ? &g.WinAnalysis[g.CurWin]
                                 : nullptr;
    const auto asRecorded = [rec](int row, int id, const std::string& text) {
        return rec && row <= rec->LastParPos && row <= kMaxParPos && rec->ParId[row] == id &&
               rec->ParText[row] == text;
    };
    for (const auto& [row, text] : typed.rows)
        if (const int id = idAt(row); id >= 0) {
            g.ParValueText[id] = text;
            if (!asRecorded(row, id, text)) g.ParTypedAtOk[id] = true;
        }
    if (!typed.hasRange) return;
    if (const int x = idAt(g.XParPos); x >= 0) {
        g.ParXmin[x] = typed.range.min;
        g.ParXmax[x] = typed.range.max;
        g.ParXstep[x] = typed.range.step;
        g.XRangeHeld = x;
    }
    if (const int z = idAt(g.ZParPos); z >= 0) g.ParZValues[z] = typed.curves;
}

}  // namespace

OptionsChange OptionClicked() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size()) || g.LastParPos < 1)
        return OptionsChange::None;
    // Every option as the panel shows it, as the OK reads them (the rows listed for a design's
    // contrast count it as one sample, which the panel does not show), but the left tail, which
    // only the OK takes.
    ReadShownOptions(false);
    DIMINIT::NoteOptionsClicked();
    if (!DIMINIT::ShowsRecordOptions()) {
        if (!g.ResultValid) return OptionsChange::None;
        DIMGNRL::ResultNoLongerCurrent();
        DIMINIT::SetResultAside(true);
        return OptionsChange::SetAside;
    }
    // The options of the result again, or still (the set-up a click starts drops the claim to
    // the tables the result was computed from, or lays out other hidden parts): the window as
    // its record holds it.
    if (g.ResultValid ? DIMINIT::ClaimsOtherTables() || !DIMINIT::RecordHoldsWorkingCopy()
                      : DIMINIT::ResultSetAside()) {
        DIMINIT::SetResultAside(false);
        g.WinChanged[g.CurWin].Shown.reset();
        // The rows as they stand come back over the record (nothing was typed since).
        frmCalc::KeepTypedRows();
        DIMGNRL::RestoreWindow(g.CurWin);
        SELLIST::EnableAnalysisMenu();
        return OptionsChange::ClickedBack;
    }
    return OptionsChange::None;
}

namespace {
// The parameter whose row the options' OK makes the open one (-1: the open row stays).
int openParIdAtOk = -1;

// The row of the parameter a label asked for, where the rows just listed hold it, the open one,
// with the X and curve rows a label's click gives it.
void OpenRowAsked() {
    DimGlob& g = DIMGLOB;
    const int id = std::exchange(openParIdAtOk, -1);
    for (int i = 0; id >= 0 && i <= g.LastParPos && i <= kMaxParPos; ++i)
        if (g.ParId[i] == id) {
            g.CalcParPos = i;
            g.ZParPos = i == 0 ? 1 : 0;
            g.XParPos = i == 0 || i == 1 ? 2 : 1;
            return;
        }
}
}  // namespace

bool TakePendingOptions(int openParId) {
    if (!DIMINIT::OptionsPending()) return true;
    openParIdAtOk = openParId;
    ApplyOptions();
    openParIdAtOk = -1;
    return !DIMINIT::OptionsPending();
}

void ApplyOptions() {
    const SELLIST::PanelLayout layout;
    DimGlob& g = DIMGLOB;
    // A result set aside by options clicked is the window's result again where they were
    // clicked back; otherwise the options shown are taken and computed anew.
    const bool resultAside = DIMINIT::ResultSetAside();
    DIMINIT::SetResultAside(false);
    g.ParTypedAtOk.fill(false);
    g.XRangeHeld = -1;
    SETOTHER::TypedRunBoxes typedRun;
    const int interimTyped = g.NoOfInterim;
    const bool chosenFromMenu = std::exchange(g.ChosenFromMenu, false);
    const bool shown = !chosenFromMenu && BoxesShowTheAnalysis();
    if (shown) {
        TakeTypedInput();
        typedRun = SETOTHER::ReadTypedRunBoxes();
    }
    if (chosenFromMenu) ForgetRowsLeft();
    SETOTHER::ReleaseTypedPanelInput();
    // A test chosen from the menu again is a new analysis (its rows not listed yet), whatever its
    // window showed.
    const bool resultShown = (g.ResultValid || resultAside) && g.LastParPos > 0;
    g.ResultValid = false;
    DIMGNRL::CloseSummaryAndDistrGraph();

    const int kind = SELLIST::ActiveWindowKind();
    ReadShownOptions(true);
    if (!g.IsTestAnalysis) g.MonteIsCI = kind == SELLIST::kMonteCarloWindow && g.ProcedureKind == 2;

    if (resultShown && DIMINIT::RecordHoldsWorkingCopy()) {
        // The options of the result the window shows and holds (a calculation refused since
        // keeps its rows: they are set up again) change nothing: the window shows its analysis
        // as it holds it, its result and its panels (those the options panel's focus unloaded or
        // the user closed) with it, and nothing is set up or computed again.
        if (kind == SELLIST::kCalculationWindow) ShowCalcWindowWhole();
        g.XRangeHeld = -1;
        DIMGNRL::ActivateWindow(g.CurWin);
        SETOTHER::PutBackRunBoxes(typedRun, interimTyped);
        SELLIST::EnableAnalysisMenu();
        return;
    }

    // Only the test's own answer to these options counts: whatever ended before has ended.
    g.AbortFlag = false;
    if (shown)
        ListRowsOfShownAnalysis();
    else
        SELLIST::SetParList();
    g.ParTypedAtOk.fill(false);
    if (g.AbortFlag) {
        // The test refused the options with its own message; the user may choose again (a
        // result set aside by them is the result again once its options are clicked back).
        g.AbortFlag = false;
        DIMINIT::SetResultAside(resultAside);
        return;
    }
    StartRowsFromNumbers();
    if (kind == SELLIST::kCalculationWindow) OpenRowAsked();
    DIMINIT::NoteListedOptions();
    DIMINIT::StoreNextAnew();

    SELLIST::BuildAnalysisTitle();
    DIMGNRL::FixParPositions();
    DIMGNRL::ClearDerivedMarks();
    SETOTHER::FillParForms();
    g.XRangeHeld = -1;
    SETOTHER::PutBackRunBoxes(typedRun, interimTyped);
    g.AnalysisLaidOutIn = g.CurWin;
    SetHelpKey();
    SETOTHER::SetWinHelpContext();

    if (g.IsMultComp) g.TableDerived = false;
    if (g.IsGroupSeq) {
        g.TableDerived = false;
        g.ShiftModelSet = false;
    }

    switch (kind) {
        case 0:
            CalculateInWindow();
            break;
        case 1:
        case 2:
            g.TableDecimals = -1;  // derived from the values of the next table
            break;
        default:
            break;  // a simulation starts from its own panel
    }
    SELLIST::EnableAnalysisMenu();
}

void SetMenuHelpContext() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin > 0) {
        frmMain& main = platform::Instance<frmMain>();
        g.HelpContext = g.IsTestAnalysis ? main.mnuTestProc.HelpContextID() + g.TestNo + 1
                                         : main.mnuParProc.HelpContextID() + g.DistrParNo + 1;
        return;
    }
    g.HelpContext = 1;
    SELLIST::DisableAnalysisMenu();
}

}  // namespace DIMCALC
