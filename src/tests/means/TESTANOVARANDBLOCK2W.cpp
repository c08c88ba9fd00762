#include "tests/means/TESTANOVARANDBLOCK2W.h"

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV2W.h"

namespace TESTANOVARANDBLOCK2W {

int ContrastFlag = 0;
int AdditiveFlag = 0;
int TestedEffect = 0;
int EffectSizeOpt = 0;
int GridRows = 0;
int GridCols = 0;

namespace {
constexpr int kBlocks = 246;
}  // namespace

void ResetModuleState() {
    ContrastFlag = AdditiveFlag = TestedEffect = EffectSizeOpt = GridRows = GridCols = 0;
}

double ErrorDf(double a, double b, double r, int additiveFlag) {
    return additiveFlag == 1 ? a * b * r - r - a - b + 2 : (a * b - 1) * (r - 1);
}

void Setup() {
    TESTANOV2W::Setup();
}

void SetParList() {
    TESTANOV2W::ReadChoices(ContrastFlag, AdditiveFlag, TestedEffect, EffectSizeOpt);
    TESTANOV2W::ListTwoFactorRows(EffectSizeOpt, ContrastFlag, kBlocks);
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, ContrastFlag);
}

double Evaluate() {
    return TESTANOV2W::PowerTwoFactors(TestedEffect, EffectSizeOpt, ContrastFlag, &ErrorDf,
                                       AdditiveFlag);
}

bool ParFromTable(int& row) {
    return TESTANOV2W::EditCellMeans(row, EffectSizeOpt, TestedEffect, GridRows, GridCols,
                                     ContrastFlag);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(ContrastFlag);
}

float TableValue() {
    return TESTANOV2W::CellMeansEffectSD(EffectSizeOpt, TestedEffect, GridRows, GridCols,
                                         ContrastFlag);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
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
