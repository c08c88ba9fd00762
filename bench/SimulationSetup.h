#pragma once

// The unpaired t test set up for a Monte Carlo run as a user sets it up: File, New Monte Carlo
// Simulation, Student's t-test, Unpaired, two-sided, no interim analysis, OK; in the simulation
// panel H0 0, H1 0.5, standard deviation 1, 50 per group (ratio 1), reject H0 if p < 0.05, seed 1.
// The main window is loaded by the caller (headless or through the Qt binding).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/POWERINT.h"
#include "platform/Form.h"
#include "ui/frmMain.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

inline frmShowIntPar& SimulationPanel() {
    return platform::Instance<frmShowIntPar>();
}

inline void SetUpSimulatedTTest() {
    frmMain& main = platform::Instance<frmMain>();
    main.mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
    main.Menu("mnuStudent", 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    frmShowIntPar& p = SimulationPanel();
    p.txtParValue[0].SetText("0");    // H0
    p.txtParValue[1].SetText("0.5");  // H1
    p.txtParValue[2].SetText("1");    // standard deviation
    p.txtSize1[0].SetText("50");
    p.txtSize2[0].SetText("1");  // ratio
    p.txtRejectH0[0].SetText("0.05");
    p.txtSeed.SetText("1");
}

inline void CloseAllWindows() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}

// Every iteration one run of range(0) replicates started by the panel's OK.
inline void TimeRuns(benchmark::State& state) {
    const auto n = state.range(0);
    SimulationPanel().txtMaxNoOfSim.SetText(std::to_string(n));
    for (auto _ : state) SimulationPanel().cmdOK.UserClick();
    state.counters["replicates/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                        benchmark::Counter::kIsRate);
    state.counters["count"] = static_cast<double>(POWERINT::SimCount);
}
