// The Wilcoxon-Mann-Whitney test: its set-up (shared with the two-sample Kolmogorov-Smirnov and
// runs tests).

#include <gtest/gtest.h>

#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"

namespace {

using WilcoxonMannWhitney = NonparametricTest;

// Whatever the panel held, the set-up leaves two samples, no two one-sided tests (an equivalence
// falls back to two-sided) and the form of the second size as the one option group.
TEST_F(WilcoxonMannWhitney, SetupLeavesTwoSamplesAndNoEquivalence) {
    struct Case {
        int samples, tails, wantTails;
    };
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 2}, {2, 3, 2}};
    for (const Case& c : cases) {
        TESTMW::IsContinuous = false;
        panel().optTails[c.tails - 1].SetValue(true);
        StartTest(41, c.samples, c.tails);
        EXPECT_EQ(DIMGLOB.NoOfSamples, 2) << c.samples << " " << c.tails;
        EXPECT_EQ(DIMGLOB.NoOfTails, c.wantTails) << c.samples << " " << c.tails;
        EXPECT_EQ(GroupIds(), std::vector<int>{2});
        EXPECT_FALSE(panel().optTails[2].Enabled());
        EXPECT_TRUE(TESTMW::IsContinuous);
    }
}

}  // namespace
