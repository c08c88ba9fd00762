#include "tests/means/XOVERLOG.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "tests/means/XOVER.h"

namespace XOVERLOG {

namespace {

// clang-format off
constexpr int kLeftLimit    = 29;
constexpr int kRightLimit   = 30;
constexpr int kMedianProduct = 290;
constexpr int kLogSd        = 155;
// clang-format on

}  // namespace

void SetParList() {
    State& st = state();
    // The additive list fixes the positions; the ratio-scale identifiers take their places.
    XOVER::SetParList();
    st.ChkCarryover = XOVER::state().ChkCarryover;
    st.ChkLinComb = XOVER::state().ChkLinComb;
    auto& id = DIMGLOB.ParId;
    if (st.ChkLinComb != 0 && DIMGNRL::IsEquivalence()) {
        id[2] = kLeftLimit;
        id[3] = kRightLimit;
        id[4] = kMedianProduct;
        id[5] = kLogSd;
        return;
    }
    if (st.ChkLinComb != 0) id[2] = kMedianProduct;
    id[3] = kLogSd;
}

void SetBounds(double& lo, double& hi) {
    XOVER::SetBoundsShared(lo, hi, state().ChkLinComb, 1);
}

double Evaluate() {
    const State& st = state();
    return XOVER::EvaluateShared(1, st.ChkLinComb, st.ChkCarryover);
}

bool ParFromTable(int& row) {
    return XOVER::ParFromTableShared(row, 1, state().ChkLinComb);
}

double TableValue() {
    const State& st = state();
    return XOVER::DesignVariance(1, st.ChkLinComb, st.ChkCarryover);
}

void Register() {
    // Set-up, options and the design check are the additive model's.
    SELLIST::RegisterProcedure("XOVERLOG.Setup", &XOVER::Setup);
    SELLIST::RegisterProcedure("XOVERLOG.CheckInput", &XOVER::CheckInput);
    SELLIST::RegisterProcedure("XOVERLOG.SetParList", &SetParList);
    SELLIST::RegisterProcedure("XOVERLOG.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("XOVERLOG.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("XOVERLOG.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("XOVERLOG.TableValue", &TableValue);
}

}  // namespace XOVERLOG
