#pragma once

// The contingency-table, agreement, finite-population and Kolmogorov-Smirnov modules reset, and
// their analyses driven by the roles through the dispatchers or as a user drives the program
// (menu, options panel, typed rows, a grid filled cell by cell, a click on the open row's label).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"

// Test numbers several files of the folder start, and their tolerances: the normal powers go
// through the engine's quantile, the noncentral chi-square powers through its series.
inline constexpr int kMantelHaenszel = 23, kTrend = 24;
inline constexpr double kQuantileTolerance = 2e-4;
inline constexpr double kChiTolerance = 0.001;
#include "support/RoleFixture.h"
#include "support/UiFixture.h"
#include "tests/categorical/TESTCA.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTCHI2RXC.h"
#include "tests/categorical/TESTCOHEN.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKAPPA.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/categorical/TESTKOLSMITWO.h"
#include "tests/categorical/TESTMH.h"
#include "tests/categorical/TESTSTUMAX.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

inline void ResetCategoricalModules() {
    SELLIST::ResetRoutes();
    SELLIST::ResetModuleStates();
}

class CategoricalTest : public RoleTest {
  protected:
    void ResetModules() override { ResetCategoricalModules(); }

    // The power with the target row cleared: Evaluate's residual is the power itself.
    static double Power() {
        DIMGLOB.ParValue[1] = 0;
        return SELLIST::Evaluate();
    }
    // GridCells filled with these rows of values (as texts).
    static void Cells(const std::vector<std::vector<double>>& rows) {
        const int R = static_cast<int>(rows.size()), C = static_cast<int>(rows[0].size());
        DIMGLOB.GridCells.Redim(R, C);
        for (int i = 0; i < R; ++i)
            for (int j = 0; j < C; ++j)
                DIMGLOB.GridCells(i + 1, j + 1) = platform::Trim(platform::Str(rows[i][j]));
    }
};

class CategoricalProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetCategoricalModules(); }
    // Rows typed from the top: texts[r] into row r.
    static void TypeRows(const std::vector<std::string>& texts) { TypeRowsFromTop(texts); }
    // Current Analysis > Summary Statement: the statement on one line, single blanks.
    static std::string Statement() {
        main().mnuGetInfo[3].UserClick();
        std::string one;
        for (const char c : DIMGLOB.SummaryText) {
            const char blank = c == '\r' || c == '\n' ? ' ' : c;
            if (!(blank == ' ' && !one.empty() && one.back() == ' ')) one += blank;
        }
        return one;
    }
};
