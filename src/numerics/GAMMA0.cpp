#include "numerics/GAMMA0.h"

#include <cmath>

#include "numerics/DIMGNRL.h"

namespace GAMMA0 {

double GammaFn(double x) {
    if (std::isnan(x)) return DIMGNRL::kNaN;
    if (x == 0.0) return 0.0;
    // Poles at the non-positive integers.
    if (x < 0.0 && x == std::floor(x)) return DIMGNRL::kNaN;
    return std::tgamma(x);
}

}  // namespace GAMMA0
