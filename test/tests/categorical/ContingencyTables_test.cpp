// The chi-square tests of R x C tables (independence, homogeneity) and the symmetry test of a
// paired C x C table: powers from the noncentral chi-square distribution, the effects derived from
// grids of probabilities, and the simulated symmetry statistic, against R.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CategoricalFixture.h"
#include "model/DIMGLOB.h"

namespace {

constexpr int kHomogeneity = 22, kStuartMaxwell = 105, kIndependence = 110;
// The noncentral chi-square powers; the designed routines agree with R to this.

using Contingency = CategoricalTest;

TEST_F(Contingency, RowListsAtStartUp) {
    struct Case {
        int testNo, samples;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {kIndependence, 1, {0, 1, 250, 334, 335, 85}},
        {kHomogeneity, 3, {0, 1, 240, 201, 17, 4, 151}},
        {kStuartMaxwell, 1, {0, 1, 250, 201, 85}},
    };
    for (const Case& c : cases) {
        StartTest(c.testNo, c.samples, 2);
        ListRows();
        EXPECT_EQ(RowIds(), c.rows) << c.testNo;
        EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    }
}

TEST_F(Contingency, NoncentralChiSquarePowers) {
    struct Case {
        int testNo, samples, effectForm, sizeForm;
        std::vector<std::pair<int, double>> rows;
        double power;
        const char* source;
    };
    // R: 1 - pchisq(qchisq(0.95, df), df, ncp = lambda).
    const Case cases[] = {
        {kIndependence,
         1,
         0,
         0,
         {{2, 0.04}, {3, 2}, {4, 2}, {5, 200}},
         0.8074304194,
         "lambda 8, df 1"},
        {kHomogeneity,
         3,
         0,
         0,
         {{2, 0.2}, {3, 4}, {4, 3}, {5, 50}, {6, 50}},
         0.4028301279,
         "form 0: lambda 0.04 x 150 = 6, df 6"},
        {kHomogeneity,
         3,
         2,
         0,
         {{2, 0.2}, {3, 4}, {4, 4}, {5, 20}, {6, 40}},
         0.1602738045,
         "form 2, n1 20 < nk 40: lambda 2.742857, df 9"},
        {kHomogeneity,
         3,
         2,
         0,
         {{2, 0.2}, {3, 4}, {4, 4}, {5, 40}, {6, 20}},
         0.1514206474,
         "form 2, n1 40 > nk 20: lambda 2.56, df 9"},
        {kHomogeneity,
         3,
         1,
         2,
         {{2, 0.2}, {3, 4}, {4, 2}, {5, 50}, {6, 1}},
         0.3585335440,
         "form 1, R 2: lambda 0.04 x 4 x 50 x 50 / 100 = 4, df 3"},
        {kHomogeneity,
         3,
         2,
         2,
         {{2, 0.2}, {3, 4}, {4, 2}, {5, 50}, {6, 1}},
         0.3585335440,
         "form 2 equals form 1 when R = 2"},
        {kStuartMaxwell,
         1,
         0,
         0,
         {{2, 0.2}, {3, 3}, {4, 100}},
         0.3585335440,
         "C 3, w 0.2, n 100: lambda 4, df 3"},
    };
    for (const Case& c : cases) {
        DIMGLOB.OptGroupValue[37] = c.effectForm;
        DIMGLOB.OptGroupValue[18] = c.sizeForm;
        StartTest(c.testNo, c.samples, 2);
        ListRows();
        TypeRows({{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kChiTolerance) << c.source;
    }
}

TEST_F(Contingency, SampleSizeOfTheIndependenceTest) {
    // R: the n with 1 - pchisq(qchisq(0.95, 1), 1, ncp = 0.04 n) = 0.8 is 196.2215.
    SetUpRows(kIndependence, 1, 2, {{0, 0.05}, {1, 0.8}, {2, 0.04}, {3, 2}, {4, 2}});
    EXPECT_NEAR(Solve(5), 196.2215, 0.5);
}

TEST_F(Contingency, HomogeneitySizeOfTheOtherGroupsIsRangeChecked) {
    DIMGLOB.OptGroupValue[18] = 1;  // a difference to size 1
    SetUpRows(kHomogeneity, 3, 2, {{0, 0.05}, {2, 0.2}, {3, 3}, {4, 3}, {5, 10}, {6, -8}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    ASSERT_FALSE(Messages().empty());
    Type(6, 0);
    const size_t shown = Messages().size();
    EXPECT_FALSE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(Contingency, IndependenceNoncentralityOfAGrid) {
    Cells({{0.3, 0.2}, {0.2, 0.3}});
    EXPECT_NEAR(TESTCHI2INDEP::NoncentralityOfGrid(2, 2), 0.04, 1e-7);  // 4 x 0.05^2 / 0.25
    // Products of the margins: no departure.
    Cells({{0.12, 0.28}, {0.18, 0.42}});
    EXPECT_NEAR(TESTCHI2INDEP::NoncentralityOfGrid(2, 2), 0, 1e-7);
    // A column of zeros has no expected count: its cells are left out, nothing fails.
    Cells({{0.5, 0}, {0.5, 0}});
    EXPECT_EQ(TESTCHI2INDEP::NoncentralityOfGrid(2, 2), 0);
}

TEST_F(Contingency, HomogeneityEffectOfAGrid) {
    // Equal groups: no effect.
    Cells({{0.2, 0.3, 0.5}, {0.2, 0.3, 0.5}, {0.2, 0.3, 0.5}});
    EXPECT_NEAR(TESTCHI2RXC::EffectOfGrid(3, 3, 1, 1), 0, 1e-7);
    // Group sizes 20 and 40. R: x <- rbind(c(.2,.3,.5), c(.4,.4,.2)); w <- c(20, 40);
    // P <- colSums(w * x) / sum(w); sqrt(sum(w * t((t(x) - P)^2 / P)) / sum(w)) = 0.3152680437.
    Cells({{0.2, 0.3, 0.5}, {0.4, 0.4, 0.2}});
    EXPECT_NEAR(TESTCHI2RXC::EffectOfGrid(2, 3, 20, 40), 0.3152680437, 1e-6);
    // Equal weights of any size are the same as 1 and 1.
    EXPECT_NEAR(TESTCHI2RXC::EffectOfGrid(2, 3, 30, 30), TESTCHI2RXC::EffectOfGrid(2, 3, 1, 1),
                1e-7);
    // Disjoint groups: the effect squared 1 is capped at 0.99999; an empty category adds nothing.
    Cells({{1, 0, 0}, {0, 0, 1}});
    EXPECT_NEAR(TESTCHI2RXC::EffectOfGrid(2, 3, 1, 1), std::sqrt(0.99999), 1e-6);
}

TEST_F(Contingency, SymmetryEffectAndSimulatedStatistic) {
    Cells({{0.2, 0.1, 0.05}, {0.1, 0.2, 0.05}, {0.05, 0.05, 0.2}});
    EXPECT_NEAR(TESTSTUMAX::EffectOfGrid(3), 0, 1e-7);
    Cells({{0.2, 0.2, 0.05}, {0.1, 0.15, 0.05}, {0.05, 0.05, 0.15}});
    EXPECT_NEAR(TESTSTUMAX::EffectOfGrid(3), 0.1825741858, 1e-6);  // sqrt(0.01 / 0.3)
    // R: mcnemar.test(matrix(c(20,12,5, 6,30,9, 3,4,25), 3, byrow = TRUE)), Bowker's test.
    const std::vector<double> counts = {0, 20, 12, 5, 6, 30, 9, 3, 4, 25};
    EXPECT_NEAR(TESTSTUMAX::SymmetryStatistic(counts, 3), 4.423076923, 1e-6);
    // The designed chi-square distribution function is df times an F of 10000 denominator df.
    EXPECT_NEAR(TESTSTUMAX::SymmetryPValue(counts, 3), 0.2192551361, 1e-4);
    // No discordant pair: statistic 0, p 1.
    const std::vector<double> diagonal = {0, 5, 0, 0, 0, 5, 0, 0, 0, 5};
    EXPECT_EQ(TESTSTUMAX::SymmetryPValue(diagonal, 3), 1);
}

// ---------------------------------------------------------------------------------------------
// As a user drives them

TEST_F(CategoricalProgram, IndependenceFromItsGrid) {
    StartFromMenu("mnuChi2", 3);
    EXPECT_EQ(DIMGLOB.TestNo, kIndependence);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 250, 334, 335, 85}));
    TypeRows({"0.05", "", "", "2", "2", "200"});
    // A cell outside [0, 1] is refused and cleared; a column of zeros gives 0 without failure.
    platform::ModalScript refused;
    refused.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of H1: Non-centrality Parameter");
        TypeCell("1.5");
        EXPECT_EQ(grid().txtText.Text(), "");
        Fill({{"0.5", "0"}, {"0.5", "0"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(refused.Shown().size(), 1u);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().front(), "Proportion in Cell  (1, 1)  Must Be >= 0 and <= 1.");
    EXPECT_NEAR(platform::Val(Shown(2)), 0, 1e-9);

    // The grid opens on the stored table; the last cell completes the table to 1.
    platform::ModalScript script;
    script.Then(Fill({{"0.3", "0.2"}, {"0.2", ""}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.04, 1e-6);
    EXPECT_NEAR(Compute(1), 0.8074304194, kChiTolerance);  // R, lambda 8, df 1

    // Eleven categories open no grid.
    TypeInto(3, "11");
    platform::ModalScript none;
    window().txtParValue[2].UserDblClick();
    EXPECT_TRUE(none.Shown().empty());
}

TEST_F(CategoricalProgram, HomogeneityFromItsGrid) {
    StartFromMenu("mnuChi2", 2);
    EXPECT_EQ(DIMGLOB.TestNo, kHomogeneity);
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 240, 201, 17, 4, 151}));
    // Sizes 20 and 2 x 20: the grid's rows weighed 20 and 40.
    TypeRows({"0.05", "", "", "3", "2", "20", "2"});
    platform::ModalScript script;
    // The last cell of each row completes the row to 1.
    script.Then(Fill({{"0.2", "0.3", ""}, {"0.4", "0.4", ""}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.3152680437, 1e-5);  // R, as in the role test
    // R: 1 - pchisq(qchisq(0.95, 2), 2, ncp = 0.3152680437^2 * 60) = 0.5812706903.
    EXPECT_NEAR(Compute(1), 0.5812706903, kChiTolerance);
}

TEST_F(CategoricalProgram, SymmetryFromItsGrid) {
    StartFromMenu("mnuTest", 90);
    EXPECT_EQ(DIMGLOB.TestNo, kStuartMaxwell);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 250, 201, 85}));
    TypeRows({"0.05", "", "", "3", "100"});
    platform::ModalScript script;
    script.Then(Fill({{"0.2", "0.2", "0.05"}, {"0.1", "0.15", "0.05"}, {"0.05", "0.05", ""}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.1825741858, 1e-5);
    // R: 1 - pchisq(qchisq(0.95, 3), 3, ncp = 100 / 30) = 0.3026263383.
    EXPECT_NEAR(Compute(1), 0.3026263383, kChiTolerance);
}

// The summary states the null hypothesis of the test computed: Bowker's test of a symmetric table,
// not the marginal homogeneity the Stuart-Maxwell statistic tests.
TEST_F(CategoricalProgram, SymmetrySummaryStatesASymmetricTable) {
    StartFromMenu("mnuTest", 90);
    Accept();
    TypeRows({"0.05", "0.8", "0.2", "3", "100"});
    EXPECT_EQ(ComputeText(4), "272.56");
    const std::string s = Statement();
    EXPECT_NE(s.find("the null hypothesis H0: non-centrality parameter = 0 (symmetric table) "
                     "against the alternative hypothesis H1: non-centrality parameter = 0.2."),
              std::string::npos)
        << s;
    EXPECT_EQ(s.find("marginal"), std::string::npos) << s;
}

}  // namespace
