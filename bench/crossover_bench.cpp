// Crossover designs and average bioequivalence: a sample size solved as a Calculation window finds
// it (the checks through the CheckInput dispatcher, the interval through SetBounds, the root search
// on the Evaluate dispatcher), the simulated bioequivalence study, the design variance of the
// largest general crossover and the Greenhouse-Geisser epsilon of nine levels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ_CriticalT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/FastPath.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/XOVER.h"
#include "ui/frmShowSmp.h"

namespace {

void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// Test `testNo` with `tails`, the option groups as given (id, choice), alpha 0.05, power 0.8 and
// the rows from row 2 on typed as `values`.
void SetUp(int testNo, int tails, std::initializer_list<std::pair<int, int>> groups,
           std::initializer_list<double> values) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = testNo;
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = tails;
    for (const auto& [id, choice] : groups) DIMGLOB.OptGroupValue[id] = choice;
    SELLIST::Setup();
    DIMGLOB.NoOfTails = tails;
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.8);
    int row = 2;
    for (double v : values) Type(row++, v);
}

double SolveSize(int row) {
    DIMGLOB.CalcParPos = row;
    if (!SELLIST::CheckInput()) return DIMGNRL::kNoSolution;
    return DIMCALC::SolveOpenRow();
}

void RunSize(benchmark::State& state, int row) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveSize(row));
        DIMGLOB.ParValue[row] = 30;
    }
    state.counters["n"] = SolveSize(row);
    platform::Instance<frmShowSmp>().Unload();
}

// Test 69, two-sided, "Seq+Treat+Per", difference 0.3 against 0, residual SD 0.5, sequence 2 as
// the ratio 1: sequence 1 open (22.80).
void BM_CrossoverSampleSize(benchmark::State& state) {
    SetUp(69, 2, {{1, 1}, {47, 2}, {53, 2}}, {0, 0.3, 0.5, 12, 1});
    RunSize(state, 5);
}
BENCHMARK(BM_CrossoverSampleSize)->Unit(benchmark::kMicrosecond);

// Test 78, limits 0.80 and 1.25, Median 1 1.0 and Median 2 0.95, CV 0.30: sequence 1 open
// (19.22).
void BM_BioequivalenceSampleSize(benchmark::State& state) {
    SetUp(78, 3, {{10, 0}, {19, 1}, {53, 2}}, {0.8, 1.25, 1.0, 0.95, 0.3, 12, 1});
    RunSize(state, 7);
}
BENCHMARK(BM_BioequivalenceSampleSize)->Unit(benchmark::kMicrosecond);

// One replicate of a bioequivalence Monte Carlo run: a study of 24 subjects a sequence simulated
// and judged under H0 (at the lower limit) and under H1 (ratio 0.95), CV 0.30, as the run's first
// analysis at the level 0.05 judges it: by the critical values of its level.
void ReplicateBioequivalence(benchmark::State& state) {
    DimGlob& g = DIMGLOB;
    g.NoOfTails = 3;
    g.SimCallNo = 1;
    g.StageAlpha[1] = 0.05;
    g.StageAcceptH0[1] = 1;
    platform::RandomizeSeed(1);
    double lower = std::log(0.8), upper = std::log(1.25);
    double h1 = std::log(0.95), sd = TESTBIOEQ::LogSdOfCv(0.3) * std::sqrt(2.0);
    int rejected = 0;
    for (auto _ : state) {
        for (double* effect : {&lower, &h1}) {
            int n1 = 24, n2 = 24;
            double s1 = 0, s2 = 0, q1 = 0, q2 = 0, p = 0;
            TESTBIOEQ::SimDraw(n1, n2, *effect, sd, sd, s1, s2, q1, q2);
            TESTBIOEQ::SimTest(n1, n2, s1, s2, q1, q2, lower, lower, upper, p);
            rejected += p < 0.05;
        }
    }
    state.counters["replicates/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["power"] = rejected / static_cast<double>(state.iterations());
    ResetDimGlob();
}
void BM_BioequivalenceReplicate(benchmark::State& state) {
    ReplicateBioequivalence(state);
}
BENCHMARK(BM_BioequivalenceReplicate);

// The same with every study's p-value formed (what the critical values spare).
void BM_BioequivalenceReplicateByPValues(benchmark::State& state) {
    const platform::PlainPath byPValues(POWEREQ::ByCriticalValues);
    ReplicateBioequivalence(state);
}
BENCHMARK(BM_BioequivalenceReplicateByPValues);

// The design variance of the largest design the tables hold: S = P = T = 10, a cyclic design
// with first-order carryover (p = 37 effects, 100 design rows), from the stored tables, with the
// F test's Delta and the variance of a combination.
void BM_DesignVarianceTenByTen(benchmark::State& state) {
    ResetDimGlob();
    const int k = XOVER::kMaxDesignCount;
    DIMGLOB.DataMat7.Redim(k, k);
    DIMGLOB.DataMat1.Redim(2, k);
    for (int i = 1; i <= k; ++i) {
        for (int j = 1; j <= k; ++j)
            DIMGLOB.DataMat7(i, j) = static_cast<float>((i + j - 2) % k + 1);
        DIMGLOB.DataMat1(1, i) = static_cast<float>(i);
    }
    DIMGLOB.DataMat1(2, 1) = 1;
    DIMGLOB.DataMat1(2, 2) = -1;
    XOVER::state().NoOfSequences = XOVER::state().NoOfPeriods = k;
    XOVER::state().NoOfTreatments = k;
    double delta = 0;
    for (auto _ : state) {
        delta = XOVER::DesignVariance(0, 0, 1);
        benchmark::DoNotOptimize(delta);
    }
    state.counters["Delta"] = delta;
}
BENCHMARK(BM_DesignVarianceTenByTen)->Unit(benchmark::kMicrosecond);

// Epsilon and g1 of a first-order autocorrelation matrix of nine levels.
void BM_GreenhouseGeisserNine(benchmark::State& state) {
    ResetDimGlob();
    numerics::Matrix s;
    double epsilon = 0, g1 = 0;
    TESTANOVAREPMEAS1W::AutocorrEpsilon(9, 1, 0.5, epsilon, g1, s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TESTANOVAREPMEAS1W::GreenhouseGeisser(s, 9, epsilon, g1));
    }
    state.counters["epsilon"] = epsilon;
}
BENCHMARK(BM_GreenhouseGeisserNine)->Unit(benchmark::kMicrosecond);

}  // namespace
