#pragma once

// An analysis driven as a user drives the program: started from its menu item in a new
// Calculation window, its options set on the panel and accepted, values typed into the rows, a
// table-valued row filled from its grids cell by cell, and the open quantity asked for by a click
// on a row's label.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

class ProgramTest : public UiTest {
  protected:
    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }
    static frmCalc& window() { return *frmCalc::Current(); }
    static frmGridTable& grid() { return platform::Instance<frmGridTable>(); }

    // A new Calculation window with the analysis of menu item (array, index) started in it.
    static void StartFromMenu(std::string_view array, int index) {
        main().mnuFile[0].UserClick();
        main().Menu(array, index).UserClick();
    }
    static void Accept() { panel().cmdOK.UserClick(); }

    // A text typed into a box of any window (the box focused, then edited).
    static void TypeBox(platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    }
    static void TypeInto(int row, const std::string& text) {
        TypeBox(window().txtParValue[row], text);
    }
    static void TypeRows(std::vector<std::pair<int, std::string>> rows) {
        for (const auto& [row, text] : rows) TypeInto(row, text);
    }
    // Types texts[r] into row r, from row 0; an empty text leaves its row alone.
    static void TypeRowsFromTop(const std::vector<std::string>& texts) {
        for (size_t r = 0; r < texts.size(); ++r)
            if (!texts[r].empty()) TypeInto(static_cast<int>(r), texts[r]);
    }
    // Clicks the label of a row and reads the text, or the value, the row shows.
    static std::string ComputeText(int row) {
        window().cmdParLabel[row].UserClick();
        return window().txtParValue[row].Text();
    }
    static double Compute(int row) { return platform::Val(ComputeText(row)); }
    // A two-sample, two-sided design of normal means with `interim` interim analyses: alpha
    // 0.05, power 0.9, difference 0.5, standard deviation 1, ratio 1; Sample Size 1 open.
    static void OpenNormalMeansDesign(int interim) {
        StartFromMenu("mnuGrpSeqNorm", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[interim].UserClick();
        Accept();
        TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
    }
    // That design, the interim analyses equally spaced, of the boundary family at `family` in the
    // boundaries dialog (0 Pocock, 1 O'Brien and Fleming), computed for Sample Size 1; the text
    // that row shows.
    static std::string ComputeNormalMeansDesign(int family, int interim = 2) {
        OpenNormalMeansDesign(interim);
        platform::ModalScript script;
        script.Then([family](platform::Form&) {
            platform::Instance<frmShiftModel>().OptDistribution[family].UserClick();
            platform::Instance<frmShiftModel>().cmdOK.UserClick();
        });
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        return ComputeText(5);
    }
    // The label of a row, without its access-key marker.
    static std::string Label(int row) {
        return DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[row]]);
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
    // The simulation panel's value box of the shown row captioned `caption` (with its access key).
    static platform::TextBox& SimRow(const std::string& caption) {
        frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
        for (int k = 0; k < frmShowIntPar::kRows; ++k)
            if (sim.lblParName[k].Visible() && sim.lblParName[k].Caption() == caption)
                return sim.txtParValue[k];
        ADD_FAILURE() << "no box " << caption;
        return sim.txtHide;
    }
    // The simulation panel's value box of the row labelled `label` (without its access key).
    static platform::TextBox& SimBox(const std::string& label) {
        frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            std::string caption = sim.lblParName[k].Caption();
            std::erase(caption, '&');
            if (caption == label) return sim.txtParValue[k];
        }
        ADD_FAILURE() << "no box " << label;
        return sim.txtParValue[0];
    }
    // The estimate of a Monte Carlo window's result label ("lower   estimate   upper").
    static double ShownEstimate(const platform::Label& label) {
        std::istringstream in(label.Caption());
        double lower = 0, value = 0;
        in >> lower >> value;
        return value;
    }
    using CellTexts = std::vector<std::vector<std::string>>;
    static std::function<void(platform::Form&)> Fill(CellTexts rows) {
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
