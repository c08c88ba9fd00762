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

// What a value box holds: one number, or numbers separated by blanks (the curve values of a Table
// or Graph window).
enum class NumberShape { One, List };

// The characters a value box holds: every value of every row at the five decimals a row keeps,
// a sign, the whole part and the decimals ("-99999.12345": no row's bound exceeds 99999).
inline constexpr int kValueBoxWidth = 12;

// The digits a typed number holds before its decimal point: 8, the largest number a value box
// takes (99999999), beyond which an analysis file's number is refused as typed into no box.
inline constexpr int kWholeDigits = 8;

// Why the text a user's edit left in a value box is refused, or "" when it is taken: a text that
// is not one number (or, for a list, numbers separated by blanks) as written, holds a character
// other than those of a number anywhere (a line break, a tab, a letter), a minus sign other than
// before its number, a second decimal point or comma in one number, a comma that could also
// separate thousands (more than one, or one after a nonzero whole part and before exactly three
// digits: "5,000" is refused, "0,500" and "1,25" are decimals; the message writes the number typed
// as it may have been meant, "(1500 or 1.500)" for "1,500"), more than kWholeDigits digits
// before a number's point, a blank inside a number (one number), more than `width` characters where
// it also grew (0: no limit), or, after a paste of more than one character, no digit at all. The
// message names the first fault from the left; a character outside the number characters keeps the
// filter's message.
std::string TypedNumberRefusal(std::string_view text, NumberShape shape, int width, int before,
                               bool pasted);

// The change handler of every value box. What the user types or pastes is judged by the text it
// leaves in the box (TypedNumberRefusal, at most the box's MaxLength characters): a refused
// keystroke or paste is refused whole with one message (and a beep), and the box is as it was
// before it. A text set by the program is filtered as a whole: the cleaned text is written back
// (raising Change again, so each refused character gets its own message). A clean text marks the
// shown result as no longer current (ResultValid false), disables the result menus through the
// installed hook and gives true; a refused edit gives false.
bool TextChanged(platform::TextBox& box, NumberShape shape = NumberShape::One);
// The shown result is no longer current: ResultValid false and the result menus disabled through
// the installed hook, as a clean text in a value box does.
void ResultNoLongerCurrent();
// The same check of what was typed or pasted, for a box that is no row of the analysis (a cell
// of the data-entry grid, a parameter of the distribution dialog): the shown result stays current
// until a value reaches the analysis.
bool NumberTextChanged(platform::TextBox& box, NumberShape shape = NumberShape::One);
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
