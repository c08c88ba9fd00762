// What the survival tests keep between roles comes back to its start through the registry alone:
// each module's State joins it at its first use.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/survival/TESTCOX.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLIFETABLEWEIB.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKNONINF.h"
#include "tests/survival/TESTLOGRANKNONPARAM.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

namespace {

// Gives each module's state a value unlike its start, makes one reset call and compares with the
// starts. A value written equal to the start would let its check pass with no reset at all.
TEST(SurvivalModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTCOX::state().EventsGiven = 1;
    TESTLIFETABLE::state().IntervalEnds = {0, 1, 2};
    TESTLIFETABLEPWEXP::state().Hazard1 = {0, 0.5};
    // The start here is 2, so 0 counts as a changed value.
    TESTLIFETABLEWEIB::state().ScaleRel = 0;
    TESTLOGRANK::state().ParamKind = 2;
    TESTLOGRANK::state().SimCumEvents = 40;
    TESTLOGRANKNONINF::state().SizeKind = 1;
    TESTLOGRANKNONPARAM::state().Method = 2;
    TESTLOGRANKPWEXP::state().HazardRel = 1;
    TESTLOGRANKSTRAT::state().RowOffset = 3;
    TESTLOGRANKSTRAT::state().StrataTable.resize(2);
    TESTLOGRANKWEIB::state().MediansMode = 1;

    // No module is named in this call, so a state the registry doesn't hold would keep its written
    // value and fail below.
    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTCOX::state().EventsGiven, 0);
    EXPECT_TRUE(TESTLIFETABLE::state().IntervalEnds.empty());
    EXPECT_TRUE(TESTLIFETABLEPWEXP::state().Hazard1.empty());
    // Starts of 2 here and 1 for Method mean that merely zeroing the fields would not pass.
    EXPECT_EQ(TESTLIFETABLEWEIB::state().ScaleRel, 2);
    EXPECT_EQ(TESTLOGRANK::state().ParamKind, 0);
    EXPECT_EQ(TESTLOGRANK::state().SimCumEvents, 0);
    EXPECT_EQ(TESTLOGRANKNONINF::state().SizeKind, 0);
    EXPECT_EQ(TESTLOGRANKNONPARAM::state().Method, 1);
    EXPECT_EQ(TESTLOGRANKPWEXP::state().HazardRel, 0);
    EXPECT_EQ(TESTLOGRANKSTRAT::state().RowOffset, 0);
    // Resized to 2 through state(), checked through Strata().
    EXPECT_TRUE(TESTLOGRANKSTRAT::Strata().empty());
    EXPECT_EQ(TESTLOGRANKWEIB::state().MediansMode, 0);
}

}  // namespace
