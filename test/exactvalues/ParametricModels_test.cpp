// Shown results of the tests of proportions, contingency tables, goodness of fit and exponential
// survival against exact values (the shared fixture says how), with the options a user sets on
// the panel, the grids a user fills and the distributions a user chooses.

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ExactValuesFixture.h"
#include "ui/frmShiftModel.h"

namespace {

using exactvalues::ExactValues;
using exactvalues::ShowsRounded;

// What is set on the options panel before its OK, besides the sidedness.
struct PanelChoice {
    std::vector<int> boxes = {};                  // check boxes clicked, by position
    std::vector<std::pair<int, int>> forms = {};  // option group, button clicked
    bool leftTail = false;
    int samples = 0;  // 0: as the panel offers
};

// One answer of the distribution dialog: the option at a position, its two parameters.
struct DistrChoice {
    int position;
    const char* first;
    const char* second;
};

struct PanelCase {
    const char* path;
    int tails;
    PanelChoice panel;
    std::vector<std::pair<int, std::string>> rows;  // typed: row, text
    int open;                                       // the row solved
    double exact;
    const char* reference;
    int gridRow = -1;                       // double-clicked to fill the grids (none: -1)
    std::vector<DistrChoice> choices = {};  // the dialogs, in the order they open
    std::vector<menuwalk::CellTexts> grids = {};
};

class ParametricModels : public ExactValues {
  protected:
    static std::function<void(platform::Form&)> Answer(const DistrChoice& c) {
        return [c](platform::Form& form) {
            auto& dialog = static_cast<frmShiftModel&>(form);
            dialog.OptDistribution[c.position].UserClick();
            dialog.txtDistrPar[0].SetText(c.first);
            dialog.txtDistrPar[1].SetText(c.second);
            dialog.cmdOK.UserClick();
        };
    }

    // Each case in a new Calculation window: its panel set, its rows typed, its grids filled (the
    // distributions chosen first), its open row solved by a click on its label (the distributions
    // chosen then, when no grid asked for them).
    void ExpectShown(std::span<const PanelCase> cases) {
        for (const PanelCase& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
            menuwalk::Options options;
            options.beforeAccept = [&c] {
                frmShowSmp& p = panel();
                if (c.panel.samples > 0) p.optSamples[c.panel.samples - 1].UserClick();
                p.optTails[c.tails - 1].UserClick();
                if (c.panel.leftTail) p.chkLeftTail.UserClick();
                for (const int box : c.panel.boxes) p.chkCheck[box].UserClick();
                for (const auto& [group, button] : c.panel.forms)
                    p.optIntPar(group)[button].UserClick();
            };
            const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
            ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
            for (const auto& [row, text] : c.rows) TypeInto(row, text);
            platform::ModalScript script;
            for (const DistrChoice& d : c.choices) script.Then(Answer(d));
            for (const menuwalk::CellTexts& g : c.grids) script.Then(Fill(g));
            if (c.gridRow >= 0) {
                window().txtParValue[c.gridRow].UserDblClick();
                ASSERT_EQ(script.Shown().size(), c.choices.size() + c.grids.size());
            }
            EXPECT_TRUE(ShowsRounded(ComputeText(c.open), c.exact));
            EXPECT_EQ(script.Shown().size(), c.choices.size() + c.grids.size());
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
};

// clang-format off

// McNemar: d = p2 - p1, ps = p10 + p01, p10 = (ps - d)/2, p01 = (ps + d)/2, b = sqrt(ps/n);
// first order s = sqrt(4 n p01 p10 / ps)/n, second order s = sqrt(n (ps^2 - d^2 (ps + 3)/4)/ps)/n;
// two-sided mc(d, ps, n, a) = pnorm((d - qnorm(1 - a/2) b)/s) + 1 - pnorm((d + qnorm(1 - a/2) b)/s).
// Exact: sum over k of dbinom(k, n, ps) times the power of the binomial test of k discordant pairs
// against 1/2 at theta = p01/ps, at every k.
const PanelCase kMcNemarCases[] = {
    {"Parametric Tests > McNemar test", 2, {}, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "30"}}, 1,
     0.675367192586, "mc(0.3, 0.5, 30, 0.05), first order"},
    {"Parametric Tests > McNemar test", 2, {.boxes = {0}}, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "30"}}, 1,
     0.669883316483, "mc(0.3, 0.5, 30, 0.05), second order"},
    {"Parametric Tests > McNemar test", 1, {.boxes = {2}}, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "30"}}, 1,
     0.71421712485,
     "sum(sapply(1:30, function(k) dbinom(k, 30, 0.5) * (1 - pbinom(qbinom(0.95, k, 0.5), k, 0.8))))"},
    {"Parametric Tests > McNemar test", 2, {.boxes = {2}}, {{0, "0.05"}, {2, "0.05"}, {3, "0.5"}, {4, "1200"}}, 1,
     0.674204130459, "exact power, 1200 pairs: the binomial test at every number of discordant pairs (a "
     "normal form from 200 discordant pairs with normal weights gave 0.673792)"},
    {"Parametric Tests > McNemar test", 2, {}, {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "0.4"}}, 4,
     72.2980262819, "uniroot(function(n) mc(0.2, 0.4, n, 0.05) - 0.8, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > McNemar test", 1, {}, {{0, "0.05"}, {1, "0.9"}, {2, "0.1"}, {3, "0.3"}}, 4,
     244.207447706,
     "uniroot(function(n) pnorm((0.1 - qnorm(0.95) sqrt(0.3/n)) / (sqrt(4 n 0.2 0.1 / 0.3)/n)) - 0.9, "
     "c(5, 1000))$root"},
    // p1 0.5, p2 0.6, p11 0.4: ps = 0.3, d = 0.1.
    {"Parametric Tests > McNemar test", 2, {.forms = {{0, 0}, {1, 0}}},
     {{0, "0.05"}, {2, "0.5"}, {3, "0.6"}, {4, "0.4"}, {5, "200"}}, 1, 0.745295852495, "mc(0.1, 0.3, 200, 0.05)"},
    // The exact power is not monotone in n: the smallest number of pairs that reaches the power.
    {"Parametric Tests > McNemar test", 1, {.boxes = {2}}, {{0, "0.05"}, {1, "0.8"}, {2, "0.15"}, {3, "0.4"}}, 4,
     118, "exact power 0.797244 with 117 pairs, 0.800558 with 118"},
    {"Parametric Tests > McNemar test", 2, {}, {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {4, "80"}}, 3,
     0.436372802523, "uniroot(function(ps) mc(0.2, ps, 80, 0.05) - 0.8, c(0.2001, 0.99999))$root"},
};

// Paired proportions, restricted maximum likelihood: p~10 = (-T + sqrt(T^2 - 8U))/4 with
// T = (2 - d)(d0 + 1) - 2(p10 + 1), U = -p10 d0 (1 - d0); SE0 = sqrt((2 p~10 + d0 - d0^2)/n),
// SE1 = sqrt((ps - d^2)/n); two-sided pp(d0, d, ps, n) = pnorm((|d - d0| - z SE0)/SE1) +
// 1 - pnorm((|d - d0| + z SE0)/SE1), z = qnorm(0.975). Unrestricted: SE0 = SE1. Continuity m = 0.5/n:
// pnorm((|d - d0| - m - z SE0)/SE1) + pnorm((-|d - d0| - m - z SE0)/SE1). Two one-sided tests: pnorm((d - dL - z bL)/SE1) + pnorm((dU - d - z bU)/SE1) - 1,
// z = qnorm(0.95), bL and bU the restricted SE0 at dL and dU.
const PanelCase kPairedCases[] = {
    {"Parametric Tests > Paired Proportions test", 2, {}, {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {5, "30"}}, 1,
     0.656077643712, "pp(0, 0.3, 0.5, 30): pnorm((0.3 - z sqrt(0.5/30))/sqrt(0.41/30)) + ..."},
    {"Parametric Tests > Paired Proportions test", 2, {.boxes = {1}},
     {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {5, "30"}}, 1, 0.727822910325, "pp, SE0 = SE1 = sqrt(0.41/30)"},
    {"Parametric Tests > Paired Proportions test", 2, {.boxes = {0}},
     {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {5, "30"}}, 1, 0.602264767663, "pp with the continuity term m = 0.5/30"},
    {"Parametric Tests > Paired Proportions test", 1, {}, {{0, "0.05"}, {2, "0.1"}, {3, "0.3"}, {4, "0.5"}, {5, "30"}}, 1,
     0.481688265878, "pnorm((0.2 - qnorm(0.95) SE0)/SE1), p~10 at d0 = 0.1"},
    {"Parametric Tests > Paired Proportions test", 2, {}, {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.2"}, {4, "0.4"}}, 5,
     76.0874230589, "uniroot(function(n) pp(0, 0.2, 0.4, n) - 0.8, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > Paired Proportions test", 3, {},
     {{0, "0.05"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}, {6, "300"}}, 1, 0.788861516485,
     "two one-sided tests at -0.1 and 0.1, d 0.02, ps 0.3, 300 pairs"},
    {"Parametric Tests > Paired Proportions test", 3, {.boxes = {1}},
     {{0, "0.05"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}, {6, "300"}}, 1, 0.796685668692,
     "the same with bL = bU = SE1 = sqrt((0.3 - 0.02^2)/300)"},
};

// Fisher's exact test: the sum over the totals m of the probabilities dbinom(x1, n1, p1)
// dbinom(x2, n2, p2) of the tables whose cumulative conditional probability (dhyper) in the tail
// does not exceed the level (each tail at half of it two-sided); above 50 a group the arc-sine
// normal form.
const PanelCase kFisherCases[] = {
    {"Parametric Tests > Fisher's Exact test", 1, {}, {{0, "0.05"}, {2, "0.5"}, {3, "0.3"}, {4, "30"}, {5, "1"}}, 1,
     0.712401057883, "exact, p 0.5 and 0.8, 30 and 30, one-sided"},
    {"Parametric Tests > Fisher's Exact test", 2, {}, {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.3"}, {5, "1"}}, 4,
     44, "exact power 0.795762 with 43 a group, 0.802090 with 44"},
    // The power steps up where a table enters the rejection region: at twice a cumulative
    // conditional tail, sum(dhyper(0:x, 30, 30, m)) = 0.0235111630, the power 0.577227 becomes
    // 0.596443. The step 0.04702232595 is shown on the side that reaches the power: 0.04703.
    {"Parametric Tests > Fisher's Exact test", 2, {}, {{1, "0.59644"}, {2, "0.5"}, {3, "0.3"}, {4, "30"}, {5, "1"}}, 0,
     0.04703, "2 * (the lower tail of the conditional distribution of that table), shown above it"},
    {"Parametric Tests > Fisher's Exact test", 2, {.forms = {{1, 0}}},
     {{0, "0.05"}, {2, "0.2"}, {3, "0.4"}, {4, "12"}, {5, "20"}}, 1, 0.483712843483, "exact, p 0.2 and 0.6, 12 and 20"},
    {"Parametric Tests > Fisher's Exact test", 2, {}, {{0, "0.05"}, {2, "0.3"}, {3, "0.2"}, {4, "50"}, {5, "0.8"}}, 1,
     0.400844796102, "exact, p 0.3 and 0.5, 50 and 40"},
    {"Parametric Tests > Fisher's Exact test", 2, {}, {{0, "0.05"}, {2, "0.3"}, {3, "0.2"}, {4, "60"}, {5, "1"}}, 1,
     0.542353900058, "exact, p 0.3 and 0.5, 60 and 60: the enumeration with exact rational conditional tails"},
    {"Parametric Tests > Fisher's Exact test", 2, {}, {{0, "0.05"}, {2, "0.3"}, {3, "0.05"}, {4, "1100"}, {5, "1"}}, 1,
     0.707225372373,
     "above 1000 a group, d <- asin(sqrt(0.35)) - asin(sqrt(0.3)); s <- sqrt(1/2200); "
     "pnorm(d/s - qnorm(0.975)) + pnorm(-d/s - qnorm(0.975))"},
    {"Parametric Tests > Fisher's Exact test", 2, {.boxes = {0}, .forms = {{0, 2}}},
     {{0, "0.05"}, {2, "0.5"}, {3, "3"}, {4, "20"}, {5, "1.5"}}, 1, 0.346833727092,
     "exact, odds 0.5 and 1.5: p 1/3 and 0.6, 20 and 30"},
};

// Chi-square test of two proportions: d = p2 - p1, SE0 pooled, SE1 unpooled, continuity
// m = (1/n1 + 1/n2)/2; two-sided pnorm((|d| - m - z SE0)/SE1) + pnorm((-|d| - m - z SE0)/SE1).
const PanelCase kTwoProportionCases[] = {
    {"Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions", 2, {.boxes = {0}},
     {{0, "0.05"}, {2, "0.5"}, {3, "0.3"}, {4, "30"}, {5, "1"}}, 1, 0.585639264024,
     "pnorm((0.3 - 1/30 - qnorm(0.975) sqrt(2/30 0.65 0.35))/sqrt((0.25 + 0.16)/30)) + "
     "pnorm((-0.3 - 1/30 - qnorm(0.975) sqrt(2/30 0.65 0.35))/sqrt((0.25 + 0.16)/30))"},
    {"Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "0.15"}, {5, "1"}}, 4, 162.334071478,
     "uniroot of the power of p 0.3 and 0.45, n and n, minus 0.8"},
    {"Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions", 2, {.boxes = {0}},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "0.15"}, {5, "2"}}, 4, 132.606230874,
     "the same, n and 2n, continuity (1/n + 1/(2n))/2"},
    {"Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions", 2, {.boxes = {1}},
     {{0, "0.05"}, {2, "1"}, {3, "1.5"}, {4, "100"}, {5, "1"}}, 1, 0.294466097028, "odds 1 and 1.5: p 0.5 and 0.6"},
    {"Parametric Tests > Chi-square test > 2 x 2 table, Two Proportions", 1,
     {.forms = {{0, 0}, {1, 0}}, .leftTail = true}, {{0, "0.05"}, {2, "0.4"}, {3, "0.25"}, {4, "80"}, {5, "60"}}, 1,
     0.587683308258, "1 - pnorm((-0.15 + qnorm(0.95) SE0)/SE1), p 0.4 and 0.25, 80 and 60"},
};

// Noncentral chi-square: 1 - pchisq(qchisq(1 - a, df), df, ncp).
const PanelCase kChiSquareTableCases[] = {
    {"Parametric Tests > Stuart-Maxwell test", 2, {}, {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "5"}}, 4,
     180.456780944,
     "uniroot(function(n) 1 - pchisq(qchisq(0.95, 10), 10, ncp = 0.09 * n) - 0.8, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > Stuart-Maxwell test", 2, {}, {{0, "0.01"}, {2, "0.2"}, {3, "3"}, {4, "100"}}, 1,
     0.163853339982, "1 - pchisq(qchisq(0.99, 3), 3, ncp = 4)"},
    {"Parametric Tests > Stuart-Maxwell test", 2, {}, {{0, "0.05"}, {1, "0.5"}, {2, "0.3"}, {4, "60"}}, 3,
     2.80080237433, "uniroot(function(C) 1 - pchisq(qchisq(0.95, C (C - 1)/2), C (C - 1)/2, ncp = 5.4) - 0.5, c(2, 10))$root"},
    // w^2 = 0.05^2/0.1 + 0.03^2/0.15 + 0.02^2/0.18.
    {"Parametric Tests > Stuart-Maxwell test", 2, {}, {{0, "0.05"}, {3, "3"}, {4, "100"}}, 1, 0.289288631725,
     "1 - pchisq(qchisq(0.95, 3), 3, ncp = 100 * (0.025 + 0.006 + 0.0022222222222))", 2, {},
     {{{"0.2", "0.1", "0.05"}, {"0.05", "0.2", "0.1"}, {"0.02", "0.08", "0.2"}}}},
    {"Parametric Tests > Chi-square test > 1 x C table, Goodness Of Fit", 2, {},
     {{0, "0.05"}, {1, "0.9"}, {2, "0.12"}, {3, "4"}}, 4, 118.095727537,
     "uniroot(function(n) 1 - pchisq(qchisq(0.95, 3), 3, ncp = 0.12 * n) - 0.9, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > Chi-square test > 1 x C table, Goodness Of Fit", 2, {}, {{0, "0.05"}, {3, "4"}, {4, "100"}}, 1,
     0.84022707517, "1 - pchisq(qchisq(0.95, 3), 3, ncp = 100 * 0.12)", 2, {},
     {{{"0.25", "0.25", "0.25", "0.25"}, {"0.4", "0.2", "0.2", "0.2"}}}},
    {"Parametric Tests > Goodness of Fit test > Chi-square test > Discrete Distribution", 2, {},
     {{0, "0.01"}, {3, "3"}, {4, "150"}}, 1, 0.354352120075,
     "1 - pchisq(qchisq(0.99, 2), 2, ncp = 150 * (0.01/0.5 + 0.0025/0.3 + 0.0025/0.2))", 2, {},
     {{{"0.5", "0.3", "0.2"}, {"0.4", "0.35", "0.25"}}}},
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "4"}, {4, "3"}, {6, "1"}}, 5, 113.53571764,
     "uniroot(function(n) 1 - pchisq(qchisq(0.95, 6), 6, ncp = 0.04 * 3 * n) - 0.8, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2, {.forms = {{0, 1}}},
     {{0, "0.05"}, {2, "0.2"}, {3, "4"}, {4, "3"}, {5, "20"}, {6, "2"}}, 1, 0.153802652215,
     "1 - pchisq(qchisq(0.95, 6), 6, ncp = 0.04 * 4 * 20 * 40 / 60)"},
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2, {.forms = {{0, 2}}},
     {{0, "0.05"}, {2, "0.2"}, {3, "4"}, {4, "4"}, {5, "20"}, {6, "2"}}, 1, 0.16027380449,
     "1 - pchisq(qchisq(0.95, 9), 9, ncp = 0.04 * 4 * 20 * 3 * 40 / 140)"},
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2, {.forms = {{0, 2}}},
     {{0, "0.05"}, {2, "0.2"}, {3, "4"}, {4, "4"}, {5, "40"}, {6, "0.5"}}, 1, 0.151420647367,
     "1 - pchisq(qchisq(0.95, 9), 9, ncp = 0.04 * 4 * 20 * (2 * 20 + 40) / 100)"},
    // Groups of 40, 60 and 60: P = colSums(w * X)/160, ncp = sum(w (X - P)^2 / P).
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2, {.forms = {{1, 2}}},
     {{0, "0.05"}, {3, "3"}, {4, "3"}, {5, "40"}, {6, "1.5"}}, 1, 0.443587635252,
     "1 - pchisq(qchisq(0.95, 4), 4, ncp = sum(w * t(t(X) - P)^2 / rep(P, each = 3)))", 2, {},
     {{{"0.2", "0.3", "0.5"}, {"0.3", "0.3", "0.4"}, {"0.4", "0.3", "0.3"}}}},
    {"Parametric Tests > Chi-square test > R x C table, Independence", 2, {},
     {{0, "0.05"}, {3, "2"}, {4, "3"}, {5, "100"}}, 1, 0.731622196222,
     "E <- outer(rowSums(Q), colSums(Q)); 1 - pchisq(qchisq(0.95, 2), 2, ncp = 100 * sum((Q - E)^2 / E))", 2, {},
     {{{"0.1", "0.2", "0.15"}, {"0.2", "0.1", "0.25"}}}},
    {"Parametric Tests > Chi-square test > R x C table, Independence", 2, {},
     {{1, "0.8"}, {2, "0.15"}, {3, "3"}, {4, "4"}, {5, "100"}}, 0, 0.033380650851,
     "uniroot(function(a) 1 - pchisq(qchisq(1 - a, 6), 6, ncp = 15) - 0.8, c(1e-6, 0.9), tol = 1e-14)$root"},
};

// Mantel-Haenszel: b = sqrt(S0/N), s = sqrt(S1/N); Cochran-Armitage: b = sqrt(pbar (1 - pbar) VL/N),
// s = sqrt(VT/N), continuity half the spacing of equally spaced levels over N.
const PanelCase kStratifiedTrendCases[] = {
    {"Parametric Tests > Mantel-Haenszel test", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.05"}, {3, "0.0625"}, {4, "0.0625"}, {5, "4"}}, 6, 196.221512733,
     "uniroot(function(N) pnorm(0.05 / sqrt(0.0625/N) - qnorm(0.975)) + pnorm(-0.05 / sqrt(0.0625/N) - qnorm(0.975)) "
     "- 0.8, c(5, 1000), tol = 1e-14)$root"},
    {"Parametric Tests > Mantel-Haenszel test", 1, {.boxes = {0}},
     {{0, "0.05"}, {2, "0.05"}, {3, "0.0625"}, {4, "0.05"}, {5, "4"}, {6, "100"}}, 1, 0.568854641604,
     "pnorm((0.05 - 0.005 - qnorm(0.95) * 0.025) / sqrt(0.05/100))"},
    {"Parametric Tests > Mantel-Haenszel test", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.05"}, {4, "0.0625"}, {5, "4"}, {6, "300"}}, 3, 0.111894394869,
     "uniroot(function(S0) pnorm((0.05 - qnorm(0.975) sqrt(S0/300)) / sqrt(0.0625/300)) + ... - 0.8, "
     "c(1e-5, 0.9))$root"},
    // Odds ratios 2, 1.5, 3 on p1 0.2, 0.3, 0.4; shares 0.3, 0.3, 0.4; size ratios 1, 2, 0.5.
    {"Parametric Tests > Mantel-Haenszel test", 2, {.boxes = {1}}, {{0, "0.05"}, {5, "3"}, {6, "200"}}, 1,
     0.697379754654,
     "q <- 1/(r + 1); D <- sum(q f (1 - q) (p2 - p1)), S0 and S1 of the strata; "
     "pnorm(D/sqrt(S1/200) - qnorm(0.975) sqrt(S0/S1)) + ...", 2, {},
     {{{"0.2", "0.3", "0.4"}, {"2", "1.5", "3"}, {"0.3", "0.3", "0.4"}, {"1", "2", "0.5"}}}},
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0.05"}, {3, "0.3"}, {4, "0.25"}, {5, "0.05"}, {6, "2"}}, 7, 162.448240396,
     "uniroot(function(N) pnorm((0.05 - qnorm(0.975) sqrt(0.21 * 0.25/N)) / sqrt(0.05/N)) + ... - 0.8, "
     "c(5, 1000))$root"},
    {"Parametric Tests > Cochran-Armitage Trend test", 1, {},
     {{0, "0.05"}, {2, "0.05"}, {3, "0.3"}, {4, "0.25"}, {5, "0.05"}, {6, "2"}, {7, "100"}}, 1, 0.709044182017,
     "pnorm((0.05 - qnorm(0.95) sqrt(0.21 * 0.25/100)) / sqrt(0.05/100))"},
    // Levels 0 to 4 a step of 1 apart: T 0.2, pbar 0.3, VL 2, VT 0.352, continuity 0.5/100.
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {}, {{0, "0.05"}, {6, "5"}, {7, "100"}}, 1,
     0.874060964659,
     "pnorm((0.2 - 0.005 - qnorm(0.975) sqrt(0.21 * 2/100)) / sqrt(0.352/100)) + "
     "pnorm((-0.2 - 0.005 - qnorm(0.975) sqrt(0.21 * 2/100)) / sqrt(0.352/100))", 2, {},
     {{{"0.1", "0.2", "0.3", "0.4", "0.5"}, {"0", "1", "2", "3", "4"}, {"0.2", "0.2", "0.2", "0.2", "0.2"}}}},
    // Levels 1, 2, 4: no continuity term. T 0.0975, pbar 0.225, VL 1.65, VT 0.2638125.
    {"Parametric Tests > Cochran-Armitage Trend test", 1, {}, {{0, "0.05"}, {6, "3"}, {7, "80"}}, 1,
     0.492059802542, "pnorm((0.0975 - qnorm(0.95) sqrt(0.225 * 0.775 * 1.65/80)) / sqrt(0.2638125/80))", 2, {},
     {{{"0.1", "0.25", "0.3"}, {"1", "2", "4"}, {"0.3", "0.3", "0.4"}}}},
    // Six levels equally spaced as typed (0, 0.3, ..., 1.5, whose gaps differ in their last bits as
    // doubles and as singles; and steps of 0.1, 0.7 and 1.1): continuity step/2/N, the same power
    // for every step, which scales T, VL and VT alike. Without the correction 0.430069895215.
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {}, {{0, "0.0054"}, {6, "6"}, {7, "131"}}, 1, 0.407169324309,
     "p <- c(0.4413, 0.3772, 0.3244, 0.256, 0.2028, 0.1267); f <- c(0.2, 0.15, 0.13, 0.17, 0.24, 0.11); x <- 0.3 * 0:5; "
     "pb <- sum(f * p); dx <- x - sum(f * x); T <- sum(f * p * dx); b <- sqrt(pb * (1 - pb) * sum(f * dx^2) / 131); "
     "s <- sqrt(sum(f * p * (1 - p) * dx^2) / 131); c <- 0.3 / 2 / 131; z <- qnorm(1 - 0.0054 / 2); "
     "pnorm((abs(T) - c - z * b) / s) + pnorm((-abs(T) - c - z * b) / s)", 2, {},
     {{{"0.4413", "0.3772", "0.3244", "0.256", "0.2028", "0.1267"}, {"0", "0.3", "0.6", "0.9", "1.2", "1.5"},
       {"0.2", "0.15", "0.13", "0.17", "0.24", "0.11"}}}},
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {}, {{0, "0.0054"}, {6, "6"}, {7, "131"}}, 1, 0.407169324309,
     "p <- c(0.4413, 0.3772, 0.3244, 0.256, 0.2028, 0.1267); f <- c(0.2, 0.15, 0.13, 0.17, 0.24, 0.11); x <- 0.1 * 0:5; "
     "pb <- sum(f * p); dx <- x - sum(f * x); T <- sum(f * p * dx); b <- sqrt(pb * (1 - pb) * sum(f * dx^2) / 131); "
     "s <- sqrt(sum(f * p * (1 - p) * dx^2) / 131); c <- 0.1 / 2 / 131; z <- qnorm(1 - 0.0054 / 2); "
     "pnorm((abs(T) - c - z * b) / s) + pnorm((-abs(T) - c - z * b) / s)", 2, {},
     {{{"0.4413", "0.3772", "0.3244", "0.256", "0.2028", "0.1267"}, {"0", "0.1", "0.2", "0.3", "0.4", "0.5"},
       {"0.2", "0.15", "0.13", "0.17", "0.24", "0.11"}}}},
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {}, {{0, "0.0054"}, {6, "6"}, {7, "131"}}, 1, 0.407169324309,
     "p <- c(0.4413, 0.3772, 0.3244, 0.256, 0.2028, 0.1267); f <- c(0.2, 0.15, 0.13, 0.17, 0.24, 0.11); x <- 0.7 * 0:5; "
     "pb <- sum(f * p); dx <- x - sum(f * x); T <- sum(f * p * dx); b <- sqrt(pb * (1 - pb) * sum(f * dx^2) / 131); "
     "s <- sqrt(sum(f * p * (1 - p) * dx^2) / 131); c <- 0.7 / 2 / 131; z <- qnorm(1 - 0.0054 / 2); "
     "pnorm((abs(T) - c - z * b) / s) + pnorm((-abs(T) - c - z * b) / s)", 2, {},
     {{{"0.4413", "0.3772", "0.3244", "0.256", "0.2028", "0.1267"}, {"0", "0.7", "1.4", "2.1", "2.8", "3.5"},
       {"0.2", "0.15", "0.13", "0.17", "0.24", "0.11"}}}},
    {"Parametric Tests > Cochran-Armitage Trend test", 2, {}, {{0, "0.0054"}, {6, "6"}, {7, "131"}}, 1, 0.407169324309,
     "p <- c(0.4413, 0.3772, 0.3244, 0.256, 0.2028, 0.1267); f <- c(0.2, 0.15, 0.13, 0.17, 0.24, 0.11); x <- 1.1 * 0:5; "
     "pb <- sum(f * p); dx <- x - sum(f * x); T <- sum(f * p * dx); b <- sqrt(pb * (1 - pb) * sum(f * dx^2) / 131); "
     "s <- sqrt(sum(f * p * (1 - p) * dx^2) / 131); c <- 1.1 / 2 / 131; z <- qnorm(1 - 0.0054 / 2); "
     "pnorm((abs(T) - c - z * b) / s) + pnorm((-abs(T) - c - z * b) / s)", 2, {},
     {{{"0.4413", "0.3772", "0.3244", "0.256", "0.2028", "0.1267"}, {"0", "1.1", "2.2", "3.3", "4.4", "5.5"},
       {"0.2", "0.15", "0.13", "0.17", "0.24", "0.11"}}}},
    // Levels 0.5 apart: continuity 0.25/N.
    {"Parametric Tests > Cochran-Armitage Trend test", 1, {}, {{0, "0.05"}, {1, "0.9"}, {6, "4"}, {7, "80"}}, 7,
     179.804781265,
     "uniroot(function(N) pnorm((0.0483125 - 0.25/N - qnorm(0.95) sqrt(0.2075 * 0.7925 * 0.286875/N)) / "
     "sqrt(0.045022578125/N)) - 0.9, c(5, 1e4), tol = 1e-14)$root", 3, {},
     {{{"0.1", "0.15", "0.25", "0.35"}, {"0", "0.5", "1", "1.5"}, {"0.25", "0.25", "0.3", "0.2"}}}},
};

// Exponential maximum-likelihood tests: hazards ln 2 / median, the Lachin-Foulkes variance
// V(l, eta) = l^2 / P with, for uniform accrual over T0 of a study of T,
// P = l/(l + eta) (1 - (exp(-(l + eta)(T - T0)) - exp(-(l + eta) T)) / ((l + eta) T0)) (truncated
// exponential accrual of rate g: the corresponding law). Difference (Lachin-Foulkes): effect
// l1 - l2, b at the pooled hazard, s = sqrt(V(l1)/n1 + V(l2)/n2); ratio: effect ln(l1/l2),
// s = sqrt(V(l1)/(n1 l1^2) + V(l2)/(n2 l2^2)), b at the pooled hazard (George-Desu) or b = s
// (Rubenstein); events D: s = sqrt(1/d1 + 1/d2), d1 = D/(1 + r l2/l1).
const PanelCase kExponentialMleCases[] = {
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Difference test (Lachin - Foulkes)", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {11, "1"}},
     10, 44.2068546418, "uniroot of the power of medians 1.2 and 2.4, accrual 2, study 5, minus 0.8"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (George - Desu)", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {11, "1"}},
     10, 40.6413929563, "the same, log hazard ratio, b at the pooled hazard"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (Rubenstein et. al.)", 2, {},
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {11, "1"}},
     10, 42.2514154739, "the same, log hazard ratio, b = s"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Difference test (Lachin - Foulkes)", 1, {},
     {{0, "0.05"}, {2, "0.2"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "0.5"}, {7, "5"}, {8, "0.1"}, {9, "2"}, {10, "40"}, {11, "1.5"}},
     1, 0.560469020445, "H0 median difference 0.2, accrual rate 0.5, losses 0.1 and 0.2, 40 and 60"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (George - Desu)", 1, {},
     {{0, "0.05"}, {2, "1.1"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "-0.5"}, {7, "5"}, {8, "0.1"}, {9, "2"}, {10, "40"}, {11, "1.5"}},
     1, 0.759354453827, "H0 median ratio 1.1, accrual rate -0.5, losses 0.1 and 0.2, 40 and 60"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Difference test (Lachin - Foulkes)", 2, {.boxes = {1, 0}},
     {{0, "0.05"}, {2, "-0.3"}, {3, "0.5"}, {4, "1.2"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {10, "30"}, {11, "1"}},
     1, 0.89823223569, "incidences 0.5 and 0.6: hazards -log(0.5), -log(0.4); H0 -log(1 - 0.2) - l1"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Difference test (Lachin - Foulkes)", 2, {.forms = {{0, 1}}},
     {{0, "0.05"}, {2, "0"}, {3, "1.2"}, {4, "1.2"}, {5, "30"}, {6, "1"}}, 1, 0.0788536225081,
     "30 events, medians 1.2 and 1.44: s = sqrt(l1^2/d1 + l2^2/d2)"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (George - Desu)", 2, {.forms = {{0, 2}}},
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "1.2"}, {5, "5"}, {6, "1"}}, 1, 0.0534887929738,
     "time at risk 5: b = sqrt(2/(2.5 lbar)), s = sqrt(1/(2.5 l1) + 1/(2.5 l2))"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (George - Desu)", 2, {.samples = 1},
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "30"}}, 1, 0.166704102152,
     "one sample, medians 1 and 1.2: b = sqrt(V(l0)/30)/l0, s = sqrt(V(l1)/30)/l1"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (George - Desu)", 3, {},
     {{0, "0.05"}, {2, "0.8"}, {3, "1.25"}, {4, "1.2"}, {5, "1.05"}, {6, "2"}, {7, "0"}, {8, "5"}, {9, "0"}, {10, "1"}, {11, "500"}, {12, "1"}},
     1, 0.822210997521, "pnorm((log(1.25) - log(1.05) - qnorm(0.95) s)/s) + pnorm((log(1.05) + log(1.25) - ...)/s) - 1"},
    {"Parametric Tests > Exponential Survival (MLE) > Hazard Ratio test (Rubenstein et. al.)", 2, {.boxes = {3}},
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "2"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {10, "100"}, {11, "1.5"}},
     1, 0.857157926494, "a total of 100 in the ratio 1.5: 40 and 60"},
};

// The one-sample Kolmogorov-Smirnov test: the critical distance from the Birnbaum-Tingey tail
// d sum_j C(n, j) (1 - d - j/n)^(n - j) (d + j/n)^(j - 1) (uniroot, tol 1e-15), the power from the
// crossing sum over the H1 probabilities beyond the H0 quantiles of d + j/n (and of 1 - d - j/n).
const PanelCase kKolmogorovSmirnovCases[] = {
    {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", 2, {}, {{0, "0.05"}, {2, "10"}}, 1,
     0.274108256513, "H0 N(0, 1), H1 N(0.5, 1), both sides at 0.025", -1, {{1, "0", "1"}, {1, "0.5", "1"}}},
    {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", 2, {}, {{0, "0.1"}, {2, "20"}}, 1,
     0.76989246212, "H0 exponential of scale 1, H1 of scale 2", -1, {{2, "0", "1"}, {2, "0", "2"}}},
    {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", 2, {}, {{0, "0.05"}, {2, "20"}}, 1,
     0.878874030542, "H0 lognormal(0, 0.5), H1 lognormal(log(1.5), 0.5)", -1, {{8, "2", "1"}, {8, "2", "1.5"}}},
    {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", 1, {}, {{0, "0.01"}, {2, "30"}}, 1,
     0.192219479147, "H0 logistic(0, 1), H1 Laplace(0.3, 1), right tail", -1, {{6, "0", "1"}, {3, "0.3", "1"}}},
};

// The chi-square test of a continuous distribution: the interval probabilities of H0 and H1 from
// their distribution functions, the last interval open; ncp = n sum((p1 - p0)^2 / p0).
const PanelCase kContinuousFitCases[] = {
    {"Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution", 2, {},
     {{0, "0.05"}, {3, "4"}, {4, "100"}}, 1, 0.988180975432,
     "H0 N(0, 1), H1 N(0.5, 1), ends -1, 0, 1: 1 - pchisq(qchisq(0.95, 3), 3, ncp = 100 * sum(...))", 2,
     {{1, "0", "1"}, {1, "0.5", "1"}}, {{{"-1", "0", "1", "9999"}}}},
    {"Parametric Tests > Goodness of Fit test > Chi-square test > Continuous Distribution", 2, {},
     {{0, "0.05"}, {3, "5"}, {4, "80"}}, 1, 0.82845156637,
     "H0 exponential(1), H1 exponential(1.5), ends 0.2, 0.5, 1, 2: 1 - pchisq(qchisq(0.95, 4), 4, ncp = ...)", 2,
     {{2, "0", "1"}, {2, "0", "1.5"}}, {{{"0.2", "0.5", "1", "2", "9999"}}}},
};

// clang-format on

TEST_F(ParametricModels, McNemarPowerAndSizes) {
    ExpectShown(kMcNemarCases);
}

TEST_F(ParametricModels, PairedProportions) {
    ExpectShown(kPairedCases);
}

TEST_F(ParametricModels, FishersExactTest) {
    ExpectShown(kFisherCases);
}

TEST_F(ParametricModels, ChiSquareOfTwoProportions) {
    ExpectShown(kTwoProportionCases);
}

TEST_F(ParametricModels, ChiSquareTablesAndGoodnessOfFit) {
    ExpectShown(kChiSquareTableCases);
}

TEST_F(ParametricModels, MantelHaenszelAndTrend) {
    ExpectShown(kStratifiedTrendCases);
}

TEST_F(ParametricModels, ExponentialSurvival) {
    ExpectShown(kExponentialMleCases);
}

TEST_F(ParametricModels, KolmogorovSmirnov) {
    ExpectShown(kKolmogorovSmirnovCases);
}

TEST_F(ParametricModels, ChiSquareOfAContinuousDistribution) {
    ExpectShown(kContinuousFitCases);
}

}  // namespace
