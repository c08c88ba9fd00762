// PROBDIST: distribution functions, densities and quantiles of the distribution library, with
// the factorials, binomial coefficients and log-gamma they rest on.
//
// Everything is computed in double. Distribution functions and quantiles are lower-tail
// (P(X <= x)); the two-way routines with a Mode argument (1: probability from the value,
// 2: value from the probability) work in upper-tail terms. Sentinels: 99999 stands for a result
// that cannot be found or is infinite, and -100 / 100 bound normal quantiles. NaN arguments give
// NaN. Arguments are by value unless a routine writes a guarded value back (then by reference).
//
// Not re-entrant: the module keeps its factorial table and coefficient cache in module-level
// storage.
#pragma once

namespace PROBDIST {

// ---- Factorials, binomial coefficients, log-gamma ------------------------------------------

// Fills the factorial table 0! .. 50! (15 significant digits). Called once at start-up; the
// table also starts out filled, so a call is harmless at any time.
void InitFactorialTable();

// n! from the table up to 50; 51..140 by a Stirling-type formula (about 1.3e-6 relative below
// n! at 51); above 140 the overflow sentinel 1e300. Negative n gives NaN.
double Factorial(int n);

// Binomial coefficient C(n, k), cached for n, k <= 60 (the cache lives as long as the program).
// 0 for k < 0 or k > n.
double BinomCoef(int n, int k);

// C(n, k) by the running product r = r (n - i + 1) / i, i = 1..k; k < 1 gives 1.
double BinomCoefDirect(int n, int k);

// ln Γ(x) - ½ ln(2π) by Stirling's series after shifting x above 10: the argument is raised in
// place (callers pass a working copy). Non-positive x gives NaN and is left unchanged.
double LogGammaStirling(double& x);

// ---- Normal distribution --------------------------------------------------------------------

// Φ(z) by Abramowitz and Stegun 7.1.26 (absolute error below 1e-7); exactly 0 or 1 for |z| >= 10.
double NormalCdf(double z);

// φ(x).
double NormalPdf(double x);

// Lower-tail normal quantile by Abramowitz and Stegun 26.2.23 (absolute error below 4.5e-4);
// p <= 0 gives -100 and p >= 1 gives 100.
double NormalQuantileFast(double p);

// Two-way upper-tail normal: Mode 1 sets p = P(Z > z) (Abramowitz and Stegun 26.2.19); Mode 2
// sets z with P(Z > z) = p (fixed values at 0.05, 0.025, 0.01 and 0.005, a polynomial in
// -ln(4q(1 - q)) otherwise; p <= 0 gives 100 and p >= 1 gives -100); other Modes change nothing.
void NormalDist(int Mode, double& z, double& p);

}  // namespace PROBDIST
