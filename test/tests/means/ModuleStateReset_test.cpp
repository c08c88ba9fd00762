// The means modules' state is reset through the registry: each module registers its reset in its
// Register(), once however often the routes are rebuilt, and one call brings every module back to
// its start.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"

namespace {

int gStandInResets = 0;
void StandInReset() {
    ++gStandInResets;
}

TEST(ModuleStateReset, EveryRegisteredModuleIsResetOnceByOneCall) {
    SELLIST::ResetRoutes();
    TESTSTUD::state().AnovaCheck = 1;
    TESTNOR::state().Mean2Mode = 1;
    TESTBIOEQ::state().SelSdForm = 1;
    TESTS2::state().SdForm = 1;
    // A reset registered twice runs once.
    gStandInResets = 0;
    SELLIST::RegisterReset(&StandInReset);
    SELLIST::RegisterReset(&StandInReset);
    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTSTUD::state().AnovaCheck, 0);
    EXPECT_EQ(TESTNOR::state().Mean2Mode, 0);
    EXPECT_EQ(TESTBIOEQ::state().SelSdForm, 0);
    EXPECT_EQ(TESTS2::state().SdForm, 0);
    EXPECT_EQ(gStandInResets, 1);

    // The routes rebuilt: the landed modules' resets stay, a stand-in's goes.
    SELLIST::ResetRoutes();
    TESTSTUD::state().AnovaCheck = 1;
    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTSTUD::state().AnovaCheck, 0);
    EXPECT_EQ(gStandInResets, 1);
}

}  // namespace
