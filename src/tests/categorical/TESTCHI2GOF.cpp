#include "tests/categorical/TESTCHI2GOF.h"

#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "tests/categorical/TESTCHI2INDEP.h"

namespace TESTCHI2GOF {

int IsContinuous = 0;
int NoOfCells = 0;
int GridRowCount = 0;
int GridRow = 0;

namespace {

constexpr int kNoncentrality = 250, kCategories = 201, kIntervals = 316, kSize = 85;
constexpr double kSmallestProportion = 0.00001;

double AtLeastSmallest(double p0) {
    return p0 == 0 ? kSmallestProportion : p0;
}

}  // namespace

void ResetModuleState() {
    IsContinuous = NoOfCells = GridRowCount = GridRow = 0;
}

double Noncentrality(const std::vector<double>& p0, const std::vector<double>& p1) {
    double e = 0;
    for (size_t i = 0; i < p0.size(); ++i) {
        const double q = AtLeastSmallest(p0[i]);
        e += (p1[i] - q) * (p1[i] - q) / q;
    }
    return e;
}

double PearsonStatistic(const std::vector<double>& counts, double n,
                        const std::vector<double>& p0) {
    if (n <= 0) return 0;
    double X = 0;
    for (size_t i = 0; i < p0.size(); ++i) {
        const double q = AtLeastSmallest(p0[i]);
        const double d = counts[i] / n - q;
        X += d * d / q;
    }
    return n * X;
}

double PearsonPValue(const std::vector<double>& counts, double n, const std::vector<double>& p0) {
    const double df = static_cast<double>(p0.size()) - 1;
    return 1 - PROBDIST::ChiSquareCdf(PearsonStatistic(counts, n, p0), df);
}

void SetupCommon() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

void SetupDiscrete() {
    SetupCommon();
    IsContinuous = 0;
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    g.ParId[2] = kNoncentrality;
    g.ParId[3] = IsContinuous == 1 ? kIntervals : kCategories;
    g.ParId[4] = kSize;
    g.LastParPos = 4;
    g.TableDerived = false;
}

bool CheckInput() {
    return true;
}

double Evaluate() {
    using DIMGNRL::RowValue;
    const double lambda = RowValue(2) * RowValue(4);
    return TESTCHI2INDEP::NoncentralChiSquarePower(RowValue(0), RowValue(3) - 1, lambda) -
           RowValue(1);
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (row < 0 || row > g.LastParPos || !DIMGNRL::IsTableParId(g.ParId[row])) return false;
    if (DIMGNRL::CheckTableParAxis(g.ParId[3])) return false;
    GridRow = row;
    if (IsContinuous == 1) return false;  // the intervals of two distributions come with them
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    GridRowCount = 2;
    if (C < 2) return false;
    NoOfCells = C;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, 2, C);
    const std::string rowText = "H0: Proportion,H1: Proportion";
    std::string title = "Categories";
    GridTable::ShowGrid(2, C, rowText, title, false, row);
    GridTable::StoreGridData(1, 4, 2, C, rowText, title, false, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

float TableValue() {
    if (!GridTable::CheckNoEmptyCell()) return 0;
    if (IsContinuous == 0 && !GridTable::CheckAllRowsSumOne()) return 0;
    const int r = IsContinuous == 1 ? 2 : 1;
    const int C = DIMGLOB.GridCells.Cols();
    std::vector<double> p0(static_cast<size_t>(C)), p1(static_cast<size_t>(C));
    for (int i = 1; i <= C; ++i) {
        p0[static_cast<size_t>(i - 1)] = GridTable::CellValue(r, i);
        p1[static_cast<size_t>(i - 1)] = GridTable::CellValue(r + 1, i);
    }
    return static_cast<float>(Noncentrality(p0, p1));
}

bool CheckTable(int& row, int& /*column*/, SELLIST::GridCellArray& /*cells*/) {
    if (!GridTable::CheckRowProportions()) return false;
    return GridTable::FillRowRemainder(row, 1.0f);
}

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetupDiscrete", &SetupDiscrete);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2GOF.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCHI2GOF.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2GOF.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCHI2GOF.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCHI2GOF.CheckTable", &CheckTable);
}

}  // namespace TESTCHI2GOF
