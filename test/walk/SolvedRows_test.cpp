// Rows the round trip found unsolvable, solved again against independent values: each analysis
// opened from its menu with its defaults, the rows typed and the row solved as a user clicks its
// label. The power equations' normal quantile is the designed fast approximation (error below
// 4.5e-4), which moves the references below by up to 1e-4 in a power.

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
