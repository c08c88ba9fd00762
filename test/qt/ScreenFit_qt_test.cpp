// Windows and panels on a small screen, through the Qt binding (offscreen): during a Monte Carlo
// run at 800x600 the options and simulation panels, closed to the user while it runs, stand
// behind the running window, so that its Pause and Exit can be reached; once the run ends they
// are in front again. An options panel restored from its icon shows the layout of the analysis
// chosen meanwhile, its OK button inside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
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
#include "ui/frmGraph.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

using platform::Instance;

namespace {

class ScreenFit : public QtServicesProgramTest {
  protected:
    static frmMain& main() { return Instance<frmMain>(); }

    // The names of the panels stacked above a control's window that cover part of it.
    static std::vector<std::string> CoveredBy(const platform::Control& control) {
        std::vector<std::string> over;
        QMdiArea* area = qtbinding::MdiAreaOf(main());
        QWidget* widget = qtbinding::WidgetOf(control);
        if (!area || !widget) return {"(no widget)"};
        const QRect rect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        bool above = false;
        for (QMdiSubWindow* sub : stack) {
            if (sub->isAncestorOf(widget)) {
                above = true;
                continue;
            }
            if (above && sub->isVisible() && sub->geometry().intersects(rect))
                over.push_back(sub->windowTitle().toStdString());
        }
        return over;
    }
    static int StackPosition(const platform::Form& form) {
        const QList<QMdiSubWindow*> stack =
            qtbinding::MdiAreaOf(main())->subWindowList(QMdiArea::StackingOrder);
        return static_cast<int>(
            stack.indexOf(qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(form))));
    }
};

TEST_F(ScreenFit, AMonteCarloRunKeepsPauseAndExitReachableAt800x600) {
    platform::ScopedMsgBoxRecorder boxes;
    auto* window = qobject_cast<QMainWindow*>(qtbinding::WindowOf(main()));
    ASSERT_NE(window, nullptr);
    window->showNormal();
    window->resize(800, 600);
    PumpEvents();
    main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
    main().Menu("mnuStudent", 0).UserClick();
    frmShowSmp& options = Instance<frmShowSmp>();
    options.optInterim[2].UserClick();
    options.cmdOK.UserClick();
    PumpEvents();
    frmShowIntPar& simulation = Instance<frmShowIntPar>();
    ASSERT_TRUE(simulation.Loaded());
    simulation.txtMaxNoOfSim.SetText("");  // until stopped

    // Looks at the running window once the run has gone on for a while, then stops it.
    std::vector<std::string> overPause{"(not looked)"}, overExit{"(not looked)"};
    QTimer user;
    int looks = 0;
    QObject::connect(&user, &QTimer::timeout, [&] {
        frmMonte* w = frmMonte::Current();
        if (!DIMGLOB.Calculating || !w || ++looks < 3) return;
        overPause = CoveredBy(w->cmdPause);
        overExit = CoveredBy(w->cmdExit);
        w->cmdExit.UserClick();
    });
    user.start(20);
    simulation.cmdOK.UserClick();  // returns when the run has been stopped
    user.stop();
    PumpEvents();
    EXPECT_TRUE(overPause.empty()) << overPause.front();
    EXPECT_TRUE(overExit.empty()) << overExit.front();
    EXPECT_FALSE(DIMGLOB.Calculating);

    // In use again: the panels in front of the window.
    frmMonte* w = frmMonte::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_GT(StackPosition(options), StackPosition(*w));
    EXPECT_GT(StackPosition(simulation), StackPosition(*w));
}

TEST_F(ScreenFit, AWindowTheUserBringsForwardShowsItsButtonsOverThePanels) {
    platform::ScopedMsgBoxRecorder boxes;
    auto* shell = qobject_cast<QMainWindow*>(qtbinding::WindowOf(main()));
    ASSERT_NE(shell, nullptr);
    shell->showNormal();
    shell->resize(800, 600);
    PumpEvents();
    main().mnuFile[2].UserClick();  // New Graph
    main().Menu("mnuStudent", 0).UserClick();
    frmShowSmp& options = Instance<frmShowSmp>();
    options.cmdOK.UserClick();
    frmShowPar& series = Instance<frmShowPar>();
    series.cmdOK.UserClick();
    PumpEvents();
    frmGraph* graph = frmGraph::Current();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->cmdEditGraph.Visible());
    ASSERT_FALSE(CoveredBy(graph->cmdEditGraph).empty()) << "covered at 800x600, or no test";

    // A press on the window's title bar.
    auto press = [](QWidget* w, QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
        PumpEvents();
    };
    QWidget* graphWindow = qtbinding::WindowOf(*graph);
    press(graphWindow, QPoint(40, 8));
    const std::vector<std::string> over = CoveredBy(graph->cmdEditGraph);
    EXPECT_TRUE(over.empty()) << over.front();
    EXPECT_GT(StackPosition(*graph), StackPosition(series));
    EXPECT_GT(StackPosition(*graph), StackPosition(options));

    // The panel the user brings forward stands in front again, and stays there.
    press(qtbinding::WindowOf(series), QPoint(40, 8));
    EXPECT_GT(StackPosition(series), StackPosition(*graph));
    press(graphWindow, QPoint(40, 8));
    press(qtbinding::SurfaceOf(series), QPoint(5, 5));
    EXPECT_GT(StackPosition(series), StackPosition(*graph));
}

TEST_F(ScreenFit, AnOptionsPanelRestoredFromItsIconShowsItsOwnLayout) {
    platform::ScopedMsgBoxRecorder boxes;
    frmShowSmp& options = Instance<frmShowSmp>();
    main().mnuFile[0].UserClick();  // New Calculation
    main().Menu("mnuANOVA", 0).UserClick();
    PumpEvents();
    const int before = options.Height();
    auto* panel = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(options));
    ASSERT_NE(panel, nullptr);
    panel->showMinimized();  // the panel's minimise button
    PumpEvents();
    ASSERT_EQ(options.WindowState(), platform::vbMinimized);

    // Another analysis lays the panel out anew while it is an icon.
    main().Menu("mnuStudent", 0).UserClick();
    PumpEvents();
    const int layout = options.Height();
    ASSERT_NE(layout, before) << "two analyses of the same panel height show nothing";
    panel->showNormal();  // restored by the user
    PumpEvents();
    EXPECT_EQ(options.WindowState(), platform::vbNormal);
    EXPECT_EQ(options.Height(), layout) << "the panel's own height, not the one before";
    QWidget* surface = qtbinding::SurfaceOf(options);
    QWidget* ok = qtbinding::WidgetOf(options.cmdOK);
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_NEAR(surface->height(), options.InnerHeight() / 15.0, 1);
    const QRect button(ok->mapTo(surface, QPoint(0, 0)), ok->size());
    EXPECT_TRUE(surface->rect().contains(button)) << "OK inside the panel";
    const QRect inArea = panel->geometry();
    EXPECT_TRUE(panel->mdiArea()->viewport()->rect().contains(inArea)) << "on the main window";
}

}  // namespace
