// The rank tests as a user drives them: the analysis from its menu item in a Calculation window,
// the options accepted, rows typed or derived by a double-click from a chosen model or a grid, and
// the open row computed by a click on its label.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "support/ExactPowers.h"
#include "support/ProgramFixture.h"
#include "ui/frmShiftModel.h"

namespace {

using platform::ModalScript;

// Normal powers: half a unit of the fifth decimal the row shows (the normal quantile is exact).
constexpr double kQuantileTolerance = 5.1e-6;

class RankProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }

    static frmShiftModel& dialog() { return platform::Instance<frmShiftModel>(); }
    // The model choice: option `pos` of the list, its two values, OK.
    static std::function<void(platform::Form&)> Choose(int pos, std::string a, std::string b) {
        return [=](platform::Form&) {
            dialog().OptDistribution[pos].UserClick();
            dialog().txtDistrPar[0].SetText(a);
            dialog().txtDistrPar[1].SetText(b);
            dialog().cmdOK.UserClick();
        };
    }
    // Double-clicks the row with the scripted dialogs; the row's text afterwards.
    static std::string Derive(int row, std::vector<std::function<void(platform::Form&)>> steps,
                              size_t* shown = nullptr) {
        ModalScript script;
        for (auto& s : steps) script.Then(std::move(s));
        window().txtParValue[row].UserDblClick();
        if (shown) *shown = script.Shown().size();
        return window().txtParValue[row].Text();
    }
};

TEST_F(RankProgram, WilcoxonMannWhitneyFromANormalShift) {
    StartFromMenu("mnuMW", 0);
    ASSERT_EQ(DIMGLOB.TestNo, 41);
    panel().optIntPar(0)[2].UserClick();  // second size as a ratio
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 152, 4, 5}));
    TypeRowsFromTop({"0.05", "", "", "30", "1"});
    // Normal (the second shift model) with location 0.7 and scale 1: P(Y > X) = pnorm(0.7 /
    // sqrt(2)) (R).
    size_t shown = 0;
    EXPECT_NEAR(platform::Val(Derive(2, {Choose(1, "0,7", "1")}, &shown)), 0.6896910268, 1e-5);
    EXPECT_EQ(shown, 1u);
    // R: Noether's power with 30 and 30, two-sided 0.05.
    EXPECT_NEAR(Compute(1), 0.7136475, kQuantileTolerance);

    // A scale of 0 is refused in the dialog, which stays open; Cancel then keeps the row.
    const std::string before = Shown(2);
    Derive(2, {[](platform::Form& f) {
               dialog().OptDistribution[1].UserClick();
               dialog().txtDistrPar[0].SetText("1");
               dialog().txtDistrPar[1].SetText("0");
               dialog().cmdOK.UserClick();
               EXPECT_TRUE(f.Visible());
               dialog().cmdCancel.UserClick();
           }});
    EXPECT_EQ(Shown(2), before);
    EXPECT_EQ(Prompts().back(), "Scale Must Be > 0.");
}

// An extreme-value shift far out: the difference of two extreme-value variables of one scale is
// logistic, P(Y > X) = plogis(m / s) (R), however large m / s.
TEST_F(RankProgram, WilcoxonMannWhitneyFromAnExtremeValueShift) {
    StartFromMenu("mnuMW", 0);
    ASSERT_EQ(DIMGLOB.TestNo, 41);
    Accept();
    int pos = -1;
    const auto extremeValue = [&pos](platform::Form&) {
        for (int p = 0; p < 10; ++p)
            if (dialog().OptDistribution[p].Visible() &&
                dialog().OptDistribution[p].Caption() == "Extreme Value Distribution")
                pos = p;
        ASSERT_GE(pos, 0);
        Choose(pos, "3.4", "1")(dialog());
    };
    EXPECT_NEAR(platform::Val(Derive(2, {extremeValue})), 0.967704535302, 5e-6);  // R: plogis(3.4)
    const auto further = [&pos](platform::Form&) {
        ASSERT_GE(pos, 0);
        Choose(pos, "10", "2")(dialog());
    };
    EXPECT_NEAR(platform::Val(Derive(2, {further})), 0.993307149076, 5e-6);  // R: plogis(5)
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(RankProgram, OrderedCategoriesFromTheGridOfControlProportions) {
    StartFromMenu("mnuMW", 1);
    ASSERT_EQ(DIMGLOB.TestNo, 42);
    panel().optIntPar(0)[2].UserClick();
    panel().optIntPar(1)[0].UserClick();  // "Diff. Aver.Prop."
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 200, 201, 4, 5}));
    TypeRowsFromTop({"0.05", "", "2.5", "3", "40", "1.5"});
    // The power asks for the grid first. R: cum <- cumsum(c(0.2, 0.3, 0.5)); T <- 2.5 cum / (1 -
    // cum + 2.5 cum); S <- sum(((40 p + 60 diff(c(0, T))) / 100)^3); sig <- sqrt(3 100 / (40 60
    // (1 - S))); pnorm(log(2.5) / sig - qnorm(0.975)) + pnorm(-log(2.5) / sig - qnorm(0.975)).
    ModalScript script;
    script.Then(Fill({{"0.2", "0.3", "0.5"}}));
    EXPECT_NEAR(Compute(1), 0.6845321, kQuantileTolerance);
    EXPECT_EQ(script.Shown().size(), 1u);

    // A grid whose proportions do not sum to 1 is refused and computes nothing; asked again the
    // power has no proportions to use: no power from the earlier grid.
    TypeInto(2, "2");
    ModalScript wrong;
    wrong.Then(Fill({{"0.2", "0.3", "0.4"}}));
    window().cmdParLabel[1].UserClick();
    EXPECT_EQ(Prompts().back(), "Sum of Proportions in Table Must Equal 1.");
    EXPECT_EQ(Shown(1), "-");
    ModalScript none;
    window().cmdParLabel[1].UserClick();
    EXPECT_EQ(Shown(1), "-");
    // A grid summing to 1 again.
    TypeInto(2, "2.5");
    ModalScript right;
    right.Then(Fill({{"0.2", "0.3", "0.5"}}));
    EXPECT_NEAR(Compute(1), 0.6845321, kQuantileTolerance);
}

// The variance of the log odds ratio is 3 (n1 + n2) / (n1 n2 (1 - S)) (Whitehead 1993, unequal
// allocation), so the power falls as the groups become unequal at the same total. R:
//   pw <- function(n1, n2, S) { sig <- sqrt(3 (n1 + n2) / (n1 n2 (1 - S)))
//     pnorm(log(2) / sig - qnorm(0.975)) + pnorm(-log(2) / sig - qnorm(0.975)) }
// with S = 1/25 (equal average proportions of 5 categories) or, from the grid p,
//   cum <- cumsum(p); T <- 2 cum / (1 - cum + 2 cum); S <- sum(((n1 p + n2 diff(c(0, T))) /
//   (n1 + n2))^3).
TEST_F(RankProgram, OrderedCategoriesPowerDependsOnTheAllocation) {
    struct Case {
        int averages;  // 0 from the grid, 1 equal
        const char *n1, *n2;
        double power;
    };
    const Case cases[] = {
        {1, "75", "75", 0.6704608842},  {1, "30", "120", 0.4844740471},
        {1, "3", "147", 0.1031751280},  {0, "75", "75", 0.6646267999},
        {0, "30", "120", 0.4786078283},
    };
    for (const Case& c : cases) {
        StartFromMenu("mnuMW", 1);
        panel().optIntPar(0)[0].UserClick();  // the second size as a value
        panel().optIntPar(1)[c.averages].UserClick();
        Accept();
        TypeRowsFromTop({"0.05", "", "2", "5", c.n1, c.n2});
        ModalScript script;
        if (c.averages == 0) script.Then(Fill({{"0.1", "0.2", "0.3", "0.25", "0.15"}}));
        EXPECT_NEAR(Compute(1), c.power, kQuantileTolerance) << c.averages << " " << c.n1;
    }
}

TEST_F(RankProgram, SignedRankFromASymmetricNormal) {
    StartFromMenu("mnuNonParTest", 360);
    ASSERT_EQ(DIMGLOB.TestNo, 51);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 153, 154, 85}));
    TypeRowsFromTop({"0.05", "", "", "", "20"});
    // Normal (the second symmetric distribution), location 0.6, scale 1: R pnorm(0.6) and
    // pnorm(0.6 sqrt(2)) into rows 2 and 3.
    EXPECT_NEAR(platform::Val(Derive(2, {Choose(1, "0,6", "1")})), 0.7257468822, 1e-5);
    EXPECT_NEAR(platform::Val(Shown(3)), 0.8019280454, 1e-5);
    // R: Noether's power, two-sided 0.05 (SignTests.SignedRankPower).
    EXPECT_NEAR(Compute(1), 0.636926302, kQuantileTolerance);
}

TEST_F(RankProgram, ExactSignTestSampleSize) {
    StartFromMenu("mnuNonParTest", 370);
    ASSERT_EQ(DIMGLOB.TestNo, 52);
    panel().optTails[0].UserClick();
    panel().chkCheck[1].UserClick();  // "&Exact Calculation"
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 153, 85}));
    TypeRowsFromTop({"0.05", "0.8", "0.75"});
    // R: the exact power of 22 is 0.699370, of 23 0.803697.
    EXPECT_EQ(ComputeText(3), "23");
    EXPECT_NEAR(Compute(1), 0.803696685, 1e-5);
    // Above 1000 observations too (the normal approximation took over there, unsaid: 1224.02 for
    // a probability of 0.54 two-sided, whose exact power at 1225 is 0.78896): the enumeration of
    // ExactPowers.h reaches 0.8 first at 1232.
    StartFromMenu("mnuNonParTest", 370);
    panel().optTails[1].UserClick();
    if (panel().chkCheck[1].Value() != platform::vbChecked) panel().chkCheck[1].UserClick();
    Accept();
    TypeRowsFromTop({"0.05", "0.8", "0.54"});
    const auto power = [](long n) {
        return testsupport::exact::OneSamplePower(n, 0.5, 0.54, 0.05, 2, false);
    };
    EXPECT_EQ(ComputeText(3), "1232");
    for (long n = 1; n < 1232; ++n) ASSERT_LT(power(n), 0.8) << n;
    EXPECT_NEAR(Compute(1), power(1232), 5e-6);
    TypeInto(3, "1225");
    EXPECT_NEAR(Compute(1), power(1225), 5e-6);
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
