/*
 * Turns the test of the ratio of two paired standard deviations into a test of one correlation,
 * judged on Fisher's z scale. SetParList must run first, because it stores SelSdForm and lists the
 * rows, and RhoRow and H1Ratio find their values by that form. ReadPlan then gives Evaluate z
 * values, while SimParams hands plain correlations to the simulation.
 */
#include "estimation/PARNOR2SD.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "tests/correlation/TESTCORREL.h"

namespace PARNOR2SD {

namespace {

using EstimationFrame::V;

// The H1 ratio from row `row` on: the ratio, or s2 / s1.
double H1Ratio(int row) {
    return state().SelSdForm == 1 ? V(row) : V(row + 1) / V(row);
}
// Rows after the alternative: rho and n.
int RhoRow() {
    // The alternative starts at row 3 after one H0 ratio, or at row 4 after two limits. Two limits
    // with two standard deviations therefore put rho at row 6 and n at row 7.
    const int alternative = DIMGNRL::IsEquivalence() ? 4 : 3;
    return alternative + (state().SelSdForm == 1 ? 1 : 2);
}
}  // namespace

// Equal spreads give 0; r = 2 with rho = 0.5 gives 3 / sqrt(7 * 3), about 0.65.
double PitmanMorganRho(double r, double rho) {
    const double r2 = r * r;
    return (r2 - 1) / std::sqrt((r2 + 1 + 2 * rho * r) * (r2 + 1 - 2 * rho * r));
}

double PitmanMorganZ(double r, double rho) {
    return TESTCORREL::FisherZ(PitmanMorganRho(r, rho));
}

void Setup() {
    DIMGNRL::ShowOptionGroups({13});
    DIMGNRL::ShowOption(0, 2, false);
}

void SetParList() {
    State& st = state();
    st.SelSdForm = DIMGNRL::ShownGroupChoice(0) == 0 ? 0 : 1;
    const bool ratio = st.SelSdForm == 1;
    if (DIMGNRL::IsEquivalence())
        ratio ? DIMGNRL::ListRows({0, 1, 116, 117, 115, 220, 14})
              : DIMGNRL::ListRows({0, 1, 116, 117, 139, 140, 220, 14});
    else
        ratio ? DIMGNRL::ListRows({0, 1, 114, 115, 220, 14})
              : DIMGNRL::ListRows({0, 1, 114, 139, 140, 220, 14});
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int row = DIMGLOB.CalcParPos;
    // The correlation of the pairs enters squared.
    if (row == RhoRow()) {
        CHECKSEARCH::KeepSignOfValue(lo, hi);
        return;
    }
    if (!DIMGNRL::IsEquivalence()) {
        if (row >= 2 && row < RhoRow())
            CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, st.SelSdForm);
        return;
    }
    // Between the limits the power rises and falls again, so the search keeps to ratios up to the
    // middle. Limits 0.8 and 1.25 have the middle 1.025, and s2 = 2.05 then needs s1 of at least
    // 2.
    const double middle = (V(2) + V(3)) / 2;
    if (st.SelSdForm == 1 && row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, middle);
    if (st.SelSdForm == 0 && row == 4) CHECKSEARCH::ClipSearchLow(lo, hi, V(5) / middle);
    if (st.SelSdForm == 0 && row == 5) CHECKSEARCH::ClipSearchHigh(lo, hi, V(4) * middle);
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

EstimationFrame::EffectPlan ReadPlan() {
    EstimationFrame::EffectPlan p;
    const int r = RhoRow();
    const double rho = V(r), n = V(r + 1);
    // The floor keeps the root real and the error finite for n of 3 or less; n = 28 gives 0.2.
    p.se = 1 / std::sqrt(std::max(n, 3.00001) - 3);
    p.plan = POWEREQ::CurrentPlan();
    if (!p.Equivalence()) {
        p.effect = PitmanMorganZ(H1Ratio(3), rho) - PitmanMorganZ(V(2), rho);
        return p;
    }
    p.effect = PitmanMorganZ(H1Ratio(4), rho);
    p.lower = PitmanMorganZ(V(2), rho);
    p.upper = PitmanMorganZ(V(3), rho);
    return p;
}

double Evaluate() {
    return EstimationFrame::NormalPowerResidual(ReadPlan());
}

void SimParams(double& h0, double& h1, double& lo, double& hi) {
    const double rho = V(RhoRow());
    if (!DIMGNRL::IsEquivalence()) {
        h0 = PitmanMorganRho(V(2), rho);
        h1 = PitmanMorganRho(H1Ratio(3), rho);
        return;
    }
    lo = PitmanMorganRho(V(2), rho);
    hi = PitmanMorganRho(V(3), rho);
    h0 = lo;
    h1 = PitmanMorganRho(H1Ratio(4), rho);
}

void Register() {
    SELLIST::RegisterProcedure("PARNOR2SD.SimParams", &SimParams);
}

}  // namespace PARNOR2SD
