// Simulated studies of the Normal and Lognormal Distribution Parameters problems through the
// replicate dispatchers and the TESTNOR, TESTSTUD and TESTLNORM procedures. Their menus come with
// the problems; here the simulation inputs are put in place as the problems' SimParams leave them,
// and the replicates are run as the driver runs them. Estimates are checked against exact values
// within three standard errors of the run.

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "MeansFixture.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"
#include "tests/means/TESTLNORM.h"
#include "tests/means/TESTNOR_Simulation.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/TESTSTUD_Simulation.h"

namespace {

class NormalFamilySimulation : public MeansTest {
  protected:
    void SetUp() override {
        MeansTest::SetUp();
        SELLIST::ResetSimulationState();
    }

    // Distribution Parameters problem `distr` (0 Normal, 1 Lognormal), procedure kind 0 (test)
    // or 2 (confidence interval), variant 0 (shape known) or 1 (estimated); one sample; the
    // cumulative sizes of the analyses and their levels (or confidence levels).
    static void Design(int distr, int kind, int variant, std::vector<int> sizes, double level) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = false;
        g.DistrParNo = distr;
        g.ProcedureKind = kind;
        g.ParVariant = variant;
        g.MonteIsCI = kind == 2;
        g.NoOfSamples = 1;
        g.NoOfTails = 2;
        g.NoOfInterim = static_cast<int>(sizes.size()) - 1;
        g.NoOfStages = static_cast<int>(sizes.size());
        SELLIST::InterimSize1.assign(1, 0);
        SELLIST::InterimSize1.insert(SELLIST::InterimSize1.end(), sizes.begin(), sizes.end());
        SELLIST::InterimSize2.assign(sizes.size() + 1, 0);
        SELLIST::InterimTime.assign(sizes.size() + 1, 0);
        for (size_t k = 1; k <= sizes.size(); ++k) {
            g.StageAlpha[k] = level;
            g.StageAcceptH0[k] = 1;
        }
    }

    // n replicates as the run driver makes them, from a seeded generator and fresh counters.
    static void Run(int n) {
        DimGlob& g = DIMGLOB;
        const int K = g.NoOfStages;
        g.SimRejectH0.assign(K + 2, 0.0);
        g.SimRejectH1.assign(K + 2, 0.0);
        g.SimStopH0.assign(K + 1, 0.0);
        g.SimAcceptH1.assign(K + 1, 0.0);
        platform::RandomizeValue(7);
        for (int i = 0; i < n; ++i) POWERINT::OneReplicate();
    }
};

// One-sample z test, one interim analysis at 20 of 40, difference 0.5, SD 1, the two-sided level
// 0.029386 at both analyses (Pocock's for an over-all 0.05). Exact values: the first stage from
// the normal distribution, the second from the bivariate normal of the two z statistics
// (correlation sqrt(1/2)), integrated in R (integrate, rel.tol 1e-12): under H1 0.5230506 and
// 0.3296048, under H0 0.029386 and 0.0206144.
TEST_F(NormalFamilySimulation, ZTestWithAnInterimAnalysis) {
    Design(0, 0, 0, {20, 40}, 0.029386);
    SELLIST::SimInputRec& in = SELLIST::SimInputs;
    in.SimValueH0 = 0;
    in.SimValueH1 = 0.5;
    in.SimSpread1 = in.SimSpread2 = 1;
    constexpr int n = 200000;
    Run(n);
    const DimGlob& g = DIMGLOB;
    struct Case {
        const char* what;
        double counted, reference;
    };
    const Case cases[] = {
        {"H1 interim", g.SimRejectH1[1], 0.5230506},  {"H1 final", g.SimRejectH1[2], 0.3296048},
        {"H1 over-all", g.SimRejectH1[3], 0.8526554}, {"H0 interim", g.SimRejectH0[1], 0.029386},
        {"H0 final", g.SimRejectH0[2], 0.0206144},    {"H0 over-all", g.SimRejectH0[3], 0.0500004},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.counted / n, c.reference, Tolerance(c.reference, n)) << c.what;
    // Studies stopping at the interim analysis under H0 are those rejected there (nothing is
    // accepted early with an accept limit of 1): average sizes 29.54 and 39.41.
    EXPECT_EQ(g.SimStopH0[1], g.SimRejectH0[1]);
    EXPECT_EQ(g.SimAcceptH1[1], 0);
    const double averageH1 = 40 - 20 * g.SimRejectH1[1] / n;
    EXPECT_NEAR(averageH1, 29.53899, 20 * Tolerance(0.5230506, n));
    const double averageH0 = 40 - 20 * g.SimStopH0[1] / n;
    EXPECT_NEAR(averageH0, 39.41228, 20 * Tolerance(0.029386, n));
}

// Lognormal confidence interval for the median, shape estimated, n 20, log-SD 0.5, median 1,
// level 0.95, width limit 0.5: coverage 0.95; P(width < 0.5) = 0.6517752 (R: the width
// 2 exp(m) sinh(t s / sqrt(20)) integrated over the chi-square law of s^2 and the normal law of
// the log mean m; integrate, rel.tol 1e-12).
TEST_F(NormalFamilySimulation, LognormalIntervalCoverageAndWidth) {
    Design(1, 2, 1, {20}, 0.95);
    SELLIST::SimInputRec& in = SELLIST::SimInputs;
    in.SimValueH0 = 0;
    in.SimSpread1 = in.SimSpread2 = 0.5;
    in.SimWidthLimit = 0.5;
    constexpr int n = 200000;
    Run(n);
    const DimGlob& g = DIMGLOB;
    EXPECT_NEAR(g.SimRejectH0[1] / n, 0.95, Tolerance(0.95, n));
    EXPECT_NEAR(g.SimRejectH1[1] / n, 0.6517752, Tolerance(0.6517752, n));
    EXPECT_EQ(g.SimRejectH0[2], g.SimRejectH0[1]) << "one analysis: its coverage is the total";
}

// An analysis without observations forms no interval: width 99999, and the coverage stays as the
// study's previous analysis left it; a study starts with none, so an empty first analysis of
// every study reports no coverage (not the previous study's) and the next one the level.
TEST_F(NormalFamilySimulation, LognormalAnalysisWithoutObservations) {
    DimGlob& g = DIMGLOB;
    g.ParVariant = 1;
    for (const int samples : {1, 2}) {
        g.NoOfSamples = samples;
        for (const int before : {0, 1}) {
            int n1 = samples == 1 ? 0 : 10, n2 = 0, covered = before;
            double sum1 = 1, sum2 = 0, ss1 = 2, ss2 = 0, mu = 0, sd = 0.5, level = 0.95, width = 0;
            TESTLNORM::SimEstimate(n1, n2, sum1, sum2, ss1, ss2, mu, sd, sd, level, covered, width);
            EXPECT_EQ(width, 99999) << samples;
            EXPECT_EQ(covered, before) << samples;
        }
    }

    Design(1, 2, 1, {0, 20}, 0.95);
    SELLIST::SimInputRec& in = SELLIST::SimInputs;
    in.SimValueH0 = 0;
    in.SimSpread1 = in.SimSpread2 = 0.5;
    in.SimWidthLimit = 0.5;
    constexpr int n = 20000;
    Run(n);
    EXPECT_EQ(g.SimRejectH0[1], 0);
    EXPECT_EQ(g.SimRejectH1[1], 0);
    EXPECT_NEAR(g.SimRejectH0[2] / n, 0.95, Tolerance(0.95, n));
}

}  // namespace

namespace {

// The p-value procedures with an empty sample give 1 (no rejection); the groups of an analysis of
// variance give the t test (n1 - 1) + (n2 - 1)(k - 1) degrees of freedom.
TEST_F(NormalFamilySimulation, TestProceduresOnEmptySamplesAndGroups) {
    DimGlob& g = DIMGLOB;
    g.NoOfTails = 2;
    double sum1 = 3, sum2 = 5, squares1 = 20, squares2 = 30, h0 = 0, lo = 0, hi = 0, sd = 1;
    struct Case {
        int samples, n1, n2;
    };
    const Case empty[] = {{1, 0, 0}, {2, 0, 12}, {2, 10, 0}};
    for (const Case& c : empty) {
        g.NoOfSamples = c.samples;
        int n1 = c.n1, n2 = c.n2;
        double p = 0.5;
        TESTNOR::SimTest(n1, n2, sum1, sum2, h0, lo, hi, sd, sd, p);
        EXPECT_EQ(p, 1) << c.samples << " " << c.n1 << " " << c.n2;
        p = 0.5;
        TESTSTUD::SimTest(n1, n2, sum1, sum2, squares1, squares2, h0, lo, hi, p);
        EXPECT_EQ(p, 1) << c.samples << " " << c.n1 << " " << c.n2;
    }

    // Groups option, k = 3 groups, sizes 10 and 12: 31 degrees of freedom. The statistic of these
    // sums: means 0.3 and 5/12, pooled variance (19.1 + 27.9166...) / 20 (Boost.Math t(31)).
    g.NoOfSamples = 2;
    TESTSTUD::state().AnovaCheck = 1;
    TESTSTUD::state().DfValue = 3;
    int n1 = 10, n2 = 12;
    double p = 0;
    TESTSTUD::SimTest(n1, n2, sum1, sum2, squares1, squares2, h0, lo, hi, p);
    const double q = (squares1 - sum1 * sum1 / n1) + (squares2 - sum2 * sum2 / n2);
    const double t = (sum2 / n2 - sum1 / n1) / std::sqrt((1.0 / n1 + 1.0 / n2) * q / 20);
    const boost::math::students_t law(31);
    EXPECT_NEAR(p, 2 * boost::math::cdf(boost::math::complement(law, t)), 1e-7);
    TESTSTUD::state().AnovaCheck = 0;
}

}  // namespace
