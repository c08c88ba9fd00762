// Rows the round trip found unsolvable, solved again against independent values: each analysis
// opened from its menu with its defaults, the rows typed and the row solved as a user clicks its
// label. The power equations' normal quantile is the designed fast approximation (error below
// 4.5e-4), which moves the references below by up to 1e-4 in a power.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/MenuWalk.h"

namespace {

class SolvedRows : public MenuWalk {
  protected:
    // Opens the item of a menu code, or of a path, in a Calculation window.
    void OpenCode(int code) {
        const auto item = std::find_if(Items().begin(), Items().end(),
                                       [&](const menuwalk::Item& i) { return i.code == code; });
        ASSERT_NE(item, Items().end());
        ASSERT_TRUE(Open(*item, menuwalk::kCalculation).computed);
    }
    void OpenPath(const std::string& path) {
        const auto item = std::find_if(Items().begin(), Items().end(),
                                       [&](const menuwalk::Item& i) { return i.path == path; });
        ASSERT_NE(item, Items().end());
        ASSERT_TRUE(Open(*item, menuwalk::kCalculation).computed);
    }
};

// Rubenstein's log hazard ratio test with medians (median 1 1.2, uniform accrual over 2, study
// time 5, no loss, 30 + 30, two-sided 0.05): its power rises from the level at a median ratio of
// 1 to a peak near 13.2 and falls again. Power 0.8 at a ratio of 2.32233 (R: uniroot of
// pnorm((log(r) - q s) / s) + pnorm((-log(r) - q s) / s) - 0.8 on (1, 13.2), q = qnorm(0.975),
// s^2 = 1 / (30 P(l1)) + 1 / (30 P(l1 / r)), l1 = log(2) / 1.2,
// P(l) = 1 - (exp(-3 l) - exp(-5 l)) / (2 l)); the power at 2.3 is 0.79219. The log-rank item,
// the maximum-likelihood item (its H0 ratio 1 in row 2) and the group-sequential design without
// interim analyses.
TEST_F(SolvedRows, RubensteinMedianRatioBelowItsPeak) {
    const struct {
        int code;
        int ratioRow;
        double powerTolerance, ratioTolerance;
    } cases[] = {{404, 3, 2e-4, 1e-3}, {152, 4, 2e-4, 1e-3}, {630, 3, 1e-3, 5e-3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        OpenCode(c.code);
        ASSERT_EQ(Label(c.ratioRow), "H1: Median 2 / Median 1");
        TypeInto(c.ratioRow, "2.3");
        EXPECT_NEAR(Compute(1), 0.79219, c.powerTolerance);
        TypeInto(1, "0.8");
        boxes.Clear();
        EXPECT_NEAR(Compute(c.ratioRow), 2.32233, c.ratioTolerance);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// The probability that the Fisher-z interval of a correlation (95%, rho 0.3, n 30) is narrower
// than w: the widest interval is 2 tanh(1.96 / sqrt(27)) = 0.72054, so every interval is narrower
// than w 1 and the probability is 1 (shown at its bound 0.99999). At w 0.5: 0.033346 (R:
// pnorm(-z0, atanh(0.3), 1 / sqrt(27)) + 1 - pnorm(z0, atanh(0.3), 1 / sqrt(27)), z0 the uniroot
// of tanh(z + h) - tanh(z - h) - 0.5, h = qnorm(0.975) / sqrt(27)).
TEST_F(SolvedRows, CorrelationIntervalNarrowerThanAnyWidthItCanHave) {
    OpenPath(
        "Distribution Parameters > Bivariate Normal Distribution > correlation coefficient "
        "> Conf. Interval > 1 sample");
    ASSERT_EQ(Label(2), "Width of Interval (w)");
    EXPECT_GE(platform::Val(Shown(1)), 0.99999);  // opened with w 1
    TypeInto(2, "0.5");
    EXPECT_NEAR(Compute(1), 0.033346, 1e-4);
    // Back from that probability to the width.
    TypeInto(2, "1");
    EXPECT_NEAR(Compute(2), 0.5, 2e-3);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
}

// The 90% interval of the hazard ratio within 0.8 to 1.25 (medians 1.2 and 1.44, uniform accrual
// over 2, study time 5, no loss, equal groups): at 30 a group the interval is wider than the
// limits, and no estimate puts it within them (the equivalence item opens computed); at 300 and
// 1000 a group 0.117966 and 0.213932 (R: pnorm((log(1.25) - m) / s - q) -
// pnorm((log(0.8) - m) / s + q), m = log(1 / 1.2), q = qnorm(0.95), s^2 = 1 / (n P(l1)) +
// 1 / (n P(l1 / 1.2)), l1 = log(2) / 1.2, P as above).
TEST_F(SolvedRows, SurvivalEquivalenceIntervalWithinTheLimits) {
    OpenCode(804);
    ASSERT_EQ(Label(11), "Sample Size 1");
    for (const auto& [n, p] : {std::pair{"300", 0.117966}, std::pair{"1000", 0.213932}}) {
        TypeInto(11, n);
        EXPECT_NEAR(Compute(1), p, 2e-4) << n;
    }
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
}

// The probability that the Fisher-z interval of a correlation at `level` is narrower than w, its
// estimate z of atanh(r) normal about atanh(rho) with standard deviation 1 / sqrt(n - 3): the
// interval tanh(z -+ h), h = q / sqrt(n - 3), is widest at z = 0 and narrows as |z| grows, so it
// is narrower than w where |z| > z0, tanh(z0 + h) - tanh(z0 - h) = w (z0 by bisection); 1 where
// even the widest, 2 tanh(h), is narrower.
double FisherZNarrowerThan(double level, double w, double rho, double n) {
    const boost::math::normal normal;
    const double s = 1 / std::sqrt(n - 3);
    const double h = boost::math::quantile(normal, (1 + level) / 2) * s;
    if (2 * std::tanh(h) < w) return 1;
    double lo = 0, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (std::tanh(mid + h) - std::tanh(mid - h) > w ? lo : hi) = mid;
    }
    const double mu = std::atanh(rho), z0 = (lo + hi) / 2;
    return boost::math::cdf(normal, (-z0 - mu) / s) +
           boost::math::cdf(complement(normal, (z0 - mu) / s));
}

// A row whose last digit decides whether the criterion shows its target is shown on the side
// where it does, so that typed back it gives what it was solved for. The correlation interval's
// probability of a width below 1 (rho 0.3) is 1 for every confidence level up to 0.995687 and
// every size from 15.731139, where the widest interval is 1, and falls almost vertically past
// them: sought at 0.99999 (as the window opens), the level is 0.99568, not the nearer 0.99569
// (0.98871), and the size 15.732, not 15.731 (0.99621). The exponential location test (scale 2,
// difference 0.3, two-sided 0.05) has the power min(1, 0.025 exp(0.15 n)), 1 from n = 24.592530:
// the size for 0.99999 is 24.593, not the nearer 24.592 (0.99992).
TEST_F(SolvedRows, ALastDigitThatDecidesIsShownWhereTheCriterionReachesItsTarget) {
    const auto correlation = [](double level, double n) {
        return FisherZNarrowerThan(level, 1, 0.3, n);
    };
    const struct {
        std::string path;
        int row;
        std::string shown, nearer;
        std::function<double(double)> criterion;  // independent, at the row's value
    } cases[] = {
        {"Distribution Parameters > Bivariate Normal Distribution > correlation coefficient "
         "> Conf. Interval > 1 sample",
         0, "0.99568", "0.99569", [&](double x) { return correlation(x, 30); }},
        {"Distribution Parameters > Bivariate Normal Distribution > correlation coefficient "
         "> Conf. Interval > 1 sample",
         4, "15.732", "15.731", [&](double x) { return correlation(0.95, x); }},
        {"Distribution Parameters > Exponential Distribution > location (scale known) > Test "
         "> 1 sample",
         5, "24.593", "24.592",
         [](double n) { return std::min(1.0, 0.025 * std::exp(0.3 / 2 * n)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + ", row " + std::to_string(c.row));
        OpenPath(c.path);
        ASSERT_EQ(Shown(1), "0.99999");
        // The nearer digits fall short of the target by more than half a unit of its last digit.
        EXPECT_GE(c.criterion(platform::Val(c.shown)), 0.999995);
        EXPECT_LT(c.criterion(platform::Val(c.nearer)), 0.99999 - 5e-6);
        boxes.Clear();
        EXPECT_EQ(ComputeText(c.row), c.shown);
        TypeInto(c.row, c.shown);
        EXPECT_EQ(ComputeText(1), "0.99999");
        TypeInto(c.row, c.nearer);
        EXPECT_NEAR(Compute(1), c.criterion(platform::Val(c.nearer)), 2e-5);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

}  // namespace
