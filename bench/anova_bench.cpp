// The one-way analysis of variance as a Calculation window solves it: the range checks and the
// test's checks through the CheckInput dispatcher, the search interval through SetBounds and the
// root search on the noncentral F power through the Evaluate dispatcher.

#include <benchmark/benchmark.h>

#include <initializer_list>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace {

void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// One-way ANOVA, "Std.Dev of Means" and "Size k / Size 1", alpha 0.05, power 0.9; rows 2 on.
void SetUpOneWay(std::initializer_list<double> values) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 2;
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.CheckValue[10] = 0;
    DIMGLOB.OptGroupValue[17] = 0;
    DIMGLOB.OptGroupValue[18] = 2;
    SELLIST::Setup();
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.9);
    int row = 2;
    for (double v : values) Type(row++, v);
}

double Solve(int row) {
    DIMGLOB.CalcParPos = row;
    if (!SELLIST::CheckInput()) return DIMGNRL::kNoSolution;
    return DIMCALC::SolveOpenRow();
}

// k 5, effect f = 0.25 (SD of means 0.25, SD 1), sample size of group 1 open (the others as the
// ratio 1): 50.255 per group (R power.anova.test(groups = 5, between.var = 0.078125,
// within.var = 1, power = 0.9) takes about 2.1 ms for it on this machine, pwr.anova.test 2.6 ms).
void BM_OneWaySampleSize(benchmark::State& state) {
    SetUpOneWay({0.25, 1, 5, 30, 1});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Solve(5));
        DIMGLOB.ParValue[5] = 30;
    }
    state.counters["n"] = Solve(5);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_OneWaySampleSize)->Unit(benchmark::kMicrosecond);

// One noncentral F power of the same design (n = 50).
void BM_OneWayPower(benchmark::State& state) {
    SetUpOneWay({0.25, 1, 5, 50, 1});
    DIMGLOB.CalcParPos = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_OneWayPower)->Unit(benchmark::kMicrosecond);

}  // namespace
