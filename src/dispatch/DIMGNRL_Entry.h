#pragma once

// Typed numbers: the character filter of every value box, reading with "," as the decimal point,
// lists of numbers, and the value forms through which a second value is entered as itself, as a
// difference or as a ratio to a base value.

#include <string>
#include <string_view>
#include <vector>

#include "numerics/DIMGNRL.h"

namespace platform {
class TextBox;
}

namespace DIMGNRL {

// The characters a typed value may hold: digits, point, minus, comma and blank.
inline constexpr std::string_view AllowedNumberChars = "0123456789.-, ";

// True when every character of text is allowed. Otherwise the first refused character (a whole
// UTF-8 sequence) is announced with a beep and the message "<c>   Is Not Allowed. Must Be a
// Digit.", removed from text, and the result is false; later characters wait for the next call.
bool CheckNumericText(std::string& text);

// The change handler of every value box. What the user types or pastes is checked character by
// character: a keystroke or a paste holding a character other than those of a number, or a second
// decimal point or comma within one number, is refused whole with the filter's message for its
// first refused character, and the box is as it was before it. A text set by the program is
// filtered as a whole: the cleaned text is written back (raising Change again, so each refused
// character gets its own message). A clean text marks the shown result as no longer current
// (ResultValid false), disables the result menus through the installed hook and gives true; a
// refused edit gives false.
bool TextChanged(platform::TextBox& box);
// The same check of what was typed or pasted, for a box that is no row of the analysis (a cell
// of the data-entry grid): the shown result stays current until a value reaches a row.
bool NumberTextChanged(platform::TextBox& box);
// The got-focus handler of the same boxes: the whole text is selected, so typing replaces it.
void SelectAllText(platform::TextBox& box);

// The window layer installs what disables the Summary Statement and Distribution Graph entries of
// the Current Analysis menu (none installed: nothing to disable). Returns the previous hook.
using ResultMenusHook = void (*)();
ResultMenusHook SetDisableResultMenus(ResultMenusHook hook);

// Each occurrence of find overwritten in place by repl; the text keeps its length.
std::string ReplaceChar(std::string_view text, std::string_view find, std::string_view repl);
// Every non-overlapping occurrence of find replaced by repl (lengths may differ).
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view repl);
// The text without its access-key marks "&".
std::string StripAmpersand(std::string_view text);

// Splits text at separator into numbers read with "," as the decimal point. values is sized to
// count + 1 and filled from index 1 (index 0 unused); with a blank separator several blanks count
// as one; an empty or blank text gives count 0.
void ParseNumberList(std::string_view text, char separator, std::vector<float>& values, int& count);

// Value forms: 0 the value itself, 1 base + entered, 2 base * entered, anything else 0.
// ShiftedValue reads the entered value from parameter row `row`.
float ShiftedValue(int row, float base, int form);
// (ValLocale and CombineShift, which the numerical kernels also use, are in numerics/DIMGNRL.h.)
// a for i = 0, b for 1, c for 2, else 0.
int Choose3(int i, int a, int b, int c);
// Int(x / 10^d + 0.5) * 10^d in double, rounded to single; d = -k keeps k decimals, halves up.
float RoundToDecimals(float x, int d);

}  // namespace DIMGNRL
