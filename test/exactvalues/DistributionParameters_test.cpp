// Shown results of the Distribution Parameters problems against exact values (the shared fixture
// says how): tests, point estimates and intervals of the eight distributions, both sidednesses,
// the check boxes that change the statistic, and cells of their Tables.

#include <sstream>
#include <string>
#include <vector>

#include "ExactValuesFixture.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "ui/frmShowPar.h"

namespace {

using exactvalues::Case;
using exactvalues::ExactValues;

// clang-format off
const Case kNormal[] = {
    // Two one-sided t tests: the exact power integrates over the law of the standard deviation.
    {"Distribution Parameters > Normal Distribution > mean (std.dev. unknown) > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "30"}}, 1, 0.554903821346,
     "t <- qt(0.95, 29); se <- 0.3 / sqrt(30); integrate(function(u) pmax(pnorm(0.1 / se - t * u) - "
     "pnorm(-0.7 / se + t * u), 0) * 2 * u * 29 * dchisq(29 * u^2, 29), 0, Inf, rel.tol = 1e-12)$value"},
    {"Distribution Parameters > Normal Distribution > mean (std.dev. unknown) > Conf. Interval > 1 sample", 2,
     {{0, "0.95"}, {1, "0.8"}, {2, "0.8"}, {3, "1"}}, 4, 31.4259785576,
     "uniroot(function(n) pchisq((n - 1) * (0.8 / (2 * qt(0.975, n - 1) / sqrt(n)))^2, n - 1) - 0.8, "
     "c(5, 200), tol = 1e-13)$root"},
    {"Distribution Parameters > Normal Distribution > std.dev. (mean known) > Point Estimate > 1 sample", 2,
     {{0, "0.05"}, {2, "30"}}, 1, 0.49730724726,
     "uniroot(function(e) pchisq((1 + e) * 30, 30) - pchisq((1 - e) * 30, 30) - 0.95, c(0.01, 0.99), "
     "tol = 1e-13)$root"},
    {"Distribution Parameters > Normal Distribution > std.dev. (mean known) > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "0.8"}, {3, "1.25"}, {4, "1.2"}, {5, "30"}}, 1, 0.0151552260741,
     "pchisq(qchisq(0.05, 30) * 1.25^2 / 1.44, 30) - pchisq(qchisq(0.95, 30) * 0.64 / 1.44, 30)"},
    {"Distribution Parameters > Normal Distribution > std.dev. (mean unknown) > Conf. Interval > 2 samples", 2,
     {{0, "0.95"}, {2, "1"}, {3, "30"}, {4, "1"}}, 1, 0.0985471125245,
     "fl <- qf(0.025, 29, 29); fu <- qf(0.975, 29, 29); pf(1 / (1 / fl - 1 / fu), 29, 29)"},
};

// On the log scale the median becomes a normal mean, so the references take logs of the limits and
// use the shape as the standard deviation. Limits symmetric as ratios are not symmetric on that
// scale, which is why the point estimate needs a root instead of a closed form. The interval's
// width is the estimate times 2 sinh(z se), so its probability is a normal tail of log(0.35 / d):
// at n = 36.37 se is 0.0829, d is 0.326, and 0.070 / 0.0829 = 0.84 gives the 0.8 asked for.
const Case kLognormal[] = {
    {"Distribution Parameters > Lognormal Distribution > median (shape known) > Test > 1 sample", 1,
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "0.3"}, {5, "30"}}, 1, 0.953896346452,
     "pnorm(log(1.2) * sqrt(30) / 0.3 - qnorm(0.95))"},
    {"Distribution Parameters > Lognormal Distribution > median (shape known) > Point Estimate > 1 sample", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "30"}}, 1, 0.107536720449,
     "se <- 0.3 / sqrt(30); uniroot(function(e) pnorm(log(1 + e) / se) - pnorm(log(1 - e) / se) - 0.95, "
     "c(0.01, 0.5), tol = 1e-13)$root"},
    {"Distribution Parameters > Lognormal Distribution > median (shape known) > Conf. Interval > 1 sample", 2,
     {{0, "0.95"}, {1, "0.8"}, {2, "0.35"}, {3, "0.5"}}, 4, 36.3734105544,
     "uniroot(function(n) { se <- 0.5 / sqrt(n); d <- 2 * sinh(qnorm(0.975) * se); "
     "pnorm((log(0.35) - log(d)) / se) - 0.8 }, c(5, 500), tol = 1e-13)$root"},
    {"Distribution Parameters > Lognormal Distribution > median (shape unknown) > Test > 2 samples", 3,
     {{0, "0.05"}, {2, "0.8"}, {3, "1.25"}, {4, "1.2"}, {5, "0.3"}, {6, "30"}, {7, "1"}}, 1, 0.130302872538,
     "t <- qt(0.95, 58); se <- 0.3 * sqrt(2 / 30); dl <- log(1.2 / 0.8); du <- log(1.25 / 1.2); "
     "integrate(function(u) pmax(pnorm(du / se - t * u) - pnorm(-dl / se + t * u), 0) * 2 * u * 58 * "
     "dchisq(58 * u^2, 58), 0, Inf, rel.tol = 1e-12)$value"},
};

// Location problems rest on the sample minimum, whose excess over the location is exponential with
// mean scale / n. The one-sample test thus has a closed form: exp(-30 * 0.1 / 2) = 0.2231 and 1 -
// 0.95 * 0.2231 = 0.788. Only the nearer limit 0.4 enters that reference, though -0.4 is typed
// too. Scale problems use 2n chi-square degrees of freedom, 60 for n = 30, and two samples turn
// that into F(60, 60). An unknown location costs two degrees per sample, hence the 58 in the last
// case.
const Case kExponential[] = {
    {"Distribution Parameters > Exponential Distribution > location (scale known) > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "2"}, {6, "30"}}, 1, 0.788026347859,
     "1 - 0.95 * exp(-30 * (0.4 - 0.3) / 2)"},
    {"Distribution Parameters > Exponential Distribution > location (scale known) > Point Estimate > 1 sample", 2,
     {{0, "0.05"}, {1, "0.2"}, {2, "2"}}, 3, 29.9573227355,
     "-2 * log(0.05) / 0.2"},
    {"Distribution Parameters > Exponential Distribution > scale (location known) > Test > 2 samples", 2,
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "30"}, {5, "1"}}, 1, 0.107083188232,
     "1 - pf(qf(0.975, 60, 60) / 1.2, 60, 60) + pf(qf(0.025, 60, 60) / 1.2, 60, 60)"},
    {"Distribution Parameters > Exponential Distribution > scale (location known) > Conf. Interval > 1 sample", 2,
     {{0, "0.95"}, {2, "1"}, {3, "30"}}, 1, 0.947392772614,
     "ql <- qchisq(0.025, 60); qh <- qchisq(0.975, 60); pchisq(ql * qh / (qh - ql), 60)"},
    {"Distribution Parameters > Exponential Distribution > scale (location unknown) > Point Estimate > 2 samples", 2,
     {{0, "0.05"}, {2, "30"}, {3, "1"}}, 1, 0.55125337937,
     "uniroot(function(e) pf(1 + e, 58, 58) - pf(1 - e, 58, 58) - 0.95, c(0.1, 0.99), tol = 1e-13)$root"},
};

// The tests use two standard errors: b under H0 sets the critical distance, s under H1 gives the
// spread of the estimate. For 0.5 against 0.8, b pools the proportions to 0.65 and is 0.1232,
// while s keeps 0.25 + 0.16 apart and is 0.1169, so (0.3 - 1.96 * 0.1232) / 0.1169 = 0.50 and the
// power is 0.692. The interval is narrower than 0.25 when the estimate lies further than r from
// 0.5, which is why both tails are added. Solved sample sizes stay fractional, as 56.04 here, so
// do not round them up in the expected values.
const Case kBinomial[] = {
    {"Distribution Parameters > Binomial Distribution > proportion > Test > 2 samples", 2,
     {{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1, 0.691982843594,
     "b <- sqrt(2 / 30 * 0.65 * 0.35); s <- sqrt((0.25 + 0.16) / 30); "
     "pnorm((0.3 - qnorm(0.975) * b) / s) + 1 - pnorm((0.3 + qnorm(0.975) * b) / s)"},
    {"Distribution Parameters > Binomial Distribution > proportion > Conf. Interval > 1 sample", 2,
     {{0, "0.95"}, {1, "0.8"}, {2, "0.25"}, {3, "0.3"}}, 4, 56.0430899911,
     "uniroot(function(n) { r <- sqrt(max(0.25 - n * (0.25 / (2 * qnorm(0.975)))^2, 0)); se <- sqrt(0.21 / n); "
     "pnorm((0.2 - r) / se) + 1 - pnorm((0.2 + r) / se) - 0.8 }, c(5, 61), tol = 1e-13)$root"},
    {"Distribution Parameters > Binomial Distribution > odds > Point Estimate > 1 sample", 1,
     {{0, "0.05"}, {2, "1"}, {3, "30"}}, 1, 0.150153905879,
     "qnorm(0.95) * sqrt(0.25 / 30)"},
};

const Case kHypergeometric[] = {
    {"Distribution Parameters > Hypergeometric Distribution > proportion > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "0.3"}, {3, "0.7"}, {4, "0.5"}, {5, "30"}, {6, "500"}}, 1, 0.546707121683,
     "f <- 470 / 499; b <- sqrt(0.21 * f / 30); s <- sqrt(0.25 * f / 30); 2 * pnorm((0.2 - qnorm(0.95) * b) / s) - 1"},
    {"Distribution Parameters > Hypergeometric Distribution > proportion > Test > 2 samples", 1,
     {{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {5, "30"}, {6, "1"}, {7, "500"}, {8, "1"}}, 1, 0.818960646262,
     "f <- 470 / 499; b <- sqrt(2 * f / 30 * 0.65 * 0.35); s <- sqrt(f * (0.25 + 0.16) / 30); "
     "pnorm((0.3 - qnorm(0.95) * b) / s)"},
    {"Distribution Parameters > Hypergeometric Distribution > proportion > Point Estimate > 2 samples", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "0.1"}, {4, "30"}, {5, "1"}, {6, "500"}, {7, "1"}}, 1, 0.243099552746,
     "qnorm(0.975) * sqrt(470 / 499 * (0.25 + 0.24) / 30)"},
};

// A Poisson variance equals its mean, so the means stand directly where the binomial has p (1 -
// p): 0.65 is the average of 0.5 and 0.8, and 1.3 their sum. For a hazard rate the observation
// time 5 takes the place of the sample size. The last case asks when the width stays below 1,
// which means that the estimated variance of the difference is below h^2 = 0.0651. That variance
// has mean (0.5 + 0.6) / 5 = 0.22, the 0.6 being 1.2 times 0.5, and standard deviation sqrt(1.1 /
// 125) = 0.0938, so the probability is only 0.049.
const Case kPoisson[] = {
    {"Distribution Parameters > Poisson Distribution > mean > Test > 2 samples", 1,
     {{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1, 0.419293876261,
     "b <- sqrt(2 / 30 * 0.65); s <- sqrt(1.3 / 30); pnorm((0.3 - qnorm(0.95) * b) / s)"},
    {"Distribution Parameters > Poisson Distribution > hazard rate > Point Estimate > 1 sample", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "5"}}, 1, 0.619795032305,
     "qnorm(0.975) * sqrt(0.5 / 5)"},
    {"Distribution Parameters > Poisson Distribution > hazard rate > Conf. Interval > 2 samples", 2,
     {{0, "0.95"}, {2, "1"}, {3, "0.5"}, {4, "1.2"}, {5, "5"}, {6, "1"}}, 1, 0.0493224748897,
     "h <- 1 / (2 * qnorm(0.975)); pnorm((h^2 - 1.1 / 5) / sqrt(1.1 / 125))"},
};

// Here the variance is shortened by 1 - n / N, 0.94 for 30 of 500, not by the 470 / 499 of the
// hypergeometric cases; swapping the two factors changes the expected digits. The quantiles are
// normal ones, with no t law and no integral over the standard deviation. In the test, H1 0.3 lies
// 0.7 from the lower limit and 0.1 from the upper, and the joint power is the sum of the two
// one-sided powers minus 1.
const Case kFinitePopulation[] = {
    {"Distribution Parameters > Finite Population > population mean > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "30"}, {7, "500"}}, 1, 0.594158461905,
     "se <- 0.3 / sqrt(30) * sqrt(1 - 30 / 500); pnorm(0.7 / se - qnorm(0.95)) + pnorm(0.1 / se - qnorm(0.95)) - 1"},
    {"Distribution Parameters > Finite Population > population mean > Point Estimate > 1 sample", 1,
     {{0, "0.05"}, {2, "0.3"}, {3, "30"}, {4, "500"}}, 1, 0.0873477678052,
     "qnorm(0.95) * 0.3 / sqrt(30) * sqrt(1 - 30 / 500)"},
    {"Distribution Parameters > Finite Population > population mean > Conf. Interval > 2 samples", 2,
     {{0, "0.95"}, {2, "0.3"}, {3, "30"}, {4, "1"}, {5, "500"}, {6, "1"}}, 1, 0.294386329497,
     "2 * qnorm(0.975) * 0.3 * sqrt(2 * (1 - 30 / 500) / 30)"},
};

// Each problem reduces the pair to one statistic. The mean difference has variance 2 * 0.09 * (1 -
// 0.3) = 0.126, with 29 degrees of freedom. The ratio of standard deviations is tested through the
// correlation of the sum and the difference, zero when both are equal: with ratio 1.2 the
// variances add to 2.44 and differ by 0.44, and 2 * 0.3 * 1.2 = 0.72. Correlations go through
// atanh with standard error 1 / sqrt(n - 3), hence sqrt(27) and sqrt(57). The regression slope
// uses the residual variance 1 - 0.3^2 = 0.91 and n - 2 = 28 degrees.
const Case kBivariateNormal[] = {
    {"Distribution Parameters > Bivariate Normal Distribution > mean 2 - mean 1 > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "0.3"}, {6, "1"}, {7, "0.3"}, {8, "30"}}, 1, 0.445151416174,
     "t <- qt(0.95, 29); se <- sqrt(0.126 / 30); integrate(function(u) pmax(pnorm(0.1 / se - t * u) - "
     "pnorm(-0.7 / se + t * u), 0) * 2 * u * 29 * dchisq(29 * u^2, 29), 0, Inf, rel.tol = 1e-12)$value"},
    {"Distribution Parameters > Bivariate Normal Distribution > std.dev.2 / std.dev.1 > Test > 1 sample", 1,
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "0.3"}, {5, "30"}}, 1, 0.257111688057,
     "pm <- 0.44 / sqrt((2.44 + 0.72) * (2.44 - 0.72)); pnorm(atanh(pm) * sqrt(27) - qnorm(0.95))"},
    {"Distribution Parameters > Bivariate Normal Distribution > correlation coefficient > Test > 1 sample", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "30"}}, 1, 0.238287779655,
     "d <- (atanh(0.5) - atanh(0.3)) * sqrt(27); pnorm(d - qnorm(0.975)) + pnorm(-d - qnorm(0.975))"},
    {"Distribution Parameters > Bivariate Normal Distribution > correlation coefficient > Conf. Interval > 1 sample", 2,
     {{0, "0.95"}, {2, "0.4"}, {3, "0.3"}, {4, "60"}}, 1, 0.0613878118522,
     "h <- qnorm(0.975) / sqrt(57); integrate(function(z) ifelse(tanh(z + h) - tanh(z - h) < 0.4, "
     "dnorm(z, atanh(0.3), 1 / sqrt(57)), 0), -10, 10, subdivisions = 5000, rel.tol = 1e-12)$value"},
    {"Distribution Parameters > Bivariate Normal Distribution > regression coefficient > Test > 1 sample", 3,
     {{0, "0.05"}, {2, "-0.4"}, {3, "0.4"}, {4, "0.3"}, {5, "1"}, {6, "30"}}, 1, 0.123529497921,
     "t <- qt(0.95, 28); se <- sqrt(0.91 / 29); integrate(function(u) pmax(pnorm(0.1 / se - t * u) - "
     "pnorm(-0.7 / se + t * u), 0) * 2 * u * 28 * dchisq(28 * u^2, 28), 0, Inf, rel.tol = 1e-12)$value"},
};
// clang-format on

TEST_F(ExactValues, NormalDistributionParameters) {
    // The cases of these plain tables choose a sidedness but no check box; a case that needs a box
    // ticked belongs in kChecked below.
    ExpectShownExact(kNormal);
}
TEST_F(ExactValues, LognormalDistributionParameters) {
    ExpectShownExact(kLognormal);
}
TEST_F(ExactValues, ExponentialDistributionParameters) {
    ExpectShownExact(kExponential);
}
TEST_F(ExactValues, BinomialDistributionParameters) {
    ExpectShownExact(kBinomial);
}
TEST_F(ExactValues, HypergeometricDistributionParameters) {
    ExpectShownExact(kHypergeometric);
}
TEST_F(ExactValues, PoissonDistributionParameters) {
    ExpectShownExact(kPoisson);
}
TEST_F(ExactValues, FinitePopulationParameters) {
    ExpectShownExact(kFinitePopulation);
}
TEST_F(ExactValues, BivariateNormalDistributionParameters) {
    ExpectShownExact(kBivariateNormal);
}

// A case with one check box of the options panel ticked: an exact test or the continuity
// correction, which change the statistic the open row is solved for.
struct CheckedCase {
    // The tails value counts from 1, as it is used less one to index optTails. The row to solve is
    // named by open and left out of rows.
    Case c;
    // The index depends on the item: in the cases below the exact test is box 2 for the binomial
    // and box 1 for the hypergeometric proportion, while box 0 is the continuity correction.
    int check;  // chkCheck index on the options panel
};

// clang-format off
const CheckedCase kChecked[] = {
    {{"Distribution Parameters > Binomial Distribution > proportion > Test > 1 sample", 2,
      {{0, "0.05"}, {2, "0.3"}, {3, "0.45"}, {4, "50"}}, 1, 0.498107325858,
      "pbinom(8, 50, 0.45) + 1 - pbinom(22, 50, 0.45); the critical counts 8 and 23 at 0.025 a tail: "
      "pbinom(8, 50, 0.3) <= 0.025 < pbinom(9, 50, 0.3), 1 - pbinom(22, 50, 0.3) <= 0.025 < 1 - pbinom(21, 50, 0.3)"},
     2},
    {{"Distribution Parameters > Binomial Distribution > proportion > Point Estimate > 1 sample", 1,
      {{0, "0.05"}, {1, "0.1"}, {2, "0.3"}}, 3, 46.2761777715,
      "uniroot(function(n) qnorm(0.95) * sqrt(0.21 / n) - 0.1 - 1 / (2 * n), c(3, 1000), tol = 1e-13)$root"},
     0},
    // The exact test of a proportion of 100 (30 and 50 successes under H0 and H1), 20 drawn.
    {{"Distribution Parameters > Hypergeometric Distribution > proportion > Test > 1 sample", 2,
      {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "20"}, {5, "100"}}, 1, 0.401608577218,
      "phyper(2, 50, 50, 20) + 1 - phyper(10, 50, 50, 20); the critical counts 2 and 11 at 0.025 a tail: "
      "phyper(2, 30, 70, 20) <= 0.025 < phyper(3, 30, 70, 20), 1 - phyper(10, 30, 70, 20) <= 0.025 < 1 - phyper(9, 30, 70, 20)"},
     1},
    // The far tail of the corrected two-sided test lies beyond -(z b + cc).
    {{"Distribution Parameters > Poisson Distribution > mean > Test > 1 sample", 2,
      {{0, "0.05"}, {2, "1"}, {3, "1.5"}, {4, "20"}}, 1, 0.553576317361,
      "b <- sqrt(1 / 20); s <- sqrt(1.5 / 20); z <- qnorm(0.975); "
      "pnorm((0.5 - 1 / 40 - z * b) / s) + pnorm((-0.5 - 1 / 40 - z * b) / s)"},
     0},
};
// clang-format on

TEST_F(ExactValues, CheckBoxesOfDistributionParameters) {
    for (const CheckedCase& k : kChecked) {
        const Case& c = k.c;
        SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
        menuwalk::Options options;
        // The callback works on the options panel before it is accepted. Capturing by reference is
        // enough because Open is called within the same pass of the loop.
        options.beforeAccept = [&c, &k] {
            panel().optTails[c.tails - 1].UserClick();
            panel().chkCheck[k.check].UserClick();
        };
        const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
        ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
        // Confirms that the click really ticked the box; otherwise a wrong statistic would show up
        // only as a puzzling difference in digits.
        ASSERT_EQ(panel().chkCheck[k.check].Value(), 1);
        for (const auto& [row, text] : c.rows) TypeInto(row, text);
        EXPECT_TRUE(exactvalues::ShowsRounded(ComputeText(c.open), c.exact));
        // Checked after the computation, so that a prompt raised while typing or computing fails
        // the case even if the number agrees.
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// A cell of a Table window: the item opened in a Table window two-sided, row y chosen on the
// panel to calculate over its x values and curve values as the panel proposes them.
struct TableCell {
    const char* path;
    int y;          // entry of the panel's list of rows to calculate
    // Compared as text, so it must have the Table's own decimals: 1.1 would not match a line
    // showing 1.10.
    const char* x;  // the x value as the Table's first column shows it
    // Indexes the split line directly, since field 0 holds the x value.
    int column;     // the curve's column, from 1
    double exact;
    const char* reference;
};

// clang-format off
const TableCell kTableCells[] = {
    // A cell near a rounding boundary of its decimals: 0.62804998 shows 0.6280, 1.51349990 1.513.
    {"Distribution Parameters > Normal Distribution > std.dev. (mean unknown) > Point Estimate > 1 sample",
     0, "48", 2, 0.628049977017, "1 - (pchisq(1.1 * 47, 47) - pchisq(0.9 * 47, 47))"},
    {"Distribution Parameters > Normal Distribution > std.dev. (mean unknown) > Test > 1 sample",
     3, "1.1", 3, 1.51349990455,
     "uniroot(function(s) 1 - pchisq(qchisq(0.95, 29) * (1.1 / s)^2, 29) + pchisq(qchisq(0.05, 29) * "
     "(1.1 / s)^2, 29) - 0.8, c(1.2, 2), tol = 1e-14)$root"},
    // A level this close to 1 shows eight decimals, more than a single holds.
    {"Distribution Parameters > Finite Population > population mean > Conf. Interval > 2 samples",
     0, "0.38", 1, 0.999973882950, "2 * pnorm(0.8 / (2 * 0.38 * sqrt(2 * (1 - 30 / 500) / 30))) - 1"},
};
// clang-format on

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \r"), b = s.find_last_not_of(" \r");
    // A field of blanks only gives an empty string; without this check substr would throw on npos.
    // For a field holding a blank, 48, a blank and a carriage return, a is 1 and b is 2, so two
    // characters are kept.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The item opened in a Table window two-sided and row y chosen on the panel (-1: the row the
// panel proposes), computed by the panel's OK; the Table's text.
class DistributionParameterTable : public ExactValues {
  protected:
    std::string TableText(const char* path, int y) {
        menuwalk::Options options;
        options.beforeAccept = [] { panel().optTails[1].UserClick(); };
        frmShowPar* p = OpenTablePanel(path, options);
        // This text has no tab, so CellsAt finds no line in it and the caller's size check fails
        // with the text as its message.
        if (!p) return "no Table panel";
        if (y >= 0) p->cbYXZPar[0].UserSelect(y);
        p->cmdOK.UserClick();
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(DIMGLOB.ResultValid);
        return DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Table).Text();
    }
    // The cells of the line whose x field shows x.
    static std::vector<std::string> CellsAt(const std::string& text, const std::string& x) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string f; std::getline(in, f, '\t');) fields.push_back(Trimmed(f));
            // Lines without a tab, such as plain text, are passed over, and the first line whose x
            // matches wins.
            if (fields.size() > 1 && fields[0] == x) return fields;
        }
        // An empty result means that no line matched; callers must check the size before indexing.
        return {};
    }
};

TEST_F(DistributionParameterTable, CellsAreTheExactValuesRounded) {
    for (const TableCell& c : kTableCells) {
        SCOPED_TRACE(std::string(c.path) + ", x " + c.x + ": R " + c.reference);
        const std::string text = TableText(c.path, c.y);
        const std::vector<std::string> cells = CellsAt(text, c.x);
        // Column 3 needs at least four fields, x included. The fatal check keeps the next line
        // from reading past the end.
        ASSERT_GT(cells.size(), static_cast<size_t>(c.column)) << text;
        EXPECT_TRUE(exactvalues::ShowsRounded(cells[static_cast<size_t>(c.column)], c.exact))
            << text;
    }
}

// Where the width stays below w with a probability of 1 to many digits, the probability's search
// ends on the row's bound 0.99999, a single: the Table shows the bound as its seven digits say it,
// not as the single's 0.99998999, and as a Calculation shows it, not at the eight decimals of a
// series that does not change (0.99999000).
TEST_F(DistributionParameterTable, ACellOnTheRowsBoundShowsTheBound) {
    // The -1 leaves the panel's proposed row selected instead of choosing one.
    const std::string text = TableText(
        "Distribution Parameters > Normal Distribution > mean (std.dev. unknown) > Conf. Interval "
        "> "
        "1 sample",
        -1);
    const std::vector<std::string> cells = CellsAt(text, "1.00");
    // The x value and three curves.
    ASSERT_EQ(cells.size(), 4u) << text;
    // Compared as strings, since 0.99999 and 0.99999000 are the same number and only the text
    // tells them apart.
    for (size_t k = 1; k < cells.size(); ++k) EXPECT_EQ(cells[k], "0.99999") << text;
}

}  // namespace
