#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "dispatch/DIMGNRL_Simulation.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"
#include "support/RoleFixture.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTCRON.h"
#include "tests/correlation/TESTKENDALL.h"
#include "tests/correlation/TESTLINSCONC.h"
#include "tests/correlation/TESTLOGISTIC.h"
#include "tests/correlation/TESTPOREGR.h"
#include "tests/correlation/TESTREGR.h"
#include "tests/correlation/TESTRELIAB.h"
#include "tests/correlation/TESTSPEAR.h"

// The routes and the module state of the correlation, reliability and regression tests back to
// the start: each module registers its reset with the registry.
inline void ResetCorrelationModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
}

// The role fixture with these modules reset.
class CorrelationTest : public RoleTest {
  protected:
    void ResetModules() override { ResetCorrelationModules(); }
};

// Share of rejections of `replicates` simulated studies of a test, from the study's own draw and
// decision (a plain function of the random source), with the program's generator seeded first.
template <class Study>
double RejectionRate(uint32_t seed, int replicates, double alpha, Study study) {
    platform::RandomizeSeed(seed);
    int rejected = 0;
    for (int i = 0; i < replicates; ++i) rejected += study() < alpha;
    return static_cast<double>(rejected) / replicates;
}
