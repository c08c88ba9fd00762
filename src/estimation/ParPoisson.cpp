#include "estimation/ParPoisson.h"

namespace ParPoisson {

void NullRates(double a, double b, double d, double& lo, double& hi) {
    lo = (a + b - d) / 2;
    hi = (a + b + d) / 2;
    // Compared in single precision, as the means are held.
    if (static_cast<float>(lo) < 1e-5f) {
        lo = 1e-5;
        hi = d;
    }
}

}  // namespace ParPoisson
