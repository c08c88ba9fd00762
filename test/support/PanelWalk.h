#pragma once

// The walks that drive an analysis's panels as a user does (the options panel's clicks are
// MenuWalk's): the value boxes a user types into in each window kind, a switch to another window
// and back, and what the window stands as for its outputs (the summary statement, the printed
// output, the saved analysis file).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "support/OutputServices.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmEditTable.h"
#include "ui/frmGraphOrText.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

class PanelWalk : public AnalysisFileTest {
  protected:
    // ---- Another window beside the one under test

    // A window of Student's t-test (unpaired) opened and computed beside the active window (a
    // Calculation window, or a Table of its defaults), which is then activated again; the number
    // of the window opened.
    static int OpenWindowBeside(int kind = menuwalk::kCalculation) {
        const int under = DIMGLOB.CurWin;
        OpenWindow(kind);
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
        if (frmShowPar* p = frmShowPar::IfLoaded(); p && kind == menuwalk::kTable)
            p->cmdOK.UserClick();
        const int beside = DIMGLOB.CurWin;
        Activate(under);
        return beside;
    }
    // The window of number n brought to the front, as a click on it does.
    static void Activate(int n) {
        if (platform::Form* w = AnalysisWindowOf(n)) w->UserActivate();
    }
    // A click on the other window, then on the window under test again.
    static void SwitchAndBack(int beside) {
        const int under = DIMGLOB.CurWin;
        Activate(beside);
        Activate(under);
    }

    // ---- What a window stands as

    // The File command (9 Print, 10 Copy, 11 Save Output) with its preview answered by `preview`,
    // the picture-or-text question (when asked) by text or picture.
    static void Output(int command, const std::function<void(platform::Form&)>& preview,
                       bool asText = true) {
        const platform::ModalRunner previous =
            platform::SetModalRunner([&preview, asText](platform::Form& f) {
                if (f.Name() == "frmOutput") {
                    preview(f);
                } else if (f.Name() == "frmGraphOrText") {
                    if (asText)
                        testsupport::ChooseTextOutput(f);
                    else
                        f.FindControl("cmdOK")->UserClick();
                } else if (f.Name() == "frmEditTable") {
                    // Edit Output: a heading line of the output's own, then OK.
                    auto& editor = static_cast<frmEditTable&>(f);
                    editor.txtTitle[0].SetText("An edited heading\r\n");
                    editor.cmdOK.UserClick();
                }
            });
        main().mnuFile[command].UserClick();
        platform::SetModalRunner(previous);
    }
    static std::function<void(platform::Form&)> ClickOn(const char* button) {
        return [button](platform::Form& f) { f.FindControl(button)->UserClick(); };
    }
    // The output printed (File > Print Output, Print in its preview): the texts the printer was
    // given, one a line ("(nothing printed)" where nothing was).
    std::string Printout() {
        const size_t jobs = devices_.printer.Jobs.size();
        Output(9, ClickOn("cmdPrintOutput"));
        if (devices_.printer.Jobs.size() == jobs) return "(nothing printed)";
        std::string printed;
        for (const platform::Picture& page : devices_.printer.Jobs.back().Pages)
            for (const platform::DrawOp& op : page.Ops)
                if (op.kind == platform::DrawOp::Kind::Text) printed += op.text + "\n";
        return printed;
    }

    testsupport::RecordedOutputDevices devices_;
};
