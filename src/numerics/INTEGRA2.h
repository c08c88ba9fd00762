#pragma once

// INTEGRA2: double integrals by nested composite Simpson rules, and the critical values of the
// multiple-comparison statistics built on them.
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
// The inner rule of ids 3 to 11 is laid over the stretch of its range where the density of s/sigma
// has its mass (1 +- 10 standard deviations 1/sqrt(2 nu)), so that its nodes resolve the density
// at every nu; the stretch left out holds less than 1e-15 of the mass.
//
// Every value an integral depends on is an argument: integrals on several threads do not disturb
// each other. The module keeps only caches, per thread: the nodes of the inner rule (so that no
// integral allocates) and the last critical value found.
//
// The integral and its limits are numerical kernels (INTEGRA2.cpp); the critical values, which
// show the progress window and watch the abort flag, and Reset, which also forgets their cache,
// are not (INTEGRA2_CriticalValue.cpp).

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

// The c at which the probability of id (3, 4, 5, 9, 10 or 11) equals 1 - alpha, by a root search
// on [1, 5], the upper end doubled (up to 160) while the probability there falls short, on the
// double integral over x in [-10, 10] with 30 inner and 50 outer panel pairs (ids 9 and 11:
// x in [0, 1], one outer pair); 99999 when no root is found (residual above 0.001, a marker value,
// or the user's Cancel). Each evaluation advances the progress window and lets Cancel be seen;
// when no progress window is open the search opens one and closes it afterwards.
//
// sizeRatio is that of the Settings (ids 3 and 10); the upper limit plays no part.
//
// The last value found is cached with every input that changes it (k, df, alpha, id and the size
// ratio); a cancelled or failed search is never cached.
float CriticalValue(int k, float df, float alpha, int id, float sizeRatio = 1.0f);

// The double integral of id kind + 6 (kind 0, 1, 2) at c over x in [-10, 10] with 60 inner and
// 50 outer panel pairs; NaN for another kind. The inner rule ends at the settings' upper limit,
// inside the mass of s/sigma, where 30 pairs leave an error of a few 1e-6: enough to turn the
// fifth decimal of a shown probability.
float Probability(float c, int k, float df, int kind, const Settings& settings = {});

// Forgets the cached critical value.
void Reset();

}  // namespace INTEGRA2
