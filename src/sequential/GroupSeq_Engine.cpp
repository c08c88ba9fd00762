// The group-sequential design engine: the boundaries of the ten families and the recursive
// numerical integration (Jennison and Turnbull) of the probabilities that the sequential test
// statistic crosses them, as plain functions of a Design. Not a numerical kernel: every
// integration yields to the progress window so that Cancel is seen between integrations.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/DIMROOT.h"
#include "engine/NONLINEQ.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Kept.h"

namespace GroupSeq {

long IntegrationCount = 0;

bool FamilyOfCode(int code, Family& family) {
    if (code < 0 || code > static_cast<int>(Family::kPowerFamily)) return false;
    family = static_cast<Family>(code);
    return true;
}

bool IsSpending(Family family) {
    return family == Family::kLanDeMetsPocock || family == Family::kLanDeMetsOBrienFleming ||
           family == Family::kGammaSpending || family == Family::kRhoSpending;
}

bool IsShapedByOneConstant(Family family) {
    return family == Family::kPocock || family == Family::kOBrienFleming ||
           family == Family::kWangTsiatis;
}

DesignKind DesignKindOf(int code) {
    return static_cast<DesignKind>(std::clamp(code, 0, static_cast<int>(DesignKind::kLogRank)));
}

double Shape(const Design& d) {
    switch (d.family) {
        case Family::kPocock:
            return 0.5;
        case Family::kOBrienFleming:
            return 0;
        case Family::kWangTsiatis:
        case Family::kPowerFamily:
            return d.familyPar;
        default:
            return 0;
    }
}

void TwoSidedProb(double& p, int tails) {
    if (tails != 2) return;
    p = p <= 0.5 ? std::min(1.0, 2 * p) : std::min(1.0, 2 * p - 1);
}

namespace {

constexpr double kKernelReach = 9.6;

int Analyses(const Design& d) {
    return std::clamp(d.K, 1, kMaxAnalyses);
}

// Whether a boundary is none: an upper boundary at or above kNoBoundary is never crossed, a lower
// one at or below kNoLowerBound never reached, however far the drift lies (a one-sided design
// whose effect lies on the other side has drifts of -100 and beyond at large sizes).
bool NoUpper(double b) {
    return b >= kNoBoundary;
}
bool NoLower(double a) {
    return a <= kNoLowerBound;
}

// P(lo < Y < hi) for Y normal with mean mu and standard deviation 1, a difference of the two
// smaller tails, so that a narrow interval far from the mean keeps its digits.
double Between(double lo, double hi, double mu) {
    if (!(hi > lo)) return 0;
    if (lo - mu > 0) return PROBDIST::NormalCdf(mu - lo) - PROBDIST::NormalCdf(mu - hi);
    return PROBDIST::NormalCdf(hi - mu) - PROBDIST::NormalCdf(lo - mu);
}

// The base grid: 6r - 1 points, dense within 3 of the drift, logarithmically spaced out to about
// 14 beyond it.
const std::array<double, kBasePoints + 1>& BaseGrid() {
    static const std::array<double, kBasePoints + 1> base = [] {
        std::array<double, kBasePoints + 1> x{};
        constexpr int r = kGridHalf;
        for (int i = 1; i <= kBasePoints; ++i) {
            if (i < r)
                x[i] = -3 - 4 * std::log(static_cast<double>(r) / i);
            else if (i <= 5 * r)
                x[i] = -3 + 3.0 * (i - r) / (2 * r);
            else
                x[i] = 3 + 4 * std::log(static_cast<double>(r) / (6 * r - i));
        }
        return x;
    }();
    return base;
}

// One integration's work areas: per analysis the Simpson abscissae, their weights and the
// weighted sub-density of the statistic at them, and the information of each analysis. Sized
// once; an integration allocates nothing. A search keeps one across its trials, so that the
// analyses before the one it fits are integrated once.
class Integration {
  public:
    // The crossing probabilities of d with the boundaries of b (see CrossingProbabilities); while
    // a search runs (fixed false) the integration places the boundaries of families 0 to 2 from
    // the trial constant and keeps every boundary of Haybittle and Peto's two one-sided tests.
    Crossing Run(const Design& d, const Boundaries& b, double theta, double se, bool lowerMode,
                 bool fixed);
    // After a Run over the K analyses of a design at drift 0: the probability of crossing the
    // last analysis's upper boundary at bound instead (and the lower one of a two-sided design),
    // the analyses before it unchanged.
    double LastCrossing(int K, double lower, double bound, bool twoSided);
    // Two one-sided tests run as one trial (see TwoOneSidedCrossing), integrated on the scale of
    // the upper limit's statistic Z (drift theta, final standard error se); the lower limit's is
    // width sqrt(t_k) - Z.
    // Where rise is given, also how fast the probability of rejecting rises with the information
    // (see TwoOneSidedCrossing).
    Crossing RunTwoOneSided(const Design& d, const Boundaries& b, double theta, double se,
                            double width, double* rise = nullptr);
    // The boundaries that the integration itself places from the constants of b into c, and the
    // information of the K analyses.
    void Place(const Design& d, const Boundaries& b, int K, double se, bool fixed, Crossing& c);

  private:
    void AppendInterval(int k, double a, double b, double shift);
    void BuildStageGrid(int k, double a, double b, double theta);
    void BuildTwoIntervalGrid(int k, double a, double b, double theta);
    void BuildTwoOneSidedGrid(int k, double a, double b, double w, double theta);
    // With rise, also the rise of the probability with the information (its upper end moving at
    // hiRate).
    double ExitBetween(int k, double lo, double hi, double theta, double* rise = nullptr,
                       double hiRate = 0) const;
    double ExitBetweenRise(int k, double lo, double hi, double hiRate, double theta,
                           double& rise) const;
    double InfoIncrement(int k) const;
    void StageDensities(int k, double theta, bool rise = false);
    void TabledDensities(int k, double theta, bool rise);
    template <int W>
    void KernelSumsOf(int k, double theta, const std::array<const double*, W>& weights,
                      std::array<std::array<double, kMaxPoints>, W>& sums, double* at,
                      int from = 1) const;
    void Span(int k, int first, double rateLo, double rateHi);
    double EndsRise(int k, double lo, double hi, double at, double scale) const;
    double ExitAbove(int k, double bound, double theta) const;
    double ExitBelow(int k, double bound, double theta) const;

    std::array<int, kMaxAnalyses + 1> n_{};
    std::array<std::array<double, kMaxPoints>, kMaxAnalyses + 1> z_, w_, h_;
    StageArray info_{};
    // Whether every analysis's grid and sub-density are symmetric about 0, point n + 1 - j the
    // mirror of point j: the two-sided region of a design at drift 0.
    bool mirrored_ = false;
    // The rise with the information: g_ of the weighted sub-density at the points of each
    // analysis, for the points fixed; the intervals of each analysis's grid (of two one-sided
    // tests) with how fast their ends move as the information grows.
    std::array<std::array<double, kMaxPoints>, kMaxAnalyses + 1> g_;
    struct Interval {
        int first = 0, last = 0;
        double rateLo = 0, rateHi = 0;
    };
    std::array<std::array<Interval, 2>, kMaxAnalyses + 1> spans_;
    std::array<int, kMaxAnalyses + 1> spanCount_{};
    // Where the kernel between the grids' base points and midpoints is taken from a table
    // (KernelTable): each point's half-index there, -1 for an end of an interval and the midpoint
    // next to it.
    const kept::KernelTable* table_ = nullptr;
    std::array<std::array<int, kMaxPoints>, kMaxAnalyses + 1> half_;
};

// The offset from the drift of the point of the base grid (or the midpoint after it) of a
// half-index (KernelTable).
double HalfOffset(int half) {
    const auto& base = BaseGrid();
    const int i = half / 2 + 1;
    return half % 2 == 0 ? base[i] : (base[i] + base[i + 1]) / 2;
}

// The kernel table of the fractions of d (kept::Stores::kernels), built where none is kept; null
// where two analyses lie so close that the integration keeps their information apart
// (InfoIncrement), which the table does not.
const kept::KernelTable* KernelTableFor(const Design& d) {
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    for (int k = 2; k <= K; ++k)
        if (!(d.infoFrac[k] - d.infoFrac[k - 1] >= 1e-4 * d.infoFrac[k])) return nullptr;
    kept::Ring<kept::KernelTable, 2>& kernels = kept::Kept().kernels;
    if (const kept::KernelTable* found = kernels.Find([&](const kept::KernelTable& table) {
            if (table.K != K) return false;
            for (int k = 1; k <= K; ++k)
                if (table.t[k] != d.infoFrac[k]) return false;
            return true;
        }))
        return found;
    constexpr int kHalves = kept::KernelTable::kHalves;
    kept::KernelTable table;
    table.K = K;
    table.t = d.infoFrac;
    std::array<double, kHalves> offset{};
    for (int h = 0; h < kHalves; ++h) offset[static_cast<size_t>(h)] = HalfOffset(h);
    table.density.resize(kHalves);
    for (int h = 0; h < kHalves; ++h)
        table.density[static_cast<size_t>(h)] = PROBDIST::NormalPdf(offset[static_cast<size_t>(h)]);
    for (int k = 2; k <= K; ++k) {
        const double step = d.infoFrac[k] - d.infoFrac[k - 1];
        const double rK = std::sqrt(d.infoFrac[k] / step), rP = std::sqrt(d.infoFrac[k - 1] / step);
        kept::KernelTable::Transition& to = table.at[static_cast<size_t>(k)];
        to.lo.assign(kHalves, 0);
        to.hi.assign(kHalves, -1);
        to.e.assign(static_cast<size_t>(kHalves) * kHalves, 0.0);
        for (int row = 0; row < kHalves; ++row) {
            const double at = offset[static_cast<size_t>(row)] * rK;
            int lo = kHalves, hi = -1;
            for (int h = 0; h < kHalves; ++h) {
                const double x = at - offset[static_cast<size_t>(h)] * rP;
                if (!(std::fabs(x) <= kKernelReach)) continue;
                lo = std::min(lo, h);
                hi = h;
                to.e[static_cast<size_t>(row) * kHalves + static_cast<size_t>(h)] =
                    std::exp(-0.5 * x * x);
            }
            to.lo[static_cast<size_t>(row)] = lo;
            to.hi[static_cast<size_t>(row)] = hi;
        }
    }
    return &kernels.Keep(std::move(table), false);
}

// Appends to the grid of analysis k the interval [a, b] (its ends) with the base points shifted
// to the drift between them, then its Simpson points and weights.
void Integration::AppendInterval(int k, double a, double b, double shift) {
    const auto& base = BaseGrid();
    // The interval runs from the last base point at or below a to the first at or above b (the
    // ends of the base grid where none is). The shifted points rise with i (a rounded sum rises
    // with its term), so both are found by halving; the walk along the grid finds the same.
    int first = 1, last = kBasePoints;
    if (!FastIntegration.Taken()) {
        for (int i = 1; i <= kBasePoints; ++i) {
            const double x = shift + base[i];
            if (x <= a) first = i;
            if (x >= b) {
                last = i;
                break;
            }
        }
    } else {
        int lo = 1, hi = kBasePoints + 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (shift + base[mid] >= b)
                hi = mid;
            else
                lo = mid + 1;
        }
        last = std::min(lo, kBasePoints);
        lo = 1;
        hi = last + 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (shift + base[mid] <= a)
                lo = mid + 1;
            else
                hi = mid;
        }
        first = std::max(lo - 1, 1);
    }
    const int m = last - first + 1;
    const int o = n_[k];  // points of the intervals before
    const int n = 2 * m - 1;
    auto* z = z_[k].data() + o;
    auto* w = w_[k].data() + o;
    for (int p = 1; p <= m; ++p) z[2 * p - 1] = shift + base[first + p - 1];
    z[1] = a;
    z[n] = b;
    n_[k] = o + n;
    for (int j = 2; j < n; j += 2) z[j] = (z[j - 1] + z[j + 1]) / 2;
    if (table_)
        for (int p = 1; p <= n; ++p)
            half_[k][static_cast<size_t>(o + p)] =
                p >= 3 && p <= n - 2 ? 2 * (first - 1) + p - 1 : -1;
    std::fill(w + 1, w + n + 1, 0.0);
    if (n < 3) return;
    w[1] = (z[3] - z[1]) / 6;
    for (int j = 3; j <= n - 2; j += 2) w[j] = (z[j + 2] - z[j - 2]) / 6;
    for (int j = 2; j <= n - 1; j += 2) w[j] = 4 * (z[j + 1] - z[j - 1]) / 6;
    w[n] = (z[n] - z[n - 2]) / 6;
}

// The ends of a continuation interval whose lower end a or upper end b may be no boundary: such
// an end reaches at least the end of the base grid about the drift (shift), beyond which the
// density is below 1e-40 of its peak, however far the drift lies (a one-sided design whose effect
// lies on the other side has drifts of -100 and beyond at large sizes).
double LowEnd(double a, double shift) {
    return NoLower(a) ? std::min(a, shift + BaseGrid()[1]) : a;
}
double HighEnd(double b, double shift) {
    return NoUpper(b) ? std::max(b, shift + BaseGrid()[kBasePoints]) : b;
}

// The grid of analysis k between a and b.
void Integration::BuildStageGrid(int k, double a, double b, double theta) {
    const double shift = theta * std::sqrt(info_[k]);
    a = LowEnd(a, shift);
    b = HighEnd(b, shift);
    // A crossed pair of boundaries leaves no continuation region: no backward interval.
    if (a > b) a = b;
    n_[k] = 0;
    AppendInterval(k, a, b, shift);
}

// The grid of analysis k of a two-sided design that stops for H0 where |Z| <= a: the two
// intervals [-b, -a] and [a, b], or [-b, b] when the analysis does not stop for H0 (a <= 0).
void Integration::BuildTwoIntervalGrid(int k, double a, double b, double theta) {
    const double shift = theta * std::sqrt(info_[k]);
    const double low = LowEnd(-b, shift), high = HighEnd(b, shift);
    n_[k] = 0;
    if (!(a > 0)) {
        AppendInterval(k, low, high, shift);
        return;
    }
    a = std::min(a, b);
    AppendInterval(k, low, -a, shift);
    AppendInterval(k, a, high, shift);
}

// The information that analysis k adds to analysis k - 1, kept above a small fraction of its own
// information so that two analyses at the same information do not divide by zero. Only the ratios
// of the information enter the crossing probabilities (with the drift theta sqrt(I)): the floor
// scales with it, or a design of small information (a large standard deviation) is distorted.
double Integration::InfoIncrement(int k) const {
    return std::max(1e-5 * info_[k], info_[k] - info_[k - 1]);
}

// The kernel sums of analysis k's points, each over the previous analysis's points u[lo .. hi]
// within its reach: sum_i hPrev[i] e^(-(at - u[i])^2 / 2). Where the base grid is uniform (its
// middle part with the midpoints between) the points are a step s apart, and along such a run
// e^(-x^2/2) follows from the term before it by two products: with x the distance to the previous
// point, the next term is the previous one times r = e^(x s - s^2/2), and the next r is r e^(-s^2)
// (q). Elsewhere the term is computed anew. uniform[i] says whether u[i + 1] follows u[i] so.
// The same terms weigh W sequences: hPrev alone, or with the rise of the probability (W = 2) also
// the sequence whose sum gives the rise of the sums (StageDensities); each sum is the one a single
// sequence gives, to the bit.
template <int W>
struct KernelRun {
    const double* u;
    std::array<const double*, W> weight;
    const bool* uniform;
    double s, q;
};

// A kernel sum's state at a point of the previous analysis: its last term e, the ratio r of the
// chain along a uniform run (when chained) and the sums so far.
template <int W>
struct KernelTerm {
    double e = 0, r = 0;
    std::array<double, W> sum{};
    bool chained = false;
};

// The first term, at point lo.
template <int W>
KernelTerm<W> FirstTerm(const KernelRun<W>& run, double at, int lo) {
    const double x = at - run.u[lo];
    KernelTerm<W> t;
    t.e = std::exp(-0.5 * x * x);
#pragma GCC unroll 4
    for (int w = 0; w < W; ++w) t.sum[w] = run.weight[w][lo] * t.e;
    return t;
}

// The term of point i added.
template <int W>
[[gnu::always_inline]] inline void NextTerm(const KernelRun<W>& run, double at, int i,
                                            KernelTerm<W>& t) {
    if (run.uniform[i - 1]) {
        if (t.chained) {
            t.r *= run.q;
        } else {
            t.r = std::exp((at - run.u[i - 1]) * run.s - 0.5 * run.s * run.s);
            t.chained = true;
        }
        t.e *= t.r;
    } else {
        const double x = at - run.u[i];
        t.e = std::exp(-0.5 * x * x);
        t.chained = false;
    }
#pragma GCC unroll 4
    for (int w = 0; w < W; ++w) t.sum[w] += run.weight[w][i] * t.e;
}

template <int W>
std::array<double, W> KernelSum(const KernelRun<W>& run, double at, int lo, int hi) {
    KernelTerm<W> t = FirstTerm(run, at, lo);
    for (int i = lo + 1; i <= hi; ++i) NextTerm(run, at, i, t);
    return t.sum;
}

// The same sums for kLanes neighbouring points side by side: each lane does the operations
// KernelSum does for its point, in the same order, so every sum is the same to the bit; the lanes'
// chains of products and sums no longer wait for one another. The windows lo[l] .. hi[l] rise
// with the point: each lane sums alone up to the first point past the last lane's first, where
// all lanes' chains stand alike, then all go together up to the first lane's last point (along a
// uniform run in pairs, two doubles a register, each rounded as alone), and each finishes alone.
// The windows must share more than one point: lo[kLanes - 1] < hi[0].
constexpr int kLanes = 4;
using Pair = double __attribute__((vector_size(16)));

template <int W>
void KernelSums(const KernelRun<W>& run, const double* at, const int* lo, const int* hi,
                std::array<double, W>* sums) {
    const int together = lo[kLanes - 1] + 1, last = hi[0];
    KernelTerm<W> t[kLanes];
    for (int l = 0; l < kLanes; ++l) {
        t[l] = FirstTerm(run, at[l], lo[l]);
        for (int i = lo[l] + 1; i <= together; ++i) NextTerm(run, at[l], i, t[l]);
    }
    double e[kLanes], r[kLanes], sum[W][kLanes];
    for (int l = 0; l < kLanes; ++l) {
        e[l] = t[l].e, r[l] = t[l].r;
#pragma GCC unroll 4
        for (int w = 0; w < W; ++w) sum[w][l] = t[l].sum[w];
    }
    bool chained = t[0].chained;
    const double s = run.s;
    const Pair q = {run.q, run.q};
    int i = together + 1;
    while (i <= last) {
        if (!run.uniform[i - 1]) {
            for (int l = 0; l < kLanes; ++l) {
                const double x = at[l] - run.u[i];
                e[l] = std::exp(-0.5 * x * x);
#pragma GCC unroll 4
                for (int w = 0; w < W; ++w) sum[w][l] += run.weight[w][i] * e[l];
            }
            chained = false;
            ++i;
            continue;
        }
        if (!chained) {
            // A uniform run's first step restarts the chain.
            for (int l = 0; l < kLanes; ++l) {
                r[l] = std::exp((at[l] - run.u[i - 1]) * s - 0.5 * s * s);
                e[l] *= r[l];
#pragma GCC unroll 4
                for (int w = 0; w < W; ++w) sum[w][l] += run.weight[w][i] * e[l];
            }
            chained = true;
            ++i;
        }
        Pair r0 = {r[0], r[1]}, r1 = {r[2], r[3]};
        Pair e0 = {e[0], e[1]}, e1 = {e[2], e[3]};
        Pair sum0[W], sum1[W];
#pragma GCC unroll 4
        for (int w = 0; w < W; ++w) {
            sum0[w] = Pair{sum[w][0], sum[w][1]};
            sum1[w] = Pair{sum[w][2], sum[w][3]};
        }
        for (; i <= last && run.uniform[i - 1]; ++i) {
            r0 *= q;
            r1 *= q;
            e0 *= r0;
            e1 *= r1;
#pragma GCC unroll 4
            for (int w = 0; w < W; ++w) {
                const Pair h = {run.weight[w][i], run.weight[w][i]};
                sum0[w] += h * e0;
                sum1[w] += h * e1;
            }
        }
        r[0] = r0[0], r[1] = r0[1], r[2] = r1[0], r[3] = r1[1];
        e[0] = e0[0], e[1] = e0[1], e[2] = e1[0], e[3] = e1[1];
#pragma GCC unroll 4
        for (int w = 0; w < W; ++w) {
            sum[w][0] = sum0[w][0], sum[w][1] = sum0[w][1];
            sum[w][2] = sum1[w][0], sum[w][3] = sum1[w][1];
        }
    }
    for (int l = 0; l < kLanes; ++l) {
        t[l].e = e[l];
        t[l].r = r[l];
        t[l].chained = chained;
#pragma GCC unroll 4
        for (int w = 0; w < W; ++w) t[l].sum[w] = sum[w][l];
        for (int k = last + 1; k <= hi[l]; ++k) NextTerm(run, at[l], k, t[l]);
        sums[l] = t[l].sum;
    }
}

// The kernel sums of analysis k's points over analysis k - 1's, of the W sequences given (at the
// previous analysis's points), into sums[w][j]; the points' kernel centres into at. A point whose
// window holds no previous point sums 0.
template <int W>
void Integration::KernelSumsOf(int k, double theta, const std::array<const double*, W>& weights,
                               std::array<std::array<double, kMaxPoints>, W>& sums, double* at,
                               int from) const {
    const int n = n_[k];
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    const int nPrev = n_[k - 1];
    // The previous analysis's points on the scale of the transition's standard deviation.
    std::array<double, kMaxPoints> u;
    for (int i = 1; i <= nPrev; ++i) u[i] = z_[k - 1][i] * rootPrev / sd;
    const double s = 3.0 / (4 * kGridHalf) * rootPrev / sd;
    std::array<bool, kMaxPoints> uniform;
    for (int i = 1; i < nPrev; ++i) uniform[i] = std::fabs(u[i + 1] - u[i] - s) <= 1e-12 * s;
    const KernelRun<W> run{u.data(), weights, uniform.data(), s, std::exp(-s * s)};
    // Kernel terms beyond kKernelReach standard deviations are below 1e-20 of its peak: each point
    // sums only the previous points within that reach. Both grids increase, so the window only
    // moves up.
    std::array<int, kMaxPoints> first, last;
    int lo = 1, hi = 0;
    for (int j = from; j <= n; ++j) {
        at[j] = (z_[k][j] * rootK - theta * d) / sd;
        while (lo <= nPrev && u[lo] < at[j] - kKernelReach) ++lo;
        if (hi < lo - 1) hi = lo - 1;
        while (hi < nPrev && u[hi + 1] <= at[j] + kKernelReach) ++hi;
        first[j] = lo;
        last[j] = hi;
    }
    std::array<std::array<double, W>, kLanes> lanes;
    const bool sideBySide = FastIntegration.Taken();
    const auto put = [&](int j, const std::array<double, W>& sum) {
        for (int w = 0; w < W; ++w) sums[static_cast<size_t>(w)][static_cast<size_t>(j)] = sum[w];
    };
    for (int j = from; j <= n;) {
        if (first[j] > last[j]) {
            put(j, std::array<double, W>{});
            ++j;
            continue;
        }
        if (sideBySide && j + kLanes - 1 <= n && first[j + kLanes - 1] < last[j]) {
            KernelSums<W>(run, &at[j], &first[j], &last[j], lanes.data());
            for (int l = 0; l < kLanes; ++l, ++j) put(j, lanes[static_cast<size_t>(l)]);
            continue;
        }
        put(j, KernelSum(run, at[j], first[j], last[j]));
        ++j;
    }
}

// The weighted sub-density of analysis k at its Simpson points, from that of analysis k - 1; with
// rise also its rise with the information at the points fixed (g_): the drift and every point's
// kernel centre move with it, and where the previous analysis's region has an end that moves (a
// window of two one-sided tests), so does what it integrates over.
void Integration::StageDensities(int k, double theta, bool rise) {
    if (table_) {
        TabledDensities(k, theta, rise);
        return;
    }
    auto& h = h_[k];
    const int n = n_[k];
    if (k == 1) {
        const double mean = theta * std::sqrt(info_[1]);
        for (int j = 1; j <= n; ++j) h[j] = PROBDIST::NormalPdf(z_[1][j] - mean) * w_[1][j];
        if (rise)
            for (int j = 1; j <= n; ++j) g_[1][j] = h[j] * (z_[1][j] - mean) * mean;
        return;
    }
    const double d = InfoIncrement(k);
    const double scale = std::sqrt(info_[k] / d) / std::sqrt(DIMGNRL::kTwoPi);
    std::array<double, kMaxPoints> at;
    if (!rise) {
        // A symmetric sub-density is computed at the points from 0 up and mirrored.
        const int from = mirrored_ ? (n + 1) / 2 : 1;
        std::array<std::array<double, kMaxPoints>, 1> sums;
        KernelSumsOf<1>(k, theta, {h_[k - 1].data()}, sums, at.data(), from);
        for (int j = from; j <= n; ++j) h[j] = w_[k][j] * scale * sums[0][j];
        for (int j = 1; j < from; ++j) h[j] = h[n + 1 - j];
        return;
    }
    // The kernel term of a pair of points moves as the distance x = at - u of the point to the
    // previous one's kernel centre does, by c = theta sd: its rise is c x e^(-x^2/2). So the rise
    // of the sum is that of gPrev e^(-x^2/2) and c hPrev (at - u) e^(-x^2/2): the sum of
    // (gPrev - c hPrev (u - centre)) e^(-x^2/2), and c (at - centre) times the sum of hPrev, the
    // centre the previous analysis's drift, so that the two nearly cancel less.
    const double sd = std::sqrt(d), rootPrev = std::sqrt(info_[k - 1]);
    const double centre = theta * std::sqrt(info_[k - 1]) * rootPrev / sd;
    const double c = theta * sd;
    const int nPrev = n_[k - 1];
    std::array<double, kMaxPoints> moving;
    for (int i = 1; i <= nPrev; ++i)
        moving[i] = g_[k - 1][i] - c * h_[k - 1][i] * (z_[k - 1][i] * rootPrev / sd - centre);
    std::array<std::array<double, kMaxPoints>, 2> sums;
    KernelSumsOf<2>(k, theta, {h_[k - 1].data(), moving.data()}, sums, at.data());
    for (int j = 1; j <= n; ++j) {
        h[j] = w_[k][j] * scale * sums[0][j];
        const double moved = sums[1][j] + c * (at[j] - centre) * sums[0][j];
        g_[k][j] = w_[k][j] * scale * (moved + EndsRise(k, 0, 0, at[j], rootPrev / sd));
    }
}

// The sum of a[q] b[q] for q below n, in pairs side by side.
double RowSum(const double* a, const double* b, int n) {
    Pair even = {0, 0}, odd = {0, 0};
    int q = 0;
    for (; q + 4 <= n; q += 4) {
        Pair a0, a1, b0, b1;
        std::memcpy(&a0, a + q, sizeof a0);
        std::memcpy(&a1, a + q + 2, sizeof a1);
        std::memcpy(&b0, b + q, sizeof b0);
        std::memcpy(&b1, b + q + 2, sizeof b1);
        even += a0 * b0;
        odd += a1 * b1;
    }
    double sum = even[0] + even[1] + odd[0] + odd[1];
    for (; q < n; ++q) sum += a[q] * b[q];
    return sum;
}

// StageDensities with the kernel between the grids' base points and midpoints from the table
// (table_): a sum of products over the previous analysis's points within reach, e^(-x^2/2)
// computed only for the ends of the intervals and the midpoints next to them. The same sums to
// within some 1e-14 of them, not to the bit: the table's terms are those of the points' offsets
// from the drift each from its exponent, the integration's of the points as placed, and along
// uniform runs products.
void Integration::TabledDensities(int k, double theta, bool rise) {
    auto& h = h_[k];
    const int n = n_[k];
    if (k == 1) {
        const double mean = theta * std::sqrt(info_[1]);
        for (int j = 1; j <= n; ++j) {
            const int half = half_[1][j];
            const double density = half >= 0 ? table_->density[static_cast<size_t>(half)]
                                             : PROBDIST::NormalPdf(z_[1][j] - mean);
            h[j] = density * w_[1][j];
        }
        if (rise)
            for (int j = 1; j <= n; ++j) g_[1][j] = h[j] * (z_[1][j] - mean) * mean;
        return;
    }
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    const double scale = std::sqrt(info_[k] / d) / std::sqrt(DIMGNRL::kTwoPi);
    const int nPrev = n_[k - 1];
    const double* hPrev = h_[k - 1].data();
    // The rise of the sums (StageDensities): of the sequence moving, and the move of the centre.
    const double centre = theta * std::sqrt(info_[k - 1]) * rootPrev / sd;
    const double c = theta * sd;
    std::array<double, kMaxPoints> moving{};
    if (rise)
        for (int i = 1; i <= nPrev; ++i)
            moving[i] = g_[k - 1][i] - c * hPrev[i] * (z_[k - 1][i] * rootPrev / sd - centre);
    // The previous analysis's points: runs of points with consecutive half-indices, and the others
    // with a weight.
    struct Run {
        int first, half, last;
    };
    std::array<Run, 4> runs{};
    int runCount = 0;
    std::array<int, kMaxPoints> others{};
    int otherCount = 0;
    for (int i = 1; i <= nPrev; ++i) {
        const int half = half_[k - 1][i];
        if (half < 0) {
            if (hPrev[i] != 0 || moving[i] != 0) others[static_cast<size_t>(otherCount++)] = i;
        } else if (runCount > 0 && runs[static_cast<size_t>(runCount - 1)].last == i - 1 &&
                   half_[k - 1][i - 1] == half - 1) {
            runs[static_cast<size_t>(runCount - 1)].last = i;
        } else if (runCount < 4) {
            runs[static_cast<size_t>(runCount++)] = Run{i, half, i};
        } else {
            others[static_cast<size_t>(otherCount++)] = i;
        }
    }
    // The ends of the previous analysis's intervals that move, each with its rate times the
    // sub-density there, less on a lower end (EndsRise): all among the others.
    std::array<double, kMaxPoints> endRate{};
    if (rise)
        for (int i = 0; i < spanCount_[k - 1]; ++i) {
            const Interval& span = spans_[k - 1][static_cast<size_t>(i)];
            const auto moves = [&](int point, double rate) {
                if (rate != 0 && w_[k - 1][point] > 0)
                    endRate[static_cast<size_t>(point)] += rate * hPrev[point] / w_[k - 1][point];
            };
            moves(span.last, span.rateHi);
            moves(span.first, -span.rateLo);
        }
    const kept::KernelTable::Transition& to = table_->at[static_cast<size_t>(k)];
    constexpr int kHalves = kept::KernelTable::kHalves;
    for (int j = 1; j <= n; ++j) {
        const double at = (z_[k][j] * rootK - theta * d) / sd;
        double sum = 0, risen = 0, ends = 0;
        const auto add = [&](int i) {
            const double x = at - z_[k - 1][i] * rootPrev / sd;
            if (!(std::fabs(x) <= kKernelReach)) return;
            const double e = std::exp(-0.5 * x * x);
            sum += hPrev[i] * e;
            risen += moving[i] * e;
            ends += endRate[static_cast<size_t>(i)] * e;
        };
        const int half = half_[k][j];
        if (half >= 0) {
            const int lo = to.lo[static_cast<size_t>(half)], hi = to.hi[static_cast<size_t>(half)];
            const double* row = to.e.data() + static_cast<size_t>(half) * kHalves;
            for (int r = 0; r < runCount; ++r) {
                const Run& run = runs[static_cast<size_t>(r)];
                const int from = std::max(lo, run.half);
                const int count = std::min(hi, run.half + run.last - run.first) - from + 1;
                if (count <= 0) continue;
                const int point = run.first + from - run.half;
                sum += RowSum(hPrev + point, row + from, count);
                if (rise) risen += RowSum(moving.data() + point, row + from, count);
            }
            for (int o = 0; o < otherCount; ++o) add(others[static_cast<size_t>(o)]);
        } else {
            for (int i = 1; i <= nPrev; ++i) add(i);
        }
        h[j] = w_[k][j] * scale * sum;
        if (rise) g_[k][j] = w_[k][j] * scale * (risen + c * (at - centre) * sum + ends);
    }
}

// What the moving ends of analysis k - 1's intervals add to the rise of an integral over its
// region: for each end moving at rate rho, rho times the sub-density there (on the upper end; less
// on the lower) times the integrand there. The integrand: the kernel e^(-(at - u)^2 / 2) at the
// end's point u = z scaled (at given), or where lo < hi the probability that the statistic of
// analysis k lands between lo and hi (on the scale of the transition's standard deviation) from
// there, the mean at (theta d + z rootPrev) / sd.
double Integration::EndsRise(int k, double lo, double hi, double at, double scaled) const {
    double rise = 0;
    const int p = k - 1;
    for (int i = 0; i < spanCount_[p]; ++i) {
        const Interval& span = spans_[p][static_cast<size_t>(i)];
        const auto term = [&](int point, double rate) {
            if (rate == 0 || !(w_[p][point] > 0)) return 0.0;
            const double density = h_[p][point] / w_[p][point];
            const double u = z_[p][point] * scaled;
            double integrand = 0;
            if (lo < hi) {
                integrand = Between(lo, hi, at + u);
            } else {
                const double x = at - u;
                integrand = std::fabs(x) <= kKernelReach ? std::exp(-0.5 * x * x) : 0.0;
            }
            return rate * density * integrand;
        };
        rise += term(span.last, span.rateHi) - term(span.first, span.rateLo);
    }
    return rise;
}

// Probability of leaving analysis k - 1's continuation region upward through bound at analysis k
// (none through no boundary).
double Integration::ExitAbove(int k, double bound, double theta) const {
    if (NoUpper(bound)) return 0;
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    double sum = 0;
    for (int i = 1; i <= n_[k - 1]; ++i)
        sum += h_[k - 1][i] *
               PROBDIST::NormalCdf((theta * d + z_[k - 1][i] * rootPrev - bound * rootK) / sd);
    return sum;
}
double Integration::ExitBelow(int k, double bound, double theta) const {
    if (NoLower(bound)) return 0;
    double sum = 0;
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    for (int i = 1; i <= n_[k - 1]; ++i)
        sum +=
            h_[k - 1][i] *
            (1 - PROBDIST::NormalCdf((theta * d + z_[k - 1][i] * rootPrev - bound * rootK) / sd));
    return sum;
}

// Probability of passing from analysis k - 1's continuation region into (lo, hi) at analysis k
// (either end may be infinite).
double Integration::ExitBetween(int k, double lo, double hi, double theta, double* rise,
                                double hiRate) const {
    if (!(hi > lo)) return 0;
    if (rise) return ExitBetweenRise(k, lo, hi, hiRate, theta, *rise);
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    const double a = lo * (rootK / sd), b = hi * (rootK / sd);
    double sum = 0;
    for (int i = 1; i <= n_[k - 1]; ++i)
        sum += h_[k - 1][i] * Between(a, b, (theta * d + z_[k - 1][i] * rootPrev) / sd);
    return sum;
}

// ExitBetween(k, lo, hi, theta) to the bit, and in rise its rise with the information, its upper
// end moving at hiRate (lo stays): the rise of the sub-density it integrates, the move of each
// point's mean by theta sd and of the end, and the moving ends of the region.
double Integration::ExitBetweenRise(int k, double lo, double hi, double hiRate, double theta,
                                    double& rise) const {
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(info_[k]), rootPrev = std::sqrt(info_[k - 1]);
    const double a = lo * (rootK / sd), b = hi * (rootK / sd), bRate = hiRate * (rootK / sd);
    const double meanRate = theta * sd;
    double sum = 0, rises = 0;
    for (int i = 1; i <= n_[k - 1]; ++i) {
        const double mean = (theta * d + z_[k - 1][i] * rootPrev) / sd;
        const double between = Between(a, b, mean);
        sum += h_[k - 1][i] * between;
        const double moved = PROBDIST::NormalPdf(b - mean) * (bRate - meanRate) +
                             PROBDIST::NormalPdf(a - mean) * meanRate;
        rises += g_[k - 1][i] * between + h_[k - 1][i] * moved;
    }
    rise = rises + EndsRise(k, a, b, theta * sd, rootPrev / sd);
    return sum;
}

void Integration::Span(int k, int first, double rateLo, double rateHi) {
    spans_[k][static_cast<size_t>(spanCount_[k]++)] = Interval{first, n_[k], rateLo, rateHi};
}

void Integration::Place(const Design& d, const Boundaries& b, int K, double se, bool fixed,
                        Crossing& c) {
    c.upper = b.upper;
    c.lower = b.lower;
    info_.fill(0);
    const double delta = Shape(d);
    for (int k = 1; k <= K; ++k) {
        const double t = d.infoFrac[k];
        double variance = se * se / t;
        if (IsShapedByOneConstant(d.family)) {
            if (!fixed) c.upper[k] = b.c1 * std::pow(t, delta - 0.5);
        } else if (d.family == Family::kHaybittlePeto) {
            c.upper[k] = k < K ? 3.0 : b.c1;
            // Two one-sided tests cannot both reject where half the equivalence range, in
            // standard errors of the analysis, lies below the boundary: the built design has no
            // boundary there. The search for the final constant keeps every boundary, or a small
            // trial size would leave the final analysis none, and no constant the level.
            if (fixed && d.tails == 3 && d.equivWidth * std::sqrt(t) / (2 * d.se) < c.upper[k])
                c.upper[k] = kNoBoundary;
        } else if (IsSpending(d.family)) {
            if (k == K) c.upper[k] = b.c1;
        } else if (d.family == Family::kPowerFamily) {
            // The design's own boundaries whatever the drift integrated: the lower boundary is
            // placed at the drift C1 + C2 of the maximum information, where the constants hold.
            // Boundaries that moved with the size tried would make each size another design,
            // with a level of its own.
            const double shape = std::pow(t, delta - 0.5);
            c.upper[k] = std::min(b.c1 * shape, 10.0);
            const double a = (b.c1 + b.c2) * std::sqrt(t) - b.c2 * shape;
            if (d.tails == 2)
                c.lower[k] = a <= 0 ? kNoLowerBound : std::min(a, c.upper[k]);
            else
                c.lower[k] = std::min(a, c.upper[k]);
        }
        info_[k] = 1 / variance;
    }
    if (d.family == Family::kPowerFamily) c.lower[K] = c.upper[K];
}

Crossing Integration::Run(const Design& d, const Boundaries& b, double theta, double se,
                          bool lowerMode, bool fixed) {
    Crossing c;
    if (ProgressTick()) return c;
    ++IntegrationCount;
    const int K = Analyses(d);
    const bool twoSided = d.tails == 2;
    Place(d, b, K, se, fixed, c);

    const bool power = d.family == Family::kPowerFamily;
    const bool user = d.family == Family::kUserDefined;
    // A two-sided user-defined or power-family design rejects H0 where |Z_k| > b_k and stops for
    // H0 where |Z_k| <= a_k: it goes on in the two intervals between, under H0 and H1 alike (a
    // path may cross from one to the other), and without a_k above 0 in [-b_k, b_k].
    const bool twoIntervals = (user || power) && twoSided;
    // At drift 0 that region's grids (the base grid is symmetric about 0) and sub-densities are.
    mirrored_ = twoIntervals && theta == 0;
    double R = 0, A = 0;
    auto record = [&](int k, double up, double lo) {
        if (user) {
            c.reject[k - 1] = up;
            R += up;
            c.accept[k - 1] = lo;
            A += lo;
        } else if (power && lowerMode) {
            c.accept[k - 1] = lo;
            A += lo;
        } else if (power) {
            c.reject[k - 1] = up;
            R += up;
            if (theta == 0) {
                c.acceptH0[k - 1] = lo;
                A += lo;
            }
        } else {
            c.reject[k - 1] = up + lo;
            R += up + lo;
        }
    };

    const auto& upper = c.upper;
    const auto& lower = c.lower;
    const double mean1 = theta * std::sqrt(info_[1]);
    if (twoIntervals) {
        const double bound = upper[1], a = std::min(lower[1], bound);
        record(1,
               NoUpper(bound)
                   ? 0.0
                   : 1 - PROBDIST::NormalCdf(bound - mean1) + PROBDIST::NormalCdf(-bound - mean1),
               a > 0 ? PROBDIST::NormalCdf(a - mean1) - PROBDIST::NormalCdf(-a - mean1) : 0.0);
    } else {
        record(1, NoUpper(upper[1]) ? 0.0 : PROBDIST::NormalCdf(mean1 - upper[1]),
               NoLower(lower[1]) ? 0.0 : PROBDIST::NormalCdf(lower[1] - mean1));
    }
    for (int k = 1; k <= K; ++k) {
        if (twoIntervals)
            BuildTwoIntervalGrid(k, lower[k], upper[k], theta);
        else
            BuildStageGrid(k, lower[k], upper[k], theta);
        if (k == 1) continue;
        StageDensities(k - 1, theta);
        double up = 0, lo = 0;
        if (twoIntervals) {
            const double bound = upper[k], a = std::min(lower[k], bound);
            // (A symmetric region rejects through either boundary alike.)
            if (!(power && lowerMode))
                up = mirrored_ ? 2 * ExitAbove(k, bound, theta)
                               : ExitAbove(k, bound, theta) + ExitBelow(k, -bound, theta);
            if (a > 0 && (user || lowerMode || theta == 0))
                lo = ExitBelow(k, a, theta) - ExitBelow(k, -a, theta);
        } else if (user || power) {
            if (!(power && lowerMode)) up = ExitAbove(k, upper[k], theta);
            if (user || lowerMode || theta == 0) lo = ExitBelow(k, lower[k], theta);
        } else {
            up = ExitAbove(k, upper[k], theta);
            if (twoSided) lo = ExitBelow(k, lower[k], theta);
        }
        record(k, up, lo);
    }

    c.info = info_;
    if (power && lowerMode) {
        c.accept[K] = A;
        c.total = A;
        return c;
    }
    c.reject[K] = R;
    if (user) c.accept[K] = A;
    if (power && theta == 0) c.acceptH0[K] = A;
    c.total = R;
    return c;
}

double Integration::LastCrossing(int K, double lower, double bound, bool twoSided) {
    double up = ExitAbove(K, bound, 0);
    if (twoSided) up += ExitBelow(K, lower, 0);
    return up;
}

// The grid of analysis k of two one-sided tests on the upper limit's statistic Z, the lower
// limit's being w - Z: they go on where Z lies in [a, b] or in [w - b, w - a], or in [a, w - a]
// where no rejection window lies between (w - b <= b). Without a lower boundary a, the ends are
// those of the grid about the drift.
//
// Each interval is kept with how fast its ends move as the information grows (the drift, the
// shift of the grid, and the window's width w grow with its square root; the boundaries stay).
void Integration::BuildTwoOneSidedGrid(int k, double a, double b, double w, double theta) {
    const double shift = theta * std::sqrt(info_[k]);
    const double low = NoLower(a) ? LowEnd(a, shift) : a;
    const double high = NoLower(a) ? HighEnd(kNoBoundary, shift) : std::max(w - a, a);
    const double lowRate = NoLower(a) && shift + BaseGrid()[1] < a ? shift : 0;
    const double highRate = NoLower(a) ? (shift + BaseGrid()[kBasePoints] > kNoBoundary ? shift : 0)
                                       : (w - a > a ? w : 0);
    n_[k] = 0;
    spanCount_[k] = 0;
    if (NoUpper(b) || !(w - b > b)) {
        AppendInterval(k, low, std::max(low, high), shift);
        Span(k, 1, lowRate, high > low ? highRate : lowRate);
        return;
    }
    AppendInterval(k, low, std::max(b, low), shift);
    Span(k, 1, lowRate, b > low ? 0 : lowRate);
    const int first = n_[k] + 1;
    AppendInterval(k, std::min(w - b, high), high, shift);
    Span(k, first, w - b < high ? w : highRate, highRate);
}

Crossing Integration::RunTwoOneSided(const Design& d, const Boundaries& b, double theta, double se,
                                     double width, double* rise) {
    Crossing c;
    if (ProgressTick()) return c;
    ++IntegrationCount;
    const int K = Analyses(d);
    mirrored_ = false;
    table_ = rise && FastIntegration.Taken() ? KernelTableFor(d) : nullptr;
    Place(d, b, K, se, true, c);
    // At analysis k both tests reject where b_k < Z < w_k - b_k, and the trial stops for H0 where
    // either test does (Z <= a_k or Z >= w_k - a_k): the regions of one statistic.
    const double infinity = std::numeric_limits<double>::infinity();
    const auto window = [&](int k) {
        const double w = width * std::sqrt(d.infoFrac[k]);
        const double bk = c.upper[k], ak = c.lower[k];
        struct {
            double rejectLo, rejectHi, acceptLo, acceptHi, w;
        } r{bk, NoUpper(bk) ? bk : w - bk, NoLower(ak) ? -infinity : ak,
            NoLower(ak) ? infinity : std::max(w - ak, ak), w};
        return r;
    };
    double R = 0, A = 0;
    const auto record = [&](int k, double reject, double accept) {
        c.reject[k - 1] = reject;
        c.accept[k - 1] = accept;
        R += reject;
        A += accept;
    };
    // The rise of the probability of rejecting: at the first analysis the mean moves by itself
    // and the window's upper end by w.
    double rises = 0;
    {
        const auto r = window(1);
        const double mean = theta * std::sqrt(info_[1]);
        record(1, NoUpper(r.rejectLo) ? 0.0 : Between(r.rejectLo, r.rejectHi, mean),
               Between(-infinity, r.acceptLo, mean) + Between(r.acceptHi, infinity, mean));
        if (rise && !NoUpper(r.rejectLo) && r.rejectHi > r.rejectLo)
            rises += PROBDIST::NormalPdf(r.rejectHi - mean) * (r.w - mean) +
                     PROBDIST::NormalPdf(r.rejectLo - mean) * mean;
    }
    for (int k = 1; k <= K; ++k) {
        const auto r = window(k);
        BuildTwoOneSidedGrid(k, c.lower[k], c.upper[k], r.w, theta);
        if (k == 1) continue;
        StageDensities(k - 1, theta, rise != nullptr);
        double exitRise = 0;
        record(k,
               NoUpper(r.rejectLo)
                   ? 0.0
                   : ExitBetween(k, r.rejectLo, r.rejectHi, theta, rise ? &exitRise : nullptr, r.w),
               ExitBetween(k, -infinity, r.acceptLo, theta) +
                   ExitBetween(k, r.acceptHi, infinity, theta));
        rises += exitRise;
    }
    if (rise) *rise = rises;
    c.info = info_;
    c.reject[K] = R;
    c.accept[K] = A;
    c.total = R;
    return c;
}

// Whether a series point's constants start from the designs solved before it (SeriesOfSizes).
bool ConstantsStartFromNeighbours() {
    return InSeriesOfSizes() && ConstantsFromNeighbours.Taken() && FastIntegration.Taken();
}

// The designs solved last, of those kept, that are alike d but for their fractions (as alike says
// of each), the newest first: each within 0.05 of the fractions of the next newer one (the first of
// d's), at most three.
template <typename Solved>
struct Neighbours {
    std::array<const Solved*, 3> at{};
    int count = 0;
};
template <typename Solved, int N, typename Alike>
Neighbours<Solved> SolvedNeighbours(const kept::Ring<Solved, N>& solved, const Design& d,
                                    Alike alike) {
    const int K = Analyses(d);
    Neighbours<Solved> n;
    const Design* newer = &d;
    solved.NewestFirst([&](const Solved& s) {
        const Design& c = s.design;
        if (Analyses(c) != K || c.tails != d.tails || Shape(c) != Shape(d) || !alike(s))
            return true;
        double apart = 0;
        for (int k = 1; k <= K; ++k)
            apart = std::max(apart, std::fabs(c.infoFrac[k] - newer->infoFrac[k]));
        if (apart > 0.05) return false;
        n.at[static_cast<size_t>(n.count++)] = &s;
        newer = &c;
        return n.count < 3;
    });
    return n;
}

// The next value on the line or parabola through the neighbours' values (the newest one's alone
// where it has no neighbour before it).
template <typename Solved>
double CarriedOn(const Neighbours<Solved>& n, double Solved::*value) {
    const double v0 = n.at[0]->*value;
    if (n.count == 1) return v0;
    const double v1 = n.at[1]->*value;
    if (n.count == 2) return 2 * v0 - v1;
    return 3 * v0 - 3 * v1 + n.at[2]->*value;
}

// Secant steps on the level from x0 (residual f0) with the slope given, until the next step would
// be below 1e-13 of the constant: the point reached (the last one evaluated) is the root of the
// integrated level to its last digits, whatever the start.
// Nothing where eight steps do not close in or a step leaves (1e-5, 8). slope receives the last
// secant's.
std::optional<double> SecantToRoot(double x0, double f0, double& slope,
                                   const std::function<double(double)>& residual) {
    for (int step = 0; step < 8; ++step) {
        if (!(slope < 0) || !std::isfinite(slope)) return std::nullopt;
        const double x1 = x0 - f0 / slope;
        if (!(x1 > 1e-5 && x1 < 8)) return std::nullopt;
        if (std::fabs(x1 - x0) <= 1e-13 * x1 || f0 == 0) return x0;
        const double f1 = residual(x1);
        if (ProgressCancelled()) return std::nullopt;
        if (f1 != f0) slope = (f1 - f0) / (x1 - x0);
        x0 = x1, f0 = f1;
    }
    return std::nullopt;
}

// The one constant of families 0 to 3 for which the design rejects H0 with probability target,
// searched with the integration under H0 placing the boundaries from each trial; 99999 when none
// is found. last is the integration at the constant found. The level falls as the constant rises,
// so there is one root: Brent's search over (1e-5, 8) brackets it to 1e-9 and secant steps finish
// it to 1e-13 of itself; a series point of a size starts the secant steps from the line or
// parabola through the constants of the designs solved before it (differing in their fractions
// only) and their slope, and reaches the same root without the bracketing (fromNeighbours set:
// the constant is then the series' alone).
double SolveOneConstant(const Design& d, const Boundaries& b, double target, Crossing& last,
                        bool& fromNeighbours) {
    Integration integration;
    Boundaries trial = b;
    double at = DIMGNRL::kNoSolution;  // the constant of the integration in last
    // The last few trials, for the slope at the end of the bracketing.
    std::array<std::pair<double, double>, 4> tried{};
    int trials = 0;
    const std::function<double(double)> residual = [&](double c) {
        trial.c1 = c;
        at = c;
        last = integration.Run(d, trial, 0, 1, false, false);
        tried[static_cast<size_t>(trials++ % 4)] = {c, last.total - target};
        return last.total - target;
    };
    kept::Stores& stores = kept::Kept();
    const auto found = [&](double c, double slope) {
        if (at != c) residual(c);
        if (InSeriesOfSizes())
            stores.oneConstant.Keep(kept::SolvedConstant{d, target, c, slope}, fromNeighbours);
        return c;
    };
    fromNeighbours = false;
    if (ConstantsStartFromNeighbours()) {
        const auto near =
            SolvedNeighbours(stores.oneConstant, d, [&](const kept::SolvedConstant& s) {
                return s.design.family == d.family && s.target == target;
            });
        if (near.count > 0) {
            // Whether or not these steps close in, the search has met the neighbours' trials.
            fromNeighbours = true;
            const double c0 = CarriedOn(near, &kept::SolvedConstant::c);
            double slope = near.at[0]->slope;
            if (c0 > 1e-5 && c0 < 8) {
                const double f0 = residual(c0);
                if (ProgressCancelled()) return DIMGNRL::kNoSolution;
                if (const auto root = SecantToRoot(c0, f0, slope, residual))
                    return found(*root, slope);
                if (ProgressCancelled()) return DIMGNRL::kNoSolution;
            }
        }
    }
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(1e-5, 8, 1e-9, 500, iter, x, fx, residual);
    // The level is met to a thousandth of itself or not at all: an end of the interval where the
    // level lies beyond it is no constant, however small the level (an absolute 0.001 took the
    // end for a root below a level of 0.001).
    if (!(std::fabs(fx) <= 0.001 * target) || DIMGNRL::IsNoSolution(x) || ProgressCancelled())
        return DIMGNRL::kNoSolution;
    // The secant steps from the bracket's end, with the slope of the secant to the nearest other
    // point the bracketing tried.
    double slope = 0, nearest = 0;
    for (int i = 0; i < std::min(trials, 4); ++i) {
        const auto& [c, f] = tried[static_cast<size_t>(i)];
        if (c == x || f == fx || (nearest > 0 && std::fabs(c - x) >= nearest)) continue;
        nearest = std::fabs(c - x);
        slope = (f - fx) / (c - x);
    }
    if (at != x) residual(x);
    if (const auto root = SecantToRoot(x, fx, slope, residual);
        root && std::fabs(*root - x) <= 1e-6 * x)
        return found(*root, slope);
    if (ProgressCancelled()) return DIMGNRL::kNoSolution;
    return found(x, slope);
}

kept::SearchedKey KeyOfSearched(const Design& d, double c1, double c2, bool h1) {
    kept::SearchedKey key{};
    const int K = Analyses(d);
    key[0] = static_cast<std::uint64_t>(K) | static_cast<std::uint64_t>(d.tails) << 8 |
             static_cast<std::uint64_t>(h1) << 16;
    key[1] = std::bit_cast<std::uint64_t>(Shape(d));
    key[2] = std::bit_cast<std::uint64_t>(c1);
    key[3] = std::bit_cast<std::uint64_t>(c2);
    for (int k = 1; k <= K; ++k) key[3 + k] = std::bit_cast<std::uint64_t>(d.infoFrac[k]);
    return key;
}

// The integration of the power family's condition h1 (H1: acceptance at the drift C1 + C2 of the
// maximum information; H0: rejection at drift 0) at the constants of trial. A search evaluates
// its two conditions again at points it has been at (the solver's residuals at its point, the
// check of the point found), and the searches of one design for other powers start at the same
// points: such an integration is met again in the kept ones.
Crossing SearchedIntegration(Integration& integration, const Design& d, const Boundaries& trial,
                             bool h1) {
    const double theta = h1 ? trial.c1 + trial.c2 : 0;
    if (!FastIntegration.Taken()) return integration.Run(d, trial, theta, 1, h1, false);
    kept::Searched& searched = kept::Kept().searched;
    const kept::SearchedKey key = KeyOfSearched(d, trial.c1, trial.c2, h1);
    if (const Crossing* found = searched.Find(key)) return *found;
    const Crossing c = integration.Run(d, trial, theta, 1, h1, false);
    if (!ProgressCancelled()) searched.Keep(key, c);
    return c;
}

// Where the constants of d are searched from the ones solved before: the constants of the last
// design alike but for its fractions (none further than 0.05 from d's), with the line or parabola
// through that one and the one or two alike before it carried on a step, and its Jacobian.
struct ConstantsHint {
    double c1 = 0, c2 = 0;
    std::array<std::array<double, 2>, 2> dJ{};
};
std::optional<ConstantsHint> HintFromSolvedConstants(const Design& d, double target) {
    const auto near =
        SolvedNeighbours(kept::Kept().twoConstants, d, [&](const kept::SolvedConstants& s) {
            return s.design.beta == d.beta && s.target == target;
        });
    if (near.count == 0) return std::nullopt;
    return ConstantsHint{CarriedOn(near, &kept::SolvedConstants::c1),
                         CarriedOn(near, &kept::SolvedConstants::c2), near.at[0]->dJ};
}

// The two constants of the power family for the type II error d.beta: C1 into b.c1, C2 into b.c2
// (99999 when the search was cancelled or does not meet both conditions within 0.001). The level
// condition: the design rejects H0 with target, one-sided; two-sided, with target a side, twice
// target on its two-sided region (it rejects where |Z_k| >= b_k and stops for H0 where
// |Z_k| < a_k; a lower boundary that comes in opens a wedge of no width, so both conditions move
// with the constants without a jump). atH0 and atH1 are the integrations of the two conditions at
// the point found. The search starts at (2.5, 1); where it ends at no such point, it starts again
// from a few points around the constants of designs with two to six analyses.
// Whether the constants were searched from the neighbours' (then they are the series' alone).
bool SolveTwoConstants(const Design& d, Boundaries& b, double target, Crossing& atH0,
                       Crossing& atH1) {
    Integration integration;
    const std::vector<double> upper{0, 5, 5}, lower{0, 1e-5, 1e-5};
    std::vector<double> x(3, 0.0);
    std::vector<double> params{0, d.tails == 2 ? 2 * target : target, d.beta};
    Boundaries trial = b;
    const auto residuals = [&](int i, const std::vector<double>& c, double& f,
                               std::vector<double>& p, int32_t) {
        trial.c1 = c[1];
        trial.c2 = c[2];
        if (i == 1) {
            atH0 = SearchedIntegration(integration, d, trial, false);
            f = atH0.total - p[1];
        }
        if (i == 2) {
            // Under the design's alternative: the drift C1 + C2 at the maximum information.
            atH1 = SearchedIntegration(integration, d, trial, true);
            f = atH1.total - p[2];
        }
    };
    b.c1 = b.c2 = DIMGNRL::kNoSolution;
    // Kept with the constants found for the next design's search: the Jacobian of the
    // conditions as the secant updates of the steps that found them left it (none after the
    // fixed starts' solver: the next search measures it).
    std::array<std::array<double, 2>, 2> dJ{};
    const auto keep = [&](bool fromNeighbours) {
        b.c1 = x[1];
        b.c2 = x[2];
        kept::Kept().twoConstants.Keep(kept::SolvedConstants{d, target, b.c1, b.c2, dJ},
                                       fromNeighbours);
    };
    // Newton steps from x with the Jacobian dJ (forward differences where it is none) kept up to
    // date by secant (Broyden) updates, until both conditions hold to 1e-13: true, with the
    // integrations of that root in atH0 and atH1. False where the steps do not close in within
    // eight, or leave the solver's bounds.
    const auto inside = [&](const std::vector<double>& c) {
        return c[1] > lower[1] && c[1] < upper[1] && c[2] > lower[2] && c[2] < upper[2];
    };
    const auto closeIn = [&]() {
        double f1 = 0, f2 = 0;
        double left1 = 0, left2 = 0;  // the point the last step left
        if (inside(x)) {
            residuals(1, x, f1, params, 2);
            residuals(2, x, f2, params, 2);
            // Met already (atH0 and atH1 those of x): no differences to take.
            if (std::fabs(f1) <= 1e-13 && std::fabs(f2) <= 1e-13) return true;
        }
        if (dJ[0][0] == 0 && dJ[1][1] == 0 && inside(x)) {
            // Forward differences at the start.
            for (int j = 1; j <= 2 && !ProgressCancelled(); ++j) {
                std::vector<double> shifted = x;
                const double h = 1e-6 * x[static_cast<size_t>(j)];
                shifted[static_cast<size_t>(j)] += h;
                double g1 = 0, g2 = 0;
                residuals(1, shifted, g1, params, 2);
                residuals(2, shifted, g2, params, 2);
                dJ[0][static_cast<size_t>(j - 1)] = (g1 - f1) / h;
                dJ[1][static_cast<size_t>(j - 1)] = (g2 - f2) / h;
            }
        }
        for (int step = 0; step < 8 && inside(x) && !ProgressCancelled(); ++step) {
            if (step > 0) {
                const double p1 = f1, p2 = f2;
                residuals(1, x, f1, params, 2);
                residuals(2, x, f2, params, 2);
                if (ProgressCancelled()) break;
                // The secant update along the last step s: J += (df - J s) s' / s's.
                const double s1 = x[1] - left1, s2 = x[2] - left2, ss = s1 * s1 + s2 * s2;
                const double r1 = f1 - p1 - (dJ[0][0] * s1 + dJ[0][1] * s2);
                const double r2 = f2 - p2 - (dJ[1][0] * s1 + dJ[1][1] * s2);
                if (ss > 0) {
                    dJ[0][0] += r1 * s1 / ss, dJ[0][1] += r1 * s2 / ss;
                    dJ[1][0] += r2 * s1 / ss, dJ[1][1] += r2 * s2 / ss;
                }
            }
            if (std::fabs(f1) <= 1e-13 && std::fabs(f2) <= 1e-13) {
                // The integrations of the root into atH0 and atH1 (kept: none is run again).
                residuals(1, x, f1, params, 2);
                residuals(2, x, f2, params, 2);
                return true;
            }
            const double det = dJ[0][0] * dJ[1][1] - dJ[0][1] * dJ[1][0];
            if (!(std::fabs(det) > 0) || !std::isfinite(det)) break;
            left1 = x[1], left2 = x[2];
            x[1] -= (f1 * dJ[1][1] - f2 * dJ[0][1]) / det;
            x[2] -= (dJ[0][0] * f2 - dJ[1][0] * f1) / det;
        }
        return false;
    };
    // From the neighbours' constants, with their Jacobian: the fixed starts' point closed in on
    // the same way, so no shown digit can tell the two apart. Where the steps do not close in,
    // the fixed starts decide.
    if (const auto hint =
            ConstantsStartFromNeighbours() ? HintFromSolvedConstants(d, target) : std::nullopt) {
        x[1] = hint->c1, x[2] = hint->c2;
        dJ = hint->dJ;
        if (closeIn()) {
            keep(true);
            return true;
        }
        if (ProgressCancelled()) return false;
        dJ = {};
    }
    constexpr double kStarts[][2] = {{2.5, 1.0}, {2.0, 1.0}, {2.0, 0.5}, {2.0, 1.5},
                                     {2.3, 0.7}, {2.3, 1.3}, {1.8, 0.8}};
    for (const auto& [c1, c2] : kStarts) {
        const std::vector<double> start{0, c1, c2};
        int iterations = 0;
        NONLINEQ::SolveLM(2, 500, 1e-5, start, upper, lower, x, iterations, params, 2, residuals);
        if (ProgressCancelled()) return false;
        if (DIMGNRL::IsNoSolution(x[1]) || DIMGNRL::IsNoSolution(x[2])) continue;
        // The solver's point is accepted only when it meets both conditions.
        double f1 = 0, f2 = 0;
        residuals(1, x, f1, params, 2);
        residuals(2, x, f2, params, 2);
        if (ProgressCancelled()) return false;
        if (std::fabs(f1) > 0.001 || std::fabs(f2) > 0.001) continue;
        // The solver stops within 1e-5 of its own measure; at a high power the conditions may
        // then be apart by 1e-4, and the drift of every size moves with them. Closed in on as
        // the neighbours' constants are (where the steps close in near the solver's point), a
        // Calculation and a Table of sizes have the same root.
        const std::vector<double> found = x;
        if (closeIn() && std::fabs(x[1] - found[1]) <= 1e-3 && std::fabs(x[2] - found[2]) <= 1e-3) {
            dJ = {};
            keep(false);
            return false;
        }
        if (ProgressCancelled()) return false;
        x = found;
        dJ = {};
        residuals(1, x, f1, params, 2);
        residuals(2, x, f2, params, 2);
        keep(false);
        return false;
    }
    return false;
}

// The boundary of analysis k (the analyses before it placed in b) at which the design rejects H0
// there with probability increment under H0: the search runs on that analysis's own crossing,
// relative to the increment, so that an increment of any size is spent exactly. None
// (kNoBoundary) for an increment of 0; 99999 where no boundary above 0 spends it, or after a
// Cancel. b.rejectH0 receives the H0 crossings of the analyses up to k.
double SolveSpendingBoundary(const Design& d, Boundaries& b, int k, double increment) {
    if (!(increment > 0)) {
        b.rejectH0[k - 1] = 0;
        return kNoBoundary;
    }
    // The design as far as analysis k, its last boundary the trial.
    Design first = d;
    first.K = k;
    Boundaries trial = b;
    // Z_k alone exceeds b with probability 1 - Phi(b): at b = Phi^-1(1 - increment) the analysis
    // spends no more than the increment.
    const double hi = std::max(-PROBDIST::NormalQuantileFast(increment), 8.0);
    Integration integration;
    bool integrated = false;
    const auto residual = [&](double bound) {
        double crossing = 0;
        if (integrated) {
            crossing = integration.LastCrossing(k, b.lower[k], bound, d.tails == 2);
        } else {
            // The analyses before k are the same for every trial: integrated once.
            trial.c1 = bound;
            const Crossing c = integration.Run(first, trial, 0, 1, false, false);
            if (ProgressCancelled()) return 0.0;
            integrated = true;
            for (int i = 0; i < k - 1; ++i) b.rejectH0[i] = c.reject[i];
            crossing = c.reject[k - 1];
        }
        b.rejectH0[k - 1] = crossing;
        return crossing / increment - 1;
    };
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(1e-5, hi, 1e-9, 500, iter, x, fx, residual);
    if (!ProgressCancelled()) fx = residual(x);  // the crossings of the boundary found
    if (ProgressCancelled() || !(std::fabs(fx) <= 0.001)) return DIMGNRL::kNoSolution;
    return x;
}

// Degrees of freedom that shape the t design's O'Brien-Fleming-type spending.
double SpendingDf(const Design& d) {
    if (d.kind != DesignKind::kTTest || d.family != Family::kLanDeMetsOBrienFleming) return 0;
    return d.stageN[1];
}

// The |z| at which a two-sided p-value is p, for the user-defined family.
double TwoSidedBoundary(double p) {
    return -PROBDIST::NormalQuantileFast(p / 2);
}

// Whether a building kept was built for the design d at the level: the same inputs. Outside a
// series of sizes the same fractions to the bit, so that a Calculation takes only the building it
// would make itself; a series takes one whose fractions lie within SameFractions of d's.
bool BuiltFor(const kept::Building& cache, const Design& d, double level) {
    const Design& c = cache.design;
    const int K = Analyses(d);
    if (Analyses(c) != K || c.samples != d.samples || c.kind != d.kind) return false;
    if (cache.level != level || c.tails != d.tails) return false;
    if (InSeriesOfSizes() ? !SameFractions(c.infoFrac, d.infoFrac, K - 1)
                          : !std::equal(&c.infoFrac[1], &c.infoFrac[K], &d.infoFrac[1]))
        return false;
    if (d.family == Family::kPowerFamily && c.beta != d.beta) return false;
    if (c.family != d.family || c.familyPar != d.familyPar || Shape(c) != Shape(d)) return false;
    if (SpendingDf(c) != SpendingDf(d)) return false;
    if (d.family == Family::kUserDefined)
        for (int k = 1; k <= K; ++k)
            if (c.userReject[k] != d.userReject[k] || c.userAccept[k] != d.userAccept[k])
                return false;
    return true;
}

// The boundaries of the user-defined family from its nominal levels; false for a level outside
// [0, 1].
bool PlaceUserLevels(const Design& d, Boundaries& b) {
    for (int k = 1; k <= Analyses(d); ++k) {
        const double p = d.userReject[k], q = d.userAccept[k];
        if (!(p >= 0 && p <= 1) || !(q >= 0 && q <= 1)) return false;
        if (d.tails == 1 || d.tails == 3) {
            b.upper[k] = -PROBDIST::NormalQuantileFast(p);
            b.lower[k] = -PROBDIST::NormalQuantileFast(q);
        } else {
            // Reject where |Z| > b, stop for H0 where |Z| <= a (a level of 1: never).
            b.upper[k] = TwoSidedBoundary(p);
            b.lower[k] = q < 1 ? TwoSidedBoundary(q) : kNoLowerBound;
        }
    }
    return true;
}

// Whether two designs with their boundaries integrate alike at every drift: everything the
// integration reads but the effect and the standard error, whose ratio is the drift.
bool SameAtEveryDrift(const kept::SolvedDrift& s, const Design& d, const Boundaries& b) {
    const Design& c = s.design;
    const int K = Analyses(d);
    if (Analyses(c) != K || c.kind != d.kind || c.family != d.family || c.tails != d.tails)
        return false;
    if (c.familyPar != d.familyPar || c.beta != d.beta || s.c1 != b.c1 || s.c2 != b.c2)
        return false;
    if (!SameFractions(c.infoFrac, d.infoFrac, K)) return false;
    for (int k = 1; k <= K; ++k)
        if (s.upper[k] != b.upper[k] || s.lower[k] != b.lower[k]) return false;
    return true;
}

// Where a series point's drift search starts: the drift of the cell before at the same power
// and of a design alike but for its fractions and boundaries; with the one or two before that
// too, the line or the parabola through them carried on a step (the drifts of neighbouring cells
// are that smooth: the parabola starts some hundred times closer than the line). The slope
// of the probability at the cell before comes with it (carried on a step as well, it starts the
// first secant step worse). Nothing where the cell before was not such a neighbour.
struct DriftHint {
    double start = 0, slope = 0;
};
std::optional<DriftHint> HintFromNeighbours(const Design& d, double power) {
    const auto neighbour = [&](int back) -> const kept::SolvedDrift* {
        const kept::SolvedDrift* newest = kept::Kept().drifts.Newest(back);
        if (!newest) return nullptr;
        const kept::SolvedDrift& s = *newest;
        const Design& c = s.design;
        if (s.drift.tried == 0 || s.drift.power != power || !std::isfinite(s.drift.eta) ||
            !(s.slope > 0))
            return nullptr;
        if (Analyses(c) != Analyses(d) || c.kind != d.kind || c.family != d.family ||
            c.tails != d.tails || c.samples != d.samples || c.familyPar != d.familyPar)
            return nullptr;
        return &s;
    };
    const kept::SolvedDrift* last = neighbour(1);
    if (!last) return std::nullopt;
    const kept::SolvedDrift* before = neighbour(2);
    const kept::SolvedDrift* first = before ? neighbour(3) : nullptr;
    const double eta = last->drift.eta;
    if (!before) return DriftHint{eta, last->slope};
    if (!first) return DriftHint{2 * eta - before->drift.eta, last->slope};
    return DriftHint{3 * eta - 3 * before->drift.eta + first->drift.eta, last->slope};
}

// Whether the probability at x, f above the required one, is the required one to a relative
// 1e-13 of the drift, as the slope there says.
bool CloseEnough(double x, double f, double slope) {
    return std::fabs(f) <= 1e-13 * slope * std::max(1.0, std::fabs(x));
}

// The drift searched from the hint by secant steps, the first with the hint's slope, until the
// probability is the required one as CloseEnough says; a drift a tenth below it (above a power of
// a half or less) is tried too where none of those tried shows the probability rise by 1e-3, so
// that a series' stand-in proves the rise the search from afar proved. Nothing where a step leaves
// [lo, hi], a slope is not positive or eight steps do not close in: the search from afar decides.
template <typename Residual>
std::optional<double> DriftFromHint(const DriftHint& hint, double lo, double hi, double power,
                                    Residual& residual) {
    const auto inside = [&](double x) { return x > lo && x < hi && std::isfinite(x); };
    double x0 = hint.start;
    if (!inside(x0)) return std::nullopt;
    double f0 = residual(x0);
    if (ProgressCancelled() || !std::isfinite(f0)) return std::nullopt;
    double found = x0, slope = hint.slope;
    double spread = std::fabs(f0);
    bool closed = CloseEnough(x0, f0, slope);
    for (int step = 0; step < 8 && !closed; ++step) {
        const double x1 = x0 - f0 / slope;
        if (!inside(x1) || x1 == x0) return std::nullopt;
        const double f1 = residual(x1);
        if (ProgressCancelled() || !std::isfinite(f1)) return std::nullopt;
        spread = std::max(spread, std::fabs(f1));
        slope = (f1 - f0) / (x1 - x0);
        if (!(slope > 0)) return std::nullopt;
        x0 = x1;
        f0 = f1;
        found = x1;
        closed = CloseEnough(x1, f1, slope);
    }
    if (!closed) return std::nullopt;
    if (spread < 1e-3) {
        const double away = 0.1 * std::max(1.0, std::fabs(found)) * (power > 0.5 ? -1 : 1);
        const double x = std::clamp(found + away, lo, hi);
        if (x != found) residual(x);
        if (ProgressCancelled()) return std::nullopt;
    }
    return found;
}

// The drift of a probability of rejecting, searched as DriftForPower says; from the hint where
// one is given and its search closes in.
PowerDrift SolveDrift(const Design& d, const Boundaries& b, double power,
                      const std::optional<DriftHint>& hint, double& slopeFound) {
    PowerDrift out;
    out.power = power;
    out.eta = DIMGNRL::kNaN;
    slopeFound = 0;
    Design at = d;
    at.se = 1;
    const auto residual = [&](double eta) {
        at.effect = eta;
        const double p = CrossingProbabilities(at, b, eta, 1, false).total;
        if (out.tried < PowerDrift::kKept) {
            out.at[out.tried] = eta;
            out.probability[out.tried] = p;
        }
        ++out.tried;
        return p - power;
    };
    const int K = Analyses(d);
    const double lo = SymmetricInTheDrift(d) ? 0 : -40, hi = 40;
    if (hint) {
        if (const std::optional<double> x = DriftFromHint(*hint, lo, hi, power, residual)) {
            // The slope at the drift is the last secant's, within a step of it.
            const int n = std::min(out.tried, PowerDrift::kKept);
            for (int i = n - 1; i >= 1 && slopeFound == 0; --i)
                if (out.at[i] == *x && out.at[i - 1] != *x)
                    slopeFound =
                        (out.probability[i] - out.probability[i - 1]) / (out.at[i] - out.at[i - 1]);
            if (!(slopeFound > 0)) slopeFound = hint->slope;
            out.eta = *x;
            return out;
        }
        if (ProgressCancelled()) return out;
    }
    // The last boundary less the power's normal quantile is the drift of a fixed design at that
    // boundary: within a few tenths of the design's.
    const double start =
        std::clamp(b.upper[K] + PROBDIST::NormalQuantileFast(power), lo + 1, hi - 1);
    constexpr double tol = 1e-12;
    std::optional<DIMROOT::Outcome> found =
        std::isfinite(start) ? DIMROOT::SolveFrom(lo, hi, start, tol, 200, residual) : std::nullopt;
    if (!found && !ProgressCancelled()) found = DIMROOT::Solve(lo, hi, tol, 200, residual);
    if (!found || found->cancelled || ProgressCancelled() || !found->signChange) return out;
    // The search stops within a relative 4e-10 of the root: a secant step from there, its slope
    // over 1e-7, and the point it reaches taken where the probability there is the required one to
    // a relative 1e-13 of the drift (a step across a jump of the integration's grid is not).
    double x = found->x;
    if (found->fx != 0) {
        const double h = 1e-7 * std::max(1.0, std::fabs(x));
        const double slope = (residual(x + h) - found->fx) / h;
        if (!(slope > 0)) return out;
        x -= found->fx / slope;
        const double fx = residual(x);
        if (ProgressCancelled() || !CloseEnough(x, fx, slope)) return out;
        slopeFound = slope;
    }
    out.eta = x;
    return out;
}

}  // namespace

bool SameFractions(const StageArray& a, const StageArray& b, int K) {
    for (int k = 1; k <= std::clamp(K, 0, kMaxAnalyses); ++k)
        if (!(std::fabs(a[k] - b[k]) <= 1e-14 * std::fabs(b[k]))) return false;
    return true;
}

bool SymmetricInTheDrift(const Design& d) {
    return d.tails == 2;
}

double PowerDrift::ProvenRise(double lo, double hi) const {
    // At hi the probability is at least the one at any drift tried up to hi, at lo at most the one
    // at any drift tried from lo on; the drift found has the power required.
    double atHi = eta <= hi ? power : 0, atLo = eta >= lo ? power : 1;
    for (int i = 0; i < std::min(tried, kKept); ++i) {
        if (at[i] <= hi) atHi = std::max(atHi, probability[i]);
        if (at[i] >= lo) atLo = std::min(atLo, probability[i]);
    }
    return std::max(0.0, atHi - atLo);
}

PowerDrift DriftForPower(const Design& d, const Boundaries& b, double power) {
    kept::Ring<kept::SolvedDrift, 16>& drifts = kept::Kept().drifts;
    const kept::SolvedDrift* found = nullptr;
    drifts.EachSlot([&](const kept::SolvedDrift& s) {
        if (!found && s.drift.tried > 0 && s.drift.power == power && SameAtEveryDrift(s, d, b))
            found = &s;
    });
    if (found) return found->drift;
    double slope = 0;
    const std::optional<DriftHint> hint = InSeriesOfSizes() && DriftsFromNeighbours.Taken()
                                              ? HintFromNeighbours(d, power)
                                              : std::nullopt;
    const PowerDrift solved = SolveDrift(d, b, power, hint, slope);
    // A search a Cancel ended is not kept.
    if (!ProgressCancelled())
        drifts.Keep(kept::SolvedDrift{d, b.upper, b.lower, b.c1, b.c2, solved, slope},
                    hint.has_value());
    return solved;
}

Crossing CrossingProbabilities(const Design& d, const Boundaries& b, double theta, double se,
                               bool lowerMode) {
    Integration integration;
    return integration.Run(d, b, theta, se, lowerMode, true);
}

Crossing TwoOneSidedCrossing(const Design& d, const Boundaries& b, double thetaL, double seL,
                             double thetaU, double seU) {
    Integration integration;
    return integration.RunTwoOneSided(d, b, thetaU, seU, thetaL / seL + thetaU / seU);
}

Crossing TwoOneSidedCrossing(const Design& d, const Boundaries& b, double thetaL, double seL,
                             double thetaU, double seU, double& rise) {
    Integration integration;
    return integration.RunTwoOneSided(d, b, thetaU, seU, thetaL / seL + thetaU / seU, &rise);
}

double SpendingFunction(const Design& d, double t, double alpha) {
    switch (d.family) {
        case Family::kLanDeMetsPocock:
            return std::min(alpha * std::log(1 + (std::exp(1.0) - 1) * t), alpha);
        // Upper tails taken as lower ones (2 Phi(-x), not 2 - 2 Phi(x)), so that the small
        // amounts spent early keep their digits.
        case Family::kLanDeMetsOBrienFleming: {
            if (t <= 0) return 0;
            if (d.kind == DesignKind::kTTest) {
                const double df = d.stageN[1] - (d.samples == 2 ? 2 : 1);
                if (df < 1) return 0;
                const double q = -PROBDIST::TQuantile(alpha / 2, df);
                return std::min(2 * PROBDIST::TCdf(-q / std::sqrt(t), df), alpha);
            }
            const double q = -PROBDIST::NormalQuantileFast(alpha / 2);
            return std::min(2 * PROBDIST::NormalCdf(-q / std::sqrt(t)), alpha);
        }
        case Family::kGammaSpending: {
            if (d.familyPar == 0) return alpha * t;
            // 1 - e^-x with the exponent capped as SafeExp caps it.
            const auto rise = [](double x) { return -std::expm1(std::min(-x, 75.0)); };
            return alpha * rise(d.familyPar * t) / rise(d.familyPar);
        }
        case Family::kRhoSpending:
            return std::min(alpha * std::pow(t, d.familyPar), alpha);
        default:
            return 0;
    }
}

Boundaries BuildBoundaries(const Design& d, double level) {
    kept::Stores& stores = kept::Kept();
    const int K = Analyses(d);
    // The latest first: a search builds the same design at every trial.
    if (const kept::Building* built = stores.buildings.Find(
            [&](const kept::Building& cache) { return BuiltFor(cache, d, level); }))
        return built->bounds;
    // A series' starts take the constants of the designs it solved just before: anything else
    // forgets them, so that a series never starts from what was solved outside it.
    if (!InSeriesOfSizes()) {
        stores.oneConstant.Forget();
        stores.twoConstants.Forget();
    }
    bool fromNeighbours = false;
    const auto keep = [&](const Boundaries& b) {
        stores.buildings.Keep(kept::Building{d, level, b}, fromNeighbours);
    };

    ProgressStart();
    Boundaries b;
    b.level = level;
    for (int k = 1; k <= K; ++k) b.lower[k] = kNoLowerBound;
    // The probabilities the searches leave: under H0 on one side (the user-defined and the
    // power family's two-sided designs on both), and the power family's under its effect.
    StageArray reject{}, accept{}, acceptH0{};
    const double alpha = 1 - level;
    if (IsShapedByOneConstant(d.family) || d.family == Family::kHaybittlePeto) {
        Crossing last;
        b.c1 = SolveOneConstant(d, b, alpha, last, fromNeighbours);
        reject = last.reject;
        // Boundaries of the constant found, not of the search's last trial.
        Crossing placed;
        Integration().Place(d, b, K, 1, false, placed);
        b.upper = placed.upper;
        if (IsShapedByOneConstant(d.family) && DIMGNRL::IsNoSolution(b.c1))
            for (int k = 1; k <= K; ++k) b.upper[k] = DIMGNRL::kNoSolution;
    } else if (d.family == Family::kPowerFamily) {
        Crossing atH0, atH1;
        fromNeighbours = SolveTwoConstants(d, b, alpha, atH0, atH1);
        reject = atH0.reject;
        acceptH0 = atH0.acceptH0;
        accept = atH1.accept;
        b.upper = atH1.upper;
        b.lower = atH1.lower;
    } else if (d.family == Family::kUserDefined) {
        if (!PlaceUserLevels(d, b)) {
            b.refused = true;
            return b;
        }
        const Crossing c = CrossingProbabilities(d, b, 0, 1, false);
        b.level = c.total;
        reject = c.reject;
        accept = c.accept;
    } else if (IsSpending(d.family)) {
        double spent = 0;
        for (int k = 1; k <= K && !ProgressCancelled(); ++k) {
            // Each analysis spends exactly what the function adds at its fraction, however
            // small: the first through its normal quantile, the later ones by a search.
            const double total = SpendingFunction(d, d.infoFrac[k], alpha);
            const double increment = std::max(0.0, total - spent);
            spent = std::max(spent, total);
            if (k == 1) {
                b.upper[1] = increment > 0 ? -PROBDIST::NormalQuantileFast(increment) : kNoBoundary;
                b.rejectH0[0] = increment;
                continue;
            }
            b.upper[k] = SolveSpendingBoundary(d, b, k, increment);
        }
        reject = b.rejectH0;
        for (int k = 1; k <= K; ++k) reject[K] += reject[k - 1];
        // The integration places the last boundary from the constant: the solved one.
        b.c1 = b.upper[K];
    }
    if (ProgressCancelled()) {
        b.cancelled = true;
        return b;
    }

    // H0 probabilities of one side doubled for a two-sided design; the two-sided user-defined
    // and power-family designs are integrated on both sides.
    const bool oneSided =
        !(d.tails == 2 && (d.family == Family::kUserDefined || d.family == Family::kPowerFamily));
    for (int i = 0; i <= K; ++i) {
        if (oneSided) TwoSidedProb(reject[i], d.tails);
        b.rejectH0[i] = reject[i];
        if (d.family == Family::kPowerFamily) {
            b.acceptH0[i] = acceptH0[i];
            b.acceptH1[i] = accept[i];
        } else {
            if (oneSided) TwoSidedProb(accept[i], d.tails);
            b.acceptH0[i] = accept[i];
        }
    }
    if (d.family == Family::kUserDefined) {
        b.nominalReject = d.userReject;
        b.nominalAccept = d.userAccept;
        keep(b);
        return b;
    }
    for (int k = 1; k <= K; ++k) {
        // The nominal levels as they are: a floor would state a level the boundary does not
        // have (0.00001 for a first boundary of 7.26, whose level is 1.9e-13).
        double r = PROBDIST::NormalCdf(-b.upper[k]);
        double u = PROBDIST::NormalCdf(-b.lower[k]);
        TwoSidedProb(r, d.tails);
        TwoSidedProb(u, d.tails);
        b.nominalReject[k] = r;
        b.nominalAccept[k] = u;
    }
    keep(b);
    return b;
}

}  // namespace GroupSeq
