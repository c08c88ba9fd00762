#include "numerics/GAMMA0.h"

#include <cmath>

#include "numerics/DIMGNRL.h"

namespace GAMMA0 {

namespace {
using DIMGNRL::kNaN;
using DIMGNRL::kTwoPi;
}  // namespace

double GammaFn(double x) {
    if (std::isnan(x)) return kNaN;
    if (x == 0.0) return 0.0;
    if (x > 0.0) {
        const double z = x + 2.0;
        const double g = std::sqrt(kTwoPi / z) *
                         std::exp(z * std::log(z) - z + (1.0 - 1.0 / (30.0 * z * z)) / (12.0 * z));
        return g / (x * (x + 1.0));
    }
    // Poles at the non-positive integers; far out on the negative axis |Γ| is below the
    // smallest double, and stepping up one by one would not end for huge |x|.
    if (x == std::floor(x)) return kNaN;
    if (x < -200.0) return 0.0;
    double y = x;
    int n = 0;
    do {
        y += 1.0;
        ++n;
    } while (y <= 0.0);
    double g = GammaFn(y);
    for (int i = 0; i < n; ++i) g /= (x + i);
    return g;
}

}  // namespace GAMMA0
