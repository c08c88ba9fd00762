// The Distribution Graph of the Normal problem's test, as a user reaches it: Distribution
// Parameters, Normal, the options accepted, the rows typed, the sample size computed, then
// Current Analysis, Distribution Graph. The problem's own module stands in by the normal family's
// procedures under its designed names; the curves come from the real TESTNOR.DistrParams.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DISTRPLOT.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmDistrGraph.h"

namespace {

constexpr int kNormalProblem = 0;  // item of the Distribution Parameters menu

class NormalDistrGraph : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    static frmDistrGraph& graph() { return platform::Instance<frmDistrGraph>(); }

    // The one-sample z test of the Normal problem with H0 0, H1 `h1`, SD 1, its size computed.
    static void ComputedZTest(const std::string& h1) {
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Setup", &TESTNOR::Setup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetParList", &TESTNOR::SetParList));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Evaluate", &TESTNOR::Evaluate));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetBounds", &TESTNOR::SetBounds));
        StartFromMenu("mnuPar", kNormalProblem);
        panel().optSamples[0].UserClick();  // one sample
        Accept();
        ASSERT_EQ(DIMGLOB.DistrParNo, kNormalProblem);
        ASSERT_EQ(DIMGLOB.NoOfSamples, 1);
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 57, 58, 2, 85}));
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, h1}, {4, "1"}});
        Compute(5);
        ASSERT_TRUE(DIMGLOB.ResultValid);
    }

    static void ChooseDistributionGraph() {
        ASSERT_TRUE(main().mnuGetInfo[4].Enabled());
        main().mnuGetInfo[4].UserClick();
        ASSERT_TRUE(graph().Loaded());
    }

    static double X(int i) { return DIMGLOB.RandBuf[i]; }
    static double Y(int i, int k) { return DIMGLOB.RandBuf2(i, k); }
};

TEST_F(NormalDistrGraph, TheDensitiesDistributionAndHazardOfH0AndH1) {
    ComputedZTest("1");
    ChooseDistributionGraph();
    DimGlob& g = DIMGLOB;
    EXPECT_EQ(DIMPRINTCOPY::ActiveOutput(), DIMPRINTCOPY::OutputKind::DistributionGraph);
    EXPECT_EQ(g.OutHeadLine, (std::vector<std::string>{"Probability Density Function",
                                                       "H0: Normal Distribution (0; 1)",
                                                       "H1: Normal Distribution (1; 1)"}));
    // -3 to 4 (p1 -/+ 3 p2 of both), five x intervals of 1.4, the y axis from 0.
    EXPECT_EQ(g.GraphXMin, -3);
    EXPECT_EQ(g.GraphXMax, 4);
    EXPECT_FLOAT_EQ(g.GraphXStep, 1.4f);
    EXPECT_EQ(g.GraphYMin, 0);
    DISTRPLOT::SetupContinuousGraph();  // the axis texts as the set-up gives them, not redrawn
    EXPECT_EQ(g.GraphXAxis[1], "-3");
    EXPECT_EQ(g.GraphXAxis[2], " 4");
    EXPECT_EQ(g.GraphXAxis[3], " 1.4");
    ASSERT_EQ(g.RandBuf.size(), 52u);
    ASSERT_EQ(g.RandBuf2.Rows(), 51);
    EXPECT_FLOAT_EQ(X(1), -3);
    EXPECT_FLOAT_EQ(X(51), 4);

    // Points 26 (x = 0.5) and 36 (x = 1.9); reference values of R: dnorm(0.5, c(0, 1)),
    // pnorm(0.5, c(0, 1)), dnorm(1.9, c(0, 1)) / pnorm(1.9, c(0, 1), lower.tail = FALSE).
    struct Case {
        int kind, point;
        double h0, h1;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {0, 26, 0.352065, 0.352065, "Probability Density Function"},
        {1, 26, 0.691462, 0.308538, "Cumulative Distribution Function"},
        {2, 36, 2.28495,  1.44564,  "Hazard Function"},
    };
    // clang-format on
    const boost::math::normal h0(0, 1), h1(1, 1);
    for (const Case& c : cases) {
        graph().optPlotDistr[c.kind].UserClick();
        EXPECT_EQ(g.DistrGraphKind, c.kind);
        EXPECT_EQ(g.OutHeadLine[0], c.title);
        EXPECT_NEAR(Y(c.point, 1), c.h0, 1e-5) << c.title;
        EXPECT_NEAR(Y(c.point, 2), c.h1, 1e-5) << c.title;
        EXPECT_EQ(g.GraphYMin, 0) << c.title;
        // Every point of both curves against the closed forms (Boost.Math); the hazard, divided
        // by 1 - F, is held to an error of 1e-7 in F magnified in the upper tail.
        for (int i = 1; i <= 51; ++i) {
            const double x = X(i);
            for (int k = 1; k <= 2; ++k) {
                const boost::math::normal& d = k == 1 ? h0 : h1;
                const double tail = boost::math::cdf(complement(d, x));
                const double value = c.kind == 0   ? boost::math::pdf(d, x)
                                     : c.kind == 1 ? boost::math::cdf(d, x)
                                                   : boost::math::pdf(d, x) / tail;
                const double tolerance = 1e-6 + (c.kind == 2 ? value * 1e-7 / tail : 1e-7);
                EXPECT_NEAR(Y(i, k), value, tolerance) << c.title << " point " << i;
            }
        }
    }
}

TEST_F(NormalDistrGraph, AnEffectOf25SdIsDrawnAt10) {
    ComputedZTest("25");
    ChooseDistributionGraph();
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (10; 1)");
    EXPECT_EQ(DIMGLOB.GraphXMax, 13);
}

}  // namespace
