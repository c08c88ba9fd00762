// The program's main window and its small windows through the Qt binding: the menu bar, the
// About box's title and the first analysis window chosen in the new-window dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/StartUp.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "support/QtProgram.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmAboutBox.h"
#include "ui/frmMain.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShowSmp.h"
#include "ui/frmSplash.h"

using platform::Instance;

namespace {

void Pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

using ProgramWindows = QtProgramTest;

TEST_F(ProgramWindows, MenuBarShowsNineMenusWithFileFirstAndNotTheOutputMenu) {
    QMenuBar* bar = qtbinding::MenuBarOf(Instance<frmMain>());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> texts;
    for (QAction* a : bar->actions())
        if (a->isVisible()) texts.push_back(a->text().toStdString());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"  &File ", "&Parametric Tests", "&Non-Parametric Tests",
                                        "&Group Sequential Tests", "&Multiple Comparisons",
                                        "&Equivalence/Non-inferiority", "&Distribution Parameters",
                                        "&Current Analysis", "&Help"}));
    // The sub-menus are there: Parametric Tests > Student's t-test > Paired.
    QMenu* tests = bar->actions()[1]->menu();
    ASSERT_NE(tests, nullptr);
    QMenu* student = tests->actions()[0]->menu();
    ASSERT_NE(student, nullptr);
    EXPECT_EQ(student->actions()[1]->text().toStdString(), "&Paired");

    // The splash greets without a title bar.
    QWidget* splash = qtbinding::WindowOf(Instance<frmSplash>());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
}

// On a screen 1024 pixels wide every menu of the bar shows: none is folded behind the bar's
// extension button (a folded action has no place on the bar).
TEST_F(ProgramWindows, EveryMenuFitsOnTheBarAt1024PixelsWide) {
    auto* window = qobject_cast<QMainWindow*>(qtbinding::WindowOf(Instance<frmMain>()));
    ASSERT_NE(window, nullptr);
    window->showNormal();
    window->resize(1024, 700);
    Pump();
    QMenuBar* bar = window->menuBar();
    ASSERT_EQ(bar->width(), 1024);
    int shown = 0;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible()) continue;
        ++shown;
        const QRect place = bar->actionGeometry(a);
        EXPECT_FALSE(place.isEmpty()) << a->text().toStdString() << " is folded away";
        EXPECT_LE(place.right(), bar->width()) << a->text().toStdString();
    }
    EXPECT_EQ(shown, 9);
}

// The new-window dialog's form has no caption, so its title bar is blank: the display must not put
// a name of its own there (Qt titles an untitled window with the program's file name).
TEST_F(ProgramWindows, NewWindowDialogKeepsTheBlankCaptionOfItsForm) {
    QString title;
    bool found = false;
    QTimer::singleShot(0, [&] {
        frmNewWindow& dialog = Instance<frmNewWindow>();
        if (QWidget* w = qtbinding::WindowOf(dialog)) {
            found = true;
            title = w->windowTitle();
        }
        dialog.cmdCancel.UserClick();
    });
    Instance<frmMain>().TestClick(1);
    ASSERT_TRUE(found);
    EXPECT_EQ(Instance<frmNewWindow>().Caption(), "");
    EXPECT_FALSE(title.isEmpty()) << "an empty title is replaced by the program's name";
    EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
}

TEST_F(ProgramWindows, AboutBoxIsTitledAboutQuantorel) {
    frmAboutBox& about = Instance<frmAboutBox>();
    std::string title;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = qtbinding::WindowOf(about)) title = w->windowTitle().toStdString();
        about.cmd_OK.UserClick();
    });
    Instance<frmMain>().mnuHelp[3].UserClick();
    EXPECT_EQ(title, "About Quantorel");
    EXPECT_FALSE(about.Loaded());
}

TEST_F(ProgramWindows, ContinueInTheNewWindowDialogOpensACalculationWindow) {
    QString tableChoice;
    QTimer::singleShot(0, [&] {
        frmNewWindow& dialog = Instance<frmNewWindow>();
        if (auto* r = qobject_cast<QRadioButton*>(qtbinding::WidgetOf(dialog.optWindow[1])))
            tableChoice = r->text();
        dialog.cmdCont.UserClick();
    });
    Instance<frmMain>().TestClick(1);
    Pump();
    QMdiArea* area = qtbinding::MdiAreaOf(Instance<frmMain>());
    ASSERT_NE(area, nullptr);
    std::vector<std::string> titles;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible()) titles.push_back(sub->windowTitle().toStdString());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Calculation 1"), titles.end());
    EXPECT_EQ(DIMGLOB.TestTitle, "Student's t-test, Paired");
    // The long choices wrap onto the lines their designed height holds.
    EXPECT_TRUE(tableChoice.startsWith("New &Table. Tabulate"));
    EXPECT_TRUE(tableChoice.contains('\n'));
    EXPECT_EQ(tableChoice.split('\n').join(' '),
              "New &Table. Tabulate the values of one parameter for different values of two other "
              "parameters.");
}

// The paired t-test started from the menu in two windows: the options panel's OK button lists the
// rows and computes them, the sub-windows switch the active analysis, and closing one activates
// the other.
TEST_F(ProgramWindows, OptionsPanelAndWindowSwitchingThroughTheDisplay) {
    frmMain& main = Instance<frmMain>();
    frmShowSmp& panel = Instance<frmShowSmp>();
    const auto start = [&] {
        main.TestClick(1);
        Pump();
        auto* ok = qobject_cast<QPushButton*>(qtbinding::WidgetOf(panel.cmdOK));
        ASSERT_NE(ok, nullptr);
        ok->click();
        Pump();
    };
    QTimer::singleShot(0, [] { Instance<frmNewWindow>().cmdCont.UserClick(); });
    start();
    EXPECT_GT(panel.Height(), 0);
    ASSERT_NE(qtbinding::WindowOf(panel), nullptr);
    EXPECT_GT(qtbinding::WindowOf(panel)->height(), 0) << "the display shows the laid-out panel";
    EXPECT_GT(DIMGLOB.LastParPos, 0);
    EXPECT_TRUE(DIMGLOB.ResultValid);

    main.mnuFile[0].UserClick();  // a second Calculation window
    Pump();
    ASSERT_EQ(DIMGLOB.CurWin, 2);
    start();
    ASSERT_TRUE(DIMGLOB.ResultValid);

    QMdiArea* area = qtbinding::MdiAreaOf(main);
    ASSERT_NE(area, nullptr);
    QMdiSubWindow* first = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(*AnalysisWindowOf(1)));
    ASSERT_NE(first, nullptr);
    area->setActiveSubWindow(first);
    Pump();
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.TestTitle, "Student's t-test, Paired");

    for (int n = 1; n <= 2; ++n) DIMGLOB.WinChanged[n].Changed = false;  // no save question
    first->close();
    Pump();
    EXPECT_EQ(DIMGLOB.CurWin, 2);
    EXPECT_TRUE(DIMGLOB.ResultValid);
}

}  // namespace
