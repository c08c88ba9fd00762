#pragma once

// Analysis windows typed into and left, as a user leaves them: the program's check boxes unticked
// and every module's state at its start; what a window keeps read from its panels, its record and
// the Current Analysis menu.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowIntPar.h"

class TypedWindowTest : public ProgramTest {
  protected:
    void ResetModules() override {
        DIMGLOB.CheckValue.fill(0);
        SELLIST::ResetModuleStates();
    }
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    // The record of analysis window n, as a file saved from it holds it.
    static std::vector<uint8_t> RecordBytes(int n) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(DIMGLOB.WinAnalysis[n], bytes).ok());
        return bytes;
    }
    // Whether item i of the Current Analysis menu is offered.
    static bool AnalysisMenuItem(int i) { return main().mnuGetInfo[i].Enabled(); }
};
