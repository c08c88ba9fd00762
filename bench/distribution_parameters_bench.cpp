// The Distribution Parameters problems of the lognormal, exponential, binomial, hypergeometric,
// finite-population and bivariate normal distributions: a sample size found as a Calculation window
// finds it (checks through the CheckInput dispatcher, search interval through SetBounds, the root
// search on the module's Evaluate through the Evaluate dispatcher), and the simulation steps run
// once per replicate.

#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "estimation/PARNOR2CORREL.h"
#include "estimation/PARNOR2REGRESS.h"
#include "estimation/TESTEXPSCALE.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"

namespace {

using benchsetup::SetUpProblem;

void RunSampleSize(benchmark::State& state, int row) {
    benchsetup::SolveRow(state, row, 30);
}

// Lognormal point estimate of the median: shape 0.3, e 0.1, a 0.05, two-sided (34.68).
void BM_LognormalPointEstimateSize(benchmark::State& state) {
    SetUpProblem(1, 1, 0, 2, {0.05, 0.1, 0.3, 30});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_LognormalPointEstimateSize);

// Exponential scale test, location unknown, s0 1, s1 2, right-sided, power 0.8.
void BM_ExponentialScaleTestSize(benchmark::State& state) {
    SetUpProblem(2, 0, 2, 1, {0.05, 0.8, 1, 2, 10});
    RunSampleSize(state, 4);
}
BENCHMARK(BM_ExponentialScaleTestSize);

// Exponential scale interval, c 0.95, p 0.9, w 0.5 (83.84).
void BM_ExponentialScaleIntervalSize(benchmark::State& state) {
    SetUpProblem(2, 2, 1, 2, {0.95, 0.9, 0.5, 30});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_ExponentialScaleIntervalSize);

// Bivariate normal: paired t test (n for power 0.8), correlation interval (120.7), slope
// interval (60.7).
void BM_PairedMeanTestSize(benchmark::State& state) {
    SetUpProblem(10, 0, 0, 2, {0.05, 0.8, 0, 0.5, 1, 1, 0.5, 20});
    RunSampleSize(state, 7);
}
BENCHMARK(BM_PairedMeanTestSize);

void BM_CorrelationIntervalSize(benchmark::State& state) {
    SetUpProblem(10, 2, 2, 2, {0.95, 0.9, 0.3, 0.5, 50});
    RunSampleSize(state, 4);
}
BENCHMARK(BM_CorrelationIntervalSize);

void BM_SlopeIntervalSize(benchmark::State& state) {
    SetUpProblem(10, 2, 3, 2, {0.95, 0.9, 0.5, 1, 0.5, 30});
    RunSampleSize(state, 5);
}
BENCHMARK(BM_SlopeIntervalSize);

// Binomial proportion 0.3: point estimate, e 0.05, a 0.05, two-sided (322.8); interval, c 0.95,
// p 0.9, w 0.1 (340.7).
void BM_BinomialPointEstimateSize(benchmark::State& state) {
    SetUpProblem(4, 1, 0, 2, {0.05, 0.05, 0.3, 30});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_BinomialPointEstimateSize);

void BM_BinomialIntervalSize(benchmark::State& state) {
    SetUpProblem(4, 2, 0, 2, {0.95, 0.9, 0.1, 0.3, 30});
    RunSampleSize(state, 4);
}
BENCHMARK(BM_BinomialIntervalSize);

// The same of a population of 1000 (point estimate, 244.1) and 2000 (interval, 339.2).
void BM_HypergeometricPointEstimateSize(benchmark::State& state) {
    SetUpProblem(5, 1, 0, 2, {0.05, 0.05, 0.3, 30, 1000});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_HypergeometricPointEstimateSize);

void BM_HypergeometricIntervalSize(benchmark::State& state) {
    SetUpProblem(5, 2, 0, 2, {0.95, 0.9, 0.1, 0.3, 30, 2000});
    RunSampleSize(state, 4);
}
BENCHMARK(BM_HypergeometricIntervalSize);

// Mean of a population of 1000, SD 1: point estimate, e 0.1, two-sided, and interval, w 0.2
// (both 277.5); z test of 0.3 against 0 in a population of 500, power 0.8 (74.3).
void BM_FinitePointEstimateSize(benchmark::State& state) {
    SetUpProblem(8, 1, 0, 2, {0.05, 0.1, 1, 30, 1000});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_FinitePointEstimateSize);

void BM_FiniteIntervalSize(benchmark::State& state) {
    SetUpProblem(8, 2, 0, 2, {0.95, 0.2, 1, 30, 1000});
    RunSampleSize(state, 3);
}
BENCHMARK(BM_FiniteIntervalSize);

void BM_FiniteTestSize(benchmark::State& state) {
    SetUpProblem(8, 0, 0, 2, {0.05, 0.8, 0, 0.3, 1, 30, 500});
    RunSampleSize(state, 5);
}
BENCHMARK(BM_FiniteTestSize);

// One analysis's draw of 100 exponential observations (location unknown, minimum tracked).
void BM_ExponentialScaleDraw100(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.ParVariant = 2;
    DIMGLOB.NoOfSamples = 1;
    platform::RandomizeSeed(1);
    int n1 = 100, n2 = 0;
    double one = 1, scale = 2, sum1 = 0, sum2 = 0, min1 = 99999, min2 = 99999;
    for (auto _ : state) {
        TESTEXPSCALE::SimDraw(n1, n2, one, scale, sum1, sum2, min1, min2);
        benchmark::DoNotOptimize(sum1);
    }
}
BENCHMARK(BM_ExponentialScaleDraw100);

// One analysis's draw of 100 bivariate normal pairs.
void BM_CorrelationDraw100(benchmark::State& state) {
    platform::RandomizeSeed(1);
    int n = 100;
    double m = 0, s = 1, rho = 0.5, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (auto _ : state) {
        PARNOR2CORREL::SimDraw(n, m, m, s, s, rho, sx, sy, sxx, syy, sxy);
        benchmark::DoNotOptimize(sxy);
    }
}
BENCHMARK(BM_CorrelationDraw100);

// The slope test of one analysis from the running sums.
void BM_SlopeSimTest(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 2;
    int n = 8;
    double sx = 36.6, sy = 39.6, sxx = 205.24, syy = 230.12, sxy = 216.33, h0 = 0, lo = 0, hi = 0;
    double p = 0;
    for (auto _ : state) {
        PARNOR2REGRESS::SimTest(n, sx, sy, sxx, syy, sxy, h0, lo, hi, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SlopeSimTest);

}  // namespace
