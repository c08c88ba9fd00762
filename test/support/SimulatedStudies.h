#pragma once

// Seeded simulated studies made through the dispatchers as the run driver makes them, without its
// window: the analyses set up, then studies under H0 and H1 replicated and their rejections
// counted.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dispatch/SELLIST_Simulation.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"

// The analyses at the cumulative sizes n1 and n2 of their stages, only the last one rejecting (at
// level alpha); the inputs filled through the dispatcher's SimParams (the analysis set up and its
// rows typed before).
inline void StartSimulation(const std::vector<int>& n1, const std::vector<int>& n2,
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
        g.StageAlpha[k + 1] = k + 1 == stages ? alpha : 0;
        g.StageAcceptH0[k + 1] = 1;
    }
    g.SimRejectH0.assign(static_cast<size_t>(stages) + 2, 0.0);
    g.SimRejectH1.assign(static_cast<size_t>(stages) + 2, 0.0);
    g.SimStopH0.assign(static_cast<size_t>(stages) + 1, 0.0);
    g.SimAcceptH1.assign(static_cast<size_t>(stages) + 1, 0.0);
    SELLIST::SimParams();
}

// The rejection rates (over all analyses) under H0 and H1 of n seeded studies.
inline std::pair<double, double> SimulatedRates(int n, uint32_t seed) {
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
