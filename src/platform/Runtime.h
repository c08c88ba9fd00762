#pragma once

// The classic desktop-language runtime the modules are written against: number texts (Str, CStr,
// Format), reading numbers (Val), the float-to-integer conversions and the small string helpers.
//
// Every function here is locale-independent: numbers are written and read with "." unless a
// separator is passed explicitly, whatever the C locale of the process says (the Qt application
// sets the C locale from the environment, so printf/strtod must not be used for these texts).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Number to text

// Str$ of a Double: a blank before a value that is not negative ("-" otherwise), no zero before the
// decimal point below magnitude 1, at most 15 significant digits, no trailing zeros, and the
// exponent form (mantissa, "E", sign, at least two exponent digits) when the decimal exponent is
// below -4 or reaches 15:  Str(0.25) = " .25", Str(-0.5) = "-.5", Str(0.00001) = " 1E-05",
// Str(12) = " 12", Str(1e15) = " 1E+15".  NaN gives " NaN", infinities " Inf" and "-Inf".
std::string Str(double x);

// The same for a Single: at most 7 significant digits, exponent form when the exponent is below -4
// or reaches 7 (Str of 12345678 as a Single = " 1.234568E+07").
std::string StrSingle(float x);

// The value Val reads back from the text StrSingle writes for x (x to 7 significant digits, 0 for
// NaN and the infinities), without writing the text: Val(StrSingle(x)) for every x.
double StrSingleValue(float x);

// A Single keeps its own precision, as in the classic runtime where Str of a Single variable gives
// 7 digits; integers of every width go through the Double form.
inline std::string Str(float x) {
    return StrSingle(x);
}
template <std::integral T>
std::string Str(T x) {
    return Str(static_cast<double>(x));
}

// CStr of a Double: the general text without the leading blank and with a "0" before the decimal
// separator below magnitude 1 ("0.25", "-0.5", "12", "1E-05"); 15 significant digits.
std::string CStr(double x, char decimalSeparator = '.');
// The same for a Single (7 significant digits).
std::string CStrSingle(float x, char decimalSeparator = '.');

// ---------------------------------------------------------------------------------------------
// Format with a digit mask
//
// Mask characters: "0" a digit that is always printed, "#" a digit printed only when significant,
// the first "." the decimal point; every other character is printed unchanged where it stands.
// The value is taken at 15 significant digits (7 for a Single), as its text shows it, and rounded
// to the mask's decimals with halves away from zero. Integer digits beyond the mask's integer
// placeholders are all printed; decimals on "#" places that would be trailing zeros are dropped;
// a zero integer part is written only where the mask has a "0" before the point.
//   Format(0.123456, "0.0####") = "0.12346"    Format(0.05, "#0.0000") = "0.0500"
//   Format(0, "########## ")   = " "           Format(0.5, "##.0#")    = ".5"
//   Format(2, ".0")            = "2.0"         Format(123.4, "00000")  = "00123"
// Deliberate choices where the classic runtime was untidy: a point with no decimal after it is not
// written (Format(2, "#####0.######") = "2", not "2."), and a value that rounds to zero has no
// minus sign (Format(-0.004, "0.00") = "0.00"). An empty mask gives CStr. NaN gives "NaN",
// infinities "Inf" and "-Inf".
std::string Format(double x, std::string_view mask);
std::string Format(double x, std::string_view mask, char decimalSeparator);
std::string Format(float x, std::string_view mask);
std::string Format(float x, std::string_view mask, char decimalSeparator);
template <std::integral T>
std::string Format(T x, std::string_view mask, char decimalSeparator = '.') {
    return Format(static_cast<double>(x), mask, decimalSeparator);
}

// The user's decimal separator for the texts that follow the desktop's locale (the normalised value
// texts of the parameter catalogue, formatted values the user reads back). "." unless set; nothing
// in this runtime uses it implicitly.
char UserDecimalSeparator();
void SetUserDecimalSeparator(char separator);

// ---------------------------------------------------------------------------------------------
// Text to number

// Val: the leading number of a text. Blanks, tabs and line breaks are skipped wherever they stand;
// then an optional sign, digits, one "." and an optional exponent ("E" or "D", optional sign,
// digits) are read up to the first character that cannot continue the number. No number gives 0.
// Val("1.5abc") = 1.5, Val("1 000") = 1000, Val("1.000.5") = 1, Val("-") = 0, Val("") = 0.
// A magnitude beyond the Double range gives an infinity of its sign, one below it 0.
double Val(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Float to integer

// CInt / CLng: nearest integer, halves to even (CInt(2.5) = 2, CInt(3.5) = 4, CInt(-2.5) = -2).
// Out of the 32-bit range the result is clamped to it; NaN gives 0. Whether a value fits in 16
// bits is the caller's concern.
int32_t CInt(double x);
int32_t CLng(double x);
// Int: the largest whole number not above x. Fix: x truncated toward zero.
double Int(double x);
double Fix(double x);

// ---------------------------------------------------------------------------------------------
// Strings (byte positions, 1-based like the classic runtime; texts are UTF-8 and the program's own
// texts are ASCII)

std::string LTrim(std::string_view text);  // removes leading blanks (only " ")
std::string RTrim(std::string_view text);  // removes trailing blanks
std::string Trim(std::string_view text);
std::string Left(std::string_view text, long n);   // first n characters ("" when n <= 0)
std::string Right(std::string_view text, long n);  // last n characters
// Characters from position start (1-based) on, at most length of them; "" when start lies past the
// end; a start below 1 counts from 1.
std::string Mid(std::string_view text, long start);
std::string Mid(std::string_view text, long start, long length);
// Position (1-based) of the first occurrence of find at or after position start, 0 when none. An
// empty find gives start (when start lies within the text plus one), as the classic runtime does.
long InStr(std::string_view text, std::string_view find);
long InStr(long start, std::string_view text, std::string_view find);
std::string UCase(std::string_view text);  // ASCII letters only
std::string LCase(std::string_view text);
// Every non-overlapping occurrence of find, left to right, replaced by replacement; an empty find
// leaves the text unchanged.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement);
std::string Space(long n);            // n blanks ("" when n <= 0)
std::string String(long n, char ch);  // ch repeated n times ("" when n <= 0)

// ---------------------------------------------------------------------------------------------
// Clock

// Timer: seconds since local midnight, with fractions.
double Timer();

}  // namespace platform
