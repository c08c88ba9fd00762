// The group-sequential engine: one integration of six analyses, a spending design built from
// an empty boundary cache, and the sample size of a Pocock design searched through the
// dispatcher as a Calculation window searches it.
#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "dispatch/RegisterModules.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "ui/frmShowSmp.h"

namespace {

GroupSeq::Design SixAnalyses(int tails) {
    DIMGLOB.NoOfInterim = 5;
    DIMGLOB.NoOfStages = 6;
    DIMGLOB.NoOfTails = tails;
    GroupSeq::Design d;
    d.family = 0;
    d.boundsFixed = true;
    for (int k = 1; k <= 6; ++k) {
        d.infoFrac[k] = k / 6.0;
        GroupSeq::UpperBound[k] = 2.45;
        GroupSeq::LowerBound[k] = tails == 2 ? -2.45 : -100;
    }
    return d;
}

void BM_CrossingSixAnalyses(benchmark::State& state) {
    const GroupSeq::Design d = SixAnalyses(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GroupSeq::CrossingProbabilities(d, 0.5, 0.3, false));
}
BENCHMARK(BM_CrossingSixAnalyses)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SpendingDesignFromEmptyCache(benchmark::State& state) {
    DIMGLOB.NoOfInterim = 4;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.ParValue[1] = 0.8;
    GroupSeq::Design d;
    d.family = 5;
    for (int k = 1; k <= 5; ++k) d.infoFrac[k] = k / 5.0;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        double level = 0.975;
        GroupSeq::BuildBoundaries(d, level);
        benchmark::DoNotOptimize(GroupSeq::UpperBound[5]);
    }
}
BENCHMARK(BM_SpendingDesignFromEmptyCache)->Unit(benchmark::kMillisecond);

// Two samples, two-sided alpha 0.05, power 0.9, difference 0.5, sd 1, ratio 1, Pocock with
// interim analyses at 0.333 and 0.667: sample size 1 = 96.72, from an empty cache every time.
void BM_PocockSampleSizeFromEmptyCache(benchmark::State& state) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    SELLIST::RegisterLandedModules();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = 124;
    g.IsGroupSeq = true;
    g.NoOfSamples = 2;
    g.NoOfTails = 2;
    g.NoOfInterim = 2;
    SELLIST::Setup();
    SELLIST::SetParList();
    g.SampleSize2Form = 2;
    const double rows[] = {0.05, 0.9, 0, 0.5, 1, 50, 1};
    for (int r = 0; r <= 6; ++r) benchsetup::Type(r, rows[r]);
    g.ShiftDistr = 0;
    g.ShiftPar1 = 0.5;
    GroupSeq::CurrentDesign().infoFrac = {0, 0.333, 0.667, 1, 0, 0, 0};
    g.TableDerived = true;  // the interim table was entered
    g.CalcParPos = 5;
    double n = 0;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        if (SELLIST::CheckInput()) n = DIMCALC::SolveOpenRow();
        benchmark::DoNotOptimize(n);
    }
    state.counters["n"] = n;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_PocockSampleSizeFromEmptyCache)->Unit(benchmark::kMillisecond);

}  // namespace
