/*
 * Simulates a one-sided trend test across ordered groups by counting the pairs in which the
 * higher-numbered group has the larger value. Setup, SimPrepare and the statistic are its own,
 * while the rows, input check, grid of means and group draws are delegated to TESTKRUSKAL. SimDraw
 * appends a stage and stores an already standardised statistic, so SimTest needs only the normal
 * distribution. The group sizes are counted from the labels held, not taken from the stage sizes.
 */
#include "tests/nonparametric/TESTJONCKTERP.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTKRUSKAL.h"

namespace TESTJONCKTERP {

namespace {

constexpr int kSizeFormGroup = 18;

// The observations seen so far in each group, as a Fenwick tree over the group numbers 1..k.
void Add(std::vector<double>& tree, int j, int k) {
    // Each step adds the lowest set bit of j: with k = 5, group 3 updates nodes 3 and 4 and stops
    // at 8. The caller must pass j >= 1, because at 0 the step is 0 and the loop would not end.
    for (; j <= k; j += j & -j) tree[static_cast<std::size_t>(j)] += 1;
}
// The number of observations added so far in groups 1..j, found by removing the lowest set bit
// each time: j = 3 reads nodes 3 and 2. It is 0 for j = 0, which group 1 relies on.
double Below(const std::vector<double>& tree, int j) {
    double s = 0;
    for (; j > 0; j -= j & -j) s += tree[static_cast<std::size_t>(j)];
    return s;
}

}  // namespace

void Setup() {
    DIMGNRL::PresetThreeSamples();
    // Only the upper tail rejects: an increasing order of the locations.
    DIMGNRL::DisableTwoSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({kSizeFormGroup});
}

void SetParList() {
    TESTKRUSKAL::SetParList();
}

bool CheckInput() {
    return TESTKRUSKAL::CheckInput();
}

bool ParFromTable(int& row) {
    return TESTKRUSKAL::ParFromTable(row);
}

double TableValue() {
    return TESTKRUSKAL::TableValue();
}

bool SimPrepare(int& mode) {
    DimGlob& g = DIMGLOB;
    DIMGNRL::RefreshDerivedValues(mode);
    // An abort while the derived values are refreshed ends the preparation before the choice of
    // family.
    if (g.AbortFlag) return false;
    DISTRTABLE::ChooseShiftModel(2);
    g.NoOfDataTables = 2;
    return !g.AbortFlag;
}

void SimParams(numerics::Matrix& h0, numerics::Matrix& h1, double& unused1, double& unused2,
               double& scaleH0, double& scaleH1) {
    TESTKRUSKAL::SimParams(h0, h1, unused1, unused2, scaleH0, scaleH1);
    // Copied after the call, which sets the number of groups even when it then refuses the
    // analysis for want of stored means.
    state().NoOfGroups = TESTKRUSKAL::state().NoOfGroups;
}

// Walking the values upwards turns the count of pairs into one tree query per observation, about
// log k steps, instead of a comparison of all pairs. Group 1 holding 1, 3 and group 2 holding 2, 3
// give 1 for the value 2 and 1 for group 2's 3, so J = 2.
double JonckheereCount(const std::vector<double>& values, const std::vector<double>& labels, int n,
                       int k) {
    // cache: the Fenwick tree, per thread, grown to the most groups seen.
    thread_local std::vector<double> tree;
    n = std::min(n, static_cast<int>(labels.size()) - 1);
    const std::vector<int32_t>& order = RankFramework::PooledOrder(values, n);
    n = static_cast<int>(order.size()) - 1;
    if (k < 1) return 0;
    tree.assign(static_cast<std::size_t>(k) + 1, 0.0);
    // Ascending values, a block of tied values at a time: each observation of group b counts
    // the strictly smaller observations of the groups a < b seen before its block.
    double j = 0;
    int start = 1;
    while (start <= n) {
        const double v = values[static_cast<std::size_t>(order[start])];
        int end = start;
        while (end + 1 <= n && values[static_cast<std::size_t>(order[end + 1])] == v) ++end;
        for (int i = start; i <= end; ++i) {
            const auto g = DIMGNRL::RoundToInt(labels[static_cast<std::size_t>(order[i])]);
            // Labels outside 1..k are passed over here and in the loop below, which also keeps
            // Add's precondition.
            if (g >= 1 && g <= k) j += Below(tree, g - 1);
        }
        // The block enters the tree only after all of it has been counted. Adding within the first
        // loop would let tied values count each other, depending on the order in which they were
        // drawn.
        for (int i = start; i <= end; ++i) {
            const auto g = DIMGNRL::RoundToInt(labels[static_cast<std::size_t>(order[i])]);
            if (g >= 1 && g <= k) Add(tree, g, k);
        }
        start = end + 1;
    }
    return j;
}

// Three groups of 2 give total 6 and squares 12, so the mean is (36 - 12) / 4 = 6 and the variance
// (36 * 15 - 3 * 28) / 72 = 6.33. A group of size 0 adds nothing to either.
void NullMoments(const std::vector<double>& sizes, double& mean, double& variance) {
    double total = 0, squares = 0, cubic = 0;
    for (std::size_t j = 1; j < sizes.size(); ++j) {
        const double m = sizes[j];
        total += m;
        squares += m * m;
        cubic += m * m * (2 * m + 3);
    }
    mean = (total * total - squares) / 4;
    variance = (total * total * (2 * total + 3) - cubic) / 72;
}

double JonckheereZ(const std::vector<double>& values, const std::vector<double>& labels, int n,
                   int k) {
    const double count = JonckheereCount(values, labels, n, k);
    n = std::min({n, static_cast<int>(labels.size()) - 1, static_cast<int>(values.size()) - 1});
    // cache: the groups' sizes, per thread, grown to the most groups seen.
    thread_local std::vector<double> sizes;
    sizes.assign(static_cast<std::size_t>(std::max(k, 0)) + 1, 0.0);
    // Uses the same label filter as the count, so that the moments belong to the observations
    // counted.
    for (int i = 1; i <= n; ++i) {
        const auto g = DIMGNRL::RoundToInt(labels[static_cast<std::size_t>(i)]);
        if (g >= 1 && g <= k) sizes[static_cast<std::size_t>(g)] += 1;
    }
    double mean = 0, variance = 0;
    NullMoments(sizes, mean, variance);
    // The variance is 0 when fewer than two groups hold observations, and z is then 0 instead of 0
    // / 0. Two groups of 2 have mean 2 and variance 1.667, so J = 4 gives z = 1.55.
    return variance > 0 ? (count - mean) / std::sqrt(variance) : 0;
}

void SimDraw(int& m1, int& m2, numerics::Matrix& loc, double& scale, double& /*unused*/,
             std::vector<double>& values, std::vector<double>& labels, double& stat) {
    if (!TESTKRUSKAL::AppendGroups(m1, m2, loc, scale, values, labels)) return;
    stat = JonckheereZ(values, labels, RankFramework::HeldCount(values), loc.Cols());
}

void SimTest(int& n1, int& n2, double& stat, double& p) {
    if (n1 <= 0 || n2 <= 0) {
        p = 1;
        return;
    }
    // Large counts mean locations rising with the group number, so z = 1.55 gives p of about 0.06.
    p = 1 - PROBDIST::NormalCdf(stat);
}

void Register() {
    SELLIST::RegisterProcedure("TESTJONCKTERP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTJONCKTERP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTJONCKTERP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTJONCKTERP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTJONCKTERP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTJONCKTERP.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTJONCKTERP.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTJONCKTERP.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTJONCKTERP.SimTest", &SimTest);
}

}  // namespace TESTJONCKTERP
