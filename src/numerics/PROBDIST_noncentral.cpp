// Noncentral chi-square and F distributions: Poisson mixtures of central probabilities for
// small problems, Patnaik's central approximation for large ones. Patnaik's approximation can
// stray by up to 9e-3; it is kept where it lies within 3e-3 of the exact mixture, which replaces
// it elsewhere. Beyond a noncentrality of 5000 it stays within 1e-3 and is not checked.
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

double PoissonWeight(double halfLambda, int j) {
    return std::exp(-halfLambda) * std::pow(halfLambda, j) / Factorial(j);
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
    double sum = 0.0;
    for (int j = 0; j < kMixtureTerms; ++j) {
        const double w = PoissonWeight(lambda / 2.0, j);
        if (w < kNegligibleWeight) continue;
        sum += w * approx::ChiSquareCdf(x, df + 2.0 * j);
    }
    return sum;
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
    if (std::isinf(F)) return 1.0;
    // Mixture of I_y(df1/2 + j, df2/2), composed through the incomplete beta function.
    const double y = F * df1 / (F * df1 + df2);
    double sum = 0.0;
    for (int j = 0; j < kMixtureTerms; ++j) {
        const double w = PoissonWeight(lambda / 2.0, j);
        if (w < kNegligibleWeight) continue;
        sum += w * IncompleteBeta(y, df1 / 2.0 + j, df2 / 2.0);
    }
    return sum;
}

}  // namespace PROBDIST
