#pragma once

// Distribution Parameters > Finite Population: a population of known size N sampled without
// replacement. Its "population mean" (ParVariant 0) is planned by PARFINNOR, its "population
// proportion" (1) by the hypergeometric problem unchanged. The mean has no simulation: in a Monte
// Carlo Simulation window every procedure of it is refused with "Not Available As Monte Carlo
// Simulation.".
namespace PARFINITE {

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
// The proportion's exact counts are the hypergeometric test's; the mean has none.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);

void Register();

}  // namespace PARFINITE
