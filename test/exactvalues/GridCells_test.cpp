// Results computed from the cells of a grid against exact values (the shared fixture says how).
// A grid keeps its cells in single precision: 0.3 is kept as 0.30000001192092896. Each case here
// types "nice" numbers whose exact result lies within a few 1e-8 of the middle of two shown digits,
// so that a computation with the widened singles shows the wrong last digit; the cells must be
// taken as typed.

#include <string>
#include <vector>

#include "ExactValuesFixture.h"

namespace {

using exactvalues::Case;
using exactvalues::ChosenCase;

class GridCells : public exactvalues::ChosenValues {};

constexpr const char* kTrend = "Parametric Tests > Cochran-Armitage Trend test";

// clang-format off
const ChosenCase kCategoricalCases[] = {
    // The variance term of the trend under H1 from the grid of proportions, levels and fractions
    // (0.12905 was shown).
    {"", {{{"0.18", "0.19", "0.5"}, {"1", "2", "3"}, {"0.32", "0.35", "0.33"}}}, 2, true,
     {kTrend, 2, {{0, "0.05"}, {1, "0.8"}, {6, "3"}}, 5, 0.129044999700000,
     "p <- c(0.18, 0.19, 0.5); f <- c(0.32, 0.35, 0.33); x <- 1:3; dx <- x - sum(f * x); sum(f * p * (1 - p) * dx^2)"}},
};
// clang-format on

TEST_F(GridCells, CategoricalResultsTakeTheCellsAsTyped) {
    ExpectShownAsChosen(kCategoricalCases);
}

}  // namespace
