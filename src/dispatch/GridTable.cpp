// The data-entry grid window: laying it out, drawing cells and headings, and moving the one edit
// box from cell to cell with the arrow keys, a double-click or Clear Row.

#include "dispatch/GridTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/GridForm.h"
#include "ui/frmGridTable.h"

namespace GridTable {

int CellWidth = 0;
int CellHeight = 0;
int ButtonHeight = 0;
std::string GridCaption;

namespace {

constexpr int kLeft = 2100;         // the left margin: row numbers or labels
constexpr int kTop = 600;           // the top margin: title and column numbers or labels
constexpr int kLines = 10;          // LineH and LineV run from 0 to 10
constexpr int kHeadingMargin = 60;  // between a column heading and its cell's lines
constexpr int kSides = 2700;        // the window's width beside its cells: labels, margin, frame
constexpr int kNarrowestCell = 600;

// The check of the whole table the open grid makes on Calculate/Next (none: nullptr).
TableCheck gCloseCheck = nullptr;

// The texts last printed into the cells of the grid window, so that a cell a check changed (a
// refused cell emptied, a remainder filled in) is drawn again as it now stands.
numerics::Array2<std::string> gShown;

// The headings of the open grid's rows and columns as it shows them: a label, or the number of a
// numbered row or column ("" where a single column has none). They name a cell in the messages.
std::vector<std::string> gRowHeadings, gColHeadings;

std::vector<std::string> SplitLabels(const std::string& list, int n) {
    std::vector<std::string> labels;
    std::string rest = list + ",";
    for (int k = 1; k <= n; ++k) {
        const std::size_t comma = rest.find(',');
        labels.push_back(comma == std::string::npos ? "" : platform::Trim(rest.substr(0, comma)));
        rest.erase(0, comma == std::string::npos ? rest.size() : comma + 1);
    }
    return labels;
}

std::vector<std::string> Numbers(int n) {
    std::vector<std::string> numbers;
    for (int k = 1; k <= n; ++k) numbers.push_back(std::to_string(k));
    return numbers;
}

// The headings as FillGrid draws them (the title before FillGrid shortens it).
void KeepHeadings(int rows, int cols, const std::string& rowText, const std::string& title,
                  bool numberRows) {
    gRowHeadings = numberRows ? Numbers(rows) : SplitLabels(rowText, rows);
    if (const std::size_t slash = title.find('/'); slash != std::string::npos)
        gColHeadings = SplitLabels(title.substr(slash + 1), cols);
    else if (cols >= 2 || title.find("Interim") != std::string::npos)
        gColHeadings = Numbers(cols);
    else
        gColHeadings.assign(static_cast<std::size_t>(cols), "");
}

// A heading in a message: a number as it is, a label in quotes; by position when it has none.
std::string Named(const char* what, const std::vector<std::string>& headings, int k) {
    const std::string h = k >= 1 && k <= static_cast<int>(headings.size()) ? headings[k - 1] : "";
    const bool number = !h.empty() && h.find_first_not_of("0123456789") == std::string::npos;
    return std::string(what) + " " + (h.empty() ? std::to_string(k) : number ? h : '"' + h + '"');
}

frmGridTable& Grid() {
    return platform::Instance<frmGridTable>();
}

bool InGrid(int row, int col) {
    const auto& cells = DIMGLOB.GridCells;
    return row >= 1 && col >= 1 && row <= cells.Rows() && col <= cells.Cols();
}

long Whole(double x) {
    return std::lround(x);
}

// The W x H cell at (x, y) painted in the form's background colour; the line controls stay
// visible over it.
void FillCell(GridForm& form, int x, int y, int W, int H) {
    platform::Canvas& cv = form.canvas();
    cv.SetForeColor(form.BackColor());
    cv.Line(x, y, x + W, y + H, platform::kForeColor, platform::LineShape::FilledBox);
}

void DrawCell(GridForm& form, const std::string& text, int x, int y, int W, int H) {
    FillCell(form, x, y, W, H);
    platform::Canvas& cv = form.canvas();
    cv.SetForeColor(platform::vbButtonText);
    cv.SetCurrentX(x + 50);
    cv.SetCurrentY(y + 30);
    // A value wider than its cell (a box holds up to 12 characters) is set smaller, whole, rather
    // than run under its neighbour, whose drawing would hide its last digits.
    const platform::Font font = cv.Font();
    const double room = W - 80, wide = cv.TextWidth(text);
    if (room > 0 && wide > room) cv.SetFontSize(font.Size * room / wide);
    cv.Print(text);
    cv.SetFont(font);
}

// Prints into cell (row, col) of the open grid window and remembers what it shows.
void ShowInCell(int row, int col, const std::string& text) {
    if (!Grid().Loaded()) return;
    DrawCell(Grid(), text, kLeft + (col - 1) * CellWidth, kTop + (row - 1) * CellHeight, CellWidth,
             CellHeight);
    if (row >= 1 && col >= 1 && row <= gShown.Rows() && col <= gShown.Cols())
        gShown(row, col) = text;
}

// Cells a check wrote into, other than the cell under the box, are drawn as they now stand.
void RedrawChangedCells(int boxRow, int boxCol) {
    const int rows = std::min(gShown.Rows(), DIMGLOB.GridCells.Rows());
    const int cols = std::min(gShown.Cols(), DIMGLOB.GridCells.Cols());
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if ((r != boxRow || c != boxCol) && gShown(r, c) != CellText(r, c))
                ShowInCell(r, c, CellText(r, c));
}

// The test's check of the table after cell (row, col) was committed.
bool CheckCommitted(int row, int col) {
    int r = row, c = col;
    const bool accepted = SELLIST::CheckTable(r, c, DIMGLOB.GridCells);
    if (Grid().Loaded()) RedrawChangedCells(row, col);
    return accepted;
}

// The box moves onto cell (row, col) and takes its text; while it is loaded the box and the
// buttons are disabled, so the change of text cannot start another command. A box that had the
// focus gets it back, its new text selected.
void ReloadBox(int row, int col) {
    frmGridTable& f = Grid();
    const bool focused = f.txtText.HasFocus();
    PlaceEditBox(row, col);
    for (platform::Control* c :
         {static_cast<platform::Control*>(&f.txtText), static_cast<platform::Control*>(&f.cmdOK),
          static_cast<platform::Control*>(&f.cmdCancel),
          static_cast<platform::Control*>(&f.cmdClearRow)})
        c->SetEnabled(false);
    f.txtText.SetText(CellText(row, col));
    for (platform::Control* c :
         {static_cast<platform::Control*>(&f.txtText), static_cast<platform::Control*>(&f.cmdOK),
          static_cast<platform::Control*>(&f.cmdCancel),
          static_cast<platform::Control*>(&f.cmdClearRow)})
        c->SetEnabled(true);
    if (focused && f.Loaded()) f.txtText.SetFocus();
}

// Where the arrow key moves the box from (row, col) in a grid of R x C cells.
void Step(int keyCode, int R, int C, int& row, int& col) {
    switch (keyCode) {
        case platform::vbKeyLeft:
            if (col > 1) {
                --col;
            } else if (row >= 2) {
                --row;
                col = C;
            }
            break;
        case platform::vbKeyUp:
            if (row > 1) {
                --row;
            } else if (col >= 2) {
                --col;
                row = R;
            }
            break;
        case platform::vbKeyRight:
            if (col < C) {
                ++col;
            } else if (row < R) {
                ++row;
                col = 1;
            }
            break;
        case platform::vbKeyDown:
            if (row < R) {
                ++row;
            } else if (col < C) {
                ++col;
                row = 1;
            }
            break;
        default:
            break;
    }
}

// The labels of a list separated by ",", each printed followed by one blank; an empty list still
// prints a blank for label 1.
void PrintLabels(GridForm& form, const std::string& list, bool asRows, int W, int H) {
    platform::Canvas& cv = form.canvas();
    const long h0 = Whole(cv.TextHeight("0"));
    std::string rest = list + ",";
    for (int k = 1; !rest.empty(); ++k) {
        const std::size_t comma = rest.find(',');
        const std::string label = rest.substr(0, comma);
        rest.erase(0, comma + 1);
        if (asRows) {
            cv.SetCurrentX(0);
            cv.SetCurrentY(kTop + (k - 1) * H + (H - h0) / 2.0);
        } else {
            // Centred over its column by its drawn width.
            cv.SetCurrentY(300);
            cv.SetCurrentX(kLeft + (k - 1) * W + Whole(W - cv.TextWidth(label)) / 2);
        }
        cv.Print(label + " ");
    }
}

// The cell width that fits every column heading of `title` (the text after its first "/", the
// headings separated by ","), with a margin on either side, and at least `cellWidth`: a heading
// wider than a cell ran into its neighbours' headings.
int HeadedCellWidth(GridForm& form, int cellWidth, const std::string& title) {
    const std::size_t slash = title.find('/');
    if (slash == std::string::npos) return cellWidth;
    platform::Canvas& cv = form.canvas();
    long widest = 0;
    std::string rest = title.substr(slash + 1) + ",";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        widest = std::max(widest, Whole(cv.TextWidth(rest.substr(0, comma))));
        rest.erase(0, comma + 1);
    }
    return static_cast<int>(std::max<long>(cellWidth, widest + 2 * kHeadingMargin));
}

// The cell width with which `cols` columns and the window's sides fit the screen, at most
// `cellWidth`: on a small screen the cells narrow (a value wider than its cell is drawn smaller)
// rather than the window running past the screen's edge with its buttons.
int CellWidthOnScreen(int cellWidth, int cols) {
    const int room = (platform::ScreenWidth() - kSides) / std::max(cols, 1);
    return std::max(kNarrowestCell, std::min(cellWidth, room));
}

}  // namespace

// ---- Reading cells

const std::string& CellText(int row, int col) {
    static const std::string none;
    return InGrid(row, col) ? DIMGLOB.GridCells(row, col) : none;
}

bool IsEmptyCell(int row, int col) {
    return platform::LTrim(CellText(row, col)).empty();
}

float CellValue(int row, int col) {
    return static_cast<float>(DIMGNRL::ValLocale(CellText(row, col)));
}

double TypedCellValue(int row, int col) {
    return DIMGNRL::TypedDecimal(CellValue(row, col));
}

double TypedValue(const numerics::MatrixSng& matrix, int row, int col) {
    return DIMGNRL::TypedDecimal(matrix(row, col));
}

// ---- The grid window

namespace {
// The grid window as ShowGrid shows it, with its caption; keepCaption: the caption also titles the
// grid's check messages (GridCaption).
void ShowCaptionedGrid(int rows, int cols, const std::string& rowText, std::string& title,
                       bool numberRows, const std::string& caption, bool keepCaption);
}  // namespace

void ShowGrid(int rows, int cols, const std::string& rowText, std::string& title, bool numberRows,
              int rowIndex) {
    const DimGlob& g = DIMGLOB;
    std::string caption = g.TestTitle;
    const bool ofRow = rowIndex > 0 && rowIndex <= kMaxParPos;
    if (ofRow) {
        const int id = g.ParId[rowIndex];
        const std::string label = id >= 0 && id <= kMaxParId ? g.ParLabel[id] : std::string();
        caption = "Calculation of " + DIMGNRL::StripAmpersand(label);
    }
    ShowCaptionedGrid(rows, cols, rowText, title, numberRows, caption, ofRow);
}

void ShowGrid(int rows, int cols, const std::string& rowText, std::string& title, bool numberRows,
              const std::string& caption) {
    ShowCaptionedGrid(rows, cols, rowText, title, numberRows, caption, true);
}

namespace {

void ShowCaptionedGrid(int rows, int cols, const std::string& rowText, std::string& title,
                       bool numberRows, const std::string& caption, bool keepCaption) {
    // The close check set for this grid ends with it, however it ends.
    struct EndCloseCheck {
        ~EndCloseCheck() { gCloseCheck = nullptr; }
    } endCloseCheck;
    DimGlob& g = DIMGLOB;
    if (rows > kMaxCells || cols > kMaxCells) {
        platform::MsgBox(kTooLargeTable, platform::vbExclamation, caption);
        g.AbortFlag = true;
        return;
    }
    if (rows < 1 || cols < 1) {
        g.AbortFlag = true;
        return;
    }
    // A row derived again from its stored table: the cells as prefilled, taken as Calculate
    // takes them, with no window.
    if (DIMGNRL::DerivingQuietly()) {
        bool filled = true;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) filled = filled && !IsEmptyCell(r, c);
        g.AbortFlag = !(filled && CloseCheckPasses());
        return;
    }

    frmGridTable& f = Grid();
    f.Load();
    // Only Calculate/Next ends the grid with the table accepted.
    g.AbortFlag = true;
    f.cmdOK.SetCaption(g.GridHasNext ? "&Next" : "C&alculate");
    f.SetHelpContextID(platform::CLng(g.HelpContext));
    if (keepCaption) GridCaption = caption;
    f.SetCaption(caption);

    // The edit box is a cell: as wide as the designed box or the widest column heading.
    static const int designedWidth = f.txtText.Width();
    CellWidth = CellWidthOnScreen(HeadedCellWidth(f, designedWidth, title), cols);
    f.txtText.SetWidth(CellWidth);
    CellHeight = f.txtText.Height();
    ButtonHeight = f.cmdOK.Height();
    KeepHeadings(rows, cols, rowText, title, numberRows);
    FillGrid(f, CellWidth, CellHeight, ButtonHeight, rows, cols, rowText, title, numberRows);
    gShown.Redim(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) gShown(r, c) = CellText(r, c);

    const int top = f.Height() - 200 - 300 - ButtonHeight;
    f.cmdOK.Move(f.Width() - 600 - f.cmdOK.Width(), top);
    f.cmdCancel.Move(f.cmdOK.Left() - f.cmdOK.Width() - 50, top);
    f.cmdClearRow.Move(f.cmdCancel.Left() - f.cmdCancel.Width() - 50, top);
    f.cmdClearRow.SetVisible(cols != 1);

    f.txtText.Move(kLeft, kTop);
    f.txtText.SetText(CellText(1, 1));
    // A grid closed any other way than by Calculate/Next hands back the cells it opened with:
    // what was typed in it before the Cancel is no entry of the analysis.
    const numerics::Array2<std::string> opened = g.GridCells;
    f.Show(platform::vbModal);
    if (!f.Accepted()) {
        g.GridCells = opened;
        g.AbortFlag = true;
    }
}

}  // namespace

void SetCloseCheck(TableCheck check) {
    gCloseCheck = check;
}

bool CloseCheckPasses() {
    return gCloseCheck == nullptr || gCloseCheck();
}

void FillGrid(GridForm& form, int cellWidth, int cellHeight, int buttonHeight, int rows, int cols,
              const std::string& rowText, std::string& title, bool numberRows) {
    rows = std::clamp(rows, 0, kLines);
    // The display panel has one column line more than the entry grid.
    const int lastLine = form.LineV.Exists(kLines + 1) ? kLines + 1 : kLines;
    cols = std::clamp(cols, 0, lastLine);
    const int W = CellWidthOnScreen(HeadedCellWidth(form, cellWidth, title), cols);
    const int H = cellHeight;
    platform::Canvas& cv = form.canvas();
    cv.Cls();
    form.SetWidth(cols * W + kSides);
    form.SetHeight(rows * H + 1300 + buttonHeight);

    for (int i = 0; i <= kLines; ++i) {
        platform::Line& line = form.LineH[i];
        line.SetPoints(kLeft, kTop + i * H, kLeft + cols * W, kTop + i * H);
        line.SetVisible(i <= rows);
    }
    if (numberRows) {
        for (int i = 0; i < rows; ++i) {
            cv.SetCurrentX(kLeft / 2);
            cv.SetCurrentY(kTop + i * H + H / 4.0);
            cv.Print(std::to_string(i + 1));
        }
        PrintVerticalTitle(form, rowText, kLeft);
    } else {
        PrintLabels(form, rowText, true, W, H);
    }

    for (int j = 0; j <= lastLine; ++j) {
        platform::Line& line = form.LineV[j];
        line.SetPoints(kLeft + j * W, kTop, kLeft + j * W, kTop + rows * H);
        line.SetVisible(j <= cols);
    }
    if (const std::size_t slash = title.find('/'); slash != std::string::npos) {
        PrintLabels(form, title.substr(slash + 1), false, W, H);
        title.erase(slash);
    } else if (cols >= 2 || title.find("Interim") != std::string::npos) {
        const long w0 = Whole(cv.TextWidth("0"));
        for (int j = 0; j < cols; ++j) {
            cv.SetCurrentX(kLeft + j * W + (W - w0) / 2.0);
            cv.SetCurrentY(300);
            cv.Print(std::to_string(j + 1));
        }
    }
    cv.SetCurrentX(kLeft + Whole(cols * W - cv.TextWidth(title)) / 2);
    cv.SetCurrentY(kTop / 10);
    cv.Print(title);

    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            DrawCell(form, CellText(r, c), kLeft + (c - 1) * W, kTop + (r - 1) * H, W, H);
}

// ---- Moving the edit box

void GridKeyDown(int keyCode) {
    if (keyCode < platform::vbKeyLeft || keyCode > platform::vbKeyDown) return;
    frmGridTable& f = Grid();
    if (!f.Loaded()) return;
    DimGlob& g = DIMGLOB;
    int row = EditBoxRow(), col = EditBoxCol();
    if (!InGrid(row, col)) return;
    // The box refuses what does not fit it whole, so what it holds is what is stored.
    g.GridCells(row, col) = f.txtText.Text();
    if (!CheckCommitted(row, col)) {
        PrintEditBoxCell("");
        f.txtText.SetText("");
        g.AbortFlag = true;
        return;
    }
    g.AbortFlag = false;
    PrintEditBoxCell(CellText(row, col));
    Step(keyCode, g.GridCells.Rows(), g.GridCells.Cols(), row, col);
    ReloadBox(row, col);
}

void GridDblClick(int x, int y) {
    frmGridTable& f = Grid();
    if (!f.Loaded() || CellWidth <= 0 || CellHeight <= 0) return;
    const int dx = x - kLeft, dy = y - kTop;
    const int col = dx >= 1 ? dx / CellWidth + 1 : 0;
    const int row = dy >= 1 ? dy / CellHeight + 1 : 0;
    if (!InGrid(row, col)) return;
    const int r0 = EditBoxRow(), c0 = EditBoxCol();
    if (!InGrid(r0, c0)) return;
    DIMGLOB.GridCells(r0, c0) = f.txtText.Text();
    if (!CheckCommitted(r0, c0)) return;
    PrintEditBoxCell(CellText(r0, c0));
    ReloadBox(row, col);
}

bool EveryCellFilled() {
    frmGridTable& f = Grid();
    const auto& cells = DIMGLOB.GridCells;
    for (int r = 1; r <= cells.Rows(); ++r)
        for (int c = 1; c <= cells.Cols(); ++c) {
            if (!IsEmptyCell(r, c)) continue;
            // Named by its headings, as the grid shows them.
            std::string cell = Named("Row", gRowHeadings, r);
            if (cells.Cols() > 1 || (!gColHeadings.empty() && !gColHeadings[0].empty()))
                cell += ", " + Named("Column", gColHeadings, c);
            platform::MsgBox(
                "Some Cells Were Empty." + DIMGLOB.NL + "The First Empty Cell Is in " + cell + ".",
                platform::vbExclamation, GridCaption);
            if (f.Loaded()) {
                ReloadBox(r, c);
                f.txtText.SetFocus();
            }
            return false;
        }
    return true;
}

void ClearGridRow() {
    frmGridTable& f = Grid();
    if (!f.Loaded()) return;
    const int row = EditBoxRow(), col = EditBoxCol();
    const int x0 = f.txtText.Left() - (col - 1) * CellWidth;
    for (int c = DIMGLOB.GridCells.Cols(); c >= 1; --c) {
        f.txtText.SetLeft((c - 1) * CellWidth + x0);
        PrintEditBoxCell("");
        f.txtText.SetText("");
        if (InGrid(row, c)) DIMGLOB.GridCells(row, c).clear();
    }
    f.cmdClearRow.SetEnabled(false);
}

int EditBoxRow() {
    const platform::TextBox& box = Grid().txtText;
    return box.Height() > 0 ? (box.Top() - kTop) / box.Height() + 1 : 0;
}

int EditBoxCol() {
    const platform::TextBox& box = Grid().txtText;
    return box.Width() > 0 ? (box.Left() - kLeft) / box.Width() + 1 : 0;
}

void PlaceEditBox(int row, int col) {
    Grid().txtText.Move((col - 1) * CellWidth + kLeft, (row - 1) * CellHeight + kTop);
}

void PrintCellText(int row, int col, const std::string& text) {
    ShowInCell(row, col, text);
}

void PrintEditBoxCell(const std::string& text) {
    ShowInCell(EditBoxRow(), EditBoxCol(), text);
}

// ---- Drawing

void PrintCell(GridForm& form, const std::string& text, int x, int y) {
    DrawCell(form, text, x, y, CellWidth, CellHeight);
}

void EraseCell(GridForm& form, int x, int y) {
    FillCell(form, x, y, CellWidth, CellHeight);
}

void PrintVerticalTitle(GridForm& form, const std::string& text, int margin) {
    platform::Canvas& cv = form.canvas();
    const long x0 = Whole((margin - cv.TextWidth("10")) / 2);
    const long h0 = Whole(cv.TextHeight("0"));
    cv.SetCurrentY(
        static_cast<double>((form.Height() - 400 - static_cast<long>(text.size()) * h0) / 2));
    for (const char ch : text) {
        const std::string one(1, ch);
        cv.SetCurrentX(static_cast<double>(x0 - Whole(cv.TextWidth(one)) / 2));
        cv.Print(one);
    }
}

void PrintLabelList(GridForm& form, const std::string& list, bool asRows) {
    PrintLabels(form, list, asRows, CellWidth, CellHeight);
}

}  // namespace GridTable
