#include "tests/means/TESTANOVALATIN.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOVALATINREPL.h"

namespace TESTANOVALATIN {

int EffectOption = 0;
int ContrastFlag = 0;
int GridLevels = 0;
int GridRows = 0;

namespace {

constexpr int kSquareSize = 244;

double ErrorDf(double k, double /*r*/) {
    return (k - 1) * (k - 2);
}

}  // namespace

void ResetModuleState() {
    EffectOption = ContrastFlag = GridLevels = GridRows = 0;
}

void SetParList() {
    EffectOption = DIMGNRL::ShownGroupChoice(0);
    ContrastFlag = TESTANOV::ReadContrastFlag();
    TESTANOVALATINREPL::ListLatinRows(EffectOption, ContrastFlag, kSquareSize, false);
}

bool CheckInput() {
    return TESTANOVALATINREPL::CheckContrast(ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOVALATINREPL::SetBoundsCore(lo, hi, ContrastFlag, 1);
}

double Evaluate() {
    return TESTANOVALATINREPL::PowerLatin(EffectOption, ContrastFlag, false, &ErrorDf);
}

bool ParFromTable(int& row) {
    // A square of size 2 has no error degrees of freedom: no grid.
    return TESTANOVALATINREPL::EditLatinMeans(row, kSquareSize, 3, ContrastFlag, GridLevels,
                                              GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(ContrastFlag);
}

float TableValue() {
    return TESTANOV::GridMeansSD(ContrastFlag);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
    SELLIST::RegisterProcedure("TESTANOVALATIN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVALATIN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVALATIN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVALATIN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVALATIN.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVALATIN.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVALATIN.TableValue", &TableValue);
}

}  // namespace TESTANOVALATIN
