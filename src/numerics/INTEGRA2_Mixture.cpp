// The multiple-comparison probabilities as mixtures over s/sigma, by Gauss rules that fit their
// integrands: the law of the statistic at a unit scale interpolated once per id, k and size ratio,
// and the density of s/sigma weighed into Gauss-Legendre (or, at few degrees of freedom,
// Gauss-Jacobi) nodes.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA2.h"
#include "numerics/INTEGRA2_detail.h"
#include "numerics/PROBDIST.h"

namespace INTEGRA2 {

namespace {

using DIMGNRL::kNaN;
// The Chebyshev points need pi to double precision (the designed DIMGNRL::kPi has ten digits).
constexpr double kPi = std::numbers::pi;

// A Gauss rule on [0, 1]: nodes and weights (summing to the integral of the rule's weight).
struct GaussRule {
    std::vector<double> t, w;
};

// The nodes and weights of the Gauss rule of the symmetric tridiagonal Jacobi matrix with
// diagonal d and off-diagonal e (Golub and Welsch): its eigenvalues, and mu0 times the squared
// first components of its eigenvectors, by the implicit QL method with Wilkinson's shift. Sorted
// by node.
void GolubWelsch(std::vector<double> d, std::vector<double> e, double mu0, GaussRule& rule) {
    const int n = static_cast<int>(d.size());
    e.resize(n, 0.0);
    std::vector<double> z(n, 0.0);
    z[0] = 1.0;
    for (int l = 0; l < n; ++l) {
        for (int iter = 0; iter < 60; ++iter) {
            int m = l;
            for (; m < n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) <= std::numeric_limits<double>::epsilon() * dd) break;
            }
            if (m == l) break;
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = std::hypot(g, 1.0);
            g = d[m] - d[l] + e[l] / (g + std::copysign(r, g));
            double s = 1.0, c = 1.0, p = 0.0;
            int i = m - 1;
            for (; i >= l; --i) {
                const double f = s * e[i], b = c * e[i];
                r = std::hypot(f, g);
                e[i + 1] = r;
                if (r == 0.0) {
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                const double zi1 = z[i + 1];
                z[i + 1] = s * z[i] + c * zi1;
                z[i] = c * z[i] - s * zi1;
            }
            if (r == 0.0 && i >= l) continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return d[a] < d[b]; });
    rule.t.resize(n);
    rule.w.resize(n);
    for (int i = 0; i < n; ++i) {
        rule.t[i] = d[order[i]];
        rule.w[i] = mu0 * z[order[i]] * z[order[i]];
    }
}

// Nodes of each Gauss rule over s/sigma, and of each panel of the rule over the standardised
// mean.
constexpr int kScaleNodes = 48;
constexpr int kMeanNodes = 24;

// Gauss-Legendre on [0, 1] with n nodes (weights summing to 1).
GaussRule Legendre(int n) {
    std::vector<double> d(n, 0.0), e(n - 1);
    for (int i = 1; i < n; ++i) e[i - 1] = i / std::sqrt(4.0 * i * i - 1);
    GaussRule rule;
    GolubWelsch(d, e, 1.0, rule);
    for (double& t : rule.t) t = (t + 1) / 2;
    return rule;
}

// Gauss-Jacobi on [0, 1] for the weight t^beta (beta > -1), weights summing to 1 (the integral of
// the weight is 1 / (beta + 1)): the Jacobi polynomials of parameters (0, beta) on [-1, 1] moved.
GaussRule Jacobi(int n, double beta) {
    std::vector<double> d(n), e(n - 1);
    for (int i = 0; i < n; ++i) {
        const double s = 2 * i + beta;
        d[i] = i == 0 ? beta / (beta + 2) : beta * beta / (s * (s + 2));
    }
    for (int i = 1; i < n; ++i) {
        const double s = 2 * i + beta;
        e[i - 1] = std::sqrt(4.0 * i * i * (i + beta) * (i + beta) / (s * s * (s + 1) * (s - 1)));
    }
    GaussRule rule;
    GolubWelsch(d, e, 1.0, rule);
    for (double& t : rule.t) t = (t + 1) / 2;
    return rule;
}

// Below this many degrees of freedom the density of s/sigma starts at 0 as v^(df - 1) with a
// power low enough to spoil a Legendre rule: the panel from 0 takes a Jacobi rule with that power
// as its weight.
constexpr double kJacobiBelowDf = 8;

// Caches of the rules, per thread: formed once (Legendre) or once per degrees of freedom
// (Jacobi, the last one kept).
struct Rules {
    GaussRule legendre, mean, jacobi;
    double jacobiDf = -1;
};
thread_local Rules gRules;

const GaussRule& LegendreNodes() {
    Rules& r = gRules;
    if (r.legendre.t.empty()) r.legendre = Legendre(kScaleNodes);
    return r.legendre;
}
const GaussRule& MeanPanelNodes() {
    Rules& r = gRules;
    if (r.mean.t.empty()) r.mean = Legendre(kMeanNodes);
    return r.mean;
}
const GaussRule& JacobiNodes(double df) {
    Rules& r = gRules;
    if (r.jacobiDf != df) {
        r.jacobi = Jacobi(kScaleNodes, df - 1);
        r.jacobiDf = df;
    }
    return r.jacobi;
}

// ---- The law of a statistic at a unit scale

// The integral of the kernel over the standardised mean x in [from, to], on panels of 24
// Gauss-Legendre nodes no wider than `width`.
double OverMean(const detail::Setup& setup, double from, double to, double width) {
    if (!(to > from)) return 0.0;
    const int panels = static_cast<int>(std::ceil((to - from) / width));
    const double h = (to - from) / panels;
    const GaussRule& g = MeanPanelNodes();
    double sum = 0.0;
    for (int p = 0; p < panels; ++p) {
        const double x0 = from + p * h;
        for (size_t i = 0; i < g.t.size(); ++i)
            sum += g.w[i] * detail::Kernel(setup, x0 + h * g.t[i], 1.0);
    }
    return sum * h;
}

// The nodes of the mean over [-8.5, 8.5] (the normal mass beyond is below 2e-17) on four panels
// of 24 Gauss-Legendre nodes, with their weights times the normal density: a quarter of the range
// is narrow enough for every kernel whose normal functions take the mean as it is or shrunk
// (a = sqrt(r) <= 1): the error is below 1e-13 at every k and statistic. Formed once, per
// thread; the second half is the nodes of [0, 8.5].
constexpr double kMeanReach = 8.5;
struct MeanNodes {
    std::vector<double> x, w;
};
thread_local MeanNodes gMeanNodes;

const MeanNodes& FixedMeanNodes() {
    MeanNodes& m = gMeanNodes;
    if (m.x.empty()) {
        const GaussRule& g = MeanPanelNodes();
        constexpr int kPanels = 4;
        const double h = 2 * kMeanReach / kPanels;
        for (int p = 0; p < kPanels; ++p)
            for (size_t i = 0; i < g.t.size(); ++i) {
                const double x = -kMeanReach + h * (p + g.t[i]);
                m.x.push_back(x);
                m.w.push_back(h * g.w[i] * PROBDIST::NormalPdf(x));
            }
    }
    return m;
}

// A coarse law's nodes of the mean over [0, 8.5] (id 3, even in it): one panel of 24
// Gauss-Legendre nodes, to about 1e-10 where the mean is not stretched (a <= 1). Formed once, per
// thread.
thread_local MeanNodes gCoarseMeanNodes;

const MeanNodes& CoarseMeanNodes() {
    MeanNodes& m = gCoarseMeanNodes;
    if (m.x.empty()) {
        const GaussRule& g = MeanPanelNodes();
        for (size_t i = 0; i < g.t.size(); ++i) {
            const double x = kMeanReach * g.t[i];
            m.x.push_back(x);
            m.w.push_back(kMeanReach * g.w[i] * PROBDIST::NormalPdf(x));
        }
    }
    return m;
}

// Its distribution function J(s): the kernel at y = 1 and critical value s integrated over the
// standardised mean (ids 3, 4, 5 and 10), or the kernel itself (ids 9 and 11, free of it). The
// kernel of id 3 is even in x. Where the mean enters the kernel's normal functions as a x with
// a = sqrt(r) > 1 they step within 8.5 / a either side of -b / a (id 10) or of +-b / a (id 3),
// and are 0 or 1 to 1e-17 beyond: panels narrowed by a there, of 4.25 elsewhere.
double LawAt(int id, int k, double ratio, double s, bool coarse = false) {
    const double params[3] = {s, static_cast<double>(k), 1.0};
    detail::Setup setup;
    if (!detail::Prepare(params, id, Settings{static_cast<float>(ratio)}, setup)) return kNaN;
    if (id == 9 || id == 11) return detail::Kernel(setup, 0.0, 1.0);
    const double a = (id == 3 || id == 10) ? setup.a : 1.0;
    if (coarse && id == 3 && a <= 1) {
        const MeanNodes& m = CoarseMeanNodes();
        double sum = 0.0;
        for (size_t i = 0; i < m.x.size(); ++i) sum += m.w[i] * detail::Power(setup, m.x[i], 1.0);
        return 2 * sum;
    }
    if (a <= 1) {
        const MeanNodes& m = FixedMeanNodes();
        const size_t half = m.x.size() / 2;
        double sum = 0.0;
        for (size_t i = id == 3 ? half : 0; i < m.x.size(); ++i)
            sum += m.w[i] * detail::Power(setup, m.x[i], 1.0);
        return id == 3 ? 2 * sum : sum;
    }
    constexpr double kPanel = kMeanReach / 2;
    const double fine = kPanel / a;
    if (id == 3) {
        const double stepFrom = std::clamp((setup.b - kMeanReach) / a, 0.0, kMeanReach);
        const double end = std::min(kMeanReach, (setup.b + kMeanReach) / a);
        return 2 * (OverMean(setup, 0.0, stepFrom, kPanel) + OverMean(setup, stepFrom, end, fine));
    }
    const double from = std::max(-kMeanReach, (-setup.b - kMeanReach) / a);
    const double flat = std::clamp((kMeanReach - setup.b) / a, from, kMeanReach);
    return OverMean(setup, from, flat, fine) + OverMean(setup, flat, kMeanReach, kPanel);
}

// The largest statistic that the law tells from 1: beyond it fewer than 1e-17 of its mass lies
// (each of the m comparisons exceeds s with probability at most 2 Phi(-s), and
// Phi(-s) < exp(-s^2 / 2) / 2).
double LawReach(int id, int k) {
    double m = k;
    if (id == 4) m = k * (k - 1) / 2.0;
    if (id == 3 || id == 5 || id == 10) m = k - 1;
    return std::sqrt(2 * std::log(std::max(m, 1.0)) + 2 * std::log(1e17));
}

// J on [0, reach] in eight pieces, each a Chebyshev series in its own x in [-1, 1] from J's values
// at the Chebyshev-Lobatto points, doubled (keeping the values at hand) until the last three
// coefficients are below 1e-13 (the law's error is then of that order); with the series of its
// derivative in s. Pieces keep the series short: the law climbs within a few units and is flat
// beyond. A piece is built when a mixture first asks for J in it: at many degrees of freedom the
// mixtures ask only near c.
constexpr int kLawPieces = 8;
// A piece's points are doubled at most to this many intervals.
constexpr int kMaxLawPoints = 256;
// A coarse stand-in's pieces take 9 points: J to about 1e-5.
constexpr int kCoarseLawPoints = 8;
struct Piece {
    std::vector<double> cdf, pdf;  // empty until built
};
struct Patch;
struct Law {
    int id = 0, k = 0;
    double ratio = 0;
    double reach = 0;
    std::array<Piece, kLawPieces> pieces;
    double top = 1;  // J(reach)
    // A stand-in law takes its pieces from the patch of its ratio instead of building them, or
    // builds them from fewer points and nodes (a coarse one).
    Patch* patch = nullptr;
    bool coarse = false;
};

// Clenshaw's sum of a Chebyshev series at x in [-1, 1].
double Chebyshev(const std::vector<double>& a, double x) {
    double b1 = 0.0, b2 = 0.0;
    for (size_t m = a.size() - 1; m >= 1; --m) {
        const double b0 = 2 * x * b1 - b2 + a[m];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + a[0];
}

// A piece from the series a of J over [from, to]: coefficients that cannot matter dropped, and
// the series of the derivative in s.
Piece WithDerivative(std::vector<double> a, double from, double to) {
    int last = static_cast<int>(a.size()) - 1;
    while (last > 1 && std::fabs(a[last]) < 1e-17) --last;
    a.resize(last + 1);
    // The derivative's coefficients: b_(m-1) = b_(m+1) + 2 m a_m, b_0 halved, times dx/ds.
    std::vector<double> b(last + 2, 0.0);
    for (int m = last; m >= 1; --m) b[m - 1] = b[m + 1] + 2.0 * m * a[m];
    b[0] /= 2;
    b.resize(std::max(last, 1));
    for (double& v : b) v *= 2 / (to - from);
    return {std::move(a), std::move(b)};
}

// The series of J over [from, to] and of its derivative.
Piece BuildPiece(const Law& law, double from, double to) {
    std::vector<double> values;  // at s_j = from + (to - from) (1 + cos(pi j / n)) / 2, j = 0..n
    std::vector<double> a;
    for (int n = 8;; n *= 2) {
        std::vector<double> next(n + 1);
        for (int j = 0; j <= n; ++j) {
            if (!values.empty() && j % 2 == 0) {
                next[j] = values[j / 2];
            } else {
                const double s = from + (to - from) * (1 + std::cos(kPi * j / n)) / 2;
                next[j] = LawAt(law.id, law.k, law.ratio, s, law.coarse);
            }
        }
        values = std::move(next);
        // The coefficients by the discrete cosine transform of the first kind.
        std::vector<double> cosines(2 * n);
        for (int j = 0; j < 2 * n; ++j) cosines[j] = std::cos(kPi * j / n);
        a.assign(n + 1, 0.0);
        for (int m = 0; m <= n; ++m) {
            double sum = 0.0;
            for (int j = 0; j <= n; ++j) {
                const double term = values[j] * cosines[(static_cast<long>(m) * j) % (2 * n)];
                sum += (j == 0 || j == n) ? term / 2 : term;
            }
            a[m] = 2.0 * sum / n;
        }
        a[0] /= 2;
        a[n] /= 2;
        const double tail = std::max({std::fabs(a[n]), std::fabs(a[n - 1]), std::fabs(a[n - 2])});
        if (tail < 1e-13 || n >= (law.coarse ? kCoarseLawPoints : kMaxLawPoints)) break;
    }
    return WithDerivative(std::move(a), from, to);
}

// ---- A stand-in for the law over a stretch of size ratios
//
// The law of ids 3 and 10 changes with the size ratio r: a search over r would build a law at
// every trial ratio. Over a stretch of log r, a piece's series at r is interpolated (barycentric)
// between the series of the laws at the Chebyshev-Lobatto points of the stretch, whose number is
// doubled from 9 until the series at the new points differ from those interpolated there by less
// than kPatchTolerance in the sum of their coefficients' moduli (a bound of the error in J), 65
// at most. The law takes its ratio in single precision (Settings): each point is the single
// nearest its Chebyshev-Lobatto point, and the interpolation's weights are those of the points
// as they lie. A stand-in: a search finds where to look with it and decides on the law itself.
constexpr double kPatchWidth = 0.5;  // of a stretch, in log r; stretches start at its multiples
constexpr double kPatchTolerance = 1e-12;
constexpr int kPatchMaxIntervals = 64;
// The series of a piece at the points of a stretch: the points' log r, their barycentric weights
// and the series of J there.
struct PatchSeries {
    std::vector<double> u, w;
    std::vector<std::vector<double>> at;
};
struct Patch {
    int id = 0, k = 0;
    long index = 0;  // the stretch [index, index + 1) kPatchWidth of log r
    double reach = 0;
    bool used = false;
    std::array<PatchSeries, kLawPieces> pieces;  // none until a stand-in needs the piece
};

// The ratio (a single) of point j of m + 1 Chebyshev-Lobatto points of the stretch of a patch.
float PatchRatio(const Patch& patch, int j, int m) {
    const double half = kPatchWidth / 2;
    return static_cast<float>(std::exp((static_cast<double>(patch.index) + 0.5) * kPatchWidth +
                                       half * std::cos(kPi * j / m)));
}

// The barycentric weights of the points u (the reciprocal products of their differences, over
// the half-width of the stretch so that they stay in range).
std::vector<double> BarycentricWeights(const std::vector<double>& u) {
    std::vector<double> w(u.size(), 1.0);
    for (size_t j = 0; j < u.size(); ++j)
        for (size_t i = 0; i < u.size(); ++i)
            if (i != j) w[j] /= (u[j] - u[i]) / (kPatchWidth / 2);
    return w;
}

// The barycentric interpolant at u of the series at the points.
std::vector<double> Interpolated(const PatchSeries& series, double u) {
    size_t length = 0;
    for (const std::vector<double>& a : series.at) length = std::max(length, a.size());
    std::vector<double> sum(length, 0.0);
    double total = 0;
    for (size_t j = 0; j < series.at.size(); ++j) {
        const std::vector<double>& a = series.at[j];
        const double d = u - series.u[j];
        if (d == 0) return a;
        const double w = series.w[j] / d;
        total += w;
        for (size_t i = 0; i < a.size(); ++i) sum[i] += w * a[i];
    }
    for (double& v : sum) v /= total;
    return sum;
}

double SeriesDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        d += std::fabs((i < a.size() ? a[i] : 0.0) - (i < b.size() ? b[i] : 0.0));
    return d;
}

// The series of piece p at the points of the patch, laid out the first time a stand-in asks.
const PatchSeries& SeriesOfPiece(Patch& patch, int p) {
    PatchSeries& series = patch.pieces[p];
    if (!series.at.empty()) return series;
    const double width = patch.reach / kLawPieces;
    const auto add = [&](PatchSeries& to, float ratio) {
        const Law law{patch.id, patch.k, ratio, patch.reach, {}, 1, nullptr};
        to.u.push_back(std::log(static_cast<double>(ratio)));
        to.at.push_back(BuildPiece(law, p * width, (p + 1) * width).cdf);
    };
    int m = 4;
    for (int j = 0; j <= m; ++j) add(series, PatchRatio(patch, j, m));
    series.w = BarycentricWeights(series.u);
    while (m < kPatchMaxIntervals) {
        // The points of 2m interleave the new ones with those of m.
        PatchSeries next;
        for (int j = 0; j <= 2 * m; ++j) {
            if (j % 2 == 0) {
                next.u.push_back(series.u[j / 2]);
                next.at.push_back(std::move(series.at[j / 2]));
            } else {
                add(next, PatchRatio(patch, j, 2 * m));
            }
        }
        // The interpolant of the points of m, at the new ones.
        PatchSeries old;
        for (int j = 0; j <= 2 * m; j += 2) {
            old.u.push_back(next.u[j]);
            old.at.push_back(next.at[j]);
        }
        old.w = series.w;
        double error = 0;
        for (int j = 1; j <= 2 * m; j += 2)
            error = std::max(error, SeriesDistance(next.at[j], Interpolated(old, next.u[j])));
        next.w = BarycentricWeights(next.u);
        series = std::move(next);
        m *= 2;
        if (error < kPatchTolerance) break;
    }
    return series;
}

// Piece p of the stand-in law at ratio r from its patch.
Piece PatchPiece(Patch& patch, double ratio, int p) {
    const double width = patch.reach / kLawPieces;
    return WithDerivative(Interpolated(SeriesOfPiece(patch, p), std::log(ratio)), p * width,
                          (p + 1) * width);
}

// J at s >= 0, and its derivative where `slope` asks for it; builds the piece of s first.
Mixture LawValue(Law& law, double s, bool slope) {
    if (s >= law.reach) return {law.top, 0.0};
    const double scaled = std::max(s, 0.0) / law.reach * kLawPieces;
    const int p = std::min(static_cast<int>(scaled), kLawPieces - 1);
    const double x = 2 * (scaled - p) - 1;
    Piece& piece = law.pieces[p];
    if (piece.cdf.empty()) {
        const double width = law.reach / kLawPieces;
        piece = law.patch ? PatchPiece(*law.patch, law.ratio, p)
                          : BuildPiece(law, p * width, (p + 1) * width);
    }
    return {Chebyshev(piece.cdf, x), slope ? Chebyshev(piece.pdf, x) : 0.0};
}

// Cache: the laws built last, per thread (a few ids, k and ratios in turn: a Table's curves).
constexpr int kLawsKept = 8;
struct LawCache {
    std::array<Law, kLawsKept> laws;
    int next = 0;
};
thread_local LawCache gLaws;

// The law of id, k and ratio: kept, or laid out (its reach; J there, the value beyond it).
Law& LawOf(int id, int k, double ratio) {
    LawCache& cache = gLaws;
    if (id != 3 && id != 10) ratio = 1;
    for (Law& law : cache.laws)
        if (law.reach > 0 && law.id == id && law.k == k && law.ratio == ratio) return law;
    Law& law = cache.laws[cache.next];
    cache.next = (cache.next + 1) % kLawsKept;
    law = Law{id, k, ratio, LawReach(id, k), {}, 1};
    law.top = LawAt(id, k, ratio, law.reach);
    return law;
}

// Cache: the patches laid out last and the stand-in laws asked for last, per thread. A new patch
// forgets the stand-in laws (one may take pieces from the patch it replaces).
constexpr int kPatchesKept = 8;
constexpr int kStandInLawsKept = 2;
struct StandInCache {
    std::array<Patch, kPatchesKept> patches;
    int nextPatch = 0;
    std::array<Law, kStandInLawsKept> laws;
    int nextLaw = 0;
};
thread_local StandInCache gStandIn;

// The stand-in law of id 3 or 10, k and ratio: from a patch, or coarse.
Law& StandInLawOf(int id, int k, double ratio, bool coarse) {
    StandInCache& cache = gStandIn;
    for (Law& law : cache.laws)
        if (law.reach > 0 && law.id == id && law.k == k && law.ratio == ratio &&
            law.coarse == coarse)
            return law;
    if (coarse) {
        Law& law = cache.laws[cache.nextLaw];
        cache.nextLaw = (cache.nextLaw + 1) % kStandInLawsKept;
        law = Law{id, k, ratio, LawReach(id, k), {}, 1, nullptr, true};
        law.top = LawAt(id, k, ratio, law.reach);
        return law;
    }
    const long index = static_cast<long>(std::floor(std::log(ratio) / kPatchWidth));
    Patch* patch = nullptr;
    for (Patch& p : cache.patches)
        if (p.used && p.id == id && p.k == k && p.index == index) patch = &p;
    if (!patch) {
        patch = &cache.patches[cache.nextPatch];
        cache.nextPatch = (cache.nextPatch + 1) % kPatchesKept;
        *patch = Patch{id, k, index, LawReach(id, k), true, {}};
        cache.laws = {};
    }
    Law& law = cache.laws[cache.nextLaw];
    cache.nextLaw = (cache.nextLaw + 1) % kStandInLawsKept;
    law = Law{id, k, ratio, patch->reach, {}, 1, patch};
    law.top = LawAt(id, k, ratio, law.reach);
    return law;
}

// ---- The mixture over s/sigma

// One node of the rule over s/sigma: its abscissa and its weight, the density included.
struct Node {
    double y, w;
};
thread_local std::vector<Node> gNodes;

// Lays the nodes of [lo, hi] (0 <= lo < hi): a Legendre rule weighted by the density, or from 0
// at few degrees of freedom a Jacobi rule whose weight is the density's power of y.
void LayPanel(double lo, double hi, const PROBDIST::ScaleDensity& density, double df,
              std::vector<Node>& nodes) {
    if (lo == 0 && df < kJacobiBelowDf) {
        const GaussRule& g = JacobiNodes(df);
        // The integral of y^(df - 1) over [0, hi] is hi^df / df; the rule's weights sum to 1.
        const double scale = std::pow(hi, df) / df;
        for (size_t i = 0; i < g.t.size(); ++i) {
            const double y = hi * g.t[i];
            nodes.push_back({y, scale * g.w[i] * density.WithoutPower(y)});
        }
        return;
    }
    const GaussRule& g = LegendreNodes();
    const double width = hi - lo;
    for (size_t i = 0; i < g.t.size(); ++i) {
        const double y = lo + width * g.t[i];
        nodes.push_back({y, width * g.w[i] * density(y)});
    }
}

// The mixture of the law over the density of s/sigma at c (see MixtureProbability).
Mixture MixtureOf(Law& law, double c, double df, double lo, double hi, bool withSlope) {
    const PROBDIST::ScaleDensity density(df);
    // Beyond y = reach / c the law is 1: the rule splits there, so that the step of the law at
    // small y (a large c) has a panel of its own.
    std::vector<Node>& nodes = gNodes;
    nodes.clear();
    const double split = c > 0 ? law.reach / c : hi;
    if (split > lo && split < hi) {
        LayPanel(lo, split, density, df, nodes);
        LayPanel(split, hi, density, df, nodes);
    } else {
        LayPanel(lo, hi, density, df, nodes);
    }
    // Nodes far out in the density's tails weigh nothing (all of them together less than 1e-16).
    Mixture m;
    for (const Node& node : nodes) {
        if (node.w < 1e-18) continue;
        const Mixture j = LawValue(law, c * node.y, withSlope);
        m.p += node.w * j.p;
        m.slope += node.w * node.y * j.slope;
    }
    return m;
}

// False for arguments that define no mixture; else the stretch [lo, hi] of s/sigma where its
// density has its mass (1e-15 left out), to the upper limit, and the id of the law (3 to 5 for 6
// to 8).
bool MixtureStretch(int& id, int k, double df, double c, double ratio, double upper, double& lo,
                    double& hi) {
    if (id >= 6 && id <= 8) id -= 3;
    if (!(id == 3 || id == 4 || id == 5 || id == 9 || id == 10 || id == 11) || k < 1 || !(df > 0) ||
        std::isinf(df) || std::isnan(c) || std::isnan(upper) ||
        ((id == 3 || id == 10) && !(ratio > 0)))
        return false;
    const double sd = 1.0 / std::sqrt(2 * df);
    lo = std::max(0.0, 1.0 - 10 * sd);
    hi = std::min(upper, 1.0 + 10 * sd);
    return true;
}

}  // namespace

Mixture MixtureProbability(double c, int id, int k, double df, double ratio, double upper,
                           bool withSlope) {
    double lo = 0, hi = 0;
    if (!MixtureStretch(id, k, df, c, ratio, upper, lo, hi)) return {kNaN, kNaN};
    if (!(hi > lo)) return {0.0, 0.0};
    return MixtureOf(LawOf(id, k, ratio), c, df, lo, hi, withSlope);
}

Mixture MixtureStandIn(double c, int id, int k, double df, double ratio, double upper,
                       bool withSlope, bool coarse) {
    double lo = 0, hi = 0;
    if (!MixtureStretch(id, k, df, c, ratio, upper, lo, hi)) return {kNaN, kNaN};
    if (!(hi > lo)) return {0.0, 0.0};
    Law& law = id == 3 || id == 10 ? StandInLawOf(id, k, ratio, coarse) : LawOf(id, k, ratio);
    return MixtureOf(law, c, df, lo, hi, withSlope);
}

void ForgetMixtureCaches() {
    gLaws = LawCache{};
    gStandIn = StandInCache{};
    gRules = Rules{};
    gMeanNodes = {};
    gCoarseMeanNodes = {};
    gNodes = {};
}

}  // namespace INTEGRA2
