#pragma once

// The rows of group sizes and losses that the two-sample survival designs share (the life-table
// tests under exponential, piecewise-exponential and Weibull or gamma laws, the log-rank tests
// under the latter two, the checks and bounds of the non-inferiority log-rank test):
// "&Total Sample Size" ticked, a total (320) and the ratio of group 2 to group 1 (5) in two
// consecutive rows; otherwise group 1's size (4) and group 2's in the form of the third option
// group, as a size (37), a difference to group 1 (38) or a ratio (5).
namespace SurvivalSizes {

struct RowIds {
    int first = 0, second = 0;
};
// The ids of the two size rows, with SampleSize2Form set to the form they hold (2, the ratio, with
// a total; otherwise the choice of the third option group).
RowIds ChooseSizeRows(bool total);
// The id of the loss row of group 2 in lossForm: a hazard (45), its difference (46) or its ratio
// (49) to group 1's.
int LossRowId(int lossForm);

// Without a total, group 2's size in its form stays within the range of a size (the check of
// CheckInput; true with a total).
bool CheckSizes(int row, bool total);
// The search bounds when the open row is one of the size rows at `row` and `row + 1` (a size
// never below the least that still gives the other group a design); false, bounds untouched, when
// the open row is another.
bool SizeBounds(int row, bool total, double& lo, double& hi);

struct Sizes {
    double n1 = 0, n2 = 0;
};
// The two group sizes as the rows hold them: total / (ratio + 1) and the rest of the total, or
// the first row and the second in SampleSize2Form.
Sizes ReadSizes(int row, bool total);
// The group sizes of the simulated trials: group 1's rounded (halves to even), group 2's from the
// total's rest or from its row in SampleSize2Form against group 1's rounded size, rounded. A size
// that no count can be (not a number, below 0 or beyond 2e9) counts as 0.
void SimulatedSizes(int row, bool total, int& groupSize1, int& groupSize2);

}  // namespace SurvivalSizes
