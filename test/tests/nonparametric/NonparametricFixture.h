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
#include "tests/nonparametric/TESTKRUSKAL.h"
#include "tests/nonparametric/TESTMW.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIEGEL.h"
#include "tests/nonparametric/TESTSIGN.h"
#include "tests/nonparametric/TESTWALDWOLF.h"
#include "tests/nonparametric/TESTWSIGN.h"

// The routes and the module state of the rank tests back to the start.
inline void ResetNonparametricModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    TESTMW::ResetModuleState();
    TESTKRUSKAL::ResetModuleState();
    TESTWALDWOLF::ResetModuleState();
    TESTSIEGEL::ResetModuleState();
    TESTSAVAGE::ResetModuleState();
    TESTWSIGN::ResetModuleState();
    TESTSIGN::ResetModuleState();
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

    // The analysis set up by the dispatchers as the panel's OK does it, then values typed.
    static void SetUpRows(int testNo, int tails, std::initializer_list<std::pair<int, double>> rows,
                          int samples = 2) {
        StartTest(testNo, samples, tails);
        ListRows();
        TypeRows(rows);
    }
    static void Choose(int group, int option) { DIMGLOB.OptGroupValue[group] = option; }
    static void Tick(int box, bool ticked = true) { DIMGLOB.CheckValue[box] = ticked ? 1 : 0; }

    // The evaluated power of the rows as they stand.
    static double Power() {
        DIMGLOB.CalcParPos = 1;
        return SELLIST::Evaluate() + DIMGLOB.ParValue[1];
    }

    // One analysis at level alpha with the cumulative sizes of its stages, the inputs filled
    // through the dispatcher's SimParams (the analysis set up and its rows typed before).
    static void StartSimulation(const std::vector<int>& n1, const std::vector<int>& n2,
                                double alpha = 0.05) {
        DimGlob& g = DIMGLOB;
        const int stages = static_cast<int>(n1.size());
        g.NoOfStages = stages;
        g.NoOfInterim = stages - 1;
        SELLIST::InterimSize1.assign(1, 0);
        SELLIST::InterimSize2.assign(1, 0);
        SELLIST::InterimTime.assign(static_cast<size_t>(stages) + 1, 0.0);
        for (int k = 0; k < stages; ++k) {
            SELLIST::InterimSize1.push_back(n1[static_cast<size_t>(k)]);
            SELLIST::InterimSize2.push_back(n2[static_cast<size_t>(k)]);
            // Only the last analysis rejects.
            g.StageAlpha[k + 1] = k + 1 == stages ? alpha : 0;
            g.StageAcceptH0[k + 1] = 1;
        }
        g.SimRejectH0.assign(static_cast<size_t>(stages) + 2, 0.0);
        g.SimRejectH1.assign(static_cast<size_t>(stages) + 2, 0.0);
        g.SimStopH0.assign(static_cast<size_t>(stages) + 1, 0.0);
        g.SimAcceptH1.assign(static_cast<size_t>(stages) + 1, 0.0);
        SELLIST::SimParams();
    }
    // The rejection rates under H0 and H1 of n seeded studies.
    static std::pair<double, double> Rates(int n, uint32_t seed) {
        platform::RandomizeSeed(seed);
        for (int i = 0; i < n; ++i) {
            for (int h : {0, 1}) {
                double p = 1;
                DIMGLOB.SimCallNo = 0;
                SELLIST::SimReplicateTest(p, h);
            }
        }
        const size_t total = DIMGLOB.SimRejectH0.size() - 1;
        return {DIMGLOB.SimRejectH0[total] / n, DIMGLOB.SimRejectH1[total] / n};
    }
};
