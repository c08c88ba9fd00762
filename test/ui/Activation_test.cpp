// The start of an analysis and the Current Analysis menu that follows the active analysis.
#include <gtest/gtest.h>

#include <string>

#include "AnalysisFixture.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"

namespace {

using Activation = AnalysisTest;

// "1" for an enabled entry of the Current Analysis menu, "0" for a disabled one.
std::string AnalysisMenuStates() {
    std::string s;
    for (int i = 0; i <= 4; ++i)
        s += platform::Instance<frmMain>().mnuGetInfo[i].Enabled() ? '1' : '0';
    return s;
}

TEST_F(Activation, TheCurrentAnalysisMenuOffersWhatTheResultAllows) {
    struct Case {
        int test;
        bool valid;
        int rows;
        bool groupSeq, shiftModel, tableDerived;
        const char* expected;
    };
    // Test 30 has a distribution graph of its own, test 52 needs a shift model, test 1 neither.
    const Case cases[] = {
        {1, false, 3, false, false, false, "11100"},  // no valid result
        {1, true, 0, false, false, false, "11100"},   // no rows yet
        {30, true, 3, true, false, false, "11110"},   // a group-sequential design has no graph
        {30, true, 3, false, false, false, "11111"},
        {52, true, 3, false, false, true, "11111"},  // its model derived from a data table
        {52, true, 3, false, false, false, "11110"},
        {1, true, 3, false, true, false, "11111"},  // a shift model chosen
        {1, true, 3, false, true, true, "11110"},
    };
    for (const Case& c : cases) {
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = c.test;
        DIMGLOB.ResultValid = c.valid;
        DIMGLOB.LastParPos = c.rows;
        DIMGLOB.IsGroupSeq = c.groupSeq;
        DIMGLOB.ShiftModelSet = c.shiftModel;
        DIMGLOB.TableDerived = c.tableDerived;
        SELLIST::EnableAnalysisMenu();
        EXPECT_EQ(AnalysisMenuStates(), c.expected) << "test " << c.test << " rows " << c.rows;
    }

    // A window whose record holds no rows offers nothing.
    OpenWindow(0);
    SELLIST::WindowActivated();
    EXPECT_EQ(AnalysisMenuStates(), "00000");
}

TEST_F(Activation, DataTablesSurviveOnlyTheirOwnTest) {
    OpenWindow(0);
    DIMGLOB.DataTestNo = 52;
    DIMGLOB.TableDerived = true;
    DIMGLOB.DataMat1.Redim(2, 2);
    DIMGLOB.DataMat1(1, 1) = 5;
    main().TestClick(kSignTestCode);  // test 52 again
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.DataMat1(1, 1), 5);

    DIMGLOB.TableDerived = true;
    main().TestClick(1);  // another test
    EXPECT_FALSE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.DataMat1.Rows(), 1);
    EXPECT_EQ(DIMGLOB.DataMat1(1, 1), 99999);
}

}  // namespace
