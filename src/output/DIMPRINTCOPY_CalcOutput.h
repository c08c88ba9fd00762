#pragma once

// The calculation output: the printable form of a Calculation window. The heading lines, a rule,
// the parameter rows in two columns (label and value, twice per line), a second rule, the
// data-table block and, for a group-sequential design, its stopping probabilities.
//
// Two forms are built from the same inputs: drawn on a canvas (a picture or a printer page, the
// same routine for both; the caller sets the output font and, on a picture, the pixel scale), and
// written as lines of text separated by NL for the rich-text copy and save. The heading routines
// are shared with the table and Monte Carlo outputs.

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Canvas;
}

namespace DIMPRINTCOPY {

// The rows as the Calculation window shows them.
struct CalcOutputRows {
    std::vector<std::string> Labels;  // caption of each row's label button, access-key marks kept
    std::vector<std::string> Values;  // text of each row's value box
    std::string Heading;              // the window's heading caption; may hold one NL
};

// Where the rows come from. The Calculation window installs a source that reads its controls;
// without one (nullptr) they are taken from the working copy: rows 0 to LastParPos with the
// catalogue label and the value text of their parameter, and the analysis title as the heading.
using CalcOutputRowsSource = std::function<CalcOutputRows()>;
void SetCalcOutputRowsSource(CalcOutputRowsSource source);
CalcOutputRows CurrentCalcOutputRows();

// Draws the heading lines OutHeadLine centred in the band from x = 0 to width, from y = 0, one
// line height of "H" apart. With TableDerived, a line 0 holding NL is drawn as two centred lines.
void DrawHeader(platform::Canvas& target, int width);

// The heading lines, each padded with blanks on both sides (at least one, never cut) until it is
// at least as wide as reference, each followed by NL.
std::string HeaderText(platform::Canvas& target, const std::string& reference);

// Draws the calculation output of the current Calculation window on target. The target gets the
// output's size (in its scale units); on the printer the block is centred on the page through the
// left scale edge. A picture's owner lays its scroll bars out when the picture is resized.
void DrawCalcOutput(platform::Canvas& target);
void DrawCalcOutput(platform::Canvas& target, const CalcOutputRows& rows);

// The text form, measured with target's font: it begins with a line break; fields are padded
// with blanks and separated by tabs, rules are underscores; nothing is ever cut.
std::string CalcOutputText(platform::Canvas& target);
std::string CalcOutputText(platform::Canvas& target, const CalcOutputRows& rows);

// What Print and the rich-text Copy and Save of a Calculation output use: the drawing on the
// printer page, and the text measured with the output font in pixels. The picture belongs to the
// output preview window, which adds it.
struct OutputSource;
OutputSource CalcOutputSource();

}  // namespace DIMPRINTCOPY
