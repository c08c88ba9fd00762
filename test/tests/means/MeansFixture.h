#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/RoleFixture.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV2W.h"
#include "tests/means/TESTANOVA3W.h"
#include "tests/means/TESTANOVALATIN.h"
#include "tests/means/TESTANOVALATINREPL.h"
#include "tests/means/TESTANOVALATINREPLRAND.h"
#include "tests/means/TESTANOVARANDBLOCK.h"
#include "tests/means/TESTANOVARANDBLOCK2W.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTMANOVAREPMEAS1B1W.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/XOVER.h"
#include "tests/means/XOVER2WAY.h"
#include "tests/means/XOVER2WAYLOG.h"
#include "tests/means/XOVERLOG.h"
#include "ui/frmShowSmp.h"

// Items of the "&Student's t-test" menu.
inline constexpr int kUnpaired = 0;
inline constexpr int kPaired = 1;

// Boxes of the repeated-measures options panels.
inline constexpr int kContrastBox = 10;
inline constexpr int kLinCombBox = 14;
inline constexpr int kCovBox = 22;

// Three standard errors of a simulated rate p over n studies, widened by the standard error of a
// reference that is itself estimated.
inline double Tolerance(double p, double n, double referenceSe = 0) {
    return 3 * std::sqrt(p * (1 - p) / n + referenceSe * referenceSe);
}

// The routes and the module state of the means tests back to the start: each means module
// registers its reset with the registry.
inline void ResetMeansModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
}

// The role fixture with the means modules reset.
class MeansTest : public RoleTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }
};
