// The group-sequential engine as plain functions of a design: the crossing probabilities of
// given boundaries and the boundaries of the ten families, against independent values (each case
// names its source).
#include "sequential/GroupSeq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/FastPath.h"
#include "support/RestartFixture.h"
#include "support/SequentialReference.h"

namespace {

using GroupSeq::Family;

class GroupSeqEngine : public RestartableTest {
  protected:
    void SetUp() override {
        GroupSeq::ProgressClearCancel();
        GroupSeq::ResetBoundaryCache();
        design = GroupSeq::Design{};
        bounds = GroupSeq::Boundaries{};
        bounds.lower.fill(-100);
        bounds.upper.fill(100);
    }

    // K equally spaced analyses.
    void Equally(int K) {
        design.K = K;
        design.infoFrac.fill(0);
        for (int k = 1; k <= K; ++k) design.infoFrac[k] = static_cast<double>(k) / K;
    }
    // Two one-sided tests of the family, fractions and boundaries given, from an empty store.
    void TwoOneSided(GroupSeq::Family family, const std::vector<double>& t,
                     const std::vector<double>& upper, const std::vector<double>& lower) {
        Restart();
        design.family = family;
        design.tails = 3;
        design.K = static_cast<int>(t.size());
        for (int k = 1; k <= design.K; ++k) {
            design.infoFrac[k] = t[k - 1];
            bounds.upper[k] = upper[k - 1];
            bounds.lower[k] = lower[k - 1];
        }
    }
    // The boundaries of the power family of the shape, sidedness and power given, K equally spaced
    // analyses, at the level given a side.
    GroupSeq::Boundaries PowerFamily(double shape, int tails, double power, int K,
                                     double level = 0.975) {
        design.family = GroupSeq::Family::kPowerFamily;
        design.familyPar = shape;
        design.effect = 1;
        design.se = 1;
        design.tails = tails;
        design.beta = 1 - power;
        Equally(K);
        return GroupSeq::BuildBoundaries(design, level);
    }
    GroupSeq::Crossing Cross(double theta, double se) const {
        return GroupSeq::CrossingProbabilities(design, bounds, theta, se, false);
    }

    GroupSeq::Design design;      // the design under test
    GroupSeq::Boundaries bounds;  // given boundaries
};

TEST_F(GroupSeqEngine, TwoSidedProbDoublesOnlyForTwoSidedDesigns) {
    // clang-format off
    struct Case { int tails; double p, expected; };
    const Case cases[] = {  // the definition: 2p for p <= 0.5, 2p - 1 above, capped at 1
        {2, 0.3, 0.6}, {2, 0.5, 1.0}, {2, 0.7, 0.4}, {2, 0.9, 0.8},
        {1, 0.3, 0.3}, {1, 0.9, 0.9}, {3, 0.3, 0.3},
    };
    // clang-format on
    for (const Case& c : cases) {
        double p = c.p;
        GroupSeq::TwoSidedProb(p, c.tails);
        EXPECT_NEAR(p, c.expected, 1e-12) << c.tails << " " << c.p;
    }
}

TEST_F(GroupSeqEngine, CrossingProbabilitiesOfGivenBoundaries) {
    design.family = Family::kPocock;
    // Two analyses at 0.5 and 1 with 1.8754 at both, one-sided: the Pocock design at 0.05
    // (Jennison and Turnbull, Table 2.1; mvtnorm::pmvnorm on the correlation sqrt(0.5)).
    design.tails = 1;
    Equally(2);
    bounds.upper[1] = bounds.upper[2] = 1.8754;
    const GroupSeq::Crossing pocock = Cross(0, 1);
    EXPECT_NEAR(pocock.total, 0.0500, 5e-5);
    EXPECT_NEAR(pocock.reject[0], 0.03037, 5e-5);
    EXPECT_NEAR(pocock.reject[1], 0.01963, 5e-5);
    EXPECT_NEAR(pocock.reject[2], 0.0500, 5e-5);
    // Under the drift theta = 1 with se = 1/3 (mvtnorm on the same correlation).
    EXPECT_NEAR(Cross(1, 1.0 / 3).total, 0.88507, 2e-4);

    // Six equally spaced analyses at +/- 2.45, two-sided, drift 0 (mvtnorm, per analysis).
    design.tails = 2;
    Equally(6);
    for (int k = 1; k <= 6; ++k) {
        bounds.upper[k] = 2.45;
        bounds.lower[k] = -2.45;
    }
    const GroupSeq::Crossing six = Cross(0, 1);
    EXPECT_NEAR(six.total, 0.05041, 5e-5);
    const double each[] = {0.01429, 0.01066, 0.00824, 0.00670, 0.00564, 0.00487};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(six.reject[k], each[k], 5e-5) << k;

    // One analysis: 1 - Phi(b - theta sqrt(I)) (R: 1 - pnorm(1.8754 - sqrt(9)) = 0.8696207).
    design.tails = 1;
    Equally(1);
    bounds.upper[1] = 1.8754;
    bounds.lower[1] = -100;
    EXPECT_NEAR(Cross(1, 1.0 / 3).total, 0.8696207, 1e-6);
}

TEST_F(GroupSeqEngine, CrossedBoundariesIntegrateNoBackwardInterval) {
    // A lower boundary above the upper one leaves no continuation region: nothing reaches the
    // second analysis, so only the first analysis can stop the trial.
    design.family = Family::kUserDefined;
    design.tails = 1;
    Equally(2);
    bounds.upper[1] = 1.0;
    bounds.lower[1] = 2.0;
    bounds.upper[2] = 1.96;
    bounds.lower[2] = 1.96;
    const GroupSeq::Crossing c = Cross(0, 1);
    EXPECT_NEAR(c.reject[1], 0, 1e-12);
    EXPECT_NEAR(c.accept[1], 0, 1e-12);
}

struct BoundaryCase {
    const char* source;
    int family;
    double par;
    int tails;
    int K;
    double alpha;  // alpha' per side
    std::vector<double> upper;
    double tol;
};

TEST_F(GroupSeqEngine, BoundariesOfTheFamilies) {
    // clang-format off
    const BoundaryCase cases[] = {
        {"rpact getDesignGroupSequential(typeOfDesign='OF', kMax=3, alpha=0.05)",
         1, 0, 1, 3, 0.05, {2.9611, 2.0938, 1.7096}, 1e-3},
        {"rpact typeOfDesign='asOF', kMax=3, alpha=0.025",
         5, 0, 1, 3, 0.025, {3.7103, 2.5114, 1.9930}, 1e-3},
        {"rpact typeOfDesign='asP', kMax=3, alpha=0.025",
         4, 0, 1, 3, 0.025, {2.2794, 2.2949, 2.2959}, 1e-3},
        {"rpact typeOfDesign='asHSD', gammaA=-4, kMax=3, alpha=0.025",
         6, -4, 1, 3, 0.025, {3.0107, 2.5465, 1.9992}, 1e-3},
        {"rpact typeOfDesign='asKD', gammaA=2, kMax=3, alpha=0.025",
         7, 2, 1, 3, 0.025, {2.7729, 2.3473, 2.0619}, 1e-3},
        {"rpact typeOfDesign='HP', kMax=3, alpha=0.025",
         3, 0, 1, 3, 0.025, {3, 3, 1.9751}, 1e-3},
        {"rpact typeOfDesign='WT', deltaWT=0.25, kMax=3, alpha=0.025",
         2, 0.25, 1, 3, 0.025, {2.7411, 2.3050, 2.0828}, 1e-3},
        {"rpact typeOfDesign='P', kMax=3, alpha=0.05, sided=2",
         0, 0, 2, 3, 0.025, {2.2895, 2.2895, 2.2895}, 1e-3},
        {"Wang and Tsiatis with shape 0.5 is Pocock (rpact 'P', alpha=0.05, sided=2)",
         2, 0.5, 2, 3, 0.025, {2.2895, 2.2895, 2.2895}, 1e-3},
        {"Wang and Tsiatis with shape 0 is O'Brien and Fleming (rpact 'OF', alpha=0.05)",
         2, 0, 1, 3, 0.05, {2.9611, 2.0938, 1.7096}, 1e-3},
        // Two-sided 0.05 to half a unit of the fifth decimal. R: an independent recursion
        // (Armitage, McPherson and Rowe 1969) on the score scale, Simpson's rule on 1001 and on
        // 2001 points of each continuation interval (the two agree to 1e-9), uniroot(tol = 1e-13)
        // of the crossing probability under H0 minus 0.05; Jennison and Turnbull (2000), Tables
        // 2.1 and 2.3: C_P(3) = 2.289, C_P(5) = 2.413, C_B(3) = 2.004.
        {"Pocock, 3 analyses (R recursion)", 0, 0, 2, 3, 0.025,
         {2.289478061, 2.289478061, 2.289478061}, 5e-6},
        {"Pocock, 5 analyses (R recursion)", 0, 0, 2, 5, 0.025,
         {2.413176220, 2.413176220, 2.413176220, 2.413176220, 2.413176220}, 5e-6},
        {"O'Brien and Fleming, 3 analyses (R recursion)", 1, 0, 2, 3, 0.025,
         {2.004035579 * std::sqrt(3.0), 2.004035579 * std::sqrt(1.5), 2.004035579}, 5e-6},
    };
    // clang-format on
    for (const BoundaryCase& c : cases) {
        Restart();
        design.family = static_cast<Family>(c.family);
        design.familyPar = c.par;
        design.tails = c.tails;
        Equally(c.K);
        const GroupSeq::Boundaries b = GroupSeq::BuildBoundaries(design, 1 - c.alpha);
        ASSERT_FALSE(b.cancelled) << c.source;
        for (int k = 1; k <= c.K; ++k)
            EXPECT_NEAR(b.upper[k], c.upper[k - 1], c.tol) << c.source << " k=" << k;
    }
}

TEST_F(GroupSeqEngine, OneAnalysisGivesTheFixedDesignQuantile) {
    // Every family but the user-defined and the power family has the one boundary
    // Phi^-1(1 - alpha') (qnorm(0.975) = 1.959964).
    for (const Family family :
         {Family::kPocock, Family::kOBrienFleming, Family::kWangTsiatis, Family::kHaybittlePeto,
          Family::kLanDeMetsPocock, Family::kLanDeMetsOBrienFleming, Family::kGammaSpending,
          Family::kRhoSpending}) {
        Restart();
        design.family = family;
        design.familyPar = family == Family::kGammaSpending ? -4 : 1;
        design.tails = 1;
        Equally(1);
        EXPECT_NEAR(GroupSeq::BuildBoundaries(design, 0.975).upper[1], 1.959964, 1e-3)
            << static_cast<int>(family);
    }
}

TEST_F(GroupSeqEngine, PowerFamilyPlacesBothBoundaries) {
    // rpact getDesignGroupSequential(typeOfDesign='PT', deltaPT1=0, deltaPT0=0, kMax=3,
    // alpha=0.025, beta=0.2, bindingFutility=TRUE): upper 3.3626, 2.3777, 1.9414; futility on the
    // z scale -0.0182, 1.1824 (the final boundaries meet).
    const GroupSeq::Boundaries b = PowerFamily(0, 1, 0.8, 3);
    ASSERT_FALSE(b.cancelled);
    const double upper[] = {3.3626, 2.3777, 1.9414};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(b.upper[k], upper[k - 1], 2e-3) << k;
    EXPECT_NEAR(b.lower[1], -0.0182, 2e-3);
    EXPECT_NEAR(b.lower[2], 1.1824, 2e-3);
    EXPECT_DOUBLE_EQ(b.lower[3], b.upper[3]);
}

// The two-sided power family rejects H0 where |Z_k| >= b_k, stops for it where |Z_k| < a_k (no
// band where a_k would be 0 or below) and goes on between, in two intervals: its two constants make
// it reject H0 with alpha and stop for H0 with beta at the drift C1 + C2, on that region.
// References by an independent recursion on the score scale with the mvtnorm check (R,
// test/sequential/GroupSeqPowerFamily_reference.R), the constants to 1e-9; here the probabilities
// of the boundaries built again by the recursion of SequentialReference.h. The design was solved on
// one side at alpha / 2, which counted a band of no width about 0 as stopping for H0 below it:
// with K 3 and shape 0 it kept a first boundary at 0 (C1 1.9398437, C2 0.9699219) whose two-sided
// test has no stop there and the level 0.0515; with K 4 and shape 0.25 (C1 2.026033, C2 1.106166)
// the level 0.0519.
TEST_F(GroupSeqEngine, TwoSidedPowerFamilyDesignsKeepBothConditionsOnTheirTwoSidedRegion) {
    struct Case {
        int K;
        double shape, alpha, power, c1, c2;
    };
    const Case cases[] = {
        {3, 0, 0.05, 0.8, 1.949610787, 0.954892244},  // a first band of 0.023
        {4, 0.25, 0.05, 0.8, 2.034314159, 1.059267789},
        {3, 0.25, 0.05, 0.9, 2.036630307, 1.422230129},
        {3, 0, 0.025, 0.8, 2.214436373, 0.978971166},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "K " << c.K << ", shape " << c.shape << ", " << c.alpha
                                        << " / " << c.power);
        Restart();
        const GroupSeq::Boundaries b = PowerFamily(c.shape, 2, c.power, c.K, 1 - c.alpha / 2);
        ASSERT_FALSE(b.cancelled);
        // (The integration's grid of 95 points an analysis keeps its probabilities within some
        // 2e-7, and the constants within 1e-6.)
        EXPECT_NEAR(b.c1, c.c1, 1e-6);
        EXPECT_NEAR(b.c2, c.c2, 1e-6);
        // The probabilities the design states: its level and, under its effect, beta.
        EXPECT_NEAR(b.rejectH0[c.K], c.alpha, 1e-10);
        EXPECT_NEAR(b.acceptH1[c.K], 1 - c.power, 1e-10);
        std::vector<double> t;
        std::vector<seqref::Regions> regions;
        for (int k = 1; k <= c.K; ++k) {
            t.push_back(design.infoFrac[k]);
            const double up = b.upper[k], a = b.lower[k];
            seqref::Regions r;
            r.reject = {{-inf, -up}, {up, inf}};
            if (a > 0) {
                r.accept = {{-a, a}};
                r.go = {{-up, -a}, {a, up}};
            } else {
                r.go = {{-up, up}};
            }
            regions.push_back(r);
        }
        EXPECT_GT(b.lower[1], 0);
        const seqref::Stops h0 = seqref::CrossRegions(t, regions, 0);
        const seqref::Stops h1 = seqref::CrossRegions(t, regions, c.c1 + c.c2);
        double level = 0, accepted = 0, power = 0;
        for (int k = 1; k <= c.K; ++k) {
            EXPECT_NEAR(b.rejectH0[k - 1], h0.reject[k - 1], 3e-7) << k;
            EXPECT_NEAR(b.acceptH0[k - 1], h0.accept[k - 1], 3e-7) << k;
            EXPECT_NEAR(b.acceptH1[k - 1], h1.accept[k - 1], 3e-7) << k;
            level += h0.reject[k - 1];
            accepted += h1.accept[k - 1];
            power += h1.reject[k - 1];
        }
        EXPECT_NEAR(level, c.alpha, 3e-7);
        EXPECT_NEAR(accepted, 1 - c.power, 3e-7);
        EXPECT_NEAR(power, c.power, 3e-7);
    }
}

// The stand-in of a Table's size takes a two-sided power-family design's probability of rejecting
// to rise with the size of the drift, its boundaries fixed: its region is not convex (it stops for
// H0 in a band about 0, into which a path may rise from below 0), but the probability rises over
// the shapes and numbers of analyses offered, here from the drift 0, where it is the level, on.
TEST_F(GroupSeqEngine, TheTwoSidedPowerFamilysProbabilityOfRejectingRisesWithTheDrift) {
    for (const double shape : {-0.5, 0.0, 0.25, 0.5}) {
        for (const int K : {2, 3, 6}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << ", K " << K);
            Restart();
            const GroupSeq::Boundaries b = PowerFamily(shape, 2, 0.8, K);
            ASSERT_LT(b.c2, 5);
            // (Up to a power of 0.9999, where a rise of 0.05 in the drift still adds more than the
            // integration's error.)
            double before = 0;
            for (double theta = 0; before < 0.9999; theta += 0.05) {
                design.effect = theta;
                const double p = GroupSeq::CrossingProbabilities(design, b, theta, 1, false).total;
                if (theta == 0) {
                    EXPECT_NEAR(p, 0.05, 1e-9);
                }
                EXPECT_GT(p, before) << theta;
                before = p;
            }
        }
    }
}

TEST_F(GroupSeqEngine, UserDefinedLevelsAndASmallFirstSpending) {
    // The normal quantiles at 0.99, 0.975 and 0.99999: R qnorm gives 2.3263479, 1.9599640 and
    // 4.2648908.
    design.family = Family::kUserDefined;
    design.tails = 1;
    Equally(2);
    design.userReject[1] = 0.01;
    design.userAccept[1] = 1;
    design.userReject[2] = 0.01;
    design.userAccept[2] = 1;
    const GroupSeq::Boundaries oneSided = GroupSeq::BuildBoundaries(design, 0.95);
    EXPECT_NEAR(oneSided.upper[1], 2.3263478740408408, 1e-12);  // R: qnorm(0.99)
    EXPECT_EQ(oneSided.lower[1], -100);                         // accept level 1: no lower boundary
    design.tails = 2;
    design.userReject[1] = 0.05;
    const GroupSeq::Boundaries twoSided = GroupSeq::BuildBoundaries(design, 0.95);
    EXPECT_NEAR(twoSided.upper[1], 1.9599639845400536, 1e-12);  // R: qnorm(0.975)

    // A rho family whose first increment is below 0.00001 spends exactly that increment.
    Restart();
    design.family = Family::kRhoSpending;
    design.familyPar = 4;
    design.tails = 1;
    design.K = 2;
    design.infoFrac = {0, 0.05, 1, 0, 0, 0, 0};
    const GroupSeq::Boundaries rho = GroupSeq::BuildBoundaries(design, 0.975);
    // R: qnorm(0.025 * 0.05^4, lower.tail = FALSE)
    EXPECT_NEAR(rho.upper[1], 5.1157480301604457, 1e-10);
}

TEST_F(GroupSeqEngine, BoundaryCacheIsKeyedOnEveryShapingInput) {
    design.family = Family::kPowerFamily;
    design.effect = 1;
    design.tails = 1;
    design.beta = 1 - 0.8;
    Equally(3);
    double level = 0.975;
    GroupSeq::BuildBoundaries(design, level);
    const long built = GroupSeq::IntegrationCount;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_EQ(GroupSeq::IntegrationCount, built);  // same inputs: no integration
    design.beta = 1 - 0.9;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_GT(GroupSeq::IntegrationCount, built);  // the power shapes the power family

    design.family = Family::kPocock;
    design.beta = 1 - 0.8;
    GroupSeq::BuildBoundaries(design, level);
    long count = GroupSeq::IntegrationCount;
    design.beta = 1 - 0.9;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_EQ(GroupSeq::IntegrationCount, count);  // not a Pocock boundary input
    // One-sided alpha 0.05 then two-sided alpha 0.10: the same level per side, rebuilt.
    level = 0.95;
    const GroupSeq::Boundaries oneSided = GroupSeq::BuildBoundaries(design, level);
    count = GroupSeq::IntegrationCount;
    EXPECT_NEAR(oneSided.rejectH0[3], 0.05, 1e-4);
    design.tails = 2;
    const GroupSeq::Boundaries twoSided = GroupSeq::BuildBoundaries(design, level);
    EXPECT_GT(GroupSeq::IntegrationCount, count);
    EXPECT_NEAR(twoSided.rejectH0[3], 0.10, 2e-4);  // two-sided H0 probability

    // Fractions a few steps of their last bits apart: in a series of sizes the same design,
    // built once; outside one another design, built for its own fractions (what a Calculation of
    // it builds afresh, whatever was built before), and kept so. A fraction moved by a single's
    // step is another design in a series too.
    const GroupSeq::StageArray fractions = design.infoFrac;
    count = GroupSeq::IntegrationCount;
    design.infoFrac[1] = std::nextafter(design.infoFrac[1], 1.0);
    design.infoFrac[2] = std::nextafter(std::nextafter(design.infoFrac[2], 0.0), 0.0);
    {
        const GroupSeq::SeriesOfSizes series;
        EXPECT_EQ(GroupSeq::BuildBoundaries(design, level).upper, twoSided.upper);
        EXPECT_EQ(GroupSeq::IntegrationCount, count);
    }
    const GroupSeq::Boundaries apart = GroupSeq::BuildBoundaries(design, level);
    EXPECT_GT(GroupSeq::IntegrationCount, count);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(apart.upper[k], twoSided.upper[k], 1e-9) << k;
    count = GroupSeq::IntegrationCount;
    EXPECT_EQ(GroupSeq::BuildBoundaries(design, level).upper, apart.upper);
    EXPECT_EQ(GroupSeq::IntegrationCount, count);
    design.infoFrac[1] *= 1 + 1e-7;
    {
        const GroupSeq::SeriesOfSizes series;
        GroupSeq::BuildBoundaries(design, level);
        EXPECT_GT(GroupSeq::IntegrationCount, count);
    }
    // A design built before the last one comes back as built: a Table whose X moves the design
    // builds each design once for all its curves.
    count = GroupSeq::IntegrationCount;
    design.infoFrac = fractions;
    EXPECT_EQ(GroupSeq::BuildBoundaries(design, level).upper, twoSided.upper);
    EXPECT_EQ(GroupSeq::IntegrationCount, count);
}

// Designs of two one-sided tests run as one trial, for the two tests below: Haybittle and Peto's
// and O'Brien and Fleming's interim boundaries, which the window may not reach (hp, obf: mvtnorm's
// one-sided 0.05 after 3 and 3 equally spaced analyses), a window that opens at the second
// analysis, five analyses, standard errors of their own at the two limits, the user-defined
// design whose region for H0 moves with the window, and one analysis. `total` is the probability
// of rejecting H0 by an independent recursion in Python (0: not computed there).
struct TwoOneSidedCase {
    const char* what;
    Family family;
    std::vector<double> t, upper, lower;
    double thetaL, seL, thetaU, seU;
    double total;
};
const std::vector<TwoOneSidedCase>& TwoOneSidedCases() {
    const double hp = 1.6504215318178543;
    const double obf = 1.7096064172407663;
    const std::vector<double> t3{0.33333, 0.66667, 1};
    const std::vector<double> none{-100, -100, -100};
    static const std::vector<TwoOneSidedCase> cases = {
        {"Haybittle and Peto, means, limits +/-0.5, difference 0.3, 220 a group",
         Family::kPocock,
         t3,
         {3, 3, hp},
         none,
         0.8,
         std::sqrt(2 / 220.0),
         0.2,
         std::sqrt(2 / 220.0),
         0.672913468},
        {"O'Brien and Fleming, means, 212 a group",
         Family::kPocock,
         t3,
         {obf / std::sqrt(0.33333), obf / std::sqrt(0.66667), obf},
         none,
         0.8,
         std::sqrt(2 / 212.0),
         0.2,
         std::sqrt(2 / 212.0),
         0.649118645},
        {"Haybittle and Peto, proportions 0.5 and 0.56, limits +/-0.1, 1360 a group",
         Family::kPocock,
         t3,
         {3, 3, hp},
         none,
         0.16,
         std::sqrt(0.4964 / 1360),
         0.04,
         std::sqrt(0.4964 / 1360),
         0.671470673},
        {"Haybittle and Peto, 60 a group: no interim window",
         Family::kPocock,
         t3,
         {3, 3, hp},
         none,
         0.55,
         std::sqrt(2 / 60.0),
         0.45,
         std::sqrt(2 / 60.0),
         0},
        {"Pocock, five analyses",
         Family::kPocock,
         {0.2, 0.4, 0.6, 0.8, 1},
         {2.41, 2.41, 2.41, 2.41, 2.41},
         {-100, -100, -100, -100, -100},
         0.5,
         0.12,
         0.5,
         0.12,
         0},
        {"standard errors of their own at the two limits",
         Family::kPocock,
         {0.3, 0.6, 1},
         {2.2, 2.2, 2.2},
         none,
         0.12,
         0.05,
         0.09,
         0.04,
         0},
        {"the first window not yet open, stops for H0",
         Family::kUserDefined,
         {0.25, 0.5, 1},
         {3.4, 2.5, 1.9},
         {-0.4, 0.6, 1.9},
         0.3,
         0.11,
         0.25,
         0.11,
         0},
        {"one analysis", Family::kPocock, {1}, {1.645}, {-100}, 0.3, 0.15, 0.25, 0.12, 0},
    };
    return cases;
}

// Two one-sided tests run as one trial: it stops rejecting H0 at the first analysis where both
// tests reject, and goes on in the two intervals on either side of that window, however narrow.
// Against the recursion of SequentialReference.h over the same regions, and the totals against an
// independent recursion in Python (the same model, Simpson's rule on 801 points of each interval;
// the first case is mvtnorm's 0.672914 by rectangle probabilities, and 0.67295 +- 0.00015 in ten
// million simulated trials). Adding each test's probability of rejecting at some analysis, less
// 1, gave 0.67351 for the first (0.108 and 0.561 at the second and last analyses for 0.0968 and
// 0.5719): a trial whose estimate passes from below the window at one analysis to above it at the
// next was counted as rejecting.
TEST_F(GroupSeqEngine, TwoOneSidedTestsStopWhereBothRejectAtOneAnalysis) {
    for (const TwoOneSidedCase& c : TwoOneSidedCases()) {
        SCOPED_TRACE(c.what);
        TwoOneSided(c.family, c.t, c.upper, c.lower);
        const GroupSeq::Crossing engine =
            GroupSeq::TwoOneSidedCrossing(design, bounds, c.thetaL, c.seL, c.thetaU, c.seU);
        const seqref::Stops reference = seqref::CrossRegions(
            c.t,
            seqref::TwoOneSidedRegions(c.t, c.upper, c.lower, c.thetaL / c.seL + c.thetaU / c.seU),
            c.thetaU / c.seU);
        double total = 0;
        for (int k = 0; k < design.K; ++k) {
            EXPECT_NEAR(engine.reject[k], reference.reject[k], 2e-6) << k;
            EXPECT_NEAR(engine.accept[k], reference.accept[k], 2e-6) << k;
            total += reference.reject[k];
        }
        EXPECT_NEAR(engine.total, total, 5e-6);
        if (c.total > 0) {
            EXPECT_NEAR(engine.total, c.total, 5e-6);
        }
    }
}

// The rise of two one-sided tests' probability of rejecting with the information (both standard
// errors divided by s, its derivative in s at 1), integrated alongside the probability: against
// the central difference (s = 1 +/- 1e-4) of the independent recursion of SequentialReference.h,
// whose grids follow the regions and means continuously; with one analysis against the closed
// form aL phi(aL - z) + aU phi(aU - z), a the distances over the standard errors. Haybittle and
// Peto's interim boundaries that the window does not reach, a window that opens at the second
// analysis, standard errors of their own, and the user-defined design whose region for H0 moves
// with the window. The probability is the one TwoOneSidedCrossing gives alone, to the bit.
TEST_F(GroupSeqEngine, TwoOneSidedRiseIsTheDerivativeOfItsProbability) {
    for (const TwoOneSidedCase& c : TwoOneSidedCases()) {
        SCOPED_TRACE(c.what);
        TwoOneSided(c.family, c.t, c.upper, c.lower);
        double rise = 0;
        const GroupSeq::Crossing withRise =
            GroupSeq::TwoOneSidedCrossing(design, bounds, c.thetaL, c.seL, c.thetaU, c.seU, rise);
        const GroupSeq::Crossing alone =
            GroupSeq::TwoOneSidedCrossing(design, bounds, c.thetaL, c.seL, c.thetaU, c.seU);
        EXPECT_NEAR(withRise.total, alone.total, 1e-13);
        for (int k = 0; k < design.K; ++k) EXPECT_NEAR(withRise.reject[k], alone.reject[k], 1e-13);
        {
            const platform::PlainPath directly(GroupSeq::FastIntegration);
            double direct = 0;
            const GroupSeq::Crossing plain = GroupSeq::TwoOneSidedCrossing(
                design, bounds, c.thetaL, c.seL, c.thetaU, c.seU, direct);
            EXPECT_EQ(plain.total, alone.total);
            EXPECT_NEAR(direct, rise, 1e-10 * rise);
        }
        const auto reference = [&](double s) {
            const double w = (c.thetaL / c.seL + c.thetaU / c.seU) * s;
            const seqref::Stops stops = seqref::CrossRegions(
                c.t, seqref::TwoOneSidedRegions(c.t, c.upper, c.lower, w), c.thetaU / c.seU * s);
            double total = 0;
            for (const double p : stops.reject) total += p;
            return total;
        };
        constexpr double h = 1e-4;
        const double difference = (reference(1 + h) - reference(1 - h)) / (2 * h);
        EXPECT_GT(rise, 0.01);
        EXPECT_NEAR(rise, difference, 1e-4 * difference);
        if (c.t.size() == 1) {
            const double aL = c.thetaL / c.seL, aU = c.thetaU / c.seU, z = c.upper[0];
            const auto phi = [](double x) { return std::exp(-0.5 * x * x) / std::sqrt(2 * M_PI); };
            EXPECT_NEAR(rise, aL * phi(aL - z) + aU * phi(aU - z), 1e-12);
        }
    }
}

// The kernel tables of two one-sided tests are kept for their design's fractions: a design with
// other fractions integrates on a table of its own (within what a table may of its direct
// integration), and the first design's integration is the same to the bit before and after it,
// and from an empty store.
TEST_F(GroupSeqEngine, TwoOneSidedKernelTablesAreKeptForTheirFractions) {
    design.family = Family::kPocock;
    design.tails = 3;
    Equally(5);
    for (int k = 1; k <= 5; ++k) bounds.upper[k] = 2.41;
    const auto integrate = [&](double second) {
        GroupSeq::Design d = design;
        d.infoFrac[2] = second;
        double rise = 0;
        const double total =
            GroupSeq::TwoOneSidedCrossing(d, bounds, 0.5, 0.12, 0.45, 0.12, rise).total;
        return std::pair{total, rise};
    };
    const auto first = integrate(0.4);
    const auto other = integrate(0.47);
    EXPECT_EQ(integrate(0.4), first);
    GroupSeq::ResetBoundaryCache();
    EXPECT_EQ(integrate(0.4), first);
    const platform::PlainPath directly(GroupSeq::FastIntegration);
    EXPECT_NEAR(integrate(0.47).first, other.first, 1e-13);
    EXPECT_NEAR(integrate(0.4).first, first.first, 1e-13);
}

// A boundary that is none stays none however far the drift lies: a one-sided design whose effect
// lies on the other side (drifts of -100 and beyond from some 80000 on) took the "no lower
// boundary" of -100 for a boundary with half the density beyond it, and counted that half as
// crossing (a power of 0.5 where it is below 1e-40, at most the sum of 1 - Phi(b_k - drift_k)).
// An analysis without an upper boundary (100) likewise never rejects at a drift beyond 100.
TEST_F(GroupSeqEngine, NoBoundaryIsCrossedAtAnyDrift) {
    design.family = Family::kPocock;
    design.tails = 1;
    design.K = 3;
    design.infoFrac = {0, 0.5, 0.75, 1, 0, 0, 0};
    bounds.upper = {0, 2.9, 2.4, 1.7, 0, 0, 0};
    for (const double n : {80000.0, 2e6}) {
        const GroupSeq::Crossing c = Cross(-0.5, 1 / std::sqrt(n));
        EXPECT_LT(c.total, 1e-40) << n;
        EXPECT_GE(c.total, 0) << n;
    }
    // The first analysis without a boundary, the drift 120 there: the second rejects with
    // 1 - Phi(3 - 120 sqrt(2)) = 1, to the integration's accuracy over the whole density.
    design.K = 2;
    design.infoFrac = {0, 0.5, 1, 0, 0, 0, 0};
    bounds.upper = {0, 100, 3, 0, 0, 0, 0};
    const GroupSeq::Crossing far = Cross(120 / std::sqrt(0.5), 1);
    EXPECT_EQ(far.reject[0], 0);
    EXPECT_NEAR(far.reject[1], 1, 1e-6);
    // Two-sided at the drift -150: the lower boundaries, not the none of -100, reject.
    design.tails = 2;
    bounds.upper = {0, 2.8, 2.0, 0, 0, 0, 0};
    bounds.lower = {0, -2.8, -2.0, 0, 0, 0, 0};
    EXPECT_NEAR(Cross(-150, 1).total, 1, 1e-6);
}

TEST(GroupSeqDensity, ChiSquarePdfHasNoCutOff) {
    // R: dchisq(2, 2) = 0.1839397, dchisq(150, 150) = 0.02300737.
    EXPECT_NEAR(GroupSeq::ChiSquarePdf(2, 2), 0.1839397, 1e-6);
    EXPECT_NEAR(GroupSeq::ChiSquarePdf(150, 150), 0.02300737, 1e-7);
    EXPECT_EQ(GroupSeq::ChiSquarePdf(0, 3), 0);
    EXPECT_EQ(GroupSeq::ChiSquarePdf(5, 0), 0);
}

// The kernels summed side by side give every probability, boundary and information to the bit
// that the sums one point at a time give: one- and two-sided designs (a one-sided lower boundary
// of -100 reaches the far, unevenly spaced points of the grid), the two intervals of a two-sided
// user-defined design, the power family's boundaries for H0, late analyses whose windows of
// kernel reach cut the previous grid, drifts from 0 to beyond the boundaries, and uneven
// fractions such as a log-rank design's at fixed times.
TEST_F(GroupSeqEngine, IntegrationsSideBySideAndKeptAreTheDirectOnesToTheBit) {
    struct Case {
        Family family;
        int tails;
        std::vector<double> fractions;
        std::vector<double> upper, lower;
    };
    const Case cases[] = {
        {Family::kPocock, 1, {0.2, 0.4, 0.6, 0.8, 1}, {2.41, 2.41, 2.41, 2.41, 2.41}, {}},
        {Family::kPocock,
         2,
         {0.2, 0.4, 0.6, 0.8, 1},
         {2.41, 2.41, 2.41, 2.41, 2.41},
         {-2.41, -2.41, -2.41, -2.41, -2.41}},
        {Family::kOBrienFleming,
         2,
         {0.0731, 0.2, 0.47, 0.9, 1},
         {7.5, 4.5, 2.9, 2.1, 2.0},
         {-7.5, -4.5, -2.9, -2.1, -2.0}},
        {Family::kUserDefined,
         2,
         {0.1, 0.3, 0.5, 0.95, 1},
         {3.2, 2.9, 2.6, 2.3, 2.0},
         {0.1, 0.4, 0.8, 1.2, 2.0}},
        {Family::kUserDefined,
         1,
         {0.15, 0.31, 0.62, 1},
         {3.0, 2.6, 2.3, 2.0},
         {-1.5, -0.5, 0.6, 2.0}},
        {Family::kLanDeMetsPocock, 1, {0.33, 0.67, 1}, {2.2, 2.1, 2.0}, {}},
    };
    for (const Case& c : cases) {
        const int K = static_cast<int>(c.fractions.size());
        design.family = c.family;
        design.tails = c.tails;
        design.K = K;
        for (int k = 1; k <= K; ++k) {
            design.infoFrac[k] = c.fractions[k - 1];
            bounds.upper[k] = c.upper[k - 1];
            bounds.lower[k] = c.lower.empty() ? -100 : c.lower[k - 1];
        }
        bounds.c1 = c.upper[K - 1];
        for (const double theta : {0.0, 0.37, 1.3, 2.9, 4.4, 7.0}) {
            for (const double se : {1.0, 0.41}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(c.family) << ", tails "
                                                << c.tails << ", drift " << theta / se);
                const GroupSeq::Crossing alone = [&] {
                    const platform::PlainPath directly(GroupSeq::FastIntegration);
                    return Cross(theta, se);
                }();
                const GroupSeq::Crossing lanes = Cross(theta, se);
                EXPECT_EQ(lanes.total, alone.total);
                EXPECT_EQ(lanes.reject, alone.reject);
                EXPECT_EQ(lanes.accept, alone.accept);
                EXPECT_EQ(lanes.upper, alone.upper);
                EXPECT_EQ(lanes.lower, alone.lower);
            }
        }
    }
    // The power family's boundaries for H0 and its two constants, searched on either sum. The
    // searches keep their integrations: for another power, a design's searches start where they
    // started, at the same integrations; a design whose fractions differ from its in their ninth
    // digit takes none of them.
    design.family = GroupSeq::Family::kPowerFamily;
    design.familyPar = 0.25;
    design.tails = 2;
    struct Built {
        double power, nudge;
    };
    const Built builds[] = {{0.9, 1.0}, {0.8, 1 + 1e-9}, {0.7, 1 + 1e-9}};
    const auto build = [&](const Built& b) {
        design.beta = 1 - b.power;
        Equally(5);
        design.infoFrac[2] *= b.nudge;
        return GroupSeq::BuildBoundaries(design, 0.975);
    };
    std::vector<GroupSeq::Boundaries> direct;
    {
        const platform::PlainPath directly(GroupSeq::FastIntegration);
        for (const Built& b : builds) {
            GroupSeq::ResetBoundaryCache();
            direct.push_back(build(b));
        }
    }
    GroupSeq::ResetBoundaryCache();
    for (size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "build " << i);
        const GroupSeq::Boundaries kept = build(builds[i]);
        EXPECT_EQ(kept.c1, direct[i].c1);
        EXPECT_EQ(kept.c2, direct[i].c2);
        EXPECT_EQ(kept.upper, direct[i].upper);
        EXPECT_EQ(kept.lower, direct[i].lower);
        EXPECT_EQ(kept.rejectH0, direct[i].rejectH0);
        EXPECT_EQ(kept.acceptH1, direct[i].acceptH1);
    }
}

}  // namespace
