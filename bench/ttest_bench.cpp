// A t-test sample size as a Calculation window finds it: the range checks and the test's checks
// through the CheckInput dispatcher, the search interval through SetBounds, and the root search on
// the test's Evaluate through the Evaluate dispatcher.

#include <benchmark/benchmark.h>

#include "dispatch/SELLIST.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace {

void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// Unpaired, two-sided: alpha 0.05, power 0.8, H0 difference 0, SD 1, size 2 as the ratio 1;
// difference `diff`.
void SetUpUnpaired(double diff) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 0;
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = 2;
    SELLIST::Setup();
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.8);
    Type(2, 0);
    Type(3, diff);
    Type(4, 1);
    Type(5, 30);
    Type(6, 1);
}

double SolveSampleSize(int row = 5) {
    DimGlob& g = DIMGLOB;
    g.CalcParPos = row;
    if (!SELLIST::CheckInput()) return DIMROOT::NoSolution;
    double lo = g.ParMin[g.ParId[row]], hi = g.ParMax[g.ParId[row]];
    SELLIST::SetBounds(lo, hi);
    if (!(lo < hi)) return DIMROOT::NoSolution;
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroIn(lo, hi, DIMROOT::SearchTolerance, DIMROOT::SearchMaxIter, iter, x, fx);
    return DIMROOT::AcceptRoot(x, fx);
}

void BM_TTestSampleSize(benchmark::State& state) {
    SetUpUnpaired(state.range(0) / 10.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveSampleSize());
        DIMGLOB.ParValue[5] = 30;
    }
    state.counters["n"] = SolveSampleSize();
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_TTestSampleSize)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// The other forms of the unpaired test, sample size 1 open in row 6: 0 Welch-Satterthwaite (SD 1
// and 1.5, mean difference 0.5), 1 two one-sided tests (limits -0.5 and 0.6, true difference 0.1).
void BM_TTestSampleSizeForms(benchmark::State& state) {
    const bool welch = state.range(0) == 0;
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 0;
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = welch ? 2 : 3;
    DIMGLOB.CheckValue[16] = welch ? 1 : 0;
    SELLIST::Setup();
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.8);
    if (welch) {
        Type(2, 0);
        Type(3, 0.5);
        Type(4, 1);
        Type(5, 1.5);
    } else {
        Type(2, -0.5);
        Type(3, 0.6);
        Type(4, 0.1);
        Type(5, 1);
    }
    Type(6, 30);
    Type(7, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveSampleSize(6));
        DIMGLOB.ParValue[6] = 30;
    }
    state.counters["n"] = SolveSampleSize(6);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_TTestSampleSizeForms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
