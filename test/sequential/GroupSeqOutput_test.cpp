// The cells of a group-sequential design's result panel: one value or three, the blanks of a
// missing boundary, the prefixes of the sidedness, rounding to four decimals first.
#include <gtest/gtest.h>

#include <string>

#include "sequential/GroupSeq_Output.h"

namespace {

using GroupSeq::FormatCell;
using GroupSeq::FormatCellTriple;

TEST(GroupSeqCells, FormatsOfOneAndThreeValues) {
    // clang-format off
    struct Case { double x; const char* prefix; const char* text; };
    const Case single[] = {
        {100, "", "    "}, {99999, "+/- ", "    "}, {-100, "  ", "    "},
        {2.28952, "+/- ", "+/- 2.290 "}, {1.9751, "  ", "  1.975 "}, {-1.9751, " -", " -1.975 "},
        {0.00049995, "", "0.001 "},   // rounded to 4 decimals first: 0.0005, then 0.001
        {0.00044, "", "0.000 "}, {0.38912, "", "0.389 "},
    };
    // clang-format on
    for (const Case& c : single) EXPECT_EQ(FormatCell(c.x, "#0.000", c.prefix), c.text) << c.x;

    EXPECT_EQ(FormatCellTriple(0.0123, 0.2, 0.2123, "#0.000", ""), "0.012      0.200      0.212");
    // No "Either" value in the last row.
    EXPECT_EQ(FormatCellTriple(0.05, 0.6, -100, "#0.000", ""), "0.050      0.600");
    // A boundary cell: reject boundary, empty middle, accept boundary (left out when none).
    EXPECT_EQ(FormatCellTriple(2.5, -100, -0.25, "#0.000", "  "),
              "  2.500" + std::string(3 + 6, ' ') + "  -0.250");
    EXPECT_EQ(FormatCellTriple(2.5, -100, -100, "#0.000", "  "), "  2.500   ");
}

// A left-tail design shows its boundaries mirrored, its prefix " -" standing for their sign: an
// accept boundary below 0 on the mirrored scale lies above 0 and shows no minus at all; the
// prefix's minus before the boundary's own made "--0.317".
TEST(GroupSeqCells, ALeftTailCellMirrorsEveryBoundary) {
    const std::string gap(3 + 6, ' ');
    // clang-format off
    struct Case { double reject, accept; const char* prefix; std::string text; };
    const Case cases[] = {
        {1.98814, -0.31680, " -", " -1.988" + gap + "  0.317"},
        {1.80672, 0.26757, " -", " -1.807" + gap + " -0.268"},
        {2.32635, -0.52440, " -", " -2.326" + gap + "  0.524"},
        {1.5, 0, " -", " -1.500" + gap + "  0.000"},
        {2.5, -0.25, "  ", "  2.500" + gap + "  -0.250"},  // the right tail as it stands
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(FormatCellTriple(c.reject, -100, c.accept, "#0.000", c.prefix), c.text)
            << c.reject << " " << c.accept << " [" << c.prefix << "]";
}

}  // namespace
