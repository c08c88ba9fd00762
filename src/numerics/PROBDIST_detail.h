// Internal to the PROBDIST sources: the accurate evaluations every public distribution routine
// rests on.
#pragma once

namespace PROBDIST::exact {

// Regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x), a > 0, x >= 0: for
// whole and half-whole a up to 30 the finite sums of Q (erf and erfc for a = ½) where P is not
// small; for a from 20 up near the mean Temme's uniform expansion; elsewhere the power series
// below a + 1 and the continued fraction (modified Lentz) above. Each function is formed directly
// on its own side so that small tails keep their relative accuracy; the prefactor x^a e^-x / Γ(a)
// from the departure of x from a where a is large.
double GammaP(double a, double x);
double GammaQ(double a, double x);

// Both tails of the incomplete gamma function at once (a > 0, x > 0), with front = x^a e^-x /
// Γ(a), x times the density of the gamma distribution of shape a at x.
void GammaTails(double a, double x, double& lower, double& upper, double& front);

// x^a e^-x / Γ(a) (a > 0, x > 0), without overflow of the powers or of Γ.
double GammaFront(double a, double x);

// P(a, x) to full double accuracy (a > 0, x >= 0), with step = x^a e^-x / Γ(a + 1) =
// P(a, x) - P(a + 1, x).
double GammaPStep(double a, double x, double& step);

// Both tails of I_x(a, b) (a, b > 0, 0 < x < 1, xc = 1 - x passed separately so that x near 1
// keeps its digits), each formed on its own side (by the continued fraction, or for b = ½ and a
// from 25 up near x = 1 by an expansion in erfc), with front = x^a xc^b / B(a, b) (formed from
// the departure of x from the mode where a and b are both large).
void BetaTails(double x, double xc, double a, double b, double& lower, double& upper,
               double& front);

// x^a xc^b / B(a, b) (a, b > 0, 0 < x < 1), the front of BetaTails, without the log-gammas' loss
// of digits where a and b are large.
double BetaFront(double x, double xc, double a, double b);

// I_x(a, b) to full double accuracy; 0 for x <= 0, 1 for x >= 1, NaN for a or b not positive.
double IncompleteBeta(double x, double a, double b);

// I_x(a, b) with step = x^a xc^b / (a B(a, b)) = I_x(a, b) - I_x(a + 1, b) from the same
// prefactor: the start of the recurrences that step a sum of these along a.
double IncompleteBetaStep(double x, double xc, double a, double b, double& step);

// P(X <= k) and P(X > k) for X binomial (m, p), 0 <= k < m, 0 < p < 1, each to full accuracy
// (through the incomplete beta function, never by summing).
void BinomialTails(int k, int m, double p, double& lower, double& upper);

// Chi-square, F and t tails and densities (df > 0).
double ChiSquareLower(double x, double df);
double ChiSquareUpper(double x, double df);
double ChiSquarePdf(double x, double df);
void FTails(double F, double df1, double df2, double& lower, double& upper);
double FLower(double F, double df1, double df2);
double FUpper(double F, double df1, double df2);
double FPdf(double F, double df1, double df2);
double TUpper(double t, double df);  // P(T > t)
double TPdf(double t, double df);

// Quantiles to a relative 1e-15 or so, by safeguarded Halley steps on the logarithm of the exact
// tail against the logarithm of the value (the chi-square's from Temme's asymptotic inversion for
// df from 20 up, which one step completes). The Tail forms take the tail probability q (0 < q <
// 1) of the side named, so that a quantile far in an upper tail keeps its digits; f0, when
// positive and finite, is the start (else Paulson's approximation). NaN outside the domain.
double FQuantileTail(double q, bool upper, double df1, double df2, double f0 = 0.0);
double FQuantile(double p, double df1, double df2);  // lower probability p
double ChiSquareQuantileTail(double q, bool upper, double df);
// The t with P(T > t) = q, 0 < q <= ½.
double TQuantileMagnitude(double q, double df);

// Noncentral distribution functions by their Poisson mixtures, summed outward from the mode of
// the Poisson weights with the recurrences of the incomplete gamma and beta functions until the
// neglected weight is below 1e-15 (beyond λ = 2e6 by the chi-square's saddlepoint approximation,
// for the F integrated over the law of its denominator). The chi-square takes df = 0 (a mass at 0
// of e^-λ/2).
double NoncentralChiSquareCdf(double x, double df, double lambda);
double NoncentralFCdf(double F, double df1, double df2, double lambda);
// P(T' <= t) for the noncentral t with noncentrality delta (Lenth's series).
double NoncentralTCdf(double t, double df, double delta);

}  // namespace PROBDIST::exact
