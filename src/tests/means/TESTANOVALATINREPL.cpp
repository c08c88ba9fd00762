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

LatinDesign ReadLatinDesign(int contrastFlag, bool replicated) {
    LatinDesign x;
    const int sizeRow = TESTANOV::ReadEffectRows(x, ContrastEquivalence(contrastFlag));
    x.k = RowValue(sizeRow);
    if (replicated) x.r = RowValue(sizeRow + 1);
    return x;
}

double PowerLatin(const LatinDesign& x, int effectOption, int contrastFlag, double df2) {
    // r k observations of each treatment.
    return TESTANOV::PowerOfFactor(x, x.k, x.r * x.k, df2, effectOption, contrastFlag);
}

double PowerLatin(int effectOption, int contrastFlag, bool replicated,
                  double (*errorDf)(double k, double r)) {
    const LatinDesign x = ReadLatinDesign(contrastFlag, replicated);
    return PowerLatin(x, effectOption, contrastFlag, errorDf(x.k, x.r));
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
    State& st = state();
    st.EffectOption = DIMGNRL::ShownGroupChoice(0);
    st.ContrastFlag = TESTANOV::ReadContrastFlag();
    ListLatinRows(st.EffectOption, st.ContrastFlag, kSquareSize, true);
}

bool CheckInput() {
    return CheckContrast(state().ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    SetBoundsCore(lo, hi, state().ContrastFlag, 0);
}

double Evaluate() {
    State& st = state();
    const LatinDesign x = ReadLatinDesign(st.ContrastFlag, true);
    st.NoOfSquares = x.r;
    return PowerLatin(x, st.EffectOption, st.ContrastFlag, ErrorDf(x.k, x.r));
}

bool ParFromTable(int& row) {
    State& st = state();
    return EditLatinMeans(row, kSquareSize, 2, st.ContrastFlag, st.GridLevels, st.GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    return TESTANOV::GridMeansSD(state().ContrastFlag);
}

void Register() {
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
