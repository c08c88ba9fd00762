#pragma once

// An analysis driven as a user drives the program: started from its menu item in a new
// Calculation window, its options set on the panel and accepted, values typed into the rows and
// the open quantity asked for by a click on a row's label.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

class ProgramTest : public UiTest {
  protected:
    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }
    static frmCalc& window() { return *frmCalc::Current(); }

    // A new Calculation window with the analysis of menu item (array, index) started in it.
    static void StartFromMenu(std::string_view array, int index) {
        main().mnuFile[0].UserClick();
        main().Menu(array, index).UserClick();
    }
    static void Accept() { panel().cmdOK.UserClick(); }

    static void TypeInto(int row, const std::string& text) {
        window().txtParValue[row].UserGotFocus();
        window().txtParValue[row].UserEditText(text, static_cast<int>(text.size()));
    }
    static void TypeRows(std::vector<std::pair<int, std::string>> rows) {
        for (const auto& [row, text] : rows) TypeInto(row, text);
    }
    // Clicks the label of a row and reads the text, or the value, the row shows.
    static std::string ComputeText(int row) {
        window().cmdParLabel[row].UserClick();
        return window().txtParValue[row].Text();
    }
    static double Compute(int row) { return platform::Val(ComputeText(row)); }
    static std::vector<int> Rows() {
        return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
    }
};
