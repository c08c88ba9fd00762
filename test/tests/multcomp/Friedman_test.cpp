// Friedman's test as the simulation draws and tests it: the statistic of blocks fed through a
// scripted generator against R's friedman.test, the two-treatment form, the limits of the counts
// and an analysis without blocks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "support/RandomScript.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "tests/multcomp/TESTMULTCOMP_Friedman.h"

namespace {

// The uniforms whose normal deviates sqrt(-2 ln(U1 + 1e-10)) cos(2 pi U2) are x / 4 for each
// (positive) x of the blocks, row by row: U2 = 0 and U1 = exp(-(x / 4)^2 / 2). The ranks within a
// block are those of the data.
std::vector<float> UniformsOf(const std::vector<std::vector<double>>& blocks) {
    std::vector<float> u;
    for (const auto& block : blocks)
        for (double x : block) {
            u.push_back(static_cast<float>(std::exp(-(x / 4) * (x / 4) / 2)));
            u.push_back(0.0f);
        }
    return u;
}

// Six blocks of four treatments in two halves of three.
const std::vector<std::vector<double>> kFirstBlocks{
    {3.1, 2.4, 5.0, 1.2}, {0.7, 1.9, 2.2, 2.8}, {4.4, 3.3, 6.1, 2.0}};
const std::vector<std::vector<double>> kSecondBlocks{
    {1.5, 0.4, 2.6, 0.9}, {2.2, 3.6, 3.9, 1.1}, {0.3, 1.2, 0.8, 2.5}};
// A study of two analyses (the first half, then the second) and a study of the second half.
std::vector<float> TwoStudies() {
    std::vector<float> u = UniformsOf(kFirstBlocks), more = UniformsOf(kSecondBlocks);
    u.insert(u.end(), more.begin(), more.end());
    u.insert(u.end(), more.begin(), more.end());
    return u;
}

// Treatment means (row 1) and an identity covariance factor for k treatments.
numerics::Matrix MeansOf(const std::vector<double>& mu) {
    const int k = static_cast<int>(mu.size());
    numerics::Matrix means(1, k);
    for (int i = 1; i <= k; ++i) means(1, i) = mu[static_cast<size_t>(i - 1)];
    TESTMULTCOMP::state().CholFactor.Redim(k, k);
    for (int i = 1; i <= k; ++i) TESTMULTCOMP::state().CholFactor(i, i) = 1;
    return means;
}

class FriedmanSimulation : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetModuleStates();
    }
    void TearDown() override { SELLIST::ResetModuleStates(); }
};

TEST_F(FriedmanSimulation, StatisticsOfScriptedBlocksMatchFriedmanTest) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> blocks;
        double statistic;  // R: friedman.test(matrix(blocks, byrow = TRUE))
        double p;
    };
    const Case cases[] = {
        {"six blocks of four",
         {{3.1, 2.4, 5.0, 1.2},
          {0.7, 1.9, 2.2, 2.8},
          {4.4, 3.3, 6.1, 2.0},
          {1.5, 0.4, 2.6, 0.9},
          {2.2, 3.6, 3.9, 1.1},
          {0.3, 1.2, 0.8, 2.5}},
         4.8,
         0.1870417489},
        // k = 2: (R1 - R2)^2 / b = (8 - 7)^2 / 5.
        {"five blocks of two",
         {{3.1, 2.4}, {0.7, 1.9}, {4.4, 3.3}, {1.5, 0.4}, {2.2, 3.6}},
         0.2,
         0.654720846},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int k = static_cast<int>(c.blocks[0].size());
        numerics::Matrix means = MeansOf(std::vector<double>(static_cast<size_t>(k), 0.0));
        testsupport::ScriptedUniforms script(UniformsOf(c.blocks));
        int b = static_cast<int>(c.blocks.size());
        double s = TESTMULTCOMP::SimDrawFriedman(b, means);
        EXPECT_EQ(script.Count(), static_cast<size_t>(2 * b * k));  // each block drawn once
        EXPECT_NEAR(s, c.statistic, 1e-5);
        int groups = k;
        double p = 0;
        TESTMULTCOMP::SimTestFriedman(groups, s, p);
        EXPECT_NEAR(p, c.p, 1e-4);
        // The last block stays in the sample buffer.
        ASSERT_EQ(DIMGLOB.RandBuf.size(), static_cast<size_t>(k) + 1);
        EXPECT_NEAR(DIMGLOB.RandBuf[1], c.blocks.back()[0] / 4, 1e-5);
    }
}

TEST_F(FriedmanSimulation, ALaterAnalysisJudgesAllBlocksOfTheStudy) {
    // The six blocks of four above, three added at each of two analyses of one study; a second
    // study starts anew. R: friedman.test(m[1:3, ]) = 3.4, friedman.test(m) = 4.8 (all six
    // blocks; the three added alone, m[4:6, ], give 1.8).
    numerics::Matrix means = MeansOf({0, 0, 0, 0});
    testsupport::ScriptedUniforms script(TwoStudies());
    int b = 3;
    DIMGLOB.SimCallNo = 1;
    EXPECT_NEAR(TESTMULTCOMP::SimDrawFriedman(b, means), 3.4, 1e-5);
    DIMGLOB.SimCallNo = 2;
    EXPECT_NEAR(TESTMULTCOMP::SimDrawFriedman(b, means), 4.8, 1e-5);
    // The next study's first analysis: its own three blocks only.
    DIMGLOB.SimCallNo = 1;
    EXPECT_NEAR(TESTMULTCOMP::SimDrawFriedman(b, means), 1.8, 1e-5);
}

// The draw as a function of its arguments: the caller's factor, rank sums and block buffer, the
// study's first analysis told by `restart`; the module's own sums are not touched. The blocks and
// R values as above.
TEST_F(FriedmanSimulation, BlocksAddToTheRankSumsTheCallerHolds) {
    testsupport::ScriptedUniforms script(TwoStudies());
    numerics::Matrix factor(4, 4), means(1, 4);
    for (int i = 1; i <= 4; ++i) factor(i, i) = 1;
    TESTMULTCOMP::FriedmanSums sums;
    std::vector<double> block;
    const struct {
        bool restart;
        long blocks;
        double statistic;
    } analyses[] = {{true, 3, 3.4}, {false, 6, 4.8}, {true, 3, 1.8}};
    for (const auto& a : analyses) {
        EXPECT_NEAR(TESTMULTCOMP::AddFriedmanBlocks(3, factor, means, a.restart, sums, block),
                    a.statistic, 1e-5);
        EXPECT_EQ(sums.blocks, a.blocks);
    }
    ASSERT_EQ(block.size(), 5u);
    EXPECT_NEAR(block[1], kSecondBlocks.back()[0] / 4, 1e-5);
    EXPECT_EQ(TESTMULTCOMP::state().friedman.blocks, 0);
}

TEST_F(FriedmanSimulation, ATreatmentFarAboveTheOthersAlwaysRanksLast) {
    // Treatment 2 far above treatment 1: rank sums b and 2b, so S = (b - 2b)^2 / b = b; with
    // 20000 blocks, 3 b (k + 1) = 180000 is far beyond 16 bits.
    numerics::Matrix means = MeansOf({0, 100});
    testsupport::ScriptedUniforms script(testsupport::kScript);
    for (int blocks : {7, 20000}) {
        SCOPED_TRACE(blocks);
        int b = blocks;
        const double s = TESTMULTCOMP::SimDrawFriedman(b, means);
        EXPECT_NEAR(s, blocks, 1e-6 * blocks);
    }
}

TEST_F(FriedmanSimulation, NoBlocksOrOneTreatmentNeverReject) {
    numerics::Matrix means = MeansOf({0, 0.5, 1});
    testsupport::ScriptedUniforms script(testsupport::kScript);
    // An analysis that adds no blocks: no statistic, p = 1, nothing drawn.
    int none = 0;
    double s = TESTMULTCOMP::SimDrawFriedman(none, means);
    EXPECT_EQ(script.Count(), 0u);
    int k = 3;
    double p = 0;
    TESTMULTCOMP::SimTestFriedman(k, s, p);
    EXPECT_EQ(p, 1.0);
    // One treatment: p = 1 whatever the statistic.
    int one = 1;
    double large = 50;
    TESTMULTCOMP::SimTestFriedman(one, large, p);
    EXPECT_EQ(p, 1.0);
    // A covariance factor that does not fit the treatments draws nothing either.
    TESTMULTCOMP::state().CholFactor.Redim(2, 2);
    int b = 10;
    EXPECT_EQ(TESTMULTCOMP::SimDrawFriedman(b, means), 0.0);
    EXPECT_EQ(script.Count(), 0u);
}

}  // namespace
