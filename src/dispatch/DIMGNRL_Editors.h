#pragma once

// What the two output editors share (the format editor frmEditTable and the graph editor
// frmEditGraph): the font name, size and bold controls and the title box filled from the output
// settings and read back, the four checks of the graph editor's axis boxes, opening the graph
// editor, and the scroll bars of a scrolled output picture.

#include <string>

namespace platform {
class CheckBox;
class ComboBox;
class HScrollBar;
class PictureBox;
class TextBox;
class VScrollBar;
}  // namespace platform

namespace DIMGNRL {

// The controls both editors have: the font list, the size list, the bold box and the title box.
struct FontControls {
    platform::ComboBox& cmbFonts;
    platform::ComboBox& cmbSize;
    platform::CheckBox& chkBold;
    platform::TextBox& txtTitle;
};

// When an editor is created: every screen font in the font list (the output font among them),
// the sizes 6 to 28 in the size list, each list and the bold box showing the output font.
void FillFontControls(const FontControls& f);
// The output font (OutFontName, OutFontSize, OutFontBold) into the three font controls.
void SetFontControls(const FontControls& f);
// The three font controls into the output font.
void ReadFontChoice(const FontControls& f);
// Every heading line OutHeadLine(0 ... upper bound), each followed by NL, into the title box.
void WriteTitleLines(const FontControls& f);
// The title box back (a final NL added when missing): while the summary is shown the whole text
// becomes SummaryText; otherwise its lines become OutHeadLine, at most 16 (later lines dropped).
void ReadTitleLines(const FontControls& f);

// The checks of the graph editor's axis boxes, each reading numbers with "," as the decimal point.
// A failure shows its message (title "Can't Calculate.", exclamation icon), puts the focus into
// the first box passed and is reported by the result.
// True (a failure) when the box holds nothing but blanks: "A Value Is Missing.".
bool CheckNotEmpty(platform::TextBox& box);
// False when the maximum is not above the minimum while the tick is positive: "Error in Relation:
// Min = <min> > Max = <max>." (or "... Min = <min> = Max = <max>." for equal limits, which give
// the axis no extent).
bool CheckMinMax(platform::TextBox& minBox, platform::TextBox& maxBox, platform::TextBox& tickBox);
// False when the box's number as a single equals forbidden: "<text>  Is Not Allowed.".
bool CheckNotValue(platform::TextBox& box, float forbidden);
// False when |min - max| / |tick| exceeds maxIntervals: "Min = <min>,  Max = <max>  and  Tick =
// <tick>  Results in Too Many Intervals   (Maximum Number = <n>).".
bool CheckTickCount(platform::TextBox& minBox, platform::TextBox& maxBox,
                    platform::TextBox& tickBox, int maxIntervals);

// Opens the graph editor filled from the output font, the heading lines and the axis texts, as
// a modal dialog. Its OK stores them (after its checks), its Cancel sets AbortFlag.
void EditGraph();

// The scroll bars of a scrolled output picture after a drawing: each runs from 0 down to minus
// the picture's extent in pixels (the picture then sits at the value + 5); the vertical bar shows
// when the picture and the horizontal bar do not fit the inside's height, the horizontal bar when
// the picture, the vertical bar and 10 pixels of margin do not fit its width.
void LayoutScrollBars(platform::VScrollBar& vbar, platform::HScrollBar& hbar,
                      const platform::PictureBox& picture, int innerWidth, int innerHeight);

}  // namespace DIMGNRL
