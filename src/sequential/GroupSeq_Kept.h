#pragma once

// What the group-sequential engine keeps between its calls, in one place (GroupSeq_Kept.cpp): for
// every store its key, how long an entry lives, and whether taking an entry gives the same bits as
// computing it anew. Internal to the engine (the units of GroupSeq_Engine.h) and the power equation
// (GroupSeq_Design.cpp).
//
// Lifetime. Every store belongs to one life of the design module's State (StateLife): the first
// use in a new life, and ResetBoundaryCache, forget them all. Each store then keeps its last N
// entries, the oldest written over first.
//
// Series of sizes. A Table or Graph whose every point is a size of the design searches each point
// on a stand-in of the power (BeginStandIn to EndStandIn), and on the power itself where the
// stand-in does not decide it (until EndSeriesPoint); only there may the engine start its
// searches from the points solved just before: the one constant's secant steps, the power family's
// Newton steps and the drifts from the line or parabola through the neighbours' values. Those end
// within 1e-13 of the same roots, not on the same bits, so what they found is marked series-only:
// outside a series of sizes such an entry is not there, and a Calculation computes as in a
// program afresh, whatever a Table computed before it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sequential/GroupSeq.h"

namespace GroupSeq {

// Whether a series point of a size is searched now (a SeriesOfSizes lives).
bool InSeriesOfSizes();

namespace kept {

// The last N entries of a store, each marked whether a series' start found it.
template <class T, int N>
class Ring {
  public:
    // The entry kept, in the slot of the oldest where the store is full.
    T& Keep(T entry, bool seriesOnly) {
        const auto at = static_cast<size_t>(count_++ % N);
        entries_[at] = std::move(entry);
        seriesOnly_[at] = seriesOnly;
        return entries_[at];
    }
    // Visits the entries the computation under way may take, the newest first, until visit
    // returns false.
    template <class Visit>
    void NewestFirst(Visit visit) const {
        const bool series = InSeriesOfSizes();
        for (int i = 1; i <= std::min(count_, N); ++i) {
            const auto at = static_cast<size_t>((count_ - i) % N);
            if (seriesOnly_[at] && !series) continue;
            if (!visit(entries_[at])) return;
        }
    }
    // Visits the entries the computation under way may take in the order of their slots.
    template <class Visit>
    void EachSlot(Visit visit) const {
        const bool series = InSeriesOfSizes();
        for (int at = 0; at < std::min(count_, N); ++at)
            if (!seriesOnly_[static_cast<size_t>(at)] || series)
                visit(entries_[static_cast<size_t>(at)]);
    }
    // The newest entry the computation may take for which take holds; null where none.
    template <class Take>
    const T* Find(Take take) const {
        const T* found = nullptr;
        NewestFirst([&](const T& entry) {
            if (take(entry)) found = &entry;
            return found == nullptr;
        });
        return found;
    }
    // The back-th newest entry the computation may take (1 the newest); null where none.
    const T* Newest(int back) const {
        const T* found = nullptr;
        NewestFirst([&](const T& entry) {
            if (--back == 0) found = &entry;
            return back > 0;
        });
        return found;
    }
    void Forget() { count_ = 0; }

  private:
    std::array<T, N> entries_{};
    std::array<bool, N> seriesOnly_{};
    int count_ = 0;
};

// A completed building of boundaries with its inputs.
struct Building {
    Design design;
    double level = 0;
    Boundaries bounds;
};

// A drift solved for a power, with what it was solved for and the slope of the probability there
// (0 where the search measured none).
struct SolvedDrift {
    Design design;
    StageArray upper{}, lower{};
    double c1 = 0, c2 = 0;
    PowerDrift drift;
    double slope = 0;
};

// The one constant solved for a design of families 0 to 3, with its level and the slope of the
// level there.
struct SolvedConstant {
    Design design;
    double target = 0, c = 0, slope = 0;
};

// The power family's constants solved, with the design and level they hold for and the Jacobian
// of the two conditions there (dJ[i][j]: condition i by constant j).
struct SolvedConstants {
    Design design;
    double target = 0, c1 = 0, c2 = 0;
    std::array<std::array<double, 2>, 2> dJ{};
};

// A cell of a series of sizes of two one-sided tests: all their power depends on but the scale
// u = 1 / s of the standard error, which the size moves. Each test at its distance to its limit
// (thetaL, thetaU) with the standard error r / u.
struct EquivalenceCell {
    Design design;
    Boundaries bounds;
    double thetaL = 0, thetaU = 0, rL = 1, rU = 1;
};

// The scale solved for a cell and a power, with the scale of the fixed design.
struct SolvedScale {
    EquivalenceCell cell;
    PowerDrift drift;
    double fixed = 0;
    // Found where the power passes the target smoothly, not at a jump: a neighbour to start from.
    bool smooth = true;
    unsigned reached = 0;  // the boundaries reached at the scale found
};

// The kernel of the integration of two one-sided tests between the points of the base grid (with
// the midpoints between them) of one analysis and the next, for a design's fractions t: the drift
// shifts both grids alike, so that the kernel term e^(-x^2/2) of two such points is the same at
// every drift and standard error (GroupSeq_TwoOneSided.cpp, Integration::TabledDensities). A
// point's half-index is 2 (i - 1) for the base point i, 2 (i - 1) + 1 for the midpoint after it.
struct KernelTable {
    static constexpr int kHalves = 2 * kBasePoints - 1;
    int K = 0;
    StageArray t{};
    // For each analysis k from 2 and each half-index of its points, the half-indices of the
    // points of analysis k - 1 within the kernel's reach (lo to hi) and the terms of all
    // (e[row * kHalves + half], 0 beyond the reach).
    struct Transition {
        std::vector<int> lo, hi;
        std::vector<double> e;
    };
    std::array<Transition, kMaxAnalyses + 1> at;
    std::vector<double> density;  // the normal density at each half-index's offset (analysis 1)
};

// A scale far above a cell's scale for a power, with the cell's power there.
struct HighScale {
    EquivalenceCell cell;
    double u = 0, power = 0;
};

// An integration of the power family's conditions: the analyses, the sidedness and the condition
// in the first word, then the shape, the two constants and the fractions, to the bit.
using SearchedKey = std::array<std::uint64_t, kMaxAnalyses + 5>;
struct SearchedHash {
    std::size_t operator()(const SearchedKey& key) const;
};
class Searched {
  public:
    const Crossing* Find(const SearchedKey& key) const;
    void Keep(const SearchedKey& key, const Crossing& c);
    void Forget();

  private:
    static constexpr std::size_t kKept = 16384;
    std::unordered_map<SearchedKey, Crossing, SearchedHash> map_;
    std::vector<SearchedKey> order_;  // the oldest is forgotten first
    std::size_t next_ = 0;
};

// The stores. Key, lifetime and whether a hit is bit-identical, store by store:
struct Stores {
    // Boundaries built (BuildBoundaries). Key: everything a building reads (the family and its
    // parameter, the analyses and their fractions, the sidedness, the level, the power family's
    // power, the t design's degrees of freedom, the user-defined levels), to the bit; in a series
    // of sizes the fractions to a relative 1e-14 (SameFractions). The last 128, so that a Table
    // whose X moves the design builds each design once for all its curves. Outside a series a hit
    // is the building of the same inputs, to the bit: a Calculation takes what it would build
    // itself, whatever was computed before it (a log-rank design at fixed times has the same
    // fractions at every size, so its search builds once). The building of constants a series
    // started from its neighbours is series-only.
    Ring<Building, 128> buildings;
    // Drifts solved for a power (DriftForPower, asked by a series' stand-in only). Key: the design
    // and its boundaries as evaluated, to the bit, and the power. The last 16 (a Table's powers).
    // Series-only where the search started from the cells before.
    Ring<SolvedDrift, 16> drifts;
    // The one constant of the designs a series solved (their neighbours' start). Key: the
    // family, the level, the analyses, the sidedness and the shape, the fractions within 0.05 of
    // the newer neighbour's. The last 8, forgotten by any building outside a series. No hit is a
    // result: an entry only starts the next point's secant steps, read in a series alone.
    Ring<SolvedConstant, 8> oneConstant;
    // The power family's constants solved, with their Jacobian (their neighbours' start). Key and
    // lifetime as the one constant's, the power too; the last 16. No hit is a result: an entry
    // only starts the next point's Newton steps, read in a series alone.
    Ring<SolvedConstants, 16> twoConstants;
    // Integrations of the power family's two conditions met again by its searches. Key: the
    // analyses, the fractions, the sidedness, the shape, the two constants and the condition, to
    // the bit; the last 16384. Bit-identical: the integration of the same inputs.
    Searched searched;
    // Scales of two one-sided tests solved for a cell and a power (a series' stand-in; the next
    // cell's start). Key: the cell (design and boundaries to the bit, distances, standard errors
    // to a relative 1e-13) and the power; the last 16. A hit is the scale solved for that cell;
    // series-only where its search started from the cells before (read by a stand-in alone).
    Ring<SolvedScale, 16> scales;
    // The kernel tables of two one-sided tests' designs (KernelTable). Key: the analyses and their
    // fractions, to the bit; the last 2. Bit-identical: the table of the same fractions.
    Ring<KernelTable, 2> kernels;
    // A cell's power at a scale far above its scale, which proves the rise over a series point's
    // search (kept for the cell's other powers). Key: the cell, and a scale between the cell's
    // scale and the search's highest; the last 128. Bit-identical: the power of that cell at
    // the scale kept.
    Ring<HighScale, 128> highScales;

    void Forget() {
        buildings.Forget();
        drifts.Forget();
        oneConstant.Forget();
        twoConstants.Forget();
        searched.Forget();
        scales.Forget();
        kernels.Forget();
        highScales.Forget();
    }
};

// The stores of this life of the design module's State.
Stores& Kept();

}  // namespace kept
}  // namespace GroupSeq
