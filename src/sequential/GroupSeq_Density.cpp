// The chi-square density of the group-sequential engine, apart from its progress window: the
// distribution lists read it as a numerical kernel.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/GAMMA0.h"
#include "sequential/GroupSeq.h"

namespace GroupSeq {

double ChiSquarePdf(double x, double v) {
    if (std::isnan(x) || std::isnan(v)) return x + v;
    if (x <= 0 || v <= 0) return 0.0;
    const double half = v / 2;
    const double gamma = GAMMA0::GammaFn(half);
    // Above about 338 degrees of freedom Gamma(v/2) overflows: the same density in logarithms.
    if (!std::isfinite(gamma))
        return std::exp((half - 1) * std::log(x) - x / 2 - std::lgamma(half) -
                        half * std::log(2.0));
    return std::pow(x, half - 1) * DIMGNRL::SafeExp(-x / 2) / (gamma * std::pow(2.0, half));
}

}  // namespace GroupSeq
