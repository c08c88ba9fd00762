// Analysis files as the program writes and reads them: an analysis opened and saved again is the
// same record, byte for byte; a record that disagrees with the test it names is refused before any
// window opens for it.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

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
        {"test number of other rows", JonckheereTerpstraRun, [](AnalysisRec& r) { r.TestNo = 37; },
         "where its analysis has"},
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
            script.Then(Distribution(pos, "2,5", "1"));
            window().cmdParLabel[1].UserClick();
            ASSERT_EQ(script.Shown().size(), 2u);
        }
        const std::string first = SaveBytes("first.dim");
        EXPECT_EQ(Decoded(first).DistrParNo, codes[pos]);
        boxes.Clear();
        OpenFile("first.dim");
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_EQ(FirstDifference(SaveBytes("second.dim"), first), "");
    }
}

// Every analysis of the menus in every window kind it is offered in, computed, saved, opened
// and saved again: the same record, byte for byte; computed again, the same rows and result.
TEST_F(AnalysisFile, EveryAnalysisOpenedAndSavedIsTheSameRecord) {
    int compared = 0;
    for (const menuwalk::Item& item : Items())
        for (const int kind : item.kinds) {
            SCOPED_TRACE(item.path + ", " + menuwalk::KindName(kind));
            if (!Open(item, kind).computed) continue;  // the walk's own test says why
            const std::string first = SaveBytes("first.dim");
            boxes.Clear();
            OpenFile("first.dim");
            EXPECT_EQ(Joined(Prompts()), "");
            EXPECT_EQ(FirstDifference(SaveBytes("second.dim"), first), "");
            // Computed again, the same rows with the same values (a computation may choose
            // other X and curve rows, which a Calculation window does not show).
            Recompute(kind);
            const AnalysisRec saved = Decoded(first), again = Save("third.dim");
            EXPECT_EQ(again.ParId, saved.ParId);
            EXPECT_EQ(again.ParText, saved.ParText);
            ++compared;
            if (HasFailure()) return;
        }
    EXPECT_GE(compared, 700);
}

}  // namespace
