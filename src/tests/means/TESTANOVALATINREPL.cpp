#include "tests/means/TESTANOVALATINREPL.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOVARANDBLOCK.h"

namespace TESTANOVALATINREPL {

int EffectOption = 0;
int ContrastFlag = 0;
int GridLevels = 0;
int GridRows = 0;
double NoOfSquares = 0;

namespace {

constexpr int kSquareSize = 270;
constexpr int kSquares = 245;

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// Two one-sided tests of a contrast list the equivalence rows.
bool ContrastEquivalence(int contrastFlag) {
    return IsEquivalence() && contrastFlag == 1;
}

}  // namespace

void ResetModuleState() {
    EffectOption = ContrastFlag = GridLevels = GridRows = 0;
    NoOfSquares = 0;
}

// ---------------------------------------------------------------------------------------------
// Shared by the Latin squares

bool CheckContrast(int contrastFlag) {
    return TESTANOV::CheckContrastLimits(contrastFlag);
}

void SetBoundsCore(double& lo, double& hi, int contrastFlag, int sizeFloor) {
    const int open = DIMGLOB.CalcParPos;
    const int sizeRow = ContrastEquivalence(contrastFlag) ? 6 : 4;
    // A single square of size 2 has no error degrees of freedom.
    if (open == sizeRow && sizeFloor == 1) lo = std::max(lo, 3.0);
    TESTANOV::ContrastSearchBounds(lo, hi, contrastFlag);
}

double ErrorDf(double k, double r) {
    return (k * r - 2) * (k - 1);
}

double PowerLatin(int effectOption, int contrastFlag, bool replicated,
                  double (*errorDf)(double k, double r)) {
    const bool equivalence = ContrastEquivalence(contrastFlag);
    const int sizeRow = equivalence ? 6 : 4;
    const double k = RowValue(sizeRow);
    const double r = replicated ? RowValue(sizeRow + 1) : 1;
    const double df2 = errorDf(k, r);
    const double perLevel = r * k;  // observations of each treatment
    if (equivalence) {
        const double L = RowValue(2), R = RowValue(3), d = RowValue(4), s = RowValue(5);
        return POWEREQ::PowerResidualT(0, s / std::sqrt(perLevel), d - L, R - d, df2);
    }
    const double d = RowValue(2), s = RowValue(3);
    if (contrastFlag != 0) return POWEREQ::PowerResidualT(d, s / std::sqrt(perLevel), 0, 0, df2);
    const double lambda =
        TESTANOV::FactorNoncentrality(effectOption, (d / s) * (d / s), k, perLevel);
    return POWEREQ::PowerResidualNoncentralF(lambda, k - 1, df2);
}

void ListLatinRows(int effectOption, int contrastFlag, int sizeId, bool replicated) {
    std::vector<int> rows;
    if (ContrastEquivalence(contrastFlag)) {
        rows = {0, 1, 6, 7, 247, 2, sizeId};
    } else {
        rows = {0, 1, TESTANOV::EffectParId(effectOption, contrastFlag), 2, sizeId};
    }
    if (replicated) rows.push_back(kSquares);
    DIMGNRL::ListRows(rows);
}

bool EditLatinMeans(int row, int sizeId, int minLevels, int contrastFlag, int& gridLevels,
                    int& gridRows) {
    if (!TESTANOV::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(sizeId)) return false;
    gridLevels = platform::CInt(DIMGNRL::GetParValueById(sizeId));
    if (gridLevels < minLevels) return false;
    return TESTANOV::OpenMeansGrid(row, gridLevels, "Factor Level", contrastFlag, gridRows);
}

// ---------------------------------------------------------------------------------------------
// Role procedures of test 7

void Setup() {
    TESTANOVARANDBLOCK::Setup();
    DIMGLOB.NoOfChecks = 1;  // only "Analyse &Contrast"
}

void SetParList() {
    EffectOption = DIMGNRL::ShownGroupChoice(0);
    ContrastFlag = TESTANOV::ReadContrastFlag();
    ListLatinRows(EffectOption, ContrastFlag, kSquareSize, true);
}

bool CheckInput() {
    return CheckContrast(ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    SetBoundsCore(lo, hi, ContrastFlag, 0);
}

double Evaluate() {
    NoOfSquares = RowValue(ContrastEquivalence(ContrastFlag) ? 7 : 5);
    return PowerLatin(EffectOption, ContrastFlag, true, &ErrorDf);
}

bool ParFromTable(int& row) {
    return EditLatinMeans(row, kSquareSize, 2, ContrastFlag, GridLevels, GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(ContrastFlag);
}

float TableValue() {
    return TESTANOV::GridMeansSD(ContrastFlag);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVALATINREPL.TableValue", &TableValue);
}

}  // namespace TESTANOVALATINREPL
