// Rows filled from a data grid, as a user fills them: each takes the whole value its grid gives,
// though the row shows it to six decimals at most, so that what is computed from it is exact to
// its own digits (against R); saved and opened again in a program started afresh, the analysis
// derives them again from the stored grid and computes what it computed before the save.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/AnalysisFiles.h"

namespace {

struct GridCase {
    const char* name;
    const char* array;  // the menu item: frmMain::Menu(array, index)
    int index;
    std::function<void()> options;           // on the options panel before OK (may be empty)
    std::vector<std::string> rows;           // typed from row 0 ("" leaves a row alone)
    int tableRow;                            // double-clicked
    std::vector<menuwalk::CellTexts> grids;  // in the order they open
    double whole;                            // the row's value from its grid
    int openRow;                             // its label clicked
    const char* shown;                       // what that row then shows
    double reference;                        // R
};

const std::vector<GridCase>& Cases() {
    static const std::vector<GridCase> cases = {
        // w2 = sum((p1 - p0)^2 / p0) = 0.02045127, shown 0.020451;
        // pchisq(qchisq(1 - 0.0068, 2), 2, ncp = 500 * 0.02045127, lower.tail = FALSE) =
        // 0.5786479522 (0.5786399090 at the shown 0.020451).
        {"goodness of fit",
         "mnuChi2",
         0,
         {},
         {"0.0068", "", "", "3", "500"},
         2,
         {{{"0.2", "0.3", "0.5"}, {"0.2537", "0.3012", "0.4451"}}},
         0.02045127,
         1,
         "0.57865",
         0.5786479522},
        // The 2 x 2 table of margins 0.5: w2 = 4 * 0.0037^2 / 0.25 = 0.00021904, shown 0.000219;
        // pchisq(qchisq(0.95, 1), 1, ncp = 20000 * 0.00021904, lower.tail = FALSE) = 0.5529570977
        // (0.5528815442 at the shown 0.000219).
        {"independence",
         "mnuChi2",
         3,
         {},
         {"0.05", "", "", "2", "2", "20000"},
         2,
         {{{"0.2537", "0.2463"}, {"0.2463", "0.2537"}}},
         0.00021904,
         1,
         "0.55296",
         0.5529570977},
        // Means 100, 100.1, 100.2, 100.3, as the grid's cells hold them (singles: 100.1 is
        // 100.09999847): their standard deviation (divisor 4) is 0.1118042519 (0.1118033989 of
        // the decimals), where sums of squares in single precision gave 0.116927.
        // pf(qf(0.95, 3, 76), 3, 76, ncp = 80 * (0.1118042519 / 0.3)^2, lower.tail = FALSE) =
        // 0.7855945444 (0.7855845211 at the shown 0.111804).
        {"one-way ANOVA",
         "mnuANOVA",
         0,
         {},
         {"0.05", "", "", "0.3", "4", "20", "1"},
         2,
         {{{"100", "100.1", "100.2", "100.3"}}},
         0.1118042519,
         1,
         "0.78559",
         0.7855945444},
        // Mantel-Haenszel, two-sided, from its strata grid: D = 0.001125, S0 = 0.00422984375,
        // S1 = 0.0042284375 (shown 0.00423 each); (qnorm(0.975) sqrt(S0) + qnorm(0.8)
        // sqrt(S1))^2 / D^2 = 26229.11, 26229.10 from the cells' singles (26233 from the shown
        // sums).
        {"Mantel-Haenszel",
         "mnuTest",
         120,
         [] { platform::Instance<frmShowSmp>().optTails[1].UserClick(); },
         {"0.05", "0.8", "", "", "", "2"},
         2,
         {{{"0.01", "0.02"}, {"0.013", "0.026"}, {"0.5", "0.5"}, {"1", "1"}}},
         0.001125,
         6,
         "26229",
         26229.10271},
        // The help page's grid example: 310.714748 (310.714754 from the cells' singles).
        {"Mantel-Haenszel, help page",
         "mnuTest",
         120,
         [] { platform::Instance<frmShowSmp>().optTails[1].UserClick(); },
         {"0.05", "0.8", "", "", "", "2"},
         2,
         {{{"0.2", "0.4"}, {"0.35", "0.55"}, {"0.5", "0.5"}, {"1", "1"}}},
         0.0375,
         6,
         "310.71",
         310.714754},
    };
    return cases;
}

class GridDerivedRows : public AnalysisFileTest {
  protected:
    // The case's analysis in a new Calculation window, its row filled from its grids.
    static void FillFromGrids(const GridCase& c) {
        StartFromMenu(c.array, c.index);
        if (c.options) c.options();
        Accept();
        TypeRowsFromTop(c.rows);
        platform::ModalScript script;
        for (const menuwalk::CellTexts& g : c.grids) script.Then(Fill(g));
        window().txtParValue[c.tableRow].UserDblClick();
        ASSERT_EQ(script.Shown().size(), c.grids.size());
    }
    // The value the row is read as.
    static double RowValue(int row) {
        const int id = DIMGLOB.ParId[row];
        return DIMGNRL::RowTextValue(id, window().txtParValue[row].Text());
    }
};

TEST_F(GridDerivedRows, ARowFilledFromItsGridIsUsedWhole) {
    for (const GridCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        FillFromGrids(c);
        // The cells hold singles (0.2537 is 0.25369999): the values taken from them are within
        // a few millionths of the decimals' relative to them, far closer than the shown digits.
        EXPECT_NEAR(RowValue(c.tableRow), c.whole, 1e-5 * c.whole);
        EXPECT_EQ(ComputeText(c.openRow), c.shown);
        // A size is searched to a few millionths of itself.
        EXPECT_NEAR(DIMGLOB.ParValue[c.openRow], c.reference,
                    c.reference < 1 ? 1.5e-6 : 5e-6 * c.reference);
        EXPECT_EQ(Joined(Prompts()), "");
    }
}

// Saved, opened in a program started afresh and computed again: the same value to the last bit,
// and the file saved right after opening is the file opened.
TEST_F(GridDerivedRows, AReopenedAnalysisComputesWhatItComputedBeforeTheSave) {
    for (const GridCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Restart();
        FillFromGrids(c);
        EXPECT_EQ(ComputeText(c.openRow), c.shown);
        const double before = DIMGLOB.ParValue[c.openRow];
        const Saved saved = SaveComputed();
        ExpectReopenedAsSaved(menuwalk::kCalculation, saved);
        EXPECT_EQ(DIMGLOB.ParValue[c.openRow], before);
        EXPECT_EQ(window().txtParValue[c.openRow].Text(), c.shown);
    }
}

}  // namespace
