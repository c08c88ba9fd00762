#include "tests/correlation/TESTPOREGR.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"

namespace TESTPOREGR {

namespace {

using DIMGNRL::RowValue;
using DIMGNRL::SafeExp;

// clang-format off
constexpr int kRate0Continuous = 260, kRate1Continuous = 261;
constexpr int kRate0Binary = 262,     kRate1Binary = 263;
constexpr int kRateRatio = 368;
constexpr int kShare = 259, kCorrelation = 25, kStudyTime = 170, kSize = 85;
constexpr int kShape = 329, kOverdispersionFactor = 367;
constexpr int kEffectGroup = 40, kRateDistributionGroup = 58;
constexpr int kOverdispersionBox = 37, kVarH1Box = 39;
// clang-format on

bool Sided() {
    return DIMGLOB.NoOfTails < 3 && DIMGLOB.NoOfSamples == 1;
}

double RateRatio() {
    return state().EffectForm == 0 ? RowValue(3) / RowValue(2) : RowValue(3);
}

// The smallest gamma shape taken: the heterogeneity 1 / shape grows without bound towards 0.
constexpr double kSmallestShape = 0.00001;

bool GammaShapeRow() {
    const State& st = state();
    return !st.ContinuousCovariate && st.Overdispersion == 1 && st.GammaRates != 0;
}

// The rate distribution is offered for the binary covariate with overdispersion.
void ShowRateDistribution(bool shown) {
    DIMGLOB.NoOfOptGroups = shown ? 2 : 1;
    DIMGNRL::ShowOptionGroupFrame(1, shown);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void SetupCommon() {
    DIMGLOB.NoOfSamples = 1;
    DIMGNRL::ShowChecks({kOverdispersionBox, kVarH1Box});
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    if (!Sided()) return;
    // Group 58 waits in the second frame until the binary covariate's overdispersion shows it.
    DIMGNRL::ShowOptionGroups({kEffectGroup, kRateDistributionGroup});
    DIMGNRL::ShowOption(0, 2, false);  // both groups have two choices
    DIMGNRL::ShowOption(1, 2, false);
    // The panel is filled from the stored states after the set-up: lay out by those.
    DIMGLOB.NoOfOptGroups =
        !state().ContinuousCovariate && DIMGLOB.CheckValue[kOverdispersionBox] == 1 ? 2 : 1;
}

void Setup() {
    State& st = state();
    st.ContinuousCovariate = true;
    SetupCommon();
    DIMGLOB.OptGroupCaption[kEffectGroup][0] = "Rate at m+SD";
    st.GammaRates = 0;
}

void SetupBinary() {
    state().ContinuousCovariate = false;
    SetupCommon();
    DIMGLOB.OptGroupCaption[kEffectGroup][0] = "Rate at X=1";
}

void UpdateOptions() {
    if (state().ContinuousCovariate || !Sided() || DIMGLOB.NoOfChecks < 1) return;
    ShowRateDistribution(DIMGNRL::CheckTickedOnPanel(0));
    DIMGNRL::ShowStoredChoices();
    DIMINIT::LayoutOptionsDialog();
}

void AddDispersionRow(std::vector<int>& rows) {
    const State& st = state();
    if (st.Overdispersion != 1) return;
    rows.push_back(st.GammaRates != 0 ? kShape : kOverdispersionFactor);
}

void GetDispersion(int row, double& phi, double& k) {
    const State& st = state();
    phi = 1;
    k = 0;
    if (st.Overdispersion != 1) return;
    if (st.GammaRates != 0) {
        k = 1 / RowValue(row);
    } else {
        phi = RowValue(row);
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // Restoring a window runs no Setup: the covariate kind follows the test.
    st.ContinuousCovariate = g.TestNo != 59;
    st.EffectForm = std::min(DIMGNRL::ShownGroupChoice(0), 1);
    st.Overdispersion = DIMGNRL::ShownCheckState(0);
    st.UseVarH1 = DIMGNRL::ShownCheckState(1);
    if (st.ContinuousCovariate) {
        st.GammaRates = 0;
    } else if (st.Overdispersion == 1) {
        st.GammaRates = std::min(DIMGNRL::ShownGroupChoice(1), 1);
    }
    if (!Sided()) {
        DIMGNRL::ListRows({0, 1});
        return;
    }
    const bool continuous = st.ContinuousCovariate;
    std::vector<int> rows = {
        0, 1, continuous ? kRate0Continuous : kRate0Binary,
        st.EffectForm == 0 ? (continuous ? kRate1Continuous : kRate1Binary) : kRateRatio};
    if (!continuous) rows.push_back(kShare);
    rows.insert(rows.end(), {kCorrelation, kStudyTime, kSize});
    AddDispersionRow(rows);
    DIMGNRL::ListRows(rows);
}

// ---------------------------------------------------------------------------------------------
// Check, search interval and power

bool CheckInput() {
    if (!Sided() || !GammaShapeRow()) return true;
    const int row = DIMGLOB.LastParPos;
    if (DIMGLOB.CalcParPos == row) return true;
    return CHECKSEARCH::CheckValueInRange(row, kSmallestShape, DIMGNRL::RowBounds(row).max);
}

void SetBounds(double& lo, double& hi) {
    if (!Sided()) return;
    if (GammaShapeRow() && DIMGLOB.CalcParPos == DIMGLOB.LastParPos) {
        lo = std::max(lo, kSmallestShape);
        return;
    }
    const int open = DIMGLOB.CalcParPos;
    // The share of the sample with X1 = 1: the information peaks between the ends (the groups'
    // rates weigh it) and falls towards either.
    if (!state().ContinuousCovariate && open == 4) {
        CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        return;
    }
    if (state().EffectForm == 0) {
        if (open == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2));
        if (open == 2) {
            // Far below the rate at mean + SD the variance of the estimate outgrows the effect
            // and the power falls to 0 again: the search stays on the side of the peak that
            // rises from the null rate.
            CHECKSEARCH::ClipAtPeak(lo, hi, CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3)));
        }
    } else if (open == 3) {
        CHECKSEARCH::ClipSearchHigh(lo, hi, 1);
    } else if (open == 2) {
        // The rate ratio alone decides the side: on the wrong one of a one-sided test there is
        // no solution (a rate ratio of 1 counts as above).
        if (CHECKSEARCH::OffRejectionSide(RowValue(3) >= 1)) lo = hi;
    }
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.continuous = st.ContinuousCovariate;
    in.useVarianceH1 = st.UseVarH1 == 1;
    in.rate0 = RowValue(2);
    in.ratio = RateRatio();
    const int first = in.continuous ? 4 : 5;
    if (!in.continuous) in.share = RowValue(4);
    in.r = RowValue(first);
    in.time = RowValue(first + 1);
    in.n = RowValue(first + 2);
    GetDispersion(first + 3, in.phi, in.k);
    return in;
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double r0 = in.rate0, ratio = in.ratio, r = in.r, time = in.time, n = in.n;
    const double phi = in.phi, k = in.k;
    const double beta = std::log(ratio);
    double v0, v1;
    if (in.continuous) {
        const double a = n * time * r0 * (1 - r * r);
        v0 = phi / a;
        v1 = phi * SafeExp(-beta * beta / 2) / a;
    } else {
        // A subject's count over the time t is Poisson with a gamma-distributed rate (mean r,
        // shape 1 / k), that is negative binomial: the log of a group's mean count has the
        // variance (1 / (r t) + k) / size, the heterogeneity k not shrinking with the time.
        const double share = in.share;
        const double r1 = r0 * ratio;
        const double a0 = n * (1 - share) * (1 - r * r);
        const double a1 = n * share * (1 - r * r);
        const double u0 = 1 / (r0 * time) + k, u1 = 1 / (r1 * time) + k;
        v0 = phi * u0 * (1 / a1 + 1 / a0);
        v1 = phi * (u0 / a0 + u1 / a1);
    }
    const double s1 = std::sqrt(v1);
    return {.d = beta, .b = in.useVarianceH1 ? s1 : std::sqrt(v0), .s = s1};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTPOREGR.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTPOREGR.SetupBinary", &SetupBinary);
    SELLIST::RegisterProcedure("TESTPOREGR.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTPOREGR.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTPOREGR.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTPOREGR.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTPOREGR.Evaluate", &Evaluate);
}

}  // namespace TESTPOREGR
