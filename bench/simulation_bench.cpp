// Monte Carlo simulation of Student's t test as the program runs it: File, New Monte Carlo
// Simulation, the unpaired test, two-sided 0.05, difference 0.5, standard deviation 1, 50 per
// group, no interim analysis. The replicate loop alone (one H0 and one H1 study per replicate
// through the replicate dispatcher), the same loop forming every study's p-value instead of
// deciding by the critical value, the whole run started by the simulation panel's OK (the driver
// with its window refresh and throttled yield), the one-sample z test's loop, and the loop of
// Fisher's exact test at stages of a thousand and more in a group.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCount.h"
#include "SimulationSetup.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ_CriticalT.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/FastPath.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "ui/frmMain.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

// The t test in a new Monte Carlo window of the headless program.
void SetUpTTest() {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    platform::Instance<frmMain>().Load();
    SetUpSimulatedTTest();
}

void TearDown() {
    CloseAllWindows();
}

// What the run driver does before its loop: the panel checked and read, the inputs filled.
void PrepareLoop() {
    SELLIST::CheckSimulationInput();
    POWERINT::ValidateSimInput();
    SELLIST::SimParams();
    DimGlob& g = DIMGLOB;
    g.SimRejectH0.assign(3, 0.0);
    g.SimRejectH1.assign(3, 0.0);
    g.SimStopH0.assign(2, 0.0);
    g.SimAcceptH1.assign(2, 0.0);
    platform::RandomizeValue(1);
}

void RunLoop(benchmark::State& state) {
    const long before = benchalloc::Count();
    for (auto _ : state) POWERINT::OneReplicate();
    state.counters["allocations"] = static_cast<double>(benchalloc::Count() - before);
    const double n = static_cast<double>(state.iterations());
    state.counters["replicates/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["alpha"] = DIMGLOB.SimRejectH0[1] / n;
    state.counters["power"] = DIMGLOB.SimRejectH1[1] / n;
}

// The bare loop: two replicate dispatches per replicate, nothing else.
void BM_TTestReplicateLoop(benchmark::State& state) {
    SetUpTTest();
    PrepareLoop();
    RunLoop(state);
    TearDown();
}
BENCHMARK(BM_TTestReplicateLoop);

// The bare loop with every study's p-value formed (what the critical values spare).
void BM_TTestReplicateLoopByPValues(benchmark::State& state) {
    SetUpTTest();
    PrepareLoop();
    {
        const platform::PlainPath byPValues(POWEREQ::ByCriticalValues);
        RunLoop(state);
    }
    TearDown();
}
BENCHMARK(BM_TTestReplicateLoopByPValues);

// The whole run as the panel's OK starts it: every iteration one run of range(0) replicates
// in the Monte Carlo window, refreshed and yielding as in the program (headless).
void BM_TTestRunDriver(benchmark::State& state) {
    SetUpTTest();
    TimeRuns(state);
    TearDown();
}
BENCHMARK(BM_TTestRunDriver)
    ->Arg(1000000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The one-sample z test of the Normal problem on the same loop: n 50, H1 0.5, SD 1.
void BM_ZTestReplicateLoop(benchmark::State& state) {
    SetUpTTest();
    PrepareLoop();
    // The Normal problem's simulation inputs, as its SimParams leaves them.
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.DistrParNo = 0;
    g.ProcedureKind = 0;
    g.ParVariant = 0;
    g.NoOfSamples = 1;
    SELLIST::SimInputRec& in = SELLIST::SimInputs;
    in.SimValueH0 = 0;
    in.SimValueH1 = 0.5;
    in.SimSpread1 = in.SimSpread2 = 1;
    RunLoop(state);
    TearDown();
}
BENCHMARK(BM_ZTestReplicateLoop);

// Fisher's exact test in a new Monte Carlo window: two-sided 0.05, p 0.02 and 0.035, n per group
// (the argument, above 1000 in a group as well, up to the largest stage), sample size 2 a value.
void BM_FisherReplicateLoop(benchmark::State& state) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Load();
    main.mnuFile[3].UserClick();
    main.Menu("mnuTest", 100).UserClick();
    frmShowSmp& options = platform::Instance<frmShowSmp>();
    options.optTails[1].UserClick();
    options.optIntPar0[0].UserClick();
    options.optIntPar1[0].UserClick();
    options.cmdOK.UserClick();
    frmShowIntPar& panel = SimulationPanel();
    for (int k = 0; k < frmShowIntPar::kRows; ++k) {
        if (!panel.txtParValue[k].Visible()) continue;
        if (DIMGLOB.ParOrder[k] == 2) panel.txtParValue[k].SetText("0.02");
        if (DIMGLOB.ParOrder[k] == 3) panel.txtParValue[k].SetText("0.035");
    }
    const std::string n = std::to_string(state.range(0));
    panel.txtSize1[0].SetText(n);
    panel.txtSize2[0].SetText(n);
    panel.txtRejectH0[0].SetText("0.05");
    panel.txtSeed.SetText("1");
    PrepareLoop();
    RunLoop(state);
    TearDown();
}
BENCHMARK(BM_FisherReplicateLoop)->Arg(1000)->Arg(1001)->Arg(16383)->Unit(benchmark::kMicrosecond);

}  // namespace
