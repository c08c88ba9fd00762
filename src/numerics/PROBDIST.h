// PROBDIST: distribution functions, densities and quantiles of the distribution library, with
// the factorials, binomial coefficients and log-gamma they rest on.
//
// Everything is computed in double. Distribution functions and quantiles are lower-tail
// (P(X <= x)); the two-way routines with a Mode argument (1: probability from the value,
// 2: value from the probability) work in upper-tail terms. Sentinels: 99999 stands for a result
// that cannot be found or is infinite, and -100 / 100 bound normal quantiles. NaN arguments give
// NaN. Arguments are by value unless a routine writes a guarded value back (then by reference).
//
// The normal, t, chi-square and F distributions, central and noncentral, and the Poisson
// distribution function are exact to about the precision of a double (relative error below 1e-9
// wherever the value itself is representable, usually near 1e-14): every power, size, critical
// value and p-value built on them is right in every digit shown. Fast approximations serve only
// as starting points of the quantiles' Newton-type searches. Where a degree of freedom is 0 the
// routines give the limit as it tends to 0 from above, never NaN.
//
// Re-entrant: the factorial and binomial-coefficient tables are constant, and the work arrays and
// the memo of the last noncentral t sums are per thread.
#pragma once

#include <span>
#include <vector>

namespace PROBDIST {

// ---- Factorials, binomial coefficients, log-gamma ------------------------------------------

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

// Φ(z) = erfc(-z/√2) / 2, to full relative accuracy in both tails.
double NormalCdf(double z);

// φ(x).
double NormalPdf(double x);

// Lower-tail normal quantile by Wichura's AS 241 (relative error about 1e-16); p <= 0 gives -100
// and p >= 1 gives 100.
double NormalQuantileFast(double p);

// Two-way upper-tail normal: Mode 1 sets p = P(Z > z); Mode 2 sets z with P(Z > z) = p (p <= 0
// gives 100 and p >= 1 gives -100); both exact as above. Other Modes change nothing.
void NormalDist(int Mode, double& z, double& p);

// ---- Incomplete beta and Student's t ----------------------------------------------------------

// Regularized incomplete beta I_x(a, b): the continued fraction of Abramowitz and Stegun 26.5.8
// run to convergence on the side of the mean where it converges, the prefactor formed without
// cancellation. I_0 = 0 and I_1 = 1; non-positive a or b gives NaN.
double IncompleteBeta(double x, double a, double b);

// P(T <= t) for Student's t with df (>= 0, not necessarily whole) degrees of freedom, through
// the incomplete beta function; df = 0 gives ½ (the limit: half the mass at each infinity).
double TCdf(double t, double df);

// Lower-tail t quantile: Halley steps on the exact distribution function from the expansion of
// Abramowitz and Stegun 26.7.5 (the power law of the tails below 3 df). ±99999 at p = 0 and 1
// and, for p other than ½, at df = 0.
double TQuantile(double p, double df);

// P(T' <= t) for the noncentral t with noncentrality delta: Lenth's series of incomplete beta
// functions, summed outward from the mode of its Poisson weights to convergence. df = 0 gives
// Φ(-delta) (the limit).
double NoncentralTCdfApprox(double t, double df, double delta);

// The probability that two one-sided t tests with critical value t both reject: the estimate's
// distances from the lower and the upper limit, dLower and dUpper in units of its true standard
// error, exceed t times its estimated standard error, which has df degrees of freedom (not
// necessarily whole). Exact: an integral over the law of the estimated standard error, so it
// does not count the intervals wider than the limits as failing twice and is never below 0
// (Owen 1965; Phillips 1990). 0 without degrees of freedom; the normal limit at df = infinity.
double TwoOneSidedTProb(double t, double df, double dLower, double dUpper);

// ---- Chi-square and F -------------------------------------------------------------------------

// P(χ²_df <= x) = P(df/2, x/2), the regularized incomplete gamma function: 0 for x <= 0, 1 for
// df <= 0 (the mass at 0).
double ChiSquareCdf(double x, double df);

// x with P(χ²_df <= x) = p, by Halley steps on the nearer exact tail from Wilson and Hilferty's
// approximation. 0 for p <= 0; 99999 for p >= 1 or df <= 0.
double ChiSquareQuantile(double p, double df);

// Two-way upper-tail chi-square: Mode 1 sets p = P(χ²_df > x); Mode 2 sets x with
// P(χ²_df > x) = p (p <= 0 gives 99999, p >= 1 gives 0); both exact. Other Modes do nothing.
void ChiSquareExact(int Mode, double df, double& x, double& p);

// P(F_df1,df2 <= F) through the incomplete beta function. df2 = 0 gives 0 and df1 = 0 gives 1
// for a finite positive F (the limits).
double FCdf(double F, double df1, double df2);

// F with P(F_df1,df2 <= F) = p for any positive df, whole or fractional, by Halley steps on the
// nearer exact tail from Paulson's approximation. 0 for p <= 0, 99999 for p >= 1 or a df <= 0.
double FQuantile(double p, double df1, double df2);

// Two-way upper-tail F for whole df: Mode 1 sets p = P(F > F); Mode 2 sets F from the upper
// probability p (p <= 0 gives 99999, p >= 1 gives 0); both exact. A df that is not whole or lies
// outside 1..1e6 gives NaN. Other Modes do nothing.
void FDistExact(int Mode, double df1, double df2, double& F, double& p);

// The density of v = s/sigma when df s^2/sigma^2 is chi-square with df > 0 degrees of freedom
// (the law of an estimated standard error relative to the true one),
// 2 k^k v^(2k - 1) e^(-k v^2) / Gamma(k) with k = df/2, written with Stirling's remainder of
// ln Gamma(k) so that no large terms cancel at large df: formed once for its df, then evaluated
// at any v (0 for v <= 0).
class ScaleDensity {
  public:
    explicit ScaleDensity(double df);
    double operator()(double v) const;
    // The density without its power v^(df - 1), 2 k^k e^(-k v^2) / Gamma(k): what a Gauss rule
    // whose weight is that power (Gauss-Jacobi from 0) weighs its nodes by.
    double WithoutPower(double v) const;

  private:
    double k_, logConst_;
};

// ---- Noncentral chi-square and F --------------------------------------------------------------

// P(χ'²_df(λ) <= x), λ the sum of squared standardized effects: the Poisson mixture of central
// chi-square probabilities, summed from the mode of the weights outward to convergence (R's
// nmath sums the same way); beyond λ = 2e6 the saddlepoint approximation with its second-order
// term, whose relative error (of order 1/λ²) is below the rounding. df = 0 has the mass e^-λ/2 at
// 0. Negative df or λ gives NaN.
double NoncentralChiSquareCdf(double x, double df, double lambda);

// P(F'_df1,df2(λ) <= F): the Poisson mixture of I_y(df1/2 + j, df2/2), y = df1 F / (df1 F +
// df2), summed the same way; beyond λ = 2e6 the numerator's saddlepoint approximation integrated
// over the law of the denominator. df2 = 0 gives 0 for a finite F (the limit); a negative λ is
// taken as 0.
double NoncentralFCdf(double F, double df1, double df2, double lambda);

// ---- Binomial, hypergeometric, Poisson --------------------------------------------------------

// C(CInt(n), k) p^k (1 - p)^(n - k); 0 outside 0 <= k <= CInt(n). Logarithms take over where
// the coefficient overflows (about 1000 trials).
double BinomialPmf(double n, int k, double p);

// P(X <= k) for X binomial (CInt(n), p), summed from the end nearer to k up to 1000 trials, from
// the incomplete beta function above (in some sqrt(n) steps rather than n terms); 0 for k < 0, 1
// for k >= CInt(n).
double BinomialCdf(double n, int k, double p);

// Every mass P(X = k), k = 0..n, of X binomial (n, p) into out[0..n] (out holds at least n + 1
// elements): the mode's mass from log-gamma, the others by the ratio of neighbouring masses
// outward from it, so a whole distribution costs O(n) multiplications; the walk outward stops past
// the first mass below `negligible` (1e-300 unless given), and the masses beyond it are 0. False,
// nothing written, for n < 0, a p outside [0, 1] or too short a span.
bool BinomialMasses(int n, double p, std::span<double> out, double negligible = 1e-300);
// The counts first..last where the masses of BinomialMasses are written; outside them they are 0.
struct MassSpan {
    int first = 0, last = -1;
};
// The masses of BinomialMasses within their span only (out[first..last]), the rest of out left as
// it was, so that a mass function of a large n costs what its span holds: some 80 standard
// deviations at most. An empty span (first > last), nothing written, where BinomialMasses fails.
MassSpan BinomialMassesWithin(int n, double p, std::span<double> out, double negligible = 1e-300);
// The same into a workspace the caller keeps, first grown to n + 1 elements where it is shorter
// (so that repeated calls allocate nothing once it has grown); the workspace is returned.
std::vector<double>& FillBinomialMasses(std::vector<double>& workspace, int n, double p,
                                        double negligible = 1e-300);

// Smallest k >= 0 with BinomialCdf(n, k, p) >= u - 1e-5; 502 when even k = 501 falls short.
double BinomialQuantile(double u, double n, double p);

// P(k successes) in a sample of n from a population of N with CInt(N p) successes.
double HypergeomPmf(int N, int n, int k, double p);

// P(X <= k) for the same distribution, summed from the end nearer to k.
double HypergeomCdf(int N, int n, int k, double p);

// P(X = k), X Poisson with mean mu.
double PoissonPmf(int k, double mu);

// P(X <= k) = Q(k + 1, mu), the upper regularized incomplete gamma function, or with lowerTail
// false P(X > k) = P(k + 1, mu), the lower one, each to its own relative accuracy however small
// (as nmath's lower_tail); k is taken down to a whole number.
double PoissonCdf(double k, double mu, bool lowerTail = true);

// Smallest k >= 0 with PoissonCdf(k, mu) >= u - 1e-5; at most 502.
double PoissonQuantile(double u, double mu);

// ---- Continuous families ----------------------------------------------------------------------
// Standard forms of the location-scale families (the caller passes (x - location) / scale and
// divides densities by the scale). 99999 marks a density's pole or jump (and an infinite
// quantile); quantiles give NaN for u outside [0, 1].

double ExponentialCdf(double x);  // 1 - e^-x; 0 for x <= 0
double ExponentialPdf(double x);  // e^-x; 99999 at x = 0 exactly, 0 below
double ExponentialQuantile(double u);

// Weibull: 1 - exp(-(x/scale)^shape) for x > 0; 0 for x <= 0; 0.99999 for scale <= 0.
double WeibullCdf(double x, double scale, double shape);
double WeibullPdf(double x, double scale, double shape);       // 99999 at x = 0; 0 for scale <= 0
double WeibullQuantile(double u, double scale, double shape);  // u >= 1 taken as 1 - 1e-5

// Lognormal with mean m and standard deviation s of ln X: 1e-5 for x <= 0, then 0.99999 for
// s <= 0. The density gives 1e-5 for x <= 0 or s <= 0.
double LognormalCdf(double x, double m, double s);
double LognormalPdf(double x, double m, double s);
double LognormalQuantile(double u, double m, double s);

// Gamma: the regularized lower incomplete gamma P(shape, x/scale) in [0, 1] for every shape > 0;
// 0 for x <= 0; 0.99999 for scale <= 0.
double GammaCdf(double x, double scale, double shape);
double GammaPdf(double x, double scale, double shape);  // 99999 at x = 0 when shape < 1

double UniformCdf(double x);  // uniform on [-0.5, 0.5]
double UniformPdf(double x);
double UniformQuantile(double u);

double LaplaceCdf(double x);
double LaplacePdf(double x);
double LaplaceQuantile(double u);

double CauchyCdf(double x);
double CauchyPdf(double x);
double CauchyQuantile(double u);

double LogisticCdf(double x);
double LogisticPdf(double x);
double LogisticQuantile(double u);  // -99999 at 0, 99999 at 1

double ExtremeValueCdf(double x);  // largest extreme value: exp(-e^-x)
double ExtremeValuePdf(double x);
double ExtremeValueQuantile(double u);  // -100 for u <= 0, 100 for u >= 1

// Piecewise exponential: cut points t[0] = 0 < t[1] < ... < t[K] and hazards h[1..K] (h[i] on
// [t[i-1], t[i]); h[0] unused). The density returns 99999 at x = 0 and whenever a cut point lies
// in (previous, x], previous being the point drawn before x (a jump of the curve being drawn: the
// drawing leaves the point out; previous = x where none was). 0 at or beyond t[K].
double PiecewiseExpCdf(double x, std::span<const double> t, std::span<const double> h);
double PiecewiseExpPdf(double x, std::span<const double> t, std::span<const double> h,
                       double previous);

// ---- Kolmogorov-Smirnov -----------------------------------------------------------------------
// A discrete distribution f holds its probabilities in f[1..K] (K = f.size() - 1; f[0] unused),
// the support being the integers 1..K.

// P(D+_n <= d) for a continuous null distribution: exact (Birnbaum-Tingey) for n <= 50, the
// limiting 1 - exp(-2 n d^2) above. 0 for d <= 0, 1 for d >= 1.
double KsTailExact(int n, double d);

// Under the discrete null distribution f, D = sup (F - F_n) for side 0, sup (F_n - F) for any
// other side: P(D < d), which is P(D <= d) unless d is a value D can take (a boundary level on a
// jump of F), so that 1 minus it is the p-value P(D >= d) of an observed d. The limiting form
// above n = 50.
double KsTailDiscrete(int n, double d, std::span<const double> f, int side);

// Σ_{j=0..m} C(n, j) c(j)^(n-j) q(j), q by the recursion of the exact sum (c needs m + 1 values).
double KsExactSum(int n, int m, std::span<const double> c);

// d with P(D+_n <= d) = p: a root search on KsTailExact for n <= 50 (99999 when none is found),
// sqrt(-ln(1 - p) / (2n)) above. Sides other than 0 and 1 have no objective (99999).
double KsCriticalValue(double n, double p, int side);

// Distribution function of f at x: Σ f[1..CInt(x)]; 0 for x < 0, 1 for x > K.
double DiscreteCdf(double x, std::span<const double> f);

// First support point where the running sum of f reaches u - 1e-5 (K when it never does).
double DiscreteQuantile(double u, std::span<const double> f);

// Limiting P(D_m,n <= d) of the two-sample statistic: one-sided 1 - exp(-2 L d^2), L = mn/(m+n);
// two-sided by Kolmogorov's series (at most 21 terms), kept inside [0, 1].
double SmirnovAsymptotic(int m, int n, double d, bool oneSided);

}  // namespace PROBDIST
