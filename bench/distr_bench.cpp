// The double integral behind the multiple-comparison critical values.
#include <benchmark/benchmark.h>

#include "numerics/INTEGRA2.h"

// One evaluation of the double integral behind the critical values (6,161 integrand values).
static void BM_DoubleIntegral(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    const double params[3] = {2.4, 3, 20};
    for (auto _ : state) {
        double result = 0;
        INTEGRA2::Integrate(-10, 10, 30, 50, result, params, id);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DoubleIntegral)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond);
