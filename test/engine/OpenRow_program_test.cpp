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

}  // namespace
