/*
 * Shows the data tables held in DIMGLOB in two forms. DrawDataBlock places every text by
 * coordinates on a canvas, while DataBlockText returns lines whose fields are padded to measured
 * widths and separated by tabs. Both walk the table slots from 1, skip a table without rows or
 * columns, take the cells from CellText, which picks the matrix through DataMatrix, and close with
 * a footnote made from GridText. DIMGLOB is only read; the one thing kept between calls is the
 * installed description source.
 */
#include "output/DIMPRINTCOPY_DataBlock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "output/DIMPRINTCOPY_Target.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"

namespace DIMPRINTCOPY {

namespace {

using platform::InStr;
using platform::Left;
using platform::LTrim;
using platform::Mid;
using target::TextHeight;
using target::TextWidth;

// The function-local static is built on first use, so a source can be installed even while other
// static objects are still being set up.
DistrDescriptionSource& Descriptions() {
    static DistrDescriptionSource source;
    return source;
}

// The comma-separated parts of a text.
std::vector<std::string> CommaParts(const std::string& text) {
    // There is one part more than there are commas: an empty text gives one empty part, and "A, B"
    // gives "A" and " B" with its blank kept.
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// The next label of a comma-separated list, leading blanks removed; the list loses it.
std::string NextLabel(std::string& list) {
    // InStr counts from 1 and gives 0 when there is no comma. "A, B" yields "A" and leaves " B";
    // the next call yields "B" and empties the list, and calls after that yield an empty label.
    const long comma = InStr(list, ",");
    std::string label;
    if (comma > 0) {
        label = Left(list, comma - 1);
        list = Mid(list, comma + 1);
    } else {
        label = list;
        list.clear();
    }
    return LTrim(label);
}

// The text of cell (r, c) of table k: a matrix value as the standard conversion writes a single
// (a blank before a number that is not negative), or the stored cell text. A cell the stored
// table does not reach is empty.
std::string CellText(int k, int r, int c, bool drawn) {
    const DimGlob& g = DIMGLOB;
    const int layout = g.GridInt3[k];
    if (layout == 10) {
        const auto& t = g.DataText;
        return r <= t.Rows() && c <= t.Cols() ? t(r, c) : std::string();
    }
    const numerics::MatrixSng* m = DataMatrix(layout);
    // Rows and columns count from 1, so only the upper bounds are tested here; the callers' loops
    // start at 1.
    if (m == nullptr || r > m->Rows() || c > m->Cols()) return {};
    const float v = (*m)(r, c);
    // Table 6 of a multiple comparison holds distribution codes. The drawn form shows the
    // description, cut to ten characters to suit a cell ten zeros wide; the text form passes drawn
    // as false and keeps the number.
    if (drawn && layout == 6 && g.IsMultComp) {
        const int code = platform::CInt(v);
        const std::string description =
            Descriptions() ? Descriptions()(static_cast<float>(g.ShiftPar1),
                                            static_cast<float>(g.ShiftPar2), code)
                           : DISTRTABLE::DistrDescription(g.ShiftPar1, g.ShiftPar2, code);
        return Left(description, 10);
    }
    return platform::StrSingle(v);
}

// The derived values: the entries of GridText, each ended by ";" (a last entry without one is
// kept too).
std::vector<std::string> GridTextEntries() {
    // "a; b;c" gives "a", "b" and "c". Blanks after a ";" are dropped, so a list that ends in "; "
    // does not produce an empty last entry.
    std::vector<std::string> out;
    std::string rest = DIMGLOB.GridText;
    while (!rest.empty()) {
        const long p = InStr(rest, ";");
        if (p == 0) {
            out.push_back(rest);
            break;
        }
        out.push_back(Left(rest, p - 1));
        rest = LTrim(Mid(rest, p + 1));
    }
    return out;
}

// A table the block shows: rows and columns present.
bool Shown(int k) {
    return DIMGLOB.GridInt1[k] >= 1 && DIMGLOB.GridInt2[k] >= 1;
}

// The clamp keeps the slot loops inside the grid arrays; a negative count means no tables.
int SlotCount() {
    return std::clamp(DIMGLOB.NoOfDataTables, 0, kMaxDataTableSlot);
}

// The row on which a single row heading stands: the middle one.
bool IsMiddleRow(int r, int rows) {
    // With 5 rows this is row 3 (3 * 2 - 1), with 4 rows row 2 (2 * 2), the upper of the two
    // middle ones.
    return r * 2 == rows || r * 2 - 1 == rows;
}

}  // namespace

// The pointer leads into DIMGLOB itself: the caller does not own it, and it shows later changes to
// the matrix.
const numerics::MatrixSng* DataMatrix(int layout) {
    const DimGlob& g = DIMGLOB;
    switch (layout) {
        case 1:
            return &g.DataMat1;
        case 2:
            return &g.DataMat2;
        case 3:
            return &g.DataMat3;
        case 4:
            return &g.DataMat4;
        case 5:
            return &g.DataMat5;
        case 6:
            return &g.DataMat6;
        case 7:
            return &g.DataMat7;
        case 8:
            return &g.DataMat8;
        case 9:
            return &g.DataMat9;
        default:
            return nullptr;
    }
}

// Installing an empty function brings back DISTRTABLE::DistrDescription, because CellText tests
// the source before it calls it.
void SetDistrDescriptionSource(DistrDescriptionSource source) {
    Descriptions() = std::move(source);
}

void PrintCentred(platform::Canvas& t, const std::string& text, double x) {
    // A text wider than twice x starts at 0 and so reaches further to the right than to the left
    // of x.
    t.SetCurrentX(std::max(0, target::Whole(x - t.TextWidth(text) / 2)));
    t.PrintContinue(text);
}

// ---------------------------------------------------------------------------------------------
// Drawn form

void DrawDataBlock(platform::Canvas& t) {
    const DimGlob& g = DIMGLOB;
    if (!g.TableDerived) return;
    const std::string& NL = g.NL;

    for (int k = 1; k <= SlotCount(); ++k) {
        if (!Shown(k)) continue;
        const int rows = g.GridInt1[k];
        const int cols = g.GridInt2[k];
        const std::string& vertical = g.GridStr1[k];
        const bool numbered = g.GridBool[k];

        int labelWidth = 0;
        // A numbered table writes its label downwards, one character a line, so a fixed narrow
        // column is enough. Otherwise the widest comma part decides.
        if (numbered) {
            labelWidth = TextWidth(t, "0000");
        } else {
            for (const std::string& part : CommaParts(vertical))
                labelWidth = std::max(labelWidth, TextWidth(t, part + "00"));
        }
        const int numberWidth = TextWidth(t, "0000");
        const int cellWidth = TextWidth(t, "0000000000");
        const int columnsWidth = cols * cellWidth;
        std::string title = g.GridStr2[k];
        std::vector<std::string> columnLabels;
        // "Dose/Low,High" has its slash at 5: the labels become "Low" and "High", the title
        // "Dose". A slash in first place splits nothing, and without labels the columns are
        // numbered.
        if (const long slash = InStr(title, "/"); slash >= 2) {
            columnLabels = CommaParts(Mid(title, slash + 1));
            title = Left(title, slash - 1);
        }
        // A title wider than the table widens the block, and with it the rules and the centring on
        // the printed page.
        const int blockWidth =
            std::max(TextWidth(t, title), labelWidth + numberWidth + columnsWidth);
        const int lineHeight = TextHeight(t, "H");
        const int labelLength = static_cast<int>(vertical.size());
        // One blank line, title, headings, two rules and the rows make rows + 5. A label with more
        // characters than that needs a line for each of them.
        const int lineCount = std::max(rows + 5, numbered ? labelLength : 0);
        const int firstLabelLine = (rows - labelLength) / 2 + 4;  // truncates toward zero
        int position = 0;

        // The next character of the vertical label, at the table's left edge.
        auto labelChar = [&](int line) {
            // The calls must follow the order of the lines, because each one from firstLabelLine
            // on moves position to the next character.
            if (!numbered || line < firstLabelLine) return;
            ++position;
            const std::string ch = Mid(vertical, position, 1);
            t.SetCurrentX(std::max(0, target::Whole(5 - t.TextWidth(ch) / 2)));
            t.PrintContinue(ch);
        };
        // Line leaves the position at its end, half a line down. Going back up by that half makes
        // the line break advance exactly one line.
        auto rule = [&] {
            const double y = t.CurrentY() + lineHeight / 2.0;
            t.Line(labelWidth + numberWidth, y, blockWidth, y);
            t.SetCurrentY(t.CurrentY() - lineHeight / 2.0);
            t.PrintContinue(NL);
        };

        t.SetCurrentY(t.CurrentY() + lineHeight);
        // On the printer only the left position changes for this table; a picture is made taller
        // before the table is drawn into it.
        if (t.IsPrinter()) {
            target::CentreOnPage(t, blockWidth);
            t.Print(NL);
        } else {
            target::SetOuterHeight(t, target::OuterHeight(t) + lineHeight * lineCount);
        }

        // Title.
        t.SetCurrentX(0);
        labelChar(1);
        // The centre is that of the columns alone, not of the block with its label and number
        // columns.
        PrintCentred(t, title, labelWidth + numberWidth + columnsWidth / 2);
        t.PrintContinue(NL);

        // Column headings: the labels after "/", or the column numbers.
        labelChar(2);
        for (int c = 1; c <= cols; ++c) {
            t.SetCurrentX(labelWidth + numberWidth + (c - 1) * cellWidth);
            if (columnLabels.empty())
                t.PrintContinue(platform::Str(c) + " ");
            else if (c <= static_cast<int>(columnLabels.size()))
                t.PrintContinue(columnLabels[c - 1]);
        }
        t.PrintContinue(NL);

        labelChar(3);
        rule();

        std::string list = vertical;
        // Tested once on the whole label, since NextLabel uses up the list row by row and its last
        // label has no comma behind it.
        const bool labelList = InStr(vertical, ",") > 0;
        for (int r = 1; r <= rows; ++r) {
            labelChar(r + 3);
            if (labelList) {
                t.PrintContinue(NextLabel(list));
            } else if (numbered) {
                t.SetCurrentX(labelWidth);
                t.PrintContinue(platform::Str(r) + " ");
            } else {
                // A single heading stands once, beside the middle row; the row numbers would say
                // nothing in a table of one row and are left out there.
                if (IsMiddleRow(r, rows)) t.PrintContinue(vertical);
                if (rows > 1) {
                    t.SetCurrentX(labelWidth);
                    t.PrintContinue(platform::Str(r) + " ");
                }
            }
            for (int c = 1; c <= cols; ++c) {
                t.SetCurrentX(labelWidth + numberWidth + (c - 1) * cellWidth);
                t.PrintContinue(CellText(k, r, c, true));
            }
            t.PrintContinue(NL);
        }

        labelChar(rows + 3);
        rule();

        // What is left of the vertical label, a character a line.
        for (int line = rows + 4; numbered && position < labelLength; ++line) {
            // With 2 rows and a label of 9 characters, six have been placed by now, and the other
            // three get a line each.
            labelChar(line);
            t.Print();
        }
    }

    const std::vector<std::string> entries = GridTextEntries();
    // GridInt2[1] is the column count of the first table: without that table there is no footnote.
    if (!g.GridText.empty() && !g.IsMultComp && g.GridInt2[1] >= 1) {
        t.PrintContinue(NL);
        if (g.GridInt1[1] == 1 || !g.ShiftModelSet)
            t.Print("Values Calculated from Table(s).");
        else
            t.Print("Values Calculated from " + g.GridStr1[1] + " distribution.");
        // A GridText without any ";" gets the heading line alone here, whereas DataBlockText lists
        // it as an entry.
        if (InStr(g.GridText, ";") > 0)
            for (const std::string& entry : entries) t.Print(entry);
    }
}

// ---------------------------------------------------------------------------------------------
// Text form

std::string DataBlockText(platform::Canvas& t) {
    const DimGlob& g = DIMGLOB;
    if (!g.TableDerived) return {};
    const std::string& NL = g.NL;
    const std::string tab = "\t";
    auto blanks = [&](const std::string& reference) {
        return DIMGNRL::FitText(t, reference, "", " ", 1);
    };
    auto padded = [&](const std::string& text, const std::string& reference) {
        return DIMGNRL::FitText(t, reference, text, " ", 1);
    };

    std::string text = NL;
    std::string firstLabel = g.GridStr1[1];  // as the footnote names it
    // For a shift model outside group-sequential designs the tables are left out and only the
    // footnote follows.
    const bool tables = !(g.ShiftModelSet && !g.IsGroupSeq);
    for (int k = 1; tables && k <= SlotCount(); ++k) {
        if (!Shown(k)) continue;
        const int rows = g.GridInt1[k];
        const int cols = g.GridInt2[k];
        const bool numbered = g.GridBool[k];
        // An empty vertical label stands as blanks as wide as "00" in the text; the analysis
        // keeps its own (a copy or a save of the output changes nothing).
        const std::string vertical =
            numbered && g.GridStr1[k].empty() ? blanks("00") : g.GridStr1[k];
        if (k == 1) firstLabel = vertical;

        std::string labelRef = "0000";
        if (!numbered) {
            // The reference is kept as a string because FitText measures strings. Clearing it
            // first lets the first part replace "0000" even when it is narrower.
            labelRef.clear();
            for (const std::string& part : CommaParts(vertical))
                if (labelRef.empty() || t.TextWidth(part + "00") > t.TextWidth(labelRef))
                    labelRef = part + "00";
        }
        const std::string numberRef = "00";
        const std::string cellRef = "00000000";
        std::string columnsRef;
        for (int c = 1; c <= cols; ++c) columnsRef += cellRef;
        const std::string markRef = numbered ? "00" : "";
        const int labelLength = static_cast<int>(vertical.size());
        const int firstLabelLine = (rows - labelLength) / 2 + 4;
        int position = 0;

        // Must be the first thing added to a line, as it appends to text; lines above the label's
        // start get nothing.
        auto labelChar = [&](int line) {
            if (!numbered || line < firstLabelLine) return;
            ++position;
            text += padded(Mid(vertical, position, 1), "00");
        };
        auto ruleLine = [&] {
            text += blanks(labelRef + numberRef) + tab +
                    DIMGNRL::FitText(t, columnsRef, "", "_", 1) + tab + NL;
        };

        labelChar(1);
        // The title is written whole, with any list after "/", and the columns below it always
        // carry numbers.
        text += blanks(labelRef + numberRef) + tab +
                DIMGNRL::FitText(t, columnsRef, LTrim(g.GridStr2[k]), " ", 3) + NL;

        labelChar(2);
        text += blanks(labelRef + numberRef + markRef) + tab;
        for (int c = 1; c <= cols; ++c) {
            if (c > 1) text += tab;
            text += padded(platform::CStr(c), cellRef);
        }
        text += NL;

        labelChar(3);
        ruleLine();

        // The added comma lets the last label pass through the same branch as the others: "A,B,"
        // gives "A", then "B", and is then empty.
        std::string list = vertical + ",";
        for (int r = 1; r <= rows; ++r) {
            labelChar(r + 3);
            if (numbered) {
                text += blanks(labelRef) + padded(platform::CStr(r), numberRef);
            } else if (InStr(list, ",") > 0) {
                text += padded(NextLabel(list), labelRef + numberRef) + " ";
            } else {
                text += IsMiddleRow(r, rows) ? padded(vertical, labelRef) : blanks(labelRef);
                text += rows > 1 ? padded(platform::CStr(r), numberRef) : blanks(numberRef);
            }
            text += tab;
            for (int c = 1; c <= cols; ++c) {
                if (c > 1) text += tab;
                // LTrim removes the blank that stands before a number that is not negative.
                text += padded(LTrim(CellText(k, r, c, false)), cellRef);
            }
            text += NL;
        }

        labelChar(rows + 3);
        ruleLine();
        text += NL;

        // Characters of a label longer than the table follow below it, one on each line.
        while (numbered && position < labelLength) {
            ++position;
            text += padded(Mid(vertical, position, 1), "00") + NL;
        }
    }

    if (!g.GridText.empty() && g.GridInt2[1] >= 1) {
        text += NL;
        text += g.ShiftModelSet ? "Values Calculated from " + firstLabel + " distribution."
                                : std::string("Values Calculated from Table(s).");
        text += NL;
        for (const std::string& entry : GridTextEntries()) text += entry + NL;
    }
    return text;
}

}  // namespace DIMPRINTCOPY
