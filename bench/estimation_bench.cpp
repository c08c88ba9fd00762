// The estimation problems of the normal distribution: the sample size of a point estimate and of
// a confidence interval, searched through the dispatcher as a Calculation window searches them.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "dispatch/RegisterModules.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "estimation/PARNORM.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

// Problem kind (1 point estimate, 2 interval), variant, one sample, sidedness; the rows typed.
void Choose(int kind, int variant, int tails, std::initializer_list<double> rows) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    SELLIST::RegisterLandedModules();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.TestNo = 0;
    g.DistrParNo = 0;
    g.ProcedureKind = kind;
    g.ParVariant = variant;
    g.NoOfSamples = 1;
    g.NoOfTails = tails;
    PARNORM::SetParList();
    int r = 0;
    for (double v : rows) g.ParValue[r++] = v;
    g.CalcParPos = r;
}

void RunSolve(benchmark::State& state) {
    double n = 0;
    for (auto _ : state) {
        n = DIMCALC::SolveOpenRow();
        benchmark::DoNotOptimize(n);
    }
    state.counters["n"] = n;
    platform::Instance<frmShowSmp>().Unload();
}

// Point estimate of a mean, sigma known, two-sided: sigma 1, error 0.5, a 0.05: n = 15.37.
void BM_PointEstimateSampleSize(benchmark::State& state) {
    Choose(1, 0, 2, {0.05, 0.5, 1});
    RunSolve(state);
}
BENCHMARK(BM_PointEstimateSampleSize)->Unit(benchmark::kMicrosecond);

// Interval of a mean, sigma unknown: c 0.95, probability 0.9, width 0.5, sigma 1: n = 76.97.
void BM_IntervalSampleSize(benchmark::State& state) {
    Choose(2, 1, 2, {0.95, 0.9, 0.5, 1});
    RunSolve(state);
}
BENCHMARK(BM_IntervalSampleSize)->Unit(benchmark::kMicrosecond);

}  // namespace
