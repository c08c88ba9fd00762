// Shown results of the common analyses against exact values (the shared fixture says how).

#include "ExactValuesFixture.h"

namespace {

using exactvalues::Case;
using exactvalues::ExactValues;

// clang-format off
const Case kCases[] = {
    // Student's t tests: the exact noncentral t, both tails of a two-sided test counted.
    {"Parametric Tests > Student's t-test > Unpaired", 2,
     {{0, "0.05"}, {2, "0"}, {3, "2"}, {4, "1"}, {5, "3"}, {6, "1"}}, 1, 0.462640811891,
     "power.t.test(n = 3, delta = 2, sd = 1, strict = TRUE)$power"},
    {"Parametric Tests > Student's t-test > Unpaired", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {6, "1"}}, 5, 63.7656101708,
     "power.t.test(delta = 0.5, sd = 1, power = 0.8, strict = TRUE)$n"},
    {"Parametric Tests > Student's t-test > Paired", 2,
     {{0, "0.05"}, {2, "0"}, {3, "1.2"}, {4, "1"}, {5, "4"}}, 1, 0.383158117485,
     "power.t.test(n = 4, delta = 1.2, sd = 1, type = \"paired\", strict = TRUE)$power"},
    {"Parametric Tests > Student's t-test > Paired", 1,
     {{0, "0.05"}, {2, "0"}, {3, "0.2"}, {4, "1"}, {5, "5"}}, 1, 0.102444276555,
     "power.t.test(n = 5, delta = 0.2, sd = 1, type = \"paired\", alternative = \"one.sided\")$power"},
    {"Parametric Tests > Student's t-test > Paired", 2,
     {{0, "0.01"}, {2, "0"}, {3, "1"}, {4, "1"}, {5, "8"}}, 1, 0.347811358138,
     "power.t.test(n = 8, delta = 1, sd = 1, sig.level = 0.01, type = \"paired\", strict = TRUE)$power"},
    {"Parametric Tests > Student's t-test > Paired", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}, {4, "1"}}, 5, 89.1493643348,
     "power.t.test(delta = 0.3, sd = 1, power = 0.8, type = \"paired\", strict = TRUE)$n"},
    // Normal mean with known standard deviation (z test), both tails.
    {"Distribution Parameters > Normal Distribution > mean (std.dev. known) > Test > 1 sample", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}, {4, "1"}}, 5, 87.2095612147,
     "z <- function(n) pnorm(0.3 * sqrt(n) - qnorm(0.975)) + pnorm(-0.3 * sqrt(n) - qnorm(0.975)); "
     "uniroot(function(n) z(n) - 0.8, c(2, 1000), tol = 1e-13)$root"},
    // Standard deviation, mean unknown: chi-square with n - 1 df, both tails.
    {"Distribution Parameters > Normal Distribution > std.dev. (mean unknown) > Test > 1 sample", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.5"}}, 4, 23.1087183559,
     "s <- function(n) 1 - pchisq(qchisq(0.975, n - 1) / 2.25, n - 1) + pchisq(qchisq(0.025, n - 1) / 2.25, n - 1); "
     "uniroot(function(n) s(n) - 0.8, c(3, 1000), tol = 1e-13)$root"},
    // Contingency tables: the noncentral chi-square.
    {"Parametric Tests > Chi-square test > R x C table, Homogeneity", 2,
     {{0, "0.05"}, {2, "0.25"}, {3, "4"}, {4, "5"}, {5, "20"}, {6, "1"}}, 1, 0.309626587409,
     "1 - pchisq(qchisq(0.95, 12), 12, ncp = 0.25^2 * 100)"},
    {"Parametric Tests > Chi-square test > R x C table, Independence", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.1"}, {3, "3"}, {4, "8"}}, 5, 183.381501726,
     "uniroot(function(N) 1 - pchisq(qchisq(0.95, 14), 14, ncp = 0.1 * N) - 0.8, c(5, 1e4), tol = 1e-13)$root"},
    // Multiple regression: the noncentral F; the search starts where no error df are left.
    {"Parametric Tests > Linear Regression > Multiple", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "5"}, {4, "0.3"}, {5, "0.5"}}, 6, 48.5029879458,
     "uniroot(function(n) 1 - pf(qf(0.95, 2, n - 6), 2, n - 6, ncp = n * (0.25 - 0.09) / 0.75) - 0.8, "
     "c(6.5, 1000), tol = 1e-13)$root"},
    // Normal approximations of test statistics: exact normal quantile and distribution function.
    {"Non-Parametric Tests > Log-rank test > Non-Parametric Approach > Proportional Hazards (Schoenfeld)", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.15"}, {4, "0.1"}, {6, "1"}}, 5, 181.406126603,
     "p <- function(n) { hr <- log(0.65) / log(0.5); D <- 0.9 * 2 * n * (1 - (0.5 + 0.65) / 2); "
     "d <- abs(log(hr)) * sqrt(D / 4); pnorm(d - qnorm(0.975)) + pnorm(-d - qnorm(0.975)) }; "
     "uniroot(function(n) p(n) - 0.8, c(2, 1e5), tol = 1e-13)$root"},
    {"Non-Parametric Tests > Log-rank test > Non-Parametric Approach > Proportional Hazards (Freedman)", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "0.3"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1, 0.50270950212,
     "hr <- log(0.8) / log(0.5); D <- 0.7 * 60 * (0.5 + 0.2) / 2; e <- (1 - hr) / ((1 + hr) / sqrt(D)); "
     "pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"},
    {"Non-Parametric Tests > Wilcoxon-Mann-Whitney test > Continuous outcome", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.6"}, {4, "1"}}, 3, 131.312445188,
     "w <- function(n) { e <- sqrt(12 * n * n / (2 * n + 1)) * 0.1; pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975)) }; "
     "uniroot(function(n) w(n) - 0.8, c(2, 1e5), tol = 1e-13)$root"},
    {"Distribution Parameters > Lognormal Distribution > median (shape known) > Test > 1 sample", 2,
     {{0, "0.05"}, {2, "1"}, {3, "1.2"}, {4, "0.3"}, {5, "30"}}, 1, 0.914462437646,
     "e <- log(1.2) * sqrt(30) / 0.3; pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"},
    {"Distribution Parameters > Binomial Distribution > proportion > Test > 1 sample", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "0.4"}}, 4, 171.733458735,
     "b <- function(n) pnorm((0.1 * sqrt(n) - qnorm(0.975) * sqrt(0.21)) / sqrt(0.24)) + "
     "pnorm((-0.1 * sqrt(n) - qnorm(0.975) * sqrt(0.21)) / sqrt(0.24)); "
     "uniroot(function(n) b(n) - 0.8, c(2, 1e5), tol = 1e-13)$root"},
};
// clang-format on

TEST_F(ExactValues, ShownResultsAreTheExactValuesRounded) {
    // Each case leaves its open row out of the typed rows, so the number compared comes from the
    // solver and not from the typing. The tolerance follows the decimals shown: for the first
    // case, exact 0.462640811891, a shown 0.46264 is off by about 0.0000008 and passes within
    // 0.000005, while 0.46265 is off by about 0.0000092 and fails. A wrong value or a later prompt
    // is recorded and the next case still runs, but a message while an item opens ends the helper
    // at once, so the cases after it in the table go unchecked in that run.
    ExpectShownExact(kCases);
}

}  // namespace
