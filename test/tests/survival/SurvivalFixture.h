#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Panel.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/survival/TESTCOX.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKNONINF.h"
#include "tests/survival/TESTLOGRANKNONPARAM.h"
#include "ui/frmShowSmp.h"

// The routes and the module state of the survival tests back to the start.
// The program starts with "&Medians" ticked; the cases here start from every box unticked and
// tick what they use.
inline void UntickBoxes() {
    DIMGLOB.CheckValue.fill(0);
}

inline void ResetSurvivalModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    TESTLOGRANK::ResetModuleState();
    TESTLOGRANKNONPARAM::ResetModuleState();
    TESTLOGRANKNONINF::ResetModuleState();
    TESTCOX::ResetModuleState();
}

// A clean working copy, the landed modules registered, a freshly loaded options panel and a
// record of the message boxes. An analysis is set up as the program sets it up (the panel brought
// to its neutral state, the test's Setup, the panel filled from the working copy and laid out);
// the options are then accepted as the panel's OK does: SetParList and the catalogue's default
// values in the rows.
class SurvivalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        UntickBoxes();
        ResetSurvivalModules();
        panel().Unload();
        panel().Load();
    }
    void TearDown() override {
        panel().Unload();
        SELLIST::ResetRoutes();
    }

    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }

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

    // The options accepted: the rows listed and given the catalogue's default values, shown in
    // their order as a Calculation window shows them.
    static void ListRows() {
        SELLIST::SetParList();
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            DIMGLOB.ParOrder[r] = r;
            const int id = DIMGLOB.ParId[r];
            DIMGLOB.ParValue[r] = platform::Val(DIMGLOB.ParValueText[id]);
        }
    }

    static std::vector<int> RowIds() {
        return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
    }
    static std::vector<int> GroupIds() {
        return {DIMGLOB.OptGroupId.begin(), DIMGLOB.OptGroupId.begin() + DIMGLOB.NoOfOptGroups};
    }
    static std::vector<int> CheckIds() {
        return {DIMGLOB.CheckId.begin(), DIMGLOB.CheckId.begin() + DIMGLOB.NoOfChecks};
    }

    // A value typed into a row.
    static void Type(int row, double value) {
        DIMGLOB.ParValue[row] = value;
        DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
    }
    static void TypeRows(std::initializer_list<std::pair<int, double>> rows) {
        for (const auto& [row, value] : rows) Type(row, value);
    }

    // The calculation of the open row as a Calculation window makes it: the range checks and the
    // test's checks, the search interval, the root search. NaN when a check refused, 99999 for no
    // solution. A click on a row's label asks for a new result (ResultValid false).
    static double Solve(int row) {
        DIMGLOB.CalcParPos = row;
        DIMGLOB.ResultValid = false;
        if (!SELLIST::CheckInput()) return std::nan("");
        const double root = DIMCALC::SolveOpenRow();
        if (root != DIMGNRL::kNoSolution) Type(row, root);
        return root;
    }
    // The power residual with every row as typed (row 1 the required power).
    static double Power() {
        const double required = DIMGLOB.ParValue[1];
        return SELLIST::Evaluate() + required;
    }

    // The search interval SetBounds gives the open row.
    static std::pair<double, double> Interval(int row) {
        DIMGLOB.CalcParPos = row;
        double lo = DIMGLOB.ParMin[DIMGLOB.ParId[row]], hi = DIMGLOB.ParMax[DIMGLOB.ParId[row]];
        SELLIST::SetBounds(lo, hi);
        return {lo, hi};
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.Shown()) texts.push_back(box.prompt);
        return texts;
    }
    void ClearMessages() { boxes_.Clear(); }

  private:
    platform::ScopedMsgBoxRecorder boxes_;
};
