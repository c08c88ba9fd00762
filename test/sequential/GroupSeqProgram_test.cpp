// The group-sequential design of normal means as a user drives it: menu, options panel with the
// number of interim analyses, the boundary-family dialog and the interim table, typed rows and a
// click on the open row's label.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/GridTable.h"
#include "engine/DIMCALC.h"
#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Canvas.h"
#include "platform/Events.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/Help.h"
#include "sequential/GroupSeq.h"
#include "support/OutputServices.h"
#include "support/SequentialReference.h"
#include "tests/means/ProgramFixture.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmProgress.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

class GroupSeqProgram : public MeansProgramTest {
  protected:
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
    // The boundary family at position index chosen in its dialog, with its shape typed where one
    // is given.
    static std::function<void(platform::Form&)> Family(int index, std::string shape = "") {
        return [index, shape](platform::Form&) {
            families().OptDistribution[index].UserClick();
            if (!shape.empty()) TypeBox(families().txtDistrPar[0], shape);
            families().cmdOK.UserClick();
        };
    }
    // A new window's design of normal means with `samples` samples, `tails` (1 one-sided, 2
    // two-sided) and `interim` interim analyses, opened with the power family of shape `shape`
    // and the interim table as it opens (`atTable` looks at it first); the forms shown.
    static std::vector<std::string> OpenPowerFamilyDesign(
        int samples, int tails, int interim, const std::string& shape,
        const std::function<void()>& atTable = [] {}) {
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[samples - 1].UserClick();
        panel().optTails[tails - 1].UserClick();
        panel().optInterim[interim].UserClick();
        platform::ModalScript script;
        script.Then(Family(9, shape));
        script.Then([&atTable](platform::Form&) {
            atTable();
            grid().cmdOK.UserClick();
        });
        Accept();
        return script.Shown();
    }
    // The Calculation window's output as its text, and printed on `page`.
    static std::string CalcOutputText(platform::Canvas& page) {
        const DIMPRINTCOPY::OutputSource source = DIMPRINTCOPY::CalcOutputSource();
        EXPECT_TRUE(source.Text && source.Print);
        if (!source.Text || !source.Print) return "";
        page.SetFont(platform::Font{"Arial", 9, false});
        source.Print(page);
        return source.Text();
    }
    // Whether a text drawn on the page holds `part`.
    static bool Drawn(const platform::Canvas& page, const std::string& part) {
        return std::any_of(page.Ops().begin(), page.Ops().end(), [&](const platform::DrawOp& op) {
            return op.kind == platform::DrawOp::Kind::Text &&
                   op.text.find(part) != std::string::npos;
        });
    }
    // File > Print Output (9) or Copy Output (10), its preview answered with `button`, a copy
    // made as text.
    static void OutputCommand(int command, const char* button) {
        const platform::ModalRunner previous =
            platform::SetModalRunner([button](platform::Form& f) {
                if (f.Name() == "frmOutput") f.FindControl(button)->UserClick();
                if (f.Name() == "frmGraphOrText") testsupport::ChooseTextOutput(f);
            });
        main().mnuFile[command].UserClick();
        platform::SetModalRunner(previous);
    }
};

TEST_F(GroupSeqProgram, PocockSampleSizeOfTwoMeans) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    EXPECT_EQ(DIMGLOB.TestNo, 124);
    EXPECT_TRUE(DIMGLOB.IsGroupSeq);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    panel().optInterim[2].UserClick();
    Accept();
    ASSERT_EQ(DIMGLOB.NoOfInterim, 2);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));
    TypeRows({"0.05", "0.9", "0", "0.5", "1", "", "1"});

    // Pocock in the family dialog, then the interim table with its defaults.
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        EXPECT_EQ(families().OptDistribution[0].Caption(), "Pocock");
        families().OptDistribution[0].UserClick();
        families().cmdOK.UserClick();
    });
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0.333");
        EXPECT_EQ(DIMGLOB.GridCells(1, 2), "0.667");
        (void)f;
        grid().cmdOK.UserClick();
    });
    // rpact getSampleSizeMeans(getDesignGroupSequential(kMax = 3, typeOfDesign = "P",
    // alpha = 0.05, sided = 2, beta = 0.1), alternative = 0.5, stDev = 1,
    // normalApproximation = TRUE): 96.72 per group.
    EXPECT_NEAR(Compute(5), 96.72, 96.72 * 0.003);
    EXPECT_EQ(script.Shown().size(), 2u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[k], 2.2895, 2e-3) << k;
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());  // closed with the result
    EXPECT_FALSE(DIMGLOB.Calculating);

    // The result panel (rpact: boundaries 2.2895, crossing probabilities under H1 0.389, 0.343,
    // 0.169, total 0.900, under H0 0.022, 0.016, 0.012, total 0.050).
    frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->Caption(), "Probabilities to Stop at Interim Analyses");
    EXPECT_EQ(results->lblSignEst.Caption(), "Reject H0");
    const char* h1[] = {"0.389 ", "0.343 ", "0.169 ", "0.900 "};
    const char* h0[] = {"0.022 ", "0.016 ", "0.012 ", "0.050 "};
    const char* rows[] = {"Interim Analysis 1", "Interim Analysis 2", "Final Analysis", "Over-All"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(results->lblInterimAnalysis[j].Caption(), rows[j]);
        EXPECT_EQ(results->lblPowerEstimate[j].Caption(), h1[j]) << j;
        EXPECT_EQ(results->lblSignEstimate[j].Caption(), h0[j]) << j;
        EXPECT_TRUE(results->lblSignEstimate[j].Enabled());
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(results->lblPrAcceptEstimate[k].Caption(), "+/- 2.290 ");
    // Averages weighted by the rounded interim sizes 32 + 32, 65 + 65, 97 + 97: under H0
    // 64 (0.02205) + 130 (0.01565) + 194 (1 - 0.0377) = 190.12, under H1 121.55 (rpact's
    // stopping probabilities).
    EXPECT_NEAR(std::stod(results->lblASNH0Est.Caption()), 190.12, 190.12 * 0.01);
    EXPECT_NEAR(std::stod(results->lblASNH1Est.Caption()), 121.55, 121.55 * 0.01);
    EXPECT_EQ(results->lblASNH0Est.Caption().substr(0, 12), std::string(12, ' '));

    // The interim panel: n1 t_k rounded half up, the ratio 1 for every analysis, the nominal
    // levels 2 (1 - pnorm(2.2895)) = 0.02205, read-only.
    frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    const char* sizes[] = {"32", "65", "97"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(interim->txtSize1[i].Text(), sizes[i]) << i;
        EXPECT_EQ(interim->txtSize2[i].Text(), "1") << i;
        EXPECT_NEAR(std::stod(interim->txtRejectH0[i].Text()), 0.02205, 5e-5) << i;
        EXPECT_TRUE(interim->txtRejectH0[i].Locked());
    }
    EXPECT_FALSE(interim->cmdOK.Enabled());
    EXPECT_TRUE(DIMGLOB.ResultValid);
}

// F1 in any window of a design opens the design's page: the Calculation window, the result panel
// "Probabilities to Stop at Interim Analyses" and the interim panel alike, for the design shown
// now, not for whatever analysis the panels were loaded for. They opened the help's contents.
TEST_F(GroupSeqProgram, TheHelpKeyOpensTheDesignsPageInEveryWindowOfIt) {
    const auto topicOfHelpKey = [this](platform::Form& f) {
        f.UserActivate();
        help.Clear();
        platform::PressHelpKey();
        return help.Count() == 1 && help.Last().command == platform::HelpTopic ? help.Last().topic
                                                                               : 0;
    };
    for (const int tails : {1, 0}) {  // two-sided, then one-sided: another topic
        SCOPED_TRACE(tails);
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[tails].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
        platform::ModalScript script;
        script.Then(Family(0));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_GT(Compute(5), 0);
        frmCalc& calc = window();
        const int topic = calc.HelpContextID();
        // The design's topic: test 124, two samples, the sidedness.
        EXPECT_EQ(topic, 1240000 + 2000 + (tails == 1 ? 200 : 100));
        EXPECT_EQ(topicOfHelpKey(calc), topic);
        ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
        EXPECT_EQ(topicOfHelpKey(*frmMonteGroupSeq::IfLoaded()), topic);
        ASSERT_NE(frmShowIntPar::IfLoaded(), nullptr);
        EXPECT_EQ(topicOfHelpKey(*frmShowIntPar::IfLoaded()), topic);
    }
}

// The progress window's Cancel clicked by the user while the calculation yields: the pump stands
// for the window system and clicks once the window is up (every yield reaches it).
class CancelWhenProgressShows : public platform::EventPump {
  public:
    void ProcessEvents() override {
        platform::ResetDoEvents();
        if (!platform::Instance<frmProgress>().Loaded() || clicked) return;
        clicked = true;
        platform::Instance<frmProgress>().cmdCancel.UserClick();
    }
    bool clicked = false;
};

TEST_F(GroupSeqProgram, CancelDuringTheBoundarySearchLeavesNoResult) {
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(0));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_NEAR(Compute(5), 96.72, 0.3);
    }
    // Another level needs new boundaries: their search is cancelled.
    TypeRows({"0.04"});
    const std::string before = frmMonteGroupSeq::IfLoaded()->lblPowerEstimate[3].Caption();
    const std::string size = frmShowIntPar::IfLoaded()->txtSize1[1].Text();
    EXPECT_EQ(size, "65");
    CancelWhenProgressShows pump;
    platform::SetEventPump(&pump);
    platform::ResetDoEvents();
    const size_t prompts = Prompts().size();
    EXPECT_EQ(ComputeText(5), "-");
    platform::SetEventPump(nullptr);
    EXPECT_TRUE(pump.clicked);
    EXPECT_EQ(Prompts().size(), prompts);  // no message: the user asked for it
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());
    EXPECT_FALSE(DIMGLOB.Calculating);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblPowerEstimate[3].Caption(), before);
    EXPECT_EQ(frmShowIntPar::IfLoaded()->txtSize1[1].Text(), size);

    // Asked again, the design is computed (the cancelled search left no boundaries behind).
    EXPECT_GT(Compute(5), 96.72);
    EXPECT_TRUE(DIMGLOB.ResultValid);
}

TEST_F(GroupSeqProgram, UserDefinedLevelsEditedInTheInterimPanel) {
    OpenNormalMeansDesign(1);
    {
        // User defined: the level grid (Bonferroni-like 0.025 at both analyses), then the
        // interim table at 0.5.
        platform::ModalScript script;
        script.Then(Family(8));
        script.Then(Fill({{"0.025", "0.025"}, {"1", "1"}}));
        script.Then(Fill({{"0.5"}}));
        Compute(5);
    }
    frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    EXPECT_TRUE(interim->cmdOK.Enabled());
    EXPECT_FALSE(interim->txtRejectH0[0].Locked());
    EXPECT_TRUE(interim->txtSize1[0].Locked());
    EXPECT_EQ(interim->txtRejectH0[0].Text(), "0.025");
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblSignEst.Caption(), "Rej.H0    Acc.H0    Either");
    const double first = platform::Val(Shown(5));
    // Two-sided 0.025 at 0.5 and at 1 (boundaries qnorm(0.9875) = 2.2414): 1 - the probability
    // of staying inside both, R integrate(dnorm(x) * (pnorm((c - x sqrt(.5)) / sqrt(.5)) -
    // pnorm((-c - x sqrt(.5)) / sqrt(.5))), -c, c) = 0.042808.
    EXPECT_NEAR(GroupSeq::LastResult().bounds.rejectH0[2], 0.042808, 2e-4);

    // A refused level: its message, nothing recomputed.
    interim->txtRejectH0[0].UserEditText("1", 1);
    const size_t prompts = Prompts().size();
    interim->cmdOK.UserClick();
    ASSERT_EQ(Prompts().size(), prompts + 1);
    EXPECT_EQ(Prompts().back(), "Probability in Cell  (1, 1)  Must Be > 0 and < 1.");
    EXPECT_NEAR(DIMGLOB.StageAlpha[1], 0.025, 1e-7);

    // The first level made stricter: OK computes the design again, with a larger size.
    interim->txtRejectH0[0].UserEditText("0.001", 5);
    interim->cmdOK.UserClick();
    EXPECT_NEAR(DIMGLOB.StageAlpha[1], 0.001, 1e-9);
    EXPECT_TRUE(DIMGLOB.ResultValid);
    const double second = platform::Val(Shown(5));
    EXPECT_NE(second, first);
    EXPECT_EQ(interim->txtRejectH0[0].Text(), "0.001");
}

TEST_F(GroupSeqProgram, ElevenTicksLeaveTheBarAtOne) {
    GroupSeq::ProgressStart();
    frmProgress& progress = platform::Instance<frmProgress>();
    EXPECT_EQ(progress.Caption(), "Calculation of Critical Values");
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(GroupSeq::ProgressTick());
    EXPECT_EQ(progress.pgrProgress.Value(), 1);
    // Started again while open: the count starts again.
    GroupSeq::ProgressTick();
    GroupSeq::ProgressStart();
    GroupSeq::ProgressTick();
    EXPECT_EQ(progress.pgrProgress.Value(), 1);
    EXPECT_TRUE(DIMGLOB.Calculating);
    // A tick after Cancel closes the window and says stop.
    progress.cmdCancel.UserClick();
    EXPECT_TRUE(GroupSeq::ProgressTick());
    EXPECT_FALSE(progress.Loaded());
    EXPECT_FALSE(DIMGLOB.Calculating);
    DIMGLOB.AbortFlag = false;
}

// Each case is the first calculation of a design in a program started afresh (an OK of the
// options a computed design has asks for no tables again).
TEST_F(GroupSeqProgram, InterimTableRefusesFractionsOfNoInterimAnalysis) {
    // clang-format off
    struct Case { std::vector<std::string> cells; std::string message; bool refused; };
    const Case cases[] = {
        {{"0", "0.5"}, "Probability in Cell  (1, 1)  Must Be > 0 and < 1.", false},
        {{"0.5", "1"}, "Probability in Cell  (1, 2)  Must Be > 0 and < 1.", true},
        {{"0.5", "0.5"}, "Numbers in Row 1 Must Be Strictly Increasing.", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        Restart();
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[2].UserClick();
        platform::ModalScript script;
        script.Then([](platform::Form&) { families().cmdOK.UserClick(); });
        script.Then(Fill({c.cells}));
        const size_t before = Prompts().size();
        Accept();
        const std::vector<std::string> shown = Prompts();
        ASSERT_GT(shown.size(), before);
        EXPECT_EQ(shown[before], c.message);
        if (c.refused) {
            EXPECT_EQ(Shown(1), "-") << c.message;  // no power from refused fractions
        } else {
            // The refused cell stays where the edit box is: the next entry replaces it.
            EXPECT_NEAR(GroupSeq::LastResult().design.infoFrac[1], 0.5, 1e-6);
            EXPECT_NEAR(GroupSeq::LastResult().design.infoFrac[2], 0.667, 1e-6);
        }
    }
}

// The tables of a design hold its nominal levels and its fractions, whichever box opened them, and
// are captioned so, as are the messages of their checks that name the table: opened from the H0
// box they read
// "Calculation of H0: Mean 2 - Mean 1", from the options' OK the test's title.
TEST_F(GroupSeqProgram, TheDesignsTablesAreCaptionedByWhatTheyHold) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    panel().optInterim[1].UserClick();
    std::vector<std::string> captions;
    const auto caption = [&captions](platform::Form& f) { captions.push_back(f.Caption()); };
    {
        platform::ModalScript script;
        script.Then(Family(8));  // user defined: the levels, then the fractions
        script.Then([&](platform::Form& f) {
            caption(f);
            Fill({{"0.025", "0.025"}, {"1", "1"}})(f);
        });
        script.Then([&](platform::Form& f) {
            caption(f);
            Fill({{"0.5"}})(f);
        });
        Accept();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Nominal Levels", "Information Fractions"}));
    EXPECT_EQ(GridTable::GridCaption, "Information Fractions");  // the title of its checks

    captions.clear();
    {
        platform::ModalScript script;
        script.Then(Family(0));
        script.Then([&](platform::Form& f) {
            caption(f);
            grid().cmdOK.UserClick();
        });
        window().txtParValue[2].UserDblClick();  // the H0 box
    }
    EXPECT_EQ(Label(2), "H0: Mean 2 - Mean 1");
    EXPECT_EQ(captions, std::vector<std::string>{"Information Fractions"});
}

// The fractions are checked against each other when the grid closes, as a spreadsheet checks a
// table once it is entered: a new set typed over the old one from left to right (0.4 over 0.17
// beside the old 0.38, then 0.65 over 0.38) is taken; a set that does not increase keeps the grid
// open as typed, with one message, until it does. The computed design's tables are asked for
// again by Ctrl with a key in a row.
TEST_F(GroupSeqProgram, FractionsTypedOverTheOldOnesAreCheckedWhenTheGridCloses) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    panel().optInterim[2].UserClick();
    const auto fractions = [] {
        GroupSeq::StageArray entered{};
        GroupSeq::InterimFractions(entered);
        return std::vector<double>{entered[1], entered[2]};
    };
    {
        platform::ModalScript script;
        script.Then([](platform::Form&) { families().cmdOK.UserClick(); });
        script.Then(Fill({{"0.17", "0.38"}}));
        Accept();
    }
    ASSERT_TRUE(Prompts().empty()) << Prompts().front();
    // The design takes the fractions as typed, not as the singles the grid keeps (0.17 as
    // 0.17000000178813934 moved the last digits of what the design shows).
    EXPECT_EQ(fractions()[0], 0.17);
    EXPECT_EQ(fractions()[1], 0.38);

    bool keptOpen = false;
    std::vector<std::string> keptCells;
    platform::ModalScript script;
    script.Then([](platform::Form&) { families().cmdOK.UserClick(); });
    script.Then([&](platform::Form&) {
        TypeCell("0.7");  // over 0.17, beside the old 0.38
        TypeCell("0.5");
        grid().cmdOK.UserClick();
        keptOpen = grid().Loaded() && grid().Visible();
        keptCells = {DIMGLOB.GridCells(1, 1), DIMGLOB.GridCells(1, 2)};
        // Calculate left the box on the first cell: typed again from the left.
        TypeCell("0.4");
        TypeCell("0.65");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[4].UserGotFocus();
    window().txtParValue[4].UserKeyDown('A', platform::vbCtrlMask);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(keptCells, (std::vector<std::string>{"0.7", "0.5"}));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Numbers in Row 1 Must Be Strictly Increasing."});
    EXPECT_FALSE(grid().Loaded());
    EXPECT_NEAR(fractions()[0], 0.4, 1e-6);
    EXPECT_NEAR(fractions()[1], 0.65, 1e-6);
}

// A computed design saved and opened again shows the interim panel as computed: the final
// analysis keeps its size rounded as the engine gave it, not the row's text.
TEST_F(GroupSeqProgram, AReopenedDesignShowsItsSizesAsComputed) {
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(0));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_NEAR(Compute(5), 96.72, 0.3);
    }
    ASSERT_NE(Shown(5), "97");
    const char* sizes[] = {"32", "65", "97"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(frmShowIntPar::IfLoaded()->txtSize1[i].Text(), sizes[i]);

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("quantorel-design-" + std::to_string(::getpid()) + ".dim");
    platform::ScopedFileDialogRecorder dialogs;
    dialogs.Answer(file.string());
    main().mnuFile[7].UserClick();  // Save As
    ASSERT_TRUE(std::filesystem::exists(file));
    dialogs.Answer(file.string());
    main().mnuFile[5].UserClick();  // Open: a new window with the stored analysis
    std::filesystem::remove(file);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_NEAR(platform::Val(Shown(5)), 96.72, 0.3);
    frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    EXPECT_EQ(interim->lblAnalysis[2].Caption(), "Final Analysis");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(interim->txtSize1[i].Text(), sizes[i]) << i;
        EXPECT_EQ(interim->txtSize2[i].Text(), "1") << i;
        EXPECT_NEAR(std::stod(interim->txtRejectH0[i].Text()), 0.02205, 5e-5) << i;
    }
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblPowerEstimate[3].Caption(), "0.900 ");
}

TEST_F(GroupSeqProgram, SizesAreExactToTheDigitsShown) {
    // The road's design with two interim analyses at the interim table's fractions 0.333 and
    // 0.667 as offered. R: the constants of an independent recursion (Armitage, McPherson and
    // Rowe 1969; Simpson's rule on 1001 points of each continuation interval, uniroot(tol =
    // 1e-13)) at information 0.333, 0.667, 1, then the drift theta of power 0.9 by uniroot over
    // the same recursion and the size per group 2 theta^2 / 0.5^2. (At exact thirds: 96.71918 and
    // 85.41273, GroupSeqPower.SizesOfEquallySpacedDesignsAgainstAnIndependentRecursion.)
    struct Case {
        const char* what;
        int family;
        const char* size;  // as shown, from R
    };
    const Case cases[] = {
        {"Pocock, C = 2.289522946", 0, "96.721"},               // 96.72065792
        {"O'Brien and Fleming, C = 2.004081067", 1, "85.414"},  // 85.4136304
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenNormalMeansDesign(2);
        platform::ModalScript script;
        script.Then(Family(c.family));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        EXPECT_EQ(ComputeText(5), c.size);
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[3],
                    c.family == 0 ? 2.289522946 : 2.004081067, 5e-6);
    }
}

// The design's dialogs opened from a row (Ctrl with a key, as a double-click) on a computed
// O'Brien-Fleming design: whatever step is cancelled, the design stays as it was and the next
// click computes it; completed, the entries set the design and leave the row's value alone.
TEST_F(GroupSeqProgram, TheDesignsDialogsCancelledLeaveTheDesignAsItWas) {
    // R: the O'Brien-Fleming constant of 3 equally spaced analyses at two-sided 0.05 and the
    // size per group of power 0.9 for difference 0.5, standard deviation 1, by uniroot() over a
    // recursive Simpson integration of the crossing probabilities (801-point grids on each
    // continuation interval): C = 2.004036, n = 85.4127 per group.
    constexpr double kSize = 85.4127;
    using Step = std::function<void(platform::Form&)>;
    const Step ok = [](platform::Form&) { families().cmdOK.UserClick(); };
    const Step pocock = Family(0);
    const Step userDefined = Family(8);
    const Step cancelFamily = [](platform::Form&) { families().cmdCancel.UserClick(); };
    const Step cancelGrid = [](platform::Form&) { grid().cmdCancel.UserClick(); };
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Cancel in the family dialog", {cancelFamily}},
        {"Cancel in the interim table", {ok, cancelGrid}},
        {"another family, then Cancel in the interim table", {pocock, cancelGrid}},
        {"user defined, then Cancel in its level grid", {userDefined, cancelGrid}},
        {"user defined, then Cancel in the interim table",
         {userDefined, Fill({{"0.01", "0.04"}, {"0.5", "1"}}), cancelGrid}},
        {"both entered", {ok, acceptGrid}},
    };
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(1));
        script.Then(acceptGrid);
        ASSERT_NEAR(Compute(5), kSize, kSize * 2e-4);
    }
    const std::string title = window().lblHead1.Caption();
    ASSERT_NE(title.find("O'Brien and Fleming."), std::string::npos);
    for (const Case& c : cases) {
        const size_t prompts = Prompts().size();
        {
            platform::ModalScript script;
            for (const Step& step : c.steps) script.Then(step);
            window().txtParValue[4].UserGotFocus();
            window().txtParValue[4].UserKeyDown('A', platform::vbCtrlMask);
            EXPECT_EQ(script.Shown().size(), c.steps.size()) << c.what;
        }
        EXPECT_EQ(Shown(4), "1") << c.what;
        EXPECT_EQ(window().lblHead1.Caption(), title) << c.what;
        platform::ModalScript none;  // the design is entered: no dialog before the search
        EXPECT_NEAR(Compute(5), kSize, kSize * 2e-4) << c.what;
        EXPECT_TRUE(none.Shown().empty()) << c.what;
        EXPECT_EQ(Prompts().size(), prompts) << c.what;
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[3], 2.004036, 1e-3) << c.what;
    }
}

// In a computed design's boxes the clipboard and undo keys (Ctrl with C, V, X, Z) are the box's
// own, as in every other box: they open no dialog. Another key with Ctrl opens the design's
// dialogs, and their Cancel leaves the window as it was: the result current, its mark, Save
// Analysis and the output entries.
TEST_F(GroupSeqProgram, ClipboardKeysAreTheBoxsOwnAndACancelledDialogChangesNothing) {
    constexpr double kSize = 85.4127;  // R, as in the test of the cancelled dialogs above
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(1));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_NEAR(Compute(5), kSize, kSize * 2e-4);
    }
    const auto menusEnabled = [] {
        main().mnuFileHead_Click();
        return std::vector<bool>{main().mnuFile[7].Enabled(), main().mnuFile[9].Enabled(),
                                 main().mnuFile[10].Enabled(), main().mnuFile[11].Enabled()};
    };
    const std::vector<bool> allEnabled(4, true);
    ASSERT_EQ(menusEnabled(), allEnabled);
    for (const int row : {4, 5}) {
        SCOPED_TRACE(row);
        platform::TextBox& box = window().txtParValue[row];
        box.UserGotFocus();
        const bool openMarked = window().txtParValue[5].BackColor() == platform::vbWindowBackground;
        for (const int key : {int{'C'}, int{'V'}, int{'X'}, int{'Z'}, platform::vbKeyControl}) {
            platform::ModalScript none;
            int code = key;
            box.UserKeyDown(code, platform::vbCtrlMask);
            EXPECT_TRUE(none.Shown().empty()) << static_cast<char>(key);
        }
        {
            platform::ModalScript script;
            script.Then([](platform::Form&) { families().cmdCancel.UserClick(); });
            box.UserKeyDown('A', platform::vbCtrlMask);
            EXPECT_EQ(script.Shown().size(), 1u);
        }
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_NEAR(platform::Val(Shown(5)), kSize, kSize * 2e-4);
        EXPECT_EQ(window().txtParValue[5].BackColor() == platform::vbWindowBackground, openMarked);
        EXPECT_FALSE(window().ResultMarkedNotCurrent(5));
        EXPECT_EQ(menusEnabled(), allEnabled);
    }
}

// The printed and copied output of a design shows the boundary of every analysis, the final one
// included, one-sided and two-sided.
TEST_F(GroupSeqProgram, TheOutputShowsTheBoundaryOfEveryAnalysis) {
    // R: the O'Brien-Fleming constant of 4 equally spaced analyses, by uniroot() over a recursive
    // Simpson integration of the crossing probabilities: two-sided 0.05 2.02430, boundaries
    // 4.0486, 2.8628, 2.3375, 2.0243; one-sided 0.025 the same (the lower side adds no mass at
    // four decimals).
    struct Case {
        int tails;
        const char* prefix;
    };
    for (const Case c : {Case{1, "  "}, Case{2, "+/- "}}) {
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[c.tails - 1].UserClick();
        panel().optInterim[3].UserClick();
        Accept();
        TypeRows({c.tails == 2 ? "0.05" : "0.025", "0.9", "", "0.5", "1"});
        {
            platform::ModalScript script;
            script.Then(Family(1));
            script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
            ASSERT_NE(ComputeText(5), "-") << c.tails;
        }
        platform::Canvas page;
        const std::string text = CalcOutputText(page);
        for (const char* bound : {"4.049", "2.863", "2.338", "2.024"}) {
            const std::string cell = std::string(c.prefix) + bound;
            EXPECT_NE(text.find(cell), std::string::npos) << c.tails << " " << cell << "\n" << text;
            EXPECT_TRUE(Drawn(page, cell)) << c.tails << " " << cell;
        }
    }
}

// A two-sided user-defined design that stops for H0: the size, the power and both columns come
// from the one design that rejects where |Z| > b_k and stops for H0 where |Z| <= a_k.
TEST_F(GroupSeqProgram, TwoSidedUserDefinedDesignStopsForH0UnderH1Too) {
    // R: b = qnorm(1 - c(.01, .04) / 2), a1 = qnorm(1 - .5 / 2), information t n / 2 at t = .5
    // and 1 for difference .5 and standard deviation 1; recursive Simpson integration of the
    // continuation region (-b, -a) U (a, b) (801 and 1601 points per interval agree), the size
    // by uniroot(): n = 70.2495 per group (66.2844 if H0 never stopped the study early); under
    // H0 rejection 0.01, 0.031867 (total 0.041867), acceptance 0.5; under H1 rejection 0.315453,
    // 0.484547, acceptance 0.074871.
    OpenNormalMeansDesign(1);
    TypeRows({"0.05", "0.8"});
    {
        platform::ModalScript script;
        script.Then(Family(8));
        script.Then(Fill({{"0.01", "0.04"}, {"0.5", "1"}}));
        script.Then(Fill({{"0.5"}}));
        EXPECT_NEAR(Compute(5), 70.2495, 70.2495 * 2e-4);
    }
    // clang-format off
    struct Value { const char* what; double shown, expected; };
    const Value values[] = {
        {"H0 reject 1", GroupSeq::LastResult().bounds.rejectH0[0], 0.01},
        {"H0 reject 2", GroupSeq::LastResult().bounds.rejectH0[1], 0.031867},
        {"H0 level", GroupSeq::LastResult().bounds.rejectH0[2], 0.041867},
        {"H0 accept 1", GroupSeq::LastResult().bounds.acceptH0[0], 0.5},
        {"H1 reject 1", GroupSeq::LastResult().crossing.reject[0], 0.315453},
        {"H1 reject 2", GroupSeq::LastResult().crossing.reject[1], 0.484547},
        {"H1 power", GroupSeq::LastResult().crossing.reject[2], 0.8},
        {"H1 accept 1", GroupSeq::LastResult().crossing.accept[0], 0.074871},
    };
    // clang-format on
    for (const Value& v : values) EXPECT_NEAR(v.shown, v.expected, 2e-4) << v.what;
    const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->lblSignEstimate[0].Caption(), "0.010      0.500      0.510");
    // Each value rounded to four decimals, then shown with three.
    EXPECT_EQ(results->lblPowerEstimate[0].Caption(), "0.316      0.075      0.390");
    EXPECT_EQ(results->lblPrAcceptEstimate[0].Caption(), "+/- 2.576         +/- 0.675");
    EXPECT_EQ(results->lblPrAcceptEstimate[1].Caption(), "+/- 2.054   ");
}

// A design solved for its size stands for the whole size that reaches the power: the final
// analysis has it, each interim analysis its fraction of it, in the panel, the averages and the
// summary statement alike.
TEST_F(GroupSeqProgram, TheFinalAnalysisHasTheWholeSizeThatReachesThePower) {
    // R: the O'Brien-Fleming design of 3 analyses at two-sided 0.05, power 0.9 for difference
    // 0.5 and standard deviation 1 needs 85.4127 per group (see the dialogs' test above), so 86:
    // analyses of 86/3 = 28.67 -> 29 and 57.33 -> 57 per group. Its stopping probabilities at
    // 85.4127 by the same integration: H0 0.00052, 0.01380; H1 0.05653, 0.52878; averages
    // 2 (29 p1 + 57 p2 + 86 (1 - p1 - p2)): H0 171.140, H1 134.886.
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(1));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_NEAR(Compute(5), 85.4127, 85.4127 * 2e-4);
    }
    const frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    const char* sizes[] = {"29", "57", "86"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(interim->txtSize1[i].Text(), sizes[i]) << i;
    const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
    ASSERT_NE(results, nullptr);
    EXPECT_NEAR(platform::Val(results->lblASNH0Est.Caption()), 171.140, 0.05);
    EXPECT_NEAR(platform::Val(results->lblASNH1Est.Caption()), 134.886, 0.05);
    std::string summary;
    DIMPRINTCOPY::ComposeSummary(summary);
    EXPECT_NE(summary.find("(86 in sample 1 and 86 in sample 2)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(29, 29), (57, 57), and (86, 86)"), std::string::npos) << summary;
    // The title's options read inside the sentence, its full stop left out.
    EXPECT_NE(summary.find("(normal distribution means, design, two-sided, 2 interim analyses, "
                           "O'Brien and Fleming) at the significance level 0.05."),
              std::string::npos)
        << summary;
}

// A power asked for at a fractional size is stated for the whole size at or above it, as a solved
// size is, and the analyses the statement lists are those of that size: never a statement of 86
// per sample over analyses of 85.
TEST_F(GroupSeqProgram, APowerAtAFractionalSizeListsTheAnalysesOfTheSizeItStates) {
    // The design of the test above at its solved size 85.4127, typed: power 0.9; the analyses of
    // 86 per group are 86/3 = 28.67 -> 29 and 57.33 -> 57.
    OpenNormalMeansDesign(2);
    platform::ModalScript script;
    script.Then(Family(1));
    script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    TypeRows({"0.05", "", "0", "0.5", "1", "85.4127", "1"});
    ASSERT_EQ(ComputeText(1), "0.9");
    const frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    const char* sizes[] = {"29", "57", "86"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(interim->txtSize1[i].Text(), sizes[i]) << i;
    std::string summary;
    DIMPRINTCOPY::ComposeSummary(summary);
    EXPECT_NE(summary.find("(86 in sample 1 and 86 in sample 2)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("(29, 29), (57, 57), and (86, 86)"), std::string::npos) << summary;

    // A whole size is its own analyses: 85/3 = 28.33 -> 28, 56.67 -> 57.
    TypeRows({"0.05", "", "0", "0.5", "1", "85", "1"});
    ASSERT_NE(ComputeText(1), "-");
    const char* whole[] = {"28", "57", "85"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(interim->txtSize1[i].Text(), whole[i]) << i;
    DIMPRINTCOPY::ComposeSummary(summary);
    EXPECT_NE(summary.find("(28, 28), (57, 57), and (85, 85)"), std::string::npos) << summary;
}

// The statement of a design states the power at the whole size it names, whether the size was
// solved (85.4127) or typed with a fraction (85.031, whose power 0.89871 is not that of 86), and
// composing it changes nothing of the design.
TEST_F(GroupSeqProgram, TheStatementGivesThePowerAtTheWholeSizeItNames) {
    // The O'Brien-Fleming design of 3 equally spaced analyses at two-sided 0.05, difference 0.5,
    // standard deviation 1: R, the recursion of Armitage, McPherson and Rowe (Simpson's rule on
    // 2001 and on 4001 points, which agree), constant 2.0040356, power 0.8987158 at 85.031 per
    // group and 0.9019470 at 86 (rpact: 0.90194).
    struct Case {
        std::string size;
        int open;
    };
    const Case cases[] = {{"85.031", 1}, {"", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Restart();
        OpenNormalMeansDesign(2);
        platform::ModalScript script;
        script.Then(Family(1));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        TypeRows({"0.05", "0.9", "0", "0.5", "1", c.size, "1"});
        const std::string shown = ComputeText(c.open);
        if (c.open == 1) {
            EXPECT_NEAR(platform::Val(shown), 0.8987158, 2e-5);
        }
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        ASSERT_NE(results, nullptr);
        const std::string power = results->lblPowerEstimate[3].Caption();
        const auto values = DIMGLOB.ParValue;
        std::string summary;
        DIMPRINTCOPY::ComposeSummary(summary);
        const std::string named = "(86 in sample 1 and 86 in sample 2), the power is ";
        const size_t at = summary.find(named);
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_NEAR(platform::Val(summary.substr(at + named.size(), 7)), 0.9019470, 2e-5)
            << summary;
        EXPECT_NE(summary.find("(29, 29), (57, 57), and (86, 86)"), std::string::npos) << summary;
        EXPECT_EQ(window().txtParValue[c.open].Text(), shown);
        EXPECT_EQ(results->lblPowerEstimate[3].Caption(), power);
        EXPECT_EQ(DIMGLOB.ParValue, values);
        EXPECT_FALSE(platform::Instance<frmProgress>().Loaded()) << "no progress window is left";
    }
}

// A power-family design names its family with its shape inside the sentence, and its accept-H0
// levels as one list.
TEST_F(GroupSeqProgram, APowerFamilyDesignIsStatedAsASentence) {
    OpenNormalMeansDesign(2);
    {
        platform::ModalScript script;
        script.Then(Family(9, ".3"));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ASSERT_GT(Compute(5), 0);
    }
    std::string summary;
    DIMPRINTCOPY::ComposeSummary(summary);
    EXPECT_NE(summary.find(", 2 interim analyses, power family (0.3)) at the significance level "
                           "0.05. The significance levels at the interim and final analysis are "),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find(" Similarly, the accept H0 levels are "), std::string::npos) << summary;
    EXPECT_EQ(summary.find(" ."), std::string::npos) << summary;
    EXPECT_EQ(summary.find(".,"), std::string::npos) << summary;
}

// A power-family design names the whole size at or above the one it solved and the power it has
// there, as every other design does: its boundaries are built for the power asked for, at the
// maximum information where they meet, and a larger final size has the power of those boundaries
// at its larger drift. One-sided 0.05, power 0.8, one interim analysis at half the information,
// shape 0, difference 0.3 and standard deviation 0.3 (drift sqrt(n / 2) per group size n): by an
// independent quadrature in Python (Gauss-Legendre on the bivariate normal of the two analyses,
// C1 from the level for each C2, C2 from the power, both by bisection), C1 = 1.6335120,
// C2 = 0.9421481, n = 2 (C1 + C2)^2 = 13.26805 per group, and at 14 per group the power
// 0.8180462 with those boundaries (upper C1 / sqrt(t), lower (C1 + C2) sqrt(t) - C2 / sqrt(t)).
TEST_F(GroupSeqProgram, APowerFamilyDesignStatesThePowerAtTheWholeSizeItNames) {
    OpenPowerFamilyDesign(2, 1, 1, "0", [] { EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0.500"); });
    ASSERT_EQ(DIMGLOB.CalcParPos, 5);
    const std::string solved = Shown(5);
    EXPECT_NEAR(platform::Val(solved), 13.26805, 13.26805 * 2e-4);
    std::string summary;
    DIMPRINTCOPY::ComposeSummary(summary);
    const std::string named =
        "With a total sample size of 28 (14 in sample 1 and 14 in sample 2), "
        "the power is ";
    const size_t at = summary.find(named);
    ASSERT_NE(at, std::string::npos) << summary;
    EXPECT_NEAR(platform::Val(summary.substr(at + named.size(), 7)), 0.8180462, 2e-5) << summary;
    EXPECT_NE(summary.find("are (7, 7) and (14, 14)."), std::string::npos) << summary;
    // Stating it changed nothing of the design.
    EXPECT_EQ(Shown(5), solved);
    EXPECT_EQ(Shown(1), "0.8");
}

// A power-family design computes neither its level nor its power: the new window opens it with
// its size open, the power keeping its value, and no message.
TEST_F(GroupSeqProgram, APowerFamilyDesignOpensWithItsSizeOpen) {
    // R: one-sided 0.05, power 0.8, 3 equally spaced analyses, shape 0 (upper boundaries
    // C1 t^-1/2, lower boundaries (C1 + C2) sqrt(t) - C2 t^-1/2 meeting at the final analysis):
    // C1 and C2 by nested uniroot() over the recursive Simpson integration, C1 = 1.645039,
    // C2 = 0.977789; with the window's defaults (difference 0.3, standard deviation 0.3) the size
    // per group is 2 (C1 + C2)^2 = 13.7585.
    EXPECT_EQ(OpenPowerFamilyDesign(2, 1, 2, "0").size(), 2u);
    EXPECT_TRUE(Prompts().empty());
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));
    EXPECT_EQ(DIMGLOB.CalcParPos, 5);
    EXPECT_EQ(Shown(1), "0.8");
    EXPECT_NEAR(platform::Val(Shown(5)), 13.7585, 13.7585 * 2e-4);
    // Asked for, the power still says why it cannot be computed.
    EXPECT_EQ(ComputeText(1), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "Significance Level and Power Can't Be Calculated in Power Family.");
}

// Below the least power the power family reaches, a Calculation says that the boundaries cannot
// be found at the power as well as the level (it named the level alone, which is not what is
// out of reach): two samples, one-sided 0.05, shape 0.2, three equally spaced analyses, power
// 0.3; the window's size keeps no value.
TEST_F(GroupSeqProgram, APowerThePowerFamilyCannotReachIsNamed) {
    OpenPowerFamilyDesign(2, 1, 2, "0.2");
    boxes.Clear();
    TypeInto(1, "0.3");
    EXPECT_EQ(ComputeText(5), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "The Boundaries Can't Be Calculated at This Significance Level and "
                             "Power."});
}

// The crossing probabilities depend on the information only through its ratios and the drift:
// a design whose difference and standard deviation are both 10,000 times larger is the same
// design (with a standard deviation of 8,000 its information is below
// 1e-5), and a standard deviation many times the difference leaves the power at the level.
TEST_F(GroupSeqProgram, ADesignOfSmallInformationIsTheSameDesign) {
    // R: the O'Brien-Fleming design of 3 analyses at two-sided 0.05 reaches power 0.9 for
    // difference 0.5 and standard deviation 1 at 85.4127 per group (recursive Simpson integration,
    // see above); without drift it rejects with its level, 0.05.
    OpenNormalMeansDesign(2);
    platform::ModalScript script;
    script.Then(Family(1));
    script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    // clang-format off
    struct Case { const char* difference; const char* sd; const char* power; };
    const Case cases[] = {
        {"0.5", "1", "0.9"}, {"5000", "10000", "0.9"}, {"500000", "1000000", "0.9"},
        {"0.5", "5000", "0.05"}, {"0.5", "99999", "0.05"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TypeRows({"0.05", "", "0", c.difference, c.sd, "85.4127", "1"});
        EXPECT_EQ(ComputeText(1), c.power) << c.difference << " " << c.sd;
    }
    // The standard deviation solved back at its power: the whole interval is searched.
    TypeRows({"0.05", "0.9", "0", "4000", "", "85.4127", "1"});
    EXPECT_NEAR(platform::Val(ComputeText(4)), 8000, 1);
    EXPECT_TRUE(Prompts().empty());
    // Standard deviations whose whole parts look like the old failure codes (9999, 6666, 66666)
    // are values: twice the difference, as above (to the 5 digits shown).
    for (const char* difference : {"5000", "3333.3", "33333.3"}) {
        TypeRows({"0.05", "0.9", "0", difference, "", "85.4127", "1"});
        EXPECT_NEAR(platform::Val(ComputeText(4)), 2 * platform::Val(difference), 1) << difference;
        EXPECT_TRUE(Prompts().empty()) << Prompts().back();
    }
}

// A spending design spends at each analysis exactly what its function adds, however small: an
// O'Brien-Fleming-type design at a small level has a first boundary far beyond 4.2649 (the
// quantile of 0.00001), and every later boundary is the one that spends its own increment.
TEST_F(GroupSeqProgram, SpendingDesignsSpendEvenTheSmallestIncrementExactly) {
    // R (base only): the recursion of Armitage, McPherson and Rowe on the score scale
    // S_k ~ N(theta t_k, t_k), Simpson's rule on 4001 points of each continuation interval;
    // each boundary by uniroot() of its own crossing under H0 over its increment, the drift theta
    // of the power by uniroot(), the one-sample size (theta sd / H1)^2 (rpact's asOF design with
    // getSampleSizeMeans(normalApproximation = TRUE) gives 170.6371 for the first case):
    //   simpson <- function(a, b, n = 4001) { x <- seq(a, b, length.out = n)
    //     w <- rep(c(2, 4), length.out = n); w[1] <- w[n] <- 1
    //     list(x = x, w = w * (b - a) / (n - 1) / 3) }
    //   cross <- function(b, t, th) { K <- length(b)
    //     p <- pnorm(b[1] - th * sqrt(t[1]), lower.tail = FALSE); if (K == 1) return(p)
    //     g <- simpson(th * t[1] - 14 * sqrt(t[1]), b[1] * sqrt(t[1]))
    //     f <- dnorm(g$x, th * t[1], sqrt(t[1])) * g$w
    //     for (k in 2:K) { d <- t[k] - t[k - 1]; u <- b[k] * sqrt(t[k])
    //       p[k] <- sum(f * pnorm((g$x + th * d - u) / sqrt(d))); if (k == K) break
    //       h <- simpson(th * t[k] - 14 * sqrt(t[k]), u)
    //       f <- sapply(h$x, function(s) sum(f * dnorm(s, g$x + th * d, sqrt(d)))) * h$w
    //       g <- h }
    //     p }
    //   spend <- function(t, a) 2 * pnorm(qnorm(a / 2, lower.tail = FALSE) / sqrt(t),
    //                                     lower.tail = FALSE)
    //   design <- function(t, a, pw) { i <- diff(c(0, spend(t, a)))
    //     b <- qnorm(i[1], lower.tail = FALSE)
    //     for (k in 2:3) b[k] <- uniroot(function(x) cross(c(b, x), t[1:k], 0)[k] / i[k] - 1,
    //                                    c(0.5, qnorm(i[k], lower.tail = FALSE)), tol = 1e-12)$root
    //     th <- uniroot(function(h) sum(cross(b, t, h)) - pw, c(0.1, 10), tol = 1e-12)$root
    //     c(b, (th * 1.96 / 0.656)^2) }
    //   design(c(0.2, 0.5, 1), 0.001, 0.9)   # 7.264718581 4.508566429 3.090590411 170.637102
    //   design(c(0.33, 0.45, 1), 0.002, 0.76) # 5.253216465 4.461732834 2.878400925 114.707834
    struct Case {
        const char* alpha;
        const char* power;
        std::vector<std::string> fractions;
        const char* size;
        std::array<double, 3> bounds;
        const char* first;  // the first boundary as the result panel shows it
    };
    const Case cases[] = {
        {"0.001",
         "0.9",
         {"0.2", "0.5"},
         "170.64",
         {7.264718581, 4.508566429, 3.090590411},
         "  7.265 "},
        {"0.002",
         "0.76",
         {"0.33", "0.45"},
         "114.71",
         {5.253216465, 4.461732834, 2.878400925},
         "  5.253 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[0].UserClick();
        panel().optTails[0].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 57, 58, 2, 85}));
        TypeRows({c.alpha, c.power, "0", "0.656", "1.96", ""});
        platform::ModalScript script;
        script.Then(Family(5));
        script.Then(Fill({c.fractions}));
        EXPECT_EQ(ComputeText(5), c.size);
        EXPECT_TRUE(Prompts().empty());
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[k], c.bounds[k - 1], 1e-5);
        EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblPrAcceptEstimate[0].Caption(), c.first);
    }
}

// A boundary whose level lies beyond every boundary the search may take says so and gives no
// design: Haybittle and Peto's interim boundaries of 3 at 1/3 and 2/3 already reject with
// probability 0.0024617 under H0 (R: cross(c(3, 3), c(1/3, 2/3), 0) of the recursion above,
// summed), so no final boundary keeps a level of 0.002 (the search's end, 8, was taken for one).
TEST_F(GroupSeqProgram, ABoundaryBeyondTheSearchSaysSo) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    panel().optSamples[0].UserClick();
    panel().optTails[0].UserClick();
    panel().optInterim[2].UserClick();
    Accept();
    TypeRows({"0.002", "0.9", "0", "0.656", "1.96", ""});
    platform::ModalScript script;
    script.Then(Family(3));
    script.Then(Fill({{"0.3333333", "0.6666667"}}));
    EXPECT_EQ(ComputeText(5), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0],
              "The Boundary at Analysis 3 Can't Be Calculated at This Significance Level.");
    // A level above what the interim boundaries spend: a design.
    TypeRows({"0.005"});
    EXPECT_NE(ComputeText(5), "-");
    EXPECT_EQ(Prompts().size(), 1u);
}

// The boundaries a design shows are those of the constant found, not of the search's last trial:
// Haybittle and Peto at two-sided 0.05 with analyses at 1/4, 1/2 and 3/4 has the final boundary
// 1.98275138 and its nominal level 0.04739521, shown to five decimals as 0.0474 (R: with the
// recursion of SpendingDesignsSpendEvenTheSmallestIncrementExactly, t <- c(.25, .5, .75, 1);
// b <- uniroot(function(b) sum(cross(c(3, 3, 3, b), t, 0)) - 0.025, c(1, 4), tol = 1e-13)$root;
// 2 * pnorm(b, lower.tail = FALSE)).
TEST_F(GroupSeqProgram, TheFinalHaybittlePetoLevelIsTheBoundarysOwn) {
    OpenNormalMeansDesign(3);
    platform::ModalScript script;
    script.Then(Family(3));
    script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    ASSERT_NE(ComputeText(5), "-");
    const frmShowIntPar* interim = frmShowIntPar::IfLoaded();
    ASSERT_NE(interim, nullptr);
    EXPECT_EQ(interim->txtRejectH0[3].Text(), "0.0474");
    EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[4], 1.98275138, 1e-5);
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblPrAcceptEstimate[3].Caption(), "+/- 1.983 ");
}

// Under H0 a power-family design stops at some analysis for certain, rejecting with its level:
// its H0 column accepts with 1 - alpha in total whichever row was solved (an effect searched
// through 0 once left that trial's acceptances under H0 in the column).
TEST_F(GroupSeqProgram, APowerFamilyDesignAcceptsUnderH0WithTheRestOfItsLevel) {
    OpenPowerFamilyDesign(1, 1, 1, "0.2");
    for (const int open : {5, 3}) {
        TypeRows({"0.05", "0.8", "0", "0.3", "0.3", "30"});
        ASSERT_NE(ComputeText(open), "-") << open;
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->lblSignEstimate[2].Caption(), "0.050      0.950") << open;
        EXPECT_NEAR(GroupSeq::LastResult().bounds.acceptH0[2], 0.95, 1e-3) << open;
    }
}

// A power-family design of one sample, two-sided 0.05 and power 0.8 unless given, mean 0.5 under
// H1 and standard deviation 1, with its interim analyses as the interim table offers them (equally
// spaced, to three decimals) and the shape given, solved for its size.
class PowerFamilyDesign : public GroupSeqProgram {
  protected:
    static std::string SolvedSize(int interim, const std::string& shape, int tails = 2,
                                  const std::string& alpha = "0.05",
                                  const std::string& power = "0.8") {
        OpenPowerFamilyDesign(1, tails, interim, shape);
        TypeRows({alpha, power, "0", "0.5", "1", "30"});
        return ComputeText(5);
    }
    // The boundaries the result panel shows for analysis k: the upper one (its size, for a
    // two-sided design) and the lower one, -100 where none is shown.
    static void ShownBoundaries(int k, double& upper, double& lower) {
        std::string text = frmMonteGroupSeq::IfLoaded()->lblPrAcceptEstimate[k - 1].Caption();
        for (size_t at = text.find("+/-"); at != std::string::npos; at = text.find("+/-"))
            text.replace(at, 3, "   ");
        std::istringstream in(text);
        lower = -100;
        in >> upper;
        in >> lower;
    }
};

// The size of a two-sided power-family design is the one at which its two constants hold: the
// drift 0.5 sqrt(n) is C1 + C2, where its boundaries reject H0 with the level and stop for H0 with
// 1 - power on its two-sided region (it rejects where |Z_k| >= b_k, stops for H0 where
// |Z_k| < a_k, goes on between). References: C1 + C2 by an independent recursion with the mvtnorm
// check (test/sequential/GroupSeqPowerFamily_reference.R), n = ((C1 + C2) / 0.5)^2. The design
// was solved on one side at half the level, which took a band of no width about 0 for a stop below
// it: 34.372 where the first case's test has the level 0.0515 (no stop at the first analysis),
// 39.243 for the second's 38.281 (the level 0.0519), 37.056 and 40.629 for the last two; the
// stopping table stated the level and the power all the same.
TEST_F(PowerFamilyDesign, TheSizeIsTheOneAtWhichItsConstantsHold) {
    struct Case {
        int interim;
        const char *shape, *alpha, *power, *size, *h0, *h1;
    };
    // clang-format off
    const Case cases[] = {
        // C1 + C2 = 2.904296498, 3.093581948, 3.458592423, 3.193300221, 3.043662612, 3.186900684
        {2, "0", "0.05", "0.8", "33.74", "0.050      0.950", "0.800      0.200"},
        {3, "0.25", "0.05", "0.8", "38.281", "0.050      0.950", "0.800      0.200"},
        {2, "0.25", "0.05", "0.9", "47.847", "0.050      0.950", "0.900      0.100"},
        {2, "0", "0.025", "0.8", "40.789", "0.025      0.975", "0.800      0.200"},
        {3, "0.2", "0.05", "0.8", "37.056", "0.050      0.950", "0.800      0.200"},
        {4, "0.3", "0.05", "0.8", "40.625", "0.050      0.950", "0.800      0.200"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interim << " interim analyses, shape " << c.shape
                                        << ", " << c.alpha << " / " << c.power);
        EXPECT_EQ(SolvedSize(c.interim, c.shape, 2, c.alpha, c.power), c.size);
        EXPECT_TRUE(Prompts().empty());
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->lblSignEstimate[c.interim + 1].Caption(), c.h0);
        EXPECT_EQ(results->lblPowerEstimate[c.interim + 1].Caption(), c.h1);
    }
}

// No power-family design shows a size whose boundaries reject H0 with more than its level: over
// shapes, analyses and sidedness, the boundaries the result panel shows reject, by an independent
// recursion (SequentialReference.h) over the design's regions (two-sided: rejecting where
// |Z_k| >= b_k, stopping for H0 where |Z_k| < a_k), with the level the design states, to what
// three decimals of the boundaries leave, and at the size shown with its power; the H0 column
// states that level.
TEST_F(PowerFamilyDesign, TheBoundariesShownKeepTheLevelAtEveryShapeAndNumberOfAnalyses) {
    const double inf = std::numeric_limits<double>::infinity();
    int shown = 0;
    for (const int tails : {2, 1}) {
        for (const char* shape :
             {"-0.5", "-0.25", "0", "0.1", "0.2", "0.25", "0.3", "0.4", "0.5"}) {
            for (int interim = 1; interim <= 5; ++interim) {
                if (tails == 1 && interim % 2 == 0) continue;
                SCOPED_TRACE(testing::Message() << tails << "-sided, " << interim
                                                << " interim analyses, shape " << shape);
                const std::string size = SolvedSize(interim, shape, tails);
                ASSERT_NE(size, "-") << (Prompts().empty() ? "" : Prompts().back());
                ++shown;
                const int K = interim + 1;
                std::vector<double> t(K), upper(K), lower(K);
                std::vector<seqref::Regions> regions(K);
                for (int k = 1; k <= K; ++k) {
                    t[k - 1] = k == K ? 1 : DIMGLOB.DataMat1(1, k);
                    ShownBoundaries(k, upper[k - 1], lower[k - 1]);
                    // A two-sided design shows a lower boundary only where it has one, above 0.
                    const double b = upper[k - 1], a = lower[k - 1];
                    seqref::Regions& r = regions[k - 1];
                    r.reject = {{-inf, -b}, {b, inf}};
                    r.go = a > 0 ? seqref::Intervals{{-b, -a}, {a, b}} : seqref::Intervals{{-b, b}};
                    if (a > 0) r.accept = {{-a, a}};
                }
                const double drift = 0.5 * std::sqrt(platform::Val(size));
                double level = 0, power = 0;
                if (tails == 2) {
                    for (const double p : seqref::CrossRegions(t, regions, 0, 101).reject)
                        level += p;
                    for (const double p : seqref::CrossRegions(t, regions, drift, 101).reject)
                        power += p;
                } else {
                    level = seqref::Cross(t, upper, lower, 0, 201).upper;
                    power = seqref::Cross(t, upper, lower, drift, 201).upper;
                }
                EXPECT_NEAR(level, 0.05, 2e-4) << size;
                EXPECT_NEAR(power, 0.8, 2e-3) << size;
                const std::string stated =
                    frmMonteGroupSeq::IfLoaded()->lblSignEstimate[K].Caption().substr(0, 5);
                EXPECT_EQ(stated, "0.050") << size;
            }
        }
    }
    EXPECT_EQ(shown, 72);
}

// A power-family design opens with its size open, computed with the rows the window holds before
// the user types any. Where those give no size (a left-tail design with the default H1 above H0;
// proportions with the default Proportion 2 equal to Proportion 1), the row shows "-" and nothing
// is said: the user asked for no value yet. The opening said "Can't Be Calculated. Please Check if
// TickBox 'Reject in Left Tail' Should Be UnTicked." or "Sample Size 1 Can't Be Calculated Because
// Power Does Not Depend on It.", a failure message over the design the user then entered, whose
// size is found and whose output is printed, previewed and copied without another word.
// References: R with mvtnorm, test/sequential/GroupSeqPowerFamilySizes_reference.R (one-sided
// constants from pmvnorm over the stopping rectangles, two-sided ones by recursive Simpson
// integration of the two-sided region; n = ((C1 + C2) / drift of one observation)^2, proportions
// with the unpooled variance p1 (1 - p1) + p2 (1 - p2)).
TEST_F(PowerFamilyDesign, AnOpeningWithoutASizeSaysNothingOverTheDesignEnteredAfter) {
    struct Case {
        const char* menu;
        int samples, tails;
        bool leftTail;
        const char* shape;
        std::vector<std::string> fractions;
        std::vector<std::string> rows;
        const char* size;
    };
    // clang-format off
    const Case cases[] = {
        // C1 2.0862208, C2 1.3156739: n = 75.030381 at H1 -0.703, SD 1.79.
        {"mnuGrpSeqNorm", 1, 1, true, "-0.45", {"0.7133"},
         {"0.018", "0.9", "0", "-0.703", "1.79"}, "75.03"},
        // C1 1.7160372, C2 1.0591990: n = 30.807743 at H1 -0.5, SD 1.
        {"mnuGrpSeqNorm", 1, 1, true, "0.25", {"0.3", "0.6"},
         {"0.05", "0.8", "0", "-0.5", "1"}, "30.808"},
        // Two-sided, Proportion 2 given as itself: C1 1.7351457, C2 1.6012509: n = 306.48660.
        {"mnuGrpSeqProp", 2, 2, false, "-0.022", {"0.7354"},
         {"0.089", "0.94", "0", "0.29", "0.177", "", "1"}, "306.49"},
        // Four equally spaced interim analyses, shape 0: C1 1.7620656, C2 1.6257594: n = 316.00802.
        {"mnuGrpSeqProp", 2, 2, false, "0", {"0.2", "0.4", "0.6", "0.8"},
         {"0.089", "0.94", "0", "0.29", "0.177", "", "1"}, "316.01"},
    };
    // clang-format on
    testsupport::RecordedOutputServices out;
    // The failure messages shown since the case began.
    size_t from = 0;
    const auto failures = [this, &from] {
        std::string said;
        const std::vector<std::string> shown = Prompts();
        for (size_t i = from; i < shown.size(); ++i)
            if (shown[i].find("Can't") != std::string::npos) said += shown[i] + "\n";
        return said;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.menu << ", shape " << c.shape << ", K " << c.fractions.size() + 1);
        Restart();
        from = Prompts().size();
        StartFromMenu(c.menu, 0);
        panel().optSamples[c.samples - 1].UserClick();
        panel().optTails[c.tails - 1].UserClick();
        panel().optInterim[static_cast<int>(c.fractions.size())].UserClick();
        if (c.leftTail) panel().chkLeftTail.UserClick();
        if (std::string(c.menu) == "mnuGrpSeqProp") panel().optIntPar(0)[0].UserClick();
        {
            platform::ModalScript script;
            script.Then(Family(9, c.shape));
            script.Then(Fill({c.fractions}));
            Accept();
        }
        ASSERT_EQ(DIMGLOB.RejectLeftTail, c.leftTail);
        EXPECT_EQ(DIMGLOB.CalcParPos, 5);
        EXPECT_EQ(Shown(5), "-");
        EXPECT_EQ(failures(), "");

        TypeRowsFromTop(c.rows);
        EXPECT_EQ(ComputeText(5), c.size);
        OutputCommand(9, "cmdPrintOutput");
        OutputCommand(9, "cmdCancel");  // previewed only
        OutputCommand(10, "cmdCopyOutput");
        EXPECT_EQ(out.printer.Jobs.size(), 1u);
        ASSERT_TRUE(out.clipboard.Text.has_value());
        EXPECT_NE(out.clipboard.Text->find(c.size), std::string::npos);
        EXPECT_EQ(failures(), "");
        out.printer.Jobs.clear();
    }
}

// A left-tail design shows its boundaries mirrored, the minus of its cells' prefix standing for
// their sign, its accept boundaries as its reject boundaries: one sample, H1 -0.5, SD 1. An accept
// boundary below 0 on the mirrored scale lies above 0 in the left tail and read "--0.317" in the
// result panel, the output's text, its printout and its copy. References: the power family of
// shape 0.25 at 0.3384, 0.4962, 0.5786, 0.6851, one-sided 0.093, power 0.93 (as the log-rank
// design of those entries has it: its boundaries depend on neither effect nor size), R with
// mvtnorm (GroupSeqPowerFamilySizes_reference.R): b 1.98814, 1.80672, 1.73864, 1.66673, 1.51637,
// a -0.31680, 0.26757, 0.51909, 0.80892, 1.51637; the user-defined family, levels 0.01 and 0.04,
// accept level 0.7 at the interim analysis: b_1 = qnorm(0.99) = 2.3263, a_1 = qnorm(0.3) = -0.5244.
TEST_F(GroupSeqProgram, ALeftTailDesignMirrorsItsAcceptBoundariesToo) {
    struct Case {
        int family;
        const char* shape;
        CellTexts levels;
        std::vector<std::string> fractions;
        const char *alpha, *power;
        std::vector<std::string> cells;
    };
    const std::string gap(9, ' ');
    const Case cases[] = {
        {9,
         "0.25",
         {},
         {"0.3384", "0.4962", "0.5786", "0.6851"},
         "0.093",
         "0.93",
         {" -1.988" + gap + "  0.317", " -1.807" + gap + " -0.268", " -1.739" + gap + " -0.519",
          " -1.667" + gap + " -0.809", " -1.516" + gap + " -1.516"}},
        {8,
         "",
         {{"0.01", "0.04"}, {"0.7", "1"}},
         {"0.5"},
         "0.05",
         "0.8",
         {" -2.326" + gap + "  0.524"}},
    };
    testsupport::RecordedOutputServices out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[0].UserClick();
        panel().optTails[0].UserClick();
        panel().optInterim[static_cast<int>(c.fractions.size())].UserClick();
        if (panel().chkLeftTail.Value() != platform::vbChecked) panel().chkLeftTail.UserClick();
        Accept();
        TypeRowsFromTop({c.alpha, c.power, "0", "-0.5", "1"});
        {
            platform::ModalScript script;
            script.Then(Family(c.family, c.shape));
            if (!c.levels.empty()) script.Then(Fill(c.levels));
            script.Then(Fill({c.fractions}));
            ASSERT_NE(ComputeText(5), "-");
        }
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        ASSERT_NE(results, nullptr);
        platform::Canvas page;
        const std::string text = CalcOutputText(page);
        OutputCommand(10, "cmdCopyOutput");
        ASSERT_TRUE(out.clipboard.Text.has_value());
        const std::string copied = *out.clipboard.Text;
        for (size_t k = 0; k < c.cells.size(); ++k) {
            const std::string& cell = c.cells[k];
            EXPECT_EQ(results->lblPrAcceptEstimate[static_cast<int>(k)].Caption(), cell) << k;
            EXPECT_NE(text.find(cell), std::string::npos) << k << " " << cell << "\n" << text;
            EXPECT_NE(copied.find(cell), std::string::npos) << k << " " << cell;
            EXPECT_TRUE(Drawn(page, cell)) << k << " " << cell;
        }
        for (const std::string& shown : {text, copied})
            EXPECT_EQ(shown.find("--"), std::string::npos);
    }
}

// Haybittle and Peto's design of two one-sided tests: the final boundary keeps the level with the
// interim boundaries of 3 in place, and the built design then has no boundary at an analysis where
// half the equivalence range, in standard errors of the analysis, lies below it. Where every
// interim boundary is gone at the size found, the power is that of the final analysis alone,
// 2 Phi(d / se - c) - 1 for the distance d of the true difference from either limit, so the size
// per group is 2 ((c + Phi^-1((1 + power) / 2)) / d)^2 with se = sd sqrt(2 / n). The final
// boundary c by bisection on an independent recursion (SequentialReference.h): one-sided 0.05 with
// two interim analyses is mvtnorm's 1.6504215, so 68.772 a group at d = 0.5 and power 0.8. The
// search for the final boundary dropped the interim boundaries, and then the final one, at its
// first trial size, and refused every such design with "The Boundary at Analysis 3 Can't Be
// Calculated at This Significance Level."
TEST_F(GroupSeqProgram, HaybittlePetoTwoOneSidedTestsHaveTheSizeOfTheirFinalAnalysis) {
    struct Case {
        int interim;
        const char *alpha, *limit;
    };
    const Case cases[] = {
        {2, "0.05", "0.5"}, {2, "0.025", "1"}, {1, "0.05", "0.5"}, {4, "0.05", "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interim << " interim analyses, level " << c.alpha
                                        << ", limits +/- " << c.limit);
        const int K = c.interim + 1;
        std::vector<double> t(K);
        for (int k = 1; k <= K; ++k) t[k - 1] = static_cast<double>(k) / K;
        const double bound =
            seqref::LastBoundaryForLevel(t, std::vector<double>(K, 3.0), platform::Val(c.alpha));
        const double d = platform::Val(c.limit);
        if (c.interim == 2 && std::string(c.alpha) == "0.05") {
            EXPECT_NEAR(bound, 1.6504215, 1e-7);
        }
        const double zPower = 1.2815515655446004;  // R: qnorm(0.9)
        const double n = 2 * std::pow((bound + zPower) / d, 2);
        // Every interim boundary is gone at that size: d sqrt(t_k) / se < 3.
        for (int k = 1; k < K; ++k) ASSERT_LT(d * std::sqrt(t[k - 1]) / std::sqrt(2 / n), 3);

        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[2].UserClick();
        panel().optInterim[c.interim].UserClick();
        Accept();
        ASSERT_EQ(Label(2), "H0: Left Equivalence Limit");
        TypeRowsFromTop({c.alpha, "0.8", "-" + std::string(c.limit), c.limit, "0", "1", "", "1"});
        platform::ModalScript script;
        script.Then(Family(3));
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        const std::string size = ComputeText(6);
        EXPECT_TRUE(Prompts().empty()) << Prompts().back();
        EXPECT_NEAR(platform::Val(size), n, 1e-3) << size;  // shown to three decimals
        EXPECT_NEAR(GroupSeq::LastResult().bounds.upper[K], bound, 1e-5);
    }
}

// Two one-sided tests are one trial: it rejects H0 where both tests do and stops for H0 where
// either does, and an analysis whose boundary half the equivalence range cannot reach rejects
// nothing. Its figures under H0 are that trial's with the true difference at the equivalence limit
// where it rejects more often, in the result panel and the output alike: they showed the one-sided
// family's, which spends level at such an analysis (the Haybittle and Peto design showed
// 0.001, 0.001, 0.048 and an average size of 219.72, where neither interim analysis can stop the
// trial), and Pocock's showed a level of 0.050 for a trial of 0.036. One proportion has a standard
// error of its own at each limit, so the trial rejects more often at the upper one. The references
// are exact rectangle probabilities of the trial's statistics (mvtnorm), checked by a simulation:
// GroupSeqTwoOneSided_reference.R.
TEST_F(GroupSeqProgram, TwoOneSidedTestsShowTheirTrialUnderH0) {
    struct Case {
        const char* what;
        const char* menu;
        int samples, family;
        CellTexts levels;  // the user-defined family's
        std::vector<std::string> rows;
        int open;
        std::array<double, 3> reject, accept;
        double average;
    };
    // clang-format off
    const Case cases[] = {
        {"Haybittle and Peto", "mnuGrpSeqNorm", 2, 3, {},
         {"0.05", "0.85", "-0.5", "0.5", "0", "1.2", "", "1"}, 6,
         {0, 0, 0.0494250}, {0, 0, 0}, 220},
        {"Pocock", "mnuGrpSeqNorm", 2, 0, {},
         {"0.05", "", "-0.5", "0.5", "0", "1.2", "130", "1"}, 1,
         {0, 0.0229348, 0.0128577}, {0, 0, 0}, 258.0276},
        {"O'Brien and Fleming", "mnuGrpSeqNorm", 2, 1, {},
         {"0.05", "", "-0.5", "0.5", "0", "1.2", "113", "1"}, 1,
         {0, 0.0169050, 0.0325879}, {0, 0, 0}, 224.7152},
        {"user defined", "mnuGrpSeqNorm", 2, 8, {{"0.005", "0.01", "0.04"}, {"0.5", "0.3", "1"}},
         {"0.05", "", "-0.5", "0.5", "0", "1.2", "120", "1"}, 1,
         {0, 0.0083067, 0.0306008}, {0.5000977, 0.2450912, 0}, 139.7125},
        {"one proportion", "mnuGrpSeqProp", 1, 0, {},
         {"0.05", "", "0.1", "0.4", "0.25", "60"}, 1,
         {0, 0.0231646, 0.0126378}, {0, 0, 0}, 59.5367},
    };
    // clang-format on
    // The numbers of a cell: reject, accept and either for the user-defined family (no "either"
    // in the last row), reject alone for the others.
    const auto numbers = [](const std::string& cell) {
        std::istringstream in(cell);
        std::vector<double> v;
        for (double x = 0; in >> x;) v.push_back(x);
        return v;
    };
    // The fields of the output's line that begins with label.
    const auto line = [](const std::string& text, const std::string& label) {
        std::vector<std::string> fields;
        const size_t at = text.find("\n" + label);
        if (at == std::string::npos) return fields;
        std::istringstream in(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(platform::Trim(field));
        return fields;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(c.menu, 0);
        panel().optSamples[c.samples - 1].UserClick();
        panel().optTails[2].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        TypeRowsFromTop(c.rows);
        {
            platform::ModalScript script;
            script.Then(Family(c.family));
            if (!c.levels.empty()) script.Then(Fill(c.levels));
            script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
            ASSERT_NE(ComputeText(c.open), "-");
        }
        if (c.open == 6) {
            EXPECT_EQ(Shown(6), "109.99");
        }
        // The figures themselves, to the integration's digits (integrated as the output does,
        // under the progress window, which closes after them).
        GroupSeq::DesignResult r = GroupSeq::LastResult();
        ASSERT_TRUE(GroupSeq::TrialUnderH0(r));
        DIMCALC::CloseProgress();
        double level = 0;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.bounds.rejectH0[k], c.reject[k], 1e-6) << k;
            EXPECT_NEAR(r.bounds.acceptH0[k], c.accept[k], 1e-6) << k;
            level += c.reject[k];
        }
        EXPECT_NEAR(r.bounds.rejectH0[3], level, 1e-6);

        // As the panel shows them, and the output.
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        ASSERT_NE(results, nullptr);
        const std::string text = DIMPRINTCOPY::CalcOutputSource().Text();
        const char* rows[] = {"Int. Analysis 1", "Int. Analysis 2", "Final Analysis", "Over-All"};
        for (int j = 0; j < 4; ++j) {
            const std::string cell = results->lblSignEstimate[j].Caption();
            const std::vector<double> shown = numbers(cell);
            ASSERT_FALSE(shown.empty()) << cell;
            EXPECT_NEAR(shown[0], j < 3 ? c.reject[j] : level, 5.5e-4) << cell;
            if (c.family == 8) {
                ASSERT_EQ(shown.size(), j < 3 ? 3u : 2u) << cell;
                const double accept = j < 3 ? c.accept[j] : c.accept[0] + c.accept[1];
                EXPECT_NEAR(shown[1], accept, 5.5e-4) << cell;
                if (j < 3) {
                    EXPECT_NEAR(shown[2], c.reject[j] + c.accept[j], 5.5e-4) << cell;
                }
            }
            const std::vector<std::string> printed = line(text, rows[j]);
            ASSERT_GE(printed.size(), 2u) << rows[j] << "\n" << text;
            EXPECT_EQ(printed[1], platform::Trim(cell)) << rows[j];
        }
        EXPECT_NEAR(platform::Val(results->lblASNH0Est.Caption()), c.average, 0.006)
            << results->lblASNH0Est.Caption();
        const std::vector<std::string> printed = line(text, "Total Size");
        ASSERT_GE(printed.size(), 2u) << text;
        EXPECT_EQ(printed[1], platform::Trim(results->lblASNH0Est.Caption()));
    }
}

// A one-sided design rejecting in the right tail whose effect lies on the other side: one sample,
// H1 -0.5 against 0, standard deviation 1, analyses at 1/2, 3/4 and 1. At 80000 the drift is
// -0.5 sqrt(80000 t) = -100 at the first analysis: the integration took the "no lower boundary"
// of -100 for an end and counted the half of the density beyond it as crossing, a power of 0.5
// (O'Brien and Fleming; 0.99996 with Pocock), and a size search ended at 81352 with a power of
// 0.8 claimed. The power is at most the sum over the analyses of 1 - Phi(b_k + 0.5 sqrt(80000
// t_k)) < 1e-2000: the row shows its least value, and no size reaches a power, which the search
// says with its hint at the left-tail box.
TEST_F(GroupSeqProgram, AOneSidedDesignWhoseEffectLiesOnTheOtherSideHasNoPower) {
    for (const int family : {1, 0}) {
        SCOPED_TRACE(family == 1 ? "O'Brien and Fleming" : "Pocock");
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[0].UserClick();
        panel().optTails[0].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        TypeRows({"0.05", "0.8", "0", "-0.5", "1", "80000"});
        platform::ModalScript script;
        script.Then(Family(family));
        script.Then(Fill({{"0.5", "0.75"}}));
        const size_t before = Prompts().size();
        EXPECT_EQ(ComputeText(1), "0.00001");
        EXPECT_LT(GroupSeq::LastResult().crossing.total, 1e-40);
        EXPECT_EQ(Prompts().size(), before);
        TypeRows({"0.05", "0.8"});
        EXPECT_EQ(ComputeText(5), "-");
        ASSERT_EQ(Prompts().size(), before + 1);
        EXPECT_EQ(Prompts().back().substr(0, 19), "Can't Be Calculated");
    }
    EXPECT_EQ(Prompts().front(),
              "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
              "Ticked.");
}

// A one-sided design whose effect lies on the other side has no size, and the first calculation of
// it that the user asks for says so with the hint at the left-tail box, whatever the family: one
// sample, the left tail ticked, H1 +0.5 against 0. The power-family design opens with its size
// open (it computes neither its level nor its power), which has no value either with the window's
// values; that message took the hint's turn, and the user's calculation said "Can't Be
// Calculated." alone.
TEST_F(GroupSeqProgram, AnEffectOnTheOtherSideHintsAtTheLeftTailBoxInEveryFamily) {
    for (const int family : {9, 1}) {
        SCOPED_TRACE(family == 9 ? "power family" : "O'Brien and Fleming");
        DIMGNRL::ResetMessages();
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[0].UserClick();
        panel().optTails[0].UserClick();
        panel().optInterim[2].UserClick();
        if (panel().chkLeftTail.Value() != platform::vbChecked) panel().chkLeftTail.UserClick();
        {
            platform::ModalScript script;
            script.Then(Family(family, family == 9 ? "0" : ""));
            script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
            Accept();
        }
        ASSERT_TRUE(DIMGLOB.RejectLeftTail);
        const size_t opened = Prompts().size();
        TypeRows({"0.05", "0.8", "0", "0.5", "1", "30"});
        EXPECT_EQ(ComputeText(5), "-");
        ASSERT_EQ(Prompts().size(), opened + 1);
        EXPECT_EQ(Prompts().back(),
                  "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
                  "UnTicked.");
        // The next one alternates, as in every design.
        EXPECT_EQ(ComputeText(5), "-");
        ASSERT_EQ(Prompts().size(), opened + 2);
        EXPECT_EQ(Prompts().back(), "Can't Be Calculated.");
    }
}

}  // namespace
