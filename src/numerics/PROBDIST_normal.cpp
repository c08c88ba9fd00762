// Standard normal distribution: three published approximations, each with its own accuracy.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PROBDIST {

namespace {
using DIMGNRL::kNaN;
const double kSqrtTwoPi = std::sqrt(DIMGNRL::kTwoPi);

double Sgn(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}
}  // namespace

// Abramowitz and Stegun 7.1.26 applied to erf(z/√2); its constant 0.3275911/√2 is 0.2316419.
double NormalCdf(double z) {
    if (std::isnan(z)) return kNaN;
    const double az = std::fabs(z);
    if (az >= 10.0) return (Sgn(z) + 1.0) / 2.0;
    const double t = 1.0 / (1.0 + 0.2316419 * az);
    const double q = ((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736;
    const double e = std::exp(-z * z / 2.0);
    return (1.0 + Sgn(z) * (1.0 - t * (q * t + 0.254829592) * e)) / 2.0;
}

double NormalPdf(double x) {
    return DIMGNRL::SafeExp(-x * x / 2.0) / kSqrtTwoPi;
}

// Abramowitz and Stegun 26.2.23, a rational approximation in t = sqrt(-2 ln q).
double NormalQuantileFast(double p) {
    if (std::isnan(p)) return kNaN;
    if (p <= 0.0) return -100.0;
    if (p >= 1.0) return 100.0;
    // The smaller tail, taken directly: 0.5 - |0.5 - p| would round tiny p to 0.
    const double t = std::sqrt(-2.0 * std::log(p < 0.5 ? p : 1.0 - p));
    return Sgn(p - 0.5) * (t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                                   (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t));
}

void NormalDist(int Mode, double& z, double& p) {
    if (Mode == 1) {
        // Upper tail by Abramowitz and Stegun 26.2.19.
        if (std::isnan(z)) {
            p = kNaN;
            return;
        }
        const double y = std::fabs(z);
        double q = 0.0;
        if (y <= 7.0) {
            constexpr double d1 = 0.049867347, d2 = 0.0211410061, d3 = 0.0032776263,
                             d4 = 0.0000380036, d5 = 0.0000488906, d6 = 0.000005383;
            const double poly = (((((d6 * y + d5) * y + d4) * y + d3) * y + d2) * y + d1) * y + 1.0;
            q = 0.5 * std::pow(poly, -16.0);
        }
        p = z < 0.0 ? 1.0 - q : q;
    } else if (Mode == 2) {
        // Upper-tail quantile: the usual levels by their fixed values, others by a polynomial
        // in w = -ln(4q(1 - q)).
        if (std::isnan(p)) {
            z = kNaN;
            return;
        }
        if (p <= 0.0) {
            z = 100.0;
            return;
        }
        if (p >= 1.0) {
            z = -100.0;
            return;
        }
        if (p == 0.5) {
            z = 0.0;
            return;
        }
        const double q = p <= 0.5 ? p : 1.0 - p;
        double mag;
        if (q == 0.05) {
            mag = 1.64485;
        } else if (q == 0.025) {
            mag = 1.95996;
        } else if (q == 0.01) {
            mag = 2.32635;
        } else if (q == 0.005) {
            mag = 2.57583;
        } else {
            const double w = -std::log(4.0 * q * (1.0 - q));
            double pw = -0.000000003231081277;
            pw = pw * w + 0.00000008360937017;
            pw = pw * w - 0.00000104527497;
            pw = pw * w + 0.000005824238515;
            pw = pw * w + 0.000006841218299;
            pw = pw * w - 0.0002250947176;
            pw = pw * w - 0.000836435359;
            pw = pw * w + 0.03706987906;
            pw = pw * w + 1.570796288;
            mag = std::sqrt(w * pw);
        }
        z = p > 0.5 ? -mag : mag;
    }
}

}  // namespace PROBDIST
