// Rows solved as a user solves them (a click on the row's label in a window started afresh) whose
// answer lies at or beyond an end of what the row may hold: the window says so, and a value it
// shows is one it takes back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace {

class SolvedRowBounds : public ProgramTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
    static int RowOf(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == label) return r;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    std::string LastPrompt() const { return Prompts().empty() ? "" : Prompts().back(); }
};

// Multiple Comparisons > ANOVA, Confidence Intervals, Comparison With a Control at its defaults:
// the probability of coverage and width is the level, 0.95, at every count of levels from 2 to 10
// (the width binds nowhere). No count gives 0.8 or 0.97; the count typed back from a solved
// probability is found again.
TEST_F(SolvedRowBounds, LevelsOfIntervalsThatNoCountGivesHaveNoValue) {
    const auto solveLevels = [&](const char* probability) {
        Restart();
        StartFromMenu("mnuANOVACI", 0);
        Accept();
        TypeInto(1, probability);
        platform::ModalScript script;
        script.Then([](platform::Form&) {
            frmShiftModel& choice = platform::Instance<frmShiftModel>();
            choice.OptDistribution[0].UserClick();
            choice.cmdOK.UserClick();
        });
        return ComputeText(4);
    };
    for (const char* probability : {"0.8", "0.97"}) {
        EXPECT_EQ(solveLevels(probability), "-") << probability;
        EXPECT_NE(LastPrompt().find("Can't Be Calculated"), std::string::npos)
            << probability << ": " << LastPrompt();
    }
    // The probability the window gives, sought again: the top count still shows it.
    EXPECT_EQ(solveLevels("0.95"), "10");
}

// Normal Distribution > mean (std.dev. known) > Test > 2 samples, two-sided, level 0.1, power
// 0.5: the power at a second size of 3 (the smallest a group may have, a ratio of 0.1 at 30)
// still exceeds 0.5 (R: z <- 0.3/(0.3*sqrt(1/30 + 1/3)); pnorm(z - qnorm(0.95)) +
// pnorm(-z - qnorm(0.95)) = 0.50312), so no ratio the window takes gives it: the row says it
// would have to lie below 0.1, where 0.09896 was shown and then refused when the power was solved.
TEST_F(SolvedRowBounds, SizeRatioBelowTheSmallestGroupHasNoValue) {
    Restart();
    main().mnuFile[0].UserClick();
    main().Menu("mnuPar", 0).UserClick();
    panel().lstParList.UserSelect(0);
    panel().optProcedure[0].UserClick();
    panel().optSamples[1].UserClick();
    Accept();
    TypeRows({{0, "0.1"}, {1, "0.5"}});
    const int ratio = RowOf("Sample Size 2 / Sample Size 1");
    EXPECT_EQ(ComputeText(ratio), "-");
    EXPECT_EQ(LastPrompt(),
              "Sample Size 2 / Sample Size 1 Can't Be Calculated Because It Would Have To Be Less "
              "Than 0.1: a Group Would Be Smaller Than 3.");
    TypeInto(ratio, "0.1");
    EXPECT_NEAR(Compute(1), 0.50312, 5e-5);
    // A power the smallest ratio reaches gives a ratio the window takes back.
    TypeRows({{1, "0.55"}, {ratio, "1"}});
    const double solved = Compute(ratio);
    EXPECT_GE(solved, 0.1);
    EXPECT_NEAR(Compute(1), 0.55, 5e-5);
}

// Life Table test > Gamma distribution, two-sided, level 0.05, power 0.8, H1: Scale 1 2.65: the
// power rises from the null ratio 1 on either side up to a peak, and reaches 0.8 at 0.43939 below
// it and 2.6252 above it. A ratio held above 1 (1.2, as 2.62 and 4) is solved on its side.
TEST_F(SolvedRowBounds, LifeTableScaleRatioIsSolvedOnTheSideHeld) {
    for (const char* held : {"1.2", "2.62", "4", "0.9", "0.3"}) {
        Restart();
        StartFromMenu("mnuLifeTable", 2);
        Accept();
        TypeRows({{0, "0.05"}, {1, "0.8"}, {RowOf("H1: Scale 1"), "2.65"}});
        const int ratio = RowOf("H1: Scale 2 / Scale 1");
        TypeInto(ratio, held);
        const std::string expected = std::stod(held) > 1 ? "2.6252" : "0.43939";
        EXPECT_EQ(ComputeText(ratio), expected) << held;
        // Typed back, each gives the power it was solved for.
        EXPECT_NEAR(Compute(1), 0.8, 5e-5) << held;
    }
}

// Counts that a window's grid fixes (the treatments of a general crossover design, the A-factor
// levels of repeated measures, the groups of the Cochran-Armitage test) are not searched: the
// value held is checked. The power does move with them (general crossover: 0.96669 at 4
// treatments, 0.85007 at 10), so a count that does not give the power has no value, and the window
// does not say the power does not depend on it; the count at its upper limit, 10, is checked as 9
// is.
TEST_F(SolvedRowBounds, CountsTheGridFixesAreCheckedAtTheirValue) {
    const struct {
        const char* menu;
        int index;
        const char* row;
    } windows[] = {{"mnuGenXO", 0, "Number of Treatments"},
                   {"mnuANOVAREP", 1, "No of A-factor Levels"},
                   {"mnuTest", 130, "No of Groups"}};
    for (const auto& w : windows) {
        for (const char* count : {"9", "10"}) {
            Restart();
            StartFromMenu(w.menu, w.index);
            Accept();
            const int row = RowOf(w.row);
            TypeInto(row, count);
            ComputeText(1);
            boxes.Clear();
            EXPECT_EQ(std::lround(Compute(row)), std::stoi(count)) << w.row << " " << count;
            EXPECT_TRUE(Prompts().empty()) << w.row << " " << count << ": " << LastPrompt();
        }
    }
    Restart();
    StartFromMenu("mnuGenXO", 0);
    Accept();
    const int row = RowOf("Number of Treatments");
    TypeInto(row, "10");
    const std::string atTen = ComputeText(1);
    TypeInto(row, "6");
    EXPECT_EQ(ComputeText(row), "-");
    EXPECT_EQ(LastPrompt().find("Does Not Depend"), std::string::npos) << LastPrompt();
    EXPECT_NE(atTen, ComputeText(1));
}

// Exponential Survival (MLE) > Hazard Difference test, one-sided, Reject in Left Tail, as it
// opens (power 0.01085 at a size ratio of 1): the power falls from a ratio of 1 to a valley near
// 1.5 and rises again (0.01083 at 2, 0.01088 at 2.5), crossing 0.01085 near 2.2, the root nearest
// the ratio held at 2.5. It moves by 5e-5 only across the grid's bracket of that crossing, and
// the window said the ratio would have to exceed 9999.
TEST_F(SolvedRowBounds, SizeRatioWhosePowerMovesLittleFindsItsCrossing) {
    Restart();
    main().mnuFile[0].UserClick();
    main().Menu("mnuExpML", 0).UserClick();
    panel().optTails[0].UserClick();
    panel().chkLeftTail.UserClick();
    Accept();
    const int ratio = RowOf("Sample Size 2 / Sample Size 1");
    const std::string power = Shown(1);
    TypeInto(ratio, "2.5");
    const double solved = Compute(ratio);
    EXPECT_TRUE(Prompts().empty()) << LastPrompt();
    EXPECT_GT(solved, 2.0);
    EXPECT_LT(solved, 2.5);
    // Typed back as shown, the ratio gives the power it was solved for.
    EXPECT_EQ(ComputeText(1), power);
}

}  // namespace
