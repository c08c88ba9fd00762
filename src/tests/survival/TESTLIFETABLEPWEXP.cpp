#include "tests/survival/TESTLIFETABLEPWEXP.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"
#include "tests/survival/TESTLIFETABLE.h"

namespace TESTLIFETABLEPWEXP {

std::vector<double> IntervalStarts;
int NIntervals = 0;

namespace {
// The accrual time taken for an accrual of length 0 where the engine divides by it.
constexpr double kMinAccrual = 0.00001;
// The replicate step's data at the analysis, kept between replicates.
std::vector<double> gKeptTime, gKeptGroup;
std::vector<int> gKeptStatus;
}  // namespace

double LifeTablePower(double n1, double n2, double T0, double T, const std::vector<double>& t,
                      const std::vector<double>& q1, const std::vector<double>& q2,
                      const std::vector<double>& w1, const std::vector<double>& w2) {
    const int m = static_cast<int>(t.size()) - 2;
    const double D = T - T0;  // every patient is followable up to D
    const double accrual = T0 > 0 ? T0 : kMinAccrual;
    double N1 = n1, N2 = n2, V0 = 0, V1 = 0, E = 0;
    for (int i = 1; i <= m; ++i) {
        const double a = t[i], b = t[i + 1];
        if (!(a < T)) break;  // nobody is followed beyond the analysis
        // The share of the patients at risk at a who can still be followed to b: all while b is
        // within D; beyond D the followable share falls linearly to 0 at T.
        double share = 1;
        if (D < b)
            share = a <= D ? (0.5 * (b - D) + (T - b)) / accrual : 1 - 0.5 * (b - a) / (T - a);
        // Deaths and losses of the previous interval leave (entry 0 of the arrays is 0).
        N1 = (1 - q1[i - 1]) * (1 - w1[i - 1]) * N1 * share;
        N2 = (1 - q2[i - 1]) * (1 - w2[i - 1]) * N2 * share;
        if (N1 <= 1 && N2 <= 1) continue;
        const double N = N1 + N2;
        const double p = (N1 * q1[i] + N2 * q2[i]) / N;
        const double pairs = N1 * N2 / (N - 1);
        V0 += pairs * p * (1 - p);
        V1 += q1[i] * (1 - q1[i]) * pairs * N2 / N + q2[i] * (1 - q2[i]) * pairs * N1 / N;
        E += (q2[i] - q1[i]) * N1 * N2 / N;
    }
    if (!(V1 > 0) || !(V0 > 0)) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(E, std::sqrt(V0), std::sqrt(V1), 0, 0, 0, 0, 0);
}

void CensorAtAnalysis(int count, double A, const std::vector<double>& entry,
                      const std::vector<double>& time, const std::vector<double>& group,
                      const std::vector<int>& status, std::vector<double>& keptTime,
                      std::vector<double>& keptGroup, std::vector<int>& keptStatus) {
    RANDDIST::SurvivalDataAtTime(count, static_cast<float>(A), entry, time, group, status, keptTime,
                                 keptGroup, keptStatus);
}

void SimTest(int& n1, int& n2, double& A, std::vector<double>& entry, std::vector<double>& time,
             std::vector<double>& group, std::vector<int>& status, double& statistic) {
    if (n1 <= 0 && n2 <= 0) return;
    CensorAtAnalysis(n1 + n2, A, entry, time, group, status, gKeptTime, gKeptGroup, gKeptStatus);
    statistic = TESTLIFETABLE::LifeTableStatistic(gKeptTime, gKeptGroup, gKeptStatus,
                                                  IntervalStarts, NIntervals);
}

void EnsureIntervalGrid(int& k) {
    DimGlob& g = DIMGLOB;
    int row = g.ParOrder[k + 3];
    if (!SELLIST::ParFromTable(row)) {
        g.AbortFlag = true;
        return;
    }
    SELLIST::TableValue();  // its value is not used; an empty cell sets AbortFlag
    if (g.AbortFlag) return;
    g.TableDerived = true;
    g.GridText = "";
}

}  // namespace TESTLIFETABLEPWEXP
