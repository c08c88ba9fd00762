#pragma once

// The two-sample Kolmogorov-Smirnov test (test 111), in Monte Carlo windows only: sample 1 from the
// distribution defined as "H0", sample 2 from the one defined as "H1" (under H0 both from the
// first), chosen in the two dialogs of the one-sample test at the start of a run. Each simulated
// study compares the two empirical distribution functions and judges the largest difference by
// the asymptotic Smirnov distribution. Its set-up is the Wilcoxon-Mann-Whitney one of two samples
// (TESTMW::Setup), its dialogs and check the one-sample test's; its simulated values carry their
// count beside the buffers (ValueCount of the replicate state), as the one-sample test's do. The
// runs test (TESTWALDWOLF) uses its distribution pair.

#include <vector>

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTKOLSMITWO {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Distribution 1 (sample 1) and distribution 2 (sample 2) as the dialogs return them.
    int Distr1Family = 0, Distr2Family = 0;
    double Distr1ParA = 0, Distr1ParB = 0, Distr2ParA = 0, Distr2ParB = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void SetParList();
// The second size in its form within the range of the first (not in a Monte Carlo window), then
// the one-sample test's check, which has the pair defined once a run.
bool CheckInput();
bool ParFromTable(int& row);

// The pair's parameters and families; the two matrices are not used.
void SimParams(double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
               numerics::Matrix& unused1, numerics::Matrix& unused2);
// m1 observations of distribution 1 and m2 of distribution 2 appended to the `count` values held
// (labels 1 and 2); D of all of them by the sidedness.
void SimDraw(int& m1, int& m2, double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
             std::vector<double>& values, std::vector<double>& labels, int& count, double& D);
// The largest difference F1 - F2 of the empirical distribution functions of the n values held
// (two-sided, tails 2: its absolute value; rejectLeft: F2 - F1); 0 while a sample is empty.
double SmirnovStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n,
                        const POWEREQ::Plan& plan);
// The same by NoOfTails and RejectLeftTail.
double SmirnovStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                        int n);
// 1 - the asymptotic Smirnov distribution at D of samples of n1 and n2 (one-sided for tails 1);
// 1 while a sample is empty.
double SmirnovPValue(const POWEREQ::Plan& plan, int n1, int n2, double D);
// SmirnovPValue by NoOfTails; without a sidedness p is left as it was.
void SimTest(int& n1, int& n2, double& D, double& p);

void Register();

}  // namespace TESTKOLSMITWO
