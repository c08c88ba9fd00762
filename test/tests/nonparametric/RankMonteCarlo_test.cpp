// The rank tests in a Monte Carlo Simulation window as a user runs them: the analysis from its
// menu item, the simulated model chosen in its dialog when the run starts, the rows typed into the
// simulation panel, and the estimated level and power read from the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "NonparametricFixture.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

class RankMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShowIntPar& panel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& window() { return *frmMonte::Current(); }
    static frmShiftModel& dialog() { return platform::Instance<frmShiftModel>(); }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            if (!panel().lblParName[k].Visible()) continue;
            std::string caption = panel().lblParName[k].Caption();
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            labels.push_back(caption);
        }
        return labels;
    }
    // The analysis of a menu item in a new Monte Carlo window.
    static void Start(const char* array, int index) {
        main().mnuFile[3].UserClick();
        main().Menu(array, index).UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
    }
    // A seeded run of `runs` studies of sizes n1 and n2; the dialog the run opens is answered by
    // choosing option `pos` with the two values.
    static std::vector<std::string> Run(const std::string& n1, const std::string& n2, int pos,
                                        const std::string& a, const std::string& b,
                                        const std::string& runs = "20000") {
        TypeBox(panel().txtSize1[0], n1);
        TypeBox(panel().txtSize2[0], n2);
        TypeBox(panel().txtRejectH0[0], "0.05");
        TypeBox(panel().txtMaxNoOfSim, runs);
        TypeBox(panel().txtSeed, "34");
        platform::ModalScript script;
        script.Then([=](platform::Form&) {
            dialog().OptDistribution[pos].UserClick();
            dialog().txtDistrPar[0].SetText(a);
            dialog().txtDistrPar[1].SetText(b);
            dialog().cmdOK.UserClick();
        });
        panel().cmdOK.UserClick();
        return script.Shown();
    }
};

// Test 41 from a normal shift of 0.7 with scale 1, 30 and 30: the R simulation of the rank-sum
// test gives 0.7364 (standard error 0.0031; TESTMW_test.cpp), the level 0.05.
TEST_F(RankMonteCarlo, WilcoxonMannWhitneyFromTheShiftModelOfItsRow) {
    Start("mnuMW", 0);
    EXPECT_EQ(Labels().front(), "H1: Prob (Sample2 > Sample1)");
    const auto shown = Run("30", "1", 1, "0,7", "1");  // the second size as a ratio
    EXPECT_EQ(shown, std::vector<std::string>{"frmShiftModel"});
    EXPECT_NEAR(platform::Val(SimBox("H1: Prob (Sample2 > Sample1)").Text()), 0.689691, 1e-5);
    EXPECT_EQ(POWERINT::SimCount, 20000);
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.7364, 3 * 0.0044);
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

// The Savage test's Shape row exists in a Monte Carlo window only; a Shape of 0 is refused before
// any dialog; the exponential family sets it to 1; equal scales give the level.
TEST_F(RankMonteCarlo, SavageShapeRow) {
    Start("mnuNonParTest", 350);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"H1: Scale 2 / Scale 1", "Shape"}));
    TypeBox(SimBox("H1: Scale 2 / Scale 1"), "2");
    TypeBox(SimBox("Shape"), "0");
    platform::ModalScript none;
    TypeBox(panel().txtSize1[0], "20");
    TypeBox(panel().txtSize2[0], "1");
    panel().cmdOK.UserClick();
    EXPECT_TRUE(none.Shown().empty());
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Shape Has To Be Greater Than or Equal to 0.00001.");

    TypeBox(SimBox("Shape"), "3");
    // The exponential is the first scale/shape family.
    Run("20", "1", 0, "1", "1", "4000");
    EXPECT_EQ(SimBox("Shape").Text(), "1");
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.0105);
    EXPECT_GT(ShownEstimate(window().lblPowerEstimate[0]), 0.3);
}

// A run simulates the probability its row holds: the dialog it opens offers the distribution that
// gives that probability, the family and scale held, its location where the family gives the
// typed value (a normal of scale 1 offered a location of 0.3 whatever the row held, and an OK
// simulated P(X > 0) = 0.617911 over a typed 0.8). The references, independent of the program:
// the normal quantiles of P(X > 0) = pnorm(m), P(X + X' > 0) = pnorm(sqrt(2) m) and
// P(Y > X) = pnorm(m / sqrt(2)) (scale 1), and for the logistic family of scale 1 the same
// probabilities integrated over its density (Gauss-Kronrod, Boost). The sign test's power at 0.8 of
// 18 observations, two-sided 0.05: the test rejects at most 4 or at least 14 positive (its normal
// statistic, corrected or not, and its exact form alike), so the power is
// pbinom(4, 18, 0.8) + 1 - pbinom(13, 18, 0.8) = 0.7163540.
TEST_F(RankMonteCarlo, TheRunSimulatesTheProbabilityItsRowHolds) {
    using boost::math::quadrature::gauss_kronrod;
    const boost::math::normal normal;
    const boost::math::logistic logistic;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Each probability of a location m of the logistic family, by integration.
    const auto positive = [&](double m) { return cdf(complement(logistic, -m)); };
    const auto pairSum = [&](double m) {
        return gauss_kronrod<double, 61>::integrate(
            [&](double x) { return pdf(logistic, x - m) * cdf(complement(logistic, -x - m)); },
            -kInf, kInf, 15, 1e-12);
    };
    const auto secondAbove = [&](double m) {
        return gauss_kronrod<double, 61>::integrate(
            [&](double x) { return pdf(logistic, x) * cdf(complement(logistic, x - m)); }, -kInf,
            kInf, 15, 1e-12);
    };
    struct Case {
        const char* array;
        int index;
        const char* row;
        int logisticAt;  // the logistic family's place in the dialog's list
        double p, normalLocation;
        std::function<double(double)> logisticProbability;
    };
    const Case cases[] = {
        {"mnuNonParTest", 370, "H1: Prob (Sample > 0)", 4, 0.8, quantile(normal, 0.8), positive},
        {"mnuNonParTest", 360, "H1: Prob (Sample + Sample' > 0)", 4, 0.8,
         quantile(normal, 0.8) / std::sqrt(2.0), pairSum},
        {"mnuMW", 0, "H1: Prob (Sample2 > Sample1)", 5, 0.7, quantile(normal, 0.7) * std::sqrt(2.0),
         secondAbove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Restart();
        Start(c.array, c.index);
        // Accepts the dialog as offered, noting the family's place and the location.
        int offeredAt = -1;
        double offered = 0;
        // (An empty text leaves the row as it stands.)
        const auto run = [&](const std::string& p) {
            if (!p.empty()) TypeBox(SimBox(c.row), p);
            TypeBox(panel().txtSize1[0], "18");
            TypeBox(panel().txtSize2[0], "1");
            TypeBox(panel().txtRejectH0[0], "0.05");
            TypeBox(panel().txtMaxNoOfSim, "20000");
            TypeBox(panel().txtSeed, "34");
            boxes.Clear();
            platform::ModalScript script;
            script.Then([&](platform::Form&) {
                for (int k = 0; k < 10; ++k)
                    if (dialog().OptDistribution[k].Value()) offeredAt = k;
                offered = platform::Val(dialog().txtDistrPar[0].Text());
                EXPECT_EQ(platform::Val(dialog().txtDistrPar[1].Text()), 1);
                dialog().cmdOK.UserClick();
            });
            panel().cmdOK.UserClick();
            EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmShiftModel"});
            EXPECT_TRUE(Prompts().empty());
        };
        const std::string typed = c.p == 0.8 ? "0.8" : "0.7";
        run(typed);
        EXPECT_EQ(offeredAt, 1) << "the normal family, held from the start";
        EXPECT_NEAR(offered, c.normalLocation, 1e-6 * c.normalLocation);
        EXPECT_EQ(SimBox(c.row).Text(), typed) << "the row simulated as typed";
        if (c.index == 370) {
            const boost::math::binomial positives(18, 0.8);
            const double exact = cdf(positives, 4) + cdf(complement(positives, 13));
            EXPECT_NEAR(exact, 0.7163540, 1e-7);
            // Binomial standard error of 20000 studies: 0.0032.
            EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), exact, 4 * 0.0032);
        }

        // The logistic family chosen once is the one held: offered at the next probability.
        TypeBox(SimBox(c.row), "0.6");
        {
            platform::ModalScript script;
            script.Then([&](platform::Form&) {
                dialog().OptDistribution[c.logisticAt].UserClick();
                dialog().txtDistrPar[0].SetText("0.3");
                dialog().txtDistrPar[1].SetText("1");
                dialog().cmdOK.UserClick();
            });
            panel().cmdOK.UserClick();
        }
        // (The row shows five decimals.)
        const std::string derived = SimBox(c.row).Text();
        EXPECT_NEAR(platform::Val(derived), c.logisticProbability(0.3), 5e-6);
        // Run again as it stands: the row holds the choice's value whole behind its digits, and
        // the choice is offered as it is, not moved to the digits shown.
        run("");
        EXPECT_EQ(offeredAt, c.logisticAt);
        EXPECT_EQ(offered, platform::Val("0.3"));
        EXPECT_EQ(SimBox(c.row).Text(), derived);
        run(typed);
        EXPECT_EQ(offeredAt, c.logisticAt);
        EXPECT_NEAR(c.logisticProbability(offered), c.p, 1e-6);
        EXPECT_EQ(SimBox(c.row).Text(), typed);
    }
}

}  // namespace
