// What a new user meets in the program through the Qt binding: the options panel docked at the
// main window's right edge whatever its size, a refused character that leaves the value as it was,
// the Output pop-up menu opening once, a restored window keeping its size, disabled controls that
// look disabled and dialogs with a close box only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "support/QtProgram.h"
#include "ui/frmCalc.h"
#include "ui/frmGraphOrText.h"
#include "ui/frmMain.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShowSmp.h"

using platform::Instance;

namespace {

class FirstSession : public QtProgramTest {
  protected:
    static frmMain& main() { return Instance<frmMain>(); }
    static frmShowSmp& panel() { return Instance<frmShowSmp>(); }
    static QMainWindow* mainWindow() {
        return qobject_cast<QMainWindow*>(qtbinding::WindowOf(main()));
    }

    // The unpaired t test chosen from the menu in a first Calculation window (Continue in the
    // new-window dialog); with accept, its options taken with OK and the power computed.
    static void StartTTest(bool accept) {
        QTimer::singleShot(0, [] { Instance<frmNewWindow>().cmdCont.UserClick(); });
        main().Menu("mnuStudent", 0).UserClick();
        PumpEvents();
        if (!accept) return;
        qobject_cast<QPushButton*>(qtbinding::WidgetOf(panel().cmdOK))->click();
        PumpEvents();
    }

    // The rectangle of a widget in the coordinates of the main window's child area.
    static QRect InArea(QWidget* w) {
        QWidget* viewport = qtbinding::MdiAreaOf(main())->viewport();
        return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size());
    }
};

TEST_F(FirstSession, OptionsPanelDocksAtTheRightEdgeAfterEveryResize) {
    StartTTest(false);
    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    window->showNormal();
    PumpEvents();
    QWidget* viewport = qtbinding::MdiAreaOf(main())->viewport();
    QWidget* shell = qtbinding::WindowOf(panel());
    QWidget* ok = qtbinding::WidgetOf(panel().cmdOK);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(ok, nullptr);
    for (const QSize size :
         {QSize(1600, 1000), QSize(800, 600), QSize(1024, 700), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        PumpEvents();
        ASSERT_EQ(window->size(), size);
        const QRect panelRect = InArea(shell);
        // The right edge a few pixels inside the child area's (the docking margin less the
        // frame), the top at the top.
        EXPECT_LE(panelRect.right(), viewport->width());
        EXPECT_GE(panelRect.right(), viewport->width() - 30);
        EXPECT_LE(panelRect.top(), 2);
        EXPECT_GE(panelRect.left(), 0);
        // OK can be reached.
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(viewport->rect().contains(InArea(ok))) << "OK inside the visible area";
    }
}

TEST_F(FirstSession, ARefusedCharacterLeavesTheValueAsItWas) {
    StartTTest(true);
    frmCalc& w = *frmCalc::Current();
    auto* box = qobject_cast<QLineEdit*>(qtbinding::WidgetOf(w.txtParValue[3]));
    ASSERT_NE(box, nullptr);
    const QString before = box->text();
    ASSERT_FALSE(before.isEmpty());
    platform::ScopedMsgBoxRecorder boxes;
    w.txtParValue[3].UserGotFocus();  // as a click into the box: the whole value is selected
    PumpEvents();
    ASSERT_EQ(box->selectedText(), before);

    QTest::keyClick(box, Qt::Key_A, Qt::NoModifier);
    PumpEvents();
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(box->selectedText(), before) << "still selected, as before the keystroke";
    EXPECT_EQ(w.txtParValue[3].Text(), before.toStdString());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "a   Is Not Allowed. Must Be a Digit.");

    // "0.5." typed: the second point is refused, the value typed stays.
    QTest::keyClicks(box, "0.5.");
    PumpEvents();
    EXPECT_EQ(box->text(), "0.5");
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().prompt, "A Second Decimal Point Is Not Allowed in a Number.");
}

// A right click on a control of the Calculation window pops the Output menu up once: the control
// takes the click, the window under it does not get it again.
TEST_F(FirstSession, TheOutputMenuPopsUpOncePerRightClick) {
    StartTTest(true);
    frmCalc& w = *frmCalc::Current();
    ASSERT_TRUE(w.ResultShown());
    int popups = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&popups] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            ++popups;
            menu->close();
        }
    });
    closer.start(20);
    for (platform::Control* c : std::vector<platform::Control*>{&w.lblHead1, &w.cmdParLabel[0]}) {
        SCOPED_TRACE(c->Name());
        popups = 0;
        QWidget* target = qtbinding::WidgetOf(*c);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::qWait(150);
        EXPECT_EQ(popups, 1);
    }
}

TEST_F(FirstSession, ARestoredWindowKeepsItsSizeWhenActivatedAgain) {
    StartTTest(true);
    frmCalc& w = *frmCalc::Current();
    auto* sub = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(w));
    ASSERT_NE(sub, nullptr);
    const QSize normal = sub->size();
    sub->showMaximized();
    PumpEvents();
    ASSERT_GT(sub->width(), normal.width());
    sub->showNormal();
    PumpEvents();
    EXPECT_EQ(sub->size(), normal);
    // Activated again, the window reloads its analysis and sets its height from its rows.
    panel().SetFocus();
    w.SetFocus();
    PumpEvents();
    EXPECT_EQ(sub->size(), normal);
    EXPECT_EQ(w.Width(), 8850);
}

// The area activates a child it shows; a panel the program lays out anew (collapsed, then shown
// again, as opening an analysis does) leaves the active analysis window active.
TEST_F(FirstSession, APanelShownAgainDoesNotTakeTheActivation) {
    StartTTest(true);
    frmCalc& w = *frmCalc::Current();
    w.SetFocus();
    PumpEvents();
    QMdiArea* area = qtbinding::MdiAreaOf(main());
    ASSERT_EQ(area->activeSubWindow(), qtbinding::WindowOf(w));
    const int height = panel().Height();
    panel().SetHeight(0);
    panel().SetHeight(height);
    PumpEvents();
    EXPECT_TRUE(qtbinding::WindowOf(panel())->isVisible());
    EXPECT_EQ(area->activeSubWindow(), qtbinding::WindowOf(w));
    EXPECT_EQ(platform::ActiveMdiChild(), &w);
}

// With the summary shown over it, a click into a value box of the Calculation window closes the
// summary and leaves that window active with the box taking the keys: the area activated the
// options panel as the summary went, and what was typed went nowhere.
TEST_F(FirstSession, AClickIntoAValueBoxUnderTheSummaryTypesIntoIt) {
    StartTTest(true);
    frmCalc& w = *frmCalc::Current();
    qobject_cast<QPushButton*>(qtbinding::WidgetOf(w.cmdParLabel[1]))->click();  // the power
    PumpEvents();
    main().Menu("mnuGetInfo", 3).UserClick();  // Current Analysis, Summary Statement
    PumpEvents();
    ASSERT_TRUE(DIMGLOB.SummaryShown);
    auto* box = qobject_cast<QLineEdit*>(qtbinding::WidgetOf(w.txtParValue[3]));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    PumpEvents();
    EXPECT_FALSE(DIMGLOB.SummaryShown);
    EXPECT_EQ(qtbinding::MdiAreaOf(main())->activeSubWindow(), qtbinding::WindowOf(w));
    EXPECT_EQ(platform::ActiveMdiChild(), &w);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    PumpEvents();
    EXPECT_EQ(w.txtParValue[3].Text(), "7");
}

TEST_F(FirstSession, DisabledControlsLookDisabled) {
    StartTTest(false);
    platform::CheckBox& box = panel().chkCheck[0];
    ASSERT_TRUE(box.Visible());
    box.SetEnabled(false);
    PumpEvents();
    QWidget* widget = qtbinding::WidgetOf(box);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isEnabled());
    const QPalette& pal = widget->palette();
    EXPECT_NE(pal.color(QPalette::Disabled, QPalette::WindowText),
              pal.color(QPalette::Active, QPalette::WindowText))
        << "the caption of a disabled box is drawn in the disabled colour";
}

TEST_F(FirstSession, DialogsHaveACloseBoxOnly) {
    const auto onlyClose = [](Qt::WindowFlags f) {
        return (f & Qt::WindowCloseButtonHint) && !(f & Qt::WindowMinimizeButtonHint) &&
               !(f & Qt::WindowMaximizeButtonHint);
    };
    frmGraphOrText& choice = Instance<frmGraphOrText>();
    choice.Load();
    QWidget* shell = qtbinding::WindowOf(choice);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(onlyClose(shell->windowFlags()));
    choice.Unload();

    QMessageBox box;
    qtservices::SetUpMessageBox(box, "Power Has No Value.", platform::vbExclamation, "");
    EXPECT_TRUE(onlyClose(box.windowFlags()));

    // A window manager that minimizes a dialog anyway: it is shown again, also one that holds
    // children (a message box's label) before it is made plain.
    box.show();
    box.setWindowState(box.windowState() | Qt::WindowMinimized);
    PumpEvents();
    EXPECT_FALSE(box.isMinimized());
    box.hide();
}

}  // namespace
