/*
 * Lays out one set of label and value rows either as a drawing or as padded text, with heading,
 * data block and group-sequential results around them. Both forms can start from
 * CurrentCalcOutputRows, which asks an installed source or else reads DIMGLOB. Heading lines, row
 * count and design flag come from DIMGLOB in either case, so the global state has to match the
 * rows passed in. Drawing moves down the canvas through its current position, so the order of its
 * steps matters. CalcOutputSource hands out callbacks that read this state when they run.
 */
#include "output/DIMPRINTCOPY_CalcOutput.h"

#include <algorithm>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Output.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_DataBlock.h"
#include "output/DIMPRINTCOPY_MonteOutput.h"
#include "output/DIMPRINTCOPY_Target.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "ui/frmMonteGroupSeq.h"

namespace DIMPRINTCOPY {

namespace {

using target::TextHeight;
using target::TextWidth;

// The function-local static is built on first use, so a source can be installed whatever the
// initialisation order of other files; until then it is empty.
CalcOutputRowsSource& RowsSource() {
    static CalcOutputRowsSource source;
    return source;
}

// Returns a reference, so the fallback must be static to outlive the call; an index past the end
// gives the empty string.
const std::string& Element(const std::vector<std::string>& v, size_t i) {
    static const std::string none;
    return i < v.size() ? v[i] : none;
}

// The rows shown: 0 to LastParPos (a row the source lacks shows empty).
size_t RowCount() {
    // The clamp keeps the count at one or more, which CalcOutputText relies on for entries[0];
    // LastParPos 7 gives 8 rows.
    return static_cast<size_t>(std::clamp(DIMGLOB.LastParPos, 0, kMaxParPos)) + 1;
}

}  // namespace

void SetCalcOutputRowsSource(CalcOutputRowsSource source) {
    RowsSource() = std::move(source);
}

CalcOutputRows CurrentCalcOutputRows() {
    // Tested first because calling an empty std::function throws.
    if (RowsSource()) return RowsSource()();
    const DimGlob& g = DIMGLOB;
    CalcOutputRows rows;
    for (int i = 0; i <= std::clamp(g.LastParPos, 0, kMaxParPos); ++i) {
        const int id = g.ParId[i];
        // An id out of range still pushes empty strings, so that labels and values stay aligned
        // with their row positions.
        const bool known = id >= 0 && id <= kMaxParId;
        rows.Labels.push_back(known ? g.ParLabel[id] : std::string());
        rows.Values.push_back(known ? g.ParValueText[id] : std::string());
    }
    rows.Heading = g.AnalysisTitle;
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Heading

void DrawHeader(platform::Canvas& t, int width) {
    const DimGlob& g = DIMGLOB;
    const int lineHeight = TextHeight(t, "H");
    int extra = 0;
    if (g.OutHeadLine.empty()) return;

    const std::string& first = g.OutHeadLine[0];
    t.SetCurrentX(width / 2 - TextWidth(t, first) / 2);
    t.SetCurrentY(0);
    const long p = platform::InStr(first, g.NL);
    // InStr counts from 1 and gives 0 when nothing is found. The rest starts at p + 2, which takes
    // NL as two characters: with two characters before the break, p is 3, Left keeps 2 and Mid
    // starts at 5.
    if (g.TableDerived && p > 0) {
        t.Print(platform::Left(first, p - 1));
        const std::string rest = platform::Mid(first, p + 2);
        t.SetCurrentX(width / 2 - TextWidth(t, rest) / 2);
        t.SetCurrentY(lineHeight);
        t.Print(rest);
        extra = 1;
    } else {
        t.Print(first);
    }
    for (size_t i = 1; i < g.OutHeadLine.size(); ++i) {
        const std::string& line = g.OutHeadLine[i];
        // A line wider than the band starts at 1 instead of left of the edge: width 100 and text
        // 140 would give -20.
        t.SetCurrentX(std::max(1, width / 2 - TextWidth(t, line) / 2));
        t.SetCurrentY(static_cast<double>(extra + static_cast<int>(i)) * lineHeight);
        t.Print(line);
    }
}

std::string HeaderText(platform::Canvas& t, const std::string& reference) {
    std::string text;
    for (const std::string& line : DIMGLOB.OutHeadLine)
        text += DIMGNRL::FitText(t, reference, line, " ", 3) + DIMGLOB.NL;
    return text;
}

// ---------------------------------------------------------------------------------------------
// Drawn form

void DrawCalcOutput(platform::Canvas& t) {
    DrawCalcOutput(t, CurrentCalcOutputRows());
}

void DrawCalcOutput(platform::Canvas& t, const CalcOutputRows& rows) {
    const DimGlob& g = DIMGLOB;
    const size_t n = RowCount();

    std::vector<std::string> labels, values;
    int labelWidth = 0, valueWidth = 0;
    for (size_t i = 0; i < n; ++i) {
        // The colon and blank are added before measuring, so labelWidth already holds the space
        // between label and value.
        labels.push_back(DIMGNRL::StripAmpersand(Element(rows.Labels, i)) + ": ");
        values.push_back(Element(rows.Values, i));
        labelWidth = std::max(labelWidth, TextWidth(t, labels.back()));
        valueWidth = std::max(valueWidth, TextWidth(t, values.back()));
    }
    const int gap = TextWidth(t, "         ");
    int headWidth = TextWidth(t, rows.Heading);
    if (const long p = platform::InStr(rows.Heading, g.NL); p > 0)
        headWidth = std::max(TextWidth(t, platform::Left(rows.Heading, p)),
                             TextWidth(t, platform::Mid(rows.Heading, p)));
    // Both pairs share the same column widths. With labels 80, values 40 and gap 20, the second
    // label starts at 140, its value at 220, and the row ends at 260.
    const int rowsWidth = 2 * labelWidth + 2 * valueWidth + gap;
    const int W = std::max(headWidth, rowsWidth);

    target::SetOuterWidth(t, W);
    const int lineHeight = TextHeight(t, "H");
    const int lastHeadLine = std::max(0, static_cast<int>(g.OutHeadLine.size()) - 1);
    target::SetOuterHeight(t, (lastHeadLine + g.LastParPos / 2 + 6) * lineHeight);
    if (t.IsPrinter()) target::CentreOnPage(t, W);

    DrawHeader(t, W);
    // Starts from where DrawHeader left the current position, so the heading must be drawn first.
    double y = t.CurrentY() + lineHeight / 2.0;
    t.Line(0, y, W, y);
    t.PrintContinue(g.NL);

    for (size_t i = 0; i < n; ++i) {
        // Even rows leave the line open and the odd row after them ends it with Print, so rows 0
        // and 1 share a line.
        if (i % 2 == 0) {
            t.SetCurrentX(0);
            t.PrintContinue(labels[i]);
            t.SetCurrentX(labelWidth);
            t.PrintContinue(values[i]);
        } else {
            t.SetCurrentX(labelWidth + valueWidth + gap);
            t.PrintContinue(labels[i]);
            t.SetCurrentX(2 * labelWidth + valueWidth + gap);
            t.Print(values[i]);
        }
    }
    t.PrintContinue(g.NL);
    y = t.CurrentY() + lineHeight / 2.0;
    t.Line(0, y, W, y);

    DrawDataBlock(t);
    if (g.IsGroupSeq)
        if (const frmMonteGroupSeq* panel = frmMonteGroupSeq::IfLoaded())
            DrawMonteOutput(*panel, t);
}

// ---------------------------------------------------------------------------------------------
// Text form

std::string CalcOutputText(platform::Canvas& t) {
    return CalcOutputText(t, CurrentCalcOutputRows());
}

std::string CalcOutputText(platform::Canvas& t, const CalcOutputRows& rows) {
    const DimGlob& g = DIMGLOB;
    const std::string tab = "\t";
    const size_t n = RowCount();

    std::vector<std::string> entries;
    for (size_t i = 0; i < n; ++i)
        entries.push_back(DIMGNRL::StripAmpersand(Element(rows.Labels, i)) + ":");
    // Labels are padded before the values are appended, so the values line up; the second padding
    // then lines up the right-hand pair.
    DIMGNRL::PadToWidest(t, entries, " ");
    for (size_t i = 0; i < n; ++i) entries[i] += tab + Element(rows.Values, i);
    DIMGNRL::PadToWidest(t, entries, " ");

    // Element covers the case of a single row, where entries[1] does not exist.
    const std::string pair = entries[0] + tab + Element(entries, 1);
    const std::string& head = rows.Heading;
    // The wider of heading and first pair sets the width for both the rules and the heading lines.
    const std::string reference = t.TextWidth(head) < t.TextWidth(pair) ? pair : head;
    const std::string rule = DIMGNRL::FitText(t, reference, "", "_", 1);

    std::string text = g.NL + HeaderText(t, reference) + g.NL + rule + g.NL;
    for (size_t i = 0; i < n; ++i) {
        if (i % 2 == 0)
            text += entries[i];
        else
            text += tab + entries[i] + g.NL;
    }
    text += g.NL + rule + g.NL;
    text += DataBlockText(t);
    if (g.IsGroupSeq)
        if (const frmMonteGroupSeq* panel = frmMonteGroupSeq::IfLoaded())
            text += MonteOutputText(*panel, t) + g.NL;
    return text;
}

OutputSource CalcOutputSource() {
    OutputSource source;
    source.Print = [](platform::Canvas& printer) { DrawCalcOutput(printer); };
    source.Text = [] {
        // Measured as on the preview picture: the output font, in pixels.
        platform::Canvas measure;
        // Scale mode and font are set before any text is measured, because the padding is worked
        // out from those widths.
        measure.SetScaleMode(platform::vbPixels);
        DIMGNRL::SetFormFont(measure);
        return CalcOutputText(measure);
    };
    return source;
}

}  // namespace DIMPRINTCOPY
