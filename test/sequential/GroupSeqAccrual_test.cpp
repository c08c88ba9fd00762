// The group-sequential log-rank design (test 127) with its accrual entered as a table: after the
// boundary family and the interim table the accrual grid opens, its cells are checked by the
// log-rank test's rules, and the design is computed from the entered accrual.
//
// Reference (R 4, base only): event probabilities P_i = integral over the entry density (0.4 on
// [0, 1], 0.6 on [1, 2]) of 1 - exp(-lambda_i (5 - u)) by integrate(); s^2 = 1/P1 + 1/P2 per
// subject, d = ln 2; the Pocock constant 2.178272 at fractions 0.5 and 1 and the drift 3.399844
// of power 0.9 by uniroot() on integrate() of the crossing probabilities; n = drift^2 s^2 / d^2
// = 67.10068 per group (the same road gives 66.30168 for uniform accrual, as the program does).
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "tests/survival/SurvivalProgramFixture.h"
#include "ui/frmShiftModel.h"

namespace {

class GroupSeqAccrual : public LogRankDesignProgram {
  protected:
    // Test 127, two-sided, one interim analysis, by sample size with free interim times, the
    // accrual as a table of two intervals over 2; lambda1 0.5, hazard ratio 0.5, study time 5, no
    // loss, equal groups, 0.05, power 0.9.
    static void Design() {
        StartFromMenu("mnuGrpSeqSurv", 0);
        ASSERT_EQ(DIMGLOB.TestNo, 127);
        panel().optTails[1].UserClick();
        panel().optInterim[1].UserClick();
        TickOnly("&User Defined Accrual");
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 343, 11, 13, 49, 4, 5}));
        TypeRows({{0, "0.05"},
                  {1, "0.9"},
                  {2, "0.5"},
                  {3, "0.5"},
                  {4, "2"},
                  {5, "2"},
                  {6, "5"},
                  {7, "0"},
                  {8, "1"},
                  {9, "60"},
                  {10, "1"}});
    }
};

TEST_F(GroupSeqAccrual, TheAccrualTableFollowsTheInterimTable) {
    Design();
    platform::ModalScript script;
    Pocock(script);
    script.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of Number of Accrual Intervals");
        // The last row holds the accrual time and 1; the first interval ends at 1 with 0.4.
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "2");
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "1");
        Fill({{"1", "0.4"}})(f);
    });
    EXPECT_NEAR(Compute(9) / 67.10068, 1, 1e-3);
    EXPECT_EQ(script.Shown(),
              (std::vector<std::string>{"frmShiftModel", "frmGridTable", "frmGridTable"}));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(DIMGLOB.NoOfDataTables, 2);
    EXPECT_FLOAT_EQ(DIMGLOB.DataMat5(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(DIMGLOB.DataMat5(1, 2), 0.4f);
    EXPECT_NEAR(GroupSeq::LastResult().design.infoFrac[1], 0.5, 1e-6);
    EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[1], 2.178272, 1e-3);
}

// Opened from another row's box (the hazard rate's), the design's tables keep their captions: the
// fractions by what they are, the accrual table by the number of intervals it is laid out for.
TEST_F(GroupSeqAccrual, TheTablesOpenedFromAnyBoxKeepTheirCaptions) {
    Design();
    std::vector<std::string> captions;
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        families().OptDistribution[0].UserClick();
        families().cmdOK.UserClick();
    });
    script.Then([&captions](platform::Form& f) {
        captions.push_back(f.Caption());
        grid().cmdOK.UserClick();
    });
    script.Then([&captions, this](platform::Form& f) {
        captions.push_back(f.Caption());
        Fill({{"1", "0.4"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(captions, (std::vector<std::string>{"Information Fractions",
                                                  "Calculation of Number of Accrual Intervals"}));
}

TEST_F(GroupSeqAccrual, ARefusedOrCancelledAccrualTableGivesNoDesign) {
    Design();
    {
        // A proportion above 1 is refused by the log-rank test's own check, then Cancel.
        platform::ModalScript script;
        Pocock(script);
        script.Then([this](platform::Form& f) {
            Fill({{"1", "1.5"}})(f);
            EXPECT_FALSE(Prompts().empty());
        });
        script.Then(Cancel());
        EXPECT_EQ(ComputeText(9), "-");
        EXPECT_FALSE(DIMGLOB.ResultValid);
    }
    {
        platform::ModalScript script;
        Pocock(script);
        script.Then(Cancel());
        const size_t before = Prompts().size();
        EXPECT_EQ(ComputeText(9), "-");
        EXPECT_EQ(script.Shown().size(), 3u);
        EXPECT_EQ(Prompts().size(), before);  // Cancel is no error
    }
}

}  // namespace
