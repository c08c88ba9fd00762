// Shown results of the rank, rank-correlation and reliability analyses against exact values (the
// shared fixture says how). A case may also make choices on the options panel, fill the grids
// that open, and read a row the grids fill instead of one it solves.

#include <algorithm>
#include <string>
#include <vector>

#include "ExactValuesFixture.h"

namespace {

using exactvalues::Case;
using exactvalues::ChosenCase;
using exactvalues::ShowsRounded;

class RankAndAgreement : public exactvalues::ChosenValues {};

constexpr const char* kRankSum =
    "Non-Parametric Tests > Wilcoxon-Mann-Whitney test > Continuous outcome";
constexpr const char* kOrdered =
    "Non-Parametric Tests > Wilcoxon-Mann-Whitney test > Ordered categories";
constexpr const char* kSavage = "Non-Parametric Tests > Savage test";
constexpr const char* kSignedRank = "Non-Parametric Tests > Wilcoxon Signed-rank test";
constexpr const char* kSign = "Non-Parametric Tests > Sign test";
constexpr const char* kSpearman =
    "Non-Parametric Tests > Rank Correlation test > Spearman's Rank Correlation rho";
constexpr const char* kKendall =
    "Non-Parametric Tests > Rank Correlation test > Kendall's Rank Correlation tau";
constexpr const char* kIntraclass =
    "Non-Parametric Tests > Reliability test > Intraclass Correlation Coefficient";
constexpr const char* kCronbach = "Non-Parametric Tests > Reliability test > Cronbach's Alpha";
constexpr const char* kKappa = "Non-Parametric Tests > Reliability test > Intraclass Kappa";
constexpr const char* kCohen2 =
    "Non-Parametric Tests > Reliability test > Cohen's Kappa > Dichotomous Rating";
constexpr const char* kCohenC =
    "Non-Parametric Tests > Reliability test > Cohen's Kappa > General Rating";
constexpr const char* kConcordance =
    "Non-Parametric Tests > Reliability test > Lin's Concordance Coefficient";

// The weight of the categories under proportional odds, for the ordered categories' R calls:
// S <- function(or, p, n1, n2) { cp <- cumsum(p); t <- cp / ((1 - cp) / or + cp);
//                                sum(((n1 * p + n2 * diff(c(0, t))) / (n1 + n2))^3) }
// The concordance's z variance (Lin 1989, u the square of his location shift):
// zv <- function(r, c, u) (1 - r^2) * c^2 / ((1 - c^2) * r^2) + 2 * c^3 * (1 - c) * u /
//                         (r * (1 - c^2)^2) - c^4 * u^2 / (2 * r^2 * (1 - c^2)^2)
// clang-format off
const ChosenCase kRankCases[] = {
    // Rank sum (Noether): the variance n1 n2 (N + 1) / 12 under both hypotheses.
    {"", {}, -1, false, {kRankSum, 1, {{0, "0.05"}, {2, "0.65"}, {3, "30"}, {4, "1.5"}}, 1, 0.707169855801,
     "n1 <- 30; n2 <- 45; s <- sqrt(n1 * n2 * (n1 + n2 + 1) / 12); pnorm((n1 * n2 * 0.15 - qnorm(0.95) * s) / s)"}},
    {"left", {}, -1, false, {kRankSum, 1, {{0, "0.025"}, {1, "0.9"}, {2, "0.35"}, {4, "1"}}, 3, 78.3295920202,
     "uniroot(function(n) { s <- sqrt(n * n * (2 * n + 1) / 12); 1 - pnorm((-0.15 * n * n + qnorm(0.975) * s) / s) - 0.9 }, "
     "c(5, 1e4), tol = 1e-13)$root"}},
    {"group0=0", {}, -1, false, {kRankSum, 2, {{0, "0.05"}, {1, "0.8"}, {2, "0.7"}, {3, "20"}}, 4, 94.1250377675,
     "w <- function(n2) { s <- sqrt(20 * n2 * (21 + n2) / 12); e <- 20 * n2 * 0.2 / s; pnorm(e - qnorm(0.975)) + "
     "pnorm(-e - qnorm(0.975)) }; uniroot(function(n2) w(n2) - 0.8, c(5, 1e4), tol = 1e-13)$root"}},
    // Ordered categories: Whitehead's variance 3 N / (n1 n2 (1 - S)) of the log odds ratio. The
    // control proportions typed into the grid are taken as typed, not as 32-bit numbers (0.28471
    // and 0.85401 were shown).
    {"group1=1", {}, -1, false, {kOrdered, 1, {{0, "0.05"}, {2, "2"}, {3, "3"}, {4, "30"}, {5, "1.5"}}, 1, 0.482412831907,
     "s <- sqrt(3 * 75 / (30 * 45 * (1 - 1 / 9))); pnorm(log(2) / s - qnorm(0.95))"}},
    {"", {{{"0.1", "0.2", "0.3", "0.4"}}}, -1, false,
     {kOrdered, 2, {{0, "0.05"}, {2, "2.49"}, {3, "4"}, {4, "15"}, {5, "1"}}, 1, 0.284715000634,
     "s <- sqrt(3 * 30 / (15 * 15 * (1 - S(2.49, c(0.1, 0.2, 0.3, 0.4), 15, 15)))); e <- log(2.49) / s; "
     "pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"}},
    {"", {{{"0.3", "0.3", "0.4"}}}, -1, false,
     {kOrdered, 2, {{0, "0.05"}, {2, "2.16"}, {3, "3"}, {4, "104"}, {5, "1"}}, 1, 0.854015001445,
     "s <- sqrt(3 * 208 / (104 * 104 * (1 - S(2.16, c(0.3, 0.3, 0.4), 104, 104)))); e <- log(2.16) / s; "
     "pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"}},
    {"", {{{"0.5", "0.3", "0.2"}}}, -1, false,
     {kOrdered, 1, {{0, "0.05"}, {1, "0.8"}, {2, "1.8"}, {3, "3"}, {5, "1"}}, 4, 135.897061917,
     "uniroot(function(n) pnorm(log(1.8) / sqrt(3 * 2 * n / (n * n * (1 - S(1.8, c(0.5, 0.3, 0.2), n, n)))) - "
     "qnorm(0.95)) - 0.8, c(5, 1e4), tol = 1e-13)$root"}},
    // Savage: hazards 1 / scale, the pooled hazard under H0.
    {"", {}, -1, false, {kSavage, 1, {{0, "0.05"}, {2, "1.6"}, {3, "30"}, {4, "2"}}, 1, 0.690306532977,
     "h2 <- 1 / 1.6; hb <- (30 + 60 * h2) / 90; pnorm((1 - h2 - qnorm(0.95) * hb * sqrt(1 / 30 + 1 / 60)) / "
     "sqrt(1 / 30 + h2^2 / 60))"}},
    {"left", {}, -1, false, {kSavage, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0.6"}, {4, "2"}}, 3, 39.8921716452,
     "h2 <- 1 / 0.6; uniroot(function(n) { hb <- (n + 2 * n * h2) / (3 * n); 1 - pnorm((1 - h2 + qnorm(0.95) * hb * "
     "sqrt(1.5 / n)) / sqrt((1 + h2^2 / 2) / n)) - 0.8 }, c(4, 1e4), tol = 1e-13)$root"}},
    {"group0=0 group1=1 left", {}, -1, false,
     {kSavage, 1, {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "1.2"}, {4, "30"}}, 5, 590.540202386,
     "h1 <- 1 / 2; h2 <- 1 / 1.2; uniroot(function(x) { n2 <- 30 + x; hb <- (30 * h1 + n2 * h2) / (30 + n2); "
     "1 - pnorm((h1 - h2 + qnorm(0.95) * hb * sqrt(1 / 30 + 1 / n2)) / sqrt(h1^2 / 30 + h2^2 / n2)) - 0.8 }, "
     "c(1, 1e5), tol = 1e-13)$root"}},
    // Signed rank (Noether); the continuity correction moves both critical values outwards.
    {"", {}, -1, false, {kSignedRank, 2, {{0, "0.05"}, {2, "0.8"}, {3, "0.8"}, {4, "30"}}, 1, 0.818409896954,
     "s <- sqrt(30 * 31 * 61 / 24); e <- (30 * 29 * 0.3 / 2 + 30 * 0.3) / s; pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"}},
    {"check0", {}, -1, false, {kSignedRank, 2, {{0, "0.05"}, {2, "0.6"}, {3, "0.65"}, {4, "30"}}, 1, 0.285911272334,
     "s <- sqrt(30 * 31 * 61 / 24); d <- 30 * 29 * 0.15 / 2 + 30 * 0.1; pnorm((d - 0.5) / s - qnorm(0.975)) + "
     "pnorm((-d - 0.5) / s - qnorm(0.975))"}},
    {"check0", {}, -1, false, {kSignedRank, 2, {{1, "0.8"}, {2, "0.6"}, {3, "0.65"}, {4, "30"}}, 0, 0.532675873015,
     "s <- sqrt(30 * 31 * 61 / 24); d <- 30 * 29 * 0.15 / 2 + 30 * 0.1; uniroot(function(a) pnorm((d - 0.5) / s - "
     "qnorm(1 - a / 2)) + pnorm((-d - 0.5) / s - qnorm(1 - a / 2)) - 0.8, c(0.01, 0.99), tol = 1e-13)$root"}},
    // The probability of a positive pair sum solved on the side of the value the row holds: the
    // power falls towards the value at which the shift is 0 (0.5 - 2 (p1 - 0.5) / (n - 1)) from
    // either side, and the root on the other side was shown (0.68621, 0.3, 0.63367).
    {"", {}, -1, false, {kSignedRank, 2, {{0, "0.05"}, {1, "0.4083"}, {2, "0.6"}, {3, "0.3"}, {4, "30"}}, 3,
     0.299998664310,
     "s <- sqrt(30 * 31 * 61 / 24); w <- function(p2) { e <- (30 * 29 * (p2 - 0.5) / 2 + 30 * 0.1) / s; pnorm(e - qnorm(0.975)) + "
     "pnorm(-e - qnorm(0.975)) }; uniroot(function(p2) w(p2) - 0.4083, c(1e-9, 0.5 - 0.2 / 29), tol = 1e-13)$root"}},
    {"", {}, -1, false, {kSignedRank, 2, {{0, "0.05"}, {1, "0.4324"}, {2, "0.5"}, {3, "0.7"}, {4, "30"}}, 3,
     0.700002892250,
     "s <- sqrt(30 * 31 * 61 / 24); w <- function(p2) { e <- 30 * 29 * (p2 - 0.5) / 2 / s; pnorm(e - qnorm(0.975)) + "
     "pnorm(-e - qnorm(0.975)) }; uniroot(function(p2) w(p2) - 0.4324, c(0.5, 1 - 1e-9), tol = 1e-13)$root"}},
    {"", {}, -1, false, {kSignedRank, 2, {{0, "0.05"}, {1, "0.3888"}, {2, "0.7"}, {3, "0.35"}, {4, "50"}}, 3,
     0.350008526314,
     "s <- sqrt(50 * 51 * 101 / 24); w <- function(p2) { e <- (50 * 49 * (p2 - 0.5) / 2 + 50 * 0.2) / s; pnorm(e - qnorm(0.975)) + "
     "pnorm(-e - qnorm(0.975)) }; uniroot(function(p2) w(p2) - 0.3888, c(1e-9, 0.5 - 0.4 / 49), tol = 1e-13)$root"}},
    {"left", {}, -1, false, {kSignedRank, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0.4"}, {3, "0.35"}}, 4, 92.4175575355,
     "uniroot(function(n) { s <- sqrt(n * (n + 1) * (2 * n + 1) / 24); 1 - pnorm((n * (n - 1) * (-0.15) / 2 + "
     "n * (-0.1) + qnorm(0.95) * s) / s) - 0.8 }, c(4, 1e4), tol = 1e-13)$root"}},
    // Sign test: the normal approximation, and the exact binomial test.
    {"", {}, -1, false, {kSign, 2, {{0, "0.05"}, {2, "0.8"}, {3, "30"}}, 1, 0.951337653836,
     "e <- 0.3 * 30; pnorm((e - qnorm(0.975) * sqrt(7.5)) / sqrt(4.8)) + pnorm((-e - qnorm(0.975) * sqrt(7.5)) / sqrt(4.8))"}},
    {"check1", {}, -1, false, {kSign, 2, {{0, "0.05"}, {2, "0.8"}, {3, "30"}}, 1, 0.938912856189,
     "k <- 30; pbinom(sum(pbinom(0:k, k, 0.5) <= 0.025) - 1, k, 0.8) + 1 - pbinom(k - sum(pbinom(0:k, k, 0.5) <= 0.025), k, 0.8)"}},
    {"check1 left", {}, -1, false, {kSign, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}}, 3, 37,
     "n <- 4:100; pw <- sapply(n, function(k) pbinom(sum(pbinom(0:k, k, 0.5) <= 0.05) - 1, k, 0.3)); n[which(pw >= 0.8)[1]]"}},
    {"check0", {}, -1, false, {kSign, 2, {{0, "0.05"}, {1, "0.8"}, {2, "0.65"}}, 3, 91.3580365393,
     "uniroot(function(n) pnorm((0.15 * n - 0.5 - qnorm(0.975) * sqrt(n / 4)) / sqrt(n * 0.2275)) + pnorm((-0.15 * n - "
     "0.5 - qnorm(0.975) * sqrt(n / 4)) / sqrt(n * 0.2275)) - 0.8, c(4, 1e4), tol = 1e-13)$root"}},
    // Spearman: the correlations on Spearman's scale, the generalised t statistic.
    {"", {}, -1, false, {kSpearman, 2, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "30"}}, 1, 0.220806774122,
     "n <- 30; t <- qt(0.975, n - 2); r0 <- 6 / pi * asin(0.15); r1 <- 6 / pi * asin(0.25); D <- n - 2 + (1 - r0^2) * t^2; "
     "A <- (n - 2) * r0; C <- (n - 2) * r0^2 - (1 - r0^2) * t^2; q <- sqrt((A / D)^2 - C / D); "
     "tt <- function(r) (r - r1) * sqrt((n - 2) / ((1 - r^2) * (1 - r1^2))); 1 - pt(tt(A / D + q), n - 2) + pt(tt(A / D - q), n - 2)"}},
    {"", {}, -1, false, {kSpearman, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}}, 4, 73.4421035698,
     "uniroot(function(n) { t <- qt(0.95, n - 2); hi <- t / sqrt(n - 2 + t^2); r1 <- 6 / pi * asin(0.15); "
     "1 - pt((hi - r1) * sqrt((n - 2) / ((1 - hi^2) * (1 - r1^2))), n - 2) - 0.8 }, c(5, 1e4), tol = 1e-13)$root"}},
    {"left", {}, -1, false, {kSpearman, 1, {{0, "0.05"}, {2, "0.2"}, {3, "-0.1"}, {4, "40"}}, 1, 0.547087217453,
     "n <- 40; t <- -qt(0.95, n - 2); r0 <- 6 / pi * asin(0.1); r1 <- 6 / pi * asin(-0.05); D <- n - 2 + (1 - r0^2) * t^2; "
     "A <- (n - 2) * r0; C <- (n - 2) * r0^2 - (1 - r0^2) * t^2; lo <- A / D - sqrt((A / D)^2 - C / D); "
     "pt((lo - r1) * sqrt((n - 2) / ((1 - lo^2) * (1 - r1^2))), n - 2)"}},
    {"", {}, -1, false, {kSpearman, 3, {{0, "0.05"}, {2, "0.2"}, {3, "0.8"}, {4, "0.5"}, {5, "60"}}, 1, 0.799305542601,
     "n <- 60; t <- qt(0.95, n - 2); cr <- function(r0) { D <- n - 2 + (1 - r0^2) * t^2; A <- (n - 2) * r0; "
     "C <- (n - 2) * r0^2 - (1 - r0^2) * t^2; A / D + c(-1, 1) * sqrt((A / D)^2 - C / D) }; rs <- function(r) 6 / pi * asin(r / 2); "
     "r1 <- rs(0.5); tt <- function(r) (r - r1) * sqrt((n - 2) / ((1 - r^2) * (1 - r1^2))); "
     "pt(tt(cr(rs(0.8))[1]), n - 2) - pt(tt(cr(rs(0.2))[2]), n - 2)"}},
    // Kendall: the null standard deviation of the concordant pairs, or of tau.
    {"", {}, -1, false, {kKendall, 2, {{0, "0.05"}, {2, "0.8"}, {3, "30"}}, 1, 0.996496854631,
     "n <- 30; e <- (n - 1) * n / 2 * 0.3 / sqrt((n - 1) * n * (2 * n + 5) / 72); pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"}},
    {"group0=0", {}, -1, false, {kKendall, 2, {{0, "0.05"}, {2, "0.3"}, {3, "40"}}, 1, 0.778275711819,
     "n <- 40; e <- 0.3 / sqrt(2 * (2 * n + 5) / (9 * n * (n - 1))); pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975))"}},
    {"group0=0 left", {}, -1, false, {kKendall, 1, {{0, "0.05"}, {1, "0.8"}, {2, "-0.3"}}, 3, 33.790033795,
     "uniroot(function(n) 1 - pnorm(-0.3 / sqrt(2 * (2 * n + 5) / (9 * n * (n - 1))) + qnorm(0.95)) - 0.8, c(4, 1e4), tol = 1e-13)$root"}},
    // Intraclass correlation: the exact F distribution of the mean-square ratio.
    {"", {}, -1, false, {kIntraclass, 2, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "20"}, {5, "30"}}, 1, 0.848516093,
     "R <- (1 + 20 * 0.3 / 0.7) / (1 + 20); pf(R * qf(0.025, 29, 570), 29, 570) + 1 - pf(R * qf(0.975, 29, 570), 29, 570)"}},
    {"left", {}, -1, false, {kIntraclass, 1, {{0, "0.05"}, {2, "0.5"}, {3, "0.3"}, {4, "3"}, {5, "30"}}, 1, 0.512244176189,
     "R <- (1 + 3 * 0.5 / 0.5) / (1 + 3 * 0.3 / 0.7); pf(R * qf(0.05, 29, 60), 29, 60)"}},
    {"group0=2", {}, -1, false, {kIntraclass, 2, {{0, "0.05"}, {1, "0.8"}, {2, "0.4"}, {3, "1.5"}, {4, "4"}}, 5, 49.378326855,
     "R <- (1 + 4 * 0.4 / 0.6) / (1 + 4 * 0.6 / 0.4); uniroot(function(n) pf(R * qf(0.025, n - 1, 3 * n), n - 1, 3 * n) + "
     "1 - pf(R * qf(0.975, n - 1, 3 * n), n - 1, 3 * n) - 0.8, c(3, 1e4), tol = 1e-13)$root"}},
    {"", {}, -1, false, {kIntraclass, 3, {{0, "0.05"}, {1, "0.5"}, {2, "0.3"}, {3, "0.7"}, {4, "0.5"}, {5, "5"}}, 6, 29.1660428822,
     "th <- function(r) 1 + 5 * r / (1 - r); uniroot(function(n) pf(th(0.7) / th(0.5) * qf(0.05, n - 1, 4 * n), n - 1, 4 * n) - "
     "pf(th(0.3) / th(0.5) * qf(0.95, n - 1, 4 * n), n - 1, 4 * n) - 0.5, c(3, 1e4), tol = 1e-13)$root"}},
    // Cronbach's alpha (Feldt): one sample exact, two samples by the moments of the ratio.
    {"", {}, -1, false, {kCronbach, 2, {{0, "0.05"}, {2, "0.2"}, {3, "0.5"}, {4, "0.5"}, {5, "20"}, {6, "1"}, {7, "30"}, {8, "1"}}, 1,
     0.258233277173,
     "nu <- 29 * 19; M <- 29 * nu / ((nu - 2) * 27); V <- 31 * 29^2 * (nu + 2) * nu^2 / (27 * 25 * 29 * (nu - 2) * (nu - 4) * nu); "
     "d1 <- 2 * M^2 / (2 * V - V * M - M^2); d2 <- 2 * M / (M - 1); r <- 0.3 / 0.5; "
     "1 - pf(qf(0.975, d1, d2) * r, d1, d2) + pf(qf(0.025, d1, d2) * r, d1, d2)"}},
    {"oneSample group0=2", {}, -1, false, {kCronbach, 2, {{0, "0.05"}, {2, "0.6"}, {3, "1.2"}, {4, "10"}, {5, "50"}}, 1, 0.423757146287,
     "r <- 0.28 / 0.4; 1 - pf(qf(0.975, 49, 441) * r, 49, 441) + pf(qf(0.025, 49, 441) * r, 49, 441)"}},
    {"check0", {}, -1, false, {kCronbach, 2, {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.6"}, {4, "0.75"}, {5, "10"}, {6, "1"}, {7, "0.5"}}, 8,
     128.034259382,
     "df <- function(n) { nu <- (n - 1) * 9; M0 <- (n - 1) * nu / ((nu - 2) * (n - 3)); M <- M0 - 0.5 / (n - 1); "
     "V <- (n + 1) * (n - 1)^2 * (nu + 2) * nu^2 / ((n - 3) * (n - 5) * (n - 1) * (nu - 2) * (nu - 4) * nu); S <- V - M0^2 - 1 / (n - 1); "
     "c(2 * M^2 / ((2 - M) * S - M^2 * (M - 1)), 2 * M / (M - 1)) }; uniroot(function(n) { d <- df(n); 1 - pf(qf(0.975, d[1], d[2]) * 1.6, "
     "d[1], d[2]) + pf(qf(0.025, d[1], d[2]) * 1.6, d[1], d[2]) - 0.8 }, c(10, 1e4), tol = 1e-13)$root"}},
    {"", {}, -1, false,
     {kCronbach, 3, {{0, "0.05"}, {1, "0.5"}, {2, "-0.15"}, {3, "0.15"}, {4, "0.6"}, {5, "0.62"}, {6, "10"}, {7, "1"}, {9, "1"}}, 8,
     156.499849705,
     "df <- function(n) { nu <- (n - 1) * 9; M <- (n - 1) * nu / ((nu - 2) * (n - 3)); V <- (n + 1) * (n - 1)^2 * (nu + 2) * nu^2 / "
     "((n - 3) * (n - 5) * (n - 1) * (nu - 2) * (nu - 4) * nu); c(2 * M^2 / (2 * V - V * M - M^2), 2 * M / (M - 1)) }; "
     "uniroot(function(n) { d <- df(n); pf(qf(0.05, d[1], d[2]) * 0.55 / 0.38, d[1], d[2]) - pf(qf(0.95, d[1], d[2]) * 0.25 / 0.38, "
     "d[1], d[2]) - 0.5 }, c(10, 1e4), tol = 1e-13)$root"}},
    // Intraclass kappa at proportion 0.5: K = 0.5, mean score 5/21, information 25/21, H1
    // variance of the score less its projection on the proportion's score 400/441.
    {"", {}, -1, false, {kKappa, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0.4"}, {3, "0.6"}, {4, "0.5"}}, 5, 118.900513107,
     "uniroot(function(n) pnorm((5 / 21 - qnorm(0.95) * sqrt(25 / 21 / n)) / sqrt(400 / 441 / n)) - 0.8, c(2, 1e5), tol = 1e-13)$root"}},
    // Cohen's kappa, dichotomous rating: both raters at 0.5 make the variance component
    // (1 - k) ((1 - k) (1 - 2k) + 2k (2 - k)).
    {"", {}, -1, false, {kCohen2, 1, {{0, "0.05"}, {2, "0.4"}, {3, "0.6"}, {4, "0.5"}, {5, "0"}, {6, "100"}}, 1, 0.730915257164,
     "pnorm((0.2 - qnorm(0.95) * sqrt(0.0084)) / sqrt(0.0064))"}},
    {"", {}, -1, false, {kCohen2, 3, {{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "0.7"}, {4, "0.5"}, {5, "0.5"}, {6, "0"}}, 7, 157.560464843,
     "V <- function(k) (1 - k) * ((1 - k) * (1 - 2 * k) + 2 * k * (2 - k)); uniroot(function(n) pnorm((0.2 - qnorm(0.95) * "
     "sqrt(V(0.3) / n)) / sqrt(V(0.5) / n)) + pnorm((0.2 - qnorm(0.95) * sqrt(V(0.7) / n)) / sqrt(V(0.5) / n)) - 1 - 0.8, "
     "c(2, 1e5), tol = 1e-13)$root"}},
    // Cohen's kappa, general rating: the variance components typed, or kappa from the grids, its
    // cells taken as typed (0.84999 was shown).
    {"", {}, -1, false, {kCohenC, 2, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "1"}, {5, "1.2"}, {6, "5"}, {7, "30"}}, 1, 0.217641241111,
     "e <- 0.2 * sqrt(30); pnorm((e - qnorm(0.975)) / sqrt(1.2)) + 1 - pnorm((e + qnorm(0.975)) / sqrt(1.2))"}},
    {"left", {}, -1, false, {kCohenC, 1, {{0, "0.05"}, {1, "0.8"}, {2, "0.6"}, {3, "0.4"}, {4, "0.84"}, {5, "0.64"}, {6, "3"}}, 7,
     118.900513107,
     "uniroot(function(n) pnorm((0.2 * sqrt(n) - qnorm(0.95) * sqrt(0.84)) / sqrt(0.64)) - 0.8, c(2, 1e5), tol = 1e-13)$root"}},
    {"", {{{"0.2", "0.05", "0.05"}, {"0.05", "0.3", "0.05"}, {"0.02", "0.03", "0.25"}},
          {{"0.3", "0.02", "0.01"}, {"0.02", "0.3", "0.02"}, {"0.01", "0.02", "0.3"}}}, 4, true,
     {kCohenC, 2, {{0, "0.05"}, {1, "0.8"}, {6, "3"}, {7, "100"}}, 3, 0.8499849985,
     "P <- matrix(c(0.3, 0.02, 0.01, 0.02, 0.3, 0.02, 0.01, 0.02, 0.3), 3); po <- sum(diag(P)); "
     "pe <- sum(rowSums(P) * colSums(P)); (po - pe) / (1 - pe)"}},
    // Lin's concordance coefficient: Fisher's z with Lin's variance under each hypothesis.
    {"", {}, -1, false,
     {kConcordance, 2, {{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "0.9"}, {5, "1"}, {6, "0.3"}, {7, "0.5"}, {8, "30"}}, 1, 0.24536261109,
     "z <- atanh(0.5) - atanh(0.3); b <- sqrt(zv(0.3, 0.3, 1e-5) / 28); s <- sqrt(zv(0.5, 0.5, 1e-5) / 28); "
     "pnorm((z - qnorm(0.975) * b) / s) + 1 - pnorm((z + qnorm(0.975) * b) / s)"}},
    {"check0", {}, -1, false,
     {kConcordance, 2, {{0, "0.05"}, {2, "0.8"}, {3, "0.9"}, {4, "0.1"}, {5, "0.2"}, {6, "0.9"}, {7, "0.95"}, {8, "40"}}, 1, 0.805086899768,
     "z <- atanh(0.9) - atanh(0.8); b <- sqrt(zv(0.9, 0.8, 0.1) / 38); s <- sqrt(zv(0.95, 0.9, 0.2) / 38); "
     "pnorm((z - qnorm(0.975) * b) / s) + 1 - pnorm((z + qnorm(0.975) * b) / s)"}},
    {"check1", {}, -1, false,
     {kConcordance, 3, {{0, "0.05"}, {1, "0.8"}, {2, "0.6"}, {3, "0.95"}, {4, "0.1"}, {5, "1.1"}, {6, "0.9"}}, 7, 34.5010846223,
     "rc <- 0.9 * 2 / (1.1 + 1 / 1.1 + 0.1); uniroot(function(n) pnorm((atanh(rc) - atanh(0.6) - qnorm(0.95) * "
     "sqrt(zv(0.9, 0.6, 0) / (n - 2))) / sqrt(zv(0.9, rc, 0.1) / (n - 2))) + pnorm((atanh(0.95) - atanh(rc) - qnorm(0.95) * "
     "sqrt(zv(0.9, 0.95, 0) / (n - 2))) / sqrt(zv(0.9, rc, 0.1) / (n - 2))) - 1 - 0.8, c(3, 1e4), tol = 1e-13)$root"}},
};
// clang-format on

TEST_F(RankAndAgreement, ShownResultsAreTheExactValuesRounded) {
    ExpectShownAsChosen(kRankCases);
}

}  // namespace
