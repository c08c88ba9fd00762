#include "tests/means/XOVER2WAY.h"

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace XOVER2WAY {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kGroupMeanForm       = 1;   // "H1:" Mean 2 / difference / ratio
constexpr int kGroupParameterization = 47;
constexpr int kGroupSize2Form      = 53;  // "Sample Seq. 2" / difference / ratio
constexpr int kNullDifference      = 61;
constexpr int kLeftLimit           = 6;
constexpr int kRightLimit          = 7;
constexpr int kMean1               = 86;
constexpr int kResidualSd          = 212;
constexpr int kSize1               = 322;
// clang-format on

}  // namespace

RowLayout Rows(int form) {
    const int alternative = IsEquivalence() ? 4 : 3;
    const int sd = alternative + (form == 1 ? 1 : 2);
    return {alternative, sd, sd + 1};
}

double VarianceFactor(int parameterization) {
    return parameterization == 0 ? 1.0 : 0.5;
}

double ErrorDf(int parameterization, double n1, double n2) {
    return parameterization == 2 ? n1 + n2 - 2 : 2 * (n1 + n2) - 3;
}

double PowerResidual(const Inputs& in) {
    const double se =
        in.sigma * std::sqrt(VarianceFactor(in.parameterization) * (1 / in.n1 + 1 / in.n2));
    const double df = ErrorDf(in.parameterization, in.n1, in.n2);
    // Sizes, spreads and (on the log scale) medians out of their domain have no power.
    if (!(se > 0) || !(df > 0) || !std::isfinite(se + in.d + in.d0 + in.lower + in.upper))
        return DIMGNRL::kNoSolution;
    if (in.plan.tails == 3)
        return POWEREQ::PowerResidualT(in.plan, 0, se, in.d - in.lower, in.upper - in.d, df);
    return POWEREQ::PowerResidualT(in.plan, in.d - in.d0, se, 0, 0, df);
}

void ReadSizes(int form, Inputs& in) {
    const int size1 = Rows(form).size1;
    in.n1 = RowValue(size1);
    in.n2 = DIMGNRL::RowInForm(size1 + 1, in.n1, DIMGLOB.SampleSize2Form);
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::ShowOptionGroups({kGroupMeanForm, kGroupParameterization, kGroupSize2Form});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SelMeanForm = DIMGNRL::ShownGroupChoice(0);
    st.SelParameterization = DIMGNRL::ShownGroupChoice(1);
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);

    std::vector<int> ids = {0, 1};
    if (IsEquivalence()) {
        ids.insert(ids.end(), {kLeftLimit, kRightLimit});
    } else {
        ids.push_back(kNullDifference);
    }
    if (st.SelMeanForm != 1) ids.push_back(kMean1);
    ids.push_back(DIMGNRL::Choose3(st.SelMeanForm, 87, 62, 88));
    ids.insert(ids.end(),
               {kResidualSd, kSize1, DIMGNRL::Choose3(g.SampleSize2Form, 323, 324, 325)});
    DIMGNRL::ListRows(ids);
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInputShared(int form) {
    const DimGlob& g = DIMGLOB;
    const int s1 = Rows(form).size1;
    if (!CHECKSEARCH::CheckParRangeOfBase(s1, s1 + 1, g.SampleSize2Form)) return false;
    return !IsEquivalence() || CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBoundsShared(double& lo, double& hi, int form, int logScale) {
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const RowLayout r = Rows(form);
    if (open == r.size1) {
        CHECKSEARCH::SearchLowForMinSize(r.size1 + 1, lo, hi);
        return;
    }
    if (open == r.size1 + 1) {
        CHECKSEARCH::SearchLowForSizeLink(r.size1, lo, hi);
        return;
    }
    if (!IsEquivalence()) {
        if (form == 1) {
            // The null value and the alternative in one row each: on the rejection side.
            if (open == 2) CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3));
            if (open == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2));
        } else if (open >= 2 && open <= 4) {
            // Ratios of medians relate the null ratio to the medians by their quotient.
            if (logScale != 0) {
                CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, 0);
            } else {
                CHECKSEARCH::SearchBoundsTriple(lo, hi, RowValue(2), 2, -DIMGNRL::kNoSolution,
                                                DIMGNRL::kNoSolution, form);
            }
        }
        return;
    }
    // The alternative beyond the centre of the limits: geometric for ratios.
    const double c = logScale != 0 ? DIMGNRL::SqrProduct(RowValue(2), RowValue(3))
                                   : (RowValue(2) + RowValue(3)) / 2;
    if (form == 1) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, c);
    } else if (open == 4 || open == 5) {
        if (logScale != 0) {
            CHECKSEARCH::SearchBoundsGrouped(lo, hi, c, 3, 0);
        } else {
            const int id = g.ParId[4];
            CHECKSEARCH::SearchBoundsTriple(lo, hi, c, 3, g.ParMin[id], g.ParMax[id], form);
        }
    }
}

bool CheckInput() {
    return CheckInputShared(state().SelMeanForm);
}

void SetBounds(double& lo, double& hi) {
    SetBoundsShared(lo, hi, state().SelMeanForm, 0);
}

// ---------------------------------------------------------------------------------------------
// Power

Inputs ReadInputs() {
    const State& st = state();
    const int form = st.SelMeanForm;
    const RowLayout r = Rows(form);
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.d = RowValue(r.alternative);
    if (form != 1) in.d = DIMGNRL::RowInForm(r.alternative + 1, in.d, form) - in.d;
    in.d0 = in.lower = RowValue(2);
    in.upper = RowValue(3);
    in.sigma = RowValue(r.sd);
    ReadSizes(form, in);
    in.parameterization = st.SelParameterization;
    return in;
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("XOVER2WAY.Setup", &Setup);
    SELLIST::RegisterProcedure("XOVER2WAY.SetParList", &SetParList);
    SELLIST::RegisterProcedure("XOVER2WAY.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("XOVER2WAY.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("XOVER2WAY.Evaluate", &Evaluate);
}

}  // namespace XOVER2WAY
