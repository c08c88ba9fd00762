// Shown results of the parametric designs (t tests, analyses of variance and covariance, repeated
// measures, Hotelling's T2, regression, correlation and crossover designs) against exact values:
// the noncentral t and F distributions and the normal approximations of the regression tests, each
// written out in R beside its value (the shared fixture says how the cases run).

#include <functional>
#include <sstream>
#include <string>

#include "ExactValuesFixture.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "ui/frmShowPar.h"

// Named, so that the test program's unity build keeps its cases apart from the other families'.
namespace parametricdesigns {
namespace {

using exactvalues::Case;
using exactvalues::ExactValues;
using exactvalues::ShowsRounded;

// clang-format off
const Case kCases[] = {
    // Student's t tests: the exact noncentral t; sample size 2 as a ratio to sample size 1.
    {"Parametric Tests > Student's t-test > Unpaired", 1,
     {{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "20"}, {6, "1.5"}}, 1, 0.525003022254,
     "1 - pt(qt(0.95, 48), 48, 0.5 / sqrt(1/20 + 1/30))"},
    {"Parametric Tests > Student's t-test > Unpaired", 2,
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.8"}, {4, "1.2"}, {6, "2"}}, 5, 36.1149504831,
     "p <- function(n) { s <- 1.2 * sqrt(1/n + 1/(2*n)); t <- qt(0.975, 3*n - 2); "
     "1 - pt(t, 3*n - 2, 0.8/s) + pt(-t, 3*n - 2, 0.8/s) }; uniroot(function(n) p(n) - 0.9, c(3, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > Student's t-test > Unpaired", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {4, "1"}, {5, "25"}, {6, "1"}}, 3, 0.808707778921,
     "power.t.test(n = 25, sd = 1, power = 0.8, strict = TRUE, tol = 1e-13)$delta"},
    {"Parametric Tests > Student's t-test > Unpaired", 1,
     {{1, "0.7"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "20"}, {6, "1"}}, 0, 0.147945655699,
     "power.t.test(n = 20, delta = 0.5, power = 0.7, sig.level = NULL, alternative = \"one.sided\", tol = 1e-13)$sig.level"},
    {"Parametric Tests > Student's t-test > Paired", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {5, "30"}}, 4, 0.944758791211,
     "power.t.test(n = 30, delta = 0.5, power = 0.8, sd = NULL, type = \"paired\", strict = TRUE, tol = 1e-13)$sd"},
    {"Parametric Tests > Student's t-test > Paired", 1,
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.4"}, {4, "1"}}, 5, 54.9055288681,
     "power.t.test(delta = 0.4, power = 0.9, type = \"paired\", alternative = \"one.sided\", tol = 1e-13)$n"},

    // One-way ANOVA: group 1 of n1, the other k - 1 groups of n1 times the ratio; ncp N (d/s)^2.
    {"Parametric Tests > ANOVA > One-way, fixed effects", 2,
     {{0, "0.05"}, {2, "0.25"}, {3, "1"}, {4, "4"}, {5, "10"}, {6, "2"}}, 1, 0.368946686513,
     "1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 70 * 0.25^2)"},
    {"Parametric Tests > ANOVA > One-way, fixed effects", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "1"}, {4, "3"}, {6, "1"}}, 5, 81.2960094725,
     "uniroot(function(n) 1 - pf(qf(0.95, 2, 3*n - 3), 2, 3*n - 3, ncp = 3*n * 0.04) - 0.8, c(2.5, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > ANOVA > One-way, fixed effects", 2,
     {{0, "0.01"}, {1, "0.9"}, {3, "1"}, {4, "5"}, {5, "20"}, {6, "1"}}, 2, 0.471643934696,
     "uniroot(function(d) 1 - pf(qf(0.99, 4, 95), 4, 95, ncp = 100 * d^2) - 0.9, c(0.01, 3), tol = 1e-13)$root"},
    // Two-way ANOVA, main effect A in the additive model (as the panel opens): df2 = abn - a - b + 1.
    {"Parametric Tests > ANOVA > Two-way, fixed effects", 2,
     {{0, "0.05"}, {2, "0.2"}, {3, "1"}, {4, "3"}, {5, "4"}, {6, "5"}}, 1, 0.251469470124,
     "1 - pf(qf(0.95, 2, 54), 2, 54, ncp = 60 * 0.2^2)"},
    {"Parametric Tests > ANOVA > Two-way, fixed effects", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "1"}, {4, "3"}, {5, "4"}}, 6, 20.327163122,
     "uniroot(function(n) 1 - pf(qf(0.95, 2, 12*n - 6), 2, 12*n - 6, ncp = 12*n * 0.04) - 0.8, c(1.5, 1000), tol = 1e-13)$root"},
    // Three-way additive ANOVA: df2 = abcn - a - b - c + 2.
    {"Parametric Tests > ANOVA > Three-way, fixed effects, additive", 2,
     {{0, "0.05"}, {2, "0.2"}, {3, "1"}, {4, "2"}, {5, "3"}, {6, "4"}, {7, "2"}}, 1, 0.272489221939,
     "1 - pf(qf(0.95, 1, 41), 1, 41, ncp = 48 * 0.2^2)"},
    {"Parametric Tests > ANOVA > Three-way, fixed effects, additive", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "1"}, {4, "2"}, {5, "3"}, {6, "4"}}, 7, 8.25880494992,
     "uniroot(function(n) 1 - pf(qf(0.95, 1, 24*n - 7), 1, 24*n - 7, ncp = 24*n * 0.04) - 0.8, c(1.01, 1000), tol = 1e-13)$root"},
    // Latin squares: df2 (k - 1)(k - 2), (kr - 2)(k - 1) and r (k - 1)(k - 2); ncp r k^2 (d/s)^2.
    {"Parametric Tests > ANOVA > Single Latin Square", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "1"}, {4, "4"}}, 1, 0.209070783314,
     "1 - pf(qf(0.95, 3, 6), 3, 6, ncp = 16 * 0.5^2)"},
    {"Parametric Tests > ANOVA > Single Latin Square", 2,
     {{0, "0.05"}, {1, "0.8"}, {3, "1"}, {4, "6"}}, 2, 0.682895166171,
     "uniroot(function(d) 1 - pf(qf(0.95, 5, 20), 5, 20, ncp = 36 * d^2) - 0.8, c(0.01, 5), tol = 1e-13)$root"},
    {"Parametric Tests > ANOVA > Replicated Latin Squares", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1"}, {4, "4"}, {5, "3"}}, 1, 0.341775518631,
     "1 - pf(qf(0.95, 3, 30), 3, 30, ncp = 48 * 0.3^2)"},
    {"Parametric Tests > ANOVA > Replicated Latin Squares", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "1"}, {4, "4"}}, 5, 7.91187369177,
     "uniroot(function(r) 1 - pf(qf(0.95, 3, 3*(4*r - 2)), 3, 3*(4*r - 2), ncp = 16*r * 0.09) - 0.8, c(0.6, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > ANOVA > Replicated Latin Squares, block factor", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1"}, {4, "4"}, {5, "3"}}, 1, 0.316295145214,
     "1 - pf(qf(0.95, 3, 18), 3, 18, ncp = 48 * 0.3^2)"},
    {"Parametric Tests > ANOVA > Replicated Latin Squares, block factor", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "1"}, {4, "4"}}, 5, 8.19921738422,
     "uniroot(function(r) 1 - pf(qf(0.95, 3, 6*r), 3, 6*r, ncp = 16*r * 0.09) - 0.8, c(0.2, 1000), tol = 1e-13)$root"},
    // Randomised blocks: one factor df2 (r - 1)(k - 1); two factors, additive, abr - r - a - b + 2.
    {"Parametric Tests > ANOVA > Randomized Blocks, one factor", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1"}, {4, "4"}, {5, "6"}}, 1, 0.167196525374,
     "1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 24 * 0.3^2)"},
    {"Parametric Tests > ANOVA > Randomized Blocks, one factor", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.6"}, {3, "1"}, {4, "4"}}, 5, 8.93230493937,
     "uniroot(function(r) 1 - pf(qf(0.95, 3, 3*(r - 1)), 3, 3*(r - 1), ncp = 4*r * 0.36) - 0.8, c(2, 10), tol = 1e-13)$root"},
    {"Parametric Tests > ANOVA > Randomized Blocks, two factors", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1"}, {4, "2"}, {5, "3"}, {6, "4"}}, 1, 0.283819863758,
     "1 - pf(qf(0.95, 1, 17), 1, 17, ncp = 24 * 0.3^2)"},
    {"Parametric Tests > ANOVA > Randomized Blocks, two factors", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "1"}, {4, "2"}, {5, "3"}}, 6, 5.65983973898,
     "uniroot(function(r) 1 - pf(qf(0.95, 1, 5*r - 3), 1, 5*r - 3, ncp = 6*r * 0.25) - 0.8, c(1.2, 10), tol = 1e-13)$root"},

    // ANCOVA: the error SD times sqrt(1 - rho^2); the covariate's slope takes one error df.
    {"Parametric Tests > ANCOVA", 2,
     {{0, "0.05"}, {2, "0.25"}, {3, "1"}, {4, "4"}, {5, "0.6"}, {6, "10"}, {7, "2"}}, 1, 0.550232668323,
     "1 - pf(qf(0.95, 3, 65), 3, 65, ncp = 70 * (0.25/0.8)^2)"},
    {"Parametric Tests > ANCOVA", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "1"}, {4, "3"}, {5, "0.5"}, {7, "1"}}, 6, 61.2320907115,
     "uniroot(function(n) 1 - pf(qf(0.95, 2, 3*n - 4), 2, 3*n - 4, ncp = 3*n * 0.04/0.75) - 0.8, c(2.5, 1000), tol = 1e-13)$root"},

    // Repeated measures: the between factor on the subjects' means (SD sqrt(((b - 1) rho + 1) / b));
    // the within factor under compound symmetry by Muller and Barton: the critical value at the
    // expected estimate of epsilon, eps + g1 / (n - 1), g1 = -(k - 2)(k + 1) / (k - 1).
    {"Parametric Tests > ANOVA Repeated Measures > One within, one between factor", 2,
     {{0, "0.05"}, {2, "0.2"}, {3, "1"}, {4, "0.5"}, {5, "3"}, {6, "4"}, {7, "10"}, {8, "1"}}, 1, 0.198934599185,
     "1 - pf(qf(0.95, 2, 27), 2, 27, ncp = 30 * 0.2^2 / (2.5/4))"},
    {"Parametric Tests > ANOVA Repeated Measures > One within factor", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "1"}, {4, "0.4"}, {5, "4"}, {6, "12"}}, 1, 0.928689710951,
     "e <- 1 - (10/3)/11; 1 - pf(qf(0.95, 3*e, 33*e), 3, 33, ncp = 48 * 0.25/0.6)"},
    {"Parametric Tests > ANOVA Repeated Measures > One within factor", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "1"}, {4, "0.4"}, {5, "4"}}, 6, 20.7602940064,
     "p <- function(n) { e <- 1 - (10/3)/(n - 1); 1 - pf(qf(0.95, 3*e, 3*(n - 1)*e), 3, 3*(n - 1), ncp = 4*n * 0.09/0.6) }; "
     "uniroot(function(n) p(n) - 0.8, c(4, 1000), tol = 1e-13)$root"},

    // Hotelling's T2 and the multivariate within factor: ncp n D2 (one group), n1 n2 / (n1 + n2) D2.
    {"Parametric Tests > MANOVA Hotelling's T2 > One group", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "3"}, {4, "10"}}, 1, 0.271799816912,
     "1 - pf(qf(0.95, 3, 7), 3, 7, ncp = 10 * 0.5)"},
    {"Parametric Tests > MANOVA Hotelling's T2 > One group", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "3"}}, 4, 25.8944583042,
     "uniroot(function(n) 1 - pf(qf(0.95, 3, n - 3), 3, n - 3, ncp = 0.5*n) - 0.8, c(4, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > MANOVA Hotelling's T2 > Two groups", 2,
     {{0, "0.05"}, {2, "1"}, {3, "4"}, {4, "10"}, {5, "1.5"}}, 1, 0.379301437973,
     "1 - pf(qf(0.95, 4, 20), 4, 20, ncp = 10*15/25 * 1)"},
    {"Parametric Tests > MANOVA Hotelling's T2 > Two groups", 2,
     {{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "4"}, {5, "1"}}, 4, 64.0416232377,
     "uniroot(function(n) 1 - pf(qf(0.95, 4, 2*n - 5), 4, 2*n - 5, ncp = n/2 * 0.5) - 0.9, c(3, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > MANOVA Repeated Measures > One within factor", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "3"}, {4, "10"}}, 1, 0.362769005433,
     "1 - pf(qf(0.95, 2, 8), 2, 8, ncp = 10 * 0.5)"},
    {"Parametric Tests > MANOVA Repeated Measures > One within factor", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "4"}}, 4, 25.8944583042,
     "uniroot(function(n) 1 - pf(qf(0.95, 3, n - 3), 3, n - 3, ncp = 0.5*n) - 0.8, c(4, 1000), tol = 1e-13)$root"},
    {"Parametric Tests > MANOVA Repeated Measures > One within, one between factor", 2,
     {{0, "0.05"}, {2, "0.25"}, {3, "1"}, {4, "4"}, {5, "3"}, {6, "10"}, {7, "2"}}, 1, 0.368946686513,
     "1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 70 * 0.25^2)"},

    // Regression: the partial F of p of p + q covariates, ncp n (Rf^2 - Rr^2) / (1 - Rf^2); two
    // regression slopes by the noncentral t with n1 + n2 - 4 df.
    {"Parametric Tests > Linear Regression > Multiple", 2,
     {{0, "0.05"}, {2, "2"}, {3, "4"}, {4, "0.2"}, {5, "0.4"}, {6, "40"}}, 1, 0.523977697653,
     "1 - pf(qf(0.95, 2, 35), 2, 35, ncp = 40 * (0.16 - 0.04)/0.84)"},
    {"Parametric Tests > Linear Regression > Multiple", 2,
     {{0, "0.01"}, {1, "0.9"}, {2, "1"}, {3, "3"}, {4, "0"}, {5, "0.3"}}, 6, 153.845897282,
     "uniroot(function(n) 1 - pf(qf(0.99, 1, n - 4), 1, n - 4, ncp = n * 0.09/0.91) - 0.9, c(4.5, 1e4), tol = 1e-13)$root"},
    {"Parametric Tests > Linear Regression > Simple", 2,
     {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "2"}, {5, "0.3"}, {6, "0.3"}, {7, "1"}, {8, "30"}, {9, "1"}}, 1, 0.20765899997,
     "se <- 0.3 * sqrt(2/(30 * 0.09)); t <- qt(0.975, 56); 1 - pt(t, 56, 0.3/se) + pt(-t, 56, 0.3/se)"},

    // Pearson's correlation, two samples: Fisher's z with SE sqrt(1/(n1 - 3) + 1/(n2 - 3)).
    {"Parametric Tests > Pearson's Correlation test", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1.5"}, {4, "100"}, {5, "1"}}, 1, 0.230395051892,
     "e <- (atanh(0.45) - atanh(0.3)) / sqrt(2/97); pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"},

    // Logistic regression: Hsieh, Bloch and Larsen, a normal covariate (delta and exp(-beta^2/4))
    // and a binary one as two groups' event probabilities, each inflated by 1 / (1 - R^2).
    {"Parametric Tests > Logistic Regression > Continuous covariate", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "1.5"}, {4, "0.2"}, {5, "150"}}, 1, 0.524129894401,
     "b <- log(1.5); de <- (1 + (1 + b^2) * exp(5*b^2/4)) / (1 + exp(-b^2/4)); "
     "d <- b * sqrt(150 * 0.3 * 0.96 / (1 + 2*0.3*de)); s <- exp(-b^2/4); z <- qnorm(0.975); "
     "pnorm((d - z)/s) + 1 - pnorm((d + z)/s)"},
    {"Parametric Tests > Logistic Regression > Continuous covariate", 1,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "2"}, {4, "0"}}, 5, 70.4663225652,
     "b <- log(2); de <- (1 + (1 + b^2) * exp(5*b^2/4)) / (1 + exp(-b^2/4)); "
     "(qnorm(0.95) + qnorm(0.8) * exp(-b^2/4))^2 * (1 + 2*0.5*de) / (0.5 * b^2)"},
    {"Parametric Tests > Logistic Regression > Binary covariate", 2,
     {{0, "0.05"}, {2, "0.3"}, {3, "2"}, {4, "0.5"}, {5, "0"}, {6, "200"}}, 1, 0.654668754211,
     "p1 <- 6/13; pb <- (0.3 + p1)/2; b <- sqrt(pb*(1 - pb)*4); s <- sqrt(2*0.3*0.7 + 2*p1*(1 - p1)); "
     "d <- (p1 - 0.3) * sqrt(200); pnorm((d - b*qnorm(0.975))/s) + 1 - pnorm((d + b*qnorm(0.975))/s)"},
    {"Parametric Tests > Logistic Regression > Binary covariate", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "1.8"}, {4, "0.4"}, {5, "0.3"}}, 6, 551.601576032,
     "o <- 1.8 * 0.25; p1 <- o/(1 + o); pb <- 0.6*0.2 + 0.4*p1; b <- sqrt(pb*(1 - pb)*(1/0.4 + 1/0.6)); "
     "s <- sqrt(0.2*0.8/0.6 + p1*(1 - p1)/0.4); p <- function(n) { d <- (p1 - 0.2)*sqrt(n*0.91); "
     "pnorm((d - b*qnorm(0.975))/s) + 1 - pnorm((d + b*qnorm(0.975))/s) }; uniroot(function(n) p(n) - 0.8, c(2, 1e6), tol = 1e-13)$root"},

    // Two-sided, no odds ratio above 1 gives the power (it tends to 0.6647 as the ratio grows):
    // the root below 1, where the row held 1.5.
    {"Parametric Tests > Logistic Regression > Binary covariate", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.85"}, {3, "1.5"}, {4, "0.8"}, {5, "0"}, {6, "60"}}, 3, 0.132190271266,
     "p <- function(or) { o <- or * 0.85/0.15; p1 <- o/(1 + o); pb <- 0.2*0.85 + 0.8*p1; "
     "b <- sqrt(pb*(1 - pb)*(1/0.8 + 1/0.2)); s <- sqrt(0.85*0.15/0.2 + p1*(1 - p1)/0.8); d <- (p1 - 0.85)*sqrt(60); "
     "pnorm((d - b*qnorm(0.975))/s) + 1 - pnorm((d + b*qnorm(0.975))/s) }; "
     "uniroot(function(or) p(or) - 0.8, c(1e-6, 1), tol = 1e-13)$root"},

    // Poisson regression: Signorini, V(beta) exp(-beta^2/2) / (n T r0) for a normal covariate,
    // (1/r0 + 1/r1 ...) over the two groups for a binary one; H0 variance at beta = 0.
    {"Parametric Tests > Poisson Regression > Continuous covariate", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "0.6"}, {4, "0"}, {5, "1"}, {6, "100"}}, 1, 0.249934091808,
     "b <- log(1.2); A <- 100 * 0.5; s0 <- sqrt(1/A); s1 <- sqrt(exp(-b^2/2)/A); "
     "pnorm((b - qnorm(0.975)*s0)/s1) + 1 - pnorm((b + qnorm(0.975)*s0)/s1)"},
    {"Parametric Tests > Poisson Regression > Continuous covariate", 1,
     {{0, "0.05"}, {1, "0.9"}, {2, "1"}, {3, "1.3"}, {4, "0.4"}, {5, "2"}}, 6, 72.9518095592,
     "b <- log(1.3); (qnorm(0.95) + qnorm(0.9) * exp(-b^2/4))^2 / (2 * 0.84 * b^2)"},
    {"Parametric Tests > Poisson Regression > Binary covariate", 2,
     {{0, "0.05"}, {2, "0.5"}, {3, "0.8"}, {4, "0.5"}, {5, "0"}, {6, "1"}, {7, "100"}}, 1, 0.370397337823,
     "b <- log(1.6); s0 <- sqrt(2*(1/50 + 1/50)); s1 <- sqrt(1/(0.5*50) + 1/(0.8*50)); "
     "pnorm((b - qnorm(0.975)*s0)/s1) + 1 - pnorm((b + qnorm(0.975)*s0)/s1)"},
    {"Parametric Tests > Poisson Regression > Binary covariate", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.5"}, {4, "0.3"}, {5, "0.2"}, {6, "1"}}, 7, 219.445546547,
     "p <- function(n) { A0 <- n*0.7*0.96; A1 <- n*0.3*0.96; b <- log(1.5); s0 <- sqrt(1/A1 + 1/A0); "
     "s1 <- sqrt(1/A0 + 1/(1.5*A1)); pnorm((b - qnorm(0.975)*s0)/s1) + 1 - pnorm((b + qnorm(0.975)*s0)/s1) }; "
     "uniroot(function(n) p(n) - 0.8, c(1, 1e6), tol = 1e-13)$root"},

    // 2 x 2 crossover, "Seq+Treat+Per" (as the panel opens): SE sigma sqrt(0.5 (1/N1 + 1/N2)),
    // N1 + N2 - 2 df; the multiplicative model on the log scale.
    {"Parametric Tests > Two-way Crossover Design > Additive Model", 2,
     {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {5, "12"}, {6, "1"}}, 1, 0.510978877311,
     "se <- 0.5 * sqrt(0.5 * 2/12); t <- qt(0.975, 22); 1 - pt(t, 22, 0.3/se) + pt(-t, 22, 0.3/se)"},
    {"Parametric Tests > Two-way Crossover Design > Additive Model", 1,
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.25"}, {4, "0.4"}, {6, "1"}}, 5, 22.6333780494,
     "uniroot(function(n) 1 - pt(qt(0.95, 2*n - 2), 2*n - 2, 0.25/(0.4/sqrt(n))) - 0.9, c(2.5, 1e5), tol = 1e-13)$root"},
    {"Parametric Tests > Two-way Crossover Design > Muliplicative Model", 2,
     {{0, "0.05"}, {2, "1"}, {3, "1.25"}, {4, "0.25"}, {5, "10"}, {6, "1.2"}}, 1, 0.800692371467,
     "se <- 0.25 * sqrt(0.5 * (1/10 + 1/12)); t <- qt(0.975, 20); 1 - pt(t, 20, log(1.25)/se) + pt(-t, 20, log(1.25)/se)"},
    {"Parametric Tests > Two-way Crossover Design > Muliplicative Model", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {4, "0.3"}, {5, "20"}, {6, "1"}}, 3, 1.21270741267,
     "se <- 0.3 * sqrt(0.05); t <- qt(0.975, 38); uniroot(function(r) 1 - pt(t, 38, log(r)/se) + pt(-t, 38, log(r)/se) - 0.8, "
     "c(1.0001, 10), tol = 1e-13)$root"},
    // General crossover: ncp n Delta / sigma^2, df2 S n (P - 1) - (P - 1) - (T - 1).
    {"Parametric Tests > General Crossover Design > Additive Model", 2,
     {{0, "0.05"}, {2, "1"}, {3, "1"}, {4, "3"}, {5, "3"}, {6, "3"}, {7, "6"}}, 1, 0.541729652928,
     "1 - pf(qf(0.95, 2, 32), 2, 32, ncp = 6 * 1/1)"},
    {"Parametric Tests > General Crossover Design > Additive Model", 2,
     {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "1"}, {4, "3"}, {5, "3"}, {6, "3"}}, 7, 19.7817010542,
     "uniroot(function(n) 1 - pf(qf(0.95, 2, 6*n - 4), 2, 6*n - 4, ncp = 0.5*n) - 0.8, c(1, 1e4), tol = 1e-13)$root"},
    {"Parametric Tests > General Crossover Design > Multiplicative Model", 2,
     {{0, "0.05"}, {2, "0.4"}, {3, "0.5"}, {4, "4"}, {5, "4"}, {6, "4"}, {7, "6"}}, 1, 0.713806871916,
     "1 - pf(qf(0.95, 3, 66), 3, 66, ncp = 6 * 0.4/0.25)"},
};
// clang-format on

TEST_F(ExactValues, ParametricDesignsShowTheExactValuesRounded) {
    ExpectShownExact(kCases);
}

// Cases that need a choice on the options panel besides the sidedness.
class ParametricDesignsWithOptions : public ExactValues {
  protected:
    void ExpectShownExact(const Case& c, const std::function<void()>& choose) {
        SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
        menuwalk::Options options;
        options.beforeAccept = [&] {
            choose();
            panel().optTails[c.tails - 1].UserClick();
        };
        const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
        ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
        for (const auto& [row, text] : c.rows) TypeInto(row, text);
        EXPECT_TRUE(ShowsRounded(ComputeText(c.open), c.exact));
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
    void OneSample() { panel().optSamples[0].UserClick(); }
};

TEST_F(ParametricDesignsWithOptions, OneSampleRegressionAndCorrelation) {
    // clang-format off
    const Case kOneSample[] = {
        {"Parametric Tests > Linear Regression > Simple", 1,
         {{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "1"}, {6, "20"}}, 1, 0.693557491937,
         "1 - pt(qt(0.95, 18), 18, 0.5 * sqrt(20))"},
        {"Parametric Tests > Linear Regression > Simple", 2,
         {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "1"}}, 6, 33.4294448941,
         "p <- function(n) { t <- qt(0.975, n - 2); 1 - pt(t, n - 2, 0.5*sqrt(n)) + pt(-t, n - 2, 0.5*sqrt(n)) }; "
         "uniroot(function(n) p(n) - 0.8, c(3, 1e4), tol = 1e-13)$root"},
        {"Parametric Tests > Pearson's Correlation test", 1,
         {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}}, 4, 67.5344811312,
         "3 + ((qnorm(0.95) + qnorm(0.8)) / atanh(0.3))^2"},
        {"Parametric Tests > Pearson's Correlation test", 2,
         {{0, "0.05"}, {2, "0.2"}, {3, "0.5"}, {4, "50"}}, 1, 0.661311344635,
         "e <- (atanh(0.5) - atanh(0.2)) * sqrt(47); pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"},
    };
    // clang-format on
    for (const Case& c : kOneSample) ExpectShownExact(c, [this] { OneSample(); });
}

TEST_F(ParametricDesignsWithOptions, RepeatedMeasuresUnderAutocorrelation) {
    // Autocorrelation 0.4 of four levels: epsilon 0.901384451544 and g1 -2.203085372064 of
    // C S C' (C the orthonormal polynomial contrasts), the within SD sqrt(mean(diag S) - mean of
    // the off-diagonal S) = 0.8579044235815.
    const Case c{
        "Parametric Tests > ANOVA Repeated Measures > One within factor",
        2,
        {{0, "0.05"}, {2, "0.5"}, {3, "1"}, {4, "0.4"}, {5, "4"}, {6, "12"}},
        1,
        0.845538508209,
        "S <- 0.4^abs(outer(1:4, 1:4, \"-\")); C <- t(contr.poly(4)); "
        "l <- eigen(C %*% S %*% t(C))$values; s1 <- sum(l); s2 <- sum(l^2); eps <- s1^2/s2/3; "
        "g1 <- sum(2/3*(1/s2 - 4*s1*l/s2^2 - s1^2/s2^2 + 4*s1^2*l^2/s2^3)*l^2) - "
        "2/3*s1^2/s2^2*sum(outer(l, l)[upper.tri(diag(3))]); e <- eps + g1/11; "
        "sw2 <- 1 - 2*sum(S[upper.tri(S)])/12; "
        "1 - pf(qf(0.95, 3*e, 33*e), 3*eps, 33*eps, ncp = 48*0.25/sw2*eps)"};
    ExpectShownExact(c, [this] { panel().optIntPar(1)[1].UserClick(); });
}

// Two one-sided tests, exact (Owen): the probability that L + t se v < X < U - t se v, X the
// estimate and v its estimated SE relative to the true one; Welch's df; the crossover parameterized
// "Treat+Per+Carry".
TEST_F(ParametricDesignsWithOptions, EquivalenceWelchAndCarryover) {
    const char* tost =
        "tost <- function(L, U, m, se, df) { t <- qt(0.95, df); integrate(function(v) sapply(v, "
        "function(v) max(0, pnorm((U - t*se*v - m)/se) - pnorm((L + t*se*v - m)/se))) * 2*v*df*"
        "dchisq(df*v^2, df), 0, Inf, rel.tol = 1e-12, subdivisions = 2000)$value }; ";
    const std::string oneWay =
        std::string(tost) +
        "uniroot(function(n) tost(-0.5, 0.5, 0.1, 1/sqrt(n), 3*n - 3) - 0.8, "
        "c(5, 500), tol = 1e-11)$root";
    const std::string crossover =
        std::string(tost) +
        "uniroot(function(n) tost(-0.2, 0.2, 0.05, 0.3*sqrt(1/n), 2*n - 2) "
        "- 0.8, c(3, 1000), tol = 1e-11)$root";
    const std::string hotelling = std::string(tost) +
                                  "uniroot(function(n) tost(-0.5, 0.5, 0, 1/sqrt(n), n - 1) - 0.8, "
                                  "c(4, 1000), tol = 1e-11)$root";
    const auto box = [this](int k) { return [this, k] { panel().chkCheck[k].UserClick(); }; };
    const auto option = [this](int group, int k) {
        return [this, group, k] { panel().optIntPar(group)[k].UserClick(); };
    };
    ExpectShownExact(
        {"Parametric Tests > ANOVA > One-way, fixed effects",
         3,
         {{0, "0.05"}, {1, "0.8"}, {2, "-0.5"}, {3, "0.5"}, {4, "0.1"}, {5, "1"}, {6, "3"}},
         7,
         40.8382835961,
         oneWay.c_str()},
        box(0));
    ExpectShownExact(
        {"Parametric Tests > Two-way Crossover Design > Additive Model",
         3,
         {{0, "0.05"}, {1, "0.8"}, {2, "-0.2"}, {3, "0.2"}, {4, "0.05"}, {5, "0.3"}, {7, "1"}},
         6,
         25.8414585998,
         crossover.c_str()},
        [] {});
    ExpectShownExact(
        {"Parametric Tests > MANOVA Hotelling's T2 > One group",
         3,
         {{0, "0.05"}, {1, "0.8"}, {2, "-0.5"}, {3, "0.5"}, {4, "0"}, {5, "1"}, {6, "3"}},
         7,
         35.6526769029,
         hotelling.c_str()},
        box(0));
    ExpectShownExact(
        {"Parametric Tests > Student's t-test > Unpaired",
         2,
         {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "2"}, {7, "1.5"}},
         6,
         115.94156626,
         "p <- function(n1) { a <- 1/n1; b <- 4/(1.5*n1); f <- (a + b)^2/(a^2/(n1 - 1) + "
         "b^2/(1.5*n1 - 1)); t <- qt(0.975, f); 1 - pt(t, f, 0.5/sqrt(a + b)) + pt(-t, f, "
         "0.5/sqrt(a + b)) }; uniroot(function(n) p(n) - 0.8, c(3, 1000), tol = 1e-11)$root"},
        box(2));
    ExpectShownExact(
        {"Parametric Tests > Two-way Crossover Design > Additive Model",
         2,
         {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {6, "1"}},
         5,
         44.0929357616,
         "p <- function(n) { se <- 0.5*sqrt(2/n); t <- qt(0.975, 4*n - 3); 1 - pt(t, 4*n - 3, "
         "0.3/se) + pt(-t, 4*n - 3, 0.3/se) }; uniroot(function(n) p(n) - 0.8, c(3, 1000), "
         "tol = 1e-11)$root"},
        option(1, 0));
}

// The Table panel's Y chosen by its caption; false where the list has no such item.
bool SelectY(frmShowPar& panel, const std::string& item) {
    platform::ComboBox& box = panel.cbYXZPar[0];
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.List(i) == item) {
            box.UserSelect(i);
            return true;
        }
    return false;
}

// The fields of every line of a Table's output text, the column bars left out.
std::vector<std::vector<std::string>> TableFields(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string>& f = rows.emplace_back();
        std::string field;
        while (fields >> field)
            if (field != "|") f.push_back(field);
    }
    return rows;
}

// A Table's cells are rounded once, from the value its search found: the size at 0.72 with the
// level 0.001 is 1778.74987681, which a single's seven digits (1778.750) would round up.
TEST_F(ExactValues, TableCellsAreRoundedOnceFromTheSolvedValue) {
    frmShowPar* p = OpenTablePanel("Parametric Tests > Logistic Regression > Continuous covariate");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(SelectY(*p, "Sample Size"));
    // The panel's defaults: x the event probability 0.7 to 0.9 by 0.02, curves at the levels
    // 0.001, 0.05 and 0.1, odds ratio 1.2, no other covariates, power 0.8.
    ASSERT_EQ(p->cbYXZPar[1].Text(), "H1: Prob (Event at Mean)");
    ASSERT_EQ(p->txtXminValue.Text() + " " + p->txtXmaxValue.Text(), "0.7 0.9");
    p->cmdOK.UserClick();
    const std::string text = DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Table).Text();
    std::vector<std::string> cells;
    for (const std::vector<std::string>& f : TableFields(text))
        if (!f.empty() && f[0] == "0.72") cells.assign(f.begin() + 1, f.end());
    ASSERT_EQ(cells.size(), 3u) << text;
    // b <- log(1.2); de <- (1 + (1 + b^2) * exp(5*b^2/4)) / (1 + exp(-b^2/4)); s <- exp(-b^2/4);
    // p <- function(n, a) { d <- b * sqrt(n * 0.72 / (1 + 2*0.72*de)); z <- qnorm(1 - a/2);
    //   pnorm((d - z)/s) + 1 - pnorm((d + z)/s) }
    // uniroot(function(n) p(n, a) - 0.8, c(10, 1e5), tol = 1e-13)$root, a = 0.001, 0.05, 0.1
    const double exact[] = {1778.74987681, 816.343864274, 642.599312115};
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(ShowsRounded(cells[k], exact[k])) << k;
}

// The X values of a Table are the numbers typed, every decimal of them: a Table over a rare
// event's probability from 0.00012345 computed its first point at 0.0001234, a single's seven
// decimals, where a Calculation takes 0.00012345.
TEST_F(ExactValues, TableXValuesKeepEveryTypedDecimal) {
    frmShowPar* p = OpenTablePanel("Parametric Tests > Logistic Regression > Continuous covariate");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(SelectY(*p, "Sample Size"));
    ASSERT_EQ(p->cbYXZPar[1].Text(), "H1: Prob (Event at Mean)");
    ASSERT_EQ(p->cbYXZPar[2].Text(), "Significance Level");
    TypeBox(p->txtXminValue, "0.00012345");
    TypeBox(p->txtXmaxValue, "0.0001235");
    TypeBox(p->txtXstepValue, "0.00000005");
    TypeBox(p->txtZValue, "0.05");
    // The odds ratio 3 (a size the search reaches); no other covariates and the power 0.8 as the
    // panel shows them.
    int ratio = -1;
    for (int j = 0; j < frmShowPar::kBoxes; ++j)
        if (p->lblParLabel.Exists(j) && p->lblParLabel[j].Caption() == "H1: &Odds Ratio") ratio = j;
    ASSERT_GE(ratio, 0);
    TypeBox(p->txtParValue[ratio], "3");
    p->cmdOK.UserClick();
    const std::string text = DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Table).Text();
    std::vector<std::string> cells;
    for (const std::vector<std::string>& f : TableFields(text))
        if (f.size() == 2 && f[0].find_first_not_of("0123456789.E-") == std::string::npos)
            cells.push_back(f[1]);
    ASSERT_EQ(cells.size(), 2u) << text << Joined(Prompts());
    // As above, at the level 0.05 and the event probabilities 0.00012345 and 0.0001235 (the
    // same root in Python's statistics.NormalDist, by bisection, gives the three sizes above to
    // every digit).
    const double exact[] = {44826.3210327114, 44808.2009563699};
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(ShowsRounded(cells[k], exact[k])) << k << "\n" << text;
}

}  // namespace
}  // namespace parametricdesigns
