// The open row as a user meets it: analyses started from the menus, rows typed and solved by a
// click on their label; what the window shows and which message it gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "support/ProgramFixture.h"

namespace {

class OpenRowProgram : public ProgramTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        DIMGNRL::ResetMessages();
    }

    // A menu item started in a new Calculation window and its options accepted; a Distribution
    // Parameters problem with its estimated quantity, procedure and number of samples chosen.
    struct Analysis {
        const char* array;
        int index;
        int quantity = -1, procedure = 0, samples = 1;  // Distribution Parameters only
    };
    void Start(const Analysis& a) {
        StartFromMenu(a.array, a.index);
        if (a.quantity >= 0) {
            panel().lstParList.UserSelect(a.quantity);
            panel().optProcedure[a.procedure].UserClick();
            panel().optSamples[a.samples - 1].UserClick();
        }
        Accept();
    }
};

// A value on a bound of 0.99999 is the bound: an analysis whose open row opens at 0.99999 (a
// power beyond it, clipped) solves its other rows at that value instead of refusing it ("Power
// Has To Be Less Than or Equal to 0.99999."), and so does a 0.99999 typed into a row.
TEST_F(OpenRowProgram, AValueOnTheBoundOf099999IsAccepted) {
    const struct {
        Analysis analysis;
        const char* name;
        int row;  // solved at the open row's 0.99999
    } cases[] = {
        {{"mnuANOVA", 1}, "two-way ANOVA: SD of means", 2},
        {{"mnuANOVA", 2}, "three-way ANOVA: SD of means", 2},
        {{"mnuPar", 2, 0, 0, 1}, "exponential, test of location: standard deviation", 3},
        {{"mnuPar", 0, 1, 2, 1}, "normal mean, SD unknown, interval: width", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        Start(c.analysis);
        EXPECT_EQ(Shown(1), "0.99999");
        const std::string solved = ComputeText(c.row);
        EXPECT_NE(solved, "-");
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
    // Typed: a power of 0.99999 for a t test's sample size.
    boxes.Clear();
    Start({"mnuStudent", 0});
    TypeRows({{0, "0.05"}, {1, "0.99999"}, {2, "0"}, {3, "1"}, {4, "1"}});
    EXPECT_NE(ComputeText(5), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
}

// A value is a value whatever its digits: sample sizes whose integer part is 6666, 9999, 66666 or
// 66667 were taken for failure codes and shown as "-". Paired t test, two-sided, level 0.05,
// power 0.8, H0 0; the difference and its SD give these sizes (R: power.t.test(delta = d,
// sd = s, power = 0.8, type = "paired", strict = TRUE, tol = 1e-12)$n).
TEST_F(OpenRowProgram, ASizeWhoseDigitsLookLikeACodeIsShown) {
    const struct {
        const char *difference, *sd;
        const char* shown;  // the root: 6666.102158, 9999.135960, 66666.480831, 66667.814219
    } cases[] = {{"0.03432", "1.00004", "6666.1"},
                 {"0.02802", "1.00001", "9999.1"},
                 {"0.01085", "0.99994", "66666"},
                 {"0.01085", "0.99995", "66668"}};
    Start({"mnuStudent", 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        boxes.Clear();
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, c.difference}, {4, c.sd}});
        EXPECT_EQ(ComputeText(5), c.shown);
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
}

// A size beyond the limit of its row is no sample size, and the message names the limit, not the
// left-tail box: a one-sided t test of H1 0.01 (SD 1, power 0.8) needs 123,652 a group (R:
// power.t.test(delta = 0.01, sd = 1, power = 0.8, alternative = "one.sided")$n = 123651.8).
TEST_F(OpenRowProgram, ASizeBeyondItsLimitSaysSo) {
    StartFromMenu("mnuStudent", 0);
    panel().optTails[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.01"}, {4, "1"}});
    const std::string limit =
        "Sample Size 1 Can't Be Calculated Because It Would Have To Be Greater Than 99999.";
    for (int click = 0; click < 2; ++click) {  // the same message every time
        boxes.Clear();
        EXPECT_EQ(ComputeText(5), "-");
        EXPECT_EQ(Prompts(), std::vector<std::string>{limit});
    }
    // Within the limit, the size (R: the same with delta = 0.02, 30913.46).
    boxes.Clear();
    TypeInto(3, "0.02");
    EXPECT_EQ(ComputeText(5), "30913");
}

// No end of a search interval is shown as a value. Cronbach's alpha with its defaults has no
// effect (both alphas 0.5): its power is the level whatever the sample size, and a sample size
// for any power cannot be found, where the search answered its upper end 99998.
TEST_F(OpenRowProgram, ASizeThePowerDoesNotDependOnIsNotCalculated) {
    Start({"mnuReliab", 1});
    const std::string flat =
        "Sample Size 1 Can't Be Calculated Because Power Does Not Depend on It.";
    for (const char* power : {"", "0.8"}) {  // the power computed at the defaults, then 0.8
        SCOPED_TRACE(power);
        boxes.Clear();
        if (*power) TypeInto(1, power);
        EXPECT_EQ(ComputeText(7), "-");
        EXPECT_EQ(Prompts(), std::vector<std::string>{flat});
    }
}

// A row with a root gives it, in a program started afresh. The conditional power of normal means
// (Design projection, two-sided) is capped at 0.99999 everywhere but within some units of the
// observed difference held, in an interval of 99999 either side: its crossing lies in a stretch
// a grid over the interval steps across, and on the side of H0 the H1 row held it does not move.
// R: B-value power pnorm((m - z) / s) + pnorm((-z - m) / s), m = t (obs - H0) / se + (1 - t)
// (H1 - H0) / se, se = 0.3 sqrt(2 / 30), t = 0.3, s = sqrt(1 - t), uniroot. The exponential
// MLE tests: R with the event probability of uniform accrual over 2 of 5 years, 30 a group, the
// Hazard Ratio test's variance under H0 at the pooled hazard.
TEST_F(OpenRowProgram, ARowWithARootGivesIt) {
    const struct {
        const char* name;
        Analysis analysis;
        std::vector<std::pair<int, std::string>> rows;
        int open;
        const char* shown;
    } cases[] = {
        // uniroot: -0.50191202; the predictive power at the Design drift is the conditional one.
        {"conditional power: observed difference",
         {"mnuGrpSeqNorm", 1},
         {{0, "0.001"}, {2, "-0.25"}, {1, "0.8"}},
         6,
         "-0.50191"},
        {"predictive power: observed difference",
         {"mnuGrpSeqNorm", 2},
         {{0, "0.001"}, {2, "-0.25"}, {1, "0.8"}},
         6,
         "-0.50191"},
        // The roots -0.19394023 and -1.20605977: the one nearer the 0 held.
        {"conditional power 0.5: observed difference",
         {"mnuGrpSeqNorm", 1},
         {{1, "0.5"}},
         6,
         "-0.19394"},
        // -2.8436766 (the power 0.79902 at -2.844); 0.3 held, above H0, where it is 0.99999.
        {"conditional power: H1 difference",
         {"mnuGrpSeqNorm", 1},
         {{0, "0.001"}, {2, "-2.3"}, {1, "0.8"}},
         3,
         "-2.8437"},
        {"predictive power: H1 difference",
         {"mnuGrpSeqNorm", 2},
         {{0, "0.001"}, {2, "-2.3"}, {1, "0.8"}},
         3,
         "-2.8437"},
        // Hazard Difference test (Lachin - Foulkes), H1 ratio 1.2: 0.010061076 (the power 0.917 at
        // a median of 0.002, 0.052 at 0.2).
        {"hazard difference: H1 median 1",
         {"mnuExpML", 0},
         {{0, "0.05"}, {1, "0.8"}, {2, "0.05"}},
         3,
         "0.01006"},
        // Hazard Ratio test (George - Desu), H0 ratio 1.3, H1 1.2 held: 0.4393044 below H0 (and
        // 4.6598029 above it).
        {"hazard ratio: H1 ratio",
         {"mnuExpML", 1},
         {{0, "0.001"}, {1, "0.8"}, {2, "1.3"}, {4, "1.2"}},
         4,
         "0.4393"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        boxes.Clear();
        Start(c.analysis);
        TypeRows(c.rows);
        EXPECT_EQ(ComputeText(c.open), c.shown);
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
}

// Fisher's exact test (H1 proportions 0.5 and 0.8, 30 a group) computes its power exactly up to
// 1000 a group, and its power grows with the level by whole tables, at the levels they attain. A
// level is the smallest that reaches the power, shown on the side of its step that reaches it; a
// size is the smallest whole size whose exact power reaches it. R: the power at level L the sum
// over the totals m of dbinom(x, 30, 0.5) dbinom(m - x, 30, 0.8) over x with phyper(x, 30, 30, m)
// <= L (two-sided: each tail at L / 2), the attained levels phyper(x, 30, 30, m).
TEST_F(OpenRowProgram, ALevelOrSizeOnAStepReachesItsTarget) {
    const struct {
        const char* name;
        bool oneSided;
        std::vector<std::pair<int, std::string>> rows;
        int open;
        const char* shown;
        const char* powerBack;  // the power the value typed back gives ("": not asked)
    } cases[] = {
        // The smallest attained level with a power of 0.5 or more: 0.01458912504 (power 0.521147,
        // 0.495222 on the step below).
        {"one-sided level for 0.5", true, {{1, "0.5"}}, 0, "0.01459", ""},
        // Two-sided: 0.02917825009.
        {"two-sided level for 0.5", false, {{1, "0.5"}}, 0, "0.02918", ""},
        // The defaults: the power 0.59644 at 0.05 (R 0.5964425) steps up at 0.04702232595, below
        // which it is 0.5772271: 0.04702 would give that back.
        {"two-sided level at the defaults", false, {}, 0, "0.04703", "0.59644"},
        // One-sided 0.01, power 0.8: the exact power 0.75352 at 50 (R 0.7535242), 0.8029008 at
        // 55, the first size that reaches 0.8 (the arc sine gave 0.82204 at 51).
        {"one-sided size for 0.8", true, {{0, "0.01"}, {1, "0.8"}}, 4, "55", "0.8029"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        boxes.Clear();
        StartFromMenu("mnuTest", 100);
        if (c.oneSided) panel().optTails[0].UserClick();
        Accept();
        TypeRows(c.rows);
        EXPECT_EQ(ComputeText(c.open), c.shown);
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        if (*c.powerBack) {
            EXPECT_EQ(ComputeText(1), c.powerBack);
        }
    }
}

}  // namespace
