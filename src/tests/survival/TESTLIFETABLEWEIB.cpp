#include "tests/survival/TESTLIFETABLEWEIB.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/survival/SurvivalSizes.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

namespace TESTLIFETABLEWEIB {

namespace {

using DIMGNRL::RowValue;

constexpr int kStudyTimeRow = 6;  // "&Total Study Time"
constexpr int kLengthRow = 7;     // "Time Interval &Length"

// The length of the grid's intervals: the length typed, widened to cover the study time where
// 500 intervals of it fall short of it (as the exponential life table's grid), so that a shorter
// length does not leave a last interval from 500 lengths up to the study time, whose coarseness
// would lose power that a finer grid has.
double GridLength(double T, double L) {
    const int m = TESTLIFETABLE::IntervalCount(T, L);
    return m * L < T * (1 - 1e-6) ? T / m : L;
}

}  // namespace

void Setup() {
    TESTLOGRANKWEIB::Setup();
}

void UpdateOptions(int& /*k*/) {
    // The box positions follow from the test (after "&Medians" for the Weibull item), as the
    // fixed argument of the routing says.
    TESTLOGRANKWEIB::UpdateOptions();
}

void SetParList() {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    st.ScaleRel = DIMGNRL::GroupChoiceInFrame(0) == 0 ? 0 : 2;
    const bool weibull = SELLIST::IsWeibullTest() == 1;
    st.MediansMode = weibull ? DIMGNRL::CheckStateNow(0) : 0;
    st.TotalSizeMode = DIMGNRL::CheckStateNow(weibull ? 1 : 0);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    const SurvivalSizes::RowIds sizes = SurvivalSizes::ChooseSizeRows(st.TotalSizeMode == 1);
    const TESTLOGRANKWEIB::ScaleIds scale =
        TESTLOGRANKWEIB::ScaleRowIds(st.MediansMode == 1, st.ScaleRel);
    DIMGNRL::ListRows({0, 1, scale.first, scale.second, TESTLOGRANKWEIB::kShapeId, 10, 11, 12, 13,
                       SurvivalSizes::LossRowId(st.LossRel), sizes.first, sizes.second});
    DIMGNRL::RaiseValueToBound(g.ParId[4], TESTLOGRANKWEIB::MinShape());
    // A Table of the shape proposes shapes the model takes (the gamma model's at least 1).
    DIMGNRL::LimitTableRange(TESTLOGRANKWEIB::kShapeId, TESTLOGRANKWEIB::MinShape(),
                             g.ParMax[TESTLOGRANKWEIB::kShapeId]);
}

bool CheckInput() {
    const State& st = state();
    if (!CHECKSEARCH::CheckValueInRange(4, TESTLOGRANKWEIB::MinShape(), DIMGNRL::RowBounds(4).max))
        return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, st.ScaleRel)) return false;
    if (!CHECKSEARCH::CheckParLimits(5, 6)) return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(8, 9, st.LossRel)) return false;
    return SurvivalSizes::CheckSizes(10, st.TotalSizeMode == 1);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (SurvivalSizes::SizeBounds(10, st.TotalSizeMode == 1, lo, hi)) return;
    switch (DIMGLOB.CalcParPos) {
        case 2:
        case 3:
            // The scales, and group 2's in any form, keep the catalogue interval. The life
            // table's power peaks: a scale so small that the events fall into the first intervals,
            // or group 2's so far from group 1's that it has too few, loses it again. A one-sided
            // power rises across the null ratio towards the side the test rejects on, up to the
            // peak there, so the interval from the null ratio up to the peak holds one root (a
            // larger scale is a smaller hazard: the power tells the side); a two-sided one rises
            // on both sides of the null ratio: the search takes the root on the side of the ratio
            // the row held, up to the peak on that side (the root nearest the value held may lie
            // on the other side of the null ratio: 0.439 for a ratio held at 1.2, whose side has
            // its root at 2.625).
            if (DIMGLOB.CalcParPos == 3 && st.ScaleRel == 2) {
                if (DIMGLOB.NoOfTails == 1) {
                    CHECKSEARCH::ClipFromNullToPeak(lo, hi, 1);
                } else if (lo < 1 && 1 < hi) {
                    CHECKSEARCH::ClipAtPeak(lo, hi, CHECKSEARCH::ClipSearchHigh(lo, hi, 1));
                }
            } else {
                CHECKSEARCH::ClipToSideOfPeak(lo, hi);
            }
            break;
        case kLengthRow:
            // The power moves up and down with the interval length as the study's end falls
            // between interval ends: the side of its peak that holds the length is searched.
            CHECKSEARCH::ClipToSideOfPeak(lo, hi);
            break;
        case 4:
            lo = std::max(lo, TESTLOGRANKWEIB::MinShape());
            break;
        case 5:
            hi = RowValue(6);
            break;
        case 6:
            // Beyond 500 intervals of the given length the grid widens its intervals, and the
            // power falls again: the search stays where the length holds.
            lo = RowValue(5);
            if (RowValue(kLengthRow) > 0)
                hi = std::min(hi, TESTLIFETABLE::kMaxIntervals * RowValue(kLengthRow));
            // Where the hazards cross (a lognormal law's scales), a longer study adds events in
            // which the groups differ less, and the power peaks: the side of its peak that holds
            // the study time is searched. On the way the power moves up and down with each
            // interval the study's end passes, so its slope is taken across one interval.
            CHECKSEARCH::ClipToSideOfPeak(lo, hi, RowValue(kLengthRow));
            break;
        default:  // the losses, in any form, keep the catalogue interval
            break;
    }
}

double Evaluate() {
    const State& st = state();
    return TESTLOGRANKWEIB::LawEvaluate(
        {st.MediansMode, st.ScaleRel, st.LossRel, st.TotalSizeMode, 8, 10},
        GridLength(RowValue(kStudyTimeRow), RowValue(kLengthRow)));
}

bool ResidualBound(double& upper) {
    DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if ((open != kLengthRow && open != kStudyTimeRow) || g.NoOfSamples != 2) return false;
    // The law and its shape as Evaluate leaves them. The bound over the lengths holds for every
    // length, so any length (1) stands for the open row.
    SELLIST::SetSurvivalDistrCode();
    g.ShiftPar1 = RowValue(4);
    const State& st = state();
    const TESTLOGRANKWEIB::LawInputs in = TESTLOGRANKWEIB::ReadLawInputs(
        {st.MediansMode, st.ScaleRel, st.LossRel, st.TotalSizeMode, 8, 10},
        open == kLengthRow ? 1.0 : RowValue(kLengthRow));
    const std::optional<double> power =
        open == kLengthRow
            ? TESTLOGRANKWEIB::LawPowerBound(in)
            : TESTLOGRANKWEIB::LawStudyTimeBound(in, DIMGNRL::RowBounds(kStudyTimeRow).max);
    if (!power) return false;
    upper = *power - in.plan.power;
    return true;
}

void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& intervalLength) {
    State& st = state();
    if (DIMGLOB.NoOfSamples != 2) return;
    TESTLOGRANKWEIB::LawSimInputs(
        {st.MediansMode, st.ScaleRel, st.LossRel, st.TotalSizeMode, 8, 10}, groupSize1, groupSize2,
        h0Mean1, h0Mean2, h1Mean1, h1Mean2, lossRate1, lossRate2);
    accrualTime = RowValue(5);
    intervalLength = RowValue(7);
    accrualRate = 0;  // uniform entry: the test has no accrual-rate row
    const double T = RowValue(6);
    st.NIntervals = TESTLIFETABLE::IntervalCount(T, intervalLength);
    st.IntervalStarts.assign(static_cast<size_t>(st.NIntervals) + 2, 0.0);
    for (int i = 1; i <= st.NIntervals + 1; ++i)
        st.IntervalStarts[static_cast<size_t>(i)] = (i - 1) * intervalLength;
    // At the cap of the count the last interval reaches the study time.
    double& last = st.IntervalStarts[static_cast<size_t>(st.NIntervals) + 1];
    if (std::isfinite(T)) last = std::max(last, T);
}

void SimTest(int& n1, int& n2, double& A, double& /*intervalLength*/, std::vector<double>& entry,
             std::vector<double>& time, std::vector<double>& group, std::vector<int>& status,
             double& statistic) {
    const State& st = state();
    if (n1 <= 0 && n2 <= 0) return;
    statistic = TESTLIFETABLE::StatisticAtAnalysis(n1 + n2, A, entry, time, group, status,
                                                   st.IntervalStarts, st.NIntervals);
}

bool DistrParams() {
    return TESTLOGRANKWEIB::DistrParams();
}

bool DistrParamsLognormal() {
    return TESTLOGRANKWEIB::DistrParamsLognormal();
}

void Register() {
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.ResidualBound", &ResidualBound);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.DistrParams", &DistrParams);
    SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.DistrParamsLognormal", &DistrParamsLognormal);
}

}  // namespace TESTLIFETABLEWEIB
