// The correlation, reliability and regression tests: one Evaluate of each (closed forms, F and
// noncentral F laws), a sample size as a Calculation window finds it, and one simulated stage of
// the simulated tests (the draw and the test of 100 pairs; Kendall's count of 200 pairs).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTKENDALL.h"
#include "tests/correlation/TESTREGR.h"
#include "tests/correlation/TESTSPEAR.h"
#include "ui/frmShowSmp.h"

namespace {

using benchsetup::Type;

// Test `testNo` set up by the dispatchers with the stored choices given, then the rows typed.
void SetUp(int testNo, int samples, int tails, std::initializer_list<std::pair<int, int>> choices,
           std::initializer_list<std::pair<int, double>> rows) {
    benchsetup::SetUpTest(testNo, samples, tails, choices, {{0, 0.05}, {1, 0.8}});
    for (const auto& [row, value] : rows) Type(row, value);
    DIMGLOB.CalcParPos = 1;
}

void RunEvaluate(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
    platform::Instance<frmShowSmp>().Unload();
}

// ---- Closed forms (each under 5 us)

void BM_PearsonEvaluate(benchmark::State& state) {
    SetUp(61, 1, 2, {{23, 0}}, {{2, 0}, {3, 0.4}, {4, 50}});
    RunEvaluate(state);
}
BENCHMARK(BM_PearsonEvaluate);

void BM_SpearmanEvaluate(benchmark::State& state) {
    SetUp(62, 1, 2, {{23, 0}}, {{2, 0.3}, {3, 0.6}, {4, 50}});
    RunEvaluate(state);
}
BENCHMARK(BM_SpearmanEvaluate);

void BM_KendallEvaluate(benchmark::State& state) {
    SetUp(63, 1, 2, {{52, 0}}, {{2, 0.2}, {3, 50}});
    RunEvaluate(state);
}
BENCHMARK(BM_KendallEvaluate);

void BM_ConcordanceEvaluate(benchmark::State& state) {
    SetUp(67, 1, 2, {{49, 0}, {51, 0}, {23, 0}},
          {{2, 0.5}, {3, 0.7}, {4, 1}, {5, 1.2}, {6, 0.8}, {7, 0.9}, {8, 50}});
    RunEvaluate(state);
}
BENCHMARK(BM_ConcordanceEvaluate);

void BM_LogisticEvaluate(benchmark::State& state) {
    SetUp(57, 1, 2, {{32, 1}}, {{2, 0.3}, {3, 2}, {4, 0.5}, {5, 0}, {6, 200}});
    RunEvaluate(state);
}
BENCHMARK(BM_LogisticEvaluate);

void BM_PoissonEvaluate(benchmark::State& state) {
    SetUp(58, 1, 2, {{40, 1}}, {{2, 1}, {3, 1.3}, {4, 0}, {5, 1}, {6, 100}});
    RunEvaluate(state);
}
BENCHMARK(BM_PoissonEvaluate);

// ---- F and noncentral F laws (each under 20 us)

void BM_IntraclassEvaluate(benchmark::State& state) {
    SetUp(64, 1, 1, {{33, 0}}, {{2, 0.3}, {3, 0.6}, {4, 3}, {5, 30}});
    RunEvaluate(state);
}
BENCHMARK(BM_IntraclassEvaluate);

void BM_CronbachTwoSampleEvaluate(benchmark::State& state) {
    SetUp(65, 2, 2, {{45, 0}, {46, 0}, {2, 0}},
          {{2, 0}, {3, 0.7}, {4, 0.8}, {5, 10}, {6, 10}, {7, 40}, {8, 60}});
    RunEvaluate(state);
}
BENCHMARK(BM_CronbachTwoSampleEvaluate);

void BM_MultipleRegressionEvaluate(benchmark::State& state) {
    SetUp(55, 1, 2, {}, {{2, 2}, {3, 5}, {4, 0.3}, {5, 0.5}, {6, 60}});
    RunEvaluate(state);
}
BENCHMARK(BM_MultipleRegressionEvaluate);

// ---- A sample size found as a Calculation window finds it (under 1 ms)

void RunSampleSize(benchmark::State& state, int row) {
    for (auto _ : state) {
        DIMGLOB.CalcParPos = row;
        benchmark::DoNotOptimize(SELLIST::CheckInput());
        benchmark::DoNotOptimize(DIMCALC::SolveOpenRow());
    }
    platform::Instance<frmShowSmp>().Unload();
}

void BM_PearsonSampleSize(benchmark::State& state) {
    SetUp(61, 1, 2, {{23, 0}}, {{2, 0}, {3, 0.4}, {4, 50}});
    RunSampleSize(state, 4);
}
BENCHMARK(BM_PearsonSampleSize);

void BM_CronbachSampleSize(benchmark::State& state) {
    SetUp(65, 2, 2, {{45, 0}, {46, 0}, {2, 2}},
          {{2, 0}, {3, 0.7}, {4, 0.8}, {5, 10}, {6, 10}, {7, 40}, {8, 1}});
    RunSampleSize(state, 7);
}
BENCHMARK(BM_CronbachSampleSize);

void BM_MultipleRegressionSampleSize(benchmark::State& state) {
    SetUp(55, 1, 2, {}, {{2, 2}, {3, 5}, {4, 0.3}, {5, 0.5}, {6, 60}});
    RunSampleSize(state, 6);
}
BENCHMARK(BM_MultipleRegressionSampleSize);

// ---- One simulated stage of 100 pairs: the draw and the test (Pearson, the slope: under 5 us;
// Spearman: under 20 us)

void BM_PearsonStage(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    platform::RandomizeSeed(1);
    const long before = benchalloc::Count();
    for (auto _ : state) {
        double s[10] = {};
        int n = 100, none = 0;
        double corr = 0.4, other = 0, h0 = 0, unused = 0, p = 1;
        TESTCORREL::SimDraw(n, none, corr, other, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                            s[8], s[9]);
        TESTCORREL::SimTest(n, none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], h0,
                            unused, unused, unused, p);
        benchmark::DoNotOptimize(p);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PearsonStage);

void BM_SlopeStage(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    TESTREGR::SetDrawSpreads(1, 1, 1);
    platform::RandomizeSeed(1);
    const long before = benchalloc::Count();
    for (auto _ : state) {
        double s[10] = {};
        int n = 100, none = 0;
        double slope = 0.5, other = 0, h0 = 0, unused = 0, p = 1;
        TESTREGR::SimDraw(n, none, slope, other, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                          s[8], s[9]);
        TESTREGR::SimTest(n, none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], h0,
                          h0, unused, unused, unused, unused, p);
        benchmark::DoNotOptimize(p);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlopeStage);

void BM_SpearmanStage(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 2;
    platform::RandomizeSeed(1);
    std::vector<double> x, y;
    const long before = benchalloc::Count();
    for (auto _ : state) {
        x.assign(2, 0.0);
        y.assign(2, 0.0);
        int n = 100;
        double corr = 0.4, stat = 0, m = 100, h0 = 0, unused = 0, p = 1;
        TESTSPEAR::SimDraw(n, corr, x, y, stat);
        TESTSPEAR::SimTest(m, h0, unused, unused, stat, p);
        benchmark::DoNotOptimize(p);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpearmanStage);

// ---- Kendall's concordant pairs of 200 pairs (under 50 us)

void BM_KendallConcordantPairs(benchmark::State& state) {
    platform::RandomizeSeed(1);
    std::vector<double> x(201), y(201);
    for (int i = 1; i <= 200; ++i) {
        x[i] = platform::Rnd();
        y[i] = x[i] + platform::Rnd();
    }
    const long before = benchalloc::Count();
    for (auto _ : state) benchmark::DoNotOptimize(TESTKENDALL::ConcordantPairs(x, y, 200));
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KendallConcordantPairs);

}  // namespace
