// One-sided rows solved on the side the power rises towards: each analysis opened from its menu
// in a program started afresh, one-sided (and its left-tail mirror), the rows typed and the row
// solved as a user clicks its label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Form.h"
#include "support/MenuWalk.h"

namespace {

class OneSidedRows : public MenuWalk {
  protected:
    // The item at path opened one-sided in a Calculation window, its left tail ticked or not.
    void OpenOneSided(const std::string& path, bool leftTail) {
        menuwalk::Options options;
        options.beforeAccept = [leftTail] {
            panel().optTails[0].UserClick();
            if (leftTail) panel().chkLeftTail.UserClick();
        };
        ASSERT_TRUE(Open(ItemAt(path), menuwalk::kCalculation, options).computed);
        ASSERT_EQ(panel().chkLeftTail.Value() != 0, leftTail);
    }
};

// A ratio of medians above 1 is a hazard ratio below 1: a right-tailed test of the hazards has
// its power on the side of median ratios below 1, and its left-tail mirror above 1. The stratified
// log-rank test's parametric approaches (four equal strata, as the walk fills them: median 1 1,
// allocation 1, truncated exponential entry of shape 15 over an accrual time of 2, study time 5,
// no loss; 30 in all), one-sided 0.01, power 0.8: the median ratio from any value held. R, the
// strata equal, so one stratum's statistic: P(l) the integral over entry u of 15 exp(-15 u) /
// (1 - exp(-30)) (1 - exp(-l (5 - u))) on (0, 2), f(l) = l^2 / P(l), l1 = log(2), l2 = l1 / r,
// lbar their mean; Lachin - Foulkes d = l2 - l1, v0 = 4 f(lbar), v1 = 2 f(l1) + 2 f(l2); George -
// Desu d = log(l2 / l1), v0 = 4 f(lbar) / lbar^2, v1 = 2 f(l1) / l1^2 + 2 f(l2) / l2^2; Rubenstein
// v0 = v1; power pnorm((+-d - qnorm(0.99) sqrt(v0 / 30)) / sqrt(v1 / 30)), uniroot: the power
// 0.83199 at 0.3 and 0.04272 at 0.8 (George - Desu, right tail).
TEST_F(OneSidedRows, StratifiedMedianRatioOnTheSideThePowerRisesTowards) {
    const std::string menu =
        "Non-Parametric Tests > Stratified Log-rank test > Parametric Approach > ";
    const struct {
        const char* approach;
        const char *right, *left;  // R: 0.24649891 4.60698625, 0.31357932 3.50430120, ...
    } cases[] = {{"Hazard approach (Lachin - Foulkes)", "0.2465", "4.607"},
                 {"LOG(Hazard) approach (George - Desu)", "0.31358", "3.5043"},
                 {"LOG(Hazard) approach (Rubenstein et. al.)", "0.31144", "3.8717"}};
    // The strata's grid opens at every calculation: confirmed as it stands.
    const platform::ModalRunner previous =
        platform::SetModalRunner([](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
    for (const auto& c : cases) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(c.approach) + (left ? ", left tail" : ", right tail"));
            OpenOneSided(menu + c.approach, left);
            ASSERT_EQ(Label(2), "H1: Median 2 / Median 1");
            for (const char* held : {"0.3", "0.6", "1.2", "3"}) {
                SCOPED_TRACE(held);
                TypeRows({{0, "0.01"}, {1, "0.8"}, {2, held}});
                boxes.Clear();
                EXPECT_EQ(ComputeText(2), left ? c.left : c.right);
                EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
            }
        }
    }
    platform::SetModalRunner(previous);
}

// The life table test's ratio of group 2's median or scale to group 1's, one-sided (Weibull,
// gamma and lognormal laws at their defaults, power 0.8): a larger median or scale is a smaller
// hazard, and the power of the right tail rises below 1 (its power at the default 1.2 is below the
// level), of the left tail above 1. The value found lies on that side and gives the power back.
TEST_F(OneSidedRows, LifeTableRatioOnTheSideThePowerRisesTowards) {
    const std::string menu = "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > ";
    for (const char* law :
         {"Weibull distribution", "Gamma distribution", "Lognormal distribution"}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(law) + (left ? ", left tail" : ", right tail"));
            OpenOneSided(menu + law, left);
            TypeInto(1, "0.8");
            boxes.Clear();
            const double ratio = Compute(3);
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
            EXPECT_EQ(ratio > 1, left) << ratio;
            EXPECT_NEAR(Compute(1), 0.8, 2e-5);
        }
    }
}

// Linear regression, the slopes of two lines (residual SD 0.3, SD of the covariates 0.3, 30 a
// line, H1 ratio 1.3), one-sided 0.01, power 0.8: the H1 slope of line 1, whose difference 0.3 b1
// lies below H0 0 in the left tail only for a negative b1. R: uniroot of pt(qt(0.01, 56), 56,
// ncp = 0.3 b1 / (0.3 sqrt(2 / (30 0.09)))) - 0.8: -2.7944774; the right tail its mirror.
TEST_F(OneSidedRows, RegressionSlopeOfEitherSign) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left tail" : "right tail");
        OpenOneSided("Parametric Tests > Linear Regression > Simple", left);
        ASSERT_EQ(Label(3), "H1: Regression Coefficient 1");
        for (const char* held : {"-2", "-0.5", "0.3", "2"}) {
            SCOPED_TRACE(held);
            TypeRows({{0, "0.01"}, {1, "0.8"}, {3, held}});
            boxes.Clear();
            EXPECT_EQ(ComputeText(3), left ? "-2.7945" : "2.7945");
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
}

// The log-rank test's survival proportions (30 a group, drop-outs 0.3, one-sided 0.05): a lower
// survival is a larger hazard, so the right tail rejects where group 2 survives less, the left
// tail where it survives more. The power of proportions 0.8 and 0.5 (difference -0.3; mirrored
// 0.5 and +0.3) solved back to the difference held. R: D = 0.7 * 60 * 0.35 events, hr = log(0.5)
// / log(0.8); Schoenfeld pnorm(log(hr) sqrt(D / 4) - qnorm(0.95)) = 0.70123606, Freedman
// pnorm((hr - 1) / se - qnorm(0.95)), se = (1 + hr) / sqrt(D): 0.62619568.
TEST_F(OneSidedRows, SurvivalProportionsOnTheSideOfTheHazards) {
    const std::string menu = "Non-Parametric Tests > Log-rank test > Non-Parametric Approach > ";
    const struct {
        const char* method;
        const char* power;
    } cases[] = {{"Proportional Hazards (Schoenfeld)", "0.70124"},
                 {"Proportional Hazards (Freedman)", "0.6262"}};
    for (const auto& c : cases) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(c.method) + (left ? ", left tail" : ", right tail"));
            OpenOneSided(menu + c.method, left);
            ASSERT_EQ(Label(3), "H1: Survival Prop.2 - Prop.1");
            const char* difference = left ? "0.3" : "-0.3";
            TypeRows({{0, "0.05"}, {2, left ? "0.5" : "0.8"}, {3, difference}});
            boxes.Clear();
            EXPECT_EQ(ComputeText(1), c.power);
            EXPECT_EQ(ComputeText(3), difference);
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
}

// Group Sequential Tests > Logrank test, conditional and predictive power (level 0.05 one-sided,
// information fraction 0.3, 30 events, even allocation, Design projection): H1 and observed hazard
// ratios 2 in the right tail, their mirror 0.5 in the left, solved back for the H1 ratio. The
// right tail's rows stop at 100; the left tail's stop at 1 / 100, short of the second root
// 0.00329 the vanishing events of group 2 give. R: f = 1 / (1 + hr), se1 = sqrt(1 / (30 f) + 1 /
// (30 (1 - f))), the observed ratio's se at 9 events, b = sqrt(0.3) log(ohr) / se, m = b + 0.7
// log(hr) / se1, power pnorm((-qnorm(0.95) - m) / sqrt(0.7)) = 0.56872244, its only root on
// (0.01, 0.9) 0.5.
TEST_F(OneSidedRows, LogRankConditionalPowerRatioMirrorsItsRightTail) {
    const std::string menu = "Group Sequential Tests > Logrank test > ";
    for (const char* kind : {"Conditional Power", "Predictive Power"}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (left ? ", left tail" : ", right tail"));
            menuwalk::Options options;
            options.beforeAccept = [left] {
                panel().optTails[0].UserClick();
                if (left) panel().chkLeftTail.UserClick();
            };
            Open(ItemAt(menu + kind), menuwalk::kCalculation, options);
            ASSERT_EQ(Label(2), "H1: Hazard Ratio");
            const char* ratio = left ? "0.5" : "2";
            TypeRows({{0, "0.05"}, {2, ratio}, {4, ratio}});
            boxes.Clear();
            EXPECT_EQ(ComputeText(1), "0.56872");
            EXPECT_EQ(ComputeText(2), left ? "0.5" : "2.0");
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
}

}  // namespace
