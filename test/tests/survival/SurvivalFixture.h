#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Panel.h"
#include "model/DIMGLOB.h"
#include "support/RoleFixture.h"
#include "tests/survival/TESTCOX.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLIFETABLEWEIB.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKNONINF.h"
#include "tests/survival/TESTLOGRANKNONPARAM.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

// The routes and the module state of the survival tests back to the start.
// The program starts with "&Medians" ticked; the cases here start from every box unticked and
// tick what they use.
inline void UntickBoxes() {
    DIMGLOB.CheckValue.fill(0);
}

// The options panel's check box showing `caption` set to `ticked` by a click when it differs.
inline void TickPanelBox(const std::string& caption, bool ticked) {
    frmShowSmp& panel = platform::Instance<frmShowSmp>();
    for (int i = 0; i < 5; ++i) {
        platform::CheckBox& box = panel.chkCheck[i];
        if (!box.Visible() || box.Caption() != caption) continue;
        if ((box.Value() == platform::vbChecked) != ticked) box.UserClick();
        return;
    }
    ADD_FAILURE() << "no box " << caption;
}

// The rows of the log-rank design the program tests type, in their order with the hazards as
// rates: two-sided level 0.05, power 0.9, hazard 1 0.5, hazard ratio 0.5, uniform accrual over 2
// (rate 0), study time 5, no loss, 60 per group, equal groups.
inline std::vector<std::pair<int, std::string>> LogRankDesignRows() {
    return {{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "0.5"}, {4, "2"}, {5, "0"},
            {6, "5"},    {7, "0"},   {8, "1"},   {9, "60"},  {10, "1"}};
}

inline void ResetSurvivalModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
}

// The shared role fixture with the survival modules reset and every check box unticked. An
// analysis is set up as the program sets it up (the panel brought to its neutral state, the
// test's Setup, the panel filled from the working copy and laid out).
class SurvivalTest : public RoleTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }

    // Test `testNo` with samples and tails, option groups chosen (group id, option) and exactly
    // the check boxes `ticked` (ids) before the set-up, as an analysis holds them.
    static void StartTest(int testNo, int samples, int tails,
                          const std::vector<std::pair<int, int>>& groups = {},
                          const std::vector<int>& ticked = {}) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = true;
        g.TestNo = testNo;
        g.TestTitle = "Survival Test";
        g.NoOfSamples = samples;
        g.NoOfTails = tails;
        for (const auto& [id, option] : groups) g.OptGroupValue[id] = option;
        UntickBoxes();
        for (int id : ticked) g.CheckValue[id] = 1;
        SELLIST::RedoSetup();
    }

    // The options accepted, the rows shown in their order as a Calculation window shows them.
    static void ListRows() {
        RoleTest::ListRows();
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) DIMGLOB.ParOrder[r] = r;
    }

    // The two-sample design of test `testNo` by sample size with loss 2 and size 2 as ratios and
    // the boxes `ticked`: lambda1 0.5, hazard ratio 0.5, accrual 2, row 5 (the accrual rate, or
    // the number of intervals of an accrual table) `row5`, study time 5, no loss, equal groups of
    // 60, two-sided 0.05, power 0.9.
    static void TwoSampleDesign(int testNo, const std::vector<int>& ticked, double row5) {
        StartTest(testNo, 2, 2, {{55, 0}, {8, 2}, {2, 2}}, ticked);
        ListRows();
        TypeRows({{0, 0.05},
                  {1, 0.9},
                  {2, 0.5},
                  {3, 0.5},
                  {4, 2},
                  {5, row5},
                  {6, 5},
                  {7, 0},
                  {8, 1},
                  {9, 60},
                  {10, 1}});
    }

    static std::vector<int> CheckIds() {
        return {DIMGLOB.CheckId.begin(), DIMGLOB.CheckId.begin() + DIMGLOB.NoOfChecks};
    }

    // A click on a row's label asks for a new result (ResultValid false).
    static double Solve(int row) {
        DIMGLOB.ResultValid = false;
        return RoleTest::Solve(row);
    }
    // The power residual with every row as typed (row 1 the required power).
    static double Power() {
        const double required = DIMGLOB.ParValue[1];
        return SELLIST::Evaluate() + required;
    }
};
