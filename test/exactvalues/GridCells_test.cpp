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

constexpr const char* kOneWay = "Parametric Tests > ANOVA > One-way, fixed effects";

// clang-format off
const ChosenCase kMeansCases[] = {
    // The spread of the means typed in the grid (divisor k) gives the noncentrality N d^2 of the F
    // test (0.63619 was shown).
    {"", {{{"1.8", "2.2", "2.4"}}}, 2, false,
     {kOneWay, 2, {{0, "0.05"}, {3, "1"}, {4, "3"}, {5, "37"}, {6, "1"}}, 1, 0.636184863336269,
     "m <- c(1.8, 2.2, 2.4); 1 - pf(qf(0.95, 2, 108), 2, 108, ncp = 111 * mean((m - mean(m))^2))"}},
};
// clang-format on

TEST_F(GridCells, MeansResultsTakeTheCellsAsTyped) {
    ExpectShownAsChosen(kMeansCases);
}

constexpr const char* kLifeTablePiecewise =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Piecewise Exponential distribution";

// clang-format off
const ChosenCase kSurvivalCases[] = {
    // Interval start, hazard 1, hazard ratio, loss 1, loss ratio; the hazards of group 2 are the
    // products typed (0.34 times 0.6 is 0.204), the life-table walk of SurvivalDesigns_test.cpp
    // (its R functions lt, cl) over the intervals 0, 0.5, 1.5, 3 to the study time 6 (0.36651 was
    // shown).
    {"", {{{"0", "0.34", "0.6", "0.05", "1"}, {"0.5", "0.2", "0.55", "0.05", "2"},
           {"1.5", "0.49", "0.8", "0.1", "1"}, {"3", "0.22", "0.75", "0.1", "2"}}}, -1, false,
     {kLifeTablePiecewise, 2, {{2, "2.5"}, {3, "6"}, {4, "4"}, {5, "50"}, {6, "1.5"}}, 1, 0.366515034264407,
     "tp <- c(0, 0.5, 1.5, 3, 6); pe <- function(h) cl(1 - exp(-h * diff(tp))); h <- c(0.34, 0.2, 0.49, 0.22); "
     "lt(50, 75, 2.5, 6, tp, pe(h), pe(h * c(0.6, 0.55, 0.8, 0.75)), pe(c(0.05, 0.05, 0.1, 0.1)), pe(c(0.05, 0.1, 0.1, 0.2)))"}},
};
// clang-format on

TEST_F(GridCells, SurvivalResultsTakeTheCellsAsTyped) {
    ExpectShownAsChosen(kSurvivalCases);
}

}  // namespace
