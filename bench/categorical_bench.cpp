// The contingency-table, finite-population and Kolmogorov-Smirnov tests: one noncentral
// chi-square Evaluate, the exact hypergeometric Evaluate at N 1000 and its whole-number search of a
// sample size, and the exact Kolmogorov-Smirnov powers of every whole sample size of 3 to 30 on
// both sides (what a search of the sample size can ask for at most).

#include <benchmark/benchmark.h>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "ui/frmShowSmp.h"

namespace {

// Independence of 5 x 5 categories (df 16), noncentrality 0.1 per observation, n 200.
void BM_NoncentralChiSquareEvaluate(benchmark::State& state) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = 110;
    g.NoOfSamples = 1;
    g.NoOfTails = 2;
    SELLIST::Setup();
    SELLIST::SetParList();
    const double rows[] = {0.05, 0.8, 0.1, 5, 5, 200};
    for (int r = 0; r <= 5; ++r) g.ParValue[r] = rows[r];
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

// Two-sided, N 1000, n 500, H0 0.5 against 0.55.
void BM_HypergeometricExactEvaluate(benchmark::State& state) {
    HypergeometricRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(TESTHYPER::ExactPowerResidual(1000, 500, 0.5, 0, 0.55));
}
BENCHMARK(BM_HypergeometricExactEvaluate)->Unit(benchmark::kMicrosecond);

// The smallest whole n of N 1000 reaching power 0.8 for 0.5 against 0.6.
void BM_HypergeometricExactSampleSize(benchmark::State& state) {
    HypergeometricRows();
    for (auto _ : state) benchmark::DoNotOptimize(TESTHYPER::ExactSampleSize(1000, 0.5, 0, 0.6));
    state.counters["n"] = TESTHYPER::ExactSampleSize(1000, 0.5, 0, 0.6);
}
BENCHMARK(BM_HypergeometricExactSampleSize)->Unit(benchmark::kMillisecond);

// H0 N(0, 1) against H1 N(0.3, 1): the one- and two-sided powers of n = 3 to 30.
void BM_KolmogorovSmirnovAllSizes(benchmark::State& state) {
    ResetDimGlob();
    TESTKOLSMI::H0Family = TESTKOLSMI::H1Family = 1;
    TESTKOLSMI::H0CalcPar1 = 0;
    TESTKOLSMI::H0CalcPar2 = TESTKOLSMI::H1CalcPar2 = 1;
    TESTKOLSMI::H1CalcPar1 = 0.3;
    for (auto _ : state) {
        for (int tails = 1; tails <= 2; ++tails) {
            DIMGLOB.NoOfTails = tails;
            for (int n = 3; n <= 30; ++n) benchmark::DoNotOptimize(TESTKOLSMI::ExactPower(n, 0.05));
        }
    }
}
BENCHMARK(BM_KolmogorovSmirnovAllSizes)->Unit(benchmark::kMillisecond);

}  // namespace
