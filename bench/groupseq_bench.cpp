// The group-sequential engine: one integration of six analyses, and a spending design built from
// an empty boundary cache.
#include <benchmark/benchmark.h>

#include "model/DIMGLOB.h"
#include "sequential/GroupSeq.h"

namespace {

void SixAnalyses(int tails) {
    DIMGLOB.NoOfInterim = 5;
    DIMGLOB.NoOfStages = 6;
    DIMGLOB.NoOfTails = tails;
    GroupSeq::FamilyCode = 0;
    GroupSeq::BoundsFixed = true;
    for (int k = 1; k <= 6; ++k) {
        GroupSeq::InfoFrac[k] = k / 6.0;
        GroupSeq::UpperBound[k] = 2.45;
        GroupSeq::LowerBound[k] = tails == 2 ? -2.45 : -100;
    }
}

void BM_CrossingSixAnalyses(benchmark::State& state) {
    SixAnalyses(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GroupSeq::CrossingProbabilities(0.5, 0.3, false));
}
BENCHMARK(BM_CrossingSixAnalyses)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SpendingDesignFromEmptyCache(benchmark::State& state) {
    DIMGLOB.NoOfInterim = 4;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.ParValue[1] = 0.8;
    GroupSeq::FamilyCode = 5;
    for (int k = 1; k <= 5; ++k) GroupSeq::InfoFrac[k] = k / 5.0;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        double level = 0.975;
        GroupSeq::BuildBoundaries(level);
        benchmark::DoNotOptimize(GroupSeq::UpperBound[5]);
    }
}
BENCHMARK(BM_SpendingDesignFromEmptyCache)->Unit(benchmark::kMillisecond);

}  // namespace
