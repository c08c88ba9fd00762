// Noncentral chi-square and F distributions: Poisson mixtures of central probabilities for
// small problems, Patnaik's central approximation for large ones. Patnaik's approximation can
// stray by up to 9e-3; it is kept where it lies within 3e-3 of the exact mixture, which replaces
// it elsewhere. Beyond a noncentrality of 5000 it stays within 1e-3 and is not checked.
#include <array>
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;

// The mixtures take exactly the terms j = 0..100. A term whose Poisson weight is below 1e-17
// changes the sum by less than its rounding, so its central probability is not computed.
constexpr int kMixtureTerms = 101;
constexpr double kNegligibleWeight = 1e-17;
constexpr double kCheckedLambda = 5000.0;

// 1 / cbrt(k) for whole k below kCubeRoots, computed once.
constexpr int kCubeRoots = 256;
double InverseCubeRoot(int k) {
    static const auto table = [] {
        std::array<double, kCubeRoots> t{};
        for (int i = 1; i < kCubeRoots; ++i) t[i] = 1.0 / std::cbrt(static_cast<double>(i));
        return t;
    }();
    return table[k];
}

// Σ_j Poisson(h; j) C(x, df + 2j), j = 0..100, with C the central chi-square approximation
// (x > 0, 0 <= df <= 10, h <= 25). The weights follow their recurrence. Up to 10 df the
// approximation is 1 - I_v(5000, d/2) with v = 10000 / (x + 10000) whatever d is: those terms
// follow the recurrence of I in its second parameter from one accurate value. Above 10 df the
// terms are the approximation's own, and the sum ends where the rest cannot reach its rounding.
double ChiSquareMixture(double x, double df, double h) {
    if (!(x > 1e-10)) return 0.0;  // every term is 0
    constexpr double kA = 5000.0;
    double w = std::exp(-h);
    double sum = 0.0;
    // The F route below 10 df: I_v(a, b + 1) = I_v(a, b) + v^a (1 - v)^b / (b B(a, b)).
    const double v = 10000.0 / (x + 10000.0), vc = x / (x + 10000.0);
    double b = df / 2.0, ib = 0.0, stepB = 0.0;
    bool ibReady = false;
    const bool wholeDf = df == std::floor(df);
    const double cbrtX = std::cbrt(x);
    for (int j = 0; j < kMixtureTerms; ++j) {
        if (j > 0) w *= h / j;
        const double d = df + 2.0 * j;
        const bool pastMode = j > h;
        if (w < kNegligibleWeight) {
            if (pastMode) break;  // the weights only fall from here
            continue;
        }
        double c;
        if (d <= 0.0) {
            c = 1.0;
        } else if (d <= 10.0) {
            const double bj = d / 2.0;
            if (!ibReady) {
                double stepA = 0.0;
                ib = exact::IncompleteBetaStep(v, vc, kA, bj, stepA);
                stepB = stepA * kA / bj;
                b = bj;
                ibReady = true;
            }
            while (b < bj - 0.5) {  // a skipped term: step on to this one
                ib += stepB;
                stepB *= vc * (kA + b) / (b + 1.0);
                b += 1.0;
            }
            c = 1.0 - ib;
        } else if (d > 21.0 && wholeDf && d < kCubeRoots) {
            // Wilson-Hilferty, the cube root of x / d taken as that of x over that of d.
            const double sd = 2.0 / (9.0 * d);
            c = NormalCdf((cbrtX * InverseCubeRoot(static_cast<int>(d)) - (1.0 - sd)) /
                          std::sqrt(sd));
        } else {
            c = approx::ChiSquareCdf(x, d);
        }
        if (d > 10.0) {
            // Below one half the terms only fall as df grows, and past the mode so do the
            // weights: stop once all that is left adds less than the sum's rounding.
            const double r = h / (j + 1.0);
            if (pastMode && c < 0.5 && w * c * r < 1e-17 * (1.0 - r)) {
                sum += w * c;
                break;
            }
        }
        sum += w * c;
    }
    return sum;
}

}  // namespace

double NoncentralChiSquareCdf(double x, double df, double lambda) {
    if (std::isnan(x) || std::isnan(df) || std::isnan(lambda)) return kNaN;
    if (df < 0.0 || lambda < 0.0) return kNaN;
    if (x <= 0.0) return 0.0;
    if (df > 10.0 || lambda > 50.0) {
        // Patnaik: a central chi-square with (df + λ)² / (df + 2λ) degrees of freedom at x
        // scaled by (df + λ) / (df + 2λ).
        const double r = lambda / (df + lambda);
        const double patnaik = approx::ChiSquareCdf(x / (1.0 + r), (df + lambda) / (1.0 + r));
        if (lambda > kCheckedLambda || std::isinf(x)) return patnaik;
        return exact::KeepWithin(patnaik, exact::NoncentralChiSquareCdf(x, df, lambda),
                                 exact::kNoncentralCdfLimit);
    }
    if (std::isinf(x)) return 1.0;
    return ChiSquareMixture(x, df, lambda / 2.0);
}

double NoncentralFCdf(double F, double df1, double df2, double& lambda) {
    if (std::isnan(F) || std::isnan(lambda) || !(df1 > 0.0) || !(df2 > 0.0)) return kNaN;
    if (F <= 0.0) return 0.0;
    lambda = DIMGNRL::MaxSng(lambda, 1e-5);
    if ((df1 > 10.0 && df2 > 10.0) || lambda > 50.0) {
        // Patnaik's central F approximation.
        const double patnaik = approx::FCdf(
            F * df1 / (lambda + df1), (lambda + df1) * (lambda + df1) / (2.0 * lambda + df1), df2);
        if (lambda > kCheckedLambda || std::isinf(F)) return patnaik;
        return exact::KeepWithin(patnaik, exact::NoncentralFCdf(F, df1, df2, lambda),
                                 exact::kNoncentralCdfLimit);
    }
    // The mixture of I_y(df1/2 + j, df2/2), y = F df1 / (F df1 + df2), over j = 0..100: the
    // recurrences of the accurate sum give its terms to rounding (beyond 100 they weigh nothing
    // at these noncentralities).
    return exact::NoncentralFCdf(F, df1, df2, lambda);
}

}  // namespace PROBDIST
