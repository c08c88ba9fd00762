// Exponential survival: a sample size of the log-rank test (test 31) as a Calculation window finds
// it, the evaluation of the group-sequential log-rank design (test 127) with five interim analyses
// scheduled by information (twelve inner root searches and the power integrated over the six
// analyses), whole and its schedule alone, and one
// Monte Carlo replicate of the log-rank test (test 331): a trial under H0 and one under H1 of 100 +
// 100 subjects, each seen at three analysis times; the life-table power engine over 50 intervals
// and a sample size of the life-table test (test 26); its statistic of 2,000 observations; the
// stratified power (test 182) over 10 strata and one replicate of the stratified simulation (test
// 183) of 10 strata of 200 subjects seen at three analyses, under H0 and under H1; one replicate of
// the log-rank test under piecewise-exponential survival (test 35) as the one of test 331, its
// hazards from an interval table of two intervals.

#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Panel.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"
#include "ui/frmShowSmp.h"

namespace {

void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// Test `testNo` set up and its rows listed: sample size, loss 2 and size 2 as ratios, no boxes
// ticked; rows from row 2 on typed as `values`.
void SetUp(int testNo, std::initializer_list<double> values) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = testNo;
    g.TestTitle = "Log-rank";
    g.NoOfSamples = 2;
    g.NoOfTails = 2;
    g.CheckValue.fill(0);
    g.OptGroupValue[55] = 0;
    g.OptGroupValue[8] = 2;
    g.OptGroupValue[2] = 2;
    SELLIST::RedoSetup();
    SELLIST::SetParList();
    Type(0, 0.05);
    Type(1, 0.9);
    int row = 2;
    for (double v : values) Type(row++, v);
}

// Lambda1 0.5, hazard ratio 0.5, uniform accrual over 2, study time 5, no loss, equal groups.
constexpr std::initializer_list<double> kDesign = {0.5, 0.5, 2, 0, 5, 0, 1, 60, 1};

void BM_LogRankSampleSize(benchmark::State& state) {
    SetUp(31, kDesign);
    DIMGLOB.CalcParPos = 9;
    double n = 0;
    for (auto _ : state) {
        DIMGLOB.ParValue[9] = 60;
        if (SELLIST::CheckInput()) n = DIMCALC::SolveOpenRow();
        benchmark::DoNotOptimize(n);
    }
    state.counters["n1"] = n;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_LogRankSampleSize)->Unit(benchmark::kMicrosecond);

void BM_GroupSequentialSchedule(benchmark::State& state) {
    DIMGLOB.IsGroupSeq = true;
    SetUp(127, kDesign);
    DimGlob& g = DIMGLOB;
    g.IsGroupSeq = true;
    g.NoOfInterim = 5;
    g.DataMat1.Redim(1, 5);
    for (int i = 1; i <= 5; ++i) g.DataMat1(1, i) = static_cast<float>(i) / 6;
    // The fractions in the interim table, which the engine reads; the boundary family (0 Pocock,
    // 1 O'Brien and Fleming, 5 its spending form) as the family dialog leaves it.
    g.ShiftDistr = static_cast<int>(state.range(0));
    TESTLOGRANK::state().FixedInterimTimes = 0;
    const long before = GroupSeq::IntegrationCount;
    long evaluations = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SELLIST::Evaluate());
        ++evaluations;
    }
    // The boundaries are built once and kept: each evaluation integrates its power once.
    state.counters["integrations per evaluation"] =
        static_cast<double>(GroupSeq::IntegrationCount - before) / static_cast<double>(evaluations);
    state.counters["first H1 time"] = g.StageEvents[1];
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_GroupSequentialSchedule)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The schedule alone (the twelve inner root searches), without the group-sequential engine's
// crossing probabilities that Evaluate goes on to integrate; with the argument 1 the accrual is
// the user's table of four intervals (a tenth by 0.5, 0.3 by 1, 0.6 by 1.5, all by 2).
void BM_ScheduleAlone(benchmark::State& state) {
    DIMGLOB.IsGroupSeq = true;
    SetUp(127, kDesign);
    DimGlob& g = DIMGLOB;
    g.IsGroupSeq = true;
    g.NoOfInterim = 5;
    g.DataMat1.Redim(1, 5);
    for (int i = 1; i <= 5; ++i) g.DataMat1(1, i) = static_cast<float>(i) / 6;
    TESTLOGRANK::state().FixedInterimTimes = 0;
    if (state.range(0) == 1) {
        TESTLOGRANK::state().AccrualTableFlag = 1;
        Type(5, 4);
        g.DataMat5.Redim(4, 2);
        const float table[4][2] = {{0.5f, 0.1f}, {1, 0.3f}, {1.5f, 0.6f}, {2, 1}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 2; ++c) g.DataMat5(r, c) = table[r - 1][c - 1];
    }
    TESTLOGRANK::Groups groups;
    groups.N1 = groups.N2 = 60;
    groups.q1 = groups.q2 = 0.5;
    groups.lambda1 = 0.5;
    groups.lambda2 = 0.25;
    groups.valid = true;
    for (auto _ : state) {
        TESTLOGRANK::StageSchedule(groups);
        benchmark::DoNotOptimize(g.StageEvents[1]);
    }
    state.counters["first H1 time"] = g.StageEvents[1];
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_ScheduleAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The trial seen at the analysis times 3, 4 and 5 by the log-rank statistic of the test set up:
// the number of analyses that reject at 0.05.
int RejectionsAtThreeAnalyses(int& size1, int& size2, std::vector<double>& entry,
                              std::vector<double>& time, std::vector<double>& group,
                              std::vector<int>& status) {
    int rejections = 0;
    for (double t : {3.0, 4.0, 5.0}) {
        double statistic = 0, p = 1;
        TESTLOGRANK::SimTestTwoSample(size1, size2, t, entry, time, group, status, statistic);
        TESTLIFETABLE::SimTestPValue(statistic, p);
        rejections += p < 0.05;
    }
    return rejections;
}

void BM_LogRankReplicate(benchmark::State& state) {
    SetUp(331, {0.5, 0.5, 2, 0, 5, 0, 1, 100, 1});
    int size1 = 0, size2 = 0, kind = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, loss1 = 0, loss2 = 0, accrual = 0, rate = 0;
    double null = 0, alt = 0, lower = 0, upper = 0;
    TESTLOGRANK::SimParams(size1, size2, h0m1, h0m2, h1m1, h1m2, loss1, loss2, accrual, rate, null,
                           alt, lower, upper, kind);
    std::vector<double> entry, time, group;
    std::vector<int> status;
    const auto n = static_cast<size_t>(size1 + size2) + 1;
    platform::RandomizeSeed(1);
    int rejections = 0;
    for (auto _ : state) {
        for (const bool h1 : {false, true}) {
            entry.assign(n, 0);
            time.assign(n, 0);
            group.assign(n, 0);
            status.assign(n, 0);
            RANDDIST::SimStratSurvivalData(size1, size2, static_cast<float>(h1 ? h1m1 : h0m1),
                                           static_cast<float>(h1 ? h1m2 : h0m2), 1.0f,
                                           static_cast<float>(loss1), static_cast<float>(loss2),
                                           static_cast<float>(accrual), static_cast<float>(rate),
                                           entry, time, group, status);
            rejections += RejectionsAtThreeAnalyses(size1, size2, entry, time, group, status);
        }
    }
    benchmark::DoNotOptimize(rejections);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_LogRankReplicate)->Unit(benchmark::kMicrosecond);

// Test 35: 100 + 100 subjects, hazards 0.3 and 0.6 on [0, 2) and [2, ...) in group 1, half of them
// in group 2, no loss, uniform accrual over 2; both trials of a replicate, each seen at 3, 4 and 5.
void BM_PiecewiseLogRankReplicate(benchmark::State& state) {
    SetUp(35, {});
    DimGlob& g = DIMGLOB;
    // The rows of the Monte Carlo window: intervals, accrual time and rate, study time, sizes.
    for (const auto& [row, value] :
         {std::pair{2, 2.0}, {3, 2.0}, {4, 0.0}, {5, 5.0}, {6, 100.0}, {7, 1.0}})
        g.ParValue[row] = value;
    g.SampleSize2Form = 2;
    g.DataMat5.Redim(2, 5);
    const float table[2][5] = {{0, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 5; ++c) g.DataMat5(r, c) = table[r - 1][c - 1];
    int size1 = 0, size2 = 0;
    std::vector<double> starts, mean, hazards1, hazards2, loss1, loss2;
    double unused = 0, accrual = 0, rate = 0;
    TESTLOGRANKPWEXP::SimParams(size1, size2, starts, mean, hazards1, hazards2, unused, loss1,
                                loss2, accrual, rate);
    if (size1 != 100 || size2 != 100 || starts.size() != 4) state.SkipWithError("no table");
    std::vector<double> entry, time, group;
    std::vector<int> status;
    const auto n = static_cast<size_t>(size1 + size2) + 1;
    platform::RandomizeSeed(1);
    int rejections = 0;
    for (auto _ : state) {
        for (const bool h1 : {false, true}) {
            entry.assign(n, 0);
            time.assign(n, 0);
            group.assign(n, 0);
            status.assign(n, 0);
            RANDDIST::SimSurvivalData(size1, size2, starts, mean, hazards1, hazards2, h1, loss1,
                                      loss2, static_cast<float>(accrual), static_cast<float>(rate),
                                      entry, time, group, status);
            rejections += RejectionsAtThreeAnalyses(size1, size2, entry, time, group, status);
        }
    }
    benchmark::DoNotOptimize(rejections);
    state.counters["rejections"] = rejections;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_PiecewiseLogRankReplicate)->Unit(benchmark::kMicrosecond);

// The life-table power engine over 50 intervals (hazards 0.5 and 0.25, loss 0.05, accrual 2,
// analysis at 5, intervals of 0.1).
void BM_LifeTablePower(benchmark::State& state) {
    const int m = 50;
    std::vector<double> t(m + 2, 0.0), q1(m + 1, 0.0), q2(m + 1, 0.0), w1(m + 1, 0.0),
        w2(m + 1, 0.0);
    for (int i = 1; i <= m + 1; ++i) t[i] = (i - 1) * 0.1;
    for (int i = 1; i <= m; ++i) {
        q1[i] = -std::expm1(-0.05);
        q2[i] = -std::expm1(-0.025);
        w1[i] = w2[i] = -std::expm1(-0.005);
    }
    DIMGLOB.ParValue[0] = 0.05;
    DIMGLOB.ParValue[1] = 0.9;
    DIMGLOB.NoOfTails = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TESTLIFETABLEPWEXP::LifeTablePower(60, 60, 2, 5, t, q1, q2, w1, w2));
}
BENCHMARK(BM_LifeTablePower)->Unit(benchmark::kMicrosecond);

// A sample size of the life-table test (test 26) as a Calculation window finds it: intervals of
// 0.1 over a study of 5.
void BM_LifeTableSampleSize(benchmark::State& state) {
    SetUp(26, {0.5, 0.5, 2, 5, 0.1, 0, 1, 60, 1});
    DIMGLOB.OptGroupValue[5] = 2;
    SELLIST::SetParList();
    DIMGLOB.CalcParPos = 9;
    double n = 0;
    for (auto _ : state) {
        DIMGLOB.ParValue[9] = 60;
        if (SELLIST::CheckInput()) n = DIMCALC::SolveOpenRow();
        benchmark::DoNotOptimize(n);
    }
    state.counters["n1"] = n;
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_LifeTableSampleSize)->Unit(benchmark::kMicrosecond);

// The life-table statistic of 2,000 observations over 500 intervals (binned by binary search).
void BM_LifeTableStatistic(benchmark::State& state) {
    const int n = 2000, m = 500;
    std::vector<double> t(m + 2, 0.0), time(n + 1, 0.0), group(n + 1, 0.0);
    std::vector<int> status(n + 1, 0);
    for (int i = 1; i <= m + 1; ++i) t[i] = (i - 1) * 0.01;
    t[m + 1] = 99999;
    platform::RandomizeSeed(3);
    for (int i = 1; i <= n; ++i) {
        time[i] = 5 * platform::Rnd();
        group[i] = i <= n / 2 ? 1 : 2;
        status[i] = platform::Rnd() < 0.3 ? 1 : 0;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TESTLIFETABLE::LifeTableStatistic(time, group, status, t, m));
}
BENCHMARK(BM_LifeTableStatistic)->Unit(benchmark::kMicrosecond);

// Ten strata of share 0.1 with hazards 0.3 to 1.2, allocation 1, uniform accrual over 2, loss
// 0.05 in both groups, stored with the analysis (DataMat6) and read once.
void StoreTenStrata(int columns) {
    numerics::MatrixSng& m = DIMGLOB.DataMat6;
    m.Redim(10, columns);
    for (int s = 1; s <= 10; ++s) {
        m(s, 1) = 0.1f;
        m(s, 2) = 1;
        if (columns == 8) {
            m(s, 3) = 0.2f + 0.1f * static_cast<float>(s);
            m(s, 4) = 0.5f;
            m(s, 5) = 2;
            m(s, 6) = 0;
            m(s, 7) = 0.05f;
            m(s, 8) = 1;
        } else {
            m(s, 3) = 0.2f + 0.1f * static_cast<float>(s);
            m(s, 4) = 0;
            m(s, 5) = 0.05f;
            m(s, 6) = 1;
        }
    }
}

void BM_StratifiedEvaluate(benchmark::State& state) {
    SetUp(182, {0.5, 2, 5, 10, 1000});
    StoreTenStrata(6);
    if (!TESTLOGRANKSTRAT::LoadStoredStrata()) state.SkipWithError("strata refused");
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_StratifiedEvaluate)->Unit(benchmark::kMicrosecond);

// One replicate: 2,000 subjects (200 a stratum) drawn under H0 and under H1, each seen at 3, 4
// and 5; 10,000 replicates take 10^4 times this.
void BM_StratifiedReplicate(benchmark::State& state) {
    SetUp(183, {10, 2000, 5});
    // Test 183's data slot by sample size is DataMat4.
    StoreTenStrata(8);
    DIMGLOB.DataMat4 = DIMGLOB.DataMat6;
    int size = 0, kind = 0, statisticKind = 0;
    std::vector<double> h0, m1, m2, accrual, rate, loss1, loss2, share, ratio, spare;
    TESTLOGRANKSTRAT::SimParams(size, h0, m1, m2, accrual, rate, loss1, loss2, share, ratio, spare,
                                kind, statisticKind);
    if (DIMGLOB.AbortFlag || size != 2000) state.SkipWithError("no run");
    std::vector<double> times{0, 3, 4, 5};
    platform::RandomizeSeed(1);
    int rejections = 0;
    for (auto _ : state) {
        for (const bool h1 : {false, true}) {
            for (int c = 1; c <= 3; ++c) {
                double statistic = 0, p = 1;
                TESTLOGRANKSTRAT::SimTest(size, c, times, h1 ? m1 : h0, h1 ? m2 : h0, accrual, rate,
                                          loss1, loss2, share, ratio, spare, kind, statisticKind,
                                          statistic);
                TESTLOGRANKSTRAT::SimTestPValue(statisticKind, statistic, p);
                rejections += p < 0.05;
            }
        }
    }
    benchmark::DoNotOptimize(rejections);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_StratifiedReplicate)->Unit(benchmark::kMicrosecond);

}  // namespace
