// The solved, X and curve rows kept within the rows of the analysis and apart from one another.
#include "dispatch/DIMGNRL_Windows.h"

#include <gtest/gtest.h>

#include "model/DIMGLOB.h"

namespace {

TEST(FixParPositions, TheSolvedRowKeepsItsClaimThenTheXRowThenTheCurveRow) {
    struct Case {
        int last, calc, x, z;
        int wantCalc, wantX, wantZ;
    };
    // Worked through the three lowering loops by hand; -1: the analysis has no such row.
    const Case cases[] = {
        {3, 1, 5, 3, 1, 2, 3},   // X lowered past the curve row
        {1, 1, 2, 0, 1, -1, 0},  // two rows: the X row has none left, the curve row keeps row 0
        {4, 5, 5, 5, 4, 3, 2},   // all three beyond the rows and on one another
        {6, 2, 3, 0, 2, 3, 0},   // already apart: nothing moves
    };
    for (const Case& c : cases) {
        ResetDimGlob();
        DIMGLOB.LastParPos = c.last;
        DIMGLOB.CalcParPos = c.calc;
        DIMGLOB.XParPos = c.x;
        DIMGLOB.ZParPos = c.z;
        DIMGNRL::FixParPositions();
        EXPECT_EQ(DIMGLOB.CalcParPos, c.wantCalc)
            << c.last << ' ' << c.calc << ' ' << c.x << ' ' << c.z;
        EXPECT_EQ(DIMGLOB.XParPos, c.wantX) << c.last << ' ' << c.calc << ' ' << c.x << ' ' << c.z;
        EXPECT_EQ(DIMGLOB.ZParPos, c.wantZ) << c.last << ' ' << c.calc << ' ' << c.x << ' ' << c.z;
    }
}

}  // namespace
