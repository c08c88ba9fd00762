// The Distribution Graph window opened by Current Analysis, Distribution Graph: the curves of a
// survival test's Weibull models and the bars of the binomial problem, supplied by stand-in
// DistrParams procedures registered under their designed names; the window's options, Edit, the
// right click, resizing and its place as the active output.
#include "ui/frmDistrGraph.h"

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DISTRPLOT.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmEditGraph.h"

namespace {

using platform::Instance;

// ---- Stand-in DistrParams procedures

// Two Weibull models of survival times, shape 1.5 and scales 15 and 10.
bool WeibullModels() {
    DimGlob& g = DIMGLOB;
    g.DistrGraphPar1[1] = 1.5;
    g.DistrGraphPar2[1] = 15;
    g.DistrGraphPar1[2] = 1.5;
    g.DistrGraphPar2[2] = 10;
    return true;
}

// Binomials with 10 trials and p 0.3 and 0.5: counts 0 to 10, the table filled to count 11.
bool BinomialMasses() {
    DimGlob& g = DIMGLOB;
    const double p[] = {0, 0.3, 0.5};
    g.DistrMassTable.Redim(2, 11);
    for (int k = 1; k <= 2; ++k) {
        g.DistrGraphPar1[k] = 10;
        g.DistrGraphPar2[k] = p[k];
        double choose = 1;
        for (int c = 0; c <= 10; ++c) {
            g.DistrMassTable(k, c) = choose * std::pow(p[k], c) * std::pow(1 - p[k], 10 - c);
            choose = choose * (10 - c) / (c + 1);
        }
    }
    return true;
}

bool PoissonMasses() {
    DimGlob& g = DIMGLOB;
    g.DistrGraphPar1[1] = 3;
    g.DistrGraphPar1[2] = 5;
    g.DistrMassTable.Redim(2, 16);
    for (int k = 1; k <= 2; ++k)
        for (int c = 0; c <= 15; ++c) {
            const double m = g.DistrGraphPar1[k];
            g.DistrMassTable(k, c) = std::exp(c * std::log(m) - m - std::lgamma(c + 1.0));
        }
    return true;
}

// Hazards 0.5 and 0.3 from time 0, 0.4 and 0.2 from time 2 (groups 1 and 2 of the grid).
bool PiecewiseModels() {
    DimGlob& g = DIMGLOB;
    g.GridCells = numerics::Array2<std::string>(2, 3);
    const char* cells[2][3] = {{"0", "0.5", "0.3"}, {"2", "0.4", "0.2"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) g.GridCells(r, c) = cells[r - 1][c - 1];
    g.DistrGraphPar1[1] = 2;
    g.DistrGraphPar1[2] = 3;
    g.DistrGraphPar2[1] = g.DistrGraphPar2[2] = 1;
    return true;
}

bool NoGraph() {
    return false;
}

// Weibull with shape k and scale s: density, distribution function, hazard.
double WeibullPdf(double x, double k, double s) {
    return k / s * std::pow(x / s, k - 1) * std::exp(-std::pow(x / s, k));
}
double WeibullCdf(double x, double k, double s) {
    return 1 - std::exp(-std::pow(x / s, k));
}

class DistrGraphWindow : public UiTest {
  protected:
    void ResetModules() override { SELLIST::ResetRoutes(); }
    void TearDown() override {
        SELLIST::ResetRoutes();
        UiTest::TearDown();
    }

    static frmDistrGraph& window() { return Instance<frmDistrGraph>(); }

    // A Calculation window holding a computed analysis: rows 0 and 1, a valid result, stored.
    static void ComputedAnalysis(bool test, int number, int samples) {
        OpenWindow(0);
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = test;
        (test ? g.TestNo : g.DistrParNo) = number;
        g.ProcedureKind = 0;
        g.NoOfSamples = samples;
        g.LastParPos = 1;
        g.ResultValid = true;
        g.WinChanged[g.CurWin].Changed = true;
        SELLIST::EnableAnalysisMenu();
    }

    // Current Analysis, Distribution Graph, as the user chooses it.
    static void ChooseDistributionGraph() {
        ASSERT_TRUE(main().mnuGetInfo[4].Enabled());
        main().mnuGetInfo[4].UserClick();
    }

    static void Click(int option) { window().optPlotDistr[option].UserClick(); }

    static std::vector<double> X() { return DIMGLOB.RandBuf; }
    static double Y(int i, int k) { return DIMGLOB.RandBuf2(i, k); }
};

TEST_F(DistrGraphWindow, TheCurvesOfTwoWeibullModels) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANKWEIB.DistrParams", &WeibullModels));
    ComputedAnalysis(true, 32, 2);
    ChooseDistributionGraph();
    DimGlob& g = DIMGLOB;
    frmDistrGraph& w = window();
    ASSERT_TRUE(w.Loaded());
    EXPECT_TRUE(g.DistrGraphShown);
    EXPECT_EQ(w.Caption(), "Distribution Graph");
    EXPECT_EQ(DIMPRINTCOPY::ActiveOutput(), DIMPRINTCOPY::OutputKind::DistributionGraph);
    // At the lower left of the main window, above its docking margin.
    EXPECT_EQ(w.Left(), 0);
    EXPECT_EQ(w.Top(), main().Height() - w.Height() - 1200);

    EXPECT_EQ(g.CurveLabel[1], "Distr.1: ");
    EXPECT_EQ(g.CurveLabel[2], "Distr.2: ");
    EXPECT_EQ(g.OutHeadLine, (std::vector<std::string>{"Probability Density Function",
                                                       "Distr.1: Weibull Distribution (1.5; 15)",
                                                       "Distr.2: Weibull Distribution (1.5; 10)"}));
    // 0 to the smaller of 2 x 15 and 20, in five ticks; the y axis from 0.
    EXPECT_EQ(g.GraphXMin, 0);
    EXPECT_EQ(g.GraphXMax, 20);
    EXPECT_FLOAT_EQ(g.GraphXStep, 4);
    EXPECT_EQ(g.GraphYMin, 0);
    EXPECT_EQ(g.GraphXAxis[0], "x-value");
    EXPECT_TRUE(w.optPlotDistr[0].Value());
    EXPECT_TRUE(w.optPlotDistr[2].Enabled());

    // 51 points per curve, x_i = (i - 1) 0.4, none left over.
    ASSERT_EQ(X().size(), 52u);
    ASSERT_EQ(g.RandBuf2.Cols(), 2);
    for (int i = 1; i <= 51; ++i) EXPECT_NEAR(X()[i], (i - 1) * 0.4, 1e-5) << i;
    EXPECT_FLOAT_EQ(X()[51], 20);
    // Point 21 is x = 8 (Weibull closed forms).
    EXPECT_NEAR(Y(21, 1), WeibullPdf(8, 1.5, 15), 1e-6);
    EXPECT_NEAR(Y(21, 2), WeibullPdf(8, 1.5, 10), 1e-6);

    Click(1);
    EXPECT_EQ(g.DistrGraphKind, 1);
    EXPECT_EQ(g.OutHeadLine[0], "Cumulative Distribution Function");
    EXPECT_EQ(g.GraphYMin, 0);
    EXPECT_FLOAT_EQ(g.GraphYMax, 1.2f);
    EXPECT_FLOAT_EQ(g.GraphYStep, 0.2f);
    // The library's Weibull distribution function lies 1e-5 below the closed form.
    EXPECT_NEAR(Y(21, 1), WeibullCdf(8, 1.5, 15), 2e-5);
    EXPECT_NEAR(Y(51, 2), WeibullCdf(20, 1.5, 10), 2e-5);

    Click(2);
    EXPECT_EQ(g.OutHeadLine[0], "Hazard Function");
    // The hazard of a Weibull: (k / s) (x / s)^(k - 1).
    EXPECT_NEAR(Y(21, 1), 1.5 / 15 * std::sqrt(8.0 / 15), 1e-5);
    EXPECT_NEAR(Y(21, 2), 1.5 / 10 * std::sqrt(8.0 / 10), 1e-5);
    EXPECT_EQ(g.GraphYMin, 0);
    EXPECT_TRUE(w.optPlotDistr[2].Value());
}

TEST_F(DistrGraphWindow, TheBarsOfTwoBinomials) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTBIN.DistrParams", &BinomialMasses));
    DIMGLOB.DistrGraphKind = 2;  // a stored hazard falls back to the probability function
    ComputedAnalysis(false, 4, 1);
    ChooseDistributionGraph();
    DimGlob& g = DIMGLOB;
    frmDistrGraph& w = window();
    EXPECT_TRUE(g.DistrGraphDiscrete);
    EXPECT_EQ(g.DistrGraphKind, 0);
    EXPECT_TRUE(w.optPlotDistr[0].Value());
    EXPECT_FALSE(w.optPlotDistr[2].Enabled());
    EXPECT_EQ(g.OutHeadLine, (std::vector<std::string>{"Probability Mass Function",
                                                       "H0: Binomial Distribution (10; 0.3)",
                                                       "H1: Binomial Distribution (10; 0.5)"}));
    // Bars at the counts 0 to 10 and a closing point of height 0 at 11.
    ASSERT_EQ(X().size(), 13u);
    for (int c = 0; c <= 11; ++c) EXPECT_EQ(X()[c + 1], c);
    EXPECT_EQ(Y(12, 1), 0);
    EXPECT_EQ(Y(12, 2), 0);
    EXPECT_NEAR(Y(4, 1), 0.266828, 1e-6);  // R dbinom(3, 10, 0.3)
    EXPECT_NEAR(Y(4, 2), 0.117188, 1e-6);  // R dbinom(3, 10, 0.5)
    EXPECT_EQ(g.GraphXMin, 0);
    EXPECT_EQ(g.GraphXMax, 11);
    EXPECT_EQ(g.GraphYMin, 0);

    Click(1);
    EXPECT_EQ(g.OutHeadLine[0], "Cumulative Distribution Function");
    EXPECT_NEAR(Y(1, 2), 0.000977, 1e-6) << "the running sum restarts for the second curve";
    EXPECT_NEAR(Y(4, 1), 0.649611, 1e-6);  // R pbinom(3, 10, 0.3)
    EXPECT_NEAR(Y(11, 1), 1, 1e-6);
    EXPECT_NEAR(Y(11, 2), 1, 1e-6);
    EXPECT_FLOAT_EQ(g.GraphYMax, 1.2f);

    // The hazard cannot be chosen.
    Click(2);
    EXPECT_NE(g.DistrGraphKind, 2);
}

TEST_F(DistrGraphWindow, HeadingLinesByFamily) {
    struct Case {
        bool test;
        int number;
        const char* procedure;
        bool (*fill)();
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false,
         6,
         "ParPoisson.DistrParams",
         &PoissonMasses,
         {"Probability Mass Function", "H0: Poisson Distribution (3)",
          "H1: Poisson Distribution (5)"}},
        {true,
         35,
         "TESTLOGRANKPWEXP.DistrParams",
         &PiecewiseModels,
         {"Probability Density Function", "H0: Piecewise Distribution",
          "H1: Piecewise Distribution"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SELLIST::RegisterProcedure(c.procedure, c.fill));
        ComputedAnalysis(c.test, c.number, 1);
        ChooseDistributionGraph();
        EXPECT_EQ(DIMGLOB.OutHeadLine, c.lines) << c.procedure;
        window().Unload();
    }
}

TEST_F(DistrGraphWindow, NothingIsShownWithoutDistributions) {
    // Test 36 has no graph; a procedure answering False draws nothing.
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.DistrParams", &NoGraph));
    for (int testNo : {36, 31}) {
        ComputedAnalysis(true, testNo, 2);
        SELLIST::ShowDistributionGraph();
        EXPECT_FALSE(window().Loaded()) << testNo;
    }
    EXPECT_EQ(DIMGLOB.CurveLabel[1], "Distr.1: ");
}

TEST_F(DistrGraphWindow, AnEditedXRangeSurvivesAResize) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANKWEIB.DistrParams", &WeibullModels));
    ComputedAnalysis(true, 32, 2);
    ChooseDistributionGraph();
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        frmEditGraph& editor = Instance<frmEditGraph>();
        editor.txtXAxisValue[1].UserEditText("5", 1);
        editor.txtXAxisValue[2].UserEditText("10", 2);
        editor.cmdOK.UserClick();
    });
    window().cmdEditGraph.UserClick();
    DimGlob& g = DIMGLOB;
    EXPECT_TRUE(g.ResultValid) << "the graph's axes are no input of the analysis";
    EXPECT_FALSE(g.AbortFlag);
    EXPECT_FLOAT_EQ(X()[1], 5);
    EXPECT_FLOAT_EQ(X()[51], 10);
    window().SetHeight(window().Height() + 600);
    window().SetWidth(window().Width() + 1500);
    EXPECT_FLOAT_EQ(X()[1], 5);
    EXPECT_FLOAT_EQ(X()[51], 10);
    EXPECT_EQ(g.GraphXMin, 5);
    // The picture keeps its width; Edit stands under its right edge, the options in its row.
    frmDistrGraph& w = window();
    EXPECT_EQ(w.picDistrGraph.Width(), 6225);
    EXPECT_EQ(w.cmdEditGraph.Left() + w.cmdEditGraph.Width(), 6225);
    EXPECT_EQ(w.cmdEditGraph.Top(), w.picDistrGraph.Height() + 100);
    EXPECT_EQ(w.optPlotDistr[1].Top(), w.cmdEditGraph.Top());

    // Cancel leaves the graph as it is.
    script.ThenClick("cmdCancel");
    w.cmdEditGraph.UserClick();
    EXPECT_FALSE(g.AbortFlag);
    EXPECT_FLOAT_EQ(X()[1], 5);
    // Choosing a function sets the graph up anew, from the distributions' own range.
    Click(0);
    EXPECT_FLOAT_EQ(X()[1], 0);
}

TEST_F(DistrGraphWindow, RightClickAndTheActiveOutput) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANKWEIB.DistrParams", &WeibullModels));
    ComputedAnalysis(true, 32, 2);
    ChooseDistributionGraph();
    platform::ModalScript script;
    frmDistrGraph& w = window();
    DIMGLOB.ResultValid = false;
    w.picDistrGraph.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_TRUE(script.PoppedUp().empty()) << "no menu before a valid result";
    DIMGLOB.ResultValid = true;
    w.picDistrGraph.UserMouseDown(platform::vbLeftButton, 0, 10, 10);
    EXPECT_TRUE(script.PoppedUp().empty());
    w.picDistrGraph.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(script.PoppedUp(), std::vector<std::string>{"mnuOutput"});
    // The picture is what Copy takes; closing the window gives Print, Copy and Save back to the
    // analysis window.
    EXPECT_TRUE(DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::DistributionGraph).Picture());
    w.UserClose();
    EXPECT_FALSE(DIMGLOB.DistrGraphShown);
    EXPECT_EQ(DIMPRINTCOPY::ActiveOutput(), DIMPRINTCOPY::OutputKind::Calculation);

    // Showing it again, then a new calculation or options accepted closes it.
    ChooseDistributionGraph();
    ASSERT_TRUE(window().Loaded());
    DIMGNRL::CloseSummaryAndDistrGraph();
    EXPECT_FALSE(window().Loaded());
    EXPECT_FALSE(DIMGLOB.DistrGraphShown);
}

}  // namespace
