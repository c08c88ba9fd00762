// The contingency-table, finite-population and Kolmogorov-Smirnov tests: one noncentral
// chi-square Evaluate, the exact hypergeometric Evaluate at N 1000 and its whole-number search of a
// sample size, one simulated stage of its two samples, and the exact Kolmogorov-Smirnov powers of
// every whole sample size of 3 to 30 on both sides (what a search of the sample size can ask for at
// most); one simulated stage of the goodness-of-fit and symmetry tests (500 observations, draw and
// test) and of the Mantel-Haenszel and trend tests (1000 subjects), of the one-sample
// Kolmogorov-Smirnov test (50) and of the two-sample one (200 + 200); one Evaluate of the trend
// test's power with its allocations.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCount.h"
#include "AnalysisSetup.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "tests/categorical/TESTCA.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/categorical/TESTKOLSMITWO.h"
#include "tests/categorical/TESTMH.h"
#include "tests/categorical/TESTSTUMAX.h"
#include "ui/frmShowSmp.h"

namespace {

// Independence of 5 x 5 categories (df 16), noncentrality 0.1 per observation, n 200.
void BM_NoncentralChiSquareEvaluate(benchmark::State& state) {
    benchsetup::SetUpTest(110, 1, 2, {}, {{0, 0.05}, {1, 0.8}, {2, 0.1}, {3, 5}, {4, 5}, {5, 200}});
    for (auto _ : state) benchmark::DoNotOptimize(TESTCHI2INDEP::Evaluate());
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_NoncentralChiSquareEvaluate)->Unit(benchmark::kMicrosecond);

void HypergeometricRows() {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    g.NoOfSamples = 1;
    g.NoOfTails = 2;
    g.ParValue[0] = 0.05;
    g.ParValue[1] = 0.8;
}

// Two-sided, N 1000, n 500 or 501 in turn (a search's steps differ), H0 0.5 against 0.55.
void BM_HypergeometricExactEvaluate(benchmark::State& state) {
    HypergeometricRows();
    double n = 500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TESTHYPER::ExactPowerResidual(1000, n, 0.5, 0, 0.55));
        n = 1001 - n;
    }
}
BENCHMARK(BM_HypergeometricExactEvaluate)->Unit(benchmark::kMicrosecond);

// The smallest whole n of N 1000 reaching power 0.8 for 0.5 against 0.6.
void BM_HypergeometricExactSampleSize(benchmark::State& state) {
    HypergeometricRows();
    for (auto _ : state) benchmark::DoNotOptimize(TESTHYPER::ExactSampleSize(1000, 0.5, 0, 0.6));
    state.counters["n"] = TESTHYPER::ExactSampleSize(1000, 0.5, 0, 0.6);
}
BENCHMARK(BM_HypergeometricExactSampleSize)->Unit(benchmark::kMillisecond);

// One stage of two samples of 100 out of populations of 1000 (proportions 0.3 and 0.4) drawn.
void BM_HypergeometricDrawStage(benchmark::State& state) {
    HypergeometricRows();
    DIMGLOB.NoOfSamples = 2;
    platform::RandomizeSeed(3);
    int N1 = 1000, N2 = 1000, n1 = 100, n2 = 100;
    double p1 = 0.3, p2 = 0.4;
    for (auto _ : state) {
        double x1 = 0, x2 = 0;
        TESTHYPER::SimDraw(N1, N2, n1, n2, p1, p2, x1, x2);
        benchmark::DoNotOptimize(x1 + x2);
    }
}
BENCHMARK(BM_HypergeometricDrawStage)->Unit(benchmark::kMicrosecond);

// H0 N(0, 1) against H1 N(0.3, 1): the one- and two-sided powers of n = 3 to 30.
void BM_KolmogorovSmirnovAllSizes(benchmark::State& state) {
    ResetDimGlob();
    TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = 1;
    TESTKOLSMI::state().H0CalcPar1 = 0;
    TESTKOLSMI::state().H0CalcPar2 = TESTKOLSMI::state().H1CalcPar2 = 1;
    TESTKOLSMI::state().H1CalcPar1 = 0.3;
    for (auto _ : state) {
        for (int tails = 1; tails <= 2; ++tails) {
            DIMGLOB.NoOfTails = tails;
            for (int n = 3; n <= 30; ++n) benchmark::DoNotOptimize(TESTKOLSMI::ExactPower(n, 0.05));
        }
    }
}
BENCHMARK(BM_KolmogorovSmirnovAllSizes)->Unit(benchmark::kMillisecond);

// The analysis's stored grid of `rows` x `cols` cells given column by column (row value r at
// column c: value(r, c)), size row `sizeRow`.
template <class Value>
void StoredGrid(int testNo, int rows, int cols, int sizeRow, Value value) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = g.DataTestNo = testNo;
    g.NoOfDataTables = 1;
    g.NoOfTails = 2;
    g.ParValue[sizeRow] = cols;
    g.DataMat4.Redim(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) g.DataMat4(r, c) = static_cast<float>(value(r, c));
}

// Ten categories, 500 new observations drawn and tested.
void BM_GoodnessOfFitStage(benchmark::State& state) {
    StoredGrid(25, 2, 10, 3, [](int r, int c) { return r == 1 ? 0.1 : (c <= 5 ? 0.12 : 0.08); });
    numerics::Matrix p0, p1;
    TESTCHI2GOF::SimParams(p0, p1);
    std::vector<int> counts(11, 0);
    platform::RandomizeSeed(3);
    int m = 500, n = 500;
    double p = 0;
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0);
        TESTCHI2GOF::SimDraw(m, counts, p1);
        TESTCHI2GOF::SimTest(n, counts, p0, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_GoodnessOfFitStage)->Unit(benchmark::kMicrosecond);

// Ten categories (100 cells), 500 new pairs drawn and tested.
void BM_SymmetryStage(benchmark::State& state) {
    StoredGrid(105, 10, 10, 3, [](int r, int c) { return r < c ? 0.012 : (r > c ? 0.008 : 0.01); });
    numerics::Matrix h0, h1;
    double a = 0, b = 0, p = 0;
    TESTSTUMAX::SimParams(h0, h1, a, b);
    std::vector<int> counts(101, 0);
    platform::RandomizeSeed(3);
    int m = state.range(0);
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0);
        TESTSTUMAX::SimDraw(m, h1, counts);
        TESTSTUMAX::SimTest(counts, h0, a, b, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SymmetryStage)->Arg(500)->Unit(benchmark::kMicrosecond);

// Ten strata, 1000 new subjects drawn and the statistic formed.
void BM_MantelHaenszelStage(benchmark::State& state) {
    StoredGrid(23, 4, 10, 5, [](int r, int) {
        return r == 1 ? 0.3 : r == 2 ? 0.4 : r == 3 ? 0.1 : 1;
    });
    std::vector<double> p0, p1, p2;
    TESTMH::SimParams(p0, p1, p2);
    platform::RandomizeSeed(3);
    int m = 1000, call = 1;
    double z = 0;
    for (auto _ : state) {
        TESTMH::SimTest(m, p1, p2, z, call);
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(BM_MantelHaenszelStage)->Unit(benchmark::kMicrosecond);

// Ten groups, 1000 new subjects drawn and the statistic formed.
void BM_TrendStage(benchmark::State& state) {
    StoredGrid(24, 3, 10, 6, [](int r, int c) {
        return r == 1 ? 0.2 + 0.02 * c : r == 2 ? c : 0.1;
    });
    std::vector<double> p0, p1;
    TESTCA::SimParams(p0, p1);
    platform::RandomizeSeed(3);
    int m = 1000, call = 1;
    double z = 0;
    for (auto _ : state) {
        TESTCA::SimTest(m, p1, z, call);
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(BM_TrendStage)->Unit(benchmark::kMicrosecond);

// One Evaluate of the trend test's power, as a search takes it at every trial value: its continuity
// term from the spacing of the six levels 0, 0.3, ..., 1.5 of the analysis's own stored grid.
void BM_TrendEvaluate(benchmark::State& state) {
    StoredGrid(24, 3, 6, 6, [](int r, int c) {
        return r == 1 ? 0.45 - 0.06 * c : r == 2 ? 0.3 * (c - 1) : 1.0 / 6;
    });
    DimGlob& g = DIMGLOB;
    const double rows[] = {0.05, 0.8, 0.05, 0.27, 0.26, 0.05, 6, 131};
    for (int r = 0; r < 8; ++r) g.ParValue[r] = rows[r];
    const long before = benchalloc::Count();
    for (auto _ : state) benchmark::DoNotOptimize(TESTCA::Evaluate());
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchalloc::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrendEvaluate);

// H0 N(0, 1), draws of N(0.5, 1): one stage of 50 observations drawn, D and its exact p-value.
void BM_KolmogorovSmirnovStage(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 2;
    TESTKOLSMI::state().H0Family = 1;
    std::vector<double> values;
    values.reserve(64);
    platform::RandomizeSeed(3);
    int m = 50, n = 50, count = 0, fam = 1;
    double a = 0.5, b = 1, D = 0, p = 0;
    for (auto _ : state) {
        values.assign(2, 0.0);
        count = 0;
        TESTKOLSMI::SimDrawContinuous(m, values, count, 0, 1, a, b, fam, D);
        TESTKOLSMI::SimTestContinuous(n, D, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_KolmogorovSmirnovStage)->Unit(benchmark::kMicrosecond);

// N(0, 1) against N(0.5, 1): one stage of 200 + 200 observations drawn and D formed, its p-value.
void BM_TwoSampleKolmogorovSmirnovStage(benchmark::State& state) {
    ResetDimGlob();
    DIMGLOB.NoOfTails = 2;
    std::vector<double> values, labels;
    values.reserve(402);
    labels.reserve(402);
    platform::RandomizeSeed(3);
    int m1 = 200, m2 = 200, count = 0, fam = 1;
    double a1 = 0, a2 = 0.5, b = 1, D = 0, p = 0;
    for (auto _ : state) {
        values.assign(2, 0.0);
        labels.assign(2, 0.0);
        count = 0;
        TESTKOLSMITWO::SimDraw(m1, m2, a1, b, a2, b, fam, fam, values, labels, count, D);
        TESTKOLSMITWO::SimTest(m1, m2, D, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_TwoSampleKolmogorovSmirnovStage)->Unit(benchmark::kMicrosecond);

}  // namespace
