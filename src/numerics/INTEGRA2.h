#pragma once

// INTEGRA2: double integrals by nested composite Simpson rules, the multiple-comparison
// probabilities as mixtures over s/sigma by Gauss rules, and the critical values of the
// statistics.
//
// An integrand is chosen by a small id:
//   1     P(Y > X - delta) for independent standard Cauchy X, Y (x only; the inner variable is a
//         dummy on [0, 1]); params[0] = delta.
//   3, 6  two-sided comparisons of k - 1 groups with a control whose size is 1/r times theirs:
//         phi(x) [Phi(sqrt(r) x + c sqrt(r + 1) y) - Phi(sqrt(r) x - c sqrt(r + 1) y)]^(k - 1)
//   4, 7  range of k means (c the range over sqrt 2): k phi(x) [Phi(x) - Phi(x - sqrt2 c y)]^(k-1)
//   5, 8  one-sided comparisons with correlation one half: phi(x) Phi(x + sqrt2 c y)^(k - 1)
//   9     largest absolute value of k independent statistics: [Phi(c y) - Phi(-c y)]^k
//   10    one-sided comparisons of k - 1 groups with a control, sizes as for id 3:
//         phi(x) Phi(sqrt(r) x + c sqrt(r + 1) y)^(k - 1)
//   11    largest of k independent statistics: Phi(c y)^k
// each weighted by the density of y = s/sigma with nu degrees of freedom (ids 3 to 11),
// 2 nu y f(nu y^2) with f the chi-square density of nu degrees of freedom, as
// PROBDIST::ScaleDensity forms it so that it holds at any nu (no normal approximation, no cut-off
// of the chi-square argument).
// params[0] = c, params[1] = k, params[2] = nu for ids 3 to 11; further elements are ignored.
// Ids 3 to 5 and 9 to 11 integrate y over [0, 4.1335]; ids 6 to 8 over [0, L], L the upper limit
// of the Settings (joint probability that the statistic is below c and s/sigma below L); r is the
// size ratio of the Settings.
//
// Every rule over y is laid over the stretch of its range where the density of s/sigma has its
// mass (1 +- 10 standard deviations 1/sqrt(2 nu)), so that its nodes resolve the density at every
// nu; the stretch left out holds less than 1e-15 of the mass.
//
// The probabilities and critical values integrate x first, once: the x integral of a kernel at
// y = 1 is the distribution function J of the statistic at a unit scale, and the probability of
// id at c is the mixture of J(c y) over the density of y (MixtureProbability).
//
// Every value an integral depends on is an argument: integrals on several threads do not disturb
// each other. The module keeps only caches, per thread: the nodes of the Simpson rule (so that no
// integral allocates), the laws J and the Gauss nodes of the mixtures, the stand-ins of J over
// the size ratio, and the critical values found.
//
// The integrals, the mixtures and their limits are numerical kernels (INTEGRA2.cpp,
// INTEGRA2_Mixture.cpp); the critical values, which show the progress window and watch the abort
// flag, and Reset, which also forgets their cache, are not (INTEGRA2_CriticalValue.cpp).

#include <span>

namespace INTEGRA2 {

// The inner range of ids 3, 4, 5, 9, 10 and 11 (and the reference range of the scale variable).
inline constexpr double kScaleRange = 4.1335;

// The two values of a multiple-comparison calculation that shape its integrals beside c, k and
// nu: the size of the other groups relative to the control group (ids 3, 6 and 10) and the upper
// limit of s/sigma (ids 6 to 8). The defaults are equal groups and the reference range.
struct Settings {
    float sizeRatio = 1.0f;
    float upperLimit = static_cast<float>(kScaleRange);
};

// result = integral over x in [a, b] of the integral over y in [LowerLimit, UpperLimit] of
// Integrand(x, y), with 2 nOuter panels outside and 2 nInner panels inside. Unknown ids give 0;
// nInner or nOuter below 1 count as 1.
void Integrate(double a, double b, int nInner, int nOuter, double& result,
               std::span<const double> params, int id, const Settings& settings = {});

// The limits of the inner variable (neither depends on x): lower 0; upper 1 for id 1, 4.1335
// for ids 3, 4, 5, 9, 10 and 11, the settings' upper limit for ids 6, 7 and 8 (0 for other ids).
void LowerLimit(double x, double& lower, int id);
void UpperLimit(double x, double& upper, int id, const Settings& settings = {});

// f = the integrand of id at (x, y) (0 for an unknown id).
void Integrand(double x, double y, double& f, std::span<const double> params, int id,
               const Settings& settings = {});

// The c at which the probability of id (3, 4, 5, 9, 10 or 11) over y in [0, 4.1335] equals
// 1 - alpha: Newton's method on the mixture and its derivative, each step kept inside the bracket
// the evaluations have set on [1, 160] (halved where it would leave it; the upper end doubled
// while the probability falls short), to a relative step of 1e-9 (Newton's steps shrink
// quadratically: the root is then as close as the rounding of the mixture lets any search come,
// about 1e-15, whatever value the search started from). It
// starts from the values found before for the statistic: on the line in 1/df through the last
// two at its level, so that a search over a size, which asks at every trial size, needs one or
// two evaluations a trial. 99999 when the interval holds no root (the probability at 1 above
// 1 - alpha by more than the common residual limit 0.001, or still below it at 160: the mass of
// s/sigma cut off at 4.1335) or on the user's Cancel; within that limit at 1 the search goes on
// to the root below 1 (two groups at a low level). Each evaluation advances the progress window and
// lets Cancel be seen; when no progress window is open the search opens one and closes it
// afterwards.
//
// sizeRatio is that of the Settings (ids 3 and 10; ignored for the others).
//
// The values found are kept, the last 64, with every input that changes them (k, df, alpha, id
// and the size ratio): a Table's curves come back to theirs. A cancelled or failed search is
// never kept.
float CriticalValue(int k, float df, float alpha, int id, float sizeRatio = 1.0f);
// The same root in double precision, for an alpha given in double precision (the exact intervals
// take it at the confidence level as typed, not as a single); 99999 where CriticalValue answers
// 99999. The values found are the same ones CriticalValue keeps.
double CriticalRoot(int k, float df, double alpha, int id, float sizeRatio = 1.0f);

// The mixture of id kind + 6 (kind 0, 1, 2) at c over y up to the settings' upper limit (inside
// the mass of s/sigma); NaN for another kind.
float Probability(float c, int k, float df, int kind, const Settings& settings = {});

// The probability of a scale mixture (ids 3 to 11: that the statistic is below c s/sigma, with
// s/sigma within the stretch where its density has its mass and below `upper`) and its derivative
// in c (0 unless withSlope), by Gauss rules that fit the integrand. The law J of the statistic is
// built once per id, k and size ratio (ids 3, 6 and 10): on [0, s1], beyond which it is 1 to
// 1e-17, eight Chebyshev series from its values at Chebyshev-Lobatto points (doubled until the
// last coefficients are below 1e-13), each value an x integral on panels of 24 Gauss-Legendre
// nodes. Over y, 48 Gauss-Legendre nodes weighted by the density (below 8 degrees of freedom the
// panel from 0 takes Gauss-Jacobi nodes whose weight is the density's power of y, formed once per
// df), on two panels where J reaches 1 inside the range (y = s1 / c). Ids 6 to 8 are the laws of
// 3 to 5. Against nested adaptive quadrature the error is below 1e-13. NaN for an unknown id, k
// below 1, df not positive and finite or a size ratio not positive.
//
// The laws built last (eight) and the Jacobi nodes of the last df are kept per thread.
struct Mixture {
    double p = 0, slope = 0;
};
Mixture MixtureProbability(double c, int id, int k, double df, double ratio, double upper,
                           bool withSlope = true);

// MixtureProbability with the law of ids 3, 6 and 10 replaced by a stand-in (the law of the
// other ids is the law itself): interpolated between laws built at a few size ratios over a
// stretch of the logarithm of the ratio, to within about 1e-12, or, coarse, the law built from
// nine points a piece (to about 1e-5) at the ratio itself. A search over the size ratio proposes
// its root on it, so that only the last few trial ratios need a law of their own: it is no law's
// value, and no answer may rest on it alone. The stretches laid out last (eight) and the stand-in
// laws asked for last are kept per thread.
Mixture MixtureStandIn(double c, int id, int k, double df, double ratio, double upper,
                       bool withSlope = true, bool coarse = false);
// Probability and CriticalValue on that stand-in: the same roundings, the same Newton search
// (without the progress window, and from the root found last for the statistic at its level), no
// cache of theirs read or written.
float ProbabilityStandIn(float c, int k, float df, int kind, const Settings& settings = {},
                         bool coarse = false);
float CriticalValueStandIn(int k, float df, float alpha, int id, float sizeRatio = 1.0f,
                           bool coarse = false);
// The root CriticalValueStandIn rounds to a single (NaN where it has none), for an alpha in double
// precision: it lies within about 1e-13 of the root CriticalRoot finds on the law itself.
double CriticalRootStandIn(int k, float df, double alpha, int id, float sizeRatio = 1.0f,
                           bool coarse = false);

// Shows the progress window of the critical values (captioned "Calculation of Critical Values")
// unless it is shown: a calculation that computes critical values at many trial values shows it
// once and closes it when it ends, instead of letting every search open and close it.
void ShowProgress();

// Forgets the cached critical values (and the laws and nodes kept for the mixtures).
void Reset();

// Forgets the laws and nodes kept for the mixtures (part of Reset).
void ForgetMixtureCaches();

}  // namespace INTEGRA2
