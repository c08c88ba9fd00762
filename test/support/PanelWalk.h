#pragma once

// The walks that drive an analysis's panels as a user does: every option its options panel
// offers clicked (and clicked back), the value boxes a user types into in each window kind, a
// switch to another window and back, and what the window stands as for its outputs (the summary
// statement, the printed output, the saved analysis file).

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
    using Buttons = platform::ControlArray<platform::OptionButton>& (*)();
    using Array = platform::ControlArray<platform::OptionButton>;

    // ---- The options panel

    // What the panel shows chosen: the button of each option array, each box, the list entry.
    using PanelChoices = std::vector<int>;
    static Array& Samples() { return panel().optSamples; }
    static Array& Tails() { return panel().optTails; }
    static Array& Procedure() { return panel().optProcedure; }
    static Array& Interim() { return panel().optInterim; }
    static Array& Group0() { return panel().optIntPar0; }
    static Array& Group1() { return panel().optIntPar1; }
    static Array& Group2() { return panel().optIntPar2; }
    static Array& Group3() { return panel().optIntPar3; }
    static std::vector<Buttons> ButtonArrays() {
        return {&Samples, &Tails, &Procedure, &Interim, &Group0, &Group1, &Group2, &Group3};
    }
    static int On(Buttons array) {
        for (int i = 0; i < array().Count(); ++i)
            if (array().Exists(i) && array()[i].Visible() && array()[i].Value()) return i;
        return -1;
    }
    static PanelChoices Chosen() {
        PanelChoices c;
        frmShowSmp& p = panel();
        const std::vector<Buttons> arrays = ButtonArrays();
        for (size_t a = 0; a < arrays.size(); ++a) {
            const int frame = static_cast<int>(a) - 4;  // the option groups' frames
            const bool shown =
                frame < 0 || (p.fraIntPar.Exists(frame) && p.fraIntPar[frame].Visible());
            c.push_back(shown ? On(arrays[a]) : -1);
        }
        c.push_back(p.chkLeftTail.Visible() ? p.chkLeftTail.Value() : -1);
        for (int i = 0; i < p.chkCheck.Count(); ++i)
            c.push_back(p.chkCheck.Exists(i) && p.chkCheck[i].Visible() ? p.chkCheck[i].Value()
                                                                        : -1);
        c.push_back(p.lstParList.Visible() ? p.lstParList.ListIndex() : -1);
        return c;
    }
    // A number of samples, a sidedness, a procedure or a number of interim analyses that differs
    // from `chosen` clicked back, the estimated quantity first, as a user goes down the panel
    // (an option group or a box that moved stays as the panel shows it: the test's own layout
    // must give it back).
    static void RestoreChoices(const PanelChoices& chosen) {
        for (int pass = 0; pass < 3 && Chosen() != chosen; ++pass) {
            frmShowSmp& p = panel();
            const size_t list = chosen.size() - 1;
            if (chosen[list] >= 0 && p.lstParList.ListIndex() != chosen[list])
                p.lstParList.UserSelect(chosen[list]);
            const std::vector<Buttons> arrays = ButtonArrays();
            for (size_t a = 0; a < 4; ++a) {
                const int want = chosen[a];
                if (want >= 0 && On(arrays[a]) != want && arrays[a]().Exists(want) &&
                    arrays[a]()[want].Visible() && arrays[a]()[want].Enabled())
                    arrays[a]()[want].UserClick();
            }
        }
    }

    // A change of one option the panel offers, and the click that takes it back (each finds its
    // control on the panel as it stands when it is made).
    struct Click {
        std::string what;
        std::function<void()> away, back;
    };
    // Every option the panel offers other than the one chosen, each with the click back; with
    // `onlyShown`, only those a user sees (a button in a frame the panel hides, the procedure of
    // a test, is none).
    static std::vector<Click> Clicks(bool onlyShown = false) {
        frmShowSmp& p = panel();
        std::vector<Click> clicks;
        const auto seen = [onlyShown](const platform::Control& c) {
            if (!c.Visible()) return false;
            for (const platform::Control* f = c.Container(); onlyShown && f; f = f->Container())
                if (!f->Visible()) return false;
            return true;
        };
        const auto buttons = [&clicks, &seen](Buttons array, const std::string& name) {
            int on = -1;
            for (int i = 0; i < array().Count(); ++i)
                if (array().Exists(i) && array()[i].Visible() && array()[i].Value()) on = i;
            if (on < 0) return;
            for (int i = 0; i < array().Count(); ++i)
                if (i != on && array().Exists(i) && seen(array()[i]) && array()[i].Enabled())
                    clicks.push_back({name + "(" + std::to_string(i) + ")",
                                      [array, i] { array()[i].UserClick(); },
                                      [array, on] { array()[on].UserClick(); }});
        };
        buttons(&Samples, "optSamples");
        buttons(&Tails, "optTails");
        buttons(&Procedure, "optProcedure");
        buttons(&Interim, "optInterim");
        const Buttons groups[] = {&Group0, &Group1, &Group2, &Group3};
        for (int k = 0; k < 4; ++k)
            if (p.fraIntPar.Exists(k) && p.fraIntPar[k].Visible())
                buttons(groups[k], "optIntPar" + std::to_string(k));
        if (seen(p.chkLeftTail) && p.chkLeftTail.Enabled())
            clicks.push_back({"chkLeftTail", [] { panel().chkLeftTail.UserClick(); },
                              [] { panel().chkLeftTail.UserClick(); }});
        for (int i = 0; i < p.chkCheck.Count(); ++i)
            if (p.chkCheck.Exists(i) && seen(p.chkCheck[i]) && p.chkCheck[i].Enabled())
                clicks.push_back({"chkCheck(" + std::to_string(i) + ")",
                                  [i] { panel().chkCheck[i].UserClick(); },
                                  [i] { panel().chkCheck[i].UserClick(); }});
        if (seen(p.lstParList) && p.lstParList.Enabled()) {
            const int on = p.lstParList.ListIndex();
            for (int i = 0; i < p.lstParList.ListCount(); ++i)
                if (i != on && on >= 0)
                    clicks.push_back({"lstParList(" + std::to_string(i) + ")",
                                      [i] { panel().lstParList.UserSelect(i); },
                                      [on] { panel().lstParList.UserSelect(on); }});
        }
        return clicks;
    }

    // ---- The value boxes

    // The value boxes of the rows a user types into in the window kind, as they stand.
    static std::vector<platform::TextBox*> RowBoxes(int kind) {
        std::vector<platform::TextBox*> boxes;
        switch (kind) {
            case menuwalk::kCalculation:
                for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
                    if (r != DIMGLOB.CalcParPos && window().txtParValue[r].Visible())
                        boxes.push_back(&window().txtParValue[r]);
                break;
            case menuwalk::kTable:
            case menuwalk::kGraph:
                if (frmShowPar* p = frmShowPar::IfLoaded()) {
                    for (int k = 0; k < frmShowPar::kBoxes; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtXminValue, &p->txtXmaxValue, &p->txtXstepValue, &p->txtZValue})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
            default:
                if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) {
                    for (int k = 0; k < frmShowIntPar::kRows; ++k)
                        if (p->txtParValue[k].Visible()) boxes.push_back(&p->txtParValue[k]);
                    for (platform::TextBox* b :
                         {&p->txtSize1[0], &p->txtSize2[0], &p->txtRejectH0[0], &p->txtAcceptH0[0],
                          &p->txtMaxNoOfSim, &p->txtSeed})
                        if (b->Visible()) boxes.push_back(b);
                }
                break;
        }
        return boxes;
    }
    // Another value for a row showing `text`: nine tenths of it, or 0.5 for a zero.
    static std::string OtherValue(const std::string& text) {
        const double v = platform::Val(text);
        return v == 0 ? "0.5" : platform::Format(v * 0.9, "0.#####");
    }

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
