// A Monte Carlo window keeps what was typed into its simulation panel, run or not, refused or not:
// another window activated and this one again, its analysis, rows, sizes and levels come back as
// typed (the log-rank test's six interim values had to be typed again after its refusal, and a
// window not run yet lost its analysis). What it keeps is no result: its record, and so a file
// saved from it, stays the last run's.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TypedWindowFixture.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShowIntPar.h"

namespace {

class TypedSimulationPanel : public TypedWindowTest {
  protected:
    // Every text a user types into the panel: the rows, the analyses' sizes and limits, the
    // number of simulations and the seed.
    static std::vector<std::string> PanelTexts() {
        std::vector<std::string> texts;
        for (int k = 0; k < frmShowIntPar::kRows; ++k)
            if (sim().txtParValue[k].Visible()) texts.push_back(sim().txtParValue[k].Text());
        for (int j = 0; j <= DIMGLOB.NoOfInterim; ++j)
            for (auto* column :
                 {&sim().txtSize1, &sim().txtSize2, &sim().txtRejectH0, &sim().txtAcceptH0})
                texts.push_back((*column)[j].Text());
        texts.push_back(sim().txtMaxNoOfSim.Text());
        texts.push_back(sim().txtSeed.Text());
        return texts;
    }
};

// The log-rank simulation with two interim analyses: study times 1.6, 2.8 and 4 with the design's
// levels typed, accrual 2; OK is refused ("Accrual Time Has To Be Less Than or Equal to 1.6, the
// Study Time at Interim Analysis 1.").
// The same with a run before. And the t test's interim sizes refused as not increasing.
TEST_F(TypedSimulationPanel, AWindowKeepsWhatWasTypedRunOrNotRefusedOrNot) {
    struct Case {
        const char* what;
        const char* menu;
        int item;
        bool runFirst;
        std::vector<std::pair<int, std::vector<std::string>>> analyses;  // size 1, reject, accept
        std::string accrual;  // "" for a test without one
        std::string refusal;
    };
    const Case cases[] = {
        {"log-rank, not run",
         "mnuLogRankMonte",
         0,
         false,
         {{0, {"1.6", "0.0052", "0.9"}}, {1, {"2.8", "0.0183", "0.8"}}, {2, {"4", "0.0421", ""}}},
         "2",
         "Accrual Time Has To Be Less Than or Equal to 1.6, the Study Time at Interim Analysis 1."},
        {"log-rank, run before",
         "mnuLogRankMonte",
         0,
         true,
         {{0, {"1.6", "0.0052", "0.9"}}, {1, {"2.8", "0.0183", "0.8"}}, {2, {"4", "0.0421", ""}}},
         "2",
         "Accrual Time Has To Be Less Than or Equal to 1.6, the Study Time at Interim Analysis 1."},
        {"t test, run before",
         "mnuStudent",
         0,
         true,
         {{0, {"40", "0.01", "0.7"}}, {1, {"30", "0.02", "0.6"}}, {2, {"90", "0.04", ""}}},
         "",
         "Sample Size 1 at Interim Analysis 1 Is Larger Than at Interim Analysis 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int other = AfreshBesideAnotherWindow(3);
        main().Menu(c.menu, c.item).UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        const int window = DIMGLOB.CurWin;
        TypeBox(sim().txtMaxNoOfSim, "20");
        TypeBox(sim().txtSeed, "3");
        if (c.runFirst) {
            // Accrual ends before the first interim analysis of the equally spaced ones.
            if (!c.accrual.empty()) TypeBox(SimRow("A&ccrual Time"), "1.5");
            sim().cmdOK.UserClick();
            ASSERT_TRUE(DIMGLOB.ResultValid);
        }
        const std::vector<uint8_t> stored = RecordBytes(window);
        const bool changed = DIMGLOB.WinChanged[window].Changed;

        for (const auto& [j, texts] : c.analyses) {
            TypeBox(sim().txtSize1[j], texts[0]);
            TypeBox(sim().txtRejectH0[j], texts[1]);
            if (!texts[2].empty()) TypeBox(sim().txtAcceptH0[j], texts[2]);
        }
        if (!c.accrual.empty()) TypeBox(SimRow("A&ccrual Time"), c.accrual);
        boxes.Clear();
        sim().cmdOK.UserClick();
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.refusal});
        const std::vector<std::string> typed = PanelTexts();

        // The message's window activated again: the analysis and its menu stay.
        AnalysisWindowOf(window)->SetFocus();
        EXPECT_TRUE(AnalysisMenuItem(0)) << "Description";
        EXPECT_EQ(PanelTexts(), typed);

        // Another window and this one again; its record, and so its file, is the last run's (none
        // without a run).
        ASSERT_NO_FATAL_FAILURE(AwayAndBack(other, window));
        ASSERT_TRUE(sim().Loaded());
        ASSERT_GT(DIMGLOB.LastParPos, 0);
        EXPECT_EQ(PanelTexts(), typed);
        ExpectNoResult(window, stored, changed);

        // Its run takes what was typed: the refusal again, then a run at accrual 1.5.
        boxes.Clear();
        sim().cmdOK.UserClick();
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.refusal});
        if (!c.accrual.empty()) {
            TypeBox(SimRow("A&ccrual Time"), "1.5");
            boxes.Clear();
            sim().cmdOK.UserClick();
            EXPECT_EQ(Prompts(), std::vector<std::string>{});
            EXPECT_TRUE(DIMGLOB.ResultValid);
            EXPECT_NE(RecordBytes(window), stored);
            ASSERT_NO_FATAL_FAILURE(AwayAndBack(other, window));
            EXPECT_TRUE(DIMGLOB.ResultValid) << "the run's own result";
            EXPECT_EQ(SimRow("A&ccrual Time").Text(), "1.5");
            EXPECT_EQ(sim().txtSize1[0].Text(), "1.6");
        }
    }
}

}  // namespace
