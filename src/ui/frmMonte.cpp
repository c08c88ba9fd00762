#include "ui/frmMonte.h"

#include <algorithm>
#include <string>

#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "ui/frmMain.h"
#include "ui/frmShowIntPar.h"

frmMonte::frmMonte() : AnalysisWindow("frmMonte", 3, 3000, 104), MonteResultGrid(this) {}

frmMonte* frmMonte::Current() {
    const DimGlob& g = DIMGLOB;
    const int i = g.CurMonteWin;
    if (i < 1 || i >= static_cast<int>(g.MonteWin.size())) return nullptr;
    return g.MonteWin[i].get();
}

frmMonte& frmMonte::CurrentOrNew() {
    if (frmMonte* w = Current()) return *w;
    DimGlob& g = DIMGLOB;
    if (g.CurMonteWin < 1) g.CurMonteWin = static_cast<int>(g.MonteWin.size());
    CreateAnalysisWindow(3, g.CurMonteWin, g.CurWin,
                         "Monte Carlo Simulation " + std::to_string(g.CurMonteWin));
    return *Current();
}

DIMINIT::MonteHeading frmMonte::OutputHeading() {
    DIMINIT::MonteHeading heading;
    if (const frmMonte* w = Current()) heading.Head = w->lblHead1.Caption();
    const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (!panel) return heading;
    const int last = std::min(DIMGLOB.NoOfTableParRows, frmShowIntPar::kRows - 1);
    for (int j = 0; j <= last; ++j)
        heading.Rows.emplace_back(panel->lblParName[j].Caption(), panel->txtParValue[j].Text());
    return heading;
}

void frmMonte::Design() {
    AnalysisWindow::Design();
    platform::Font font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Bold = true;
    SetFont(font);
    DesignGrid(520);
    lblSimulationNo.SetContainer(fraSim).Move(120, 240, 1332, 255);
    lblSimulationNo.SetCaption("Simulation No:");
    lblSimValue.SetContainer(fraSim).Move(120, 480, 1215, 285);
    lblSimValue.SetBackColor(platform::vbWindowBackground);
    lblSimValue.SetForeColor(kBlue);
    lblSimValue.SetBorderStyle(1);
    cmdPause.SetContainer(fraSim).Move(6400, 3360, 1100, 350);
    cmdPause.SetCaption("&Pause");
    cmdExit.SetContainer(fraSim).Move(7560, 3360, 1100, 350);
    cmdExit.SetCaption("E&xit");
    lblRunState.SetContainer(fraSim).Move(120, 3780, 8480, 255);
    txtHide.SetBackColor(platform::RGB(224, 224, 224));

    cmdPause.OnClick = [this] { cmdPause_Click(); };
    cmdExit.OnClick = [this] { cmdExit_Click(); };
    const auto rightClick = [this](int Button, int, double, double) { ShowOutputMenu(Button); };
    fraSim.OnMouseDown = rightClick;
    lblHead1.OnMouseDown = rightClick;
}

// A new window waits, paused, until a run starts: nothing to pause or stop yet.
void frmMonte::Form_Load() {
    AnalysisWindow::Form_Load();
    DIMGLOB.SimPaused = true;
    cmdPause.SetCaption("&Pause");
    cmdPause.SetEnabled(false);
    cmdExit.SetEnabled(false);
}

void frmMonte::cmdPause_Click() {
    DimGlob& g = DIMGLOB;
    g.SimPaused = !g.SimPaused;
    cmdPause.SetCaption(g.SimPaused ? "&Continue" : "&Pause");
}

// Stops the run; the driver ends it at its next check, keeps the estimates of the studies
// completed and makes them the result.
void frmMonte::cmdExit_Click() {
    if (DIMGLOB.Calculating) POWERINT::StopCalculation();
}

// A close request during a run stops the run and keeps the window; the next one closes it.
void frmMonte::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    DimGlob& g = DIMGLOB;
    if (g.Calculating) {
        g.QueryUnloadMode = UnloadMode;
        Cancel = true;
        g.AbortFlag = true;
        return;
    }
    AnalysisWindow::Form_QueryUnload(Cancel, UnloadMode);
}

void frmMonte::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift, (void)X, (void)Y;
    ShowOutputMenu(Button);
}

// The Output pop-up menu, once the window holds a result.
void frmMonte::ShowOutputMenu(int Button) {
    if (Button != platform::vbRightButton || !DIMGLOB.ResultValid) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}
