// A t-test sample size as a Calculation window finds it: the range checks and the test's checks
// through the CheckInput dispatcher, the search interval through SetBounds, and the root search on
// the test's Evaluate through the Evaluate dispatcher.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

namespace {

using benchsetup::Type;

// The unpaired test with `tails` and the Welch box as given, alpha 0.05, power 0.8 and the rows
// from row 2 on typed as `values`.
void SetUpUnpaired(int tails, bool welch, std::initializer_list<double> values) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 0;
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = tails;
    DIMGLOB.CheckValue[16] = welch ? 1 : 0;
    SELLIST::Setup();
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.8);
    int row = 2;
    for (double v : values) Type(row++, v);
}

double SolveSampleSize(int row = 5) {
    DIMGLOB.CalcParPos = row;
    if (!SELLIST::CheckInput()) return DIMGNRL::kNoSolution;
    return DIMCALC::SolveOpenRow();
}

// A sample size open in `row`, found again at every iteration from the same start.
void RunSampleSize(benchmark::State& state, int row) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveSampleSize(row));
        DIMGLOB.ParValue[row] = 30;
    }
    state.counters["n"] = SolveSampleSize(row);
    platform::Instance<frmShowSmp>().Unload();
}

// Two-sided, H0 difference 0, SD 1, sample size 1 open, size 2 as the ratio 1; difference
// `range / 10`.
void BM_TTestSampleSize(benchmark::State& state) {
    SetUpUnpaired(2, false, {0, state.range(0) / 10.0, 1, 30, 1});
    RunSampleSize(state, 5);
}
BENCHMARK(BM_TTestSampleSize)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// The other forms, sample size 1 open in row 6: 0 Welch-Satterthwaite (mean difference 0.5, SD 1
// and 1.5 times SD 1), 1 two one-sided tests (limits -0.5 and 0.6, true difference 0.1, SD 1).
void BM_TTestSampleSizeForms(benchmark::State& state) {
    if (state.range(0) == 0) {
        SetUpUnpaired(2, true, {0, 0.5, 1, 1.5, 30, 1});
    } else {
        SetUpUnpaired(3, false, {-0.5, 0.6, 0.1, 1, 30, 1});
    }
    RunSampleSize(state, 6);
}
BENCHMARK(BM_TTestSampleSizeForms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bioequivalence, two-way crossover, test approach: level 0.05, power 0.8, limits 0.8 and 1.25,
// median ratio `range / 100` (1.05 and the opened 1.2), residual SD 0.3 on the log scale, the
// size of sequence 1 open, sequence 2 as large.
void BM_BioequivalenceSampleSize(benchmark::State& state) {
    benchsetup::SetUpTest(78, 2, 2, {},
                          {{0, 0.05},
                           {1, 0.8},
                           {2, 0.8},
                           {3, 1.25},
                           {4, state.range(0) / 100.0},
                           {5, 0.3},
                           {6, 30},
                           {7, 1}});
    RunSampleSize(state, 6);
}
BENCHMARK(BM_BioequivalenceSampleSize)->Arg(105)->Arg(120)->Unit(benchmark::kMicrosecond);

// A click on the label of Sample Size 1 in a Calculation window of the headless program, as the
// user makes it: the rows read from their boxes and checked, the size searched, the result
// written into its box, the analysis stored in the window's record and the menus enabled. The
// unpaired test at its defaults (two-sided 0.05, power 0.8, difference 0.5 - 0, SD 1); what the
// click adds to BM_TTestSampleSize is the window's own work.
void BM_CalculationWindowClick(benchmark::State& state) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Load();
    main.mnuFile[0].UserClick();  // File, New Calculation
    main.Menu("mnuStudent", 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    frmCalc& window = *frmCalc::Current();
    for (auto _ : state) window.cmdParLabel[5].UserClick();
    state.counters["n"] = DIMGLOB.ParValue[5];
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}
BENCHMARK(BM_CalculationWindowClick)->Unit(benchmark::kMicrosecond);

}  // namespace
