// The role toolkit's row readers: a row no analysis has is a programming error that is reported
// and stops the running step, never a read before or after the rows.

#include "dispatch/DIMGNRL_Roles.h"

#include <gtest/gtest.h>

#include "model/DIMGLOB.h"
#include "platform/Form.h"

namespace {

TEST(RowValue, ARowOutsideTheAnalysisIsReportedAndStops) {
    ResetDimGlob();
    platform::ClearFaults();
    DimGlob& g = DIMGLOB;
    g.LastParPos = 4;
    for (int r = 0; r <= kMaxParPos; ++r) g.ParValue[r] = 10 + r;
    struct Case {
        int row;
        double value;
        bool fault;
    } const cases[] = {{0, 10, false}, {4, 14, false}, {12, 22, false},
                       {-1, 0, true},  {13, 0, true},  {-32768, 0, true}};
    for (const auto& c : cases) {
        g.AbortFlag = false;
        const int faults = platform::FaultCount();
        EXPECT_EQ(DIMGNRL::RowValue(c.row), c.value) << c.row;
        EXPECT_EQ(DIMGNRL::RowInForm(c.row, 1, 1), c.fault ? 1 : 1 + c.value) << c.row;
        EXPECT_EQ(platform::FaultCount() - faults, c.fault ? 2 : 0) << c.row;
        EXPECT_EQ(g.AbortFlag, c.fault) << c.row;
    }
    platform::ClearFaults();
}

}  // namespace
