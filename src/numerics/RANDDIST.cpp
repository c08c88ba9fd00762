/*
 * Turns the uniforms of platform::Rnd into samples of many distributions. Generators that yield a
 * value for each element hand a lambda to Fill, which calls it for elements 1 upward in index
 * order; those that may leave an element alone, count, or write pairs or vectors run their own
 * loops. Everything normal rests on NormalDeviate. The uniform sequence is shared by all of them,
 * so an extra, missing or reordered draw in one generator shifts what the next ones return. The
 * work vectors and the cached gamma constants are per thread and carry no result from one call to
 * the next.
 */
#include "numerics/RANDDIST.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Random.h"

namespace RANDDIST {

namespace {

using DIMGNRL::kTwoPiSng;
constexpr float kLn2 = 0.6931472f;  // ln 2 held as a Single

// Work storage of one call, one per thread (the generators may run on several threads at once);
// kept between calls so that a simulation's draws allocate nothing once it has grown.
// Running sums of the hypergeometric probabilities of one RandHypergeom call (the same for
// every element, so they are formed once per call).
thread_local std::vector<float> hypergeomCum;
// Normal deviates of one RandMultiNormal vector.
thread_local std::vector<float> multiNormalZ;
// Running sums of the category probabilities of one RandCategory call.
thread_local std::vector<float> categoryCum;

// Cosine branch of Box-Muller; U1 is drawn before U2. Computed in single precision, the
// precision the samples are stored in (twice as fast as double: the normal samples of a
// simulation are its hot loop).
inline float NormalDeviate(float guard) {
    // Two statements fix which uniform is U1; within one expression C++ leaves the order of the
    // two calls open, and a repeated seed could give other samples.
    const float u1 = platform::Rnd();
    const float u2 = platform::Rnd();
    // The guard keeps the logarithm finite at U1 = 0 and thereby bounds the deviate: 1e-10 allows
    // at most about 6.79 in size, 1e-8 about 6.07.
    return std::sqrt(-2.0f * std::log(u1 + guard)) * std::cos(kTwoPiSng * u2);
}

// Calls draw() for elements 1..n of buf and stores its value as Single.
template <class Draw>
inline void Fill(SampleBuffer& buf, Draw draw) {
    const int32_t n = numerics::UBound(buf);
    for (int32_t i = 1; i <= n; ++i) buf[static_cast<std::size_t>(i)] = static_cast<float>(draw());
}

// A refused shape: nothing drawn, every element NaN.
bool Refuse(SampleBuffer& buf) {
    Fill(buf, [] { return static_cast<float>(DIMGNRL::kNaN); });
    return false;
}

}  // namespace

void RandUniform(SampleBuffer& buf) {
    Fill(buf, [] { return platform::Rnd(); });
}

void RandCentredUniform(SampleBuffer& buf) {
    Fill(buf, [] { return platform::Rnd() - 0.5f; });
}

void RandNormal(SampleBuffer& buf) {
    Fill(buf, [] { return NormalDeviate(1e-10f); });
}

float StandardNormal() {
    return NormalDeviate(1e-10f);
}

double GammaDeviate(double shape) {
    // The negated comparison also catches NaN, which would pass a test for shape <= 0.
    if (!(shape > 0)) return DIMGNRL::kNaN;
    // Below 1: a deviate of shape + 1 times U^(1 / shape).
    if (shape < 1) {
        // Drawn in its own statement so that it precedes the draws of the recursive call. The
        // recursion is one level deep, since shape + 1 is at least 1: shape 0.5 takes a deviate of
        // shape 1.5 times U^2.
        const double u = platform::Rnd();
        return GammaDeviate(shape + 1) * std::pow(u, 1 / shape);
    }
    // cache: the constants of the last shape (a simulation draws one shape again and again).
    thread_local double lastShape = 0, d = 0, c = 0;
    // The initial 0 matches no shape that gets here, as these are at least 1, so the first call on
    // a thread forms the constants.
    if (shape != lastShape) {
        lastShape = shape;
        d = shape - 1.0 / 3.0;
        c = 1 / std::sqrt(9 * d);
    }
    for (;;) {
        double x, v;
        // The candidate is d (1 + c x)^3. A base of 0 or below has no usable logarithm in the test
        // further down, so x is redrawn before a uniform is spent. For shape 1, d = 0.667 and c =
        // 0.408; x = 1 gives v = 2.79 and a candidate of 1.86.
        do {
            x = NormalDeviate(1e-10f);
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        const double u = platform::Rnd();
        const double x2 = x * x;
        // A cheap polynomial bound accepts nearly every candidate without a logarithm (at x = 1
        // any u below 0.9669); the exact test on the next line decides the rest.
        if (u < 1 - 0.0331 * x2 * x2) return d * v;
        if (std::log(u) < 0.5 * x2 + d * (1 - v + std::log(v))) return d * v;
    }
}

void RandExponential(SampleBuffer& buf) {
    Fill(buf, [] { return -std::log(1.0000000001 - platform::Rnd()); });
}

// Inverts the distribution function in two halves that meet at 0 for U = 0.5. The 1e-5 keeps the
// lower half finite: U = 0 gives about -10.8.
void RandLaplace(SampleBuffer& buf) {
    Fill(buf, [] {
        const double u = platform::Rnd();
        if (u >= 0.5) return -kLn2 - std::log(1.0 - u);
        return kLn2 + std::log(u + 1e-5f);
    });
}

void RandCauchy(SampleBuffer& buf) {
    Fill(buf, [] { return std::tan((platform::Rnd() - 0.5) * DIMGNRL::kPi); });
}

void RandLogistic(SampleBuffer& buf) {
    // The 1e-8 bounds the lower end, U = 0 giving about -18.4. It must stay below 6e-8, the gap
    // between 1 and the largest Single under it, or U + 1e-8 could reach 1 and the logarithm lose
    // its positive argument.
    Fill(buf, [] { return -std::log(1.0 / (platform::Rnd() + 1e-8) - 1.0); });
}

void RandExtremeValue(SampleBuffer& buf) {
    Fill(buf, [] {
        // Both ends need the clamp, as U = 0 or 1 would make one of the logarithms infinite.
        // Samples therefore lie between about -2.44 and 11.51.
        const double u = DIMGNRL::MinSng(DIMGNRL::MaxSng(1e-5f, platform::Rnd()), 0.99999f);
        return -std::log(-std::log(u));
    });
}

bool RandWeibull(SampleBuffer& buf, float shape) {
    if (!(shape > 0.0f)) return Refuse(buf);
    const float power = 1.0f / shape;
    // At U = 0 the negated logarithm is about -1e-9; without fabs, pow would return NaN for it
    // under a fractional power.
    Fill(buf,
         [power] { return std::pow(std::fabs(-std::log(1.000000001 - platform::Rnd())), power); });
    return true;
}

bool RandLognormal(SampleBuffer& buf, float p) {
    if (!(p > 0.0f)) return Refuse(buf);
    const float inverse = 1.0f / p;
    Fill(buf, [inverse] {
        return DIMGNRL::SafeExp(static_cast<float>(inverse * NormalDeviate(1e-8f)));
    });
    return true;
}

bool RandGamma(SampleBuffer& buf, float shape) {
    if (!(shape > 0.0f)) return Refuse(buf);
    const double whole = std::floor(shape);
    const int64_t exponentials = static_cast<int64_t>(whole);
    const float frac = static_cast<float>(shape - whole);
    // The share of trials that propose from the part below 1, e / (frac + e); the others propose
    // from the exponential tail above 1. For frac = 0.5 it is 0.845.
    const float c = 2.71828f / (frac + 2.71828f);
    const double power = 1.0 / frac;  // only used when frac > 0
    Fill(buf, [&] {
        float s = 0.0f;
        for (int64_t k = 0; k < exponentials; ++k)
            s = static_cast<float>(s - std::log(1.00000001 - platform::Rnd()));
        // A whole shape ends here, before power, infinite in that case, is used.
        if (frac <= 0.0f) return s;
        float x;
        for (;;) {
            const float u1 = platform::Rnd();
            const float u2 = platform::Rnd();
            float t;
            if (u1 <= c) {
                x = static_cast<float>(std::pow(u1 / c, power));
                // Accepted without the test, since x can be 0 here (u1 = 0) and both quotients
                // below divide by a power of x.
                if (x < 1e-5f) break;
                t = static_cast<float>(u2 / std::pow(x, 1.0 - frac));
            } else {
                x = static_cast<float>(1.0 - std::log((u1 - c) / (1.0 - c)));
                t = static_cast<float>(u2 * std::exp(-x));
            }
            const float w = static_cast<float>(std::exp(-x) / std::pow(x, 1.0 - frac));
            // Both sides carry a common factor, so the test amounts to u2 <= e^-x below 1 and u2
            // <= x^(frac - 1) above. With frac = 0.5 and u1 = c / 2, x = 0.25 is kept when u2 <=
            // 0.779.
            if (t <= w) break;
        }
        return x + s;
    });
    return true;
}

void RandChiSquare(SampleBuffer& buf, float df) {
    if (df <= 30.0f) {
        const double q = std::nearbyint(df);  // halves to even
        Fill(buf, [q] {
            float sum = 0.0f;
            for (double k = 1; k <= q; ++k) {
                const float z = static_cast<float>(NormalDeviate(1e-10f));
                sum = static_cast<float>(sum + z * z);
            }
            return sum;
        });
        return;
    }
    // The transform costs two uniforms whatever df is. For df = 40, w = 0.00556 and z = 0 gives 40
    // * 0.99444^3 = 39.34, close to the median.
    const float w = static_cast<float>((2.0 / 9.0) / df);
    const double rootW = std::sqrt(w);
    Fill(buf, [df, w, rootW] {
        const float z = static_cast<float>(NormalDeviate(1e-10f));
        return df * std::pow(1.0 - w + z * rootW, 3);
    });
}

void RandPiecewiseExp(SampleBuffer& buf, const std::vector<double>& cuts,
                      const std::vector<double>& hazards) {
    // Intervals 1..last, the last one open-ended; hazards past their array cannot be used.
    int32_t last = numerics::UBound(cuts) - 1;
    if (numerics::UBound(hazards) < last) last = numerics::UBound(hazards);
    if (last < 1) return;
    const int32_t n = numerics::UBound(buf);
    for (int32_t i = 1; i <= n; ++i) {
        // Each interval overwrites the element with a fresh wait from its own start, which is
        // valid because an exponential wait has no memory. With starts 0, 2, 5, a wait of 3 in the
        // first interval passes 2, so the second is drawn; a wait of 0.7 there leaves 2.7. After
        // the last interval the value stands even beyond the final cut.
        for (int32_t j = 1; j <= last; ++j) {
            const float hazard = static_cast<float>(hazards[j]);
            const float start = static_cast<float>(cuts[j]);
            const float t =
                static_cast<float>(-std::log(1.0000000001 - platform::Rnd()) / (hazard + 1e-8));
            buf[i] = start + t;
            if (static_cast<float>(cuts[j + 1]) - start >= t) break;
        }
    }
}

void RandBinomial(SampleBuffer& buf, int32_t n, float p) {
    Fill(buf, [n, p] {
        int32_t count = 0;
        // U lies in [0, 1), so the strict comparison makes p = 0 count nothing and p = 1 count
        // every draw.
        for (int32_t k = 0; k < n; ++k)
            if (platform::Rnd() < p) ++count;
        return count;
    });
}

void RandHypergeom(SampleBuffer& buf, int32_t popSize, int32_t n, float p) {
    hypergeomCum.resize(n >= 0 ? static_cast<std::size_t>(n) + 1 : 0);
    float cum = 0.0f;
    for (int32_t k = 0; k <= n; ++k) {
        cum = cum + static_cast<float>(PROBDIST::HypergeomPmf(popSize, n, k, p));
        hypergeomCum[static_cast<std::size_t>(k)] = cum;
    }
    const int32_t size = numerics::UBound(buf);
    for (int32_t i = 1; i <= size; ++i) {
        const float u = platform::Rnd();
        for (int32_t k = 0; k <= n; ++k) {
            // Strictly greater, so a k of probability 0 is not chosen: sums 0.2, 0.7, 1.0 give k =
            // 1 for u = 0.2.
            if (hypergeomCum[static_cast<std::size_t>(k)] > u) {
                buf[i] = static_cast<float>(k);
                break;
            }
        }
    }
}

void RandPoisson(SampleBuffer& buf, float mu) {
    // Also catches NaN. With a negative mean the waits would run backwards and the loop below
    // would not end.
    if (!(mu > 0.0f)) {
        Fill(buf, [] { return 0.0f; });
        return;
    }
    // Dividing by an infinite mean makes each wait 0, so the sum would never pass 1.
    if (std::isinf(mu)) {
        Fill(buf, [] { return std::numeric_limits<float>::infinity(); });
        return;
    }
    Fill(buf, [mu] {
        double t = 0.0;
        // Starts at -1 because the wait that crosses 1 is not counted: waits of 0.3, 0.5 and 0.4
        // sum to 1.2 and give 2.
        int64_t k = -1;
        do {
            ++k;
            t -= std::log(1.00000001 - platform::Rnd()) / mu;
        } while (!(t > 1.0));
        return static_cast<double>(k);
    });
}

void RandCategory(SampleBuffer& buf, int32_t n, const std::vector<double>& probs) {
    const int32_t m = numerics::UBound(probs);
    if (m < 1) {
        // Without categories the n uniforms are still consumed, so later samples do not depend on
        // whether there were any.
        for (int32_t d = 0; d < n; ++d) platform::Rnd();
        return;
    }
    if (numerics::UBound(buf) < m) buf.resize(static_cast<std::size_t>(m) + 1, 0.0);
    std::vector<float>& cum = categoryCum;
    // Clears the sums of the previous call; cum[0] = 0 is the lower bound of category 1.
    cum.assign(static_cast<std::size_t>(m) + 1, 0.0f);
    for (int32_t j = 1; j <= m; ++j) cum[j] = cum[j - 1] + static_cast<float>(probs[j]);
    for (int32_t d = 0; d < n; ++d) {
        const float u = platform::Rnd();
        for (int32_t j = 1; j <= m; ++j) {
            // A category of probability 0 has equal bounds and catches nothing. With sums 0.2 and
            // 0.7, u = 0.7 counts in category 2 and u = 0.9 in none.
            if (cum[j - 1] < u && u <= cum[j]) {
                buf[j] += 1.0;
                break;
            }
        }
    }
}

namespace {

// second(i) gives element i of the second buffer, which holds at least buf's elements.
template <class Second>
void BivariateNormal(SampleBuffer& buf, Second second, float rho) {
    // Gives the second element unit variance: rho = 0.6 yields 0.8, and 0.36 + 0.64 = 1. It needs
    // |rho| <= 1; beyond that the root is NaN and so is each second element.
    const double coefficient = std::sqrt(1.0 - static_cast<double>(rho) * rho);
    const int32_t n = numerics::UBound(buf);
    for (int32_t i = 1; i <= n; ++i) {
        const float z1 = static_cast<float>(NormalDeviate(1e-10f));
        buf[i] = z1;
        const float z2 = static_cast<float>(NormalDeviate(1e-10f));
        second(i) = static_cast<float>(rho * z1 + coefficient * z2);
    }
}

}  // namespace

void RandBivariateNormal(SampleBuffer& buf, SampleBuffer& buf2, float rho) {
    if (buf2.size() < buf.size()) buf2.resize(buf.size(), 0.0);
    BivariateNormal(
        buf, [&buf2](int32_t i) -> double& { return buf2[i]; }, rho);
}

void RandBivariateNormal(SampleBuffer& buf, numerics::Matrix& buf2, float rho) {
    // Rows and Cols are upper bounds here, so Cols() < 0 means that column 0 is absent. A matrix
    // already large enough keeps its shape and its other columns.
    if (buf2.Rows() < numerics::UBound(buf) || buf2.Cols() < 0)
        buf2.Redim(numerics::UBound(buf), 0);
    BivariateNormal(
        buf, [&buf2](int32_t i) -> double& { return buf2(i, 0); }, rho);
}

void RandMultiNormal(SampleBuffer& buf, const numerics::Matrix& factor,
                     const numerics::MatrixSng& means) {
    const int32_t k = factor.Cols();
    buf.assign(k >= 0 ? static_cast<std::size_t>(k) + 1 : 0, 0.0);
    if (k < 1 || factor.Rows() < k || means.Rows() < 1 || means.Cols() < k) return;
    multiNormalZ.resize(static_cast<std::size_t>(k) + 1);
    // All deviates come before the first row because each row combines the same z; this is what
    // correlates the elements, with covariance factor times its transpose. Rows (1, 0) and (0.6,
    // 0.8) give a correlation of 0.6. Whole rows are summed, so factor need not be triangular.
    for (int32_t j = 1; j <= k; ++j) multiNormalZ[j] = static_cast<float>(NormalDeviate(1e-10f));
    for (int32_t i = 1; i <= k; ++i) {
        float sum = 0.0f;
        for (int32_t j = 1; j <= k; ++j)
            sum = static_cast<float>(sum + factor(i, j) * multiNormalZ[j]);
        buf[i] = static_cast<float>(sum + means(1, i));
    }
}

}  // namespace RANDDIST
