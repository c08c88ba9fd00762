// The lognormal distribution parameters through the program: the rows of each problem, the
// criteria solved for the open row against R, the refusals of the unknown shape, the Test on the
// log scale and the simulated interval in a Monte Carlo window.
#include "estimation/PARLNORM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "model/DIMGLOB.h"

namespace {

class ParLnorm : public EstimationProgram {};

TEST_F(ParLnorm, PointEstimateOfTheMedian) {
    Open(kLognormal, {kPointEstimate, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 23, 27, 85}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Median (Shape known)");
    TypeRowsFromTop({"0.05", "0.10", "0.3", "30"});
    // R: SE = 0.3 / sqrt(30); pnorm(log(1.1) / SE) - pnorm(log(0.9) / SE) - 0.95 = -0.01812084.
    DIMGLOB.ParValue[1] = 0.10;  // as typed (the window solved its open row meanwhile)
    DIMGLOB.ParValue[3] = 30;
    EXPECT_NEAR(PARLNORM::Evaluate(), -0.01812084, 1e-4);
    // R: uniroot of the same criterion in n: 34.67608.
    EXPECT_NEAR(Compute(3), 34.67608, 0.05);
    // One-sided: the upper relative error row.
    Open(kLognormal, {kPointEstimate, 0, 1, 1});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 24, 27, 85}));
}

TEST_F(ParLnorm, SecondShapeAsARatioStaysWithinTheBoundsOfTheFirst) {
    // Option group 31 stands at the ratio form (its start-up choice), so do the sizes.
    Open(kLognormal, {kPointEstimate, 0, 2, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 23, 50, 108, 4, 5}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Median2 / Median1 (Shapes known)");
    // Shape 1 = 1000 and the ratio 200 give shape 2 = 200000, above the bound 99999 of id 50.
    TypeRowsFromTop({"0.05", "0.1", "1000", "200", "30", "1"});
    ComputeText(4);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Shape 2 / Shape 1 Has To Be Less Than or Equal to 99.999.");
    // A ratio within the bounds: shape 2 = 0.45, n2 = 2 n1. R: uniroot in n1 of
    // pnorm(log(1.1)/SE) - pnorm(log(0.9)/SE) - 0.95, SE = sqrt(0.45^2/(2 n1) + 0.3^2/n1).
    TypeRowsFromTop({"", "", "0.3", "1.5", "", "2"});
    EXPECT_NEAR(Compute(4), 73.68667, 0.15);
}

TEST_F(ParLnorm, IntervalWithTheShapeKnown) {
    Open(kLognormal, {kInterval, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 145, 27, 85}));
    EXPECT_EQ(DIMGLOB.AnalysisTitle.find("Lognormal Distribution. Conf. Interval for "), 0u)
        << DIMGLOB.AnalysisTitle;
    TypeRowsFromTop({"0.95", "0.9", "0.25", "0.3", "30"});
    // R: D = 2 sinh(qnorm(0.975) SE), SE = 0.3 / sqrt(30); uniroot in n of
    // pnorm((log(0.25) - log(D)) / SE) - 0.9: 25.85411.
    EXPECT_NEAR(Compute(4), 25.85411, 0.1);
}

TEST_F(ParLnorm, UnknownShapeIsRefusedOutsideASimulation) {
    Open(kLognormal, {kPointEstimate, 1, 1, 2});
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Not Available.");
    Open(kLognormal, {kInterval, 1, 1, 2});
    EXPECT_EQ(Prompts().back().find("Only Available As Monte Carlo Simulation."), 0u);
}

TEST_F(ParLnorm, TestOfTheMedianOnTheLogScale) {
    Open(kLognormal, {kTest, 0, 1, 2});
    EXPECT_EQ(DIMGLOB.EstimTitle, "Median (Shape known)");
    TypeRowsFromTop({"0.05", "", "1", "1.2", "0.3", "30"});
    // R: d = log(1.2) / (0.3 / sqrt(30)); pnorm(d - qnorm(0.975)) + pnorm(-d - qnorm(0.975)).
    EXPECT_NEAR(Compute(1), 0.9144624, 2e-3);
}

TEST_F(ParLnorm, SimulatedIntervalsInAMonteCarloWindow) {
    // Shape unknown: the rows exist in a Monte Carlo window, with no message.
    OpenMonteCarlo(kLognormal, {kInterval, 1, 1, 2});
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 145, 27, 85}));
    // Shape known, n 20, shape 0.3, relative width 0.27, level 0.95. R: D = 2 sinh(qnorm(0.975)
    // SE), SE = 0.3 / sqrt(20); pnorm((log(0.27) - log(D)) / SE) = 0.6372456; coverage 0.95.
    OpenMonteCarlo(kLognormal, {kInterval, 0, 1, 2});
    TypeSimRows({"0.27", "0.3"});
    TypeAnalysis(0, "20", "", "0.95");
    Run("40000", "11");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 40000));
    EXPECT_NEAR(NarrowerThanW(), 0.6372456, Tolerance(0.6372456, 40000));
}

}  // namespace
