// Two one-sided tests of equivalence run as one trial by the group-sequential engine's
// integration (TwoOneSidedCrossing): each analysis's continuation region in the two intervals on
// either side of the window where both tests reject, the probability of leaving it into that
// window, and, for the searches of a Table's cells, how fast that probability rises with the
// information, integrated alongside with the kernel terms of a table kept for the design's
// fractions (kept::KernelTable), which no drift moves. A unit of its own beside the integration
// it extends (GroupSeq_Integration.cpp): one statistic's regions, with moving ends, and a kernel
// that no other design takes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Engine.h"
#include "sequential/GroupSeq_Kept.h"

namespace GroupSeq {

namespace {

// P(lo < Y < hi) for Y normal with mean mu and standard deviation 1, a difference of the two
// smaller tails, so that a narrow interval far from the mean keeps its digits.
double Between(double lo, double hi, double mu) {
    if (!(hi > lo)) return 0;
    if (lo - mu > 0) return PROBDIST::NormalCdf(mu - lo) - PROBDIST::NormalCdf(mu - hi);
    return PROBDIST::NormalCdf(hi - mu) - PROBDIST::NormalCdf(lo - mu);
}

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

}  // namespace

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

}  // namespace GroupSeq
