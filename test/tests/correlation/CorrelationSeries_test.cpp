// Correlation and regression tests in Table and Graph windows, driven as a user drives the
// program: File, New Table (or New Graph), the test from the menu, the options set and accepted,
// the roles chosen on the Table and Graph parameter panel, the range and the curve values typed,
// OK. The series are checked against R.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorrelationFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/SeriesFixture.h"
#include "support/UiFixture.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

class CorrelationSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetCorrelationModules(); }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }

    // A new window of the kind with the test of the menu item started in it (options not yet
    // accepted).
    static void Start(int kind, const char* menu, int item) {
        OpenWindow(kind);
        main().Menu(menu, item).UserClick();
    }
    static void Accept() { options().cmdOK.UserClick(); }
};

// Pearson's test, one sample, 0 against two H1 correlations, two-sided: power over the sample
// size. R: z = atanh(r) sqrt(n - 3), pnorm(z - qnorm(.975)) + pnorm(-z - qnorm(.975)).
TEST_F(CorrelationSeries, PearsonPowerOverTheSampleSize) {
    Start(kTableWindow, "mnuTest", 210);
    options().optSamples[0].UserClick();
    options().optTails[1].UserClick();
    options().optIntPar0[0].UserClick();
    Accept();
    Choose(kY, "Power");
    Choose(kX, "Sample Size");
    Choose(kZ, "H1: Correlation Coefficient");
    Range("20", "60", "20");
    Curves("0.3 0.5");
    Type(Box("Significance Level"), "0.05");
    Type(Box("H0: Correlation Coefficient"), "0");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    const double r[2][3] = {{0.2476622059, 0.4692812386, 0.6468690159},
                            {0.6197844277, 0.9164120434, 0.9856362727}};
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, c), r[c - 1][k - 1], 3e-4) << k << "," << c;
    EXPECT_EQ(DIMGLOB.RandBuf, (std::vector<double>{0, 20, 40, 60}));
    EXPECT_TRUE(Prompts().empty());
}

// Multiple regression, p 2 of p + q 5, R_r 0.3: power over n for two R_f, drawn as a graph.
// R: 1 - pf(qf(.95, 2, n - 6), 2, n - 6, ncp = n (R_f^2 - 0.09) / (1 - R_f^2)).
TEST_F(CorrelationSeries, MultipleRegressionPowerCurves) {
    Start(kGraphWindow, "mnuLinReg", 1);
    Accept();
    Choose(kY, "Power");
    Choose(kX, "Sample Size");
    Choose(kZ, "Mult. Corr. of Y with X1 to Xp+q");
    Range("40", "80", "20");
    Curves("0.4 0.5");
    Type(Box("Significance Level"), "0.05");
    Type(Box("H0: No (p) of Regr.Coeff. = 0"), "2");
    Type(Box("Total Number (p+q) of Covariates"), "5");
    Type(Box("Mult. Corr. of Y with Xp+1 to Xp+q"), "0.3");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    const double r[2][3] = {{0.3265273097, 0.4804976276, 0.6137907863},
                            {0.7062016652, 0.8859112718, 0.9607791171}};
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, c), r[c - 1][k - 1], 5e-4) << k << "," << c;
    EXPECT_EQ(DIMGLOB.CurveLabel, (std::vector<std::string>{"", ".4", ".5"}));
    EXPECT_NE(frmGraph::Current(), nullptr);
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
