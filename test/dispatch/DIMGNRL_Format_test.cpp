#include "dispatch/DIMGNRL_Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"

namespace {

TEST(ValueFormat, MaskByMagnitude) {
    struct Case {
        double x;
        const char* mask;
    } const cases[] = {
        {3, "0"},
        {0.25, "0.0####"},
        {2.5, "0.0###"},
        {-2.5, "0.0###"},
        {25.5, "0.0##"},
        {250.5, "0.0#"},
        {1234.5, "0.0"},
        {12345.5, "0"},
        {0.000004, "0"},
        {-0.0001, "0.0####"},
        {0, "0"},
        {-7, "0"},
        // a value whose single-precision rounding is whole counts as whole
        {2.00000001, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(DIMGNRL::ValueFormat(c.x), c.mask) << c.x;
}

// A number written with an exponent is written out digit for digit, its point or comma kept; the
// written-out text reads as the same double. Anything else stands as it is.
TEST(PlainNumberText, WritesAnExponentOut) {
    struct Case {
        const char* text;
        const char* plain;
    } const cases[] = {
        {"1E2", "100"},
        {"1e5", "100000"},
        {"1E-05", "0.00001"},  // the general text of a single 0.00001
        {"1e-4", "0.0001"},
        {"1e-10", "0.0000000001"},
        {"-2,5e+3", "-2500"},
        {"12.5E-1", "1.25"},
        {"0.0125E3", "12.5"},
        {"1.5E+01", "15"},
        {"3E0", "3"},
        {"1E40", "10000000000000000000000000000000000000000"},
        // Not a number with an exponent, or an exponent no box holds the digits of.
        {"100", "100"},
        {"1-4", "1-4"},
        {"E5", "E5"},
        {"1E", "1E"},
        {"1E-4x", "1E-4x"},
        {"1E41", "1E41"},
        {"1E-400", "1E-400"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string plain = DIMGNRL::PlainNumberText(c.text);
        EXPECT_EQ(plain, c.plain) << c.text;
        if (plain != c.text) {
            EXPECT_EQ(DIMGNRL::ValLocale(plain), DIMGNRL::ValLocale(c.text));
        }
    }
}

TEST(AxisLabelFormat, MaskBySpacing) {
    struct Case {
        int n;
        float lo, hi;
        const char* mask;
    } const cases[] = {
        {10, 0, 1, "######0.00 "},        {10, 0, 1000, "#########0 "},
        {10, 5, 5, "0.00000000 "},        {10, 0, 10, "#######0.0 "},
        {4, 0, 0.01f, "####0.0000 "},     {1, 0, 0.00005f, "##0.000000 "},
        {100, 0, 0.0001f, "#0.0000000 "}, {2, 0, 0.0002f, "###0.00000 "},
        {10, 1, 0, "0.00000000 "},  // falling range
    };
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::AxisLabelFormat(c.n, c.lo, c.hi), c.mask)
            << c.n << " " << c.lo << " " << c.hi;
}

TEST(RepeatText, RepeatsOrEmpty) {
    EXPECT_EQ(DIMGNRL::RepeatText(3, "\t"), "\t\t\t");
    EXPECT_EQ(DIMGNRL::RepeatText(0, "ab"), "");
    EXPECT_EQ(DIMGNRL::RepeatText(-2, "ab"), "");
    EXPECT_EQ(DIMGNRL::RepeatText(2, "ab"), "abab");
}

// Measures a text as 10 units per character.
struct FixedMetrics {
    int TextWidth(std::string_view s) const { return 10 * static_cast<int>(s.size()); }
};

TEST(FitText, PadsUntilAsWideAsReference) {
    FixedMetrics m;
    struct Case {
        const char* reference;
        const char* text;
        int mode;
        const char* expected;
    } const cases[] = {
        {"12345", "ab", 1, "ab   "},   {"12345", "ab", 2, "   ab"},
        {"123456", "ab", 3, "  ab  "}, {"1", "abc", 1, "abc "},  // the pad is added at least once
        {"1234", "ab", 3, " ab "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::FitText(m, c.reference, c.text, " ", c.mode), c.expected) << c.mode;
}

TEST(FitText, EmptyPadDoesNotHang) {
    FixedMetrics m;
    EXPECT_EQ(DIMGNRL::FitText(m, "1234567890", "ab", "", 1), "ab");
}

TEST(PadToWidest, ShortTextsGrowToTheWidestAndAnEmptyPadStops) {
    FixedMetrics m;
    std::vector<std::string> texts = {"a", "abc", ""};
    DIMGNRL::PadToWidest(m, texts, " ");
    EXPECT_EQ(texts, (std::vector<std::string>{"a  ", "abc", "   "}));
    std::vector<std::string> same = {"a", "abc"};
    DIMGNRL::PadToWidest(m, same, "");
    EXPECT_EQ(same, (std::vector<std::string>{"a", "abc"}));
}

}  // namespace

namespace {

TEST(ColumnFormat, DecimalsFromTheValues) {
    struct Case {
        std::vector<float> values;  // index 0 unused
        const char* mask;
    } const cases[] = {
        {{0, 1, 20, 300}, "#########0 "},
        {{0, 0, 10}, "#########0 "},
        {{0, 0.25f, 1.5f}, "######0.00 "},
        {{0, 1e-5f}, "###0.00000 "},
        {{0, 0.1234567f, 2}, "#0.0000000 "},
        {{0, 1.5e-8f}, "#########0 "},  // rounds away at 7 decimals
        {{0, 5, 0.5f, -0.125f}, "#####0.000 "},
    };
    for (const auto& c : cases) {
        const int last = static_cast<int>(c.values.size()) - 1;
        EXPECT_EQ(DIMGNRL::ColumnFormat(1, last, c.values), c.mask) << c.values[1];
    }
    // indices beyond the array are not read
    const std::vector<float> one{0, 0.5f};
    EXPECT_EQ(DIMGNRL::ColumnFormat(1, 50, one), "#######0.0 ");
    // a double array is judged by its single-precision text
    const std::vector<double> doubles{0, 0.1, 1.0 / 3};
    EXPECT_EQ(DIMGNRL::ColumnFormat(1, 2, doubles), "#0.0000000 ");
}

// A Table's rows and columns are labelled with as many decimals as tell every two different values
// apart: 0.00012345 and 0.0001235 are not both 0.0001235 (nor 1E-08 and 2E-08 both 0); equal
// values ask for no more.
TEST(LabelMask, TellsDifferentValuesApart) {
    struct Case {
        std::vector<double> values;  // index 0 unused
        const char* mask;
    } const cases[] = {
        {{0, 0.00012345, 0.0001235}, "0.00000000 "},
        {{0, 0.00012345, 0.00012346, 0.00012347}, "0.00000000 "},
        {{0, 0.8, 0.804040404, 0.808080808}, "#0.0000000 "},
        {{0, 1e-8, 2e-8}, "0.00000000 "},
        {{0, 0.05, 0.05}, "######0.00 "},
        {{0, 10, 20, 30}, "#########0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(DIMGNRL::LabelMask(c.values), c.mask) << c.values[1];
}

// Over grids whose steps lie about a unit of the last decimal shown (where telling apart is
// decided by arithmetic or by the texts), the mask is the first, from the column's own, under
// which no two different values show alike.
TEST(LabelMask, IsTheFirstMaskThatTellsTheGridApart) {
    const auto tellsApart = [](const std::vector<double>& v, const std::string& mask) {
        for (size_t i = 1; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j)
                if (v[i] != v[j] && platform::Format(v[i], mask) == platform::Format(v[j], mask))
                    return false;
        return true;
    };
    const auto decimals = [](const std::string& mask) {
        const size_t point = mask.find('.');
        return point == std::string::npos ? 0 : static_cast<int>(mask.find_last_of('0') - point);
    };
    const auto maskOf = [](int d) {
        return d == 0 ? std::string("0") : "0." + std::string(d, '0');
    };
    int grids = 0;
    for (const double start : {0.0, 0.00012345, 0.8, 12.5, 997.0, 12345.678})
        for (const double step :
             {6e-8, 1.1e-7, 1e-5, 1e-3, 1.01e-3, 0.004, 0.004040404, 0.006, 0.011, 0.6, 1.2})
            for (const int n : {2, 5, 21}) {
                std::vector<double> v{0};
                for (int k = 0; k < n; ++k) v.push_back(start + step * k);
                const std::string mask = DIMGNRL::LabelMask(v);
                const int first = decimals(DIMGNRL::ColumnFormat(1, n, v));
                const int d = decimals(mask);
                ++grids;
                EXPECT_TRUE(tellsApart(v, mask)) << start << " by " << step;
                if (d > first) {
                    EXPECT_FALSE(tellsApart(v, maskOf(d - 1))) << start << " by " << step;
                }
            }
    EXPECT_EQ(grids, 198);
}

TEST(TableColumnFormats, MasksOfTheSeries) {
    ResetDimGlob();
    DIMGLOB.RandBuf = {0, 10, 20, 30};
    DIMGLOB.ZValues = {0, 0.5, 0.75};
    DIMGLOB.RandBuf2.Redim(3, 2);
    DIMGLOB.GraphYMin = 0.1;
    DIMGLOB.GraphYMax = 0.9;  // spread 0.8 over the 12 elements of (0 To 3, 0 To 2): step 0.067
    struct Case {
        int decimals;
        const char* yMask;
        int decimalsAfter;
    } const cases[] = {
        {-1, "#####0.000 ", 3}, {0, "#########0", 0},   {-3, "#########0", -3},
        {3, "#####0.000 ", 3},  {9, "0.000000000 ", 9},
    };
    for (const auto& c : cases) {
        DIMGLOB.TableDecimals = c.decimals;
        std::string x, y, z;
        DIMGNRL::TableColumnFormats(x, y, z);
        EXPECT_EQ(x, "#########0 ");
        EXPECT_EQ(z, "######0.00 ");
        EXPECT_EQ(y, c.yMask) << c.decimals;
        EXPECT_EQ(DIMGLOB.TableDecimals, c.decimalsAfter) << c.decimals;
    }
    ResetDimGlob();
}

TEST(FormatPadded, RightAlignedToTheMask) {
    struct Case {
        float x;
        const char* mask;
        const char* expected;
    } const cases[] = {
        {-99999, "####0.0000 ", "         - "},
        {99999, "####0.0000 ", "         - "},
        {99999, "0", "- "},  // shorter mask than the sentinel text
        {0.25f, "####0.0000 ", "    0.2500 "},
        {0, "#########0 ", "         0 "},  // a 0 in a whole-number column is printed
        {12.5f, "#######0.0 ", "      12.5 "},
        {-3, "#########0", "        -3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::FormatPadded(c.x, c.mask), c.expected) << c.x << " '" << c.mask << "'";
}

// A Table's cell is a double rounded once to the mask: through a single's seven digits
// (0.6280500) it would round up a second time.
TEST(FormatPadded, ADoubleIsRoundedOnce) {
    EXPECT_EQ(DIMGNRL::FormatPadded(0.628049977017, "####0.0000 "), "    0.6280 ");
    EXPECT_EQ(DIMGNRL::FormatPadded(static_cast<float>(0.628049977017), "####0.0000 "),
              "    0.6281 ");
    EXPECT_EQ(DIMGNRL::FormatPadded(0.99997388295, "0.00000000 "), "0.99997388 ");
    EXPECT_EQ(DIMGNRL::FormatPadded(99999.0, "####0.0000 "), "         - ");
}

}  // namespace
