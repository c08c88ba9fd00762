#pragma once

// The Ansari-Bradley test of scale (test 46), simulated only: scores min(i, N + 1 - i) of the
// pooled ranks, judged with the closed-form null moments of odd or even N. Its rows are the scale
// family's (TESTSIEGEL).

#include <vector>

namespace TESTANSARI {

void SetParList();
void SimParams(double& scale1, double& scale2);
double AnsariBradleyScore(int i, int n);
double AnsariBradleyStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                              int n);
void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat);
// N even: mean n2 (N + 2) / 4, variance n1 n2 (N + 2)(N - 2) / (48 (N - 1)); N odd: mean
// n2 (N + 1)^2 / (4N), variance n1 n2 (N + 1)(3 + N^2) / (48 N^2).
void NullMoments(int n1, int n2, double& mean, double& variance);
void SimTest(int& n1, int& n2, double& t, double& p);

void Register();

}  // namespace TESTANSARI
