#include "tests/proportions/TESTFISHER.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/FISHER.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"

namespace TESTFISHER {

namespace {

constexpr int kGroupProportion2 = 12, kGroupOdds2 = 35, kGroupSize2 = 2;
constexpr int kOddsBox = 9;
// The largest table whose conditional probabilities come from Pascal's triangle.
constexpr int kMaxTotal = 100;

int Trials(double n) {
    return std::max(0, DIMGNRL::RoundToInt(n));
}

bool WithinExactRange(double n) {
    return static_cast<float>(n) <= static_cast<float>(kExactGroup);
}

// Binomial coefficients C(n, k) for n up to kMaxTotal (a cache built at first use): a conditional
// table probability is a product and a quotient of three of them.
const std::array<std::array<double, kMaxTotal + 1>, kMaxTotal + 1>& Pascal() {
    static const auto table = [] {
        std::array<std::array<double, kMaxTotal + 1>, kMaxTotal + 1> c{};
        for (int n = 0; n <= kMaxTotal; ++n) {
            c[n][0] = c[n][n] = 1;
            for (int k = 1; k < n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
        return c;
    }();
    return table;
}

double LogChoose(int n, int k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// A conditional tail sum within this share of the level is the level: the sums are rounded by
// less (some 1e-13 at a thousand per group), and a tail that equals the level exactly (1/20 at
// 0.05) lies inside the rejection region.
constexpr double kTieShare = 1e-12;

// A probability held as t 2^e, so that P(X = L | m) of the margins far from both ends (2^-2000 at
// a thousand per group) neither underflows nor loses its digits on its way back up.
struct Scaled {
    double t = 1;
    int e = 0;
    void Times(double r) {
        t *= r;
        if (t > 0x1p500 || t < 0x1p-500) {
            int k = 0;
            t = std::frexp(t, &k);
            e += k;
        }
    }
    Scaled Over(const Scaled& d) const {
        Scaled q{t / d.t, e - d.e};
        q.Times(1);
        return q;
    }
    double Value() const { return std::ldexp(t, e); }
};

// The counts of a sample whose binomial masses count: the tables outside them add less than
// 1e-16 to a power at any size computed exactly.
constexpr double kNegligibleMass = 1e-20;
struct Span {
    int lo = 0, hi = 0;
};
Span Counting(const std::vector<double>& f, int n) {
    Span s{0, n};
    while (s.lo < n && !(f[static_cast<size_t>(s.lo)] > kNegligibleMass)) ++s.lo;
    while (s.hi > s.lo && !(f[static_cast<size_t>(s.hi)] > kNegligibleMass)) --s.hi;
    return s;
}

// cache: work buffers of the exact power, kept per thread for their capacity.
struct PowerBuffers {
    std::vector<double> f1, f2, upper;
    std::vector<int> entry;
};
thread_local PowerBuffers gBuffers;

// The H1 probability of one tail of the conditional test at level `level`: the tables whose count
// x in the sample of size `mine` lies in the lower tail of its conditional law given the total m
// of successes, P(X <= x | m) <= level, each weighted by its binomial masses fMine(x)
// fOther(m - x). The law of x given m is hypergeometric, and the critical count c(m), the largest
// in the tail, moves by 0 or 1 from one margin to the next: one more success lies in `mine` with
// probability (mine - x) / (N - m), so P(X <= c | m + 1) = P(X <= c | m) - P(X = c | m)
// (mine - c) / (N - m) can only fall, and P(X <= c + 2 | m + 1) >= P(X <= c + 1 | m) exceeds the
// level. So the tail is walked at the first margin whose tables count, then carried from margin
// to margin (its sum and its last probability), and each count x enters the region at a margin
// m*(x) and stays: the power is the sum over x of fMine(x) P(other >= m*(x) - x), some N
// operations in all. With `randomized`, also the power of the randomised test at the level (the
// next table rejects with the probability that fills the tail to the level): one-sided the most
// powerful unbiased test, whose power no test of the level passes and which grows with the sizes.
double TailPower(int mine, int other, const std::vector<double>& fMine,
                 const std::vector<double>& fOther, double level, double* randomized) {
    const int N = mine + other;
    const double limit = level * (1 + kTieShare);
    const Span a = Counting(fMine, mine), b = Counting(fOther, other);
    const int mLo = a.lo + b.lo, mHi = a.hi + b.hi;
    std::vector<int>& entry = gBuffers.entry;
    entry.assign(static_cast<size_t>(mine) + 1, N + 1);
    const auto lowest = [other](int m) { return std::max(0, m - other); };
    const auto highest = [mine](int m) { return std::min(m, mine); };
    // P(X = x + 1 | m) / P(X = x | m) and P(X = L(m + 1) | m + 1) / P(X = L(m) | m).
    const auto up = [&](int m, int x) {
        return static_cast<double>(m - x) * (mine - x) /
               (static_cast<double>(x + 1) * (other - m + x + 1));
    };
    // first = P(X = L | m) at mLo, from P(X = 0 | 0) = 1 margin by margin.
    Scaled numerator, denominator;
    for (int m = 0; m < mLo; ++m) {
        numerator.Times(m < other ? other - m : m + 1);
        denominator.Times(m < other ? N - m : m + 1 - other);
    }
    Scaled first = numerator.Over(denominator);
    // At margin m: c the critical count (L - 1 for an empty tail), F = P(X <= c | m),
    // pc = P(X = c | m) (0 for an empty tail).
    int c = lowest(mLo) - 1;
    double F = 0, pc = 0, extra = 0;
    // The next count joins the tail where its probability keeps the sum within the level; the
    // randomised test takes the first table outside the tail with the probability that fills the
    // tail to the level.
    const auto join = [&](int m, double next) {
        if (F + next > limit) return false;
        ++c;
        F += next;
        pc = next;
        entry[static_cast<size_t>(c)] = m;
        return true;
    };
    const auto randomize = [&](int m, double next) {
        const int x = c + 1, y = m - x;
        if (randomized && x >= a.lo && x <= a.hi && y >= b.lo && y <= b.hi)
            extra += std::max(0.0, level - F) / next * fMine[static_cast<size_t>(x)] *
                     fOther[static_cast<size_t>(y)];
    };
    for (int m = mLo; m <= mHi; ++m) {
        const int L = lowest(m);
        if (m > mLo) {
            const int k = m - 1;
            if (pc > 0) {
                F -= pc * (mine - c) / (N - k);
                pc *=
                    static_cast<double>(other - k + c) * m / (static_cast<double>(m - c) * (N - k));
            }
            first.Times(k < other ? static_cast<double>(other - k) / (N - k)
                                  : static_cast<double>(m) / (m - other));
            if (c < L) {
                // The tail emptied as its one count left the support.
                c = L - 1;
                F = 0;
                pc = 0;
            }
        }
        // At the first margin the tail is walked up from its lowest count; after it, at most one
        // count joins a margin.
        Scaled walked = first;
        for (int joined = 0; c + 1 <= highest(m); ++joined) {
            const double next = c < L ? first.Value() : m == mLo ? walked.Value() : pc * up(m, c);
            if ((m > mLo && joined > 0) || !join(m, next)) {
                randomize(m, next);
                break;
            }
            if (m == mLo) walked.Times(up(m, c));
        }
    }
    // upper[y] = P(other >= y), summed from the top.
    std::vector<double>& upper = gBuffers.upper;
    upper.assign(static_cast<size_t>(other) + 2, 0.0);
    for (int y = other; y >= 0; --y)
        upper[static_cast<size_t>(y)] =
            upper[static_cast<size_t>(y) + 1] + fOther[static_cast<size_t>(y)];
    double power = 0;
    for (int x = a.lo; x <= a.hi; ++x)
        if (const int m = entry[static_cast<size_t>(x)]; m <= N)
            power += fMine[static_cast<size_t>(x)] * upper[static_cast<size_t>(m - x)];
    if (randomized) *randomized = power + extra;
    return power;
}

}  // namespace

namespace {

// The exact power, and with `withBound` its bound (ExactTestPowers).
ExactPowers Powers(int a, int b, double p1, double p2, double alpha, int tails, bool leftTail,
                   bool withBound) {
    constexpr ExactPowers none{DIMGNRL::kNoSolution, DIMGNRL::kNoSolution};
    if (a < 0 || b < 0 || a > kLargestGroup || b > kLargestGroup || !(p1 >= 0 && p1 <= 1) ||
        !(p2 >= 0 && p2 <= 1) || !(alpha > 0) || (tails != 1 && tails != 2))
        return none;
    const std::vector<double>& f1 =
        PROBDIST::FillBinomialMasses(gBuffers.f1, a, p1, kNegligibleMass);
    const std::vector<double>& f2 =
        PROBDIST::FillBinomialMasses(gBuffers.f2, b, p2, kNegligibleMass);
    // Left tail: few successes in sample 2 given the total, the side of p2 < p1; right tail: few
    // in sample 1, the side of p1 < p2. A tail on the other side of the effect rejects no more
    // often than its level, at every size.
    const auto tail = [&](bool left, double level, double& bound) {
        const bool effectSide = left ? p2 < p1 : p1 < p2;
        double randomized = level;
        double* const wanted = withBound && effectSide ? &randomized : nullptr;
        const double power =
            left ? TailPower(b, a, f2, f1, level, wanted) : TailPower(a, b, f1, f2, level, wanted);
        bound = randomized;
        return power;
    };
    ExactPowers out;
    if (tails == 1) {
        out.power = tail(leftTail, alpha, out.bound);
        return out;
    }
    double boundLeft = 0, boundRight = 0;
    out.power = tail(true, alpha / 2, boundLeft) + tail(false, alpha / 2, boundRight);
    out.bound = boundLeft + boundRight;
    return out;
}

}  // namespace

ExactPowers ExactTestPowers(int a, int b, double p1, double p2, double alpha, int tails,
                            bool leftTail) {
    return Powers(a, b, p1, p2, alpha, tails, leftTail, true);
}

double ExactPower(int a, int b, double p1, double p2, double alpha, int tails, bool leftTail) {
    return Powers(a, b, p1, p2, alpha, tails, leftTail, false).power;
}

double ConditionalTableProb(double n1, double n2, int x, int m) {
    const int a = Trials(n1), b = Trials(n2);
    if (x < 0 || x > b || m - x < 0 || m - x > a) return 0;
    // The sum over the tables of the margins is C(a + b, m) (Vandermonde's identity).
    if (a + b <= kMaxTotal) {
        const auto& C = Pascal();
        return C[b][x] * C[a][m - x] / C[a + b][m];
    }
    return std::exp(LogChoose(b, x) + LogChoose(a, m - x) - LogChoose(a + b, m));
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kOddsBox});
    DIMGNRL::ShowOptionGroups(
        {DIMGNRL::ShownCheckState(0) == 1 ? kGroupOdds2 : kGroupProportion2, kGroupSize2});
}

void ShowSecondValueGroup(bool odds) {
    DimGlob& g = DIMGLOB;
    const int id = odds ? kGroupOdds2 : kGroupProportion2;
    if (g.OptGroupId[0] == id) return;
    g.OptGroupId[0] = id;
    DIMGNRL::CaptionOptionGroups();
    // The group's own choice comes back with it.
    DIMGNRL::SelectOption(0, g.OptGroupValue[id]);
}

void UpdateOptions() {
    ShowSecondValueGroup(DIMGNRL::CheckTickedOnPanel(0));
}

void SetParList() {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkOdds = DIMGNRL::ShownCheckState(0);
    TESTCHI2::ListTwoProportionRows(st.ChkOdds == 1, st.SelSecondForm);
}

bool CheckInput() {
    return TESTCHI2::CheckTwoProportions(state().SelSecondForm);
}

void SetBounds(double& lo, double& hi) {
    TESTCHI2::TwoProportionBounds(lo, hi, state().SelSecondForm);
    // The exact power grows with the level by whole tables, at the levels they attain.
    if (DIMGLOB.CalcParPos == 0 && WithinExactRange(DIMGNRL::RowValue(4)) &&
        WithinExactRange(DIMGNRL::RowInForm(5, DIMGNRL::RowValue(4), DIMGLOB.SampleSize2Form)))
        CHECKSEARCH::CriterionSteps();
}

namespace {

// The first whole count of the open size row, from 1 up to `last`, whose power may reach the
// plan's target: the power never passes its bound (ExactTestPowers), which does not fall as the
// count grows, so every count below the first whose bound reaches the target falls short
// (DIMROOT::FirstCountReaching). One below it is returned, in case rounding put a bound a unit
// below the power, and `last` where no bound reaches the target.
int FirstCountWithinReach(const Inputs& in, int last,
                          const std::function<std::pair<int, int>(int)>& sizes) {
    const auto reaches = [&](int count) {
        const auto [a, b] = sizes(count);
        return ExactTestPowers(a, b, in.t.p1, in.t.p2, in.plan.alpha, in.plan.tails,
                               in.plan.rejectLeft)
                   .bound >= in.plan.power;
    };
    if (last < 1) return std::max(last, 0);
    const int first = DIMROOT::FirstCountReaching(1, last, reaches);
    return first > last ? last : first - 1;
}

}  // namespace

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    const DimGlob& g = DIMGLOB;
    const int form = g.SampleSize2Form;
    lo = 0;
    hi = kExactGroup;
    offset = 0;
    scale = 1;
    // The sizes of both groups at a whole count of the open row.
    std::function<std::pair<int, int>(int)> sizes;
    if (g.CalcParPos == 4) {
        // Sample size 1 open: sample size 2 follows it in its form and must stay within the exact
        // range too.
        const double v = DIMGNRL::RowValue(5);
        if (form == 0 && !WithinExactRange(v)) return false;
        if (form == 1) hi = std::min(hi, kExactGroup - v);
        if (form == 2 && v > 0) hi = std::min(hi, kExactGroup / v);
        sizes = [form](int count) {
            return std::pair{count, Trials(DIMGNRL::RowInForm(5, count, form))};
        };
    } else if (g.CalcParPos == 5) {
        const double n1 = DIMGNRL::RowValue(4);
        if (!WithinExactRange(n1)) return false;
        // Whole sizes of group 2: its row holds n2 - n1 or n2 / n1.
        if (form == 1) offset = n1;
        if (form == 2) scale = n1;
        if (!(scale > 0)) return false;
        sizes = [n1](int count) { return std::pair{Trials(n1), count}; };
    } else {
        return false;
    }
    lo = FirstCountWithinReach(ReadInputs(), static_cast<int>(std::floor(hi)), sizes);
    return true;
}

Inputs ReadInputs() {
    const State& st = state();
    return {POWEREQ::CurrentPlan(),
            TESTCHI2::ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm)};
}

double PowerResidual(const Inputs& in) {
    const POWEREQ::Plan& plan = in.plan;
    const TESTCHI2::TwoProportions& t = in.t;
    if (WithinExactRange(t.n1) && WithinExactRange(t.n2)) {
        const double power = ExactPower(Trials(t.n1), Trials(t.n2), t.p1, t.p2, plan.alpha,
                                        plan.tails, plan.rejectLeft);
        if (DIMGNRL::IsNoSolution(power)) return power;
        return power - plan.power;
    }
    auto a = [](double p) { return TESTBIN::ArcSin(std::sqrt(p)); };
    const double s = std::sqrt(1 / t.n1 + 1 / t.n2) / 2;
    return POWEREQ::PowerResidualNormal(plan, {.d = a(t.p2) - a(t.p1), .b = s, .s = s});
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

std::string PowerApproximation() {
    const TESTCHI2::TwoProportions t = ReadInputs().t;
    if (WithinExactRange(t.n1) && WithinExactRange(t.n2)) return {};
    return "The power is the test's exact power where both groups hold at most " +
           platform::Format(kExactGroup, "######") +
           " and its arc sine approximation where a group holds more.";
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1) {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    const TESTCHI2::TwoProportions t =
        TESTCHI2::ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm);
    p1H1 = t.p1;
    p2H1 = t.p2;
    TESTBIN::NullProportions(p1H1, p2H1, 0, p1H0, p2H0);
}

void SimTest(int& n1, int& n2, double& s1, double& s2, double& p) {
    p = SimPValue(POWEREQ::CurrentPlan(), n1, n2, s1, s2, DIMGLOB.AbortFlag);
}

double SimPValue(const POWEREQ::Plan& plan, int n1, int n2, double s1, double s2, bool& abort) {
    if (n1 == 0 || n2 == 0) return 1;
    auto count = [](double x) { return DIMGNRL::RoundToInt(x); };
    FISHER::Table T{};
    T[1][1] = count(s1);
    T[1][2] = count(n1 - s1);
    T[2][1] = count(s2);
    T[2][2] = count(n2 - s2);
    double pUpper = 1, pLower = 1, pTwo = 1;
    FISHER::FisherExactP(T, pUpper, pLower, pTwo, abort);
    // Many successes in sample 1 given the margins are few in sample 2: the left tail.
    if (plan.tails == 1) return plan.rejectLeft ? pUpper : pLower;
    return pTwo;
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTFISHER.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTFISHER.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTFISHER.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTFISHER.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTFISHER.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTFISHER.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTFISHER.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTFISHER.PowerApproximation", &PowerApproximation);
    SELLIST::RegisterProcedure("TESTFISHER.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTFISHER.SimTest", &SimTest);
}

}  // namespace TESTFISHER
