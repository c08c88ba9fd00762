// Rows solved as a user solves them (a click on the row's label in a window started afresh) whose
// answer lies at or beyond an end of what the row may hold: the window says so, and a value it
// shows is one it takes back.

#include <gtest/gtest.h>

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

}  // namespace
