#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST_Simulation.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"
#include "support/RoleFixture.h"
#include "support/SimulatedStudies.h"
#include "tests/nonparametric/TESTKRUSKAL.h"
#include "tests/nonparametric/TESTMW.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIEGEL.h"
#include "tests/nonparametric/TESTSIGN.h"
#include "tests/nonparametric/TESTWALDWOLF.h"
#include "tests/nonparametric/TESTWSIGN.h"

// The routes and the module state of the rank tests back to the start: each module registers
// its reset with the registry.
inline void ResetNonparametricModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
}

// Three standard errors of a rate p estimated from n studies.
inline double RateTolerance(double p, double n) {
    return 3 * std::sqrt(p * (1 - p) / n);
}

// Two samples as a replicate holds them: element 0 counts, values 1..n with labels 1 and 2.
inline void HoldSamples(const std::vector<double>& s1, const std::vector<double>& s2,
                        std::vector<double>& values, std::vector<double>& labels) {
    values.assign(1, 0.0);
    labels.assign(1, 0.0);
    for (double v : s1) {
        values.push_back(v);
        labels.push_back(1);
    }
    for (double v : s2) {
        values.push_back(v);
        labels.push_back(2);
    }
    values[0] = static_cast<double>(s1.size() + s2.size());
}

// The role fixture with the rank-test modules reset.
class NonparametricTest : public RoleTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }

    // The shared set-up with the samples last (two unless given).
    static void SetUpRows(int testNo, int tails, std::initializer_list<std::pair<int, double>> rows,
                          int samples = 2) {
        RoleTest::SetUpRows(testNo, samples, tails, rows);
    }
};
