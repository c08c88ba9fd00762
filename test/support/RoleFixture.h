#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/RestartFixture.h"
#include "ui/frmShowSmp.h"

// A clean working copy, the landed modules registered, a freshly loaded options panel and a
// record of the message boxes. Analyses are set up the way the options panel's OK does it:
// options into the working copy, the test's Setup and SetParList through the dispatchers, the
// catalogue's default values into the rows.
class RoleTest : public RestartableTest {
  protected:
    // The module state and routes back to the start, before the panel is loaded.
    virtual void ResetModules() { SELLIST::ResetRoutes(); }

    void SetUp() override {
        ResetDimGlob();
        ResetModules();
        panel().Unload();
        panel().Load();
    }
    void TearDown() override {
        panel().Unload();
        SELLIST::ResetRoutes();
    }

    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }

    // Test analysis `testNo` with the given samples and tails; Setup through the dispatcher.
    static void StartTest(int testNo, int samples, int tails) {
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = testNo;
        DIMGLOB.NoOfSamples = samples;
        DIMGLOB.NoOfTails = tails;
        SELLIST::Setup();
    }

    // The options accepted: the rows listed and given the catalogue's default values.
    static void ListRows() {
        SELLIST::SetParList();
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            const int id = DIMGLOB.ParId[r];
            DIMGLOB.ParValue[r] = platform::Val(DIMGLOB.ParValueText[id]);
        }
    }

    // The analysis set up by the dispatchers as the panel's OK does it (the stored option choices
    // and box states given first), then values typed into rows (pairs of row and value).
    static void SetUpRows(int testNo, int samples, int tails,
                          std::initializer_list<std::pair<int, double>> rows) {
        StartTest(testNo, samples, tails);
        ListRows();
        TypeRows(rows);
    }
    // The stored choice of option group `id` and state of check box `id`, as a user leaves them.
    static void Choose(int group, int option) { DIMGLOB.OptGroupValue[group] = option; }
    static void Tick(int box, bool ticked = true) { DIMGLOB.CheckValue[box] = ticked ? 1 : 0; }

    // The evaluated power of the rows as they stand (Evaluate's residual plus the target).
    static double Power() {
        DIMGLOB.CalcParPos = 1;
        return SELLIST::Evaluate() + DIMGLOB.ParValue[1];
    }

    static std::vector<int> RowIds() {
        return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
    }
    static std::vector<int> GroupIds() {
        return {DIMGLOB.OptGroupId.begin(), DIMGLOB.OptGroupId.begin() + DIMGLOB.NoOfOptGroups};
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
    // test's checks, the catalogue range narrowed by SetBounds, the root search on Evaluate. The
    // accepted root is written into the row; NaN when a check refused, 99999 for no solution.
    static double Solve(int row) {
        DIMGLOB.CalcParPos = row;
        if (!SELLIST::CheckInput()) return std::nan("");
        const double root = DIMCALC::SolveOpenRow();
        if (root != DIMGNRL::kNoSolution) Type(row, root);
        return root;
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
