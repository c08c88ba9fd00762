#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"

// A clean working copy, the designed routes with nothing but the landed modules registered, and
// a record of the message boxes shown.
class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetRoutes();
        DIMGNRL::ResetMessages();
    }
    void TearDown() override { SELLIST::ResetRoutes(); }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.Shown()) texts.push_back(box.prompt);
        return texts;
    }
    int LastIcon() const {
        return boxes_.Count() == 0 ? -1 : platform::MsgBoxIcon(boxes_.Last().buttons);
    }

    // A test analysis of the given test number, with rows 0..last.
    static void StartTest(int testNo) {
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = testNo;
    }

  private:
    platform::ScopedMsgBoxRecorder boxes_;
};
