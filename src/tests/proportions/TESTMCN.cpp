#include "tests/proportions/TESTMCN.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Random.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTMCN {

namespace {

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kH0Difference = 51;
constexpr int kLeftDifference = 71, kRightDifference = 72;
constexpr int kProportion1 = 8;
constexpr int kProportion2[3] = {69, 52, 70};
constexpr int kProportion11 = 123;
constexpr int kDiscordantSum = 15;
constexpr int kPairs = 85;
constexpr int kGroupSecondMargin = 12, kGroupDiscordant = 20;
constexpr int kSecondOrderBox = 25, kMultinomialBox = 26, kExactBox = 7;
// clang-format on

constexpr double kMaxProportion = 0.99999;
// The cells of a paired table, and the pair counts of a simulated study, are indexed 1 to 4.
constexpr int kCells = 4;
// A conditional tail within this share of its level is the level: the tails carried from one
// number of discordant pairs to the next are rounded by less (some 1e-11 after a hundred thousand
// steps), and a tail that equals the level exactly (1/16 at 0.0625) lies inside the rejection
// region.
constexpr double kTieShare = 1e-12;
// The largest number of pairs whose exact power the test computes (beyond every size a row takes).
constexpr double kLargestPairs = 1e6;
// Numbers of discordant pairs less probable than this add nothing to a power (some 1e-17 in all).
constexpr double kNegligibleWeight = 1e-20;

bool IsOpen(int row) {
    return DIMGLOB.CalcParPos == row;
}
void Raise(double& lo, double a) {
    lo = std::max(lo, a);
}
void Lower(double& hi, double b) {
    hi = std::min(hi, b);
}

// The layout with the second margin a difference and the discordant sum: rows d, ps, pairs.
bool DifferenceAndSum() {
    const State& st = state();
    return st.SelDiscordantForm == 1 && st.SelSecondForm == 1;
}

// The row of the number of pairs of variant m.
int PairsRow(int m) {
    return m + (DifferenceAndSum() ? 4 : 5);
}

// ---- Exact power

// cache: work buffers of the exact power, kept per thread for their capacity.
thread_local std::vector<double> gPairMasses, gKindMasses;

// The masses of Binomial(n, p) within their span, in a workspace grown to hold them.
PROBDIST::MassSpan Masses(std::vector<double>& workspace, int n, double p,
                          double negligible = 1e-300) {
    if (workspace.size() < static_cast<size_t>(n) + 1) workspace.resize(static_cast<size_t>(n) + 1);
    return PROBDIST::BinomialMassesWithin(n, p, workspace, negligible);
}

// The lower tail of Binomial(k, p) up to the critical count c of the conditional test at k
// discordant pairs, carried from k to k + 1 (the masses by the ratios of the binomial
// coefficients): P(X <= c), P(X = c) (0 while the region is empty, c = -1) and P(X = c + 1).
struct Tail {
    double p = 0.5;
    double below = 0, at = 0, next = 0;
    double nextBefore = 0;  // P(X = c + 1) at k, while k + 1 is being reached

    // The tail at k trials, for the region up to c, from the masses of the law.
    void Start(int k, int c) {
        const PROBDIST::MassSpan span = Masses(gKindMasses, k, p);
        const auto mass = [&](int x) {
            return x >= span.first && x <= span.last ? gKindMasses[static_cast<size_t>(x)] : 0.0;
        };
        below = 0;
        for (int x = span.first; x <= std::min(c, span.last); ++x) below += mass(x);
        at = mass(c);
        next = mass(c + 1);
    }
    // From k trials to k + 1, the region still up to c: P(X' <= c) = P(X <= c) - p P(X = c),
    // P(X' = c) = P(X = c) q (k + 1) / (k + 1 - c), P(X' = c + 1) = P(X = c) p (k + 1) / (c + 1)
    // (from an empty region q P(X = 0)).
    void Advance(int k, int c) {
        const double q = 1 - p;
        nextBefore = next;
        below -= p * at;
        next = c >= 0 ? at * p * (k + 1) / (c + 1) : next * q;
        at = c >= 0 ? at * q * (k + 1) / (k + 1 - c) : 0;
    }
    // At k + 1 trials the count c + 1 joins the region: P(X' = c + 2) = P(X = c + 1) p (k + 1) /
    // (c + 2).
    void Join(int k, int c) {
        below += next;
        at = next;
        next = nextBefore * p * (k + 1) / (c + 2);
    }
};

}  // namespace

ExactPowers ExactTestPowers(const POWEREQ::Plan& plan, double n, double d, double ps) {
    constexpr ExactPowers none{DIMGNRL::kNoSolution, {DIMGNRL::kNoSolution, 0}};
    const int tails = plan.tails;
    if (!(n >= 0 && n <= kLargestPairs) || !(ps > 0 && ps <= 1) || (tails != 1 && tails != 2))
        return none;
    const double theta = (ps + d) / (2 * ps);
    if (!(theta >= 0 && theta <= 1)) return none;
    const double level = tails == 2 ? plan.alpha / 2 : plan.alpha;
    const double limit = level * (1 + kTieShare);
    // The tail that rejects few (0, 1) pairs is the lower tail at theta, the one that rejects many
    // the lower tail at 1 - theta (the null law at 1/2 is symmetric). A tail on the side of the
    // effect (fewer than half the discordant pairs of the kind it counts) is bounded by the
    // randomised test's power, the most powerful of its level, which grows with the number of
    // discordant pairs; a tail on the other side rejects no more often than its level.
    const bool lower = tails == 2 || plan.rejectLeft, upper = tails == 2 || !plan.rejectLeft;
    // Whether the lower tail (few (0, 1) pairs) is on the side of the effect.
    const bool lowerRises = theta < 0.5 || (tails == 2 && theta == 0.5);
    const int trials = std::max(0, DIMGNRL::RoundToInt(n));
    const PROBDIST::MassSpan weights = Masses(gPairMasses, trials, ps, kNegligibleWeight);
    if (weights.first > weights.last) return none;
    // The critical count at the first number of discordant pairs that counts, from its null masses.
    const int k0 = weights.first;
    const PROBDIST::MassSpan span = Masses(gKindMasses, k0, 0.5);
    int c = span.first - 1;
    for (double s = 0; c < span.last; ++c) {
        s += gKindMasses[static_cast<size_t>(c + 1)];
        if (s > limit) break;
    }
    Tail null{0.5}, few{theta}, many{1 - theta};
    for (Tail* t : {&null, &few, &many}) t->Start(k0, c);
    ExactPowers out;
    // A tail's share of the bounds: on the side of the effect the randomised test's power, which
    // rises; on the other side of a two-sided test its randomised rejections, which fall; a
    // one-sided tail on the other side its level.
    const auto bound = [&](bool rises, double w, double randomised) {
        if (rises)
            out.bounds.rising += w * randomised;
        else if (tails == 2)
            out.bounds.falling += w * randomised;
        else
            out.bounds.rising += w * level;
    };
    for (int k = k0;; ++k) {
        const double w = gPairMasses[static_cast<size_t>(k)];
        // The randomised test rejects at c + 1 with the probability that fills its tail.
        const double fill = null.next > 0 ? std::max(0.0, level - null.below) / null.next : 0;
        if (lower) {
            out.power += w * few.below;
            bound(lowerRises, w, few.below + fill * few.next);
        }
        if (upper) {
            out.power += w * many.below;
            bound(!lowerRises, w, many.below + fill * many.next);
        }
        if (k == weights.last) break;
        // The critical count moves by 0 or 1: P(X' <= c) <= P(X <= c) keeps c in the region,
        // and P(X' <= c + 2) >= P(X <= c + 1), beyond the level, keeps c + 2 out.
        for (Tail* t : {&null, &few, &many}) t->Advance(k, c);
        if (null.below + null.next <= limit) {
            for (Tail* t : {&null, &few, &many}) t->Join(k, c);
            ++c;
        }
    }
    return out;
}

double ExactPower(const POWEREQ::Plan& plan, double n, double d, double ps) {
    return ExactTestPowers(plan, n, d, ps).power;
}

namespace {

// ---- Powers of the variants

double McNemarResidual(const Inputs& v) {
    const POWEREQ::Plan& plan = v.plan;
    if (v.exact) {
        const double power = ExactPower(plan, v.n, v.d, v.ps);
        return DIMGNRL::IsNoSolution(power) ? power : power - plan.power;
    }
    const double n = v.n, ps = v.ps, d = v.d;
    const double b = std::sqrt(ps / n);
    double V = 4 * n * v.p01 * v.p10 / ps;
    if (v.secondOrder) V = n * (ps * ps - d * d * (ps + 3) / 4) / ps;
    if (v.multinomial) V = n * (ps - d * d);
    const double s = std::sqrt(std::max(1e-5, V) / n / n);
    if (d == 0) return plan.alpha - plan.power;
    return POWEREQ::PowerResidualNormal(plan, {.d = d, .b = b, .s = s});
}

// Variance of the estimated difference, times n, with p10 estimated as x at the difference dd.
double DifferenceVariance(double x, double dd) {
    return 2 * x + dd - dd * dd;
}

// Score of the likelihood at the restricted estimates (r10, r01) for the expected data (p10, p01).
double Score(double n, double p10, double p01, double r10, double r01) {
    return n * ((1 - r10) * p01 - (1 - p10) * r01) / ((1 - r01 - r10) * r01);
}

double PairedResidual(const Inputs& v) {
    const bool equivalence = v.plan.tails == 3;
    const double n = v.n, d = v.d, d0 = v.d0;
    const bool score = v.score;
    const double m = !v.contCorr ? 0 : score ? 1 : 0.5 / n;
    const double r10 = RestrictedMLE(v.p10, d0, d);
    const double r01 = r10 + d0;
    const double se0 = std::sqrt(DifferenceVariance(r10, d0) / n);
    const double se1 = std::sqrt(DifferenceVariance(v.p10, d) / n);

    double tL = 0, tU = 0, bL = 0, bU = 0;
    if (equivalence) {
        const double dL = v.lower, dU = v.upper;
        const double xL = RestrictedMLE(v.p10, dL, d), xU = RestrictedMLE(v.p10, dU, d);
        if (score) {
            double r01L = dL + xL, r01U = dU + xU;
            if (r01L <= 0) r01L = 1e-5;
            if (r01U <= 0) r01U = 1e-5;
            tL = Score(n, v.p10, v.p01, xL, r01L);
            tU = -Score(n, v.p10, v.p01, xU, r01U);
            bL = 1 / std::sqrt(DifferenceVariance(xL, dL) / n);
            bU = 1 / std::sqrt(DifferenceVariance(xU, dU) / n);
        } else if (v.unrestrictedML) {
            tL = d - dL;
            tU = dU - d;
            bL = bU = se1;
        } else {
            tL = d - dL;
            tU = dU - d;
            bL = std::sqrt(DifferenceVariance(xL, dL) / n);
            bU = std::sqrt(DifferenceVariance(xU, dU) / n);
        }
    }
    if (score) {
        // For the expected data the score at the restricted estimates is n (d - d0) / V0, V0 the
        // variance factor of the estimated difference under H0: its null standard deviation is
        // 1 / SE0 and its standard deviation under H1 is SE1 / SE0^2 (not 1 / SE1).
        const double s = se1 / (se0 * se0);
        if (equivalence) {
            // Each limit's score has its own H1 deviation se1 * b^2 (b its null one); the power
            // routine shares one deviation, so each side is put on the scale of s.
            auto onScale = [&](double& t, double& b) {
                const double k = s / (se1 * b * b);
                t = m + (t - m) * k;
                b *= k;
            };
            onScale(tL, bL);
            onScale(tU, bU);
        }
        return POWEREQ::PowerResidualNormal(v.plan, {.d = Score(n, v.p10, v.p01, r10, r01),
                                                     .b = 1 / se0,
                                                     .s = s,
                                                     .dL = tL,
                                                     .dU = tU,
                                                     .bL = bL,
                                                     .bU = bU,
                                                     .m = m});
    }
    if (v.unrestrictedML)
        return POWEREQ::PowerResidualNormal(
            v.plan,
            {.d = d - d0, .b = se1, .s = se1, .dL = tL, .dU = tU, .bL = bL, .bU = bU, .m = m});
    return POWEREQ::PowerResidualNormal(
        v.plan, {.d = d - d0, .b = se0, .s = se1, .dL = tL, .dU = tU, .bL = bL, .bU = bU, .m = m});
}

// The paired test's standardised score of counts (x10, x01 of n pairs) at the restricted
// estimates (r10, r01) under the difference d0.
double StandardisedScore(int n, int x10, int x01, double r10, double r01, double d0) {
    return ((1 - r10) * x01 - (n - x10) * r01) / std::max(1e-5, (1 - r01 - r10) * r01) *
           std::sqrt((r01 + r10 - d0 * d0) / n);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small routines of the model

double DiscordantSum(double p1, double p2, double p11) {
    return std::max(p1 + p2 - 2 * p11, 1e-5);
}

void CellProbabilities(double& p1, double& p2, double p11, std::span<double> cells) {
    if (p1 < p11) {
        p2 += p11 - p1;
        p1 = p11;
    }
    if (p2 < p11) {
        p1 += p11 - p2;
        p2 = p11;
    }
    cells[4] = p11;
    cells[3] = p1 - p11;
    cells[2] = p2 - p11;
    cells[1] = 1 - cells[2] - cells[3] - cells[4];
}

double RestrictedMLE(double pq, double d0, double dd) {
    const double T = (2 - dd) * (d0 + 1) - 2 * (pq + 1);
    const double U = -pq * d0 * (1 - d0);
    return (-T + std::sqrt(T * T - 8 * U)) / 4;
}

double RestrictedMLECounts(int n, int xq, int xo, double d0) {
    const double twoN = 2.0 * n;
    const double B = (twoN + xq - xo) * d0 - (static_cast<double>(xq) + xo);
    const double C = -xq * d0 * (1 - d0);
    return (-B + std::sqrt(B * B - 4 * twoN * C)) / (2 * twoN);
}

// ---------------------------------------------------------------------------------------------
// The paired-proportions core

void LayOutPairedGroups() {
    DIMGNRL::ShowOptionGroups({kGroupSecondMargin, kGroupDiscordant});
    // The ratio p10 / p01 is not offered: a choice of it becomes the discordant sum.
    int& discordant = DIMGLOB.OptGroupValue[kGroupDiscordant];
    if (discordant == 2) discordant = 1;
    DIMGNRL::ShowOption(1, 2, false);
}

void PairedSetParList(int variant) {
    State& st = state();
    const int m = variant;
    if (m == 0) {
        st.ChkExact = DIMGNRL::ShownCheckState(2);
        if (st.ChkExact == 0) {
            st.ChkSecondOrder = DIMGNRL::ShownCheckState(0);
            st.ChkMultinomial = DIMGNRL::ShownCheckState(1);
        }
    } else {
        st.ChkContCorr = DIMGNRL::ShownCheckState(0);
        st.ChkUnrestrictedML = DIMGNRL::ShownCheckState(1);
        st.ChkScore = DIMGNRL::ShownCheckState(2);
    }
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.SelDiscordantForm = std::min(DIMGNRL::ShownGroupChoice(1), 1);

    // The null difference (paired test) or the two limits (paired equivalence), then the
    // alternative and the number of pairs.
    std::vector<int> ids = {0, 1};
    if (m == 1) ids.push_back(kH0Difference);
    if (m == 2) ids.insert(ids.end(), {kLeftDifference, kRightDifference});
    if (DifferenceAndSum()) {
        ids.insert(ids.end(), {kProportion2[1], kDiscordantSum});
    } else {
        ids.insert(ids.end(), {kProportion1, kProportion2[st.SelSecondForm],
                               st.SelDiscordantForm == 0 ? kProportion11 : kDiscordantSum});
    }
    ids.push_back(kPairs);
    DIMGNRL::ListRows(ids);
}

bool PairedCheckInput(int variant) {
    const State& st = state();
    const int m = variant;
    const int f = st.SelSecondForm;
    auto marginInRange = [&] { return CHECKSEARCH::CheckParRangeOfBase(m + 2, m + 3, f); };
    const bool alternativeOpen = IsOpen(m + 2) || IsOpen(m + 3) || IsOpen(m + 4);
    if (st.SelDiscordantForm == 0) {
        if (!marginInRange()) return false;
        if (!CHECKSEARCH::CheckParLimits(m + 4, m + 2)) return false;
        if (f == 0 && !CHECKSEARCH::CheckParLimits(m + 4, m + 3)) return false;
        if (alternativeOpen) return true;
        const double p1 = RowValue(m + 2), p2 = RowInForm(m + 3, p1, f);
        return CHECKSEARCH::CheckValueInRange(m + 4, p1 + p2 - 1, std::min(p1, p2));
    }
    if (DifferenceAndSum()) {
        if (IsOpen(m + 2) || IsOpen(m + 3)) return true;
        const double d = RowValue(m + 2);
        return CHECKSEARCH::CheckValueInRange(m + 3, -d, 2 - d) &&
               CHECKSEARCH::CheckValueInRange(m + 3, d, kMaxProportion);
    }
    if (!marginInRange()) return false;
    if (alternativeOpen) return true;
    const double p1 = RowValue(m + 2), p2 = RowInForm(m + 3, p1, f);
    return CHECKSEARCH::CheckValueInRange(m + 4, p2 - p1, 2 - p1 + p2) &&
           CHECKSEARCH::CheckValueInRange(m + 4, p1 - p2, 2 + p1 - p2);
}

void PairedSetBounds(double& lo, double& hi, int variant) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int m = variant;
    const int f = st.SelSecondForm;
    const bool left = g.RejectLeftTail;
    auto pair = [&] {
        const int id = g.ParId[m + 2];
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, m + 2, g.ParMin[id], g.ParMax[id], f);
    };
    // The null difference of the paired test: beyond the alternative difference on the side
    // opposite to the rejection side, two-sided on the side of it that holds the value (the power
    // is least where they agree and grows on either side).
    if (m == 1 && IsOpen(2)) {
        CHECKSEARCH::ClipSearchLow(lo, hi, ReadInputs(m).d);
        return;
    }
    if (st.SelDiscordantForm == 0) {
        const double p1 = RowValue(m + 2), w = RowValue(m + 3), p11 = RowValue(m + 4);
        if (IsOpen(m + 2)) {
            pair();
            Raise(lo, p11);
            if (f == 0) Lower(hi, 1 - w + p11);
            if (f == 1) Lower(hi, (1 - w + p11) / 2);
            if (f == 2) Lower(hi, (1 + p11) / (1 + w));
        } else if (IsOpen(m + 3)) {
            pair();
            if (f == 0) {
                Lower(hi, kMaxProportion - p1 + p11);
                Raise(lo, p11 + 1e-5);
            } else if (f == 1) {
                Lower(hi, 1 - 2 * p1 + p11);
                lo = CHECKSEARCH::SeekAbove(0, !left) ? 0 : p11 - p1;
            } else if (f == 2) {
                Lower(hi, (1 - p1 + p11) / p1);
                lo = CHECKSEARCH::SeekAbove(1, !left) ? 1 : p11 / p1;
            }
        } else if (IsOpen(m + 4)) {
            const double p2 = RowInForm(m + 3, p1, f);
            lo = p1 + p2 - 1 + 1e-5;
            hi = std::min(p1, p2) - 1e-5;
        }
        return;
    }
    if (DifferenceAndSum()) {
        const double d = RowValue(m + 2), ps = RowValue(m + 3);
        if (IsOpen(m + 2)) {
            if (!CHECKSEARCH::SeekAbove(0, !left)) {
                lo = std::max(2e-5 - ps, ps - 1.99998);
                hi = 0;
            } else {
                lo = 0;
                hi = std::min(ps, 1.99998 - ps);
            }
        } else if (IsOpen(m + 3)) {
            lo = std::max(2e-5 - d, 2e-5 + d);
            hi = std::min(1.99998 - d, 1.99998 + d);
        }
        return;
    }
    const double p1 = RowValue(m + 2), w = RowValue(m + 3), ps = RowValue(m + 4);
    if (f == 0) {
        const double p2 = w;
        if (IsOpen(m + 2)) {
            pair();
            Raise(lo, std::max(ps - p2 + 2e-5, p2 - ps));
            Lower(hi, p2 + ps);
        } else if (IsOpen(m + 3)) {
            pair();
            Raise(lo, std::max(ps - p1 + 2e-5, p1 - ps));
            Lower(hi, ps + p1);
        } else if (IsOpen(m + 4)) {
            lo = std::max(lo, std::fabs(p1 - p2)) + 1e-5;
            Lower(hi, p1 + p2 - 2e-5);
        }
    } else if (f == 2) {
        const double r = w;
        if (IsOpen(m + 2)) {
            pair();
            if (r == 1) {
                lo = hi;
            } else if (r < 1) {
                Raise(lo, std::max((ps + 2e-5) / (1 + r), -ps / (1 - r)));
                Lower(hi, ps / (1 - r));
            } else {
                Raise(lo, std::max((ps + 2e-5) / (1 + r), ps / (1 - r)));
                Lower(hi, ps / (r - 1));
            }
        } else if (IsOpen(m + 3)) {
            pair();
            Raise(lo, std::max((ps - p1 + 2e-5) / p1, (p1 - ps) / p1));
            Lower(hi, (ps + p1) / p1);
            CHECKSEARCH::ClipSearchHigh(lo, hi, 1);
        } else if (IsOpen(m + 4)) {
            Raise(lo, std::fabs(p1 - r * p1));
            Lower(hi, p1 + r * p1 - 2e-5);
        }
    }
}

Inputs ReadInputs(int variant) {
    const int m = variant;
    const State& st = state();
    Inputs v;
    v.plan = POWEREQ::CurrentPlan();
    v.variant = m;
    v.exact = st.ChkExact == 1;
    v.secondOrder = st.ChkSecondOrder == 1;
    v.multinomial = st.ChkMultinomial == 1;
    v.contCorr = st.ChkContCorr == 1;
    v.unrestrictedML = st.ChkUnrestrictedML == 1;
    v.score = st.ChkScore == 1;
    v.d0 = m == 0 ? 0 : RowValue(2);
    if (v.plan.tails == 3) {
        v.lower = RowValue(2);
        v.upper = RowValue(3);
    }
    v.n = RowValue(PairsRow(m));
    if (DifferenceAndSum()) {
        v.ps = RowValue(m + 3);
        v.d = RowValue(m + 2);
    } else {
        const double p1 = RowValue(m + 2);
        const double p2 = RowInForm(m + 3, p1, st.SelSecondForm);
        v.ps = st.SelDiscordantForm == 0 ? DiscordantSum(p1, p2, RowValue(m + 4)) : RowValue(m + 4);
        v.d = p2 - p1;
    }
    v.ps = std::min(v.ps, kMaxProportion);
    v.p10 = (v.ps - v.d) / 2;
    v.p01 = (v.ps + v.d) / 2;
    return v;
}

double PowerResidual(const Inputs& in) {
    return in.variant == 0 ? McNemarResidual(in) : PairedResidual(in);
}

double PairedEvaluate(int variant) {
    return PowerResidual(ReadInputs(variant));
}

void SimCells(const SimModel& model, std::span<double> h0Cells, std::span<double> h1Cells) {
    double p1 = model.p1, p2 = model.p2;
    double p1H0 = 0, p2H0 = 0;
    TESTBIN::NullProportions(p1, p2, model.d0, p1H0, p2H0);
    CellProbabilities(p1H0, p2H0, model.p11, h0Cells);
    CellProbabilities(p1, p2, model.p11, h1Cells);
}

namespace {

// The margins and p11 of the rows of the variant, as a simulation draws them (the discordant sum
// as typed).
SimModel ReadSimModel(int variant) {
    const State& st = state();
    const int m = variant;
    const int f = st.SelSecondForm;
    SimModel model;
    if (st.SelDiscordantForm == 0) {
        model.p1 = RowValue(m + 2);
        model.p2 = RowInForm(m + 3, model.p1, f);
        model.p11 = RowValue(m + 4);
    } else if (DifferenceAndSum()) {
        const double d = RowValue(m + 2), ps = RowValue(m + 3);
        model.p1 = (ps - d) / 2;
        model.p2 = (d + ps) / 2;
    } else {
        model.p1 = RowValue(m + 2);
        model.p2 = RowInForm(m + 3, model.p1, f);
        const double ps = RowValue(m + 4);
        model.p11 = model.p1 - (ps - (model.p2 - model.p1)) / 2;
    }
    model.d0 = m == 0 ? 0 : RowValue(2);
    if (DIMGNRL::IsEquivalence()) {
        model.lower = RowValue(2);
        model.upper = RowValue(3);
    }
    return model;
}

}  // namespace

void PairedSimParams(std::span<double> h0Cells, std::span<double> h1Cells, double& leftLimit,
                     double& rightLimit, int variant) {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.SelDiscordantForm = std::min(DIMGNRL::ShownGroupChoice(1), 1);
    const SimModel model = ReadSimModel(variant);
    if (DIMGNRL::IsEquivalence()) {
        leftLimit = model.lower;
        rightLimit = model.upper;
    }
    SimCells(model, h0Cells, h1Cells);
}

// ---------------------------------------------------------------------------------------------
// McNemar role procedures

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    LayOutPairedGroups();
    DIMGNRL::ShowChecks({kSecondOrderBox, kMultinomialBox, kExactBox});
}

void SetParList() {
    PairedSetParList(0);
}

bool CheckInput() {
    return PairedCheckInput(0);
}

void SetBounds(double& lo, double& hi) {
    PairedSetBounds(lo, hi, 0);
}

double Evaluate() {
    return PairedEvaluate(0);
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    if (state().ChkExact != 1 || !IsOpen(PairsRow(0))) return false;
    const Inputs v = ReadInputs(0);
    const int last =
        static_cast<int>(std::floor(std::min(DIMGNRL::RowBounds(PairsRow(0)).max, kLargestPairs)));
    const int first = DIMROOT::FirstCountWithinBounds(
        last, v.plan.power, [&](int n) { return ExactTestPowers(v.plan, n, v.d, v.ps).bounds; });
    // Where no number of pairs reaches the target, the search over the row says why.
    if (first > last) return false;
    // One below, in case rounding put the bound a unit below the power.
    lo = first - 1;
    hi = last;
    offset = 0;
    scale = 1;
    return true;
}

double ExactPower(double n, double d, double ps) {
    return ExactPower(POWEREQ::CurrentPlan(), n, d, ps);
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParamsInto(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
                   double& rightLimit, int variant) {
    h0Cells.Redim(kCells, 0);
    h1Cells.Redim(kCells, 0);
    // Column 0 of the matrix is contiguous: rows 0 to 4 are the cell array.
    PairedSimParams({h0Cells.data(), kCells + 1}, {h1Cells.data(), kCells + 1}, leftLimit,
                    rightLimit, variant);
}

void SimParams(numerics::Matrix& h0Cells, numerics::Matrix& h1Cells, double& leftLimit,
               double& rightLimit) {
    SimParamsInto(h0Cells, h1Cells, leftLimit, rightLimit, 0);
}

void SimDraw(int& nInc, numerics::Matrix& cells, std::vector<int>& counts) {
    // Slots that were never filled draw nothing rather than read outside them.
    if (cells.Rows() < kCells || counts.size() <= static_cast<std::size_t>(kCells)) return;
    DrawPairs(nInc, {cells.data(), kCells + 1}, counts);
}

SimChoices AnalysisSimChoices() {
    const State& st = state();
    return {.plan = POWEREQ::CurrentPlan(),
            .exact = st.ChkExact == 1,
            .contCorr = st.ChkContCorr == 1,
            .unrestrictedML = st.ChkUnrestrictedML == 1,
            .score = st.ChkScore == 1};
}

void SimTest(std::vector<int>& counts, numerics::Matrix&, double& leftLimit, double& rightLimit,
             double& p) {
    p = counts.size() > static_cast<std::size_t>(kCells)
            ? McNemarPValue(AnalysisSimChoices(), counts, leftLimit, rightLimit)
            : 1;
}

void SimTestPaired(std::vector<int>& counts, numerics::Matrix&, double& leftLimit,
                   double& rightLimit, double& p) {
    p = counts.size() > static_cast<std::size_t>(kCells)
            ? PairedPValue(AnalysisSimChoices(), counts, RowValue(2), leftLimit, rightLimit)
            : 1;
}

void DrawPairs(int nInc, std::span<const double> cells, std::span<int> counts) {
    if (nInc <= 0) return;
    const double c1 = cells[1], c2 = c1 + cells[2], c3 = c2 + cells[3];
    for (int i = 0; i < nInc; ++i) {
        const double u = platform::Rnd();
        // Cells whose sum falls short of 1 by rounding: a uniform beyond the last sum is a pair
        // of the last cell too, so the counts always add up to the pairs drawn.
        const int k = u < c1 ? 1 : u < c2 ? 2 : u < c3 ? 3 : 4;
        ++counts[k];
    }
}

double McNemarPValue(std::span<const int> counts, double leftLimit, double rightLimit) {
    return McNemarPValue(AnalysisSimChoices(), counts, leftLimit, rightLimit);
}

double McNemarPValue(const SimChoices& choices, std::span<const int> counts, double leftLimit,
                     double rightLimit) {
    const int x01 = counts[2], x10 = counts[3];
    const int k = x01 + x10;
    if (k == 0) return 1;
    if (choices.exact)
        return POWEREQ::BinomialProb(choices.plan, k, x01, 0.5, leftLimit, rightLimit);
    return POWEREQ::NormalProb(choices.plan, (x01 - x10) / std::sqrt(static_cast<double>(k)), 0, 1,
                               leftLimit, rightLimit, 0);
}

double PairedPValue(std::span<const int> counts, double d0, double leftLimit, double rightLimit) {
    return PairedPValue(AnalysisSimChoices(), counts, d0, leftLimit, rightLimit);
}

double PairedPValue(const SimChoices& choices, std::span<const int> counts, double d0,
                    double leftLimit, double rightLimit) {
    const int x01 = counts[2], x10 = counts[3];
    const int n = counts[1] + counts[2] + counts[3] + counts[4];
    if (n == 0) return 1;
    const double q01 = static_cast<double>(x01) / n, q10 = static_cast<double>(x10) / n;
    double r10 = RestrictedMLECounts(n, x10, x01, d0);
    double r01 = r10 + d0;
    double T = r10 > 0 ? x01 - x10 : 0;
    const double m = choices.contCorr ? 1 : 0;
    double c = n * d0;
    double se;
    if (choices.unrestrictedML) {
        se = std::sqrt(n * (q01 + q10 - (q01 - q10) * (q01 - q10)));
    } else if (choices.score) {
        c = 0;
        se = 1;
        if (choices.plan.tails == 3) {
            const double TL = StandardisedScore(n, x10, x01, r10, r01, leftLimit);
            const double pL = 1 - PROBDIST::NormalCdf(TL - m);
            r10 = RestrictedMLECounts(n, x10, x01, rightLimit);
            r01 = r10 + rightLimit;
            const double TU = StandardisedScore(n, x10, x01, r10, r01, rightLimit);
            const double pU = PROBDIST::NormalCdf(TU + m);
            return std::max(pL, pU);
        }
        T = StandardisedScore(n, x10, x01, r10, r01, d0);
    } else {
        se = std::sqrt(n * (r01 + r10 - d0 * d0));
    }
    return POWEREQ::NormalProb(choices.plan, T, c, se, n * leftLimit, n * rightLimit, m);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTMCN.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMCN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMCN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMCN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMCN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMCN.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTMCN.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTMCN.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTMCN.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTMCN.SimTestPaired", &SimTestPaired);
}

}  // namespace TESTMCN
