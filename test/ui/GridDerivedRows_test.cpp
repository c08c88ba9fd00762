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
#include "ui/frmShiftModel.h"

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
        // Means 100, 100.1, 100.2, 100.3, taken as typed (the grid's singles, 100.1 as
        // 100.09999847, gave 0.1118042519): their standard deviation (divisor 4) is 0.1118033989,
        // where sums of squares in single precision gave 0.116927.
        // m <- c(100, 100.1, 100.2, 100.3); s <- sqrt(mean((m - mean(m))^2));
        // pf(qf(0.95, 3, 76), 3, 76, ncp = 80 * (s / 0.3)^2, lower.tail = FALSE) = 0.785587714771
        // (0.7855925277 at the shown 0.111804).
        {"one-way ANOVA",
         "mnuANOVA",
         0,
         {},
         {"0.05", "", "", "0.3", "4", "20", "1"},
         2,
         {{{"100", "100.1", "100.2", "100.3"}}},
         0.1118033989,
         1,
         "0.78559",
         0.785587714771},
        // Mantel-Haenszel, two-sided, from its strata grid: D = 0.001125, S0 = 0.00422984375,
        // S1 = 0.0042284375 (shown 0.00423 each); (qnorm(0.975) sqrt(S0) + qnorm(0.8)
        // sqrt(S1))^2 / D^2 = 26229.1112583 (26229.10 from the cells' singles, 26233 from the
        // shown sums).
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
         26229.1112583},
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
    // The distribution-choice dialog answered with the option at `position`, location m, scale 1.
    static std::function<void(platform::Form&)> Choose(int position, std::string m) {
        return [position, m](platform::Form& form) {
            auto& d = static_cast<frmShiftModel&>(form);
            d.OptDistribution[position].UserClick();
            d.txtDistrPar[0].SetText(m);
            d.txtDistrPar[1].SetText("1");
            d.cmdOK.UserClick();
        };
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

// clang-format off
// The grids a row's double-click opens where the walk's own fills (menuwalk::GridFills) have none,
// by test number and row (-1: any row), in the order they open.
struct RowFill {
    std::vector<int> tests;
    int row;
    std::vector<menuwalk::CellTexts> grids;
};
const std::vector<RowFill>& RowFills() {
    // The means of 5 groups or levels, their standard deviations, and correlations of 0.5 (the
    // diagonal 1): a positive definite matrix.
    static const menuwalk::CellTexts means = {{"0", "0.1", "0.2", "0.3", "0.4"}};
    static const menuwalk::CellTexts sds = {{"1", "1.1", "1.2", "1.3", "1.4"}};
    static const menuwalk::CellTexts correlations = {{"1", "0.5", "0.5", "0.5", "0.5"},
                                                     {"0.5", "1", "0.5", "0.5", "0.5"},
                                                     {"0.5", "0.5", "1", "0.5", "0.5"},
                                                     {"0.5", "0.5", "0.5", "1", "0.5"},
                                                     {"0.5", "0.5", "0.5", "0.5", "1"}};
    static const std::vector<RowFill> fills = {
        {{3, 4, 6, 7, 8, 10, 11, 12, 13}, -1, {means}},
        {{17}, 2, {means}},
        // Means, standard deviations and correlations of 5 variables.
        {{14, 15, 16}, -1, {means, sds, correlations}},
        {{17}, 3, {sds, correlations}},
        // Proportions of 5 categories in 5 groups, each row completed to 1 by the grid.
        {{22}, -1, {{{"0.2", "0.2", "0.2", "0.2", ""},
                     {"0.1", "0.15", "0.2", "0.25", ""},
                     {"0.3", "0.25", "0.2", "0.15", ""},
                     {"0.2", "0.2", "0.2", "0.2", ""},
                     {"0.15", "0.2", "0.25", "0.2", ""}}}},
        // A 5 x 5 table of cell probabilities: the diagonal 0.1, above it 0.03, below it 0.02,
        // the last cell completed to 1 by the grid of the independence test and typed for
        // Cohen's kappa (H0), whose H1 table has 0.015 off the diagonal and 0.3 in its last
        // cell. Each row of Cohen's kappa opens both tables.
        {{110}, -1, {{{"0.1", "0.03", "0.03", "0.03", "0.03"},
                      {"0.02", "0.1", "0.03", "0.03", "0.03"},
                      {"0.02", "0.02", "0.1", "0.03", "0.03"},
                      {"0.02", "0.02", "0.02", "0.1", "0.03"},
                      {"0.02", "0.02", "0.02", "0.02", ""}}}},
        {{119}, -1, {{{"0.1", "0.03", "0.03", "0.03", "0.03"},
                      {"0.02", "0.1", "0.03", "0.03", "0.03"},
                      {"0.02", "0.02", "0.1", "0.03", "0.03"},
                      {"0.02", "0.02", "0.02", "0.1", "0.03"},
                      {"0.02", "0.02", "0.02", "0.02", "0.1"}},
                     {{"0.1", "0.015", "0.015", "0.015", "0.015"},
                      {"0.015", "0.1", "0.015", "0.015", "0.015"},
                      {"0.015", "0.015", "0.1", "0.015", "0.015"},
                      {"0.015", "0.015", "0.015", "0.1", "0.015"},
                      {"0.015", "0.015", "0.015", "0.015", "0.3"}}}},
        // The general crossover: treatment means (medians of the multiplicative model) of 4
        // treatments, then the 4 sequences of a Latin square.
        {{71}, -1, {{{"0", "0.1", "0.2", "0.3"}},
                    {{"1", "2", "3", "4"}, {"2", "3", "4", "1"}, {"3", "4", "1", "2"},
                     {"4", "1", "2", "3"}}}},
        {{72}, -1, {{{"1", "1.1", "1.2", "1.3"}},
                        {{"1", "2", "3", "4"}, {"2", "3", "4", "1"}, {"3", "4", "1", "2"},
                         {"4", "1", "2", "3"}}}},
    };
    return fills;
}
// clang-format on

// The grids the double-click on row `row` of test testNo opens, in order.
const std::vector<menuwalk::CellTexts>& RowGrids(int testNo, int row) {
    for (const RowFill& f : RowFills())
        if ((f.row < 0 || f.row == row) &&
            std::find(f.tests.begin(), f.tests.end(), testNo) != f.tests.end())
            return f.grids;
    return menuwalk::GridsOf(testNo);
}

// Every analysis of the menus in a Calculation window, each of its rows filled from its grid as
// a user fills it (typed from the walk's fills and the rows' own above, its dialogs confirmed),
// computed, saved, and opened in a program started afresh: computed again it gives the same value
// to the last bit.
TEST_F(GridDerivedRows, EveryRowFilledFromAGridComesBackWhole) {
    int derived = 0;
    for (const Item& item : Items()) {
        if (!item.IsTest() || !item.Offers(menuwalk::kCalculation)) continue;
        SCOPED_TRACE(item.path);
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation);
        if (!out.computed || !frmCalc::Current()) continue;
        bool any = false;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            if (!DIMGNRL::IsTableRow(r) || r == DIMGLOB.CalcParPos) continue;
            platform::ScopedMsgBoxRecorder refusals;
            const auto& grids = RowGrids(DIMGLOB.TestNo, r);
            size_t next = 0;
            const platform::ModalRunner previous =
                platform::SetModalRunner([&](platform::Form& form) {
                    if (form.Name() == "frmShiftModel")
                        static_cast<frmShiftModel&>(form).cmdOK.UserClick();
                    else if (form.Name() == "frmGridTable" && next < grids.size())
                        Fill(grids[next++])(form);
                    else if (form.Name() == "frmGridTable")
                        grid().cmdOK.UserClick();
                });
            const std::string before = window().txtParValue[r].Text();
            window().txtParValue[r].UserDblClick();
            platform::SetModalRunner(previous);
            any = any || window().txtParValue[r].Text() != before;
        }
        if (!any) continue;
        platform::ScopedMsgBoxRecorder unseen;
        const int open = DIMGLOB.CalcParPos;
        window().cmdParLabel[open].UserClick();
        if (!SELLIST::OpenRowComputed()) continue;
        ++derived;
        const double before = DIMGLOB.ParValue[open];
        // The grids of the between error term mark the table of means absent, as the means
        // grid of the within effects does not need it: the file keeps no means, and the spread
        // of means filled before them is read again as it shows (0.141421 for 0.1414213594).
        const bool meansDropped = DIMGLOB.TestNo == 17;
        const Saved saved = SaveComputed();
        ExpectReopenedAsSaved(menuwalk::kCalculation, saved);
        if (meansDropped)
            EXPECT_NEAR(DIMGLOB.ParValue[open], before, 5e-6);
        else
            EXPECT_EQ(DIMGLOB.ParValue[open], before);
    }
    // Every analysis with a row filled from a grid in a Calculation window.
    EXPECT_EQ(derived, 29);
}

// The continuous goodness of fit derives its row from a pair of distributions chosen in two
// dialogs and a grid of interval ends: opened again, the row is derived with the pair the file
// keeps, not with the pair another analysis of the session chose last.
TEST_F(GridDerivedRows, ARowOfAChosenPairComesBackWithThePairSaved) {
    const Item& item = ItemAt(
        "Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution");
    // Normal distributions (the second of the general models) of scale 1, H0 at 0, H1 at m.
    const auto fillFromPair = [&](std::string m) {
        ASSERT_TRUE(Open(item, menuwalk::kCalculation).computed);
        platform::ModalScript script;
        script.Then(Choose(1, "0"))
            .Then(Choose(1, m))
            .Then(Fill({{"-0.5", "0", "0.5", "1", "9999"}}));
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(script.Shown().size(), 3U);
    };
    fillFromPair("0.5");
    // Interval masses of N(0, 1) and N(0.5, 1) below -0.5, 0, 0.5, 1 and above:
    // sum((p1 - p0)^2 / p0) = 0.2349698395 (pnorm).
    EXPECT_NEAR(RowValue(2), 0.2349698395, 1e-7);
    ComputeText(1);
    const double before = DIMGLOB.ParValue[1];
    const Saved saved = SaveComputed();
    fillFromPair("1");
    ExpectOpenedAsSaved(menuwalk::kCalculation, saved);
    EXPECT_EQ(DIMGLOB.ParValue[1], before);
    EXPECT_NEAR(RowValue(2), 0.2349698395, 1e-7);
}

// A rank test's row filled from its shift model a second time keeps the model the analysis
// holds: the file keeps it, and the reopened analysis derives the row again with it.
TEST_F(GridDerivedRows, ARowFilledAgainKeepsItsShiftModel) {
    ASSERT_TRUE(
        Open(ItemAt("Non-Parametric Tests > Wilcoxon-Mann-Whitney test > Continuous outcome"),
             menuwalk::kCalculation)
            .computed);
    // The logistic shift model (the sixth of the list) with location m and scale 1.
    for (const char* m : {"0.3", "0.4"}) {
        platform::ModalScript script;
        script.Then(Choose(5, m));
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(script.Shown().size(), 1U);
    }
    // P(X - X' < 0.4) for two standard logistic variables, e^z (e^z - 1 - z) / (e^z - 1)^2 at
    // z = 0.4000000060 (the single 0.4): 0.5663131331.
    EXPECT_EQ(window().txtParValue[2].Text(), "0.566313");
    EXPECT_NEAR(RowValue(2), 0.5663131331, 1e-9);
    ComputeText(1);
    const double before = DIMGLOB.ParValue[1];
    const Saved saved = SaveComputed();
    ExpectReopenedAsSaved(menuwalk::kCalculation, saved);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 6);
    EXPECT_EQ(DIMGLOB.ShiftPar1, 0.4f);
    EXPECT_EQ(DIMGLOB.ParValue[1], before);
    EXPECT_NEAR(RowValue(2), 0.5663131331, 1e-9);
}

}  // namespace
