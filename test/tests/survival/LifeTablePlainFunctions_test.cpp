// The life-table tests' decisive numbers called as plain functions of their design, without the
// options panel or the rows.
//
// Reference: R 4, the life-table power written from its definition (exponential, Weibull,
// gamma, lognormal or piecewise-exponential probabilities of death and loss per interval, each
// held within [0.00001, 0.99999]; the expected numbers at risk walked over the intervals with the
// followable share of a uniform accrual; the normal power of the summed excess of deaths with
// qnorm and pnorm). Its functions `grid`, `walk` and `lt` are named in the cases:
//   grid <- function(T, L) { m <- min(500, max(1, ceiling(T * (1 - 1e-6) / L)))
//     if (m * L < T * (1 - 1e-6)) L <- T / m; c((0:(m - 1)) * L, T) }
//   lt(n1, n2, h1, h2, l1, l2, T0, T, L, alpha, tails): walk over grid(T, L) with
//     q = clamp(1 - exp(-h diff(t))), w = clamp(1 - exp(-l diff(t)))
//   law(distr, n1, n2, s1, s2, shape, l1, l2, T0, T, L, alpha, tails): walk over
//     t = c((0:(m - 1)) L, T) (m as in grid, L not widened) with q = clamp((F(b) - F(a)) /
//     (1 - F(a))) over each interval (a, b], F pweibull(x, shape, s), pgamma(x, shape = shape,
//     scale = s) or plnorm(x, log(s), 1 / shape)
//   pw(n1, n2, starts, h1, h2, l1, l2, T0, T, f, alpha, tails): walk over the table's intervals
//     that start before T, the last one kept ending at T, each cut into f equal parts with the
//     interval's probabilities clamp(1 - exp(-h (b - a) / f)) and clamp(1 - exp(-l (b - a) / f))
#include <gtest/gtest.h>

#include <cmath>

#include "engine/POWEREQ.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

namespace {

// The level and the sidedness of a case with a required power of 0: the residual is the power.
POWEREQ::Plan Plan(double alpha, int tails) {
    return {alpha, 0, tails, false, false};
}
const POWEREQ::Plan kTwoSided = Plan(0.05, 2);

double Incidence(double x) {
    return -std::log1p(-x);
}

TEST(LifeTablePlain, ExponentialLaws) {
    struct Case {
        TESTLIFETABLE::Inputs in;  // plan, n1, n2, h1, h2, l1, l2, T0, T, L
        double power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {{Plan(0.05, 2), 40, 40, 0.5, 0.25, 0.1, 0.1, 2, 5, 1}, 0.695691482,
         "R: lt(40, 40, 0.5, 0.25, 0.1, 0.1, 2, 5, 1, 0.05, 2)"},
        {{Plan(0.025, 1), 50, 100, Incidence(0.15), Incidence(0.3), Incidence(0.05),
          Incidence(0.1), 1, 4.5, 0.5}, 0.9162415268,
         "R: inc = function(x) -log(1 - x); lt(50, 100, inc(0.15), inc(0.3), inc(0.05), inc(0.1), 1, 4.5, 0.5, 0.025, 1)"},
        // The same with the groups swapped, rejected in the left tail.
        {{{0.025, 0, 1, true, false}, 100, 50, Incidence(0.3), Incidence(0.15), Incidence(0.1),
          Incidence(0.05), 1, 4.5, 0.5},
         0.9162415268, "the case above by symmetry"},
        // The required power comes off the power.
        {{{0.05, 0.9, 2, false, false}, 40, 40, 0.5, 0.25, 0.1, 0.1, 2, 5, 1}, 0.695691482 - 0.9,
         "R: lt(40, 40, 0.5, 0.25, 0.1, 0.1, 2, 5, 1, 0.05, 2) - 0.9"},
        // No accrual time: everybody enters at once; the last interval (2.8, 3] cut at the study
        // time.
        {{Plan(0.05, 2), 30, 30, 0.4, 0.9, 0.05, 0, 0, 3, 0.7}, 0.7706953576,
         "R: lt(30, 30, 0.4, 0.9, 0.05, 0, 0, 3, 0.7, 0.05, 2)"},
        // 600 intervals of 0.1 widened to 500 of 0.12.
        {{Plan(0.05, 2), 60, 60, 0.05, 0.1, 0, 0, 10, 60, 0.1}, 0.9345327749,
         "R: lt(60, 60, 0.05, 0.1, 0, 0, 10, 60, 0.1, 0.05, 2)"},
        // Equal hazards: the level, whatever the losses.
        {{Plan(0.05, 2), 25, 35, 0.3, 0.3, 0.1, 0.2, 2, 5, 1}, 0.05, "the level itself"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTLIFETABLE::PowerResidual(c.in), c.power, 1e-9) << c.source;
    }
    // No design: no size, no study time, an interval length of 0, an accrual before time 0.
    for (const TESTLIFETABLE::Inputs& in :
         {TESTLIFETABLE::Inputs{kTwoSided, 0, 40, 0.5, 0.25, 0, 0, 2, 5, 1},
          TESTLIFETABLE::Inputs{kTwoSided, 40, 40, 0.5, 0.25, 0, 0, 2, 0, 1},
          TESTLIFETABLE::Inputs{kTwoSided, 40, 40, 0.5, 0.25, 0, 0, 2, 5, 0},
          TESTLIFETABLE::Inputs{kTwoSided, 40, 40, 0.5, 0.25, 0, 0, -1, 5, 1}})
        EXPECT_EQ(TESTLIFETABLE::PowerResidual(in), 99999);
    // An incidence is the probability of the event within one unit of time.
    EXPECT_NEAR(TESTLIFETABLE::AsHazard(true, 0.5), std::log(2.0), 1e-15);
    EXPECT_EQ(TESTLIFETABLE::AsHazard(false, 0.5), 0.5);
}

TEST(LifeTablePlain, WeibullGammaAndLognormalLaws) {
    constexpr int kWeibull = 5, kLognormal = 8, kGamma = 10;
    struct Case {
        TESTLOGRANKWEIB::LawInputs in;  // plan, law, shape, s1, s2, l1, l2, n1, n2, T0, T, L
        double power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {{Plan(0.05, 2), kWeibull, 1.5, 2, 3, 0, 0, 60, 60, 2, 5, 0.5}, 0.8510355385,
         "R: law(\"weibull\", 60, 60, 2, 3, 1.5, 0, 0, 2, 5, 0.5, 0.05, 2)"},
        {{Plan(0.025, 1), kGamma, 2, 2, 1, 0.1, 0.2, 40, 50, 2, 4.6, 1}, 0.946147989,
         "R: law(\"gamma\", 40, 50, 2, 1, 2, 0.1, 0.2, 2, 4.6, 1, 0.025, 1)"},
        {{Plan(0.05, 2), kLognormal, 0.7, 2, 4, 0.05, 0.05, 50, 50, 1, 6, 0.1}, 0.5501390048,
         "R: law(\"lognormal\", 50, 50, 2, 4, 0.7, 0.05, 0.05, 1, 6, 0.1, 0.05, 2)"},
        {{Plan(0.05, 2), kWeibull, 0.8, 1, 1.2, 0.1, 0, 30, 45, 0.5, 3, 0.25}, 0.0895838353,
         "R: law(\"weibull\", 30, 45, 1, 1.2, 0.8, 0.1, 0, 0.5, 3, 0.25, 0.05, 2)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTLOGRANKWEIB::LawPowerResidual(c.in), c.power, 1e-8) << c.source;
    }
    // No design: a shape below the least one, a scale of 0, a negative loss.
    for (const TESTLOGRANKWEIB::LawInputs& in :
         {TESTLOGRANKWEIB::LawInputs{kTwoSided, kWeibull, 0, 2, 3, 0, 0, 60, 60, 2, 5, 0.5},
          TESTLOGRANKWEIB::LawInputs{kTwoSided, kGamma, 2, 0, 3, 0, 0, 60, 60, 2, 5, 0.5},
          TESTLOGRANKWEIB::LawInputs{kTwoSided, kLognormal, 1, 2, 3, -0.1, 0, 60, 60, 2, 5, 0.5}})
        EXPECT_EQ(TESTLOGRANKWEIB::LawPowerResidual(in), 99999);
}

TEST(LifeTablePlain, PiecewiseExponentialTable) {
    // Interval starts 0, 1, 2.5 (the open end 99999 after them) with their hazards and losses;
    // index 0 unused.
    const std::vector<double> starts{0, 0, 1, 2.5, 99999};
    const std::vector<double> h1{0, 0.5, 0.3, 0.2}, h2{0, 0.25, 0.2, 0.2};
    const std::vector<double> l1{0, 0.05, 0.05, 0.1}, l2{0, 0.05, 0.1, 0.1};
    const std::vector<double> rising1{0, 0.2, 0.4, 0.6}, rising2{0, 0.4, 0.8, 0.6};
    const std::vector<double> none{0, 0, 0, 0};
    const std::vector<double> one{0, 0, 99999}, oneH1{0, 0.5}, oneH2{0, 0.25}, oneNone{0, 0};
    using TESTLIFETABLEPWEXP::Inputs;
    struct Case {
        Inputs in;  // plan, n1, n2, T0, T, sub-intervals, starts, hazards 1 and 2, losses 1 and 2
        double power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {{Plan(0.05, 2), 80, 80, 2, 5, 1, starts, h1, h2, l1, l2}, 0.6665513671,
         "R: pw(80, 80, c(0, 1, 2.5), c(0.5, 0.3, 0.2), c(0.25, 0.2, 0.2), c(0.05, 0.05, 0.1), c(0.05, 0.1, 0.1), 2, 5, 1, 0.05, 2)"},
        {{Plan(0.05, 2), 80, 80, 2, 5, 10, starts, h1, h2, l1, l2}, 0.6282018263,
         "R: the same with f = 10"},
        // The study ends inside the second interval: the third is never reached.
        {{Plan(0.025, 1), 60, 90, 1, 2, 10, starts, rising1, rising2, none, none}, 0.7924655589,
         "R: pw(60, 90, c(0, 1, 2.5), c(0.2, 0.4, 0.6), c(0.4, 0.8, 0.6), c(0, 0, 0), c(0, 0, 0), 1, 2, 10, 0.025, 1)"},
        {{Plan(0.05, 2), 50, 50, 2, 5, 1, one, oneH1, oneH2, oneNone, oneNone}, 0.4527310106,
         "R: pw(50, 50, 0, 0.5, 0.25, 0, 0, 2, 5, 1, 0.05, 2)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTLIFETABLEPWEXP::PowerResidual(c.in), c.power, 1e-9) << c.source;
    }
    // No design: no table (its count is not the rows'), no size, no study time.
    for (const Inputs& in : {Inputs{kTwoSided, 80, 80, 2, 5, 1, {}, {}, {}, {}, {}},
                             Inputs{kTwoSided, 0, 80, 2, 5, 1, starts, h1, h2, l1, l2},
                             Inputs{kTwoSided, 80, 80, 2, 0, 1, starts, h1, h2, l1, l2}})
        EXPECT_EQ(TESTLIFETABLEPWEXP::PowerResidual(in), 99999);
}

// The stratified simulation's sizes, stage counts and combined statistic.
TEST(LifeTablePlain, StratifiedSimulationSteps) {
    struct Case {
        int total;
        double share, ratio;
        int n, n1, n2;
    };
    // Each share rounded to the nearest whole count, halves to the even one.
    const Case cases[] = {{101, 0.5, 1, 50, 25, 25},
                          {100, 0.3, 1.5, 30, 12, 18},
                          {10, 0.25, 2, 2, 1, 1},
                          {7, 0.5, 1, 4, 2, 2}};
    for (const Case& c : cases) {
        const auto z = TESTLOGRANKSTRAT::SplitStratum(c.total, c.share, c.ratio);
        EXPECT_EQ(z.n, c.n) << c.total << " " << c.share;
        EXPECT_EQ(z.n1, c.n1) << c.total << " " << c.share;
        EXPECT_EQ(z.n2, c.n2) << c.total << " " << c.share;
    }
    // By events, a stage has the difference of the rounded targets, however it is split: half of
    // 10.5 and of 5.5 are 5 and 3 (5.25 and 2.75 rounded).
    for (int draw = 0; draw < 5; ++draw) {
        const auto e = TESTLOGRANKSTRAT::DrawStageCounts(1, 10.5, 5.5, 0.5, 1, 2, 3);
        EXPECT_EQ(e.e1 + e.e2, 2);
        EXPECT_GE(e.e1, 0);
        EXPECT_GE(e.e2, 0);
    }
    // No time at risk in the stage, or no share: no events.
    for (const auto& e : {TESTLOGRANKSTRAT::DrawStageCounts(2, 4, 4, 0.5, 1, 2, 3),
                          TESTLOGRANKSTRAT::DrawStageCounts(1, 10, 5, 0, 1, 2, 3)}) {
        EXPECT_EQ(e.e1, 0);
        EXPECT_EQ(e.e2, 0);
    }
    // -sum U / sqrt(sum V + 0.00001).
    EXPECT_DOUBLE_EQ(TESTLOGRANKSTRAT::CombinedStatistic(3, 4), -3 / std::sqrt(4.00001));
    EXPECT_DOUBLE_EQ(TESTLOGRANKSTRAT::CombinedStatistic(0, 0), 0);
}

}  // namespace
