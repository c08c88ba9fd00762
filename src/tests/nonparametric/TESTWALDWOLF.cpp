#include "tests/nonparametric/TESTWALDWOLF.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "numerics/PROBDIST.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/categorical/TESTKOLSMITWO.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTMW.h"

namespace TESTWALDWOLF {

void Setup() {
    TESTMW::Setup();
    DIMGNRL::DisableOneSided();
    DIMGNRL::EnableLeftTail(false);
}

void SetParList() {
    TESTKOLSMITWO::SetParList();
}

bool CheckInput() {
    return TESTKOLSMITWO::CheckInput();
}

Runs RunsOf(const std::vector<double>& values, const std::vector<double>& labels, int n) {
    n = std::min(n, static_cast<int>(labels.size()) - 1);
    const std::vector<int32_t>& order = RankFramework::PooledOrder(values, n);
    n = static_cast<int>(order.size()) - 1;
    Runs r;
    double n1 = 0;
    long previous = -1;
    for (int i = 1; i <= n; ++i) {
        const long label = std::lrint(labels[static_cast<std::size_t>(order[i])]);
        if (label == 1) ++n1;
        if (label != previous) ++r.runs;
        previous = label;
    }
    const double total = n, n2 = total - n1;
    if (n1 < 1 || n2 < 1) return r;
    // 2 n1 n2 in double precision: two samples of 128 already exceed 16 bits.
    r.mean = 2 * n1 * n2 / total + 1;
    r.variance = (r.mean - 1) * (r.mean - 2) / (total - 1);
    r.z = r.variance > 0 ? (r.runs - r.mean) / std::sqrt(r.variance) : 0;
    return r;
}

double RunsZ(const std::vector<double>& values, const std::vector<double>& labels, int n) {
    return RunsOf(values, labels, n).z;
}

void SimDraw(int& m1, int& m2, double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
             std::vector<double>& values, std::vector<double>& labels, int& count, double& z) {
    if (TESTKOLSMI::AppendTwoDefinitions(m1, m2, fam1, a1, b1, fam2, a2, b2, values, labels, count))
        z = RunsZ(values, labels, count);
}

void SimTest(int& n1, int& n2, double& z, double& p) {
    if (n1 <= 0 || n2 <= 0) {
        p = 1;
        return;
    }
    p = PROBDIST::NormalCdf(z);
}

void Register() {
    SELLIST::RegisterProcedure("TESTWALDWOLF.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTWALDWOLF.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTWALDWOLF.CheckInput", &CheckInput);
    // The distribution pair is the two-sample Kolmogorov-Smirnov test's, defined and handed out
    // by it.
    SELLIST::RegisterProcedure("TESTWALDWOLF.ParFromTable", &TESTKOLSMITWO::ParFromTable);
    SELLIST::RegisterProcedure("TESTWALDWOLF.SimParams", &TESTKOLSMITWO::SimParams);
    SELLIST::RegisterProcedure("TESTWALDWOLF.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTWALDWOLF.SimTest", &SimTest);
}

}  // namespace TESTWALDWOLF
