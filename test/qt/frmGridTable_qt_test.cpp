// The data-entry grid through the Qt binding, opened by a double-click on a blue row of a
// Calculation window of the stand-in test module: its self-drawn lines and cell texts are
// painted, the one floating editor sits on its cell and follows the arrow keys and double-clicks.
//
// With QUANTOREL_GRID_SHOTS set to a folder, pictures of the means-and-contrasts grid, the interim
// grid and the grid display panel are saved there (the screen under Xvfb, else the windows):
//   QT_QPA_PLATFORM=xcb QUANTOREL_GRID_SHOTS=docs/screenshots build/test/test_qt
//       --gtest_filter='GridQt*'
// With QUANTOREL_GRID_INTERACTIVE set, the program's main window with that Calculation window
// stays up (real message boxes) until it is closed, to be driven by hand or by xdotool; after each
// grid the display panel shows the last table. docs/screenshots/grid-means-contrasts.png,
// grid-interim.png and grid-panel.png were taken so under Xvfb with openbox (xdotool double-clicks
// on the blue rows, typing and arrow keys; `import -window root`, cropped).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "support/GridStandIn.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMain.h"

namespace {

using platform::Instance;

void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

frmGridTable& grid() {
    return Instance<frmGridTable>();
}

QLineEdit* Editor() {
    return qobject_cast<QLineEdit*>(qtbinding::WidgetOf(grid().txtText));
}

// The window's inside, where the grid is drawn (twips / 15 = pixels).
QWidget* Surface() {
    return qtbinding::SurfaceOf(grid());
}

QPoint CellCentre(int row, int col) {
    return {(2100 + (col - 1) * 1000 + 500) / 15, (600 + (row - 1) * 330 + 165) / 15};
}

void TypeInto(const std::string& text) {
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, QString::fromStdString(text));
    Pump();
}

void PressKey(Qt::Key key) {
    QTest::keyClick(Editor(), key);
    Pump();
}

// Dark pixels (cell text) inside the cell's rectangle, away from its lines.
int DarkPixels(const QImage& image, int row, int col) {
    int n = 0;
    const int x0 = (2100 + (col - 1) * 1000) / 15 + 2, y0 = (600 + (row - 1) * 330) / 15 + 2;
    for (int y = y0; y < y0 + 330 / 15 - 4; ++y)
        for (int x = x0; x < x0 + 1000 / 15 - 4; ++x) n += qGray(image.pixel(x, y)) < 96;
    return n;
}

frmMain& ShowStandInAnalysis() {
    InstallQtBinding();
    ResetDimGlob();
    SELLIST::ResetRoutes();
    EXPECT_TRUE(gridstandin::Register());
    InstallWindowLayer();
    frmMain& main = Instance<frmMain>();
    main.Show();
    gridstandin::OpenAnalysis();
    Pump();
    return main;
}

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    SELLIST::ResetRoutes();
}

// Runs `inside` once the modal grid that `open` shows is up.
void WithGrid(const std::function<void()>& open, const std::function<void()>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        Pump();
        ran = true;
        inside();
        if (grid().Loaded()) grid().cmdCancel.UserClick();
    });
    open();
    EXPECT_TRUE(ran);
}

void SaveShot(QWidget* window, const char* name) {
    const char* folder = std::getenv("QUANTOREL_GRID_SHOTS");
    if (!folder || !window) return;
    QTest::qWait(500);  // the window manager maps and paints the window
    QPixmap image;
    if (QGuiApplication::platformName() == "xcb" && QGuiApplication::primaryScreen())
        image = QGuiApplication::primaryScreen()->grabWindow(0);
    else
        image = window->grab();
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(folder) + "/" + name));
}

TEST(GridQt, TheGridIsDrawnAndItsEditorFollowsKeysAndDoubleClicks) {
    ShowStandInAnalysis();
    frmCalc& w = *frmCalc::Current();
    WithGrid([&] { w.txtParValue[4].UserDblClick(); },
             [&] {
                 QWidget* window = qtbinding::WindowOf(grid());
                 ASSERT_NE(window, nullptr);
                 EXPECT_TRUE(window->isVisible());
                 EXPECT_EQ(window->windowTitle().toStdString(),
                           "Calculation of H1: Mean of c1X1+...+ckXk");
                 QLineEdit* e = Editor();
                 ASSERT_NE(e, nullptr);
                 EXPECT_EQ(e->geometry(), QRect(140, 40, 67, 22)) << "on cell (1, 1)";
                 EXPECT_TRUE(e->hasFocus());

                 TypeInto("10");
                 PressKey(Qt::Key_Right);
                 EXPECT_EQ(DIMGLOB.GridCells(1, 1), "10");
                 EXPECT_EQ(e->x(), 207) << "3100 twips";
                 TypeInto("123456789");
                 EXPECT_EQ(e->text().toStdString(), "12345678") << "at most 8 characters";
                 TypeInto("12");
                 // A double-click on cell (2, 3) commits (1, 2) and moves the editor there (the
                 // first click of a double-click tells where it is).
                 QTest::mouseClick(Surface(), Qt::LeftButton, {}, CellCentre(2, 3));
                 QTest::mouseDClick(Surface(), Qt::LeftButton, {}, CellCentre(2, 3));
                 Pump();
                 EXPECT_EQ(DIMGLOB.GridCells(1, 2), "12");
                 EXPECT_EQ(e->pos(), QPoint(273, 62)) << "(4100, 930) twips";

                 // The lines and the committed texts are painted; the editor covers its cell.
                 const QImage image = Surface()->grab().toImage();
                 EXPECT_LT(qGray(image.pixel(CellCentre(1, 1).x(), 600 / 15)), 96) << "LineH(0)";
                 EXPECT_LT(qGray(image.pixel(2100 / 15, CellCentre(3, 1).y())), 96) << "LineV(0)";
                 EXPECT_GT(DarkPixels(image, 1, 1), 5) << "10";
                 EXPECT_GT(DarkPixels(image, 1, 2), 5) << "12";
                 EXPECT_EQ(DarkPixels(image, 3, 4), 0) << "an empty cell";
             });
    EXPECT_EQ(w.txtParValue[4].Text().empty(), false);
    CloseAll();
}

// As in a spreadsheet: Tab and Shift+Tab go to the next and the previous cell and keep the focus
// in the grid; one click on a cell puts the editor there.
TEST(GridQt, TabAndAClickMoveTheEditorWithinTheGrid) {
    ShowStandInAnalysis();
    frmCalc& w = *frmCalc::Current();
    WithGrid([&] { w.txtParValue[4].UserDblClick(); },
             [&] {
                 QLineEdit* e = Editor();
                 ASSERT_NE(e, nullptr);
                 TypeInto("10");
                 PressKey(Qt::Key_Tab);
                 EXPECT_EQ(DIMGLOB.GridCells(1, 1), "10");
                 EXPECT_EQ(e->pos(), QPoint(207, 40)) << "(1, 2)";
                 EXPECT_TRUE(e->hasFocus());
                 TypeInto("12");
                 QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
                 Pump();
                 EXPECT_EQ(DIMGLOB.GridCells(1, 2), "12");
                 EXPECT_EQ(e->pos(), QPoint(140, 40)) << "(1, 1)";
                 EXPECT_TRUE(e->hasFocus());

                 QTest::mouseClick(Surface(), Qt::LeftButton, {}, CellCentre(2, 3));
                 Pump();
                 EXPECT_EQ(e->pos(), QPoint(273, 62)) << "(2, 3)";
                 EXPECT_TRUE(e->hasFocus());
                 QTest::keyClicks(e, "7");
                 PressKey(Qt::Key_Right);
                 EXPECT_EQ(DIMGLOB.GridCells(2, 3), "7");
                 EXPECT_EQ(DIMGLOB.GridCells(1, 1), "10") << "the cell left keeps its value";
             });
    CloseAll();
}

// Fills the grid row by row with the arrow key and leaves it open.
void Fill(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows)
        for (const std::string& v : row) {
            TypeInto(v);
            PressKey(Qt::Key_Right);
        }
}

TEST(GridQt, ScreenshotsOfTheGridsAndThePanel) {
    if (!std::getenv("QUANTOREL_GRID_SHOTS")) GTEST_SKIP() << "QUANTOREL_GRID_SHOTS not set";
    ShowStandInAnalysis();
    frmCalc& w = *frmCalc::Current();
    // Means with two contrasts: labelled rows, numbered columns.
    WithGrid([&] { w.txtParValue[4].UserDblClick(); },
             [&] {
                 Fill({{"10.5", "12", "14.25", "16"}, {"-1", "0", "1", "0"}, {"1", "-1", "-1"}});
                 SaveShot(qtbinding::WindowOf(grid()), "grid-means-contrasts.png");
             });
    // The interim table: numbered rows beside a vertical title.
    WithGrid([&] { w.txtParValue[5].UserDblClick(); },
             [&] {
                 Fill({{"0.25", "0.5", "1"}, {"0.01", "0.02"}});
                 SaveShot(qtbinding::WindowOf(grid()), "grid-interim.png");
             });
    // The group means entered, then shown read-only on the docked display panel.
    WithGrid([&] { w.txtParValue[3].UserDblClick(); },
             [&] {
                 Fill({{"10.5", "12", "14.25"}});
                 TypeInto("16");
                 grid().cmdOK.UserClick();
             });
    SETOTHER::FillGridTable0();
    frmGridTable0& panel = Instance<frmGridTable0>();
    panel.Show();
    Pump();
    SaveShot(qtbinding::WindowOf(panel), "grid-panel.png");
    CloseAll();
}

// The program's main window on the stand-in analysis, left up for driving by hand: a
// double-click on a blue row opens its grid; after a grid closes the display panel shows the
// last table.
bool ParFromTableShowingThePanel(int& row) {
    const bool accepted = gridstandin::ParFromTable(row);
    SETOTHER::FillGridTable0();
    Instance<frmGridTable0>().Show();
    return accepted;
}

TEST(GridQt, Interactive) {
    if (!std::getenv("QUANTOREL_GRID_INTERACTIVE")) GTEST_SKIP() << "QUANTOREL_GRID_INTERACTIVE";
    InstallQtServices();
    ShowStandInAnalysis();
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTGRID.ParFromTable", &ParFromTableShowingThePanel));
    qtbinding::SetQuitWhenMainWindowUnloads(true);
    QApplication::exec();
    qtbinding::SetQuitWhenMainWindowUnloads(false);
    CloseAll();
    RemoveQtServices();
}

}  // namespace
