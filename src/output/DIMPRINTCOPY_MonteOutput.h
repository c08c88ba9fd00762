#pragma once

// The Monte Carlo output: the printable form of a Monte Carlo Simulation window, and of the
// stop-probability panel of a group-sequential design when the calculation output appends it. The
// heading lines, the design of the simulated study as the simulation panel shows it (sizes and
// limits per analysis), the line "Results of <n> Monte Carlo Simulations.", the estimates with
// their limits per analysis, the average sizes under H0 and under H1 and the data-table block.
// Nothing is computed here: every value is a caption or text of the source window and the
// simulation panel. A group-sequential source has no heading, no result line and no data-table
// block (the calculation output carries them).
//
// Two forms from the same inputs: drawn on a picture or the printer page, and written as text with
// tabs between columns for the rich-text copy and save.

#include <string>

namespace platform {
class Canvas;
}
class MonteResultGrid;

namespace DIMPRINTCOPY {

struct OutputSource;

// Draws the output of frm on target: the target takes its width and height (on the printer the
// block is centred through the left scale edge).
void DrawMonteOutput(const MonteResultGrid& frm, platform::Canvas& target);

// The text form, measured with target's font: lines separated by NL, tabs between columns, rules
// of underscores, nothing ever cut.
std::string MonteOutputText(const MonteResultGrid& frm, platform::Canvas& target);

// What Print and the rich-text Copy and Save of the current Monte Carlo window use.
OutputSource MonteOutputSource();

}  // namespace DIMPRINTCOPY
