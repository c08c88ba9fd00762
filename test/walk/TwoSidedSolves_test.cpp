// A two-sided test, and an equivalence, reaches a power on either side of its null value (of the
// middle of its limits): an effect solved for at the power its own value gives must come back to
// that value, on its side. For every two-sided and equivalence analysis of the menus (each opened
// as a user opens it, the sidedness chosen on its options panel), each row that states an effect
// (a difference, a ratio, an odds or hazard ratio, a correlation; with the panel's first form
// chosen, the second value of a pair given as a value) is set to its opening value and to the
// mirror image of that value about no effect (a negative difference for a positive one, the
// reciprocal of a ratio, the second value mirrored about the first); the power is computed there,
// and the row, and the first value of its pair (Proportion 1 beside a difference of proportions),
// are solved back from their own values; the row is solved once more from the value on the other
// side of no effect, where a root on either side is the answer.
// Each root is an independent check in itself: it must be the value the power was computed at, or
// one that gives the same power.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "support/MenuWalk.h"
#include "ui/frmShowPar.h"

namespace twosided {

bool Has(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// Rows that state no effect, or that the walk leaves to the tests of their own analyses.
bool NoEffect(std::string_view label) {
    for (const char* part : {"Sample Size", "Size k", "Loss", "Accrual", "Limit", "Items", "Number",
                             "No of", "Time", "Events", "Popul"})
        if (Has(label, part)) return true;
    return false;
}

enum class Kind { Ratio, Difference, Value, None };
// `before`: the label of the row above, the first value of a pair.
Kind KindOf(std::string_view label, std::string_view before) {
    // A null value (H0) states no effect: the effect is the alternative's distance from it.
    if (NoEffect(label) || label.starts_with("H0")) return Kind::None;
    if (Has(label, " / ") || Has(label, "Ratio")) return Kind::Ratio;
    if (Has(label, " - ") || Has(label, "Difference") || Has(label, "Correlation") ||
        Has(label, "Slope"))
        return Kind::Difference;
    // The second value of a pair given as a value: mirrored about the first.
    if (label.starts_with("H1") && before.starts_with("H1") && !NoEffect(before))
        return Kind::Value;
    return Kind::None;
}

class TwoSidedSolves : public MenuWalk {};

TEST_F(TwoSidedSolves, AnEffectSolvedBackAtItsPowerIsTheValueOnItsSide) {
    int solves = 0, n = 0;
    for (const menuwalk::Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation)) continue;
        if (!item.IsTest() && item.procedure != 0) continue;  // estimation: its tests
        for (const int tails : {2, 3})
            for (const bool values : {false, true}) {
                if (n++ % menuwalk::Stride() != 0) continue;
                menuwalk::Options options;
                bool offered = true;
                options.beforeAccept = [&] {
                    platform::OptionButton& option = panel().optTails[tails - 1];
                    offered = option.Visible() && option.Enabled();
                    if (offered) option.UserClick();
                    if (!values) return;
                    platform::OptionButton& value = panel().optIntPar(0)[0];
                    offered = offered && value.Visible() && value.Enabled() && value.Value() == 0;
                    if (offered) value.UserClick();
                };
                const menuwalk::Outcome out = Open(item, menuwalk::kCalculation, options);
                if (!offered || !out.computed || DIMGLOB.NoOfTails != tails) continue;
                const int last = DIMGLOB.LastParPos;
                std::vector<std::string> opened(last + 1);
                for (int r = 0; r <= last; ++r) opened[r] = Shown(r);
                for (int e = 2; e <= last; ++e) {
                    const std::string label = Label(e);
                    const Kind kind = KindOf(label, Label(e - 1));
                    if (kind == Kind::None) continue;
                    const double v = platform::Val(opened[e]);
                    std::vector<double> xs = {v};
                    if (kind == Kind::Ratio && v > 0) xs.push_back(1 / v);
                    if (kind == Kind::Difference && v != 0) xs.push_back(-v);
                    if (kind == Kind::Value) xs.push_back(2 * platform::Val(opened[e - 1]) - v);
                    for (const double x : xs) {
                        for (int r = 0; r <= last; ++r) TypeInto(r, opened[r]);
                        const std::string typed = platform::Format(x, "0.0####");
                        TypeInto(e, typed);
                        boxes.Clear();
                        const std::string power = ComputeText(1);
                        const double p = platform::Val(power);
                        // A power close to the level or to 1 hardly moves with the effect.
                        if (!Prompts().empty() || !(p >= 0.1 && p <= 0.995)) continue;
                        std::vector<std::string> at(last + 1);
                        for (int r = 0; r <= last; ++r) at[r] = Shown(r);
                        for (const int r : {e - 1, e}) {
                            if (r < 2 || NoEffect(Label(r))) continue;
                            const std::string what = item.path + ", " + std::to_string(tails) +
                                                     " tails: " + label + " " + typed + ", power " +
                                                     power + ": " + Label(r) + " from " + at[r];
                            for (int k = 0; k <= last; ++k) TypeInto(k, at[k]);
                            boxes.Clear();
                            const double want = platform::Val(at[r]);
                            const std::string got = ComputeText(r);
                            // A row the power does not depend on (in this design) states no effect.
                            if (Prompts().size() == 1 && Has(Prompts()[0], "Does Not Depend"))
                                continue;
                            const bool back = Prompts().empty() && got != "-" &&
                                              std::fabs(platform::Val(got) - want) <=
                                                  1e-3 * std::max(1.0, std::fabs(want));
                            ++solves;
                            EXPECT_TRUE(back) << what << " -> " << got << " " << Joined(Prompts());
                        }
                        // From the other side of no effect: the row holds the mirror image of the
                        // value, at the power the value gives. The root on the mirror's side, or,
                        // where that side has none, the one on the value's: either gives the
                        // power, and a message would be false.
                        if (xs.size() < 2) continue;
                        const double other = x == xs[0] ? xs[1] : xs[0];
                        const std::string from = platform::Format(other, "0.0####");
                        for (int k = 0; k <= last; ++k) TypeInto(k, at[k]);
                        TypeInto(e, from);
                        boxes.Clear();
                        const std::string what = item.path + ", " + std::to_string(tails) +
                                                 " tails: " + label + " " + typed + ", power " +
                                                 power + ", solved from " + from;
                        const std::string got = ComputeText(e);
                        if (Prompts().size() == 1 && Has(Prompts()[0], "Does Not Depend")) continue;
                        ++solves;
                        EXPECT_TRUE(Prompts().empty() && got != "-")
                            << what << " -> " << got << " " << Joined(Prompts());
                        if (got == "-") continue;
                        TypeInto(e, got);
                        boxes.Clear();
                        const double again = platform::Val(ComputeText(1));
                        EXPECT_NEAR(again, p, 2e-3) << what << " -> " << got;
                    }
                }
            }
    }
    EXPECT_GT(solves * menuwalk::Stride(), 500);
}

// Rows with which the wrong root was met: two proportions 0.8 and 0.6 (a difference of -0.2, a
// ratio of 0.75), 80 a group, two-sided 0.05 (R: power.prop.test(n = 80, p1 = 0.8, p2 = 0.6, strict
// = TRUE) 0.7939102; the power equations' normal quantile is the designed fast approximation, hence
// the tolerance), in the chi-square test, Fisher's exact test, the binomial test of two samples and
// the equivalence interval of two proportions; and the logistic regression on a binary covariate at
// an odds ratio of 0.55. Each row solved back at the power its own value gives.
class TwoSidedCases : public MenuWalk {
  protected:
    // Opens the item with the options panel's tails option (and further options) clicked.
    void OpenWith(const std::string& path, int tails,
                  std::vector<std::pair<int, int>> groups = {}) {
        menuwalk::Options options;
        options.beforeAccept = [&] {
            panel().optTails[tails - 1].UserClick();
            for (const auto& [group, option] : groups) panel().optIntPar(group)[option].UserClick();
        };
        Open(ItemAt(path), menuwalk::kCalculation, options);
        ASSERT_EQ(DIMGLOB.NoOfTails, tails) << path;
    }
    static int RowOf(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == label) return r;
        std::string rows;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) rows += " | " + Label(r);
        ADD_FAILURE() << "no row " << label << ":" << rows;
        return 0;
    }
    static void TypeByLabel(const std::vector<std::pair<std::string, std::string>>& rows) {
        for (const auto& [label, text] : rows) TypeInto(RowOf(label), text);
    }
    // A two-sided Table of the logistic regression's item `path`: Y the odds ratio (row `ratio`),
    // X P(event at X1 = 0) (row `p0`), curves over the size (row ratio + 3).
    frmShowPar& OpenOddsRatioTable(const std::string& path, int ratio, int p0) {
        main().mnuFile[menuwalk::kTable].UserClick();
        main().Menu(ItemAt(path).array, ItemAt(path).index).UserClick();
        panel().optTails[1].UserClick();
        Accept();
        frmShowPar& series = platform::Instance<frmShowPar>();
        series.cbYXZPar[0].UserSelect(ratio);
        series.cbYXZPar[1].UserSelect(p0);
        series.cbYXZPar[2].UserSelect(ratio + 3);
        return series;
    }
};

TEST_F(TwoSidedCases, TwoProportionsSolveBackOnTheSideOfTheirValues) {
    const std::string chi = "Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions";
    const std::string fisher = "Parametric Tests > Fisher's Exact test";
    const std::string binomial =
        "Distribution Parameters > Binomial Distribution > proportion > Test > 2 samples";
    const std::string window =
        "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of "
        "Proportions. Binomial distribution";
    struct Case {
        std::string path;
        int tails;
        std::vector<std::pair<int, int>> groups;
        std::vector<std::pair<std::string, std::string>> rows;
        std::string first, effect;  // the rows solved back
        double power, tolerance;    // the power the rows give (a negative tolerance: none)
    };
    const std::vector<Case> cases = {
        {chi,
         2,
         {{0, 1}},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 - Proportion 1", "-0.2"},
          {"Sample Size 1", "80"}},
         "H1: Proportion 1",
         "H1: Proportion 2 - Proportion 1",
         0.7939102,
         3e-4},
        {chi,
         2,
         {{0, 2}},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 / Proportion 1", "0.75"},
          {"Sample Size 1", "80"}},
         "H1: Proportion 1",
         "H1: Proportion 2 / Proportion 1",
         0.7939102,
         3e-4},
        {fisher,
         2,
         {{0, 1}},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 - Proportion 1", "-0.2"},
          {"Sample Size 1", "80"}},
         "H1: Proportion 1",
         "H1: Proportion 2 - Proportion 1",
         0,
         -1},
        {binomial,
         2,
         {},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 - Proportion 1", "-0.2"},
          {"Sample Size 1", "80"}},
         "H1: Proportion 1",
         "H1: Proportion 2 - Proportion 1",
         0,
         -1},
        {binomial,
         3,
         {},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 - Proportion 1", "-0.1"},
          {"Sample Size 1", "60"}},
         "H1: Proportion 1",
         "H1: Proportion 2 - Proportion 1",
         0,
         -1},
        {window,
         3,
         {},
         {{"H1: Proportion 1", "0.8"},
          {"H1: Proportion 2 - Proportion 1", "-0.1"},
          {"Sample Size 1", "60"}},
         "H1: Proportion 1",
         "H1: Proportion 2 - Proportion 1",
         0,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + ", " + std::to_string(c.tails) + " tails, " + c.rows[1].first + " " +
                     c.rows[1].second);
        OpenWith(c.path, c.tails, c.groups);
        TypeByLabel(c.rows);
        boxes.Clear();
        const std::string power = ComputeText(1);
        if (c.tolerance > 0) {
            EXPECT_NEAR(platform::Val(power), c.power, c.tolerance);
        }
        ASSERT_GT(platform::Val(power), 0.2);
        ASSERT_LT(platform::Val(power), 0.99);
        for (const std::string& row : {c.first, c.effect}) {
            TypeByLabel(c.rows);
            TypeInto(1, power);
            const int r = RowOf(row);
            const double want = platform::Val(Shown(r));
            EXPECT_NEAR(Compute(r), want, 2e-4) << row << " at power " << power;
        }
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// The logistic regression on a binary covariate, two-sided: P(event at X1 = 0) 0.8, 80% of the
// sample at X1 = 1, R 0.2, 400 subjects, odds ratio 0.55. The odds ratio solved back at the power
// it gives is 0.55 (not 1.904, the root above 1), and a Table of the odds ratio over P(event at
// X1 = 0) from 0.7 to 0.9 made from it gives every cell, below 1, 0.55 at 0.8.
TEST_F(TwoSidedCases, LogisticOddsRatioBelowOneSolvesBackInCalculationAndTable) {
    const std::string path = "Parametric Tests > Logistic Regression > Binary covariate";
    OpenWith(path, 2);
    const int ratio = RowOf("H1: Odds Ratio"), p0 = RowOf("H1: Prob (Event at X1=0)");
    ASSERT_EQ(ratio, p0 + 1);
    TypeInto(p0, "0.8");
    TypeInto(ratio, "0.55");
    TypeInto(ratio + 1, "0.8");
    TypeInto(ratio + 2, "0.2");
    TypeInto(ratio + 3, "400");
    const std::string power = ComputeText(1);
    EXPECT_GT(platform::Val(power), 0.3);
    EXPECT_NEAR(Compute(ratio), 0.55, 2e-4);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());

    // A Table of the same rows: Y the odds ratio, X P(event at X1 = 0), curves over the size.
    frmShowPar& series = OpenOddsRatioTable(path, ratio, p0);
    TypeBox(series.txtXminValue, "0.7");
    TypeBox(series.txtXmaxValue, "0.9");
    TypeBox(series.txtXstepValue, "0.05");
    TypeBox(series.txtZValue, "400");
    boxes.Clear();
    series.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid) << Joined(Prompts());
    ASSERT_EQ(static_cast<int>(DIMGLOB.RandBuf.size()) - 1, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_GT(DIMGLOB.RandBuf2(k, 1), 0) << DIMGLOB.RandBuf[k];
        EXPECT_LT(DIMGLOB.RandBuf2(k, 1), 1) << DIMGLOB.RandBuf[k];
    }
    EXPECT_NEAR(DIMGLOB.RandBuf[3], 0.8, 1e-6);
    EXPECT_NEAR(DIMGLOB.RandBuf2(3, 1), 0.55, 2e-4);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
}

// Where no odds ratio on the row's side of 1 gives the power, the root on the other side: the
// binary covariate two-sided at 0.05, power 0.8, 60 subjects, 80% of them at X1 = 1, R 0, the row
// holding 1.5. Above 1 the power only tends to 0.7474, 0.6647 and 0.5673 at P(event at X1 = 0)
// 0.8, 0.85 and 0.9; the roots below 1 (uniroot over Hsieh's two proportions, p1 the event
// probability at X1 = 1: d = (p1 - p0) sqrt(60), b = sqrt(pb (1 - pb) (1/0.8 + 1/0.2)),
// s = sqrt(p0 (1 - p0)/0.2 + p1 (1 - p1)/0.8)) are 0.147676673507, 0.132190271266 and
// 0.107744428425, in a Calculation and in a Table of the odds ratio over P(event at X1 = 0).
TEST_F(TwoSidedCases, OddsRatioWhoseRootsLieBelowOneIsFoundFromARowAboveOne) {
    const std::string path = "Parametric Tests > Logistic Regression > Binary covariate";
    const double exact[] = {0.147676673507, 0.132190271266, 0.107744428425};
    OpenWith(path, 2);
    const int ratio = RowOf("H1: Odds Ratio"), p0 = RowOf("H1: Prob (Event at X1=0)");
    ASSERT_EQ(ratio, p0 + 1);
    const auto rows = [&](const std::string& event) {
        TypeInto(0, "0.05");
        TypeInto(1, "0.8");
        TypeInto(p0, event);
        TypeInto(ratio, "1.5");
        TypeInto(ratio + 1, "0.8");
        TypeInto(ratio + 2, "0");
        TypeInto(ratio + 3, "60");
    };
    rows("0.85");
    boxes.Clear();
    EXPECT_NEAR(Compute(ratio), exact[1], 5e-6);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    // The Table starts from the row as typed, 1.5.
    TypeInto(ratio, "1.5");
    EXPECT_LT(Compute(1), 0.5);

    frmShowPar& series = OpenOddsRatioTable(path, ratio, p0);
    for (int k = 0; k < frmShowPar::kBoxes; ++k)
        if (series.txtParValue[k].Visible() &&
            DIMGNRL::StripAmpersand(series.lblParLabel[k].Caption()) == "Power")
            TypeBox(series.txtParValue[k], "0.8");
    TypeBox(series.txtXminValue, "0.8");
    TypeBox(series.txtXmaxValue, "0.9");
    TypeBox(series.txtXstepValue, "0.05");
    TypeBox(series.txtZValue, "60");
    boxes.Clear();
    series.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid) << Joined(Prompts());
    ASSERT_EQ(static_cast<int>(DIMGLOB.RandBuf.size()) - 1, 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(DIMGLOB.RandBuf2(k, 1), exact[k - 1], 5e-7) << DIMGLOB.RandBuf[k];
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
}

// Effects whose side the analyses' own search rules keep (regressions, rank tests, survival),
// two-sided: each at a value on either side of no effect, the power computed there and the effect
// solved back from its value.
TEST_F(TwoSidedCases, EffectsOfTheModulesOwnRulesSolveBackOnEitherSide) {
    struct Case {
        std::string path;
        std::vector<std::pair<std::string, std::string>> rows;
        std::string effect, below, above;  // the effect's row and its values on either side
    };
    const std::string nonParametric = "Non-Parametric Tests > ";
    const std::vector<Case> cases = {
        {"Parametric Tests > Logistic Regression > Continuous covariate",
         {{"H1: Prob (Event at Mean)", "0.5"}, {"Sample Size", "200"}},
         "H1: Odds Ratio",
         "0.66667",
         "1.5"},
        {"Parametric Tests > Logistic Regression > Binary covariate",
         {{"H1: Prob (Event at X1=0)", "0.5"},
          {"Proportion of Sample with X1 = 1", "0.5"},
          {"Sample Size", "200"}},
         "H1: Odds Ratio",
         "0.5",
         "2"},
        {"Parametric Tests > Poisson Regression > Binary covariate",
         {{"H1: Rate at X1=0", "0.5"}, {"Sample Size", "100"}},
         "H1: Rate at X1=1",
         "0.3",
         "0.8"},
        {"Parametric Tests > Poisson Regression > Continuous covariate",
         {{"H1: Rate at Mean", "0.5"}, {"Sample Size", "100"}},
         "H1: Rate at Mean+StdDev",
         "0.4",
         "0.6"},
        {"Parametric Tests > Cochran-Armitage Trend test", {}, "H1: Trend", "-0.3", "0.3"},
        {nonParametric + "Wilcoxon-Mann-Whitney test > Continuous outcome",
         {},
         "H1: Prob (Sample2 > Sample1)",
         "0.35",
         "0.65"},
        {nonParametric + "Sign test", {}, "H1: Prob (Sample > 0)", "0.3", "0.7"},
        {nonParametric + "Wilcoxon Signed-rank test",
         {{"H1: Prob (Sample > 0)", "0.6"}},
         "H1: Prob (Sample + Sample' > 0)",
         "0.35",
         "0.65"},
        {nonParametric + "Rank Correlation test > Kendall's Rank Correlation tau",
         {},
         "H1: Probability of Concordance",
         "0.35",
         "0.65"},
        {nonParametric + "Savage test",
         {{"Sample Size 1", "60"}},
         "H1: Scale 2 / Scale 1",
         "0.5",
         "2"},
        {nonParametric + "Life Table test (Mantel-Haenszel) > Exponential distribution",
         {{"Sample Size 1", "60"}},
         "H1: Hazard Rate 2 / Hazard Rate 1",
         "0.5",
         "2"},
        {nonParametric + "Cox Regression > Continuous covariate",
         {{"Standard Deviation", "1"}, {"Sample Size", "100"}},
         "H1: Regression Coefficient",
         "-0.5",
         "0.5"},
        {nonParametric + "Cox Regression > Binary covariate",
         {{"Proportion of Sample with X1 = 1", "0.5"}, {"Sample Size", "100"}},
         "H1: Regression Coefficient",
         "-0.5",
         "0.5"},
    };
    for (const Case& c : cases) {
        for (const std::string& value : {c.below, c.above}) {
            SCOPED_TRACE(c.path + ", " + c.effect + " " + value);
            OpenWith(c.path, 2);
            TypeByLabel(c.rows);
            const int row = RowOf(c.effect);
            TypeInto(row, value);
            boxes.Clear();
            const std::string power = ComputeText(1);
            EXPECT_GT(platform::Val(power), 0.15);
            EXPECT_LT(platform::Val(power), 0.99);
            const double want = platform::Val(value);
            EXPECT_NEAR(Compute(row), want, 1e-3 * std::max(1.0, std::fabs(want)))
                << "at power " << power;
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
}

}  // namespace twosided
