// Round trips through the exact simultaneous intervals as a user makes them: a size solved at a
// level, typed back as shown, and the level solved from it. The probability of coverage and width
// rises with the level and may peak and fall again where the width binds, so the level is reached
// on either side of the peak; the level the row holds, the one the size was designed at, lies at
// its own root (to the digits of the size shown), and that root is the level given back. A Table
// or Graph of the level gives at each point what a Calculation of it with the window's level gives.

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/MultCompReference.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/MultCompSeriesFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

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
// n of group 1 and ratio n of the others, written from the definitions
// (support/MultCompReference.h): the statistic of the window (id 3 with a control, 4 all pairs, 5
// the best) below c s/sigma and s/sigma below (w/2) / (s c sqrt(1/n + 1/(ratio n))), over the
// s/sigma density of df (k - 1) ratio n + n - k; c Bonferroni's t quantile at
// 1 - (1 - level) / 2m, Sidak's at 1 - (1 - level^(1/m)) / 2 (m the intervals: k - 1, or
// k (k - 1) / 2 of all pairs), or the exact one: the root of the same probability without the
// width at the level.
double ReferenceResidual(const Trip& t, double n, double level, double ratio = 1) {
    const int k = std::stoi(t.k);
    const double n2 = ratio * n, nu = (k - 1) * n2 + n - k, w = std::stod(t.w), s = std::stod(t.s);
    const int id = t.item + 3;
    const int m = t.item == kAllPairs ? k * (k - 1) / 2 : k - 1;
    const boost::math::students_t law(nu);
    double c = 0;
    if (t.method == kBonferroni)
        c = boost::math::quantile(law, 1 - (1 - level) / 2 / m);
    else if (t.method == kSidak)
        c = boost::math::quantile(law, 1 - (1 - std::pow(level, 1.0 / m)) / 2);
    else
        c = ref::CriticalValue(id, k, nu, 1 - level, ratio);
    const double upper = (w / 2) / (s * c * std::sqrt(1 / n + 1 / n2));
    return std::min(ref::Probability(id, c, k, nu, ratio, upper), level) - std::stod(t.probability);
}

// Whether the reference residual changes sign within half a unit of the fifth decimal of the level
// shown: its root shows as that level.
bool ReferenceRootShownAs(const Trip& t, double n, double shown, double ratio = 1) {
    constexpr double kHalfUnit = 5e-6;
    const double below = ReferenceResidual(t, n, shown - kHalfUnit, ratio);
    const double above = ReferenceResidual(t, n, shown + kHalfUnit, ratio);
    return (below <= 0) != (above < 0);
}

// The method of the choice window picked when it shows (none for the best).
void PickMethod(platform::ModalScript& script, int item, int method) {
    if (item == kBest) return;
    script.Then([method](platform::Form&) {
        frmShiftModel& choice = platform::Instance<frmShiftModel>();
        choice.OptDistribution[method].UserClick();
        choice.cmdOK.UserClick();
    });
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
        PickMethod(script, t.item, t.method);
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

// Sizes solved for a probability that shows as the level (the windows' defaults: the probability
// sought at the level is sought to its digits, the level less half a unit of its fifth decimal),
// typed back as shown: the level. The probability is so flat in the size there that the nearer
// digits fell short of the target, and the probability then peaks below it over every level: the
// level said "Can't Be Calculated." (9.7264 for all pairs with Bonferroni at the defaults, 2.7214,
// 63.349, 41.581, 8.2478, 2.5376, 16.8). The size is shown where the probability reaches the
// target: by the reference, at the size shown the probability at the level reaches the level less
// half a unit, a unit of the last digit lower it does not.
TEST_F(MultCompRoundTrip, ASizeShownAtTheLevelTypedBackGivesTheLevel) {
    const Trip trips[] = {
        {kAllPairs, kBonferroni, "0.95", "0.95", "1", "0.3", "5"},
        {kAllPairs, kSidak, "0.906", "0.906", "4", "0.5", "6"},
        {kAllPairs, kSidak, "0.936", "0.936", "2.31", "2.3", "4"},
        {kControl, kBonferroni, "0.906", "0.906", "1.66", "1.5", "5"},
        {kControl, kBonferroni, "0.908", "0.908", "1.75", "0.59", "7"},
        {kAllPairs, kSidak, "0.906", "0.906", "3", "0.35", "7"},
        {kControl, kBonferroni, "0.968", "0.968", "3.2", "1.39", "7"},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(std::to_string(t.item) + " method " + std::to_string(t.method) + " level " +
                     t.level);
        boxes.Clear();
        Start(t);
        const std::string size = Solve(t, 5);
        ASSERT_NE(size, "-");
        const double n = std::stod(size), level = std::stod(t.level);
        const std::string mask = DIMGNRL::ValueFormat(n);
        const double unit = std::pow(10.0, -static_cast<double>(mask.size() - mask.find('.') - 1));
        EXPECT_GE(ReferenceResidual(t, n, level), -5e-6) << size;
        EXPECT_LT(ReferenceResidual(t, n - unit, level), -5e-6) << size;
        TypeInto(5, size);
        EXPECT_EQ(Solve(t, 0), t.level) << "size " << size;
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    }
    // The size of groups 2 to k as a multiple of group 1 (30) with a control, at the defaults
    // with Bonferroni: its root 0.1625548 showed as 0.16255, now 0.16256, where the probability
    // rises with the level from 0.95 and reaches it at its root, 0.95001.
    const Trip t{kControl, kBonferroni, "0.95", "0.95", "1", "0.3", "5"};
    boxes.Clear();
    Start(t);
    ASSERT_EQ(Label(6), "Sample Size k / Sample Size 1");
    const std::string ratio = Solve(t, 6);
    ASSERT_NE(ratio, "-");
    const double r = std::stod(ratio);
    EXPECT_GE(ReferenceResidual(t, 30, 0.95, r), -5e-6) << ratio;
    EXPECT_LT(ReferenceResidual(t, 30, 0.95, r - 1e-5), -5e-6) << ratio;
    TypeInto(6, ratio);
    const std::string level = Solve(t, 0);
    EXPECT_EQ(level, "0.95001") << "ratio " << ratio;
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    EXPECT_TRUE(ReferenceRootShownAs(t, 30, platform::Val(level), r)) << level;
}

// A Table or Graph of the level over the size, a curve for each probability, with the level the
// window holds (0.95 as it opens): each point the root a Calculation of it with that level gives,
// on the side of the probability's peak where 0.95 lies, or none where a Calculation has none;
// every root the reference's (ReferenceResidual) to the digits shown. The range run up from its
// first point, from the one after it and down: each point took the side of the one before, and
// the cells read, with a control (Bonferroni, width 3.08, SD 1.07, 4 groups), 0.7 at 6 from 5 up
// and 0.89112 from 6 up, 0.7 at 10 and 11 from 11 down where the others read 0.98699 and 0.99204;
// with the best (the window's rows, probability 0.8) 0.94852 at 5 from 5 up, 0.8 from 4 up.
class MultCompLevelSeries : public IntervalSeriesTest {
  protected:
    // The level a Calculation window gives with the rows of the trip, the size n and the window's
    // level 0.95 typed (a new window starts from the rows of the last).
    static std::string CalculatedLevel(const Trip& t, const std::string& n) {
        main().mnuFile[0].UserClick();
        main().Menu("mnuANOVACI", t.item).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        frmCalc& w = *frmCalc::Current();
        const std::vector<std::pair<int, std::string>> rows = {
            {0, "0.95"}, {1, t.probability}, {2, t.w}, {3, t.s}, {4, t.k}, {5, n}};
        for (const auto& [row, text] : rows) Type(w.txtParValue[row], text);
        if (t.item == kControl) Type(w.txtParValue[6], "1");
        platform::ModalScript script;
        PickMethod(script, t.item, t.method);
        w.cmdParLabel[0].UserClick();
        return w.txtParValue[0].Text();
    }
};

TEST_F(MultCompLevelSeries, EveryPointIsItsCalculationWithTheLevelHeld) {
    const struct {
        Trip t;  // the probability: the curves
        const char* size;
        int lo, hi;
    } series[] = {
        {{kControl, kBonferroni, "0.95", "0.7 0.8 0.9", "3.08", "1.07", "4"},
         "Sample Size 1",
         5,
         11},
        {{kBest, kExact, "0.95", "0.8", "1", "0.3", "5"}, "Sample Size per Group", 4, 8},
    };
    for (const auto& [trip, size, lo, hi] : series) {
        // The level the windows hold: that of a Calculation window computed with it, whose rows
        // the series' windows start from.
        main().mnuFile[0].UserClick();
        main().Menu("mnuANOVACI", trip.item).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Type(frmCalc::Current()->txtParValue[0], "0.95");
        {
            platform::ModalScript script;
            PickMethod(script, trip.item, trip.method);
            frmCalc::Current()->cmdParLabel[1].UserClick();
        }
        std::vector<std::string> curves;
        for (std::string rest = trip.probability; !rest.empty();) {
            const size_t blank = rest.find(' ');
            curves.push_back(rest.substr(0, blank));
            rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
        }
        // The series first, each in a new window holding the level 0.95 (a new window starts
        // from the rows of the last): cells[(graph, start)][n][curve].
        std::map<std::pair<bool, int>, std::map<int, std::vector<double>>> cells;
        for (const bool graph : {false, true}) {
            for (const int start : {lo, lo + 1, hi}) {
                const int step = start == hi ? -1 : 1, end = start == hi ? lo : hi;
                SetUpSeries({trip.item,
                             "Confidence Level",
                             size,
                             std::to_string(start).c_str(),
                             std::to_string(end).c_str(),
                             std::to_string(step).c_str(),
                             "Prob (Coverage and Width < w)",
                             trip.probability,
                             {{"Width of Interval (w)", trip.w},
                              {"Standard Deviation", trip.s},
                              {"No of A-factor Levels", trip.k}},
                             graph});
                platform::ModalScript script;
                PickMethod(script, trip.item, trip.method);
                OK();
                ASSERT_TRUE(DIMGLOB.ResultValid);
                ASSERT_EQ(DIMGLOB.ParValueText[DIMGLOB.ParId[0]], "0.95");
                for (int k = 1, n = start; k <= (end - start) * step + 1; ++k, n += step)
                    for (size_t c = 0; c < curves.size(); ++c)
                        cells[{graph, start}][n].push_back(Y(k, static_cast<int>(c) + 1));
            }
        }
        // Then the Calculation of every point, and each cell against it.
        for (int n = lo; n <= hi; ++n) {
            for (size_t c = 0; c < curves.size(); ++c) {
                Trip point = trip;
                point.probability = curves[c].c_str();
                const std::string shown = CalculatedLevel(point, std::to_string(n));
                SCOPED_TRACE("size " + std::to_string(n) + " probability " + curves[c] +
                             " Calculation " + shown);
                if (shown != "-") {
                    EXPECT_TRUE(ReferenceRootShownAs(point, n, std::stod(shown)));
                }
                for (const auto& [run, points] : cells) {
                    if (!points.count(n)) continue;  // before the range's start
                    const double y = points.at(n)[c];
                    const std::string what = std::string(run.first ? "Graph" : "Table") + " from " +
                                             std::to_string(run.second);
                    if (shown == "-") {
                        EXPECT_GE(y, 99999) << what;
                    } else {
                        EXPECT_NEAR(y, std::stod(shown), 5e-6) << what;
                    }
                }
            }
        }
    }
}

}  // namespace
