// The run of a simulation as the user meets it, on the unpaired t test: what the panel's OK checks
// and reads before a run (sizes of the analyses, levels, the number of studies), how the window
// shows the estimates however the run ends, and Pause, Exit and a close request while it runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_MonteOutput.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/FileDialog.h"
#include "support/OutputServices.h"
#include "support/RecordFile.h"
#include "ui/frmCalc.h"
#include "ui/frmShowPar.h"

namespace {

constexpr int kSize2Value = 0, kSize2Difference = 1, kSize2Ratio = 2;  // buttons of frame 1

class SimulationRun : public TTestSimulation {
  protected:
    // The t test in a new Monte Carlo window with rows H0 0, H1 0.5, SD 1.
    static void StartTTest(int interim, int size2Form = kSize2Ratio) {
        Start(kUnpaired, interim, false, {{1, size2Form}});
        TypeRows({"0", "0.5", "1"});
    }
};

// Sizes of every analysis as the panel's OK reads them: the first sizes, the second in the form
// chosen, rounded and capped at 32000; a size smaller than at the analysis before is refused.
TEST_F(SimulationRun, TheSizesOfTheAnalysesAreReadAndCapped) {
    struct Case {
        int form;
        std::vector<std::string> size1, size2;
        std::vector<int> read1, read2;  // cumulative sizes read (element 0 is 0)
        std::string message;
    };
    const std::string larger1 =
        "Sample Size 1 at Interim Analysis 1 Is Larger Than at Interim "
        "Analysis 2.";
    const std::string larger2 =
        "Sample Size 2 at Interim Analysis 2 Is Larger Than at Interim "
        "Analysis 3.";
    // clang-format off
    const Case cases[] = {
        {kSize2Ratio, {"10", "10", "20"}, {"1", "1", "1"}, {0, 10, 10, 20}, {0, 10, 10, 20}, ""},
        {kSize2Ratio, {"20", "10", "30"}, {"1", "1", "1"}, {0, 20, 10}, {0, 20, 0}, larger1},
        {kSize2Ratio, {"10", "20", "50000"}, {"1", "1", "1"}, {0, 10, 20, 32000}, {0, 10, 20, 32000}, ""},
        {kSize2Ratio, {"10", "20", "20000"}, {"1", "1", "3"}, {0, 10, 20, 20000}, {0, 10, 20, 32000}, ""},
        {kSize2Ratio, {"10", "20", "30"}, {"1.5", "1.5", "1.5"}, {0, 10, 20, 30}, {0, 15, 30, 45}, ""},
        {kSize2Difference, {"10", "20", "30"}, {"-20", "-20", "-20"}, {0, 10, 20, 30}, {0, 2, 2, 10}, ""},
        {kSize2Value, {"10", "20", "30"}, {"12", "24", "50000"}, {0, 10, 20, 30}, {0, 12, 24, 32000}, ""},
        {kSize2Value, {"10", "20", "30"}, {"12", "24", "20"}, {0, 10, 20, 30}, {0, 12, 24, 20}, larger2},
        {kSize2Ratio, {"10,4", "20,5", "30"}, {"1", "1", "1"}, {0, 10, 20, 30}, {0, 10, 20, 30}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        Restart();
        const size_t shown = Prompts().size();
        StartTTest(2, c.form);
        for (int j = 0; j < 3; ++j) TypeAnalysis(j, c.size1[j], c.size2[j], "0.05");
        DIMGLOB.NoOfStages = 3;
        SELLIST::ReadInterimAnalyses();
        const std::string what = c.size1[2] + " " + c.size2[2];
        EXPECT_EQ(std::vector<int>(SELLIST::InterimSize1.begin(),
                                   SELLIST::InterimSize1.begin() + c.read1.size()),
                  c.read1)
            << what;
        EXPECT_EQ(std::vector<int>(SELLIST::InterimSize2.begin(),
                                   SELLIST::InterimSize2.begin() + c.read2.size()),
                  c.read2)
            << what;
        EXPECT_EQ(DIMGLOB.AbortFlag, !c.message.empty()) << what;
        const std::vector<std::string> prompts = Prompts();
        EXPECT_EQ(
            std::vector<std::string>(prompts.begin() + shown, prompts.end()),
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << what;
    }
}

// The panel's OK refuses an analysis whose values fail a check before anything runs: one message,
// no window changed, no result. A reject limit is checked as the level of the analysis (the
// catalogue's range), an accept limit within [0, 1], a size up to 16383.
TEST_F(SimulationRun, ARefusedAnalysisStartsNoRun) {
    struct Case {
        std::vector<std::string> reject, accept, size1;
        std::string message;
    };
    const std::string accept = "Probability To Accept H0 Is Outside (0, 1).";
    const Case cases[] = {
        {{"0.03", "1.5"},
         {"1", ""},
         {"10", "20"},
         "Significance Level Has To Be Less Than or Equal to 0.99999."},
        {{"0.03", "0.03"}, {"1.2", ""}, {"10", "20"}, accept},
        {{"0.03", "0.03"}, {"-0.1", ""}, {"10", "20"}, accept},
        {{"0.03", "0.03"}, {"1", ""}, {"10", "16384"}, ""},
    };
    for (const Case& c : cases) {
        Restart();
        const size_t shown = Prompts().size();
        StartTTest(1);
        for (int j = 0; j < 2; ++j) TypeAnalysis(j, c.size1[j], "1", c.reject[j], c.accept[j]);
        Run("100", "1");
        ASSERT_EQ(Prompts().size(), shown + 1) << c.reject[1] << " " << c.accept[0];
        const std::string message = Prompts().back();
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        }
        EXPECT_EQ(frmMonte::Current()->lblSimValue.Caption(), "") << message;
        EXPECT_EQ(POWERINT::SimCount, 0) << message;
        EXPECT_FALSE(DIMGLOB.ResultValid) << message;
        EXPECT_FALSE(DIMGLOB.Calculating) << message;
        EXPECT_FALSE(DIMGLOB.AbortFlag) << message;
        EXPECT_TRUE(panel().Enabled()) << message;
    }
}

// The limits as the run reads them: outside [0, 1] refused with their own messages.
TEST_F(SimulationRun, TheRunRefusesLimitsOutsideZeroToOne) {
    struct Case {
        std::string reject, accept, message;
    };
    const Case cases[] = {
        {"1.5", "1", "Probability To Reject H0 Is Outside (0, 1)."},
        {"-0.5", "1", "Probability To Reject H0 Is Outside (0, 1)."},
        {"0.03", "1.2", "Probability To Accept H0 Is Outside (0, 1)."},
        {"0.03", "0", ""},
        {"0,03", "1", ""},
    };
    StartTTest(1);
    for (const Case& c : cases) {
        const size_t shown = Prompts().size();
        TypeAnalysis(0, "10", "1", c.reject, c.accept);
        DIMGLOB.AbortFlag = false;
        POWERINT::ValidateSimInput();
        EXPECT_EQ(DIMGLOB.AbortFlag, !c.message.empty()) << c.reject << " " << c.accept;
        if (!c.message.empty()) {
            ASSERT_EQ(Prompts().size(), shown + 1);
            EXPECT_EQ(Prompts().back(), c.message);
        } else {
            EXPECT_EQ(Prompts().size(), shown);
            EXPECT_DOUBLE_EQ(DIMGLOB.StageAlpha[1], 0.03);
        }
    }
    DIMGLOB.AbortFlag = false;
}

// Limits at the edges: a reject limit of 0 is the significance level, an accept limit of 0 is 1,
// and accept limits of exactly 0 and 1 pass the check.
TEST_F(SimulationRun, LimitsOfZeroTakeTheirDefaults) {
    StartTTest(1);
    TypeAnalysis(0, "10", "1", "0.03", "0");
    TypeAnalysis(1, "20", "1", "0.04");
    Run("10", "1");
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(DIMGLOB.StageAcceptH0[1], 1);
    EXPECT_DOUBLE_EQ(DIMGLOB.StageAlpha[1], 0.03);
    EXPECT_DOUBLE_EQ(DIMGLOB.StageAlpha[2], 0.04);
    TypeAnalysis(0, "10", "1", "0.03", "1");
    Run("10", "1");
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(DIMGLOB.StageAcceptH0[1], 1);
}

// The number of studies: empty, 0 and negative run until stopped, "2,5" runs 2; the count and the
// estimates shown are over every completed study, the last batch included.
TEST_F(SimulationRun, TheCountOfStudiesAndTheLastBatch) {
    StartTTest(0);
    TypeAnalysis(0, "20", "1", "0.05");
    for (const std::string count : {"", "0", "-3", "99999999"}) {
        int stoppedAt = 0;
        ScriptedPump pump([&](int pumps) {
            if (pumps == 3) {
                stoppedAt = static_cast<int>(POWERINT::SimCount);
                window().cmdExit.UserClick();
            }
        });
        Run(count, "1");
        EXPECT_GE(pump.pumps(), 3) << "runs until stopped: " << count;
        EXPECT_EQ(POWERINT::SimCount, stoppedAt) << count;
        EXPECT_EQ(platform::Trim(window().lblSimValue.Caption()), std::to_string(stoppedAt));
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_FALSE(DIMGLOB.Calculating);
    }
    struct Case {
        std::string count;
        int64_t run;
    };
    const Case cases[] = {{"2,5", 2}, {"1", 1}, {"1499", 1499}};
    for (const Case& c : cases) {
        Run(c.count, "3");
        EXPECT_EQ(POWERINT::SimCount, c.run) << c.count;
        EXPECT_EQ(platform::Trim(window().lblSimValue.Caption()), std::to_string(c.run));
        // The estimates are counts over the studies run: multiples of 1 / run.
        const double power = Read(window().lblPowerEstimate[0]).value * c.run;
        EXPECT_NEAR(power, std::round(power), 0.5 * c.run * 1e-4 + 1e-9) << c.count;
        EXPECT_EQ(DIMGLOB.SimRejectH1[1], std::round(power)) << c.count;
    }
}

// Pause and Continue while the run yields; a close request stops the run and keeps the window,
// the next one asks to save the analysis.
// While a run goes on, the counter and the estimates it refreshes are shown as they are at its
// end: enabled, blue on the window's background (a disabled label is drawn grey on grey).
TEST_F(SimulationRun, TheEstimatesAreReadableWhileTheRunGoesOn) {
    StartTTest(1);
    TypeAnalysis(0, "10", "1", "0.01");
    TypeAnalysis(1, "20", "1", "0.05");
    std::vector<const platform::Label*> unreadable;
    int seen = 0;
    ScriptedPump pump([&](int) {
        if (!DIMGLOB.Calculating) return;
        frmMonte& w = window();
        for (const platform::Label* l :
             {&w.lblSimValue, &w.lblSignEstimate[0], &w.lblPowerEstimate[2],
              &w.lblPrAcceptEstimate[0], &w.lblASNH0Est, &w.lblASNH1Est}) {
            ++seen;
            if (!l->Enabled() || l->ForeColor() != frmMonte::kBlue) unreadable.push_back(l);
        }
    });
    Run("300000", "1");
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(unreadable.empty()) << unreadable.front()->Name();
}

// A run says how it ended, with the seed it started from, in the window (below Pause and Exit,
// which act only while a run goes on) and in its output; the window says it again when the
// analysis comes back from its record.
TEST_F(SimulationRun, ARunSaysHowItEndedAndFromWhichSeed) {
    StartTTest(0);
    TypeAnalysis(0, "20", "1", "0.05");
    frmMonte& w = window();
    EXPECT_FALSE(w.cmdPause.Enabled()) << "no run yet";
    EXPECT_FALSE(w.cmdExit.Enabled());
    struct Case {
        std::string count, seed;
        bool stop;
        std::string state;  // the count is put in for "#"
    };
    const Case cases[] = {
        {"200", "12345", false, "Run Finished: 200 Studies. Seed 12345."},
        {"300000", "777", true, "Run Stopped Early: # of 300000 Studies. Seed 777."},
        {"", "", true, "Run Stopped: # Studies. Seeded From the Clock."},
    };
    for (const Case& c : cases) {
        bool runningControls = false;
        ScriptedPump pump([&](int pumps) {
            if (pumps != 3 || !DIMGLOB.Calculating) return;
            runningControls =
                w.cmdPause.Enabled() && w.cmdExit.Enabled() && w.lblRunState.Caption().empty();
            if (c.stop) w.cmdExit.UserClick();
        });
        Run(c.count, c.seed);
        ASSERT_TRUE(DIMGLOB.ResultValid) << c.state;
        std::string state = c.state;
        if (const size_t at = state.find('#'); at != std::string::npos)
            state.replace(at, 1, std::to_string(POWERINT::SimCount));
        EXPECT_EQ(w.lblRunState.Caption(), state);
        EXPECT_TRUE(w.lblRunState.Visible());
        EXPECT_TRUE(runningControls || !c.stop) << state;
        EXPECT_FALSE(w.cmdPause.Enabled()) << state;
        EXPECT_EQ(w.cmdPause.Caption(), "&Pause");
        EXPECT_FALSE(w.cmdExit.Enabled()) << state;
        const std::string text = DIMPRINTCOPY::MonteOutputSource().Text();
        EXPECT_NE(text.find(state), std::string::npos) << text;
    }

    // Another window and back: the record says it again.
    const std::string last = w.lblRunState.Caption();
    const int mine = DIMGLOB.CurWin;
    OpenWindow(3);
    ASSERT_NE(DIMGLOB.CurWin, mine);
    AnalysisWindowOf(mine)->UserActivate();
    ASSERT_EQ(DIMGLOB.CurWin, mine);
    EXPECT_EQ(window().lblRunState.Caption(), last);
}

TEST_F(SimulationRun, PauseExitAndCloseWhileARunYields) {
    StartTTest(0);
    TypeAnalysis(0, "20", "1", "0.05");
    {
        std::vector<int64_t> counts;
        ScriptedPump pump([&](int pumps) {
            counts.push_back(POWERINT::SimCount);
            if (pumps == 2 || pumps == 6) window().cmdPause.UserClick();
            if (pumps == 3) {
                EXPECT_EQ(window().cmdPause.Caption(), "&Continue");
                // Paused, the window counts every study run so far, not those of its last
                // refresh.
                EXPECT_EQ(window().lblSimValue.Caption(), platform::Str(POWERINT::SimCount));
            }
        });
        Run("300000", "1");
        ASSERT_GE(counts.size(), 7u);
        EXPECT_EQ(counts[3], counts[2]) << "paused: no study between the pumps";
        EXPECT_EQ(counts[5], counts[2]);
        EXPECT_EQ(POWERINT::SimCount, 300000) << "continued to the end";
        EXPECT_EQ(window().cmdPause.Caption(), "&Pause");
    }
    {
        ScriptedPump pump([&](int pumps) {
            if (pumps == 2) window().UserClose();
        });
        Run("", "1");
        EXPECT_TRUE(window().Loaded()) << "the first close only stops the run";
        EXPECT_GT(POWERINT::SimCount, 0);
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_TRUE(Prompts().empty());
    }
    boxes.Answer(platform::vbNo);
    window().UserClose();
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(Prompts()[0].ends_with("Save Analysis?")) << Prompts()[0];
}

TEST_F(SimulationRun, EstimateTriple) {
    struct Case {
        double e, n;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, "0.0000   0.0000   0.0000"},
        {1, 1000, "1.0000   1.0000   1.0000"},
        {0.05, 1000, "0.0365   0.0500   0.0635"},
        {0.999, 100, "0.9928   0.9990   1.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(POWERINT::EstimateTriple(c.e, 1.96 * POWERINT::ProportionSE(c.e, c.n), "#0.0000"),
                  c.text);
}

}  // namespace

namespace {

// The id of the row with the given size kind (3 first size, 4 second size) of the analysis.
int SizeRowId(int kind) {
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
        if (DIMGNRL::SampleSizeParKind(DIMGLOB.ParId[r]) == kind) return DIMGLOB.ParId[r];
    return -1;
}

// The panel: one line per analysis, the sizes filled equally spaced up to the totals of the rows
// (the second size as value, difference or ratio), the accept box on interim lines only, an
// empty run count for "until stopped".
TEST_F(SimulationRun, ThePanelFillsTheAnalysesFromTheTotals) {
    struct Case {
        int interim, form;
        std::string total1, total2;
        std::vector<std::string> size1, size2;
    };
    const Case cases[] = {
        {0, kSize2Ratio, "40", "1", {"40"}, {"1"}},
        {2, kSize2Ratio, "100", "1", {"33", "67", "100"}, {"1", "1", "1"}},
        {1, kSize2Value, "40", "50", {"20", "40"}, {"25", "50"}},
        {1, kSize2Ratio, "40", "1.5", {"20", "40"}, {"1.5", "1.5"}},
        {1, kSize2Difference, "40", "-4", {"20", "40"}, {"-4", "-4"}},
    };
    for (const Case& c : cases) {
        Restart();
        StartTTest(c.interim, c.form);
        DIMGLOB.ParValueText[SizeRowId(3)] = c.total1;
        DIMGLOB.ParValueText[SizeRowId(4)] = c.total2;
        SETOTHER::FillShowIntPar();
        frmShowIntPar& p = panel();
        for (int j = 0; j <= c.interim; ++j) {
            EXPECT_EQ(p.txtSize1[j].Text(), c.size1[j]) << c.total1 << " " << j;
            EXPECT_EQ(p.txtSize2[j].Text(), c.size2[j]) << c.total2 << " " << j;
            EXPECT_TRUE(p.txtRejectH0[j].Visible());
            EXPECT_EQ(p.txtAcceptH0[j].Visible(), j < c.interim) << j;
            EXPECT_EQ(p.lblAnalysis[j].Caption(), j < c.interim
                                                      ? "Interim Analysis " + std::to_string(j + 1)
                                                      : "Final Analysis");
        }
        EXPECT_FALSE(p.lblAnalysis[c.interim + 1].Visible());
    }
    StartTTest(0);
    for (const auto& [count, text] :
         std::vector<std::pair<int, std::string>>{{99999999, ""}, {5000, "5000"}}) {
        DIMGLOB.MaxNoOfSim = count;
        SETOTHER::FillShowIntPar();
        EXPECT_EQ(panel().txtMaxNoOfSim.Text(), text);
    }
}

// The result grid of the window: a row per analysis, the over-all row and the averages with
// interim analyses; its frame grows with the rows, and holds below the buttons the line that says
// how the run ended.
TEST_F(SimulationRun, TheWindowShowsARowPerAnalysis) {
    struct Case {
        int interim;
        std::vector<std::string> rows;
        int frameHeight;
    };
    const Case cases[] = {
        {0, {"Final Analysis"}, 1600},
        {2, {"Interim Analysis 1", "Interim Analysis 2", "Final Analysis", "Over-All"}, 3240},
        {5,
         {"Interim Analysis 1", "Interim Analysis 2", "Interim Analysis 3", "Interim Analysis 4",
          "Interim Analysis 5", "Final Analysis", "Over-All"},
         4320},
    };
    for (const Case& c : cases) {
        Restart();
        StartTTest(c.interim);
        Run("10", "1");
        frmMonte& w = window();
        for (int r = 0; r < MonteResultGrid::kRows; ++r) {
            const bool shown = r < static_cast<int>(c.rows.size());
            EXPECT_EQ(w.lblInterimAnalysis[r].Visible(), shown) << c.interim << " " << r;
            if (shown) {
                EXPECT_EQ(w.lblInterimAnalysis[r].Caption(), c.rows[r]);
            }
            EXPECT_EQ(w.lblPowerEstimate[r].Visible(), shown) << c.interim << " " << r;
        }
        // The grid's rows, then the buttons and the run's end below them.
        EXPECT_EQ(w.cmdPause.Top() + w.cmdPause.Height() + 60, w.lblRunState.Top());
        EXPECT_EQ(w.fraSim.Height(),
                  std::max(c.frameHeight, w.lblRunState.Top() + w.lblRunState.Height() + 60));
        EXPECT_EQ(w.lblRunState.Caption(), "Run Finished: 10 Studies. Seed 1.");
        // A single analysis has no average size to show.
        EXPECT_EQ(w.lblASNH0Est.Caption().empty(), c.interim == 0);
        if (c.interim > 0) {
            EXPECT_EQ(w.lblASN.Caption(), "Average  Total Size");
        }
        EXPECT_EQ(w.lblSignLevel.Caption(), "Actual Significance Level");
        EXPECT_EQ(w.lblPower.Caption(), "Power");
    }
}

// The Output pop-up menu comes with a result: none over a window that has not run.
TEST_F(SimulationRun, TheOutputMenuComesWithAResult) {
    int popups = 0;
    const platform::PopupChooser before =
        platform::SetPopupChooser([&](platform::Form&, platform::MenuItem&) { ++popups; });
    StartTTest(0);
    frmMonte& w = frmMonte::CurrentOrNew();
    w.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    w.fraSim.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    EXPECT_EQ(popups, 0);
    Run("100", "1");
    w.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    w.fraSim.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    EXPECT_EQ(popups, 2);
    EXPECT_TRUE(main().mnuFile[9].Enabled()) << "Print Output";
    platform::SetPopupChooser(before);
}

}  // namespace

namespace {

// The text the rich-text Copy and Save of the window write: the design as the panel shows it, the
// result line, the estimates with their sub-titles and, with interim analyses, the averages.
TEST_F(SimulationRun, TheOutputTextHoldsTheDesignAndTheEstimates) {
    struct Case {
        int interim;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {0,
         {"Final Analysis", "Lower    Estim.", "Results of  500 Monte Carlo Simulations.",
          "Actual Significance Level", "Power"},
         {"Int. Analysis", "Over-All", "Average"}},
        {2,
         {"Int. Analysis 1", "Int. Analysis 2", "Final Analysis", "Over-All",
          "Results of  500 Monte Carlo Simulations.", "Average", "Total Size"},
         {"Average  Total Size"}},
    };
    for (const Case& c : cases) {
        Restart();
        StartTTest(c.interim);
        Run("500", "1");
        const std::string text = DIMPRINTCOPY::MonteOutputSource().Text();
        for (const std::string& s : c.present)
            EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
        for (const std::string& s : c.absent)
            EXPECT_EQ(text.find(s), std::string::npos) << s << " in\n" << text;
        const frmMonte& w = window();
        for (int r = 0; r <= (c.interim > 0 ? c.interim + 1 : 0); ++r)
            EXPECT_NE(text.find(w.lblPowerEstimate[r].Caption()), std::string::npos) << r;
        if (c.interim > 0) {
            EXPECT_NE(text.find(w.lblASNH1Est.Caption()), std::string::npos);
        }
    }
}

// A simulated study has whole samples: a size that is no whole number, typed or made by a ratio,
// is refused at the panel's OK with one message that names its column and its analysis, and
// nothing is run (86.5 was simulated as 86 while the output said 86.5).
TEST_F(SimulationRun, AFractionalSizeIsRefusedWithOneMessageNamingIt) {
    struct Case {
        int interim, form;
        std::vector<std::string> size1, size2;
        std::string message;  // "" when the run goes ahead
    };
    // clang-format off
    const Case cases[] = {
        {0, kSize2Ratio, {"86.5"}, {"1"},
         "Sample Size 1 at Final Analysis Must Be a Whole Number, Not 86.5."},
        {2, kSize2Ratio, {"10", "20.5", "30"}, {"1", "1", "1"},
         "Sample Size 1 at Interim Analysis 2 Must Be a Whole Number, Not 20.5."},
        {0, kSize2Value, {"86"}, {"42.5"},
         "Sample Size 2 at Final Analysis Must Be a Whole Number, Not 42.5."},
        {0, kSize2Difference, {"86"}, {"0.5"},
         "Size2 - Size1 at Final Analysis Must Be a Whole Number, Not 0.5."},
        {0, kSize2Ratio, {"85"}, {"1.5"},
         "Sample Size 2 at Final Analysis Must Be a Whole Number, Not 127.5 (85 x 1.5)."},
        {0, kSize2Ratio, {"86"}, {"1.5"}, ""},  // 129
        {2, kSize2Value, {"10", "20", "30"}, {"12", "24", "36"}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.empty() ? c.size1.back() + " " + c.size2.back() : c.message);
        Restart();
        StartTTest(c.interim, c.form);
        for (int j = 0; j <= c.interim; ++j) TypeAnalysis(j, c.size1[j], c.size2[j], "0.05");
        boxes.Clear();
        Run("100", "1");
        if (c.message.empty()) {
            EXPECT_TRUE(Prompts().empty());
            EXPECT_EQ(POWERINT::SimCount, 100);
        } else {
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
            EXPECT_EQ(POWERINT::SimCount, 0) << "nothing is simulated";
        }
    }
}

// The panel of a Monte Carlo window offers the size a Calculation solved as the whole size that
// reaches its power, as the summary states it: 86 after 85.031 (the nearest, 85, simulated a power
// of 0.8978 for a design of 0.9), its interim analyses equally spaced up to it; the run simulates
// that size. A second size given as a ratio or a difference gives the whole second size the
// summary names, written in its form so that the run takes it: after 70.827 at a ratio of 1.5, 71
// and 107 (1.5 gives 106.5, which the run refuses), the ratio 107 / 71 to the digits that make it
// 107; interim analyses take whole sizes of both columns equally spaced up to them.
TEST_F(SimulationRun, ThePanelOffersTheWholeSizeThatReachesTheSolvedPower) {
    struct Case {
        int interim, form;
        std::string second, solved;
        std::vector<std::string> offered;
        std::vector<int> simulated2;  // the second sizes the run takes
    };
    // R: power.t.test(delta = 0.5, sd = 1, power = 0.9)$n = 85.03129; with the second group 1.5
    // times or 0.5 more than the first, or 100, the roots of the two-sample t power (below).
    const Case cases[] = {
        {0, kSize2Ratio, "1", "85.031", {"86"}, {86}},
        {2, kSize2Ratio, "1", "85.031", {"29", "57", "86"}, {29, 57, 86}},
        {0, kSize2Ratio, "1.5", "70.827", {"71"}, {107}},
        {2, kSize2Ratio, "1.5", "70.827", {"24", "47", "71"}, {36, 71, 107}},
        {0, kSize2Difference, "0.5", "84.782", {"85"}, {86}},
        {0, kSize2Value, "100", "73.927", {"74"}, {100}},
    };
    // The power of the two-sample t test at whole sizes (noncentral t, Boost).
    const auto power = [](double n1, double n2) {
        const double df = n1 + n2 - 2, t = quantile(boost::math::students_t(df), 0.975);
        const boost::math::non_central_t law(df, 0.5 / std::sqrt(1 / n1 + 1 / n2));
        return cdf(complement(law, t)) + cdf(law, -t);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interim) + " " + c.second);
        Restart();
        main().mnuFile[0].UserClick();  // a Calculation first
        main().Menu("mnuStudent", kUnpaired).UserClick();
        options().optIntPar(1)[c.form].UserClick();
        options().cmdOK.UserClick();
        frmCalc& calc = *frmCalc::Current();
        const std::vector<std::string> rows = {"0.05", "0.9", "0", "0.5", "1", "", c.second};
        for (size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].empty()) Type(calc.txtParValue[static_cast<int>(r)], rows[r]);
        calc.cmdParLabel[5].UserClick();
        ASSERT_EQ(calc.txtParValue[5].Text(), c.solved);
        // The root of the power in the first size, the second by its form, by halving.
        const double b = std::stod(c.second);
        const auto second = [&](double n1) {
            return c.form == kSize2Value ? b : c.form == kSize2Difference ? n1 + b : n1 * b;
        };
        double lo = 10, hi = 200;
        for (int i = 0; i < 60; ++i)
            (power((lo + hi) / 2, second((lo + hi) / 2)) < 0.9 ? lo : hi) = (lo + hi) / 2;
        EXPECT_NEAR(std::stod(c.solved), lo, 5e-4);
        Start(kUnpaired, c.interim, false, {{1, c.form}});
        std::vector<std::string> offered;
        for (int j = 0; j <= c.interim; ++j) offered.push_back(panel().txtSize1[j].Text());
        EXPECT_EQ(offered, c.offered);
        boxes.Clear();
        Run("100", "1");
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        const auto at = [&](const std::vector<int>& sizes, int j) {
            return sizes.at(static_cast<size_t>(j) + 1);
        };
        for (int j = 0; j <= c.interim; ++j) {
            EXPECT_EQ(at(SELLIST::InterimSize1, j), std::stoi(c.offered[j])) << j;
            EXPECT_EQ(at(SELLIST::InterimSize2, j), c.simulated2[j]) << j;
        }
        // The whole sizes reach the power; one fewer in the first group does not.
        const double n1 = at(SELLIST::InterimSize1, c.interim);
        const double n2 = at(SELLIST::InterimSize2, c.interim);
        EXPECT_GE(power(n1, n2), 0.9);
        const double less2 = c.form == kSize2Value        ? n2
                             : c.form == kSize2Difference ? n2 - 1
                                                          : n2 - 1.5;
        EXPECT_LT(power(n1 - 1, less2), 0.9);
    }
}

// A ratio the run takes is the ratio as a user types it: after a Calculation solved 165.48 at a
// ratio of 0.6 (the statement names 166 and 100), the panel offers 166 with 0.60241, which runs
// as 166 and 100 (every digit of 100 / 166, 0.6024096385542169, gave 99.99999999999999 and was
// refused), and the run's statement names those sizes; the interim analyses keep 0.6 where it
// gives a whole size (33 at 55) and take the ratio of their own whole sizes elsewhere (67 / 111).
// A new window from the window of that run offers what it ran, as does one from that window in
// turn (166 x 0.60241 = 100.00006 was taken up to 101 and offered as 0.60843, and the next
// window moved on again).
TEST_F(SimulationRun, ARatioOfSolvedSizesIsOfferedAsTypedAndRuns) {
    struct Case {
        int interim;
        std::vector<std::string> size1, ratio;
        std::vector<int> size2;
    };
    const Case cases[] = {
        {0, {"166"}, {"0.60241"}, {100}},
        {2, {"55", "111", "166"}, {"0.6", "0.6036", "0.60241"}, {33, 67, 100}},
    };
    // The two-sample t power at whole sizes (noncentral t, Boost): H1 0.413, SD 1, two-sided 0.05.
    // R: n1 <- 166; n2 <- 100; df <- n1 + n2 - 2; ncp <- 0.413 / sqrt(1 / n1 + 1 / n2);
    // t <- qt(0.975, df); pt(t, df, ncp, lower.tail = FALSE) + pt(-t, df, ncp) = 0.9016032
    const auto power = [](double n1, double n2) {
        const double df = n1 + n2 - 2, t = quantile(boost::math::students_t(df), 0.975);
        const boost::math::non_central_t law(df, 0.413 / std::sqrt(1 / n1 + 1 / n2));
        return cdf(complement(law, t)) + cdf(law, -t);
    };
    EXPECT_NEAR(power(166, 100), 0.901603, 1e-6);
    EXPECT_LT(power(165, 99), 0.9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interim);
        Restart();
        main().mnuFile[0].UserClick();
        main().Menu("mnuStudent", kUnpaired).UserClick();
        options().optIntPar(1)[kSize2Ratio].UserClick();
        options().cmdOK.UserClick();
        frmCalc& calc = *frmCalc::Current();
        const std::vector<std::string> rows = {"0.05", "0.9", "0", "0.413", "1", "", "0.6"};
        for (size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].empty()) Type(calc.txtParValue[static_cast<int>(r)], rows[r]);
        calc.cmdParLabel[5].UserClick();
        ASSERT_EQ(calc.txtParValue[5].Text(), "165.48");
        for (int window = 1; window <= 3; ++window) {
            SCOPED_TRACE(window);
            Start(kUnpaired, c.interim, false, {{1, kSize2Ratio}});
            for (int j = 0; j <= c.interim; ++j) {
                EXPECT_EQ(panel().txtSize1[j].Text(), c.size1[j]) << j;
                EXPECT_EQ(panel().txtSize2[j].Text(), c.ratio[j]) << j;
            }
            boxes.Clear();
            Run("20", "1");
            EXPECT_EQ(Prompts(), std::vector<std::string>{});
            ASSERT_EQ(POWERINT::SimCount, 20);
            for (int j = 0; j <= c.interim; ++j) {
                EXPECT_EQ(SELLIST::InterimSize1.at(j + 1), std::stoi(c.size1[j])) << j;
                EXPECT_EQ(SELLIST::InterimSize2.at(j + 1), c.size2[j]) << j;
            }
            std::string summary;
            DIMPRINTCOPY::ComposeSummary(summary);
            EXPECT_NE(summary.find("With a total sample size of 266 (166 in sample 1 and 100 in "
                                   "sample 2), the actual significance level is"),
                      std::string::npos)
                << summary;
        }
    }
}

// A Monte Carlo analysis saved with a fractional size in its panel (as a file of an earlier
// version holds it) opens as saved, the size as it was typed; only its run is refused.
TEST_F(SimulationRun, ASavedFractionalSizeOpensAndIsRefusedAtTheRun) {
    StartTTest(0);
    TypeAnalysis(0, "86", "1", "0.05");
    Run("100", "1");
    ASSERT_EQ(POWERINT::SimCount, 100);
    AnalysisRec rec = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    rec.Size1Text[0] = "86.5";
    const testsupport::RecordFile file(rec);
    main().mnuFile[0].UserClick();  // another window is active when the file is opened
    boxes.Clear();
    POWERINT::SimCount = 0;
    file.Open();
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
    ASSERT_TRUE(panel().Loaded());
    EXPECT_EQ(panel().txtSize1[0].Text(), "86.5");
    Run("100", "1");
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "Sample Size 1 at Final Analysis Must Be a Whole Number, Not 86.5."});
    EXPECT_EQ(POWERINT::SimCount, 0);
}

// A run's output heads with its own window's title and the simulation panel's rows, three to a
// line, in a fresh program as after a table whose heading lines are still in the working copy.
TEST_F(SimulationRun, TheOutputHeadsWithTheWindowsTitleAndThePanelsRows) {
    for (const bool afterATable : {false, true}) {
        SCOPED_TRACE(afterATable);
        Restart();
        if (afterATable) {
            main().mnuFile[1].UserClick();
            main().Menu("mnuStudent", kUnpaired).UserClick();
            options().cmdOK.UserClick();
            platform::Instance<frmShowPar>().cmdOK.UserClick();
            ASSERT_GT(DIMGLOB.OutHeadLine.size(), 1u) << "the table's heading";
        }
        StartTTest(0);
        Type(panel().txtParValue[1], "0.55");
        TypeAnalysis(0, "20", "1", "0.05");
        Run("200", "1");
        testsupport::RecordedOutputServices out;
        platform::ModalScript script;
        std::vector<std::string> heading;
        const std::vector<std::string> own = DIMGLOB.OutHeadLine;
        script
            .Then([&heading](platform::Form& f) {
                heading = DIMGLOB.OutHeadLine;
                f.FindControl("cmdCopyOutput")->UserClick();
            })
            .Then(testsupport::ChooseTextOutput);
        main().mnuFile[10].UserClick();  // Copy Output
        ASSERT_TRUE(out.clipboard.Text.has_value());
        const std::string& text = *out.clipboard.Text;
        const std::string rows =
            "H0: Mean 2 - Mean 1=0    H1: Mean 2 - Mean 1=0.55    Standard Deviation=1";
        ASSERT_EQ(heading.size(), 2u);
        EXPECT_EQ(heading[0], window().lblHead1.Caption());
        EXPECT_EQ(heading[1], rows);
        EXPECT_EQ(DIMGLOB.OutHeadLine, own) << "the output's heading is its own";
        const size_t title = text.find(window().lblHead1.Caption());
        ASSERT_NE(title, std::string::npos) << text;
        EXPECT_GT(text.find(rows), title) << text;
        EXPECT_LT(text.find(rows), text.find("Results of")) << text;
    }
}

}  // namespace

namespace {

// The simulation inputs of the t test as the run takes them from the panel: the effect centred
// and at most 10 standard deviations, an equivalence interval centred on 0, one standard
// deviation for both samples without the Welch box.
TEST_F(SimulationRun, TheInputsOfTheSimulatedTTest) {
    struct Case {
        const char* what;
        int tails;
        bool welch;
        std::vector<std::string> rows;
        double h0, h1, lo, hi, sd1, sd2;
    };
    const Case cases[] = {
        {"H1 of 25 SD", 2, false, {"0", "25", "1"}, 0, 10, 0, 0, 1, 1},
        {"H1 of 25 SD, SD 2", 2, false, {"1", "51", "2"}, 0, 20, 0, 0, 2, 2},
        {"equivalence", 3, false, {"-0.4", "0.45", "0.5", "1"}, -0.425, 0.475, -0.425, 0.425, 1, 1},
        {"Welch", 2, true, {"0", "1", "1", "2"}, 0, 1, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        Restart();
        main().mnuFile[3].UserClick();
        main().Menu("mnuStudent", kUnpaired).UserClick();
        options().optTails[c.tails - 1].UserClick();
        if (c.welch) {
            options().chkCheck[kWelchBox].UserClick();
            options().optIntPar(1)[0].UserClick();  // SD 2 as a value
        }
        options().cmdOK.UserClick();
        TypeRows(c.rows);
        TypeAnalysis(0, "20", "1", "0.05");
        SELLIST::CheckSimulationInput();
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what;
        SELLIST::SimParams();
        const SELLIST::SimInputRec& in = SELLIST::SimInputs;
        EXPECT_NEAR(in.SimValueH0, c.h0, 1e-6) << c.what;
        EXPECT_NEAR(in.SimValueH1, c.h1, 1e-6) << c.what;
        if (c.tails == 3) {
            EXPECT_NEAR(in.SimTestValue1, c.lo, 1e-6) << c.what;
            EXPECT_NEAR(in.SimTestValue2, c.hi, 1e-6) << c.what;
        }
        EXPECT_NEAR(in.SimSpread1, c.sd1, 1e-6) << c.what;
        EXPECT_NEAR(in.SimSpread2, c.sd2, 1e-6) << c.what;
        EXPECT_TRUE(Prompts().empty()) << c.what;
    }
}

}  // namespace

namespace {

// A survival analysis is simulated at study times: one time per analysis, none earlier than the
// one before, and the window averages the study time.
TEST_F(SimulationRun, ASurvivalAnalysisReadsStudyTimes) {
    struct Case {
        std::vector<std::string> times;
        std::vector<double> read;
        std::string message;
    };
    const Case cases[] = {
        {{"12", "24", "24"}, {0, 12, 24, 24}, ""},
        {{"12", "24,5", "36"}, {0, 12, 24.5, 36}, ""},
        {{"24", "12", "36"},
         {0, 24, 12},
         "Time for Interim Analysis 1 Is Larger Than for Interim "
         "Analysis 2."},
    };
    for (const Case& c : cases) {
        Restart();
        main().mnuFile[3].UserClick();
        main().Menu("mnuLogRankExp", 0).UserClick();
        options().optInterim[2].UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(SELLIST::IsSurvivalAnalysis());
        EXPECT_NE(panel().lblSize1.Caption().find("Time"), std::string::npos);
        for (int j = 0; j < 3; ++j) Type(panel().txtSize1[j], c.times[j]);
        DIMGLOB.NoOfStages = 3;
        SELLIST::ReadInterimAnalyses();
        for (size_t i = 0; i < c.read.size(); ++i)
            EXPECT_DOUBLE_EQ(SELLIST::InterimTime[i], c.read[i]) << c.times[1] << " " << i;
        EXPECT_EQ(DIMGLOB.AbortFlag, !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
        }
        DIMGLOB.AbortFlag = false;
        frmMonte& w = frmMonte::CurrentOrNew();
        SETOTHER::SetMonteLabels(w);
        EXPECT_EQ(w.lblASN.Caption(), "Average  Study Time");
    }
}

}  // namespace

namespace {

// The result of a run is kept with the analysis: it comes back when the window is activated
// again, and when the saved file is opened, with the panel as it was.
TEST_F(SimulationRun, TheResultComesBackWithTheAnalysis) {
    char folder[] = "/tmp/quantorel-simulation-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/run.dim";
    platform::ScopedFileDialogRecorder dialogs;
    StartTTest(1);
    TypeAnalysis(0, "20", "1", "0.03", "0.6");
    TypeAnalysis(1, "40", "1", "0.03");
    Run("2000", "4");
    const std::vector<std::string> shown = Shown();
    frmMonte& first = window();

    main().mnuFile[0].UserClick();  // a Calculation window takes the focus
    first.SetFocus();
    EXPECT_EQ(Shown(), shown);

    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    dialogs.Answer(path);
    main().mnuFile[5].UserClick();  // Open Analysis
    ASSERT_NE(&window(), &first);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(panel().txtSize1[1].Text(), "40");
    EXPECT_EQ(panel().txtAcceptH0[0].Text(), "0.6");
    EXPECT_EQ(panel().txtSeed.Text(), "4");
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_TRUE(Prompts().empty());
    std::remove(path.c_str());
    ::rmdir(folder);
}

}  // namespace
