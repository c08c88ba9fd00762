// GAMMA0: the gamma function.
#pragma once

namespace GAMMA0 {

// Gamma function to full double accuracy (the densities and weights built on it are exact).
// GammaFn(0) = 0. Negative integers and NaN give NaN; arguments above about 171 overflow to +inf;
// very large negative arguments underflow to 0.
double GammaFn(double x);

}  // namespace GAMMA0
