/*
 * Lays out one result series twice: DrawTable places it at measured positions on a canvas,
 * TableOutputText pads it with blanks and tabs into lines of text. Both start with Shape, which
 * brings the series up to date in DIMGLOB and fills a TableShape with extents, masks and labels;
 * when it returns false there is nothing to lay out. The numbers stay in DIMGLOB and are read
 * through TableShape, so they must not be recomputed while a table is being built. Both then
 * settle the widths before any output, because heading, table and rules are aligned to the wider
 * of heading and table.
 */
#include "output/DIMPRINTCOPY_Table.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "output/DIMPRINTCOPY_DataBlock.h"
#include "output/DIMPRINTCOPY_Target.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"

namespace DIMPRINTCOPY {

namespace {

using target::TextWidth;
using target::Whole;

// A position or id outside its array gives an empty label, which measures nothing, so the column
// width then comes from the masks alone.
std::string LabelOfRow(int r) {
    const DimGlob& g = DIMGLOB;
    const int id = r >= 0 && r <= kMaxParPos ? g.ParId[r] : -1;
    return id >= 0 && id <= kMaxParId ? DIMGNRL::StripAmpersand(g.ParLabel[id]) : std::string();
}

// What both forms need: the series' sizes, the three masks and the two labels.
struct TableShape {
    int nx = 0;  // X values 1 to nx
    int nz = 0;  // curve values 1 to nz
    int columns = 1;
    std::string xMask, yMask, zMask, xLabel, zLabel;

    // The X and curve values as the series computed at them, not their singles' digits.
    double X(int i) const { return DIMGLOB.RandBuf[i]; }
    double Z(int z) const { return DIMGLOB.ZValues[z]; }
    double Y(int i, int z) const { return DIMGLOB.RandBuf2(i, z); }
    // Block k (from 1) holds the curve values first to last.
    int First(int k) const { return (k - 1) * columns + 1; }
    // The last block may be short: 7 curve values in 3 columns give the blocks 1-3, 4-6 and 7-7.
    int Last(int k) const { return std::min(k * columns, nz); }
    int Blocks() const { return (nz - 1) / columns + 1; }
};

// The series made current and measured; false when there is none to show.
bool Shape(TableShape& s) {
    // Must come first, since the sizes and the formats below are taken from the series it leaves
    // in DIMGLOB.
    DIMCALC::CalcTableGraph();
    const DimGlob& g = DIMGLOB;
    // Slot 0 of the buffers is not used, hence the size less one. Taking the smaller extent keeps
    // Y(i, z) inside the result matrix, and an empty buffer gives -1, which the test below turns
    // away.
    s.nx = std::min(static_cast<int>(g.RandBuf.size()) - 1, g.RandBuf2.Rows());
    s.nz = std::min(static_cast<int>(g.ZValues.size()) - 1, g.RandBuf2.Cols());
    if (s.nx < 1 || s.nz < 1) return false;
    // At least one column, because Blocks divides by this number.
    s.columns = std::max(g.TableColumns, 1);
    DIMGNRL::TableColumnFormats(s.xMask, s.yMask, s.zMask);
    s.xLabel = LabelOfRow(g.XParPos);
    s.zLabel = LabelOfRow(g.ZParPos);
    return true;
}

void RuleAcross(platform::Canvas& t, int from, int to, double y) {
    t.Line(from, y, to, y);
}

}  // namespace

// Measures everything first, then sizes the target, then draws from the top down. Without a series
// it returns before touching the target.
void DrawTable(platform::Canvas& t) {
    TableShape s;
    if (!Shape(s)) return;
    const DimGlob& g = DIMGLOB;

    const int xWidth = std::max(TextWidth(t, s.xLabel), TextWidth(t, s.xMask)) + 5;
    // Curve values and results share their columns, so one width has to hold both masks.
    const int yWidth = std::max(TextWidth(t, s.zMask), TextWidth(t, s.yMask));
    const int zLabelWidth = TextWidth(t, s.zLabel);
    int headWidth = 0;
    for (const std::string& line : g.OutHeadLine)
        headWidth = std::max(headWidth, TextWidth(t, line));
    // A Z label wider than its columns widens the block, but the columns keep their pitch of
    // yWidth and the spare room stays at the right.
    const auto columnsWidth = [&](int count) { return std::max(count * yWidth, zLabelWidth); };
    // The first block is the widest, as only the last can have fewer columns.
    const int tableWidth = columnsWidth(std::min(s.columns, s.nz)) + xWidth;
    const int W = std::max(headWidth, tableWidth) + 2;
    // A heading 300 wide over a table 200 wide moves the table in by 50.
    const int indent = headWidth > tableWidth ? (headWidth - tableWidth) / 2 : 0;
    // The line advance of the printed lines, unrounded: with a font whose lines are a fraction of
    // a pixel high, a rounded height would leave the last rule below the picture.
    const double lineHeight = t.TextHeight("H");
    const int extraBlocks = s.Blocks() - 1;
    // In lines: 2 heading lines, 10 X values and 2 blocks give 2 + 2 x 18 + 2.5 = 40.5.
    const double height =
        lineHeight * (static_cast<double>(g.OutHeadLine.size()) +
                      (extraBlocks + 1) * static_cast<double>(s.nx + 8) + 2.5 * extraBlocks);

    target::SetOuterHeight(t, std::ceil(height));
    target::SetOuterWidth(t, W);
    // Shifts the scale so that x = 0 is the left edge of the block; the drawing below therefore
    // counts from 0 on a picture and on the printer alike.
    if (t.IsPrinter()) target::CentreOnPage(t, W);

    DrawHeader(t, W);
    const std::string& NL = g.NL;
    const double half = lineHeight / 2.0;
    for (int k = 1; k <= s.Blocks(); ++k) {
        const int first = s.First(k), last = s.Last(k);
        const int cw = columnsWidth(last - first + 1);
        // Drawn half a line down, with the line break after it, so the rule runs through the
        // middle of a line of its own.
        RuleAcross(t, 0, W, t.CurrentY() + half);
        t.PrintContinue(NL);

        // The Z label centred over the value columns.
        t.SetCurrentX(indent);
        t.PrintContinue(s.xLabel);
        t.SetCurrentX(indent + std::max(xWidth, xWidth + Whole((cw - zLabelWidth) / 2.0)));
        t.PrintContinue(s.zLabel + NL);
        RuleAcross(t, indent + xWidth, indent + xWidth + cw, t.CurrentY() + half);
        t.PrintContinue(NL);

        for (int z = first; z <= last; ++z) {
            t.SetCurrentX(indent + xWidth + (z - first) * yWidth);
            t.PrintContinue(DIMGNRL::FormatPadded(s.Z(z), s.zMask));
        }
        t.PrintContinue(NL);
        RuleAcross(t, indent, indent + xWidth + cw, t.CurrentY() + half);
        t.PrintContinue(NL);

        for (int i = 1; i <= s.nx; ++i) {
            t.SetCurrentX(indent);
            t.PrintContinue(DIMGNRL::FormatPadded(s.X(i), s.xMask));
            for (int z = first; z <= last; ++z) {
                // Set from the column number rather than from where the last text ended, so
                // columns line up in a proportional font too.
                t.SetCurrentX(indent + xWidth + (z - first) * yWidth);
                t.PrintContinue(DIMGNRL::FormatPadded(s.Y(i, z), s.yMask));
            }
            t.PrintContinue(NL);
        }
        t.PrintContinue(NL);
        RuleAcross(t, 0, W, t.CurrentY());
        t.Print(NL + NL);
    }
}

// Works with reference strings where DrawTable works with numbers: the widest text of a column
// stands for its width, and FitText fills other texts up to it.
std::string TableOutputText(platform::Canvas& t) {
    TableShape s;
    if (!Shape(s)) return DIMGLOB.NL;
    const DimGlob& g = DIMGLOB;
    const std::string& NL = g.NL;
    const auto wider = [&](const std::string& a, const std::string& b) {
        return TextWidth(t, a) > TextWidth(t, b);
    };
    const std::string xRef = wider(s.xLabel, s.xMask) ? s.xLabel : s.xMask;
    const std::string zRef = wider(s.zMask, s.yMask) ? s.zMask : s.yMask;
    // For 3 columns the reference is zRef three times with tabs between, or the Z label if that
    // measures wider.
    const auto blockRef = [&](int count) {
        std::string ref = zRef;
        for (int c = 1; c < count; ++c) ref += "\t" + zRef;
        return wider(s.zLabel, ref) ? s.zLabel : ref;
    };
    std::string headRef;
    for (const std::string& line : g.OutHeadLine)
        if (wider(line, headRef)) headRef = line;
    const std::string tableRef = xRef + "\t" + blockRef(std::min(s.columns, s.nz));
    std::string reference = tableRef, indent;
    if (wider(headRef, tableRef)) {
        reference = headRef;
        // The table is centred under the wider heading only to obtain the leading blanks, which
        // then indent the label, value and result lines.
        const std::string centred = DIMGNRL::FitText(t, headRef, tableRef, " ", 3);
        indent = centred.substr(0, centred.find_first_not_of(' '));
    }
    const std::string rule = DIMGNRL::FitText(t, reference, "", "_", 1);
    const auto field = [&](const std::string& ref, const std::string& text) {
        return DIMGNRL::FitText(t, ref, text, " ", 1);
    };

    std::string text = "\r\n" + HeaderText(t, reference) + NL;
    for (int k = 1; k <= s.Blocks(); ++k) {
        const int first = s.First(k), last = s.Last(k);
        text += rule + NL;
        text += indent + field(xRef, s.xLabel) + "\t" +
                DIMGNRL::FitText(t, blockRef(last - first + 1), s.zLabel, " ", 3) + NL;
        // The empty X field keeps the curve values above their result columns.
        text += indent + field(xRef, "");
        // The tab is measured as part of the field, so the padding allows for its width.
        for (int z = first; z <= last; ++z)
            text += field(zRef, "\t" + DIMGNRL::FormatPadded(s.Z(z), s.zMask));
        text += NL + rule + NL + NL;
        for (int i = 1; i <= s.nx; ++i) {
            text += indent + field(xRef, DIMGNRL::FormatPadded(s.X(i), s.xMask));
            for (int z = first; z <= last; ++z)
                text += field(zRef, "\t" + DIMGNRL::FormatPadded(s.Y(i, z), s.yMask));
            text += NL;
        }
        text += rule + NL + NL + NL;
    }
    return text + DataBlockText(t);
}

}  // namespace DIMPRINTCOPY
