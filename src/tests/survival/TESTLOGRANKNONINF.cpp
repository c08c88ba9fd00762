/*
 * Sets up the options, the rows, the checks and the power of a one-sided log-rank test against a
 * hazard ratio margin. The chosen options decide which row stands at which position: SetParList()
 * lists the rows and keeps the choices in the shared State, and CheckInput(), SetBounds() and
 * ReadInputs() rely on both, so it must run before them when an option changes. Evaluate() passes
 * the design from ReadInputs() to PowerResidual(); a sample size is turned into a number of events
 * on the way.
 */
#include "tests/survival/TESTLOGRANKNONINF.h"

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
#include "tests/survival/SurvivalSizes.h"

namespace TESTLOGRANKNONINF {

namespace {

constexpr int kKindGroup = 55;
constexpr int kSize2Group = 2;
constexpr int kTotalSizeBox = 35;

using DIMGNRL::RowValue;

}  // namespace

void Setup() {
    DimGlob& g = DIMGLOB;
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::DisableTwoSided();
    DIMGNRL::ShowOptionGroups({kKindGroup});
    DIMGNRL::ShowOption(0, 2, false);
    DIMGNRL::ShowChecks({kTotalSizeBox});
    g.OptGroupId[1] = kSize2Group;
    UpdateOptions();
}

void UpdateOptions() {
    State& st = state();
    const platform::ReentryGuard layingOut(st.LayingOut);
    if (!layingOut) return;
    DimGlob& g = DIMGLOB;
    if (DIMGNRL::GroupChoiceInFrame(0) == 0) {
        g.NoOfChecks = 1;
        g.CheckId[0] = kTotalSizeBox;
        DIMGNRL::ShowCheck(0, true);
        st.TotalSizeCheck = DIMGNRL::CheckStateNow(0);
        if (st.TotalSizeCheck != 1) {
            DIMGNRL::ShowOptionGroups({kKindGroup, kSize2Group});
            DIMGNRL::ShowOptionGroupFrame(1, true);
        } else {
            g.NoOfOptGroups = 1;
            DIMGNRL::ShowOptionGroupFrame(1, false);
        }
    } else {
        // TotalSizeCheck keeps its former value in this branch; with events entered, no role
        // decides anything by it.
        g.NoOfChecks = 0;
        DIMGNRL::ShowCheck(0, false);
        g.NoOfOptGroups = 1;
        DIMGNRL::ShowOptionGroupFrame(1, false);
    }
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SizeKind = DIMGNRL::GroupChoiceInFrame(0);
    // The total box as the analysis holds it (also when it comes from a file).
    st.TotalSizeCheck = g.CheckValue[kTotalSizeBox];
    // Form 2 is the ratio; it stays in force with a total, so that Choose3() then lists id 5, the
    // ratio row of the events form.
    g.SampleSize2Form = 2;
    if (st.SizeKind != 0) {
        DIMGNRL::ListRows({0, 1, 350, 99, 5});
        return;
    }
    if (st.TotalSizeCheck != 1) {
        const int form = g.OptGroupValue[kSize2Group];
        g.SampleSize2Form = form >= 0 && form <= 2 ? form : 0;
    }
    const int size1 = st.TotalSizeCheck != 1 ? 4 : 320;
    DIMGNRL::ListRows(
        {0, 1, 9, 350, 10, 11, size1, DIMGNRL::Choose3(g.SampleSize2Form, 37, 38, 5)});
}

bool CheckInput() {
    const State& st = state();
    if (st.SizeKind != 0) return true;
    // ReadInputs() takes the follow-up as row 5 minus row 4, so an accrual time beyond the study
    // time would make it negative.
    if (!CHECKSEARCH::CheckParLimits(4, 5)) return false;
    return SurvivalSizes::CheckSizes(6, st.TotalSizeCheck == 1);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (st.SizeKind != 0) return;
    if (SurvivalSizes::SizeBounds(6, st.TotalSizeCheck == 1, lo, hi)) return;
    // A search for one of the two times stops at the other: with a study time of 24, hi for the
    // accrual time is 24.
    switch (DIMGLOB.CalcParPos) {
        case 4:
            hi = RowValue(5);
            break;
        case 5:
            lo = RowValue(4);
            break;
        default:
            break;
    }
}

Inputs ReadInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    if (st.SizeKind != 0) {
        in.M = RowValue(2);
        in.D = RowValue(3);
        in.r = RowValue(4);
    } else {
        const double lambda = RowValue(2);
        in.M = RowValue(3);
        // The small shift keeps an accrual time of 0 from giving 0 / 0 in EventProbability().
        const double a = RowValue(4) + static_cast<double>(0.00001f);
        const double followUp = RowValue(5) - RowValue(4);
        double N = 0;
        if (st.TotalSizeCheck == 1) {
            N = RowValue(6);
            in.r = RowValue(7);
        } else {
            const double n1 = RowValue(6);
            const double n2 = DIMGNRL::RowInForm(7, n1, g.SampleSize2Form);
            // The negated comparisons also catch NaN; in.valid is still false here, so
            // PowerResidual() gives kNoSolution.
            if (!(n1 > 0) || !(n2 > 0)) return in;
            N = n1 + n2;
            in.r = n2 / n1;
        }
        in.D = N * EventProbability(lambda, a, followUp);
    }
    in.valid = in.D > 0 && in.r > 0 && in.M > 0;
    return in;
}

double EventProbability(double lambda, double a, double b) {
    // With lambda 0.1, a 12 and b 12 this is 1 - 0.3012 * 0.6988 / 1.2 = 0.825, so 200 subjects
    // give about 165 events. std::expm1 keeps the digits that exp(x) - 1 loses when lambda * a is
    // small.
    return 1 + std::exp(-lambda * b) * std::expm1(-lambda * a) / (lambda * a);
}

POWEREQ::NormalStatistic Statistic(double M, double D, double r) {
    // The log-rank score for hazard ratio M of group 2 (a share q of the subjects at risk): an
    // event is group 2's with probability M q / c under H0, c = (1 - q) + q M, so the score has
    // the null variance M q (1 - q) / c^2 an event, and at equal hazards the mean
    // q (1 - q) (1 - M) / c and the variance q (1 - q).
    const double q = r / (1 + r);
    // All three are scaled by c / sqrt(q (1 - q)), and the sign of the mean is turned. For M 1.3,
    // D 400 and r 1: q = 0.5, d = 0.3 * 10 = 3, b = 1.140 and s = 1.15.
    return {.d = (M - 1) * std::sqrt(D * q * (1 - q)), .b = std::sqrt(M), .s = (1 - q) + q * M};
}

double PowerResidual(const Inputs& in) {
    if (!in.valid) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(in.plan, Statistic(in.M, in.D, in.r));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANKNONINF.Evaluate", &Evaluate);
}

}  // namespace TESTLOGRANKNONINF
