/*
 * Checks that a running calculation makes the call ask before stopping, and that only Yes raises
 * the stop flags in the global DIMGLOB.
 */
#include "engine/POWERINT.h"

#include <gtest/gtest.h>

#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"

namespace {

using namespace platform;

class ConfirmStop : public ::testing::Test {
  protected:
    // The Yes/No test ends with Calculating still true; without this reset, a test run after it
    // would start as if a calculation were going on.
    void SetUp() override { ResetDimGlob(); }
    ScopedMsgBoxRecorder boxes;
};

TEST_F(ConfirmStop, AsksNothingWhileNoCalculationRuns) {
    EXPECT_FALSE(POWERINT::ConfirmStopCalculation());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(ConfirmStop, YesStopsTheCalculationAndNoLetsItRun) {
    for (int answer : {vbYes, vbNo}) {
        DIMGLOB.Calculating = true;
        // The Yes pass leaves both flags true, which would fail the No pass.
        DIMGLOB.AbortFlag = false;
        DIMGLOB.SimPaused = false;
        boxes.Answer(answer);
        EXPECT_TRUE(POWERINT::ConfirmStopCalculation());  // the command is dropped either way
        EXPECT_EQ(boxes.Last().prompt, "Exit Ongoing Calculation?");
        EXPECT_EQ(boxes.Last().title, "Calculation Ongoing ");
        // The second button, No, is the default, so pressing Enter keeps the calculation running.
        EXPECT_EQ(boxes.Last().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
        const bool stopped = answer == vbYes;
        // Yes only asks the calculation to stop: it ends itself and clears Calculating then.
        EXPECT_TRUE(DIMGLOB.Calculating);
        EXPECT_EQ(DIMGLOB.AbortFlag, stopped);
        EXPECT_EQ(DIMGLOB.SimPaused, stopped);
    }
}

}  // namespace
