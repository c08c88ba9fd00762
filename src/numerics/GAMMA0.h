// GAMMA0: the gamma function.
#pragma once

namespace GAMMA0 {

// Gamma function by Stirling's series with the terms 1/(12z) and -1/(360z^3), taken two steps
// above x and brought back with Γ(x) = Γ(x + 2) / (x (x + 1)); negative non-integers by the
// recursion Γ(x) = Γ(x + 1) / x. GammaFn(0) = 0. Relative accuracy better than 2e-5 (2.5e-7 at x =
// 3). Non-positive integers and NaN give NaN; arguments above about 169 overflow to +inf; very
// large negative arguments underflow to 0.
double GammaFn(double x);

}  // namespace GAMMA0
