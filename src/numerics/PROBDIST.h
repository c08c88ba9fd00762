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

// ---- Incomplete beta and Student's t ----------------------------------------------------------

// Regularized incomplete beta I_x(a, b): the continued fraction of Abramowitz and Stegun 26.5.8
// (at most 26 passes) on the side of the mean where it converges, the prefactor formed in
// logarithms. I_0 = 0 and I_1 = 1; non-positive a or b gives NaN.
double IncompleteBeta(double x, double a, double b);

// P(T <= t) for Student's t with df (> 0, not necessarily whole) degrees of freedom.
double TCdf(double t, double df);

// Lower-tail t quantile: the Cauchy quantile for df <= 1 (±99999 at p = 0 and 1), the
// expansion of Abramowitz and Stegun 26.7.5 around NormalQuantileFast above 1.
double TQuantile(double p, double df);

// Approximate P(T' <= t) for the noncentral t with noncentrality delta (normal approximation of
// Abramowitz and Stegun 26.7.10).
double NoncentralTCdfApprox(double t, double df, double delta);

// ---- Chi-square and F -------------------------------------------------------------------------

// P(χ²_df <= x): 0 for x <= 1e-10, 1 for df <= 0; df <= 21 as df times an F with 10000
// denominator degrees of freedom, Wilson-Hilferty above.
double ChiSquareCdf(double x, double df);

// x with P(χ²_df <= x) = p: df > 10 by FQuantile with 999999 numerator degrees of freedom,
// df <= 10 by ChiSquareExact Mode 2. 0 for p <= 0; 99999 for p >= 1 or df <= 0.
double ChiSquareQuantile(double p, double df);

// Two-way upper-tail chi-square: Mode 1 sets p = P(χ²_df > x) (finite series for df <= 40,
// Wilson-Hilferty above); Mode 2 sets x with P(χ²_df > x) = p (closed forms for df 1 and 2,
// bisection otherwise; p <= 0 gives 99999, p >= 1 gives 0). Other Modes do nothing.
void ChiSquareExact(int Mode, double df, double& x, double& p);

// P(F_df1,df2 <= F): Paulson's approximation when both df exceed 10 and one exceeds 100, the
// incomplete beta function otherwise.
double FCdf(double F, double df1, double df2);

// F with P(F_df1,df2 <= F) = p. Fractional df interpolate linearly between whole ones. Whole df
// with one of them <= 10: both capped at 999 and WRITTEN BACK into the caller's variables, 99999
// for a df <= 0.5, else FDistExact Mode 2. Both above 10: Abramowitz and Stegun 26.6.16.
// 0 for p <= 0 and 99999 for p >= 1.
double FQuantile(double p, double& df1, double& df2);

// Two-way upper-tail F for whole df: Mode 1 sets p = P(F > F) by the finite series of Abramowitz
// and Stegun 26.6.4-26.6.8 (relative cut 1e-5); Mode 2 sets F from the upper probability p
// (Paulson inverted when both df exceed 30, bisection otherwise; p <= 0 gives 99999, p >= 1
// gives 0). Other Modes do nothing.
void FDistExact(int Mode, double df1, double df2, double& F, double& p);

// ---- Noncentral chi-square and F --------------------------------------------------------------

// P(χ'²_df(λ) <= x), λ the sum of squared standardized effects: Patnaik when df > 10 or λ > 50,
// otherwise the 101-term Poisson mixture of central chi-square probabilities. Negative df or λ
// gives NaN.
double NoncentralChiSquareCdf(double x, double df, double lambda);

// P(F'_df1,df2(λ) <= F). λ is raised to 1e-5 when smaller and WRITTEN BACK. Patnaik when both
// df exceed 10 or λ > 50, otherwise the 101-term Poisson mixture of I_y(df1/2 + j, df2/2).
double NoncentralFCdf(double F, double df1, double df2, double& lambda);

}  // namespace PROBDIST
