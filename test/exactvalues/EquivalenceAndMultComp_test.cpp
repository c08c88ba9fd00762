// Shown results of the equivalence and non-inferiority intervals and of the exact simultaneous
// intervals of multiple comparisons against exact values (the shared fixture says how).
//
// The R references use these helpers:
//   tost(L, U, x, se, df, a): the exact probability that both one-sided t tests at level a reject
//     (the interval of level 1 - 2a within [L, U]), est ~ N(x, se^2), s / sigma with df degrees:
//     tc <- qt(1 - a, df); integrate(function(v) pmax(pnorm((U - x - tc * se * v) / se) -
//       pnorm((L - x + tc * se * v) / se), 0) * dchisq(df * v^2, df) * 2 * df * v, 0, Inf)
//   ni(d, se, df, a) = 1 - pt(qt(1 - a, df), df, ncp = d / se)
//   rmle(p10, p01, d0): the restricted ML estimate of p10 under p01 - p10 = d0, maximising
//     p10 log x + p01 log(x + d0) + (1 - p10 - p01) log(1 - 2x - d0) (optimize)
//   pev(l, T0, T) = 1 - (exp(-l (T - T0)) - exp(-l T)) / (l T0), the chance of an observed event
//     of a subject with hazard l entered uniformly over [0, T0] and followed to T
//   pcw(kind, c, k, nu, r, lim): the double integral of the s / sigma density over [0, lim] times
//     the coverage of the kind at c y (kind 0 k - 1 treatments against a control of 1 / r their
//     size, kind 1 the studentized range at c sqrt(2) y, kind 2 the best of the others,
//     correlation 1/2); lim = (w / 2) / (s c) / sqrt(1 / n1 + 1 / n2)
// and uniroot(..., tol = 1e-14) where a row is solved.

#include <cmath>
#include <string>
#include <vector>

#include "ExactValuesFixture.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/FormHost.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"

// A namespace of its own: the exact-value files are compiled as one unit.
namespace equivalence_multcomp {
namespace {

using exactvalues::Case;
using exactvalues::ShowsRounded;

// A case whose options panel has boxes ticked (chkCheck indices, clicked in order) and, for the
// intervals of multiple comparisons, the adjustment method chosen when it is asked (0 the exact
// method, 1 Bonferroni, 2 Sidak).
struct OptionCase {
    Case c;
    std::vector<int> boxes = {};
    int method = -1;
};

class EquivalenceAndMultComp : public exactvalues::ExactValues {
  protected:
    void ExpectShownExact(std::span<const OptionCase> cases) {
        for (const OptionCase& oc : cases) {
            const Case& c = oc.c;
            SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
            menuwalk::Options options;
            options.beforeAccept = [&oc] {
                panel().optTails[oc.c.tails - 1].UserClick();
                for (const int box : oc.boxes) panel().chkCheck[box].UserClick();
            };
            const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
            ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
            for (const auto& [row, text] : c.rows) TypeInto(row, text);
            platform::ModalScript script;
            if (oc.method >= 0)
                script.Then([method = oc.method](platform::Form&) {
                    frmShiftModel& choice = platform::Instance<frmShiftModel>();
                    choice.OptDistribution[method].UserClick();
                    choice.cmdOK.UserClick();
                });
            EXPECT_TRUE(ShowsRounded(ComputeText(c.open), c.exact));
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
};

constexpr const char* kEqMeans =
    "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of Means. "
    "t-distribution";
constexpr const char* kEqMedians =
    "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Ratio of Medians. Lognormal "
    "distribution";
constexpr const char* kEqProportions =
    "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of Proportions. "
    "Binomial distribution";
constexpr const char* kEqPaired =
    "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Difference of Paired "
    "Proportions";
constexpr const char* kEqSurvival =
    "Equivalence/Non-inferiority > Equivalence, Confidence Interval > Comparison of Survival, "
    "Exponential distribution";
constexpr const char* kBioTest =
    "Equivalence/Non-inferiority > Bioequivalence, Two-way Crossover Design > Test approach";
constexpr const char* kBioInterval =
    "Equivalence/Non-inferiority > Bioequivalence, Two-way Crossover Design > Confidence interval "
    "approach";
constexpr const char* kNiMeans =
    "Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Difference of Means. "
    "t-distribution";
constexpr const char* kNiMedians =
    "Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Ratio of Medians. "
    "Lognormal distribution";
constexpr const char* kNiProportions =
    "Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Difference of "
    "Proportions. Binomial distribution";
constexpr const char* kNiPaired =
    "Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Difference of Paired "
    "Proportions.";
constexpr const char* kNiSurvival =
    "Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Comparison of Survival, "
    "Exponential distribution";
constexpr const char* kMcControl =
    "Multiple Comparisons > ANOVA, Confidence Intervals > Comparison With a Control";
constexpr const char* kMcPairwise =
    "Multiple Comparisons > ANOVA, Confidence Intervals > All-Pairwise Comparisons";
constexpr const char* kMcBest =
    "Multiple Comparisons > ANOVA, Confidence Intervals > Comparison With the Best";

// clang-format off
// Equivalence: the interval of level L lies within the limits when both one-sided tests at level
// (1 - L) / 2 reject; the t models by the exact law of the two tests together.
const OptionCase kEquivalence[] = {
    {{kEqMeans, 3, {{0, "0.9"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 1,
      0.3560927074236, "tost(-0.4, 0.4, 0.3, 0.3 * sqrt(2 / 30), 58, 0.05)"}},
    {{kEqMeans, 3, {{1, "0.8"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 0,
      0.3460267004467, "uniroot(function(L) tost(-0.4, 0.4, 0.3, 0.3 * sqrt(2 / 30), 58, (1 - L) / 2) - 0.8, c(0.01, 0.9))$root"}},
    {{kEqMeans, 3, {{0, "0.9"}, {1, "0.8"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {7, "1"}}, 6,
      111.9685969720633, "uniroot(function(n) tost(-0.4, 0.4, 0.3, 0.3 * sqrt(2 / n), 2 * n - 2, 0.05) - 0.8, c(30, 500))$root"}},
    // Six degrees of freedom, where both tests can fail together.
    {{kEqMeans, 3, {{0, "0.9"}, {2, "-1"}, {3, "1"}, {4, "0.1"}, {5, "1"}, {6, "4"}, {7, "1"}}, 1,
      0.0430065195779, "tost(-1, 1, 0.1, sqrt(2 / 4), 6, 0.05)"}},
    {{kEqMeans, 3, {{0, "0.9"}, {1, "0.3"}, {2, "-1"}, {4, "0.1"}, {5, "1"}, {6, "4"}, {7, "1"}}, 3,
      2.3229923202419, "uniroot(function(U) tost(-1, U, 0.1, sqrt(2 / 4), 6, 0.05) - 0.3, c(1, 10))$root"}},
    // "Degrees Of Freedom" ticked: 10 in place of 58.
    {{kEqMeans, 3, {{0, "0.9"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "30"}, {7, "1"}, {8, "10"}}, 1,
      0.3295846213202, "tost(-0.4, 0.4, 0.3, 0.3 * sqrt(2 / 30), 10, 0.05)"}, {0}},
    {{kEqMedians, 3, {{0, "0.9"}, {2, "0.8"}, {3, "1.25"}, {4, "1.2"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 1,
      0.130302872538, "tost(log(0.8), log(1.25), log(1.2), 0.3 * sqrt(2 / 30), 58, 0.05)"}},
    {{kEqMedians, 3, {{0, "0.9"}, {1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1.05"}, {5, "0.3"}, {7, "1"}}, 6,
      38.475701630417, "uniroot(function(n) tost(log(0.8), log(1.25), log(1.05), 0.3 * sqrt(2 / n), 2 * n - 2, 0.05) - 0.8, c(30, 100))$root"}},
    {{kEqMedians, 3, {{0, "0.9"}, {1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1.05"}, {6, "30"}, {7, "1"}}, 5,
      0.264189702318, "uniroot(function(s) tost(log(0.8), log(1.25), log(1.05), s * sqrt(2 / 30), 58, 0.05) - 0.8, c(0.1, 0.3))$root"}},
    // Two proportions: each one-sided z test with the unpooled standard error at a limit not 0.
    {{kEqProportions, 3, {{0, "0.9"}, {2, "-0.2"}, {3, "0.2"}, {4, "0.5"}, {5, "0.05"}, {6, "100"}, {7, "1"}}, 1,
      0.656276486742, "s <- sqrt(0.25 / 100 + 0.55 * 0.45 / 100); z <- qnorm(0.95); pnorm((0.25 - z * s) / s) + pnorm((0.15 - z * s) / s) - 1"}},
    {{kEqProportions, 3, {{0, "0.9"}, {1, "0.8"}, {2, "-0.2"}, {3, "0.2"}, {4, "0.5"}, {5, "0.05"}, {7, "1"}}, 6,
      138.951172476952, "uniroot(function(n) { s <- sqrt((0.25 + 0.2475) / n); pnorm(0.25 / s - qnorm(0.95)) + pnorm(0.15 / s - qnorm(0.95)) - 1.8 }, c(100, 1000))$root"}},
    // With the continuity correction each distance is shortened by (1 / n1 + 1 / n2) / 2.
    {{kEqProportions, 3, {{0, "0.9"}, {2, "-0.2"}, {3, "0.2"}, {4, "0.5"}, {5, "0.05"}, {6, "100"}, {7, "1"}}, 1,
      0.593684110435, "s <- sqrt(0.4975 / 100); z <- qnorm(0.95); pnorm((0.24 - z * s) / s) + pnorm((0.14 - z * s) / s) - 1"}, {0}},
    // Paired proportions: the restricted ML variance at each limit.
    {{kEqPaired, 3, {{0, "0.9"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}, {6, "300"}}, 1,
      0.788861514776, "b <- function(d0) { x <- rmle(0.14, 0.16, d0); sqrt((2 * x + d0 - d0^2) / 300) }; s <- sqrt((0.3 - 0.02^2) / 300); pnorm((0.12 - qnorm(0.95) * b(-0.1)) / s) + pnorm((0.08 - qnorm(0.95) * b(0.1)) / s) - 1"}},
    {{kEqPaired, 3, {{0, "0.9"}, {1, "0.8"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}}, 6,
      308.005264580687, "uniroot of the same power over n minus 0.8, c(300, 1000)"}},
    {{kEqPaired, 3, {{0, "0.9"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}, {6, "300"}}, 1,
      0.771646549086, "the same with 0.5 / 300 taken from 0.12 and 0.08"}, {0}},
    {{kEqPaired, 3, {{0, "0.9"}, {2, "-0.1"}, {3, "0.1"}, {4, "0.02"}, {5, "0.3"}, {6, "300"}}, 1,
      0.796685668692, "s <- sqrt((0.3 - 0.02^2) / 300); pnorm(0.12 / s - qnorm(0.95)) + pnorm(0.08 / s - qnorm(0.95)) - 1"}, {1}},
    // Survival: the log hazard ratio of exponential survival, its variance under H1 from the
    // chance of an event of each group (uniform entry over 2, study end 5, no loss); the limits of
    // the ratio of medians are limits of the hazard ratio turned over.
    {{kEqSurvival, 3, {{0, "0.9"}, {2, "0.8"}, {3, "1.25"}, {4, "1"}, {5, "1.05"}, {6, "2"}, {7, "0"}, {8, "5"}, {9, "0"}, {10, "1"}, {11, "300"}, {12, "1"}}, 1,
      0.600857143393, "l1 <- log(2); l2 <- l1 / 1.05; s <- sqrt(1 / (300 * pev(l1, 2, 5)) + 1 / (300 * pev(l2, 2, 5))); pnorm((log(1.25 / 1.05) - qnorm(0.95) * s) / s) + pnorm((log(1.05 / 0.8) - qnorm(0.95) * s) / s) - 1"}},
    {{kEqSurvival, 3, {{0, "0.9"}, {1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1"}, {5, "1.05"}, {6, "2"}, {7, "0"}, {8, "5"}, {9, "0"}, {10, "1"}, {12, "1"}}, 11,
      452.421539966693, "uniroot of the same power over n1 minus 0.8, c(300, 2000)"}},
    // "Total Sample Size" ticked: 300 in all, 150 a group.
    {{kEqSurvival, 3, {{0, "0.9"}, {2, "0.8"}, {3, "1.25"}, {4, "1"}, {5, "1.05"}, {6, "2"}, {7, "0"}, {8, "5"}, {9, "0"}, {10, "1"}, {11, "300"}, {12, "1"}}, 1,
      0.158062510761, "the same power with 150 a group"}, {3}},
};

// The 2 x 2 crossover on the log scale: standard error sigma sqrt((1 / n1 + 1 / n2) / 2) on
// n1 + n2 - 2 degrees of freedom.
const OptionCase kBioequivalence[] = {
    {{kBioTest, 3, {{0, "0.05"}, {2, "0.8"}, {3, "1.25"}, {4, "1.2"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 1,
      0.1818801000353, "tost(log(0.8), log(1.25), log(1.2), 0.3 * sqrt(1 / 30), 58, 0.05)"}},
    {{kBioTest, 3, {{0, "0.05"}, {1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1.05"}, {5, "0.3"}, {7, "1"}}, 6,
      19.6045533800108, "uniroot(function(n) tost(log(0.8), log(1.25), log(1.05), 0.3 * sqrt(1 / n), 2 * n - 2, 0.05) - 0.8, c(4, 30))$root"}},
    {{kBioTest, 3, {{1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1.05"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 0,
      0.0120774263199, "uniroot(function(a) tost(log(0.8), log(1.25), log(1.05), 0.3 * sqrt(1 / 30), 58, a) - 0.8, c(0.001, 0.05))$root"}},
    {{kBioInterval, 3, {{1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {4, "1.05"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 0,
      1 - 2 * 0.0120774263199, "1 - 2 * (the level of the test approach above)"}},
    {{kBioInterval, 3, {{0, "0.9"}, {1, "0.8"}, {2, "0.8"}, {3, "1.25"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 4,
      1.0890739620918, "uniroot(function(r) tost(log(0.8), log(1.25), log(r), 0.3 * sqrt(1 / 30), 58, 0.05) - 0.8, c(1, 1.25))$root"}},
};

// Non-inferiority: the one-sided interval of level L (two-sided: (1 - L) / 2 each side) lies
// above the limit when the one-sided test at that level rejects.
const OptionCase kNonInferiority[] = {
    {{kNiMeans, 1, {{0, "0.95"}, {2, "0"}, {3, "0.3"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1,
      0.985459690252, "ni(0.3, 0.3 * sqrt(2 / 30), 58, 0.05)"}},
    {{kNiMeans, 1, {{0, "0.95"}, {2, "0"}, {3, "0.3"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1,
      0.967708254298, "ni(0.3, 0.3 * sqrt(2 / 30), 58, 0.025)"}, {3}},
    {{kNiMeans, 1, {{0, "0.95"}, {1, "0.9"}, {3, "0.05"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 2,
      -0.179375724781, "uniroot(function(L) ni(0.05 - L, 0.3 * sqrt(2 / 30), 58, 0.05) - 0.9, c(-1, 0))$root"}},
    {{kNiMeans, 1, {{0, "0.95"}, {1, "0.9"}, {2, "-0.1"}, {3, "0.05"}, {4, "0.3"}, {6, "1"}}, 5,
      69.197821844886, "uniroot(function(n) ni(0.15, 0.3 * sqrt(2 / n), 2 * n - 2, 0.05) - 0.9, c(30, 1000))$root"}},
    {{kNiMedians, 1, {{0, "0.95"}, {2, "0.8"}, {3, "1.2"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1,
      0.999790225646, "ni(log(1.5), 0.3 * sqrt(2 / 30), 58, 0.05)"}},
    {{kNiMedians, 1, {{0, "0.95"}, {1, "0.9"}, {2, "0.8"}, {3, "1.05"}, {4, "0.3"}, {5, "30"}}, 6,
      0.558341488005, "uniroot(function(r) ni(log(1.05 / 0.8), 0.3 * sqrt(1 / 30 + 1 / (30 * r)), 30 * (1 + r) - 2, 0.05) - 0.9, c(0.1, 1))$root"}},
    {{kNiProportions, 1, {{0, "0.95"}, {2, "-0.1"}, {3, "0.5"}, {4, "0.05"}, {5, "100"}, {6, "1"}}, 1,
      0.685022428813, "s <- sqrt(0.4975 / 100); pnorm(0.15 / s - qnorm(0.95))"}},
    {{kNiProportions, 1, {{0, "0.95"}, {1, "0.9"}, {2, "-0.1"}, {3, "0.5"}, {4, "0.05"}, {6, "1"}}, 5,
      189.356180309214, "uniroot(function(n) pnorm(0.15 / sqrt(0.4975 / n) - qnorm(0.95)) - 0.9, c(100, 1000))$root"}},
    {{kNiProportions, 1, {{0, "0.95"}, {2, "-0.1"}, {3, "0.5"}, {4, "0.05"}, {5, "100"}, {6, "1"}}, 1,
      0.633076912307, "s <- sqrt(0.4975 / 100); pnorm((0.15 - 0.01) / s - qnorm(0.95))"}, {0}},
    {{kNiPaired, 1, {{0, "0.95"}, {2, "-0.1"}, {3, "0.02"}, {4, "0.3"}, {5, "100"}}, 1,
      0.692885767451, "x <- rmle(0.14, 0.16, -0.1); b <- sqrt((2 * x - 0.1 - 0.01) / 100); s <- sqrt((0.3 - 0.02^2) / 100); pnorm((0.12 - qnorm(0.95) * b) / s)"}},
    {{kNiPaired, 1, {{0, "0.95"}, {1, "0.9"}, {2, "-0.1"}, {3, "0.02"}, {4, "0.3"}}, 5,
      183.506054698679, "uniroot of the same power over n minus 0.9, c(100, 1000)"}},
    {{kNiPaired, 1, {{0, "0.95"}, {2, "-0.1"}, {3, "0.02"}, {4, "0.3"}, {5, "100"}}, 1,
      0.571664034155, "the same power at qnorm(0.975)"}, {3}},
    {{kNiSurvival, 1, {{0, "0.95"}, {2, "0.8"}, {3, "1"}, {4, "1.1"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {10, "300"}, {11, "1"}}, 1,
      0.982248715363, "l1 <- log(2); l2 <- l1 / 1.1; s <- sqrt(1 / (300 * pev(l1, 2, 5)) + 1 / (300 * pev(l2, 2, 5))); pnorm(log(1.1 / 0.8) / s - qnorm(0.95))"}},
    {{kNiSurvival, 1, {{0, "0.95"}, {1, "0.9"}, {2, "0.8"}, {3, "1"}, {4, "1.1"}, {5, "2"}, {6, "0"}, {7, "5"}, {8, "0"}, {9, "1"}, {11, "1"}}, 10,
      182.945805794502, "uniroot of the same power over n1 minus 0.9, c(10, 300)"}},
};

// The exact probability that every interval covers and is narrower than w (capped at the level).
const OptionCase kIntervals[] = {
    {{kMcControl, 2, {{0, "0.95"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}, {6, "1.5"}}, 1,
      0.9385586853, "c <- uniroot(function(c) pcw(0, c, 4, 42, 1.5, Inf) - 0.95, c(1, 5))$root; pcw(0, c, 4, 42, 1.5, 1.2 / c / sqrt(1 / 10 + 1 / 15))"}, {}, 0},
    {{kMcControl, 2, {{0, "0.95"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}, {6, "1.5"}}, 1,
      0.930113474, "c <- -qt(0.05 / 2 / 3, 42); pcw(0, c, 4, 42, 1.5, 1.2 / c / sqrt(1 / 10 + 1 / 15))"}, {}, 1},
    {{kMcControl, 2, {{0, "0.95"}, {1, "0.8"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {6, "1.5"}}, 5,
      8.2604202418, "uniroot over n1 of the Dunnett probability minus 0.8, c(3, 10)"}, {}, 0},
    {{kMcPairwise, 2, {{0, "0.95"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}}, 1,
      0.4784751238, "c <- qtukey(0.95, 4, 36) / sqrt(2); pcw(1, c, 4, 36, 1, 1.2 / c / sqrt(2 / 10))"}, {}, 0},
    {{kMcPairwise, 2, {{0, "0.95"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}}, 1,
      0.3798230423, "c <- -qt((1 - 0.95^(1 / 6)) / 2, 36); pcw(1, c, 4, 36, 1, 1.2 / c / sqrt(2 / 10))"}, {}, 2},
    {{kMcPairwise, 2, {{1, "0.8"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}}, 0,
      0.8905987392, "uniroot over the level of the Tukey probability minus 0.8, c(0.81, 0.99)"}, {}, 0},
    {{kMcBest, 2, {{0, "0.95"}, {2, "2.4"}, {3, "1"}, {4, "4"}, {5, "10"}}, 1,
      0.9356886786, "c <- uniroot(function(c) pcw(2, c, 4, 36, 1, Inf) - 0.95, c(1, 5))$root; pcw(2, c, 4, 36, 1, 1.2 / c / sqrt(2 / 10))"}},
    {{kMcBest, 2, {{0, "0.95"}, {1, "0.8"}, {3, "1"}, {4, "4"}, {5, "10"}}, 2,
      2.124505498, "uniroot over w of the same probability minus 0.8, c(1, 2.4)"}},
};
// clang-format on

TEST_F(EquivalenceAndMultComp, EquivalenceIntervalsShowTheExactValuesRounded) {
    ExpectShownExact(kEquivalence);
}

TEST_F(EquivalenceAndMultComp, BioequivalenceShowsTheExactValuesRounded) {
    ExpectShownExact(kBioequivalence);
}

TEST_F(EquivalenceAndMultComp, NonInferiorityIntervalsShowTheExactValuesRounded) {
    ExpectShownExact(kNonInferiority);
}

TEST_F(EquivalenceAndMultComp, SimultaneousIntervalsShowTheExactValuesRounded) {
    ExpectShownExact(kIntervals);
}

// A Table of the confidence level that gives the probability 0.7 over the left limit: the cells
// differ by less than 1e-6, so the Table shows eight decimals. They are the levels for 0.7 itself,
// not for the single 0.699999988 the curve value once was (0.17471018 where 0.17471015 is right),
// and kept beyond a single's digits (0.17470960 where 0.17470961 is right).
TEST_F(EquivalenceAndMultComp, TableOfNearlyEqualLevelsShowsTheirExactDigits) {
    menuwalk::Options stop;
    stop.confirmPanels = false;
    const menuwalk::Outcome out = Open(ItemAt(kBioInterval), menuwalk::kTable, stop);
    ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
    frmShowPar& p = platform::Instance<frmShowPar>();
    p.cbYXZPar[0].UserSelect(0);  // Confidence Level
    ASSERT_EQ(p.cbYXZPar[1].Text(), "H0: Left Equivalence Limit");
    ASSERT_EQ(p.cbYXZPar[2].Text(), "Prob (Conf.Interval within Limits)");
    auto type = [](platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    };
    type(p.txtXminValue, "0.7");
    type(p.txtXmaxValue, "0.9");
    type(p.txtXstepValue, "0.2");
    type(p.txtZValue, "0.7");
    p.cmdOK.UserClick();
    ASSERT_TRUE(Prompts().empty()) << Joined(Prompts());
    const std::string table = DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Table).Text();
    // clang-format off
    const struct { double limit; double exact; const char* reference; } cells[] = {
        {0.7, 0.174710153597, "1 - 2 * uniroot(function(a) tost(log(0.7), log(1.25), log(1.2), 0.3 * sqrt(1 / 30), 58, a) - 0.7, c(0.3, 0.5))$root"},
        {0.9, 0.174709606505, "the same at log(0.9)"},
    };
    // clang-format on
    for (const auto& cell : cells) {
        SCOPED_TRACE("left limit " + std::to_string(cell.limit) + ": R " + cell.reference);
        // The line of the cell: the limit, a tab and the value.
        std::string shown;
        for (size_t at = 0; at < table.size();) {
            const size_t end = std::min(table.find(DIMGLOB.NL, at), table.size());
            const std::string line = table.substr(at, end - at);
            const size_t bar = line.find('\t');
            const std::string x =
                bar == std::string::npos ? "" : platform::Trim(line.substr(0, bar));
            if (!x.empty() && x.find_first_not_of("0123456789.") == std::string::npos &&
                std::fabs(platform::Val(x) - cell.limit) < 1e-6)
                shown = platform::Trim(line.substr(bar + 1));
            at = end + DIMGLOB.NL.size();
        }
        ASSERT_FALSE(shown.empty()) << table;
        EXPECT_EQ(shown.size(), std::string("0.17471015").size()) << table;
        EXPECT_TRUE(ShowsRounded(shown, cell.exact)) << table;
    }
}

}  // namespace
}  // namespace equivalence_multcomp
