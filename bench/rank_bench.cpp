// The rank tests: one simulated replicate of two samples of 100 in three stages (H0 and H1), one of
// the Kruskal-Wallis and Conover tests, the Jonckheere-Terpstra count of 10 groups of 50, the exact
// sign-test power at 1000 observations and its whole-number sample-size search, and the
// closed-form powers. The simulated ones count the allocations per replicate.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCount.h"
#include "AnalysisSetup.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "platform/Random.h"
#include "tests/nonparametric/TESTCONOVER.h"
#include "tests/nonparametric/TESTJONCKTERP.h"
#include "tests/nonparametric/TESTKRUSKAL.h"
#include "tests/nonparametric/TESTMW.h"

namespace {

// Stages of 34, 33 and 33 per sample up to 100 and 100, drawn and ranked for H0 and H1.
void RankReplicate(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.ShiftDistr = 1;
    platform::RandomizeSeed(1);
    std::vector<double> values, labels;
    const int increments[] = {34, 33, 33};
    const long before = benchalloc::Count();
    for (auto _ : state) {
        for (double shift : {0.0, 0.5}) {
            values.assign(2, 0.0);
            labels.assign(2, 0.0);
            double stat = 0, s = 1;
            for (int m : increments) {
                int m1 = m, m2 = m;
                TESTMW::SimDraw(m1, m2, shift, s, s, values, labels, stat);
            }
            benchmark::DoNotOptimize(stat);
        }
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RankReplicate)->Unit(benchmark::kMicrosecond);

// Kruskal-Wallis H and Conover's squared-rank sum of one replicate drawn in three stages up to
// 100 per group (three groups for H), with every buffer reused from the first replicate on.
void GroupReplicate(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.ShiftDistr = 1;
    platform::RandomizeSeed(3);
    numerics::Matrix loc(1, 3);
    loc(1, 2) = 0.3;
    loc(1, 3) = 0.6;
    std::vector<double> values, labels;
    const int increments[] = {34, 33, 33};
    const long before = benchalloc::Count();
    for (auto _ : state) {
        values.assign(2, 0.0);
        labels.assign(2, 0.0);
        double h = 0, c = 0, scale = 1, unused = 0, sum1 = 0, sum2 = 0;
        for (int m : increments) {
            int m1 = m, m2 = m;
            TESTKRUSKAL::SimDraw(m1, m2, loc, scale, unused, values, labels, h);
        }
        values.assign(2, 0.0);
        labels.assign(2, 0.0);
        for (int m : increments) {
            int m1 = m, m2 = m;
            TESTCONOVER::SimDraw(m1, m2, scale, scale, values, labels, c, sum1, sum2);
        }
        benchmark::DoNotOptimize(h + c);
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GroupReplicate)->Unit(benchmark::kMicrosecond);

// J of 10 groups of 50 (N 500) over the pooled order.
void JonckheereCount(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.ShiftDistr = 1;
    platform::RandomizeSeed(2);
    numerics::Matrix loc(1, 10);
    std::vector<double> values(2, 0.0), labels(2, 0.0);
    TESTKRUSKAL::AppendGroups(50, 50, loc, 1, values, labels);
    const long before = benchalloc::Count();
    for (auto _ : state)
        benchmark::DoNotOptimize(TESTJONCKTERP::JonckheereZ(values, labels, 500, 10));
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(JonckheereCount)->Unit(benchmark::kMicrosecond);

// The exact sign-test power at 1000 observations, and the smallest whole n reaching 0.8.
void SignTestExactEvaluate(benchmark::State& state) {
    DIMGLOB.CheckValue[7] = 1;
    benchsetup::SetUpTest(52, 1, 2, {}, {{0, 0.05}, {1, 0.8}, {2, 0.55}, {3, 1000}});
    DIMGLOB.CalcParPos = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
}
BENCHMARK(SignTestExactEvaluate)->Unit(benchmark::kMicrosecond);

void SignTestExactSampleSize(benchmark::State& state) {
    DIMGLOB.CheckValue[7] = 1;
    benchsetup::SetUpTest(52, 1, 2, {}, {{0, 0.05}, {1, 0.8}, {2, 0.55}, {3, 100}});
    DIMGLOB.CalcParPos = 3;
    for (auto _ : state) benchmark::DoNotOptimize(DIMCALC::SolveOpenRow());
}
BENCHMARK(SignTestExactSampleSize)->Unit(benchmark::kMillisecond);

// The closed forms: Noether's powers of the rank-sum and signed-rank tests, the Savage hazards.
void ClosedFormEvaluate(benchmark::State& state) {
    const int testNo = static_cast<int>(state.range(0));
    if (testNo == 41)
        benchsetup::SetUpTest(41, 2, 2, {{2, 2}}, {{0, 0.05}, {2, 0.69}, {3, 30}, {4, 1}});
    else if (testNo == 51)
        benchsetup::SetUpTest(51, 1, 2, {}, {{0, 0.05}, {2, 0.72}, {3, 0.8}, {4, 20}});
    else
        benchsetup::SetUpTest(50, 2, 2, {{16, 1}, {2, 2}}, {{0, 0.05}, {2, 2}, {3, 50}, {4, 1}});
    DIMGLOB.CalcParPos = 1;
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
}
BENCHMARK(ClosedFormEvaluate)->Arg(41)->Arg(51)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
