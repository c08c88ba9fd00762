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

// Kept between calls so that a simulation allocates nothing once they have grown.
struct FriedmanWork {
    numerics::MatrixSng means;
    std::vector<double> rankSum;
    std::vector<int32_t> order;
};
FriedmanWork& Work() {
    static FriedmanWork work;
    return work;
}

}  // namespace

double SimDrawFriedman(int& b, numerics::Matrix& means) {
    const int k = means.Cols();
    const numerics::Matrix& factor = CholFactor;
    // An analysis that adds no blocks has no statistic (the factor 12 / (b k (k + 1)) is
    // undefined): 0, so it never rejects H0.
    if (b <= 0 || k < 1 || means.Rows() < 1 || factor.Cols() != k || factor.Rows() < k) return 0;
    FriedmanWork& w = Work();
    if (w.means.Rows() != 1 || w.means.Cols() != k) w.means.Redim(1, k);
    for (int i = 1; i <= k; ++i) w.means(1, i) = static_cast<float>(means(1, i));
    w.rankSum.assign(static_cast<std::size_t>(k) + 1, 0.0);
    if (static_cast<int>(w.order.size()) < k + 1) w.order.resize(static_cast<std::size_t>(k) + 1);
    std::vector<double>& block = DIMGLOB.RandBuf;
    for (int blockNo = 1; blockNo <= b; ++blockNo) {
        RANDDIST::RandMultiNormal(block, factor, w.means);
        SORTIND::SortIndex(block, w.order);
        // The treatment holding the j-th smallest observation has rank j (continuous
        // observations: no ties).
        for (int j = 1; j <= k; ++j) w.rankSum[w.order[j]] += j;
    }
    double squares = 0;
    for (int j = 1; j <= k; ++j) squares += w.rankSum[j] * w.rankSum[j];
    // In double: 3 b (k + 1) leaves 16 bits from b = 2185 with four treatments.
    const double factor12 = 12.0 / b / k / (k + 1);
    return factor12 * squares - 3.0 * b * (k + 1);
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
