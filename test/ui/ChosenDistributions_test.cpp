// Distributions chosen in dialogs belong to their analysis: a Table or a run of an analysis whose
// pair was chosen computes with that pair in a program started afresh, in a window switched to
// again after another window chose another pair, and after a survival design left the
// exponential distribution of its generators in the working copy; the dialogs open with the pair
// the analysis holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/AnalysisFiles.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

// The general models in the order the dialog lists them: Normal second, Logistic seventh,
// Multinomial second of the discrete ones.
constexpr int kNormalOption = 1, kLogisticOption = 6, kMultinomialOption = 1;

class ChosenDistributions : public AnalysisFileTest {
  protected:
    static frmShiftModel& Dialog() { return platform::Instance<frmShiftModel>(); }
    // One step of the distribution dialogs: option `pos` with two values, then OK (or Next).
    static std::function<void(platform::Form&)> Pick(int pos, std::string a, std::string b) {
        return [=](platform::Form&) {
            Dialog().OptDistribution[pos].UserClick();
            Dialog().txtDistrPar[0].SetText(a);
            Dialog().txtDistrPar[1].SetText(b);
            Dialog().cmdOK.UserClick();
        };
    }
    // The option a dialog opens with, and its two values ("pos a b").
    static std::string Preselected() {
        frmShiftModel& d = Dialog();
        std::string s;
        for (int p = 0; p < 10 && d.OptDistribution.Exists(p); ++p)
            if (d.OptDistribution[p].Visible() && d.OptDistribution[p].Value())
                s = std::to_string(p);
        return s + " " + d.txtDistrPar[0].Text() + " " + d.txtDistrPar[1].Text();
    }
    // The one-sided Kolmogorov-Smirnov test in a new Table window, its pair chosen at the
    // panel's OK: H0 N(0, 1) against H1 N(mean, 1).
    static void KsTable(const std::string& mean) {
        OpenWindow(menuwalk::kTable);
        main().Menu("mnuGoF", 1).UserClick();
        panel().optTails[0].UserClick();
        Accept();
        platform::ModalScript script;
        script.Then(Pick(kNormalOption, "0", "1"));
        script.Then(Pick(kNormalOption, mean, "1"));
        platform::Instance<frmShowPar>().cmdOK.UserClick();
        ASSERT_EQ(script.Shown().size(), 2u);
    }
    // The Table's power at sample size n and the level of curve c (1 0.001, 2 0.05, 3 0.1).
    static double PowerAt(double n, int c) {
        const DIMCALC::Series s = DIMCALC::KeepSeries();
        for (int k = 1; k <= s.Y.Rows() && k < static_cast<int>(s.X.size()); ++k)
            if (s.X[k] == n) return s.Y(k, c);
        ADD_FAILURE() << "no point at " << n;
        return 0;
    }
    // The run on screen started again with every dialog answered as it opens: the option and
    // values each opened with, in turn.
    static std::vector<std::string> RunNoting() {
        std::vector<std::string> opened;
        const platform::ModalRunner previous =
            platform::SetModalRunner([&opened](platform::Form& f) {
                if (f.Name() == "frmShiftModel") {
                    opened.push_back(Preselected());
                    Dialog().cmdOK.UserClick();
                }
                if (f.Name() == "frmGridTable") grid().cmdOK.UserClick();
            });
        platform::Instance<frmShowIntPar>().cmdOK.UserClick();
        platform::SetModalRunner(previous);
        return opened;
    }
    // The chi-square goodness of fit of a continuous distribution in a new Monte Carlo window, 400
    // studies from seed 3: H0 N(0, 1) against H1 of option `h1` with location 0 and scale `scale`,
    // over five intervals.
    static void GoodnessOfFitRun(int h1, const std::string& scale) {
        OpenWindow(menuwalk::kMonteCarlo);
        main().Menu("mnuGoFChi2", 1).UserClick();
        Accept();
        frmShowIntPar& run = platform::Instance<frmShowIntPar>();
        TypeBox(run.txtMaxNoOfSim, "400");
        TypeBox(run.txtSeed, "3");
        platform::ModalScript script;
        script.Then(Pick(kNormalOption, "0", "1"));
        script.Then(Pick(h1, "0", scale));
        script.Then(Fill({{"-1", "-0.3", "0.3", "1", "9999"}}));
        run.cmdOK.UserClick();
        ASSERT_EQ(script.Shown().size(), 3u);
    }
    void CopyStoredFile(const std::string& name) {
        std::filesystem::copy_file(QUANTOREL_TEST_DATA_DIR "/analyses/" + name, Path(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// H0 N(0, 1) against H1 N(0.5, 1), one-sided, n 10 at the level 0.05: 0.3909624897; H1 N(0.8,
// 1), n 12: 0.7754422091 (exact: the probability that some order statistic of the H1 sample,
// taken to the H0 scale, lies beyond the boundary at the Birnbaum-Tingey critical distance,
// summed by the counts below each boundary point; computed in Python). A Table saved with its pair
// computes it again in a program started afresh, asking for nothing (no module had its pair there:
// every cell was 99999); its Graph too.
TEST_F(ChosenDistributions, AKolmogorovSmirnovTableComputesItsPairInAProgramStartedAfresh) {
    KsTable("0,5");
    EXPECT_NEAR(PowerAt(10, 2), 0.3909624897, 1e-6);
    const Saved table = SaveComputed("table.dim");
    OpenWindow(menuwalk::kGraph);
    main().Menu("mnuGoF", 1).UserClick();
    panel().optTails[0].UserClick();
    Accept();
    {
        platform::ModalScript script;
        script.Then(Pick(kNormalOption, "0", "1"));
        script.Then(Pick(kNormalOption, "0,5", "1"));
        platform::Instance<frmShowPar>().cmdOK.UserClick();
    }
    const Saved graph = SaveComputed("graph.dim");
    for (const auto& [name, kind, saved] : {std::tuple{"table.dim", menuwalk::kTable, &table},
                                            std::tuple{"graph.dim", menuwalk::kGraph, &graph}}) {
        SCOPED_TRACE(name);
        Restart();
        platform::ModalScript none;
        ExpectOpenedAsSaved(kind, *saved, name);
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_NEAR(PowerAt(10, 2), 0.3909624897, 1e-6);
    }
}

// Two Tables of the test with different pairs: each computes its own again when it is switched
// to, whichever chose its pair last.
TEST_F(ChosenDistributions, EachKolmogorovSmirnovTableKeepsItsPair) {
    KsTable("0,5");
    const int first = DIMGLOB.CurWin;
    KsTable("0,8");
    const int second = DIMGLOB.CurWin;
    for (const auto& [window, n, power] :
         {std::tuple{first, 10.0, 0.3909624897}, std::tuple{second, 12.0, 0.7754422091},
          std::tuple{first, 10.0, 0.3909624897}}) {
        SCOPED_TRACE("window " + std::to_string(window));
        AnalysisWindowOf(window)->SetFocus();
        ASSERT_EQ(DIMGLOB.CurWin, window);
        platform::ModalScript none;
        platform::Instance<frmShowPar>().cmdOK.UserClick();
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_NEAR(PowerAt(n, 2), power, 1e-6);
    }
}

// The discrete test (reached from a file) in a Table: a pair of multinomials over four
// categories, each from its grid. Saved, it computes again in a program started afresh from the
// grids its file keeps, asking for nothing.
TEST_F(ChosenDistributions,
       ADiscreteKolmogorovSmirnovTableComputesItsGridsInAProgramStartedAfresh) {
    KsTable("0,5");
    AnalysisRec rec = Save("continuous.dim");
    rec.TestNo = 108;
    rec.TableDerived = rec.ShiftModelSet = false;
    rec.NoOfDataTables = rec.DistrGraphCount = 0;
    Write("discrete.dim", rec);
    Restart();
    {
        platform::ModalScript script;
        script.Then(Pick(kMultinomialOption, "4", "0,5"));
        script.Then(Fill({{"0.1", "0.2", "0.3", "0.4"}}));
        script.Then(Pick(kMultinomialOption, "4", "0,5"));
        script.Then(Fill({{"0.4", "0.3", "0.2", "0.1"}}));
        OpenFile("discrete.dim");
        ASSERT_EQ(script.Shown().size(), 4u) << Joined(Prompts());
    }
    ASSERT_EQ(DIMGLOB.TestNo, 108);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const Saved saved = SaveComputed("computed.dim");
    Restart();
    platform::ModalScript none;
    ExpectOpenedAsSaved(menuwalk::kTable, saved, "computed.dim");
    EXPECT_TRUE(none.Shown().empty());
}

// A goodness-of-fit run with its own pair (H0 N(0, 1), H1 logistic (0, 0.6)) opened after an
// exponential survival design was computed: its heading names its pair, the dialogs of the run
// open with it and the run computes what it computed before.
TEST_F(ChosenDistributions, AGoodnessOfFitRunAfterASurvivalDesignTakesItsOwnPair) {
    GoodnessOfFitRun(kLogisticOption, "0,6");
    const Saved saved = SaveComputed();
    ASSERT_TRUE(Open(ItemAt("Parametric Tests > Exponential Survival (MLE) > Hazard Difference "
                            "test (Lachin - Foulkes)"),
                     menuwalk::kCalculation)
                    .computed);
    ASSERT_EQ(DIMGLOB.ShiftDistr, 2);  // the exponential of the survival generators
    boxes.Clear();
    OpenFile("saved.dim");
    EXPECT_NE(DIMGLOB.AnalysisTitle.find("H1: Logistic"), std::string::npos)
        << DIMGLOB.AnalysisTitle;
    EXPECT_EQ(RunNoting(), (std::vector<std::string>{std::to_string(kNormalOption) + " 0 1",
                                                     std::to_string(kLogisticOption) + " 0 .6"}));
    EXPECT_NE(DIMGLOB.AnalysisTitle.find("H1: Logistic"), std::string::npos)
        << DIMGLOB.AnalysisTitle;
    EXPECT_EQ(ComputedValues(Save("computed.dim")), saved.values);
    EXPECT_EQ(Joined(Prompts()), "");
}

// Two runs with different pairs: each window's dialogs open with its own pair when it runs again,
// and it runs to what it ran before.
TEST_F(ChosenDistributions, EachGoodnessOfFitRunKeepsItsPair) {
    GoodnessOfFitRun(kLogisticOption, "0,6");
    const int first = DIMGLOB.CurWin;
    const Saved saved = SaveComputed();
    GoodnessOfFitRun(kNormalOption, "2");
    AnalysisWindowOf(first)->SetFocus();
    ASSERT_EQ(DIMGLOB.CurWin, first);
    EXPECT_EQ(RunNoting(), (std::vector<std::string>{std::to_string(kNormalOption) + " 0 1",
                                                     std::to_string(kLogisticOption) + " 0 .6"}));
    EXPECT_EQ(ComputedValues(Save("again.dim")), saved.values);
}

// The same with files an earlier program wrote, whose run kept no pair (its heading names the
// dialogs' start choice, N(0.3, 1) twice): opened in a program started afresh after the survival
// design's file was computed, the run's dialogs open with that start choice, not with the
// exponential distribution the design left, and the run gives the level and power it saved.
TEST_F(ChosenDistributions, AnEarlierGoodnessOfFitRunAfterASurvivalFileTakesTheStartChoice) {
    const std::string design = "expsurv_hazdiff_calc_open_first.dim";
    const std::string run =
        "gof_continuous_montecarlo_run_after_survival_file_uses_exponential.dim";
    CopyStoredFile(design);
    CopyStoredFile(run);
    std::string stored;
    {
        std::ifstream in(Path(run), std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Restart();
    OpenFile(design);
    Recompute(menuwalk::kCalculation);
    ASSERT_EQ(DIMGLOB.ShiftDistr, 2);
    boxes.Clear();
    OpenFile(run);
    EXPECT_EQ(RunNoting(), (std::vector<std::string>{std::to_string(kNormalOption) + " .3 1",
                                                     std::to_string(kNormalOption) + " .3 1"}));
    const AnalysisRec computed = Save("computed.dim");
    EXPECT_EQ(ComputedValues(computed), ComputedValues(Decoded(stored)));
    EXPECT_EQ(computed.SignEstimate[0], "0.0339   0.0900   0.1461");
    EXPECT_NE(computed.AnalysisTitle.find("H1: Normal Distribution (.3;  1)"), std::string::npos);
    EXPECT_EQ(Joined(Prompts()), "");
}

}  // namespace
