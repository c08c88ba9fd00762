// The data-entry grid window driven headless as the user would (keys, typing, clicks and
// double-clicks), with the stand-in test module of table-valued rows as its CheckTable, and the
// way into it from a Calculation window's blue rows, through the analysis file and onto the grid
// display panel.

#include "ui/frmGridTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Canvas.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "support/GridStandIn.h"
#include "support/UiFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable0.h"
#include "ui/frmShowPar.h"

using namespace platform;
using gridstandin::Stand;
using gridstandin::Table;

namespace {

using Cells = std::vector<std::vector<std::string>>;
using Cell = std::pair<int, int>;

frmGridTable& grid() {
    return Instance<frmGridTable>();
}

void Type(const std::string& text) {
    TextBox& box = grid().txtText;
    box.UserSelect(0, static_cast<int>(box.Text().size()));
    for (const char ch : text) box.UserKeyPress(static_cast<unsigned char>(ch));
}

// A key pressed in the box; what the box leaves of the key code (0: the key was used up).
int Key(int code, int shift = 0) {
    return grid().txtText.UserKeyDown(code, shift);
}

Cell BoxCell() {
    return {GridTable::EditBoxRow(), GridTable::EditBoxCol()};
}

// A double-click at (x, y) in the grid's inside: the button goes down there first.
void DoubleClick(int x, int y) {
    grid().UserMouseDown(vbLeftButton, 0, x, y);
    grid().UserMouseUp(vbLeftButton, 0, x, y);
    grid().UserDblClick();
}

// The texts printed on a grid form, with their positions.
struct Printed {
    std::string text;
    double x, y;
};
std::vector<Printed> Texts(GridForm& form) {
    std::vector<Printed> out;
    for (const DrawOp& op : form.canvas().Ops())
        if (op.kind == DrawOp::Kind::Text) out.push_back({op.text, op.x1, op.y1});
    return out;
}
bool PrintedAt(GridForm& form, const std::string& text, double x, double y) {
    for (const Printed& p : Texts(form))
        if (p.text == text && std::abs(p.x - x) < 1 && std::abs(p.y - y) < 1) return true;
    return false;
}
// What the drawing of cell (r, c) shows now: the text printed at its corner + (50, 30) after the
// cell was last erased.
std::string Shown(int r, int c) {
    std::string last;
    const double x = 2100 + (c - 1) * GridTable::CellWidth;
    const double y = 600 + (r - 1) * GridTable::CellHeight;
    for (const DrawOp& op : grid().canvas().Ops()) {
        if (op.kind == DrawOp::Kind::FilledBox && op.x1 == x && op.y1 == y) last.clear();
        if (op.kind == DrawOp::Kind::Text && op.x1 == x + 50 && op.y1 == y + 30) last = op.text;
    }
    return last;
}

void SetCells(const Cells& rows) {
    auto& cells = DIMGLOB.GridCells;
    cells.Redim(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            cells(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
}

class GridWindow : public UiTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        ASSERT_TRUE(gridstandin::Register());
    }
    void SetUp() override {
        UiTest::SetUp();
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = true;
        g.TestNo = gridstandin::kTestNo;
        g.TestTitle = "Grid Stand-in Test";
        g.AnalysisTitle = "Grid Stand-in Test, two-sided.";
        gridstandin::SetParList();
        Stand().open = Table::Means;  // accepts every entry
    }
    void TearDown() override {
        UiTest::TearDown();
        SELLIST::ResetRoutes();
    }

    struct Shape {
        int rows, cols;
        std::string title = "Group";
        bool numberRows = false;
        std::string rowText = " Mean";
    };
    // Opens an empty grid of this shape for parameter row 3 and runs `steps` in it.
    static void Open(Shape s, const std::function<void()>& steps) {
        const auto row = std::vector<std::string>(static_cast<size_t>(s.cols));
        SetCells(Cells(static_cast<size_t>(s.rows), row));
        ModalScript script;
        script.Then([&](Form&) { steps(); });
        GridTable::ShowGrid(s.rows, s.cols, s.rowText, s.title, s.numberRows, 3);
    }
};

TEST_F(GridWindow, LaysOutTheGridWithItsLinesButtonsAndCaption) {
    bool shown = false;
    Open({10, 10}, [&] {
        shown = true;
        frmGridTable& f = grid();
        EXPECT_EQ(f.Caption(), "Calculation of H1: Standard Deviation of Means");
        EXPECT_EQ(f.cmdOK.Caption(), "C&alculate");
        for (int i = 0; i <= 10; ++i) {
            EXPECT_TRUE(f.LineH[i].Visible()) << i;
            EXPECT_TRUE(f.LineV[i].Visible()) << i;
        }
        EXPECT_EQ(f.LineH[10].Y1(), 600 + 10 * 330);
        EXPECT_EQ(f.LineV[10].X1(), 2100 + 10 * 1000);
        EXPECT_EQ(f.Width(), 10 * 1000 + 2700);
        EXPECT_EQ(f.Height(), 10 * 330 + 1300 + 350);
        // Buttons from the window size, right to left.
        EXPECT_EQ(f.cmdOK.Top(), f.Height() - 200 - 300 - 350);
        EXPECT_EQ(f.cmdOK.Left(), f.Width() - 600 - 975);
        EXPECT_EQ(f.cmdCancel.Left(), f.cmdOK.Left() - 975 - 50);
        EXPECT_EQ(f.cmdClearRow.Left(), f.cmdCancel.Left() - 975 - 50);
        EXPECT_TRUE(f.cmdClearRow.Visible());
        EXPECT_EQ(BoxCell(), Cell(1, 1));
        EXPECT_TRUE(f.txtText.HasFocus());
        // Centred over the main window, here maximized over the screen.
        EXPECT_EQ(main().WindowState(), vbMaximized);
        EXPECT_EQ(f.Left(), (ScreenWidth() - f.Width() - 300) / 2);
        EXPECT_EQ(f.Top(), (ScreenHeight() - f.Height() - 1200) / 2);
        f.cmdOK.UserClick();
    });
    EXPECT_TRUE(shown);

    // Over a main window of its normal size.
    main().SetWindowState(vbNormal);
    main().Move(1500, 900, 16800, 12000);
    Open({2, 3}, [] {
        EXPECT_EQ(grid().Left(), (16800 - (3 * 1000 + 2700) - 300) / 2 + 1500);
        EXPECT_EQ(grid().Top(), (12000 - (2 * 330 + 1300 + 350) - 1200) / 2 + 900);
        grid().cmdCancel.UserClick();
    });

    // Eleven rows or columns: the message, AbortFlag and no window.
    for (auto [rows, cols] : {Cell(11, 3), Cell(3, 11)}) {
        boxes.Clear();
        DIMGLOB.AbortFlag = false;
        ModalScript script;
        std::string title = "Group";
        GridTable::ShowGrid(rows, cols, "", title, false, 3);
        EXPECT_TRUE(script.Shown().empty());
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().prompt, "A Table Can Have at Most 10 Rows and 10 Columns.");
    }
}

TEST_F(GridWindow, ColumnHeadingsWiderThanACellWidenEveryCell) {
    const std::vector<std::string> headings = {"Stratum/Tot.Size", "Sample2/Sample1",
                                               "Survival Prop.1"};
    Open({2, 3, "/Stratum/Tot.Size,Sample2/Sample1,Survival Prop.1"}, [&] {
        frmGridTable& f = grid();
        const int W = GridTable::CellWidth;
        EXPECT_GT(W, 1000);
        EXPECT_EQ(f.txtText.Width(), W);
        EXPECT_EQ(f.Width(), 3 * W + 2700);
        EXPECT_EQ(f.LineV[3].X1(), 2100 + 3 * W);
        // Each heading lies inside its own column, clear of its neighbours.
        for (size_t k = 0; k < headings.size(); ++k) {
            bool inside = false;
            for (const Printed& p : Texts(f)) {
                if (p.text != headings[k] + " " || p.y != 300) continue;
                const double left = 2100 + static_cast<double>(k) * W;
                inside = p.x > left && p.x + f.canvas().TextWidth(headings[k]) < left + W;
            }
            EXPECT_TRUE(inside) << headings[k];
        }
        // A double-click lands in the widened column it hits.
        DoubleClick(2100 + 2 * W + W / 2, 600 + 330 + 100);
        EXPECT_EQ(BoxCell(), Cell(2, 3));
        f.cmdCancel.UserClick();
    });
    // Short headings: the designed cells again.
    Open({2, 2, "/A,B"}, [] {
        EXPECT_EQ(GridTable::CellWidth, 1000);
        EXPECT_EQ(grid().Width(), 2 * 1000 + 2700);
        grid().cmdCancel.UserClick();
    });
}

TEST_F(GridWindow, AGridOfTenColumnsStaysOnASmallScreenWithItsButtons) {
    const int screenWidth = ScreenWidth(), screenHeight = ScreenHeight();
    struct Case {
        int widthPx, heightPx, cellWidth;
    } const cases[] = {
        {1024, 768, 1000},  // 10 designed cells and 2700 twips beside them fit 15360 twips
        {800, 600, 930},    // (800 * 15 - 2700) / 10
    };
    for (const Case& c : cases) {
        SetScreenSize(c.widthPx * kTwipsPerPixel, c.heightPx * kTwipsPerPixel);
        Open({10, 10}, [&] {
            frmGridTable& f = grid();
            EXPECT_EQ(GridTable::CellWidth, c.cellWidth) << c.widthPx;
            EXPECT_EQ(f.txtText.Width(), c.cellWidth);
            EXPECT_GE(f.Left(), 0);
            EXPECT_GE(f.Top(), 0);
            EXPECT_LE(f.Left() + f.Width(), ScreenWidth()) << c.widthPx;
            EXPECT_LE(f.Top() + f.Height(), ScreenHeight()) << c.widthPx;
            EXPECT_LE(f.LineV[10].X1(), f.InnerWidth()) << "the last column on the window";
            for (const CommandButton* b : {&f.cmdClearRow, &f.cmdCancel, &f.cmdOK}) {
                EXPECT_GE(b->Left(), 0) << b->Caption();
                EXPECT_LE(b->Left() + b->Width(), f.InnerWidth()) << b->Caption();
                EXPECT_LE(b->Top() + b->Height(), f.InnerHeight()) << b->Caption();
            }
            // The last cell is reached by a double-click where it is drawn.
            DoubleClick(2100 + 9 * c.cellWidth + c.cellWidth / 2, 600 + 9 * 330 + 100);
            EXPECT_EQ(BoxCell(), Cell(10, 10));
            f.cmdCancel.UserClick();
        });
    }
    SetScreenSize(screenWidth, screenHeight);
}

TEST_F(GridWindow, HeadingsNumberOrLabelRowsAndColumns) {
    // Labelled rows, numbered columns, the title centred above.
    Open({3, 4, "Group", false, " Mean, Contrast 1, Contrast 2"}, [] {
        frmGridTable& f = grid();
        const std::vector<Printed> texts = Texts(f);
        for (const char* label : {" Mean ", " Contrast 1 ", " Contrast 2 "})
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Printed& p) {
                return p.text == label && p.x == 0;
            })) << label;
        for (int j = 1; j <= 4; ++j) {
            bool numbered = false;
            for (const Printed& p : Texts(f)) numbered |= p.text == std::to_string(j) && p.y == 300;
            EXPECT_TRUE(numbered) << j;
        }
        const long titleX = 2100 + std::lround(4 * 1000 - f.canvas().TextWidth("Group")) / 2;
        EXPECT_TRUE(PrintedAt(f, "Group", titleX, 60));
        f.cmdCancel.UserClick();
    });

    // Numbered rows beside a vertical title; one column of an interim table is still numbered,
    // and a one-column grid has no Clear Row.
    Open({2, 1, "Interim Analysis", true, "Stage"}, [] {
        frmGridTable& f = grid();
        EXPECT_TRUE(PrintedAt(f, "1", 1050, 600 + 330 / 4.0));
        EXPECT_TRUE(PrintedAt(f, "2", 1050, 600 + 330 + 330 / 4.0));
        std::string vertical;
        for (const Printed& p : Texts(f))
            if (p.x < 1050 && p.text.size() == 1) vertical += p.text;
        EXPECT_EQ(vertical, "Stage");
        bool numbered = false;
        for (const Printed& p : Texts(f)) numbered |= p.text == "1" && p.y == 300;
        EXPECT_TRUE(numbered);
        EXPECT_FALSE(f.cmdClearRow.Visible());
        f.cmdCancel.UserClick();
    });

    // Column labels after "/" in the title, which is shortened to the part before it.
    std::string title = "Dose/None,Low";
    SetCells({{"", ""}});
    ModalScript script;
    script.Then([](Form&) {
        const std::vector<Printed> texts = Texts(grid());
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const Printed& p) { return p.text == "Low " && p.y == 300; }));
        grid().cmdCancel.UserClick();
    });
    GridTable::ShowGrid(1, 2, "Weight", title, false, 3);
    EXPECT_EQ(title, "Dose");

    // Another table follows: Next.
    DIMGLOB.GridHasNext = true;
    Open({1, 2}, [] {
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        grid().cmdCancel.UserClick();
    });
}

// Tab and Shift+Tab move as the right and left arrows do (to the next and the previous cell) and
// are used up, so that they do not leave the grid.
TEST_F(GridWindow, ArrowKeysCommitCheckAndMoveWrappingAtTheEdges) {
    struct Case {
        Cell from;
        int key;
        Cell to;
        int shift = 0;
    };
    // A grid of 3 x 4 cells.
    const Case cases[] = {
        {{1, 1}, vbKeyLeft, {1, 1}},
        {{1, 1}, vbKeyUp, {1, 1}},
        {{3, 4}, vbKeyRight, {3, 4}},
        {{3, 4}, vbKeyDown, {3, 4}},
        {{3, 1}, vbKeyLeft, {2, 4}},
        {{3, 2}, vbKeyDown, {1, 3}},
        {{1, 4}, vbKeyRight, {2, 1}},
        {{1, 2}, vbKeyUp, {3, 1}},
        {{2, 2}, vbKeyRight, {2, 3}},
        {{2, 2}, vbKeyDown, {3, 2}},
        {{2, 2}, vbKeyTab, {2, 3}},
        {{1, 4}, vbKeyTab, {2, 1}},
        {{3, 4}, vbKeyTab, {3, 4}},
        {{2, 2}, vbKeyTab, {2, 1}, vbShiftMask},
        {{2, 1}, vbKeyTab, {1, 4}, vbShiftMask},
    };
    Open({3, 4}, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from.first) + "," + std::to_string(c.from.second) +
                         " key " + std::to_string(c.key));
            GridTable::PlaceEditBox(c.from.first, c.from.second);
            Type("7");
            const int before = Stand().checks;
            const int left = Key(c.key, c.shift);
            if (c.key == vbKeyTab) {
                EXPECT_EQ(left, 0) << "used up";
            }
            EXPECT_EQ(Stand().checks, before + 1) << "validated";
            EXPECT_EQ(DIMGLOB.GridCells(c.from.first, c.from.second), "7");
            EXPECT_EQ(BoxCell(), c.to);
            EXPECT_FALSE(DIMGLOB.AbortFlag);
        }
        // Other keys only type.
        const int before = Stand().checks;
        Key(vbKeyA);
        EXPECT_EQ(Stand().checks, before);
        grid().cmdCancel.UserClick();
    });
}

TEST_F(GridWindow, ARefusedEntryIsEmptiedAndTheBoxStays) {
    Stand().open = Table::Interim;
    Open({2, 3, "Interim Analysis", true, "Stage"}, [] {
        Type("0.5");
        Key(vbKeyRight);
        Type("1.5");  // not a proportion
        Key(vbKeyRight);
        EXPECT_EQ(BoxCell(), Cell(1, 2));
        EXPECT_EQ(grid().txtText.Text(), "");
        EXPECT_EQ(Shown(1, 2), "");
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        Type("0.4");  // not above 0.5
        Key(vbKeyRight);
        EXPECT_EQ(BoxCell(), Cell(1, 2));
        EXPECT_EQ(DIMGLOB.GridCells(1, 2), "0.4") << "stays until the box commits again";
        EXPECT_EQ(Shown(1, 2), "");
        Type("0.75");
        Key(vbKeyRight);
        EXPECT_EQ(BoxCell(), Cell(1, 3));
        EXPECT_EQ(Shown(1, 2), "0.75");
        EXPECT_FALSE(DIMGLOB.AbortFlag);
        grid().cmdCancel.UserClick();
    });
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Shown()[0].prompt, "Proportion in Cell  (1, 2)  Must Be >= 0 and <= 1.");
    EXPECT_EQ(boxes.Shown()[0].title, "Grid Stand-in Test, two-sided.");
    EXPECT_EQ(boxes.Shown()[1].prompt, "Numbers in Row 1 Must Be Strictly Increasing.");
}

// The box holds what a value box holds (a sign, five places before the point and five
// decimals): a key beyond it is refused with one message, never a value cut to the cell's width
// ("-0.00012345" became "-0.00012"); what it shows is what either commit stores, and the cell
// shows the whole of the widest value, set smaller where it is wider than the cell.
TEST_F(GridWindow, TheBoxTakesAValueWholeAndBothCommitsStoreWhatItShows) {
    Open({2, 2}, [this] {
        Type("-99999.123456");
        EXPECT_EQ(grid().txtText.Text(), "-99999.12345");
        EXPECT_EQ(boxes.Count(), 1u);
        Key(vbKeyRight);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "-99999.12345");
        EXPECT_EQ(Shown(1, 1), "-99999.12345");
        Type("-0.00012345");
        EXPECT_EQ(grid().txtText.Text(), "-0.00012345");
        DoubleClick(2100 + 500, 600 + 330 + 100);  // cell (2, 1)
        EXPECT_EQ(DIMGLOB.GridCells(1, 2), "-0.00012345");
        EXPECT_EQ(Shown(1, 2), "-0.00012345");
        EXPECT_EQ(BoxCell(), Cell(2, 1));
        // Each printed value ends inside its cell, which begins 50 twips before it.
        for (const DrawOp& op : grid().canvas().Ops()) {
            if (op.kind != DrawOp::Kind::Text || op.text.empty() || op.text[0] != '-') continue;
            Canvas measure;
            measure.SetFont(op.font);
            EXPECT_LE(measure.TextWidth(op.text), 1000 - 50) << op.text;
        }
        grid().cmdCancel.UserClick();
    });
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "The Value Is Too Long. This Box Holds at Most 12 Characters.");
}

// A single click on a cell puts the editor there, so the next keys go into the cell clicked; the
// double-click it may begin adds nothing (one check, one message for a refused entry).
TEST_F(GridWindow, AClickPutsTheEditorInTheClickedCell) {
    Open({2, 3}, [] {
        Type("4");
        grid().UserMouseDown(vbLeftButton, 0, 2101 + 2000, 601 + 330);  // cell (2, 3)
        grid().UserMouseUp(vbLeftButton, 0, 2101 + 2000, 601 + 330);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "4");
        EXPECT_EQ(BoxCell(), Cell(2, 3));
        EXPECT_TRUE(grid().txtText.HasFocus());
        Type("5");
        Key(vbKeyLeft);
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "5");
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "4") << "the cell left keeps its value";
        // The right button moves nothing.
        grid().UserMouseDown(vbRightButton, 0, 2500, 700);
        EXPECT_EQ(BoxCell(), Cell(2, 2));

        Stand().check = [](int, int) { return GridTable::CheckCellProportion(2, 2); };
        Type("9");
        DoubleClick(2500, 700);
        EXPECT_EQ(BoxCell(), Cell(2, 2));
        Stand().check = nullptr;
        grid().cmdCancel.UserClick();
    });
    EXPECT_EQ(boxes.Count(), 1u) << "one message for the refused entry";
}

TEST_F(GridWindow, DoubleClickInsideACellMovesOutsideDoesNothing) {
    Open({2, 3}, [] {
        Type("4");
        const int before = Stand().checks;
        // Left of column 1, above row 1, on the headings, right of the last column, below the
        // last row: nothing is committed or checked and the box stays.
        for (auto [x, y] : {Cell(2100, 700), Cell(1000, 700), Cell(2500, 600), Cell(2500, 300),
                            Cell(2100 + 3000 + 10, 700), Cell(2500, 600 + 660 + 10)}) {
            DoubleClick(x, y);
            EXPECT_EQ(BoxCell(), Cell(1, 1)) << x << "," << y;
        }
        EXPECT_EQ(Stand().checks, before);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "");
        DoubleClick(2101 + 2000, 601 + 330);  // cell (2, 3)
        EXPECT_EQ(Stand().checks, before + 1);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "4");
        EXPECT_EQ(BoxCell(), Cell(2, 3));

        // A refused entry: the box stays with its text and the flag as the check left it.
        Stand().check = [](int, int) {
            DIMGLOB.AbortFlag = true;
            return false;
        };
        Type("9");
        DoubleClick(2500, 700);
        EXPECT_EQ(BoxCell(), Cell(2, 3));
        EXPECT_EQ(grid().txtText.Text(), "9");
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        Stand().check = nullptr;
        grid().cmdCancel.UserClick();
    });
}

TEST_F(GridWindow, ACancelledGridHandsBackTheCellsItOpenedWith) {
    // Whatever was typed, cleared or refused in the grid, each way of cancelling it leaves the
    // cells as the grid opened with them; Calculate keeps what was typed.
    const Cells opened = {{"10", "12", "15"}, {"1", "-1", "0"}};
    const std::vector<std::function<void()>> edits = {
        [] { Type("20"), Key(vbKeyRight); },            // a cell typed over
        [] { Type("20"), Key(vbKeyDown), Type("4"); },  // two, the second left open
        [] { GridTable::PlaceEditBox(2, 2), grid().cmdClearRow.UserClick(); },  // a row cleared
    };
    const std::vector<std::function<void()>> closes = {
        [] { grid().cmdCancel.UserClick(); },
        [] { grid().UserPressEscape(); },
        [] { grid().UserClose(); },
    };
    for (size_t e = 0; e < edits.size(); ++e)
        for (size_t k = 0; k < closes.size(); ++k) {
            SCOPED_TRACE("edit " + std::to_string(e) + ", close " + std::to_string(k));
            SetCells(opened);
            ModalScript script;
            script.Then([&](Form&) {
                edits[e]();
                closes[k]();
            });
            std::string title = "Group";
            GridTable::ShowGrid(2, 3, " Mean, Contrast 1", title, false, 3);
            EXPECT_TRUE(DIMGLOB.AbortFlag);
            EXPECT_TRUE(GridTable::GridCancelled());
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 3; ++c)
                    EXPECT_EQ(DIMGLOB.GridCells(r, c), opened[r - 1][c - 1]) << r << ", " << c;
        }
    SetCells(opened);
    ModalScript script;
    script.Then([](Form&) {
        Type("20");
        grid().cmdOK.UserClick();
    });
    std::string title = "Group";
    GridTable::ShowGrid(2, 3, " Mean, Contrast 1", title, false, 3);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(DIMGLOB.GridCells(1, 1), "20");
}

TEST_F(GridWindow, CalculateClosesOnlyOnAnAcceptedCellCancelAlwaysCancels) {
    // Calculate on a refused entry keeps the window open, AbortFlag false again; on a valid entry
    // in a full grid it closes with AbortFlag false.
    Stand().open = Table::Interim;
    bool stayed = false;
    Open({1, 2}, [&] {
        Type("0.5");
        Key(vbKeyRight);
        Type("2");
        grid().cmdOK.UserClick();
        stayed = grid().Loaded();
        EXPECT_FALSE(DIMGLOB.AbortFlag);
        Type("1");
        grid().UserPressEnter();  // Enter is Calculate
    });
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(grid().Loaded());
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0.5");
    EXPECT_EQ(DIMGLOB.GridCells(1, 2), "1");

    // Cancel with an invalid open cell: its message, then closed as cancelled; GridCancelled says
    // nothing more.
    boxes.Clear();
    Open({1, 2}, [] {
        Type("3");
        grid().cmdCancel.UserClick();
    });
    EXPECT_FALSE(grid().Loaded());
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "Proportion in Cell  (1, 1)  Must Be >= 0 and <= 1.");
    EXPECT_TRUE(GridTable::GridCancelled());
    EXPECT_EQ(boxes.Count(), 1u);

    // Escape and the close box cancel too, after committing (and checking) the open cell; the
    // grid then hands back the empty cells it opened with.
    for (bool closeBox : {false, true}) {
        Open({1, 2}, [&] {
            Type("0.25");
            if (closeBox)
                grid().UserClose();
            else
                grid().UserPressEscape();
        });
        EXPECT_FALSE(grid().Loaded());
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "");
    }

    // Calculate with an empty cell keeps the grid open on the first empty cell and names it;
    // filled, the grid closes.
    Stand().open = Table::Means;
    for (const Shape& shape : {Shape{1, 3}, Shape{2, 2}}) {
        boxes.Clear();
        Open(shape, [&] {
            Type("0.5");
            Key(vbKeyRight);
            Key(vbKeyRight);
            Type("7");  // the third cell: (1, 3), or (2, 1) of two columns
            grid().cmdOK.UserClick();
            EXPECT_TRUE(grid().Loaded());
            EXPECT_FALSE(DIMGLOB.AbortFlag);
            EXPECT_EQ(BoxCell(), (Cell{1, 2}));
            EXPECT_TRUE(grid().txtText.HasFocus());
            Type("3");
            if (shape.rows == 2) {
                Key(vbKeyRight);
                Key(vbKeyRight);
                Key(vbKeyRight);  // (2, 2) is empty still
                grid().cmdOK.UserClick();
                EXPECT_EQ(BoxCell(), (Cell{2, 2}));
                Type("4");
            }
            grid().cmdOK.UserClick();
        });
        EXPECT_FALSE(grid().Loaded());
        EXPECT_FALSE(DIMGLOB.AbortFlag);
        EXPECT_FALSE(GridTable::GridCancelled());
        ASSERT_EQ(boxes.Count(), static_cast<size_t>(shape.rows));
        EXPECT_EQ(boxes.Shown()[0].prompt,
                  "Some Cells Were Empty.\r\nThe First Empty Cell Is in Row \"Mean\", Column 2.");
        EXPECT_EQ(boxes.Last().title, "Calculation of H1: Standard Deviation of Means");
    }
}

TEST_F(GridWindow, ClearRowEmptiesTheBoxRowUnchecked) {
    Open({2, 3}, [] {
        for (const char* v : {"1", "2", "3", "4", "5"}) {
            Type(v);
            Key(vbKeyRight);
        }
        // The box is on (2, 3); row 2 holds 4 and 5.
        const int before = Stand().checks;
        grid().cmdClearRow.UserClick();
        EXPECT_EQ(Stand().checks, before);
        EXPECT_EQ(BoxCell(), Cell(2, 1));
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(DIMGLOB.GridCells(2, c), "");
            EXPECT_EQ(Shown(2, c), "");
        }
        EXPECT_EQ(DIMGLOB.GridCells(1, 3), "3");
        EXPECT_TRUE(grid().cmdClearRow.Enabled());
        grid().cmdCancel.UserClick();
    });
}

TEST_F(GridWindow, ACellACheckChangedIsDrawnAsItNowStands) {
    // A table of probabilities completes its one empty cell; the grid shows the value at once.
    Stand().check = [](int, int) { return GridTable::CheckTableProbabilities(); };
    Open({2, 2}, [] {
        for (const char* v : {"0.1", "0.2", "0.3"}) {
            Type(v);
            Key(vbKeyRight);
        }
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "0.4");
        EXPECT_EQ(Shown(2, 2), "0.4");
        EXPECT_EQ(BoxCell(), Cell(2, 2));
        EXPECT_EQ(grid().txtText.Text(), "0.4");
        grid().cmdCancel.UserClick();
    });
}

TEST_F(GridWindow, WithoutARowTheCaptionIsTheTestTitleAndMessagesKeepTheGridCaption) {
    Open({1, 1}, [] { grid().cmdCancel.UserClick(); });  // row 3: sets the grid caption
    Stand().open = Table::Interim;
    SetCells({{""}});
    std::string title;
    ModalScript script;
    script.Then([](Form&) {
        EXPECT_EQ(grid().Caption(), "Grid Stand-in Test");
        Type("-1");
        Key(vbKeyRight);
        grid().cmdCancel.UserClick();
    });
    boxes.Clear();
    Stand().check = [](int r, int c) {
        return GridTable::CheckCellProportion(r, c) && GridTable::CheckStdDevs();
    };
    GridTable::ShowGrid(1, 1, "", title, false, 0);
    EXPECT_EQ(GridTable::GridCaption, "Calculation of H1: Standard Deviation of Means");
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().title, "Grid Stand-in Test, two-sided.");
    // A check titled with the grid caption keeps the caption of the previous grid.
    SetCells({{"0"}});
    boxes.Clear();
    GridTable::CheckStdDevs();
    EXPECT_EQ(boxes.Last().title, "Calculation of H1: Standard Deviation of Means");
}

// ---- From a Calculation window's blue rows

class GridFromCalcWindow : public GridWindow {
  protected:
    // Types the rows of a grid, left to right and top to bottom, then presses Calculate.
    static std::function<void(Form&)> Fill(Cells rows) {
        return [rows](Form&) {
            for (const auto& row : rows)
                for (const std::string& v : row) {
                    Type(v);
                    Key(vbKeyRight);
                }
            grid().cmdOK.UserClick();
        };
    }
};

TEST_F(GridFromCalcWindow, DoubleClickOnABlueRowFillsItFromItsGrid) {
    frmCalc& w = gridstandin::OpenAnalysis();
    EXPECT_EQ(w.txtParValue[4].ForeColor(), vbBlue);
    ModalScript script;
    script.Then([](Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of H1: Mean of c1X1+...+ckXk");
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 3);
        Fill({{"10", "12", "14", "16"}, {"-1", "0", "1", "0"}, {"1", "-1", "-1", "1"}})(f);
    });
    w.txtParValue[4].UserDblClick();
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    // R: sum(c(-1, 0, 1, 0) * c(10, 12, 14, 16)) / sqrt(2) = 2.828427
    EXPECT_EQ(w.txtParValue[4].Text(), "2.828427");
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.DataMat1(1, 4), 16.0f);
    EXPECT_EQ(DIMGLOB.DataMat1(3, 2), -1.0f);
    EXPECT_EQ(DIMGLOB.GridInt3[1], 1);
    EXPECT_EQ(DIMGLOB.DataTestNo, gridstandin::kTestNo);

    // Reopened by Ctrl with a key: the stored values come back; all coefficients 0 are refused on
    // closing and the row keeps its value.
    ModalScript again;
    again.Then([](Form&) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 3), "14");
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "-1");
        GridTable::PlaceEditBox(2, 1);
        Type("0");
        Key(vbKeyRight);
        Key(vbKeyRight);
        Type("0");
        grid().cmdOK.UserClick();
    });
    boxes.Clear();
    w.txtParValue[4].UserKeyDown(vbKeyA, vbCtrlMask);
    EXPECT_EQ(again.Shown().size(), 1u);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "Coefficients Must Not All Be 0.");
    EXPECT_EQ(w.txtParValue[4].Text(), "2.828427");
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(GridFromCalcWindow, ACancelledOrIncompleteGridLeavesTheRow) {
    frmCalc& w = gridstandin::OpenAnalysis();
    const std::string before = w.txtParValue[3].Text();
    ModalScript script;
    script.Then([](Form&) {
        Type("10");
        grid().cmdCancel.UserClick();
    });
    script.Then(Fill({{"10", "12", "", "14"}}));
    w.txtParValue[3].UserDblClick();
    w.txtParValue[3].UserDblClick();
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(w.txtParValue[3].Text(), before);
    EXPECT_EQ(boxes.Last().prompt,
              "Some Cells Were Empty.\r\nThe First Empty Cell Is in Row \"Mean\", Column 3.");
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(GridFromCalcWindow, TwoTablesInARowNextThenCalculate) {
    frmCalc& w = gridstandin::OpenAnalysis();
    ModalScript script;
    std::vector<std::string> captions;
    script.Then([&](Form& f) {
        captions.push_back(grid().cmdOK.Caption());
        Fill({{"2", "3", "4"}})(f);
    });
    script.Then([&](Form& f) {
        captions.push_back(grid().cmdOK.Caption());
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "1") << "the diagonal of a correlation matrix";
        Fill({{"1", "0.5", "0"}, {"0.5", "1", "0"}, {"0", "0", "1"}})(f);
    });
    w.txtParValue[6].UserDblClick();
    EXPECT_EQ(captions, (std::vector<std::string>{"&Next", "C&alculate"}));
    EXPECT_EQ(w.txtParValue[6].Text(), "3.0");  // 0.5 x 2 x 3
    EXPECT_EQ(DIMGLOB.NoOfDataTables, 2);
}

// The rows of an opened analysis derived again from their stored tables: the whole value comes
// back through the test's table role, no grid or message shows, every derivation (the refused
// ones too) leaves the analysis as opened, and once it is done grids show again.
TEST_F(GridFromCalcWindow, RowsDerivedAgainQuietlyTakeTheWholeValueAndLeaveTheAnalysis) {
    frmCalc& w = gridstandin::OpenAnalysis();
    ModalScript script;
    script.Then(Fill({{"10", "12", "14", "20"}}));
    w.txtParValue[3].UserDblClick();
    ASSERT_EQ(w.txtParValue[3].Text(), "3.741657");
    DimGlob& g = DIMGLOB;
    ASSERT_TRUE(g.TableDerived);
    // The record holds the texts alone, as a file does; the other table rows have no table.
    g.WinAnalysis[g.CurWin].ParText[3] = "3.741657";
    DIMGNRL::ForgetDerivedValues();
    ASSERT_EQ(DIMGNRL::RowTextValue(34, "3.741657"), 3.741657);
    const int tables = g.NoOfDataTables;
    const std::string title = g.AnalysisTitle;
    boxes.Clear();
    ModalScript none;

    DIMGNRL::DeriveRowsAgain();

    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(DIMGNRL::DerivingQuietly());
    // R: x <- c(10, 12, 14, 20); sqrt(mean((x - mean(x))^2)) = sqrt(14) = 3.7416573867739413
    EXPECT_EQ(DIMGNRL::RowTextValue(34, "3.741657"), std::sqrt(14.0));
    // The contrasts, interim and dispersion rows found no cells and were refused half-way.
    EXPECT_EQ(g.NoOfDataTables, tables);
    EXPECT_EQ(g.DataMat1.Rows(), 1);
    EXPECT_EQ(g.DataMat1(1, 4), 20.0f);
    EXPECT_EQ(g.AnalysisTitle, title);
    EXPECT_FALSE(g.AbortFlag);
    EXPECT_TRUE(g.TableDerived);

    ModalScript again;
    again.Then([](Form&) { grid().cmdCancel.UserClick(); });
    w.txtParValue[3].UserDblClick();
    EXPECT_EQ(again.Shown(), std::vector<std::string>{"frmGridTable"});
}

TEST_F(GridFromCalcWindow, TheTableTravelsInTheAnalysisFileAndShowsOnThePanel) {
    char tmpl[] = "/tmp/quantorel-grid-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string path = (dir / "means.dim").string();
    ScopedFileDialogRecorder dialogs;
    {
        frmCalc& w = gridstandin::OpenAnalysis();
        ModalScript script;
        script.Then(Fill({{"10", "12", "14", "20"}}));
        w.txtParValue[3].UserDblClick();
        // R: x <- c(10, 12, 14, 20); sqrt(mean((x - mean(x))^2)) = 3.741657
        EXPECT_EQ(w.txtParValue[3].Text(), "3.741657");
        w.cmdParLabel[2].UserClick();  // computed, so the analysis is kept
        ASSERT_TRUE(DIMGLOB.ResultValid);
        dialogs.Answer(path);
        main().mnuFile[7].UserClick();
        ASSERT_TRUE(std::filesystem::exists(path));
    }

    // A fresh run opens the file.
    Restart();
    dialogs.Answer(path);
    main().mnuFile[5].UserClick();
    frmCalc* w = frmCalc::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtParValue[3].Text(), "3.741657");
    EXPECT_EQ(w->txtParValue[3].ForeColor(), vbBlue);
    const DimGlob& g = DIMGLOB;
    EXPECT_EQ(g.NoOfDataTables, 2);
    EXPECT_EQ(g.DataMat1(1, 4), 20.0f);
    EXPECT_EQ(g.DataText(1, 2), "12");
    EXPECT_EQ(g.GridStr1[1], " Mean");

    // Reopening the grid shows the stored values.
    ModalScript script;
    script.Then([](Form&) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 4), "20");
        grid().cmdCancel.UserClick();
    });
    w->txtParValue[3].UserDblClick();

    // The display panel draws the last table.
    SETOTHER::FillGridTable0();
    frmGridTable0& panel = Instance<frmGridTable0>();
    EXPECT_TRUE(PrintedAt(panel, "14", 2100 + 2 * 1000 + 50, 600 + 30));
    EXPECT_TRUE(PrintedAt(panel, " Mean ", 0,
                          600 + (330 - std::lround(panel.canvas().TextHeight("0"))) / 2.0));
    std::filesystem::remove_all(dir);
}

// ---- From a Table window's panel

class GridFromTablePanel : public GridFromCalcWindow {
  protected:
    // A new Table window on the stand-in analysis, its panel filled as accepting the options
    // fills it: the sample size over the power, curves of the level, the means row (the panel's
    // first box) showing `shown`.
    static frmShowPar& OpenTablePanel(const std::string& shown) {
        main().mnuFile[1].UserClick();
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = true;
        g.TestNo = gridstandin::kTestNo;
        g.TestTitle = "Grid Stand-in Test";
        g.AnalysisTitle = "Grid Stand-in Test, two-sided.";
        g.NoOfTails = 2;
        SELLIST::SetParList();
        g.CalcParPos = 2;
        g.XParPos = 1;
        g.ZParPos = 0;
        g.ParValueText[34] = shown;
        g.TableDerived = false;
        SETOTHER::FillShowPar();
        return Instance<frmShowPar>();
    }
};

// A user's edit of a row derived from its table ends the analysis's claim to its tables, also
// where it leaves the text the panel was filled with before the row was derived: the row then
// holds that value, not the table's, and the statement would name the table's means beside it.
// The edit is one change of the box: a single key over the selected value, or a Backspace.
TEST_F(GridFromTablePanel, AnEditBackToTheFilledTextEndsTheClaimToTheTables) {
    struct Case {
        std::string filled, typed;
    };
    for (const Case& c : {Case{"2", "2"}, Case{"3.74165", "3.74165"}}) {
        SCOPED_TRACE(c.filled);
        frmShowPar& panel = OpenTablePanel(c.filled);
        TextBox& means = panel.txtParValue[0];
        ASSERT_EQ(means.Text(), c.filled);
        ASSERT_EQ(means.ForeColor(), vbBlue);
        ModalScript script;
        script.Then(Fill({{"10", "12", "14", "20"}}));
        means.UserDblClick();
        // R: x <- c(10, 12, 14, 20); sqrt(mean((x - mean(x))^2)) = 3.741657
        ASSERT_EQ(means.Text(), "3.741657");
        ASSERT_TRUE(DIMGLOB.TableDerived);

        means.UserGotFocus();
        means.UserEditText(c.typed, static_cast<int>(c.typed.size()));
        ASSERT_EQ(means.Text(), c.typed);
        EXPECT_FALSE(DIMGLOB.TableDerived);
        EXPECT_EQ(DIMGNRL::RowTextValue(34, means.Text()), std::stod(c.typed));
    }
}

}  // namespace
