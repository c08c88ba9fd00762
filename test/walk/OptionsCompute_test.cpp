// Every option an analysis offers, in every window kind, opens on values that compute: each item
// of the menus opened afresh with one option of its panel changed (a sidedness, a number of
// samples or of interim analyses, a button of an option group, a check box), the panel's OK, and
// the OK of the Table/Graph panel or of the simulation panel at what it proposes. No message may
// refuse what the window itself offered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/DIMGNRL.h"
#include "support/MenuWalk.h"
#include "ui/frmShowPar.h"

namespace {

using menuwalk::Item;

// Options that still open on values without a result, each with what the walk meets: the item's
// path and the option (the window kinds as the estimation choices name them).
struct KnownOption {
    const char* path;
    const char* option;
    const char* kinds;
    const char* why;
};
// clang-format off
const std::vector<KnownOption> kKnownOptions = {
    {"Group Sequential Tests > Logrank test > Conditional Power", "optTails(0)", "CTG",
     "one-sided, the right tail: the default hazard ratios of 0.5 lie in the left tail, and the "
     "message says to tick 'Reject in Left Tail'"},
    {"Group Sequential Tests > Logrank test > Predictive Power", "optTails(0)", "CTG",
     "as the conditional power"},
    {"Non-Parametric Tests > Rank Correlation test > Spearman's Rank Correlation rho",
     "optTails(2)", "C",
     "two one-sided tests at 30 never both reject within limits of -0.3 and 0.3: the power is 0, "
     "shown as \"Can't Be Calculated.\""},
    {"Distribution Parameters > Exponential Distribution > scale (location known) > Test > "
     "1 sample", "optTails(2)", "C", "as Spearman's: the power is 0"},
    {"Distribution Parameters > Exponential Distribution > scale (location known) > Test > "
     "2 samples", "optTails(2)", "CTG", "as Spearman's: the power is 0"},
    {"Distribution Parameters > Exponential Distribution > scale (location unknown) > Test > "
     "1 sample", "optTails(2)", "C", "as Spearman's: the power is 0"},
    {"Distribution Parameters > Exponential Distribution > scale (location unknown) > Test > "
     "2 samples", "optTails(2)", "CTG", "as Spearman's: the power is 0"},
};
// clang-format on

bool KnownOptionFault(const Item& item, int kind, const std::string& what) {
    for (const KnownOption& k : kKnownOptions)
        if (item.path == k.path && what == k.option &&
            std::string_view(k.kinds).find("CTGM"[kind]) != std::string_view::npos)
            return true;
    return false;
}

class OptionsCompute : public MenuWalk {
  protected:
    // The options of a Distribution Parameters problem's quantity, procedure and number of
    // samples choose another item of the walk, opened in the kinds that item offers.
    static bool ChoosesAnotherItem(const Item& item, const std::string& what) {
        return !item.IsTest() &&
               (what.rfind("lstParList", 0) == 0 || what.rfind("optProcedure", 0) == 0 ||
                what.rfind("optSamples", 0) == 0);
    }
};

TEST_F(OptionsCompute, EveryOptionOfEveryKindOpensOnValuesThatCompute) {
    int openings = 0, known = 0, n = 0;
    std::vector<std::string> faults;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            std::vector<std::string> offered;
            menuwalk::Options probe;
            probe.confirmPanels = false;
            probe.beforeAccept = [&] {
                for (const OptionClick& c : OptionClicks())
                    if (!ChoosesAnotherItem(item, c.what)) offered.push_back(c.what);
            };
            Open(item, kind, probe);
            for (const std::string& what : offered) {
                menuwalk::Options one;
                one.gridsAsTheyOpen = true;
                one.beforeAccept = [&] {
                    for (const OptionClick& c : OptionClicks())
                        if (c.what == what) c.away();
                };
                const menuwalk::Outcome out = Open(item, kind, one);
                ++openings;
                std::string fault;
                if (!out.messages.empty())
                    fault = Joined(out.messages);
                else if (out.gridsWithoutFill > 0)
                    fault = "a grid the walk has no fill for: " + Joined(out.unfilledGrids);
                else if (!out.computed)
                    fault = "not computed";
                if (fault.empty()) continue;
                if (KnownOptionFault(item, kind, what)) {
                    ++known;
                    continue;
                }
                faults.push_back(item.path + " [" + menuwalk::KindName(kind) + "], " + what + ": " +
                                 fault);
            }
        }
    for (const std::string& f : faults) ADD_FAILURE() << f;
    std::printf("%d options opened, %zu refused or not computed, %d of them known\n", openings,
                faults.size() + known, known);
    EXPECT_GT(openings * menuwalk::Stride(), 3000);
}

// Every row the Table/Graph panel offers for the x axis or the curves, chosen on a panel as it
// opens: what the panel then proposes (the row's range, its curve values) computes, where any
// value of the row does. The panel proposed curves of 10, 30 and 50 for the Kolmogorov-Smirnov
// sample size, whose exact sums reach 30, and shapes 0.2 to 1 for the gamma life-table test,
// whose shape is at least 1.
TEST_F(OptionsCompute, EveryRowThePanelOffersComputesAtItsProposals) {
    int tables = 0, counts = 0, n = 0;
    std::vector<std::string> faults;
    for (const Item& item : Items())
        for (const int kind : {menuwalk::kTable, menuwalk::kGraph}) {
            if (!item.Offers(kind) || n++ % menuwalk::Stride() != 0) continue;
            menuwalk::Options probe;
            probe.confirmPanels = false;
            Open(item, kind, probe);
            const frmShowPar* shown = frmShowPar::IfLoaded();
            if (!shown) continue;
            const int rows = shown->cbYXZPar[1].ListCount();
            for (const int role : {1, 2})
                for (int r = 0; r < rows; ++r) {
                    menuwalk::Options one;
                    one.gridsAsTheyOpen = true;
                    bool chosen = false;
                    one.beforeConfirm = [&] {
                        frmShowPar* p = frmShowPar::IfLoaded();
                        if (!p || r == p->cbYXZPar[0].ListIndex() ||
                            r == p->cbYXZPar[role].ListIndex())
                            return;
                        p->cbYXZPar[role].UserSelect(r);
                        chosen = true;
                    };
                    const menuwalk::Outcome out = Open(item, kind, one);
                    if (!chosen) continue;
                    ++tables;
                    // A count that shapes the analysis's grid (of categories, strata,
                    // intervals) is no axis: the analysis says so, whatever its value.
                    if (out.messages.size() == 1 &&
                        out.messages[0].ends_with(" Is the X-, Y-, or Z-axis.")) {
                        ++counts;
                        continue;
                    }
                    if (!out.messages.empty())
                        faults.push_back(item.path + " [" + menuwalk::KindName(kind) + "], " +
                                         (role == 1 ? "x " : "curves ") + std::to_string(r) + ": " +
                                         Joined(out.messages));
                }
        }
    for (const std::string& f : faults) ADD_FAILURE() << f;
    std::printf("%d Tables and Graphs, %zu refused, %d on a count that is no axis\n", tables,
                faults.size(), counts);
    EXPECT_GT(tables * menuwalk::Stride(), 3000);
}

// The panel proposes for a row chosen for the x axis or the curves the values the analysis takes:
// the Kolmogorov-Smirnov test's sizes as curves within the 30 its exact sums reach (10 and 30 of
// the catalogue's 10, 30 and 50), the gamma life-table test's shapes from its least shape of 1
// (the catalogue's 0.2 to 1 moved there whole, and its curves 0.2, 0.3 and 1 as they are spaced);
// each then computes without a word.
TEST_F(OptionsCompute, TheTablePanelProposesRowsAtValuesTheAnalysisTakes) {
    const struct {
        std::string path, row;
        int role;
        std::vector<std::string> proposed;  // from, to and step; or the curves
    } cases[] = {
        {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test",
         "Sample Size",
         2,
         {"10 30"}},
        {"Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Gamma distribution",
         "Shape",
         1,
         {"1", "1.8", "0.02"}},
        {"Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Gamma distribution",
         "Shape",
         2,
         {"1 1.1 1.8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + ", " + c.row);
        std::vector<std::string> proposed;
        menuwalk::Options choose;
        choose.beforeConfirm = [&] {
            frmShowPar* p = frmShowPar::IfLoaded();
            ASSERT_NE(p, nullptr);
            int row = -1;
            for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
                if (Label(r) == c.row) row = r;
            ASSERT_GE(row, 0);
            p->cbYXZPar[c.role].UserSelect(row);
            proposed = c.role == 1 ? std::vector<std::string>{p->txtXminValue.Text(),
                                                              p->txtXmaxValue.Text(),
                                                              p->txtXstepValue.Text()}
                                   : std::vector<std::string>{p->txtZValue.Text()};
        };
        const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kTable, choose);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_TRUE(out.messages.empty()) << Joined(out.messages);
        EXPECT_TRUE(out.computed);
    }
}

// A Table whose X values another row bounds shows no value where a value breaks the bound and
// computes every other cell, as each cell's Calculation does. The McNemar test's "Proportion 11"
// form, H1: Proportion 1 from 0.40 to 0.60 by 0.02, H1 difference 0.3, proportion 11 0.4: the
// proportion of neither, 1 - 2 p1 - 0.3 + p11, is negative above p1 = 0.55 (proportion 11 would
// have to be at least 2 p1 - 0.7: 0.42 at 0.56), so 0.56, 0.58 and 0.6 have no value and the 8
// values below them have one; the Table was refused whole ("H1: Proportion 11 Has To Be Greater
// Than or Equal to 0.42.").
TEST_F(OptionsCompute, ATableShowsNoValueOnlyInCellsTheAnalysisRefuses) {
    const std::string path = "Parametric Tests > McNemar test";
    menuwalk::Options proportion11;
    proportion11.beforeAccept = [] { panel().optIntPar1[0].UserClick(); };
    const menuwalk::Outcome out = Open(ItemAt(path), menuwalk::kTable, proportion11);
    ASSERT_TRUE(out.computed) << Joined(out.messages);
    EXPECT_TRUE(out.messages.empty()) << Joined(out.messages);
    const DimGlob& g = DIMGLOB;
    ASSERT_EQ(g.RandBuf2.Rows(), 11);
    ASSERT_EQ(g.RandBuf2.Cols(), 3);  // levels 0.001, 0.05 and 0.1
    std::vector<double> cellsAt05, xs;
    for (int k = 1; k <= 11; ++k) {
        const double p1 = g.RandBuf[k];
        const bool refused = 1 - 2 * p1 - 0.3 + 0.4 < -1e-9;
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE("p1 " + std::to_string(p1) + ", curve " + std::to_string(c));
            const double y = g.RandBuf2(k, c);
            if (refused)
                EXPECT_GE(y, DIMGNRL::kNoSolution);
            else
                EXPECT_TRUE(y > 0 && y < 1) << y;
        }
        cellsAt05.push_back(g.RandBuf2(k, 2));
        xs.push_back(p1);
    }
    EXPECT_EQ(std::count_if(cellsAt05.begin(), cellsAt05.end(),
                            [](double y) { return y < DIMGNRL::kNoSolution; }),
              8);
    // Calculations of a cell with a value and of one without, at the level 0.05 (the Table's
    // series is gone with the program started afresh).
    for (const size_t k : {5u, 9u}) {
        Open(ItemAt(path), menuwalk::kCalculation, proportion11);
        ASSERT_EQ(Label(2), "H1: Proportion 1");
        TypeInto(2, platform::Format(xs[k], "0.##"));
        boxes.Clear();
        const std::string power = ComputeText(1);
        if (cellsAt05[k] < DIMGNRL::kNoSolution) {
            EXPECT_NEAR(platform::Val(power), cellsAt05[k], 5e-6);
            EXPECT_TRUE(Prompts().empty());
        } else {
            EXPECT_EQ(power, "-");
            EXPECT_EQ(Prompts(), std::vector<std::string>{"H1: Proportion 11 Has To Be Greater "
                                                          "Than or Equal to 0.46."});
        }
    }
}

}  // namespace
