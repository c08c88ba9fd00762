#include "tests/categorical/TESTSTUMAX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "tests/categorical/TESTCHI2INDEP.h"

namespace TESTSTUMAX {

namespace {

constexpr int kEffect = 250, kCategories = 201, kPairs = 85;

template <class Count>
double Symmetry(const Count* counts, int C) {
    double X = 0;
    for (int i = 1; i <= C; ++i)
        for (int j = i + 1; j <= C; ++j) {
            const double a = counts[(i - 1) * C + j], b = counts[(j - 1) * C + i];
            if (a + b > 0) X += (a - b) * (a - b) / (a + b);
        }
    return X;
}

double PValue(double X, int C) {
    if (C < 2) return 1;
    return 1 - PROBDIST::ChiSquareCdf(X, C * (C - 1) / 2.0);
}

}  // namespace

double EffectOfGrid(int C) {
    double S = 0;
    for (int i = 1; i <= C; ++i)
        for (int j = i + 1; j <= C; ++j) {
            const double a = GridTable::TypedCellValue(i, j), b = GridTable::TypedCellValue(j, i);
            if (a + b > 0) S += (a - b) * (a - b) / (a + b);
        }
    return std::sqrt(S);
}

double SymmetryStatistic(const std::vector<double>& counts, int C) {
    return Symmetry(counts.data(), C);
}

double SymmetryPValue(const std::vector<double>& counts, int C) {
    return PValue(SymmetryStatistic(counts, C), C);
}

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

void SetParList() {
    DIMGNRL::ListRows({0, 1, kEffect, kCategories, kPairs});
}

double SymmetryPower(double alpha, double w, double C, double n) {
    return TESTCHI2INDEP::NoncentralChiSquarePower(alpha, (C - 1) * C / 2, w * n * w);
}

double Evaluate() {
    using DIMGNRL::RowValue;
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    return SymmetryPower(plan.alpha, RowValue(2), RowValue(3), RowValue(4)) - plan.power;
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kCategories)) return false;
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    if (C < 2) return false;
    state().NoOfCategories = C;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, C, C);
    std::string title = "Probability in Category (X, Y)";
    GridTable::ShowGrid(C, C, "", title, true, row);
    GridTable::StoreGridData(1, 4, C, C, "", title, true, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValue() {
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) return 0;
    return EffectOfGrid(DIMGLOB.GridCells.Rows());
}

void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& /*a*/, double& /*b*/) {
    const int C = static_cast<int>(std::lround(DIMGNRL::RowValue(3)));
    if (!TESTCHI2INDEP::StoredGridFits(C, C, 3)) return;
    const numerics::MatrixSng& grid = DIMGLOB.DataMat4;
    h0Cells.Redim(C * C, 1);
    h1Cells.Redim(C * C, 1);
    for (int i = 1; i <= C; ++i)
        for (int j = 1; j <= C; ++j) {
            const int k = (i - 1) * C + j;
            h1Cells(k, 1) = GridTable::TypedValue(grid, i, j);
            h0Cells(k, 1) =
                (GridTable::TypedValue(grid, i, j) + GridTable::TypedValue(grid, j, i)) / 2;
        }
}

void SimDraw(int& m, numerics::Matrix& cells, std::vector<int>& counts) {
    const int K = std::min(cells.Rows(), static_cast<int>(counts.size()) - 1);
    TESTCHI2INDEP::DrawCategories(m, &cells(0, 1), K, counts.data());
}

void SimTest(std::vector<int>& counts, numerics::Matrix& h0Cells, double& /*a*/, double& /*b*/,
             double& p) {
    const int C = static_cast<int>(std::lround(std::sqrt(std::max(h0Cells.Rows(), 0))));
    if (static_cast<int>(counts.size()) <= C * C) {
        p = 1;
        return;
    }
    p = PValue(Symmetry(counts.data(), C), C);
}

void Register() {
    SELLIST::RegisterProcedure("TESTSTUMAX.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSTUMAX.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSTUMAX.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTSTUMAX.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTSTUMAX.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTSTUMAX.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSTUMAX.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSTUMAX.SimTest", &SimTest);
}

}  // namespace TESTSTUMAX
