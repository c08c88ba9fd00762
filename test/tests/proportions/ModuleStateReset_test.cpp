// What the tests of proportions keep between roles comes back to its start through the registry
// alone: each module's State joins it at its first use.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTEQUIV.h"
#include "tests/proportions/TESTFISHER.h"
#include "tests/proportions/TESTMCN.h"

namespace {

TEST(ProportionsModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTBIN::state().ChkArcSine = 1;
    TESTCHI2::state().ChkOdds = 1;
    TESTEQUIV::state().ChkTwoSided = 1;
    TESTFISHER::state().SelSecondForm = 2;
    TESTMCN::state().ChkScore = 1;

    SELLIST::ResetModuleStates();
    EXPECT_EQ(TESTBIN::state().ChkArcSine, 0);
    EXPECT_EQ(TESTCHI2::state().ChkOdds, 0);
    EXPECT_EQ(TESTEQUIV::state().ChkTwoSided, 0);
    EXPECT_EQ(TESTFISHER::state().SelSecondForm, 0);
    EXPECT_EQ(TESTMCN::state().ChkScore, 0);
}

}  // namespace
