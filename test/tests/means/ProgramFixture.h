#pragma once

// A means analysis driven as a user drives the program: a new Calculation window, the test chosen
// from its menu, the options panel set and accepted, values typed into the window's rows, the open
// quantity asked for by a click on its label, a table-valued row filled from its grids by a
// double-click with the grids typed cell by cell.

#include <gtest/gtest.h>

#include "MeansFixture.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"

class MeansProgramTest : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }
    using Cells = CellTexts;
    // Rows typed from the top: texts[r] into row r.
    static void TypeRows(const std::vector<std::string>& texts) { TypeRowsFromTop(texts); }
};
