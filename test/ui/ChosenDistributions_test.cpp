// Distributions chosen in dialogs belong to their analysis: a Table of an analysis whose pair was
// chosen computes with that pair in a program started afresh and in a window switched to again
// after another window chose another pair.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/AnalysisFiles.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"

namespace {

// The general models in the order the dialog lists them: Normal second; Multinomial second of
// the discrete ones.
constexpr int kNormalOption = 1, kMultinomialOption = 1;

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
};

// H0 N(0, 1) against H1 N(0.5, 1), one-sided, n 10 at the level 0.05: 0.3909624897; H1 N(0.8,
// 1), n 12: 0.7754422091 (exact: the probability that some order statistic of the H1 sample,
// taken to the H0 scale, lies beyond the boundary at the Birnbaum-Tingey critical distance,
// summed by the counts below each boundary point; computed in Python). A Table saved with its pair computes it again in a program started afresh, asking for
// nothing (no module had its pair there: every cell was 99999); its Graph too.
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

}  // namespace
