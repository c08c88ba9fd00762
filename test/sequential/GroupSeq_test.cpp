// The group-sequential engine headless: the crossing probabilities of given boundaries, the
// boundaries of the ten families, the power equation with the sizes of every analysis and what
// the result tables read (the t design of test 125, the fixed two one-sided design), against
// independent values (each case names its source).
#include "sequential/GroupSeq.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq_Output.h"

namespace {

class GroupSeqEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        DIMGLOB.AbortFlag = false;
        DIMGLOB.NoOfSamples = 1;
        DIMGLOB.CalcParPos = 1;
        GroupSeq::ResetBoundaryCache();
        design = GroupSeq::Design{};
        design.boundsFixed = true;
        GroupSeq::LowerBound.fill(-100);
        GroupSeq::UpperBound.fill(100);
    }
    void TearDown() override { DIMGLOB.AbortFlag = false; }

    // K equally spaced analyses.
    void Equally(int K) {
        DIMGLOB.NoOfInterim = K - 1;
        DIMGLOB.NoOfStages = K;
        design.infoFrac.fill(0);
        for (int k = 1; k <= K; ++k) design.infoFrac[k] = static_cast<double>(k) / K;
    }

    GroupSeq::Design design;  // the design under test, as the power equation hands it over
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
        DIMGLOB.NoOfTails = c.tails;
        double p = c.p;
        GroupSeq::TwoSidedProb(p);
        EXPECT_NEAR(p, c.expected, 1e-12) << c.tails << " " << c.p;
    }
}

TEST_F(GroupSeqEngine, CrossingProbabilitiesOfGivenBoundaries) {
    design.family = 0;
    // Two analyses at 0.5 and 1 with 1.8754 at both, one-sided: the Pocock design at 0.05
    // (Jennison and Turnbull, Table 2.1; mvtnorm::pmvnorm on the correlation sqrt(0.5)).
    DIMGLOB.NoOfTails = 1;
    Equally(2);
    GroupSeq::UpperBound[1] = GroupSeq::UpperBound[2] = 1.8754;
    EXPECT_NEAR(GroupSeq::CrossingProbabilities(design, 0, 1, false), 0.0500, 5e-5);
    EXPECT_NEAR(GroupSeq::RejectProb[0], 0.03037, 5e-5);
    EXPECT_NEAR(GroupSeq::RejectProb[1], 0.01963, 5e-5);
    EXPECT_NEAR(GroupSeq::RejectProb[2], 0.0500, 5e-5);
    // Under the drift theta = 1 with se = 1/3 (mvtnorm on the same correlation).
    EXPECT_NEAR(GroupSeq::CrossingProbabilities(design, 1, 1.0 / 3, false), 0.88507, 2e-4);

    // Six equally spaced analyses at +/- 2.45, two-sided, drift 0 (mvtnorm, per analysis).
    DIMGLOB.NoOfTails = 2;
    Equally(6);
    for (int k = 1; k <= 6; ++k) {
        GroupSeq::UpperBound[k] = 2.45;
        GroupSeq::LowerBound[k] = -2.45;
    }
    EXPECT_NEAR(GroupSeq::CrossingProbabilities(design, 0, 1, false), 0.05041, 5e-5);
    const double each[] = {0.01429, 0.01066, 0.00824, 0.00670, 0.00564, 0.00487};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(GroupSeq::RejectProb[k], each[k], 5e-5) << k;

    // One analysis: 1 - Phi(b - theta sqrt(I)) (R: 1 - pnorm(1.8754 - sqrt(9)) = 0.8696207).
    DIMGLOB.NoOfTails = 1;
    Equally(1);
    GroupSeq::UpperBound[1] = 1.8754;
    GroupSeq::LowerBound[1] = -100;
    EXPECT_NEAR(GroupSeq::CrossingProbabilities(design, 1, 1.0 / 3, false), 0.8696207, 1e-6);
}

TEST_F(GroupSeqEngine, CrossedBoundariesIntegrateNoBackwardInterval) {
    // A lower boundary above the upper one leaves no continuation region: nothing reaches the
    // second analysis, so only the first analysis can stop the trial.
    design.family = 8;
    DIMGLOB.NoOfTails = 1;
    Equally(2);
    GroupSeq::UpperBound[1] = 1.0;
    GroupSeq::LowerBound[1] = 2.0;
    GroupSeq::UpperBound[2] = 1.96;
    GroupSeq::LowerBound[2] = 1.96;
    GroupSeq::CrossingProbabilities(design, 0, 1, false);
    EXPECT_NEAR(GroupSeq::RejectProb[1], 0, 1e-12);
    EXPECT_NEAR(GroupSeq::AcceptProb[1], 0, 1e-12);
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
        SetUp();
        design.family = c.family;
        design.familyPar = c.par;
        DIMGLOB.NoOfTails = c.tails;
        Equally(c.K);
        double level = 1 - c.alpha;
        GroupSeq::BuildBoundaries(design, level);
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.source;
        for (int k = 1; k <= c.K; ++k)
            EXPECT_NEAR(GroupSeq::UpperBound[k], c.upper[k - 1], c.tol) << c.source << " k=" << k;
    }
}

TEST_F(GroupSeqEngine, OneAnalysisGivesTheFixedDesignQuantile) {
    // Every family 0 to 7 has the one boundary Phi^-1(1 - alpha') (qnorm(0.975) = 1.959964).
    for (int family = 0; family <= 7; ++family) {
        SetUp();
        design.family = family;
        design.familyPar = family == 6 ? -4 : 1;
        DIMGLOB.NoOfTails = 1;
        Equally(1);
        double level = 0.975;
        GroupSeq::BuildBoundaries(design, level);
        EXPECT_NEAR(GroupSeq::UpperBound[1], 1.959964, 1e-3) << family;
    }
}

TEST_F(GroupSeqEngine, PowerFamilyPlacesBothBoundaries) {
    // rpact getDesignGroupSequential(typeOfDesign='PT', deltaPT1=0, deltaPT0=0, kMax=3,
    // alpha=0.025, beta=0.2, bindingFutility=TRUE): upper 3.3626, 2.3777, 1.9414; futility on the
    // z scale -0.0182, 1.1824 (the final boundaries meet).
    design.family = 9;
    design.familyPar = 0;
    design.effect = 1;
    design.se = 1;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.ParValue[1] = 0.8;
    Equally(3);
    double level = 0.975;
    GroupSeq::BuildBoundaries(design, level);
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    const double upper[] = {3.3626, 2.3777, 1.9414};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(GroupSeq::UpperBound[k], upper[k - 1], 2e-3) << k;
    EXPECT_NEAR(GroupSeq::LowerBound[1], -0.0182, 2e-3);
    EXPECT_NEAR(GroupSeq::LowerBound[2], 1.1824, 2e-3);
    EXPECT_DOUBLE_EQ(GroupSeq::LowerBound[3], GroupSeq::UpperBound[3]);
}

TEST_F(GroupSeqEngine, UserDefinedLevelsAndASmallFirstSpending) {
    // The normal quantiles at 0.99, 0.975 and 0.99999: R qnorm gives 2.3263479, 1.9599640 and
    // 4.2648908.
    design.family = 8;
    DIMGLOB.NoOfTails = 1;
    Equally(2);
    DIMGLOB.StageAlpha[1] = 0.01;
    DIMGLOB.StageAcceptH0[1] = 1;
    DIMGLOB.StageAlpha[2] = 0.01;
    DIMGLOB.StageAcceptH0[2] = 1;
    double level = 0.95;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_NEAR(GroupSeq::UpperBound[1], 2.3263478740408408, 1e-12);  // R: qnorm(0.99)
    EXPECT_EQ(GroupSeq::LowerBound[1], -100);  // accept level 1: no lower boundary
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.StageAlpha[1] = 0.05;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_NEAR(GroupSeq::UpperBound[1], 1.9599639845400536, 1e-12);  // R: qnorm(0.975)

    // A rho family whose first increment is below 0.00001 spends exactly that increment.
    SetUp();
    design.family = 7;
    design.familyPar = 4;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.NoOfInterim = 1;
    DIMGLOB.NoOfStages = 2;
    design.infoFrac = {0, 0.05, 1, 0, 0, 0, 0};
    level = 0.975;
    GroupSeq::BuildBoundaries(design, level);
    // R: qnorm(0.025 * 0.05^4, lower.tail = FALSE)
    EXPECT_NEAR(GroupSeq::UpperBound[1], 5.1157480301604457, 1e-10);
}

TEST_F(GroupSeqEngine, BoundaryCacheIsKeyedOnEveryShapingInput) {
    design.family = 9;
    design.effect = 1;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.ParValue[1] = 0.8;
    Equally(3);
    double level = 0.975;
    GroupSeq::BuildBoundaries(design, level);
    const long built = GroupSeq::IntegrationCount;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_EQ(GroupSeq::IntegrationCount, built);  // same inputs: no integration
    DIMGLOB.ParValue[1] = 0.9;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_GT(GroupSeq::IntegrationCount, built);  // the power shapes the power family

    design.family = 0;
    DIMGLOB.ParValue[1] = 0.8;
    GroupSeq::BuildBoundaries(design, level);
    long count = GroupSeq::IntegrationCount;
    DIMGLOB.ParValue[1] = 0.9;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_EQ(GroupSeq::IntegrationCount, count);  // not a Pocock boundary input
    // One-sided alpha 0.05 then two-sided alpha 0.10: the same level per side, rebuilt.
    level = 0.95;
    GroupSeq::BuildBoundaries(design, level);
    count = GroupSeq::IntegrationCount;
    EXPECT_NEAR(GroupSeq::RejectProbH0[3], 0.05, 1e-4);
    DIMGLOB.NoOfTails = 2;
    GroupSeq::BuildBoundaries(design, level);
    EXPECT_GT(GroupSeq::IntegrationCount, count);
    EXPECT_NEAR(GroupSeq::RejectProbH0[3], 0.10, 2e-4);  // two-sided H0 probability
}

TEST(GroupSeqDensity, ChiSquarePdfHasNoCutOff) {
    // R: dchisq(2, 2) = 0.1839397, dchisq(150, 150) = 0.02300737.
    EXPECT_NEAR(GroupSeq::ChiSquarePdf(2, 2), 0.1839397, 1e-6);
    EXPECT_NEAR(GroupSeq::ChiSquarePdf(150, 150), 0.02300737, 1e-7);
    EXPECT_EQ(GroupSeq::ChiSquarePdf(0, 3), 0);
    EXPECT_EQ(GroupSeq::ChiSquarePdf(5, 0), 0);
}

}  // namespace

namespace {

class GroupSeqPower : public ::testing::Test {
  protected:
    platform::ScriptedMsgBox boxes;
    platform::MsgBoxService* previous = nullptr;
    void SetUp() override {
        previous = platform::SetMsgBoxService(&boxes);
        DimGlob& g = DIMGLOB;
        g.AbortFlag = false;
        g.TestNo = 124;
        g.NoOfSamples = 2;
        g.NoOfTails = 2;
        g.RejectLeftTail = false;
        g.CalcParPos = 4;
        g.ParValue[0] = 0.05;
        g.ParValue[1] = 0.9;
        g.ShiftDistr = 0;
        g.ShiftPar1 = 0.5;
        GroupSeq::ResetBoundaryCache();
        InterimTable({1.0 / 3, 2.0 / 3});
    }
    void TearDown() override {
        platform::SetMsgBoxService(previous);
        DIMGLOB.AbortFlag = false;
        DIMGLOB.NoOfInterim = 0;
    }
    static double Power(double n, double d = 0.5) {
        const double se = std::sqrt(2 / n);
        return GroupSeq::GroupSeqPowerEq(d, se, se, 0, 0, se, se, 0, 0);
    }
    // The analysis's interim table (data table 1) with its fractions, one per interim analysis.
    static void InterimTable(const std::vector<double>& fractions) {
        DimGlob& g = DIMGLOB;
        g.NoOfInterim = static_cast<int>(fractions.size());
        g.DataMat1.Redim(1, static_cast<int>(fractions.size()));
        for (size_t i = 0; i < fractions.size(); ++i)
            g.DataMat1(1, static_cast<int>(i) + 1) = static_cast<float>(fractions[i]);
    }
};

TEST_F(GroupSeqPower, PocockDesignOfTwoMeans) {
    // Two samples, two-sided alpha 0.05, three equally spaced analyses, Pocock, difference 0.5,
    // standard deviation 1: 96.72 per group give power 0.9 (rpact getSampleSizeMeans with
    // normalApproximation = TRUE: 96.72); the boundaries are 2.2895 at every analysis.
    EXPECT_NEAR(Power(96.72), 0.9, 1e-3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(GroupSeq::UpperBound[k], 2.2895, 1e-3);
        EXPECT_NEAR(GroupSeq::LowerBound[k], -2.2895, 1e-3);
    }
    EXPECT_NEAR(GroupSeq::RejectProbH0[3], 0.05, 2e-4);
    // Per analysis under H1 (rpact: 0.389, 0.343, 0.169) and H0 (0.022, 0.016, 0.012).
    const double h1[] = {0.389, 0.343, 0.169}, h0[] = {0.022, 0.016, 0.012};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(GroupSeq::RejectProb[k], h1[k], 2e-3) << k;
        EXPECT_NEAR(GroupSeq::RejectProbH0[k], h0[k], 2e-3) << k;
    }
}

TEST_F(GroupSeqPower, SizesOfEquallySpacedDesignsAgainstAnIndependentRecursion) {
    // The Pocock and O'Brien-Fleming designs of PocockDesignOfTwoMeans, analyses at exactly 1/3,
    // 2/3 and 1. R: the recursion of the R cases of BoundariesOfTheFamilies (1001 points), the
    // drift theta of power 0.9 by uniroot(tol = 1e-13), the size per group 2 theta^2 / 0.5^2:
    // Pocock theta = 3.477052971, 96.71917891; O'Brien and Fleming theta = 3.26750527, 85.41272553.
    EXPECT_NEAR(Power(96.71917891), 0.9, 1e-6);
    DIMGLOB.ShiftDistr = 1;
    EXPECT_NEAR(Power(85.41272553), 0.9, 1e-6);
}

TEST_F(GroupSeqPower, WithoutInterimAnalysesTheFixedDesignPower) {
    // One analysis whatever family was chosen: the fixed two-sided z test,
    // R: 1 - pnorm(qnorm(0.975) - 0.5 / sqrt(2 / 96.72)) + pnorm(-qnorm(0.975) - ...) = 0.93538.
    DIMGLOB.NoOfInterim = 0;
    DIMGLOB.ShiftDistr = 7;
    DIMGLOB.ShiftPar1 = 3;
    EXPECT_NEAR(Power(96.72), 0.93538, 1e-3);
}

TEST_F(GroupSeqPower, PowerFamilyRefusesLevelOrPowerOpen) {
    DIMGLOB.ShiftDistr = 9;
    DIMGLOB.ShiftPar1 = 0;
    for (int open : {0, 1}) {
        DIMGLOB.CalcParPos = open;
        DIMGLOB.AbortFlag = false;
        EXPECT_EQ(Power(96.72), 99999);
        EXPECT_TRUE(DIMGLOB.AbortFlag);
    }
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Shown()[0].prompt,
              "Significance Level and Power Can't Be Calculated in Power Family.");
}

TEST_F(GroupSeqPower, UnknownFamilyGivesNoPower) {
    DIMGLOB.ShiftDistr = 12;
    EXPECT_EQ(Power(96.72), 99999);
}

TEST_F(GroupSeqPower, TwoOneSidedTestsRestoreTheirBoundaries) {
    // Limits -0.4 and 0.4, true difference 0, sd 1, alpha 0.05, Pocock with one interim analysis
    // at 0.5: 148.99 per group give power 0.9 (the reference value). A smaller design
    // switches boundaries off for its own evaluation only.
    DIMGLOB.NoOfTails = 3;
    InterimTable({0.5});
    auto equivalence = [](double n) {
        const double se = std::sqrt(2 / n);
        return GroupSeq::GroupSeqPowerEq(0, se, se, 0.4, 0.4, se, se, 0, 0);
    };
    equivalence(20);
    const GroupSeq::StageArray stored = GroupSeq::UpperBound;
    EXPECT_LT(stored[1], 100);
    EXPECT_EQ(GroupSeq::ShownUpperBound[1], 100);
    EXPECT_NEAR(equivalence(148.99), 0.9, 2e-3);
    EXPECT_EQ(GroupSeq::UpperBound[1], stored[1]);
    EXPECT_EQ(DIMGLOB.NoOfTails, 3);
}

// The design as the result tables read it: with the rows of its sizes.
class GroupSeqOutput : public GroupSeqPower {
  protected:
    void SetUp() override {
        GroupSeqPower::SetUp();
        DimGlob& g = DIMGLOB;
        g.IsGroupSeq = true;
        g.FreeInterimTimes = false;
        // Rows of the z test of two means: size 1 in row 5, size 2 (as a ratio) in row 6.
        const int ids[] = {0, 1, 61, 62, 2, 4, 5};
        g.LastParPos = 6;
        for (int r = 0; r <= 6; ++r) g.ParId[r] = ids[r];
        g.SampleSize2Form = 2;
        g.ParValue[6] = 1;
        g.CalcParPos = 5;
        InterimTable({0.333, 0.667});
    }
    void TearDown() override {
        GroupSeqPower::TearDown();
        DimGlob& g = DIMGLOB;
        g.IsGroupSeq = false;
        g.TestNo = 0;
        g.SampleSize2Form = 0;
    }
    // The design's power at n per group (standard deviation 1, difference d).
    static double Power(double n, double d = 0.5) {
        DIMGLOB.ParValue[5] = n;
        return GroupSeqPower::Power(n, d);
    }
};

TEST_F(GroupSeqOutput, SizesOfEveryAnalysisFromTheDesignsOwnFractions) {
    // n1 t_k rounded half up: 101 at 0.5 gives 51.
    InterimTable({0.5});
    Power(101);
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[0], "51");
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[1], "101");
    EXPECT_EQ(GroupSeq::CurrentDesign().stageN[1], 102);
    EXPECT_EQ(GroupSeq::CurrentDesign().stageN[2], 202);

    // A second size entered directly is scaled by the design's fractions (halves to even).
    InterimTable({0.333, 0.667});
    DIMGLOB.SampleSize2Form = 0;
    DIMGLOB.ParValue[6] = 90;
    Power(96);
    EXPECT_EQ(GroupSeq::InterimPanel.Size2[0], "90");
    EXPECT_EQ(SELLIST::InterimSize2[1], 30);  // 29.97
    EXPECT_EQ(SELLIST::InterimSize2[2], 60);  // 60.03
    EXPECT_EQ(SELLIST::InterimSize2[3], 90);
    EXPECT_EQ(GroupSeq::CurrentDesign().stageN[1], 32 + 30);

    // Sizes that fall (a negative ratio) stop the search with one message, not a design.
    DIMGLOB.SampleSize2Form = 2;
    DIMGLOB.ParValue[6] = -1;
    EXPECT_EQ(Power(96), 99999);
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Shown()[0].prompt,
              "Sample Size 2 at Interim Analysis 0 Is Larger Than at "
              "Interim Analysis 1.");
}

TEST_F(GroupSeqOutput, ResultModelOfTheDesign) {
    Power(96.72);
    GroupSeq::ComposeResults();
    const GroupSeq::ResultPanelModel& m = GroupSeq::ResultPanel;
    ASSERT_EQ(m.Rows, 4);
    EXPECT_TRUE(m.Single);
    EXPECT_EQ(m.SignHeader, "Reject H0");
    EXPECT_EQ(m.BoundHeader, "Reject H0");
    EXPECT_EQ(m.Power[3], "0.900 ");
    EXPECT_EQ(m.Sign[3], "0.050 ");
    EXPECT_EQ(m.Bound[0], "+/- 2.290 ");

    // A one-sided left-tail design and one analysis: one row, no averages.
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = true;
    DIMGLOB.NoOfInterim = 0;
    Power(96.72, -0.5);
    GroupSeq::ComposeResults();
    EXPECT_EQ(m.Rows, 1);
    // R: qnorm(0.95) = 1.644854; 1 - pnorm(1.644854 - 0.5 / sqrt(2 / 96.72)) = 0.966541.
    EXPECT_EQ(m.Bound[0], " -1.645 ");
    EXPECT_EQ(m.Power[0], "0.967 ");
    EXPECT_EQ(m.ASNH0, "");
    DIMGLOB.RejectLeftTail = false;

    // Families 8 and 9 show three values per cell.
    DIMGLOB.ShiftDistr = 9;
    bool single = true;
    std::string sign, power, bound;
    GroupSeq::OutputHeaderTexts(single, sign, power, bound);
    EXPECT_FALSE(single);
    EXPECT_EQ(sign, "Rej.H0    Acc.H0    Either");
    EXPECT_EQ(bound, "Reject H0      Accept H0");
}

TEST_F(GroupSeqOutput, FiveInterimAnalysesShowEveryRowsThreeValues) {
    // The power family with five interim analyses: seven rows, each analysis's cell "Reject
    // Accept Either" with Either the sum of the two, the Over-All row without Either.
    DIMGLOB.ShiftDistr = 9;
    DIMGLOB.ShiftPar1 = 0;
    InterimTable({1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6});
    Power(150);
    GroupSeq::ComposeResults();
    const GroupSeq::ResultPanelModel& m = GroupSeq::ResultPanel;
    ASSERT_EQ(m.Rows, 7);
    EXPECT_FALSE(m.Single);
    const auto values = [](const std::string& cell) {
        std::istringstream in(cell);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        return v;
    };
    for (int i = 0; i < m.Rows; ++i) {
        for (const std::string* cell : {&m.Sign[i], &m.Power[i]}) {
            const std::vector<double> v = values(*cell);
            if (i == m.Rows - 1) {
                EXPECT_EQ(v.size(), 2u) << *cell;
                continue;
            }
            ASSERT_EQ(v.size(), 3u) << *cell;
            EXPECT_NEAR(v[2], v[0] + v[1], 1.5e-3) << *cell;
        }
    }
    EXPECT_NE(m.ASNH0, "");
    EXPECT_NE(m.ASNH1, "");
}

TEST_F(GroupSeqOutput, TDesignWithoutInterimAnalysisGivesTheTTestPower) {
    // Test 125 has no menu: its branches headless. 50 per group, difference 0.5, sd 1,
    // two-sided 0.05: R power.t.test(n = 50, delta = 0.5) = 0.69689.
    DIMGLOB.TestNo = 125;
    DIMGLOB.NoOfInterim = 0;
    EXPECT_NEAR(Power(50), 0.69689, 2e-3);
    EXPECT_EQ(GroupSeq::CurrentDesign().kind, 1);
    ASSERT_TRUE(GroupSeq::RecomputeTPower());
    EXPECT_NEAR(DIMGLOB.ParValue[1], 0.69689, 2e-3);
    EXPECT_NEAR(GroupSeq::RejectProb[1], 0.69689, 2e-3);
    // The boundary on the t scale: qt(0.975, 98) = 1.984467.
    EXPECT_NEAR(GroupSeq::UpperBound[1], 1.984467, 1e-3);

    // One-sided, 30 per group: power.t.test(n = 30, delta = 0.5, alternative = "one.sided")
    // = 0.60603.
    DIMGLOB.NoOfTails = 1;
    EXPECT_NEAR(Power(30), 0.60603, 2e-3);
    ASSERT_TRUE(GroupSeq::RecomputeTPower());
    EXPECT_NEAR(DIMGLOB.ParValue[1], 0.60603, 2e-3);
}

TEST_F(GroupSeqOutput, TDesignByAnalysisKeepsTheWholeDesign) {
    DIMGLOB.TestNo = 125;
    const double normal = Power(96.72);
    const GroupSeq::StageArray fractions = GroupSeq::CurrentDesign().infoFrac;
    ASSERT_TRUE(GroupSeq::RecomputeTPower());
    EXPECT_EQ(DIMGLOB.NoOfInterim, 2);
    EXPECT_EQ(DIMGLOB.NoOfStages, 3);
    EXPECT_EQ(GroupSeq::CurrentDesign().infoFrac, fractions);
    // The t power of 96.72 per group is a little below the normal one; the per-analysis
    // probabilities add up to it.
    const double t = GroupSeq::RejectProb[3];
    EXPECT_LT(t, normal);
    EXPECT_GT(t, normal - 0.01);
    EXPECT_NEAR(GroupSeq::RejectProb[0] + GroupSeq::RejectProb[1] + GroupSeq::RejectProb[2], t,
                1e-9);
    for (int k = 1; k <= 3; ++k) EXPECT_GT(GroupSeq::UpperBound[k], 2.2895);
}

// A t design depends on its difference only through the ratio to its standard error: one 100,000
// times smaller in both (a difference of 5e-6) is the same design, in its power and in its power
// recomputed analysis by analysis.
TEST_F(GroupSeqOutput, ATDesignIsTheSameDesignAtEveryScaleOfItsEffect) {
    DIMGLOB.TestNo = 125;
    DIMGLOB.ParValue[5] = 50;
    struct Result {
        double power, recomputed;
        std::array<double, 3> byAnalysis;
    };
    const auto at = [](double scale) {
        const double se = std::sqrt(2.0 / 50) * scale;
        Result r{};
        r.power = GroupSeq::GroupSeqPowerEq(0.5 * scale, se, se, 0, 0, se, se, 0, 0);
        EXPECT_TRUE(GroupSeq::RecomputeTPower());
        r.recomputed = DIMGLOB.ParValue[1];
        for (int k = 0; k < 3; ++k) r.byAnalysis[k] = GroupSeq::RejectProb[k];
        return r;
    };
    const Result unit = at(1), small = at(1e-5);
    ASSERT_GT(unit.power, 0.3);
    EXPECT_NEAR(small.power, unit.power, 1e-9);
    EXPECT_EQ(small.recomputed, unit.recomputed);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(small.byAnalysis[k], unit.byAnalysis[k], 1e-9) << k;
}

TEST_F(GroupSeqOutput, FixedTwoOneSidedDesignFoundByItsInformation) {
    // Distances 0.3 to both limits, alpha 0.05: 2 pnorm(0.3 sqrt(I) - qnorm(0.95)) - 1 = 0.8 at
    // I = ((qnorm(0.95) + qnorm(0.9)) / 0.3)^2 = 95.15386 (R); within what the fast normal
    // quantile of the level allows.
    GroupSeq::Design design;
    design.equivLower = design.equivUpper = 0.3;
    EXPECT_NEAR(GroupSeq::SolveFixedDesign(design, 0.05, 0.8), 95.15386, 0.05);
    // A power the fixed tests never reach.
    EXPECT_EQ(GroupSeq::SolveFixedDesign(design, 0.05, 1.5), 99999);
    // The analysis is not touched (the search writes no row).
    EXPECT_EQ(DIMGLOB.CalcParPos, 5);
    EXPECT_EQ(DIMGLOB.TestNo, 124);
}

}  // namespace
