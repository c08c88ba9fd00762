// The life-table test under exponential survival (test 26) in Table and Graph windows, driven as
// a user drives the program: File, New Table (or New Graph), the test from its menu item, the
// options accepted, the roles chosen on the Table and Graph parameter panel, the range, the curve
// values and the other rows typed, OK.
//
// References: the life-table walk re-implemented in R from its definition (qnorm, pnorm), solved
// by uniroot (no packaged implementation of this approximation exists): hazard 1 0.5, hazard ratio
// 0.5, uniform accrual over 2, study time 5, no loss, equal groups, two-sided 0.05, power 0.9
// need 61.23643 per group with intervals of length 0.1 and 61.53876 with intervals of length 1.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SurvivalFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/SeriesFixture.h"
#include "ui/frmGraph.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

class LifeTableSeries : public SeriesTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }

    // Test 26 from its menu in a new window of `kind`, two-sided, hazards, hazard 2, loss 2 and
    // size 2 as ratios: sample size 1 over the interval length from 0.1 to 1 by `step` for power
    // 0.9, the design above typed.
    void SampleSizeOverIntervalLength(int kind, const std::string& step) const {
        OpenWindow(kind);
        main().Menu("mnuLifeTable", 0).UserClick();
        ASSERT_EQ(DIMGLOB.TestNo, 26);
        options().optTails[1].UserClick();
        TickPanelBox("I&ncidence", false);
        TickPanelBox("&Total Sample Size", false);
        options().optIntPar0[2].UserClick();
        options().optIntPar1[2].UserClick();
        options().optIntPar2[2].UserClick();
        options().cmdOK.UserClick();
        Choose(kY, "Sample Size 1");
        Choose(kX, "Time Interval Length");
        Choose(kZ, "Power");
        Range("0.1", "1", step);
        Curves("0.9");
        for (const auto& [label, text] : std::vector<std::pair<std::string, std::string>>{
                 {"Significance Level", "0.05"},
                 {"H1: Hazard Rate 1", "0.5"},
                 {"H1: Hazard Rate 2 / Hazard Rate 1", "0.5"},
                 {"Accrual Time", "2"},
                 {"Total Study Time", "5"},
                 {"Loss Rate 1", "0"},
                 {"Loss Rate 2 / Loss Rate 1", "1"},
                 {"Sample Size 2 / Sample Size 1", "1"}})
            Type(Box(label), text);
        OK();
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    }
};

TEST_F(LifeTableSeries, SampleSizeOverTheIntervalLengthInATable) {
    SampleSizeOverIntervalLength(kTableWindow, "0.9");
    ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), 2);
    EXPECT_NEAR(Y(1, 1) / 61.23643, 1, 1e-3);  // length 0.1
    EXPECT_NEAR(Y(2, 1) / 61.53876, 1, 1e-3);  // length 1
    // The table shows its heading, the lengths and the sizes to three decimals.
    const auto texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
    for (const char* t : {"Sample Size 1 as a function of Time Interval Length and Power.",
                          "Time Interval Length", "0.9", "0.1", "1.0", "61.236", "61.539"})
        EXPECT_TRUE(Shows(texts, t)) << t;
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(LifeTableSeries, SampleSizeOverTheIntervalLengthInAGraph) {
    SampleSizeOverIntervalLength(kGraphWindow, "0.1");
    ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), 10);
    EXPECT_NEAR(Y(1, 1) / 61.23643, 1, 1e-3);   // length 0.1
    EXPECT_NEAR(Y(10, 1) / 61.53876, 1, 1e-3);  // length 1
    const DimGlob& g = DIMGLOB;
    EXPECT_EQ(g.GraphXAxis[0], "Time Interval Length");
    EXPECT_EQ(g.GraphYAxis[0], "Sample Size 1");
    EXPECT_EQ(g.GraphZLabel, "Power");
    EXPECT_EQ(g.CurveLabel, (std::vector<std::string>{"", ".9"}));
    // Between the two ends the size moves by less than 0.5 as the last interval's share of the
    // study changes.
    for (int k = 2; k <= 9; ++k) EXPECT_NEAR(Y(k, 1), 61.4, 0.5) << k;
    const auto texts = DrawnTexts(frmGraph::Current()->picPlot.canvas());
    for (const char* t : {"Time Interval Length", ".9"}) EXPECT_TRUE(Shows(texts, t)) << t;
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
