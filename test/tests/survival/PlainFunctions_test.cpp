// The decisive numbers of the survival tests called as plain functions of their design, without
// the options panel or the rows: tables of cases against closed forms and R.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"
#include "tests/survival/TESTCOX.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKNONINF.h"
#include "tests/survival/TESTLOGRANKNONPARAM.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"

namespace {

constexpr double kZ975 = 1.959963984540054;  // R: qnorm(0.975)

// A plan whose required power is 0: the power residual is the power.
POWEREQ::Plan PowerOf(double alpha, int tails, bool rejectLeft = false) {
    return {alpha, 0, tails, rejectLeft, false};
}

// Two-sided power at level 0.05 of a normal statistic with mean d and standard error b (H0) and
// s (H1).
double TwoSided(double d, double b, double s) {
    return POWEREQ::NormalPowerTwoSided(std::fabs(d), b, s, kZ975);
}

TEST(SurvivalPlainFunctions, NonParametricLogRankPower) {
    struct Case {
        int method;
        double hr, D, r, power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0.5, 100, 1, 0.9339372, "R: pnorm(log(2) sqrt(100 / 4) - qnorm(0.975)) + pnorm(-log(2) sqrt(100 / 4) - qnorm(0.975))"},
        {2, 0.5, 100, 1, 0.9151813, "R: a = sqrt(100) 0.5 / 1.5; pnorm(a - qnorm(0.975)) + pnorm(-a - qnorm(0.975))"},
        {2, 1.5, 150, 2, 0.5812714, "R: a = 0.5 sqrt(2) sqrt(150) / 4; the same two-sided sum"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto z = TESTLOGRANKNONPARAM::Statistic(c.method, c.hr, c.D, c.r);
        EXPECT_NEAR(TwoSided(z.d, z.b, z.b), c.power, 1e-6) << c.source;
    }
    // One-sided 0.025, allocation 2:1. R: pnorm(-log(0.7) sqrt(200 (2/3) (1/3)) - qnorm(0.975)).
    const auto z = TESTLOGRANKNONPARAM::Statistic(1, 0.7, 200, 2);
    EXPECT_NEAR(POWEREQ::NormalPowerOneSided(-z.d, z.b, z.b, kZ975), 0.6619785, 1e-6);
    // The events of 200 subjects, 10 % lost, survival 0.5 and 0.7 at the end, equal groups:
    // 180 (1 - 0.6) = 72 by either method's expression.
    for (const int method : {1, 2})
        EXPECT_NEAR(TESTLOGRANKNONPARAM::ExpectedEvents(method, 200, 0.1, 1, 0.5, 0.7), 72, 1e-9);
}

TEST(SurvivalPlainFunctions, NonInferiorityLogRankPower) {
    struct Case {
        double M, D, r, power;
    };
    // R: q = r / (1 + r); c = (1 - q) + q M;
    //    pnorm(((M - 1) sqrt(D q (1 - q)) - qnorm(0.975) sqrt(M)) / c)
    const Case cases[] = {{1.3, 300, 1, 0.62399}, {1.25, 500, 2, 0.6482155}};
    for (const Case& c : cases) {
        const auto z = TESTLOGRANKNONINF::Statistic(c.M, c.D, c.r);
        EXPECT_NEAR(POWEREQ::NormalPowerOneSided(z.d, z.b, z.s, kZ975), c.power, 2e-6) << c.M;
    }
    // Uniform accrual over 2, follow-up 3, hazard 0.5. R: integrate(function(e)
    // (1 - exp(-0.5 (5 - e))) / 2, 0, 2); median 3, accrual 1.5, follow-up 2 likewise.
    EXPECT_NEAR(TESTLOGRANKNONINF::EventProbability(0.5, 2, 3), 0.8589548385, 1e-9);
    EXPECT_NEAR(TESTLOGRANKNONINF::EventProbability(std::log(2.0) / 3, 1.5, 2), 0.467613312, 1e-9);
}

// One stratum carries its own effect and variances; two are combined with inverse-variance
// weights. Closed forms: events, q = 1 / (r theta + 1); time at risk, 1 / (lambda p) terms.
TEST(SurvivalPlainFunctions, StrataCombined) {
    using TESTLOGRANKSTRAT::StrataDesign;
    using TESTLOGRANKSTRAT::Stratum;
    const auto stratum = [](std::vector<double> cells) {
        Stratum s;
        for (size_t c = 0; c < cells.size(); ++c) s.Cell[c + 1] = cells[c];
        return s;
    };
    struct Case {
        StrataDesign design;
        std::vector<Stratum> strata;
        double D, V0, V1;
        const char* source;
    };
    const double ln05 = std::log(0.5);
    // Designs {method, kind (0 size, 1 events, 2 time at risk), incidence, medians, loss-2 form,
    // ratio R, accrual T0, study time T}; strata {share, allocation, hazard 1 (survival
    // proportion for the method 1), accrual rate, loss 1, loss 2}: no loss is loss 1 at 0 with
    // loss 2 as the ratio 1.
    // clang-format off
    const Case cases[] = {
        {{5, 1, false, false, 0, 0.5}, {stratum({1, 1})}, ln05, 4.5, 4.5,
         "George-Desu by events: q = 2/3, 1 / q + 1 / (1 - q)"},
        {{4, 1, false, false, 0, 0.5}, {stratum({1, 1})}, -0.5, 2.25, 2.25,
         "Lachin-Foulkes by events: theta - 1, theta^2 / (1 - q) + 1 / q"},
        {{5, 2, false, false, 0, 0.5}, {stratum({1, 1, 0.5})}, ln05, 32.0 / 3, 12,
         "George-Desu by time at risk: 2 / (0.375 / 2), 1 / 0.25 + 1 / 0.125"},
        {{5, 2, false, false, 0, 0.5}, {stratum({0.5, 1, 0.5}), stratum({0.5, 1, 1})}, ln05,
         7.111111111111, 8, "R: two strata combined by 1 / (v0 / w)"},
        {{1, 0, false, false, 0, 0.5}, {stratum({1, 1, 0.5})}, -0.0686989623882, 0.0991116523517,
         0.0991116523517, "R: u = (1 - (0.25 + 0.5 sqrt(0.5))) / 4; log(0.5) u, u"},
        {{6, 0, false, false, 2, 0.5, 2, 5}, {stratum({1, 1, 0.5, 0, 0, 1})}, ln05,
         5.51172298871, 5.51172298871,
         "R: 1 / (0.5 P(0.5)) + 1 / (0.5 P(0.25)), P by integrate() over the uniform entry"},
        {{5, 0, false, false, 2, 0.5, 2, 5}, {stratum({1, 1, 0.5, 0, 0, 1})}, ln05,
         5.18401078734, 5.51172298871, "R: 2 / (0.5 P(0.375)) at the average hazard"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto e = TESTLOGRANKSTRAT::CombineStrata(c.design, c.strata);
        ASSERT_TRUE(e.valid) << c.source;
        EXPECT_NEAR(e.D / c.D, 1, 1e-9) << c.source;
        EXPECT_NEAR(e.V0 / c.V0, 1, 2e-5) << c.source;
        EXPECT_NEAR(e.V1 / c.V1, 1, 2e-5) << c.source;
    }
    EXPECT_FALSE(TESTLOGRANKSTRAT::CombineStrata({5, 1}, {}).valid);
}

// The Cox regression's standard error of beta against the published sample-size formulas solved
// for the power: Schoenfeld's for a binary covariate, Hsieh and Lavori's for a continuous one.
TEST(SurvivalPlainFunctions, CoxRegressionPower) {
    struct Case {
        double beta, D, spread, R, power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {std::log(1.5), 200, 0.5, 0, 0.8178256613, "R: pnorm(log(1.5) sqrt(200) 0.5 - qnorm(0.975)) (+ other tail)"},
        {0.3, 150, 1.2, 0.4, 0.9812842375, "R: pnorm(0.3 sqrt(150) 1.2 sqrt(1 - 0.16) - qnorm(0.975)) (+ other tail)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double se = TESTCOX::StdError(c.D, c.spread, c.R);
        EXPECT_NEAR(TwoSided(c.beta, se, se), c.power, 1e-6) << c.source;
    }
}

// The event probability of a cohort accrued uniformly over a and followed a further b, from the
// exponential median m: the accrual time as typed, and no accrual the limit 1 - 2^(-b / m).
// R: P <- function(a, b, m) { l <- log(2) / m; 1 - exp(-l * b) * -expm1(-l * a) / (l * a) }
TEST(SurvivalPlainFunctions, CoxEventProbabilityOverUniformAccrual) {
    struct Case {
        double a, b, m, p;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {2, 3, 3, 0.599609413306384, "R P(2, 3, 3)"},
        {2, 3, 6, 0.368637306232632, "R P(2, 3, 6)"},
        {0.5, 0, 0.1, 0.720477835827763, "R P(0.5, 0, 0.1)"},
        {1e-9, 5, 3, 0.685019737562670, "R P(1e-9, 5, 3)"},
        {0, 5, 3, 0.685019737526282, "R 1 - 2^(-5 / 3)"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(TESTCOX::EventProbUniformAccrual(c.a, c.b, c.m), c.p, 1e-13) << c.source;
}

// The exponential-survival designs' statistic (effect on the test's scale, standard errors under
// H0 and H1) against the variance formulas with the event probability integrated numerically:
// R: P <- function(l, e, T0, T, f) integrate(function(s) f(s) * l / (l + e) *
//    (1 - exp(-(l + e) * (T - s))), 0, min(T0, T), rel.tol = 1e-13)$value; phi = l^2 / P;
// f uniform 1 / T0, or truncated exponential g exp(-g s) / (1 - exp(-g T0)).
TEST(SurvivalPlainFunctions, ExponentialStatistic) {
    using TESTLOGRANK::Inputs;
    const auto design = [](int samples, int method, int kind, double rate1, double rate2,
                           double size, double ratio) {
        Inputs in;
        in.samples = samples;
        in.method = method;
        in.kind = kind;
        in.rate1 = rate1;
        in.rate2 = rate2;
        in.size = size;
        in.ratio = ratio;
        in.accrual = {2, 0, 5};  // uniform over 2, study time 5
        return in;
    };
    struct Case {
        Inputs in;
        double d, b, s;
        const char* source;
    };
    Inputs truncated = design(2, 5, 0, 0.5, 0.25, 120, 2);
    truncated.accrual.gamma = 1;
    truncated.loss1 = 0.1;
    truncated.loss2 = 0.05;
    Inputs rubenstein = truncated;
    rubenstein.method = 6;
    Inputs nullDifference = design(2, 7, 0, 0.5, 0.25, 120, 1);
    nullDifference.lower = -0.05;
    Inputs medians = design(2, 8, 0, 2, 4, 100, 1);
    medians.entry.medians = true;
    medians.lower = 1;
    Inputs incidence = design(2, 5, 0, 0.6, 0.3, 120, 1);
    incidence.entry.incidence = true;
    incidence.loss1 = incidence.loss2 = 0.1;
    Inputs equivalence = design(2, 9, 0, 0.5, 0.55, 400, 1);
    equivalence.plan.tails = 3;
    equivalence.lower = 0.8;
    equivalence.upper = 1.25;
    Inputs oneSample = design(1, 8, 1, 0.5, 0.3, 80, 0);
    // clang-format off
    const Case cases[] = {
        {design(2, 4, 0, 0.5, 0.25, 120, 1), -0.25, 0.0779423674353, 0.0806773291340,
         "R: b = sqrt(2 phi(0.375) / 60), s = sqrt(phi(0.5) / 60 + phi(0.25) / 60)"},
        {truncated, std::log(0.5), 0.237678715757, 0.230978272383,
         "R: n 40 and 80, losses 0.1 and 0.05, g 1: b = sqrt(phi(1/3, 0.1) / 40 + phi(1/3, 0.05) / 80) * 3"},
        {rubenstein, std::log(0.5), 0.230978272383, 0.230978272383,
         "R: s = sqrt(phi(0.5, 0.1) / (40 0.25) + phi(0.25, 0.05) / (80 0.0625))"},
        {nullDifference, -0.2, 0.080677329134, 0.080677329134,
         "R: H0 difference -0.05: d = -0.25 + 0.05, b = s = sqrt(phi(0.5) / 60 + phi(0.25) / 60)"},
        {medians, std::log(2.0), 0.249522483166, 0.258937045172,
         "R: medians 2 and 4, l = log(2) / m, b = sqrt(2 phi(pooled) / 50) / pooled; turned: longer median"},
        {incidence, std::log(std::log(0.7) / std::log(0.4)), 0.202900137903, 0.211566410263,
         "R: incidences 0.6 and 0.3, loss incidence 0.1: l = -log(1 - p), e = -log(0.9)"},
        {design(2, 5, 1, 1, 0.5, 100, 2), std::log(0.5), 0.2, 0.2,
         "closed form: 100 events, r 2, HR 0.5: d1 = 100 / (1 + 2 0.5), sqrt(1 / d1 + 1 / d2)"},
        {design(2, 4, 2, 0.5, 0.25, 300, 2), -0.25, std::sqrt(0.005), std::sqrt(0.00625),
         "closed form: time at risk 100 and 200, average 1/3: sqrt(1/3 / 100 + 1/3 / 200), sqrt(0.5 / 100 + 0.25 / 200)"},
        {design(1, 7, 0, 0.5, 0.3, 50, 0), -0.2, 0.0762956604750, 0.0509181756094,
         "R: one sample n 50: sqrt(phi(0.5) / 50), sqrt(phi(0.3) / 50)"},
        {oneSample, std::log(0.6), 1 / std::sqrt(80.0), 1 / std::sqrt(80.0),
         "closed form: one sample, 80 events: 1 / sqrt(D)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const POWEREQ::NormalStatistic z = TESTLOGRANK::Statistic(c.in);
        EXPECT_NEAR(z.d, c.d, 1e-12) << c.source;
        EXPECT_NEAR(z.b / c.b, 1, 1e-9) << c.source;
        EXPECT_NEAR(z.s / c.s, 1, 1e-9) << c.source;
    }
    // Two one-sided tests of the hazard ratio within 0.8 and 1.25 at 1.1, n 200 and 200: the
    // distances on the log scale. R: s = sqrt(phi(0.5) / (200 0.25) + phi(0.55) / (200 0.55^2)).
    const POWEREQ::NormalStatistic z = TESTLOGRANK::Statistic(equivalence);
    EXPECT_NEAR(z.dL, 0.318453731119, 1e-12);
    EXPECT_NEAR(z.dU, 0.127833371510, 1e-12);
    EXPECT_NEAR(z.s / 0.107145576679, 1, 1e-9);
    // Powers of two of the designs, R: pnorm((|d| - qnorm(0.975) b) / s) + pnorm((-|d| - ...) / s).
    const POWEREQ::NormalStatistic lf = TESTLOGRANK::Statistic(cases[0].in);
    EXPECT_NEAR(TwoSided(lf.d, lf.b, lf.s), 0.8859454988602, 1e-9);
    const POWEREQ::NormalStatistic gd = TESTLOGRANK::Statistic(cases[1].in);
    EXPECT_NEAR(TwoSided(gd.d, gd.b, gd.s), 0.837466811171, 1e-9);
    // The power as the residual of a plan, two-sided at 0.05 and one-sided at 0.025 to the left
    // (the H0 difference -0.05, the H1 difference -0.25). R: pnorm((0.2 - qnorm(0.975) b) / s).
    Inputs planned = cases[0].in;
    planned.plan = PowerOf(0.05, 2);
    EXPECT_NEAR(TESTLOGRANK::PowerResidual(planned), 0.8859454988602, 1e-6);
    planned = nullDifference;
    planned.plan = PowerOf(0.025, 1, true);
    EXPECT_NEAR(TESTLOGRANK::PowerResidual(planned), 0.698136081113, 1e-6);
    // No positive size or hazard: no design.
    for (const Inputs& in : {design(2, 4, 0, 0.5, 0.25, 0, 1), design(2, 4, 0, -0.5, 0.25, 120, 1),
                             design(1, 7, 0, 0.5, 0, 50, 0)})
        EXPECT_TRUE(std::isnan(TESTLOGRANK::Statistic(in).d));
    EXPECT_EQ(TESTLOGRANK::PowerResidual(design(2, 4, 0, 0.5, 0.25, 0, 1)), DIMGNRL::kNoSolution);
}

// The power residuals of the other survival designs take their level and sidedness from the plan
// they are given (the same designs as the tables above).
TEST(SurvivalPlainFunctions, PowerResidualsOfAPlan) {
    TESTLOGRANKNONPARAM::Inputs schoenfeld{true, 1, 0.5, 100, 1, PowerOf(0.05, 2)};
    EXPECT_NEAR(TESTLOGRANKNONPARAM::PowerResidual(schoenfeld), 0.9339372, 1e-6);
    TESTLOGRANKNONINF::Inputs margin{true, 1.3, 300, 1, PowerOf(0.025, 1)};
    EXPECT_NEAR(TESTLOGRANKNONINF::PowerResidual(margin), 0.62399, 2e-6);
    TESTCOX::Inputs binary{std::log(1.5), 200, 0.5, 0, PowerOf(0.05, 2)};
    EXPECT_NEAR(TESTCOX::PowerResidual(binary), 0.8178256613, 1e-6);
    // George-Desu by 100 events, HR 0.5, equal groups: V0 = V1 = 4.5 per event.
    // R: s = sqrt(4.5) / 10; pnorm(log(2) / s - qnorm(0.975)) + pnorm(-log(2) / s - qnorm(0.975))
    const TESTLOGRANKSTRAT::StrataEffect e{true, std::log(0.5), 4.5, 4.5};
    EXPECT_NEAR(TESTLOGRANKSTRAT::PowerResidual(PowerOf(0.05, 2), e, 100), 0.904489326394616, 1e-6);
    EXPECT_EQ(TESTLOGRANKSTRAT::PowerResidual(PowerOf(0.05, 3), e, 100), 0);
    EXPECT_EQ(TESTLOGRANKSTRAT::PowerResidual(PowerOf(0.05, 2), e, 0), DIMGNRL::kNoSolution);
    // A design that is not valid has no power whatever the plan.
    schoenfeld.valid = false;
    EXPECT_EQ(TESTLOGRANKNONPARAM::PowerResidual(schoenfeld), DIMGNRL::kNoSolution);
}

// The decisions of a simulated exponential-survival study from its counts and times at risk.
TEST(SurvivalPlainFunctions, SimulatedExponentialDecisions) {
    using TESTLOGRANK::SimDesign;
    const auto design = [](int samples, int method, int kind, double ratio, POWEREQ::Plan plan) {
        SimDesign d;
        d.samples = samples;
        d.method = method;
        d.kind = kind;
        d.ratio = ratio;
        d.nullHazard1 = 0.5;
        d.plan = plan;
        return d;
    };
    // Events and times at risk of the subjects seen (from 1): group 1 has 2 events in 7, group 2
    // 1 in 4.
    const std::vector<double> time{0, 1, 2, 3, 4, 5}, group{0, 1, 2, 1, 2, 2};
    const std::vector<int> status{0, 0, 1, 0, 0, 1};
    const TESTLOGRANK::EventTotals seen = TESTLOGRANK::TotalsOf(time, group, status);
    EXPECT_EQ(seen.d1, 2);
    EXPECT_EQ(seen.t1, 4);
    EXPECT_EQ(seen.d2, 1);
    EXPECT_EQ(seen.t2, 11);

    struct Case {
        SimDesign d;
        bool medians;
        double estimate, se;
        const char* source;
    };
    const TESTLOGRANK::EventTotals totals{10, 20, 50, 40};
    const POWEREQ::Plan two = PowerOf(0.05, 2);
    // clang-format off
    const Case cases[] = {
        {design(2, 7, 0, 1, two), false, 0.3, std::sqrt(0.5 / 40 + 0.2 / 50), "h2 - h1 = 20/40 - 10/50"},
        {design(2, 9, 0, 1, two), false, std::log(2.5), std::sqrt(1 / 10.0 + 1 / 20.0), "ln(h2 / h1)"},
        {design(2, 9, 0, 1, two), true, -std::log(2.5), std::sqrt(1 / 10.0 + 1 / 20.0), "medians: turned"},
        {design(2, 9, 0, 1, PowerOf(0.05, 3)), true, std::log(2.5), std::sqrt(0.15), "medians, two one-sided tests: as it is"},
        {design(1, 8, 0, 1, two), false, std::log(0.2), 1 / std::sqrt(10.0), "one sample: ln(10 / 50), 1 / sqrt(d)"},
        {design(1, 7, 0, 1, two), true, -0.2, std::sqrt(0.2 / 50), "one sample, medians: -h, sqrt(h / t)"},
    };
    // clang-format on
    for (Case c : cases) {
        c.d.medians = c.medians;
        const TESTLOGRANK::Estimate e = TESTLOGRANK::MleEstimate(c.d, totals);
        EXPECT_NEAR(e.estimate, c.estimate, 1e-12) << c.source;
        EXPECT_NEAR(e.se, c.se, 1e-12) << c.source;
    }
    const TESTLOGRANK::Estimate none =
        TESTLOGRANK::MleEstimate(design(2, 9, 0, 1, two), {10, 0, 50, 40});
    EXPECT_EQ(none.estimate, 0);
    EXPECT_EQ(none.se, 1);

    // Events-driven p-values. R: e = log(60 / 30) - log(1.5), 2 (1 - pnorm(e / sqrt(1/30 + 1/60)));
    // time at risk 100, r 1, H0 difference 0.1 on the count scale 100 0.1 / 2 = 5:
    // 1 - pnorm((35 - 20 - 5) / sqrt(55)); events 60, r 2, H0 0.2 at group-1 hazard 0.5:
    // 60 2 0.2 / (0.5 + 2 0.7) on the count scale, pnorm(-(24 / 1.9) / sqrt(120)).
    EXPECT_NEAR(TESTLOGRANK::EventsPValue(design(2, 8, 1, 1.5, two), 30, 60, 90, 0, 0, 0),
                0.198250015942865, 1e-7);
    EXPECT_NEAR(
        TESTLOGRANK::EventsPValue(design(2, 7, 2, 1, PowerOf(0.05, 1)), 20, 35, 100, 0.1, 0, 0),
        0.0887649262060768, 1e-7);
    EXPECT_NEAR(TESTLOGRANK::EventsPValue(design(2, 7, 1, 2, PowerOf(0.05, 1, true)), 20, 40, 60,
                                          0.2, 0, 0),
                0.124434645982645, 1e-7);
    // Cox's F with 24 and 30 degrees of freedom. R: 1 - pf(1.8, 24, 30), doubled two-sided.
    EXPECT_NEAR(TESTLOGRANK::CoxFPValue(PowerOf(0.05, 1), 1.8, 12, 15), 0.063794876523891, 1e-7);
    EXPECT_NEAR(TESTLOGRANK::CoxFPValue(two, 1.8, 12, 15), 0.127589753047782, 1e-7);
    EXPECT_EQ(TESTLOGRANK::CoxFPValue(two, 1.8, 0, 15), 1);
}

// Four subjects failing at 1, 2, 3, 4 in groups 1, 2, 1, 2. Log-rank: u = O1 - E1 =
// 2 - (1/2 + 1/3 + 1/2), scores 1 - H(t) and the permutation variance 2 2 sum(s^2) / (4 3) with
// H = 1/4, 7/12, 13/12, 25/12. Cox F: the exponential scores of the events (the same cumulative
// sums) average 4/3 / 2 in group 1 and 8/3 / 2 in group 2.
TEST(SurvivalPlainFunctions, CensoredStatisticsOfASmallTrial) {
    const std::vector<double> times{0, 1, 2, 3, 4}, groups{0, 1, 2, 1, 2};
    const std::vector<int> statuses{0, 0, 0, 0, 0};
    const TESTLOGRANK::LogRankScore score = TESTLOGRANK::LogRankOf(times, groups, statuses);
    const double squares =
        0.75 * 0.75 + std::pow(5.0 / 12, 2) + std::pow(1.0 / 12, 2) + std::pow(13.0 / 12, 2);
    EXPECT_NEAR(score.u, 2.0 / 3, 1e-12);
    EXPECT_NEAR(score.v, 4 * squares / 12, 1e-12);
    EXPECT_NEAR(score.z, -(2.0 / 3) / std::sqrt(4 * squares / 12), 1e-6);
    const TESTLOGRANK::CoxFRatio f = TESTLOGRANK::CoxFOf(times, groups, statuses);
    EXPECT_EQ(f.d1, 2);
    EXPECT_EQ(f.d2, 2);
    EXPECT_NEAR(f.f, 0.5, 1e-6);
}

}  // namespace
