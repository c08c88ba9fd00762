// Noncentral chi-square and F distributions: their Poisson mixtures of central probabilities,
// summed from the mode of the Poisson weights outward to convergence.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {
using DIMGNRL::kNaN;
}  // namespace

double NoncentralChiSquareCdf(double x, double df, double lambda) {
    if (std::isnan(x) || std::isnan(df) || std::isnan(lambda)) return kNaN;
    if (df < 0.0 || lambda < 0.0) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    if (std::isinf(lambda) || std::isinf(df)) return 0.0;
    return exact::NoncentralChiSquareCdf(x, df, lambda);
}

// The limits of the degrees of freedom as in FCdf: without denominator degrees of freedom F runs
// off to infinity; without numerator degrees of freedom the central part (weight e^-λ/2)
// collapses to 0 and the rest runs off to infinity. A negative noncentrality (a corrected effect
// that has fallen below 0) is taken as none.
double NoncentralFCdf(double F, double df1, double df2, double lambda) {
    if (std::isnan(F) || std::isnan(lambda) || std::isnan(df1) || std::isnan(df2)) return kNaN;
    if (df1 < 0.0 || df2 < 0.0) return kNaN;
    if (lambda < 0.0) lambda = 0.0;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    if (df2 == 0.0) return df1 == 0.0 ? kNaN : 0.0;
    if (df1 == 0.0) return std::exp(-lambda / 2.0);
    if (std::isinf(lambda) || std::isinf(df1)) return 0.0;
    if (std::isinf(df2)) return NoncentralChiSquareCdf(df1 * F, df1, lambda);
    return exact::NoncentralFCdf(F, df1, df2, lambda);
}

}  // namespace PROBDIST
