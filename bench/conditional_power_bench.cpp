// Conditional and predictive power at an interim analysis: the open row solved as a Calculation
// window solves it (the input check, then the root search on Evaluate), under 20 us.

#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

using benchsetup::SetUpTest;

void RunSolve(benchmark::State& state, int row) {
    for (auto _ : state) {
        DIMGLOB.CalcParPos = row;
        benchmark::DoNotOptimize(SELLIST::CheckInput());
        benchmark::DoNotOptimize(DIMCALC::SolveOpenRow());
    }
    platform::Instance<frmShowSmp>().Unload();
}

// One sample of means, Trend projection: the conditional power, and the observed mean that
// reaches conditional power 0.8.
void BM_ConditionalPower(benchmark::State& state) {
    SetUpTest(400, 1, 1, {{56, 1}, {0, 0}},
              {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.25}, {4, 1}, {5, 0.5}, {6, 0.1}, {7, 100}});
    RunSolve(state, 1);
}
BENCHMARK(BM_ConditionalPower);

void BM_ConditionalPowerObservedMean(benchmark::State& state) {
    SetUpTest(400, 1, 1, {{56, 1}, {0, 0}},
              {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.25}, {4, 1}, {5, 0.5}, {6, 0.1}, {7, 100}});
    RunSolve(state, 6);
}
BENCHMARK(BM_ConditionalPowerObservedMean);

// Two samples of proportions, Design projection, predictive power: the first sample size.
void BM_PredictivePowerSampleSize(benchmark::State& state) {
    SetUpTest(403, 2, 1, {{56, 0}, {12, 0}, {2, 2}},
              {{0, 0.05},
               {1, 0.8},
               {2, 0},
               {3, 0.3},
               {4, 0.45},
               {5, 0.5},
               {6, 0.32},
               {7, 0.1},
               {8, 100},
               {9, 1}});
    RunSolve(state, 8);
}
BENCHMARK(BM_PredictivePowerSampleSize);

}  // namespace
