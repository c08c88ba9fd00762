// Probabilities of the sign, signed-rank and rank-sum tests under a chosen shift model, each by
// its closed form.
#include <algorithm>
#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"

namespace DISTRTABLE {

namespace {

using DIMGNRL::kPi;
constexpr double kHigh = 0.99999, kLow = 1e-5;

using DIMGNRL::SafeExp;

// d = m / s of the working copy's choice; false (with the message and the abort flag) for a
// scale that is not positive.
bool StandardisedShift(double& d) {
    const double s = DIMGLOB.ShiftPar2;
    if (!(static_cast<float>(s) > 0)) {
        platform::MsgBox("Scale Must Be > 0.", platform::vbExclamation);
        DIMGLOB.AbortFlag = true;
        return false;
    }
    d = DIMGLOB.ShiftPar1 / s;
    return true;
}

// P(X - X' <= z) for two independent standard logistic variables (the difference, and the sum,
// of two of them has this law): e^z (e^z - 1 - z) / (e^z - 1)^2. Its upper tail beyond a = |z|
// is ((a - 1) e^-a + e^-2a) / (1 - e^-a)^2, which neither overflows nor, away from 0, cancels;
// below a = 0.01 its series 1/2 - a/6 + a^3/180 - a^5/5040.
double LogisticDifferenceCdf(double z) {
    const double a = std::fabs(z);
    double upper;
    if (a < 0.01) {
        const double a2 = a * a;
        upper = 0.5 - a * (1.0 / 6.0 - a2 * (1.0 / 180.0 - a2 / 5040.0));
    } else {
        const double e = std::exp(-a), em1 = -std::expm1(-a);
        upper = ((a - 1.0) * e + e * e) / (em1 * em1);
    }
    return z >= 0 ? 1.0 - upper : upper;
}

// Standard logistic density, formed so that neither tail overflows.
double LogisticDensity(double x) {
    const double e = std::exp(-std::fabs(x));
    return e / ((1 + e) * (1 + e));
}

// P(X > 0) for X from F((x - m)/s); false for a family without a formula.
bool PositiveProb(int family, double d, double& p) {
    switch (family) {
        case 0:
            p = d >= 0.5 ? kHigh : (d < -0.5 ? kLow : 0.5 + d);
            return true;
        case 1:
            p = PROBDIST::NormalCdf(d);
            return true;
        case 3:
            p = d >= 0 ? 1 - 0.5 * SafeExp(-d) : 0.5 * SafeExp(d);
            return true;
        case 4:
            p = 0.5 + std::atan(d) / kPi;
            return true;
        case 6:
            p = 1 / (1 + std::exp(-d));
            return true;
        default:
            return false;
    }
}

// P(X + X' > 0) for two independent such variables.
bool PairSumPositiveProb(int family, double d, double& p) {
    switch (family) {
        case 0:
            if (d >= 0.5) {
                p = kHigh;
            } else if (d < -0.5) {
                p = kLow;
            } else {
                p = d >= 0 ? 0.5 + 2 * d * (1 - d) : 0.5 + 2 * d * (1 + d);
            }
            return true;
        case 1:
            p = PROBDIST::NormalCdf(d * std::sqrt(2.0));
            return true;
        case 3:
            p = d >= 0 ? 1 - 0.5 * (1 + d) * SafeExp(-2 * d) : 0.5 * (1 - d) * SafeExp(2 * d);
            return true;
        case 4:
            return PositiveProb(4, d, p);  // X + X' is Cauchy with twice the location and scale
        case 6:
            // X + X' - 2d is the sum of two standard logistic variables.
            p = LogisticDifferenceCdf(2 * d);
            return true;
        default:
            return false;
    }
}

// P(Y > X), X from F(x/s), Y from F((y - m)/s).
bool RankSumProb(int family, double d, double& p) {
    switch (family) {
        case 0:
            if (d >= 1) {
                p = kHigh;
            } else if (d <= -1) {
                p = kLow;
            } else {
                p = d >= 0 ? 1 - (1 - d) * (1 - d) / 2 : (1 + d) * (1 + d) / 2;
            }
            return true;
        case 1:
            p = PROBDIST::NormalCdf(d / std::sqrt(2.0));
            return true;
        case 2:
            p = d >= 0 ? 1 - 0.5 * SafeExp(-d) : 0.5 * SafeExp(d);
            return true;
        case 3:
            p = d >= 0 ? 1 - (1 + d / 2) * SafeExp(-d) / 2 : (1 - d / 2) * SafeExp(d) / 2;
            return true;
        case 4:
            // Y - X is Cauchy with location d and scale 2 (in units of s).
            p = 0.5 + std::atan(d / 2) / kPi;
            return true;
        case 6:
            p = LogisticDifferenceCdf(d);
            return true;
        case 9:
            // The difference of two largest-value extreme-value variables of one scale is
            // logistic with the same scale.
            p = 1 / (1 + std::exp(-d));
            return true;
        default:
            return false;
    }
}

}  // namespace

double SignedRankLogisticKernel(double x, double d) {
    return LogisticDensity(x) / (1 + std::exp(x - 2 * d));
}

double RankSumLogisticKernel(double x, double d) {
    return LogisticDensity(x) / (1 + std::exp(x + d));
}

double RankSumExtremeValueKernel(double x, double m, double s) {
    const auto e1 = static_cast<float>(-x / s);
    const double inner = -x / s - SafeExp(e1) - SafeExp(static_cast<float>((m - x) / s));
    return std::max(1e-8, SafeExp(static_cast<float>(inner)) / s);
}

bool ShiftModelProbability(ShiftProbability which, int family, double d, double& p) {
    switch (which) {
        case ShiftProbability::Positive:
            return PositiveProb(family, d, p);
        case ShiftProbability::PairSumPositive:
            return PairSumPositiveProb(family, d, p);
        case ShiftProbability::SecondAbove:
            if (!RankSumProb(family, d, p)) return false;
            p = std::max(std::min(p, kHigh), kLow);
            return true;
    }
    return false;
}

bool ShiftForProbability(ShiftProbability which, int family, double p, double& d) {
    double q = 0;
    if (!(p > 0 && p < 1) || !ShiftModelProbability(which, family, 0, q)) return false;
    const auto at = [&](double x) {
        ShiftModelProbability(which, family, x, q);
        return q;
    };
    // A bracket [lo, hi] with at(lo) <= p <= at(hi), widened until it holds p (a Cauchy family
    // gives 0.99999 at d = 31831), then halved to the last bits of d.
    constexpr double kFarthest = 1e7;
    double lo = -1, hi = 1;
    while (at(lo) > p && lo > -kFarthest) lo *= 2;
    while (at(hi) < p && hi < kFarthest) hi *= 2;
    if (at(lo) > p || at(hi) < p) return false;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi)) break;
        (at(mid) < p ? lo : hi) = mid;
    }
    d = 0.5 * (lo + hi);
    return true;
}

void CalcSignParams(double& p) {
    double d = 0;
    if (!StandardisedShift(d)) return;
    PositiveProb(DIMGLOB.ShiftDistr, d, p);
}

void CalcSignedRankParams(double& p1, double& p2) {
    double d = 0;
    if (!StandardisedShift(d)) return;
    PositiveProb(DIMGLOB.ShiftDistr, d, p1);
    PairSumPositiveProb(DIMGLOB.ShiftDistr, d, p2);
}

void CalcRankSumParams(double& p) {
    double d = 0;
    if (!StandardisedShift(d)) return;
    RankSumProb(DIMGLOB.ShiftDistr, d, p);
    p = std::max(std::min(p, kHigh), kLow);
}

}  // namespace DISTRTABLE
