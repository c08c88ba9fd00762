// Hotelling's T2 and the multivariate test of one within factor: a sample size solved as a
// Calculation window finds it (the checks through the CheckInput dispatcher, the interval through
// SetBounds, the root search on the Evaluate dispatcher, a noncentral F power per step).

#include <benchmark/benchmark.h>

#include <initializer_list>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace {

using benchsetup::Type;

// Test `testNo`, two-sided, no combination, alpha 0.05, power 0.8, rows from 2 on as `values`;
// `structure` the correlation structure and `tested` the effect where the test has them.
void SetUp(int testNo, int samples, std::initializer_list<double> values, int structure = 0,
           int tested = 0) {
    // Group 39 the correlation structure of tests 12 and 13, 43 the tested effect of test 13, 18
    // its other groups' size as a ratio.
    benchsetup::SetUpTest(testNo, samples, 2, {{2, 2}, {39, structure}, {43, tested}, {18, 2}},
                          {{0, 0.05}, {1, 0.8}});
    int row = 2;
    for (double v : values) Type(row++, v);
}

void RunSize(benchmark::State& state, int row) {
    const auto solve = [row] {
        DIMGLOB.CalcParPos = row;
        if (!SELLIST::CheckInput()) return DIMGNRL::kNoSolution;
        return DIMCALC::SolveOpenRow();
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve());
        DIMGLOB.ParValue[row] = 30;
    }
    state.counters["n"] = solve();
    platform::Instance<frmShowSmp>().Unload();
}

// Test 14, D2 0.5, 5 variables: n open (31.48).
void BM_HotellingOneGroupSampleSize(benchmark::State& state) {
    SetUp(14, 1, {0.5, 5});
    RunSize(state, 4);
}
BENCHMARK(BM_HotellingOneGroupSampleSize)->Unit(benchmark::kMicrosecond);

// Test 15, D2 1, 4 variables, n2 / n1 = 1: n1 open (26.35).
void BM_HotellingTwoGroupsSampleSize(benchmark::State& state) {
    SetUp(15, 2, {1, 4, 0, 1});
    RunSize(state, 4);
}
BENCHMARK(BM_HotellingTwoGroupsSampleSize)->Unit(benchmark::kMicrosecond);

// Test 16, D2 0.5, 4 levels: n open (25.89).
void BM_WithinFactorSampleSize(benchmark::State& state) {
    SetUp(16, 1, {0.5, 4});
    RunSize(state, 4);
}
BENCHMARK(BM_WithinFactorSampleSize)->Unit(benchmark::kMicrosecond);

// Test 12, nine levels under autocorrelation (SD 1, rho 0.5), SD of means 0.25: n open (32.1),
// the 9 x 9 matrix built and the eigenvalues of C S C' found at every step.
void BM_RepeatedMeasuresAutocorrelationSampleSize(benchmark::State& state) {
    SetUp(12, 1, {0.25, 1, 0.5, 9}, 1);
    RunSize(state, 6);
}
BENCHMARK(BM_RepeatedMeasuresAutocorrelationSampleSize)->Unit(benchmark::kMicrosecond);

// Test 13, within B: nine B levels under autocorrelation (SD 1, rho 0.5), two groups, SD of
// means 0.25: n1 open with n2 / n1 = 1, the 9 x 9 matrix and its eigenvalues at every step.
void BM_SplitPlotWithinAutocorrelationSampleSize(benchmark::State& state) {
    SetUp(13, 3, {0.25, 1, 0.5, 2, 9, 0, 1}, 1, 1);
    RunSize(state, 7);
}
BENCHMARK(BM_SplitPlotWithinAutocorrelationSampleSize)->Unit(benchmark::kMicrosecond);

}  // namespace
