// The exact simultaneous intervals in Table and Graph windows: the adjustment method is chosen
// once, before the first point of the series, and every point is computed with it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/SeriesFixture.h"
#include "tests/multcomp/MultCompSeriesFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace {

class MultCompSeries : public IntervalSeriesTest {};

TEST_F(MultCompSeries, TheMethodIsChosenBeforeTheFirstPointOnly) {
    // All pairs of 3 groups of 20, s 1, level 0.95, Tukey: the exact probabilities of the
    // Calculation window (R: the nested integrals named in MultComp_test.cpp).
    const double expected[] = {0.683265, 0.852536, 0.925139};
    for (const bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "Graph" : "Table");
        SetUpSeries({1,
                     "Prob (Coverage and Width < w)",
                     "Width of Interval (w)",
                     "1.6",
                     "1.8",
                     "0.1",
                     "Confidence Level",
                     "0.95",
                     {{"Standard Deviation", "1"},
                      {"No of A-factor Levels", "3"},
                      {"Sample Size per Group", "20"}},
                     graph});
        platform::ModalScript script;
        script.Then([](platform::Form&) {
            frmShiftModel& choice = platform::Instance<frmShiftModel>();
            choice.OptDistribution[0].UserClick();
            choice.cmdOK.UserClick();
        });
        OK();
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmShiftModel"});
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, 1), expected[k - 1], 2e-3) << k;
        EXPECT_EQ(TESTMULTCOMP::state().CIMethod, 0);
    }
}

// A Table or Graph of the confidence level over the size of each group, with the best (w 1, SD
// 0.3, 5 groups, the probability 0.95, the level 0.95 as the window opens): every point the level
// on the side of the peak of the probability where the level the window holds lies, every point
// from 0.95. Reference: the root over the level of min(P, level)
// - 0.95 above 0.95 (P from support/MultCompReference.h as in MultComp_test.cpp): sizes 8, 9, 10:
// 0.9500481439, 0.9500004075, 0.9500000011; beyond the peak, where the series went:
// 0.98368, 0.99113, 0.99506.
TEST_F(MultCompSeries, TheLevelStaysOnTheSideOfTheLevelHeld) {
    const double expected[] = {0.9500481439, 0.9500004075, 0.9500000011};
    for (const bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "Graph" : "Table");
        SetUpSeries({2,
                     "Confidence Level",
                     "Sample Size per Group",
                     "8",
                     "10",
                     "1",
                     "Prob (Coverage and Width < w)",
                     "0.95",
                     {{"Width of Interval (w)", "1"},
                      {"Standard Deviation", "0.3"},
                      {"No of A-factor Levels", "5"}},
                     graph});
        OK();
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        // The search's precision (1e-9) and the probability's (1e-10, as a level near 1).
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, 1), expected[k - 1], 2e-9) << k;
    }
}

}  // namespace
