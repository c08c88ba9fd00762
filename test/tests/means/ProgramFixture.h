#pragma once

// A means analysis driven as a user drives the program: a new Calculation window, the test chosen
// from its menu, the options panel set and accepted, values typed into the window's rows, the open
// quantity asked for by a click on its label, a table-valued row filled from its grids by a
// double-click with the grids typed cell by cell.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

class MeansProgramTest : public UiTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }
    static frmCalc& window() { return *frmCalc::Current(); }
    static frmGridTable& grid() { return platform::Instance<frmGridTable>(); }

    // A new Calculation window with the test of item `item` of menu `menu` started in it.
    static void StartFromMenu(std::string_view menu, int item) {
        main().mnuFile[0].UserClick();
        main().Menu(menu, item).UserClick();
    }
    static void Accept() { panel().cmdOK.UserClick(); }

    static void TypeInto(int row, const std::string& text) {
        window().txtParValue[row].UserGotFocus();
        window().txtParValue[row].UserEditText(text, static_cast<int>(text.size()));
    }
    // Types texts[r] into row r, from row 0; an empty text leaves its row alone.
    static void TypeRows(const std::vector<std::string>& texts) {
        for (size_t r = 0; r < texts.size(); ++r)
            if (!texts[r].empty()) TypeInto(static_cast<int>(r), texts[r]);
    }
    // Clicks the label of a row and reads the value the row shows.
    static double Compute(int row) {
        window().cmdParLabel[row].UserClick();
        return platform::Val(window().txtParValue[row].Text());
    }
    static std::string Shown(int row) { return window().txtParValue[row].Text(); }
    static std::vector<int> Rows() {
        return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
    }

    // A grid as a user fills it: cell by cell with the right arrow key, then its OK button
    // (Next or Calculate).
    static void TypeCell(const std::string& text) {
        platform::TextBox& box = grid().txtText;
        box.UserSelect(0, static_cast<int>(box.Text().size()));
        if (text.empty()) box.UserKeyPress(platform::vbKeyBack);
        for (const char ch : text) box.UserKeyPress(static_cast<unsigned char>(ch));
        int key = platform::vbKeyRight;
        box.UserKeyDown(key, 0);
    }
    using Cells = std::vector<std::vector<std::string>>;
    static std::function<void(platform::Form&)> Fill(Cells rows) {
        return [rows](platform::Form&) {
            for (const auto& row : rows)
                for (const std::string& v : row) TypeCell(v);
            grid().cmdOK.UserClick();
        };
    }
    static std::function<void(platform::Form&)> Cancel() {
        return [](platform::Form&) { grid().cmdCancel.UserClick(); };
    }
};
