#pragma once

// The life-table (Mantel-Haenszel) test under exponential survival. Built so far: the p-value
// step that the simulated tests with an approximately standard normal statistic share.

namespace TESTLIFETABLE {

// p of a standard normal statistic z by the sidedness of the analysis (null value 0, standard
// error 1): one-sided 1 - Phi(z), with "Reject in Left Tail" Phi(z); two-sided
// 2 (1 - Phi(|z|)); two one-sided tests max(1 - Phi(z), Phi(z)).
void SimTestPValue(double& z, double& p);

// Registers the procedures that the routing tables name.
void Register();

}  // namespace TESTLIFETABLE
