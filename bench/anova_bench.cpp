// The one-way analysis of variance as a Calculation window solves it: the range checks and the
// test's checks through the CheckInput dispatcher, the search interval through SetBounds and the
// root search on the noncentral F power through the Evaluate dispatcher.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "AllocationCount.h"
#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ_CriticalT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/FastPath.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV_Simulation.h"
#include "ui/frmShowSmp.h"

namespace {

using benchsetup::Type;

// One-way ANOVA, "Std.Dev of Means" and "Size k / Size 1", alpha 0.05, power 0.9; rows 2 on.
void SetUpOneWay(std::initializer_list<double> values) {
    benchsetup::SetUpTest(2, 2, 2, {{17, 0}, {18, 2}}, {{0, 0.05}, {1, 0.9}});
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

// One replicate of a one-way Monte Carlo run, k 5, 20 per group: a study under H0 (equal means)
// and one under H1 (means -2a, -a, 0, a, 2a with a = sqrt(0.03125): f = 0.25, SD 1), each drawn
// and tested through the replicate dispatcher as the run does it.
void BM_OneWayReplicate(benchmark::State& state) {
    SetUpOneWay({0.25, 1, 5, 20, 1});
    DimGlob& g = DIMGLOB;
    const float a = 0.1767767f;
    g.DataMat1.Redim(1, 5);
    for (int j = 1; j <= 5; ++j) g.DataMat1(1, j) = static_cast<float>(j - 3) * a;
    g.NoOfInterim = 0;
    g.NoOfStages = 1;
    SELLIST::InterimSize1 = {0, 20};
    SELLIST::InterimSize2 = {0, 20};
    SELLIST::InterimTime = {0, 0};
    g.StageAlpha[1] = 0.05;
    g.StageAcceptH0[1] = 1;
    g.SimRejectH0.assign(3, 0.0);
    g.SimRejectH1.assign(3, 0.0);
    g.SimStopH0.assign(2, 0.0);
    g.SimAcceptH1.assign(2, 0.0);
    SELLIST::SimParams();
    platform::RandomizeSeed(1);
    const long before = benchalloc::Count();
    for (auto _ : state) {
        for (int h : {0, 1}) {
            double p = 1;
            g.SimCallNo = 0;
            SELLIST::SimReplicateTest(p, h);
        }
    }
    state.counters["allocations"] = static_cast<double>(benchalloc::Count() - before);
    const double n = static_cast<double>(state.iterations());
    state.counters["replicates/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    // R 1 - pf(qf(0.95, 4, 95), 4, 95, ncp = 100 * 0.0625) = 0.4663312
    state.counters["alpha"] = g.SimRejectH0[2] / n;
    state.counters["power"] = g.SimRejectH1[2] / n;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_OneWayReplicate);

// One replicate of a one-way Monte Carlo run with the contrast analysed: k 4, 20 per group, the
// contrast (-1, -1, -1, 3) of means 0, 0, 0, 0.5 under H1 and of equal means under H0, SD 1,
// two-sided, judged as the run's first analysis at the level 0.05 judges it: by the critical
// values of its level.
void ReplicateContrast(benchmark::State& state) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = 2;
    g.NoOfTails = 2;
    g.SimCallNo = 1;
    g.StageAlpha[1] = 0.05;
    g.StageAcceptH0[1] = 1;
    TESTANOV::state().ContrastFlag = 1;
    numerics::Matrix h0(2, 4), h1(2, 4);
    for (int j = 1; j <= 4; ++j) h0(2, j) = h1(2, j) = j < 4 ? -1 : 3;
    h1(1, 4) = 0.5;
    platform::RandomizeSeed(1);
    std::vector<double> totals(5);
    int rejected = 0;
    for (auto _ : state) {
        for (numerics::Matrix* means : {&h0, &h1}) {
            std::fill(totals.begin(), totals.end(), 0.0);
            int n = 20;
            double sumSq = 0, sd = 1, lo = 0, hi = 0, p = 0;
            TESTANOV::SimDraw(n, n, *means, sd, totals, sumSq);
            TESTANOV::SimTest(n, n, totals, sumSq, *means, lo, hi, p);
            rejected += p < 0.05;
        }
    }
    state.counters["replicates/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rejected"] = rejected / static_cast<double>(state.iterations());
    TESTANOV::state().ContrastFlag = 0;
    ResetDimGlob();
}
void BM_OneWayContrastReplicate(benchmark::State& state) {
    ReplicateContrast(state);
}
BENCHMARK(BM_OneWayContrastReplicate);

// The same with every study's p-value formed (what the critical values spare).
void BM_OneWayContrastReplicateByPValues(benchmark::State& state) {
    const platform::PlainPath byPValues(POWEREQ::ByCriticalValues);
    ReplicateContrast(state);
}
BENCHMARK(BM_OneWayContrastReplicateByPValues);

}  // namespace
