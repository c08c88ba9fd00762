#include "tests/categorical/TESTCA.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTCA {

namespace {

constexpr int kTrendTest = 24;
constexpr int kTrend = 311, kAverage = 312, kLevelVariance = 314, kVarianceTerm = 313, kGroups = 17,
              kTotal = 320;
const char* const kRowText = "Proportion,Group Level,Fract.of Sample,";

}  // namespace

double LevelSpacing(std::vector<double> levels) {
    if (levels.size() < 2) return 0;
    std::sort(levels.begin(), levels.end());
    // Gaps compared as the levels were typed, in single precision.
    const float spacing = static_cast<float>(levels[1]) - static_cast<float>(levels[0]);
    for (size_t i = 2; i < levels.size(); ++i)
        if (static_cast<float>(levels[i]) - static_cast<float>(levels[i - 1]) != spacing) return 0;
    // The spacing as typed levels give it: 0.3 - 0.2 is 0.1, where the singles' difference is
    // 0.10000000894.
    return DIMGNRL::TypedDecimal(static_cast<float>(levels[1] - levels[0]));
}

double StoredLevelSpacing() {
    const DimGlob& g = DIMGLOB;
    if (g.NoOfDataTables < 1 || g.DataTestNo != kTrendTest || g.DataMat4.Rows() < 2) return 0;
    std::vector<double> levels;
    for (int c = 1; c <= g.DataMat4.Cols(); ++c) {
        if (!DIMGNRL::IsNoSolution(g.DataMat4(2, c)))
            levels.push_back(GridTable::TypedValue(g.DataMat4, 2, c));
    }
    return LevelSpacing(levels);
}

Design GroupSums(const std::vector<Group>& groups) {
    Design d{0, 0, 0, 0};
    double xbar = 0;
    for (const Group& g : groups) {
        d.pbar += g.f * g.p;
        xbar += g.f * g.x;
    }
    for (const Group& g : groups) {
        const double dx = g.x - xbar;
        d.T += g.f * g.p * dx;
        d.VL += g.f * dx * dx;
        d.VT += g.f * g.p * (1 - g.p) * dx * dx;
    }
    return d;
}

double TrendStatistic(const std::vector<double>& x, const std::vector<double>& n,
                      const std::vector<double>& L, double spacing) {
    double N = 0, T = 0, sumNL = 0;
    for (size_t g = 0; g < x.size(); ++g) {
        N += n[g];
        T += x[g];
        sumNL += n[g] * L[g];
    }
    if (N <= 0) return 0;
    const double pbar = T / N, xbar = sumNL / N;
    double U = -T * xbar, spread = 0;
    for (size_t g = 0; g < x.size(); ++g) {
        U += x[g] * L[g];
        spread += n[g] * (L[g] - xbar) * (L[g] - xbar);
    }
    const double V = pbar * (1 - pbar) * spread;
    if (V <= 0) return 0;
    const double c = spacing / 2;
    U = U < 0 ? std::min(U + c, 0.0) : std::max(U - c, 0.0);
    return U / std::sqrt(V);
}

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

void SetParList() {
    DIMGNRL::ListRows({0, 1, kTrend, kAverage, kLevelVariance, kVarianceTerm, kGroups, kTotal});
}

void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos == 2) CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
    if (DIMGLOB.CalcParPos == 6) CHECKSEARCH::PinSearchToValue(lo, hi, 6);
}

POWEREQ::NormalStatistic TrendNormalStatistic(double d, double pbar, double S0, double S1, double N,
                                              double spacing) {
    POWEREQ::NormalStatistic z;
    z.d = d;
    z.b = std::sqrt(pbar * (1 - pbar) * S0 / N);
    z.s = std::sqrt(S1 / N);
    z.m = spacing / 2 / N;
    return z;
}

double Evaluate() {
    using DIMGNRL::RowValue;
    return POWEREQ::PowerResidualNormal(
        POWEREQ::CurrentPlan(),
        TrendNormalStatistic(RowValue(2), RowValue(3), RowValue(4), RowValue(5), RowValue(7),
                             StoredLevelSpacing()));
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kGroups)) return false;
    st.GridRow = row;
    st.NoOfGroups = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kGroups)));
    if (st.NoOfGroups < 2) return false;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, 3, st.NoOfGroups);
    std::string title = "Groups";
    GridTable::ShowGrid(3, st.NoOfGroups, kRowText, title, false, row);
    GridTable::StoreGridData(1, 4, 3, st.NoOfGroups, kRowText, title, false, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

float TableValue() {
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckRowSum(3, 1.0f)) return 0;
    const int G = DIMGLOB.GridCells.Cols();
    std::vector<Group> groups(static_cast<size_t>(G));
    for (int c = 1; c <= G; ++c)
        groups[static_cast<size_t>(c - 1)] = {GridTable::TypedCellValue(1, c),
                                              GridTable::TypedCellValue(2, c),
                                              GridTable::TypedCellValue(3, c)};
    const Design d = GroupSums(groups);
    return DIMGNRL::TableValuesText({0, 2, 3, 4, 5}, {0, d.T, d.pbar, d.VL, d.VT}, state().GridRow);
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray& /*cells*/) {
    if (row != 1 && row != 3) return true;
    if (!GridTable::CheckCellProportion(row, column)) return false;
    return row == 1 || GridTable::FillRowRemainder(3, 1.0f);
}

void SimParams(std::vector<double>& p0, std::vector<double>& p1) {
    State& st = state();
    const int G = static_cast<int>(std::lround(DIMGNRL::RowValue(6)));
    if (!TESTCHI2INDEP::StoredGridFits(3, G, 6)) return;
    st.NoOfGroups = G;
    const numerics::MatrixSng& grid = DIMGLOB.DataMat4;
    const auto size = static_cast<size_t>(G) + 1;
    for (auto* v : {&p0, &p1, &st.GroupLevel, &st.GroupFraction}) v->assign(size, 0.0);
    for (int c = 1; c <= G; ++c) {
        p1[c] = GridTable::TypedValue(grid, 1, c);
        p0[c] = GridTable::TypedValue(grid, 1, 1);
        st.GroupLevel[c] = GridTable::TypedValue(grid, 2, c);
        st.GroupFraction[c] = GridTable::TypedValue(grid, 3, c);
    }
    st.Levels.assign(st.GroupLevel.begin() + 1, st.GroupLevel.end());
    st.SimSpacing = LevelSpacing(st.Levels);
}

void AddStage(int m, int G, std::span<const double> p, std::span<const double> fraction,
              std::span<double> successes, std::span<double> sizes) {
    G = std::min(G, static_cast<int>(std::min(successes.size(), sizes.size())));
    for (int g = 1; m >= 1 && g <= G; ++g) {
        const int n = DIMGNRL::RoundToInt(m * fraction[static_cast<size_t>(g)]);
        if (n < 1) continue;
        successes[static_cast<size_t>(g - 1)] += TESTBIN::Successes(n, p[static_cast<size_t>(g)]);
        sizes[static_cast<size_t>(g - 1)] += n;
    }
}

void SimTest(int& m, std::vector<double>& p, double& z, int& callNo) {
    State& s = state();
    const int G = std::min({static_cast<int>(p.size()), static_cast<int>(s.GroupFraction.size()),
                            static_cast<int>(s.Levels.size()) + 1}) -
                  1;
    if (G < 1) return;
    if (callNo == 1) {
        s.Successes.assign(static_cast<size_t>(G), 0.0);
        s.Sizes.assign(static_cast<size_t>(G), 0.0);
    }
    AddStage(m, G, p, s.GroupFraction, s.Successes, s.Sizes);
    if (s.Sizes.size() != s.Levels.size()) return;
    z = TrendStatistic(s.Successes, s.Sizes, s.Levels, s.SimSpacing);
}

void Register() {
    SELLIST::RegisterProcedure("TESTCA.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCA.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCA.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCA.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCA.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCA.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCA.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTCA.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTCA.SimTest", &SimTest);
}

}  // namespace TESTCA
