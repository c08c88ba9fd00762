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

// Opening the File menu names the active output in its print, copy and save entries.
TEST_F(Activation, TheFileMenuNamesTheActiveOutput) {
    struct Case {
        int kind;
        bool summary;
        const char* expected;  // the copy entry
    };
    const Case cases[] = {
        {1, false, "Cop&y Table"},  {3, false, "Cop&y Monte Carlo"},
        {0, true, "Cop&y Summary"}, {0, false, "Cop&y Calculation"},
        {7, false, "Cop&y "},  // a kind outside the four: the caption ends after its first blank
    };
    OpenWindow(0);
    for (const Case& c : cases) {
        DIMGLOB.WinAnalysis[1].WinKind = static_cast<int16_t>(c.kind);
        DIMGLOB.ResultValid = true;
        DIMGLOB.SummaryShown = c.summary;
        main().mnuFileHead.UserClick();
        EXPECT_EQ(main().mnuFile[10].Caption(), c.expected);
        EXPECT_TRUE(main().mnuFile[7].Enabled());
    }
    DIMGLOB.WinAnalysis[1].WinKind = 0;
    DIMGLOB.SummaryShown = false;
    DIMGLOB.ResultValid = false;  // no result: back to "Output", disabled
    main().mnuFileHead.UserClick();
    EXPECT_EQ(main().mnuFile[9].Caption(), "&Print Output");
    EXPECT_FALSE(main().mnuFile[9].Enabled());
}

// The summary statement and the output entries are offered for a valid result only; in a
// Calculation window also for a computed value of the open row only: not for "-" (nothing found),
// nothing, or a text that is no finite number. A Table, Graph or Monte Carlo window's result is its
// series or run, whatever text the open row's parameter shows.
TEST_F(Activation, SummaryAndOutputNeedAComputedValueInEveryWindowKind) {
    struct Case {
        const char* text;  // of the open row
        bool computed;
    };
    const Case cases[] = {{"-", false},     {"", false},    {"1E400", false},
                          {"99999", false}, {"64.1", true}, {"0,05", true}};
    OpenWindow(0);
    DimGlob& g = DIMGLOB;
    g.TestTitle = "t";
    g.LastParPos = 2;
    g.ParId = {0, 1, 4};
    g.CalcParPos = 2;
    for (int kind = 0; kind <= 3; ++kind) {
        for (const Case& c : cases) {
            for (const bool valid : {true, false}) {
                SCOPED_TRACE(std::to_string(kind) + " '" + c.text + "' " + std::to_string(valid));
                const bool offered = valid && (c.computed || kind > 0);
                g.WinAnalysis[1].WinKind = static_cast<int16_t>(kind);
                g.ParValueText[4] = c.text;
                g.ResultValid = valid;
                SELLIST::EnableAnalysisMenu();
                EXPECT_EQ(main().mnuGetInfo[3].Enabled(), offered);
                main().mnuFileHead.UserClick();
                if (valid) {
                    EXPECT_TRUE(main().mnuFile[7].Enabled());
                }
                for (int i = 9; i <= 11; ++i) EXPECT_EQ(main().mnuFile[i].Enabled(), offered) << i;
            }
        }
    }
}

}  // namespace
