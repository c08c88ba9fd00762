// The life-table power engine and the interval grid of the life-table test, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SurvivalFixture.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"

namespace {

TEST(LifeTableGrid, IntervalsReachTheStudyTime) {
    // clang-format off
    struct Case { double T, L; int m; double last, lastStart; };
    const Case cases[] = {  // the smallest k with k L >= T, at most 500 (the decided grid)
        {5, 1, 5, 5, 4}, {5.4, 1, 6, 5.4, 5}, {5.6, 1, 6, 5.6, 5}, {4.5, 1, 5, 4.5, 4},
        {5, 0.3, 17, 5, 4.8}, {0.4, 1, 1, 0.4, 0}, {1.5, 0.1, 15, 1.5, 1.4},
        {100, 0.1, 500, 100, 99.8},  // widened to 500 intervals of 0.2
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(TESTLIFETABLE::IntervalCount(c.T, c.L), c.m) << c.T << " " << c.L;
        ASSERT_EQ(TESTLIFETABLE::BuildIntervalGrid(c.T, c.L), c.m);
        const auto& t = TESTLIFETABLE::state().IntervalEnds;
        ASSERT_EQ(t.size(), static_cast<size_t>(c.m) + 2);
        EXPECT_EQ(t[1], 0);
        EXPECT_EQ(t[static_cast<size_t>(c.m) + 1], c.last) << c.T;
        EXPECT_NEAR(t[static_cast<size_t>(c.m)], c.lastStart, 1e-9) << c.T;
    }
}

// Per-interval probabilities of exponential laws on a grid of ends.
struct Design {
    std::vector<double> t, q1, q2, w1, w2;
    Design(std::vector<double> ends, double h1, double h2, double e1, double e2) : t(ends) {
        const size_t m = t.size() - 2;
        for (auto* v : {&q1, &q2, &w1, &w2}) v->assign(m + 1, 0.0);
        for (size_t i = 1; i <= m; ++i) {
            const double d = t[i + 1] - t[i];
            q1[i] = 1 - std::exp(-h1 * d);
            q2[i] = 1 - std::exp(-h2 * d);
            w1[i] = 1 - std::exp(-e1 * d);
            w2[i] = 1 - std::exp(-e2 * d);
        }
    }
    double Power(double n1, double n2, double T0, double T) const {
        return TESTLIFETABLEPWEXP::LifeTablePower(n1, n2, T0, T, t, q1, q2, w1, w2) +
               DIMGLOB.ParValue[1];
    }
};

class LifeTableEngine : public SurvivalTest {};

TEST_F(LifeTableEngine, EqualGroupsHaveTheLevelAsPower) {
    const Design same({0, 0, 1, 2, 3, 4, 5}, 0.5, 0.5, 0.1, 0.1);
    DIMGLOB.ParValue[0] = 0.05;
    DIMGLOB.ParValue[1] = 0.9;
    for (int tails : {1, 2}) {
        DIMGLOB.NoOfTails = tails;
        // The level itself: the normal quantile is exact.
        EXPECT_NEAR(same.Power(40, 60, 2, 5), 0.05, 1e-12) << tails;
    }
}

TEST_F(LifeTableEngine, WalkAgainstAnIndependentImplementation) {
    // R (the walk re-implemented from its definition, two-sided 0.05 normal power with qnorm):
    // hazards 0.5 and 0.25, no loss, accrual 2, analysis 5, grid of length 1 -> 0.7400639427 at 40
    // per group; analysis 2 with accrual 2 (every interval beyond D = 0) -> 0.3799817244; the last
    // interval starting at the analysis time (ends 0..5, 6 with T 5) adds nothing.
    DIMGLOB.ParValue[0] = 0.05;
    DIMGLOB.ParValue[1] = 0.9;
    DIMGLOB.NoOfTails = 2;
    const Design d({0, 0, 1, 2, 3, 4, 5}, 0.5, 0.25, 0, 0);
    EXPECT_NEAR(d.Power(40, 40, 2, 5), 0.7400639427, 1e-9);
    const Design early({0, 0, 1, 2}, 0.5, 0.25, 0, 0);
    EXPECT_NEAR(early.Power(40, 40, 2, 2), 0.3799817244, 1e-9);
    const Design beyond({0, 0, 1, 2, 3, 4, 5, 6}, 0.5, 0.25, 0, 0);
    EXPECT_EQ(beyond.Power(40, 40, 2, 5), d.Power(40, 40, 2, 5));
    // Only both groups at or below one at risk skip an interval.
    EXPECT_GT(std::fabs(d.Power(0.5, 40, 2, 5) - 0.05), 1e-4);
    // Nobody at risk anywhere: no power, the no-solution residual.
    EXPECT_EQ(TESTLIFETABLEPWEXP::LifeTablePower(0.5, 0.5, 2, 5, d.t, d.q1, d.q2, d.w1, d.w2),
              99999);
}

class LifeTableTest : public SurvivalTest {};

TEST_F(LifeTableTest, SimulatedTrialsOfTheDesign) {
    // Total 61 with ratio 1: 30.5 rounds to even, 30 and 31. Incidences 0.5 and 0.5 x 0.5 are the
    // hazards ln 2 and -ln 0.75 (mean survival 1.44270 and 3.47606), their mean the H0 hazard
    // (mean 2 / (ln 2 - ln 0.75) = 2.039091); loss incidence 0.1 the hazard 0.10536.
    StartTest(26, 2, 2, {{7, 2}, {30, 2}}, {3, 35});
    ListRows();
    TypeRows({{0, 0.05},
              {1, 0.9},
              {2, 0.5},
              {3, 0.5},
              {4, 2},
              {5, 5.4},
              {6, 1},
              {7, 0.1},
              {8, 1},
              {9, 61},
              {10, 1}});
    int n1 = 0, n2 = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, loss1 = 0, loss2 = 0, accrual = 0, rate = 1;
    double length = 0;
    TESTLIFETABLE::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, loss1, loss2, accrual, rate, length);
    EXPECT_EQ(n1, 30);
    EXPECT_EQ(n2, 31);
    EXPECT_NEAR(h1m1, 1.442695, 1e-5);
    EXPECT_NEAR(h1m2, 3.476059, 1e-5);
    EXPECT_NEAR(h0m1, 2.039091, 1e-5);
    EXPECT_EQ(h0m1, h0m2);
    EXPECT_NEAR(loss1, 0.1053605, 1e-6);
    EXPECT_EQ(loss1, loss2);
    EXPECT_EQ(accrual, 2);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(TESTLIFETABLE::state().NIntervals, 6);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 2);
    ASSERT_TRUE(TESTLIFETABLE::DistrParams());
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], h1m1);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], h1m2);
}

// The group sizes of the simulated trials, by the one rule of the life-table designs under
// exponential and under Weibull laws: a total split by its ratio, group 1 rounded with halves to
// the even neighbour (R: round(c(30.5, 40.5)) gives 30 40), group 2 the rest; otherwise each row
// rounded, group 2 in its form against group 1's count. A size no count can be (below 0, beyond
// 2e9, not a number) is no trial size: 0.
TEST_F(LifeTableTest, SimulatedGroupSizesAreCounts) {
    struct Case {
        bool total;
        int form;  // of group 2's size: 0 the size, 1 the difference, 2 the ratio
        double row1, row2;
        int n1, n2;
    };
    const Case cases[] = {
        {true, 2, 61, 1, 30, 31},   {true, 2, 100, 3, 25, 75},
        {false, 1, 31, -40, 31, 0}, {false, 2, 40.5, 1.5, 40, 60},
        {false, 2, 3e9, 1, 0, 0},   {false, 0, std::nan(""), 20, 0, 20},
        {true, 2, -12, 1, 0, 0},
    };
    struct Layout {
        int testNo;
        int sizeRow;
    };
    for (const Layout layout : {Layout{26, 9}, Layout{28, 10}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "test " << layout.testNo << ", sizes " << c.row1
                                              << " and " << c.row2 << " in form " << c.form);
            std::vector<int> ticked;
            if (c.total) ticked.push_back(35);
            StartTest(layout.testNo, 2, 2, {{16, 1}, {8, 2}, {7, 2}, {30, 2}, {2, c.form}}, ticked);
            ListRows();
            TypeRows({{layout.sizeRow, c.row1}, {layout.sizeRow + 1, c.row2}});
            int n1 = -1, n2 = -1;
            double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, l1 = 0, l2 = 0, accrual = 0, rate = 0;
            double length = 0;
            if (layout.testNo == 26)
                TESTLIFETABLE::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, l1, l2, accrual, rate,
                                         length);
            else
                TESTLIFETABLEWEIB::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, l1, l2, accrual, rate,
                                             length);
            EXPECT_EQ(n1, c.n1);
            EXPECT_EQ(n2, c.n2);
        }
    }
}

TEST(LifeTableStatistic, HandCheckedCases) {
    // Grid 0, 1, 2 and an open end. Group 1: deaths 0.5, 1.5, 2.5, withdrawn 0.8, 1.2; group 2:
    // deaths 0.3, 0.7, 1.1, 1.9, withdrawn 3.0. At risk 4 (4.5 rounds to even) and 5, then 2 (2.5)
    // and 3; the last interval has one at risk (1 and 0.5 -> 0) and adds nothing. By hand:
    // S = (1 - 3/9 x 4) + (1 - 3/5 x 2) = -0.53333, V = 5/81/8 x 4 x 3 x 6 + 3/25/4 x 2 x 3 x 2
    // = 0.91556, statistic 0.53333 / sqrt(0.91556) = 0.55739.
    const std::vector<double> ends{0, 0, 1, 2, 99999};
    // clang-format off
    const std::vector<double> time{0, 0.5, 0.8, 1.2, 1.5, 2.5, 0.3, 0.7, 1.1, 1.9, 3.0};
    const std::vector<double> group{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    const std::vector<int> status{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    // clang-format on
    EXPECT_NEAR(TESTLIFETABLE::LifeTableStatistic(time, group, status, ends, 3), 0.55739, 1e-5);
    // Starts of unequal width (searched, not divided) that bin every observation alike.
    EXPECT_NEAR(TESTLIFETABLE::LifeTableStatistic(time, group, status, {0, 0, 1, 2.001, 99999}, 3),
                0.55739, 1e-5);
    // The groups swapped: the sign turns.
    std::vector<double> swapped(group);
    for (size_t i = 1; i < swapped.size(); ++i) swapped[i] = 3 - group[i];
    EXPECT_NEAR(TESTLIFETABLE::LifeTableStatistic(time, swapped, status, ends, 3), -0.55739, 1e-5);
    // An observation at an interval start belongs to that interval: group 1's death at 1.0
    // instead of 0.5 moves it into the second interval. By hand: at risk 4 (one withdrawal of 5)
    // and 5 with 2 deaths in group 2: S = -2/9 x 4, V = 5/81/8 x 4 x 2 x 7; then 4 (3.5 rounds to
    // even) and 3 with 2 + 2 deaths: S += 2 - 4/7 x 4, V += 3/49/6 x 4 x 4 x 3; statistic
    // 1.174603 / sqrt(0.921894) = 1.223349.
    std::vector<double> moved(time);
    moved[1] = 1.0;
    EXPECT_NEAR(TESTLIFETABLE::LifeTableStatistic(moved, group, status, ends, 3), 1.223349, 1e-5);
    // One group only, or nobody: V = 0, statistic 0.
    EXPECT_EQ(
        TESTLIFETABLE::LifeTableStatistic(time, std::vector<double>(11, 1.0), status, ends, 3), 0);
    EXPECT_EQ(TESTLIFETABLE::LifeTableStatistic({0}, {0}, {0}, ends, 3), 0);
}

TEST(LifeTableStatistic, SeenAtTheAnalysis) {
    // Entering exactly at the analysis time 2: left out; an event exactly at it: still followed,
    // with time 2 - entry.
    const std::vector<double> entry{0, 0.5, 2.0, 1.0}, time{0, 1.5, 0.1, 0.5};
    const std::vector<double> group{0, 1, 2, 2};
    const std::vector<int> status{0, 0, 0, 0};
    std::vector<double> keptTime, keptGroup;
    std::vector<int> keptStatus;
    TESTLIFETABLEPWEXP::CensorAtAnalysis(3, 2.0, entry, time, group, status, keptTime, keptGroup,
                                         keptStatus);
    ASSERT_EQ(keptTime.size(), 3u);
    EXPECT_EQ(keptTime[1], 1.5);
    EXPECT_EQ(keptStatus[1], 1);
    EXPECT_EQ(keptTime[2], 0.5);
    EXPECT_EQ(keptStatus[2], 0);
    EXPECT_EQ(keptGroup[2], 2);
}

TEST(LifeTableStatistic, PiecewiseExponentialReplicateStep) {
    // The hand-checked trial of HandCheckedCases, everybody entered at 0 and seen at 10, over the
    // piecewise grid 0, 1, 2 with its open end: 0.55739. Without a grid: 0.
    // clang-format off
    std::vector<double> entry(11, 0.0);
    std::vector<double> time{0, 0.5, 0.8, 1.2, 1.5, 2.5, 0.3, 0.7, 1.1, 1.9, 3.0};
    std::vector<double> group{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    std::vector<int> status{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    // clang-format on
    int n1 = 5, n2 = 5;
    double A = 10, statistic = -1;
    TESTLIFETABLEPWEXP::state().IntervalStarts.clear();
    TESTLIFETABLEPWEXP::state().NIntervals = 0;
    TESTLIFETABLEPWEXP::SimTest(n1, n2, A, entry, time, group, status, statistic);
    EXPECT_EQ(statistic, 0);
    TESTLIFETABLEPWEXP::state().IntervalStarts = {0, 0, 1, 2, 99999};
    TESTLIFETABLEPWEXP::state().NIntervals = 3;
    TESTLIFETABLEPWEXP::SimTest(n1, n2, A, entry, time, group, status, statistic);
    EXPECT_NEAR(statistic, 0.55739, 1e-5);
}

}  // namespace
