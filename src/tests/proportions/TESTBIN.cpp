#include "tests/proportions/TESTBIN.h"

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
#include "tests/proportions/TESTCHI2.h"

namespace TESTBIN {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
// Parameter ids by layout; {value, difference, ratio} for a row in a value form.
constexpr int kH0Proportion = 35,  kH0Odds = 225;
constexpr int kH1Proportion[3] = {83, 40, 41};
constexpr int kH1Odds[3]       = {226, 227, 228};
constexpr int kSampleSize = 85;
constexpr int kH0Difference = 51;
constexpr int kProportion1 = 8,    kOdds1 = 229;
constexpr int kProportion2[3] = {69, 52, 70};
constexpr int kOdds2[3]       = {230, 231, 232};
constexpr int kSize1 = 4;
constexpr int kSize2[3] = {37, 38, 5};
constexpr int kLeftLimit = 47,     kRightLimit = 48;       // one sample, proportions
constexpr int kLeftLimitOdds = 97, kRightLimitOdds = 98;   // one sample, odds
constexpr int kLeftDifference = 71, kRightDifference = 72; // two samples

// Option groups: form of the H1 value (one sample), of proportion / odds 2 (two samples), of size 2.
constexpr int kGroupH1Proportion = 11, kGroupH1Odds = 34;
constexpr int kGroupProportion2 = 12,  kGroupOdds2 = 35;
constexpr int kGroupSize2 = 2;
// Check boxes.
constexpr int kContCorrBox = 1, kArcSineBox = 2, kExactBox = 7;
// clang-format on

constexpr double kMinProportion = 1e-5;
constexpr double kMaxProportion = 0.99999;

// The odds variant of the binomial problem: every proportion is entered as odds.
bool Odds() {
    return !DIMGLOB.IsTestAnalysis && DIMGLOB.ParVariant == 1;
}
bool OneSample() {
    return DIMGLOB.NoOfSamples == 1;
}
double Proportion(double value) {
    return Odds() ? TESTCHI2::OddsToProportion(value) : value;
}
double Variance(double p) {
    return p * (1 - p);
}
// a(p): the arc sine of the square root.
double A(double p) {
    return ArcSin(std::sqrt(p));
}
// The row of sample size 1 (one sample: the sample size) in the layout built last.
int SizeRow() {
    if (OneSample()) return IsEquivalence() ? 5 : 4;
    if (IsEquivalence()) return 6;
    return Odds() ? 4 : 5;
}

// cache: work buffers of the exact power, binomial masses of one law each, kept per thread for
// their capacity, so that a search allocates nothing once they have grown.
thread_local std::vector<double> gNullMasses, gNullMasses2, gAltMasses;

// A binomial law of n units by its masses within the span where they are not 0 (below 1e-300 a
// mass is 0): a law of many units costs what its span holds, some 80 standard deviations, not its
// units. Its sums run from 0 up (or from n down) as the masses lie.
struct Law {
    const std::vector<double>* f = nullptr;
    int n = 0;
    PROBDIST::MassSpan span;

    double Mass(int k) const { return k >= span.first && k <= span.last ? (*f)[k] : 0; }
    // P(X <= k): 0 below 0, 1 from n on.
    double Cdf(int k) const {
        if (k < 0) return 0;
        if (k >= n) return 1;
        double s = 0;
        for (int i = span.first; i <= std::min(k, span.last); ++i) s += (*f)[i];
        return s;
    }
    // The largest count c with P(X <= c) <= a: -1 where P(X = 0) exceeds a, n where no sum does.
    int LowerCount(double a) const {
        double s = 0;
        for (int c = span.first; c <= span.last; ++c) {
            s += (*f)[c];
            if (s > a) return c - 1;
        }
        return n;
    }
    // The smallest count c with P(X >= c) <= a: n + 1 where P(X = n) exceeds a, 0 where no sum
    // does.
    int UpperCount(double a) const {
        double s = 0;
        for (int c = span.last; c >= span.first; --c) {
            s += (*f)[c];
            if (s > a) return c + 1;
        }
        return 0;
    }
};

Law LawOf(std::vector<double>& workspace, int n, double p) {
    if (workspace.size() < static_cast<size_t>(n) + 1) workspace.resize(static_cast<size_t>(n) + 1);
    return {&workspace, n, PROBDIST::BinomialMassesWithin(n, p, workspace)};
}

int Trials(double n) {
    return std::max(0, DIMGNRL::RoundToInt(n));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared proportion formulas

void NullProportions(double p1, double p2, double d0, double& lo, double& hi) {
    lo = (p1 + p2 - d0) / 2;
    hi = (p1 + p2 + d0) / 2;
    if (d0 >= 0) {
        if (lo < kMinProportion) {
            lo = kMinProportion;
            hi = d0;
        }
        if (hi > kMaxProportion) {
            hi = kMaxProportion;
            lo = 1 - d0;
        }
        return;
    }
    // A negative difference puts proportion 2 below proportion 1: the mirrored moves.
    if (hi < kMinProportion) {
        hi = kMinProportion;
        lo = -d0;
    }
    if (lo > kMaxProportion) {
        lo = kMaxProportion;
        hi = 1 + d0;
    }
}

double SEDiffProportions(double n1, double n2, double p1, double p2, double d0) {
    if (d0 == 0) {
        const double pooled = (n1 * p1 + n2 * p2) / (n1 + n2);
        return std::sqrt((1 / n1 + 1 / n2) * Variance(pooled));
    }
    return std::sqrt(Variance(p1) / n1 + Variance(p2) / n2);
}

void KeepSideOfSwap(double& lo, double& hi, double value, double d) {
    const double middle = (1 - d) / 2;
    if (value > middle)
        lo = std::max(lo, middle);
    else
        hi = std::min(hi, middle);
}

double ArcSin(double x) {
    if (std::fabs(x) < 1) return std::atan(x / std::sqrt(1 - x * x));
    return std::sqrt(x) * DIMGNRL::kPi / 2;
}

int LowerCriticalCount(double n, double p0, double a) {
    return LawOf(gNullMasses, Trials(n), p0).LowerCount(a);
}

int UpperCriticalCount(double n, double p0, double a) {
    return LawOf(gNullMasses, Trials(n), p0).UpperCount(a);
}

namespace {

bool Sized(double n) {
    return n >= 0 && n <= kLargestExact;
}

// The exact power itself; 0 for tails other than 1 to 3.
double ExactPower(double n, double pA, double pB, double p1, double alpha, int tails,
                  bool rejectLeft) {
    const int m = Trials(n);
    const Law f0 = LawOf(gNullMasses, m, pA), f1 = LawOf(gAltMasses, m, p1);
    switch (tails) {
        case 1:
            return rejectLeft ? f1.Cdf(f0.LowerCount(alpha)) : 1 - f1.Cdf(f0.UpperCount(alpha) - 1);
        case 2:
            return f1.Cdf(f0.LowerCount(alpha / 2)) + 1 - f1.Cdf(f0.UpperCount(alpha / 2) - 1);
        case 3: {
            // X >= cU rejects p <= pA, X <= cL rejects p >= pB; limits so close that no count
            // does both give a negative power, left as it is.
            const int cU = f0.UpperCount(alpha);
            const int cL = LawOf(gNullMasses2, m, pB).LowerCount(alpha);
            return f1.Cdf(cL) - f1.Cdf(cU - 1);
        }
        default:
            return 0;
    }
}

// The power at the law f1 of the randomised most powerful test of level a against the null law
// f0 that rejects in the lower tail (or the upper): the tail within the level, and the next count
// with the probability that fills the tail to a. No test of that level has more power, and it
// does not fall as the units grow (a larger sample may ignore what it adds).
double RandomizedLower(const Law& f0, const Law& f1, double a) {
    const int c = f0.LowerCount(a);
    if (c >= f0.n) return 1;
    const double rest = std::max(0.0, a - f0.Cdf(c));
    return f1.Cdf(c) + rest / f0.Mass(c + 1) * f1.Mass(c + 1);
}
double RandomizedUpper(const Law& f0, const Law& f1, double a) {
    const int c = f0.UpperCount(a);
    if (c <= 0) return 1;
    const double rest = std::max(0.0, a - (1 - f0.Cdf(c - 1)));
    return 1 - f1.Cdf(c - 1) + rest / f0.Mass(c - 1) * f1.Mass(c - 1);
}

// Bounds of the exact power of n units (DIMROOT::CountBounds): of a one-sided test on the side of
// the effect the randomised test's power, of a tail on the other side its level (it rejects no
// more often there), of a two-sided test the randomised tests' powers of both tails at half the
// level (the other tail's falls as n grows: the most powerful test of its level rejects least on
// the null side of its tail, and ignoring the last unit is a test of that level), of two
// one-sided tests the less of their randomised powers.
DIMROOT::CountBounds ExactPowerBounds(const POWEREQ::Plan& plan, int n, double pA, double pB,
                                      double p1) {
    const double a = plan.alpha;
    const Law f0 = LawOf(gNullMasses, n, pA), f1 = LawOf(gAltMasses, n, p1);
    switch (plan.tails) {
        case 1:
            if (plan.rejectLeft) return {p1 < pA ? RandomizedLower(f0, f1, a) : a, 0};
            return {p1 > pA ? RandomizedUpper(f0, f1, a) : a, 0};
        case 2: {
            if (p1 == pA) return {a / 2, a / 2};
            const double lower = RandomizedLower(f0, f1, a / 2);
            const double upper = RandomizedUpper(f0, f1, a / 2);
            return p1 < pA ? DIMROOT::CountBounds{lower, upper}
                           : DIMROOT::CountBounds{upper, lower};
        }
        case 3:
            if (!(p1 > pA && p1 < pB)) return {a, 0};
            return {std::min(RandomizedUpper(f0, f1, a),
                             RandomizedLower(LawOf(gNullMasses2, n, pB), f1, a)),
                    0};
        default:
            return {1, 0};
    }
}

}  // namespace

double ExactPowerResidual(const POWEREQ::Plan& plan, double n, double pA, double pB, double p1) {
    if (plan.tails < 1 || plan.tails > 3) return 0;
    if (!Sized(n)) return DIMGNRL::kNoSolution;
    return ExactPower(n, pA, pB, p1, plan.alpha, plan.tails, plan.rejectLeft) - plan.power;
}

bool ExactSizeRange(const POWEREQ::Plan& plan, double pA, double pB, double p1, double& lo,
                    double& hi) {
    const int last = static_cast<int>(std::floor(std::min(hi, kLargestExact)));
    const int first = DIMROOT::FirstCountWithinBounds(
        last, plan.power, [&](int n) { return ExactPowerBounds(plan, n, pA, pB, p1); });
    if (first > last) return false;
    // One below, in case rounding put the bound a unit below the power.
    lo = first - 1;
    hi = last;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DimGlob& g = DIMGLOB;
    const bool two = g.NoOfSamples == 2;
    // Two odds have no equivalence test. First, so that what follows sees the tails chosen.
    if (two && Odds()) DIMGNRL::DisableTwoOneSided();
    const bool equivalence = IsEquivalence();
    if (!two) {
        DIMGNRL::ShowChecks({kContCorrBox, kArcSineBox, kExactBox});
    } else if (equivalence) {
        DIMGNRL::ShowChecks({kContCorrBox});
    } else {
        DIMGNRL::ShowChecks({kContCorrBox, kArcSineBox});
    }
    if (!(two && equivalence)) DIMGNRL::EnableCheck(1, true);

    if (equivalence) {
        if (two) DIMGNRL::ShowOptionGroups({kGroupProportion2, kGroupSize2});
    } else if (!two) {
        DIMGNRL::ShowOptionGroups({Odds() ? kGroupH1Odds : kGroupH1Proportion});
    } else {
        DIMGNRL::ShowOptionGroups({Odds() ? kGroupOdds2 : kGroupProportion2, kGroupSize2});
    }
    if (g.IsGroupSeq) g.NoOfChecks = 0;
}

void UpdateOptions() {
    const DimGlob& g = DIMGLOB;
    const bool arcSineTwoSamples =
        g.NoOfChecks >= 2 && DIMGNRL::CheckTickedOnPanel(1) && g.NoOfSamples == 2;
    const bool estimate = !g.IsTestAnalysis && g.ProcedureKind >= 1;
    DIMGNRL::EnableTailOption(2, !(arcSineTwoSamples || estimate));
}

namespace {

// The choices of the panel as stored: the forms and the shown boxes (none in a group-sequential
// design, which lists no boxes).
void CopyChoices() {
    State& st = state();
    st.SelH1Form = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    st.ChkArcSine = DIMGNRL::ShownCheckState(1);
    st.ChkExact = OneSample() ? DIMGNRL::ShownCheckState(2) : 0;
}

}  // namespace

void SetParList() {
    DimGlob& g = DIMGLOB;
    CopyChoices();
    if (!OneSample()) g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);

    std::vector<int> ids = {0, 1};
    auto add = [&](int id) { ids.push_back(id); };
    const int f = state().SelH1Form;
    if (OneSample()) {
        if (IsEquivalence()) {
            add(Odds() ? kLeftLimitOdds : kLeftLimit);
            add(Odds() ? kRightLimitOdds : kRightLimit);
            add(Odds() ? kH1Odds[0] : kH1Proportion[0]);
        } else {
            add(Odds() ? kH0Odds : kH0Proportion);
            add(Odds() ? kH1Odds[f] : kH1Proportion[f]);
        }
        add(kSampleSize);
    } else {
        if (IsEquivalence()) {
            add(kLeftDifference);
            add(kRightDifference);
            add(kProportion1);
            add(kProportion2[f]);
        } else if (Odds()) {
            add(kOdds1);
            add(kOdds2[f]);
        } else {
            add(kH0Difference);
            add(kProportion1);
            add(kProportion2[f]);
        }
        add(kSize1);
        add(kSize2[g.SampleSize2Form]);
    }
    DIMGNRL::ListRows(ids);
    // The arc sine tests equal proportions only (CheckInput): its H0 difference is 0, no axis of a
    // Table.
    if (!OneSample() && !IsEquivalence() && !Odds()) {
        const bool arcSine = state().ChkArcSine == 1;
        if (arcSine) DIMGNRL::HoldValueAt(kH0Difference, 0);
        DIMGNRL::LimitTableRange(kH0Difference, arcSine ? 0 : g.ParMin[kH0Difference],
                                 arcSine ? 0 : g.ParMax[kH0Difference]);
    }
}

// ---------------------------------------------------------------------------------------------
// Input checks and search intervals

bool CheckInput() {
    const State& st = state();
    using CHECKSEARCH::CheckParRangeOfBase;
    const DimGlob& g = DIMGLOB;
    if (IsEquivalence()) {
        if (!OneSample() && (!CheckParRangeOfBase(4, 5, st.SelH1Form) ||
                             !CheckParRangeOfBase(6, 7, g.SampleSize2Form)))
            return false;
        return CHECKSEARCH::CheckParLimitsPrev(3);
    }
    if (OneSample()) return CheckParRangeOfBase(2, 3, st.SelH1Form);
    if (Odds())
        return CheckParRangeOfBase(2, 3, st.SelH1Form) &&
               CheckParRangeOfBase(4, 5, g.SampleSize2Form);
    // The arc sine tests equal proportions only.
    if (st.ChkArcSine == 1 && !CHECKSEARCH::CheckValueInRange(2, 0, 0)) return false;
    return CheckParRangeOfBase(3, 4, st.SelH1Form) && CheckParRangeOfBase(5, 6, g.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    auto sizes = [&](int size) {
        if (open == size) CHECKSEARCH::SearchLowForMinSize(size + 1, lo, hi);
        if (open == size + 1) CHECKSEARCH::SearchLowForSizeLink(size, lo, hi);
    };
    if (IsEquivalence()) {
        const double mid = (RowValue(2) + RowValue(3)) / 2;
        if (OneSample()) {
            if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, mid);
        } else {
            if (open == 4 || open == 5) {
                const int id = g.ParId[4];
                CHECKSEARCH::SearchBoundsTriple(lo, hi, mid, 3, g.ParMin[id], g.ParMax[id],
                                                st.SelH1Form);
            }
            if (open == 4 && st.SelH1Form == 1) KeepSideOfSwap(lo, hi, RowValue(4), RowValue(5));
            sizes(6);
        }
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        return;
    }
    if (OneSample() || Odds()) {
        if (open == 2 || open == 3) {
            const int id = g.ParId[2];
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id], st.SelH1Form);
        }
        // One H0 proportion with the H1 one a difference d from it: the variances are largest
        // about H0 = (1 - d) / 2, where the power has its valley, and a power is reached at a
        // proportion and at its image across it.
        if (open == 2 && st.SelH1Form == 1 && OneSample() && !Odds())
            CHECKSEARCH::ClipToSideOfValley(lo, hi);
        // Two samples' odds only: one sample has a single size, and row 5 is none of its rows.
        if (Odds() && !OneSample()) sizes(4);
        return;
    }
    if (open >= 2 && open <= 4) {
        const int id = g.ParId[3];
        CHECKSEARCH::SearchBoundsTriple(lo, hi, RowValue(2), 2, g.ParMin[id], g.ParMax[id],
                                        st.SelH1Form);
        // The arc sine tests equal proportions only.
        if (open == 2 && st.ChkArcSine == 1) {
            lo = 0;
            hi = 1e-5;
        }
        if (open == 3 && st.SelH1Form == 1) KeepSideOfSwap(lo, hi, RowValue(3), RowValue(4));
        // A null difference of 0 pools the groups' variance, which no other difference does.
        if (open == 2 && RowValue(2) == 0) CHECKSEARCH::PinWhereValueGivesTarget(lo, hi);
    }
    sizes(5);
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!OneSample() || st.ChkExact != 1 || st.ChkArcSine == 1 || g.IsGroupSeq) return false;
    if (g.CalcParPos != SizeRow()) return false;
    const Inputs in = ReadInputs();
    const bool equivalence = in.plan.tails == 3;
    hi = DIMGNRL::RowBounds(g.CalcParPos).max;
    offset = 0;
    scale = 1;
    // Where no size reaches the target, the search over the row says why.
    return ExactSizeRange(in.plan, equivalence ? in.lower : in.h0, in.upper, in.p1, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

Inputs ReadInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.oneSample = OneSample();
    const bool equivalence = in.plan.tails == 3;
    in.contCorr = st.ChkContCorr == 1;
    in.arcSine = st.ChkArcSine == 1;
    in.exact = in.oneSample && st.ChkExact == 1;
    const int size = SizeRow();
    in.n1 = RowValue(size);
    if (!in.oneSample) in.n2 = RowInForm(size + 1, in.n1, g.SampleSize2Form);
    const int form = st.SelH1Form;
    if (in.oneSample) {
        if (equivalence) {
            in.lower = Proportion(RowValue(2));
            in.upper = Proportion(RowValue(3));
            in.p1 = Proportion(RowValue(4));
        } else {
            in.h0 = Proportion(RowValue(2));
            in.p1 = Proportion(RowInForm(3, RowValue(2), form));
        }
    } else if (equivalence) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
        in.p1 = RowValue(4);
        in.p2 = RowInForm(5, in.p1, form);
    } else if (Odds()) {
        in.p1 = Proportion(RowValue(2));
        in.p2 = Proportion(RowInForm(3, RowValue(2), form));
    } else {
        in.h0 = RowValue(2);
        in.p1 = RowValue(3);
        in.p2 = RowInForm(4, in.p1, form);
    }
    return in;
}

double PowerResidual(const Inputs& in) {
    const POWEREQ::Plan& plan = in.plan;
    const bool equivalence = plan.tails == 3;
    if (in.arcSine) return ArcSinePowerResidual(in);
    if (in.oneSample) {
        const double n = in.n1;
        const bool exact = in.exact;
        const double m = in.contCorr ? 1 / (2 * n) : 0;
        const double s = std::sqrt(Variance(in.p1) / n);
        if (equivalence) {
            if (exact) return ExactPowerResidual(plan, n, in.lower, in.upper, in.p1);
            return POWEREQ::PowerResidualNormal(plan, {.s = s,
                                                       .dL = in.p1 - in.lower,
                                                       .dU = in.upper - in.p1,
                                                       .bL = std::sqrt(Variance(in.lower) / n),
                                                       .bU = std::sqrt(Variance(in.upper) / n),
                                                       .m = m});
        }
        if (exact) return ExactPowerResidual(plan, n, in.h0, 0, in.p1);
        return POWEREQ::PowerResidualNormal(
            plan, {.d = in.p1 - in.h0, .b = std::sqrt(Variance(in.h0) / n), .s = s, .m = m});
    }
    const double n1 = in.n1, n2 = in.n2, p1 = in.p1, p2 = in.p2;
    const double m = in.contCorr ? (1 / n2 + 1 / n1) / 2 : 0;
    const double s = std::sqrt(Variance(p1) / n1 + Variance(p2) / n2);
    const double D = p2 - p1;
    if (equivalence) {
        return POWEREQ::PowerResidualNormal(plan,
                                            {.s = s,
                                             .dL = D - in.lower,
                                             .dU = in.upper - D,
                                             .bL = SEDiffProportions(n1, n2, p1, p2, in.lower),
                                             .bU = SEDiffProportions(n1, n2, p1, p2, in.upper),
                                             .m = m});
    }
    return POWEREQ::PowerResidualNormal(
        plan, {.d = D - in.h0, .b = SEDiffProportions(n1, n2, p1, p2, in.h0), .s = s, .m = m});
}

double ArcSinePowerResidual(const Inputs& in) {
    const POWEREQ::Plan& plan = in.plan;
    const bool equivalence = plan.tails == 3;
    if (in.oneSample) {
        const double s = 1 / (2 * std::sqrt(in.n1));
        if (equivalence)
            return POWEREQ::PowerResidualNormal(plan, {.s = s,
                                                       .dL = A(in.p1) - A(in.lower),
                                                       .dU = A(in.upper) - A(in.p1),
                                                       .bL = s,
                                                       .bU = s});
        return POWEREQ::PowerResidualNormal(plan, {.d = A(in.p1) - A(in.h0), .b = s, .s = s});
    }
    const double s = std::sqrt(1 / in.n1 + 1 / in.n2) / 2;
    const double Da = A(in.p2) - A(in.p1);
    // The limits stay on the proportion scale, as entered.
    if (equivalence)
        return POWEREQ::PowerResidualNormal(
            plan, {.s = s, .dL = Da - in.lower, .dU = in.upper - Da, .bL = s, .bU = s});
    return POWEREQ::PowerResidualNormal(plan, {.d = Da - in.h0, .b = s, .s = s});
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

double EvaluateArcSine() {
    return ArcSinePowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

SimChoices AnalysisSimChoices() {
    const State& st = state();
    return {DIMGLOB.NoOfSamples, st.ChkContCorr, st.ChkArcSine, st.ChkExact};
}

Hypotheses HypothesisProportions(const Inputs& in) {
    Hypotheses h;
    h.p1H1 = in.p1;
    h.p2H1 = in.p2;
    h.lower = in.lower;
    h.upper = in.upper;
    const bool equivalence = in.plan.tails == 3;
    if (in.oneSample) {
        h.p1H0 = equivalence ? in.lower : in.h0;
    } else {
        NullProportions(in.p1, in.p2, equivalence ? in.lower : in.h0, h.p1H0, h.p2H0);
    }
    return h;
}

void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1, double& lower,
               double& upper) {
    // The simulation is judged by the choices it is started with, the exact box included.
    CopyChoices();
    const Inputs in = ReadInputs();
    const Hypotheses h = HypothesisProportions(in);
    // The values a layout does not have are left as they were.
    p1H0 = h.p1H0;
    p1H1 = h.p1H1;
    if (!in.oneSample) {
        p2H0 = h.p2H0;
        p2H1 = h.p2H1;
    }
    if (in.plan.tails == 3) {
        lower = h.lower;
        upper = h.upper;
    }
}

double Successes(int n, double p) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += platform::Rnd() < p;
    return count;
}

namespace {

bool Degenerate(int n1, int n2, double s1, double s2) {
    return n1 == 0 || n2 == 0 || (s1 == 0 && s2 == 0) || (s1 == n1 && s2 == n2) ||
           (s1 == n1 && s2 == 0) || (s1 == 0 && s2 == n2);
}

}  // namespace

void DrawSuccesses(int samples, int n1, int n2, double pA, double pB, double& s1, double& s2) {
    if (n1 > 0) s1 += Successes(n1, pA);
    if (samples == 2 && n2 >= 1) s2 += Successes(n2, pB);
}

void SimDraw(int& n1, int& n2, double& pA, double& pB, double& s1, double& s2) {
    DrawSuccesses(DIMGLOB.NoOfSamples, n1, n2, pA, pB, s1, s2);
}

double SimPValue(const POWEREQ::Plan& plan, const SimChoices& choices, int n1, int n2, double s1,
                 double s2, double a, double b, double c, double d) {
    if (choices.samples == 2) {
        if (Degenerate(n1, n2, s1, s2)) return 1;
        const double q1 = s1 / n1, q2 = s2 / n2;
        const double null = b - a;
        if (choices.arcSine == 1) {
            const double se = std::sqrt(1.0 / n1 + 1.0 / n2) / 2;
            return POWEREQ::NormalProb(plan, A(q2) - A(q1), A(b) - A(a), se, c, d, 0);
        }
        const double m = choices.contCorr == 1 ? (1.0 / n2 + 1.0 / n1) / 2 : 0;
        double se = std::sqrt(Variance(q1) / n1 + Variance(q2) / n2);
        if (null == 0 && plan.tails < 3) {
            const double pooled = (s1 + s2) / (n1 + n2);
            se = std::sqrt((1.0 / n2 + 1.0 / n1) * Variance(pooled));
        }
        return POWEREQ::NormalProb(plan, q2 - q1, null, se, c, d, m);
    }
    if (n1 == 0) return 1;
    const double q = s1 / n1;
    if (choices.arcSine == 1)
        return POWEREQ::NormalProb(plan, A(q), A(a), 1 / (2 * std::sqrt(n1)), A(c), A(d), 0);
    if (choices.exact == 1)
        return POWEREQ::BinomialProb(plan, n1, DIMGNRL::RoundToInt(s1), a, c, d);
    const double m = choices.contCorr == 1 ? 1.0 / (2 * n1) : 0;
    if (plan.tails == 3)
        return POWEREQ::NormalTwoTailMax(q, c, d, std::sqrt(Variance(c) / n1),
                                         std::sqrt(Variance(d) / n1), m);
    return POWEREQ::NormalProb(plan, q, a, std::sqrt(Variance(a) / n1), c, d, m);
}

void SimTest(int& n1, int& n2, double& s1, double& s2, double& a, double& b, double& c, double& d,
             double& p) {
    p = SimPValue(POWEREQ::CurrentPlan(), AnalysisSimChoices(), n1, n2, s1, s2, a, b, c, d);
}

// ---------------------------------------------------------------------------------------------
// Distribution Graph

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;
    constexpr double kLargestDrawn = 30;
    const Inputs in = ReadInputs();
    const Hypotheses h = HypothesisProportions(in);
    const double n1 = in.n1, n2 = in.oneSample ? 0 : in.n2;
    if (n1 > kLargestDrawn || n2 > kLargestDrawn) return false;
    const int m1 = Trials(n1), m2 = Trials(n2);
    if (g.DistrGraphCode.size() < 3) g.DistrGraphCode.resize(3);
    g.DistrGraphPar1.resize(std::max<std::size_t>(g.DistrGraphPar1.size(), 3));
    g.DistrGraphPar2.resize(std::max<std::size_t>(g.DistrGraphPar2.size(), 3));
    // One sample: H0 and H1 of the one count; two samples: the H1 counts of each sample.
    const double first = OneSample() ? h.p1H0 : h.p1H1;
    const double second = OneSample() ? h.p1H1 : h.p2H1;
    const int size2 = OneSample() ? m1 : m2;
    g.DistrMassTable.Redim(2, std::max(m1, size2) + 1);
    for (int x = 0; x <= m1; ++x) g.DistrMassTable(1, x) = PROBDIST::BinomialPmf(m1, x, first);
    for (int x = 0; x <= size2; ++x)
        g.DistrMassTable(2, x) = PROBDIST::BinomialPmf(size2, x, second);
    g.DistrGraphPar1[1] = m1;
    g.DistrGraphPar2[1] = first;
    g.DistrGraphPar1[2] = size2;
    g.DistrGraphPar2[2] = second;
    return true;
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTBIN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTBIN.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTBIN.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTBIN.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTBIN.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTBIN.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTBIN.DistrParams", &DistrParams);
}

}  // namespace TESTBIN
