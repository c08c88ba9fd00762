// Regularized incomplete beta function and Student's t distribution, central and noncentral, to
// full double accuracy.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kNoSolution;

}  // namespace

double IncompleteBeta(double x, double a, double b) {
    return exact::IncompleteBeta(x, a, b);
}

// Without degrees of freedom the t distribution is the limit df -> 0+, where the scale
// estimate collapses to 0: half the mass at each infinity.
double TCdf(double t, double df) {
    if (std::isnan(t) || std::isnan(df) || df < 0.0) return kNaN;
    if (std::isinf(t)) return t > 0.0 ? 1.0 : 0.0;
    if (df == 0.0) return 0.5;
    if (std::isinf(df)) return NormalCdf(t);
    if (t == 0.0) return 0.5;
    const double tail = exact::TUpper(std::fabs(t), df);
    return t > 0.0 ? 1.0 - tail : tail;
}

double TQuantile(double p, double df) {
    if (std::isnan(p) || std::isnan(df) || df < 0.0) return kNaN;
    if (p < 0.0 || p > 1.0) return kNaN;
    if (p == 0.0) return -kNoSolution;
    if (p == 1.0) return kNoSolution;
    if (p == 0.5) return 0.0;
    if (df == 0.0) return p < 0.5 ? -kNoSolution : kNoSolution;
    if (std::isinf(df)) return NormalQuantileFast(p);
    const double magnitude = exact::TQuantileMagnitude(p < 0.5 ? p : 1.0 - p, df);
    return p < 0.5 ? -magnitude : magnitude;
}

// Without degrees of freedom T' = (Z + δ) / S with S -> 0: the mass Φ(-δ) at minus infinity.
double NoncentralTCdfApprox(double t, double df, double delta) {
    if (std::isnan(t) || std::isnan(delta) || std::isnan(df) || df < 0.0) return kNaN;
    if (std::isinf(t)) return t > 0.0 ? 1.0 : 0.0;
    if (df == 0.0) return NormalCdf(-delta);
    if (std::isinf(delta)) return delta > 0.0 ? 0.0 : 1.0;
    if (std::isinf(df)) return NormalCdf(t - delta);
    return exact::NoncentralTCdf(t, df, delta);
}

}  // namespace PROBDIST
