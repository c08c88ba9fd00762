#pragma once
// Random samples for the Monte Carlo simulations, drawn from the program's one uniform
// sequence (platform::Rnd, a Single in [0, 1)). A typed seed repeats a run exactly because each
// generator draws its uniforms in a fixed number and order, stated per generator below
// ("draws"); no generator seeds the sequence.
//
// Every generator fills elements 1..n of a sample buffer, n = its upper bound (the caller
// dimensions it; element 0 is never written), except RandMultiNormal (which re-dimensions it)
// and RandCategory (which adds counts). Samples are Single values: each is rounded to single
// precision before it is stored. Each generator has two forms: one on a buffer the caller
// passes, and the designed one without a buffer argument that works on the working copy's
// sample buffers DIMGLOB.RandBuf (and DIMGLOB.RandBuf2 for the second of a pair).
//
// Normal deviates are always the cosine branch of the Box-Muller transform from two fresh
// uniforms, sqrt(-2 ln(U1 + guard)) cos(6.283185308 U2); the sine partner is never used.

#include <cstdint>
#include <vector>

#include "numerics/Matrix.h"

namespace RANDDIST {

using SampleBuffer = std::vector<double>;  // the type of DIMGLOB.RandBuf

// U. Draws 1 per element.
void RandUniform(SampleBuffer& buf);
// U - 0.5. Draws 1.
void RandCentredUniform(SampleBuffer& buf);
// Standard normal: sqrt(-2 ln(U1 + 1e-10)) cos(6.283185308 U2). Draws 2.
void RandNormal(SampleBuffer& buf);
// One standard normal deviate, as RandNormal draws each element. Draws 2.
float StandardNormal();
// One gamma deviate of scale 1 and shape a > 0 (NaN for any other shape, nothing drawn), by the
// squeeze method of Marsaglia and Tsang ("A simple method for generating gamma variables", ACM
// TOMS 26(3), 2000): per trial a normal deviate (rejected while 1 + x / sqrt(9a - 3) <= 0) and a
// uniform, about 1.03 trials for a >= 1; below 1 the deviate of shape a + 1 times U^(1/a), its
// uniform drawn first. A chi-square deviate with f degrees of freedom is 2 GammaDeviate(f / 2).
double GammaDeviate(double shape);
// Unit exponential: -ln(1.0000000001 - U). Draws 1.
void RandExponential(SampleBuffer& buf);
// Standard Laplace: U >= 0.5: -ln 2 - ln(1 - U); U < 0.5: ln 2 + ln(U + 1e-5). Draws 1.
void RandLaplace(SampleBuffer& buf);
// Standard Cauchy: tan((U - 0.5) 3.141592654). Draws 1.
void RandCauchy(SampleBuffer& buf);
// Standard logistic: -ln(1 / (U + 1e-8) - 1). Draws 1.
void RandLogistic(SampleBuffer& buf);
// Standard extreme value (largest): -ln(-ln(U clamped to [1e-5, 0.99999]). Draws 1.
void RandExtremeValue(SampleBuffer& buf);

// The shape-parameter generators refuse a shape that is not positive (or is NaN): they then
// draw nothing, set elements 1..n to NaN and return false. Otherwise they return true.

// Weibull of scale 1: |-ln(1.000000001 - U)| ^ (1 / shape). Draws 1.
bool RandWeibull(SampleBuffer& buf, float shape);
// Lognormal: SafeExp((1 / p) sqrt(-2 ln(U1 + 1e-8)) cos(6.283185308 U2)), i.e. exp(Z / p);
// the exponent is capped at 75. Draws 2.
bool RandLognormal(SampleBuffer& buf, float p);
// Gamma of scale 1: the sum of floor(shape) unit exponentials -ln(1.00000001 - U) plus, for the
// fractional part, the rejection method of Ahrens and Dieter (1974, algorithm GS). Draws
// floor(shape), then 2 per rejection trial when the shape has a fractional part.
bool RandGamma(SampleBuffer& buf, float shape);

// Chi-square with df degrees of freedom: for df <= 30 the sum of q squared normal deviates, q =
// df rounded to the nearest integer with halves to even (df <= 0.5 gives 0); above 30 the
// Wilson-Hilferty transform df (1 - w + z sqrt(w))^3, w = 2 / (9 df). Draws 2q or 2.
void RandChiSquare(SampleBuffer& buf, float df);

// Piecewise exponential: cuts(1..m) are the ascending starts of the intervals, hazards(j) the
// hazard on [cuts(j), cuts(j + 1)). Per element, for j = 1..m - 1: a wait t = -ln(1.0000000001
// - U) / (hazards(j) + 1e-8); the value becomes cuts(j) + t and stops there when the wait ends
// inside interval j; the last interval (m - 1) is open-ended. Draws 1 per interval visited. A
// zero hazard in effect skips its interval. With fewer than two cuts elements are left as
// they are.
void RandPiecewiseExp(SampleBuffer& buf, const std::vector<double>& cuts,
                      const std::vector<double>& hazards);

// Binomial(n, p): the number of n uniforms below p. Draws n.
void RandBinomial(SampleBuffer& buf, int32_t n, float p);
// Hypergeometric by inversion: the smallest k in 0..n whose running sum (in Single) of
// PROBDIST::HypergeomPmf(popSize, n, k, p) exceeds U; when rounding keeps the sum at or below U
// the element is left as it was. Draws 1.
void RandHypergeom(SampleBuffer& buf, int32_t popSize, int32_t n, float p);
// Poisson(mu): the number of unit-rate arrivals by time mu, counted with waits
// -ln(1.00000001 - U) / mu until their sum exceeds 1. Draws count + 1. A mean of 0 or below
// (or NaN) gives 0 and draws nothing; an infinite mean gives +infinity and draws nothing.
void RandPoisson(SampleBuffer& buf, float mu);

// Multinomial counts of n draws over the categories 1..m of probs (m = upper bound): a draw
// U falls in category j when cum(j - 1) < U <= cum(j), cum the running sums of probs in Single,
// and adds 1 to buf(j); a draw with U <= 0 or U > cum(m) counts nowhere. Counts are added to
// what buf holds (clear it first); buf is enlarged to index m when smaller. Draws n per call.
void RandCategory(SampleBuffer& buf, int32_t n, const std::vector<double>& probs);

// Pairs of standard normals with correlation rho: buf(i) = z1, buf2(i) = rho z1 +
// sqrt(1 - rho^2) z2, with z1 and z2 rounded to Single. Draws 4 per element (z1 from the first
// two, z2 from the next two). buf2 is enlarged to buf's size when smaller (a matrix buffer
// is re-dimensioned to one column; elements (i, 0) receive the pairs).
void RandBivariateNormal(SampleBuffer& buf, SampleBuffer& buf2, float rho);
void RandBivariateNormal(SampleBuffer& buf, numerics::Matrix& buf2, float rho);

// One normal vector: with k = factor.Cols(), buf is re-dimensioned to 0..k and buf(i) = sum over
// j of factor(i, j) z(j) (the sum rounded to Single after each term) + means(1, i), from k
// standard normal deviates z drawn first, in order. Draws 2k. When factor has fewer than k
// rows or means lacks row 1 or k columns, buf is re-dimensioned and left at 0 and nothing is
// drawn.
void RandMultiNormal(SampleBuffer& buf, const numerics::Matrix& factor,
                     const numerics::MatrixSng& means);

// ---- Simulated two-group survival trials (RANDDIST_survival.cpp) --------------------------------
// A trial is four parallel arrays indexed by patient, group 1 at 1..n1 and group 2 at
// n1 + 1..n1 + n2: entry (calendar time of entry from the start of recruitment), time (from entry
// to the event or to the loss), group (1 or 2) and status (0 an observed event, 1 censored).
// The builders write every element 1..n1 + n2 of the four arrays (enlarging them when smaller);
// event times pass through DIMGLOB.RandBuf, which they overwrite. A loss at exactly the event
// time is no censoring.
//
// Entry during an accrual period A with shape gamma, from one uniform U: U A when gamma = 0,
// otherwise -ln(1 - (1 - e) U) / gamma with e = SafeExp(-gamma A) (density proportional to
// e^(-gamma t) on [0, A]).
//
// Draws, in this order: all event times of group 1, then per patient of group 1 its entry
// uniform and its loss uniforms; then the same for group 2.

// Piecewise-constant hazards on the common interval starts cuts(1..m): event times by
// RANDDIST::RandPiecewiseExp with the hazards of group 1 and of group 2 under the alternative
// (underH1) or hazH0 for both; the loss time of a patient of group g from lossG in the same way
// (a wait -ln(1.0000000001 - U) / (loss(j) + 1e-8) per interval visited, the last one open).
void SimSurvivalData(int32_t n1, int32_t n2, const std::vector<double>& cuts,
                     const std::vector<double>& hazH0, const std::vector<double>& hazH1g1,
                     const std::vector<double>& hazH1g2, bool underH1,
                     const std::vector<double>& loss1, const std::vector<double>& loss2, float A,
                     float gamma, SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                     std::vector<int>& status);

// Event times from the working copy's distribution (DISTRTABLE::GenerateSample: ShiftDistr with
// shape ShiftPar1) times scale1 for group 1 and scale2 * factor2 for group 2; a loss rate above 0
// draws one more uniform per patient for an exponential loss time -ln(1.0000000001 - U) / rate.
void SimStratSurvivalData(int32_t n1, int32_t n2, float scale1, float scale2, float factor2,
                          float lossRate1, float lossRate2, float A, float gamma,
                          SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                          std::vector<int>& status);

// The trial of n patients as an analysis at calendar time t sees it: the patients who entered
// before t, in order, at 1..kept of the outputs (re-dimensioned to 0..kept); one whose event or
// loss lies at or after t is censored at t - entry. No patient entered yet (or n < 1): an empty
// data set (outputs 0..0).
void SurvivalDataAtTime(int32_t n, float t, const SampleBuffer& entry, const SampleBuffer& time,
                        const SampleBuffer& group, const std::vector<int>& status,
                        SampleBuffer& outTime, SampleBuffer& outGroup, std::vector<int>& outStatus);

// The designed forms on the working copy's sample buffers (RANDDIST_Analysis.cpp: not part of
// the numerical kernels, which take the buffer as an argument).
void RandUniform();
void RandCentredUniform();
void RandNormal();
void RandExponential();
void RandLaplace();
void RandCauchy();
void RandLogistic();
void RandExtremeValue();
bool RandWeibull(float shape);
bool RandLognormal(float p);
bool RandGamma(float shape);
void RandChiSquare(float df);
void RandPiecewiseExp(const std::vector<double>& cuts, const std::vector<double>& hazards);
void RandBinomial(int32_t n, float p);
void RandHypergeom(int32_t popSize, int32_t n, float p);
void RandPoisson(float mu);
void RandCategory(int32_t n, const std::vector<double>& probs);
void RandBivariateNormal(float rho);  // RandBuf and RandBuf2
void RandMultiNormal(const numerics::Matrix& factor, const numerics::MatrixSng& means);

}  // namespace RANDDIST
