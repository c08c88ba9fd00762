#include "engine/POWEREQ.h"

#include <algorithm>
#include <cmath>

#include "engine/POWEREQ_Search.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace POWEREQ {

namespace {

GroupSeqPowerEqFn groupSeqPowerEq = nullptr;

// The live CheapTwoOneSidedT scopes of this thread, and the powers that took the cheap form.
struct CheapForm {
    int scopes = 0;
    int calls = 0;
};
thread_local CheapForm gCheapForm;

// Upper and lower tail probabilities of num / se; a non-positive se is the limit se -> 0+: no
// probability mass beyond a point the estimate has not strictly passed.
double UpperTail(double num, double se) {
    if (se > 0) return 1 - PROBDIST::NormalCdf(num / se);
    return num > 0 ? 0.0 : 1.0;
}
double LowerTail(double num, double se) {
    if (se > 0) return PROBDIST::NormalCdf(num / se);
    return num < 0 ? 0.0 : 1.0;
}

// Power residual of a statistic whose law under the alternative is the null law (quantile q,
// distribution function F) stretched by 1 / ratio; rL and rU the same at the equivalence limits.
template <class Quantile, class Cdf>
double ScaledPowerResidual(const Plan& plan, Quantile q, Cdf F, double ratio, double rL,
                           double rU) {
    const double alpha = static_cast<float>(plan.alpha);
    double power;
    switch (plan.tails) {
        case 1:
            power = plan.rejectLeft ? F(q(alpha) * ratio) : 1 - F(q(1 - alpha) * ratio);
            break;
        case 2:
            power = 1 - F(q(1 - alpha / 2) * ratio) + F(q(alpha / 2) * ratio);
            break;
        case 3:
            // Both tests reject on one statistic between the two critical values; when the
            // lower lies above the upper (a small study, narrow limits) no outcome rejects both.
            power = std::max(0.0, F(q(alpha) * rU) - F(q(1 - alpha) * rL));
            break;
        default:
            return DIMGNRL::kNoSolution;
    }
    return power - plan.power;
}

}  // namespace

Plan CurrentPlan() {
    return Plan{DIMGLOB.ParValue[0], DIMGLOB.ParValue[1], DIMGLOB.NoOfTails, DIMGLOB.RejectLeftTail,
                DIMGLOB.IsGroupSeq};
}

GroupSeqPowerEqFn SetGroupSeqPowerEq(GroupSeqPowerEqFn fn) {
    GroupSeqPowerEqFn previous = groupSeqPowerEq;
    groupSeqPowerEq = fn;
    return previous;
}

// ---------------------------------------------------------------------------------------------
// Normal building blocks

double NormalZArg(double a, double b, double s, double c) {
    const double num = a - b * c;
    if (s <= 0) return num > 0 ? DIMGNRL::kNoSolution : -DIMGNRL::kNoSolution;
    return num / s;
}

double NormalPowerOneSided(double a, double b, double s, double c) {
    return PROBDIST::NormalCdf(NormalZArg(a, b, s, c));
}

double NormalPowerTwoSided(double d, double b, double s, double c, double m) {
    const double a = std::fabs(d);
    return PROBDIST::NormalCdf(NormalZArg(a - m, b, s, c)) +
           PROBDIST::NormalCdf(NormalZArg(-a - m, b, s, c));
}

double NormalPowerEquivalence(double a1, double a2, double b1, double b2, double s, double c) {
    // Both tests reject when the estimate lies between the two critical values; where they cross
    // (an interval wider than the limits) that happens never, not with a negative probability.
    return std::max(0.0, PROBDIST::NormalCdf(NormalZArg(a1, b1, s, c)) +
                             PROBDIST::NormalCdf(NormalZArg(a2, b2, s, c)) - 1);
}

// ---------------------------------------------------------------------------------------------
// Power equations

double PowerResidualNormal(const Plan& plan, const NormalStatistic& z) {
    return PowerResidualNormal(plan, z.d, z.b, z.s, z.dL, z.dU, z.bL, z.bU, z.m);
}

double PowerResidualNormal(const Plan& plan, double d, double b, double s, double dL, double dU,
                           double bL, double bU, double m) {
    if (plan.groupSeq) {
        if (groupSeqPowerEq == nullptr) return DIMGNRL::kNoSolution;
        return groupSeqPowerEq(plan, d, b, s, dL, dU, bL, bU, m, 0) - plan.power;
    }
    const double alpha = plan.alpha;
    double power;
    switch (plan.tails) {
        case 1: {
            const double z = PROBDIST::NormalQuantileFast(1 - alpha);
            power = plan.rejectLeft ? 1 - NormalPowerOneSided(d + m, b, s, -z)
                                    : NormalPowerOneSided(d - m, b, s, z);
            break;
        }
        case 2: {
            const double z = PROBDIST::NormalQuantileFast(1 - alpha / 2);
            power = NormalPowerTwoSided(d, b, s, z, m);
            break;
        }
        case 3: {
            // Both one-sided tests at the full level; the continuity shift moves each distance
            // towards its limit.
            const double z = PROBDIST::NormalQuantileFast(1 - alpha);
            power = NormalPowerEquivalence(dL - m, dU - m, bL, bU, s, z);
            break;
        }
        default:
            return DIMGNRL::kNoSolution;
    }
    return power - plan.power;
}

double PowerResidualT(const Plan& plan, double delta, double se, double dL, double dU, double df) {
    const double alpha = plan.alpha;
    auto G = [df](double x, double ncp) { return PROBDIST::NoncentralTCdfApprox(x, df, ncp); };
    double power;
    switch (plan.tails) {
        case 1: {
            const double t = PROBDIST::TQuantile(1 - alpha, df);
            power = plan.rejectLeft ? G(-t, delta / se) : 1 - G(t, delta / se);
            break;
        }
        case 2: {
            const double t = PROBDIST::TQuantile(1 - alpha / 2, df);
            const double ncp = delta / se;
            power = 1 - G(t, ncp) + G(-t, ncp);
            break;
        }
        case 3: {
            // Exact: 1 - G(t, dL / se) - G(t, dU / se) would count an interval wider than the
            // whole range between the limits as failing both tests, and fall below 0. That cheap
            // form serves the open row's search on its way to the root (CheapTwoOneSidedT).
            const double t = PROBDIST::TQuantile(1 - alpha, df);
            if (gCheapForm.scopes > 0) {
                ++gCheapForm.calls;
                power = 1 - G(t, dL / se) - G(t, dU / se);
            } else {
                power = PROBDIST::TwoOneSidedTProb(t, df, dL / se, dU / se);
            }
            break;
        }
        default:
            return DIMGNRL::kNoSolution;
    }
    return power - plan.power;
}

CheapTwoOneSidedT::CheapTwoOneSidedT() : callsBefore_(gCheapForm.calls) {
    ++gCheapForm.scopes;
}

CheapTwoOneSidedT::~CheapTwoOneSidedT() {
    --gCheapForm.scopes;
}

int CheapTwoOneSidedT::Calls() const {
    return gCheapForm.calls - callsBefore_;
}

double PowerResidualF(const Plan& plan, double ratio, double rL, double rU, double df1,
                      double df2) {
    return ScaledPowerResidual(
        plan, [=](double p) { return PROBDIST::FQuantile(p, df1, df2); },
        [=](double x) { return PROBDIST::FCdf(x, df1, df2); }, ratio, rL, rU);
}

double PowerResidualChiSquare(const Plan& plan, double ratio, double rL, double rU, double df) {
    return ScaledPowerResidual(
        plan, [df](double p) { return PROBDIST::ChiSquareQuantile(p, df); },
        [df](double x) { return PROBDIST::ChiSquareCdf(x, df); }, ratio, rL, rU);
}

double PowerResidualNoncentralF(const Plan& plan, double lambda, double df1, double df2) {
    return PowerResidualNoncentralF(plan, lambda, df1, df2, df1, df2);
}

double PowerResidualNoncentralF(const Plan& plan, double lambda, double df1, double df2,
                                double nullDf1, double nullDf2) {
    // A design without error degrees of freedom (a root search passing over a square of size 2,
    // say) has no test; the search goes on to larger designs.
    if (!(nullDf1 >= 0.5) || !(nullDf2 >= 0.5) || !(df1 >= 0.5) || !(df2 >= 0.5))
        return 0 - plan.power;
    const double alpha = static_cast<float>(plan.alpha);
    const double critical = PROBDIST::FQuantile(1 - alpha, nullDf1, nullDf2);
    return 1 - PROBDIST::NoncentralFCdf(critical, df1, df2, lambda) - plan.power;
}

// ---------------------------------------------------------------------------------------------
// p-values

double TProb(const Plan& plan, double est, double null, double se, double lo, double up,
             double df) {
    auto T = [df](double t) { return PROBDIST::TCdf(t, df); };
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? T((est - null) / se) : 1 - T((est - null) / se);
        case 2:
            return 2 * (1 - T(std::fabs(est - null) / se));
        case 3:
            return std::max(1 - T((est - lo) / se), T((est - up) / se));
        default:
            return 1;
    }
}

double NormalProb(const Plan& plan, double est, double null, double se, double lo, double up,
                  double cc) {
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? LowerTail(est - null + cc, se)
                                   : UpperTail(est - null - cc, se);
        case 2:
            return std::min(1.0, 2 * UpperTail(std::fabs(est - null) - cc, se));
        case 3:
            return std::max(UpperTail(est - lo - cc, se), LowerTail(est - up + cc, se));
        default:
            return 1;
    }
}

namespace {

// The common form of the variance-ratio p-values on the distribution function C.
template <class Cdf>
double RatioProb(const Plan& plan, double x, double s0, double sL, double sU, Cdf C) {
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? C(x / s0) : 1 - C(x / s0);
        case 2: {
            const double c = C(std::fabs(x) / s0);
            return 2 * std::min(c, 1 - c);
        }
        case 3:
            return std::max(1 - C(x / sL), C(x / sU));
        default:
            return 1;
    }
}

}  // namespace

double ChiSquareRatioProb(const Plan& plan, double x, double s0, double sL, double sU, double df) {
    return RatioProb(plan, x, s0, sL, sU, [df](double y) { return PROBDIST::ChiSquareCdf(y, df); });
}

double FRatioProb(const Plan& plan, double x, double s0, double sL, double sU, double dfDen,
                  double dfNum) {
    return RatioProb(plan, x, s0, sL, sU,
                     [=](double y) { return PROBDIST::FCdf(y, dfNum, dfDen); });
}

double NormalTwoTailMax(double est, double lo, double up, double seL, double seU, double cc) {
    return std::max(UpperTail(est - lo - cc, seL), LowerTail(est - up + cc, seU));
}

double BinomialProb(const Plan& plan, double n, int k, double p0, double pL, double pU) {
    auto B = [n](int j, double p) { return PROBDIST::BinomialCdf(n, j, p); };
    double p;
    switch (plan.tails) {
        case 1:
            p = plan.rejectLeft ? B(k, p0) : 1 - B(k - 1, p0);
            break;
        case 2: {
            // Both tails include k.
            const double lower = B(k, p0);
            const double upper = 1 - lower + PROBDIST::BinomialPmf(n, k, p0);
            p = 2 * std::min(lower, upper);
            break;
        }
        case 3:
            p = std::max(1 - B(k - 1, pL), B(k, pU));
            break;
        default:
            return 1;
    }
    return std::min(p, 1.0);
}

}  // namespace POWEREQ
