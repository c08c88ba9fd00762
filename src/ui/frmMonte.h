#pragma once

#include <string>

#include "model/DIMINIT_File.h"
#include "platform/Controls.h"
#include "ui/AnalysisWindow.h"
#include "ui/MonteResultGrid.h"

// A Monte Carlo Simulation window: while a simulation runs it shows the number of simulated
// studies and the running estimates, with 95 % limits, of the actual significance level, the
// power and the probability of accepting H0 when H1 is true, per analysis and over all, and the
// average total size (or study time) under H0 and under H1. Pause and Continue, Exit, and a close
// request during the run only ask the simulation driver to pause or stop; it ends the run itself
// and says below the buttons how it ended (finished or stopped early, and from which seed); Pause
// and Exit act only while a run goes on.
//
// The window only displays: SETOTHER::SetMonteLabels captions and lays it out, the driver
// (POWERINT) writes the numbers, the analysis record keeps them.
class frmMonte : public AnalysisWindow, public MonteResultGrid {
  public:
    frmMonte();

    platform::Label lblSimulationNo{this, "lblSimulationNo"};
    platform::Label lblSimValue{this, "lblSimValue"};
    platform::CommandButton cmdPause{this, "cmdPause"};
    platform::CommandButton cmdExit{this, "cmdExit"};
    // How the last run ended: finished or stopped, with its count and seed ("" before a run and
    // while one goes on).
    platform::Label lblRunState{this, "lblRunState"};

    // The current Monte Carlo window (MonteWin[CurMonteWin]); nullptr when there is none.
    static frmMonte* Current();
    // The current one, created first (in its slot, as a new window) when there is none.
    static frmMonte& CurrentOrNew();

    std::string SimValueCaption() const override { return lblSimValue.Caption(); }
    std::string RunStateCaption() const override { return lblRunState.Caption(); }

    // What the output of the current window heads with: its heading label, then the parameter
    // rows of the simulation panel as they stand (label caption, value text).
    static DIMINIT::MonteHeading OutputHeading();

    // ---- Handlers
    void cmdPause_Click();
    void cmdExit_Click();
    void ShowOutputMenu(int Button);

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
};
