// Hot paths of the calculation engine: one Evaluate of a t-test power equation, a complete root
// search for a t-test sample size, and the search itself on a cheap objective.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace {

// A two-sample t test as its Evaluate reads it: row 0 alpha, 1 required power, 2 difference of
// means, 3 standard deviation, 4 sample size per group.
double TwoSampleTEvaluate() {
    const auto& v = DIMGLOB.ParValue;
    const double n = v[4];
    const double se = v[3] * std::sqrt(2 / n);
    return POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), v[2], se, 0, 0, 2 * n - 2);
}

void SetUpTwoSampleT() {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.ParValue[0] = 0.05;
    DIMGLOB.ParValue[1] = 0.8;
    DIMGLOB.ParValue[2] = 0.5;
    DIMGLOB.ParValue[3] = 1;
    DIMGLOB.ParValue[4] = 64;
    DIMGLOB.CalcParPos = 4;
}

void BM_TPowerEvaluate(benchmark::State& state) {
    SetUpTwoSampleT();
    double n = 20;
    for (auto _ : state) {
        DIMGLOB.ParValue[4] = n;
        benchmark::DoNotOptimize(TwoSampleTEvaluate());
        n = n < 200 ? n + 1.37 : 20;  // vary the point as a search does
    }
}
BENCHMARK(BM_TPowerEvaluate);

void BM_TSampleSizeSearch(benchmark::State& state) {
    SetUpTwoSampleT();
    auto objective = [](double x) {
        DIMGLOB.ParValue[DIMGLOB.CalcParPos] = x;
        return TwoSampleTEvaluate();
    };
    double effect = 0.3;
    for (auto _ : state) {
        DIMGLOB.ParValue[2] = effect;
        int iter = 0;
        double x = 0, fx = 0;
        DIMROOT::ZeroIn(2.00001, DIMGNRL::kNoSolution, DIMROOT::SearchTolerance,
                        DIMROOT::SearchMaxIter, iter, x, fx, objective);
        benchmark::DoNotOptimize(DIMROOT::AcceptRoot(x, fx));
        state.counters["passes"] = iter;
        effect = effect < 1.5 ? effect + 0.1 : 0.3;
    }
}
BENCHMARK(BM_TSampleSizeSearch);

void BM_ZeroInFnNormalQuantile(benchmark::State& state) {
    ResetDimGlob();
    double target = 0.6;
    for (auto _ : state) {
        auto f = [target](double x) { return PROBDIST::NormalCdf(x) - target; };
        int iter = 0;
        double x = 0, fx = 0;
        DIMROOT::ZeroInFn(-10, 10, 1e-5, 500, iter, x, fx, f);
        benchmark::DoNotOptimize(x);
        target = target < 0.99 ? target + 0.01 : 0.6;
    }
}
BENCHMARK(BM_ZeroInFnNormalQuantile);

}  // namespace
