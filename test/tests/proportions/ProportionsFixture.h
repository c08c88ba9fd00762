#pragma once

#include <gtest/gtest.h>

#include "dispatch/DIMGNRL_Simulation.h"
#include "support/RoleFixture.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTSTUD.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTEQUIV.h"
#include "tests/proportions/TESTFISHER.h"
#include "tests/proportions/TESTMCN.h"

// The routes and the module state of the tests of proportions (and of the t tests the
// confidence-interval analyses run) back to the start: each module registers its reset with the
// registry.
inline void ResetProportionModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
}

// The role fixture with these modules reset.
class ProportionsTest : public RoleTest {
  protected:
    void ResetModules() override { ResetProportionModules(); }
};
