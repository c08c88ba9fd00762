#pragma once

// The table output of a Table window: the open quantity Y tabulated over the X values (one line
// each) for every curve value Z (one column each). With more curve values than TableColumns the
// table is cut into blocks of at most that many columns, one below the other, each with its own
// X column, Z heading, Z values and rules. Y values show with TableDecimals decimals (automatic
// from the spread of the series when -1, which the first drawing then fixes); a value without
// solution shows "- " at the right end of its column.
//
// Two forms from the same series: drawn on a canvas (the Table window's picture in pixels, sized
// to the table, or the printer page, centred), and as text lines with tab-separated fields for
// the rich-text copy and save. Both first make sure the series is current
// (DIMCALC::CalcTableGraph, which does nothing while ResultValid is true).

#include <string>

namespace platform {
class Canvas;
}

namespace DIMPRINTCOPY {

// Draws the table on target, whose font the caller has set (and which it has cleared, for a
// picture). The target gets the table's size (the window of a picture then lays out its scroll
// bars for it); on the printer the table is centred on the page.
void DrawTable(platform::Canvas& target);

// The text form, measured with target's font: it begins with a line break; the heading lines
// centred, rules of underscores, fields padded with blanks and separated by tabs, followed by the
// text of the data-table block.
std::string TableOutputText(platform::Canvas& target);

}  // namespace DIMPRINTCOPY
