#pragma once

// The Siegel-Tukey test of scale (test 45), simulated only, and the options, rows and checks the
// whole family of two-sample rank tests of scale shares (tests 45 to 50). Its p-value with the
// moments of a sum of n2 of the ranks 1..N serves the Wilcoxon rank-sum test too.

namespace TESTSIEGEL {

// The p-value of a sum t of n2 of the scores 1..N (rank sums, Siegel-Tukey scores): mean
// n2 (N + 1) / 2, standard deviation sqrt(n1 n2 (N + 1) / 12); 1 when a sample is empty.
void SimTest(int& n1, int& n2, double& t, double& p);

void Register();

}  // namespace TESTSIEGEL
