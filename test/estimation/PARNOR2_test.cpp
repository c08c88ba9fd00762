// The bivariate normal distribution parameters through the program: the procedures each item
// offers, the rows, the criteria solved for their open row against R, the refusals, the simulated
// statistics of a sample of pairs against R, the pair generator, and simulated tests and
// intervals in a Monte Carlo window.
#include "estimation/PARNOR2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "dispatch/SELLIST_Simulation.h"
#include "estimation/PARNOR2CORREL.h"
#include "estimation/PARNOR2REGRESS.h"
#include "estimation/PARNOR2SD.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"

namespace {

class ParNor2 : public EstimationProgram {
  protected:
    static double EvaluateWith(const std::vector<double>& values) {
        return EvaluateRows(&PARNOR2::Evaluate, values);
    }
    static bool Offered(int procedure) { return panel().optProcedure[procedure].Enabled(); }

    // Row 2 solved at the power shown from each value held: the root given beside it, no message.
    struct HeldRoot {
        const char* held;
        double root;
    };
    void ExpectRootsFromHeld(const std::string& power, const std::vector<HeldRoot>& cases,
                             double tolerance, const std::string& what) {
        for (const HeldRoot& c : cases) {
            TypeInto(1, power);
            TypeInto(2, c.held);
            EXPECT_NEAR(Compute(2), c.root, tolerance) << what << " from " << c.held;
            EXPECT_TRUE(Prompts().empty())
                << what << " from " << c.held << ": " << Prompts().front();
            boxes.Clear();
        }
    }
};

TEST_F(ParNor2, ProceduresOfEachItem) {
    Open(kBivariate, {kTest, 1, 1, 2});
    EXPECT_TRUE(Offered(kTest));
    EXPECT_FALSE(Offered(kPointEstimate));
    EXPECT_FALSE(Offered(kInterval));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Std.Dev.2 / Std.Dev.1");
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 114, 115, 220, 14}));
    Open(kBivariate, {kInterval, 2, 1, 2});
    EXPECT_FALSE(Offered(kPointEstimate));
    EXPECT_TRUE(Offered(kInterval));
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 220, 14}));
    Open(kBivariate, {kTest, 0, 1, 2});
    EXPECT_TRUE(Offered(kTest) && Offered(kPointEstimate) && Offered(kInterval));
    EXPECT_FALSE(panel().optSamples[1].Enabled());
    // A new analysis enters the second standard deviation as a ratio to the first, 1.
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 157, 158, 216, 219, 220, 85}));
    EXPECT_EQ(window().cmdParLabel[5].Caption(), "Std.&Dev. 2 / Std.Dev. 1");
    EXPECT_EQ(platform::Val(Shown(5)), 1);
}

TEST_F(ParNor2, MeanDifference) {
    // Paired t test, n 20, mean difference 0.5, SD of the differences 1 (s1 = s2 = 1, rho 0.5),
    // two-sided 0.05. R: power.t.test(n = 20, delta = 0.5, sd = 1, type = "paired") 0.5645.
    Open(kBivariate, {kTest, 0, 1, 2});
    TypeRowsFromTop({"0.05", "", "0", "0.5", "1", "1", "0.5", "20"});
    EXPECT_NEAR(Compute(1), 0.5645, 0.005);
    // Point estimate, E 0.2, two-sided, the SD of the differences estimated from the pairs (the
    // normal quantile gave (qnorm(0.975) / 0.2)^2 = 96.04). R:
    // uniroot(function(n) qt(0.975, n - 1) / sqrt(n) - 0.2, c(3, 1000))$root = 98.46626.
    Open(kBivariate, {kPointEstimate, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 216, 219, 220, 85}));
    TypeRowsFromTop({"0.05", "0.2", "1", "1", "0.5", "30"});
    EXPECT_NEAR(Compute(5), 98.46626, 0.05);
    // One-sided, SD 1 and 1.2 (ratio 1.2), rho 0.5, E 0.3. R: uniroot(function(n) qt(0.95, n - 1)
    // * sqrt(1 + 1.44 - 1.2) / sqrt(n) - 0.3, c(3, 1000))$root = 39.15461.
    Open(kBivariate, {kPointEstimate, 0, 1, 1});
    TypeRowsFromTop({"0.05", "0.3", "1", "1.2", "0.5", "30"});
    EXPECT_NEAR(Compute(5), 39.15461, 0.05);
    // Interval, c 0.95, p 0.9, w 0.5. R: uniroot in n of pchisq(df ((w/2) / qt(0.975, df) /
    // (1/sqrt(n)))^2, df) - 0.9, df = n - 1: 76.97208.
    Open(kBivariate, {kInterval, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 216, 219, 220, 85}));
    TypeRowsFromTop({"0.95", "0.9", "0.5", "1", "1", "0.5", "30"});
    EXPECT_NEAR(Compute(6), 76.97208, 0.5);
}

TEST_F(ParNor2, PitmanMorganRatioOfStandardDeviations) {
    using PARNOR2SD::PitmanMorganRho;
    EXPECT_EQ(PitmanMorganRho(1, 0.4), 0);
    EXPECT_NEAR(PitmanMorganRho(1 / 1.7, 0.4), -PitmanMorganRho(1.7, 0.4), 1e-12);
    EXPECT_NEAR(PitmanMorganRho(2, 0), 0.6, 1e-12);
    Open(kBivariate, {kTest, 1, 1, 2});
    // r1 = r0: the level.
    EXPECT_NEAR(EvaluateWith({0.05, 0, 1.2, 1.2, 0.5, 50}), 0.05, 1e-3);
    // R: d = (atanh(PM(1.5, 0.5)) - atanh(PM(1, 0.5))) sqrt(47); two-sided normal power 0.8893137.
    TypeRowsFromTop({"0.05", "", "1", "1.5", "0.5", "50"});
    EXPECT_NEAR(Compute(1), 0.8893137, 2e-3);
}

TEST_F(ParNor2, CorrelationTestAndInterval) {
    // R: two-sided Fisher-z power, n 50, r 0.3: 0.5643676.
    Open(kBivariate, {kTest, 2, 1, 2});
    EXPECT_EQ(DIMGLOB.EstimTitle, "Correlation Coefficient");
    TypeRowsFromTop({"0.05", "", "0", "0.3", "50"});
    EXPECT_NEAR(Compute(1), 0.5643676, 2e-3);
    // Interval, c 0.95: P(width < w) with z ~ N(atanh(rho), 1 / (n - 3)), the width tanh(z + h)
    // - tanh(z - h) below w outside +-z* (R uniroot for z*): n 100, rho 0.5, w 0.3: 0.5341024;
    // rho 0, w 0.385: 0.1532882; solved for n with p 0.9: 120.7089. (The program's normal
    // quantile, within 4.5e-4 of qnorm, moves the second by up to 2.3e-3.)
    Open(kBivariate, {kInterval, 2, 1, 2});
    EXPECT_NEAR(EvaluateWith({0.95, 0, 0.3, 0.5, 100}), 0.5341024, 2e-3);
    EXPECT_NEAR(EvaluateWith({0.95, 0, 0.385, 0, 100}), 0.1532882, 3e-3);
    // Wider than any interval can be (2 tanh(h) = 0.3928 at n 100): every interval is narrower,
    // the probability is 1; w >= 2 as 1.99999.
    EXPECT_EQ(EvaluateWith({0.95, 0, 0.4, 0.5, 100}), 1);
    EXPECT_EQ(EvaluateWith({0.95, 0.9, 2.5, 0.5, 5}), EvaluateWith({0.95, 0.9, 1.99999, 0.5, 5}));
    TypeRowsFromTop({"0.95", "0.9", "0.3", "0.5", "50"});
    EXPECT_NEAR(Compute(4), 120.7089, 0.5);
}

TEST_F(ParNor2, RegressionSlope) {
    // Ratio layout (the default): R 1, b1 0.30, b0 0 implies the correlation 0.30.
    Open(kBivariate, {kTest, 3, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 203, 204, 219, 85}));
    TypeRowsFromTop({"0.05", "", "0", "0.3", "1", "30"});
    double h0, h1, lo = 0, hi = 0, sx, sy;
    PARNOR2REGRESS::SimParamsTest(h0, h1, lo, hi, sx, sy);
    EXPECT_DOUBLE_EQ(h1 * sx / sy, 0.3);
    // R: noncentral t, df 28, ncp 0.3 / (sqrt(1 - 0.09) / sqrt(29)): 0.372965.
    EXPECT_NEAR(Compute(1), 0.372965, 0.01);
    // Point estimate, R 1, rho 0.5, E 0.2. R: uniroot of qt(0.975, n - 2) sqrt(0.75) / sqrt(n -
    // 1) - 0.2: 75.45999.
    Open(kBivariate, {kPointEstimate, 3, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 219, 220, 85}));
    TypeRowsFromTop({"0.05", "0.2", "1", "0.5", "30"});
    EXPECT_NEAR(Compute(4), 75.45999, 0.3);
    // Interval, w 0.5, p 0.9. R: uniroot of pchisq(df (w / (2 qt(0.975, df) se))^2, df) - 0.9,
    // se = sqrt(0.75) / sqrt(n - 1), df = n - 2: 60.71675.
    Open(kBivariate, {kInterval, 3, 1, 2});
    TypeRowsFromTop({"0.95", "0.9", "0.5", "1", "0.5", "30"});
    EXPECT_NEAR(Compute(5), 60.71675, 0.4);
    // An open correlation is searched from 0 in the ratio layout too.
    TypeRowsFromTop({"", "", "", "", "", "60.71675"});
    EXPECT_NEAR(Compute(4), 0.5, 0.01);
}

// The null slope with the alternative given as a difference d: the power is that of the t test
// with noncentrality d / se(b1), se(b1) = R sqrt(1 - (b1 / R)^2) / sqrt(n - 1), even in b1 = b0 +
// d, so a power computed at b0 is reached again at -b0 - 2 d, and the root on the held value's
// side of the valley at b1 = 0 is the one shown. sx with sy - sx = 0 enters no standard error: the
// power does not depend on it.
TEST_F(ParNor2, NullSlopeOnItsSideAndSxThePowerDoesNotDependOn) {
    // The ratio R 1, and sx 1 with sy - sx 0 (R 1 as well).
    const struct {
        std::vector<std::pair<int, int>> buttons;
        std::vector<int> rows;
        std::vector<std::string> texts;
    } layouts[] = {
        {{{0, 1}, {1, 2}}, {0, 1, 203, 205, 219, 85}, {"0.05", "", "0", "0.3", "1", "30"}},
        {{{0, 1}, {1, 1}},
         {0, 1, 203, 205, 216, 218, 85},
         {"0.05", "", "0", "0.3", "1", "0", "30"}}};
    for (const auto& layout : layouts) {
        Open(kBivariate, {kTest, 3, 1, 1, layout.buttons});
        ASSERT_EQ(Rows(), layout.rows);
        TypeRowsFromTop(layout.texts);
        // R: 1 - pt(qt(0.95, 28), 28, 0.3 / (sqrt(1 - 0.09) / sqrt(29))): 0.50296.
        const std::string power = ComputeText(1);
        EXPECT_NEAR(platform::Val(power), 0.50296, 1e-4);
        ExpectRootsFromHeld(power,
                            {{"0", 0},
                             {"0.1", 0},
                             {"-0.1", 0},
                             {"0.5", 0},
                             {"-0.5", -0.6},
                             {"-0.4", -0.6},
                             {"-0.8", -0.6},
                             {"-0.6", -0.6}},
                            2e-5, "null slope");
    }
    // sx with sy - sx 0.
    Open(kBivariate, {kTest, 3, 1, 1, {{0, 0}, {1, 1}}});
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 203, 204, 216, 218, 85}));
    TypeRowsFromTop({"0.05", "", "0", "0.3", "0.3", "0", "30"});
    TypeInto(1, ComputeText(1));
    EXPECT_EQ(ComputeText(4), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0],
              "Std.Deviation 1 Can't Be Calculated Because Power Does Not Depend on It.");
}

// The H0 correlation with the H1 one a difference w from it: the power is a function of
// z(rho0 + w) - z(rho0) alone, z Fisher's odd transform, so a power computed at rho0 is reached
// again at -rho0 - w, the image across the valley at -w / 2. From either side of the valley the
// root on that side: 0.3 and -0.6 for the defaults (0.3, w 0.3, 30 pairs), one-sided and
// two-sided.
TEST_F(ParNor2, NullCorrelationOnItsSideOfTheValley) {
    for (const int tails : {1, 2}) {
        Open(kBivariate, {kTest, 2, 1, tails, {{0, 1}}});
        ASSERT_EQ(Label(2), "H0: Correlation Coefficient");
        TypeRowsFromTop({"0.05", "", "0.3", "0.3", "30"});
        const std::string power = ComputeText(1);
        ExpectRootsFromHeld(power,
                            {{"0.3", 0.3},
                             {"0.15", 0.3},
                             {"0.5", 0.3},
                             {"0", 0.3},
                             {"-0.2", -0.6},
                             {"-0.5", -0.6},
                             {"-0.8", -0.6},
                             {"-0.6", -0.6}},
                            5e-5, tails == 1 ? "one-sided" : "two-sided");
    }
}

TEST_F(ParNor2, SlopesWhoseCorrelationReachesOneAreRefused) {
    // Both standard deviations entered: sx = sy = 0.30, b1 1.2 with the size open fails on sx
    // with the bound 0.99999 * 0.30 / 1.2 = 0.2499975 (shown with six decimals).
    Open(kBivariate, {kTest, 3, 1, 2, {{1, 0}}});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 203, 204, 216, 217, 85}));
    TypeRowsFromTop({"0.05", "0.8", "0", "1.2", "0.30", "0.30", "30"});
    ComputeText(6);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Std.Deviation 1 Has To Be Less Than or Equal to 0.249998.");
    // Two one-sided tests with the ratio alone: the limits against R as well.
    Open(kBivariate, {kTest, 3, 1, 3, {{0, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 6, 7, 204, 219, 85}));
    TypeRowsFromTop({"0.05", "0.8", "-0.5", "0.5", "0.1", "0.2", "30"});
    ComputeText(6);
    EXPECT_EQ(Prompts().back(),
              "Std.Dev. 2 / Std.Dev. 1 Has To Be Greater Than or Equal to 0.50001.");
}

// The pairs of R's reference: summary(lm(y ~ x)) and the Fisher z of cor(x, y).
struct Sums {
    int n = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
};
Sums ReferencePairs() {
    const double x[] = {1.2, 2.3, 2.9, 4.1, 5.0, 6.2, 6.8, 8.1};
    const double y[] = {2.0, 2.9, 3.1, 4.8, 4.6, 6.9, 6.5, 8.8};
    Sums s;
    for (int i = 0; i < 8; ++i) {
        ++s.n;
        s.sx += x[i];
        s.sy += y[i];
        s.sxx += x[i] * x[i];
        s.syy += y[i] * y[i];
        s.sxy += x[i] * y[i];
    }
    return s;
}

TEST(ParNor2Simulation, StatisticsOfASampleOfPairs) {
    DimGlob& g = DIMGLOB;
    Sums s = ReferencePairs();
    double p = 0, h0 = 0, lo = 0, hi = 0;
    // R: summary(lm(y ~ x)): slope p-value 2.189761e-05; (slope - 0.8) / se upper tail, 6 df:
    // 0.05482481.
    g.NoOfTails = 2;
    PARNOR2REGRESS::SimTest(s.n, s.sx, s.sy, s.sxx, s.syy, s.sxy, h0, lo, hi, p);
    EXPECT_NEAR(p, 2.189761e-05, 1e-7);
    g.NoOfTails = 1;
    g.RejectLeftTail = false;
    h0 = 0.8;
    PARNOR2REGRESS::SimTest(s.n, s.sx, s.sy, s.sxx, s.syy, s.sxy, h0, lo, hi, p);
    EXPECT_NEAR(p, 0.05482481, 1e-5);
    // R: z = (atanh(cor(x, y)) - atanh(0.9)) sqrt(5), two-sided: 0.07099399.
    g.NoOfTails = 2;
    h0 = 0.9;
    PARNOR2CORREL::SimTest(s.n, s.sx, s.sy, s.sxx, s.syy, s.sxy, h0, lo, hi, p);
    EXPECT_NEAR(p, 0.07099399, 1e-5);
    // Too few pairs: no rejection, no interval.
    for (int n : {0, 2, 3}) {
        Sums few = s;
        few.n = n;
        p = 0;
        PARNOR2CORREL::SimTest(few.n, few.sx, few.sy, few.sxx, few.syy, few.sxy, h0, lo, hi, p);
        EXPECT_EQ(p, 1) << n;
        int covered = 1;
        double width = 0, rho = 0.5, level = 0.95;
        PARNOR2CORREL::SimEstimate(few.n, few.sx, few.sy, few.sxx, few.syy, few.sxy, rho, level,
                                   covered, width);
        EXPECT_EQ(width, 99999) << n;
        EXPECT_EQ(covered, 0) << n;
    }
}

TEST(ParNor2Simulation, PairGenerator) {
    platform::RandomizeSeed(41);
    constexpr int N = 100000;
    for (const double rho : {0.0, 0.99999}) {
        int n = N;
        double m = 0, s = 1, r = rho, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        PARNOR2CORREL::SimDraw(n, m, m, s, s, r, sx, sy, sxx, syy, sxy);
        const double c = PARNOR2CORREL::SampleCorrelation(N, sx, sy, sxx, syy, sxy);
        if (rho == 0)
            EXPECT_NEAR(c, 0, 3 / std::sqrt(N));
        else
            EXPECT_GT(c, 0.9999);
    }
}

class ParNor2MonteCarlo : public EstimationProgram {};

TEST_F(ParNor2MonteCarlo, IntervalsCoverAtTheirLevel) {
    // Mean difference, w 1, s1 = s2 = 1 (ratio 1), rho 0.5, n 20: coverage 0.95; R:
    // pchisq(19 (0.5 / qt(0.975, 19) / (1 / sqrt(20)))^2, 19) = 0.6998279.
    OpenMonteCarlo(kBivariate, {kInterval, 0, 1, 2});
    ASSERT_TRUE(simPanel().Loaded());
    TypeSimRows({"1", "1", "1", "0.5"});
    TypeAnalysis(0, "20", "", "0.95");
    Run("20000", "43");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 20000));
    EXPECT_NEAR(NarrowerThanW(), 0.6998279, Tolerance(0.6998279, 20000));
    // Correlation 0.5, n 50, w 0.5: coverage of the Fisher-z interval 0.95 (within its
    // approximation's 0.005).
    OpenMonteCarlo(kBivariate, {kInterval, 2, 1, 2});
    TypeSimRows({"0.5", "0.5"});
    TypeAnalysis(0, "50", "", "0.95");
    Run("20000", "47");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 20000) + 0.005);
    // Slope, R 2, rho 0.5, n 30, level 0.95: the t interval covers the slope 1 exactly at 0.95.
    OpenMonteCarlo(kBivariate, {kInterval, 3, 1, 2});
    TypeSimRows({"1", "2", "0.5"});
    TypeAnalysis(0, "30", "", "0.95");
    Run("20000", "53");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 20000));
}

TEST_F(ParNor2MonteCarlo, CorrelationTestRejectsAtTheLevelAndThePower) {
    // H0 0, H1 0.3, n 50, two-sided 0.05: the Fisher-z power 0.5643676 (within 0.01 of the exact
    // power of the simulated test).
    OpenMonteCarlo(kBivariate, {kTest, 2, 1, 2});
    TypeSimRows({"0", "0.3"});
    TypeAnalysis(0, "50", "", "0.05");
    Run("20000", "59");
    EXPECT_NEAR(Estimated(monte().lblSignEstimate[0]), 0.05, Tolerance(0.05, 20000) + 0.003);
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.5643676,
                Tolerance(0.5643676, 20000) + 0.01);
}

}  // namespace

namespace {

// Every simulated test and interval of the problems built here reaches procedures that are
// registered with the signatures their routes give.
TEST(EstimationSimulationRoutes, EveryProblemIsBuilt) {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    struct Case {
        int problem, kind, variant;
    };
    // clang-format off
    const Case cases[] = {
        {kNormal, 2, 0}, {kNormal, 2, 1}, {kNormal, 2, 2}, {kNormal, 2, 3},
        {kLognormal, 0, 0}, {kLognormal, 2, 0}, {kLognormal, 2, 1},
        {kExponential, 0, 0}, {kExponential, 0, 1}, {kExponential, 0, 2},
        {kExponential, 2, 0}, {kExponential, 2, 1}, {kExponential, 2, 2},
        {kBivariate, 0, 0}, {kBivariate, 0, 1}, {kBivariate, 0, 2}, {kBivariate, 0, 3},
        {kBivariate, 2, 0}, {kBivariate, 2, 2}, {kBivariate, 2, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        g.DistrParNo = c.problem;
        g.ProcedureKind = c.kind;
        g.ParVariant = c.variant;
        g.MonteIsCI = c.kind == 2;
        EXPECT_EQ(SELLIST::SimulationReach(), SELLIST::Reach::Built)
            << c.problem << " " << c.kind << " " << c.variant;
    }
    g.MonteIsCI = false;
}

}  // namespace
