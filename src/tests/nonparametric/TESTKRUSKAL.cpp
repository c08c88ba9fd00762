/*
 * Simulates a test for any difference in location between several groups, and supplies the input
 * handling and draws that the trend test in TESTJONCKTERP reuses. On the input side ParFromTable
 * shows and stores a one-row grid of group means, and TableValue condenses it into one weighted
 * spread. On the simulation side SimParams reads the scale, the number of groups and the stored
 * means, SimDraw appends a stage and recomputes the rank statistic, and SimTest compares it with a
 * chi-square distribution. The module state carries the grid weights and the number of groups
 * between these calls.
 */
#include "tests/nonparametric/TESTKRUSKAL.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTKRUSKAL {

namespace {

using DIMGNRL::RowValue;

constexpr int kSizeFormGroup = 18;
constexpr int kSpreadOfMeans = 34, kScale = 146, kGroups = 238, kSize1 = 4;
constexpr int kSizeK = 149, kSizeKDiff = 150, kSizeKRatio = 151;

const char* const kNoStoredGrid =
    "The H1 Effect Has To Be Derived from the Table of Means: Double-Click Its Row.";

}  // namespace

void Setup() {
    DIMGNRL::PresetThreeSamples();
    // Differences in any direction raise H, so there is no one-sided form to offer.
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({kSizeFormGroup});
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    // The positions in this list are what the other methods use: the scale is row 3, the number of
    // groups row 4 and the two sizes rows 5 and 6. Inserting or moving an id means changing
    // RowValue and CheckParRangeOfBase calls as well. The form decides whether row 6 is a size, a
    // difference or a ratio.
    DIMGNRL::ListRows({0, 1, kSpreadOfMeans, kScale, kGroups, kSize1,
                       DIMGNRL::Choose3(g.SampleSize2Form, kSizeK, kSizeKDiff, kSizeKRatio)});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    return CHECKSEARCH::CheckParRangeOfBase(5, 6, g.SampleSize2Form);
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kGroups)) return false;
    const int k = DIMGNRL::RoundToInt(DIMGNRL::GetParValueById(kGroups));
    st.GridGroups = k;
    // The grid needs at least two means and must fit into its cells.
    if (k <= 1 || k > GridTable::kMaxCells) return false;
    const int form = g.SampleSize2Form;
    // A difference of 0 or a ratio of 1 makes the groups equal whatever the first size is, so
    // weights 1 and 1 do and the size rows need not be fixed.
    const bool equal = (form == 1 && DIMGNRL::GetParValueById(kSizeKDiff) == 0) ||
                       (form == 2 && DIMGNRL::GetParValueById(kSizeKRatio) == 1);
    if (equal) {
        st.SizeGroup1 = st.SizeGroupK = 1;
    } else {
        for (int id : {kSizeK, kSize1, kSizeKDiff, kSizeKRatio})
            if (DIMGNRL::CheckTableParAxis(id)) return false;
        float first = 0, second = 0;
        int shownForm = form;
        DIMGNRL::GetParPairById(kSize1, first, second, shownForm);
        // With unequal groups the sizes themselves become the weights, and each must be at least
        // 2.
        if (first < 2 || second < 2) return false;
        st.SizeGroup1 = first;
        st.SizeGroupK = second;
    }
    g.GridHasNext = false;
    int rows = 1;
    std::string rowText, title = "Factor A";
    bool numberRows = false;
    GridTable::LabelMeans(rows, k, rowText, 0, numberRows);
    GridTable::ShowGrid(rows, k, rowText, title, numberRows, row);
    GridTable::StoreGridData(1, 1, rows, k, rowText, title, numberRows, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell()) return 0;
    // The weights are those the last ParFromTable stored, or 1 and 1 if it stored none.
    return GridTable::WeightedSpreadOfMeans(static_cast<float>(st.SizeGroup1),
                                            static_cast<float>(st.SizeGroupK));
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(numerics::Matrix& h0, numerics::Matrix& h1, double& /*unused1*/, double& /*unused2*/,
               double& scaleH0, double& scaleH1) {
    const DimGlob& g = DIMGLOB;
    // One scale serves both hypotheses, so that only the locations differ between them.
    scaleH0 = scaleH1 = RowValue(3);
    const int k = DIMGNRL::RoundToInt(RowValue(4));
    state().NoOfGroups = k;
    const numerics::MatrixSng& means = g.DataMat1;
    // The stored grid must have exactly k columns and no missing mean. Changing the number of
    // groups after filling the grid therefore leads to a refusal, with h0 and h1 left untouched.
    bool stored = k >= 2 && means.Rows() >= 1 && means.Cols() == k;
    for (int j = 1; stored && j <= k; ++j) stored = means(1, j) != DIMGNRL::kNoSolution;
    if (!stored) {
        DIMGNRL::RefuseAnalysis(kNoStoredGrid);
        return;
    }
    h0.Redim(1, k);
    h1.Redim(1, k);
    for (int j = 1; j <= k; ++j) h1(1, j) = GridTable::TypedValue(means, 1, j);
}

bool AppendGroups(int m1, int m2, const numerics::Matrix& loc, double scale,
                  std::vector<double>& values, std::vector<double>& labels) {
    if (m1 < 1 && m2 < 1) return false;
    // One size may be below 1 while the other grows; a negative one would otherwise shrink the
    // total.
    m1 = std::max(m1, 0);
    m2 = std::max(m2, 0);
    const int k = loc.Cols();
    const int held = RankFramework::HeldCount(values);
    // With 14 held, k = 4, m1 = 0 and m2 = 2 the total is 14 + 0 + 3 * 2 = 20, and the new draws
    // fill elements 15..20.
    const auto total = static_cast<std::size_t>(held + m1 + (k - 1) * m2);
    values.resize(total + 1, 0.0);
    labels.resize(total + 1, 0.0);
    auto at = static_cast<std::size_t>(held) + 1;
    const std::vector<double>& u = DIMGLOB.RandBuf;
    for (int j = 1; j <= k; ++j) {
        const int m = j == 1 ? m1 : m2;
        if (m < 1) continue;
        // Each group's draw reuses the buffer from element 1, so it has to be copied out before
        // the next group is drawn.
        DISTRTABLE::GenerateSample(m);
        for (int i = 1; i <= m; ++i, ++at) {
            values[at] = u[static_cast<std::size_t>(i)] * scale + loc(1, j);
            labels[at] = j;
        }
    }
    // The next stage starts after this count, and the statistic covers just that many elements.
    values[0] = static_cast<double>(total);
    return true;
}

// Ranks 1, 2 in group 1, 3, 4 in group 2 and 5, 6 in group 3 have sums 3, 7, 11. Then sum = (9 +
// 49 + 121) / 2 = 89.5 and H = 12 / 42 * 89.5 - 21 = 4.57. Tied values bring no correction term.
double KruskalH(const std::vector<double>& values, const std::vector<double>& labels, int n,
                int k) {
    // cache: the groups' rank sums and sizes, per thread, grown to the most groups seen.
    thread_local std::vector<double> rankSums, sizes;
    n = std::min(n, static_cast<int>(labels.size()) - 1);
    const std::vector<int32_t>& order = RankFramework::PooledOrder(values, n);
    n = static_cast<int>(order.size()) - 1;
    if (n < 2 || k < 1) return 0;
    rankSums.assign(static_cast<std::size_t>(k) + 1, 0.0);
    sizes.assign(static_cast<std::size_t>(k) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const auto j = static_cast<long>(std::lrint(labels[static_cast<std::size_t>(order[i])]));
        // An observation with a label outside 1..k still uses up its rank but joins no group.
        if (j < 1 || j > k) continue;
        rankSums[static_cast<std::size_t>(j)] += i;
        sizes[static_cast<std::size_t>(j)] += 1;
    }
    double sum = 0;
    for (int j = 1; j <= k; ++j) {
        const auto at = static_cast<std::size_t>(j);
        // A group without observations is left out, which avoids a division by 0.
        if (sizes[at] > 0) sum += rankSums[at] * rankSums[at] / sizes[at];
    }
    // As a double, total * (total + 1) cannot overflow the way an int product would for large n.
    const double total = n;
    return 12 / (total * (total + 1)) * sum - 3 * (total + 1);
}

void SimDraw(int& m1, int& m2, numerics::Matrix& loc, double& scale, double& /*unused*/,
             std::vector<double>& values, std::vector<double>& labels, double& stat) {
    if (!AppendGroups(m1, m2, loc, scale, values, labels)) return;
    stat = KruskalH(values, labels, RankFramework::HeldCount(values), loc.Cols());
}

void SimTest(int& n1, int& n2, double& stat, double& p) {
    const State& st = state();
    // The number of groups comes from SimParams; below 2 there would be no degree of freedom, so p
    // is 1. For three groups H = 4.57 gives p of about 0.10.
    if (n1 <= 0 || n2 <= 0 || st.NoOfGroups < 2) {
        p = 1;
        return;
    }
    p = 1 - PROBDIST::ChiSquareCdf(stat, st.NoOfGroups - 1);
}

void Register() {
    SELLIST::RegisterProcedure("TESTKRUSKAL.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTKRUSKAL.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTKRUSKAL.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTKRUSKAL.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTKRUSKAL.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTKRUSKAL.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTKRUSKAL.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTKRUSKAL.SimTest", &SimTest);
}

}  // namespace TESTKRUSKAL
