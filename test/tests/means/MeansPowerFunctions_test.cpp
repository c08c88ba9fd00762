// The power functions of the tests of standard deviations, the crossover designs, Hotelling's T2
// (with the multivariate test of one within factor) and the repeated-measures designs, called
// with their inputs and a plan built by hand (no options panel, no rows, no working copy): level
// 0.05, required power 0 (so that the residual is the power) and the sidedness. References
// from R's central and noncentral chi-square, F and t distributions; the exact power of two
// one-sided t tests integrates over the chi-square law of the variance estimate:
//   tost <- function(d, L, U, se, df) { t <- qt(0.95, df); integrate(function(w) {
//     s <- se * sqrt(w / df); pmax(0, pnorm((U - t * s - d) / se) - pnorm((L + t * s - d) / se)) *
//     dchisq(w, df) }, 0, Inf, rel.tol = 1e-12)$value }
// The repeated-measures designs:
//   gg(S): C = t(contr.poly(k)), l = eigen(C S C')$values, eps = sum(l)^2 / sum(l^2) / (k - 1),
//     g1 = sum f2(l) l^2 + sum over i != j of f1(l_i) l_i l_j / (l_i - l_j) (the derivatives of
//     eps in l_i written out); ar(k, sd, rho) = sd^2 rho^|i - j|; sw(S) = sqrt(mean(diag(S)) -
//     mean(S[upper.tri(S)])). Under compound symmetry eps is 1 and g1 = -2 (k - 2) / (k - 1).
//   pwF(k, n, d, sw, eps, g1, form): e = eps + g1 / (n - 1), lambda0 = (d / sw)^2 times k n, n / 2
//     or (k - 1) n / k; 1 - pf(qf(.95, max((k - 1) e, 1), max((k - 1) (n - 1) e, 1)),
//     max((k - 1) eps, 1), max((k - 1) (n - 1) eps, 1), lambda0 eps).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTMANOVAREPMEAS1B1W.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"
#include "tests/means/TESTS2.h"
#include "tests/means/XOVER.h"
#include "tests/means/XOVER2WAY.h"

namespace {

enum Sides { kUpper, kLower, kTwoSided, kEquivalence };

// Level 0.05, required power 0, the sidedness of the case.
POWEREQ::Plan PlanOfSides(Sides sides) {
    POWEREQ::Plan plan;
    plan.alpha = 0.05;
    plan.power = 0;
    plan.tails = sides == kTwoSided ? 2 : sides == kEquivalence ? 3 : 1;
    plan.rejectLeft = sides == kLower;
    return plan;
}
// The inputs of a case with the plan of its sidedness.
template <class In>
In WithPlan(In in, Sides sides) {
    in.plan = PlanOfSides(sides);
    return in;
}

TEST(MeansPowerFunctions, ChiSquareAndFTestsOfStandardDeviations) {
    struct Case {
        Sides sides;
        TESTS2::Inputs in;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // R: 1 - pchisq(qchisq(.975, 19) / 2.25, 19) + pchisq(qchisq(.025, 19) / 2.25, 19)
        {kTwoSided,    {false, false, 1, 0, 0, 1.5, 19, 0},     0.7476933453},
        // R: pchisq(qchisq(.05, 30) / 0.49, 30)
        {kLower,       {false, false, 1, 0, 0, 0.7, 30, 0},     0.8434634165},
        // R: pchisq(qchisq(.05, 99) * 1.25^2, 99) - pchisq(qchisq(.95, 99) * 0.8^2, 99)
        {kEquivalence, {false, true, 0, 0.8, 1.25, 1, 99, 0},   0.8613821326},
        // R: 1 - pf(qf(.975, 29, 29) / 2.25, 29, 29) + pf(qf(.025, 29, 29) / 2.25, 29, 29)
        {kTwoSided,    {true, false, 1, 0, 0, 1.5, 29, 29},     0.5725952452},
        // Sample 2 in the numerator. R: 1 - pf(qf(.95, 19, 39) / 4, 19, 39)
        {kUpper,       {true, false, 1, 0, 0, 2, 39, 19},       0.9620285214},
        // R: pf(qf(.05, 199, 199) * 1.25^2, 199, 199) - pf(qf(.95, 199, 199) * 0.64, 199, 199)
        {kEquivalence, {true, true, 0, 0.8, 1.25, 1, 199, 199}, 0.8652815633},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTS2::PowerResidual(WithPlan(c.in, c.sides)), c.power, 1e-6)
            << c.in.twoSamples << " " << c.sides << " " << c.in.h1;
    }
}

TEST(MeansPowerFunctions, TwoByTwoCrossoverInEachModel) {
    struct Case {
        Sides sides;
        XOVER2WAY::Inputs in;  // d, d0, lower, upper, sigma, n1, n2, parameterization
        double power;
    };
    const double logCv30 = std::sqrt(std::log(1.09));  // residual SD on the log scale of CV 0.30
    // clang-format off
    const Case cases[] = {
        // "Seq+Treat+Per": se = 0.5 sqrt(0.5 (2/12)), df 22.
        // R: 1 - pt(qt(.975, 22), 22, 0.3/se) + pt(-qt(.975, 22), 22, 0.3/se)
        {kTwoSided,    {0.3, 0, 0, 0, 0.5, 12, 12, 2},     0.5109788773},
        // "Treat+Per+Carry": se = 0.5 sqrt(1/12 + 1/6.6), df 2 (12 + 6.6) - 3 = 34.2.
        // R: 1 - pt(qt(.95, 34.2), 34.2, 0.3/se)
        {kUpper,       {0.3, 0, 0, 0, 0.5, 12, 6.6, 0},    0.3331459227},
        // "Treat+Per+Trt * Per": se = 0.6 sqrt(0.5 (2/10)), df 37. R: pt(-qt(.95, 37), 37, -0.4/se)
        {kLower,       {-0.4, 0, 0, 0, 0.6, 10, 10, 1},    0.6644119834},
        // Average bioequivalence: ratio 0.95 within 0.80 and 1.25, CV 0.30, 12 + 12 subjects.
        // R: tost(log(0.95), log(0.8), log(1.25), sqrt(log(1.09)) sqrt(0.5 (2/12)), 22)
        {kEquivalence, {std::log(0.95), 0, std::log(0.8), std::log(1.25), logCv30, 12, 12, 2},
                                                            0.5576574386},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(XOVER2WAY::PowerResidual(WithPlan(c.in, c.sides)), c.power, 1e-5)
            << c.sides << " " << c.in.parameterization;
    }
}

TEST(MeansPowerFunctions, GeneralCrossoverFTestAndCombination) {
    struct Case {
        Sides sides;
        XOVER::Inputs in;  // S, P, T, n; sigma, effect, v, lower, upper; plan; c, comb
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // Delta 6, sigma 2, n 4: lambda 6; df2 = 3 * 4 * 2 - 2 - 2 = 20.
        // R: 1 - pf(qf(.95, 2, 20), 2, 20, ncp = 6)
        {kTwoSided,    {3, 3, 3, 4, 2, 6, 0, 0, 0, {}, 0, false},              0.5169238331},
        // With carryover: df2 = 18. R: 1 - pf(qf(.95, 2, 18), 2, 18, ncp = 6)
        {kTwoSided,    {3, 3, 3, 4, 2, 6, 0, 0, 0, {}, 1, false},              0.5096893367},
        // A combination of mean 1, v 0.6667, sigma 1.5, n 5; df2 = 4 * 5 * 3 - 3 - 3 = 54.
        // R: se = 1.5 sqrt(0.6667 / 5); 1 - pt(qt(.975, 54), 54, 1/se) + pt(-qt(.975, 54), 54, 1/se)
        {kTwoSided,    {4, 4, 4, 5, 1.5, 1, 0.6667, 0, 0, {}, 0, true},        0.4338687852},
        // Mean 0.2 within -1 and 1, v 0.5, sigma 1, n 6; df2 = 3 * 6 * 2 - 2 - 2 = 32.
        // R: tost(0.2, -1, 1, sqrt(0.5 / 6), 32)
        {kEquivalence, {3, 3, 3, 6, 1, 0.2, 0.5, -1, 1, {}, 0, true},          0.8493133472},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(XOVER::PowerResidual(WithPlan(c.in, c.sides)), c.power, 1e-5)
            << c.sides << " " << c.in.linComb << " " << c.in.carryover;
    }
}

TEST(MeansPowerFunctions, HotellingT2AndItsLinearCombination) {
    struct Case {
        Sides sides;
        bool twoGroups, linComb;
        float n1, n2, d2, k, mean, sd;
        double lower, upper;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // One group, k 3, n 20, D2 0.5: df 3 and 17, lambda 10.
        // R: 1 - pf(qf(.95, 3, 17), 3, 17, ncp = 10)
        {kTwoSided,    false, false, 20, 0,  0.5, 3, 0,   0, 0,    0,   0.651132172},
        // Two groups of 15 and 20, k 4, D2 1: df 4 and 30, lambda 300 / 35.
        // R: 1 - pf(qf(.95, 4, 30), 4, 30, ncp = 300 / 35)
        {kTwoSided,    true,  false, 15, 20, 1,   4, 0,   0, 0,    0,   0.5626125289},
        // A combination of mean 0.5 and SD 1 in one group of 25: se 0.2, df 24.
        // R: 1 - pt(qt(.975, 24), 24, 2.5) + pt(-qt(.975, 24), 24, 2.5)
        {kTwoSided,    false, true,  25, 0,  0,   3, 0.5, 1, 0,    0,   0.6697077042},
        // Two groups of 40, mean 0.1 within -0.5 and 0.5, SD 1: se sqrt(2 / 40), df 78.
        // R: tost(0.1, -0.5, 0.5, sqrt(2 / 40), 78)
        {kEquivalence, true,  true,  40, 40, 0,   3, 0.1, 1, -0.5, 0.5, 0.3960616142},
    };
    // clang-format on
    for (const Case& c : cases) {
        TESTHOTELLING1::Inputs in;
        in.twoGroups = c.twoGroups;
        in.linComb = c.linComb;
        in.plan = PlanOfSides(c.sides);
        in.n1 = c.n1;
        in.n2 = c.n2;
        in.d2 = c.d2;
        in.k = c.k;
        in.mean = c.mean;
        in.sd = c.sd;
        in.lower = c.lower;
        in.upper = c.upper;
        EXPECT_NEAR(TESTHOTELLING1::PowerResidual(in), c.power, 1e-5)
            << c.twoGroups << " " << c.linComb;
    }
    // The T2 test has no two one-sided form: no power.
    EXPECT_EQ(TESTHOTELLING1::PowerResidual(WithPlan(TESTHOTELLING1::Inputs{}, kEquivalence)), 0);

    // The multivariate test of one within factor: T2 on the k - 1 successive differences, k 4,
    // n 12, D2 1.2: df 3 and 9, lambda 14.4. R: 1 - pf(qf(.95, 3, 9), 3, 9, ncp = 14.4)
    TESTHOTELLING1::Inputs within;
    within.plan = PlanOfSides(kTwoSided);
    within.n1 = 12;
    within.k = 4;
    within.d2 = 1.2f;
    EXPECT_NEAR(TESTMANOVAREPMEAS1W::PowerResidual(within), 0.7268450431, 1e-5);
}

// Float inputs and the single-precision epsilon: 1e-5 in power.
constexpr double kTol = 1e-5;

TEST(MeansPowerFunctions, RepeatedMeasuresOneWithinFactor) {
    using TESTANOVAREPMEAS1W::Inputs;
    struct Case {
        const char* what;
        Sides sides;
        Inputs in;  // structure, form, contrast, equivalence, n, k, d, sd, rho, contrastSd,
                    // lower, upper, withinError, epsilon, g1
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // Tied eigenvalues: g1 the limit -(k - 2)(k + 1) / (k - 1).
        // R: pwF(4, 15, 0.3, sqrt(0.4), 1, -10/3, 0)
        {"CS",        kTwoSided,    {0, 0, false, false, 15, 4, 0.3f, 1, 0.6f}, 0.8071383019},
        // gg(ar(5, 2, 0.3)): eps 0.918609892, g1 -3.480401874, sw 1.840423864.
        // R: pwF(5, 20, 1.2, sw, eps, g1, 2)
        {"AR",        kTwoSided,    {1, 2, false, false, 20, 5, 1.2f, 2, 0.3f}, 0.4217398856},
        // R: pwF(6, 25, 0.8, 1.2, 0.7, -0.5, 1)
        {"general",   kTwoSided,    {2, 1, false, false, 25, 6, 0.8f, 0, 0, 0, 0, 0, 1.2f, 0.7f,
                                     -0.5f},                                    0.3073004453},
        // The contrast's SD under compound symmetry is 1.5 sqrt(0.6). R: power.t.test(n = 12,
        // delta = .6, sd = 1.5 sqrt(.6), type = "one.sample", "one.sided", strict = TRUE)
        {"contrast",  kUpper,       {0, 0, true, false, 12, 3, 0.6f, 1.5f, 0.4f}, 0.513076391},
        // R: pt(-qt(.95, 17), 17, -0.5 / (1.1 / sqrt(18)))
        {"comb",      kLower,       {1, 0, true, false, 18, 4, -0.5f, 1, 0.5f, 1.1f}, 0.5816365236},
        // R: tost(0.1, -0.4, 0.4, 0.8 / sqrt(30), 29)
        {"TOST",      kEquivalence, {2, 0, true, true, 30, 3, 0.1f, 0, 0, 0.8f, -0.4f, 0.4f},
                                                                                0.5960287311},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Inputs in = WithPlan(c.in, c.sides);
        const TESTANOVAREPMEAS1W::WithinTerms w = TESTANOVAREPMEAS1W::WithinTermsOf(in);
        EXPECT_TRUE(w.judged) << c.what;
        EXPECT_NEAR(TESTANOVAREPMEAS1W::PowerResidual(in, w), c.power, kTol) << c.what;
    }

    // The within terms of the autocorrelation: R gg(ar(5, 2, 0.3)) and sw(ar(5, 2, 0.3)).
    const TESTANOVAREPMEAS1W::WithinTerms ar =
        TESTANOVAREPMEAS1W::WithinTermsOf(Inputs{1, 0, false, false, 20, 5, 1, 2, 0.3f});
    EXPECT_NEAR(ar.epsilon, 0.918609892, 1e-6);
    EXPECT_NEAR(ar.g1, -3.480401874, 1e-5);
    EXPECT_NEAR(ar.sw, 1.840423864, 1e-6);
    // Correlation 1 leaves no within variation: nothing to judge.
    EXPECT_FALSE(
        TESTANOVAREPMEAS1W::WithinTermsOf(Inputs{0, 0, false, false, 20, 3, 1, 1, 1}).judged);
    // The F test has no two one-sided form.
    EXPECT_EQ(TESTANOVAREPMEAS1W::PowerResidual(
                  WithPlan(Inputs{0, 0, false, true, 15, 4, 0.3f, 1, 0.6f}, kEquivalence), {}),
              DIMGNRL::kNoSolution);
}

TEST(MeansPowerFunctions, RepeatedMeasuresSplitPlotBetweenWithinAndInteraction) {
    using TESTANOVAREPMEAS1B1W::Inputs;
    struct Case {
        const char* what;
        Sides sides;
        int tested, form, structure;
        bool contrast;
        float d, sd, rho, a, b, n1, nk;
        float lower, upper, betweenError, contrastSd, withinError, epsilon, g1;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // The subjects' means have SD sqrt(0.625) under compound symmetry: lambda 30 d^2 / 0.625.
        // R: 1 - pf(qf(.95, 2, 27), 2, 27, 30 * 0.5^2 / 0.625)
        {"between CS",  kTwoSided,    0, 0, 0, false, 0.5f, 1, 0.5f, 3, 4, 10, 10,
                                      0, 0, 0, 0, 0, 0, 0,          0.8426754686},
        // sB = sqrt(sum(ar(3, 1.5, 0.4))) / 3, two groups 12 and 8 apart by d.
        // R: 1 - pf(qf(.95, 1, 18), 1, 18, (0.6 / sB)^2 * 12 * 8 / 20)
        {"between AR",  kTwoSided,    0, 1, 1, false, 0.6f, 1.5f, 0.4f, 2, 3, 12, 8,
                                      0, 0, 0, 0, 0, 0, 0,          0.2022537111},
        // R: tost(0.1, -0.5, 0.5, 0.7 / sqrt(10), 27)
        {"between TOST", kEquivalence, 0, 0, 2, true, 0.1f, 0, 0, 3, 4, 10, 10,
                                      -0.5f, 0.5f, 0.7f, 0, 0, 0, 0, 0.387515627},
        // Uncorrected under compound symmetry: df 3 and 54, lambda (d / sw)^2 b N.
        // R: 1 - pf(qf(.95, 3, 54), 3, 54, 0.3^2 / 0.5 * 80)
        {"within CS",   kTwoSided,    1, 0, 0, false, 0.3f, 1, 0.5f, 2, 4, 10, 10,
                                      0, 0, 0, 0, 0, 0, 0,          0.8811921365},
        // e = 0.8 - 0.3 / 24; R: 1 - pf(qf(.95, 4 e, 92 e), 4 e, 92 e, 0.36 * 20 * e)
        {"within GM",   kTwoSided,    1, 2, 2, false, 0.6f, 0, 0, 2, 5, 15, 10,
                                      0, 0, 0, 0, 1, 0.8f, -0.3f,   0.4615651313},
        // gg(ar(3, 1, .5)), e = eps + g1 / 29, sw = sw(ar(3, 1, .5)): df max(4 e, 1) and
        // max(54 e, 1). R: 1 - pf(qf(.95, df1, df2), df1, df2, (0.25 / sw)^2 * 90 * e)
        {"AxB AR",      kTwoSided,    2, 0, 1, false, 0.25f, 1, 0.5f, 3, 3, 10, 10,
                                      0, 0, 0, 0, 0, 0, 0,          0.6130683191},
        // A combination of B over N = 20 subjects. R: power.t.test(n = 20, delta = .4,
        // sd = .9, type = "one.sample", strict = TRUE)
        {"within comb", kTwoSided,    1, 0, 1, true, 0.4f, 1, 0.5f, 2, 3, 10, 10,
                                      0, 0, 0, 0.9f, 0, 0, 0,       0.470937126},
    };
    // clang-format on
    for (const Case& c : cases) {
        Inputs in;
        in.plan = PlanOfSides(c.sides);
        in.tested = c.tested;
        in.effectForm = c.form;
        in.structure = c.structure;
        in.contrast = c.contrast;
        in.equivalence = c.sides == kEquivalence;
        in.d = c.d;
        in.sd = c.sd;
        in.rho = c.rho;
        in.a = c.a;
        in.b = c.b;
        in.sizes = {c.n1, c.nk, (c.a - 1) * c.nk + c.n1};
        in.lower = c.lower;
        in.upper = c.upper;
        in.betweenError = c.betweenError;
        in.contrastSd = c.contrastSd;
        in.withinError = c.withinError;
        in.epsilon = c.epsilon;
        in.g1 = c.g1;
        const TESTANOVAREPMEAS1W::WithinTerms w = TESTANOVAREPMEAS1B1W::WithinTermsOf(in);
        EXPECT_TRUE(w.judged) << c.what;
        EXPECT_NEAR(TESTANOVAREPMEAS1B1W::PowerResidual(in, w), c.power, kTol) << c.what;
    }
}

TEST(MeansPowerFunctions, RepeatedMeasuresSplitPlotMultivariate) {
    using TESTMANOVAREPMEAS1B1W::Inputs;
    struct Case {
        const char* what;
        Sides sides;
        int tested, form;
        bool contrast;
        float effect, mean, betweenError, contrastSd, d2, a, b, n1, nk, lower, upper;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // One group apart by 0.5 from the others on the between error 0.8: lambda r 2 100 / 30.
        // R: 1 - pf(qf(.95, 2, 27), 2, 27, (0.5 / 0.8)^2 * 2 * 100 / 30)
        {"between",      kTwoSided,    0, 2, false, 0.5f, 0, 0.8f, 0, 0, 3, 4, 10, 10, 0, 0,
                                                                           0.257320865},
        // T2 on 3 differences, N 20: df 3 and 16, lambda 20 D2.
        // R: 1 - pf(qf(.95, 3, 16), 3, 16, 10)
        {"within T2",    kTwoSided,    1, 0, false, 0, 0, 0, 0, 0.5f, 2, 4, 10, 10, 0, 0,
                                                                           0.6442332167},
        // Profiles of groups of 12 and 8: lambda 4.8 D2, df 2 and 17.
        // R: 1 - pf(qf(.95, 2, 17), 2, 17, 5.76)
        {"AxB T2",       kTwoSided,    2, 0, false, 0, 0, 0, 0, 1.2f, 2, 3, 12, 8, 0, 0,
                                                                           0.4884272722},
        // Pooled within 2 groups: df 18. R: 1 - pt(qt(.95, 18), 18, 0.5 * sqrt(20))
        {"comb",         kUpper,       1, 0, true, 0, 0.5f, 0, 1, 0, 2, 3, 10, 10, 0, 0,
                                                                           0.6935574919},
        // R: tost(0.1, -0.4, 0.4, 0.8 / sqrt(30), 27)
        {"comb TOST",    kEquivalence, 1, 0, true, 0, 0.1f, 0, 0.8f, 0, 3, 3, 10, 10, -0.4f,
                                       0.4f,                               0.5940956581},
    };
    // clang-format on
    for (const Case& c : cases) {
        Inputs in;
        in.tested = c.tested;
        in.effectForm = c.form;
        in.contrast = c.contrast;
        in.equivalence = c.sides == kEquivalence;
        in.plan = PlanOfSides(c.sides);
        in.effect = c.effect;
        in.contrastMean = c.mean;
        in.betweenError = c.betweenError;
        in.contrastSd = c.contrastSd;
        in.d2 = c.d2;
        in.a = c.a;
        in.b = c.b;
        in.sizes = {c.n1, c.nk, (c.a - 1) * c.nk + c.n1};
        in.lower = c.lower;
        in.upper = c.upper;
        EXPECT_NEAR(TESTMANOVAREPMEAS1B1W::PowerResidual(in), c.power, kTol) << c.what;
    }
}

}  // namespace
