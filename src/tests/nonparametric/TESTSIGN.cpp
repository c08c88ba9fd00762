#include "tests/nonparametric/TESTSIGN.h"

#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTSIGN {

namespace {

using DIMGNRL::RowValue;

constexpr int kContCorrBox = 1, kExactBox = 7;
constexpr int kProbPositive = 153, kSize = 85;
constexpr int kSizeRow = 3;

}  // namespace

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kContCorrBox, kExactBox});
    DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    State& st = state();
    DIMGNRL::ListRows({0, 1, kProbPositive, kSize});
    st.ContCorr = DIMGNRL::ShownCheckState(0);
    st.ExactCalc = DIMGNRL::ShownCheckState(1);
}

void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos == 2) CHECKSEARCH::ClipSearchHigh(lo, hi, 0.5);
}

Inputs ReadInputs() {
    const State& st = state();
    return {RowValue(2), RowValue(3), st.ContCorr == 1, st.ExactCalc == 1, POWEREQ::CurrentPlan()};
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double p = in.p, n = in.n;
    return {.d = (p - 0.5) * n,
            .b = std::sqrt(n / 4),
            .s = std::sqrt(n * p * (1 - p)),
            .m = in.continuityCorrection ? 0.5 : 0};
}

double PowerResidual(const Inputs& in) {
    if (in.exact) return TESTBIN::ExactPowerResidual(in.plan, in.n, 0.5, 0, in.p);
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    if (state().ExactCalc != 1 || DIMGLOB.CalcParPos != kSizeRow || DIMGLOB.IsGroupSeq)
        return false;
    const Inputs in = ReadInputs();
    hi = DIMGNRL::RowBounds(kSizeRow).max;
    offset = 0;
    scale = 1;
    return TESTBIN::ExactSizeRange(in.plan, 0.5, 0, in.p, lo, hi);
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    state().TableRow = row;
    // A run draws from the choice: it is offered where it gives the probability the row holds.
    if (double p = 0; DIMGNRL::TypedSimulationValue(kProbPositive, p))
        DISTRTABLE::OfferChoiceGiving(DISTRTABLE::ShiftProbability::Positive, p);
    DISTRTABLE::ChooseSymmetric(1);
    DISTRTABLE::HypothesisText();
    DISTRTABLE::AppendModelToTitle();
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

double TableValue() {
    double p = 0;
    DISTRTABLE::CalcSignParams(p);
    if (DIMGLOB.AbortFlag) return 0;
    return DIMGNRL::TableValuesText({0, 2}, {0, p}, state().TableRow);
}

void SimParams(double& p0, double& p1) {
    if (DIMGLOB.AbortFlag) return;
    p0 = 0.5;
    p1 = RowValue(2);
}

void SimTest(int& n1, int& /*n2*/, double& s1, double& /*s2*/, double& a, double& /*b*/,
             double& /*c*/, double& /*d*/, double& p) {
    const State& st = state();
    TESTBIN::SimChoices own;
    own.samples = 1;
    own.contCorr = st.ContCorr;
    own.exact = st.ExactCalc;
    p = TESTBIN::SimPValue(POWEREQ::CurrentPlan(), own, n1, 0, s1, 0, a, 0, 0, 0);
}

void Register() {
    SELLIST::RegisterProcedure("TESTSIGN.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSIGN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSIGN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTSIGN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTSIGN.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTSIGN.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTSIGN.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTSIGN.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSIGN.SimTest", &SimTest);
}

}  // namespace TESTSIGN
