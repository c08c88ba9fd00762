#include "tests/categorical/TESTCHI2INDEP.h"

#include <array>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"

namespace TESTCHI2INDEP {

int NoOfXCategories = 0;
int NoOfYCategories = 0;

namespace {

constexpr int kNoncentrality = 250, kXCategories = 334, kYCategories = 335, kSize = 85;

}  // namespace

void ResetModuleState() {
    NoOfXCategories = NoOfYCategories = 0;
}

double NoncentralChiSquarePower(double alpha, double df, double lambda) {
    const double c = PROBDIST::ChiSquareQuantile(1 - alpha, df);
    return 1 - PROBDIST::NoncentralChiSquareCdf(c, df, lambda);
}

double NoncentralityOfGrid(int rows, int cols) {
    std::array<double, GridTable::kMaxCells + 1> r{}, c{};
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const double p = GridTable::CellValue(i, j);
            r[i] += p;
            c[j] += p;
        }
    // A row or column of zeros has a margin of 0: its cells have no expected count and no
    // departure to measure, so they are left out rather than dividing 0 by 0.
    double sum = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const double e = r[i] * c[j];
            if (e <= 0) continue;
            const double d = GridTable::CellValue(i, j) - e;
            sum += d * d / e;
        }
    return sum;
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
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    g.ParId[2] = kNoncentrality;
    g.ParId[3] = kXCategories;
    g.ParId[4] = kYCategories;
    g.ParId[5] = kSize;
    g.LastParPos = 5;
}

double Evaluate() {
    using DIMGNRL::RowValue;
    const double lambda = RowValue(2) * RowValue(5);
    const double df = (RowValue(4) - 1) * (RowValue(3) - 1);
    return NoncentralChiSquarePower(RowValue(0), df, lambda) - RowValue(1);
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (row < 0 || row > g.LastParPos || !DIMGNRL::IsTableParId(g.ParId[row])) return false;
    if (DIMGNRL::CheckTableParAxis(kYCategories) || DIMGNRL::CheckTableParAxis(kXCategories))
        return false;
    const int cols = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kYCategories)));
    const int rows = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kXCategories)));
    if (rows < 2 || cols < 2) return false;
    NoOfXCategories = rows;
    NoOfYCategories = cols;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, rows, cols);
    std::string title = "Probability in Category (X, Y)";
    GridTable::ShowGrid(rows, cols, "", title, true, row);
    GridTable::StoreGridData(1, 4, rows, cols, "", title, true, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

float TableValue() {
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) return 0;
    return static_cast<float>(
        NoncentralityOfGrid(DIMGLOB.GridCells.Rows(), DIMGLOB.GridCells.Cols()));
}

bool CheckTable(int& /*row*/, int& /*column*/, SELLIST::GridCellArray& /*cells*/) {
    return GridTable::CheckTableProbabilities();
}

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2INDEP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.CheckTable", &CheckTable);
}

}  // namespace TESTCHI2INDEP
