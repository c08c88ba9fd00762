#pragma once

// Poisson distribution parameters (Distribution Parameters > Poisson Distribution): the mean count
// per unit of one sample (ParVariant 0, n units) or the hazard rate per unit of time (1, study
// time n), or the difference m2 - m1 of two independent samples. The total count of a sample is
// Poisson with mean m n.
namespace ParPoisson {

// The null means of two samples whose H1 means are a and b and whose null difference hi - lo is d:
// they keep the total a + b. When the first would fall below 1e-5 it is 1e-5 and the second is d
// itself. The survival tests take their H0 scales from here (d = 0: both the mean of a and b).
void NullRates(double a, double b, double d, double& lo, double& hi);

}  // namespace ParPoisson
