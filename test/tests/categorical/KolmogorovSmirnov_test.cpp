// The one-sample Kolmogorov-Smirnov test of a continuous distribution: the exact power of the
// one-sided and two-sided tests from the boundary-crossing sums, the whole sample size within 3 to
// 30, and the pair of distributions chosen in two dialogs as a user does it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CategoricalFixture.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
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
        TESTKOLSMI::H0Family = TESTKOLSMI::H1Family = kNormal;
        TESTKOLSMI::H0CalcPar1 = 0;
        TESTKOLSMI::H0CalcPar2 = 1;
        TESTKOLSMI::H1CalcPar1 = mean;
        TESTKOLSMI::H1CalcPar2 = 1;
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

// ---------------------------------------------------------------------------------------------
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
    EXPECT_EQ(TESTKOLSMI::H0Family, 2);  // the H0 choice is written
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
    for (auto [box, text] :
         {std::pair{&sim.txtSize1[0], "10"}, std::pair{&sim.txtRejectH0[0], "0.05"},
          std::pair{&sim.txtMaxNoOfSim, "10000"}, std::pair{&sim.txtSeed, "23"}}) {
        box->UserGotFocus();
        box->UserEditText(text, static_cast<int>(std::string(text).size()));
    }
    platform::ModalScript script;
    script.Then(Choose(1, "0", "1"));
    script.Then(Choose(1, "0,5", "1"));
    sim.cmdOK.UserClick();
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(POWERINT::SimCount, 10000);
    auto estimate = [](const platform::Label& label) {
        std::istringstream in(label.Caption());
        double lower = 0, value = 0;
        in >> lower >> value;
        return value;
    };
    // The exact power 0.390962 (an R simulation: 0.3922); the level 0.05.
    const frmMonte& w = *frmMonte::Current();
    EXPECT_NEAR(estimate(w.lblPowerEstimate[0]), 0.390962, 3 * std::sqrt(0.39 * 0.61 / 1e4));
    EXPECT_NEAR(estimate(w.lblSignEstimate[0]), 0.05, 3 * std::sqrt(0.05 * 0.95 / 1e4));
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
