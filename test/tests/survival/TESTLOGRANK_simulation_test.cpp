// The simulation inputs and the replicate steps of the exponential-survival tests, driven as the
// replicate dispatcher drives them: the trial drawn once at the first analysis and seen again at
// every analysis time (sample size), or the events drawn stage by stage (events, time at risk).

#include <cmath>

#include "SurvivalFixture.h"
#include "numerics/RANDDIST.h"
#include "platform/Random.h"
#include "tests/survival/TESTLIFETABLE.h"

namespace {

// What SimParams hands the replicate steps.
struct Inputs {
    int size1 = 0, size2 = 0, kind = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, loss1 = 0, loss2 = 0, accrual = 0, rate = 0;
    double null = 0, alt = 0, lower = 0, upper = 0;
};
Inputs Params() {
    Inputs in;
    TESTLOGRANK::SimParams(in.size1, in.size2, in.h0m1, in.h0m2, in.h1m1, in.h1m2, in.loss1,
                           in.loss2, in.accrual, in.rate, in.null, in.alt, in.lower, in.upper,
                           in.kind);
    return in;
}

// Binomial probability of k of n (for exact enumerations of the events-driven tests).
double Binomial(int k, int n, double p) {
    return std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) +
                    k * std::log(p) + (n - k) * std::log(1 - p));
}

class SurvivalSimulation : public SurvivalTest {
  protected:
    // A Monte Carlo Simulation window.
    void SetUp() override {
        SurvivalTest::SetUp();
        DIMGLOB.WinAnalysis.resize(2);
        DIMGLOB.WinAnalysis[1].WinKind = 3;
        DIMGLOB.CurWin = 1;
    }

    // One study of test 331 at analysis times `times` (sample size): the trial drawn at the
    // first analysis with the hypothesis' means, the log-rank p-value at each analysis.
    // Returns the analysis (1 ...) at which it rejected at level alpha, 0 if none.
    int Study(const Inputs& in, bool h1, const std::vector<double>& times, double alpha) {
        const double m1 = h1 ? in.h1m1 : in.h0m1, m2 = h1 ? in.h1m2 : in.h0m2;
        const auto n = static_cast<size_t>(in.size1 + in.size2) + 1;
        entry_.assign(n, 0);
        time_.assign(n, 0);
        group_.assign(n, 0);
        status_.assign(n, 0);
        RANDDIST::SimStratSurvivalData(
            in.size1, in.size2, static_cast<float>(m1), static_cast<float>(m2),
            static_cast<float>(in.h0m2 / in.h0m1), static_cast<float>(in.loss1),
            static_cast<float>(in.loss2), static_cast<float>(in.accrual),
            static_cast<float>(in.rate), entry_, time_, group_, status_);
        int n1 = in.size1, n2 = in.size2;
        for (size_t a = 0; a < times.size(); ++a) {
            double t = times[a], statistic = 0, p = 1;
            TESTLOGRANK::SimTestTwoSample(n1, n2, t, entry_, time_, group_, status_, statistic);
            TESTLIFETABLE::SimTestPValue(statistic, p);
            if (p < alpha) return static_cast<int>(a) + 1;
        }
        return 0;
    }

    std::vector<double> entry_, time_, group_;
    std::vector<int> status_;
};

TEST_F(SurvivalSimulation, Inputs) {
    struct Case {
        double total, ratio;
        int size1, size2;
    };
    // Group 1's share rounded to the nearest whole number, halves to even, and group 2 the rest:
    // the groups make up the total the statement names (each share rounded gave 12 and 12 for 25,
    // 16 and 16 for 31).
    for (const Case& c : {Case{25, 1, 12, 13}, Case{30, 2, 10, 20}, Case{31, 1, 16, 15}}) {
        StartTest(331, 2, 2, {{55, 0}, {8, 2}}, {35});
        ListRows();
        TypeRows({{9, c.total}, {10, c.ratio}});
        const Inputs in = Params();
        EXPECT_EQ(in.size1, c.size1) << c.total;
        EXPECT_EQ(in.size2, c.size2) << c.total;
        EXPECT_EQ(in.size1 + in.size2, c.total);
        EXPECT_EQ(DIMGLOB.SimAllocRatio, c.ratio);
    }
    // A log-rank method by events: group 1 with hazard 1, group 2 with the hazard ratio.
    StartTest(31, 2, 2, {{55, 1}, {5, 2}});
    ListRows();
    TypeRows({{2, 0.5}, {3, 100}, {4, 1}});
    Inputs in = Params();
    EXPECT_EQ(in.kind, 1);
    EXPECT_EQ(in.h0m1, 1);
    EXPECT_EQ(in.h0m2, 1);
    EXPECT_EQ(in.h1m2, 2);
    EXPECT_EQ(in.size1, 100);
    // Method 8, null ratio 1.2, hazard 0.5: H0 hazard of group 2 0.6, null ln 1.2.
    StartTest(204, 2, 2, {{55, 0}, {5, 2}});
    ListRows();
    TypeRows({{2, 1.2}, {3, 0.5}});
    in = Params();
    EXPECT_NEAR(1 / in.h0m2, 0.6, 1e-12);
    EXPECT_NEAR(in.null, std::log(1.2), 1e-12);
    // Incidence 0.99999 and beyond: hazard -ln(1e-5) = 11.513.
    StartTest(205, 2, 2, {{55, 0}, {7, 0}}, {3});
    ListRows();
    TypeRows({{3, 0.99999}, {4, 0.99999}});
    EXPECT_NEAR(1 / Params().h1m1, 11.512925, 1e-5);
    // The Distribution Graph draws the two exponential laws (means of group 1 and 2 under H1).
    DIMGLOB.CheckValue[3] = 0;
    StartTest(331, 2, 2, {{55, 0}});
    ListRows();
    TypeRows({{2, 0.5}, {3, 0.5}});
    EXPECT_TRUE(TESTLOGRANK::DistrParams());
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], 2);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], 4);
}

TEST_F(SurvivalSimulation, TrialAsAnAnalysisSeesIt) {
    StartTest(204, 2, 2, {{55, 0}, {5, 2}});
    ListRows();
    // Group 1: 10 events in 40 time units, group 2: 15 in 50 (one unit each, the rest censored).
    std::vector<double> entry{0}, time{0}, group{0};
    std::vector<int> status{0};
    const auto add = [&](int g, double t, int s) {
        entry.push_back(0);
        time.push_back(t);
        group.push_back(g);
        status.push_back(s);
    };
    for (int i = 0; i < 10; ++i) add(1, 1, 0);
    add(1, 30, 1);
    for (int i = 0; i < 15; ++i) add(2, 1, 0);
    add(2, 35, 1);
    int n1 = 11, n2 = 16;
    double t = 100, estimate = 0, se = 0;
    TESTLOGRANK::SimTestMle(n1, n2, t, entry, time, group, status, estimate, se);
    EXPECT_NEAR(estimate, std::log(0.3 / 0.25), 1e-12);      // 0.18232
    EXPECT_NEAR(se, std::sqrt(1.0 / 10 + 1.0 / 15), 1e-12);  // 0.40825

    // An event exactly at the analysis time is censored there; a subject entering then is left
    // out; a group without events gives estimate 0 with standard error 1.
    entry = {0, 1, 3, 0};
    time = {0, 2, 1, 1};
    group = {0, 1, 2, 2};
    status = {0, 0, 0, 0};
    n1 = 1;
    n2 = 2;
    t = 3;
    TESTLOGRANK::SimTestMle(n1, n2, t, entry, time, group, status, estimate, se);
    EXPECT_EQ(estimate, 0);
    EXPECT_EQ(se, 1);
}

TEST_F(SurvivalSimulation, EventsDrawnStageByStage) {
    StartTest(331, 2, 2, {{55, 1}, {5, 2}});
    ListRows();
    TypeRows({{2, 0.5}, {3, 100}, {4, 1}});
    const Inputs in = Params();
    platform::RandomizeSeed(7);
    std::vector<double> time(1), group(1);
    struct Stage {
        double value, increment;
        size_t held;  // events held after the stage
    };
    // Analyses at 30 and 60 events; then targets that are not whole: each rounded once (halves
    // to even), every slot filled.
    double ratio = 1, m1 = in.h1m1, m2 = in.h1m2;
    std::vector<double> first;
    for (int analysis = 1; analysis <= 2; ++analysis) {
        double value = 30.0 * analysis, increment = 30;
        TESTLOGRANK::SimTestDrawGroup(increment, value, m1, m2, ratio, time, group, analysis);
        ASSERT_EQ(time.size(), static_cast<size_t>(value) + 1);
        if (analysis == 1) first.assign(time.begin(), time.end());
    }
    EXPECT_TRUE(std::equal(first.begin(), first.end(), time.begin()));
    for (size_t i = 1; i < group.size(); ++i) EXPECT_TRUE(group[i] == 1 || group[i] == 2) << i;

    time.assign(1, 0);
    group.assign(1, 0);
    const Stage stages[] = {{30.5, 30.5, 30}, {61.5, 31, 62}, {62.5, 1, 62}};
    int analysis = 1;
    for (const Stage& s : stages) {
        double value = s.value, increment = s.increment;
        TESTLOGRANK::SimTestDrawGroup(increment, value, m1, m2, ratio, time, group, analysis);
        EXPECT_EQ(time.size(), s.held + 1) << s.value;
        ++analysis;
    }
    for (size_t i = 1; i < time.size(); ++i) {
        EXPECT_GT(time[i], 0) << i;
        EXPECT_TRUE(group[i] == 1 || group[i] == 2) << i;
    }
}

// The events-driven maximum-likelihood tests, enumerated exactly over the binomial split of the
// events (the p-value step of every possible count) against R's enumeration.
TEST_F(SurvivalSimulation, EventsDrivenTestsExactly) {
    struct Case {
        const char* what;
        int testNo;
        std::vector<std::pair<int, int>> groups;
        std::vector<std::pair<int, double>> rows;
        double p;          // share of events in group 1 of the simulated hypothesis
        double rejection;  // R: sum(dbinom(k, 100, p) * (p-value(k) < 0.05))
    };
    const Case cases[] = {
        {"test 37, H1", 37, {{55, 1}, {5, 2}}, {{2, 0.5}, {3, 100}, {4, 1}}, 2.0 / 3, 0.9341},
        {"test 37, H0", 37, {{55, 1}, {5, 2}}, {{2, 0.5}, {3, 100}, {4, 1}}, 0.5, 0.0569},
        // The hazard difference 0.1 on the scale of the count difference d2 - d1: 100 x 0.1 /
        // 1.1 (R: 0.0441; the hazard scale's 0.1 would reject 0.1623).
        {"test 203, null difference 0.1",
         203,
         {{55, 1}, {5, 1}},
         {{2, 0.1}, {3, 0.5}, {4, 0.1}, {5, 100}, {6, 1}},
         0.5 / 1.1,
         0.0441},
    };
    for (const Case& c : cases) {
        DIMGLOB.WinAnalysis[1].WinKind = 0;  // events designs of the maximum-likelihood tests
        StartTest(c.testNo, 2, 2);
        for (const auto& [id, option] : c.groups) DIMGLOB.OptGroupValue[id] = option;
        SELLIST::RedoSetup();
        ListRows();
        for (const auto& [row, v] : c.rows) Type(row, v);
        Inputs in = Params();
        double rejection = 0;
        for (int k = 1; k < 100; ++k) {
            double d1 = k, d2 = 100 - k, p = 1;
            TESTLOGRANK::SimTestPValueMle(d1, d2, in.null, in.lower, in.upper, p);
            if (p < 0.05) rejection += Binomial(k, 100, c.p);
        }
        EXPECT_NEAR(rejection, c.rejection, 1e-4) << c.what;
    }
}

TEST_F(SurvivalSimulation, LogRankPowerBySimulation) {
    // Test 331: 61 + 61 subjects, lambda1 0.5, hazard ratio 0.5, uniform accrual over 2, one
    // analysis at 5, no loss, two-sided 0.05. An independent simulation of 2 x 10^4 replicates
    // with the standard log-rank test gives power 0.9095 (+- 0.002) and 0.0500 under H0; 4,000
    // replicates lie within 0.015 and 0.011 (3 standard errors).
    StartTest(331, 2, 2, {{55, 0}, {8, 2}, {2, 2}});
    ListRows();
    TypeRows(
        {{0, 0.05}, {2, 0.5}, {3, 0.5}, {4, 2}, {5, 0}, {6, 5}, {7, 0}, {8, 1}, {9, 61}, {10, 1}});
    const Inputs in = Params();
    ASSERT_EQ(in.size1, 61);
    const auto run = [&](uint32_t seed) {
        platform::RandomizeSeed(seed);
        int h0 = 0, h1 = 0;
        for (int r = 0; r < 4000; ++r) {
            h0 += Study(in, false, {5}, 0.05) > 0;
            h1 += Study(in, true, {5}, 0.05) > 0;
        }
        return std::pair{h0 / 4000.0, h1 / 4000.0};
    };
    const auto [alpha, power] = run(2024);
    EXPECT_NEAR(power, 0.9095, 0.015);
    EXPECT_NEAR(alpha, 0.050, 0.011);
    EXPECT_EQ(run(2024), std::pair(alpha, power)) << "the same seed repeats the run";

    // Three analyses of one trial: every analysis sees the same subjects, later ones more
    // follow-up; the studies rejecting at 5 with interim looks at 3 and 4 are at least those
    // rejecting at 5 alone, with the same seed.
    platform::RandomizeSeed(11);
    int once = 0, looked = 0;
    for (int r = 0; r < 500; ++r) once += Study(in, true, {5}, 0.05) > 0;
    platform::RandomizeSeed(11);
    for (int r = 0; r < 500; ++r) looked += Study(in, true, {3, 4, 5}, 0.05) > 0;
    EXPECT_GE(looked, once);
}

}  // namespace
