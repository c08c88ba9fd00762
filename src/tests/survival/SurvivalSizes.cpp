#include "tests/survival/SurvivalSizes.h"

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace SurvivalSizes {

namespace {

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

constexpr int kSize1 = 4, kTotalSize = 320;
constexpr int kSize2 = 37, kSize2Difference = 38, kSize2Ratio = 5;
constexpr int kLoss2 = 45, kLoss2Difference = 46, kLoss2Ratio = 49;
constexpr int kSize2Frame = 2;

}  // namespace

RowIds ChooseSizeRows(bool total) {
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = total ? 2 : DIMGNRL::GroupChoiceInFrame(kSize2Frame);
    if (total) return {kTotalSize, kSize2Ratio};
    return {kSize1, DIMGNRL::Choose3(g.SampleSize2Form, kSize2, kSize2Difference, kSize2Ratio)};
}

int LossRowId(int lossForm) {
    return DIMGNRL::Choose3(lossForm, kLoss2, kLoss2Difference, kLoss2Ratio);
}

bool CheckSizes(int row, bool total) {
    return total || CHECKSEARCH::CheckParRangeOfBase(row, row + 1, DIMGLOB.SampleSize2Form);
}

bool SizeBounds(int row, bool total, double& lo, double& hi) {
    const int open = DIMGLOB.CalcParPos;
    if (open != row && open != row + 1) return false;
    if (total) return true;
    if (open == row)
        CHECKSEARCH::SearchLowForMinSize(row + 1, lo, hi);
    else
        CHECKSEARCH::SearchLowForSizeLink(row, lo, hi);
    return true;
}

Sizes ReadSizes(int row, bool total) {
    Sizes s;
    if (total) {
        const double N = RowValue(row), r = RowValue(row + 1);
        s.n1 = N / (r + 1);
        s.n2 = N - s.n1;
    } else {
        s.n1 = RowValue(row);
        s.n2 = RowInForm(row + 1, s.n1, DIMGLOB.SampleSize2Form);
    }
    return s;
}

void SimulatedSizes(int row, bool total, int& groupSize1, int& groupSize2) {
    const auto count = [](double x) { return x >= 0 ? DIMGNRL::WholeCount(x) : 0; };
    if (total) {
        const double N = RowValue(row), r = RowValue(row + 1);
        groupSize1 = count(N / (r + 1));
        groupSize2 = count(N - groupSize1);
    } else {
        groupSize1 = count(RowValue(row));
        groupSize2 = count(RowInForm(row + 1, groupSize1, DIMGLOB.SampleSize2Form));
    }
}

}  // namespace SurvivalSizes
