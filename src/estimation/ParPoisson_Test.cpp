// The test of one Poisson mean (or hazard rate) against a null value, or of the difference of two
// against a null difference: exact one-sample power from the Poisson distribution, otherwise the
// normal approximation; its simulation and its Distribution Graph.
#include "estimation/ParPoisson.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"

namespace ParPoisson {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using EstimationFrame::Continuity;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;
using PROBDIST::PoissonCdf;

// The critical counts are 32-bit: the exact power serves null means up to this.
constexpr double kLargestExactMean = 2e9;
// A scan starts this many standard deviations (plus 20) from the mean: the mass beyond is far
// below any level.
constexpr double kScanReach = 10;

bool Rate() {
    return DIMGLOB.ParVariant == 1;
}

double LogPmf(double k, double mu) {
    return k * std::log(mu) - mu - std::lgamma(k + 1);
}

// The row of the one-sample size (exact calculation).
int SizeRow() {
    return IsEquivalence() ? 5 : 4;
}

}  // namespace

// ---- Critical counts: incremental sums of the masses from a start far in the tail.

int LowerCritical(double mu, double alpha) {
    if (!(mu > 0)) return alpha >= 1 ? 0 : -1;
    const double start = std::max(0.0, std::floor(mu - kScanReach * std::sqrt(mu) - 20));
    double F = start > 0 ? PoissonCdf(start - 1, mu) : 0;
    double term = std::exp(LogPmf(start, mu));
    const double last = std::ceil(mu + kScanReach * std::sqrt(mu) + 20);
    for (double k = start; k <= last; ++k) {
        F += term;
        if (F > alpha) return static_cast<int>(k) - 1;
        term *= mu / (k + 1);
    }
    return static_cast<int>(last);
}

int UpperCritical(double mu, double alpha) {
    if (!(mu > 0)) return 1;
    double s = std::ceil(mu + kScanReach * std::sqrt(mu) + 20);
    // An absurdly small level: the start itself may still lie below it (no level: no count).
    if (!(alpha > 0)) return INT_MAX;
    // P(X >= s) is the upper tail beyond s - 1.
    double Q = PoissonCdf(s - 1, mu, false);
    while (Q > alpha) {
        ++s;
        Q = PoissonCdf(s - 1, mu, false);
    }
    // Downward: Q = P(X >= s) <= alpha; add P(X = s - 1) until the sum exceeds alpha.
    double term = std::exp(LogPmf(s - 1, mu));
    for (; s > 0; --s) {
        if (Q + term > alpha) return static_cast<int>(s);
        Q += term;
        term *= (s - 1) / mu;
    }
    return 0;
}

double NullStdDev(double n1, double n2, double m1, double m2, double d) {
    if (d == 0) return std::sqrt((1 / n1 + 1 / n2) * (n1 * m1 + n2 * m2) / (n1 + n2));
    return std::sqrt(m1 / n1 + m2 / n2);
}

double ExactPowerOf(int tails, bool rejectLeft, double alpha, double n, double a, double b,
                    double m1) {
    const double mu1 = n * m1;
    switch (tails) {
        case 1:
            return rejectLeft ? PoissonCdf(LowerCritical(n * a, alpha), mu1)
                              : PoissonCdf(UpperCritical(n * a, alpha) - 1, mu1, false);
        case 2:
            return PoissonCdf(LowerCritical(n * a, alpha / 2), mu1) +
                   PoissonCdf(UpperCritical(n * a, alpha / 2) - 1, mu1, false);
        case 3: {
            // Both one-sided tests reject when c1 <= X <= c2; an empty region never does.
            const int c1 = UpperCritical(n * a, alpha), c2 = LowerCritical(n * b, alpha);
            return c2 >= c1 ? PoissonCdf(c2, mu1) - PoissonCdf(c1 - 1, mu1) : 0;
        }
        default:
            return 0;
    }
}

namespace {

// The exact one-sample power minus its target, or no solution beyond the 32-bit counts.
double ExactPowerResidual(const TestOptions& o, double n, double a, double b, double m1) {
    if (n * std::max(a, b) > kLargestExactMean) return DIMGNRL::kNoSolution;
    const POWEREQ::Plan& p = o.plan;
    return ExactPowerOf(p.tails, p.rejectLeft, p.alpha, n, a, b, m1) - p.power;
}

}  // namespace

double ExactPower(double n, double a, double b, double m1) {
    return ExactPowerResidual(ReadTestOptions(), n, a, b, m1);
}

// ---- The test's rows and choices, read once

TestOptions ReadTestOptions() {
    const State& st = state();
    TestOptions o;
    o.plan = POWEREQ::CurrentPlan();
    o.twoSamples = TwoSamples();
    o.exact = st.ChkExact == 1;
    o.contCorr = st.ChkContCorr;
    return o;
}

TestInputs ReadTestInputs() {
    TestInputs s;
    s.options = ReadTestOptions();
    const bool equivalence = s.options.Equivalence();
    const int form = state().SelSecondForm;
    if (!s.options.twoSamples) {
        if (equivalence) {
            s.lower = V(2);
            s.upper = V(3);
            s.m1 = V(4);
            s.n1 = V(5);
        } else {
            s.m0 = V(2);
            s.m1 = RowInForm(3, s.m0, form);
            s.n1 = V(4);
        }
        s.cc = Continuity(s.options.contCorr, s.n1);
        return s;
    }
    int r = 3;
    if (equivalence) {
        s.lower = V(2);
        s.upper = V(3);
        r = 4;
    } else {
        s.d0 = V(2);
    }
    s.m1 = V(r);
    s.m2 = RowInForm(r + 1, s.m1, form);
    s.n1 = V(r + 2);
    s.n2 = RowInForm(r + 3, s.n1, DIMGLOB.SampleSize2Form);
    s.cc = Continuity(s.options.contCorr, s.n1, s.n2);
    return s;
}

// ---- Roles

void SetupTest() {
    const bool two = TwoSamples();
    two ? DIMGNRL::ShowChecks({1}) : DIMGNRL::ShowChecks({1, 7});
    if (two)
        Rate() ? DIMGNRL::ShowOptionGroups({5, 22}) : DIMGNRL::ShowOptionGroups({1, 2});
    else if (IsEquivalence())
        DIMGNRL::ShowOptionGroups({});
    else
        DIMGNRL::ShowOptionGroups({Rate() ? 4 : 0});
}

void SetParListTest() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples(), rate = Rate();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    if (two)
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    else
        st.ChkExact = DIMGNRL::ShownCheckState(1);
    const int form = st.SelSecondForm, size2 = g.SampleSize2Form;
    const int size = rate ? 170 : 163;
    if (!two && !IsEquivalence())
        DIMGNRL::ListRows(
            {0, 1, rate ? 63 : 161,
             rate ? DIMGNRL::Choose3(form, 81, 43, 44) : DIMGNRL::Choose3(form, 162, 59, 60),
             size});
    if (!two && IsEquivalence()) DIMGNRL::ListRows({0, 1, 166, 167, rate ? 81 : 162, size});
    if (!two) return;
    std::vector<int> rows = {0, 1};
    if (IsEquivalence())
        rows.insert(rows.end(), {6, 7});
    else
        rows.push_back(rate ? 64 : 61);
    if (rate)
        rows.insert(rows.end(), {9, DIMGNRL::Choose3(form, 73, 65, 74), 171,
                                 DIMGNRL::Choose3(size2, 172, 173, 174)});
    else
        rows.insert(rows.end(), {168, DIMGNRL::Choose3(form, 169, 62, 88), 164,
                                 DIMGNRL::Choose3(size2, 165, 38, 5)});
    DIMGNRL::ListRows(rows);
}

bool CheckInputTest() {
    using CHECKSEARCH::CheckParRangeOfBase;
    const int form = state().SelSecondForm, size2 = DIMGLOB.SampleSize2Form;
    if (!TwoSamples())
        return IsEquivalence() ? CHECKSEARCH::CheckParLimitsPrev(3)
                               : CheckParRangeOfBase(2, 3, form);
    if (!IsEquivalence())
        return CheckParRangeOfBase(3, 4, form) && CheckParRangeOfBase(5, 6, size2);
    return CheckParRangeOfBase(4, 5, form) && CheckParRangeOfBase(6, 7, size2) &&
           CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBoundsTest(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos, form = st.SelSecondForm;
    auto minOf = [](int row) { return DIMGNRL::RowBounds(row).min; };
    auto maxOf = [](int row) { return DIMGNRL::RowBounds(row).max; };
    if (!IsEquivalence()) {
        if (!TwoSamples() && (open == 2 || open == 3))
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, minOf(2), maxOf(2), form);
        if (TwoSamples() && open >= 2 && open <= 4)
            CHECKSEARCH::SearchBoundsTriple(lo, hi, V(2), 2, minOf(3), maxOf(3), form);
        if (TwoSamples() && (open == 5 || open == 6))
            CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, 5, g.SampleSize2Form);
    } else {
        const double middle = (V(2) + V(3)) / 2;
        if (!TwoSamples() && open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, middle);
        if (TwoSamples() && (open == 4 || open == 5))
            CHECKSEARCH::SearchBoundsTriple(lo, hi, middle, 3, minOf(4), maxOf(4), form);
        if (TwoSamples() && (open == 6 || open == 7))
            CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, 6, g.SampleSize2Form);
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
    }
    // The exact calculation's null means stay within its 32-bit counts.
    if (TwoSamples() || st.ChkExact != 1) return;
    const int size = SizeRow();
    const double nullMean = IsEquivalence() ? std::max(V(2), V(3)) : V(2);
    if (open == size && nullMean > 0) hi = std::min(hi, kLargestExactMean / nullMean);
    if (open == 2 || (IsEquivalence() && open == 3)) hi = std::min(hi, kLargestExactMean / V(size));
}

double TestPowerResidual(const TestInputs& in) {
    const TestOptions& o = in.options;
    const bool equivalence = o.Equivalence();
    const double cc = in.cc;
    if (!o.twoSamples) {
        if (o.exact)
            return equivalence ? ExactPowerResidual(o, in.n1, in.lower, in.upper, in.m1)
                               : ExactPowerResidual(o, in.n1, in.m0, 0, in.m1);
        const double sd = std::sqrt(in.m1 / in.n1);
        if (!equivalence)
            return POWEREQ::PowerResidualNormal(
                o.plan, {.d = in.m1 - in.m0, .b = std::sqrt(in.m0 / in.n1), .s = sd, .m = cc});
        return POWEREQ::PowerResidualNormal(o.plan, {.s = sd,
                                                     .dL = in.m1 - in.lower,
                                                     .dU = in.upper - in.m1,
                                                     .bL = std::sqrt(in.lower / in.n1),
                                                     .bU = std::sqrt(in.upper / in.n1),
                                                     .m = cc});
    }
    const double sd = std::sqrt(in.m1 / in.n1 + in.m2 / in.n2), d = in.m2 - in.m1;
    if (!equivalence)
        return POWEREQ::PowerResidualNormal(
            o.plan,
            {.d = d - in.d0, .b = NullStdDev(in.n1, in.n2, in.m1, in.m2, in.d0), .s = sd, .m = cc});
    return POWEREQ::PowerResidualNormal(o.plan,
                                        {.s = sd,
                                         .dL = d - in.lower,
                                         .dU = in.upper - d,
                                         .bL = NullStdDev(in.n1, in.n2, in.m1, in.m2, in.lower),
                                         .bU = NullStdDev(in.n1, in.n2, in.m1, in.m2, in.upper),
                                         .m = cc});
}

double EvaluateTest() {
    return TestPowerResidual(ReadTestInputs());
}

namespace {

// The power of the randomized most powerful one-sided test of level alpha of the null mean mu0
// (rejecting in the right tail, or the left) at the true mean mu1. No exact test of that level
// has more power, and it grows with the size on the side of the alternative (a larger study may
// ignore what it adds).
double RandomizedPower(double mu0, double mu1, double alpha, bool left) {
    if (left) {
        const int c = LowerCritical(mu0, alpha);
        const double rest = alpha - (c >= 0 ? PoissonCdf(c, mu0) : 0);
        const double gamma = rest / std::exp(LogPmf(c + 1, mu0));
        return (c >= 0 ? PoissonCdf(c, mu1) : 0) + gamma * std::exp(LogPmf(c + 1, mu1));
    }
    const int c = UpperCritical(mu0, alpha);
    const double gamma = (alpha - PoissonCdf(c - 1, mu0, false)) / std::exp(LogPmf(c - 1, mu0));
    return PoissonCdf(c - 1, mu1, false) + gamma * std::exp(LogPmf(c - 1, mu1));
}

}  // namespace

double ExactPowerBound(double n, const TestInputs& in) {
    const TestOptions& o = in.options;
    const double alpha = o.plan.alpha, mu1 = n * in.m1;
    const bool left = o.plan.rejectLeft;
    switch (o.plan.tails) {
        case 1:
            if (left ? in.m1 >= in.m0 : in.m1 <= in.m0) return -1;
            return RandomizedPower(n * in.m0, mu1, alpha, left);
        case 2:
            if (in.m1 == in.m0) return -1;
            return RandomizedPower(n * in.m0, mu1, alpha / 2, in.m1 < in.m0) + alpha / 2;
        case 3:
            if (!(in.m1 > in.lower && in.m1 < in.upper)) return -1;
            return std::min(RandomizedPower(n * in.lower, mu1, alpha, false),
                            RandomizedPower(n * in.upper, mu1, alpha, true));
        default:
            return -1;
    }
}

namespace {

// The first whole size in [lo, hi] from which the randomized test's power reaches the target, or
// -1 when it reaches it at no size up to hi.
double FirstExactCount(double lo, double hi, const TestInputs& in) {
    const double target = in.options.plan.power;
    if (ExactPowerBound(hi, in) < target) return -1;
    double below = lo;
    if (ExactPowerBound(lo, in) < target) {
        double above = hi;
        while (above - below > 0.5) {
            const double mid = (below + above) / 2;
            (ExactPowerBound(mid, in) < target ? below : above) = mid;
        }
    }
    return std::floor(below);
}

}  // namespace

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    const DimGlob& g = DIMGLOB;
    if (TwoSamples() || state().ChkExact != 1 || Rate() || g.CalcParPos != SizeRow()) return false;
    const DIMGNRL::RowRange range = DIMGNRL::RowBounds(g.CalcParPos);
    // No size below the first at which even the randomized test reaches the power can: the scan
    // starts there. Where it reaches the power at no size (or the true mean lies on the null's
    // side), no count can, and the search over the row tells why.
    const double first = FirstExactCount(range.min, range.max, ReadTestInputs());
    if (first < 0) return false;
    lo = first;
    hi = range.max;
    offset = 0;
    scale = 1;
    return true;
}

// ---- Simulation

void SimParamsTest(double& h0a, double& h0b, double& h1a, double& h1b, double& lower,
                   double& upper) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    auto refuse = [&g]() { g.AbortFlag = true; };
    auto inRange = [](int row) {
        return CHECKSEARCH::CheckValueInRange(row, kSmallestSimMean, kLargestSimMean);
    };
    auto pairInRange = [&st](int base, int row) {
        return CHECKSEARCH::CheckParRange(base, row, kSmallestSimMean, kLargestSimMean,
                                          st.SelSecondForm);
    };
    if (!TwoSamples()) {
        if (IsEquivalence()) {
            if (!inRange(4)) return refuse();
            lower = V(2);
            upper = V(3);
            h0a = lower;
            h1a = V(4);
            return;
        }
        if (!inRange(2) || !pairInRange(2, 3)) return refuse();
        h0a = V(2);
        h1a = RowInForm(3, h0a, st.SelSecondForm);
        return;
    }
    const int r = IsEquivalence() ? 4 : 3;
    if (!inRange(r) || !pairInRange(r, r + 1)) return refuse();
    h1a = V(r);
    h1b = RowInForm(r + 1, h1a, st.SelSecondForm);
    if (IsEquivalence()) {
        lower = V(2);
        upper = V(3);
        NullRates(h1a, h1b, lower, h0a, h0b);
        return;
    }
    const double d0 = V(2);
    NullRates(h1a, h1b, d0, h0a, h0b);
    // Both null means stay at most the largest simulated mean.
    const double total = h1a + h1b, least = total - 2 * kLargestSimMean,
                 most = 2 * kLargestSimMean - total;
    const std::string label = DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[2]]);
    if (d0 < least)
        DIMGNRL::RefuseAnalysis(label + " Has To Be Greater Than or Equal to" +
                                platform::Str(least) + ".");
    else if (d0 > most)
        DIMGNRL::RefuseAnalysis(label + " Has To Be Less Than or Equal to" + platform::Str(most) +
                                ".");
}

double SimExactTest(const POWEREQ::Plan& plan, double n1, double x1, double h0a, double lower,
                    double upper) {
    if (n1 <= 0) return 1;
    const double mu0 = n1 * h0a;
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? PoissonCdf(x1, mu0) : PoissonCdf(x1 - 1, mu0, false);
        case 2:
            return 2 * std::min(PoissonCdf(x1, mu0), PoissonCdf(x1 - 1, mu0, false));
        case 3:
            return std::max(PoissonCdf(x1 - 1, n1 * lower, false), PoissonCdf(x1, n1 * upper));
        default:
            return 1;
    }
}

double SimExactTest(double n1, double x1, double h0a, double lower, double upper) {
    return SimExactTest(POWEREQ::CurrentPlan(), n1, x1, h0a, lower, upper);
}

double StudyPValue(const TestOptions& o, const Hypotheses& h, double n1, double n2, double x1,
                   double x2) {
    if (!o.twoSamples) {
        if (n1 <= 0) return 1;
        if (o.exact) return SimExactTest(o.plan, n1, x1, h.h0a, h.lower, h.upper);
        const double cc = Continuity(o.contCorr, n1);
        if (o.Equivalence())
            return POWEREQ::NormalTwoTailMax(x1 / n1, h.lower, h.upper, std::sqrt(h.lower / n1),
                                             std::sqrt(h.upper / n1), cc);
        return POWEREQ::NormalProb(o.plan, x1 / n1, h.h0a, std::sqrt(h.h0a / n1), h.lower, h.upper,
                                   cc);
    }
    if (n1 <= 0 || n2 <= 0) return 1;
    const double cc = Continuity(o.contCorr, n1, n2);
    const double e1 = x1 / n1, e2 = x2 / n2, null = h.h0b - h.h0a;
    double se = std::sqrt(e1 / n1 + e2 / n2);
    if (null == 0 && o.plan.tails < 3) se = std::sqrt((1 / n1 + 1 / n2) * (x1 + x2) / (n1 + n2));
    return POWEREQ::NormalProb(o.plan, e2 - e1, null, se, h.lower, h.upper, cc);
}

void SimTest(double& n1, double& n2, double& x1, double& x2, double& h0a, double& h0b,
             double& lower, double& upper, double& p) {
    p = StudyPValue(ReadTestOptions(), {h0a, h0b, lower, upper}, n1, n2, x1, x2);
}

// ---- Distribution Graph

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;
    double h0a = 0, h0b = 0, h1a = 0, h1b = 0, lower = 0, upper = 0;
    SimParamsTest(h0a, h0b, h1a, h1b, lower, upper);
    // No graph from partly written means.
    if (g.AbortFlag) return false;
    const double A = TwoSamples() ? h1a : h0a, B = TwoSamples() ? h1b : h1a;
    // Halves to even, as the counts were always rounded.
    const int kmax = DIMGNRL::RoundToInt(1.5 * std::max(A, B) + 4);
    g.DistrMassTable.Redim(2, kmax);
    for (int k = 0; k <= kmax; ++k) {
        g.DistrMassTable(1, k) = std::exp(LogPmf(k, A));
        g.DistrMassTable(2, k) = std::exp(LogPmf(k, B));
    }
    g.DistrGraphPar1 = {0, A, B};
    g.DistrGraphPar2 = {0, 1, 1};
    return true;
}

}  // namespace ParPoisson
