// A cell of a Table or Graph is what a Calculation of that cell gives: the X and curve values
// typed into their rows of a Calculation window of the same analysis, the open row holding the
// value the series' window holds for it, its label clicked. Whatever the range's start and
// direction, the cells before it and the curves listed before it: where the open row's criterion
// turns (a two-sided power on either side of its null value, a power that peaks), the held value
// decides the side a root is sought on, in both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "model/DIMGLOB.h"
#include "support/MenuWalk.h"
#include "support/MultCompReference.h"
#include "ui/frmShowPar.h"

namespace seriescells {

// A number as the shortest decimal that reads back as it (a range's points are such decimals).
std::string Decimal(double x) {
    char text[64];
    for (int d = 0; d <= 15; ++d) {
        std::snprintf(text, sizeof text, "%.*f", d, x);
        if (std::strtod(text, nullptr) == x) return text;
    }
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// A Table as computed: its rows' texts, its roles, its points and cells.
struct SeriesTable {
    std::vector<std::string> texts;  // of every row, the open one holding the window's value
    int y = 0, x = 0, z = 0;
    std::string yLabel, xLabel;
    std::vector<double> xs;
    std::vector<std::string> curveTexts;
    std::vector<std::vector<double>> cells;  // [curve][point]
    bool valid = false;
    int lastRow = -1;  // the analysis's last row, computed or not
};

struct Cell {
    int k, c;
};

// How a series is set on its panel: the Y row by index (y) or label (yLabel), the X row by index
// (xRow) or label (x), the curve row by label (z), the range and the curves; -1 or empty: as the
// panel proposes. reversed: the range run from its upper end down; kind: Table or Graph.
struct Setting {
    int y = -1, xRow = -1;
    std::string yLabel, x, z, lo, hi, step, curves;
    // Other rows typed (label, text) before the roles are chosen; the Y row among them is held
    // at its text by an OK of the panel before it is made Y (the window holds what its OK
    // read).
    std::vector<std::pair<std::string, std::string>> rows;
    bool reversed = false;
    int kind = menuwalk::kTable;
};

}  // namespace seriescells

using seriescells::SeriesTable;

class SeriesCells : public MenuWalk {
  protected:
    static frmShowPar& parameters() { return platform::Instance<frmShowPar>(); }
    static int RowOfLabel(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (parameters().cbYXZPar[0].List(r) == label) return r;
        return -1;
    }
    static std::string LabelOfRow(int r) { return parameters().cbYXZPar[0].List(r); }
    // The panel's box of an other row.
    static platform::TextBox& Box(const std::string& label) {
        frmShowPar& p = parameters();
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (p.lblParLabel[k].Visible() &&
                platform::Replace(p.lblParLabel[k].Caption(), "&", "") == label)
                return p.txtParValue[k];
        ADD_FAILURE() << "no box " << label;
        return p.txtParValue[0];
    }

    using Setting = seriescells::Setting;

    // The series of the item opened afresh in a window of the kind, set as the setting says.
    SeriesTable Table(const Item& item, const Setting& set) {
        menuwalk::Options options;
        options.beforeConfirm = [&] {
            frmShowPar& p = parameters();
            const auto roles = [&] {
                if (!set.x.empty()) p.cbYXZPar[1].UserSelect(RowOfLabel(set.x));
                if (set.xRow >= 0) p.cbYXZPar[1].UserSelect(set.xRow);
                if (!set.z.empty()) p.cbYXZPar[2].UserSelect(RowOfLabel(set.z));
            };
            if (!set.rows.empty()) {
                roles();
                for (const auto& [label, text] : set.rows) TypeBox(Box(label), text);
                p.cmdOK.UserClick();
            }
            if (!set.yLabel.empty()) p.cbYXZPar[0].UserSelect(RowOfLabel(set.yLabel));
            if (set.y >= 0) p.cbYXZPar[0].UserSelect(set.y);
            roles();
            std::string lo = set.lo.empty() ? p.txtXminValue.Text() : set.lo;
            std::string hi = set.hi.empty() ? p.txtXmaxValue.Text() : set.hi;
            std::string step = set.step.empty() ? p.txtXstepValue.Text() : set.step;
            if (set.reversed) {
                std::swap(lo, hi);
                step = step.starts_with("-") ? step.substr(1) : "-" + step;
            }
            TypeBox(p.txtXminValue, lo);
            TypeBox(p.txtXmaxValue, hi);
            TypeBox(p.txtXstepValue, step);
            if (!set.curves.empty()) TypeBox(p.txtZValue, set.curves);
        };
        SeriesTable t;
        const menuwalk::Outcome out = Open(item, set.kind, options);
        t.lastRow = DIMGLOB.LastParPos;
        const frmShowPar* panel = frmShowPar::IfLoaded();
        if (!out.computed || !panel) return t;
        const frmShowPar& p = *panel;
        const DimGlob& g = DIMGLOB;
        t.valid = g.ResultValid;
        if (!t.valid) return t;
        t.y = g.CalcParPos;
        t.x = g.XParPos;
        t.z = g.ZParPos;
        t.texts.assign(static_cast<size_t>(g.LastParPos) + 1, "");
        t.texts[t.y] = g.ParValueText[g.ParId[t.y]];
        t.yLabel = LabelOfRow(t.y);
        t.xLabel = LabelOfRow(t.x);
        for (int k = 3; k <= g.LastParPos && k - 3 < frmShowPar::kBoxes; ++k)
            t.texts[g.ParOrder[k]] = p.txtParValue[k - 3].Text();
        const int n = static_cast<int>(g.RandBuf.size()) - 1;
        const int curvesN = static_cast<int>(g.ZValues.size()) - 1;
        for (int k = 1; k <= n; ++k) t.xs.push_back(g.RandBuf[k]);
        t.cells.assign(static_cast<size_t>(curvesN), {});
        for (int c = 1; c <= curvesN; ++c) {
            t.curveTexts.push_back(static_cast<size_t>(c) < g.CurveLabel.size()
                                       ? g.CurveLabel[c]
                                       : seriescells::Decimal(g.ZValues[c]));
            for (int k = 1; k <= n; ++k) t.cells[c - 1].push_back(g.RandBuf2(k, c));
        }
        return t;
    }

    // Cells of series of one item, to be compared with their Calculations.
    struct Check {
        SeriesTable t;
        std::vector<seriescells::Cell> cells;
        std::string what;
        std::string whyNone = {};  // what a Calculation without a value says (empty: unchecked)
    };

    // The cells as Calculations in one Calculation window of the item opened afresh: each cell's
    // text against the Calculation's. Returns the number of cells that differ.
    int Compare(const Item& item, const std::vector<Check>& checks) {
        Open(item, menuwalk::kCalculation);
        if (!frmCalc::Current()) return 0;
        // A row's tables asked for again are confirmed as they stand.
        const platform::ModalRunner previous = platform::SetModalRunner(
            [](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
        int differ = 0;
        for (const auto& [t, cells, what, whyNone] : checks) {
            for (size_t r = 0; r < t.texts.size(); ++r)
                if (!t.texts[r].empty() && Shown(static_cast<int>(r)) != t.texts[r])
                    TypeInto(static_cast<int>(r), t.texts[r]);
            for (const auto& [k, c] : cells) {
                TypeInto(t.x, seriescells::Decimal(t.xs[k]));
                TypeInto(t.z, t.curveTexts[c]);
                TypeInto(t.y, t.texts[t.y]);
                boxes.Clear();
                const std::string got = ComputeText(t.y);
                const double y = t.cells[c][k];
                const std::string want =
                    y >= DIMGNRL::kNoSolution ? "-" : platform::Format(y, DIMGNRL::ValueFormat(y));
                if (got == want &&
                    !(want == "-" && !whyNone.empty() && Joined(Prompts()) != whyNone))
                    continue;
                ++differ;
                ADD_FAILURE() << what << ": " << Label(t.x) << " " << seriescells::Decimal(t.xs[k])
                              << ", " << Label(t.z) << " " << t.curveTexts[c] << ", " << Label(t.y)
                              << " held " << t.texts[t.y] << ": Table " << want << ", Calculation "
                              << got << " " << Joined(Prompts());
            }
        }
        platform::SetModalRunner(previous);
        return differ;
    }
};

namespace seriescells {

// A cell of an example with the value a Calculation of it gives.
struct Expected {
    std::string x;
    int curve;  // from 0
    double value, tolerance;
};

struct Example {
    std::string path;
    seriescells::Setting set;
    std::vector<Expected> cells;
};

std::string Path(const char* family, const char* item) {
    return std::string(family) + " > " + item;
}

}  // namespace seriescells

// The series the Table and Graph windows showed on the root a cell before them or the curve before
// them ended on, or on the leftover of a failed search (the peak's position, the lower end of the
// search), where a Calculation of the cell takes the side of the value the window holds. Every
// cell of each equals its Calculation; the cells named hold the value on the held side.
TEST_F(SeriesCells, CellsAreCalculationsWhateverCameBefore) {
    using seriescells::Example;
    using seriescells::Path;
    std::vector<Example> examples;
    // Logistic regression, binary covariate, odds ratio 2, P(event at X1 = 0) 0.3, the share held
    // at 0.9 (two-sided 0.05): the power peaks in the share near 0.486 (at n 200) and reaches its
    // target on either side; the roots on the held side (R: uniroot of
    // pnorm((|d| - b z) / s) + pnorm((-|d| - b z) / s) - power, d = (p1 - p0) sqrt(n),
    // b^2 = pbar (1 - pbar) (1 / q + 1 / (1 - q)), s^2 = p0 (1 - p0) / (1 - q) + p1 (1 - p1) / q,
    // p1 the probability of odds 2 p0 / (1 - p0), pbar = (1 - q) p0 + q p1, z = qnorm(0.975)) at
    // n 300 for powers 0.4, 0.6, 0.7: 0.895281, 0.813955, 0.748817 (the others 0.085818,
    // 0.167204, 0.233430); at n 200 for 0.6: 0.659750 (the other 0.311808). Below some n 120 no
    // share gives the power (at 100 the largest power is 0.383): from 100 the series went on
    // along the lower roots. From 100, from 240, downwards, and as a Graph.
    {
        seriescells::Setting s;
        s.rows = {{"H1: Odds Ratio", "2"},
                  {"H1: Prob (Event at X1=0)", "0.3"},
                  {"Proportion of Sample with X1 = 1", "0.9"}};
        s.yLabel = "Proportion of Sample with X1 = 1";
        s.x = "Sample Size";
        s.z = "Power";
        s.lo = "100";
        s.hi = "400";
        s.step = "20";
        s.curves = "0.4 0.6 0.7";
        const std::vector<seriescells::Expected> at300 = {
            {"300", 0, 0.895281, 2e-6}, {"300", 1, 0.813955, 2e-6}, {"300", 2, 0.748817, 2e-6}};
        const std::string logistic =
            Path("Parametric Tests", "Logistic Regression > Binary covariate");
        examples.push_back({logistic, s, at300});
        s.reversed = true;
        examples.push_back({logistic, s, at300});
        s.reversed = false;
        s.lo = "240";
        s.kind = menuwalk::kGraph;
        examples.push_back({logistic, s, at300});
        s.kind = menuwalk::kTable;
        s.lo = "100";
        s.hi = "200";
        s.curves = "0.6";
        examples.push_back({logistic, s, {{"200", 0, 0.659750, 2e-6}}});
    }
    // Life table test, exponential: 100 per group, Hazard Rate 1 held 0.5, over the hazard ratio:
    // after ratios without a value the curve of power 0.5 went on along the upper roots (1.67 ...
    // 3.26) where each Calculation gives the lower ones (0.248 at 1.4 ... 0.0125 at 2.7).
    const std::string lifeTable = "Non-Parametric Tests > Life Table test (Mantel-Haenszel)";
    {
        seriescells::Setting s;
        s.rows = {{"Sample Size 1", "100"}};
        s.yLabel = "H1: Hazard Rate 1";
        s.x = "H1: Hazard Rate 2 / Hazard Rate 1";
        s.z = "Power";
        s.lo = "1.2";
        s.hi = "3";
        s.step = "0.1";
        s.curves = "0.5 0.7 0.8";
        examples.push_back({lifeTable + " > Exponential distribution",
                            s,
                            {{"1.4", 0, 0.248, 5e-4}, {"2.7", 0, 0.0125, 5e-5}}});
        s.lo = "0.5";
        s.hi = "1.6";
        examples.push_back({lifeTable + " > Exponential distribution", s, {}});
    }
    // Group-sequential log-rank conditional power: the ratio over the conditional power, curves of
    // levels; the curve 0.1 started from where the curve 0.05 ended (0.0065 at 0.7) where its
    // Calculation with the window's 0.5 gives 0.41165, as the curve 0.1 alone does.
    {
        seriescells::Setting s;
        s.yLabel = "H1: Hazard Ratio";
        s.x = "Conditional Power";
        s.z = "Significance Level";
        s.lo = "0.7";
        s.hi = "0.9";
        s.step = "0.02";
        s.curves = "0.001 0.05 0.1";
        const std::string conditional =
            Path("Group Sequential Tests", "Logrank test > Conditional Power");
        examples.push_back({conditional, s, {{"0.7", 2, 0.41165, 6e-6}}});
        s.curves = "0.1";
        examples.push_back({conditional, s, {{"0.7", 0, 0.41165, 6e-6}}});
    }
    // Curves that started from the curve before: the life table's gamma scale ratio (0.4420 where
    // 2.4925), the two-sample Poisson hazard rate (84.3 where 0.01186), Lin's concordance's H0
    // correlation ("-" where 0.4048), each over the panel's own range and curves.
    {
        seriescells::Setting s;
        s.yLabel = "H1: Scale 2 / Scale 1";
        s.x = "H1: Scale 1";
        examples.push_back({lifeTable + " > Gamma distribution", s, {{"2.2", 1, 2.4925, 6e-5}}});
        s = {};
        s.yLabel = "H1: Hazard Rate 1";
        examples.push_back(
            {"Distribution Parameters > Poisson Distribution > hazard rate > Test > 2 samples",
             s,
             {{"-0.2", 1, 0.01186, 5e-6}}});
        s.yLabel = "H0: Correlation Coefficient";
        examples.push_back(
            {Path("Non-Parametric Tests", "Reliability test > Lin's Concordance Coefficient"),
             s,
             {{"0.2", 1, 0.4048, 6e-5}}});
    }
    // The log-rank survival proportion over the power, level 0.001 (0.2299 where 0.4839 at power
    // 0.1253): Schoenfeld's power with 30 + 30, drop-outs 0.3, S2 = S1 + 0.3 falls and rises again
    // in S1, reaching 0.1253 at both (R: uniroot of pnorm(|d| - z) + pnorm(-|d| - z) - 0.1253,
    // d = log(log(S2) / log(S1)) sqrt(D / 4), D = 60 (1 - 0.3) (1 - (S1 + S2) / 2),
    // z = qnorm(1 - 0.001 / 2): 0.229987 and 0.483845); the held 0.5 lies on the rising side.
    // And the hazard difference test's median ratio over its null difference, after a failed
    // search left its lower end 1e-05 in the row (0.0368 where 0.2676 at -1.02, 0.001).
    {
        seriescells::Setting s;
        s.yLabel = "H1: Survival Proportion 1";
        s.x = "Power";
        s.lo = "0.07";
        s.hi = "0.9";
        s.step = "0.0553";
        examples.push_back({Path("Non-Parametric Tests",
                                 "Log-rank test > Non-Parametric Approach > Proportional Hazards "
                                 "(Schoenfeld)"),
                            s,
                            {{"0.1253", 0, 0.483845, 1e-5}}});
        s = {};
        s.yLabel = "H1: Median 2 / Median 1";
        s.x = "H0: Median 2 - Median 1";
        s.lo = "-1.5";
        s.hi = "0.3";
        s.step = "0.12";
        examples.push_back({Path("Parametric Tests",
                                 "Exponential Survival (MLE) > Hazard Difference test (Lachin - "
                                 "Foulkes)"),
                            s,
                            {{"-1.02", 0, 0.2676, 6e-5}}});
    }

    // Cohen's kappa, the second proportion held beyond the differences the kappas allow (above
    // 0.25 at Proportion 1 0.5 the H1 kappa 0.5 exceeds what the margins allow): every cell is
    // walked from the nearest allowed end, as its Calculation is. At 30 subjects and power 0.193
    // the roots are +-0.1000291 (R, the Fleiss, Cohen and Everitt variance of kappa and uniroot).
    {
        seriescells::Setting s;
        s.rows = {{"Proportion 2 - Proportion 1", "0.3"}};
        s.yLabel = "Proportion 2 - Proportion 1";
        s.x = "Number of Subjects";
        s.z = "Power";
        s.lo = "20";
        s.hi = "40";
        s.step = "10";
        s.curves = "0.193 0.3";
        const std::string kappa =
            Path("Non-Parametric Tests", "Reliability test > Cohen's Kappa > Dichotomous Rating");
        examples.push_back({kappa, s, {{"30", 0, 0.1000291, 2e-6}}});
        s.rows = {{"Proportion 2 - Proportion 1", "0.45"}};
        s.kind = menuwalk::kGraph;
        examples.push_back({kappa, s, {{"30", 0, 0.1000291, 2e-6}}});
    }

    for (const Example& e : examples) {
        const std::string what = e.path + ", " + e.set.yLabel + " from " + e.set.lo +
                                 (e.set.reversed ? " down" : "") + " (" + e.set.curves + ")" +
                                 (e.set.kind == menuwalk::kGraph ? ", Graph" : "");
        SCOPED_TRACE(what);
        const SeriesTable t = Table(ItemAt(e.path), e.set);
        ASSERT_TRUE(t.valid);
        for (const seriescells::Expected& want : e.cells) {
            int k = 0;
            while (k < static_cast<int>(t.xs.size()) && seriescells::Decimal(t.xs[k]) != want.x)
                ++k;
            ASSERT_LT(k, static_cast<int>(t.xs.size())) << want.x;
            EXPECT_NEAR(t.cells[want.curve][k], want.value, want.tolerance)
                << "at " << want.x << ", curve " << t.curveTexts[want.curve];
        }
        std::vector<seriescells::Cell> cells;
        for (int c = 0; c < static_cast<int>(t.cells.size()); ++c)
            for (int k = 0; k < static_cast<int>(t.xs.size()); ++k) cells.push_back({k, c});
        EXPECT_EQ(Compare(ItemAt(e.path), {{t, cells, what}}), 0);
    }
}

// Every item with a Table, each of its rows as Y, over the range and curves the panel proposes:
// every other one with the X row it proposes, run upwards, the others with the row after the Y
// row as X, run downwards (an instrumented program takes every Stride()-th item). The cells
// sampled are those a leftover would reach: each curve's first (after the curve before it), each
// cell after a cell without a value, and the middle and last. (Some 2 s in Release; every cell of
// every such Table, both ways and with every X row, some 435,000 cells, agree as well, in a
// minute.)
TEST_F(SeriesCells, EveryTablesCellsAreTheirCalculations) {
    int tables = 0, compared = 0, items = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kTable) || items++ % menuwalk::Stride() != 0) continue;
        int last = 0;
        std::vector<Check> checks;
        for (int y = 0; y <= last; ++y) {
            const bool other = n++ % 2 == 1;
            seriescells::Setting set;
            set.y = y;
            if (other) {
                set.xRow = (y + 1) % (last + 1);
                set.reversed = true;
            }
            const SeriesTable t = Table(item, set);
            last = std::max(last, t.lastRow);
            if (!t.valid || (other && t.x != set.xRow)) continue;
            std::vector<seriescells::Cell> cells;
            const int points = static_cast<int>(t.xs.size());
            for (int c = 0; c < static_cast<int>(t.cells.size()); ++c)
                for (int k = 0; k < points; ++k)
                    if (k == 0 || k == points / 2 || k == points - 1 ||
                        t.cells[c][k - 1] >= DIMGNRL::kNoSolution)
                        cells.push_back({k, c});
            ++tables;
            compared += static_cast<int>(cells.size());
            checks.push_back({t, cells,
                              item.path + ", Y " + t.yLabel + ", X " + t.xLabel +
                                  (set.reversed ? " downwards" : "")});
        }
        if (!checks.empty()) Compare(item, checks);
    }
    EXPECT_GT(tables, 800 / menuwalk::Stride());
    EXPECT_GT(compared, 10000 / menuwalk::Stride());
}

// Comparison With a Control, "Sample Size k / Sample Size 1" over the width, the panel's range and
// curves widened to 100 x 5 (0.8 to 1.196 by 0.004, levels 0.9 0.92 0.95 0.97 0.99; probability
// 0.8, SD 0.3, 5 groups, 30 in group 1, the method as its choice window opens: Bonferroni). The
// probability rises with the ratio and with the width: at each level, from a width on, it exceeds
// 0.8 already at the least ratio the rows take (3 / 30), and there a cell has no value (159
// cells); before it every cell has one of at least 0.1. Reference: the probability from its
// definition (support/MultCompReference.h) at the ratio 0.1 either side of each curve's edge. The
// same cells in the Graph; the Calculation of such a cell says why in the words of the normal-means
// windows (level 0.1, power 0.5, which a second group of 3 still exceeds), and the cells either
// side of the edge are their Calculations. (Each cell without a value ran three searches in vain
// over laws of the statistic, some 30 ms, and its Calculation said "Can't Be Calculated.", or that
// the probability did not depend on the ratio.)
TEST_F(SeriesCells, CellsBelowTheLeastRatioHaveNoValue) {
    const std::string control =
        "Multiple Comparisons > ANOVA, Confidence Intervals > Comparison With a Control";
    seriescells::Setting s;
    s.yLabel = "Sample Size k / Sample Size 1";
    s.x = "Width of Interval (w)";
    s.z = "Confidence Level";
    s.lo = "0.8";
    s.hi = "1.196";
    s.step = "0.004";
    s.curves = "0.9 0.92 0.95 0.97 0.99";
    const SeriesTable t = Table(ItemAt(control), s);
    ASSERT_TRUE(t.valid);
    ASSERT_EQ(t.xs.size(), 100U);
    ASSERT_EQ(t.cells.size(), 5U);
    for (const auto& [label, text] :
         std::vector<std::pair<std::string, std::string>>{{"Prob (Coverage and Width < w)", "0.8"},
                                                          {"Standard Deviation", "0.3"},
                                                          {"No of A-factor Levels", "5"},
                                                          {"Sample Size 1", "30"}})
        ASSERT_EQ(t.texts[RowOfLabel(label)], text) << label;
    const auto probabilityAtLeastRatio = [](double level, double w) {
        return testsupport::multcomp::CoverageAndWidthAtLevel(0, true, level, w, 0.3, 5, 30, 0.1);
    };
    const int n = static_cast<int>(t.xs.size());
    int none = 0;
    std::vector<seriescells::Cell> cells;
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(t.curveTexts[c]);
        const double level = platform::Val(t.curveTexts[c]);
        int edge = 0;
        while (edge < n && t.cells[c][edge] < DIMGNRL::kNoSolution) ++edge;
        for (int k = 0; k < n; ++k) {
            if (k < edge) {
                EXPECT_GE(t.cells[c][k], 0.1) << t.xs[k];
            } else {
                EXPECT_GE(t.cells[c][k], DIMGNRL::kNoSolution) << t.xs[k];
                cells.push_back({k, c});
            }
        }
        if (edge > 0) {
            EXPECT_LT(probabilityAtLeastRatio(level, t.xs[edge - 1]), 0.8) << t.xs[edge - 1];
            cells.push_back({edge - 1, c});
        }
        if (edge < n) {
            EXPECT_GT(probabilityAtLeastRatio(level, t.xs[edge]), 0.8) << t.xs[edge];
        }
        none += n - edge;
    }
    EXPECT_EQ(none, 159);
    s.kind = menuwalk::kGraph;
    EXPECT_EQ(Table(ItemAt(control), s).cells, t.cells);

    // The normal-means window's words for a second group that would be smaller than 3.
    const std::string normal =
        "Distribution Parameters > Normal Distribution > mean (std.dev. known) > Test > 2 samples";
    const std::string normalRow = "Sample Size 2 / Sample Size 1";
    Open(ItemAt(normal), menuwalk::kCalculation);
    int ratio = 0;
    while (ratio < DIMGLOB.LastParPos && Label(ratio) != normalRow) ++ratio;
    TypeRows({{0, "0.1"}, {1, "0.5"}});
    boxes.Clear();
    ASSERT_EQ(ComputeText(ratio), "-");
    const std::vector<std::string> said = Prompts();
    ASSERT_EQ(said.size(), 1U);
    ASSERT_EQ(said[0].find(normalRow + " Can't Be Calculated Because"), 0U) << said[0];
    const std::string why = s.yLabel + said[0].substr(normalRow.size());
    EXPECT_EQ(Compare(ItemAt(control), {{t, cells, control, why}}), 0);
}
