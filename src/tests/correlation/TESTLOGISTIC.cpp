#include "tests/correlation/TESTLOGISTIC.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace TESTLOGISTIC {

namespace {

using DIMGNRL::RowValue;
using DIMGNRL::SafeExp;

// clang-format off
constexpr int kP0Continuous = 20, kP1Continuous = 21;
constexpr int kP0Binary = 257,    kP1Binary = 258;
constexpr int kOddsRatio = 200;
constexpr int kShare = 259, kCorrelation = 25, kSize = 85;
constexpr int kEffectGroup = 32;
// clang-format on

// The largest odds ratio of H1 for a continuous covariate, where the approximation's variance
// terms grow as exp(5 beta^2 / 4) (its inverse the smallest searched: the formula depends on
// beta^2, and beyond them its power falls again, so a search there finds a second, far root);
// the binary covariate's formula holds for any odds ratio.
constexpr double kMaxOddsRatio = 3;

double Odds(double p) {
    return p / (1 - p);
}
// The probability whose odds are three times, resp. a third of, those of p.
double TripleOdds(double p) {
    const double o = kMaxOddsRatio * Odds(p);
    return o / (1 + o);
}
double ThirdOdds(double p) {
    const double o = Odds(p) / kMaxOddsRatio;
    return o / (o + 1);
}

bool Sided() {
    return DIMGLOB.NoOfTails < 3 && DIMGLOB.NoOfSamples == 1;
}

double OddsRatio() {
    return state().EffectForm == 0 ? Odds(RowValue(3)) / Odds(RowValue(2)) : RowValue(3);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void SetupCommon() {
    DIMGLOB.NoOfSamples = 1;
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    if (!Sided()) return;
    DIMGNRL::ShowOptionGroups({kEffectGroup});
    DIMGNRL::ShowOption(0, 2, false);  // the group has two choices
}

void Setup() {
    state().ContinuousCovariate = true;
    SetupCommon();
    DIMGLOB.OptGroupCaption[kEffectGroup][0] = "P(Event at m+SD)";
}

void SetupBinary() {
    state().ContinuousCovariate = false;
    SetupCommon();
    DIMGLOB.OptGroupCaption[kEffectGroup][0] = "P(Event at X=1)";
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // Restoring a window runs no Setup: the covariate kind follows the test.
    st.ContinuousCovariate = g.TestNo != 57;
    st.EffectForm = std::min(DIMGNRL::ShownGroupChoice(0), 1);
    if (!Sided()) {
        DIMGNRL::ListRows({0, 1});
        return;
    }
    const bool continuous = st.ContinuousCovariate;
    std::vector<int> rows = {
        0, 1, continuous ? kP0Continuous : kP0Binary,
        st.EffectForm == 0 ? (continuous ? kP1Continuous : kP1Binary) : kOddsRatio};
    if (!continuous) rows.push_back(kShare);
    rows.insert(rows.end(), {kCorrelation, kSize});
    DIMGNRL::ListRows(rows);
}

// ---------------------------------------------------------------------------------------------
// Check and search interval

bool CheckInput() {
    const State& st = state();
    if (!Sided() || DIMGLOB.CalcParPos == 3) return true;
    if (!st.ContinuousCovariate) return true;
    // An odds ratio below 1 / 3 lies as far beyond the approximation as one above 3.
    const bool probability = st.EffectForm == 0;
    const double top = probability ? TripleOdds(RowValue(2)) : kMaxOddsRatio;
    const double bottom = probability ? ThirdOdds(RowValue(2)) : 1 / kMaxOddsRatio;
    return CHECKSEARCH::CheckValueInRange(3, bottom, top);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    // The share of the sample with X1 = 1: the information peaks near an even split and falls
    // towards either end.
    if (!st.ContinuousCovariate && DIMGLOB.CalcParPos == 4) {
        CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        return;
    }
    if (!Sided()) return;
    const int open = DIMGLOB.CalcParPos;
    if (st.EffectForm == 0) {
        const double p0 = RowValue(2), p1 = RowValue(3);
        if (open == 3) {
            if (CHECKSEARCH::ClipSearchHigh(lo, hi, p0)) {
                if (st.ContinuousCovariate) hi = std::min(hi, TripleOdds(p0));
            } else if (st.ContinuousCovariate) {
                lo = std::max(lo, ThirdOdds(p0));
            }
        } else if (open == 2) {
            if (CHECKSEARCH::ClipSearchLow(lo, hi, p1)) {
                if (st.ContinuousCovariate) hi = std::min(hi, TripleOdds(p1));
            } else if (st.ContinuousCovariate) {
                lo = std::max(lo, ThirdOdds(p1));
            }
        }
    } else if (open == 3) {
        if (CHECKSEARCH::ClipSearchHigh(lo, hi, 1)) {
            if (st.ContinuousCovariate) hi = kMaxOddsRatio;
        } else if (st.ContinuousCovariate) {
            lo = std::max(lo, 1 / kMaxOddsRatio);
        }
    } else if (open == 2) {
        // The odds ratio alone decides the side: on the wrong one of a one-sided test there is no
        // solution (an odds ratio of 1 counts as above).
        if (CHECKSEARCH::OffRejectionSide(RowValue(3) >= 1)) lo = hi;
    }
    // A continuous covariate's power may peak inside the odds ratios searched (near 2.35, or its
    // inverse, at a probability of 0.8 at the mean and 30 subjects) and fall towards the largest
    // as the variance terms grow: the root on the side of the peak that holds the value.
    if (st.ContinuousCovariate && open == 3) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

Inputs ReadInputs() {
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.continuous = state().ContinuousCovariate;
    in.p0 = RowValue(2);
    in.oddsRatio = OddsRatio();
    if (in.continuous) {
        in.r = RowValue(4);
        in.n = RowValue(5);
    } else {
        in.share = RowValue(4);
        in.r = RowValue(5);
        in.n = RowValue(6);
    }
    return in;
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double p0 = in.p0, r = in.r;
    if (!in.continuous) return TwoProportions(in);
    const double beta = std::log(in.oddsRatio);
    const double beta2 = beta * beta;
    const double delta = (1 + (1 + beta2) * SafeExp(5 * beta2 / 4)) / (1 + SafeExp(-beta2 / 4));
    return {.d = beta * std::sqrt(in.n * p0 * (1 - r * r) / (1 + 2 * p0 * delta)),
            .b = 1,
            .s = SafeExp(-beta2 / 4)};
}

POWEREQ::NormalStatistic TwoProportions(const Inputs& in) {
    const double p0 = in.p0, share = in.share, r = in.r;
    const double odds1 = in.oddsRatio * Odds(p0);
    // An odds ratio too large for a double leaves p1 at 1.
    const double p1 = std::isfinite(odds1) ? odds1 / (1 + odds1) : 1;
    const double pooled = (1 - share) * p0 + share * p1;
    return {.d = (p1 - p0) * std::sqrt(in.n * (1 - r * r)),
            .b = std::sqrt(pooled * (1 - pooled) * (1 / share + 1 / (1 - share))),
            .s = std::sqrt(p0 * (1 - p0) / (1 - share) + p1 * (1 - p1) / share)};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTLOGISTIC.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGISTIC.SetupBinary", &SetupBinary);
    SELLIST::RegisterProcedure("TESTLOGISTIC.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGISTIC.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGISTIC.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGISTIC.Evaluate", &Evaluate);
}

}  // namespace TESTLOGISTIC
