#pragma once

// A Calculation window with the real window layer, on an analysis of a stand-in test: test 0,
// whose Setup, CheckInput, SetBounds and Evaluate are replaced by the procedures below.
//
// The stand-in's Evaluate is the normal power of a two-sample comparison of means,
//   Phi(delta * sqrt(n / 2) - z(1 - alpha / 2)) - power,
// with the rows 0 significance level, 1 power, 2 sample size per group n, 3 difference delta.
// Its root for n is 2 (z(1 - alpha / 2) + z(power))^2 / delta^2: 15.698 for alpha 0.05, power 0.8
// and delta 1 (closed form; R: 2 * (qnorm(0.975) + qnorm(0.8))^2 = 15.69776).

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "support/UiFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"

namespace calcfixture {

// What the stand-in test does; tests change it.
struct StandIn {
    std::function<double()> evaluate;
    std::function<bool()> checkInput = [] { return true; };
    // The sample size searched between 2 and 10000; other rows between their catalogue bounds.
    std::function<void(double&, double&)> setBounds = [](double& lo, double& hi) {
        if (DIMGLOB.CalcParPos != 2) return;
        lo = 2;
        hi = 10000;
    };
    int evaluations = 0;
};

inline StandIn& Stand() {
    static StandIn s;
    return s;
}

inline double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

inline double NormalQuantile(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

// The two-sample normal power minus the required power, from the rows.
inline double NormalPowerResidual() {
    const auto& v = DIMGLOB.ParValue;
    const double alpha = v[0], power = v[1], n = v[2], delta = v[3];
    return Phi(delta * std::sqrt(n / 2) - NormalQuantile(1 - alpha / 2)) - power;
}

inline bool CheckInputStandIn() {
    return Stand().checkInput();
}
inline void SetBoundsStandIn(double& lo, double& hi) {
    Stand().setBounds(lo, hi);
}
inline double EvaluateStandIn() {
    ++Stand().evaluations;
    return Stand().evaluate();
}

// Row identifiers of the analysis: significance level, power, sample size, standard deviation
// (standing for the difference).
inline constexpr int kIds[] = {0, 1, 4, 2};

class CalcWindowTest : public UiTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        DIMGNRL::ResetMessages();
        Stand() = StandIn{};
        Stand().evaluate = NormalPowerResidual;
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.CheckInput", &CheckInputStandIn));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.SetBounds", &SetBoundsStandIn));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.Evaluate", &EvaluateStandIn));
    }
    void TearDown() override {
        UiTest::TearDown();
        SELLIST::ResetRoutes();
    }

    // A new Calculation window (File, New Calculation) holding the stand-in analysis with the
    // given value texts, filled as accepting the options does, with row `open` open and not yet
    // computed.
    static frmCalc& OpenAnalysis(std::vector<std::string> texts = {"0.05", "0.8", "30", "1"},
                                 int open = 2) {
        main().mnuFile[0].UserClick();
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = true;
        g.TestNo = 0;
        g.TestTitle = "Stand-in Test";
        g.AnalysisTitle = "Stand-in Test, two-sided.";
        g.NoOfTails = 2;
        g.LastParPos = static_cast<int>(texts.size()) - 1;
        for (int i = 0; i <= g.LastParPos; ++i) {
            g.ParId[i] = i < 4 ? kIds[i] : 6 + i;  // beyond row 3: unrelated identifiers
            g.ParValueText[g.ParId[i]] = texts[i];
        }
        g.CalcParPos = open;
        SETOTHER::FillCalcWindow();
        g.ResultValid = false;
        return *frmCalc::Current();
    }
};

}  // namespace calcfixture
