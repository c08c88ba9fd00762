// Speed of the matrix routines and the random generators of the simulations.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numerics/EIGENVALUE.h"
#include "numerics/INVERSE.h"
#include "numerics/Matrix.h"
#include "numerics/RANDDIST.h"
#include "platform/Random.h"

namespace {

// A well-conditioned symmetric 10 x 10 matrix (diagonally dominant).
numerics::Matrix TestMatrix(int n) {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    numerics::Matrix a(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) a(i, j) = a(j, i) = u(rng);
    for (int i = 1; i <= n; ++i) a(i, i) += n;
    return a;
}

void BM_InvertMatrix10(benchmark::State& state) {
    const numerics::Matrix source = TestMatrix(10);
    numerics::Matrix a(10, 10), ainv(10, 10);
    for (auto _ : state) {
        a = source;
        bool singular = false;
        INVERSE::InvertMatrix(10, a, ainv, singular);
        benchmark::DoNotOptimize(ainv(1, 1));
    }
}
BENCHMARK(BM_InvertMatrix10);

void BM_Eigen10(benchmark::State& state) {
    const numerics::Matrix source = TestMatrix(10);
    numerics::Matrix a(10, 10);
    std::vector<double> wr(11);
    for (auto _ : state) {
        a = source;
        int ierr = 0;
        EIGENVALUE::Eigen(a, wr, ierr);
        benchmark::DoNotOptimize(wr.data());
    }
}
BENCHMARK(BM_Eigen10);

// One simulated sample of 10,000 values per iteration; RandUniform measures the program's
// uniform generator (one Rnd per value).
template <void (*Generate)(RANDDIST::SampleBuffer&)>
void BM_Sample(benchmark::State& state) {
    platform::RandomizeSeed(1);
    RANDDIST::SampleBuffer buf(10001);
    for (auto _ : state) {
        Generate(buf);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK_TEMPLATE(BM_Sample, RANDDIST::RandUniform);
BENCHMARK_TEMPLATE(BM_Sample, RANDDIST::RandNormal);
BENCHMARK_TEMPLATE(BM_Sample, RANDDIST::RandExponential);

}  // namespace
