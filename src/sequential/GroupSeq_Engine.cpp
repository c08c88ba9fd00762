// The group-sequential design engine: the boundaries of the ten families and the recursive
// numerical integration (Jennison and Turnbull) of the probabilities that the sequential test
// statistic crosses them. Not a numerical kernel: every integration yields to the progress window
// so that Cancel is seen between integrations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DIMROOT.h"
#include "engine/NONLINEQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"

namespace GroupSeq {

StageArray UpperBound{}, LowerBound{};
StageArray ShownUpperBound{};
StageArray RejectProb{}, AcceptProb{};
StageArray RejectProbH0{}, AcceptProbH0{};
StageArray Info{};
long IntegrationCount = 0;

namespace {
Design currentDesign;
}  // namespace

Design& CurrentDesign() {
    return currentDesign;
}

double Shape(const Design& d) {
    switch (d.family) {
        case 0:
            return 0.5;
        case 1:
            return 0;
        case 2:
        case 9:
            return d.familyPar;
        default:
            return 0;
    }
}

namespace {

constexpr double kNoLowerBound = -kNoBoundary;
constexpr double kKernelReach = 9.6;

// The integration's work areas: per analysis the Simpson abscissae, their weights and the
// weighted sub-density of the statistic at them. Sized once; an integration allocates nothing.
struct Grids {
    std::array<int, kMaxAnalyses + 1> n{};
    std::array<std::array<double, kMaxPoints>, kMaxAnalyses + 1> z{};
    std::array<std::array<double, kMaxPoints>, kMaxAnalyses + 1> w{};
    std::array<std::array<double, kMaxPoints>, kMaxAnalyses + 1> h{};
};
Grids grid;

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

// Appends to the grid of analysis k the interval [a, b] (its ends) with the base points shifted
// to the drift between them, then its Simpson points and weights.
void AppendInterval(int k, double a, double b, double shift) {
    const auto& base = BaseGrid();
    int first = 1, last = kBasePoints;
    for (int i = 1; i <= kBasePoints; ++i) {
        const double x = shift + base[i];
        if (x <= a) first = i;
        if (x >= b) {
            last = i;
            break;
        }
    }
    const int m = last - first + 1;
    const int o = grid.n[k];  // points of the intervals before
    const int n = 2 * m - 1;
    auto* z = grid.z[k].data() + o;
    auto* w = grid.w[k].data() + o;
    for (int p = 1; p <= m; ++p) z[2 * p - 1] = shift + base[first + p - 1];
    z[1] = a;
    z[n] = b;
    grid.n[k] = o + n;
    for (int j = 2; j < n; j += 2) z[j] = (z[j - 1] + z[j + 1]) / 2;
    std::fill(w + 1, w + n + 1, 0.0);
    if (n < 3) return;
    w[1] = (z[3] - z[1]) / 6;
    for (int j = 3; j <= n - 2; j += 2) w[j] = (z[j + 2] - z[j - 2]) / 6;
    for (int j = 2; j <= n - 1; j += 2) w[j] = 4 * (z[j + 1] - z[j - 1]) / 6;
    w[n] = (z[n] - z[n - 2]) / 6;
}

// The grid of analysis k between a and b.
void BuildStageGrid(int k, double a, double b, double info, double theta) {
    // A crossed pair of boundaries leaves no continuation region: no backward interval.
    if (a > b) a = b;
    grid.n[k] = 0;
    AppendInterval(k, a, b, theta * std::sqrt(info));
}

// The grid of analysis k of a two-sided design that stops for H0 where |Z| <= a: the two
// intervals [-b, -a] and [a, b], or [-b, b] when the analysis does not stop for H0 (a <= 0).
void BuildTwoIntervalGrid(int k, double a, double b, double info, double theta) {
    const double shift = theta * std::sqrt(info);
    grid.n[k] = 0;
    if (!(a > 0)) {
        AppendInterval(k, -b, b, shift);
        return;
    }
    a = std::min(a, b);
    AppendInterval(k, -b, -a, shift);
    AppendInterval(k, a, b, shift);
}

// The information that analysis k adds to analysis k - 1, kept above a small fraction of its own
// information so that two analyses at the same information do not divide by zero. Only the ratios
// of the information enter the crossing probabilities (with the drift theta sqrt(I)): the floor
// scales with it, or a design of small information (a large standard deviation) is distorted.
double InfoIncrement(int k) {
    return std::max(1e-5 * Info[k], Info[k] - Info[k - 1]);
}

// The weighted sub-density of analysis k at its Simpson points, from that of analysis k - 1.
void StageDensities(int k, double theta) {
    auto& h = grid.h[k];
    const int n = grid.n[k];
    if (k == 1) {
        const double mean = theta * std::sqrt(Info[1]);
        for (int j = 1; j <= n; ++j) h[j] = PROBDIST::NormalPdf(grid.z[1][j] - mean) * grid.w[1][j];
        return;
    }
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(Info[k]), rootPrev = std::sqrt(Info[k - 1]);
    const double scale = std::sqrt(Info[k] / d) / std::sqrt(DIMGNRL::kTwoPi);
    const int nPrev = grid.n[k - 1];
    const auto& hPrev = grid.h[k - 1];
    // The previous analysis's points on the scale of the transition's standard deviation.
    std::array<double, kMaxPoints> u;
    for (int i = 1; i <= nPrev; ++i) u[i] = grid.z[k - 1][i] * rootPrev / sd;
    // Where the base grid is uniform (its middle part with the midpoints between) the points are
    // a step s apart, and along such a run e^(-x^2/2) follows from the term before it by two
    // products: with x the distance to the previous point, the next term is the previous one times
    // r = e^(x s - s^2/2), and the next r is r e^(-s^2). Elsewhere the term is computed anew.
    const double s = 3.0 / (4 * kGridHalf) * rootPrev / sd, q = std::exp(-s * s);
    std::array<bool, kMaxPoints> uniform;
    for (int i = 1; i < nPrev; ++i) uniform[i] = std::fabs(u[i + 1] - u[i] - s) <= 1e-12 * s;
    // Kernel terms beyond kKernelReach standard deviations are below 1e-20 of its peak: each point
    // sums only the previous points within that reach. Both grids increase, so the window only
    // moves up.
    int lo = 1, hi = 0;
    for (int j = 1; j <= n; ++j) {
        const double at = (grid.z[k][j] * rootK - theta * d) / sd;
        while (lo <= nPrev && u[lo] < at - kKernelReach) ++lo;
        if (hi < lo - 1) hi = lo - 1;
        while (hi < nPrev && u[hi + 1] <= at + kKernelReach) ++hi;
        if (lo > hi) {
            h[j] = 0;
            continue;
        }
        double x = at - u[lo];
        double e = std::exp(-0.5 * x * x), r = 0;
        double sum = hPrev[lo] * e;
        bool chained = false;
        for (int i = lo + 1; i <= hi; ++i) {
            if (uniform[i - 1]) {
                if (chained) {
                    r *= q;
                } else {
                    r = std::exp((at - u[i - 1]) * s - 0.5 * s * s);
                    chained = true;
                }
                e *= r;
            } else {
                x = at - u[i];
                e = std::exp(-0.5 * x * x);
                chained = false;
            }
            sum += hPrev[i] * e;
        }
        h[j] = grid.w[k][j] * scale * sum;
    }
}

// Probability of leaving analysis k - 1's continuation region upward through bound at analysis k.
double ExitAbove(int k, double bound, double theta) {
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(Info[k]), rootPrev = std::sqrt(Info[k - 1]);
    double sum = 0;
    for (int i = 1; i <= grid.n[k - 1]; ++i)
        sum += grid.h[k - 1][i] *
               PROBDIST::NormalCdf((theta * d + grid.z[k - 1][i] * rootPrev - bound * rootK) / sd);
    return sum;
}
double ExitBelow(int k, double bound, double theta) {
    double sum = 0;
    const double d = InfoIncrement(k);
    const double sd = std::sqrt(d), rootK = std::sqrt(Info[k]), rootPrev = std::sqrt(Info[k - 1]);
    for (int i = 1; i <= grid.n[k - 1]; ++i)
        sum += grid.h[k - 1][i] *
               (1 - PROBDIST::NormalCdf((theta * d + grid.z[k - 1][i] * rootPrev - bound * rootK) /
                                        sd));
    return sum;
}

// The analysis-by-analysis spending search moves only the last boundary: the analyses before it
// (their grids, sub-densities and crossings under H0) are the same for every trial, so after the
// first trial of a stage only the last crossing is integrated again.
struct SpendingPrefix {
    bool active = false;  // set during the spending search
    bool ready = false;   // the analyses before the last are integrated for this stage
    int K = 0;
    double R = 0;
};
SpendingPrefix prefix;

// Places the boundaries that the integration itself recomputes, and the information.
void PlaceBoundaries(const Design& d, int K, double se) {
    const DimGlob& g = DIMGLOB;
    const double delta = Shape(d);
    for (int k = 1; k <= K; ++k) {
        const double t = d.infoFrac[k];
        double variance = se * se / t;
        switch (d.family) {
            case 0:
            case 1:
            case 2:
                if (!d.boundsFixed) UpperBound[k] = d.c1 * std::pow(t, delta - 0.5);
                break;
            case 3:
                UpperBound[k] = k < K ? 3.0 : d.c1;
                if (g.NoOfTails == 3 && d.equivWidth * std::sqrt(t) / (2 * d.se) < UpperBound[k])
                    UpperBound[k] = kNoBoundary;
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                if (k == K) UpperBound[k] = d.c1;
                break;
            case 9: {
                if (!d.boundsFixed) {
                    const double s =
                        d.effect == 0 ? DIMGNRL::kNoSolution : (d.c1 + d.c2) / d.effect;
                    variance = 1 / (t * s * s);
                }
                const double shape = std::pow(t, delta - 0.5);
                UpperBound[k] = std::min(d.c1 * shape, 10.0);
                const double a = d.effect * std::sqrt(1 / variance) - d.c2 * shape;
                if (g.NoOfTails == 2)
                    LowerBound[k] = a <= 0 ? kNoLowerBound : std::min(a, UpperBound[k]);
                else
                    LowerBound[k] = std::min(a, UpperBound[k]);
                break;
            }
            default:
                break;
        }
        Info[k] = 1 / variance;
    }
    if (d.family == 9) LowerBound[K] = UpperBound[K];
}

}  // namespace

void TwoSidedProb(double& p) {
    if (DIMGLOB.NoOfTails != 2) return;
    p = p <= 0.5 ? std::min(1.0, 2 * p) : std::min(1.0, 2 * p - 1);
}

double CrossingProbabilities(const Design& d, double theta, double se, bool lowerMode) {
    if (ProgressTick()) return 0;
    ++IntegrationCount;
    const int K = std::clamp(DIMGLOB.NoOfStages, 1, kMaxAnalyses);
    const bool twoSided = DIMGLOB.NoOfTails == 2;
    if (prefix.active && prefix.ready && prefix.K == K && K >= 2 && theta == 0) {
        UpperBound[K] = d.c1;
        BuildStageGrid(K, LowerBound[K], UpperBound[K], Info[K], theta);
        double up = ExitAbove(K, UpperBound[K], theta);
        if (twoSided) up += ExitBelow(K, LowerBound[K], theta);
        RejectProb[K - 1] = up;
        RejectProb[K] = prefix.R + up;
        return RejectProb[K];
    }
    Info.fill(0);
    PlaceBoundaries(d, K, se);

    const bool family9 = d.family == 9, family8 = d.family == 8;
    // A two-sided user-defined design rejects H0 where |Z_k| > b_k and stops for H0 where
    // |Z_k| <= a_k: it goes on in the two intervals between, under H0 and H1 alike.
    const bool twoIntervals = family8 && twoSided;
    double R = 0, A = 0;
    auto record = [&](int k, double up, double lo) {
        if (family8) {
            RejectProb[k - 1] = up;
            R += up;
            AcceptProb[k - 1] = lo;
            A += lo;
        } else if (family9 && lowerMode) {
            AcceptProb[k - 1] = lo;
            A += lo;
        } else if (family9) {
            RejectProb[k - 1] = up;
            R += up;
            if (theta == 0) {
                AcceptProbH0[k - 1] = lo;
                A += lo;
            }
        } else {
            RejectProb[k - 1] = up + lo;
            R += up + lo;
        }
    };

    const double mean1 = theta * std::sqrt(Info[1]);
    if (twoIntervals) {
        const double b = UpperBound[1], a = std::min(LowerBound[1], b);
        record(1, 1 - PROBDIST::NormalCdf(b - mean1) + PROBDIST::NormalCdf(-b - mean1),
               a > 0 ? PROBDIST::NormalCdf(a - mean1) - PROBDIST::NormalCdf(-a - mean1) : 0.0);
    } else {
        record(1, PROBDIST::NormalCdf(mean1 - UpperBound[1]),
               PROBDIST::NormalCdf(LowerBound[1] - mean1));
    }
    for (int k = 1; k <= K; ++k) {
        if (twoIntervals)
            BuildTwoIntervalGrid(k, LowerBound[k], UpperBound[k], Info[k], theta);
        else
            BuildStageGrid(k, LowerBound[k], UpperBound[k], Info[k], theta);
        if (k == 1) continue;
        StageDensities(k - 1, theta);
        double up = 0, lo = 0;
        if (twoIntervals) {
            const double b = UpperBound[k], a = std::min(LowerBound[k], b);
            up = ExitAbove(k, b, theta) + ExitBelow(k, -b, theta);
            if (a > 0) lo = ExitBelow(k, a, theta) - ExitBelow(k, -a, theta);
        } else if (family8 || family9) {
            if (!(family9 && lowerMode)) up = ExitAbove(k, UpperBound[k], theta);
            if (family8 || lowerMode || theta == 0) lo = ExitBelow(k, LowerBound[k], theta);
        } else {
            up = ExitAbove(k, UpperBound[k], theta);
            if (twoSided) lo = ExitBelow(k, LowerBound[k], theta);
        }
        if (k == K && prefix.active && d.family >= 4 && d.family <= 7) {
            prefix.ready = true;
            prefix.K = K;
            prefix.R = R;
        }
        record(k, up, lo);
    }

    if (family9 && lowerMode) {
        AcceptProb[K] = A;
        return A;
    }
    RejectProb[K] = R;
    if (family8) AcceptProb[K] = A;
    if (family9 && theta == 0) AcceptProbH0[K] = A;
    return R;
}

double SpendingFunction(const Design& d, double t, double alpha) {
    switch (d.family) {
        case 4:
            return std::min(alpha * std::log(1 + (std::exp(1.0) - 1) * t), alpha);
        // Upper tails taken as lower ones (2 Phi(-x), not 2 - 2 Phi(x)), so that the small
        // amounts spent early keep their digits.
        case 5: {
            if (t <= 0) return 0;
            if (d.kind == 1) {
                const double df = d.stageN[1] - (DIMGLOB.NoOfSamples == 2 ? 2 : 1);
                if (df < 1) return 0;
                const double q = -PROBDIST::TQuantile(alpha / 2, df);
                return std::min(2 * PROBDIST::TCdf(-q / std::sqrt(t), df), alpha);
            }
            const double q = -PROBDIST::NormalQuantileFast(alpha / 2);
            return std::min(2 * PROBDIST::NormalCdf(-q / std::sqrt(t)), alpha);
        }
        case 6: {
            if (d.familyPar == 0) return alpha * t;
            // 1 - e^-x with the exponent capped as SafeExp caps it.
            const auto rise = [](double x) { return -std::expm1(std::min(-x, 75.0)); };
            return alpha * rise(d.familyPar * t) / rise(d.familyPar);
        }
        case 7:
            return std::min(alpha * std::pow(t, d.familyPar), alpha);
        default:
            return 0;
    }
}

double SolveOneConstant(Design& d, double target) {
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(1e-5, 8, 1e-5, 500, iter, x, fx, [&d, target](double c) {
        d.c1 = c;
        return CrossingProbabilities(d, 0, 1, false) - target;
    });
    // The level is met to a thousandth of itself or not at all: an end of the interval where the
    // level lies beyond it is no constant, however small the level (an absolute 0.001 took the
    // end for a root below a level of 0.001).
    if (!(std::fabs(fx) <= 0.001 * target) || DIMGNRL::IsNoSolution(x)) x = DIMGNRL::kNoSolution;
    return x;
}

double SolveTwoConstants(Design& d, double target, double beta) {
    std::vector<double> start{0, 2.5, 1.0}, upper{0, 5, 5}, lower{0, 1e-5, 1e-5}, x(3, 0.0);
    std::vector<double> params{0, target, beta};
    const auto residuals = [&d](int i, const std::vector<double>& c, double& f,
                                std::vector<double>& p, int32_t) {
        d.c1 = c[1];
        d.c2 = c[2];
        if (i == 1) f = CrossingProbabilities(d, 0, 1, false) - p[1];
        if (i == 2) f = CrossingProbabilities(d, d.effect, d.se, true) - p[2];
    };
    int iterations = 0;
    NONLINEQ::SolveLM(2, 500, 1e-5, start, upper, lower, x, iterations, params, 2, residuals);
    if (DIMGLOB.AbortFlag) return DIMGNRL::kNoSolution;
    for (int i = 1; i <= 2; ++i)
        if (DIMGNRL::IsNoSolution(x[i])) x[i] = DIMGNRL::kNoSolution;
    // The solver's point is accepted only when it meets both conditions.
    if (DIMGNRL::IsNoSolution(x[1]) || DIMGNRL::IsNoSolution(x[2])) {
        d.c1 = DIMGNRL::kNoSolution;
        return DIMGNRL::kNoSolution;
    }
    double f1 = 0, f2 = 0;
    residuals(1, x, f1, params, 2);
    residuals(2, x, f2, params, 2);
    if (DIMGLOB.AbortFlag) return DIMGNRL::kNoSolution;
    d.c1 = x[1];
    if (std::fabs(f1) > 0.001 || std::fabs(f2) > 0.001) {
        d.c1 = DIMGNRL::kNoSolution;
        return DIMGNRL::kNoSolution;
    }
    return x[2];
}

namespace {

// The inputs of the last completed boundary building.
struct BoundaryCache {
    int K = 0;
    double Level = 0;
    int Family = 0;
    double FamilyPar = 0, Beta = 0, C = 0, C2 = 0, Delta = 0, Effect = 0, SE = 0;
    int Samples = 0, Kind = 0, Tails = 0;
    double EquivWidth = 0, Df = 0;
    StageArray InfoFrac{};
    StageArray StageAlpha{}, StageAcceptH0{};  // the nominal levels the building left
};
BoundaryCache cache;

// Degrees of freedom that shape the t design's O'Brien-Fleming-type spending.
double SpendingDf(const Design& d) {
    if (d.kind != 1 || d.family != 5) return 0;
    return d.stageN[1];
}

bool CacheValid(const Design& d, double level, double beta) {
    const DimGlob& g = DIMGLOB;
    const int K = g.NoOfInterim + 1;
    if (cache.K != K || cache.Samples != g.NoOfSamples || cache.Kind != d.kind) return false;
    if (cache.Level != level || cache.Tails != g.NoOfTails) return false;
    for (int k = 1; k <= g.NoOfInterim; ++k)
        if (cache.InfoFrac[k] != d.infoFrac[k]) return false;
    if (d.family == 9 && cache.Beta != beta) return false;
    if (cache.Family != d.family || cache.FamilyPar != d.familyPar || cache.Delta != Shape(d))
        return false;
    if (cache.Df != SpendingDf(d)) return false;
    if (g.NoOfTails == 3 &&
        (cache.EquivWidth != d.equivWidth || (g.CalcParPos == 1 && cache.SE != d.se)))
        return false;
    return true;
}

// Scope guard: NoOfStages back to K and the prefix reuse off on every way out of the spending
// search.
struct StagesRestore {
    int K;
    ~StagesRestore() {
        DIMGLOB.NoOfStages = K;
        prefix = SpendingPrefix{};
    }
};

// The boundary of analysis k (the analyses before it placed) at which the design rejects H0 there
// with probability increment under H0: the search runs on that analysis's own crossing, relative to
// the increment, so that an increment of any size is spent exactly. None (kNoBoundary) for an
// increment of 0; 99999 where no boundary above 0 spends it, or after a Cancel.
double SolveSpendingBoundary(Design& d, int k, double increment) {
    if (!(increment > 0)) {
        RejectProb[k - 1] = 0;
        return kNoBoundary;
    }
    // Z_k alone exceeds b with probability 1 - Phi(b): at b = Phi^-1(1 - increment) the analysis
    // spends no more than the increment.
    const double hi = std::max(-PROBDIST::NormalQuantileFast(increment), 8.0);
    prefix = SpendingPrefix{};
    prefix.active = true;
    const auto residual = [&d, k, increment](double b) {
        d.c1 = b;
        CrossingProbabilities(d, 0, 1, false);
        return RejectProb[k - 1] / increment - 1;
    };
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(1e-5, hi, 1e-9, 500, iter, x, fx, residual);
    if (!DIMGLOB.AbortFlag) fx = residual(x);  // the arrays of the boundary found
    prefix = SpendingPrefix{};
    if (DIMGLOB.AbortFlag || !(std::fabs(fx) <= 0.001)) return DIMGNRL::kNoSolution;
    return x;
}

// The |z| at which a two-sided p-value is p, for the user-defined family.
double TwoSidedBoundary(double p) {
    return -PROBDIST::NormalQuantileFast(p / 2);
}

}  // namespace

void ResetBoundaryCache() {
    cache = BoundaryCache{};
}

void BuildBoundaries(Design& d, double& level) {
    DimGlob& g = DIMGLOB;
    const double delta = Shape(d);
    g.NoOfInterim = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    const int K = g.NoOfInterim + 1;
    g.NoOfStages = K;
    const double beta = 1 - g.ParValue[1];
    g.AbortFlag = false;
    // The user-defined family is built on every call: its cache keeps the achieved level.
    if (d.family != 8 && CacheValid(d, level, beta)) {
        d.c1 = cache.C;
        d.c2 = cache.C2;
        // The levels are the analysis's: another analysis (or a window opened since) may have
        // left its own.
        for (int k = 1; k <= K; ++k) {
            g.StageAlpha[k] = cache.StageAlpha[k];
            g.StageAcceptH0[k] = cache.StageAcceptH0[k];
        }
        return;
    }

    ProgressStart();
    UpperBound.fill(0);
    LowerBound.fill(0);
    RejectProbH0.fill(0);
    AcceptProbH0.fill(0);
    RejectProb.fill(0);
    AcceptProb.fill(0);
    for (int k = 1; k <= K; ++k) LowerBound[k] = kNoLowerBound;
    d.boundsFixed = false;

    const double alpha = 1 - level;
    switch (d.family) {
        case 0:
        case 1:
        case 2:
        case 3:
            d.c1 = SolveOneConstant(d, alpha);
            break;
        case 9:
            d.c2 = SolveTwoConstants(d, alpha, beta);
            break;
        case 8: {
            for (int k = 1; k <= K; ++k) {
                double p = g.StageAlpha[k], q = g.StageAcceptH0[k];
                if (!(p >= 0 && p <= 1) || !(q >= 0 && q <= 1)) {
                    g.AbortFlag = true;
                    return;
                }
                if (p == 0) p = g.ParValue[0];
                if (q == 0) q = 1;
                if (g.NoOfTails == 1 || g.NoOfTails == 3) {
                    UpperBound[k] = -PROBDIST::NormalQuantileFast(p);
                    LowerBound[k] = -PROBDIST::NormalQuantileFast(q);
                } else {
                    // Reject where |Z| > b, stop for H0 where |Z| <= a (a level of 1: never).
                    UpperBound[k] = TwoSidedBoundary(p);
                    LowerBound[k] = q < 1 ? TwoSidedBoundary(q) : kNoLowerBound;
                }
            }
            level = CrossingProbabilities(d, 0, 1, false);
            break;
        }
        case 4:
        case 5:
        case 6:
        case 7: {
            StagesRestore restore{K};
            double spent = 0;
            for (int k = 1; k <= K && !g.AbortFlag; ++k) {
                // Each analysis spends exactly what the function adds at its fraction, however
                // small: the first through its normal quantile, the later ones by a search.
                const double total = SpendingFunction(d, d.infoFrac[k], alpha);
                const double increment = std::max(0.0, total - spent);
                spent = std::max(spent, total);
                if (k == 1) {
                    UpperBound[1] =
                        increment > 0 ? -PROBDIST::NormalQuantileFast(increment) : kNoBoundary;
                    d.c1 = UpperBound[1];
                    RejectProb[0] = increment;
                    continue;
                }
                g.NoOfStages = k;
                UpperBound[k] = SolveSpendingBoundary(d, k, increment);
                LowerBound[k] = kNoLowerBound;
            }
            if (g.AbortFlag) break;
            RejectProb[K] = 0;
            for (int k = 1; k <= K; ++k) RejectProb[K] += RejectProb[k - 1];
            // The integration places the last boundary from the constant: the solved one.
            d.c1 = UpperBound[K];
            break;
        }
        default:
            break;
    }
    if (g.AbortFlag) return;
    if (d.family == 0 || d.family == 1 || d.family == 2) {
        // Boundaries of the constant found, not of the search's last trial.
        for (int k = 1; k <= K; ++k)
            UpperBound[k] = DIMGNRL::IsNoSolution(d.c1)
                                ? DIMGNRL::kNoSolution
                                : d.c1 * std::pow(d.infoFrac[k], delta - 0.5);
    }

    // The searches leave one-sided probabilities; the two-sided user-defined design is integrated
    // on both sides.
    const bool oneSided = !(d.family == 8 && g.NoOfTails == 2);
    for (int i = 0; i <= K; ++i) {
        if (oneSided) TwoSidedProb(RejectProb[i]);
        RejectProbH0[i] = RejectProb[i];
        if (d.family == 9) {
            TwoSidedProb(AcceptProbH0[i]);
        } else {
            if (oneSided) TwoSidedProb(AcceptProb[i]);
            AcceptProbH0[i] = AcceptProb[i];
        }
    }
    if (d.family != 8) {
        for (int k = 1; k <= K; ++k) {
            // The nominal levels as they are: a floor would state a level the boundary does not
            // have (0.00001 for a first boundary of 7.26, whose level is 1.9e-13).
            double r = PROBDIST::NormalCdf(-UpperBound[k]);
            double u = PROBDIST::NormalCdf(-LowerBound[k]);
            TwoSidedProb(r);
            TwoSidedProb(u);
            g.StageAlpha[k] = r;
            g.StageAcceptH0[k] = u;
        }
    }

    cache.K = K;
    cache.Level = level;
    cache.C = d.c1;
    cache.C2 = d.c2;
    cache.Delta = Shape(d);
    cache.Family = d.family;
    cache.FamilyPar = d.familyPar;
    cache.Beta = beta;
    cache.SE = d.se;
    cache.Effect = d.effect;
    cache.Samples = g.NoOfSamples;
    cache.Kind = d.kind;
    cache.Tails = g.NoOfTails;
    cache.EquivWidth = d.equivWidth;
    cache.Df = SpendingDf(d);
    cache.InfoFrac = d.infoFrac;
    for (int k = 1; k <= K; ++k) {
        cache.StageAlpha[k] = g.StageAlpha[k];
        cache.StageAcceptH0[k] = g.StageAcceptH0[k];
    }
}

}  // namespace GroupSeq
