#include "tests/multcomp/TESTMULTCOMP_Friedman.h"

#include <cstdint>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "numerics/SORTIND.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace TESTMULTCOMP {

namespace {

// Working storage of one draw, kept so that a simulation allocates nothing once it has grown (a
// per-thread cache: the rank sums the analyses carry live in the module's State).
struct FriedmanScratch {
    numerics::MatrixSng means;
    std::vector<int32_t> order;
};
thread_local FriedmanScratch gScratch;

}  // namespace

double AddFriedmanBlocks(int b, const numerics::Matrix& factor, const numerics::Matrix& means,
                         bool restart, FriedmanSums& sums, std::vector<double>& block) {
    const int k = means.Cols();
    if (k < 1 || means.Rows() < 1 || factor.Cols() != k || factor.Rows() < k) return 0;
    FriedmanScratch& w = gScratch;
    const auto size = static_cast<std::size_t>(k) + 1;
    if (restart || sums.rankSum.size() != size) {
        sums.rankSum.assign(size, 0.0);
        sums.blocks = 0;
    }
    if (w.means.Rows() != 1 || w.means.Cols() != k) w.means.Redim(1, k);
    for (int i = 1; i <= k; ++i) w.means(1, i) = static_cast<float>(means(1, i));
    if (w.order.size() < size) w.order.resize(size);
    for (int blockNo = 1; blockNo <= b; ++blockNo) {
        RANDDIST::RandMultiNormal(block, factor, w.means);
        SORTIND::SortIndex(block, w.order);
        // The treatment holding the j-th smallest observation has rank j (continuous
        // observations: no ties).
        for (int j = 1; j <= k; ++j) sums.rankSum[w.order[j]] += j;
    }
    if (b > 0) sums.blocks += b;
    return FriedmanStatistic(sums.rankSum, k, static_cast<double>(sums.blocks));
}

double SimDrawFriedman(int& b, numerics::Matrix& means) {
    State& st = state();
    // A group-sequential test judges all blocks observed so far: the first analysis of a study
    // starts the rank sums anew, each later one adds its blocks to them.
    return AddFriedmanBlocks(b, st.CholFactor, means, DIMGLOB.SimCallNo <= 1, st.friedman,
                             DIMGLOB.RandBuf);
}

double FriedmanStatistic(const std::vector<double>& rankSum, int k, double blocks) {
    // No blocks yet: no statistic (the factor 12 / (n k (k + 1)) is undefined), 0, so it never
    // rejects H0.
    if (!(blocks > 0) || k < 1 || static_cast<int>(rankSum.size()) <= k) return 0;
    double squares = 0;
    for (int j = 1; j <= k; ++j) squares += rankSum[j] * rankSum[j];
    // In double: 3 n (k + 1) leaves 16 bits from n = 2185 with four treatments.
    const double factor12 = 12.0 / blocks / k / (k + 1);
    return factor12 * squares - 3.0 * blocks * (k + 1);
}

void SimTestFriedman(int& k, double& s, double& p) {
    if (k <= 1) {
        p = 1;
        return;
    }
    p = 1 - PROBDIST::ChiSquareCdf(s, k - 1);
}

void RegisterFriedman() {
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimDrawFriedman", &SimDrawFriedman);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimTestFriedman", &SimTestFriedman);
}

}  // namespace TESTMULTCOMP
