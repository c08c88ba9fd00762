#pragma once

#include "dispatch/DIMGNRL_Simulation.h"
#include "support/RoleFixture.h"
#include "tests/nonparametric/TESTMW.h"

// The routes and the module state of the rank tests back to the start.
inline void ResetNonparametricModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    TESTMW::ResetModuleState();
}

// The role fixture with the rank-test modules reset.
class NonparametricTest : public RoleTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }
};
