// Typed whose criterion turns (rises to a peak and falls again, or falls to a valley and rises)
// reach their target on either side of the turn: a Calculation gives the root on the side of the
// value the user holds in the row, also where the row shows "-" after a search that found none
// (the row keeps the value it held, not the point that search ended on), and says that no value
// can be calculated where the turn itself falls short of the target. Each analysis is opened
// afresh from its menu item and driven as a user drives it: rows typed, a label clicked.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/MenuWalk.h"

namespace {

constexpr const char* kLogistic = "Parametric Tests > Logistic Regression > Binary covariate";
constexpr const char* kConditional = "Group Sequential Tests > Logrank test > Conditional Power";
constexpr const char* kOdds =
    "Distribution Parameters > Binomial Distribution > odds > Point Estimate > 2 samples";
constexpr const char* kKappa =
    "Non-Parametric Tests > Reliability test > Cohen's Kappa > Dichotomous Rating";
constexpr const char* kWeibull =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Weibull distribution";
constexpr const char* kExponential =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Exponential distribution";

using Typed = std::vector<std::pair<int, std::string>>;

class TurningCriterion : public MenuWalk {
  protected:
    void OpenCalculation(const char* path) {
        const menuwalk::Outcome out = Open(ItemAt(path), menuwalk::kCalculation);
        ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
        boxes.Clear();
    }
    // The open row solved: its text, the prompts it showed cleared.
    std::string Solve(int row) {
        boxes.Clear();
        return ComputeText(row);
    }
};

// The share with X1 = 1 at odds ratio 2, P(event at X1 = 0) 0.3, two-sided 0.05, power 0.6: no
// share reaches the power at 100 (its peak is 0.383 at 0.471), two do at 200. R, Hsieh, Bloch
// and Larsen's power of the binary covariate (pnorm of the two-sided z with both tails):
// uniroot 0.311808 and 0.659750. The conditional power of the log-rank test, target 0.75, H1
// and observed hazard ratio 0.5 at a fraction 0.3: no allocation ratio reaches it with 30
// events (at most 0.4706), two do with 60; R, the B-value with the events' information
// D q (1 - q), q = r h / (1 + r h): uniroot 0.984308 and 4.063767.
TEST_F(TurningCriterion, AFailedSearchLeavesTheValueHeldToTheNextSolve) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
        Typed then;
        double root;
    };
    const Case cases[] = {
        {kLogistic,
         {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.9"}, {6, "100"}},
         4,
         {{6, "200"}},
         0.659750},
        {kConditional, {{1, "0.75"}, {6, "5"}}, 6, {{5, "60"}}, 4.063767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        EXPECT_EQ(Solve(c.open), "-");
        EXPECT_EQ(Joined(Prompts()), "Can't Be Calculated.");
        TypeRows(c.then);
        EXPECT_NEAR(platform::Val(Solve(c.open)), c.root, 5e-5 * std::max(1.0, c.root));
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// Each value held gives the root on its side of the turn, the held value itself at its root
// included.
TEST_F(TurningCriterion, EachValueHeldGivesTheRootOnItsSide) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
        const char* held;
        double root;
    };
    const Case cases[] = {
        // Odds 1 1.2, 30 a group, error level 0.05, absolute error 0.22 of the difference of the
        // proportions: R uniroot of qnorm(.975) sqrt(p1 q1 / 30 + p2 q2 / 30) - 0.22 over the
        // odds 2, 0.18155605 and 5.5079408.
        {kOdds, {{1, "0.22"}}, 3, "2", 5.5079408},
        {kOdds, {{1, "0.22"}}, 3, "0.1", 0.18155605},
        {kOdds, {{1, "0.22"}}, 3, "5.5079408", 5.5079408},
        // Kappa 0.3 against 0.5, 100 subjects, Proportion 1 0.25, power 0.45: the power falls to
        // a valley near a difference of -0.1 and rises on either side; R roots -0.135104 and
        // -0.027124.
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.13", -0.135104},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.15", -0.135104},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.05", -0.027124},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "0.1", -0.027124},
        // At the window's own rows (kappa 0.3 against 0.5, 30 subjects, Proportion 1 0.5) and the
        // power 0.193 it opens with, the valley lies at a difference of 0 and the roots at
        // +-0.1000291 (R, the same variance and uniroot). A difference held beyond those the
        // kappas allow (above 0.25 the H1 kappa exceeds what the margins allow) is walked from
        // the nearest allowed end: the root on its side.
        {kKappa, {{1, "0.193"}}, 5, "0.3", 0.1000291},
        {kKappa, {{1, "0.193"}}, 5, "0.45", 0.1000291},
        {kKappa, {{1, "0.193"}}, 5, "-0.45", -0.1000291},
        // The logistic share from either side of its peak (above).
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.2", 0.311808},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.45", 0.311808},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.55", 0.659750},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.95", 0.659750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.held);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        TypeInto(c.open, c.held);
        EXPECT_NEAR(platform::Val(Solve(c.open)), c.root, 5e-5 * std::max(1.0, std::fabs(c.root)));
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// Where the peak of the power falls short of its target, no value is: the row says it cannot be
// calculated, not that it would have to pass its limit. The logistic share at 100 (R: its peak
// 0.38294 at 0.47116); the first kappa proportion at a power of 0.7 (its peak 0.596 near 0.6).
TEST_F(TurningCriterion, APeakShortOfTheTargetHasNoValue) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
    };
    const Case cases[] = {
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.2"}, {6, "100"}}, 4},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.9"}, {6, "100"}}, 4},
        {kKappa, {{1, "0.7"}, {4, "0.25"}, {5, "-0.13"}, {6, "100"}}, 4},
        {kKappa, {{1, "0.7"}, {4, "0.9"}, {5, "-0.13"}, {6, "100"}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        EXPECT_EQ(Solve(c.open), "-");
        EXPECT_EQ(Joined(Prompts()), "Can't Be Calculated.");
    }
}

// The Weibull life table's power over the interval length, shape 2, median 3 against 3.6, 300 a
// group, accrual 2, study 5: it falls from 0.956 to a valley below 2.5, rises to 0.927 near 3 and
// falls again; at 0.925 its roots lie near 1.81, 2.968 and 3.117, each reached from the lengths
// held on its side (each root gives the power back).
TEST_F(TurningCriterion, TheIntervalLengthGivesTheRootOnTheSideHeld) {
    struct Case {
        const char* held;
        const char* root;
    };
    const Case cases[] = {{"0.005", "1.8096"}, {"1", "1.8096"}, {"2.5", "2.9677"},
                          {"2.9", "2.9677"},   {"3", "3.1168"}, {"4", "3.1168"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        OpenCalculation(kWeibull);
        TypeRows({{1, "0.925"}, {2, "3"}, {4, "2"}, {10, "300"}, {7, c.held}});
        EXPECT_EQ(Solve(7), c.root);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        EXPECT_NEAR(Compute(1), 0.925, 5e-5);
    }
}

// The exponential life table's power over the hazard of group 1, the ratio 2, 100 a group: it
// rises from the level to 0.994 near a hazard of 0.5 (the events of both groups early in the
// study) and falls again; at 0.8 its roots lie near 0.0706 and 2.3171, each reached from the
// hazards held on its side and after a power no hazard reaches (each root gives the power back).
TEST_F(TurningCriterion, TheHazardGivesTheRootOnTheSideHeld) {
    struct Case {
        const char* held;
        const char* root;
    };
    const Case cases[] = {
        {"0.02", "0.0706"}, {"0.4", "0.0706"}, {"0.6", "2.3171"}, {"5", "2.3171"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        OpenCalculation(kExponential);
        TypeRows({{1, "0.999"}, {3, "2"}, {9, "100"}, {2, c.held}});
        EXPECT_EQ(Solve(2), "-");
        EXPECT_EQ(Joined(Prompts()), "Can't Be Calculated.");
        TypeInto(1, "0.8");
        EXPECT_EQ(Solve(2), c.root);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        EXPECT_NEAR(Compute(1), 0.8, 5e-5);
    }
}

// Below a length of a five-hundredth of the study time the grid keeps 500 intervals, widened to
// cover the study time, as the exponential life table's: the power stays where it is at that
// length, as a finer life table's does. 240 a group: Schoenfeld's closed form of the log-rank
// power over the expected deaths (R: integrate the Weibull survival over the follow-up, 304.21
// deaths, pnorm(sqrt(304.21 / 4) log(1.44) - qnorm(.975)) = 0.88877) is met to within 0.02 at
// every length up to 0.01; under shape 1 the Weibull life table is the exponential one at
// every length (hazards log 2 / 3 and log 2 / 3.6).
TEST_F(TurningCriterion, AShortIntervalLengthKeepsThePower) {
    OpenCalculation(kWeibull);
    TypeRows({{2, "3"}, {4, "2"}, {10, "240"}});
    std::vector<double> powers;
    for (const char* length : {"0.01", "0.005", "0.002", "0.0005"}) {
        TypeInto(7, length);
        powers.push_back(Compute(1));
        EXPECT_NEAR(powers.back(), 0.88877, 0.02) << length;
        EXPECT_EQ(powers.back(), powers.front()) << length;
    }
    for (const char* length : {"0.002", "0.01", "0.5"}) {
        SCOPED_TRACE(length);
        OpenCalculation(kWeibull);
        TypeRows({{2, "3"}, {4, "1"}, {10, "240"}, {7, length}});
        const std::string weibull = ComputeText(1);
        OpenCalculation(kExponential);
        TypeRows({{2, platform::Format(std::log(2.0) / 3, "0.000000000")},
                  {3, platform::Format(1 / 1.2, "0.000000000")},
                  {9, "240"},
                  {6, length}});
        EXPECT_EQ(ComputeText(1), weibull);
    }
}

}  // namespace
