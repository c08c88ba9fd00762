// The data-entry grid through the Qt binding, opened by a double-click on a blue row of a
// Calculation window of the stand-in test module: its self-drawn lines and cell texts are
// painted, the one floating editor sits on its cell and follows the arrow keys and double-clicks.
// Pictures of the grids and the interactive session are the grid tool's (tools/gridqt).
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "model/DIMGLOB.h"
#include "qt/QtBinding.h"
#include "support/GridQtDriver.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"

namespace {

using gridqt::CloseAll;
using gridqt::Editor;
using gridqt::Grid;
using gridqt::PressKey;
using gridqt::Pump;

void ShowStandInAnalysis() {
    EXPECT_TRUE(gridqt::ShowStandInAnalysis()) << "the stand-in module registers";
}

void TypeInto(const std::string& text) {
    ASSERT_TRUE(gridqt::TypeInto(text)) << "the grid shows its editor";
}

void WithGrid(const std::function<void()>& open, const std::function<void()>& inside) {
    EXPECT_TRUE(gridqt::WithGrid(open, inside)) << "the grid came up";
}

// The window's inside, where the grid is drawn (twips / 15 = pixels).
QWidget* Surface() {
    return qtbinding::SurfaceOf(Grid());
}

QPoint CellCentre(int row, int col) {
    return {(2100 + (col - 1) * 1000 + 500) / 15, (600 + (row - 1) * 330 + 165) / 15};
}

// Dark pixels (cell text) inside the cell's rectangle, away from its lines.
int DarkPixels(const QImage& image, int row, int col) {
    int n = 0;
    const int x0 = (2100 + (col - 1) * 1000) / 15 + 2, y0 = (600 + (row - 1) * 330) / 15 + 2;
    for (int y = y0; y < y0 + 330 / 15 - 4; ++y)
        for (int x = x0; x < x0 + 1000 / 15 - 4; ++x) n += qGray(image.pixel(x, y)) < 96;
    return n;
}

TEST(GridQt, TheGridIsDrawnAndItsEditorFollowsKeysAndDoubleClicks) {
    ShowStandInAnalysis();
    frmCalc& w = *frmCalc::Current();
    WithGrid([&] { w.txtParValue[4].UserDblClick(); },
             [&] {
                 QWidget* window = qtbinding::WindowOf(Grid());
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
                 TypeInto("-0.00012345");
                 EXPECT_EQ(e->text().toStdString(), "-0.00012345") << "never cut to the cell";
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

}  // namespace
