// The means modules' state is reset through the registry: each module's State joins it at its
// first use, a reset registered on its own once however often it is registered, and one call
// brings every module back to its start.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTMANOVAREPMEAS1B1W.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/XOVER.h"
#include "tests/means/XOVER2WAY.h"
#include "tests/means/XOVER2WAYLOG.h"
#include "tests/means/XOVERLOG.h"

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

// The crossover, multivariate and repeated-measures modules come back to their start values too,
// the epsilons to 1 (no correction) rather than 0.
TEST(ModuleStateReset, TheCrossoverAndRepeatedMeasuresModulesResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    XOVER::state().NoOfTreatments = 4;
    XOVERLOG::state().ChkLinComb = 1;
    XOVER2WAY::state().SelParameterization = 2;
    XOVER2WAYLOG::state().SelMedianForm = 1;
    TESTHOTELLING1::state().NumLevels = 3;
    TESTMANOVAREPMEAS1W::state().GridKind = 2;
    TESTMANOVAREPMEAS1B1W::state().SelTestedEffect = 2;
    TESTANOVAREPMEAS1W::state().Epsilon = 0.5f;
    TESTANOVAREPMEAS1W::state().NumWithinLevels = 4;
    TESTANOVAREPMEAS1B1W::state().Epsilon = 0.5f;
    // The repeated-measures MANOVA keeps the shape of Hotelling's State, not its value.
    EXPECT_EQ(TESTHOTELLING1::state().GridKind, 0);
    SELLIST::ResetModuleStates();
    EXPECT_EQ(XOVER::state().NoOfTreatments, 0);
    EXPECT_EQ(XOVERLOG::state().ChkLinComb, 0);
    EXPECT_EQ(XOVER2WAY::state().SelParameterization, 0);
    EXPECT_EQ(XOVER2WAYLOG::state().SelMedianForm, 0);
    EXPECT_EQ(TESTHOTELLING1::state().NumLevels, 0);
    EXPECT_EQ(TESTMANOVAREPMEAS1W::state().GridKind, 0);
    EXPECT_EQ(TESTMANOVAREPMEAS1B1W::state().SelTestedEffect, 0);
    EXPECT_EQ(TESTANOVAREPMEAS1W::state().Epsilon, 1.0f);
    EXPECT_EQ(TESTANOVAREPMEAS1W::state().NumWithinLevels, 0);
    EXPECT_EQ(TESTANOVAREPMEAS1B1W::state().Epsilon, 1.0f);
}

}  // namespace
