#pragma once

// A stand-in test module for the sign test (test 52, menu code 370) whose Setup shows the option
// groups and check boxes a case asks for, whose row listing lists four rows or refuses and whose
// open row is solved at 0.5; and starting the test in a new window.

#include <gtest/gtest.h>

#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "support/UiFixture.h"
#include "ui/frmShowSmp.h"

namespace standin {

struct Shape {
    std::vector<int> groups;  // option-group ids, in frame order
    std::vector<int> checks;  // check-box ids, in box order
    bool refuseRows = false;
    int setups = 0;
};
inline Shape shape;

inline void Setup() {
    ++shape.setups;
    DIMGLOB.NoOfOptGroups = static_cast<int>(shape.groups.size());
    for (size_t k = 0; k < shape.groups.size(); ++k) DIMGLOB.OptGroupId[k] = shape.groups[k];
    DIMGLOB.NoOfChecks = static_cast<int>(shape.checks.size());
    for (size_t i = 0; i < shape.checks.size(); ++i) DIMGLOB.CheckId[i] = shape.checks[i];
}

inline void SetParList() {
    if (shape.refuseRows) {
        DIMGLOB.AbortFlag = true;
        return;
    }
    DIMGLOB.LastParPos = 3;
    const int ids[] = {0, 1, 2, 4};
    for (int i = 0; i <= 3; ++i) DIMGLOB.ParId[i] = ids[i];
}

inline bool CheckInput() {
    return true;
}

inline void SetBounds(double&, double&) {}

// The open row is solved where it equals 0.5.
inline double Evaluate() {
    return DIMGLOB.ParValue[DIMGLOB.CalcParPos] - 0.5;
}

}  // namespace standin

inline constexpr int kSignTestCode = 370;  // menu code of test 52

class AnalysisTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SELLIST::ResetRoutes();
        standin::shape = {};
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.Setup", &standin::Setup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.SetParList", &standin::SetParList));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTCA.CheckInput", &standin::CheckInput));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.SetBounds", &standin::SetBounds));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.Evaluate", &standin::Evaluate));
    }
    void TearDown() override {
        SELLIST::ResetRoutes();
        UiTest::TearDown();
    }

    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }

    // A new window of a kind (the File menu), with the sign test started in it.
    static void StartSignTestInNewWindow(int kind = 0) {
        OpenWindow(kind);
        main().TestClick(kSignTestCode);
    }
};
