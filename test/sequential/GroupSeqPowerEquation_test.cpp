// The group-sequential power equation as the tests hand it their fixed design: the design of
// the analysis on screen (its family, analyses, fractions and sizes) built and computed, and what
// the result tables read of it (the t design of test 125, the fixed two one-sided design),
// against independent values (each case names its source).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Output.h"

namespace {

class GroupSeqPower : public ::testing::Test {
  protected:
    platform::ScriptedMsgBox boxes;
    platform::MsgBoxService* previous = nullptr;
    void SetUp() override {
        previous = platform::SetMsgBoxService(&boxes);
        // A fresh working copy: the design reads the analysis's options, which an earlier
        // test's analysis would otherwise leave behind.
        ResetDimGlob();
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
        // The calculation's end closes the progress window the boundaries' search showed.
        DIMCALC::CloseProgress();
        platform::SetMsgBoxService(previous);
        DIMGLOB.AbortFlag = false;
        DIMGLOB.NoOfInterim = 0;
    }
    static double Power(double n, double d = 0.5) {
        const double se = std::sqrt(2 / n);
        return GroupSeq::GroupSeqPowerEq(POWEREQ::CurrentPlan(), d, se, se, 0, 0, se, se, 0, 0);
    }
    static const GroupSeq::DesignResult& Last() { return GroupSeq::LastResult(); }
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
        EXPECT_NEAR(Last().bounds.upper[k], 2.2895, 1e-3);
        EXPECT_NEAR(Last().crossing.lower[k], -2.2895, 1e-3);
    }
    EXPECT_NEAR(Last().bounds.rejectH0[3], 0.05, 2e-4);
    // Per analysis under H1 (rpact: 0.389, 0.343, 0.169) and H0 (0.022, 0.016, 0.012).
    const double h1[] = {0.389, 0.343, 0.169}, h0[] = {0.022, 0.016, 0.012};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(Last().crossing.reject[k], h1[k], 2e-3) << k;
        EXPECT_NEAR(Last().bounds.rejectH0[k], h0[k], 2e-3) << k;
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

// The registry's reset brings back to its start what the design module keeps between
// calculations: the last evaluation, the panels' models, the size rows, the interim grid's count,
// and the boundaries the engine kept, which the next evaluation builds anew.
TEST_F(GroupSeqPower, TheRegistryResetsWhatTheDesignKeeps) {
    Power(96.72);
    long before = GroupSeq::IntegrationCount;
    Power(96.72);
    const long withKeptBounds = GroupSeq::IntegrationCount - before;
    GroupSeq::InterimPanel.Size1[0] = "33";
    GroupSeq::ResultPanel.Rows = 4;
    GroupSeq::SizeRow1 = 4;
    GroupSeq::LastGridInterim = 2;
    ASSERT_EQ(Last().design.K, 3);

    SELLIST::ResetModuleStates();
    EXPECT_EQ(Last().design.K, 1);
    EXPECT_EQ(Last().tails, 1);
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[0], "");
    EXPECT_EQ(GroupSeq::ResultPanel.Rows, 0);
    EXPECT_EQ(GroupSeq::SizeRow1, 0);
    EXPECT_EQ(GroupSeq::LastGridInterim, 0);
    before = GroupSeq::IntegrationCount;
    EXPECT_NEAR(Power(96.72), 0.9, 1e-3);
    EXPECT_GT(GroupSeq::IntegrationCount - before, withKeptBounds);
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
        return GroupSeq::GroupSeqPowerEq(POWEREQ::CurrentPlan(), 0, se, se, 0.4, 0.4, se, se, 0, 0);
    };
    equivalence(20);
    const GroupSeq::StageArray stored = Last().bounds.upper;
    EXPECT_LT(stored[1], 100);
    EXPECT_EQ(Last().shownUpper[1], 100);
    EXPECT_NEAR(equivalence(148.99), 0.9, 2e-3);
    EXPECT_EQ(Last().bounds.upper[1], stored[1]);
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
    // The sizes are kept as numbers until their texts are written for the result shown.
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[0], "");
    GroupSeq::WriteInterimSizes();
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[0], "51");
    EXPECT_EQ(GroupSeq::InterimPanel.Size1[1], "101");
    EXPECT_EQ(Last().design.stageN[1], 102);
    EXPECT_EQ(Last().design.stageN[2], 202);

    // A second size entered directly is scaled by the design's fractions (halves to even).
    InterimTable({0.333, 0.667});
    DIMGLOB.SampleSize2Form = 0;
    DIMGLOB.ParValue[6] = 90;
    Power(96);
    GroupSeq::WriteInterimSizes();
    EXPECT_EQ(GroupSeq::InterimPanel.Size2[0], "90");
    EXPECT_EQ(SELLIST::InterimSize2[1], 30);  // 29.97
    EXPECT_EQ(SELLIST::InterimSize2[2], 60);  // 60.03
    EXPECT_EQ(SELLIST::InterimSize2[3], 90);
    EXPECT_EQ(Last().design.stageN[1], 32 + 30);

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
    GroupSeq::ComposeResults(Last());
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
    GroupSeq::ComposeResults(Last());
    EXPECT_EQ(m.Rows, 1);
    // R: qnorm(0.95) = 1.644854; 1 - pnorm(1.644854 - 0.5 / sqrt(2 / 96.72)) = 0.966541.
    EXPECT_EQ(m.Bound[0], " -1.645 ");
    EXPECT_EQ(m.Power[0], "0.967 ");
    EXPECT_EQ(m.ASNH0, "");
    DIMGLOB.RejectLeftTail = false;

    // Families 8 and 9 show three values per cell; a design without interim analyses is the
    // fixed design whichever family was chosen last (the engine computes it so): one value.
    DIMGLOB.ShiftDistr = 9;
    bool single = true;
    std::string sign, power, bound;
    GroupSeq::OutputHeaderTexts(single, sign, power, bound);
    EXPECT_TRUE(single);
    EXPECT_EQ(sign, "Reject H0");
    DIMGLOB.NoOfInterim = 2;
    GroupSeq::OutputHeaderTexts(single, sign, power, bound);
    EXPECT_FALSE(single);
    EXPECT_EQ(sign, "Rej.H0    Acc.H0    Either");
    EXPECT_EQ(bound, "Reject H0      Accept H0");
}

TEST_F(GroupSeqOutput, AveragesAndStatedSizesOfADesignAbove32000) {
    // One-sided O'Brien and Fleming at 0.5/0.75, level 0.05, 40000 a group (totals 40000, 60000,
    // 80000). The design's sizes are not the 16-bit counts of a simulated study: the averages
    // showed 32000 under H0 and H1, and the statement "32000, 32000, and 32000".
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.ShiftDistr = 1;
    InterimTable({0.5, 0.75});
    Power(40000, -0.5);
    GroupSeq::ComposeResults(Last());
    const GroupSeq::ResultPanelModel& m = GroupSeq::ResultPanel;
    // Under H0 the design stops at the first two analyses with 1 - pnorm(C / sqrt(0.5)) and
    // pmvnorm's increment at the second, C = 1.732525 (exact rectangle probabilities, Genz):
    // 0.0071396 and 0.0179984, so 40000 x 0.0071396 + 60000 x 0.0179984 + 80000 x 0.9748620 =
    // 79354.45. Under H1 (a drift of -50 at the first analysis) it never stops early: 80000.
    EXPECT_NEAR(std::stod(m.ASNH0), 79354.45, 1);
    EXPECT_NEAR(std::stod(m.ASNH1), 80000, 1);

    // The statement names the sizes the panel shows; a run still reads them capped.
    DIMGLOB.NoOfSamples = 1;
    const SELLIST::InterimSizes stated =
        SELLIST::StatedInterimSizes({"40000", "60000", "80000", "", "", ""}, {});
    EXPECT_EQ(stated.Size1, (std::vector<int>{0, 40000, 60000, 80000}));
    SELLIST::InterimTexts texts;
    texts.Size1 = {"40000", "60000", "80000", "", "", ""};
    EXPECT_EQ(SELLIST::ReadInterimTexts(texts), "");
    EXPECT_EQ(SELLIST::InterimSize1, (std::vector<int>{0, 32000, 32000, 32000}));
}

TEST_F(GroupSeqOutput, FiveInterimAnalysesShowEveryRowsThreeValues) {
    // The power family with five interim analyses: seven rows, each analysis's cell "Reject
    // Accept Either" with Either the sum of the two, the Over-All row without Either.
    DIMGLOB.ShiftDistr = 9;
    DIMGLOB.ShiftPar1 = 0;
    InterimTable({1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6});
    Power(150);
    GroupSeq::ComposeResults(Last());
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
    EXPECT_EQ(Last().design.kind, GroupSeq::DesignKind::kTTest);
    GroupSeq::DesignResult r = Last();
    ASSERT_TRUE(GroupSeq::RecomputeTPower(r));
    EXPECT_NEAR(DIMGLOB.ParValue[1], 0.69689, 2e-3);
    EXPECT_NEAR(r.crossing.reject[1], 0.69689, 2e-3);
    // The boundary on the t scale: qt(0.975, 98) = 1.984467.
    EXPECT_NEAR(r.shownUpper[1], 1.984467, 1e-3);

    // One-sided, 30 per group: power.t.test(n = 30, delta = 0.5, alternative = "one.sided")
    // = 0.60603.
    DIMGLOB.NoOfTails = 1;
    EXPECT_NEAR(Power(30), 0.60603, 2e-3);
    r = Last();
    ASSERT_TRUE(GroupSeq::RecomputeTPower(r));
    EXPECT_NEAR(DIMGLOB.ParValue[1], 0.60603, 2e-3);
}

TEST_F(GroupSeqOutput, TDesignByAnalysisKeepsTheWholeDesign) {
    DIMGLOB.TestNo = 125;
    const double normal = Power(96.72);
    const GroupSeq::StageArray fractions = Last().design.infoFrac;
    GroupSeq::DesignResult r = Last();
    ASSERT_TRUE(GroupSeq::RecomputeTPower(r));
    EXPECT_EQ(DIMGLOB.NoOfInterim, 2);
    EXPECT_EQ(DIMGLOB.NoOfStages, 3);
    EXPECT_EQ(r.design.infoFrac, fractions);
    // The t power of 96.72 per group is a little below the normal one (0.9, the size's rpact
    // power); recomputed analysis by analysis it is the t design's power of the search (the two
    // agree to 1e-9, with no order between them); the per-analysis probabilities add up to it.
    const double t = r.crossing.reject[3];
    EXPECT_NEAR(t, normal, 1e-8);
    EXPECT_LT(t, 0.9);
    EXPECT_GT(t, 0.9 - 0.01);
    EXPECT_NEAR(r.crossing.reject[0] + r.crossing.reject[1] + r.crossing.reject[2], t, 1e-9);
    for (int k = 1; k <= 3; ++k) EXPECT_GT(r.shownUpper[k], 2.2895);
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
        r.power = GroupSeq::GroupSeqPowerEq(POWEREQ::CurrentPlan(), 0.5 * scale, se, se, 0, 0, se,
                                            se, 0, 0);
        GroupSeq::DesignResult design = GroupSeq::LastResult();
        EXPECT_TRUE(GroupSeq::RecomputeTPower(design));
        r.recomputed = DIMGLOB.ParValue[1];
        for (int k = 0; k < 3; ++k) r.byAnalysis[k] = design.crossing.reject[k];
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
