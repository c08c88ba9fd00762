#include "tests/categorical/TESTCA.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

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

namespace {

// The most levels a grid of the groups holds.
constexpr size_t kMostLevels = GridTable::kMaxCells;

// A level as the decimal it was typed as: digits x 10^exponent, read from the shortest decimal
// that gives the level back (a grid keeps 0.3 as a single, which TypedValue gives back as 0.3).
struct TypedLevel {
    __int128 digits = 0;
    int exponent = 0;
};
TypedLevel DecimalOf(double level) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, level, std::chars_format::scientific);
    TypedLevel d;
    if (written.ec != std::errc()) return d;
    const std::string_view s(text, static_cast<size_t>(written.ptr - text));
    const size_t e = s.find('e');
    int places = 0;
    bool point = false;
    for (const char c : s.substr(0, e)) {
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            d.digits = d.digits * 10 + (c - '0');
            if (point) ++places;
        }
    }
    if (s.front() == '-') d.digits = -d.digits;
    int power = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), power);
    d.exponent = power - places;
    return d;
}

}  // namespace

double LevelSpacing(std::span<const double> levels) {
    const size_t n = levels.size();
    if (n < 2 || n > kMostLevels) return 0;
    // The gaps compared as the levels were typed, exactly: 0, 0.3, 0.6, 0.9 are equally spaced,
    // though 0.9 - 0.6 and 0.6 - 0.3 differ in their last bits as doubles and as singles. Each
    // level is a whole number of units of the finest decimal place any of them has. (A search
    // asks at every trial value: nothing here allocates.)
    std::array<TypedLevel, kMostLevels> typed;
    int finest = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(levels[i])) return 0;
        typed[i] = DecimalOf(levels[i]);
        if (typed[i].digits != 0) finest = std::min(finest, typed[i].exponent);
    }
    // (17 significant digits and 20 places more stay far within 128 bits.)
    constexpr int kMostPlaces = 20;
    std::array<__int128, kMostLevels> units;
    for (size_t i = 0; i < n; ++i) {
        __int128 u = typed[i].digits;
        if (u != 0) {
            if (typed[i].exponent - finest > kMostPlaces) return 0;
            for (int k = finest; k < typed[i].exponent; ++k) u *= 10;
        }
        units[i] = u;
    }
    std::sort(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n));
    const __int128 gap = units[1] - units[0];
    for (size_t i = 2; i < n; ++i)
        if (units[i] - units[i - 1] != gap) return 0;
    // The spacing as the typed levels give it, the double nearest the decimal: 0.3 - 0.2 is 0.1.
    // Its digits are written from the last, then its exponent.
    std::array<char, 64> text;
    char* end = text.data() + 40;
    char* first = end;
    for (__int128 g = gap; g != 0 || first == end; g /= 10)
        *--first = static_cast<char>('0' + static_cast<int>(g % 10));
    *end++ = 'e';
    end = std::to_chars(end, text.data() + text.size(), finest).ptr;
    double spacing = 0;
    std::from_chars(first, end, spacing);
    return spacing;
}

double StoredLevelSpacing() {
    const DimGlob& g = DIMGLOB;
    // A grid the working copy holds without the analysis claiming it (TableDerived) is what an
    // earlier analysis of the test left: the record does not keep it.
    if (!g.TableDerived || g.NoOfDataTables < 1 || g.DataTestNo != kTrendTest ||
        g.DataMat4.Rows() < 2)
        return 0;
    std::array<double, kMostLevels> levels;
    size_t n = 0;
    for (int c = 1; c <= g.DataMat4.Cols(); ++c) {
        if (DIMGNRL::IsNoSolution(g.DataMat4(2, c))) continue;
        if (n == levels.size()) return 0;  // no grid of the test
        levels[n++] = GridTable::TypedValue(g.DataMat4, 2, c);
    }
    return LevelSpacing(std::span<const double>(levels.data(), n));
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
    // The average proportion: the null variance pbar (1 - pbar) is largest at 0.5, where the power
    // has its valley, and a power is reached at a proportion and at its image.
    if (DIMGLOB.CalcParPos == 3) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    if (DIMGLOB.CalcParPos == 6) CHECKSEARCH::PinSearchToGridCount(lo, hi, 6);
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

double TableValue() {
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
