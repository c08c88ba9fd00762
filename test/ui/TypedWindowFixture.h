#pragma once

// Analysis windows typed into and left, as a user leaves them: the program's check boxes unticked
// and every module's state at its start; what a window keeps read from its panels, its record and
// the Current Analysis menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

class TypedWindowTest : public ProgramTest {
  protected:
    void ResetModules() override {
        DIMGLOB.CheckValue.fill(0);
        SELLIST::ResetModuleStates();
    }
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    // The record of analysis window n, as a file saved from it holds it.
    static std::vector<uint8_t> RecordBytes(int n) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(DIMGLOB.WinAnalysis[n], bytes).ok());
        return bytes;
    }
    // What the input side of the active analysis shows: the texts of the visible value boxes, a
    // row's under its label, and the rows chosen in the lists, of the Calculation window and of
    // every loaded panel (in no order: a panel lists the rows that take no role in row order).
    static std::vector<std::string> InputTexts() {
        std::vector<std::string> shown;
        std::vector<const platform::Form*> forms;
        if (SELLIST::OpenWindowKind() == SELLIST::kCalculationWindow) forms.push_back(&window());
        if (const frmShowPar* p = frmShowPar::IfLoaded()) forms.push_back(p);
        if (const frmShowIntPar* p = frmShowIntPar::IfLoaded()) forms.push_back(p);
        for (const platform::Form* f : forms) {
            for (const platform::Control* c : f->Controls()) {
                if (!c->Visible() || c->Name() == "txtHide") continue;
                std::string at =
                    f->Name() + "." + c->Name() + "(" + std::to_string(c->Index()) + ")";
                if (c->Name() == "txtParValue")
                    for (const char* label : {"cmdParLabel", "lblParLabel", "lblParName"})
                        if (const auto* l = f->FindControl(label, c->Index())) at = l->Caption();
                if (const auto* box = dynamic_cast<const platform::TextBox*>(c))
                    shown.push_back(at + " = " + box->Text());
                else if (const auto* list = dynamic_cast<const platform::ComboBox*>(c))
                    shown.push_back(at + " = " + std::to_string(list->ListIndex()));
            }
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // Whether item i of the Current Analysis menu is offered.
    static bool AnalysisMenuItem(int i) { return main().mnuGetInfo[i].Enabled(); }

    // A program started afresh with a Calculation window of the t test to switch to, then a new
    // window of the kind (0 Calculation, 1 Table, 2 Graph, 3 Monte Carlo); the first one's number.
    int AfreshBesideAnotherWindow(int kind) {
        Restart();
        StartFromMenu("mnuStudent", 0);
        Accept();
        const int other = DIMGLOB.CurWin;
        OpenWindow(kind);
        return other;
    }
    // Window `other` activated, then window n again.
    static void AwayAndBack(int other, int n) {
        AnalysisWindowOf(other)->SetFocus();
        ASSERT_EQ(DIMGLOB.CurWin, other);
        AnalysisWindowOf(n)->SetFocus();
        ASSERT_EQ(DIMGLOB.CurWin, n);
    }
    // Window n, active, shows what was typed without a result: the Current Analysis menu offers
    // its Description and no Summary Statement, and its record (and so its file) and its changed
    // flag are still the last computation's.
    static void ExpectNoResult(int n, const std::vector<uint8_t>& stored, bool changed) {
        EXPECT_FALSE(DIMGLOB.ResultValid) << "what was typed has no result";
        EXPECT_TRUE(AnalysisMenuItem(0)) << "Description";
        EXPECT_FALSE(AnalysisMenuItem(3)) << "Summary Statement";
        EXPECT_EQ(RecordBytes(n), stored);
        EXPECT_EQ(DIMGLOB.WinChanged[n].Changed, changed);
    }
};
