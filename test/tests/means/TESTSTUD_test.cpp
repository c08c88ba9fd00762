#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/tools/roots.hpp>

#include "MeansFixture.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"

namespace {

// ---- Exact references (Boost.Math, used only here)

// Power of the t test with df degrees of freedom and noncentrality ncp at level alpha.
double ExactTPower(int tails, double alpha, double df, double ncp) {
    namespace bm = boost::math;
    const bm::students_t central(df);
    const bm::non_central_t shifted(df, ncp);
    if (tails == 1) return bm::cdf(bm::complement(shifted, bm::quantile(central, 1 - alpha)));
    const double t = bm::quantile(central, 1 - alpha / 2);
    return bm::cdf(bm::complement(shifted, t)) + bm::cdf(shifted, -t);
}

// The per-group size of the two-sided two-sample t test with equal groups (pooled SD sd) that
// reaches `power`, from the exact noncentral t.
double ExactTwoSampleSize(double diff, double sd, double alpha, double power) {
    auto f = [&](double n) {
        return ExactTPower(2, alpha, 2 * n - 2, diff / (sd * std::sqrt(2 / n))) - power;
    };
    std::uintmax_t iterations = 200;
    const auto r = boost::math::tools::toms748_solve(
        f, 2.5, 1e4, boost::math::tools::eps_tolerance<double>(40), iterations);
    return (r.first + r.second) / 2;
}

class TTest : public MeansTest {};

// Unpaired t test, two-sided, alpha 0.05, SD 1, power 0.8, sample size 2 as the ratio 1.
TEST_F(TTest, UnpairedSampleSizeMatchesTheExactNoncentralT) {
    struct Case {
        double diff;
        double published;  // R pwr.t.test(d, power = 0.8)
        double tolerance;  // the required accuracy of the result
    };
    const Case cases[] = {{0.5, 63.76561, 0.1}, {1.0, 16.71477, 0.05}};
    for (const Case& c : cases) {
        StartTest(0, 2, 2);
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));
        TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, c.diff}, {4, 1}, {6, 1}});
        const double n = Solve(5);
        EXPECT_NEAR(n, ExactTwoSampleSize(c.diff, 1, 0.05, 0.8), c.tolerance) << c.diff;
        EXPECT_NEAR(n, c.published, c.tolerance) << c.diff;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TTest, SatterthwaiteDegreesOfFreedomAndPower) {
    // R: a <- 1/20; b <- 4/30; (a + b)^2 / (a^2 / 19 + b^2 / 29) = 45.13947
    const double a = 1.0 / 20, b = 4.0 / 30;
    const double f = TESTSTUD::SatterthwaiteDf(1, 2, 20, 30);
    EXPECT_NEAR(f, 45.139, 5e-4);

    // The unpaired test with the box ticked: SD 1 and 2 (as the value), sizes 20 and 30. Boxes
    // remembered ticked from other analyses (degrees of freedom, groups) change nothing: neither
    // row is listed and the Welch-Satterthwaite degrees of freedom stand.
    const double exact = ExactTPower(2, 0.05, f, 1 / std::sqrt(a + b));
    EXPECT_NEAR(exact, 0.628, 0.0005);
    for (int remembered : {0, 1}) {
        Restart();
        DIMGLOB.CheckValue[0] = DIMGLOB.CheckValue[5] = remembered;
        DIMGLOB.CheckValue[16] = 1;
        DIMGLOB.OptGroupValue[29] = 0;
        DIMGLOB.OptGroupValue[2] = 0;
        StartTest(0, 2, 2);
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 61, 62, 216, 217, 4, 37})) << remembered;
        TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 20}, {7, 30}});
        EXPECT_DOUBLE_EQ(TESTSTUD::Evaluate(), POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 1,
                                                                       std::sqrt(a + b), 0, 0, f));
        EXPECT_NEAR(Solve(1), exact, 0.005) << remembered;
    }
}

// The degrees of freedom the rows give, seen through the power: the residual equals that of the
// t power equation at exactly those degrees of freedom.
TEST_F(TTest, DegreesOfFreedomFromTheCheckBoxes) {
    struct Case {
        const char* what;
        int testNo, samples, check;  // check id ticked
        std::vector<int> ids;        // the rows listed
        std::vector<double> values;  // rows 2.. in order
        double df;                   // expected degrees of freedom
    };
    const Case cases[] = {
        {"paired, degrees of freedom 20, n 10",
         1,
         1,
         0,
         {0, 1, 157, 158, 3, 85, 36},
         {0, 0.5, 1, 10, 20},
         20},
        {"paired, box clear, n 10", 1, 1, -1, {0, 1, 157, 158, 3, 85}, {0, 0.5, 1, 10}, 9},
        {"two samples, k = 4, n1 = 10, n2 = 12",
         0,
         2,
         5,
         {0, 1, 61, 86, 87, 2, 4, 37, 17},
         {0, 0, 0.5, 1, 10, 12, 4},
         42},
        {"two samples, box clear",
         0,
         2,
         -1,
         {0, 1, 61, 86, 87, 2, 4, 37},
         {0, 0, 0.5, 1, 10, 12},
         20},
    };
    for (const Case& c : cases) {
        Restart();
        DIMGLOB.OptGroupValue[1] = 0;  // mean 2 as a value
        DIMGLOB.OptGroupValue[2] = 0;  // sample size 2 as a value
        if (c.check >= 0) DIMGLOB.CheckValue[c.check] = 1;
        StartTest(c.testNo, c.samples, 2);
        ListRows();
        ASSERT_EQ(RowIds(), c.ids) << c.what;
        DIMGLOB.ParValue[0] = 0.05;
        DIMGLOB.ParValue[1] = 0.8;
        for (size_t i = 0; i < c.values.size(); ++i) Type(2 + static_cast<int>(i), c.values[i]);
        const double se = c.samples == 1 ? 1 / std::sqrt(10.0) : std::sqrt(1 / 10.0 + 1 / 12.0);
        EXPECT_DOUBLE_EQ(SELLIST::Evaluate(),
                         POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0.5, se, 0, 0, c.df))
            << c.what;
    }
}

// k groups of n (one sample): (n - 1) k error degrees of freedom.
TEST_F(TTest, OneSampleNumberOfGroups) {
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 1;
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    // The paired test never lists the groups row; an analysis with the box shown does.
    DIMGLOB.NoOfChecks = 2;
    DIMGLOB.CheckId[0] = 0;
    DIMGLOB.CheckId[1] = 5;
    DIMGLOB.CheckValue[5] = 1;
    DIMGLOB.NoOfOptGroups = 1;
    DIMGLOB.OptGroupId[0] = 21;
    TESTSTUD::SetParList();
    EXPECT_EQ(DIMGLOB.LastParPos, 5);  // the paired test: no groups row
    DIMGLOB.TestNo = 0;  // outside the paired test: a plain one-sample list and the groups row
    TESTSTUD::SetParList();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 57, 58, 2, 85, 17}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.5}, {4, 1}, {5, 10}, {6, 3}});
    EXPECT_DOUBLE_EQ(TESTSTUD::Evaluate(), POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0.5,
                                                                   1 / std::sqrt(10.0), 0, 0, 27));
}

// Solving each row of a computed analysis for its own value gives that value back.
TEST_F(TTest, EveryRowSolvesBackToItsValue) {
    struct Case {
        const char* what;
        int testNo, samples, tails;
        bool leftTail;
        int check;                                   // check id ticked, -1 none
        std::vector<std::pair<int, double>> values;  // typed rows
        int sizeRow;                                 // solved first
    };
    const Case cases[] = {
        {"unpaired, defaults", 0, 2, 2, false, -1, {{2, 0}, {3, 0.5}, {4, 1}, {6, 1}}, 5},
        {"unpaired, one-sided left", 0, 2, 1, true, -1, {{2, 0}, {3, -0.4}, {4, 1}, {6, 1.5}}, 5},
        {"unpaired, Welch", 0, 2, 2, false, 16, {{2, 0.1}, {3, 0.8}, {4, 1}, {5, 1.5}, {7, 2}}, 6},
        {"unpaired, equivalence",
         0,
         2,
         3,
         false,
         -1,
         {{2, -0.5}, {3, 0.6}, {4, 0.1}, {5, 1}, {7, 1}},
         6},
        {"paired", 1, 1, 2, false, -1, {{2, 0}, {3, 0.3}, {4, 1}}, 5},
        {"paired, degrees of freedom", 1, 1, 1, false, 0, {{2, 0}, {3, 0.3}, {4, 1}, {6, 60}}, 5},
        {"unpaired, groups", 0, 2, 2, false, 5, {{2, 0}, {3, 0.5}, {4, 1}, {6, 1}, {7, 4}}, 5},
    };
    for (const Case& c : cases) {
        Restart();
        if (c.check >= 0) DIMGLOB.CheckValue[c.check] = 1;
        DIMGLOB.RejectLeftTail = c.leftTail;
        StartTest(c.testNo, c.samples, c.tails);
        ListRows();
        Type(0, 0.05);
        Type(1, 0.8);
        for (const auto& [row, value] : c.values) Type(row, value);
        const double n = Solve(c.sizeRow);
        ASSERT_NE(n, DIMGNRL::kNoSolution) << c.what;
        ASSERT_FALSE(std::isnan(n)) << c.what;
        const std::vector<double> solved(DIMGLOB.ParValue.begin(), DIMGLOB.ParValue.end());
        for (int row = 0; row <= DIMGLOB.LastParPos; ++row) {
            // The groups and degrees-of-freedom rows are counts the power barely depends on
            // near the root; they are not sought back.
            const int id = DIMGLOB.ParId[row];
            if (id == 36 || id == 17) continue;
            const double x = Solve(row);
            EXPECT_NEAR(x, solved[row], 2e-4 * std::max(1.0, std::fabs(solved[row])))
                << c.what << ", row " << row << " (id " << id << ")";
            Type(row, solved[row]);
        }
        EXPECT_TRUE(Messages().empty()) << c.what;
    }
}

// The search for sample size 1 starts at the root of the normal approximation, which lies a
// little below the t test's (within a quarter of it here, for every form of the rows); other
// rows get no start.
TEST_F(TTest, SampleSizeSearchStartsNearTheRoot) {
    struct Case {
        const char* what;
        int testNo, samples, tails;
        bool leftTail;
        int check, sizeForm;                         // check id ticked (-1 none), form of n2
        std::vector<std::pair<int, double>> values;  // typed rows
        int sizeRow;
    };
    const Case cases[] = {
        {"unpaired, ratio", 0, 2, 2, false, -1, 2, {{2, 0}, {3, 0.5}, {4, 1}, {6, 1}}, 5},
        {"unpaired, ratio 3", 0, 2, 2, false, -1, 2, {{2, 0}, {3, 0.5}, {4, 1}, {6, 3}}, 5},
        {"unpaired, difference", 0, 2, 2, false, -1, 1, {{2, 0}, {3, 0.8}, {4, 1}, {6, 10}}, 5},
        {"unpaired, value", 0, 2, 2, false, -1, 0, {{2, 0}, {3, 0.8}, {4, 1}, {6, 60}}, 5},
        {"one-sided left", 0, 2, 1, true, -1, 2, {{2, 0}, {3, -0.4}, {4, 1}, {6, 1.5}}, 5},
        {"Welch", 0, 2, 2, false, 16, 2, {{2, 0.1}, {3, 0.8}, {4, 1}, {5, 1.5}, {7, 2}}, 6},
        {"equivalence", 0, 2, 3, false, -1, 2, {{2, -0.5}, {3, 0.6}, {4, 0.1}, {5, 1}, {7, 1}}, 6},
        {"paired", 1, 1, 2, false, -1, 0, {{2, 0}, {3, 0.3}, {4, 1}}, 5},
        {"paired, equivalence", 1, 1, 3, false, -1, 0, {{2, -0.4}, {3, 0.4}, {4, 0}, {5, 1}}, 6},
    };
    for (const Case& c : cases) {
        Restart();
        if (c.check >= 0) DIMGLOB.CheckValue[c.check] = 1;
        DIMGLOB.OptGroupValue[2] = c.sizeForm;
        DIMGLOB.RejectLeftTail = c.leftTail;
        StartTest(c.testNo, c.samples, c.tails);
        ListRows();
        if (c.samples == 2) {
            ASSERT_EQ(DIMGLOB.SampleSize2Form, c.sizeForm) << c.what;
        }
        Type(0, 0.05);
        Type(1, 0.8);
        for (const auto& [row, value] : c.values) Type(row, value);
        Interval(c.sizeRow);
        const double start = CHECKSEARCH::TakeSearchStart();
        const double n = Solve(c.sizeRow);
        ASSERT_NE(n, DIMGNRL::kNoSolution) << c.what;
        EXPECT_NEAR(start / n, 1, 0.25) << c.what << ": start " << start << ", root " << n;
        Interval(c.sizeRow - 1);  // the standard deviation: no start
        EXPECT_TRUE(std::isnan(CHECKSEARCH::TakeSearchStart())) << c.what;
    }
}

TEST_F(TTest, PairedTestShowsOneCheckBoxAndItsRow) {
    StartTest(1, 2, 2);
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);  // preset to one sample
    ASSERT_EQ(DIMGLOB.NoOfChecks, 1);
    EXPECT_EQ(DIMGLOB.CheckId[0], 0);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 157, 158, 3, 85}));
    DIMGLOB.CheckValue[0] = 1;
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 157, 158, 3, 85, 36}));
    // Equivalence moves the row one position down.
    DIMGLOB.NoOfTails = 3;
    StartTest(1, 1, 3);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 6, 7, 158, 3, 85, 36}));
}

TEST_F(TTest, MonteCarloWindowOffersOnlyTheWelchBox) {
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.WinAnalysis[1].WinKind = 3;
    DIMGLOB.CurWin = 1;
    DIMGLOB.CheckValue[0] = 1;
    DIMGLOB.CheckValue[5] = 1;
    StartTest(1, 1, 2);
    EXPECT_EQ(DIMGLOB.NoOfChecks, 0);  // paired: no box at all
    StartTest(0, 2, 2);
    ASSERT_EQ(DIMGLOB.NoOfChecks, 3);
    EXPECT_FALSE(panel().chkCheck[0].Enabled());
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    EXPECT_TRUE(panel().chkCheck[2].Enabled());
    EXPECT_EQ(DIMGLOB.CheckValue[0], 0);
    EXPECT_EQ(DIMGLOB.CheckValue[5], 0);
}

// The Welch box ticked on the panel adds the form of SD 2 (shape 2); cleared again, the panel is
// back to two groups and the form chosen for SD 2 stays remembered.
TEST_F(TTest, WelchBoxSwitchesTheOptionGroups) {
    struct Case {
        int testNo;
        std::vector<int> clear, ticked;
    };
    const Case cases[] = {{0, {1, 2}, {1, 29, 2}}, {75, {10, 2}, {10, 31, 2}}};
    for (const Case& c : cases) {
        Restart();
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = c.testNo;
        DIMGLOB.NoOfTails = 2;
        TESTSTUD::Setup();
        EXPECT_EQ(GroupIds(), c.clear);
        panel().chkCheck[2].SetValue(platform::vbChecked);
        TESTSTUD::UpdateOptions();
        EXPECT_EQ(GroupIds(), c.ticked);
        EXPECT_TRUE(panel().fraIntPar[2].Visible());
        EXPECT_EQ(panel().optIntPar1[2].Caption(),
                  c.testNo == 0 ? "StdDev2/StdDev1" : "Shape2/Shape1");
        EXPECT_TRUE(panel().optIntPar1[2].Value());  // the remembered (default) form: ratio
        EXPECT_EQ(panel().optIntPar0[2].Visible(), c.testNo == 0);
        DIMGLOB.OptGroupValue[c.ticked[1]] = 1;
        panel().chkCheck[2].SetValue(platform::vbUnchecked);
        TESTSTUD::UpdateOptions();
        EXPECT_EQ(GroupIds(), c.clear);
        EXPECT_FALSE(panel().fraIntPar[2].Visible());
        EXPECT_EQ(panel().optIntPar1[0].Caption(), "Sample Size 2");
        EXPECT_TRUE(panel().optIntPar1[2].Value());  // sample size 2 as a ratio
        EXPECT_EQ(DIMGLOB.OptGroupValue[c.ticked[1]], 1);
    }
}

TEST_F(TTest, RatioOfMediansWorksOnTheLogScale) {
    // Lognormal two-sample t test, H0 ratio 1, medians 2 and 3: d = ln 3 - ln 2.
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 75;
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.OptGroupValue[10] = 0;  // medians as values
    DIMGLOB.OptGroupValue[2] = 0;
    TESTSTUD::Setup();
    TESTSTUD::SetParList();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 93, 94, 95, 27, 4, 37}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 1}, {3, 2}, {4, 3}, {5, 0.4}, {6, 15}, {7, 15}});
    const double se = 0.4 * std::sqrt(2 / 15.0);
    EXPECT_DOUBLE_EQ(TESTSTUD::Evaluate(),
                     POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), std::log(3.0) - std::log(2.0),
                                             se, 0, 0, 28));
}

TEST_F(TTest, EquivalencePassesTheTrueValueOnlyThroughTheLimits) {
    StartTest(0, 2, 3);
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 6, 7, 62, 2, 4, 5}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, -0.5}, {3, 0.6}, {4, 0.1}, {5, 1}, {6, 40}, {7, 1}});
    const double se = std::sqrt(2 / 40.0);
    EXPECT_DOUBLE_EQ(TESTSTUD::Evaluate(),
                     POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, se, 0.6, 0.5, 78));
}

}  // namespace
