// The Calculation window: its designed rows, the open row chosen by a label click, the colours of
// a shown result, typed values, values from data tables, the Output pop-up menu, and the shared
// life of analysis windows (cascade, activation, the save question when a changed window closes).

#include "ui/frmCalc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "platform/FileDialog.h"
#include "platform/Runtime.h"
#include "support/CalcFixture.h"
#include "ui/frmShowSmp.h"

namespace {

using calcfixture::CalcWindowTest;
namespace fs = std::filesystem;

using CalcWindow = CalcWindowTest;

TEST_F(CalcWindow, ThirteenRowsInTwoColumnsAsDesigned) {
    main().mnuFile[0].UserClick();
    frmCalc& w = *frmCalc::Current();
    EXPECT_EQ(w.Caption(), "Calculation 1");
    EXPECT_EQ(w.Width(), 8850);
    EXPECT_EQ(w.Height(), 4000);
    EXPECT_EQ(w.HelpContextID(), 101);
    EXPECT_EQ(w.Font().Name, "MS Sans Serif");
    EXPECT_TRUE(w.Font().Bold);
    EXPECT_EQ(w.txtHide.BackColor(), platform::RGB(224, 224, 224));
    EXPECT_TRUE(w.txtHide.Visible()) << "the cover stays until the rows are filled";
    EXPECT_EQ(w.Controls().back(), &w.txtHide) << "in front of the rows";
    // Row i: label at 47 (even) or 4496 (odd), top 600 + 480 (i \ 2); the boxes of a column
    // in one line (the designed 3360 and 7800 of the lower rows stood two pixels out of it).
    const int boxLeft[] = {3325, 7774, 3325, 7774, 3325, 7774, 3325,
                           7774, 3325, 7774, 3325, 7774, 3325};
    for (int i = 0; i < frmCalc::kRows; ++i) {
        SCOPED_TRACE(i);
        const platform::CommandButton& label = w.cmdParLabel[i];
        const platform::TextBox& box = w.txtParValue[i];
        EXPECT_EQ(label.Left(), i % 2 == 0 ? 47 : 4496);
        EXPECT_EQ(label.Top(), 600 + 480 * (i / 2));
        EXPECT_EQ(label.Width(), 3185);
        EXPECT_EQ(label.Height(), 337);
        EXPECT_EQ(box.Left(), boxLeft[i]);
        EXPECT_EQ(box.Top(), label.Top());
        EXPECT_EQ(box.Width(), 937);
        EXPECT_EQ(box.Height(), 309);
        // Every value of every row at five decimals: "-99999.12345" (designed 7 characters cut
        // a sign and five decimals, "-0.00678" became "-0.0067").
        EXPECT_EQ(box.MaxLength(), 12);
        EXPECT_EQ(box.BackColor(), frmCalc::kGrey);
        EXPECT_EQ(label.TabIndex(), 2 * i);
        EXPECT_EQ(box.TabIndex(), 2 * i + 1);
    }
    EXPECT_EQ(w.lblHead1.TabIndex(), 26);
    EXPECT_FALSE(w.txtHide.TabStop());
    EXPECT_FALSE(w.lblGetCalc.Visible());
}

TEST_F(CalcWindow, ALabelClickOpensItsRowAndKeepsTheXAndCurveRowsApart) {
    const struct { int label, z, x; } cases[] = {{0, 1, 2}, {1, 0, 2}, {5, 0, 1}, {2, 0, 1}};
    frmCalc& w = OpenAnalysis({"0.05", "0.8", "30", "1", "7", "8"});
    calcfixture::Stand().evaluate = [] {
        return 1.0;
    };  // no solution: only the positions matter here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        w.cmdParLabel[c.label].UserClick();
        EXPECT_EQ(DIMGLOB.CalcParPos, c.label);
        EXPECT_EQ(DIMGLOB.ZParPos, c.z);
        EXPECT_EQ(DIMGLOB.XParPos, c.x);
    }
}

TEST_F(CalcWindow, ClickingALabelComputesItsRowAndClickingItAgainRecomputes) {
    frmCalc& w = OpenAnalysis();
    w.cmdParLabel[2].UserClick();
    EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), 15.698, 0.02);  // 2 (z.975 + z.8)^2
    EXPECT_EQ(w.txtParValue[2].BackColor(), platform::vbWindowBackground);
    EXPECT_TRUE(w.ResultShown());

    const int evaluations = calcfixture::Stand().evaluations;
    w.cmdParLabel[2].UserClick();
    EXPECT_GT(calcfixture::Stand().evaluations, evaluations);
    EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), 15.698, 0.02);

    // Power at n = 15.70 is 0.8 again; the row left turns grey.
    w.cmdParLabel[1].UserClick();
    EXPECT_NEAR(platform::Val(w.txtParValue[1].Text()), 0.8, 1e-3);
    EXPECT_EQ(w.txtParValue[2].BackColor(), frmCalc::kGrey);
    EXPECT_EQ(w.txtParValue[1].BackColor(), platform::vbWindowBackground);
}

TEST_F(CalcWindow, TypingEndsTheShownResultAndRefusesLetters) {
    frmCalc& w = OpenAnalysis();
    w.cmdParLabel[2].UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    main().mnuGetInfo[3].SetEnabled(true);

    w.txtParValue[3].UserGotFocus();
    EXPECT_EQ(w.txtParValue[2].BackColor(), frmCalc::kGrey) << "focus greys the open row";
    EXPECT_EQ(w.txtParValue[3].SelLength(), 1) << "the whole text is selected";
    w.txtParValue[3].UserSelect(1, 0);
    w.txtParValue[3].UserKeyPress('x');
    EXPECT_EQ(Prompts(), std::vector<std::string>{"x   Is Not Allowed. Must Be a Digit."});
    EXPECT_EQ(w.txtParValue[3].Text(), "1");
    w.txtParValue[3].UserEditText("0,5", 3);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    EXPECT_FALSE(main().mnuGetInfo[3].Enabled());

    // Solved again with the typed difference read through its decimal comma: 4 x 15.698.
    w.cmdParLabel[2].UserClick();
    EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), 62.79, 0.05);
}

TEST_F(CalcWindow, TheOutputMenuPopsUpOnlyOverAShownValidResult) {
    int popups = 0;
    const platform::PopupChooser before =
        platform::SetPopupChooser([&](platform::Form&, platform::MenuItem& menu) {
            EXPECT_EQ(menu.Name(), "mnuOutput");
            ++popups;
        });
    frmCalc& w = OpenAnalysis();
    w.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    EXPECT_EQ(popups, 0) << "nothing computed yet";
    w.cmdParLabel[2].UserClick();
    w.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    w.cmdParLabel[4].UserMouseDown(platform::vbRightButton, 0, 10, 10);
    w.lblHead1.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    w.lblHead1.UserMouseDown(platform::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(popups, 3);
    // A focused box greys the open row: no menu although the result is still valid.
    w.txtParValue[0].UserGotFocus();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    w.UserMouseDown(platform::vbRightButton, 0, 100, 100);
    EXPECT_EQ(popups, 3);
    platform::SetPopupChooser(before);
}

TEST_F(CalcWindow, TheOutputShowsTheRowsAsTheWindowShowsThem) {
    main().mnuFile[0].UserClick();
    DIMGLOB.LastParPos = 1;
    DIMGLOB.AnalysisTitle = "From the working copy.";
    EXPECT_EQ(frmCalc::OutputRows().Heading, "From the working copy.") << "not filled yet";
    frmCalc& w = OpenAnalysis();
    w.cmdParLabel[2].UserClick();
    w.txtParValue[3].UserEditText("2", 1);  // typed, not yet computed
    const DIMPRINTCOPY::CalcOutputRows rows = frmCalc::OutputRows();
    ASSERT_EQ(rows.Values.size(), 4u);
    EXPECT_EQ(rows.Labels[2], "Sample Size &1");
    EXPECT_EQ(rows.Values[2], w.txtParValue[2].Text());
    EXPECT_EQ(rows.Values[3], "2");
    EXPECT_EQ(rows.Heading, "Stand-in Test, two-sided.");
}

// ---- Values from data tables (a test that routes its table roles: 2, analysis of variance)

float g_tableValue = 0;
bool g_tableCancel = false;
bool ParFromTableStandIn(int& row) {
    return DIMGLOB.ParId[row] == 34;
}
double TableValueStandIn() {
    if (g_tableCancel) DIMGLOB.AbortFlag = true;
    return g_tableValue;
}

class TableRows : public CalcWindowTest {
  protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.ParFromTable", &ParFromTableStandIn));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.TableValue", &TableValueStandIn));
        g_tableValue = 0.1234568f;
        g_tableCancel = false;
        frmCalc& w = OpenAnalysis({"0.05", "0.8", "30", "1", "0.4"});
        DIMGLOB.TestNo = 2;
        DIMGLOB.ParId[4] = 34;  // "H1: Standard Deviation of &Means"
        DIMGLOB.ParValueText[34] = "0.4";
        DIMGLOB.GridText = "Older: 1;";
        SETOTHER::FillCalcWindow();
        window = &w;
    }
    frmCalc* window = nullptr;
};

TEST_F(TableRows, ATableRowIsMarkedAndTheHintGrowsTheWindowOnce) {
    frmCalc& w = *window;
    EXPECT_EQ(w.txtParValue[4].ForeColor(), platform::vbBlue);
    EXPECT_EQ(w.txtParValue[4].ToolTipText(), DIMGNRL::DerivedToolTip);
    EXPECT_EQ(w.cmdParLabel[4].ToolTipText(), DIMGNRL::DerivedToolTip);
    EXPECT_TRUE(w.lblGetCalc.Visible());
    EXPECT_EQ(w.lblGetCalc.Caption(),
              "Double-click Blue Text to Calculate the Value from Table(s).");
    // Bottom of the last label (row 4: 600 + 2 x 480 + 337) + 450, then the hint's 281.
    EXPECT_EQ(w.Height(), 1897 + 450 + 281);
    EXPECT_GE(w.lblGetCalc.Top(), 1897) << "under the last row";
    EXPECT_EQ(w.lblGetCalc.Top() + w.lblGetCalc.Height(), w.InnerHeight())
        << "whole inside the window, where the caption bar and frame do not cut it";
    SETOTHER::FillCalcWindow();
    EXPECT_EQ(w.Height(), 1897 + 450 + 281) << "a second fill does not grow the window again";
}

TEST_F(TableRows, DoubleClickFillsTheRowFromItsTable) {
    frmCalc& w = *window;
    w.txtParValue[4].UserDblClick();
    EXPECT_EQ(w.txtParValue[4].Text(), "0.123457");
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.GridText, "H1: Standard Deviation of Means: 0.123457;Older: 1;");
    EXPECT_EQ(w.lblHead1.Caption(), DIMGLOB.AnalysisTitle);

    // Typing over it ends the claim to the table; the title is built again, with the line of a
    // chosen model (test 44 names its distribution), and the model is given up too.
    DIMGLOB.TestNo = 44;
    DIMGLOB.ShiftModelSet = true;
    w.txtParValue[4].UserEditText("0.5", 3);
    EXPECT_FALSE(DIMGLOB.TableDerived);
    EXPECT_FALSE(DIMGLOB.ShiftModelSet);
    EXPECT_NE(w.lblHead1.Caption().find(DIMGLOB.NL + " "), std::string::npos)
        << w.lblHead1.Caption();
    EXPECT_EQ(w.lblHead1.Caption(), DIMGLOB.AnalysisTitle);

    // A row without a table: nothing happens.
    w.txtParValue[3].UserDblClick();
    EXPECT_EQ(w.txtParValue[3].Text(), "1");
}

TEST_F(TableRows, CtrlFillsTheValueOnlyAndACancelledTableChangesNothing) {
    frmCalc& w = *window;
    w.txtParValue[4].UserKeyDown(platform::vbKeyA, platform::vbCtrlMask);
    EXPECT_EQ(w.txtParValue[4].Text(), "0.123457");
    EXPECT_FALSE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.GridText, "Older: 1;");
    w.txtParValue[4].UserKeyDown(platform::vbKeyA, platform::vbShiftMask + platform::vbCtrlMask);
    g_tableValue = 2;
    g_tableCancel = true;
    w.txtParValue[4].UserDblClick();
    EXPECT_EQ(w.txtParValue[4].Text(), "0.123457");
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.TableDerived);
}

// ---- The shared life of analysis windows

TEST_F(CalcWindow, WindowsOpenInACascadeThatStartsAgainAfterTheLast) {
    main().mnuFile[0].UserClick();
    main().mnuFile[0].UserClick();
    frmCalc& first = *DIMGLOB.CalcWin[1];
    frmCalc& second = *DIMGLOB.CalcWin[2];
    EXPECT_EQ(first.Left(), 0);
    EXPECT_EQ(first.Top(), 0);
    EXPECT_EQ(second.Left(), 150);
    EXPECT_EQ(second.Top(), 350);
    EXPECT_EQ(second.Caption(), "Calculation 2");
    second.UserClose();
    platform::Instance<frmShowSmp>().SetHeight(3000);  // as an analysis's options show it
    first.UserClose();
    EXPECT_EQ(DIMGLOB.CurWin, 0);
    EXPECT_FALSE(main().mnuGetInfo[0].Enabled());
    EXPECT_EQ(platform::Instance<frmShowSmp>().Height(), 0) << "the options panel collapses";
    main().mnuFile[0].UserClick();
    frmCalc& again = *frmCalc::Current();
    EXPECT_EQ(again.Left(), 0);
    EXPECT_EQ(again.Top(), 0);
    EXPECT_EQ(again.Caption(), "Calculation 1");
}

TEST_F(CalcWindow, ActivatingTheCurrentWindowReloadsItsRecordWhenItHoldsAnAnalysis) {
    int restores = 0;
    DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
    seams.RestoreAnalysis = [&] { ++restores; };
    const DIMINIT::FileCommandSeams before = DIMINIT::SetFileCommandSeams(seams);
    main().mnuFile[0].UserClick();
    main().mnuFile[0].UserClick();
    frmCalc& first = *DIMGLOB.CalcWin[1];
    frmCalc& second = *DIMGLOB.CalcWin[2];
    // Records that hold an analysis (a window where no test was chosen is cleared instead).
    DIMGLOB.WinAnalysis[1].TestTitle = "One";
    DIMGLOB.WinAnalysis[2].TestTitle = "Two";
    restores = 0;
    first.SetFocus();  // another window: its record is restored once
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.CurCalcWin, 1);
    EXPECT_EQ(restores, 1);
    second.SetFocus();
    EXPECT_EQ(restores, 2);
    DIMGLOB.WinAnalysis[1].LastParPos = 3;
    platform::Instance<frmShowSmp>().SetFocus();  // the options panel, then back
    first.SetFocus();
    EXPECT_EQ(restores, 3);
    platform::Instance<frmShowSmp>().SetFocus();
    first.SetFocus();
    EXPECT_EQ(restores, 4) << "the current window with an analysis is reloaded again";
    DIMINIT::SetFileCommandSeams(before);
}

// The save question, with store and restore standing in for the activation of a window's
// analysis: the working copy's test title goes into the record of the active window and back
// (records of no analysis, which the stand-in for the check of a record aside takes).
class SaveQuestion : public CalcWindowTest {
  protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        char tmpl[] = "/tmp/quantorel-calcwin-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
        seams.StoreAnalysis = [] {
            DimGlob& g = DIMGLOB;
            if (!g.ResultValid || g.TestTitle.empty()) return;
            g.WinChanged[g.CurWin].Changed = true;
            AnalysisRec& rec = g.WinAnalysis[g.CurWin];
            rec.TestTitle = g.TestTitle;
            rec.NoOfSamples = static_cast<int16_t>(g.NoOfSamples);
            rec.NoOfTails = static_cast<int16_t>(g.NoOfTails);
            rec.LastParPos = 3;
        };
        seams.RestoreAnalysis = [] {
            DimGlob& g = DIMGLOB;
            g.TestTitle = g.WinAnalysis[g.CurWin].TestTitle;
            g.ResultValid = true;
        };
        seams.CheckRecord = [](const AnalysisRec&) { return std::string(); };
        before_ = DIMINIT::SetFileCommandSeams(seams);
        // Two computed windows: "One" in window 1, "Two" in window 2 (the active one).
        for (const char* title : {"One", "Two"}) {
            main().mnuFile[0].UserClick();
            DIMGLOB.TestTitle = title;
            DIMGLOB.ResultValid = true;
            DIMINIT::FileSeams().StoreAnalysis();
        }
    }
    void TearDown() override {
        DIMINIT::SetFileCommandSeams(before_);
        CalcWindowTest::TearDown();
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::string SavedTitle(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        AnalysisRec rec;
        const DIMGNRL::RecordResult r = DIMGNRL::DecodeAnalysisRecord(bytes, rec);
        return r.ok() ? rec.TestTitle : "(unreadable: " + r.detail + ")";
    }
    static frmCalc& Window(int i) { return *DIMGLOB.CalcWin[i]; }

    fs::path dir_;
    DIMINIT::FileCommandSeams before_;
    platform::ScopedFileDialogRecorder dialogs;
};

TEST_F(SaveQuestion, AsksWithTheCaptionAndCancelKeepsTheWindow) {
    boxes.Answer(platform::vbCancel);
    EXPECT_FALSE(Window(2).UserClose());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "Calculation 2 Has Been Changed.\n\r\n\rSave Analysis?");
    EXPECT_EQ(boxes.Last().title, "Calculation 2");
    EXPECT_EQ(boxes.Last().buttons, platform::vbYesNoCancel + platform::vbExclamation);
    EXPECT_TRUE(Window(2).Loaded());
    EXPECT_EQ(dialogs.Count(), 0u);
}

TEST_F(SaveQuestion, NoClosesWithoutSaving) {
    boxes.Answer(platform::vbNo);
    EXPECT_TRUE(Window(2).UserClose());
    EXPECT_EQ(dialogs.Count(), 0u);
    EXPECT_TRUE(DIMGLOB.WinChanged[2].Closed);
    EXPECT_EQ(DIMGLOB.CurWin, 1) << "the first window still open is the active one";
}

TEST_F(SaveQuestion, YesClosesOnlyWhenTheAnalysisWasWritten) {
    // The file dialog cancelled: nothing written, the window stays as if Cancel was answered.
    boxes.Answer(platform::vbYes);
    EXPECT_FALSE(Window(2).UserClose());
    EXPECT_TRUE(Window(2).Loaded());
    EXPECT_TRUE(DIMGLOB.WinChanged[2].Changed);
    // A file that cannot be written: the same.
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("no-such-folder/two.dim"));
    EXPECT_FALSE(Window(2).UserClose());
    EXPECT_TRUE(Window(2).Loaded());
    // Written: the window goes.
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("two.dim"));
    EXPECT_TRUE(Window(2).UserClose());
    EXPECT_EQ(SavedTitle("two.dim"), "Two");
}

TEST_F(SaveQuestion, YesOnAWindowThatIsNotActiveSavesItsOwnAnalysis) {
    ASSERT_EQ(DIMGLOB.CurWin, 2);
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("one.dim"));
    EXPECT_TRUE(Window(1).UserClose());
    EXPECT_EQ(SavedTitle("one.dim"), "One");
    EXPECT_EQ(DIMGLOB.WinAnalysis[2].TestTitle, "Two") << "window 2's record is untouched";
    EXPECT_EQ(DIMGLOB.CurWin, 2);
    EXPECT_EQ(DIMGLOB.TestTitle, "Two");
}

TEST_F(SaveQuestion, ExitSavesEveryChangedWindowIntoItsOwnFile) {
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("first.dim"));
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("second.dim"));
    EXPECT_TRUE(main().UserClose());
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(SavedTitle("first.dim"), "One");
    EXPECT_EQ(SavedTitle("second.dim"), "Two");
}

TEST_F(SaveQuestion, ACalculationInProgressRefusesTheCloseSilently) {
    DIMGLOB.Calculating = true;
    EXPECT_FALSE(Window(1).UserClose());
    EXPECT_FALSE(main().UserClose()) << "nor does the program close under it";
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(Window(1).Loaded());
    EXPECT_TRUE(Window(2).Loaded());
    DIMGLOB.Calculating = false;
}

}  // namespace
