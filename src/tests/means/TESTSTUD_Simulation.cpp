#include "tests/means/TESTSTUD_Simulation.h"

#include <array>
#include <cmath>
#include <utility>

#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "tests/means/TESTNOR_Simulation.h"
#include "tests/means/TESTSTUD.h"

namespace TESTSTUD {

namespace {

// d new observations with mean and sd, added to a running sum and sum of squares.
void AddSample(int d, double mean, double sd, double& sum, double& squares) {
    if (d <= 0) return;
    const double s = d * mean + sd * std::sqrt(d) * RANDDIST::StandardNormal();
    const double aboutMean = d > 1 ? sd * sd * 2 * RANDDIST::GammaDeviate((d - 1) / 2.0) : 0.0;
    sum += s;
    squares += aboutMean + s * s / d;
}

// ---- Decisions by critical values
//
// A run needs of a study's p-value only which side of the analysis's level (p < level: H0
// rejected) and of its acceptance limit (p > limit: H0 accepted) it lies on, and the t
// distribution function that forms it is half the cost of a study. In every sidedness the
// p-value falls as one statistic r rises: the t statistic (one-sided, rejecting in the right
// tail), its negative (left tail), its magnitude (two-sided, at half the limit) or the smaller
// of the distances from the equivalence limits in standard errors. So each side of a limit is a
// side of its critical value, formed once per run for each analysis's degrees of freedom. A band
// around the critical value, far wider than the errors of the distribution function and of its
// inverse, is left to the p-value itself; each end of the band is checked to lie clearly on its
// side of the limit by the p-value at it, and an end that does not is no decision. A study
// decided outside the band gets a p-value standing in for its own on the same sides of the level
// and of the limit, so every count of the run is the one the p-value itself gives.

bool gByCriticalValues = true;

constexpr double kBand = 1e-6;  // half the band's width, relative to 1 + |critical value|

// The p-value of the plan at statistic r (as the study's p-value is formed, at a standard error
// of 1).
double PAtStatistic(const POWEREQ::Plan& plan, double r, double df) {
    switch (plan.tails) {
        case 1:
            return POWEREQ::TProb(plan, plan.rejectLeft ? -r : r, 0, 1, 0, 0, df);
        case 3:
            return POWEREQ::TProb(plan, 0, 0, 1, -r, r, df);
        default:
            return POWEREQ::TProb(plan, r, 0, 1, 0, 0, df);
    }
}

// Where the p-value crosses `limit`: below r = low it is certainly above the limit, above
// r = high certainly below it; an infinite end decides nothing.
struct Crossing {
    double low = -HUGE_VAL, high = HUGE_VAL;
};

Crossing CrossingOf(const POWEREQ::Plan& plan, double limit, double df) {
    Crossing x;
    const double q = plan.tails == 2 ? limit / 2 : limit;
    if (!(q > 0 && q < 1)) return x;
    const double c = -PROBDIST::TQuantile(q, df);
    if (!std::isfinite(c) || std::fabs(c) >= 1e4) return x;
    const double w = kBand * (1 + std::fabs(c));
    // Each end clearly on its side: by more than the errors of the p-value's digits.
    const double margin = 1e-8 * limit + 1e-14;
    if (PAtStatistic(plan, c - w, df) > limit + margin) x.low = c - w;
    if (PAtStatistic(plan, c + w, df) < limit - margin) x.high = c + w;
    return x;
}

// The decisions of one analysis, formed once for its degrees of freedom, its level and its
// acceptance limit: r > reject rejects H0, r < keep does not; r < accept accepts H0, r > goOn
// does not.
struct Decisions {
    int tails = 0;
    bool rejectLeft = false;
    double df = 0, alpha = 0, acceptH0 = 0;
    double reject = HUGE_VAL, keep = -HUGE_VAL, accept = -HUGE_VAL, goOn = HUGE_VAL;
};

const Decisions& DecisionsOf(int k, const POWEREQ::Plan& plan, double df, double alpha,
                             double acceptH0) {
    // cache: one analysis each, formed again when any of what it is formed from changes.
    thread_local std::array<Decisions, 8> kept;
    Decisions& d = kept[static_cast<size_t>(k)];
    if (d.tails == plan.tails && d.rejectLeft == plan.rejectLeft && d.df == df &&
        d.alpha == alpha && d.acceptH0 == acceptH0)
        return d;
    d = Decisions{plan.tails, plan.rejectLeft, df, alpha, acceptH0};
    // A level of 0 or less is never reached: the p-value is at least 0.
    if (alpha <= 0) {
        d.keep = HUGE_VAL;
    } else {
        const Crossing level = CrossingOf(plan, alpha, df);
        d.reject = level.high;
        d.keep = level.low;
    }
    if (acceptH0 >= 1 && plan.tails != 2) {
        // A limit of 1 or more is never passed: a one-sided or equivalence p-value is 1 - F or
        // F of a distribution function F within [0, 1]. (A two-sided one, twice a tail, is 1
        // at 0 and is left to the band there.)
        d.goOn = -HUGE_VAL;
    } else {
        const Crossing limit = CrossingOf(plan, std::min(acceptH0, 1.0), df);
        d.accept = limit.low;
        d.goOn = limit.high;
    }
    return d;
}

// Whether a > x sqrt(s2) for s2 > 0, without the root (its latency was a tenth of a study).
bool Above(double a, double x, double s2) {
    if (x >= 0) return a > 0 && a * a > x * x * s2;
    return a >= 0 || a * a < x * x * s2;
}

}  // namespace

void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    TESTNOR::SimParams(h0, h1, lo, hi, sd1, sd2);
    if (g.AbortFlag) return;
    if (g.NoOfSamples == 2) {
        if (st.SatterthwaiteFlag == 1) return;
        sd2 = sd1;
    }
    if ((st.DfCheck == 1 || st.AnovaCheck == 1) && st.ExtraRowPos > 0 &&
        st.ExtraRowPos <= g.LastParPos)
        st.DfValue = g.ParValue[st.ExtraRowPos];
}

void DrawStudentSums(int samples, int d1, int d2, double mean, double sd1, double sd2, double& sum1,
                     double& sum2, double& squares1, double& squares2) {
    switch (samples) {
        case 1:
            AddSample(d1, mean, sd1, sum1, squares1);
            sum2 = squares2 = 0;
            break;
        case 2:
            AddSample(d1, 0, sd1, sum1, squares1);
            AddSample(d2, mean, sd2, sum2, squares2);
            break;
        default:
            break;
    }
}

void SimDraw(int& d1, int& d2, double& mean, double& sd1, double& sd2, double& sum1, double& sum2,
             double& squares1, double& squares2) {
    DrawStudentSums(DIMGLOB.NoOfSamples, d1, d2, mean, sd1, sd2, sum1, sum2, squares1, squares2);
}

double StudentPValue(const POWEREQ::Plan& plan, const TDegrees& how, int n1, int n2, double sum1,
                     double sum2, double squares1, double squares2, double null, double lo,
                     double hi) {
    // The samples' standard deviations, where Welch-Satterthwaite takes its degrees of freedom
    // from them.
    double m, s, sd1 = 0, sd2 = 0;
    if (how.samples == 1) {
        if (n1 <= 0) return 1;
        m = sum1 / n1;
        const double variance = (squares1 - sum1 * sum1 / n1) / (n1 - 1);
        s = std::sqrt(variance) / std::sqrt(n1);
    } else {
        if (n1 <= 0 || n2 <= 0) return 1;
        const double q1 = squares1 - sum1 * sum1 / n1;
        const double q2 = squares2 - sum2 * sum2 / n2;
        if (how.welch) {
            const double v1 = q1 / (n1 - 1), v2 = q2 / (n2 - 1);
            s = std::sqrt(v1 / n1 + v2 / n2);
            sd1 = std::sqrt(v1);
            sd2 = std::sqrt(v2);
        } else {
            s = std::sqrt((1.0 / n1 + 1.0 / n2) * (q1 + q2) / (n1 + n2 - 2));
        }
        m = sum2 / n2 - sum1 / n1;
    }
    return POWEREQ::TProb(plan, m, null, s, lo, hi, ErrorDf(how, n1, n2, sd1, sd2));
}

void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
             double& null, double& lo, double& hi, double& p) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const TDegrees how{g.NoOfSamples, st.SatterthwaiteFlag == 1, st.DfCheck == 1,
                       st.AnovaCheck == 1, st.DfValue};
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    // The degrees of freedom of Welch-Satterthwaite differ from study to study: no critical value
    // is formed for them.
    const bool pooled = how.samples == 1 || (how.samples == 2 && !how.welch);
    const int k = g.SimCallNo;
    if (gByCriticalValues && pooled && k >= 1 && k < 8 && plan.tails >= 1 && plan.tails <= 3 &&
        n1 > 0 && (how.samples == 1 || n2 > 0)) {
        // The estimate and its squared standard error, by reciprocals: their rounding differs from
        // the p-value's by far less than the band where the sums of squares about the means keep
        // their digits and the values lie within 1e8 standard errors of each other (the checks
        // below; beyond, the p-value decides).
        // cache: the reciprocals and the degrees of freedom of the last sizes.
        thread_local struct {
            int n1 = 0, n2 = 0, samples = 0;
            double i1 = 0, i2 = 0, iDf = 0, df = 0;
        } sizes;
        if (sizes.n1 != n1 || sizes.n2 != n2 || sizes.samples != how.samples) {
            sizes.n1 = n1, sizes.n2 = n2, sizes.samples = how.samples;
            sizes.i1 = 1.0 / n1;
            sizes.i2 = 1.0 / n2;
            sizes.iDf = how.samples == 1 ? 1.0 / (n1 - 1) : 1.0 / (n1 + n2 - 2);
            sizes.df = ErrorDf(how, n1, n2, 0, 0);
        }
        // (The entered degrees of freedom or groups are not among what the cache is formed from.)
        const double df = how.df || how.groups ? ErrorDf(how, n1, n2, 0, 0) : sizes.df;
        double m, q, squares, s2;
        if (how.samples == 1) {
            m = sum1 * sizes.i1;
            q = squares1 - sum1 * m;
            squares = squares1;
            s2 = q * sizes.iDf * sizes.i1;
        } else {
            const double m1 = sum1 * sizes.i1, m2 = sum2 * sizes.i2;
            q = (squares1 - sum1 * m1) + (squares2 - sum2 * m2);
            squares = squares1 + squares2;
            s2 = (sizes.i1 + sizes.i2) * q * sizes.iDf;
            m = m2 - m1;
        }
        // The statistic r times the standard error.
        double a;
        switch (plan.tails) {
            case 1:
                a = plan.rejectLeft ? null - m : m - null;
                break;
            case 2:
                a = std::fabs(m - null);
                break;
            default:
                a = std::min(m - lo, hi - m);
                break;
        }
        const double size = std::fabs(m) + std::fabs(null) + std::fabs(lo) + std::fabs(hi);
        const auto at = [k](const auto& v, double none) {
            return k < static_cast<int>(v.size()) ? v[static_cast<size_t>(k)] : none;
        };
        if (q >= 1e-6 * squares && s2 > 0 && size * size <= 1e16 * s2 && std::isfinite(size) &&
            std::isfinite(s2) && df > 0 && std::isfinite(df)) {
            const double alpha = at(g.StageAlpha, 0);
            const double acceptH0 = at(g.StageAcceptH0, 1);
            const Decisions& d = DecisionsOf(k, plan, df, alpha, acceptH0);
            if (Above(a, d.reject, s2)) {
                p = 0;
                return;
            }
            // r below a value: -r above its negative.
            if (Above(-a, -d.keep, s2)) {
                // Not rejected: at or above the level; accepted above the limit.
                if (Above(-a, -d.accept, s2)) {
                    p = 1;
                    return;
                }
                if (Above(a, d.goOn, s2)) {
                    p = std::max(alpha, 0.0);
                    return;
                }
            }
        }
    }
    p = StudentPValue(plan, how, n1, n2, sum1, sum2, squares1, squares2, null, lo, hi);
}

bool DecideByCriticalValues(bool on) {
    return std::exchange(gByCriticalValues, on);
}

void RegisterSimulation() {
    SELLIST::RegisterProcedure("TESTSTUD.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSTUD.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSTUD.SimTest", &SimTest);
}

}  // namespace TESTSTUD
