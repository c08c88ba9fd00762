// The rank tests keep their choices and their simulated null moments in one State each, and one
// call through the registry brings every one of them back to its start.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/nonparametric/TESTCONOVER.h"
#include "tests/nonparametric/TESTJONCKTERP.h"
#include "tests/nonparametric/TESTKLOTZ.h"
#include "tests/nonparametric/TESTKRUSKAL.h"
#include "tests/nonparametric/TESTMOOD.h"
#include "tests/nonparametric/TESTMW.h"
#include "tests/nonparametric/TESTNORMSCORE.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIEGEL.h"
#include "tests/nonparametric/TESTSIGN.h"
#include "tests/nonparametric/TESTWSIGN.h"

namespace {

TEST(NonparametricModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTCONOVER::state().NullMean = {0, 1};
    TESTKLOTZ::state().NullVar = {0, 1};
    TESTMOOD::state().NullMean = {0, 1};
    TESTNORMSCORE::state().NullVar = {0, 1};
    TESTSAVAGE::state().NullMean = {0, 1};
    TESTJONCKTERP::state().NoOfGroups = 3;
    TESTKRUSKAL::state().SizeGroupK = 2;
    TESTMW::state().IsContinuous = false;
    TESTMW::state().ControlProp = {0, 0.5, 0.5};
    TESTSIEGEL::state().ScaleForm = 1;
    TESTSIGN::state().ExactCalc = 1;
    TESTWSIGN::state().TableRow = 4;
    SELLIST::ResetModuleStates();
    EXPECT_TRUE(TESTCONOVER::state().NullMean.empty());
    EXPECT_TRUE(TESTKLOTZ::state().NullVar.empty());
    EXPECT_TRUE(TESTMOOD::state().NullMean.empty());
    EXPECT_TRUE(TESTNORMSCORE::state().NullVar.empty());
    EXPECT_TRUE(TESTSAVAGE::state().NullMean.empty());
    EXPECT_EQ(TESTJONCKTERP::state().NoOfGroups, 0);
    EXPECT_EQ(TESTKRUSKAL::state().SizeGroupK, 1);
    EXPECT_TRUE(TESTMW::state().IsContinuous);
    EXPECT_TRUE(TESTMW::state().ControlProp.empty());
    EXPECT_EQ(TESTSIEGEL::state().ScaleForm, 0);
    EXPECT_EQ(TESTSIGN::state().ExactCalc, 0);
    EXPECT_EQ(TESTWSIGN::state().TableRow, 0);
}

}  // namespace
