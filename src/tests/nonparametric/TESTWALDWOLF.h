#pragma once

// The Wald-Wolfowitz runs test of two samples (test 113), simulated only and reached from a file
// (no menu item leads to it): the two distributions are defined as for the two-sample
// Kolmogorov-Smirnov test, whose rows, check and distribution pair (TESTKOLSMITWO::ParFromTable
// and SimParams) it uses; every simulated study counts the runs of equal sample labels in the
// pooled order and judges the count in the lower tail of its normal approximation (too few runs
// speak against equal distributions). The H1 replicate draws sample 1
// from distribution 1 and sample 2 from distribution 2, each of its own family.

#include <vector>

namespace TESTWALDWOLF {

// Two samples only, two-sided only, no left-tail box.
void Setup();
void SetParList();
bool CheckInput();
// m1 observations of distribution 1 and m2 of distribution 2 appended to the `count` held
// (labels 1 and 2); z of the runs of all of them.
void SimDraw(int& m1, int& m2, double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
             std::vector<double>& values, std::vector<double>& labels, int& count, double& z);
// The number of runs of the n observations held, with their mean 2 n1 n2 / N + 1 and variance
// (mu - 1)(mu - 2) / (N - 1) (in double precision); z = (R - mu) / sigma, 0 while a sample is
// empty.
struct Runs {
    double runs = 0, mean = 0, variance = 0, z = 0;
};
Runs RunsOf(const std::vector<double>& values, const std::vector<double>& labels, int n);
double RunsZ(const std::vector<double>& values, const std::vector<double>& labels, int n);
// Phi(z), the lower tail whatever the sidedness; 1 when a sample is empty.
void SimTest(int& n1, int& n2, double& z, double& p);

void Register();

}  // namespace TESTWALDWOLF
