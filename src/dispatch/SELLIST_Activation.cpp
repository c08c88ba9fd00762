#include "dispatch/SELLIST_Activation.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Panel.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "ui/frmMain.h"
#include "ui/frmNewWindow.h"

namespace SELLIST {

// Menu codes of the analyses that have no simulation: the items a Monte Carlo Simulation window
// disables in the menus (the stratified log-rank tests 420 to 423 among them: their simulation
// is item 424's; the ordered categories 301 are simulated, and so is the coverage of the
// multiple-comparison intervals 730 to 732).
bool HasNoSimulation(int code) {
    static constexpr int kSingles[] = {30,  31,  40,  41,  112, 113, 171, 180, 181, 190, 191,
                                       230, 231, 240, 241, 400, 401, 410, 470, 471, 803, 833};
    static constexpr struct {
        int lo, hi;
    } kRanges[] = {{11, 21}, {420, 423}, {510, 515}, {600, 602}, {620, 622}, {630, 632}};
    for (const auto& r : kRanges)
        if (code >= r.lo && code <= r.hi) return true;
    return std::find(std::begin(kSingles), std::end(kSingles), code) != std::end(kSingles);
}

// Test numbers of the analyses that exist only as a simulation.
bool IsSimulationOnlyTest(int testNo) {
    static constexpr struct {
        int lo, hi;
    } kRanges[] = {{32, 35},   {43, 49},   {85, 104},  {111, 113},
                   {138, 145}, {183, 187}, {331, 331}, {377, 377}};
    for (const auto& r : kRanges)
        if (testNo >= r.lo && testNo <= r.hi) return true;
    return false;
}

bool OffersTestInWindowKind(int testNo, int kind) {
    if (kind != 3) return !IsSimulationOnlyTest(testNo);
    for (const int code : MenuCodesOfTest(testNo))
        if (!HasNoSimulation(code)) return true;
    return false;
}

namespace {

platform::ControlArray<platform::MenuItem>& AnalysisMenu() {
    return platform::Instance<frmMain>().mnuGetInfo;
}

// Caption cut after its first blank (the blank kept), followed by the name. analysis: Save
// Analysis enabled; output: the output entries enabled.
void RecaptionOutputEntries(const std::string& name, bool analysis, bool output) {
    frmMain& main = platform::Instance<frmMain>();
    main.mnuFile[7].SetEnabled(analysis);
    for (int i = 9; i <= 11; ++i) {
        platform::MenuItem& item = main.mnuFile[i];
        const std::string& caption = item.Caption();
        const size_t blank = caption.find(' ');
        const std::string head =
            blank == std::string::npos ? caption : caption.substr(0, blank + 1);
        item.SetCaption(head + name);
        item.SetEnabled(output);
    }
}

}  // namespace

void ActivateAnalysis() {
    const PanelLayout layout;
    DimGlob& g = DIMGLOB;
    if (g.TestNo != g.DataTestNo && !g.IsMultComp) {
        DIMINIT::ResetDataMatrices();
        g.TableDerived = false;
    }
    g.MonteIsCI = false;
    g.MonteCIWithinLimits = false;
    g.ShiftModelSet = false;
    g.FreeInterimTimes = false;
    if (g.IsTestAnalysis) {
        ResetSettingsPanel();
        Setup();
        SETOTHER::FillOptionsDialog();
        DIMINIT::LayoutOptionsDialog();
    } else {
        // Selecting the variant in the list sets the panel up, through the list's click handling.
        FillEstimList(g.DistrParNo);
    }
    EnableAnalysisMenu();
}

void SetupNewWindowForm(int code) {
    platform::OptionButton& monteCarlo = platform::Instance<frmNewWindow>().optWindow[3];
    monteCarlo.SetEnabled(true);
    if (HasNoSimulation(code)) monteCarlo.SetEnabled(false);
}

bool IsMonteCarloOnlyMenu(int code) {
    if (ActiveWindowKind() == kMonteCarloWindow) return false;
    return IsSimulationOnlyTest(MenuCodeToTest(code));
}

void DisableAnalysisMenu() {
    for (int i = 0; i <= 4; ++i) AnalysisMenu()[i].SetEnabled(false);
}

void EnableAnalysisMenu() {
    const DimGlob& g = DIMGLOB;
    DisableAnalysisMenu();
    for (int i = 0; i <= 2; ++i) AnalysisMenu()[i].SetEnabled(true);
    if (!g.ResultValid || g.LastParPos < 1) return;
    // A summary states the value found: none for "-". The Distribution Graph draws the typed
    // distributions and needs no found value.
    AnalysisMenu()[3].SetEnabled(OpenRowComputed());
    if (g.IsGroupSeq) return;
    if (HasDistrGraph() || (NeedsShiftModel() && (g.ShiftModelSet || g.TableDerived)) ||
        (g.ShiftModelSet && !g.TableDerived))
        AnalysisMenu()[4].SetEnabled(true);
}

void WindowActivated() {
    const DimGlob& g = DIMGLOB;
    const int w = g.CurWin;
    const bool rows = w >= 0 && w < static_cast<int>(g.WinAnalysis.size()) &&
                      DIMINIT::ShownRecord(w).LastParPos >= 1;
    if (rows)
        EnableAnalysisMenu();
    else
        DisableAnalysisMenu();
}

bool OpenRowComputed() {
    const DimGlob& g = DIMGLOB;
    // A series or a run is the window's own result; the row texts it shares with every other
    // window of the analysis (a "-" one of them showed) say nothing of it.
    if (OpenWindowKind() > kCalculationWindow) return true;
    if (g.LastParPos < 1 || g.LastParPos > kMaxParPos) return false;
    if (g.CalcParPos < 0 || g.CalcParPos > g.LastParPos) return false;
    const int id = g.ParId[g.CalcParPos];
    if (id < 0 || id > kMaxParId) return false;
    const std::string& text = g.ParValueText[id];
    if (text.find_first_of("0123456789") == std::string::npos) return false;
    const double x = DIMGNRL::ValLocale(text);
    return std::isfinite(x) && !DIMGNRL::IsNoSolution(x);
}

void DisableOutputMenu() {
    RecaptionOutputEntries("Output", false, false);
}

void EnableOutputMenu() {
    const DimGlob& g = DIMGLOB;
    RecaptionOutputEntries(WindowKindName(), true,
                           g.DistrGraphShown || (g.ResultValid && OpenRowComputed()));
}

std::string WindowKindName() {
    const DimGlob& g = DIMGLOB;
    if (g.SummaryShown) return "Summary";
    if (g.DistrGraphShown) return "Distribution Graph";
    const int w = g.CurWin;
    if (w < 0 || w >= static_cast<int>(g.WinAnalysis.size())) return "";
    switch (g.WinAnalysis[w].WinKind) {
        case kCalculationWindow:
            return "Calculation";
        case kTableWindow:
            return "Table";
        case kGraphWindow:
            return "Graph";
        case kMonteCarloWindow:
            return "Monte Carlo";
        default:
            return "";
    }
}

}  // namespace SELLIST
