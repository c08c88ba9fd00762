// The group-sequential engine: one integration of six analyses, a spending design and a
// power-family design built from an empty boundary cache, the sample size of a Pocock design
// searched through the dispatcher as a Calculation window searches it, and a Table window's
// 100 x 5 sizes of a design.
#include <benchmark/benchmark.h>

#include <algorithm>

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

// Six equally spaced analyses at 2.45 (two-sided: +/- 2.45).
struct SixAnalyses {
    explicit SixAnalyses(int tails) {
        d.family = GroupSeq::Family::kPocock;
        d.K = 6;
        d.tails = tails;
        for (int k = 1; k <= 6; ++k) {
            d.infoFrac[k] = k / 6.0;
            b.upper[k] = 2.45;
            b.lower[k] = tails == 2 ? -2.45 : -100;
        }
    }
    GroupSeq::Design d;
    GroupSeq::Boundaries b;
};

void BM_CrossingSixAnalyses(benchmark::State& state) {
    const SixAnalyses six(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GroupSeq::CrossingProbabilities(six.d, six.b, 0.5, 0.3, false));
}
BENCHMARK(BM_CrossingSixAnalyses)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SpendingDesignFromEmptyCache(benchmark::State& state) {
    GroupSeq::Design d;
    d.family = GroupSeq::Family::kLanDeMetsOBrienFleming;
    d.K = 5;
    d.tails = 1;
    d.beta = 0.2;
    for (int k = 1; k <= 5; ++k) d.infoFrac[k] = k / 5.0;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        benchmark::DoNotOptimize(GroupSeq::BuildBoundaries(d, 0.975).upper[5]);
    }
}
BENCHMARK(BM_SpendingDesignFromEmptyCache)->Unit(benchmark::kMillisecond);

// The power family's two constants at shape 0.25, power 0.8 and five equally spaced analyses,
// one-sided (arg 1) or two-sided (arg 2) at 0.05, from an empty boundary cache.
void BM_PowerFamilyDesignFromEmptyCache(benchmark::State& state) {
    GroupSeq::Design d;
    d.family = GroupSeq::Family::kPowerFamily;
    d.familyPar = 0.25;
    d.K = 5;
    d.tails = static_cast<int>(state.range(0));
    d.beta = 0.2;
    for (int k = 1; k <= 5; ++k) d.infoFrac[k] = k / 5.0;
    const double level = d.tails == 2 ? 0.975 : 0.95;
    const long integrations = GroupSeq::IntegrationCount;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        benchmark::DoNotOptimize(GroupSeq::BuildBoundaries(d, level).c2);
    }
    state.counters["integrations"] =
        benchmark::Counter(static_cast<double>(GroupSeq::IntegrationCount - integrations),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PowerFamilyDesignFromEmptyCache)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A two-sample design of test `testNo` (124 normal means, 127 log-rank), two-sided or with two
// one-sided tests (tails 3), with `interim` interim analyses, set up as the options panel's OK
// sets it up (the second size as a ratio, the panel's check boxes cleared).
void DesignOfTwoSamples(int testNo, int interim, int tails = 2) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    SELLIST::RegisterLandedModules();
    SELLIST::ResetModuleStates();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = testNo;
    g.IsGroupSeq = true;
    g.NoOfSamples = 2;
    g.NoOfTails = tails;
    g.NoOfInterim = interim;
    platform::Instance<frmShowSmp>().optTails[tails - 1].SetValue(true);
    SELLIST::Setup();
    for (platform::CheckBox& box : platform::Instance<frmShowSmp>().chkCheck)
        box.SetValue(platform::vbUnchecked);
    SELLIST::SetParList();
    g.SampleSize2Form = 2;
}

void DesignOfTwoMeans(int interim) {
    DesignOfTwoSamples(124, interim);
}

// Two samples, two-sided alpha 0.05, power 0.9, difference 0.5, sd 1, ratio 1, Pocock with
// interim analyses at 0.333 and 0.667: sample size 1 = 96.72, from an empty cache every time.
void BM_PocockSampleSizeFromEmptyCache(benchmark::State& state) {
    DesignOfTwoMeans(2);
    DimGlob& g = DIMGLOB;
    const double rows[] = {0.05, 0.9, 0, 0.5, 1, 50, 1};
    for (int r = 0; r <= 6; ++r) benchsetup::Type(r, rows[r]);
    g.ShiftDistr = 0;
    g.ShiftPar1 = 0.5;
    g.DataMat1.Redim(1, 2);  // the interim table as entered
    g.DataMat1(1, 1) = 0.333f;
    g.DataMat1(1, 2) = 0.667f;
    g.TableDerived = true;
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

// The design's entries, its family (the user-defined one at 0.01 per analysis, shapes 0.25, -2, 2
// and 0.2 for the families that take one) and the interim table at K equally spaced analyses, then
// the Table computed as a Table window computes it, from an empty boundary cache every time; the
// first and the last size (of 100 x 5) as counters named as given.
void TableOfSizesFromEmptyCache(benchmark::State& state, int family, int K, const char* first,
                                const char* last, int lastRow = 100, int lastCurve = 5) {
    DimGlob& g = DIMGLOB;
    constexpr double kShapes[] = {0, 0, 0.25, 0, 0, 0, -2, 2, 0, 0.2};
    g.ShiftDistr = family;
    g.ShiftPar1 = static_cast<float>(kShapes[family]);
    g.DataMat1.Redim(1, std::max(1, K - 1));
    for (int k = 1; k < K; ++k) g.DataMat1(1, k) = static_cast<float>(k) / K;
    for (int k = 1; k <= K; ++k) {
        g.StageAlpha[k] = 0.01;
        g.StageAcceptH0[k] = 1;
    }
    g.TableDerived = true;
    const long integrations = GroupSeq::IntegrationCount;
    for (auto _ : state) {
        GroupSeq::ResetBoundaryCache();
        g.ResultValid = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(g.RandBuf2(1, 1));
    }
    state.counters["integrations"] =
        benchmark::Counter(static_cast<double>(GroupSeq::IntegrationCount - integrations),
                           benchmark::Counter::kAvgIterations);
    state.counters[first] = g.RandBuf2(1, 1);
    state.counters[last] = g.RandBuf2(lastRow, lastCurve);
    platform::Instance<frmShowSmp>().Unload();
}

// A Table of design sizes: sample size 1 of the two-sided design of two means (level 0.05, sd 1,
// ratio 1) for 100 differences from 0.1 to 1.09 by 0.01 (X) and the powers 0.6, 0.7, 0.8, 0.9,
// 0.95 (curves), with K analyses and the family code given.
void BM_TableOfDesignSizes(benchmark::State& state) {
    const int family = static_cast<int>(state.range(0)), K = static_cast<int>(state.range(1));
    DesignOfTwoMeans(K - 1);
    benchsetup::TableOfSizes({"0.05", "0.8", "0", "0.5", "1", "30", "1"});
    TableOfSizesFromEmptyCache(state, family, K, "n(0.1, 0.6)", "n(1.09, 0.95)");
}
BENCHMARK(BM_TableOfDesignSizes)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {5}})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond);

// A Table of sizes of the log-rank design: sample size 1 of the two-sided design (level 0.05,
// hazard 0.5 in group 1, uniform accrual over 2, study time 5, no loss, equal groups) for 100
// hazard ratios from 0.3 to 0.795 by 0.005 (X) and the five powers (curves), with five analyses,
// the family code given, and the analyses at fixed times where the second argument is 1.
// The two-sided log-rank design with four interim analyses, at fixed times where atFixedTimes.
void LogRankDesign(bool atFixedTimes) {
    DesignOfTwoSamples(127, 4);
    if (!atFixedTimes) return;
    platform::Instance<frmShowSmp>().chkCheck[4].SetValue(platform::vbChecked);
    SELLIST::SetParList();
    DIMGLOB.SampleSize2Form = 2;
}

void BM_TableOfLogRankDesignSizes(benchmark::State& state) {
    LogRankDesign(state.range(1) == 1);
    benchsetup::TableOf({"0.05", "0.9", "0.5", "0.5", "2", "0", "5", "0", "1", "60", "1"}, 9, 3,
                        "0.3", "0.795", "0.005");
    TableOfSizesFromEmptyCache(state, static_cast<int>(state.range(0)), 5, "n(0.3, 0.6)",
                               "n(0.795, 0.95)");
}
BENCHMARK(BM_TableOfLogRankDesignSizes)
    ->ArgsProduct({{0, 1, 5, 9}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A Table of the median ratio of the log-rank design with its analyses at fixed times (level 0.05,
// median 1 from 1.1 to 1.3 by 0.05 (X), uniform accrual over 2, study time 5, no loss, 30 a group)
// for the five powers (curves), with five analyses and the family code given: every trial ratio
// moves the fractions of information, so every trial builds a design of its own.
void BM_TableOfLogRankMedianRatios(benchmark::State& state) {
    LogRankDesign(true);
    benchsetup::TableOf({"0.05", "0.9", "1.1", "1.2", "2", "0", "5", "0", "1", "30", "1"}, 3, 2,
                        "1.1", "1.3", "0.05");
    TableOfSizesFromEmptyCache(state, static_cast<int>(state.range(0)), 5, "r(1.1, 0.6)",
                               "r(1.1, 0.95)", 1, 5);
}
BENCHMARK(BM_TableOfLogRankMedianRatios)->Arg(0)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

// A Table of sizes of the design of two means with two one-sided tests: sample size 1 (level 0.05,
// equivalence limits -0.5 and 0.5, sd 1, ratio 1) for 100 true differences from 0 to 0.198 by
// 0.002 (X) and the five powers (curves), with five analyses and the family code given: Pocock,
// O'Brien and Fleming, Wang and Tsiatis (shape 0.25), Haybittle and Peto, Lan-DeMets
// (O'Brien-Fleming) and the power family (the two-sided design at the nearer limit).
void BM_TableOfEquivalenceDesignSizes(benchmark::State& state) {
    DesignOfTwoSamples(124, 4, 3);
    DimGlob& g = DIMGLOB;
    g.OptGroupValue[g.OptGroupId[0]] = 1;  // H1 as the difference of the means
    SELLIST::SetParList();
    g.SampleSize2Form = 2;
    benchsetup::TableOf({"0.05", "0.9", "-0.5", "0.5", "0", "1", "30", "1"}, 6, 4, "0", "0.198",
                        "0.002");
    TableOfSizesFromEmptyCache(state, static_cast<int>(state.range(0)), 5, "n(0, 0.6)",
                               "n(0.198, 0.95)");
}
BENCHMARK(BM_TableOfEquivalenceDesignSizes)
    ->DenseRange(0, 3)
    ->Arg(5)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);

// The same of two proportions: sample size 1 (level 0.05, equivalence limits -0.1 and 0.1,
// proportion 0.5 in group 1, ratio 1) for 100 differences from 0 to 0.0495 by 0.0005 (X) and the
// five powers (curves), with five analyses and the family code given (the same families).
void BM_TableOfProportionEquivalenceDesignSizes(benchmark::State& state) {
    DesignOfTwoSamples(126, 4, 3);
    benchsetup::TableOf({"0.05", "0.9", "-0.1", "0.1", "0.5", "0", "200", "1"}, 6, 5, "0", "0.0495",
                        "0.0005");
    TableOfSizesFromEmptyCache(state, static_cast<int>(state.range(0)), 5, "n(0, 0.6)",
                               "n(0.0495, 0.95)");
}
BENCHMARK(BM_TableOfProportionEquivalenceDesignSizes)
    ->DenseRange(0, 3)
    ->Arg(5)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
