// Multiple comparisons: one exact interval probability, one critical value, a Calculation of
// comparisons with the best whose group size is open (a new critical value at every trial size),
// the Tables and Graphs of the interval kinds (the panel's own range and curves widened to 100 x 5
// among them), the preparation of a simulated run, the multiple-testing procedure of 20,000
// replicates of 10 tests at 6 analyses, and 10,000 replicates under parallel gatekeeping with a
// single-step family whose critical values follow the level passed on.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA2.h"
#include "numerics/Matrix.h"
#include "numerics/RANDDIST.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace {

namespace MC = TESTMULTCOMP;

// Nothing kept from a calculation before: the critical values, laws and residuals found, the slope
// of the last search.
void ForgetSearches() {
    MC::State& st = MC::state();
    st.CritCache = {};
    st.known.clear();
    st.nextKnown = 0;
    st.slopeRow = -1;
    st.roots[0] = st.roots[1] = 0;
    INTEGRA2::Reset();
}

// All pairs of k 3, df 57, Tukey's 2.4064 and w 1.7: the probability of coverage and width below
// w (0.8525).
void BM_ExactProbability(benchmark::State& state) {
    ResetDimGlob();
    INTEGRA2::Reset();
    const float c = 2.406418f;
    const INTEGRA2::Settings settings{1, static_cast<float>(0.85 / c / std::sqrt(0.1))};
    for (auto _ : state) benchmark::DoNotOptimize(INTEGRA2::Probability(c, 3, 57, 1, settings));
}
BENCHMARK(BM_ExactProbability)->Unit(benchmark::kMillisecond);

// Dunnett's two-sided value for k 3, df 57, 0.05, searched anew each time (2.2682).
void BM_CriticalValue(benchmark::State& state) {
    ResetDimGlob();
    for (auto _ : state) {
        INTEGRA2::Reset();
        benchmark::DoNotOptimize(INTEGRA2::CriticalValue(3, 57, 0.05f, 3, 1));
    }
}
BENCHMARK(BM_CriticalValue)->Unit(benchmark::kMillisecond);

// Test 137, k 3, s 1, level 0.95, w 1.4, probability 0.8781: the group size solved (20), the
// critical value computed again for every trial size.
void BM_BestSizeOpen(benchmark::State& state) {
    benchsetup::SetUpTest(137, 2, 2, {},
                          {{0, 0.95}, {1, 0.8781}, {2, 1.4}, {3, 1}, {4, 3}, {5, 10}});
    DimGlob& g = DIMGLOB;
    for (auto _ : state) {
        // Nothing kept from the run before.
        ForgetSearches();
        g.ParValue[5] = 10;
        g.CalcParPos = 5;
        if (!SELLIST::CheckInput()) state.SkipWithError("refused");
        const double n = DIMCALC::SolveOpenRow();
        if (!(std::fabs(n - 20) < 0.5)) state.SkipWithError("not the size of 20");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BestSizeOpen)->Unit(benchmark::kMillisecond);

// The interval kinds as a user opens them: test 135 + kind (0 with a control, 1 all pairs, 2 with
// the best), the rows at their defaults (level 0.95, probability 0.8, w 1, s 0.3, k 5, size 30,
// groups 2 to k as large as group 1), the exact method. The method's choice window answers
// "Dunnett"/"Tukey" whenever it is shown, or, asShown, as it opens (the program's own choice:
// Bonferroni's method with a control and for all pairs).
void SetUpInterval(int kind, bool asShown = false) {
    benchsetup::SetUpTest(135 + kind, 2, 2, {},
                          {{0, 0.95}, {1, 0.8}, {2, 1}, {3, 0.3}, {4, 5}, {5, 30}});
    if (kind == 0) benchsetup::Type(6, 1);
    platform::SetModalRunner([asShown](platform::Form& form) {
        if (form.Name() != "frmShiftModel") return;
        auto& choice = static_cast<frmShiftModel&>(form);
        if (!asShown) choice.OptDistribution[0].UserClick();
        choice.cmdOK.UserClick();
    });
}

// The open row `row` of the interval kind solved from its default at every iteration, with nothing
// kept from the solve before; the result as the counter `name`.
void SolveIntervalRow(benchmark::State& state, int kind, int row, const char* name) {
    SetUpInterval(kind);
    DimGlob& g = DIMGLOB;
    const double typed = g.ParValue[row];
    double x = 0;
    for (auto _ : state) {
        ForgetSearches();
        g.ParValue[row] = typed;
        g.CalcParPos = row;
        g.TableDerived = false;
        x = SELLIST::CheckInput() ? DIMCALC::SolveOpenRow() : DIMGNRL::kNoSolution;
        benchmark::DoNotOptimize(x);
    }
    state.counters[name] = x;
    platform::SetModalRunner(nullptr);
    platform::Instance<frmShowSmp>().Unload();
}

// The size of group 1 ("Sample Size 1", kind 0) or of every group.
void BM_IntervalSizeOpen(benchmark::State& state) {
    SolveIntervalRow(state, static_cast<int>(state.range(0)), 5, "n");
}
BENCHMARK(BM_IntervalSizeOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Every other row, the probability 0.8 typed (kind, row): the level, the width, the standard
// deviation, the number of groups (whole counts from the top) and, with a control, the size of
// groups 2 to k as a multiple of group 1 (a new law of the statistic at every trial ratio).
void BM_IntervalRowOpen(benchmark::State& state) {
    SolveIntervalRow(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     "x");
}
BENCHMARK(BM_IntervalRowOpen)
    ->ArgsProduct({{0, 1, 2}, {0, 2, 3, 4}})
    ->Args({0, 6})
    ->Unit(benchmark::kMillisecond);

// A 100 x 5 Table (or Graph) of an interval kind computed by the series driver from the
// defaults: Y the open row, X 100 values of row `x` from `xmin` by `xstep`, the curves five
// confidence levels. Counters: the cells without a value and the critical values computed
// (not taken from the last one kept), each per Table.
void RunIntervalTable(benchmark::State& state, int kind, int y, int x, const char* xmin,
                      const char* xmax, const char* xstep, int window = SELLIST::kTableWindow,
                      const char* curves = "0.9 0.95 0.975 0.99 0.995", bool asShown = false) {
    SetUpInterval(kind, asShown);
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.WinAnalysis[1].WinKind = window;
    g.CurWin = 1;
    for (int r = 0; r <= g.LastParPos; ++r)
        g.ParValueText[g.ParId[r]] = platform::Trim(platform::Str(g.ParValue[r]));
    g.CalcParPos = y, g.XParPos = x, g.ZParPos = 0;
    int k = 0;
    g.ParOrder[k++] = y, g.ParOrder[k++] = x, g.ParOrder[k++] = 0;
    for (int r = 1; r <= g.LastParPos; ++r)
        if (r != y && r != x) g.ParOrder[k++] = r;
    const int xId = g.ParId[x], zId = g.ParId[0];
    g.ParXmin[xId] = xmin, g.ParXmax[xId] = xmax, g.ParXstep[xId] = xstep;
    g.ParZValues[zId] = curves;
    g.TableDecimals = -1;
    MC::state().CriticalValueComputations = 0;
    for (auto _ : state) {
        ForgetSearches();
        g.ResultValid = false;
        g.TableDerived = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(g.RandBuf2(1, 1));
    }
    int none = 0;
    for (int k = 1; k <= g.RandBuf2.Rows(); ++k)
        for (int c = 1; c <= g.RandBuf2.Cols(); ++c)
            none += g.RandBuf2(k, c) >= DIMGNRL::kNoSolution ? 1 : 0;
    state.counters["none"] = none;
    state.counters["critical values"] = benchmark::Counter(MC::state().CriticalValueComputations,
                                                           benchmark::Counter::kAvgIterations);
    state.counters["points"] = static_cast<double>(g.RandBuf2.Rows() * g.RandBuf2.Cols());
    state.counters["y(1, 1)"] = g.RandBuf2(1, 1);
    state.counters["y(100, 5)"] = g.RandBuf2(g.RandBuf2.Rows(), g.RandBuf2.Cols());
    platform::SetModalRunner(nullptr);
    platform::Instance<frmShowSmp>().Unload();
}

// The probability of coverage and width below w for 100 widths 0.3 to 0.795.
void BM_IntervalTableOfProbabilities(benchmark::State& state) {
    RunIntervalTable(state, static_cast<int>(state.range(0)), 1, 2, "0.3", "0.795", "0.005");
}
BENCHMARK(BM_IntervalTableOfProbabilities)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The size for 100 probabilities 0.5 to 0.896 (a new critical value at every trial size).
void BM_IntervalTableOfSizes(benchmark::State& state) {
    RunIntervalTable(state, static_cast<int>(state.range(0)), 5, 1, "0.5", "0.896", "0.004");
}
BENCHMARK(BM_IntervalTableOfSizes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// With a control, the size of groups 2 to k as a multiple of group 1 for 100 probabilities 0.5 to
// 0.896 (a new law of the statistic at every trial ratio, where the stand-in does not prove the
// residual), in a Table and in a Graph.
void BM_IntervalTableOfRatios(benchmark::State& state) {
    RunIntervalTable(state, 0, 6, 1, "0.5", "0.896", "0.004");
}
BENCHMARK(BM_IntervalTableOfRatios)->Unit(benchmark::kMillisecond);
void BM_IntervalGraphOfRatios(benchmark::State& state) {
    RunIntervalTable(state, 0, 6, 1, "0.5", "0.896", "0.004", SELLIST::kGraphWindow);
}
BENCHMARK(BM_IntervalGraphOfRatios)->Unit(benchmark::kMillisecond);

// The Table and Graph panel of an interval kind offers, over the width of the interval (X), the
// range 0.8 to 1.2 by 0.05 and the curves of confidence levels 0.9 0.95 0.99 (27 cells). Widened
// to the panel's 100 x 5: the same range by 0.004 (0.8 to 1.196, the last step that 100 points
// reach) and the levels 0.9 0.92 0.95 0.97 0.99. The adjustment method is the one its choice
// window opens with, as in a program started afresh.
constexpr const char* kPanelFrom = "0.8";
constexpr const char* kPanelTo = "1.196";
constexpr const char* kPanelStep = "0.004";
constexpr const char* kPanelCurves = "0.9 0.92 0.95 0.97 0.99";

// With a control, the size of groups 2 to k as a multiple of group 1 ("Sample Size k / Sample Size
// 1") over that range, in a Table and in a Graph: 159 cells lie below the least ratio the rows
// take (3 / 30) and have no value.
void BM_PanelTableOfRatios(benchmark::State& state) {
    RunIntervalTable(state, 0, 6, 2, kPanelFrom, kPanelTo, kPanelStep, SELLIST::kTableWindow,
                     kPanelCurves, true);
}
BENCHMARK(BM_PanelTableOfRatios)->Unit(benchmark::kMillisecond);
void BM_PanelGraphOfRatios(benchmark::State& state) {
    RunIntervalTable(state, 0, 6, 2, kPanelFrom, kPanelTo, kPanelStep, SELLIST::kGraphWindow,
                     kPanelCurves, true);
}
BENCHMARK(BM_PanelGraphOfRatios)->Unit(benchmark::kMillisecond);

// The size of group 1 (with a control) or of every group (all pairs, with the best) over that
// range: a Table of sizes of each kind.
void BM_PanelTableOfSizes(benchmark::State& state) {
    RunIntervalTable(state, static_cast<int>(state.range(0)), 5, 2, kPanelFrom, kPanelTo,
                     kPanelStep, SELLIST::kTableWindow, kPanelCurves, true);
}
BENCHMARK(BM_PanelTableOfSizes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A design of n tests (each mean of the multivariate kind 9, identity covariance) at `stages`
// analyses, one family per analysis with the given method at every analysis.
void Design(int kind, int n, int stages, std::vector<std::vector<int>> families,
            std::vector<int> methods) {
    ResetDimGlob();
    MC::state.Reset();
    DimGlob& g = DIMGLOB;
    g.NoOfTails = 2;
    g.NoOfInterim = stages - 1;
    g.NoOfStages = stages;
    for (int a = 1; a <= stages; ++a) g.StageAlpha[a] = 0.05 / stages;
    MC::state().CompKind = kind;
    MC::state().NumTests = n;
    const int f = static_cast<int>(families.size());
    MC::state().MaxFamilies = f;
    MC::state().NumFamilies.assign(stages + 1, f);
    MC::state().FamilySize.assign(stages + 1, std::vector<int>(f + 1, 0));
    MC::state().FamilyTest.assign(stages + 1, std::vector<std::vector<int>>(f + 1, {0}));
    MC::state().FamilyAlpha.assign(stages + 1, std::vector<float>(f + 1, 0));
    MC::state().MethodCode.assign(stages + 1, std::vector<int>(f + 1, 1));
    for (int a = 1; a <= stages; ++a)
        for (int j = 1; j <= f; ++j) {
            MC::state().FamilySize[a][j] = static_cast<int>(families[j - 1].size());
            for (int t : families[j - 1]) MC::state().FamilyTest[a][j].push_back(t);
            MC::state().FamilyAlpha[a][j] = static_cast<float>(g.StageAlpha[a]);
            MC::state().MethodCode[a][j] = methods[j - 1];
        }
    MC::state().RejCount.assign(
        f + 1, std::vector<std::vector<int>>(stages + 1, std::vector<int>(n + 1, 0)));
    g.DataMat1.Redim(n + 1, n);
    for (int j = 1; j <= n; ++j) {
        g.DataMat1(1, j) = j % 2 == 0 ? 0.0f : 0.3f;
        g.DataMat1(j + 1, j) = 1;
    }
}

// The preparation of all pairs of 5 groups (10 tests) with Tukey's single-step method at 6
// analyses of growing size: one studentized-range integration per analysis.
void BM_Preparation(benchmark::State& state) {
    std::vector<int> all;
    for (int t = 1; t <= 10; ++t) all.push_back(t);
    for (auto _ : state) {
        state.PauseTiming();
        Design(4, 10, 6, {all}, {3});
        DIMGLOB.ParValue[3] = 1;
        DIMGLOB.ParValue[4] = 5;
        INTEGRA2::Reset();
        numerics::Matrix means;
        double sd = 0, width = 0;
        int stages = 6;
        std::vector<int> n1 = {0, 10, 20, 30, 40, 50, 60}, n2(7, 0);
        state.ResumeTiming();
        MC::SimParams(means, sd, width, stages, n1, n2);
    }
}
BENCHMARK(BM_Preparation)->Unit(benchmark::kMillisecond);

// The procedure alone: 20,000 replicates of two trials (error and power) at each of 6 analyses,
// 10 tests of each mean (multivariate, identity covariance) with Holm's method.
void BM_Procedure(benchmark::State& state) {
    std::vector<int> all;
    for (int t = 1; t <= 10; ++t) all.push_back(t);
    Design(9, 10, 6, {all}, {5});
    MC::state().CovMatrix.Redim(10, 10);
    for (int i = 1; i <= 10; ++i) MC::state().CovMatrix(i, i) = 1;
    std::vector<int> n1 = {0, 10, 20, 30, 40, 50, 60}, n2 = n1;
    numerics::Matrix means(11, 10);
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 10; ++j) means(i, j) = DIMGLOB.DataMat1(i, j);
    MC::TestEffects(10, means);
    MC::FamilyCriticalValues(10, n1, n2);
    // Sums drawn once: the procedure, not the generator, is timed.
    platform::RandomizeSeed(1);
    std::vector<std::vector<double>> sums(64, std::vector<double>(11, 0));
    for (auto& s : sums)
        for (int i = 1; i <= 10; ++i) s[i] = 30 * means(1, i) + 5.5 * RANDDIST::StandardNormal();
    numerics::Matrix cross(10, 10);
    for (auto _ : state) {
        for (int r = 0; r < 20000; ++r)
            for (int h = 0; h <= 1; ++h)
                for (int a = 1; a <= 6; ++a) {
                    double outcome = 1;
                    bool stop = false;
                    int n = n1[a], hh = h, aa = a;
                    MC::SimTestProcedure(n, n, sums[(r + a) & 63], cross, means, outcome, hh, aa,
                                         stop);
                    benchmark::DoNotOptimize(outcome);
                }
    }
}
BENCHMARK(BM_Procedure)->Unit(benchmark::kMillisecond);

// Parallel gatekeeping, each mean of 10 normal groups of 20 (t statistics on 190 df): family 1
// tests 1 to 5 by Bonferroni, family 2 tests 6 to 10 by the studentized maximum modulus, whose
// critical values are integrated again for the level passed on (memoised by that level):
// 10,000 replicates with their data.
void BM_ParallelGatekeeping(benchmark::State& state) {
    Design(5, 10, 1, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, {1, 3});
    MC::state().ParallelGate = 1;
    MC::state().GateCount = 1;
    DIMGLOB.ParValue[3] = 1;
    DIMGLOB.ParValue[4] = 10;
    for (auto _ : state) {
        INTEGRA2::Reset();
        numerics::Matrix means;
        double sd = 0, width = 0;
        int stages = 1;
        std::vector<int> n1 = {0, 20}, n2 = {0, 20};
        MC::SimParams(means, sd, width, stages, n1, n2);
        platform::RandomizeSeed(1);
        std::vector<double> totals(11, 0.0);
        for (int r = 0; r < 10000; ++r)
            for (int h = 0; h <= 1; ++h) {
                std::fill(totals.begin(), totals.end(), 0.0);
                double sumSq = 0, outcome = 1;
                int d = 20, a = 1, hh = h;
                bool stop = false;
                MC::SimDraw(d, d, means, sd, totals, sumSq);
                MC::SimTest(d, d, totals, sumSq, means, outcome, hh, a, stop);
                benchmark::DoNotOptimize(outcome);
            }
    }
}
BENCHMARK(BM_ParallelGatekeeping)->Unit(benchmark::kMillisecond);

}  // namespace
