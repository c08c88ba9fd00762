// The one-sample Kolmogorov-Smirnov test of a continuous distribution: the exact power of the
// one-sided and two-sided tests from the boundary-crossing sums, the whole sample size within 3 to
// 30, and the pair of distributions chosen in two dialogs as a user does it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "CategoricalFixture.h"
#include "dispatch/DIMGNRL_Record.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/FileDialog.h"
#include "platform/Random.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

constexpr int kContinuousKs = 109;
constexpr int kNormal = 1, kLognormal = 8;

class OneSampleKs : public CategoricalTest {
  protected:
    // H0 N(0, 1) against H1 N(mean, 1).
    static void NormalPair(double mean) {
        TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = kNormal;
        TESTKOLSMI::state().H0CalcPar1 = 0;
        TESTKOLSMI::state().H0CalcPar2 = 1;
        TESTKOLSMI::state().H1CalcPar1 = mean;
        TESTKOLSMI::state().H1CalcPar2 = 1;
    }
};

// R: the explicit Birnbaum-Tingey tail d sum_j C(n, j) (1 - d - j/n)^(n - j) (d + j/n)^(j - 1)
// solved for 0.05 with uniroot.
TEST_F(OneSampleKs, CriticalDistanceIsBirnbaumTingey) {
    EXPECT_NEAR(PROBDIST::KsCriticalValue(10, 0.95, 0), 0.3686633326, 2e-5);
}

TEST_F(OneSampleKs, ExactPowers) {
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = false;
    // H1 = H0: the size of the test.
    NormalPair(0);
    EXPECT_NEAR(TESTKOLSMI::ExactPower(10, 0.05), 0.05, 1e-3);
    // H1 N(0.5, 1), n 10. An R simulation of sup (F0 - Fn) over 4 x 10^5 samples: 0.391738,
    // standard error 0.00077 (set.seed(1)); the exact crossing sum 0.390962.
    NormalPair(0.5);
    const double oneSided = TESTKOLSMI::ExactPower(10, 0.05);
    EXPECT_NEAR(oneSided, 0.390962, 1e-4);
    EXPECT_NEAR(oneSided, 0.391738, 3 * 0.00077);
    // Two-sided, each side at alpha / 2: the R simulation of either statistic crossing gives
    // 0.275153 (standard error 0.00071); the sum of the two one-sided crossings 0.274108.
    DIMGLOB.NoOfTails = 2;
    const double twoSided = TESTKOLSMI::ExactPower(10, 0.05);
    EXPECT_NEAR(twoSided, 0.274108, 1e-4);
    EXPECT_NEAR(twoSided, 0.275153, 3 * 0.00071);
    // H1 to the right is not detected by the left-tail statistic.
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = true;
    EXPECT_LT(TESTKOLSMI::ExactPower(10, 0.05), 0.05);
}

TEST_F(OneSampleKs, LognormalParametersOfTheDialog) {
    // Shape 2 and scale e: m 1, s 0.5.
    double p1 = 0, p2 = 0;
    TESTKOLSMI::CalcParameters(kLognormal, 2, std::exp(1.0), p1, p2);
    EXPECT_NEAR(p1, 1, 1e-12);
    EXPECT_NEAR(p2, 0.5, 1e-12);
    // Its quantile at 0.5 is exp(m).
    EXPECT_NEAR(TESTKOLSMI::DistrQuantile(0.5, 1, 0.5, kLognormal), std::exp(1.0), 1e-4);
}

// The exact power of a pair handed in as arguments, no working copy. Reference: an R program of
// its own, the probability that the empirical distribution function crosses the boundary, by a
// walk over the boundary points carrying the distribution of the count already passed (each step
// binomial among the observations left) and dropping the paths that cross:
//   upper side (sup (F0 - Fn) >= d): fewer than k + 1 observations below Q0(k/n + d), some k;
//   lower side (sup (Fn - F0) >= d): at least i observations at or below Q0(i/n - d), some i;
//   discrete pairs: the gap at each category's end. d from the Birnbaum-Tingey tail solved with
//   uniroot (as above), at alpha one-sided and alpha / 2 each side two-sided.
// e.g. R: pw(10, .05, 1, FALSE, qnorm, function(x) pnorm(x, .5)) with
//   pw <- function(n, a, tails, left, Q0, G) if (tails == 1) { d <- crit(n, a);
//     if (left) lower(n, d, Q0, G) else upper(n, d, Q0, G) } else { d <- crit(n, a / 2);
//     upper(n, d, Q0, G) + lower(n, d, Q0, G) }
TEST(KolmogorovSmirnovPlain, ExactPowerOfAPairEqualsACrossingWalkInR) {
    using TESTKOLSMI::Definition;
    const Definition stdNormal{1, 0, 1, 0, 1, {}};
    const Definition normalHalf{1, 0.5, 1, 0.5, 1, {}}, normalMinusHalf{1, -0.5, 1, -0.5, 1, {}};
    const Definition exp1{2, 0, 1, 0, 1, {}}, exp2{2, 0, 2, 0, 2, {}};
    // Weibull shape 2, scales 1 and sqrt 2: F1(F0^-1(u)) = 1 - (1 - u)^(1/2), as for the
    // exponential pair of scales 1 and 2, whose power R gives (the boundaries depend on no more).
    const double root2 = std::sqrt(2.0);
    const Definition weib1{5, 2, 1, 2, 1, {}}, weib2{5, 2, root2, 2, root2, {}};
    const Definition cauchy0{4, 0, 1, 0, 1, {}}, cauchyMinus1{4, -1, 1, -1, 1, {}};
    // Lognormal: shape 1 / s and scale exp(m) in the dialog, m and s in the calculation.
    const Definition lnorm0{kLognormal, 1, 1, 0, 1, {}}, lnorm06{kLognormal, 1, 1, 0.6, 1, {}};
    const std::vector<double> mult0 = {0, 0.2, 0.3, 0.5}, mult1 = {0, 0.4, 0.3, 0.3};
    const Definition m0{12, 3, 0, 0, 0, mult0}, m1{12, 3, 0, 0, 0, mult1};
    const Definition bin5{11, 5, 0.5, 0, 0, {}}, bin57{11, 5, 0.7, 0, 0, {}};
    const Definition pois2{13, 2, 0, 0, 0, {}}, pois35{13, 3.5, 0, 0, 0, {}};
    struct Case {
        const char* what;
        bool continuous;
        const Definition &h0, &h1;
        int n;
        double alpha;
        int tails;
        bool left;
        double power;  // R, as above
    };
    const Case cases[] = {
        // pw(10, .05, 1, FALSE, qnorm, function(x) pnorm(x, .5))
        {"normal shift", true, stdNormal, normalHalf, 10, 0.05, 1, false, 0.3909624897},
        // pw(10, .05, 2, FALSE, qnorm, function(x) pnorm(x, .5))
        {"normal shift, two-sided", true, stdNormal, normalHalf, 10, 0.05, 2, false, 0.2741082565},
        // pw(10, .05, 1, TRUE, qnorm, function(x) pnorm(x, -.5))
        {"normal shift left", true, stdNormal, normalMinusHalf, 10, 0.05, 1, true, 0.3909624897},
        // pw(30, .05, 1, FALSE, qnorm, pnorm): the size
        {"H1 = H0", true, stdNormal, stdNormal, 30, 0.05, 1, false, 0.05},
        // pw(20, .05, 1, FALSE, qexp, function(x) pexp(x, 1/2))
        {"exponential scale", true, exp1, exp2, 20, 0.05, 1, false, 0.7696758026},
        // pw(20, .10, 2, FALSE, qexp, function(x) pexp(x, 1/2))
        {"exponential scale, two-sided", true, exp1, exp2, 20, 0.10, 2, false, 0.7698924621},
        // the exponential pair's pw(20, .05, 1, FALSE, qexp, function(x) pexp(x, 1/2)), and
        // pw(20, .10, 2, FALSE, qexp, function(x) pexp(x, 1/2))
        {"Weibull scale", true, weib1, weib2, 20, 0.05, 1, false, 0.7696758026},
        {"Weibull scale, two-sided", true, weib1, weib2, 20, 0.10, 2, false, 0.7698924621},
        // pw(15, .01, 1, TRUE, qcauchy, function(x) pcauchy(x, -1))
        {"Cauchy shift left", true, cauchy0, cauchyMinus1, 15, 0.01, 1, true, 0.4812729419},
        // pw(25, .05, 1, FALSE, function(u) qlnorm(u, 0, 1), function(x) plnorm(x, .6, 1))
        {"lognormal", true, lnorm0, lnorm06, 25, 0.05, 1, false, 0.8318186872},
        // dpw(10, .05, 1, FALSE, dbinom(0:5, 5, .5), dbinom(0:5, 5, .7))
        {"binomial", false, bin5, bin57, 10, 0.05, 1, false, 0.6477186239},
        // dpw(15, .05, 2, FALSE, c(.2, .3, .5), c(.4, .3, .3))
        {"multinomial, two-sided", false, m0, m1, 15, 0.05, 2, false, 0.1817758358},
        // dpw(15, .05, 1, TRUE, c(.2, .3, .5), c(.4, .3, .3))
        {"multinomial left", false, m0, m1, 15, 0.05, 1, true, 0.2730758795},
        // dpw(12, .05, 1, FALSE, dpois(0:80, 2), dpois(0:80, 3.5))
        {"Poisson", false, pois2, pois35, 12, 0.05, 1, false, 0.7480389066},
    };
    for (const Case& c : cases) {
        const TESTKOLSMI::Pair pair{c.continuous, c.h0, c.h1};
        const POWEREQ::Plan plan{c.alpha, 0.8, c.tails, c.left, false};
        EXPECT_NEAR(TESTKOLSMI::ExactPower(plan, pair, c.n), c.power, 2e-6) << c.what;
    }
    // The residual is the power less the required one; without a sidedness there is no power.
    const TESTKOLSMI::Pair pair{true, stdNormal, normalHalf};
    const POWEREQ::Plan oneSided{0.05, 0.3, 1, false, false};
    EXPECT_NEAR(TESTKOLSMI::PowerResidual({oneSided, pair, 10}), 0.3909624897 - 0.3, 2e-6);
    EXPECT_EQ(TESTKOLSMI::ExactPower({0.05, 0.3, 3, false, false}, pair, 10), 0);
}

// The statistic and p-value of a simulated study as plain functions of the sample and the
// sidedness. R: ks.test(x, "pnorm", alternative = "less") is sup (F0 - Fn), "greater"
// sup (Fn - F0), with the exact Birnbaum-Tingey p-value; the two-sided p-value here is the sum of
// both one-sided tails at the larger of the two.
TEST(KolmogorovSmirnovPlain, StatisticAndPValuesOfASampleEqualKsTestInR) {
    std::vector<double> x = {-1.2, 0.3, 0.8, 1.5, -0.4, 2.1, 0.05, 0.9};
    std::vector<double> y = {0.2, 3.1, 0.7, 1.9, 0.05, 4.4, 2.6, 1.1, 0.9, 5.3, 2.2, 0.4};
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    struct Case {
        const std::vector<double>& sample;
        int family;
        double a, b;
        int tails;
        bool left;
        double D, p;
    };
    const Case cases[] = {
        // ks.test(x, "pnorm", alternative = "less")[c("statistic", "p.value")]
        {x, kNormal, 0, 1, 1, false, 0.2881446014, 0.2213603169},
        // ks.test(x, "pnorm", alternative = "greater")
        {x, kNormal, 0, 1, 1, true, 0.01786442056, 0.9797782624},
        // both tails at the larger: 2 * ks.test(x, "pnorm", alternative = "less")$p.value
        {x, kNormal, 0, 1, 2, false, 0.2881446014, 2 * 0.2213603169},
        // ks.test(y, "pexp", 1/2, alternative = "less"), "greater"
        {y, 2, 0, 2, 1, false, 0.1132589765, 0.6859564128},
        {y, 2, 0, 2, 1, true, 0.07694981038, 0.8260767431},
    };
    for (const Case& c : cases) {
        const POWEREQ::Plan plan{0.05, 0.8, c.tails, c.left, false};
        const double D = TESTKOLSMI::ContinuousStatistic(plan, c.sample, c.family, c.a, c.b);
        EXPECT_NEAR(D, c.D, 1e-7) << c.family << " " << c.tails << c.left;
        const int n = static_cast<int>(c.sample.size());
        EXPECT_NEAR(TESTKOLSMI::ContinuousPValue(plan, n, D), c.p, 1e-6)
            << c.family << " " << c.tails << c.left;
    }
    EXPECT_EQ(TESTKOLSMI::ContinuousPValue({0.05, 0.8, 1, false, false}, 0, 0.3), 1);
}

// The p-value of counts by category under a discrete H0, P(D >= the observed D): the crossing
// walk above under H0 (R: dp(counts, f0, side), the walk's crossing of the observed D less 1e-9).
TEST(KolmogorovSmirnovPlain, DiscretePValuesEqualTheCrossingWalkUnderH0) {
    const std::vector<double> mult = {0, 0.2, 0.3, 0.5};
    std::vector<double> bin = {0};
    for (int k = 0; k <= 4; ++k)
        bin.push_back(pdf(boost::math::binomial_distribution<>(4, 0.5), k));
    struct Case {
        std::vector<int> counts;  // category 0 empty
        const std::vector<double>& h0;
        int tails;
        bool left;
        double p;
    };
    const Case cases[] = {
        {{0, 1, 3, 11}, mult, 1, false, 0.05923461914},  // dp(c(1, 3, 11), c(.2, .3, .5), "up")
        {{0, 1, 3, 11}, mult, 2, false, 0.1293065219},   // "two"
        {{0, 6, 5, 4}, mult, 1, true, 0.07007190274},    // dp(c(6, 5, 4), c(.2, .3, .5), "low")
        // dp(c(0, 1, 4, 4, 3), dbinom(0:4, 4, .5), "up")
        {{0, 0, 1, 4, 4, 3}, bin, 1, false, 0.05892746726},
    };
    for (const Case& c : cases) {
        const int n = std::accumulate(c.counts.begin(), c.counts.end(), 0);
        const POWEREQ::Plan plan{0.05, 0.8, c.tails, c.left, false};
        EXPECT_NEAR(TESTKOLSMI::DiscretePValue(plan, n, c.counts, c.h0), c.p, 1e-7)
            << c.counts[1] << " " << c.tails << c.left;
    }
    const POWEREQ::Plan oneSided{0.05, 0.8, 1, false, false};
    EXPECT_EQ(TESTKOLSMI::DiscretePValue(oneSided, 0, std::vector<int>{0, 0, 0, 0}, mult), 1);
}

// The two-sample statistic and its asymptotic p-value as plain functions. R:
// ks.test(a, b, alternative = alt, exact = FALSE)[c("statistic", "p.value")] with "greater" the
// largest F1 - F2 and "less" the largest F2 - F1.
TEST(KolmogorovSmirnovPlain, TwoSampleStatisticAndPValueEqualKsTestInR) {
    const std::vector<double> a = {-1.2, 0.3, 0.8, 1.5, -0.4, 2.1, 0.05, 0.9};
    const std::vector<double> b = {0.6, 1.7, 2.4, 0.1, 1.3, 2.9, 1.05, 3.3, 0.75, 1.9};
    std::vector<double> values = {0}, labels = {0};
    for (double v : a) values.push_back(v), labels.push_back(1);
    for (double v : b) values.push_back(v), labels.push_back(2);
    const int n = static_cast<int>(a.size() + b.size());
    struct Case {
        int tails;
        bool left;
        double D, p;
    };
    const Case cases[] = {
        // alternative = "two.sided": its statistic; its p-value 0.3291164 is the series cut at R's
        // tolerance, the limit by the full series is z <- sqrt(8 * 10 / 18) * 0.45; k <- 1:100;
        // 2 * sum((-1)^(k - 1) * exp(-2 * k^2 * z^2)) (the theta-series form gives the same)
        {2, false, 0.45, 0.329104789098},
        {1, false, 0.45, 0.1652988882},  // "greater"
        {1, true, 0, 1},                 // "less"
    };
    for (const Case& c : cases) {
        const POWEREQ::Plan plan{0.05, 0.8, c.tails, c.left, false};
        const double D = TESTKOLSMITWO::SmirnovStatistic(values, labels, n, plan);
        EXPECT_NEAR(D, c.D, 1e-12) << c.tails << c.left;
        EXPECT_NEAR(TESTKOLSMITWO::SmirnovPValue(plan, 8, 10, D), c.p, 1e-6) << c.tails << c.left;
    }
    EXPECT_EQ(TESTKOLSMITWO::SmirnovPValue({0.05, 0.8, 2, false, false}, 0, 10, 0.5), 1);
}

// ---------------------------------------------------------------------------------------------
// ---- The discrete test (108)

constexpr int kDiscreteKs = 108, kBinomial = 11, kMultinomial = 12, kPoisson = 13;

TEST_F(OneSampleKs, DiscreteDefinitionsAndTheirMasses) {
    // A first definition starts from the binomial of 5 trials with 0.5; set values stay.
    double a = 0, b = 0;
    TESTKOLSMI::DiscreteDefaults(a, b);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0.5);
    a = 3;
    b = 0.3;
    TESTKOLSMI::DiscreteDefaults(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0.3);
    EXPECT_EQ(TESTKOLSMI::SupportSize(kBinomial, 10), 11);
    EXPECT_EQ(TESTKOLSMI::SupportSize(kPoisson, 4.5), 11);
    EXPECT_EQ(TESTKOLSMI::SupportSize(kMultinomial, 4), 4);

    // Binomial of 20 trials (H0) against the Poisson of mean 2 (H1): 21 categories, the Poisson's
    // category 11 all of 10 or more and 12..21 empty. R dbinom(0:3, 20, 0.3), dpois(0:2, 2),
    // 1 - ppois(9, 2).
    ASSERT_TRUE(TESTKOLSMI::DiscreteMasses(kBinomial, 20, 0.3, 1));
    ASSERT_TRUE(TESTKOLSMI::DiscreteMasses(kPoisson, 2, 0, 2));
    EXPECT_EQ(TESTKOLSMI::state().NoOfCategories, 21);
    const std::vector<double>& h0 = TESTKOLSMI::state().CategoryMasses[0];
    const std::vector<double>& h1 = TESTKOLSMI::state().CategoryMasses[1];
    ASSERT_EQ(h0.size(), 22u);
    ASSERT_EQ(h1.size(), 22u);
    const double binom[] = {0.0007979227, 0.006839337, 0.02784587, 0.07160367};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(h0[k], binom[k - 1], 1e-8) << k;
    EXPECT_NEAR(h1[1], 0.1353353, 1e-7);
    EXPECT_NEAR(h1[3], 0.2706706, 1e-7);
    EXPECT_NEAR(h1[11], 4.649808e-05, 1e-9);
    for (int k = 12; k <= 21; ++k) EXPECT_EQ(h1[k], 0) << k;
    // The graph's table holds each count at its own place.
    EXPECT_NEAR(DIMGLOB.DistrMassTable(1, 0), 0.0007979227, 1e-9);
    EXPECT_NEAR(DIMGLOB.DistrMassTable(2, 2), 0.2706706, 1e-7);
    EXPECT_GE(DIMGLOB.DistrMassTable.Cols(), 21);
}

// H0 binomial (5, 0.5) against H1 binomial (5, 0.7), n 10, one-sided ("Reject in Left Tail"
// unticked) at the continuous critical distance 0.368663: an R simulation of the statistic
// sup (F0 - Fn) over the support, 1e6 samples (set.seed(3)): P(D >= d) = 0.647632 (standard error
// 0.0005).
TEST_F(OneSampleKs, DiscreteExactPower) {
    StartTest(kDiscreteKs, 1, 1);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 85}));
    EXPECT_FALSE(TESTKOLSMI::state().IsContinuous);
    TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = kBinomial;
    TESTKOLSMI::state().H0ParA = TESTKOLSMI::state().H1ParA = 5;
    TESTKOLSMI::state().H0ParB = 0.5;
    TESTKOLSMI::state().H1ParB = 0.7;
    EXPECT_NEAR(TESTKOLSMI::ExactPower(10, 0.05), 0.647632, 0.002);
    // The sample size is searched within 3 to 30 as for the continuous test.
    DIMGLOB.CalcParPos = 2;
    double lo = 0, hi = 99999;
    SELLIST::SetBounds(lo, hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 30);
}

TEST_F(OneSampleKs, DiscreteDraws) {
    StartTest(kDiscreteKs, 1, 2);
    platform::RandomizeSeed(9);
    // A Poisson of mean 20 puts almost every observation into category 11 (10 or more): R
    // 1 - ppois(9, 20) = 0.9950046.
    std::vector<int> counts(12, 0);
    numerics::Matrix none;
    int m = 4000, fam = kPoisson;
    double a = 20, b = 0;
    TESTKOLSMI::SimDrawDiscrete(m, counts, none, a, b, fam);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 4000);
    EXPECT_NEAR(counts[11] / 4000.0, 0.9950046, 0.004);
    // A binomial's count x in category x + 1; a multinomial's draws all counted.
    std::fill(counts.begin(), counts.end(), 0);
    fam = kBinomial;
    a = 3;
    b = 1;
    TESTKOLSMI::SimDrawDiscrete(m, counts, none, a, b, fam);
    EXPECT_EQ(counts[4], 4000);
    numerics::Matrix probs(3, 1);
    probs(1, 1) = 0.2;
    probs(2, 1) = 0.3;
    probs(3, 1) = 0.49;  // rounded: a little short of 1
    std::fill(counts.begin(), counts.end(), 0);
    fam = kMultinomial;
    TESTKOLSMI::SimDrawDiscrete(m, counts, probs, a, b, fam);
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 4000);
    // The p-value of a sample equal to H0: nothing to reject.
    std::vector<int> equal = {0, 2, 3, 5};
    int n = 10;
    double p = 0;
    probs(3, 1) = 0.5;
    TESTKOLSMI::SimTestDiscrete(n, equal, probs, p);
    EXPECT_GE(p, 0.99);
}

// As a user drives it

class KsProgram : public CategoricalProgram {
  protected:
    static frmShiftModel& dialog() { return platform::Instance<frmShiftModel>(); }
    // One dialog step: option `pos` of the list, two values, OK (or Next).
    static std::function<void(platform::Form&)> Choose(int pos, std::string a, std::string b) {
        return [=](platform::Form&) {
            dialog().OptDistribution[pos].UserClick();
            dialog().txtDistrPar[0].SetText(a);
            dialog().txtDistrPar[1].SetText(b);
            dialog().cmdOK.UserClick();
        };
    }
};

TEST_F(KsProgram, PowerAndSampleSizeAfterChoosingTheDistributions) {
    StartFromMenu("mnuGoF", 1);
    ASSERT_EQ(DIMGLOB.TestNo, kContinuousKs);
    panel().optTails[0].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 85}));
    TypeRows({"0.05", "", "10"});

    // Normal is the second of the general models.
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(dialog().cmdOK.Caption(), "&Next");
        EXPECT_EQ(dialog().lblH1.Caption(), "Null Distribution (H0:)");
        Choose(1, "0", "1")(f);
    });
    script.Then(Choose(1, "0,5", "1"));
    EXPECT_NEAR(Compute(1), 0.390962, 1e-5);  // as in the role test
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (.5;  1)");

    // Sample size for H1 N(0.8, 1), power 0.8: 12 gives 0.77544, 13 gives 0.80404.
    TypeInto(1, "0.8");
    platform::ModalScript again;
    again.Then(Choose(1, "0", "1"));
    again.Then(Choose(1, "0,8", "1"));
    EXPECT_EQ(Compute(2), 13);

    // A sample above 30 is refused with the range message; a cancelled H1 dialog computes nothing.
    TypeInto(2, "31");
    platform::ModalScript none;
    window().cmdParLabel[1].UserClick();
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(Prompts().back(), "Sample Size Has To Be Less Than or Equal to 30.");
    TypeInto(2, "10");
    const std::string before = Shown(1);
    platform::ModalScript cancelled;
    cancelled.Then(Choose(2, "0", "1"));
    cancelled.Then([](platform::Form&) { dialog().cmdCancel.UserClick(); });
    window().cmdParLabel[1].UserClick();
    EXPECT_EQ(Shown(1), before);
    EXPECT_EQ(TESTKOLSMI::state().H0Family, 2);  // the H0 choice is written
}

// The simulation asks for the pair once, at the start of the run, and simulates that pair.
TEST_F(KsProgram, SimulatedInAMonteCarloWindow) {
    POWERINT::SimCount = 0;
    main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
    main().Menu("mnuGoF", 1).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, kContinuousKs);
    panel().optTails[0].UserClick();
    Accept();
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    ASSERT_TRUE(sim.Loaded());
    TypeBox(sim.txtSize1[0], "10");
    TypeBox(sim.txtRejectH0[0], "0.05");
    TypeBox(sim.txtMaxNoOfSim, "10000");
    TypeBox(sim.txtSeed, "23");
    platform::ModalScript script;
    script.Then(Choose(1, "0", "1"));
    script.Then(Choose(1, "0,5", "1"));
    sim.cmdOK.UserClick();
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(POWERINT::SimCount, 10000);
    // The exact power 0.390962 (an R simulation: 0.3922); the level 0.05.
    const frmMonte& w = *frmMonte::Current();
    EXPECT_NEAR(ShownEstimate(w.lblPowerEstimate[0]), 0.390962, 3 * std::sqrt(0.39 * 0.61 / 1e4));
    EXPECT_NEAR(ShownEstimate(w.lblSignEstimate[0]), 0.05, 3 * std::sqrt(0.05 * 0.95 / 1e4));
    EXPECT_TRUE(Prompts().empty());
}

// The discrete pair as a user defines it: a multinomial H0 from its grid of proportions, a Poisson
// H1; a cancelled H1 dialog keeps the H0 choice.
TEST_F(KsProgram, DiscretePairWithAMultinomialGrid) {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = kDiscreteKs;
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(dialog().Caption(), "Discrete Distributions");
        Choose(1, "3", "0,5")(f);  // multinomial of 3 categories
    });
    script.Then(Fill({{"0.2", "0.3", ""}}));  // the last completed to 0.5
    script.Then(Choose(2, "1,5", "0,5"));     // Poisson of mean 1.5
    int row = 2, fam1 = 0, fam2 = 0;
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    ASSERT_TRUE(TESTKOLSMI::DiscreteDistrDefinition(row, fam1, a1, b1, fam2, a2, b2));
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(fam1, kMultinomial);
    EXPECT_EQ(fam2, kPoisson);
    EXPECT_EQ(TESTKOLSMI::state().NoOfCategories, 11);
    const std::vector<double>& h0 = TESTKOLSMI::state().CategoryMasses[0];
    EXPECT_NEAR(h0[1], 0.2, 1e-6);
    EXPECT_NEAR(h0[3], 0.5, 1e-6);
    EXPECT_EQ(h0[4], 0);
    EXPECT_EQ(g.DataMat4.Cols(), 3);  // the H0 grid kept with the analysis
    EXPECT_NEAR(g.DataMat4(1, 3), 0.5, 1e-6);
    EXPECT_NEAR(TESTKOLSMI::state().CategoryMasses[1][1], std::exp(-1.5), 1e-6);
    EXPECT_EQ(g.DistrGraphCode[1], kMultinomial);
    EXPECT_EQ(g.DistrGraphCode[2], kPoisson);

    // Cancel in the H1 dialog: false, the new H0 choice written.
    platform::ModalScript cancelled;
    cancelled.Then(Choose(0, "4", "0,25"));  // binomial of 4 trials
    cancelled.Then([](platform::Form&) { dialog().cmdCancel.UserClick(); });
    EXPECT_FALSE(TESTKOLSMI::DiscreteDistrDefinition(row, fam1, a1, b1, fam2, a2, b2));
    EXPECT_EQ(fam1, kBinomial);
    EXPECT_EQ(a1, 4);
    EXPECT_EQ(fam2, kPoisson);
}

// The discrete test as it is reached: an analysis file of test 108 opened, its pair of
// distributions chosen in the "Discrete Distributions" dialogs at the click on "Power". The
// reference is an exact dynamic program over the categories: the distribution of the count
// observed up to each category under H1 (each category's count binomial among the observations
// left), a path removed at the first category where Fn - F0 (lower side) or F0 - Fn (upper side)
// reaches the continuous critical distance d. d from R, the Birnbaum-Tingey tail
// bt <- function(d, n) { j <- 0:floor(n*(1-d)); d*sum(choose(n,j)*(1-d-j/n)^(n-j)*(d+j/n)^(j-1)) }
// solved with uniroot(function(d) bt(d, n) - a, c(1e-5, 0.99999), tol = 1e-12). The same program
// written in R gives the values noted beside the cases.
double CrossingByCategories(int n, double d, const std::vector<double>& f0,
                            const std::vector<double>& f1, bool lower) {
    std::vector<double> alive(static_cast<size_t>(n) + 1, 0.0), next(alive.size());
    alive[0] = 1;
    double crossed = 0, F0 = 0, rest = 1;  // rest: the H1 mass of the categories still to come
    for (size_t k = 0; k < f0.size(); ++k) {
        F0 += f0[k];
        const double q = rest > 0 ? std::clamp(f1[k] / rest, 0.0, 1.0) : 0.0;
        std::fill(next.begin(), next.end(), 0.0);
        for (int c = 0; c <= n; ++c) {
            if (alive[static_cast<size_t>(c)] == 0) continue;
            if (c == n) {
                next[static_cast<size_t>(n)] += alive[static_cast<size_t>(n)];
                continue;
            }
            const boost::math::binomial_distribution<double> here(n - c, q);
            for (int j = 0; j <= n - c; ++j)
                next[static_cast<size_t>(c + j)] += alive[static_cast<size_t>(c)] * pdf(here, j);
        }
        for (int c = 0; c <= n; ++c) {
            const double gap =
                lower ? c / static_cast<double>(n) - F0 : F0 - c / static_cast<double>(n);
            if (gap >= d) {
                crossed += next[static_cast<size_t>(c)];
                next[static_cast<size_t>(c)] = 0;
            }
        }
        alive.swap(next);
        rest -= f1[k];
    }
    return crossed;
}

std::vector<double> BinomialMasses(int trials, double p) {
    std::vector<double> f;
    for (int k = 0; k <= trials; ++k)
        f.push_back(pdf(boost::math::binomial_distribution<double>(trials, p), k));
    return f;
}
// The Poisson masses of 0..80: what lies beyond is far below 1e-15 for the means used here.
std::vector<double> PoissonMasses(double mean) {
    std::vector<double> f;
    for (int k = 0; k <= 80; ++k)
        f.push_back(pdf(boost::math::poisson_distribution<double>(mean), k));
    return f;
}

TEST_F(KsProgram, DiscreteExactPowerOnEitherSide) {
    // An analysis file of the continuous test, its test number made 108, with the sides of
    // each case.
    char folder[] = "/tmp/quantorel-ks-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/discrete.dim";
    struct Distribution {
        int option;  // 0 binomial, 2 Poisson
        double a, b;
        std::vector<double> masses;
    };
    const Distribution bin8{0, 8, 0.5, BinomialMasses(8, 0.5)};
    const Distribution bin83{0, 8, 0.3, BinomialMasses(8, 0.3)};
    const Distribution bin87{0, 8, 0.7, BinomialMasses(8, 0.7)};
    const Distribution pois3{2, 3, 0.5, PoissonMasses(3)};
    const Distribution pois22{2, 2.2, 0.5, PoissonMasses(2.2)};
    const Distribution pois5{2, 5, 0.5, PoissonMasses(5)};
    const Distribution pois38{2, 3.8, 0.5, PoissonMasses(3.8)};
    struct Case {
        int tails;
        bool left;
        int n;
        double d;  // R, at alpha (one-sided) or alpha / 2 (two-sided), alpha 0.05
        const Distribution &h0, &h1;
    };
    const Case cases[] = {
        {1, true, 12, 0.3381512752, bin8, bin8},      // the level: 0.014114
        {1, true, 25, 0.2376774173, pois3, pois3},    // 0.014115
        {2, false, 20, 0.2940755434, pois3, pois3},   // 0.015762
        {1, true, 12, 0.3381512752, bin8, bin83},     // 0.912939
        {1, true, 25, 0.2376774173, pois3, pois22},   // 0.467001
        {2, false, 22, 0.2808688594, pois5, pois38},  // 0.467309
        {1, false, 12, 0.3381512752, bin8, bin87},    // 0.912939, the mirror image
    };
    auto define = [](const Distribution& f) {
        return Choose(f.option, platform::Str(f.a), platform::Str(f.b));
    };
    platform::ScopedFileDialogRecorder dialogs;
    StartFromMenu("mnuGoF", 1);
    Accept();
    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    AnalysisRec saved;
    {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(DIMGNRL::DecodeAnalysisRecord(bytes, saved).ok());
    }
    for (const Case& c : cases) {
        AnalysisRec rec = saved;
        rec.TestNo = kDiscreteKs;
        rec.NoOfTails = static_cast<int16_t>(c.tails);
        rec.RejectLeftTail = c.left;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        dialogs.Answer(path);
        main().mnuFile[5].UserClick();  // Open Analysis
        ASSERT_EQ(DIMGLOB.TestNo, kDiscreteKs);
        TypeRows({"0.05", "", std::to_string(c.n)});

        platform::ModalScript script;
        script.Then(define(c.h0));
        script.Then(define(c.h1));
        const double shown = Compute(1);
        ASSERT_EQ(script.Shown().size(), 2u) << (Prompts().empty() ? "" : Prompts().back());
        double expected = 0;
        if (c.tails == 2 || c.left)
            expected += CrossingByCategories(c.n, c.d, c.h0.masses, c.h1.masses, true);
        if (c.tails == 2 || !c.left)
            expected += CrossingByCategories(c.n, c.d, c.h0.masses, c.h1.masses, false);
        // The power as shown (five decimals).
        EXPECT_NEAR(shown, expected, 1e-5) << c.tails << (c.left ? " left" : "") << " n " << c.n;
    }
    std::remove(path.c_str());
    ::rmdir(folder);
}

// The two-sample test exists in Monte Carlo windows only; its pair is asked for once a run.
TEST_F(KsProgram, TwoSampleTestInAMonteCarloWindow) {
    POWERINT::SimCount = 0;
    main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
    main().Menu("mnuNonParTest", 340).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 111);
    panel().optTails[1].UserClick();
    panel().optIntPar(0)[0].UserClick();  // sample size 2 as a value
    Accept();
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    ASSERT_TRUE(sim.Loaded());
    TypeBox(sim.txtSize1[0], "20");
    TypeBox(sim.txtSize2[0], "25");
    TypeBox(sim.txtRejectH0[0], "0.05");
    TypeBox(sim.txtMaxNoOfSim, "10000");
    TypeBox(sim.txtSeed, "29");
    platform::ModalScript script;
    script.Then(Choose(1, "0", "1"));
    script.Then(Choose(1, "0,8", "1"));
    sim.cmdOK.UserClick();
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(POWERINT::SimCount, 10000);
    // R: 0.55705 (standard error 0.0025) for N(0, 1) against N(0.8, 1), 20 and 25, two-sided.
    const frmMonte& w = *frmMonte::Current();
    EXPECT_NEAR(ShownEstimate(w.lblPowerEstimate[0]), 0.55705,
                3 * std::sqrt(0.557 * 0.443 / 1e4 + 6e-6));
    EXPECT_LT(ShownEstimate(w.lblSignEstimate[0]), 0.05 + 3 * std::sqrt(0.05 * 0.95 / 1e4));
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
