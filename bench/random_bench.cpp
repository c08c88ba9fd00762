// Uniforms per second of the simulation generator (items/s), through Rnd() and the bare engine.
#include <benchmark/benchmark.h>

#include "platform/Random.h"

static void BM_Rnd(benchmark::State& state) {
    platform::RandomizeSeed(12345);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < 1024; ++i) sum += platform::Rnd();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Rnd);

static void BM_Xoshiro128StarStarFloat(benchmark::State& state) {
    platform::Xoshiro128StarStar g(12345);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < 1024; ++i) sum += g.NextFloat();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Xoshiro128StarStarFloat);
