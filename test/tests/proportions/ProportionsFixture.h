#pragma once

#include <gtest/gtest.h>

#include "dispatch/DIMGNRL_Simulation.h"
#include "engine/POWEREQ.h"
#include "support/RoleFixture.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTSTUD.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTEQUIV.h"
#include "tests/proportions/TESTFISHER.h"
#include "tests/proportions/TESTMCN.h"

// The normal powers go through the engine's quantile.
inline constexpr double kQuantileTolerance = 2e-4;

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

// A plan written by hand: the level and sidedness, no power required.
inline POWEREQ::Plan PlanAt(double alpha, int tails, bool rejectLeft = false) {
    return {.alpha = alpha, .power = 0, .tails = tails, .rejectLeft = rejectLeft};
}

// A plain power residual of `in` is the power less the plan's required power (0 and 0.8 tried).
template <class Inputs, class Residual>
void ExpectPowerResidual(Residual residual, Inputs in, double power, double tolerance,
                         const char* source) {
    for (double target : {0.0, 0.8}) {
        in.plan.power = target;
        EXPECT_NEAR(residual(in), power - target, tolerance) << source << ", target " << target;
    }
}
