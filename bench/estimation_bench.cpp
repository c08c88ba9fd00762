// The estimation problems of the normal distribution: the sample size of a point estimate and of
// a confidence interval, searched through the dispatcher as a Calculation window searches them.
#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"

namespace {

using benchsetup::SetUpProblem;
using benchsetup::SolveRow;

// The Normal problem (0), one sample, two-sided; the sample size after the rows typed, searched
// from 30 each time.

// Point estimate of a mean, sigma known, two-sided: sigma 1, error 0.5, a 0.05: n = 15.37.
void BM_PointEstimateSampleSize(benchmark::State& state) {
    SetUpProblem(0, 1, 0, 2, {0.05, 0.5, 1});
    SolveRow(state, 3, 30);
}
BENCHMARK(BM_PointEstimateSampleSize)->Unit(benchmark::kMicrosecond);

// Interval of a mean, sigma unknown: c 0.95, probability 0.9, width 0.5, sigma 1: n = 76.97.
void BM_IntervalSampleSize(benchmark::State& state) {
    SetUpProblem(0, 2, 1, 2, {0.95, 0.9, 0.5, 1});
    SolveRow(state, 4, 30);
}
BENCHMARK(BM_IntervalSampleSize)->Unit(benchmark::kMicrosecond);

}  // namespace
