// The tests of proportions: one Evaluate of each exact power at sizes to the rows' largest, the
// whole-number searches of exact sample sizes as a Calculation window makes them and Tables of
// them, the closed-form Evaluates, one simulated study stage of two samples and the exact p-values
// of simulated studies.

#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTFISHER.h"
#include "tests/proportions/TESTMCN.h"
#include "tests/proportions/TESTPAIRBIN.h"
#include "ui/frmShowSmp.h"

namespace {

void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// Test `testNo` (or, with testNo < 0, the binomial problem's test procedure, whose roles are the
// binomial test's) with the boxes ticked (ids), the option groups' choices (id, choice) and the
// rows typed.
void SetUp(int testNo, int samples, int tails, std::initializer_list<int> ticked,
           std::initializer_list<std::pair<int, int>> groups,
           std::initializer_list<std::pair<int, double>> rows) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    if (testNo < 0) {
        SELLIST::RegisterProcedure("PARBIN.Setup", &TESTBIN::Setup);
        SELLIST::RegisterProcedure("PARBIN.SetParList", &TESTBIN::SetParList);
        SELLIST::RegisterProcedure("PARBIN.SetBounds", &TESTBIN::SetBounds);
        SELLIST::RegisterProcedure("PARBIN.Evaluate", &TESTBIN::Evaluate);
        g.IsTestAnalysis = false;
        g.DistrParNo = 4;
    } else {
        g.IsTestAnalysis = true;
        g.TestNo = testNo;
    }
    g.NoOfSamples = samples;
    g.NoOfTails = tails;
    for (int id : ticked) g.CheckValue[id] = 1;
    for (const auto& [id, choice] : groups) g.OptGroupValue[id] = choice;
    SELLIST::Setup();
    SELLIST::SetParList();
    for (const auto& [row, value] : rows) Type(row, value);
}

double Solve(int row) {
    DIMGLOB.CalcParPos = row;
    if (!SELLIST::CheckInput()) return DIMGNRL::kNoSolution;
    return DIMCALC::SolveOpenRow();
}

void RunEvaluate(benchmark::State& state, double (*evaluate)()) {
    for (auto _ : state) benchmark::DoNotOptimize(evaluate());
    platform::Instance<frmShowSmp>().Unload();
}

void RunSolve(benchmark::State& state, int row) {
    for (auto _ : state) benchmark::DoNotOptimize(Solve(row));
    state.counters["n"] = Solve(row);
    platform::Instance<frmShowSmp>().Unload();
}

// ---- Exact powers

// One sample, exact, two-sided, n the argument (up to the row's largest): H0 0.5, H1 0.55.
void BM_BinomialExactEvaluate(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0));
    SetUp(-1, 1, 2, {7}, {{11, 0}}, {{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 0.55}, {4, n}});
    RunEvaluate(state, &TESTBIN::Evaluate);
}
BENCHMARK(BM_BinomialExactEvaluate)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(99999)
    ->Unit(benchmark::kMicrosecond);

// The whole-number search of an exact one-sample size, two-sided 0.05, power 0.8, H1 in
// thousandths (the argument) against 0.5: 49 (0.7), 1232 (0.54), some 19600 (0.51) and some 78500
// (0.505).
void BM_BinomialExactSampleSize(benchmark::State& state) {
    const double h1 = state.range(0) / 1000.0;
    SetUp(-1, 1, 2, {7}, {{11, 0}}, {{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, h1}, {4, 30}});
    RunSolve(state, 4);
}
BENCHMARK(BM_BinomialExactSampleSize)
    ->Arg(700)
    ->Arg(540)
    ->Arg(510)
    ->Arg(505)
    ->Unit(benchmark::kMillisecond);

// The Table's loop over its cells, with the first and last cells as counters.
void RunTable(benchmark::State& state) {
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(DIMGLOB.RandBuf2(1, 1));
    }
    const numerics::Matrix& y = DIMGLOB.RandBuf2;
    state.counters["points"] = static_cast<double>(y.Rows() * y.Cols());
    state.counters["n(first, 0.95)"] = y(1, y.Cols());
    state.counters["n(last, 0.6)"] = y(y.Rows(), 1);
    platform::Instance<frmShowSmp>().Unload();
}

// A Table of exact one-sample sizes, two-sided 0.05, H0 0.5: 100 X values of H1, from 0.51 to
// 0.708 by 0.002, for the powers 0.6 to 0.95: sizes from some 32500 down to 30.
void BM_BinomialTableOfSampleSizes(benchmark::State& state) {
    SetUp(-1, 1, 2, {7}, {{11, 0}}, {});
    benchsetup::TableOf({"0.05", "0.8", "0.5", "0.55", "30"}, 4, 3, "0.51", "0.708", "0.002");
    RunTable(state);
}
BENCHMARK(BM_BinomialTableOfSampleSizes)->Unit(benchmark::kMillisecond);

// Fisher, two-sided, 50 and 50, p 0.3 and 0.5.
void BM_FisherExactEvaluate(benchmark::State& state) {
    SetUp(19, 2, 2, {}, {{12, 0}, {2, 0}},
          {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 50}, {5, 50}});
    RunEvaluate(state, &TESTFISHER::Evaluate);
}
BENCHMARK(BM_FisherExactEvaluate)->Unit(benchmark::kMicrosecond);

// Fisher's exact power, two-sided 0.05, p 0.4 and 0.5 (wide binomial laws: the most tables
// count), sample size 1 n (the first argument) and sample size 2 as the ratio given in hundredths
// (the second argument): 50 to 1000 per group, and unequal groups.
void BM_FisherExactPower(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0)), ratio = state.range(1) / 100.0;
    SetUp(19, 2, 2, {}, {{12, 0}, {2, 2}},
          {{0, 0.05}, {1, 0.8}, {2, 0.4}, {3, 0.5}, {4, n}, {5, ratio}});
    RunEvaluate(state, &TESTFISHER::Evaluate);
}
BENCHMARK(BM_FisherExactPower)
    ->ArgsProduct({{50, 100, 200, 400, 1000}, {100}})
    ->Args({100, 300})
    ->Args({400, 50})
    ->Args({1000, 25})
    ->Unit(benchmark::kMicrosecond);

// Fisher's exact sample size 1, two-sided 0.05, power 0.8, p1 0.3 and p2 in thousandths (the
// argument), sample size 2 as the ratio 1: the sizes from some 100 (p2 0.5) to some 10000 (0.318)
// per group.
void BM_FisherExactSampleSize(benchmark::State& state) {
    const double p2 = state.range(0) / 1000.0;
    SetUp(19, 2, 2, {}, {{12, 0}, {2, 2}}, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, p2}, {5, 1}});
    RunSolve(state, 4);
}
BENCHMARK(BM_FisherExactSampleSize)
    ->Arg(500)
    ->Arg(400)
    ->Arg(360)
    ->Arg(342)
    ->Arg(326)
    ->Arg(318)
    ->Unit(benchmark::kMillisecond);

// A Table of Fisher's exact sample sizes 1 (sample size 2 as the ratio 1), two-sided 0.05, p1
// 0.3: 100 X values of p2, from 0.35 to 0.845 by 0.005, for the powers 0.6, 0.7, 0.8, 0.9 and
// 0.95: sizes from some 2600 per group (the arc sine above the exact range) down to 10.
void BM_FisherTableOfSampleSizes(benchmark::State& state) {
    benchsetup::SetUpTest(19, 2, 2, {{12, 0}, {2, 2}}, {});
    benchsetup::TableOf({"0.05", "0.8", "0.3", "0.5", "30", "1"}, 4, 3, "0.35", "0.845", "0.005");
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(DIMGLOB.RandBuf2(1, 1));
    }
    state.counters["points"] =
        static_cast<double>(DIMGLOB.RandBuf2.Rows() * DIMGLOB.RandBuf2.Cols());
    state.counters["n(0.35, 0.95)"] = DIMGLOB.RandBuf2(1, 5);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_FisherTableOfSampleSizes)->Unit(benchmark::kMillisecond);

// Fisher's sample size 1 with groups of equal size: p 0.2 and 0.6 (27), p 0.3 and 0.6 (all 48
// whole sizes up to 50, then the arc sine above).
void BM_FisherSampleSize(benchmark::State& state) {
    const double p1 = state.range(0) / 10.0;
    SetUp(19, 2, 2, {}, {{12, 0}, {2, 2}}, {{0, 0.05}, {1, 0.8}, {2, p1}, {3, 0.6}, {5, 1}});
    RunSolve(state, 4);
}
BENCHMARK(BM_FisherSampleSize)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// McNemar, exact, two-sided, p10 0.1 and p01 0.25 (rows d and ps), the pairs the argument (up to
// the row's largest).
void BM_McNemarExactEvaluate(benchmark::State& state) {
    const double n = static_cast<double>(state.range(0));
    SetUp(20, 1, 2, {7}, {{12, 1}, {20, 1}}, {{0, 0.05}, {1, 0.8}, {2, 0.15}, {3, 0.35}, {4, n}});
    RunEvaluate(state, &TESTMCN::Evaluate);
}
BENCHMARK(BM_McNemarExactEvaluate)->Arg(200)->Arg(10000)->Arg(99999)->Unit(benchmark::kMicrosecond);

// McNemar's exact number of pairs, two-sided 0.05, power 0.8, d in hundredths (the argument) and
// ps = d + 0.2: 129 (0.15), 817 (0.05), some 2000 (0.03) and some 16000 (0.01).
void BM_McNemarExactPairs(benchmark::State& state) {
    const double d = state.range(0) / 100.0;
    SetUp(20, 1, 2, {7}, {{12, 1}, {20, 1}}, {{0, 0.05}, {1, 0.8}, {2, d}, {3, d + 0.2}, {4, 30}});
    RunSolve(state, 4);
}
BENCHMARK(BM_McNemarExactPairs)->Arg(15)->Arg(5)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);

// A Table of McNemar's exact numbers of pairs, two-sided 0.05, ps 0.3: 100 X values of d, from
// 0.01 to 0.208 by 0.002, for the powers 0.6 to 0.95: from some 39000 pairs down to 20.
void BM_McNemarTableOfPairs(benchmark::State& state) {
    SetUp(20, 1, 2, {7}, {{12, 1}, {20, 1}}, {});
    benchsetup::TableOf({"0.05", "0.8", "0.05", "0.3", "30"}, 4, 2, "0.01", "0.208", "0.002");
    RunTable(state);
}
BENCHMARK(BM_McNemarTableOfPairs)->Unit(benchmark::kMillisecond);

// ---- Closed forms

void BM_ClosedFormEvaluate(benchmark::State& state) {
    switch (state.range(0)) {
        case 0:  // chi-square, continuity correction
            SetUp(21, 2, 2, {1}, {{12, 0}, {2, 0}},
                  {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 100}, {5, 100}});
            RunEvaluate(state, &TESTCHI2::Evaluate);
            break;
        case 1:  // binomial, two samples, unpooled
            SetUp(-1, 2, 2, {}, {{12, 0}, {2, 0}},
                  {{0, 0.05}, {1, 0.8}, {2, 0.1}, {3, 0.3}, {4, 0.5}, {5, 100}, {6, 100}});
            RunEvaluate(state, &TESTBIN::Evaluate);
            break;
        case 2:  // binomial, arc sine, one sample
            SetUp(-1, 1, 2, {2}, {{11, 0}}, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 60}});
            RunEvaluate(state, &TESTBIN::Evaluate);
            break;
        case 3:  // Fisher above 50: arc sine
            SetUp(19, 2, 2, {}, {{12, 0}, {2, 0}},
                  {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 60}, {5, 60}});
            RunEvaluate(state, &TESTFISHER::Evaluate);
            break;
        case 4:  // McNemar, multinomial
            SetUp(20, 1, 2, {26}, {{12, 1}, {20, 1}},
                  {{0, 0.05}, {1, 0.8}, {2, 0.1}, {3, 0.3}, {4, 150}});
            RunEvaluate(state, &TESTMCN::Evaluate);
            break;
        default:  // paired proportions, score test, equivalence
            SetUp(120, 1, 3, {27}, {{12, 1}, {20, 1}},
                  {{0, 0.05}, {1, 0.8}, {2, -0.1}, {3, 0.1}, {4, 0.02}, {5, 0.3}, {6, 150}});
            RunEvaluate(state, &TESTPAIRBIN::Evaluate);
            break;
    }
}
BENCHMARK(BM_ClosedFormEvaluate)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// ---- Simulation

// One study stage of 1000 and 1000 new observations drawn and judged (normal test, two-sided).
void BM_SimulatedStage(benchmark::State& state) {
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = 2;
    platform::RandomizeSeed(1);
    double p1 = 0.3, p2 = 0.5, h0 = 0.4, lower = 0, upper = 0;
    for (auto _ : state) {
        int n1 = 1000, n2 = 1000;
        double s1 = 0, s2 = 0, p = 1;
        TESTBIN::SimDraw(n1, n2, p1, p2, s1, s2);
        TESTBIN::SimTest(n1, n2, s1, s2, h0, h0, lower, upper, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_SimulatedStage)->Unit(benchmark::kMicrosecond);

// The exact p-values of simulated studies with "&Exact Calculation": (0) the binomial test of
// 530 successes of 1000 against 0.5, (1) of 8300 of 16383 (the largest stage), (2) McNemar's of
// 2600 pairs (0, 1) among 5000 discordant ones.
void BM_ExactSimulatedPValue(benchmark::State& state) {
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.ParValue[0] = 0.05;
    const TESTBIN::SimChoices exact{1, 0, 0, 1};
    TESTMCN::SimChoices pairs;
    pairs.plan = POWEREQ::CurrentPlan();
    pairs.exact = true;
    const std::array<int, 5> counts{0, 1000, 2600, 2400, 1000};
    const auto p = [&]() -> double {
        switch (state.range(0)) {
            case 0:
                return TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 1000, 0, 530, 0, 0.5, 0, 0,
                                          0);
            case 1:
                return TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 16383, 0, 8300, 0, 0.5, 0,
                                          0, 0);
            default:
                return TESTMCN::McNemarPValue(pairs, counts, 0, 0);
        }
    };
    for (auto _ : state) benchmark::DoNotOptimize(p());
    state.counters["p"] = p();
}
BENCHMARK(BM_ExactSimulatedPValue)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
