// Pastes through the system clipboard and keys typed into the value boxes as the user makes them:
// Ctrl+V and key clicks on the Qt line edits of a Calculation window and of a Table window's
// parameter panel. What is pasted is taken whole or refused whole, never cut to the box's width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "qt/QtBinding.h"
#include "support/QtProgram.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

using platform::Instance;

namespace {

class ValueBoxPaste : public QtProgramTest {
  protected:
    static frmMain& main() { return Instance<frmMain>(); }

    // The unpaired t test in a window of the kind chosen in the File menu (0: the Calculation
    // window that the new-window dialog's Continue opens), its options accepted.
    static void StartTTest(int kind) {
        if (kind == 0)
            QTimer::singleShot(0, [] { Instance<frmNewWindow>().cmdCont.UserClick(); });
        else
            main().mnuFile[kind].UserClick();
        main().Menu("mnuStudent", 0).UserClick();
        PumpEvents();
        qobject_cast<QPushButton*>(qtbinding::WidgetOf(Instance<frmShowSmp>().cmdOK))->click();
        PumpEvents();
    }

    static QLineEdit* Edit(platform::TextBox& box) {
        return qobject_cast<QLineEdit*>(qtbinding::WidgetOf(box));
    }

    // The text put on the clipboard, then the box's whole value selected (Ctrl+A) and Ctrl+V
    // pressed in it, with the control character the desktop's keyboard gives those keys.
    static void Paste(platform::TextBox& box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Control(box, Qt::Key_A);
        Control(box, Qt::Key_V);
    }
    static void Control(platform::TextBox& box, Qt::Key key) {
        const QString text(QChar(key - Qt::Key_A + 1));
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
        QApplication::sendEvent(Edit(box), &press);
        QApplication::sendEvent(Edit(box), &release);
        PumpEvents();
    }
};

TEST_F(ValueBoxPaste, APasteIsTakenOrRefusedWholeNeverCut) {
    StartTTest(0);
    frmCalc& w = *frmCalc::Current();
    const int alpha = 0, power = 1, sd = 4, ratio = 6;
    for (platform::TextBox* box : {&w.txtParValue[alpha], &w.txtParValue[sd]})
        ASSERT_NE(Edit(*box), nullptr);
    platform::ScopedMsgBoxRecorder boxes;

    // Taken whole: more characters than the boxes held before, fewer than the row's values need.
    Paste(w.txtParValue[sd], "12345678");
    EXPECT_EQ(Edit(w.txtParValue[sd])->text(), "12345678");
    EXPECT_EQ(w.txtParValue[sd].Text(), "12345678");
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().prompt;

    // Refused whole, its letters checked though they lie beyond the box's width.
    Paste(w.txtParValue[alpha], "0.0412345xyz");
    EXPECT_EQ(Edit(w.txtParValue[alpha])->text(), "0.05");
    EXPECT_EQ(w.txtParValue[alpha].Text(), "0.05");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "x   Is Not Allowed. Must Be a Digit.");

    // The program's own Copy as Text output (its first line blanks) is not one number.
    const std::string shownPower = w.txtParValue[power].Text();
    Paste(w.txtParValue[power], QString(46, ' ') +
                                    "\n        Student's t-test, Unpaired, two-sided.\n\n"
                                    "Significance Level:\t0.05\tPower:\t0.9\n");
    EXPECT_EQ(Edit(w.txtParValue[power])->text().toStdString(), shownPower);
    EXPECT_EQ(w.txtParValue[power].Text(), shownPower);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().prompt, "A Line Break Is Not Allowed in a Number.");

    // Typed key by key, a value with five decimals and its sign is not cut either.
    Control(w.txtParValue[ratio], Qt::Key_A);
    QTest::keyClicks(Edit(w.txtParValue[ratio]), "-0.00678");
    PumpEvents();
    EXPECT_EQ(Edit(w.txtParValue[ratio])->text(), "-0.00678");
    EXPECT_EQ(w.txtParValue[ratio].Text(), "-0.00678");
    EXPECT_EQ(boxes.Count(), 2u);
}

// Maximising, restoring and moving a Calculation window, or activating it again by its frame,
// change nothing of its rows: the toolkit handing the focus to a value box of the window made the
// open row an input (greyed, the result no longer marked as one).
TEST_F(ValueBoxPaste, MaximisingRestoringAndMovingChangeNothingOfTheRows) {
    StartTTest(0);
    frmCalc& w = *frmCalc::Current();
    const int open = DIMGLOB.CalcParPos;
    ASSERT_TRUE(w.ResultShown());
    auto* sub = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(w));
    ASSERT_NE(sub, nullptr);
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(w.txtParValue[open].BackColor(), platform::vbWindowBackground) << what;
        EXPECT_TRUE(w.ResultShown()) << what;
        EXPECT_TRUE(DIMGLOB.ResultValid) << what;
        for (int i = 0; i < frmCalc::kRows; ++i)
            EXPECT_NE(platform::FocusedControl(), &w.txtParValue[i]) << what << ", row " << i;
    };
    sub->showMaximized();
    PumpEvents();
    unchanged("maximised");
    sub->showNormal();
    PumpEvents();
    unchanged("restored");
    sub->move(sub->pos() + QPoint(40, 30));
    PumpEvents();
    unchanged("moved");
    main().mnuFile[0].UserClick();  // a second Calculation window, then the first again
    PumpEvents();
    sub->mdiArea()->setActiveSubWindow(sub);
    PumpEvents();
    ASSERT_EQ(frmCalc::Current(), &w);
    unchanged("activated again");
}

// A box shows the start of its value when it does not have the focus: typed to its end, or set
// by the program, a value longer than the box showed its tail ("0123456789" of "0.0123456789").
TEST_F(ValueBoxPaste, ABoxWithoutTheFocusShowsTheStartOfItsValue) {
    StartTTest(0);
    frmCalc& w = *frmCalc::Current();
    const int sd = 4;
    QLineEdit* box = Edit(w.txtParValue[sd]);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    PumpEvents();
    QTest::keyClicks(box, "0.0123456789");
    PumpEvents();
    ASSERT_EQ(box->text(), "0.0123456789");
    ASSERT_EQ(box->cursorPosition(), 12) << "typing ends at the value's end";
    QLineEdit* other = Edit(w.txtParValue[0]);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() / 2, other->height() / 2));
    PumpEvents();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(box->cursorPosition(), 0) << "left by a click into another box";
    w.txtParValue[sd].SetText("0.0987654321");
    PumpEvents();
    EXPECT_EQ(box->text(), "0.0987654321");
    EXPECT_EQ(box->cursorPosition(), 0) << "set by the program";
}

// The curve values of a Table window: what results from the paste is judged, not the difference
// of the old text and the new one (which glued a kept ".4" to a pasted "1").
TEST_F(ValueBoxPaste, TheCurveValuesTakeAListPastedOverAList) {
    StartTTest(1);
    frmShowPar& p = Instance<frmShowPar>();
    ASSERT_TRUE(p.Loaded());
    ASSERT_NE(Edit(p.txtZValue), nullptr);
    platform::ScopedMsgBoxRecorder boxes;
    Paste(p.txtZValue, "0.2 0.3 0.4");
    Paste(p.txtZValue, "0.6 0.8 1.2 1.4");
    EXPECT_EQ(Edit(p.txtZValue)->text(), "0.6 0.8 1.2 1.4");
    EXPECT_EQ(p.txtZValue.Text(), "0.6 0.8 1.2 1.4");
    EXPECT_EQ(boxes.Count(), 0u);
    Paste(p.txtZValue, "0.6 1.2.4");
    EXPECT_EQ(p.txtZValue.Text(), "0.6 0.8 1.2 1.4");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "A Second Decimal Point Is Not Allowed in a Number.");
}

}  // namespace
