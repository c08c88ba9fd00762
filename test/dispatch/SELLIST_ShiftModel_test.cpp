// The shift model of the rank tests: the check of a choice, its line under the title, and the
// adjustment method named in the title of a multiple comparison.
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

using ShiftModelChecks = DispatchTest;

TEST_F(ShiftModelChecks, EveryFailedConditionShowsItsMessage) {
    struct Case {
        int testNo;
        bool groupSeq;
        int code;
        double p1, p2;
        std::vector<std::string> messages;
    };
    const std::string scale = "Scale Must Be > 0.", shape = "Shape g Must Be > 0.",
                      df = "Degrees of Freedom Must Be Integer >= 2.";
    const Case cases[] = {
        {41, false, 1, 0.5, 0, {scale}},
        {41, false, 1, 0.5, 2, {}},
        {41, false, 5, 0, 0, {scale, shape}},  // both, one after the other
        {31, false, 8, -1, 1, {shape}},
        {106, false, 15, 2.5, 1, {df}},
        {106, false, 15, 1, 1, {df}},
        {106, false, 15, 2, 1, {}},
        {331, false, 15, 3, 1, {}},
        {42, false, 1, 0, -1, {}},  // a test that takes no values
        {124, true, 7, 0, 1, {"Shape D Must Be > 0."}},
        {124, true, 2, 0.6, 1, {"Shape D Must Be Within -0.5 to 0.5"}},
        {124, true, 9, -0.5, 1, {}},
        {124, true, 6, -4, 1, {}},
    };
    for (const Case& c : cases) {
        ResetDimGlob();
        DIMGNRL::ResetMessages();
        StartTest(c.testNo);
        DIMGLOB.IsGroupSeq = c.groupSeq;
        const std::size_t before = Messages().size();
        EXPECT_EQ(SELLIST::CheckShiftModel(c.code, c.p1, c.p2), c.messages.empty()) << c.testNo;
        const std::vector<std::string> all = Messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.messages)
            << c.testNo << " code " << c.code;
    }
    // A Distribution Parameters problem passes.
    ResetDimGlob();
    DIMGLOB.IsTestAnalysis = false;
    EXPECT_TRUE(SELLIST::CheckShiftModel(1, 0, 0));
}

TEST_F(ShiftModelChecks, ModelLineUnderTheTitle) {
    struct Case {
        int testNo;
        int kind;
        int tableRows;
        const char* text;
    };
    const Case cases[] = {
        {41, 1, 0, "Normal Distribution (0;  2) vs Normal Distribution (.5;  2)."},
        {43, 1, 0, "Normal Distribution (0;  3) vs Normal Distribution (1.5;  3)."},
        {45, 1, 0, "Normal Distribution (0;  1) vs Normal Distribution (0;  1.5)."},
        {45, 1, 2, "Normal Distribution (0;  1.5) vs Normal Distribution (0;  3)."},
        {44, 1, 0, "Normal Distribution."},
        {125, 1, 0, "Normal Distribution."},
        {50, 1, 0, ""},
        {60, 1, 0, ""},
    };
    for (const Case& c : cases) {
        ResetDimGlob();
        StartTest(c.testNo);
        DIMGLOB.DistrChoiceKind = c.kind;
        DIMGLOB.ShiftDistr = 1;
        DIMGLOB.ShiftPar1 = 0.5;
        DIMGLOB.ShiftPar2 = 2;
        DIMGLOB.ParValue[2] = 1.5;
        DIMGLOB.ParValue[3] = 3;
        DIMGLOB.NoOfTableParRows = c.tableRows;
        std::string text = "left";
        SELLIST::ShiftModelText(text);
        EXPECT_EQ(text, c.text) << c.testNo;
    }
    // The rank tests with chosen pairs take their heading lines.
    ResetDimGlob();
    StartTest(111);
    DIMGLOB.OutHeadLine = {"", "H0: Normal Distribution (0;  1)",
                           "H1: Logistic Distribution (0;  1)"};
    std::string text;
    SELLIST::ShiftModelText(text);
    EXPECT_EQ(text, " Normal Distribution (0;  1) vs  Logistic Distribution (0;  1).");  // 3 cut
    StartTest(51);
    DIMGLOB.OutHeadLine.resize(2);
    SELLIST::ShiftModelText(text);
    EXPECT_EQ(text, "H0: Normal Distribution (0;  1).");
    // A Distribution Parameters problem leaves the text.
    DIMGLOB.IsTestAnalysis = false;
    text = "kept";
    SELLIST::ShiftModelText(text);
    EXPECT_EQ(text, "kept");
}

TEST_F(ShiftModelChecks, MultipleComparisonTitleNamesTheAdjustmentMethod) {
    StartTest(139);
    DIMGLOB.IsMultComp = true;
    DIMGLOB.TableDerived = true;
    DIMGLOB.LastParPos = 4;
    DIMGLOB.NoOfTails = 0;
    DIMGLOB.ShiftDistr = 3;
    DIMGLOB.TestTitle = "Multiple Comparisons, All Pairwise";
    SELLIST::BuildAnalysisTitle();
    EXPECT_EQ(DIMGLOB.AnalysisTitle, "Multiple Comparisons, All Pairwise, Tukey.");
    DIMGLOB.TestTitle = "Multiple Comparisons, Serial GateKeeping";
    SELLIST::BuildAnalysisTitle();
    EXPECT_EQ(DIMGLOB.AnalysisTitle, "Multiple Comparisons, Serial GateKeeping.");
    platform::Instance<frmShowSmp>().Unload();
}

}  // namespace
