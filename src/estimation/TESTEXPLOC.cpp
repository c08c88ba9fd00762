#include "estimation/TESTEXPLOC.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Random.h"

namespace TESTEXPLOC {

State& state() {
    static State s;
    return s;
}

void ResetModuleState() {
    state() = State{};
}

namespace {

using EstimationFrame::V;

double E(double z) {
    return DIMGNRL::SafeExp(z);
}
double Clamp(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

void Setup() {
    DIMGNRL::ShowOptionGroups({});
    if (DIMGLOB.NoOfTails == 1 || DIMGLOB.NoOfTails == 2) DIMGNRL::ShowOptionGroups({14});
}

void SetParList() {
    if (DIMGNRL::IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, 135, 136, 132, 146, 85});
        return;
    }
    state().LocationForm = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows({0, 1, 131, DIMGNRL::Choose3(state().LocationForm, 132, 133, 134), 146, 85});
}

bool CheckInput() {
    if (!DIMGNRL::IsEquivalence()) return true;
    return CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (!DIMGNRL::IsEquivalence()) {
        // With the H1 location a difference the power does not depend on the H0 location.
        if (row == 2 && state().LocationForm == 1) {
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            return;
        }
        if (row == 2 || row == 3)
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -DIMGNRL::kNoSolution,
                                              DIMGNRL::kNoSolution, state().LocationForm);
        return;
    }
    if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (V(2) + V(3)) / 2);
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

double Evaluate() {
    const DimGlob& g = DIMGLOB;
    const double a = V(0), pw = V(1);
    if (g.NoOfTails == 1 || g.NoOfTails == 2) {
        const double m0 = V(2), m1 = DIMGNRL::RowInForm(3, m0, state().LocationForm);
        const double s = V(4), n = V(5);
        // The factor by which the tail probabilities P(X(1) > c) grow from H0 to H1.
        const double e = E(n * (m1 - m0) / s);
        double power;
        if (g.NoOfTails == 1)
            power = g.RejectLeftTail ? Clamp(1 - (1 - a) * e) : Clamp(a * e);
        else
            power = (1 - Clamp(1 - a / 2 * e)) + Clamp(1 - (1 - a / 2) * e);
        return power - pw;
    }
    if (g.NoOfTails == 3) {
        const double L = V(2), U = V(3), m1 = V(4), s = V(5), n = V(6);
        const double e1 = E(-n * (L - m1) / s), e2 = E(-n * (U - m1) / s);
        // Not clamped as a whole: an empty rejection region gives 0 or less.
        return Clamp(1 - (1 - a) * e2) - Clamp(1 - a * e1) - pw;
    }
    return 0;
}

void SimParams(double& h0, double& h1, double& scaleH0, double& scaleH1, double& lo, double& hi) {
    float fh0, fh1, flo, fhi, fs;
    if (DIMGNRL::IsEquivalence()) {
        flo = static_cast<float>(V(2));
        fhi = static_cast<float>(V(3));
        fh0 = flo;
        fh1 = static_cast<float>(V(4));
        fs = static_cast<float>(V(5));
    } else {
        state().LocationForm = DIMGNRL::ShownGroupChoice(0);
        fh0 = static_cast<float>(V(2));
        fh1 = DIMGNRL::ShiftedValue(3, fh0, state().LocationForm);
        fs = static_cast<float>(V(4));
        flo = static_cast<float>(lo);
        fhi = static_cast<float>(hi);
    }
    DIMGNRL::CenterAndCapEffect(fh0, fh1, flo, fhi, fs);
    h0 = fh0;
    h1 = fh1;
    scaleH0 = scaleH1 = fs;
    if (DIMGNRL::IsEquivalence()) {
        lo = flo;
        hi = fhi;
    }
}

void SimDraw(int& n1, int& n2, double& location, double& scale, double& scale2, double& min1,
             double& min2) {
    (void)n2;
    (void)scale2;
    (void)min2;
    if (n1 <= 0) return;
    // U in [0, 1) with 24 bits: 1 - U is exact in double and at least 2^-24, so the draw is
    // never infinite.
    const double x = location - scale / n1 * std::log(1.0 - platform::Rnd());
    min1 = std::min(min1, x);
}

void SimTest(int& n1, int& n2, double& min1, double& min2, double& h0, double& scale, double& lo,
             double& hi, double& p) {
    (void)n2;
    (void)min2;
    const DimGlob& g = DIMGLOB;
    if (n1 <= 0) {
        p = 1;
        return;
    }
    const double x = min1, n = n1, s = scale;
    const double e = E(-n * (x - h0) / s);
    switch (g.NoOfTails) {
        case 1:
            p = g.RejectLeftTail ? 1 - e : e;
            break;
        case 2:
            p = 2 * std::min(e, 1 - e);
            break;
        case 3:
            p = std::max(E(-n * (x - lo) / s), 1 - E(-n * (x - hi) / s));
            break;
        default:
            p = 1;
            break;
    }
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
    SELLIST::RegisterProcedure("TESTEXPLOC.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTEXPLOC.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTEXPLOC.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTEXPLOC.CheckInput", &CheckInput);
}

}  // namespace TESTEXPLOC
