/*
 * Computes log-rank power from a number of events by one of two methods, and runs the dialog
 * around it. Setup() fixes the method in the shared State; SetParList() adds how the effect and
 * the size are entered, which decides the row positions that CheckInput(), SetBounds() and
 * ReadInputs() count on, so it must run before them. ReadInputs() reduces the entry forms to a
 * hazard ratio, an allocation ratio and a number of events, and PowerResidual() passes these
 * through Statistic() to the normal power equation.
 */
#include "tests/survival/TESTLOGRANKNONPARAM.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "platform/ReentryGuard.h"

namespace TESTLOGRANKNONPARAM {

namespace {

constexpr int kKindGroup = 55;
constexpr int kProportion2Group = 12;
constexpr int kSize2Group = 2;
constexpr int kHazardRatioBox = 33;
constexpr int kTotalSizeBox = 35;

using DIMGNRL::RowValue;

}  // namespace

void Setup() {
    DimGlob& g = DIMGLOB;
    state().Method = SELLIST::LogRankMethod();
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kHazardRatioBox, kTotalSizeBox});
    DIMGNRL::ShowOptionGroups({kKindGroup, kProportion2Group});
    g.OptGroupId[2] = kSize2Group;
    DIMGNRL::ShowOption(0, 2, false);
    UpdateOptions();
}

void UpdateOptions() {
    const platform::ReentryGuard layingOut(state().LayingOut);
    if (!layingOut) return;
    DimGlob& g = DIMGLOB;
    // "Time at Risk" is not offered: a choice of it moves to "Number of Events".
    DIMGNRL::EnableOption(0, 2, false);
    if (g.OptGroupValue[kKindGroup] == 2) g.OptGroupValue[kKindGroup] = 1;
    // Frame 1 gets the proportion form again before the layout is built, because
    // BuildOptionControls() lists the size form as the second group when a hazard ratio is entered
    // with two separate sizes.
    g.OptGroupId[1] = kProportion2Group;
    BuildOptionControls();
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
    DIMINIT::LayoutOptionsDialog();
}

// The size kind is always shown. The form of proportion 2 joins it unless the hazard ratio is
// entered, and the form of size 2 joins it only for two separate sizes: proportions with separate
// sizes give three groups, a hazard ratio with a total gives one.
void BuildOptionControls() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.HazardRatioInput = DIMGNRL::CheckStateNow(0);
    if (DIMGNRL::GroupChoiceInFrame(0) == 0) {
        g.NoOfChecks = 2;
        g.CheckId[1] = kTotalSizeBox;
        DIMGNRL::ShowCheck(1, true);
        st.TotalSizeCheck = DIMGNRL::CheckStateNow(1);
        if (st.TotalSizeCheck != 1) {
            if (st.HazardRatioInput == 1) {
                DIMGNRL::ShowOptionGroups({kKindGroup, kSize2Group});
            } else {
                DIMGNRL::ShowOptionGroups({kKindGroup, kProportion2Group, kSize2Group});
                DIMGNRL::ShowOptionGroupFrame(1, true);
                DIMGNRL::ShowOptionGroupFrame(2, true);
            }
        } else {
            g.NoOfOptGroups = st.HazardRatioInput == 1 ? 1 : 2;
            if (st.HazardRatioInput == 1) DIMGNRL::ShowOptionGroupFrame(1, false);
        }
    } else {
        g.NoOfChecks = 1;
        DIMGNRL::ShowCheck(1, false);
        g.NoOfOptGroups = st.HazardRatioInput == 1 ? 1 : 2;
        if (st.HazardRatioInput == 1) DIMGNRL::ShowOptionGroupFrame(1, false);
    }
    // Frames past the last group in use are hidden: with two groups, frames 2 and 3.
    for (int k = g.NoOfOptGroups; k < 4; ++k) DIMGNRL::ShowOptionGroupFrame(k, false);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.HazardRatioInput = DIMGNRL::CheckStateNow(0);
    st.SizeKind = DIMGNRL::GroupChoiceInFrame(0);
    // With a hazard ratio entered, frame 1 may hold the size form instead, so RelMode is used only
    // where HazardRatioInput is not 1.
    st.RelMode = DIMGNRL::GroupChoiceInFrame(1);
    // The total box as the analysis holds it (also when it comes from a file).
    st.TotalSizeCheck = g.CheckValue[kTotalSizeBox];
    const int survival2 =
        st.HazardRatioInput == 1 ? 264 : DIMGNRL::Choose3(st.RelMode, 354, 355, 356);
    g.SampleSize2Form = 2;
    if (st.SizeKind != 0) {
        // Events and a hazard ratio need no survival proportion, so that row is dropped and the
        // rows after it move up by one; ReadInputs() follows this with eventsRow.
        if (st.HazardRatioInput == 1)
            DIMGNRL::ListRows({0, 1, 264, 99, 5});
        else
            DIMGNRL::ListRows({0, 1, 353, survival2, 99, 5});
        return;
    }
    if (st.TotalSizeCheck != 1) {
        const int form = g.OptGroupValue[kSize2Group];
        g.SampleSize2Form = form >= 0 && form <= 2 ? form : 0;
    }
    const int size1 = st.TotalSizeCheck != 1 ? 4 : 320;
    DIMGNRL::ListRows(
        {0, 1, 353, survival2, 348, size1, DIMGNRL::Choose3(g.SampleSize2Form, 37, 38, 5)});
}

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (st.HazardRatioInput != 1 && !CHECKSEARCH::CheckParRangeOfBase(2, 3, st.RelMode))
        return false;
    if (st.SizeKind == 0 && st.TotalSizeCheck != 1 &&
        !CHECKSEARCH::CheckParRangeOfBase(5, 6, g.SampleSize2Form))
        return false;
    return true;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int c = DIMGLOB.CalcParPos;
    if (st.HazardRatioInput == 1) {
        const int ratioRow = st.SizeKind == 0 ? 3 : 2;
        // At a hazard ratio of 1 the mean d is 0 in both methods, so this is the point that
        // separates the two directions of effect.
        if (c == ratioRow) CHECKSEARCH::ClipSearchHigh(lo, hi, 1);
        return;
    }
    // A lower survival proportion is a larger hazard: the right tail rejects where group 2
    // survives less.
    if (c == 2 || c == 3) {
        // It has to be alive during the bounds call and is gone at the end of this block, before
        // the steps below.
        const CHECKSEARCH::MirroredTail mirrored;
        CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.RelMode);
    }
    // With the second proportion given by its difference to the first, the hazard ratio is
    // least, and so is the power, between two first proportions that give one power.
    if (c == 2 && st.RelMode == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    if (st.SizeKind == 0 && st.TotalSizeCheck != 1) {
        if (c == 5) CHECKSEARCH::SearchLowForMinSize(6, lo, hi);
        if (c == 6) CHECKSEARCH::SearchLowForSizeLink(5, lo, hi);
    }
}

Inputs ReadInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.method = st.Method;
    const double s1 = RowValue(2);
    double s2 = 0;
    if (st.HazardRatioInput != 1) {
        s2 = DIMGNRL::RowInForm(3, s1, st.RelMode);
        // Proportions 0.5 and 0.4 give 0.916 / 0.693 = 1.32. A first proportion of 1 has logarithm
        // 0, and the infinite or NaN quotient is turned away by the test of in.valid.
        in.hr = std::log(s2) / std::log(s1);
    } else if (st.SizeKind == 0) {
        in.hr = RowValue(3);
        // The hazard ratio alone does not tell how many die, so survival 2 is derived for
        // ExpectedEvents(): 0.5 with a ratio of 1.5 gives 0.354.
        s2 = std::pow(s1, in.hr);
    } else {
        in.hr = RowValue(2);
    }
    if (st.SizeKind != 0) {
        const int eventsRow = st.HazardRatioInput == 1 ? 3 : 4;
        in.D = RowValue(eventsRow);
        in.r = RowValue(eventsRow + 1);
    } else {
        double N = 0;
        if (st.TotalSizeCheck == 1) {
            N = RowValue(5);
            in.r = RowValue(6);
        } else {
            const double n1 = RowValue(5);
            const double n2 = DIMGNRL::RowInForm(6, n1, g.SampleSize2Form);
            if (!(n1 > 0) || !(n2 > 0)) return in;
            N = n1 + n2;
            in.r = n2 / n1;
        }
        in.D = ExpectedEvents(in.method, N, RowValue(4), in.r, s1, s2);
    }
    in.valid = in.D > 0 && in.r > 0 && in.hr > 0 && std::isfinite(in.hr);
    return in;
}

// Both branches are the same quantity in exact arithmetic and can differ only by rounding. For N
// 200, w 0.1, r 1 and proportions 0.5 and 0.4, 180 subjects remain, of whom a share 0.55 dies: 99
// events.
double ExpectedEvents(int method, double N, double w, double r, double s1, double s2) {
    const double remaining = (1 - w) * N;
    if (method == SELLIST::kLogRankNonParametric) {
        const double q = r / (1 + r);
        return remaining * (1 - ((1 - q) * s1 + q * s2));
    }
    return remaining * ((1 - s1) + r * (1 - s2)) / (1 + r);
}

POWEREQ::NormalStatistic Statistic(int method, double hr, double D, double r) {
    if (method == SELLIST::kLogRankNonParametric) {
        const double q = r / (1 + r);
        return {.d = std::log(hr) * std::sqrt(D * q * (1 - q)), .b = 1, .s = 1};
    }
    // For a hazard ratio of 1.5, 100 events and r 1, this method has d / b = 0.5 / 0.25 = 2, where
    // the branch above has 0.405 * 5 = 2.03.
    const double se = (1 + r * hr) / std::sqrt(D);
    return {.d = (hr - 1) * std::sqrt(r), .b = se, .s = se};
}

double PowerResidual(const Inputs& in) {
    if (!in.valid) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(in.plan, Statistic(in.method, in.hr, in.D, in.r));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANKNONPARAM.Evaluate", &Evaluate);
}

}  // namespace TESTLOGRANKNONPARAM
