#include "ui/frmMain.h"

#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/DIMCALC.h"
#include "engine/POWERINT.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "model/SETOTHER.h"
#include "model/StartUp.h"
#include "output/DISTRPLOT.h"
#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Product.h"
#include "platform/Runtime.h"
#include "ui/AnalysisWindow.h"
#include "ui/MenuTable.h"
#include "ui/SeriesWindow.h"
#include "ui/TESTMW.h"
#include "ui/frmAboutBox.h"
#include "ui/frmCalc.h"
#include "ui/frmDistrGraph.h"
#include "ui/frmEditGraph.h"
#include "ui/frmEditTable.h"
#include "ui/frmGraph.h"
#include "ui/frmGridTable.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonte.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmNewWindow.h"
#include "ui/frmOutput.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"
#include "ui/frmSplash.h"
#include "ui/frmSummary.h"
#include "ui/frmTable.h"

using platform::Instance;

std::function<void()> frmMain::ShowSummaryStatement = &frmSummary::ShowStatement;

namespace {

// Docking margins of the side panels, against the main window's outer size.
constexpr int kDockRight = 300;
constexpr int kDockBottom = 1200;

// The active window holds an analysis: one changed since its last save, or one its record holds
// with rows (stored there, saved since, or read from a file). Whether it was saved does not
// matter to what it can state.
bool ActiveWindowHoldsAnalysis() {
    const DimGlob& g = DIMGLOB;
    const int w = g.CurWin;
    if (w <= 0 || w >= static_cast<int>(g.WinChanged.size())) return false;
    return g.WinChanged[w].Changed ||
           (w < static_cast<int>(g.WinAnalysis.size()) && g.WinAnalysis[w].LastParPos > 0);
}

// Enables the options panel and gives its samples choice the focus, where it can take it.
void FocusOptionsPanel(bool activatePanel) {
    frmShowSmp& panel = Instance<frmShowSmp>();
    panel.SetEnabled(true);
    if (DIMGLOB.NoOfSamples <= 0) return;
    const int i = DIMGLOB.NoOfSamples - 1;
    if (panel.optSamples.Exists(i) && panel.optSamples[i].Enabled()) panel.optSamples[i].SetFocus();
    if (activatePanel) panel.SetFocus();
}

void ShowHelpTopic(int command, int topic) {
    platform::ShowHelp(DIMGLOB.HelpFile, command, topic);
}

// Places a loaded panel with its right edge at the docking margin.
void DockRight(platform::Form* p, bool bottom, int W, int H) {
    if (p) p->Move(W - p->Width() - kDockRight, bottom ? H - p->Height() - kDockBottom : 0);
}

// The panels of the analysis being left: parameters, simulation, stop probabilities.
void UnloadAnalysisPanels() {
    frmShowPar::UnloadPanel();
    platform::Instance<frmShowIntPar>().Unload();
    platform::Instance<frmMonteGroupSeq>().Unload();
}

void DockBottomLeft(platform::Form* p, int H) {
    if (p) p->Move(0, H - p->Height() - kDockBottom);
}

}  // namespace

frmMain::frmMain() : Form("frmMain", platform::FormRole::MdiParent) {
    // The test menus' arrays are made from the table; the rows of the other arrays are members.
    for (const MenuTable::Row& row : MenuTable::Rows()) {
        if (row.Index == MenuTable::kNoIndex || Array(row.Array)) continue;
        testArrays_.emplace(row.Array, std::make_unique<MenuArray>(this, row.Array));
    }
}

frmMain::MenuArray* frmMain::Array(std::string_view name) {
    for (MenuArray* a : {&mnuFile, &mnuPar, &mnuGetInfo, &mnuHelp, &mnuOutputOption})
        if (a->Name() == name) return a;
    auto it = testArrays_.find(name);
    return it == testArrays_.end() ? nullptr : it->second.get();
}

platform::MenuItem& frmMain::Menu(std::string_view array, int index) {
    if (index == MenuTable::kNoIndex) {
        for (platform::MenuItem* top :
             {&mnuFileHead, &mnuTestProc, &mnuNonParProc, &mnuGroupSeqProc, &mnuMultCompProc,
              &mnuEqivNIProc, &mnuParProc, &mnuGetInfoHead, &mnuHelpHead, &mnuOutput})
            if (top->Name() == array) return *top;
        platform::ReportFault("frmMain has no menu " + std::string(array));
        return mnuOutput;
    }
    if (MenuArray* a = Array(array)) return (*a)[index];
    platform::ReportFault("frmMain has no menu array " + std::string(array));
    return mnuOutputOption[1];
}

void frmMain::Design() {
    SetCaption(StartUp::MainWindowCaption());
    Move(0, 0, 16800, 12000);
    SetWindowState(platform::vbMaximized);

    // The tree: each row's item, captioned and placed under its parent row's item.
    const auto rows = MenuTable::Rows();
    std::vector<platform::MenuItem*> items(rows.size(), nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const MenuTable::Row& row = rows[i];
        platform::MenuItem& item =
            row.Index == MenuTable::kNoIndex ? Menu(row.Array) : Array(row.Array)->Add(row.Index);
        item.SetCaption(row.Caption);
        item.SetHelpContextID(row.HelpId);
        if (const int parent = MenuTable::Parent(static_cast<int>(i)); parent >= 0)
            item.SetParentMenu(*items[parent]);
        items[i] = &item;
    }
    mnuOutput.SetVisible(false);

    mnuFileHead.OnClick = [this] { mnuFileHead_Click(); };
    mnuOutput.OnClick = [this] { mnuOutput_Click(); };
    mnuFile.OnClick = [this](int Index) { mnuFile_Click(Index); };
    mnuPar.OnClick = [this](int Index) { mnuPar_Click(Index); };
    mnuGetInfo.OnClick = [this](int Index) { mnuGetInfo_Click(Index); };
    mnuHelp.OnClick = [this](int Index) { mnuHelp_Click(Index); };
    mnuOutputOption.OnClick = [this](int Index) { mnuOutputOption_Click(Index); };
    for (auto& [name, array] : testArrays_)
        array->OnClick = [this, name = name](int Index) { OnArrayClick(name, Index); };
}

// A test item passes its menu code; a sub-menu head only opens its sub-menu.
void frmMain::OnArrayClick(const std::string& array, int Index) {
    const int pos = MenuTable::Find(array, Index);
    if (pos < 0) return;
    const MenuTable::Row& row = MenuTable::Rows()[pos];
    if (row.kind == MenuTable::Kind::Test) TestClick(row.MenuCode);
}

// ---- The start of an analysis

void frmMain::TestClick(int code) {
    DimGlob& g = DIMGLOB;
    Instance<frmSplash>().Unload();
    if (POWERINT::ConfirmStopCalculation()) return;
    g.AbortFlag = false;  // nothing runs: a refusal before this ended with its own step
    UnloadAnalysisPanels();
    Instance<frmGridTable0>().Unload();

    // A test that exists only as a simulation leads to a Monte Carlo Simulation window.
    if (SELLIST::IsMonteCarloOnlyMenu(code)) {
        const std::string prompt = DIMGNRL::StripAmpersand(TESTMW::MenuTestTitle(code)) +
                                   " Is Only Available as Monte Carlo Simulation.";
        if (platform::MsgBox(prompt, platform::vbOKCancel, platform::ProductWord) ==
            platform::vbCancel)
            return;
        mnuFile_Click(3);
    }

    // With no window open, the user chooses the kind of the first one.
    if (g.CurWin == 0) {
        SELLIST::SetupNewWindowForm(code);
        Instance<frmNewWindow>().Show(platform::vbModal);
        if (g.AbortFlag) {
            g.AbortFlag = false;
            return;
        }
        mnuFile_Click(g.NewWindowKind);
    }
    if (g.CurWin == 0) return;  // no window could be opened

    g.IsGroupSeq = false;
    g.IsMultComp = false;
    g.IsTestAnalysis = true;
    g.TestTitle = TESTMW::MenuTestTitle(code);
    g.TestNo = SELLIST::MenuCodeToTest(code);
    g.TestTitle = DIMGNRL::StripAmpersand(g.TestTitle);
    Instance<frmShowSmp>().chkLeftTail.SetVisible(true);
    g.HelpContext = g.TestNo + mnuTestProc.HelpContextID() + 1;
    SETOTHER::SetWinHelpContext();
    g.LastParPos = 0;
    g.ChosenFromMenu = true;
    g.AnalysisLaidOutIn = 0;
    DIMINIT::SetResultAside(false);
    DIMINIT::SetCalcWinDefaults();
    SELLIST::ActivateAnalysis();
    Instance<frmShowSmp>().txtHide.SetVisible(false);
    FocusOptionsPanel(true);
}

void frmMain::mnuPar_Click(int Index) {
    DimGlob& g = DIMGLOB;
    Instance<frmSplash>().Unload();
    if (POWERINT::ConfirmStopCalculation()) return;
    g.AbortFlag = false;
    UnloadAnalysisPanels();

    if (g.CurWin == 0) {
        Instance<frmNewWindow>().Show(platform::vbModal);
        if (g.AbortFlag) {
            g.AbortFlag = false;
            return;
        }
        mnuFile_Click(g.NewWindowKind);
    }
    if (g.CurWin == 0) return;

    g.IsGroupSeq = false;
    g.IsMultComp = false;
    g.IsTestAnalysis = false;
    g.DistrParNo = Index;
    g.DistrName = DIMGNRL::StripAmpersand(mnuPar[Index].Caption());
    // The left-tail box belongs to the test procedure only (read before the set-up).
    frmShowSmp& panel = Instance<frmShowSmp>();
    panel.chkLeftTail.SetVisible(panel.optProcedure[0].Value());
    g.HelpContext = g.DistrParNo + mnuParProc.HelpContextID() + 1;
    SETOTHER::SetWinHelpContext();
    DIMINIT::SetCalcWinDefaults();
    SELLIST::ActivateAnalysis();
    g.LastParPos = 0;
    g.ChosenFromMenu = true;
    g.AnalysisLaidOutIn = 0;
    DIMINIT::SetResultAside(false);
    FocusOptionsPanel(false);
}

// ---- File menu

void frmMain::mnuFile_Click(int Index) {
    Instance<frmSplash>().Unload();
    if (POWERINT::ConfirmStopCalculation()) return;
    DIMINIT::FileCommand(Index);
}

void frmMain::mnuFileHead_Click() {
    const DimGlob& g = DIMGLOB;
    if ((g.CurWin < 1 || !g.ResultValid) && !g.DistrGraphShown)
        SELLIST::DisableOutputMenu();
    else
        SELLIST::EnableOutputMenu();
}

// ---- Current Analysis menu

int DescriptionTopic() {
    const DimGlob& g = DIMGLOB;
    frmMain& m = Instance<frmMain>();
    return g.IsTestAnalysis ? g.TestNo + m.mnuTestProc.HelpContextID() + 1
                            : g.DistrParNo + m.mnuParProc.HelpContextID() + 1;
}

int ExampleTopic() {
    return DescriptionTopic() * 10 + 9;
}

void frmMain::mnuGetInfo_Click(int Index) {
    DimGlob& g = DIMGLOB;
    switch (Index) {
        case 0:
        case 1:
        case 2:
            if (Index == 0) g.HelpContext = DescriptionTopic();
            if (Index == 1) DIMCALC::SetHelpKey();
            if (Index == 2) g.HelpContext = ExampleTopic();
            SETOTHER::SetWinHelpContext();
            ShowHelpTopic(platform::HelpTopic, platform::CLng(g.HelpContext));
            break;
        case 3: {
            const bool valid = ActiveWindowHoldsAnalysis() && g.LastParPos > 0 && g.ResultValid;
            if (!(valid || g.IsGroupSeq || g.IsMultComp) || !ShowSummaryStatement) return;
            // A design never found has nothing to state.
            if (!SELLIST::OpenRowComputed()) return;
            g.SummaryShown = true;
            g.SummaryText.clear();
            ShowSummaryStatement();
            if (frmDistrGraph& graph = Instance<frmDistrGraph>(); graph.Loaded()) graph.Unload();
            g.DistrGraphShown = false;
            break;
        }
        case 4: {
            const bool analysis = (ActiveWindowHoldsAnalysis() && g.LastParPos > 0) ||
                                  SELLIST::OpenWindowKind() == SELLIST::kMonteCarloWindow;
            if (analysis && SELLIST::HasDistrGraph() && g.ResultValid)
                SELLIST::ShowDistributionGraph();  // the analysis's own distributions
            else if ((analysis || g.ShiftModelSet) && DISTRPLOT::CurveCount() > 0)
                DISTRPLOT::ShowDistributionGraph(g.DistrGraphKind);  // those already set
            else
                return;
            g.DistrGraphShown = true;
            platform::UnloadForms({"frmSummary"});
            g.SummaryShown = false;
            break;
        }
        default:
            break;
    }
}

// ---- Help menu

void frmMain::mnuHelp_Click(int Index) {
    switch (Index) {
        case 0:
            ShowHelpTopic(platform::HelpContents, 0);
            break;
        case 1:
            ShowHelpTopic(platform::HelpIndex, 0);
            break;
        case 3:
            Instance<frmAboutBox>().Show(platform::vbModal);
            break;
        default:
            break;
    }
}

// ---- Output pop-up menu

void frmMain::mnuOutput_Click() {
    const std::string name = SELLIST::WindowKindName();
    for (int i = 3; i <= 5; ++i) {
        const std::string& caption = mnuOutputOption[i].Caption();
        const size_t blank = caption.find(' ');
        const std::string head =
            blank == std::string::npos ? caption : caption.substr(0, blank + 1);
        mnuOutputOption[i].SetCaption(head + name);
    }
}

void frmMain::mnuOutputOption_Click(int Index) {
    DIMINIT::FileCommand(Index + 6);
}

// ---- Docking and closing

void frmMain::Form_Resize() {
    const DimGlob& g = DIMGLOB;
    const int W = Width();
    const int H = Height();
    frmShowSmp& options = Instance<frmShowSmp>();
    options.Move(W - options.Width() - kDockRight, 0);
    if (g.CurWin == 0) {
        frmSplash& splash = Instance<frmSplash>();
        splash.Move((W - splash.Width() - kDockRight) / 2, (H - splash.Height() - kDockBottom) / 2);
    }
    const int kind = SELLIST::OpenWindowKind();
    if (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow)
        DockRight(frmShowPar::IfLoaded(), true, W, H);
    if (kind == SELLIST::kMonteCarloWindow) DockRight(frmShowIntPar::IfLoaded(), true, W, H);
    if (g.IsGroupSeq) {
        DockRight(frmShowIntPar::IfLoaded(), true, W, H);
        if (kind == SELLIST::kCalculationWindow && g.LastParPos > 0 && g.CurWin > 0)
            if (frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded()) results->Dock();
    }
    if (frmGridTable0& grid = Instance<frmGridTable0>(); g.IsMultComp && grid.Loaded())
        DockBottomLeft(&grid, H);
}

void frmMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    platform::UnloadForms({"frmSplash", "frmAboutBox", "frmCmdialog", "frmGraphOrText",
                           "frmNewWindow", "frmOutput", "frmShiftModel"});
    Instance<frmGridTable>().Unload();
    Instance<frmEditGraph>().Unload();
    Instance<frmEditTable>().Unload();
    std::vector<platform::Form*> open;
    for (platform::Form* f : platform::Forms())
        if (f != this) open.push_back(f);
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->Unload();
    platform::ShowHelp("", platform::HelpCloseAll, 0);
}

// ---- Start-up

void InstallWindowLayer() {
    StartUp::WindowHooks hooks;
    hooks.CreateMainWindow = [](const std::string& caption) {
        frmMain& main = Instance<frmMain>();
        main.Show();
        main.SetCaption(caption);
    };
    hooks.LoadDockedPanels = [] {
        frmShowSmp& options = Instance<frmShowSmp>();
        options.Load();
        options.SetHeight(0);
        Instance<frmGridTable0>().Load();  // collapsed by its own load
    };
    hooks.DisableAnalysisMenu = [] { SELLIST::DisableAnalysisMenu(); };
    hooks.ShowSplash = [] { Instance<frmSplash>().Show(); };
    StartUp::SetWindowHooks(std::move(hooks));

    DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
    seams.CreateAnalysisWindow = CreateAnalysisWindow;
    seams.StoreAnalysis = [] {
        frmCalc::KeepTypedRows();
        DIMINIT::StoreAnalysis();
    };
    seams.RestoreAnalysis = [] {
        DIMINIT::RestoreAnalysis();
        frmCalc::BringBackTypedRows();
        SeriesWindow::BringBackSeries();
    };
    seams.CheckRecord = DIMINIT::RecordDisagreement;
    seams.DiscardOpenedWindow = DiscardActiveWindow;
    // An opened Table or Graph analysis is computed again with the headings and axes it holds.
    seams.CalcTableGraph = [] { DIMCALC::CalcTableGraph(DIMCALC::Headings::Keep); };
    seams.ClearAnalysisPanels = DIMGNRL::ClearAnalysisForms;
    seams.MenusDisable = TESTMW::MenusDisable;
    seams.ConfirmStopCalculation = POWERINT::ConfirmStopCalculation;
    seams.UnloadMainWindow = [] { Instance<frmMain>().Unload(); };
    seams.MonteHeadingSource = frmMonte::OutputHeading;
    DIMINIT::SetFileCommandSeams(std::move(seams));
    frmOutput::Install();
    frmTable::InstallOutput();
    frmGraph::InstallOutput();
    frmDistrGraph::InstallOutput();

    // The calculation output shows the rows as the Calculation window shows them.
    DIMPRINTCOPY::SetCalcOutputRowsSource(&frmCalc::OutputRows);

    DIMGNRL::SetDisableResultMenus([] {
        frmMain& main = Instance<frmMain>();
        main.mnuGetInfo[3].SetEnabled(false);
        main.mnuGetInfo[4].SetEnabled(false);
    });
}
