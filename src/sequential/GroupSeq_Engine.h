#pragma once

// What the units of the group-sequential engine share and nothing outside them sees: the
// integration's work areas (one class, its members defined in GroupSeq_Integration.cpp and, for
// two one-sided tests run as one trial, GroupSeq_TwoOneSided.cpp), its base grid and the ends of
// its intervals where a boundary is none. Internal to the engine's units (those two,
// GroupSeq_Boundaries.cpp and GroupSeq_Drifts.cpp); their public face is GroupSeq.h, what they
// keep between calls GroupSeq_Kept.h.
#include <array>

#include "sequential/GroupSeq.h"

namespace GroupSeq {

namespace kept {
struct KernelTable;
}

// Kernel terms beyond this many standard deviations are below 1e-20 of the kernel's peak: no
// kernel sum takes them.
constexpr double kKernelReach = 9.6;

// Two doubles a register, for the sums the integration takes side by side.
using Pair = double __attribute__((vector_size(16)));

// The analyses of a design, 1 to kMaxAnalyses.
int Analyses(const Design& d);

// Whether a boundary is none: an upper boundary at or above kNoBoundary is never crossed, a lower
// one at or below kNoLowerBound never reached, however far the drift lies (a one-sided design
// whose effect lies on the other side has drifts of -100 and beyond at large sizes).
bool NoUpper(double b);
bool NoLower(double a);

// The base grid: 6r - 1 points, dense within 3 of the drift, logarithmically spaced out to about
// 14 beyond it.
const std::array<double, kBasePoints + 1>& BaseGrid();

// The ends of a continuation interval whose lower end a or upper end b may be no boundary: such
// an end reaches at least the end of the base grid about the drift (shift), beyond which the
// density is below 1e-40 of its peak, however far the drift lies (a one-sided design whose effect
// lies on the other side has drifts of -100 and beyond at large sizes).
double LowEnd(double a, double shift);
double HighEnd(double b, double shift);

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

}  // namespace GroupSeq
