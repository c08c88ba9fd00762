// The group-sequential engine's recursive numerical integration (Jennison and Turnbull) of the
// probabilities that the sequential test statistic crosses a design's boundaries, as plain
// functions of a Design: each analysis's grid about its drift, the kernel sums that carry the
// sub-density from one analysis to the next, the exits through the boundaries, the boundaries the
// integration places from a design's constants, and the runs of one-sided, two-sided and
// power-family designs (CrossingProbabilities). Two one-sided tests run as one trial, with their
// kernel table, are GroupSeq_TwoOneSided.cpp; the boundaries integrated are built in
// GroupSeq_Boundaries.cpp. Not a numerical kernel: every integration yields to the progress window
// so that Cancel is seen between integrations.
#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Engine.h"

namespace GroupSeq {

long IntegrationCount = 0;

bool NoUpper(double b) {
    return b >= kNoBoundary;
}
bool NoLower(double a) {
    return a <= kNoLowerBound;
}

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

namespace {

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

}  // namespace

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

Crossing CrossingProbabilities(const Design& d, const Boundaries& b, double theta, double se,
                               bool lowerMode) {
    Integration integration;
    return integration.Run(d, b, theta, se, lowerMode, true);
}

}  // namespace GroupSeq
