// The Poisson distribution parameters: one exact one-sample power (critical counts scanned from
// far in the tails, the power's two tail sums) at null means n m0 of 1,000 and 32,767, and a
// normal-approximation sample size found as a Calculation window finds it (CheckInput and
// SetBounds dispatchers, the root search on the Evaluate dispatcher).

#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "estimation/ParPoisson.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

// The Poisson problem's test of one mean, two-sided, rows 0 to 4 from `values`; `exact` ticks
// "&Exact Calculation".
void SetUpTest(bool exact, std::initializer_list<double> values) {
    if (exact)
        benchsetup::SetUpProblem(6, 0, 0, 2, values, {7});
    else
        benchsetup::SetUpProblem(6, 0, 0, 2, values);
}

// n 1000 units, m0 = mu0 / 1000, m1 10 % above it.
void BM_PoissonExactPower(benchmark::State& state) {
    const double mu0 = static_cast<double>(state.range(0)), n = 1000, m0 = mu0 / n;
    SetUpTest(true, {0.05, 0.9, m0, 1.1 * m0, n});
    double power = 0;
    for (auto _ : state) {
        power = ParPoisson::ExactPower(n, m0, 0, 1.1 * m0);
        benchmark::DoNotOptimize(power);
    }
    state.counters["power"] = power + 0.9;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_PoissonExactPower)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

// m0 1, m1 1.5, alpha 0.05, power 0.9, found by the normal approximation (n = 49.83, R uniroot)
// or by the exact power (a step function of n: the search ends within a step, n = 51.79).
void RunSampleSize(benchmark::State& state, bool exact) {
    SetUpTest(exact, {0.05, 0.9, 1, 1.5, 10});
    benchsetup::SolveRow(state, 4, 10);
}
void BM_PoissonNormalSampleSize(benchmark::State& state) {
    RunSampleSize(state, false);
}
BENCHMARK(BM_PoissonNormalSampleSize)->Unit(benchmark::kMicrosecond);
void BM_PoissonExactSampleSize(benchmark::State& state) {
    RunSampleSize(state, true);
}
BENCHMARK(BM_PoissonExactSampleSize)->Unit(benchmark::kMicrosecond);

}  // namespace
