// Round trips through the exact simultaneous intervals as a user makes them: a size solved at a
// level, typed back as shown, and the level solved from it. The probability of coverage and width
// rises with the level and may peak and fall again where the width binds, so the level is reached
// on either side of the peak; the level the row holds, the one the size was designed at, lies at
// its own root (to the digits of the size shown), and that root is the level given back.

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/MultCompReference.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "ui/frmShiftModel.h"

namespace {

namespace ref = testsupport::multcomp;

constexpr int kControl = 0, kAllPairs = 1, kBest = 2;   // items of "ANOVA, Confidence Intervals"
constexpr int kExact = 0, kBonferroni = 1, kSidak = 2;  // the methods of the choice window

// The analysis of a round trip: window, method, level, probability sought, width, SD, groups (the
// sizes of all groups equal).
struct Trip {
    int item, method;
    const char *level, *probability, *w, *s, *k;
};

// min(P, level) - probability at the level, P the probability of coverage and width at the size
// n of every group, written from the definitions (support/MultCompReference.h): the statistic of
// the window (id 3 with a control, 4 all pairs, 5 the best) below c s/sigma and s/sigma below
// (w/2) / (s c sqrt(2/n)), over the s/sigma density of df k n - k; c Bonferroni's
// t quantile at 1 - (1 - level) / 2m, Sidak's at 1 - (1 - level^(1/m)) / 2 (m the intervals:
// k - 1, or k (k - 1) / 2 of all pairs), or the exact one: the root of the same probability
// without the width at the level.
double ReferenceResidual(const Trip& t, double n, double level) {
    const int k = std::stoi(t.k);
    const double nu = k * n - k, w = std::stod(t.w), s = std::stod(t.s);
    const int id = t.item + 3;
    const int m = t.item == kAllPairs ? k * (k - 1) / 2 : k - 1;
    const boost::math::students_t law(nu);
    double c = 0;
    if (t.method == kBonferroni)
        c = boost::math::quantile(law, 1 - (1 - level) / 2 / m);
    else if (t.method == kSidak)
        c = boost::math::quantile(law, 1 - (1 - std::pow(level, 1.0 / m)) / 2);
    else
        c = ref::CriticalValue(id, k, nu, 1 - level);
    const double upper = (w / 2) / (s * c * std::sqrt(2 / n));
    return std::min(ref::Probability(id, c, k, nu, 1, upper), level) - std::stod(t.probability);
}

// Whether the reference residual changes sign within half a unit of the fifth decimal of the level
// shown: its root shows as that level.
bool ReferenceRootShownAs(const Trip& t, double n, double shown) {
    constexpr double kHalfUnit = 5e-6;
    const double below = ReferenceResidual(t, n, shown - kHalfUnit);
    const double above = ReferenceResidual(t, n, shown + kHalfUnit);
    return (below <= 0) != (above < 0);
}

class MultCompRoundTrip : public ProgramTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }

    // Starts the analysis of the menu item with its rows typed (size 1 at 30, the size of groups
    // 2 to k equal to it).
    static void Start(const Trip& t) {
        StartFromMenu("mnuANOVACI", t.item);
        Accept();
        TypeRows({{0, t.level}, {1, t.probability}, {2, t.w}, {3, t.s}, {4, t.k}, {5, "30"}});
        if (t.item == kControl) TypeInto(6, "1");
    }
    // The text the row shows when computed with the method of the trip (the best has no choice).
    static std::string Solve(const Trip& t, int row) {
        platform::ModalScript script;
        if (t.item != kBest) {
            script.Then([method = t.method](platform::Form&) {
                frmShiftModel& choice = platform::Instance<frmShiftModel>();
                choice.OptDistribution[method].UserClick();
                choice.cmdOK.UserClick();
            });
        }
        return ComputeText(row);
    }
};

// Sizes solved at a level below which the probability sought lies, each in its window and
// method, typed back as shown: the level is the one held, which is its own root to the digits of
// the size (the size shown lies a little off the size's root), on the side of the peak it lies
// on. The level held lay closer to its root than the step the search took to tell the side, and
// the window gave the other root: 0.781, 0.71, 0.94, 0.6, 0.82, 0.76, 0.85, 0.97 (the probability
// sought, where the coverage alone reaches it).
TEST_F(MultCompRoundTrip, ASizeTypedBackGivesTheLevelItWasSolvedAt) {
    const Trip trips[] = {
        {kControl, kBonferroni, "0.96", "0.781", "3.08", "1.07", "4"},
        {kAllPairs, kBonferroni, "0.946", "0.71", "3.75", "2.27", "5"},
        {kControl, kSidak, "0.974", "0.94", "1.67", "0.43", "6"},
        {kAllPairs, kBonferroni, "0.988", "0.6", "3.97", "0.89", "5"},
        {kBest, kExact, "0.962", "0.82", "1.05", "1.54", "3"},
        {kBest, kExact, "0.92", "0.76", "2.29", "2.05", "5"},
        {kControl, kSidak, "0.943", "0.85", "1.78", "0.47", "6"},
        {kControl, kBonferroni, "0.974", "0.97", "1.29", "1.36", "7"},
        {kAllPairs, kSidak, "0.956", "0.92", "2.73", "0.6", "7"},
        {kControl, kExact, "0.96", "0.781", "3.08", "1.07", "4"},
        {kAllPairs, kExact, "0.946", "0.71", "3.75", "2.27", "5"},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(std::to_string(t.item) + " method " + std::to_string(t.method) + " level " +
                     t.level + " probability " + t.probability);
        boxes.Clear();
        Start(t);
        const std::string size = Solve(t, 5);
        ASSERT_NE(size, "-");
        TypeInto(5, size);
        const std::string level = Solve(t, 0);
        EXPECT_EQ(level, t.level) << "size " << size;
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        EXPECT_TRUE(ReferenceRootShownAs(t, std::stod(size), std::stod(t.level))) << size;
    }
}

}  // namespace
