#include "tests/survival/TESTCOX.h"

#include <cmath>
#include <numbers>
#include <vector>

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

namespace TESTCOX {

namespace {

constexpr int kEffectGroup = 57;
constexpr int kProportionGroup = 41;
constexpr int kMedianGroup = 42;
constexpr int kEventsBox = 4;
constexpr int kMediansBox = 12;

using DIMGNRL::RowValue;

// Test 39: "&Number of Events" decides whether the second box and group are offered; "&Medians"
// decides which group.
void LayOutBinary(int eventsGiven, int medians) {
    DimGlob& g = DIMGLOB;
    DIMGNRL::EnableCheck(1, eventsGiven != 1);
    if (eventsGiven == 1) {
        g.NoOfOptGroups = 1;
        DIMGNRL::ShowOptionGroupFrame(1, false);
    } else {
        g.NoOfOptGroups = 2;
        DIMGNRL::ShowOptionGroupFrame(1, true);
    }
    if (medians != 1) {
        g.OptGroupId[1] = kProportionGroup;
        DIMGNRL::ShowOption(1, 2, true);
    } else {
        g.OptGroupId[1] = kMedianGroup;
        DIMGNRL::ShowOption(1, 2, false);
        // The group of the medians shows its own choice, whatever the group of the proportions
        // showed in its frame: the same options give the same rows. It has no third button (a
        // file may still hold one: "Median 2" then).
        if (g.OptGroupValue[kMedianGroup] == 2) g.OptGroupValue[kMedianGroup] = 1;
    }
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
}

}  // namespace

void SetupContinuous() {
    state().CovariateKind = true;
    SetupCommon();
}

void SetupBinary() {
    state().CovariateKind = false;
    SetupCommon();
    DIMGNRL::ShowChecks({kEventsBox, kMediansBox});
    // The boxes as the analysis holds them (the panel shows them so after the set-up).
    LayOutBinary(DIMGNRL::CheckStateNow(0), DIMGNRL::CheckStateNow(1));
}

void SetupCommon() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kEventsBox});
    DIMGNRL::ShowOptionGroups({kEffectGroup});
    DIMGNRL::ShowOption(0, 2, false);
}

void UpdateOptions() {
    State& st = state();
    if (st.CovariateKind) return;
    const platform::ReentryGuard layingOut(st.LayingOut);
    if (!layingOut) return;
    LayOutBinary(DIMGNRL::CheckStateNow(0), DIMGNRL::CheckStateNow(1));
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    st.EffectForm = DIMGNRL::GroupChoiceInFrame(0);
    st.EventsGiven = DIMGNRL::CheckStateNow(0);
    // The effect, the spread of X1, R; then how the events are found.
    std::vector<int> rows{0, 1, DIMGNRL::Choose3(st.EffectForm, 204, 264, 264),
                          st.CovariateKind ? 2 : 259, 25};
    if (st.EventsGiven == 1) {
        rows.push_back(99);
    } else if (st.CovariateKind) {
        rows.insert(rows.end(), {102, 85});
    } else {
        st.MediansGiven = DIMGNRL::CheckStateNow(1);
        st.EventInfoForm = DIMGNRL::GroupChoiceInFrame(1);
        if (st.MediansGiven != 1) {
            rows.insert(rows.end(), {DIMGNRL::Choose3(st.EventInfoForm, 8, 69, 83), 85});
        } else {
            if (st.EventInfoForm > 1) st.EventInfoForm = 1;
            rows.insert(rows.end(), {10, 11, st.EventInfoForm == 0 ? 94 : 95, 85});
        }
    }
    DIMGNRL::ListRows(rows);
}

bool CheckInput() {
    const State& st = state();
    if (!st.CovariateKind && st.EventsGiven != 1 && st.MediansGiven == 1)
        return CHECKSEARCH::CheckParLimits(5, 6);
    return true;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int c = DIMGLOB.CalcParPos;
    if (c == 2) CHECKSEARCH::ClipSearchHigh(lo, hi, st.EffectForm == 1 ? 1 : 0);
    // The share of the sample with X1 = 1: the information peaks near an even split and falls
    // towards either end.
    if (!st.CovariateKind && c == 3) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
    if (!st.CovariateKind && st.EventsGiven != 1 && st.MediansGiven == 1) {
        if (c == 5) hi = RowValue(6);
        if (c == 6) lo = RowValue(5);
    }
}

double EventProbUniformAccrual(double a, double b, double m) {
    const double lambda = std::numbers::ln2 / m;
    // A subject entering u before the accrual ends is followed b + u, u uniform on [0, a]: the
    // mean of e^(-lambda u) is (1 - e^-x) / x with x = lambda a, 1 without accrual.
    const double x = lambda * a;
    const double survivalDuringAccrual = x == 0 ? 1 : -std::expm1(-x) / x;
    return 1 - std::exp(-lambda * b) * survivalDuringAccrual;
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    double hr = 0;
    if (st.EffectForm == 0) {
        in.beta = RowValue(2);
        hr = DIMGNRL::SafeExp(in.beta);
    } else {
        hr = RowValue(2);
        in.beta = std::log(hr);
    }
    const double c = RowValue(3);
    in.R = RowValue(4);
    in.spread = st.CovariateKind ? c : std::sqrt(c * (1 - c));
    if (st.EventsGiven == 1) {
        in.D = RowValue(5);
    } else if (st.CovariateKind) {
        in.D = RowValue(6) * RowValue(5);
    } else if (st.MediansGiven != 1) {
        // Group 1 (X1 = 1, a share c of the sample) has HR times the hazard of group 2 (X1 = 0)
        // in h(t | x) = h0(t) exp(beta x): its survival is S1 = S2^HR.
        double P = RowValue(5);
        if (st.EventInfoForm == 0) {
            const double p1 = RowValue(5), p2 = 1 - std::pow(1 - p1, 1 / hr);
            P = c * p1 + (1 - c) * p2;
        } else if (st.EventInfoForm == 1) {
            const double p2 = RowValue(5), p1 = 1 - std::pow(1 - p2, hr);
            P = c * p1 + (1 - c) * p2;
        }
        in.D = RowValue(6) * P;
    } else {
        // The same for exponential medians: Median 1 = Median 2 / HR.
        const double T0 = RowValue(5), T = RowValue(6);
        const double m1 = st.EventInfoForm == 0 ? RowValue(7) : RowValue(7) / hr;
        const double m2 = st.EventInfoForm == 0 ? hr * RowValue(7) : RowValue(7);
        const double a = T0, b = T - T0;
        const double P =
            c * EventProbUniformAccrual(a, b, m1) + (1 - c) * EventProbUniformAccrual(a, b, m2);
        in.D = RowValue(8) * P;
    }
    return in;
}

double StdError(double D, double spread, double R) {
    return 1 / (std::sqrt(D) * spread * std::sqrt(1 - R * R));
}

double PowerResidual(const Inputs& in) {
    const double se = StdError(in.D, in.spread, in.R);
    if (!std::isfinite(se) || !std::isfinite(in.beta) || !(se > 0)) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(in.plan,
                                        {.d = in.beta, .b = se, .s = se, .bL = se, .bU = se});
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTCOX.SetupContinuous", &SetupContinuous);
    SELLIST::RegisterProcedure("TESTCOX.SetupBinary", &SetupBinary);
    SELLIST::RegisterProcedure("TESTCOX.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTCOX.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCOX.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCOX.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCOX.Evaluate", &Evaluate);
}

}  // namespace TESTCOX
