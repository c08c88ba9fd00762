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
    State& st = state();
    if (DIMGNRL::IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, 135, 136, 132, 146, 85});
        return;
    }
    st.LocationForm = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows({0, 1, 131, DIMGNRL::Choose3(st.LocationForm, 132, 133, 134), 146, 85});
}

bool CheckInput() {
    if (!DIMGNRL::IsEquivalence()) return true;
    return CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (!DIMGNRL::IsEquivalence()) {
        // With the H1 location a difference the power does not depend on the H0 location.
        if (row == 2 && st.LocationForm == 1) {
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            return;
        }
        if (row == 2 || row == 3)
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -DIMGNRL::kNoSolution,
                                              DIMGNRL::kNoSolution, st.LocationForm);
        return;
    }
    if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (V(2) + V(3)) / 2);
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

Inputs ReadInputs() {
    Inputs p;
    p.plan = POWEREQ::CurrentPlan();
    const int tails = p.plan.tails;
    if (tails == 1 || tails == 2) {
        p.h0 = V(2);
        p.h1 = DIMGNRL::RowInForm(3, p.h0, state().LocationForm);
        p.scale = V(4);
        p.n = V(5);
    } else if (tails == 3) {
        p.lower = V(2);
        p.upper = V(3);
        p.h1 = V(4);
        p.scale = V(5);
        p.n = V(6);
    }
    return p;
}

double Power(const Inputs& p) {
    const double a = p.plan.alpha, n = p.n, s = p.scale;
    switch (p.plan.tails) {
        case 1:
        case 2: {
            // The factor by which the tail probabilities P(X(1) > c) grow from H0 to H1.
            const double e = E(n * (p.h1 - p.h0) / s);
            if (p.plan.tails == 1) return p.plan.rejectLeft ? Clamp(1 - (1 - a) * e) : Clamp(a * e);
            return (1 - Clamp(1 - a / 2 * e)) + Clamp(1 - (1 - a / 2) * e);
        }
        case 3: {
            const double e1 = E(-n * (p.lower - p.h1) / s), e2 = E(-n * (p.upper - p.h1) / s);
            // Not clamped as a whole: an empty rejection region gives 0 or less.
            return Clamp(1 - (1 - a) * e2) - Clamp(1 - a * e1);
        }
        default:
            return 0;
    }
}

double Evaluate() {
    const Inputs in = ReadInputs();
    if (in.plan.tails < 1 || in.plan.tails > 3) return 0;
    return Power(in) - in.plan.power;
}

double MinimumDraw(double location, double scale, int n, double u) {
    return location - scale / n * std::log(1.0 - u);
}

double PValue(const POWEREQ::Plan& plan, double minimum, double n, double h0, double scale,
              double lower, double upper) {
    const double x = minimum, s = scale;
    switch (plan.tails) {
        case 1: {
            const double e = E(-n * (x - h0) / s);
            return plan.rejectLeft ? 1 - e : e;
        }
        case 2: {
            const double e = E(-n * (x - h0) / s);
            return 2 * std::min(e, 1 - e);
        }
        case 3:
            return std::max(E(-n * (x - lower) / s), 1 - E(-n * (x - upper) / s));
        default:
            return 1;
    }
}

void SimParams(double& h0, double& h1, double& scaleH0, double& scaleH1, double& lo, double& hi) {
    State& st = state();
    float fh0, fh1, flo, fhi, fs;
    if (DIMGNRL::IsEquivalence()) {
        flo = static_cast<float>(V(2));
        fhi = static_cast<float>(V(3));
        fh0 = flo;
        fh1 = static_cast<float>(V(4));
        fs = static_cast<float>(V(5));
    } else {
        st.LocationForm = DIMGNRL::ShownGroupChoice(0);
        fh0 = static_cast<float>(V(2));
        fh1 = DIMGNRL::ShiftedValue(3, fh0, st.LocationForm);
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
    min1 = std::min(min1, MinimumDraw(location, scale, n1, platform::Rnd()));
}

void SimTest(int& n1, int& n2, double& min1, double& min2, double& h0, double& scale, double& lo,
             double& hi, double& p) {
    (void)n2;
    (void)min2;
    if (n1 <= 0) {
        p = 1;
        return;
    }
    p = PValue(POWEREQ::CurrentPlan(), min1, n1, h0, scale, lo, hi);
}

void Register() {
    SELLIST::RegisterProcedure("TESTEXPLOC.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTEXPLOC.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTEXPLOC.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTEXPLOC.CheckInput", &CheckInput);
}

}  // namespace TESTEXPLOC
