// Censored two-sample statistics of a simulated trial: the log-rank test, Gehan's generalised
// Wilcoxon test, the Cox-Mantel test, Cox's F test and Peto and Peto's generalised Wilcoxon test.
//
// Input: times, groups (1.0 group 1, any other value group 2) and statuses (0 an event, 1
// censored), indexed from 1. Every statistic walks the pooled order of the times, equal times in
// input order (a seed repeats a run exactly); the log-rank and Peto-Peto statistics group equal
// times into one step of their score. Each is oriented so that a positive value (Cox's F above 1)
// means that group 2 fails earlier. The log-rank, Gehan and Peto-Peto scores s share the
// permutation variance V = N1 N2 sum(s^2) / (n (n - 1)) over all n subjects (0 for n <= 1).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANK {

namespace {

// The pooled order of a data set, a work buffer kept between calls so that a run sorts without
// allocating once the largest trial has been seen (cache: per thread, kept for its capacity).
struct Pooled {
    // One integer per subject, ordered as (time, position): the time's bits in the high half, made
    // to order as the float does, and in the low half the position above the subject's event and
    // group-1 bits, so equal times keep input order, one integer comparison sorts (the sort is
    // most of a simulated replicate's work) and the sorted keys alone say everything the walks
    // need.
    std::vector<uint64_t> keys;
    std::vector<uint64_t> spare;  // the other buffer of the radix passes
    std::vector<float> sorted;    // sorted[i]: the i-th time in ascending order
    // Its subject had an event, is of group 1: side by side with the times, so the walks read
    // contiguous arrays.
    std::vector<uint8_t> event, group1;
    int32_t n = 0;
    int32_t n1 = 0;  // subjects of group 1

    float Time(int32_t i) const { return sorted[i]; }
    bool Event(int32_t i) const { return event[i] != 0; }
    bool Group1(int32_t i) const { return group1[i] != 0; }
};

thread_local Pooled gPooled;

// The bits of a float as an unsigned integer that orders as the float does (negative values
// below positive ones; -0 just below +0, which the tie groups still treat as equal).
uint32_t OrderedBits(float x) {
    const auto bits = std::bit_cast<uint32_t>(x);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

float FromOrderedBits(uint32_t ordered) {
    return std::bit_cast<float>((ordered & 0x80000000u) ? ordered & 0x7FFFFFFFu : ~ordered);
}

// Positions take the low half but its two lowest bits: a trial of more subjects could not be held
// in memory anyway.
constexpr int32_t kMostSubjects = (1 << 30) - 1;

// Sorts keys built in ascending position order. The positions are unique, so the sorted sequence
// is one and the same whatever the sort: small sets by comparison, larger ones by a stable radix
// sort of the time bits alone (the positions then stay ascending within equal times), byte by byte
// from the lowest, without the mispredicted branches of comparisons; a byte that all keys share
// is skipped.
void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& spare) {
    const size_t n = keys.size();
    if (n < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::array<std::array<uint32_t, 256>, 4> counts{};
    for (const uint64_t k : keys) {
        ++counts[0][(k >> 32) & 0xFF];
        ++counts[1][(k >> 40) & 0xFF];
        ++counts[2][(k >> 48) & 0xFF];
        ++counts[3][k >> 56];
    }
    spare.resize(n);
    uint64_t* from = keys.data();
    uint64_t* to = spare.data();
    for (int pass = 0; pass < 4; ++pass) {
        std::array<uint32_t, 256>& count = counts[static_cast<size_t>(pass)];
        const int shift = 32 + 8 * pass;
        if (count[(from[0] >> shift) & 0xFF] == n) continue;
        uint32_t start = 0;
        for (uint32_t& c : count) {
            const uint32_t here = c;
            c = start;
            start += here;
        }
        for (size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

const Pooled& Sort(const std::vector<double>& times, const std::vector<double>& groups,
                   const std::vector<int>& statuses) {
    Pooled& p = gPooled;
    const size_t held = std::min({times.size(), groups.size(), statuses.size()});
    p.n = held > 1 ? static_cast<int32_t>(std::min<size_t>(held - 1, kMostSubjects)) : 0;
    p.keys.resize(static_cast<size_t>(p.n));
    p.sorted.resize(static_cast<size_t>(p.n));
    p.event.resize(static_cast<size_t>(p.n));
    p.group1.resize(static_cast<size_t>(p.n));
    p.n1 = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        const bool event = statuses[i + 1] == 0, group1 = groups[i + 1] == 1.0;
        p.keys[i] = uint64_t{OrderedBits(static_cast<float>(times[i + 1]))} << 32 |
                    static_cast<uint32_t>(i + 1) << 2 | uint32_t{event} << 1 | uint32_t{group1};
        p.n1 += group1;
    }
    SortKeys(p.keys, p.spare);
    for (int32_t i = 0; i < p.n; ++i) {
        const uint64_t k = p.keys[i];
        p.sorted[i] = FromOrderedBits(static_cast<uint32_t>(k >> 32));
        p.event[i] = (k >> 1) & 1;
        p.group1[i] = k & 1;
    }
    return p;
}

double PermutationVariance(const Pooled& p, double sumOfSquares) {
    const double n = p.n;
    if (n <= 1) return 0;
    return static_cast<double>(p.n1) * (n - p.n1) * sumOfSquares / n / (n - 1);
}

// The sum of the group-1 scores and the sum of all squared scores of a statistic whose scores
// change by tie group: score(d, m, event) after the group of d events among m at risk.
template <class Step>
void TieGroupScores(const Pooled& p, Step step, double& u, double& sumOfSquares) {
    u = 0;
    sumOfSquares = 0;
    double atRisk = p.n;
    for (int32_t i = 0; i < p.n;) {
        int32_t j = i, events = 0;
        const float t = p.Time(i);
        while (j < p.n && p.Time(j) == t) events += p.Event(j++);
        const auto [eventScore, censoredScore] = step(events, atRisk);
        const auto eventBits = std::bit_cast<uint64_t>(eventScore);
        const auto censoredBits = std::bit_cast<uint64_t>(censoredScore);
        for (int32_t s = i; s < j; ++s) {
            // Selected by a mask, not a branch on the random outcome.
            const uint64_t event = 0 - uint64_t{p.event[s]};
            const auto score = std::bit_cast<double>((eventBits & event) | (censoredBits & ~event));
            sumOfSquares += score * score;
            // Multiplied by 1 or 0, adding nothing (u starts at +0, so it is never -0 and adding
            // a zero leaves it as it is): no branch to mispredict on the random group order.
            u += score * p.group1[s];
        }
        atRisk -= j - i;
        i = j;
    }
}

struct Scores {
    double event, censored;
};

}  // namespace

LogRankScore LogRankOf(const std::vector<double>& times, const std::vector<double>& groups,
                       const std::vector<int>& statuses) {
    const Pooled& p = Sort(times, groups, statuses);
    double cumulativeHazard = 0, u = 0, squares = 0;
    TieGroupScores(
        p,
        [&](int events, double atRisk) {
            cumulativeHazard += events / atRisk;
            return Scores{1 - cumulativeHazard, -cumulativeHazard};
        },
        u, squares);
    const double v = PermutationVariance(p, squares);
    return {u, v, v > 0 ? static_cast<float>(-u / std::sqrt(v)) : 0.0f};
}

float SimStatisticLogrank(std::vector<double>& times, std::vector<double>& groups,
                          std::vector<int>& statuses) {
    const LogRankScore score = LogRankOf(times, groups, statuses);
    // The stratified test sums the score and its variance over the strata.
    DIMGLOB.LogRankPart1 = score.u;
    DIMGLOB.LogRankPart2 = score.v;
    return score.z;
}

float SimStatisticPetoPeto(std::vector<double>& times, std::vector<double>& groups,
                           std::vector<int>& statuses) {
    const Pooled& p = Sort(times, groups, statuses);
    double survival = 1, u = 0, squares = 0;
    TieGroupScores(
        p,
        [&](int events, double atRisk) {
            const double before = survival;
            survival *= (atRisk - events) / atRisk;
            return Scores{before + survival - 1, survival - 1};
        },
        u, squares);
    const double v = PermutationVariance(p, squares);
    return v > 0 ? static_cast<float>(-u / std::sqrt(v)) : 0.0f;
}

float SimStatisticGehanWilcoxon(std::vector<double>& times, std::vector<double>& groups,
                                std::vector<int>& statuses) {
    const Pooled& p = Sort(times, groups, statuses);
    double events = 0, s = 0, squares = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        double score = events;  // censored: the events before it
        if (p.Event(i)) {
            events += 1;
            score = events - (p.n - i);  // earlier events minus later subjects
        }
        squares += score * score;
        if (p.Group1(i)) s += score;
    }
    const double v = PermutationVariance(p, squares);
    return v > 0 ? static_cast<float>(s / std::sqrt(v)) : 0.0f;
}

float SimStatisticCoxMantel(std::vector<double>& times, std::vector<double>& groups,
                            std::vector<int>& statuses) {
    const Pooled& p = Sort(times, groups, statuses);
    double r1 = p.n1, r2 = p.n - p.n1, expected = 0, w = 0, observed2 = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        const bool group1 = p.Group1(i);
        if (p.Event(i)) {
            const double share = r2 / (r1 + r2);
            expected += share;
            w += share * (1 - share);
            if (!group1) observed2 += 1;
        }
        (group1 ? r1 : r2) -= 1;
    }
    return w > 0 ? static_cast<float>((observed2 - expected) / std::sqrt(w)) : 0.0f;
}

CoxFRatio CoxFOf(const std::vector<double>& times, const std::vector<double>& groups,
                 const std::vector<int>& statuses) {
    const Pooled& p = Sort(times, groups, statuses);
    int32_t censored = 0;
    for (int32_t i = 0; i < p.n; ++i) censored += !p.Event(i);
    // Censored subjects score the expected exponential score of the last event place.
    const int32_t last = std::min(p.n, p.n - censored + 1);
    double censoredScore = 0;
    for (int32_t k = 1; k <= last; ++k) censoredScore += 1.0 / (p.n - k + 1);
    double events = 0, cumulative = 0, s1 = 0, s2 = 0;
    int32_t d1 = 0, d2 = 0;
    for (int32_t i = 0; i < p.n; ++i) {
        double score = censoredScore;
        const bool group1 = p.Group1(i);
        if (p.Event(i)) {
            events += 1;
            cumulative += 1 / (p.n - events + 1);
            score = cumulative;
            ++(group1 ? d1 : d2);
        }
        (group1 ? s1 : s2) += score;
    }
    const double f1 = s1 / (d1 + 1e-5), f2 = s2 / (d2 + 1e-5);
    return {f2 > 0 ? static_cast<float>(f1 / f2) : static_cast<float>(DIMGNRL::kNoSolution), d1,
            d2};
}

float SimStatisticCoxF(std::vector<double>& times, std::vector<double>& groups,
                       std::vector<int>& statuses) {
    State& st = state();
    const CoxFRatio ratio = CoxFOf(times, groups, statuses);
    // Its p-value, the next step, takes the degrees of freedom from the events.
    st.CoxFDf1 = ratio.d1;
    st.CoxFDf2 = ratio.d2;
    return ratio.f;
}

double CoxFPValue(const POWEREQ::Plan& plan, double f, int d1, int d2) {
    if (d1 < 1 || d2 < 1) return 1.0;
    return POWEREQ::FRatioProb(plan, f, 1, 1, 1, 2.0 * d2, 2.0 * d1);
}

void SimTestPValueF(double& f, double& p) {
    const State& st = state();
    p = CoxFPValue(POWEREQ::CurrentPlan(), f, st.CoxFDf1, st.CoxFDf2);
}

}  // namespace TESTLOGRANK
