// Number texts, number reading, rounding and string helpers of the runtime. Expected texts are
// worked out by hand from the decimal value as written (halves away from zero in masks, halves to
// even in CInt), not printed by the code under test.
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using namespace platform;

namespace {

// One row: the value, the exact text expected from Str, and the rule the row stands for, which is
// printed when the row fails.
struct StrCase {
    double x;
    const char* text;
    const char* why;
};

// The first column belongs to the sign: a blank for zero and positive values, a minus for negative
// ones. The value is first cut to 15 significant digits, then its decimal exponent picks the form.
// Exponents -4 to 14 stay fixed, so 0.0001 gives " .0001" and 999999999999999 keeps all its
// digits, while 0.00001 and 1e15 turn to the exponent form.
TEST(Runtime, StrOfDoubleHasBlankNoLeadingZeroAnd15Digits) {
    const StrCase cases[] = {
        {0.25, " .25", "no zero before the point"},
        {-0.5, "-.5", "minus takes the blank's place"},
        {0.00001, " 1E-05", "exponent below -4: exponent form, two digits"},
        {12, " 12", "whole number without a point"},
        {0, " 0", "zero"},
        {-0.0, " 0", "negative zero is zero"},
        {1.0 / 3, " .333333333333333", "15 significant digits"},
        {2.0 / 3, " .666666666666667", "15th digit rounded"},
        {0.0001, " .0001", "exponent -4 stays fixed"},
        {0.00012, " .00012", "exponent -4 stays fixed"},
        {1.5e-5, " 1.5E-05", "mantissa with decimals"},
        {1e15, " 1E+15", "exponent 15 reaches the precision"},
        {999999999999999.0, " 999999999999999", "15 integer digits stay fixed"},
        {123456789012345678.0, " 1.23456789012346E+17", "large: rounded mantissa"},
        {-1e-100, "-1E-100", "three exponent digits when needed"},
        {0.1 + 0.2, " .3", "binary noise below the 15th digit vanishes"},
        {-12.5, "-12.5", "negative with decimals"},
        {100, " 100", "trailing integer zeros kept"},
        {123456.789, " 123456.789", "mixed"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.x), c.text) << c.why;
    // Whole-number arguments, int and int16_t alike, keep the same sign column as doubles.
    EXPECT_EQ(Str(7), " 7");
    EXPECT_EQ(Str(int16_t{-3}), "-3");
    // Values without digits follow the sign column too: NaN takes the blank, negative infinity the
    // minus.
    EXPECT_EQ(Str(std::nan("")), " NaN");
    EXPECT_EQ(Str(-std::numeric_limits<double>::infinity()), "-Inf");
}

// A Single turns to the exponent form by the same rule as a Double, but with 7 digits as the
// limit. 1234567 still fits, while 12345678 needs 8 integer digits and becomes 1.234568E+07, its
// last digit rounded.
TEST(Runtime, StrOfSingleHas7Digits) {
    struct Case {
        float x;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, " .1"},                   // 0.100000001490116 at 7 digits
        {1.0f / 3, " .3333333"},         //
        {12345678.0f, " 1.234568E+07"},  // 8 integer digits: exponent form
        {1234567.0f, " 1234567"},        // 7 integer digits stay fixed
        {1e-5f, " 1E-05"},               // 9.99999974737875e-06 rounds up to 1
        {4.8e-6f, " 4.8E-06"},           //
        {33.33333f, " 33.33333"},        //
        {-0.5f, "-.5"},                  //
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrSingle(c.x), c.text);
        // The field is a float, so Str sees a Single here. Were it a double, 0.1f would come out
        // as " .100000001490116", as in the check after the loop.
        EXPECT_EQ(Str(c.x), c.text) << "a Single keeps its precision through Str";
    }
    // The same Single widened to a Double shows its binary expansion to 15 digits.
    EXPECT_EQ(Str(static_cast<double>(0.1f)), " .100000001490116");
}

// The value of a Single's text without the text: what Val reads from StrSingle's text, for
// Singles of every magnitude and sign (random bit patterns), whole numbers about the width where
// the text turns to the exponent form, halves and the values without a number.
TEST(Runtime, StrSingleValueIsTheValueOfItsText) {
    // Plain equality holds between 0.0 and -0.0, so the sign bits are compared as well. A NaN
    // equals nothing, itself included, so both sides must be real numbers even when x is NaN: the
    // value wanted is what Val makes of the letters in the text, not x itself.
    const auto check = [](float x) {
        const double text = Val(StrSingle(x));
        const double value = StrSingleValue(x);
        if (!(text == value && std::signbit(text) == std::signbit(value)))
            ADD_FAILURE() << StrSingle(x) << ": " << value << " where the text reads " << text;
    };
    // A fixed start makes each run visit the same patterns, so a failure can be repeated.
    uint32_t bits = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which this step relies on; with a signed type the
        // overflow would be undefined.
        bits = bits * 1664525u + 1013904223u;  // the whole range of bit patterns
        float x = 0;
        static_assert(sizeof x == sizeof bits);
        // Copies the bits unchanged. A cast from uint32_t to float would convert the number
        // instead and yield just whole, non-negative values.
        std::memcpy(&x, &bits, sizeof x);
        check(x);
        // Halves from 0.5 to 199999.5 need at most 7 digits, so their texts lose nothing.
        check(static_cast<float>(i) + 0.5f);
        // Runs from 9999000 to 10198999 and passes 10000000 at i = 1000, where an eighth integer
        // digit forces the exponent form. From there the text rounds: 10000001 reads back as
        // 10000000. All these whole numbers lie below 2^24, so the float holds them exactly.
        check(static_cast<float>(9999000 + i));
        // Negative fractions down to about -74000; the first one, at i = 0, is negative zero.
        check(-static_cast<float>(i) * 0.37f);
    }
    // The edges by name: both zeros, the first magnitude in exponent form, 2^24, a value near the
    // largest Single, the smallest subnormal one, and the values that have no digits.
    for (const float x :
         {0.0f, -0.0f, 1e7f, -1e7f, 16777216.0f, 3.4e38f, 1e-45f,
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()})
        check(x);
}

// CStr shares Str's digits and its switch to the exponent form, but leaves out the sign column's
// blank and writes the zero before the point. The separator replaces the point in the mantissa as
// well: 1.5e-5 gives "1,5E-05".
TEST(Runtime, CStrWritesLeadingZeroAndChosenSeparator) {
    EXPECT_EQ(CStr(0.25), "0.25");
    EXPECT_EQ(CStr(-0.5), "-0.5");
    EXPECT_EQ(CStr(12), "12");
    EXPECT_EQ(CStr(500), "500");
    EXPECT_EQ(CStr(1.0), "1");
    EXPECT_EQ(CStr(0.00001), "1E-05");
    EXPECT_EQ(CStr(0.3, ','), "0,3");
    EXPECT_EQ(CStr(1.5e-5, ','), "1,5E-05");
    EXPECT_EQ(CStrSingle(0.1f), "0.1");
}

// Val reads as far as the text makes a number and gives 0 if there is none. Blanks, tabs and line
// feeds are skipped even inside the number, so "1 000" is 1000. A second point, a comma or another
// letter ends it. The exponent may be marked e, E or D, but counts only with digits after it:
// "1e+" is 1. Too large an exponent gives infinity, too small a one 0, and a zero mantissa stays 0
// whatever the exponent.
TEST(Runtime, ValReadsTheLeadingNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5abc", 1.5},
        {"", 0},
        {" 12 ", 12},
        {"1 000", 1000},
        {"-", 0},
        {"- 5", -5},
        {"+3", 3},
        {"1.000.5", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2D2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"5.", 5},
        {"abc", 0},
        {"\t1\n2", 12},
        {"0.30", 0.3},
        {"12abc3", 12},
        {"--5", 0},
        {"1,5", 1},
        {"  -  1 . 5 e - 1", -0.15},
        {"1e-400", 0},
        {"1e400", inf},
        {"-1e400", -inf},
        {"0.000", 0},
        {"00012", 12},
        {"1e5x", 100000},
        {"&H10", 0},
        {"9999", 9999},
        {"0.000e999999999999", 0},
    };
    // The comparison is exact, so Val must arrive at the same double as the compiler does for the
    // literal, with no tolerance for the last bit.
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to the nearest
// whole number. Results are held to the 32-bit range, so 1e12 gives the largest int32_t instead of
// overflowing, and NaN gives 0. 32767.5 gives 32768, which shows that CInt is not bound to 16
// bits.
TEST(Runtime, CIntRoundsHalvesToEven) {
    struct Case {
        double x;
        int32_t n;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2.4999, 2},
        {2.5001, 3},
        {-1.7, -2},
        {4.5, 4},
        {5.5, 6},
        {32767.5, 32768},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.x), c.n) << c.x;
        EXPECT_EQ(CLng(c.x), c.n) << c.x;
    }
    EXPECT_EQ(Int(2.7), 2);
    // Int goes down to the next whole number and Fix drops the decimals, so the two differ for
    // negative fractions: Int(-2.3) is -3, Fix(-2.7) is -2.
    EXPECT_EQ(Int(-2.3), -3);
    EXPECT_EQ(Int(-2), -2);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Fix(2.7), 2);
}

// One row: the value, the mask, and the exact text expected, trailing blank included.
struct FormatCase {
    double x;
    const char* mask;
    const char* text;
};

// Every mask the program uses, each with cases worked by hand.
TEST(Runtime, FormatMasks) {
    // A 0 in the mask forces a digit, a # shows one only if it is needed, and a blank is copied.
    // The decimals in the mask set the rounding place, but integer digits beyond the mask are
    // kept: 123 under "00" stays "123". Rounding works on the decimal value, so 1.005 under "0.00"
    // gives "1.01" although the nearest double lies just below 1.005. A carry may add a digit
    // (999.96 gives "1000.0"), and a result that rounds to zero loses its minus.
    const FormatCase cases[] = {
        // derived values by magnitude
        {0.123456, "0.0####", "0.12346"},
        {0.25, "0.0####", "0.25"},
        {0.1234568, "0.0####", "0.12346"},
        {0.000004, "0.0####", "0.0"},
        {0.999996, "0.0####", "1.0"},
        {-0.05, "0.0####", "-0.05"},
        {0.025, "0.0####", "0.025"},
        {2.5, "0.0###", "2.5"},
        {-1.4142136, "0.0###", "-1.4142"},
        {9.99996, "0.0###", "10.0"},
        {12.3456, "0.0##", "12.346"},
        {50, "0.0##", "50.0"},
        {123.456, "0.0#", "123.46"},
        {1234.5, "0.0", "1234.5"},
        {1234.56, "0.0", "1234.6"},
        {0.05, "0.0", "0.1"},
        {3, "0", "3"},
        {12345.5, "0", "12346"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {0, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        // Monte Carlo estimates and probabilities
        {0.05, "#0.0000", "0.0500"},
        {0.12345, "#0.0000", "0.1235"},
        {12.3, "#0.0000", "12.3000"},
        {0.99995, "#0.0000", "1.0000"},
        {0.0253, "#0.000", "0.025"},
        {-1.96, "#0.000", "-1.960"},
        {0.00005, "0.0000", "0.0001"},
        {0.00004, "0.0000", "0.0000"},
        {-0.00004, "0.0000", "0.0000"},
        {1.0 / 3, "0.000", "0.333"},
        {0.8, "0.00", "0.80"},
        {0.995, "0.00", "1.00"},
        {1.005, "0.00", "1.01"},
        {12.345, "0.00", "12.35"},
        {-0.004, "0.00", "0.00"},
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "00", "00"},
        {123.4, "00000", "00123"},
        {1234.5, "00000", "01235"},
        {99999.6, "00000", "100000"},
        {12.34, "0000.0", "0012.3"},
        {999.96, "0000.0", "1000.0"},
        {0.05, "0000.0", "0000.1"},
        // value boxes and range messages
        {0.1234568, "#####0.0#####", "0.123457"},
        {2, "#####0.0#####", "2.0"},
        {1234.5678901, "#####0.0#####", "1234.56789"},
        {-3.25, "#####0.0#####", "-3.25"},
        {1e-7, "#####0.0#####", "0.0"},
        {1234567.5, "#####0.0#####", "1234567.5"},
        {0, "#####0.######", "0"},
        {2, "#####0.######", "2"},
        {0.00001, "#####0.######", "0.00001"},
        {99999, "#####0.######", "99999"},
        {-99999, "#####0.######", "-99999"},
        {0.1234567, "#####0.######", "0.123457"},
        {0.0000005, "#####0.######", "0.000001"},
        {1e-7, "#####0.######", "0"},
        // table columns: ten places and a trailing blank
        {0, "##########", ""},
        {12345678901.0, "##########", "12345678901"},
        {0, "########## ", " "},
        {1234, "########## ", "1234 "},
        {7.5, "########## ", "8 "},
        {0, "#########0 ", "0 "},
        {42.5, "#########0", "43"},
        {0.5, "######0.00 ", "0.50 "},
        {1234.567, "######0.00 ", "1234.57 "},
        {0.12345, "####0.0000 ", "0.1235 "},
        {0.000000123, "0.00000000 ", "0.00000012 "},
        {1, "0.00000000 ", "1.00000000 "},
        // grid cells, whole numbers, tick labels
        {0.25, "0.####", "0.25"},
        {1, "0.####", "1"},
        {0.33333333, "0.####", "0.3333"},
        {0, "######", ""},
        {42.5, "######", "43"},
        {42.4, "######", "42"},
        {0.5, "##.0#", ".5"},
        {0, "##.0#", ".0"},
        {12.345, "##.0#", "12.35"},
        {123, "##.0#", "123.0"},
        {2, ".0", "2.0"},
        {0.25, ".0", ".3"},
        {5, "0.", "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.x, c.mask), c.text) << c.x << " with \"" << c.mask << '"';
}

// The separator shows only where decimals are written: 2.0 under "#####0.######" is plain "2" even
// with a comma chosen.
TEST(Runtime, FormatSeparatorSingleAndNonFiniteValues) {
    EXPECT_EQ(Format(0.25, "0.0####", ','), "0,25");
    EXPECT_EQ(Format(2.0, "#####0.######", ','), "2");
    EXPECT_EQ(Format(1234.5, "######0.00 ", ','), "1234,50 ");
    // A Single is taken at its own 7 digits; widened to a Double its binary tail would show.
    EXPECT_EQ(Format(1234.567f, "#####0.0#####"), "1234.567");
    // 1234.567f is stored as 1234.5670166015625, and six decimals of that round to 1234.567017.
    EXPECT_EQ(Format(static_cast<double>(1234.567f), "#####0.0#####"), "1234.567017");
    EXPECT_EQ(Format(0.3f, "0.00000000 "), "0.30000000 ");
    EXPECT_EQ(Format(5, "00"), "05");
    // An empty mask gives the plain number text, as CStr writes it.
    EXPECT_EQ(Format(0.25, ""), "0.25");
    // Values without digits ignore the mask and, unlike in Str, get no leading blank.
    EXPECT_EQ(Format(std::nan(""), "0.0"), "NaN");
    EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "0.0"), "Inf");
    EXPECT_EQ(Format(-std::numeric_limits<double>::infinity(), "0.0"), "-Inf");
}

// Positions count from 1, and InStr gives 0 for not found. Counts that are negative or reach past
// the end are cut to what the string holds instead of failing.
TEST(Runtime, StringHelpers) {
    EXPECT_EQ(Left("Hello", 2), "He");
    EXPECT_EQ(Left("Hi", 5), "Hi");
    EXPECT_EQ(Left("x", -1), "");
    EXPECT_EQ(Right("Hello", 3), "llo");
    EXPECT_EQ(Right("Hi", 5), "Hi");
    EXPECT_EQ(Right("Hi", 0), "");
    EXPECT_EQ(Mid("Hello", 2, 3), "ell");
    EXPECT_EQ(Mid("Hello", 4), "lo");
    EXPECT_EQ(Mid("Hello", 6), "");
    // A start of 0 is taken as 1 and the length is not shortened for it, so two characters come
    // back.
    EXPECT_EQ(Mid("Hello", 0, 2), "He");
    EXPECT_EQ(Mid("Hello", 2, 0), "");
    EXPECT_EQ(Mid("Hello", 3, 100), "llo");
    EXPECT_EQ(InStr("Hello", "l"), 3);
    EXPECT_EQ(InStr(4, "Hello", "l"), 4);
    EXPECT_EQ(InStr("Hello", "z"), 0);
    EXPECT_EQ(InStr("Hello", ""), 1);
    // One past the last character is still a valid start and an empty search text is found there;
    // the start of 7 below lies beyond the string and gives 0.
    EXPECT_EQ(InStr(6, "Hello", ""), 6);
    EXPECT_EQ(InStr(7, "Hello", "l"), 0);
    EXPECT_EQ(UCase("aBc1-z"), "ABC1-Z");
    EXPECT_EQ(LCase("AbC1-Z"), "abc1-z");
    EXPECT_EQ(Replace("a,b,,c", ",", ", "), "a, b, , c");
    // The scan goes on after each match, so matches do not overlap: the first two letters become
    // "b" and the third is left over.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    // An empty search text matches nothing here, although InStr finds it; the string comes back
    // unchanged.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "z", "x"), "abc");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(String(3, '-'), "---");
    EXPECT_EQ(LTrim("  a b  "), "a b  ");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LTrim("\ta"), "\ta") << "only blanks are trimmed";
}

// The bounds hold at whatever time of day the test runs; the upper one leaves a second beyond the
// 86400 of a day.
TEST(Runtime, TimerIsSecondsSinceMidnight) {
    const double t = Timer();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 86401.0);
}

}  // namespace

namespace {

// The Qt application takes the C locale from the environment; the number texts must not follow it.
TEST(Runtime, NumberTextsIgnoreTheProcessLocale) {
    // A null locale asks for the current setting without changing it. The text returned belongs to
    // the C library and a later setlocale may overwrite it, hence the copy into a string.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // A failed call returns null and leaves the locale as it was, so skipping here needs no
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no decimal-comma locale installed";
    // German writes a decimal comma. C functions that follow the locale, such as printf and
    // strtod, would write "0,25" and stop reading "1.5" at the point.
    EXPECT_EQ(Str(0.25), " .25");
    EXPECT_EQ(Format(0.25, "0.0####"), "0.25");
    EXPECT_EQ(Val("1.5"), 1.5);
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECT, not ASSERT, so that a failure still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
