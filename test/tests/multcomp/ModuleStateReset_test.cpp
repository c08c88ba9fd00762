// The multiple-comparison module keeps its choices, grids, run preparation and counters in one
// State, and one call through the registry brings it back to its start.
#include <gtest/gtest.h>

#include "dispatch/SELLIST.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace {

TEST(MultCompModuleState, EveryModuleIsResetThroughTheRegistry) {
    SELLIST::ResetRoutes();
    TESTMULTCOMP::State& st = TESTMULTCOMP::state();
    st.CompKind = 6;
    st.NormalFlag = false;
    st.GateCount = 1;
    st.CIMethod = 2;
    st.CritCache.valid = true;
    st.MaxFamilies = 3;
    st.MethodCode.assign(2, {0, 5});
    st.SimTrials = 40;
    st.CholFactor.Redim(2, 2);
    st.shown = TESTMULTCOMP::ShownGrid::Weights;
    st.results.slot = 5;
    st.memo.push_back({});
    st.friedman.blocks = 7;
    SELLIST::ResetModuleStates();
    EXPECT_EQ(st.CompKind, 0);
    EXPECT_TRUE(st.NormalFlag);
    EXPECT_EQ(st.GateCount, 0);
    EXPECT_EQ(st.CIMethod, 0);
    EXPECT_FALSE(st.CritCache.valid);
    EXPECT_EQ(st.MaxFamilies, 1);
    EXPECT_TRUE(st.MethodCode.empty());
    EXPECT_EQ(st.SimTrials, 0);
    EXPECT_EQ(st.CholFactor, numerics::Matrix{});
    EXPECT_EQ(st.shown, TESTMULTCOMP::ShownGrid::None);
    EXPECT_EQ(st.results.slot, 0);
    EXPECT_TRUE(st.memo.empty());
    EXPECT_EQ(st.friedman.blocks, 0);
}

}  // namespace
