#pragma once

// Tests of standard deviations: the chi-square test of one standard deviation against a null
// value and the F test of the ratio SD 2 / SD 1 of two, each one-sided, two-sided or as two
// one-sided tests (equivalence), with the population mean known (a sample of n has n degrees of
// freedom) or estimated (n - 1). The test procedure of the Normal problem of the Distribution
// Parameters menu when its quantity is a standard deviation (variant 2 mean known, 3 estimated);
// it has no menu item of its own.

namespace TESTS2 {

// The form of the H1 standard deviation of one sample (0 value, 1 difference to the H0 SD, 2
// ratio to it) or of SD 2 of two samples (0 value, 1 ratio SD 2 / SD 1): the choice of the first
// shown option group, taken by SetParList and SimParams.
extern int SdForm;

void ResetModuleState();

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace TESTS2
