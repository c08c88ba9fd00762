// The simulated confidence interval of the normal problem: the interval of one simulated study
// from its sums against R, and runs in a Monte Carlo window against the exact coverage and the
// exact probability of a width below w.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "estimation/PARNORM.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_MonteOutput.h"
#include "platform/FileDialog.h"

namespace {

TEST(ParNormSimEstimate, IntervalsOfTheSums) {
    // Sample 1: n 10, sum 3, sum of squares 20; sample 2: n 12, sum 5, sum of squares 30.
    // clang-format off
    struct Case { int variant, samples; double scale1, scale2, lower, upper; const char* source; };
    const Case cases[] = {
        {0, 1, 2, 0, 0.3 - 2.47918 / 2, 0.3 + 2.47918 / 2, "R: 0.3 -/+ qnorm(0.975) 2 / sqrt(10)"},
        {0, 2, 1, 2, -1.17354, 1.406873, "R: 5/12 - 0.3 -/+ qnorm(0.975) sqrt(4/12 + 1/10)"},
        {1, 1, 1, 0, -0.7421211, 1.342121, "R: 0.3 -/+ qt(0.975, 9) sqrt(var / 10)"},
        {1, 2, 1, 0, -1.252759, 1.486092, "R: pooled variance, qt(0.975, 20)"},
        {2, 1, 1, 0, 0.976411, 6.159584, "R: 20 / qchisq(c(0.975, 0.025), 10)"},
        {3, 1, 1, 0, 1.00406, 7.073054, "R: 19.1 / qchisq(c(0.975, 0.025), 9)"},
        {3, 2, 1, 0, 0.3056841, 4.290621, "R: r / qf(c(0.975, 0.025), 11, 9)"},
    };
    // clang-format on
    DimGlob& g = DIMGLOB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        g.ParVariant = c.variant;
        g.NoOfSamples = c.samples;
        int n1 = 10, n2 = 12, covered = -1;
        double s1 = 3, s2 = 5, q1 = 20, q2 = 30, location = 0, sd1 = c.scale1, sd2 = c.scale2;
        double level = 0.95, width = 0;
        PARNORM::SimEstimate(n1, n2, s1, s2, q1, q2, location, sd1, sd2, level, covered, width);
        // To the references' seven digits.
        EXPECT_NEAR(width, c.upper - c.lower, 1e-6 * (c.upper - c.lower));
        const double truth = c.variant >= 2 ? 1 : 0;
        EXPECT_EQ(covered, c.lower < truth && truth < c.upper ? 1 : 0);
    }
    // A true value exactly on a limit is not covered: the known-SD interval 0.5 -/+ 0.5 with z
    // = 1.96 (level 0.95) is scaled so that its lower end is 0.
    g.ParVariant = 0;
    g.NoOfSamples = 1;
    int n1 = 1, n2 = 0, covered = 1;
    double level = 0.95, width = 0, location = 0, zero = 0, sd2 = 0;
    double sd1 = 1;
    double half = 0;
    {
        double s = 0;
        PARNORM::SimEstimate(n1, n2, s, zero, zero, zero, location, sd1, sd2, level, covered,
                             width);
        half = width / 2;
    }
    double sum = half;
    PARNORM::SimEstimate(n1, n2, sum, zero, zero, zero, location, sd1, sd2, level, covered, width);
    EXPECT_EQ(covered, 0);
    // An empty sample, and an estimated SD from one observation: no interval, not covered.
    for (const int variant : {0, 1, 3}) {
        g.ParVariant = variant;
        int n = variant == 0 ? 0 : 1;
        covered = 1;
        double s = 1, q = 1;
        PARNORM::SimEstimate(n, n2, s, zero, q, zero, location, sd1, sd2, level, covered, width);
        EXPECT_EQ(width, 99999) << variant;
        EXPECT_EQ(covered, 0) << variant;
    }
}

class ParNormMonteCarlo : public EstimationProgram {};

TEST_F(ParNormMonteCarlo, MeanIntervalWithTheSdEstimated) {
    // Rows shown from the width on: w 0.95, SD 1; 20 observations, level 0.95. The interval is
    // narrower than 0.95 exactly when s^2 < (0.95 / (2 t / sqrt(20)))^2: R pchisq(19 (0.475
    // sqrt(20) / qt(0.975, 19))^2, 19) = 0.5792308; coverage 0.95.
    OpenMonteCarlo(kNormal, {kInterval, 1, 1, 2});
    ASSERT_TRUE(simPanel().Loaded());
    TypeSimRows({"0.95", "1"});
    TypeAnalysis(0, "20", "", "0.95");
    Run("40000", "3");
    ASSERT_TRUE(DIMGLOB.MonteIsCI);
    EXPECT_EQ(monte().lblSignLevel.Caption(), "Coverage Probability");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 40000));
    EXPECT_NEAR(NarrowerThanW(), 0.5792308, Tolerance(0.5792308, 40000));
}

TEST_F(ParNormMonteCarlo, VarianceRatioIntervalOfTwoSamples) {
    // Relative width 3, sizes 20 and 30 (the second size as a ratio 1.5), mean unknown. R: the
    // width r (1/qf(0.025, 29, 19) - 1/qf(0.975, 29, 19)) is below 3 with probability
    // pf(3 / (1/qf(0.025, 29, 19) - 1/qf(0.975, 29, 19)), 29, 19) = 0.8720854.
    OpenMonteCarlo(kNormal, {kInterval, 3, 2, 2});
    TypeSimRows({"3"});
    TypeAnalysis(0, "20", "1.5", "0.95");
    Run("40000", "5");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 40000));
    EXPECT_NEAR(NarrowerThanW(), 0.8720854, Tolerance(0.8720854, 40000));
}

// The joint rate "Pr(Coverage and Width)" at every analysis. The mean with the SD estimated,
// w 0.8, level 0.95: the interval covers when |Z| < t s and is narrower than w when
// s < c = 0.4 sqrt(n) / t, and the sample mean and s are independent. R:
//   joint <- function(n) { t <- qt(0.975, n - 1); c <- 0.4 sqrt(n) / t; integrate(function(s)
//     (2 pnorm(t s) - 1) dchisq((n - 1) s^2, n - 1) 2 (n - 1) s, 0, c)$value }
// gives 0.6884574 at n 30 and 0.0646571 at n 15. After an interim analysis at 15 a study goes on
// to 30 only when its first interval was too wide; R, 4e6 simulated studies (set.seed(7)): the
// final analysis's joint rate 0.62048 (standard error 0.00024), over all 0.68507.
TEST_F(ParNormMonteCarlo, CoverageAndWidthTogetherAtEveryAnalysis) {
    constexpr double n = 40000;
    OpenMonteCarlo(kNormal, {kInterval, 1, 1, 2});
    TypeSimRows({"0.8", "1"});
    TypeAnalysis(0, "30", "", "0.95");
    Run("40000", "13");
    ASSERT_TRUE(monte().lblPrAcceptEstimate[0].Visible());
    EXPECT_EQ(monte().lblPrAccept.Caption(), "Pr(Coverage and Width)");
    EXPECT_NEAR(Estimated(monte().lblPrAcceptEstimate[0]), 0.6884574, Tolerance(0.6884574, n));

    main().mnuFile[3].UserClick();
    main().Menu("mnuPar", kNormal).UserClick();
    Select({kInterval, 1, 1, 2});
    panel().optInterim[1].UserClick();
    Accept();
    TypeSimRows({"0.8", "1"});
    TypeAnalysis(0, "15", "", "0.95");
    TypeAnalysis(1, "30", "", "0.95");
    Run("40000", "13");
    const double expected[] = {0.0646571, 0.62048, 0.68507};
    std::vector<std::string> shown;
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(monte().lblPrAcceptEstimate[row].Visible()) << row;
        EXPECT_NEAR(Estimated(monte().lblPrAcceptEstimate[row]), expected[row],
                    Tolerance(expected[row], n) + 3 * 0.00024)
            << row;
        shown.push_back(monte().lblPrAcceptEstimate[row].Caption());
    }
    // The copied and saved output holds them, and so does the analysis file: opened again, the
    // window shows the same three rates.
    const std::string text = DIMPRINTCOPY::MonteOutputSource().Text();
    for (const std::string& rate : shown) EXPECT_NE(text.find(rate), std::string::npos) << rate;
    char folder[] = "/tmp/quantorel-interval-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/interval.dim";
    platform::ScopedFileDialogRecorder dialogs;
    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    dialogs.Answer(path);
    main().mnuFile[5].UserClick();  // Open Analysis
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(monte().lblPrAcceptEstimate[row].Visible()) << row;
        EXPECT_EQ(monte().lblPrAcceptEstimate[row].Caption(), shown[row]) << row;
    }
    std::remove(path.c_str());
    ::rmdir(folder);
}

}  // namespace
