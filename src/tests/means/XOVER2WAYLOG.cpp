#include "tests/means/XOVER2WAYLOG.h"

#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "tests/means/XOVER2WAY.h"

namespace XOVER2WAYLOG {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kGroupMedianForm = 10;  // "H1:" Median 2 / Median2/Median1
constexpr int kNullRatio       = 93;
constexpr int kLeftLimit       = 29;
constexpr int kRightLimit      = 30;
constexpr int kMedian1         = 94;
constexpr int kMedian2         = 95;
constexpr int kRatio           = 96;
constexpr int kLogSd           = 155;
// clang-format on

}  // namespace

void Setup() {
    XOVER2WAY::Setup();
    DIMGLOB.OptGroupId[0] = kGroupMedianForm;
    // The medians have two forms only.
    DIMGNRL::ShowOption(0, 2, false);
}

void SetParList() {
    State& st = state();
    // The additive list fixes the positions (frame 0 holds the median form), then the ratio-scale
    // identifiers take their places.
    XOVER2WAY::SetParList();
    st.SelMedianForm = XOVER2WAY::state().SelMeanForm;
    st.SelParameterization = XOVER2WAY::state().SelParameterization;
    auto& id = DIMGLOB.ParId;
    int r = 2;
    if (DIMGNRL::IsEquivalence()) {
        id[r++] = kLeftLimit;
        id[r++] = kRightLimit;
    } else {
        id[r++] = kNullRatio;
    }
    if (st.SelMedianForm == 1) {
        id[r++] = kRatio;
    } else {
        id[r++] = kMedian1;
        id[r++] = kMedian2;
    }
    id[r] = kLogSd;
}

bool CheckInput() {
    return XOVER2WAY::CheckInputShared(state().SelMedianForm);
}

void SetBounds(double& lo, double& hi) {
    XOVER2WAY::SetBoundsShared(lo, hi, state().SelMedianForm, 1);
}

// The rows on the log scale: the log ratio of the medians against the log null ratio or the log
// limits.
XOVER2WAY::Inputs ReadInputs() {
    const State& st = state();
    const int form = st.SelMedianForm;
    const XOVER2WAY::RowLayout r = XOVER2WAY::Rows(form);
    double ratio = RowValue(r.alternative);
    if (form != 1) {
        const double m1 = ratio;
        ratio = DIMGNRL::RowInForm(r.alternative + 1, m1, form) / m1;
    }
    XOVER2WAY::Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.d = std::log(ratio);
    in.d0 = in.lower = std::log(RowValue(2));
    in.upper = std::log(RowValue(3));
    in.sigma = RowValue(r.sd);
    XOVER2WAY::ReadSizes(form, in);
    in.parameterization = st.SelParameterization;
    return in;
}

double Evaluate() {
    return XOVER2WAY::PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("XOVER2WAYLOG.Setup", &Setup);
    SELLIST::RegisterProcedure("XOVER2WAYLOG.SetParList", &SetParList);
    SELLIST::RegisterProcedure("XOVER2WAYLOG.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("XOVER2WAYLOG.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("XOVER2WAYLOG.Evaluate", &Evaluate);
}

}  // namespace XOVER2WAYLOG
