// Standard normal distribution to full double accuracy: the distribution function through the
// complementary error function, the quantile by Wichura's algorithm AS 241 (PPND16, relative
// error about 1e-16).
#include <cmath>
#include <cstddef>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PROBDIST {

namespace {
using DIMGNRL::kNaN;
constexpr double kInvSqrtTwoPi = 0.39894228040143267794;
constexpr double kSqrtHalf = 0.70710678118654752440;

// Wichura's rational approximations, coefficients from the highest power down: the centre
// |p - 1/2| <= 0.425 in r = 0.180625 - q^2, and the tails in r = sqrt(-ln(min(p, 1 - p))) - 1.6
// up to r = 5 and r - 5 beyond.
// clang-format off
constexpr double kCentreNum[] = {2509.0809287301226727, 33430.575583588128105, 67265.770927008700853,
                                 45921.953931549871457, 13731.693765509461125, 1971.5909503065514427,
                                 133.14166789178437745, 3.387132872796366608};
constexpr double kCentreDen[] = {5226.495278852545925, 28729.085735721942674, 39307.89580009271061,
                                 21213.794301586595867, 5394.1960214247511077, 687.1870074920579083,
                                 42.313330701600911252, 1.0};
constexpr double kNearNum[] = {7.7454501427834140764e-4, 0.0227238449892691845833, 0.24178072517745061177,
                               1.27045825245236838258, 3.64784832476320460504, 5.7694972214606914055,
                               4.6303378461565452959, 1.42343711074968357734};
constexpr double kNearDen[] = {1.05075007164441684324e-9, 5.475938084995344946e-4, 0.0151986665636164571966,
                               0.14810397642748007459, 0.68976733498510000455, 1.6763848301838038494,
                               2.05319162663775882187, 1.0};
constexpr double kFarNum[] = {2.01033439929228813265e-7, 2.71155556874348757815e-5, 0.0012426609473880784386,
                              0.026532189526576123093, 0.29656057182850489123, 1.7848265399172913358,
                              5.4637849111641143699, 6.6579046435011037772};
constexpr double kFarDen[] = {2.04426310338993978564e-15, 1.4215117583164458887e-7, 1.8463183175100546818e-5,
                              7.868691311456132591e-4, 0.0148753612908506148525, 0.13692988092273580531,
                              0.59983220655588793769, 1.0};
// clang-format on

template <std::size_t N>
double Horner(const double (&c)[N], double r) {
    double s = c[0];
    for (std::size_t i = 1; i < N; ++i) s = s * r + c[i];
    return s;
}

double Ppnd16(double p) {
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * Horner(kCentreNum, r) / Horner(kCentreDen, r);
    }
    // The smaller tail, taken directly: 0.5 - |0.5 - p| would round tiny p to 0.
    const double r = std::sqrt(-std::log(q < 0.0 ? p : 1.0 - p));
    const double val = r <= 5.0 ? Horner(kNearNum, r - 1.6) / Horner(kNearDen, r - 1.6)
                                : Horner(kFarNum, r - 5.0) / Horner(kFarDen, r - 5.0);
    return q < 0.0 ? -val : val;
}

}  // namespace

double NormalCdf(double z) {
    if (std::isnan(z)) return kNaN;
    return 0.5 * std::erfc(-z * kSqrtHalf);
}

double NormalPdf(double x) {
    return DIMGNRL::SafeExp(-x * x / 2.0) * kInvSqrtTwoPi;
}

double NormalQuantileFast(double p) {
    if (std::isnan(p)) return kNaN;
    if (p <= 0.0) return -100.0;
    if (p >= 1.0) return 100.0;
    return Ppnd16(p);
}

void NormalDist(int Mode, double& z, double& p) {
    if (Mode == 1) {
        p = std::isnan(z) ? kNaN : 0.5 * std::erfc(z * kSqrtHalf);
    } else if (Mode == 2) {
        if (std::isnan(p)) {
            z = kNaN;
        } else if (p <= 0.0) {
            z = 100.0;
        } else if (p >= 1.0) {
            z = -100.0;
        } else {
            // The upper quantile of p is the lower one of 1 - p; taken as -Φ⁻¹(p), it keeps the
            // digits of a small p.
            z = -Ppnd16(p);
        }
    }
}

}  // namespace PROBDIST
