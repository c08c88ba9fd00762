// Analysis files as the program writes and reads them: an analysis opened and saved again is the
// same record, byte for byte; a record that disagrees with the test it names is refused before any
// window opens for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/AnalysisFiles.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

class AnalysisFile : public AnalysisFileTest {
  protected:
    // The distribution dialog answered with the option at pos and its two parameters.
    static std::function<void(platform::Form&)> Distribution(int pos, std::string a,
                                                             std::string b) {
        return [=](platform::Form&) {
            frmShiftModel& d = platform::Instance<frmShiftModel>();
            d.OptDistribution[pos].UserClick();
            d.txtDistrPar[0].SetText(a);
            d.txtDistrPar[1].SetText(b);
            d.cmdOK.UserClick();
        };
    }

    // Chi-square goodness of fit of a continuous distribution over four intervals, power solved.
    static void ContinuousGoodnessOfFit() {
        StartFromMenu("mnuGoFChi2", 1);
        Accept();
        TypeRowsFromTop({"0.05", "", "", "4", "100"});
        platform::ModalScript script;
        script.Then(Distribution(1, "0", "1"));
        script.Then(Distribution(1, "0,5", "1"));
        script.Then(Fill({{"-1", "0", "1", "9999"}}));
        window().txtParValue[2].UserDblClick();
        Compute(1);
    }

    // ANOVA with one within and one between factor in a Table window, its series computed.
    static void SplitPlotTable() {
        main().mnuFile[1].UserClick();
        main().Menu("mnuANOVAREP", 1).UserClick();
        Accept();
        platform::Instance<frmShowPar>().cmdOK.UserClick();
    }

    // The Jonckheere-Terpstra test with its means grid and one interim analysis, 100 studies run.
    static void JonckheereTerpstraRun() {
        main().mnuFile[3].UserClick();
        main().Menu("mnuNonParLoc", 2).UserClick();
        panel().optInterim[1].UserClick();
        Accept();
        frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
        TypeBox(sim.txtMaxNoOfSim, "100");
        platform::ModalScript script;
        script.Then(Fill({{"1", "1.5", "2", "2.5", "3"}}));
        script.Then([](platform::Form&) { platform::Instance<frmShiftModel>().cmdOK.UserClick(); });
        sim.cmdOK.UserClick();
    }

    // A t test in a Calculation window, power solved.
    static void TTest() {
        StartFromMenu("mnuStudent", 0);
        Accept();
    }

    // The point estimate of a normal mean (standard deviation known) in a Graph window.
    static void PointEstimateGraph() {
        main().mnuFile[2].UserClick();
        main().Menu("mnuPar", 0).UserClick();
        panel().optProcedure[1].UserClick();
        panel().optSamples[0].UserClick();
        Accept();
        platform::Instance<frmShowPar>().cmdOK.UserClick();
    }
};

// A record the program wrote, with one field changed so that it no longer agrees with its test,
// is refused at File > Open Analysis with the reason, and nothing else changes: no window is
// opened, the active analysis and its options panel stay as they were.
TEST_F(AnalysisFile, ARecordThatDisagreesWithItsTestIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void(AnalysisRec&)> change;
        const char* says;
    } const cases[] = {
        {"group-sequential mark", ContinuousGoodnessOfFit,
         [](AnalysisRec& r) {
             r.IsGroupSeq = true;
             r.NoOfInterim = 1;
         },
         "it marks a test that is no group-sequential design as one"},
        {"row of another parameter", SplitPlotTable, [](AnalysisRec& r) { r.ParId[6] = 322; },
         "row 6 holds parameter 322 where its analysis has parameter 239"},
        // The test of another number has no three samples: that is said before its other rows.
        {"test number of another analysis", JonckheereTerpstraRun,
         [](AnalysisRec& r) { r.TestNo = 37; },
         "the number of samples \">Two Samples\" is not offered for its analysis in a Monte Carlo "
         "Simulation window"},
        {"multiple-comparison mark", TTest, [](AnalysisRec& r) { r.IsMultComp = true; },
         "it marks a test that is no multiple comparison as one"},
        {"data table mark", TTest, [](AnalysisRec& r) { r.TableDerived = true; },
         "it takes values from data tables its analysis has none of"},
        {"one row more", TTest,
         [](AnalysisRec& r) {
             ++r.LastParPos;
             r.ParId[r.LastParPos] = 4;
         },
         "rows where its analysis has"},
        {"Z row of a Table", SplitPlotTable,
         [](AnalysisRec& r) { r.ZParPos = static_cast<int16_t>(r.LastParPos + 1); },
         "the Z row, row "},
        {"row solved for", TTest, [](AnalysisRec& r) { r.CalcParPos = 12; },
         "the row solved for, row 12, is none of its rows"},
        {"simulation in a Calculation window", JonckheereTerpstraRun,
         [](AnalysisRec& r) { r.WinKind = 0; },
         "its test is never analysed in a Calculation window"},
        {"design in a Monte Carlo window", TTest,
         [](AnalysisRec& r) {
             r.WinKind = 3;
             r.TestNo = 124;
         },
         "its test is never analysed in a Monte Carlo Simulation window"},
        // The new-window dialog offers no Monte Carlo window for a point estimate: its set-up
        // there falls back to the test (other rows), which a restore would open blank.
        {"point estimate in a Monte Carlo window", PointEstimateGraph,
         [](AnalysisRec& r) { r.WinKind = 3; },
         "the procedure \"Point Estimate\" is not offered for its analysis in a Monte Carlo "
         "Simulation window"},
        // Texts that opening writes into value boxes: a number no box takes (which a
        // calculation may not end with), or characters no box takes (which the box would refuse
        // one message at a time).
        {"row beyond a box", SplitPlotTable, [](AnalysisRec& r) { r.ParText[5] = "1e15"; },
         "the row \"No of A-factor Levels\" holds \"1e15\", beyond the largest number a value box "
         "takes"},
        {"row beyond a double", TTest, [](AnalysisRec& r) { r.ParText[1] = "-1E400"; },
         "the row \"Power\" holds \"-1E400\", beyond"},
        {"row of letters", TTest, [](AnalysisRec& r) { r.ParText[4] = "0.5x"; },
         "the row \"Standard Deviation\" holds \"0.5x\", which is no number"},
        // Read as another number than written ("1-4" as 1), or written with an exponent whose
        // digits no box holds.
        {"row of a misplaced minus", TTest, [](AnalysisRec& r) { r.ParText[4] = "1-4"; },
         "the row \"Standard Deviation\" holds \"1-4\", which is no number"},
        {"row of two points", TTest, [](AnalysisRec& r) { r.ParText[4] = "0.5.1"; },
         "holds \"0.5.1\", which is no number"},
        {"row of an exponent too small", TTest, [](AnalysisRec& r) { r.ParText[4] = "1e-20"; },
         "the row \"Standard Deviation\" holds \"1e-20\", more digits than a value box holds"},
        {"curve value", SplitPlotTable, [](AnalysisRec& r) { r.ZValuesText = "1 nan 3"; },
         "a curve value holds \"nan\""},
        {"seed of letters", JonckheereTerpstraRun, [](AnalysisRec& r) { r.SeedText = "12ab"; },
         "the seed holds \"12ab\", which is no number"},
        {"level of a simulated analysis", JonckheereTerpstraRun,
         [](AnalysisRec& r) { r.RejectH0Text[1] = "5%"; },
         "the level to reject H0 of analysis 2 holds \"5%\""},
        // A font size the output editors do not offer.
        {"font size", SplitPlotTable, [](AnalysisRec& r) { r.FontSize = "2147483648"; },
         "the font size is 2147483648, not one of 6 to 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        AnalysisRec rec = Save("made.dim");
        c.change(rec);
        Write("changed.dim", rec);

        // Another analysis active, its options panel showing.
        TTest();
        const std::vector<AnalysisRec> records = DIMGLOB.WinAnalysis;
        const int active = DIMGLOB.CurWin;
        const std::vector<int> rows = Rows();
        const int groups = DIMGLOB.NoOfOptGroups, height = panel().Height();
        boxes.Clear();
        OpenFile("changed.dim");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().prompt.find("changed.dim Is Not a Valid Analysis File: "),
                  std::string::npos);
        EXPECT_NE(boxes.Last().prompt.find(c.says), std::string::npos) << boxes.Last().prompt;
        EXPECT_EQ(DIMGLOB.WinAnalysis, records);
        EXPECT_EQ(DIMGLOB.CurWin, active);
        EXPECT_EQ(DIMGLOB.TestNo, 0);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(DIMGLOB.NoOfOptGroups, groups);
        EXPECT_EQ(panel().Height(), height);
    }
}

// The goodness-of-fit test of a 1 x C table with its 2 x 5 grid filled, power solved: opened and
// saved again it is the same record, and opened from that its row still comes from its table.
TEST_F(AnalysisFile, AnOpenedAnalysisKeepsItsDataTable) {
    StartFromMenu("mnuChi2", 0);
    Accept();
    TypeRowsFromTop({"0.05", "", "", "5", "100"});
    {
        platform::ModalScript script;
        script.Then(
            Fill({{"0.11", "0.12", "0.13", "0.14", ""}, {"0.21", "0.2", "0.2", "0.2", ""}}));
        window().txtParValue[2].UserDblClick();
    }
    const std::string power = ComputeText(1);
    const std::string first = SaveBytes("first.dim");
    ASSERT_TRUE(Decoded(first).TableDerived);
    OpenFile("first.dim");
    EXPECT_EQ(FirstDifference(SaveBytes("second.dim"), first), "");
    OpenFile("second.dim");
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(Shown(1), power);
    // The grid opens with the stored table.
    platform::ModalScript script;
    std::vector<std::string> cells;
    script.Then([&](platform::Form&) {
        cells = {DIMGLOB.GridCells(1, 1), DIMGLOB.GridCells(2, 5)};
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(platform::Val(cells[0]), 0.11);
    EXPECT_NEAR(platform::Val(cells[1]), 0.19, 1e-6);
    EXPECT_EQ(ComputeText(1), power);
}

// A test's analysis keeps the code of the first distribution chosen for it in its distribution
// number: the Kolmogorov-Smirnov test with each of the general models as its H0 and H1 opens again
// as it was saved (the t distribution, code 15, was refused as a distribution number beyond 10).
TEST_F(AnalysisFile, EveryChosenDistributionOpensAgain) {
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 15, 8, 9};  // the list's options in order
    for (int pos = 0; pos < static_cast<int>(std::size(codes)); ++pos) {
        SCOPED_TRACE("general model " + std::to_string(codes[pos]));
        StartFromMenu("mnuGoF", 1);
        panel().optTails[0].UserClick();
        Accept();
        TypeRowsFromTop({"0.05", "", "10"});
        {
            platform::ModalScript script;
            script.Then(Distribution(pos, "2", "1"));
            // (The t distribution's degrees of freedom are whole.)
            script.Then(Distribution(pos, codes[pos] == 15 ? "3" : "2,5", "1"));
            window().cmdParLabel[1].UserClick();
            ASSERT_EQ(script.Shown().size(), 2u);
            ASSERT_EQ(Joined(Prompts()), "");
        }
        const std::string first = SaveBytes("first.dim");
        EXPECT_EQ(Decoded(first).DistrParNo, codes[pos]);
        boxes.Clear();
        OpenFile("first.dim");
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_EQ(FirstDifference(SaveBytes("second.dim"), first), "");
    }
}

// Analysis files that hold what no window of the program lets a user enter, or that an earlier
// program wrote in a state the program no longer leaves them in (test/data/analyses, each a file
// the program wrote with at most one field changed): each is refused at File > Open Analysis with
// one message and opens no window, or opens, saves back as the same record, computes to the
// values it holds, and, saved and opened again in a program started afresh, keeps them. Each is
// opened twice: in a program started afresh, and in one that has just computed or run the
// analyses of the other files (whose values and settings must not reach it).
TEST_F(AnalysisFile, EveryStoredFileIsRefusedWithOneMessageOrComputesAndSavesBack) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUANTOREL_TEST_DATA_DIR "/analyses"))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const bool afresh : {true, false})
        for (const std::filesystem::path& path : paths) {
            const std::string name = path.filename().string();
            SCOPED_TRACE(name + (afresh ? ", in a program started afresh" : ", after the others"));
            std::filesystem::copy_file(path, Path(name),
                                       std::filesystem::copy_options::overwrite_existing);
            std::string stored;
            {
                std::ifstream in(path, std::ios::binary);
                stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                stored.resize(DIMGNRL::kAnalysisRecordLength, 0);
                stored[2] = stored[3] = 0;
            }
            if (afresh) Restart();
            // A refused file opens no window (one it had to open to find out goes again).
            const auto openWindows = [] {
                return std::count_if(DIMGLOB.WinChanged.begin() + 1, DIMGLOB.WinChanged.end(),
                                     [](const WinStateRec& w) { return !w.Closed; });
            };
            const auto windows = openWindows();
            boxes.Clear();
            OpenFile(name);
            if (openWindows() == windows) {
                EXPECT_EQ(boxes.Count(), 1u) << Joined(Prompts());
                continue;
            }
            EXPECT_EQ(Joined(Prompts()), "");
            EXPECT_EQ(FirstDifference(SaveBytes("opened.dim"), stored), "");
            const int kind = DIMGLOB.WinAnalysis[DIMGLOB.CurWin].WinKind;
            const std::vector<std::string> values = ComputedValues(Decoded(stored));
            Recompute(kind);
            EXPECT_EQ(Joined(Prompts()), "");
            const AnalysisRec computed = Save("computed.dim");
            EXPECT_EQ(ComputedValues(computed), values);
            if (kind != menuwalk::kMonteCarlo) {
                // A run's settings belong to the Monte Carlo window that ran.
                EXPECT_EQ(computed.MaxNoOfSimText, "");
                EXPECT_EQ(computed.SeedText, "");
            }
            if (afresh) {
                Restart();
                OpenFile("computed.dim");
                EXPECT_EQ(Joined(Prompts()), "");
                Recompute(kind);
                EXPECT_EQ(ComputedValues(Save("again.dim")), values);
            }
        }
    EXPECT_GE(paths.size(), 8u);
}

// A number written with an exponent in a row of a file (test/data/exponents: files the program
// wrote, one row then written so) is taken whole: the panel shows it written out, the run computes
// with it and a save writes it so, every other field as the file holds it. (It was read through
// the character filter, one message and "1E2" shown and used as 12, "1E-05" as 0.05, "1e-10" as
// 110, which also dropped the interval table the row came from.)
TEST_F(AnalysisFile, ANumberWithAnExponentIsTakenWhole) {
    struct Case {
        const char* file;
        const char* row;      // the row's label
        const char* written;  // as the panel shows it and a save writes it
        bool inPanel;         // the simulation panel shows the row in a box
        double run;           // the row's value in the run (NaN: the run reads no such value)
    } const cases[] = {
        {"ttest_montecarlo_sd_1E2_read_as_12.dim", "Standard Deviation", "100", true, 100},
        // The level of the run is that of its panel.
        {"ttest_montecarlo_level_1E-05_replaced.dim", "Significance Level", "0.00001", false, NAN},
        // The run derives the row again from the interval table.
        {"gof_continuous_montecarlo_row_1e-10_save_drops_table.dim", "H1: Non-centrality Parameter",
         "0.0000000001", true, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(QUANTOREL_TEST_DATA_DIR "/exponents/") + c.file;
        std::filesystem::copy_file(path, Path(c.file),
                                   std::filesystem::copy_options::overwrite_existing);
        std::string stored;
        {
            std::ifstream in(path, std::ios::binary);
            stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        AnalysisRec expected = Decoded(stored);
        Restart();
        boxes.Clear();
        OpenFile(c.file);
        EXPECT_EQ(Joined(Prompts()), "");
        const DimGlob& g = DIMGLOB;
        int row = -1;
        for (int r = 0; r <= g.LastParPos; ++r)
            if (DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[r]]) == c.row) row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(platform::Val(c.written), platform::Val(expected.ParText[row]));
        if (c.inPanel) {
            const frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
            std::string shown;
            for (int j = 0; sim.txtParValue.Exists(j); ++j)
                if (g.ParOrder[j] == row) shown = sim.txtParValue[j].Text();
            EXPECT_EQ(shown, c.written);
        }

        // Saved at once: the row written out, the rest as the file holds it (its table too).
        expected.ParText[row] = c.written;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(expected, bytes).ok());
        bytes[2] = bytes[3] = 0;
        EXPECT_EQ(FirstDifference(SaveBytes("saved.dim"), std::string(bytes.begin(), bytes.end())),
                  "");

        Recompute(menuwalk::kMonteCarlo);
        EXPECT_EQ(Joined(Prompts()), "");
        if (!std::isnan(c.run)) {
            EXPECT_EQ(DIMGLOB.ParValue[row], c.run);
        }
    }
}

// The curve values of a Table written with exponents are taken whole one by one, the blanks
// between them kept: opened, the window computes them and a save writes them out.
TEST_F(AnalysisFile, CurveValuesWithAnExponentAreTakenWhole) {
    SplitPlotTable();
    AnalysisRec rec = Save("made.dim");
    rec.ZValuesText = "2.5E-2  5e-2 1E-1";
    Write("changed.dim", rec);
    boxes.Clear();
    OpenFile("changed.dim");
    EXPECT_EQ(Joined(Prompts()), "");
    EXPECT_EQ(platform::Instance<frmShowPar>().txtZValue.Text(), "0.025  0.05 0.1");
    EXPECT_EQ(Save("saved.dim").ZValuesText, "0.025  0.05 0.1");
}

// An opened analysis is the analysis that was saved, whatever the session computed before it: its
// sidedness, procedure and options come from its file, not from the options panel or the
// working copy as the window before left them. Each file is saved in a program started afresh,
// then opened after another analysis was computed: it opens without a message, saves back as the
// same record and computes again to its values.
TEST_F(AnalysisFile, AnOpenedAnalysisIsTheSavedOneWhateverWasComputedBefore) {
    const menuwalk::Options defaults;
    menuwalk::Options oneSided;
    oneSided.beforeAccept = [] { panel().optTails[0].UserClick(); };
    struct Case {
        const char* file;
        int kind;
        const menuwalk::Options* options;
        const char* before;
        int beforeKind;
    };
    // clang-format off
    const Case cases[] = {
        // Two one-sided tests on the panel: a test without them took the two-sided test instead.
        {"Parametric Tests > McNemar test", menuwalk::kCalculation, &oneSided,
         "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of Means. "
         "t-distribution", menuwalk::kCalculation},
        {"Parametric Tests > McNemar test", menuwalk::kCalculation, &oneSided,
         "Equivalence/Non-inferiority > Bioequivalence, Two-way Crossover Design > Test approach",
         menuwalk::kCalculation},
        {"Distribution Parameters > Normal Distribution > mean (std.dev. known) > Point Estimate > "
         "1 sample", menuwalk::kCalculation, &oneSided,
         "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of Means. "
         "t-distribution", menuwalk::kCalculation},
        // "Point Estimate" chosen on the panel, which a Monte Carlo window greys out: the
        // interval's set-up took the test instead.
        {"Distribution Parameters > Exponential Distribution > scale (location known) > Conf. "
         "Interval > 1 sample", menuwalk::kMonteCarlo, &defaults,
         "Distribution Parameters > Normal Distribution > mean (std.dev. known) > Point Estimate > "
         "1 sample", menuwalk::kCalculation},
        // A design computed in a Calculation window: its Table took the design's interim texts.
        {"Group Sequential Tests > Normal Distribution Means > Design", menuwalk::kTable,
         &defaults, "Group Sequential Tests > Normal Distribution Means > Design",
         menuwalk::kCalculation},
        // A simulation whose distribution code reads as the user-defined boundaries: the design
        // without interim analyses showed their three columns.
        {"Group Sequential Tests > Normal Distribution Means > Design", menuwalk::kCalculation,
         &defaults, "Non-Parametric Tests > Peto and Peto's Generalised Wilcoxon test > Lognormal "
         "distribution", menuwalk::kMonteCarlo},
        // A survival design leaves the exponential distribution of its generators in the working
        // copy: the run of a goodness of fit whose file keeps no choice offered it, and its
        // derived intervals took it.
        {"Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution",
         menuwalk::kMonteCarlo, &defaults,
         "Parametric Tests > Exponential Survival (MLE) > Hazard Difference test (Lachin - "
         "Foulkes)", menuwalk::kCalculation},
    };
    // clang-format on
    menuwalk::Options inSession;
    inSession.afresh = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " [" + menuwalk::KindName(c.kind) + "] after " +
                     c.before + " [" + menuwalk::KindName(c.beforeKind) + "]");
        ASSERT_TRUE(Open(ItemAt(c.file), c.kind, *c.options).computed);
        const Saved saved = SaveComputed();
        ASSERT_TRUE(Open(ItemAt(c.before), c.beforeKind).computed);
        ExpectOpenedAsSaved(c.kind, saved);
    }
}

// Hotelling's T2 of one group and the one-within-factor MANOVA, "Analyse Linear Combination"
// ticked, OK (power 0.99956 at the defaults): the file saved opens in a program started afresh
// without a message, shows the power it was saved with, and saves back as the same record. Its
// record keeps the one group of a combination as 0 samples, which its rows are restored from.
TEST_F(AnalysisFile, ALinearCombinationOfOneGroupOpensAgain) {
    for (const char* path : {"Parametric Tests > MANOVA Hotelling's T2 > One group",
                             "Parametric Tests > MANOVA Repeated Measures > One within factor"}) {
        SCOPED_TRACE(path);
        menuwalk::Options combination;
        combination.beforeAccept = [] {
            ASSERT_EQ(panel().chkCheck[0].Caption(), "Analyse Linear &Combination");
            panel().chkCheck[0].UserClick();
        };
        ASSERT_TRUE(Open(ItemAt(path), menuwalk::kCalculation, combination).computed);
        const std::string power = window().txtParValue[DIMGLOB.CalcParPos].Text();
        if (std::string(path).find("Hotelling") != std::string::npos) {
            EXPECT_EQ(power, "0.99956");
        }
        const Saved saved = SaveComputed();
        EXPECT_EQ(Decoded(saved.bytes).NoOfSamples, 0);
        ExpectReopenedAsSaved(menuwalk::kCalculation, saved);
        EXPECT_EQ(window().txtParValue[DIMGLOB.CalcParPos].Text(), power);
        EXPECT_EQ(panel().chkCheck[0].Value(), 1) << "the combination, as saved";
    }
}

// The group-sequential design of normal means has rows for one sample and for two: its panel
// offers no ">Two Samples" in any window kind (chosen there, the OK said "Can't Be Calculated."
// and left a window of two rows whose file was refused: "the curve row is -1").
TEST_F(AnalysisFile, TheNormalMeansDesignOffersOneOrTwoSamples) {
    for (const int kind : {menuwalk::kCalculation, menuwalk::kTable, menuwalk::kGraph}) {
        SCOPED_TRACE(menuwalk::KindName(kind));
        menuwalk::Options look;
        look.beforeAccept = [] {
            EXPECT_TRUE(panel().optSamples[0].Enabled());
            EXPECT_TRUE(panel().optSamples[1].Enabled());
            EXPECT_FALSE(panel().optSamples[2].Enabled());
        };
        ASSERT_TRUE(
            Open(ItemAt("Group Sequential Tests > Normal Distribution Means > Design"), kind, look)
                .computed);
    }
}

// A Monte Carlo run saved after a Table of the same test (whose X row is the power) runs again
// from its file in a program started afresh, with its seed to the same estimates: the power,
// which the run estimates and the panel does not show, was checked by the value an earlier
// calculation left (none in a fresh program: "Power Has To Be Greater Than or Equal to 0.00001.").
TEST_F(AnalysisFile, AMonteCarloRunSavedAfterATableRunsAgainWithItsSeed) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
    ASSERT_EQ(ComputeText(5), "85.031");
    main().mnuFile[1].UserClick();
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    frmShowPar& table = platform::Instance<frmShowPar>();
    table.cbYXZPar[1].UserSelect(1);
    table.cmdOK.UserClick();
    ASSERT_EQ(DIMGLOB.XParPos, 1);
    main().mnuFile[3].UserClick();
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    frmShowIntPar& run = platform::Instance<frmShowIntPar>();
    TypeBox(run.txtMaxNoOfSim, "2000");
    TypeBox(run.txtSeed, "5");
    boxes.Clear();
    run.cmdOK.UserClick();
    ASSERT_EQ(Joined(Prompts()), "");
    const Saved saved = SaveComputed();
    EXPECT_EQ(Decoded(saved.bytes).SeedText, "5");
    ExpectReopenedAsSaved(menuwalk::kMonteCarlo, saved);
}

// A confidence interval of multiple comparisons has no interim analyses: started in a Table or a
// Graph after an analysis with interim analyses (whose choice the options panel still holds,
// hidden), it keeps none, and opened in a program started afresh it is the same record. (The
// intervals share their set-up: one of them stands for all.)
TEST_F(AnalysisFile, AnIntervalKeepsNoInterimAnalysesOfAnEarlierAnalysis) {
    const Item* earlier = nullptr;
    for (const Item& item : Items())
        if (item.path == "Parametric Tests > Student's t-test > Unpaired") earlier = &item;
    ASSERT_NE(earlier, nullptr);
    int intervals = 0;
    for (const Item& item : Items()) {
        if (item.path !=
            "Multiple Comparisons > ANOVA, Confidence Intervals > All-Pairwise Comparisons")
            continue;
        for (const int kind : {menuwalk::kTable, menuwalk::kGraph}) {
            SCOPED_TRACE(item.path + ", " + menuwalk::KindName(kind));
            ++intervals;
            menuwalk::Options twoInterim;
            twoInterim.beforeAccept = [] { panel().optInterim[2].UserClick(); };
            ASSERT_TRUE(Open(*earlier, menuwalk::kMonteCarlo, twoInterim).computed);
            ASSERT_EQ(DIMGLOB.NoOfInterim, 2);
            // The interval's grid of group means is typed as the walk types it, its distribution
            // dialog confirmed.
            const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& f) {
                if (f.Name() == "frmShiftModel")
                    platform::Instance<frmShiftModel>().cmdOK.UserClick();
                if (f.Name() == "frmGridTable") Fill(menuwalk::GridsOf(DIMGLOB.TestNo).at(0))(f);
            });
            main().mnuFile[kind].UserClick();
            main().Menu(item.array, item.index).UserClick();
            Accept();
            platform::Instance<frmShowPar>().cmdOK.UserClick();
            platform::SetModalRunner(previous);
            ASSERT_TRUE(DIMGLOB.ResultValid) << Joined(Prompts());
            const std::string first = SaveBytes("first.dim");
            EXPECT_EQ(Decoded(first).NoOfInterim, 0);
            Restart();
            OpenFile("first.dim");
            EXPECT_EQ(FirstDifference(SaveBytes("second.dim"), first), "");
        }
    }
    EXPECT_EQ(intervals, 2);
}

// The continuous goodness of fit with "Number of Intervals" written as a count no grid holds (the
// program's own Monte Carlo file of 12 intervals among them, in test/data/analyses): its
// simulation, which derives its row from the interval grid as it opens, wrote the ends and the
// probabilities of every interval past the grid's ten columns and ended the program. Such a file is
// refused as it opens, with one message, in a program started afresh and after another analysis,
// which stays the active one as it was; the Calculation, Table and Graph files, which derive
// nothing as they open, refuse to compute with the row's range. Other counts outside the range
// open and refuse to run, never write past the grid.
TEST_F(AnalysisFile, IntervalsNoGridHoldsAreRefusedWithOneMessage) {
    const Item& item = ItemAt(
        "Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution");
    const auto openWindows = [] {
        return std::count_if(DIMGLOB.WinChanged.begin() + 1, DIMGLOB.WinChanged.end(),
                             [](const WinStateRec& w) { return !w.Closed; });
    };
    const std::string tooLarge =
        "Is Not a Valid Analysis File: its row \"H1: Non-centrality Parameter\" asks for a table "
        "of more than 10 rows or columns.";
    for (const int kind : item.kinds) {
        ASSERT_TRUE(Open(item, kind).computed) << menuwalk::KindName(kind);
        const AnalysisRec saved = Save("saved.dim");
        int row = -1;
        for (int r = 0; r <= saved.LastParPos; ++r)
            if (saved.ParId[r] == 316) row = r;
        ASSERT_GE(row, 0);
        for (const char* count : {"11", "12", "13", "50", "1000", "-1", "1e9"}) {
            for (const bool afresh : {true, false}) {
                SCOPED_TRACE(std::string(menuwalk::KindName(kind)) + " of " + count + " intervals" +
                             (afresh ? ", in a program started afresh" : ", after a t test"));
                AnalysisRec rec = saved;
                rec.ParText[row] = count;
                Write("intervals.dim", rec);
                Restart();
                if (!afresh) {
                    menuwalk::Options inSession;
                    inSession.afresh = false;
                    ASSERT_TRUE(Open(ItemAt("Parametric Tests > Student's t-test > Unpaired"),
                                     menuwalk::kCalculation, inSession)
                                    .computed);
                }
                const auto windows = openWindows();
                const int active = DIMGLOB.CurWin;
                const AnalysisRec before =
                    active >= 1 ? DIMGLOB.WinAnalysis[active] : AnalysisRec{};
                const int faults = platform::FaultCount();
                boxes.Clear();
                OpenFile("intervals.dim");
                const double value = std::strtod(count, nullptr);
                if (openWindows() == windows) {
                    // Refused: one message, and the analysis active before is as it was.
                    ASSERT_EQ(boxes.Count(), 1u) << Joined(Prompts());
                    if (kind == menuwalk::kMonteCarlo && value > 10 && value < 1e6) {
                        EXPECT_NE(boxes.Last().prompt.find(tooLarge), std::string::npos)
                            << boxes.Last().prompt;
                    }
                    EXPECT_EQ(DIMGLOB.CurWin, active);
                    if (active >= 1) {
                        EXPECT_EQ(DIMGLOB.WinAnalysis[active], before);
                    }
                } else {
                    EXPECT_FALSE(kind == menuwalk::kMonteCarlo && value > 10)
                        << "opened: " << Joined(Prompts());
                    // Opened: computing it is refused for the row's range, and says so.
                    Recompute(kind);
                    ASSERT_GE(boxes.Count(), 1u);
                    EXPECT_NE(
                        boxes.Last().prompt.find(value > 10 ? "Number of Intervals Has To Be Less"
                                                            : "Number of Intervals Has To Be "
                                                              "Greater"),
                        std::string::npos)
                        << Joined(Prompts());
                }
                EXPECT_EQ(platform::FaultCount(), faults);
            }
        }
    }

    // The file the program wrote.
    std::filesystem::copy_file(
        QUANTOREL_TEST_DATA_DIR
        "/analyses/gof_continuous_montecarlo_intervals_12_crashes_at_opening.dim",
        Path("twelve.dim"), std::filesystem::copy_options::overwrite_existing);
    Restart();
    boxes.Clear();
    OpenFile("twelve.dim");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().prompt.find(tooLarge), std::string::npos) << boxes.Last().prompt;
    EXPECT_EQ(openWindows(), 0);
}

// Typed into the simulation panel, a count of intervals no grid holds is refused as the run
// starts, with a message; nothing is written past the grid.
TEST_F(AnalysisFile, ARunOfIntervalsNoGridHoldsIsRefused) {
    const Item& item = ItemAt(
        "Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution");
    for (const char* count : {"11", "12", "50", "1000"}) {
        SCOPED_TRACE(std::string(count) + " intervals");
        ASSERT_TRUE(Open(item, menuwalk::kMonteCarlo).computed);
        frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
        int box = -1;
        for (int j = 0; j <= 12 && box < 0; ++j)
            if (DIMGLOB.ParOrder[j] >= 0 && DIMGLOB.ParOrder[j] <= DIMGLOB.LastParPos &&
                DIMGLOB.ParId[DIMGLOB.ParOrder[j]] == 316)
                box = j;
        ASSERT_GE(box, 0);
        TypeBox(sim.txtParValue[box], count);
        const int faults = platform::FaultCount();
        boxes.Clear();
        Recompute(menuwalk::kMonteCarlo);
        EXPECT_GE(boxes.Count(), 1u);
        EXPECT_EQ(platform::FaultCount(), faults);
    }
}

}  // namespace
