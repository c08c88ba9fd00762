// The events formulas of the log-rank test (Schoenfeld, test 200; Freedman, test 36), the
// non-inferiority log-rank test (201) and Cox regression with one covariate (38 continuous, 39
// binary). References: the closed forms as published (R, with qnorm and uniroot):
//   Schoenfeld D = 4 (z(1 - a/2) + z(1 - b))^2 / ln(HR)^2,
//   Freedman   D = (z(1 - a/2) + z(1 - b))^2 (1 + HR)^2 / (HR - 1)^2,
//   Cox        D = (z(1 - a/2) + z(1 - b))^2 / (beta^2 sigma^2 (1 - R^2)),
//   non-inferiority: Phi(((M - 1) sqrt(D q (1 - q)) - sqrt(M) z) / ((1 - q) + q M)) = power,
//     q the share of group 2 (the score of the log-rank statistic for hazard ratio M).

#include <boost/math/distributions/normal.hpp>

#include "SurvivalFixture.h"

namespace {

class EventsFormulas : public SurvivalTest {};

TEST_F(EventsFormulas, SchoenfeldAndFreedman) {
    struct Case {
        int testNo;
        double events;  // R (header): HR 0.5, ratio 1, two-sided 0.05, power 0.9
        double at, power;
    };
    const Case cases[] = {{200, 87.4793, 88, 0.90168}, {36, 94.5668, 95, 0.90130}};
    for (const Case& c : cases) {
        StartTest(c.testNo, 2, 2, {{55, 1}}, {33});
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 99, 5}));
        TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 80}, {4, 1}});
        EXPECT_NEAR(Solve(3) / c.events, 1, 1e-3) << c.testNo;
        Type(3, c.at);
        EXPECT_NEAR(Power(), c.power, 5e-4) << c.testNo;
    }
    // Sample-size form: survival proportion 1 0.5, hazard ratio 0.5 (proportion 2 0.5^0.5 =
    // 0.7071), no drop-outs, ratio 1. R: 87.4793 / (1 - (0.5 + 0.70711) / 2) = 220.6585; Freedman
    // 94.5668 / ((0.5 + 0.29289) / 2) = 238.5360.
    for (const auto& [testNo, total] : {std::pair{200, 220.6585}, std::pair{36, 238.5360}}) {
        StartTest(testNo, 2, 2, {{55, 0}}, {33, 35});
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 353, 264, 348, 320, 5}));
        TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 0.5}, {4, 0}, {6, 1}});
        EXPECT_NEAR(Solve(5) / total, 1, 1e-3) << testNo;
        // The same through survival proportion 2 as a value.
        StartTest(testNo, 2, 2, {{55, 0}, {12, 0}}, {35});
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 353, 354, 348, 320, 5}));
        TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, std::sqrt(0.5)}, {4, 0}, {6, 1}});
        EXPECT_NEAR(Solve(5) / total, 1, 1e-3) << testNo;
    }
}

TEST_F(EventsFormulas, NoEffectGivesTheLevel) {
    struct Case {
        int testNo;
        std::vector<int> boxes;
        std::vector<std::pair<int, double>> rows;
    };
    const Case cases[] = {
        {200, {33}, {{2, 1}, {3, 100}, {4, 1}}},  // HR 1
        {36, {33}, {{2, 1}, {3, 100}, {4, 1}}},
        {200, {}, {{2, 0.4}, {3, 0.4}, {4, 100}, {5, 1}}},  // equal proportions
        {36, {}, {{2, 0.4}, {3, 0.4}, {4, 100}, {5, 2}}},
        {201, {}, {{2, 1}, {3, 100}, {4, 1}}},         // margin 1
        {38, {4}, {{2, 0}, {3, 1}, {4, 0}, {5, 50}}},  // coefficient 0
        {39, {4}, {{2, 0}, {3, 0.5}, {4, 0.3}, {5, 50}}},
    };
    for (const Case& c : cases) {
        for (const int tails : {1, 2}) {
            for (const bool left : {false, true}) {
                if (c.testNo == 201 && tails == 2) continue;  // always one-sided
                UntickBoxes();
                DIMGLOB.OptGroupValue[55] = 1;
                DIMGLOB.OptGroupValue[12] = 0;
                DIMGLOB.OptGroupValue[57] = 0;
                StartTest(c.testNo, c.testNo >= 38 && c.testNo <= 39 ? 1 : 2, tails, {}, c.boxes);
                ListRows();
                DIMGLOB.RejectLeftTail = left;
                for (const auto& [row, v] : c.rows) Type(row, v);
                Type(0, 0.05);
                EXPECT_NEAR(Power(), 0.05, 2e-4) << c.testNo << " " << tails << " " << left;
            }
        }
    }
}

TEST_F(EventsFormulas, NonInferiority) {
    StartTest(201, 2, 1, {{55, 1}});
    EXPECT_EQ(DIMGLOB.NoOfTails, 1);
    EXPECT_FALSE(panel().optTails[1].Enabled());
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 350, 99, 5}));
    TypeRows({{0, 0.025}, {1, 0.8}, {2, 1.3}, {3, 400}, {4, 1}});
    EXPECT_NEAR(Solve(3) / 455.8416, 1, 1e-3);  // R uniroot (header)
    // Unequal allocation: the larger group 2 (r = 2) needs more events than the larger group 1
    // (r = 0.5). R uniroot (header): 526.3871, 499.4336. R simulations of the log-rank score
    // statistic for hazard ratio M under equal hazards (U = sum(d2 - M n2 / (n1 + M n2)),
    // V = sum(M n1 n2 / (n1 + M n2)^2) over the first D events of 2 D subjects, rejected where
    // U / sqrt(V) < -qnorm(0.975); set.seed(201)): M 1.5, D 200, 1e5 trials: power 0.7625 (se
    // 0.0013) with r = 2 and 0.7809 with r = 0.5, where the formula gives 0.7574 and 0.7876;
    // M 1.25, D 800, 4e4 trials: 0.7735 (se 0.0021) with r = 3 and 0.7895 with r = 1/3, formula
    // 0.7683 and 0.7937. (The denominator M (1 - q) + q swaps each pair.)
    for (const auto& [r, events] : {std::pair{2.0, 526.3871}, std::pair{0.5, 499.4336}}) {
        Type(4, r);
        EXPECT_NEAR(Solve(3) / events, 1, 1e-3) << r;
    }
    // From a sample size: lambda1 0.5, uniform accrual over 2, study time 5: P = 0.858955 (R),
    // N = 455.8416 / P = 530.6932.
    StartTest(201, 2, 1, {{55, 0}}, {35});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 9, 350, 10, 11, 320, 5}));
    TypeRows({{0, 0.025}, {1, 0.8}, {2, 0.5}, {3, 1.3}, {4, 2}, {5, 5}, {7, 1}});
    EXPECT_NEAR(Solve(6) / 530.6932, 1, 1e-3);
    // The accrual time must not exceed the study time.
    Type(4, 6);
    ClearMessages();
    EXPECT_TRUE(std::isnan(Solve(6)));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Accrual Time Has To Be Less Than or Equal to 5."});
}

TEST_F(EventsFormulas, TotalSizeBoxFromTheStoredAnalysis) {
    // "&Total Sample Size" ticked in the analysis (as a file restores it) without a click on the
    // panel: its total and ratio rows are read as such.
    for (const int testNo : {200, 201}) {
        StartTest(testNo, 2, 1, {{55, 0}});
        DIMGLOB.CheckValue[35] = 1;
        ListRows();
        EXPECT_EQ(DIMGLOB.ParId[testNo == 200 ? 5 : 6], 320) << testNo;
    }
}

TEST_F(EventsFormulas, CoxRegression) {
    StartTest(38, 1, 2, {{57, 0}}, {4});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 204, 2, 25, 99}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 0}, {5, 10}});
    EXPECT_NEAR(Solve(5) / 31.3955, 1, 1e-3);
    StartTest(39, 1, 2, {{57, 1}}, {4});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 259, 25, 99}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 2}, {3, 0.5}, {4, 0.3}, {5, 10}});
    EXPECT_NEAR(Solve(5) / 71.8084, 1, 1e-3);
    // Events from a sample size: the event proportion of group 1 (X1 = 1, HR times the hazard of
    // group 2: 0.3; group 2 1 - 0.7^(1/2)) and from medians 2 and 4 with uniform accrual over 2
    // and study time 5. R: 71.8084 / P.
    StartTest(39, 1, 2, {{57, 1}, {41, 0}});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 259, 25, 8, 85}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 2}, {3, 0.5}, {4, 0.3}, {5, 0.3}});
    EXPECT_NEAR(Solve(6) / 309.9592, 1, 1e-3);
    StartTest(39, 1, 2, {{57, 1}, {42, 0}}, {12});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 259, 25, 10, 11, 94, 85}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 2}, {3, 0.5}, {4, 0.3}, {5, 2}, {6, 5}, {7, 2}});
    EXPECT_NEAR(Solve(8) / 115.5904, 1, 1e-3);
    // The hazard ratio is searched above 1.
    EXPECT_EQ(Interval(2).first, 1);
}

TEST_F(EventsFormulas, CoxBinaryPanel) {
    StartTest(39, 1, 2, {{41, 2}});
    EXPECT_EQ(GroupIds(), (std::vector<int>{57, 41}));
    EXPECT_TRUE(panel().chkCheck[1].Enabled());
    panel().chkCheck[0].UserClick();  // "&Number of Events"
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 1);
    EXPECT_FALSE(panel().fraIntPar[1].Visible());
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    panel().chkCheck[0].UserClick();
    EXPECT_EQ(GroupIds(), (std::vector<int>{57, 41}));
    EXPECT_TRUE(panel().fraIntPar[1].Visible());
    // "&Medians": group 42 with its own choice, whatever group 41 showed (the same options give
    // the same rows, however they were reached), and no third button.
    panel().chkCheck[1].UserClick();
    EXPECT_EQ(GroupIds(), (std::vector<int>{57, 42}));
    EXPECT_FALSE(panel().optIntPar1[2].Visible());
    EXPECT_TRUE(panel().optIntPar1[0].Value());
    EXPECT_EQ(panel().optIntPar1[1].Caption(), "Median 2");
    // A third choice group 42 holds (from a file) is "Median 2".
    panel().chkCheck[1].UserClick();
    DIMGLOB.OptGroupValue[42] = 2;
    panel().chkCheck[1].UserClick();
    EXPECT_TRUE(panel().optIntPar1[1].Value());
}

TEST_F(EventsFormulas, NonParametricPanel) {
    struct Case {
        int kind;
        std::vector<int> ticked;
        std::vector<int> groups, checks;
    };
    const Case cases[] = {
        {0, {}, {55, 12, 2}, {33, 35}}, {0, {33}, {55, 2}, {33, 35}}, {0, {35}, {55, 12}, {33, 35}},
        {0, {33, 35}, {55}, {33, 35}},  {1, {}, {55, 12}, {33}},      {1, {33}, {55}, {33}},
    };
    for (const Case& c : cases) {
        UntickBoxes();
        StartTest(200, 2, 2, {{55, c.kind}}, c.ticked);
        EXPECT_EQ(GroupIds(), c.groups) << c.kind << " " << c.ticked.size();
        EXPECT_EQ(CheckIds(), c.checks) << c.kind << " " << c.ticked.size();
    }
    // "Time at Risk" is not offered: a stored choice of it becomes "Number of Events".
    StartTest(36, 2, 2, {{55, 2}});
    EXPECT_EQ(DIMGLOB.OptGroupValue[55], 1);
    EXPECT_FALSE(panel().optIntPar0[2].Visible());
}

}  // namespace
