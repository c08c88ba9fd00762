#include "tests/means/TESTANOVARANDBLOCK2W.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV2W.h"

namespace TESTANOVARANDBLOCK2W {

namespace {
constexpr int kBlocks = 246;
}  // namespace

double ErrorDf(double a, double b, double r, int additiveFlag) {
    return additiveFlag == 1 ? a * b * r - r - a - b + 2 : (a * b - 1) * (r - 1);
}

void Setup() {
    TESTANOV2W::Setup();
}

void SetParList() {
    State& st = state();
    TESTANOV2W::ReadChoices(st);
    TESTANOV2W::ListTwoFactorRows(st.EffectSizeOpt, st.ContrastFlag, kBlocks);
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(state().ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, state().ContrastFlag);
}

double Evaluate() {
    const State& st = state();
    return TESTANOV2W::PowerTwoFactors(st.TestedEffect, st.EffectSizeOpt, st.ContrastFlag, &ErrorDf,
                                       st.AdditiveFlag);
}

bool ParFromTable(int& row) {
    State& st = state();
    return TESTANOV2W::EditCellMeans(row, st.EffectSizeOpt, st.TestedEffect, st.GridRows,
                                     st.GridCols, st.ContrastFlag);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    const State& st = state();
    return TESTANOV2W::CellMeansEffectSD(st.EffectSizeOpt, st.TestedEffect, st.GridRows,
                                         st.GridCols, st.ContrastFlag);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK2W.TableValue", &TableValue);
}

}  // namespace TESTANOVARANDBLOCK2W
