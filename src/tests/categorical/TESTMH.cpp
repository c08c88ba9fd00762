/*
 * Computes power for, and simulates, a comparison of two proportions across strata. For power, a
 * grid of four rows by strata is checked and TableValue condenses it into a difference and two
 * variances, from which Evaluate builds a normal statistic. For simulation, SimParams unpacks the
 * stored grid into vectors per stratum, and SimTest adds counts stage by stage and recomputes z
 * from the totals. Both paths share the two check boxes read by SetParList, so the second grid row
 * means the same in each.
 */
#include "tests/categorical/TESTMH.h"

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
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTMH {

namespace {

constexpr int kContCorrBox = 1, kOddsRatioBox = 23;
constexpr int kDifference = 307, kVarianceH0 = 308, kVarianceH1 = 309, kStrata = 310, kTotal = 320;

}  // namespace

// Multiplies the odds of p1 by the ratio and turns them back into a proportion: 0.2 with ratio 2
// has odds 0.25, then 0.5, giving 1/3. A p1 of 0 or 1 is returned unchanged, since at 1 the odds
// would divide by zero.
double ProportionFromOddsRatio(double p1, double oddsRatio) {
    if (p1 <= 0 || p1 >= 1) return p1;
    const double o = oddsRatio * p1 / (1 - p1);
    return o / (1 + o);
}

Sums StratumSums(const std::vector<Stratum>& strata) {
    Sums s{0, 0, 0};
    for (const Stratum& t : strata) {
        const double q = 1 / (t.r + 1);  // the share of group 1 in the stratum
        const double w = q * t.f * (1 - q);
        const double pbar = (1 - q) * t.p2 + q * t.p1;
        s.D += w * (t.p2 - t.p1);
        s.S0 += w * pbar * (1 - pbar);
        // The shares are crossed here, unlike in pbar, because the variance of a group's
        // proportion is divided by that group's own share. One stratum with f = 1, r = 1, p1 = 0.2
        // and p2 = 0.4 has w = 0.25 and gives D = 0.05, S0 = 0.0525 and S1 = 0.05.
        s.S1 += ((1 - q) * t.p1 * (1 - t.p1) + q * t.p2 * (1 - t.p2)) * w;
    }
    return s;
}

double MHStatistic(const std::vector<StratumCounts>& strata, bool continuity) {
    double U = 0, V = 0;
    for (const StratumCounts& s : strata) {
        const double N = s.n1 + s.n2;
        // The variance below divides by N - 1, so a stratum of one observation or none is left
        // out.
        if (N <= 1) continue;
        const double T = s.x1 + s.x2;
        U += s.x1 - s.n1 * T / N;
        V += s.n1 * s.n2 * T * (N - T) / (N * N * (N - 1));
    }
    // V is 0 when no stratum has both groups and both outcomes; there is nothing to compare then.
    if (V <= 0) return 0;
    // The correction moves U towards 0, never past it, whatever the tail tested.
    if (continuity) U = U < 0 ? std::min(U + 0.5, 0.0) : std::max(U - 0.5, 0.0);
    // The sign is turned so that z is positive when group 2 has more successes, as D is in
    // StratumSums. With 2 of 10 against 6 of 10, U = -2 and V = 1.263, so z is 1.78, or 1.33 with
    // the correction.
    return -U / std::sqrt(V);
}

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({kContCorrBox, kOddsRatioBox});
}

void SetParList() {
    State& st = state();
    // The index is the place of the box in the list given to ShowChecks in Setup, not its number;
    // both orders must change together.
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    st.ChkOddsRatio = DIMGNRL::ShownCheckState(1);
    DIMGNRL::ListRows({0, 1, kDifference, kVarianceH0, kVarianceH1, kStrata, kTotal});
}

bool CheckInput() {
    return CHECKSEARCH::CheckParLimits(5, 6);
}

void SetBounds(double& lo, double& hi) {
    switch (DIMGLOB.CalcParPos) {
        case 2:
            CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
            break;
        case 5:
            // Evaluate does not read the number of strata, so no search over it could change the
            // power.
            CHECKSEARCH::PinSearchToValue(lo, hi, 5);
            break;
        case 6:
            lo = DIMGNRL::RowValue(5);
            break;
        default:
            break;
    }
}

POWEREQ::NormalStatistic MHNormalStatistic(double d, double V0, double V1, double N,
                                           bool continuity) {
    POWEREQ::NormalStatistic z;
    z.d = d;
    z.b = std::sqrt(V0 / N);
    z.s = std::sqrt(V1 / N);
    // D is on the scale of U / N, so the correction of 0.5 on U becomes 0.5 / N: 0.005 for N =
    // 100.
    z.m = continuity ? 0.5 / N : 0;
    return z;
}

double Evaluate() {
    using DIMGNRL::RowValue;
    return POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(),
                                        MHNormalStatistic(RowValue(2), RowValue(3), RowValue(4),
                                                          RowValue(6), state().ChkContCorr == 1));
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kStrata)) return false;
    st.GridRow = row;
    st.NoOfStrata = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kStrata)));
    const std::string rowText = std::string("H1: Proportion 1,H1: ") +
                                (st.ChkOddsRatio == 1 ? "OddsRatio" : "Proportion 2") +
                                ",Stratum/Tot.Size,Sample2/Sample1";
    if (st.NoOfStrata < 2) return false;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, 4, st.NoOfStrata);
    std::string title = "Stratum No";
    GridTable::ShowGrid(4, st.NoOfStrata, rowText, title, false, row);
    GridTable::StoreGridData(1, 4, 4, st.NoOfStrata, rowText, title, false, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell()) return 0;
    const int K = DIMGLOB.GridCells.Cols();
    // Every cell as its own check would judge it, then the shares.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= K; ++c) {
            int row = r, col = c;
            if (!CheckTable(row, col, DIMGLOB.GridCells)) return 0;
        }
    if (!GridTable::CheckRowSum(3, 1.0f)) return 0;
    std::vector<Stratum> strata(static_cast<size_t>(K));
    for (int c = 1; c <= K; ++c) {
        Stratum& s = strata[static_cast<size_t>(c - 1)];
        s.p1 = GridTable::TypedCellValue(1, c);
        const double second = GridTable::TypedCellValue(2, c);
        s.p2 = st.ChkOddsRatio == 1 ? ProportionFromOddsRatio(s.p1, second) : second;
        s.f = GridTable::TypedCellValue(3, c);
        s.r = GridTable::TypedCellValue(4, c);
    }
    const Sums sums = StratumSums(strata);
    // The sums land in rows 2, 3 and 4, where Evaluate reads them.
    return DIMGNRL::TableValuesText({0, 2, 3, 4}, {0, sums.D, sums.S0, sums.S1}, st.GridRow);
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray& /*cells*/) {
    switch (row) {
        case 1:
            return GridTable::CheckCellProportion(row, column);
        case 2:
            // An odds ratio may exceed 1, so the proportion check applies only without that box.
            return state().ChkOddsRatio == 1 || GridTable::CheckCellProportion(row, column);
        case 3:
            if (!GridTable::CheckCellProportion(row, column)) return false;
            return GridTable::FillRowRemainder(3, 1.0f);
        case 4:
            return GridTable::CheckCellRatio(row, column);
        default:
            return true;
    }
}

void SimParams(std::vector<double>& p0, std::vector<double>& p1, std::vector<double>& p2) {
    State& st = state();
    const int K = static_cast<int>(std::lround(DIMGNRL::RowValue(5)));
    // When the stored grid does not fit, the caller's vectors stay as they were.
    if (!TESTCHI2INDEP::StoredGridFits(4, K, 5)) return;
    st.NoOfStrata = K;
    const numerics::MatrixSng& grid = DIMGLOB.DataMat4;
    const auto size = static_cast<size_t>(K) + 1;
    for (auto* v : {&p0, &p1, &p2, &st.StratumFraction, &st.SizeRatio}) v->assign(size, 0.0);
    for (int s = 1; s <= K; ++s) {
        p1[s] = GridTable::TypedValue(grid, 1, s);
        const double second = GridTable::TypedValue(grid, 2, s);
        p2[s] = st.ChkOddsRatio == 1 ? ProportionFromOddsRatio(p1[s], second) : second;
        // The H0 proportion is that of group 1, not the pooled one StratumSums uses.
        p0[s] = p1[s];
        st.StratumFraction[s] = GridTable::TypedValue(grid, 3, s);
        st.SizeRatio[s] = GridTable::TypedValue(grid, 4, s);
    }
}

void AddStage(int m, int K, const StageDesign& d, std::span<StratumCounts> counts) {
    K = std::min(K, static_cast<int>(counts.size()) - 1);
    for (int s = 1; m >= 1 && s <= K; ++s) {
        const auto i = static_cast<size_t>(s);
        const double ms = std::nearbyint(m * d.fraction[i]);
        const double n1 = std::nearbyint(ms / (d.ratio[i] + 1));
        // Taking the rest instead of rounding again keeps the stratum total: m = 50, fraction 0.3
        // and ratio 1 give ms = 15, n1 = 8 and n2 = 7.
        const double n2 = ms - n1;
        StratumCounts& c = counts[i];
        if (n1 > 0) {
            c.x1 += TESTBIN::Successes(static_cast<int>(n1), d.pa[i]);
            c.n1 += n1;
        }
        if (n2 > 0) {
            c.x2 += TESTBIN::Successes(static_cast<int>(n2), d.pb[i]);
            c.n2 += n2;
        }
    }
}

void SimTest(int& m, std::vector<double>& pa, std::vector<double>& pb, double& z, int& callNo) {
    State& st = state();
    const int K = std::min({static_cast<int>(pa.size()), static_cast<int>(pb.size()),
                            static_cast<int>(st.StratumFraction.size()),
                            static_cast<int>(st.SizeRatio.size())}) -
                  1;
    if (K < 1) return;
    // The first call of a study clears the counts; later calls add to them, so z covers all stages
    // so far.
    if (callNo == 1) st.SimCounts.assign(static_cast<size_t>(K) + 1, StratumCounts{0, 0, 0, 0});
    AddStage(m, K, {pa, pb, st.StratumFraction, st.SizeRatio}, st.SimCounts);
    // Stratum 0 stays empty and adds nothing.
    z = MHStatistic(st.SimCounts, st.ChkContCorr == 1);
}

void Register() {
    SELLIST::RegisterProcedure("TESTMH.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMH.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMH.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMH.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMH.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMH.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTMH.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTMH.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTMH.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTMH.SimTest", &SimTest);
}

}  // namespace TESTMH
