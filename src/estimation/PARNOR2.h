#pragma once

// Bivariate normal distribution (Distribution Parameters > Bivariate Normal Distribution): n pairs
// (X, Y) with means m1, m2, standard deviations s1, s2 and correlation rho. The router of its four
// items: the mean difference (PARNOR2MEAN: Test, Point Estimate, Conf. Interval), the ratio of the
// standard deviations (PARNOR2SD: Test only), the correlation (PARNOR2CORREL: Test, Conf.
// Interval) and the regression slope (PARNOR2REGRESS: all three). Always one sample of pairs.
namespace PARNOR2 {

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace PARNOR2
