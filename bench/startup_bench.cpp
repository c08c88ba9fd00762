// Start-up of the program up to the first shown window: the working copy prepared, the parameter
// catalogue, option groups and check boxes built (no window layer installed, so the windows
// themselves are not part of the figure).

#include <benchmark/benchmark.h>

#include "model/DIMGLOB.h"
#include "model/StartUp.h"

namespace {

void BM_StartUpMain(benchmark::State& state) {
    for (auto _ : state) {
        StartUp::Main();
        benchmark::DoNotOptimize(DIMGLOB.ParZValues[370]);
    }
}
BENCHMARK(BM_StartUpMain)->Unit(benchmark::kMicrosecond);

// The first start-up of a process, on a working copy that was never built.
void BM_StartUpMainColdWorkingCopy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DIMGLOB = DimGlob{};
        state.ResumeTiming();
        StartUp::Main();
        benchmark::DoNotOptimize(DIMGLOB.ParZValues[370]);
    }
}
BENCHMARK(BM_StartUpMainColdWorkingCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
