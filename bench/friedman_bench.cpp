// Friedman's test in a simulation: one analysis of 50 blocks of four correlated treatments drawn,
// ranked and turned into the statistic (under 20 us), and its p-value.

#include <benchmark/benchmark.h>

#include "numerics/Matrix.h"
#include "platform/Random.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "tests/multcomp/TESTMULTCOMP_Friedman.h"

namespace {

// Compound symmetry with sigma 1 and rho 0.5, and the means of four treatments.
numerics::Matrix FourTreatments() {
    numerics::Matrix cov(4, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) cov(i, j) = i == j ? 1.0 : 0.5;
    bool failed = false;
    TESTMULTCOMP::Cholesky(cov, TESTMULTCOMP::state().CholFactor, failed);
    numerics::Matrix means(1, 4);
    for (int i = 1; i <= 4; ++i) means(1, i) = 0.2 * (i - 1);
    return means;
}

void BM_SimDrawFriedman(benchmark::State& state) {
    numerics::Matrix means = FourTreatments();
    platform::RandomizeSeed(377);
    int b = 50;
    for (auto _ : state) benchmark::DoNotOptimize(TESTMULTCOMP::SimDrawFriedman(b, means));
}
BENCHMARK(BM_SimDrawFriedman)->Unit(benchmark::kMicrosecond);

void BM_SimTestFriedman(benchmark::State& state) {
    int k = 4;
    double s = 4.8, p = 0;
    for (auto _ : state) {
        TESTMULTCOMP::SimTestFriedman(k, s, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SimTestFriedman);

}  // namespace
