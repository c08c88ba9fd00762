// The intraclass correlation, Cronbach's alpha and the concordance coefficient: powers against R
// (pf, qf and the normal closed forms), the degrees of freedom of Cronbach's two-sample ratio
// against its moments, and the variance of the concordance coefficient's z against a seeded
// simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CorrelationFixture.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/RANDDIST.h"
#include "platform/Random.h"
#include "tests/correlation/TESTCRON.h"
#include "tests/correlation/TESTLINSCONC.h"

namespace {

constexpr int kIntraclassTest = 64, kCronbachTest = 65, kConcordanceTest = 67;
// F powers go through the library's F quantile and distribution function: R's values to 5e-4.
constexpr double kFTolerance = 5e-4;
constexpr double kReliabilityTolerance = 3e-4;

using Intraclass = CorrelationTest;
using Cronbach = CorrelationTest;
using Concordance = CorrelationTest;

// ---------------------------------------------------------------------------------------------
// Intraclass correlation

TEST_F(Intraclass, PowerMatchesTheFLaw) {
    struct Case {
        const char* what;
        int tails, form;
        std::vector<std::pair<int, double>> rows;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // R 1 - pf(R * qf(0.95, 29, 60), 29, 60), R = (1 + 3 * .3 / .7) / (1 + 3 * .6 / .4)
        {"3 raters, 30 subjects", 1, 0, {{2, 0.3}, {3, 0.6}, {4, 3}, {5, 30}}, 0.8634815859},
        // 2 raters and 2 subjects: 1 and 2 degrees of freedom, R 1 - pf(R * qf(.95, 1, 2), 1, 2)
        {"2 raters, 2 subjects", 1, 0, {{2, 0.3}, {3, 0.6}, {4, 2}, {5, 2}}, 0.09931362003},
        // H1 as the ratio 1.2 to 0.3: 0.36. R, two-sided, at 0.36 with qf(.025) and qf(.975)
        {"ratio 1.2 to 0.3", 2, 2, {{2, 0.3}, {3, 1.2}, {4, 3}, {5, 30}}, 0.08383683074},
        // No effect: the level, one- and two-sided.
        {"no effect, one-sided", 1, 1, {{2, 0.3}, {3, 0}, {4, 5}, {5, 40}}, 0.05},
        {"no effect, two-sided", 2, 0, {{2, 0.3}, {3, 0.3}, {4, 5}, {5, 40}}, 0.05},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(33, c.form);
        SetUpRows(kIntraclassTest, 1, c.tails, {{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kFTolerance);
    }
}

TEST_F(Intraclass, EquivalenceSearchesTheH1CorrelationBeyondTheMiddle) {
    SetUpRows(kIntraclassTest, 1, 3, {{2, 0.3}, {3, 0.7}, {4, 0.5}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 47, 48, 32, 223, 224}));
    auto [lo, hi] = Interval(4);
    EXPECT_NEAR(lo, 0.5, 1e-12);
    DIMGLOB.RejectLeftTail = true;
    std::tie(lo, hi) = Interval(4);
    EXPECT_NEAR(hi, 0.5, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Cronbach's alpha

TEST(CronbachDf, TwoSampleDegreesOfFreedom) {
    struct Case {
        double n1, n2, k1, k2;
        bool dependent;
        double r, df1, df2;  // source in the comment of the row
    };
    // clang-format off
    const Case cases[] = {
        // More than 25 items and 1000 item degrees of freedom each: n - 1.
        {100, 100, 30, 30, false, 0,   99, 99},
        // Dependent, simplified: (n - 1 - 7 r^2) / (1 - r^2).
        {100, 100, 30, 30, true,  0,   99, 99},
        {100, 100, 30, 30, true,  0.5, 129.6666667, 129.6666667},
        // Moments of F(99, 2376) / F(99, 2871) (R, the closed moments; a simulation of 2e6
        // ratios gives 1.02141 and 1.08842 against 1.02148 and 1.08858).
        {100, 100, 25, 30, false, 0,   95.801635136, 95.116862111},
        // Moments of F(39, 351) / F(59, 531).
        {40,  60,  10, 10, false, 0,   36.496783975, 50.757352941},
    };
    // clang-format on
    for (const Case& c : cases) {
        double df1 = 0, df2 = 0;
        EXPECT_TRUE(TESTCRON::TwoSampleDf(c.n1, c.n2, c.k1, c.k2, c.dependent, c.r, df1, df2));
        EXPECT_NEAR(df1, c.df1, 1e-6) << c.n1 << " " << c.k1 << " " << c.dependent;
        EXPECT_NEAR(df2, c.df2, 1e-6) << c.n1 << " " << c.k1 << " " << c.dependent;
    }
    // Two items and sizes 10 and 6: the matched degrees of freedom come out negative.
    double df1 = 0, df2 = 0;
    EXPECT_FALSE(TESTCRON::TwoSampleDf(10, 6, 2, 2, false, 0, df1, df2));
}

TEST_F(Cronbach, PowerMatchesTheFLaw) {
    struct Case {
        const char* what;
        int samples, tails;
        bool dependent;
        std::vector<std::pair<int, double>> rows;
        double power, tolerance;
    };
    // clang-format off
    const Case cases[] = {
        // 29 and 551 degrees of freedom: R 1 - pf(qf(.95, 29, 551) * .2 / .3, 29, 551).
        {"one sample, 20 items", 1, 1, false, {{2, 0.7}, {3, 0.8}, {4, 20}, {5, 30}}, 0.4793889884,
         kFTolerance},
        // R 1 - pf(qf(.95, 49, 441) * .2 / .3, 49, 441)
        {"one sample, 10 items", 1, 1, false, {{2, 0.7}, {3, 0.8}, {4, 10}, {5, 50}}, 0.6250800858,
         kFTolerance},
        // Moment-matched F(36.497, 50.757), ratio 1.5, two-sided (R pf, qf); a simulation of
        // 4e5 replicates of the ratio rejects 0.2461 (standard error 0.0007).
        {"two independent samples", 2, 2, false,
         {{2, 0}, {3, 0.7}, {4, 0.8}, {5, 10}, {6, 10}, {7, 40}, {8, 60}}, 0.24557831, kFTolerance},
        // No effect: the level.
        {"two dependent samples", 2, 1, true,
         {{2, 0}, {3, 0.7}, {4, 0.7}, {5, 30}, {6, 30}, {7, 0}, {8, 100}}, 0.05, kFTolerance},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(44, 0);
        Choose(45, 0);
        Choose(46, 0);
        Choose(2, 0);
        Tick(20, c.dependent);
        SetUpRows(kCronbachTest, c.samples, c.tails, {{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, c.tolerance);
    }
}

TEST_F(Cronbach, NullAlpha2IsHeldBelow1) {
    Choose(45, 0);
    Choose(46, 0);
    Choose(2, 0);
    SetUpRows(kCronbachTest, 2, 2,
              {{0, 0.05}, {2, 0.5}, {3, 0.7}, {4, 0.8}, {5, 10}, {6, 10}, {7, 40}, {8, 60}});
    // a1 + d0 = 1.2 is held at 0.99999: the ratio 0.00001 / 0.2, far from 1.
    const double held = Power();
    Type(2, 0.29999);
    EXPECT_NEAR(Power(), held, 1e-12);
    EXPECT_GT(held, 0.99);
}

TEST_F(Cronbach, SecondSizeAndCommonSizeFrom6) {
    Choose(45, 0);
    Choose(46, 0);
    Choose(2, 1);  // sample size 2 as a difference to sample size 1
    SetUpRows(kCronbachTest, 2, 1,
              {{0, 0.05}, {2, 0}, {3, 0.7}, {4, 0.8}, {5, 10}, {6, 10}, {7, 40}, {8, -35}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    // The difference bounded by 6 - 40.
    EXPECT_EQ(Messages()[0],
              "Sample Size 2 - Sample Size 1 Has To Be Greater Than or Equal to -34.");
    Type(8, -34);
    EXPECT_TRUE(SELLIST::CheckInput());
    // Searched from 6: size 2 open as the difference, size 1 open with a difference of -30.
    auto [lo, hi] = Interval(8);
    EXPECT_NEAR(lo, -34, 1e-12);
    Type(8, -30);
    std::tie(lo, hi) = Interval(7);
    EXPECT_NEAR(lo, 36, 1e-12);

    // Dependent samples: the common size from 6, also for equivalence.
    Tick(20);
    SetUpRows(kCronbachTest, 2, 3, {{9, 5}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 71, 72, 276, 277, 281, 282, 220, 14}));
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    std::tie(lo, hi) = Interval(9);
    EXPECT_EQ(lo, 6);
}

// Degrees of freedom that cannot be matched give no power: the residual is minus the target.
TEST_F(Cronbach, UnmatchedDegreesOfFreedomGiveNoPower) {
    Choose(45, 0);
    Choose(46, 0);
    Choose(2, 0);
    SetUpRows(kCronbachTest, 2, 2,
              {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.7}, {4, 0.8}, {5, 2}, {6, 2}, {7, 10}, {8, 6}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_EQ(SELLIST::Evaluate(), -0.8);
}

// ---------------------------------------------------------------------------------------------
// Concordance coefficient

TEST(ConcordanceZVariance, TheLargeSampleVariance) {
    struct Case {
        double rho, rc, u, v;  // R, the formula in full
    };
    const Case cases[] = {
        {0.8, 0.8 * 2 / 2.25, 0.25, 0.7900351397},
        {0.8, 0.8 * 2 / 3.44, 1.44, 0.34731599},
        {0.8, 0.8, 0, 1},  // no shift: the first term, (1 - rho^2) rc^2 / ((1 - rc^2) rho^2)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TESTLINSCONC::ZVariance(c.rho, c.rc, c.u), c.v, 1e-8) << c.u;
    EXPECT_EQ(TESTLINSCONC::ZVariance(0.9, 0, 0), 0.00001);  // held at 0.00001
}

// The variance of z(rc estimate) times n - 2 in seeded simulations of n = 400 pairs with
// correlation 0.8, equal spreads and a location shift, against ZVariance: within three standard
// errors of the simulated variance plus 1%. (R, 1e5 replicates: 0.9957, 0.7891 and 0.3465.)
TEST(ConcordanceZVariance, AgreesWithASeededSimulation) {
    constexpr int kPairs = 400, kReplicates = 20000;
    const double rho = 0.8;
    for (double shift : {0.0, 0.5, 1.2}) {
        platform::RandomizeSeed(31);
        std::vector<double> x(kPairs + 1), y(kPairs + 1);
        double sum = 0, sumSq = 0;
        for (int r = 0; r < kReplicates; ++r) {
            RANDDIST::RandBivariateNormal(x, y, static_cast<float>(rho));
            double mx = 0, my = 0;
            for (int i = 1; i <= kPairs; ++i) {
                mx += x[i];
                my += y[i] + shift;
            }
            mx /= kPairs;
            my /= kPairs;
            double vx = 0, vy = 0, cxy = 0;
            for (int i = 1; i <= kPairs; ++i) {
                const double dx = x[i] - mx, dy = y[i] + shift - my;
                vx += dx * dx;
                vy += dy * dy;
                cxy += dx * dy;
            }
            vx /= kPairs;
            vy /= kPairs;
            cxy /= kPairs;
            const double rc = 2 * cxy / (vx + vy + (mx - my) * (mx - my));
            const double z = std::atanh(rc);
            sum += z;
            sumSq += z * z;
        }
        const double var = (sumSq - sum * sum / kReplicates) / (kReplicates - 1) * (kPairs - 2);
        const double se = var * std::sqrt(2.0 / (kReplicates - 1));
        const double u = shift * shift;
        const double expected = TESTLINSCONC::ZVariance(rho, rho * 2 / (2 + u), u);
        EXPECT_NEAR(var, expected, 3 * se + 0.01 * expected) << "shift " << shift;
    }
}

TEST_F(Concordance, PowerMatchesTheNormalClosedForm) {
    // Location variant: rc 0.5 against 0.7, u 0.1, rho 0.8 against 0.9, n 50, two-sided; R pnorm
    // with the standard errors sqrt(ZVariance / 48) under H0 and H1.
    Tick(18);
    SetUpRows(kConcordanceTest, 1, 2,
              {{0, 0.05}, {2, 0.5}, {3, 0.7}, {4, 0.1}, {5, 0.1}, {6, 0.8}, {7, 0.9}, {8, 50}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 295, 296, 299, 300, 185, 186, 85}));
    EXPECT_NEAR(Power(), 0.9902555484, kReliabilityTolerance);
}

// The three variants describe the same coefficient: rc = rho Cb(u, v).
TEST_F(Concordance, VariantsAgreeOnTheSameCoefficient) {
    auto power = [](bool location, bool scaleAndLocation,
                    std::vector<std::pair<int, double>> rows) {
        Tick(18, location);
        Tick(19, scaleAndLocation);
        SetUpRows(kConcordanceTest, 1, 2, {{0, 0.05}, {6, 0.8}, {7, 0.9}, {8, 60}});
        for (const auto& [row, value] : rows) Type(row, value);
        return Power();
    };
    // Scale and location with u 0 and v 1: rc = rho, as the location variant with u 0.
    const double sl = power(false, true, {{2, 0}, {3, 0}, {4, 1}, {5, 1}});
    EXPECT_NEAR(sl, power(true, false, {{2, 0.8}, {3, 0.9}, {4, 0}, {5, 0}}), 1e-12);
    // Scale with rc = rho and v 1: u is held at 0.00001.
    const double scale = power(false, false, {{2, 0.8}, {3, 0.9}, {4, 1}, {5, 1}});
    EXPECT_NEAR(scale, power(true, false, {{2, 0.8}, {3, 0.9}, {4, 0.00001}, {5, 0.00001}}), 1e-12);
    // Both boxes ticked: the location variant.
    power(true, true, {});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 295, 296, 299, 300, 185, 186, 85}));
}

// The H1 scale shift v enters the coefficient and its location shift through v + 1 / v alone:
// the power turns at v = 1 (a peak or a valley, as the variances weigh it) and takes each value
// at v and 1 / v. Computed at v = 1 and shown rounded up at its fifth decimal, it is solved from
// values on either side: at a peak, 1 itself (the power touches its target there and nowhere
// else); at a valley, a root r below 1 from values below and 1 / r from values above.
TEST_F(Concordance, TheH1ScaleShiftSolvedOnItsSideOf1) {
    const struct {
        bool scaleAndLocation;
        double first0, first1, rho0, rho1;  // rc (or u) and rho, under H0 and H1
        bool peak;
    } cases[] = {{false, 0.3, 0.5, 0.3, 0.6, true},
                 {false, 0.3, 0.5, 0.6, 0.8, false},
                 {true, 0.2, 0.1, 0.6, 0.8, true}};
    for (const auto& c : cases) {
        Tick(19, c.scaleAndLocation);
        SetUpRows(kConcordanceTest, 1, 1,
                  {{0, 0.05},
                   {2, c.first0},
                   {3, c.first1},
                   {4, 0.9},
                   {5, 1},
                   {6, c.rho0},
                   {7, c.rho1},
                   {8, 30}});
        Type(1, std::ceil(Power() * 1e5) / 1e5);
        const auto solved = [](double held) {
            Type(5, held);
            return Solve(5);
        };
        const double below = solved(0.5), above = solved(2);
        EXPECT_NEAR(below * above, 1, 1e-4) << c.rho0;
        EXPECT_NEAR(solved(0.8), below, 1e-6) << c.rho0;
        EXPECT_NEAR(solved(1.25), above, 1e-6) << c.rho0;
        if (c.peak) {
            EXPECT_NEAR(below, 1, 1e-4) << c.rho0;
        } else {
            EXPECT_LT(below, 0.9999) << c.rho0;
        }
        EXPECT_TRUE(Messages().empty()) << Messages().front();
    }
}

TEST_F(Concordance, ZeroCorrelationsCountAs0_00001) {
    Tick(18);
    Choose(23, 2);  // the H1 correlation as a ratio to H0
    SetUpRows(kConcordanceTest, 1, 2,
              {{0, 0.05}, {2, 0.5}, {3, 0.7}, {4, 0.1}, {5, 0.1}, {6, 0}, {7, 3}, {8, 50}});
    const double zero = Power();
    Type(6, 0.00001);
    EXPECT_EQ(Power(), zero);
    EXPECT_TRUE(std::isfinite(zero));
    // An H1 correlation of exactly 0 (a difference that cancels H0) likewise.
    Choose(23, 1);
    SetUpRows(kConcordanceTest, 1, 2,
              {{0, 0.05}, {2, 0.5}, {3, 0.7}, {4, 0.1}, {5, 0.1}, {6, 0.5}, {7, -0.5}, {8, 50}});
    const double cancelled = Power();
    EXPECT_TRUE(std::isfinite(cancelled));
    Type(7, -0.49999);
    EXPECT_NEAR(Power(), cancelled, 1e-9);
}

TEST_F(Concordance, EquivalenceRowsAndVarianceAtTheLimits) {
    // The location variant: the variances at the limits with u 0.
    Tick(18);
    SetUpRows(kConcordanceTest, 1, 3,
              {{0, 0.05}, {2, 0.3}, {3, 0.9}, {4, 0.6}, {5, 0.2}, {6, 0.7}, {7, 100}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 47, 48, 296, 300, 186, 85}));
    const double z1 = std::atanh(0.6);
    auto se = [](double rc, double u) {
        return std::sqrt(TESTLINSCONC::ZVariance(0.7, rc, u) / 98);
    };
    // pnorm((z1 - z(L) - seL z) / se1) + pnorm((z(U) - z1 - seU z) / se1) - 1, z = qnorm(.95)
    const double z = 1.644853627;
    const double expected =
        std::erfc(-((z1 - std::atanh(0.3) - se(0.3, 0) * z) / se(0.6, 0.2)) / std::sqrt(2.0)) / 2 +
        std::erfc(-((std::atanh(0.9) - z1 - se(0.9, 0) * z) / se(0.6, 0.2)) / std::sqrt(2.0)) / 2 -
        1;
    EXPECT_NEAR(Power(), expected, kReliabilityTolerance);
    // The scale-and-location variant lists the location and scale shifts.
    Tick(18, false);
    Tick(19);
    SetUpRows(kConcordanceTest, 1, 3, {});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 47, 48, 300, 304, 186, 85}));
}

}  // namespace
