// The group-sequential log-rank design (test 127) as a user drives it: the menu, the options
// panel with the number of interim analyses, the boundary-family dialog, the interim table, typed
// rows and a click on the open row's label. The group-sequential engine computes the design from
// the log-rank test's effect and standard error; the schedule leaves the calendar times of the
// analyses under H1 and H0.
//
// References (R 4, base only): the event probability of each group by integrate() over the
// uniform entry times, s^2 = 1/(N1 P1) + 1/(N2 P2), d = |ln HR|; the crossing probabilities of
// two analyses by integrate() over the first statistic, of six analyses by a recursive trapezoid
// rule on a grid of step 0.004 (its O'Brien-Fleming constant 2.0528 is Jennison and Turnbull's
// Table 2.3 value); boundary constants and sample sizes by uniroot(); the analysis times by
// uniroot() on the integrated expected events.
#include <cmath>

#include "SurvivalProgramFixture.h"
#include "dispatch/GridTable.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/frmShiftModel.h"

namespace {

class LogRankGroupSeqProgram : public LogRankDesignProgram {
  protected:
    // Test 127 from its menu, two-sided, `interim` interim analyses, by sample size with free
    // interim times; the design's rows typed.
    static void Design(int interim) {
        StartFromMenu("mnuGrpSeqSurv", 0);
        ASSERT_EQ(DIMGLOB.TestNo, 127);
        ASSERT_TRUE(DIMGLOB.IsGroupSeq);
        panel().optTails[1].UserClick();
        panel().optInterim[interim].UserClick();
        TickOnly("");  // the program starts with "&Medians" ticked
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 33, 11, 13, 49, 4, 5}));
        TypeDesignRows();
    }
    static void TypeDesignRows() { TypeRows(LogRankDesignRows()); }
    // The family of option `family` in the dialog, then the interim table filled with `cells`.
    static void Answer(platform::ModalScript& script, int family, const CellTexts& cells) {
        script.Then([family](platform::Form&) {
            families().OptDistribution[family].UserClick();
            families().cmdOK.UserClick();
        });
        script.Then(Fill(cells));
    }
};

// A design without interim analyses whose accrual the user defines asks its accrual table and
// computes with it; it showed "-" for the power without asking or saying anything. Accrual by
// equal shares over equal intervals is uniform accrual: the power is the design's with uniform
// accrual (its defaults, 30 + 30, medians 1.2 and 1.44, accrual 2, study 5).
TEST_F(LogRankGroupSeqProgram, AUserDefinedAccrualIsAskedWithoutInterimAnalyses) {
    StartFromMenu("mnuGrpSeqSurv", 0);
    Accept();
    ASSERT_EQ(Label(1), "Power");
    const std::string uniform = Shown(1);
    ASSERT_NE(uniform, "-");

    Restart();
    StartFromMenu("mnuGrpSeqSurv", 0);
    Tick("&User Defined Accrual", true);
    platform::ModalScript accrual;
    accrual.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of Number of Accrual Intervals");
        Fill({{"0.4", "0.2"}, {"0.8", "0.4"}, {"1.2", "0.6"}, {"1.6", "0.8"}, {"2", "1"}})(f);
    });
    boxes.Clear();
    Accept();
    EXPECT_EQ(accrual.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Label(5), "Number of Accrual Intervals");
    EXPECT_EQ(Shown(1), uniform);
    // Computed again, as every log-rank analysis with its accrual table: the table opens as
    // entered, and as it stands gives the same power.
    platform::ModalScript again;
    again.Then([](platform::Form&) {
        EXPECT_EQ(GridTable::CellText(1, 1), "0.4");
        grid().cmdOK.UserClick();
    });
    EXPECT_EQ(ComputeText(1), uniform);
    EXPECT_EQ(again.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(LogRankGroupSeqProgram, PocockDesignWithOneInterimAnalysis) {
    Design(1);
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        EXPECT_EQ(families().OptDistribution[0].Caption(), "Pocock");
        families().OptDistribution[0].UserClick();
        families().cmdOK.UserClick();
    });
    script.Then([](platform::Form&) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0.500");  // the default fraction
        grid().cmdOK.UserClick();
    });
    // R: Pocock constant 2.178272 at fractions 0.5 and 1; 66.30168 per group give power 0.9.
    EXPECT_NEAR(Compute(9) / 66.30168, 1, 1e-3);
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_TRUE(Prompts().empty());
    for (int k = 1; k <= 2; ++k)
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[k], 2.178272, 1e-3) << k;
    // The analyses fall where half and all of the expected 98.606 events are reached: under H1 at
    // 2.339388 and 5, under equal hazards (H0) at 2.012468 and 3.804805. The study time row
    // keeps the typed 5.
    ASSERT_EQ(DIMGLOB.StageEvents.size(), 3u);
    EXPECT_NEAR(DIMGLOB.StageEvents[1], 2.339388, 2.3e-3);
    EXPECT_NEAR(DIMGLOB.StageEvents[2], 5, 5e-3);
    EXPECT_NEAR(DIMGLOB.StageTimeAtRisk[1], 2.012468, 2e-3);
    EXPECT_NEAR(DIMGLOB.StageTimeAtRisk[2], 3.804805, 3.8e-3);
    EXPECT_EQ(Shown(6), "5");
    EXPECT_EQ(DIMGLOB.ParValue[6], 5);

    // The power of 60 per group (R: 0.868349), with the family and fractions already entered.
    TypeInto(9, "60");
    EXPECT_NEAR(Compute(1), 0.868349, 2e-3);
}

TEST_F(LogRankGroupSeqProgram, OBrienFlemingDesignWithFiveInterimAnalyses) {
    Design(5);
    platform::ModalScript script;
    Answer(script, 1, {{"0.1666667", "0.3333333", "0.5", "0.6666667", "0.8333333"}});
    // R: O'Brien-Fleming constant 2.052792 at fractions k/6; 62.06303 per group give power 0.9.
    EXPECT_NEAR(Compute(9) / 62.06303, 1, 1e-3);
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_TRUE(Prompts().empty());
    for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[k], 2.052792 * std::sqrt(6.0 / k), 2e-3)
            << k;
    ASSERT_EQ(DIMGLOB.StageEvents.size(), 7u);
    EXPECT_NEAR(DIMGLOB.StageEvents[6], 5, 5e-3);
    for (int k = 1; k < 6; ++k) EXPECT_LT(DIMGLOB.StageTimeAtRisk[k], DIMGLOB.StageEvents[k]) << k;
}

TEST_F(LogRankGroupSeqProgram, FixedInterimTimesGiveTheInformationOfTheirExpectedEvents) {
    // The interim analysis at half the study time, 2.5: by then 0.5468101 of the expected events
    // under H1 have happened (R integrate), the Pocock constant for that fraction is 2.170353 and
    // 65.85804 per group give power 0.9 (R integrate/uniroot). The schedule's events at the two
    // analyses are 53.558 and 97.944 for that size.
    StartFromMenu("mnuGrpSeqSurv", 0);
    panel().optTails[1].UserClick();
    panel().optInterim[1].UserClick();
    TickOnly("&Fixed Interim Times");
    Accept();
    ASSERT_FALSE(DIMGLOB.FreeInterimTimes);
    TypeDesignRows();
    platform::ModalScript script;
    Answer(script, 0, {{"0.5"}});
    EXPECT_NEAR(Compute(9) / 65.85804, 1, 1e-3);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_NEAR(GroupSeq::LastResult().design.infoFrac[1], 0.5468101, 1e-5);
    EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[1], 2.170353, 1e-3);
    ASSERT_EQ(DIMGLOB.StageEvents.size(), 3u);
    EXPECT_NEAR(DIMGLOB.StageEvents[1] / 53.55793, 1, 1e-3);
}

// A one-sided power-family design whose hazard ratio lies on the other side (0.6, the left-tail
// box unticked) has no size: the first calculation the user asks for says so with the hint at the
// left-tail box, as other families do, with free and with fixed interim times. The design opens
// with its size open (its level and power are not computed), which has no value either; that
// message took the hint's turn, and the user's calculation said "Can't Be Calculated." alone.
TEST_F(LogRankGroupSeqProgram, AHazardRatioOnTheOtherSideHintsAtTheLeftTailBox) {
    for (const bool fixedTimes : {false, true}) {
        SCOPED_TRACE(fixedTimes ? "fixed interim times" : "free interim times");
        DIMGNRL::ResetMessages();
        StartFromMenu("mnuGrpSeqSurv", 0);
        panel().optTails[0].UserClick();
        panel().optInterim[2].UserClick();
        if (panel().chkLeftTail.Value() == platform::vbChecked) panel().chkLeftTail.UserClick();
        TickOnly(fixedTimes ? "&Fixed Interim Times" : "");
        {
            platform::ModalScript script;
            script.Then([](platform::Form&) {
                families().OptDistribution[9].UserClick();
                TypeBox(families().txtDistrPar[0], "0");
                families().cmdOK.UserClick();
            });
            script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
            Accept();
        }
        ASSERT_EQ(DIMGLOB.FreeInterimTimes, !fixedTimes);
        const size_t opened = Prompts().size();
        std::vector<std::pair<int, std::string>> rows = LogRankDesignRows();
        rows[3].second = "0.6";
        TypeRows(rows);
        EXPECT_EQ(ComputeText(9), "-");
        ASSERT_EQ(Prompts().size(), opened + 1);
        EXPECT_EQ(Prompts().back(),
                  "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
                  "Ticked.");
    }
}

}  // namespace
