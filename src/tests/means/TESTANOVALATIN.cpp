#include "tests/means/TESTANOVALATIN.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOVALATINREPL.h"

namespace TESTANOVALATIN {

namespace {

constexpr int kSquareSize = 244;

double ErrorDf(double k, double /*r*/) {
    return (k - 1) * (k - 2);
}

}  // namespace

void SetParList() {
    State& st = state();
    st.EffectOption = DIMGNRL::ShownGroupChoice(0);
    st.ContrastFlag = TESTANOV::ReadContrastFlag();
    TESTANOVALATINREPL::ListLatinRows(st.EffectOption, st.ContrastFlag, kSquareSize, false);
}

bool CheckInput() {
    return TESTANOVALATINREPL::CheckContrast(state().ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOVALATINREPL::SetBoundsCore(lo, hi, state().ContrastFlag, 1);
}

double Evaluate() {
    const State& st = state();
    return TESTANOVALATINREPL::PowerLatin(st.EffectOption, st.ContrastFlag, false, &ErrorDf);
}

bool ParFromTable(int& row) {
    State& st = state();
    // A square of size 2 has no error degrees of freedom: no grid.
    return TESTANOVALATINREPL::EditLatinMeans(row, kSquareSize, 3, st.ContrastFlag, st.GridLevels,
                                              st.GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    return TESTANOV::GridMeansSD(state().ContrastFlag);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVALATIN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVALATIN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVALATIN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVALATIN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVALATIN.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVALATIN.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVALATIN.TableValue", &TableValue);
}

}  // namespace TESTANOVALATIN
