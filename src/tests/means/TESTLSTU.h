#pragma once

// Medians of lognormal data with the shape estimated: the Lognormal problem's entry into the t
// tests, whose procedures serve it on the log scale.

namespace TESTLSTU {

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

}  // namespace TESTLSTU
