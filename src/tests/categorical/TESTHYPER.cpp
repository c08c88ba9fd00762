#include "tests/categorical/TESTHYPER.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "platform/Random.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTHYPER {

namespace {

// clang-format off
constexpr int kContCorrBox = 1, kExactBox = 7;
constexpr int kOneSampleForms = 11, kTwoSampleForms = 12, kSize2Forms = 2, kPopulation2Forms = 25;
constexpr int kProportion0 = 35;
constexpr int kProportion1Forms[3] = {83, 40, 41};
constexpr int kSize = 85, kPopulation = 31;
constexpr int kLeftLimit = 47, kRightLimit = 48, kLeftDiff = 71, kRightDiff = 72;
constexpr int kNullDiff = 51, kProportion1 = 8;
constexpr int kProportion2Forms[3] = {69, 52, 70};
constexpr int kSize1 = 4;
constexpr int kSize2Ids[3] = {37, 38, 5};
constexpr int kPopulation1 = 196;
constexpr int kPopulation2Ids[3] = {197, 198, 199};
// clang-format on
constexpr double kExactLimit = 1000;
constexpr double kEpsilon = 0.00001;
constexpr int kLargestGraphSample = 30;
// The populations a simulation draws from are counted in 16 bits.
constexpr double kLargestPopulation = 32767;

// The probabilities of 0..n successes in a sample of n out of N whose successes number N p (rounded
// half to even): the mode from log-gamma, the other counts by the ratios of neighbouring terms, so
// one distribution costs O(n) rather than a product of coefficients per count. Each slot keeps its
// last distribution with N, n and p (no allocation inside a search) and forms it again only when
// one of them changes: both tails of a two-sided test, and every replicate of a stage, ask for the
// same one.
const std::vector<double>& Masses(int N, int n, double p, int slot) {
    struct Kept {
        std::vector<double> f;
        int N = -1, n = -1;
        double p = -1;
    };
    thread_local Kept kept[4];  // cache: per thread, the last distribution of each slot
    Kept& k = kept[slot];
    std::vector<double>& f = k.f;
    if (!f.empty() && k.N == N && k.n == n && k.p == p) return f;
    k.N = N;
    k.n = n;
    k.p = p;
    f.assign(static_cast<size_t>(std::max(n, 0) + 1), 0.0);
    const int K = DIMGNRL::RoundToInt(N * p);
    const int lo = std::max(0, n - (N - K)), hi = std::min(n, K);
    if (n < 0 || N < n || lo > hi) return f;
    const int mode =
        std::clamp(static_cast<int>(std::floor((n + 1.0) * (K + 1.0) / (N + 2.0))), lo, hi);
    auto logChoose = [](int a, int b) {
        return std::lgamma(a + 1.0) - std::lgamma(b + 1.0) - std::lgamma(a - b + 1.0);
    };
    f[static_cast<size_t>(mode)] =
        std::exp(logChoose(K, mode) + logChoose(N - K, n - mode) - logChoose(N, n));
    for (int k = mode; k < hi; ++k)
        f[static_cast<size_t>(k + 1)] =
            f[static_cast<size_t>(k)] * (K - k) * (n - k) / ((k + 1.0) * (N - K - n + k + 1.0));
    for (int k = mode; k > lo; --k)
        f[static_cast<size_t>(k - 1)] =
            f[static_cast<size_t>(k)] * k * (N - K - n + k) / ((K - k + 1.0) * (n - k + 1.0));
    return f;
}

// P(X <= c) from the masses.
double Cdf(const std::vector<double>& f, int c) {
    if (c < 0) return 0;
    double sum = 0;
    const int last = std::min(c, static_cast<int>(f.size()) - 1);
    for (int k = 0; k <= last; ++k) sum += f[static_cast<size_t>(k)];
    return std::min(sum, 1.0);
}

bool OneSample() {
    return DIMGLOB.NoOfSamples == 1;
}

double Factor(double N, double n) {
    return (N - n) / (N - 1);
}

// The rows of one sample: the H0 proportion or the left limit, the right limit (equivalence, else
// 0), the H1 proportion, and the rows of the sample and of the population.
struct OneSampleRows {
    double L, U, p1;
    int sizeRow, populationRow;
};

OneSampleRows ReadOneSample() {
    using DIMGNRL::RowValue;
    const bool equivalence = DIMGNRL::IsEquivalence();
    const int r = equivalence ? 3 : 2;  // rows r + 1 .. : (p1,) n, N
    const double L = RowValue(2);
    return {L, equivalence ? RowValue(3) : 0,
            equivalence ? RowValue(4) : DIMGNRL::RowInForm(3, L, state().SelPropForm), r + 2,
            r + 3};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Exact test

int LowerCriticalCount(double N, double n, double p, double a) {
    const int nn = DIMGNRL::RoundToInt(n);
    const std::vector<double>& f = Masses(DIMGNRL::RoundToInt(N), nn, p, 0);
    double S = 0;
    for (int k = 0; k <= nn; ++k) {
        S += f[static_cast<size_t>(k)];
        if (S > a) return k - 1;
    }
    return nn;
}

int UpperCriticalCount(double N, double n, double p, double a) {
    const int nn = DIMGNRL::RoundToInt(n);
    const std::vector<double>& f = Masses(DIMGNRL::RoundToInt(N), nn, p, 0);
    double S = 0;
    for (int k = nn; k >= 0; --k) {
        S += f[static_cast<size_t>(k)];
        if (S > a) return k + 1;
    }
    return 0;
}

double ExactPowerResidual(const POWEREQ::Plan& plan, double N, double n, double pA, double pB,
                          double p1) {
    const double alpha = plan.alpha;
    const std::vector<double>& h1 = Masses(DIMGNRL::RoundToInt(N), DIMGNRL::RoundToInt(n), p1, 1);
    auto F = [&](int c) { return Cdf(h1, c); };
    double power = 0;
    switch (plan.tails) {
        case 1:
            if (plan.rejectLeft)
                power = F(LowerCriticalCount(N, n, pA, alpha));
            else
                power = 1 - F(UpperCriticalCount(N, n, pA, alpha) - 1);
            break;
        case 2:
            power = F(LowerCriticalCount(N, n, pA, alpha / 2)) + 1 -
                    F(UpperCriticalCount(N, n, pA, alpha / 2) - 1);
            break;
        case 3:
            // The counts from the smallest that rejects p <= L to the largest that rejects p >= U.
            power =
                F(LowerCriticalCount(N, n, pB, alpha)) - F(UpperCriticalCount(N, n, pA, alpha) - 1);
            break;
        default:
            return 0;
    }
    return power - plan.power;
}

double ExactPowerResidual(double N, double n, double pA, double pB, double p1) {
    return ExactPowerResidual(POWEREQ::CurrentPlan(), N, n, pA, pB, p1);
}

double ExactPValue(const POWEREQ::Plan& plan, double N, double n, double x, double q, double L,
                   double U) {
    const int NN = DIMGNRL::RoundToInt(N), nn = DIMGNRL::RoundToInt(n), k = DIMGNRL::RoundToInt(x);
    if (nn == 0) return 1;
    auto F = [&](int c, double p) { return PROBDIST::HypergeomCdf(NN, nn, c, p); };
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? F(k, q) : 1 - F(k - 1, q);
        case 2:
            return 2 * std::min(F(k, q), 1 - F(k, q) + PROBDIST::HypergeomPmf(NN, nn, k, q));
        case 3:
            return std::max(1 - F(k - 1, L), F(k, U));
        default:
            return 1;
    }
}

double ExactPValue(double N, double n, double x, double q, double L, double U) {
    return ExactPValue(POWEREQ::CurrentPlan(), N, n, x, q, L, U);
}

double ExactSampleSize(const POWEREQ::Plan& plan, double N, double pA, double pB, double p1) {
    for (int n = 3; n <= DIMGNRL::RoundToInt(N) - 1; ++n)
        if (ExactPowerResidual(plan, N, n, pA, pB, p1) >= 0) return n;
    return DIMGNRL::kNoSolution;
}

double ExactSampleSize(double N, double pA, double pB, double p1) {
    return ExactSampleSize(POWEREQ::CurrentPlan(), N, pA, pB, p1);
}

double ExactPopulationSize(const POWEREQ::Plan& plan, double n, double pA, double pB, double p1) {
    const int first = DIMGNRL::RoundToInt(n) + 1;
    for (int N = first; N <= kExactLimit; ++N)
        if (ExactPowerResidual(plan, N, n, pA, pB, p1) < 0)
            return N == first ? DIMGNRL::kNoSolution : N - 1;
    return kExactLimit;
}

double ExactPopulationSize(double n, double pA, double pB, double p1) {
    return ExactPopulationSize(POWEREQ::CurrentPlan(), n, pA, pB, p1);
}

double SEDiffFinite(double N1, double N2, double n1, double n2, double p1, double p2, double d0) {
    const double f1 = Factor(N1, n1), f2 = Factor(N2, n2);
    if (d0 == 0) {
        const double pbar = (n1 * p1 + n2 * p2) / (n1 + n2);
        return std::sqrt((f1 / n1 + f2 / n2) * pbar * (1 - pbar));
    }
    return std::sqrt(f1 * p1 * (1 - p1) / n1 + f2 * p2 * (1 - p2) / n2);
}

bool CheckExactLimit(int row) {
    if (row == DIMGLOB.CalcParPos || state().ChkExact != 1 || DIMGNRL::RowValue(row) <= kExactLimit)
        return true;
    platform::MsgBox("Exact Calculation Chosen. Population Size Must Be <= 1000.",
                     platform::vbExclamation, "");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Role procedures

void Setup() {
    if (OneSample()) {
        DIMGNRL::ShowChecks({kContCorrBox, kExactBox});
        if (DIMGNRL::IsEquivalence())
            DIMGNRL::ShowOptionGroups({});
        else
            DIMGNRL::ShowOptionGroups({kOneSampleForms});
        return;
    }
    DIMGNRL::ShowChecks({kContCorrBox});
    DIMGNRL::ShowOptionGroups({kTwoSampleForms, kSize2Forms, kPopulation2Forms});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SelPropForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (OneSample()) {
        st.ChkExact = DIMGNRL::ShownCheckState(1);
        if (equivalence)
            DIMGNRL::ListRows(
                {0, 1, kLeftLimit, kRightLimit, kProportion1Forms[0], kSize, kPopulation});
        else
            DIMGNRL::ListRows(
                {0, 1, kProportion0, kProportion1Forms[st.SelPropForm], kSize, kPopulation});
        return;
    }
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    st.SelPopSizeForm = DIMGNRL::ShownGroupChoice(2);
    std::vector<int> ids = {0, 1};
    if (equivalence)
        ids.insert(ids.end(), {kLeftDiff, kRightDiff});
    else
        ids.push_back(kNullDiff);
    ids.insert(ids.end(),
               {kProportion1, kProportion2Forms[st.SelPropForm], kSize1,
                kSize2Ids[g.SampleSize2Form], kPopulation1, kPopulation2Ids[st.SelPopSizeForm]});
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    const State& st = state();
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (OneSample() && !equivalence) {
        if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, st.SelPropForm)) return false;
        return CHECKSEARCH::CheckParLimits(4, 5) && CheckExactLimit(5);
    }
    if (OneSample())
        return CHECKSEARCH::CheckParLimits(5, 6) && CheckExactLimit(6) &&
               CHECKSEARCH::CheckParLimitsPrev(3);
    const int r = equivalence ? 4 : 3;
    if (!CHECKSEARCH::CheckParRangeOfBase(r, r + 1, st.SelPropForm)) return false;
    const bool partners = CHECKSEARCH::CheckParAndPartners(r + 2, st.SelPopSizeForm);
    if (!equivalence) return partners;
    const bool limits = CHECKSEARCH::CheckParLimitsPrev(3);
    return partners && limits;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    using DIMGNRL::RowValue;
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (OneSample() && !equivalence) {
        if (open == 2 || open == 3) {
            CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.SelPropForm);
        }
        // The H0 proportion with the H1 one a difference d from it: the variances are largest
        // about H0 = (1 - d) / 2, where the power has its valley, and a power is reached at a
        // proportion and at its image across it.
        if (open == 2 && st.SelPropForm == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
        if (open == 4) hi = RowValue(5) - kEpsilon;
        if (open == 5) {
            lo = RowValue(4) + kEpsilon;
            // The exact search of a population ends where the exact calculation does.
            if (st.ChkExact == 1) hi = kExactLimit;
        }
        return;
    }
    if (OneSample()) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
        if (open == 5) hi = RowValue(6) - kEpsilon;
        if (open == 6) lo = RowValue(5) + kEpsilon;
    } else if (!equivalence) {
        if (open >= 2 && open <= 4) {
            CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, RowValue(2), 2, st.SelPropForm);
        }
        // Proportion 1 and its image across the largest variance give one power.
        if (open == 3 && st.SelPropForm == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
        if (open >= 5 && open <= 8) CHECKSEARCH::SearchBoundsFinite(5, lo, hi, st.SelPopSizeForm);
        return;
    } else {
        if (open == 4 || open == 5) {
            CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, (RowValue(2) + RowValue(3)) / 2, 3,
                                                  st.SelPropForm);
        }
        if (open == 4 && st.SelPropForm == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
        if (open >= 6 && open <= 9) CHECKSEARCH::SearchBoundsFinite(6, lo, hi, st.SelPopSizeForm);
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

POWEREQ::NormalStatistic OneSampleStatistic(const OneSampleDesign& d) {
    const double f = Factor(d.N, d.n);
    POWEREQ::NormalStatistic z;
    z.m = d.continuity ? 1 / (2 * d.n) : 0;
    z.s = std::sqrt(d.p1 * (1 - d.p1) * f / d.n);
    const double bL = std::sqrt(d.L * (1 - d.L) * f / d.n);
    if (!d.equivalence) {
        z.d = d.p1 - d.L;
        z.b = bL;
        return z;
    }
    z.dL = d.p1 - d.L;
    z.dU = d.U - d.p1;
    z.bL = bL;
    z.bU = std::sqrt(d.U * (1 - d.U) * f / d.n);
    return z;
}

POWEREQ::NormalStatistic TwoSampleStatistic(const TwoSampleDesign& d) {
    POWEREQ::NormalStatistic z;
    z.s = std::sqrt(Factor(d.N1, d.n1) * d.p1 * (1 - d.p1) / d.n1 +
                    Factor(d.N2, d.n2) * d.p2 * (1 - d.p2) / d.n2);
    z.m = d.continuity ? (1 / d.n1 + 1 / d.n2) / 2 : 0;
    const auto se = [&](double d0) { return SEDiffFinite(d.N1, d.N2, d.n1, d.n2, d.p1, d.p2, d0); };
    if (!d.equivalence) {
        z.d = (d.p2 - d.p1) - d.L;
        z.b = se(d.L);
        return z;
    }
    const double delta = d.p2 - d.p1;
    z.dL = delta - d.L;
    z.dU = d.U - delta;
    z.bL = se(d.L);
    z.bU = se(d.U);
    return z;
}

namespace {

TwoSampleDesign ReadTwoSamples() {
    const State& st = state();
    using DIMGNRL::RowInForm;
    using DIMGNRL::RowValue;
    TwoSampleDesign d;
    d.equivalence = DIMGNRL::IsEquivalence();
    d.continuity = st.ChkContCorr == 1;
    const int r = d.equivalence ? 3 : 2;
    d.L = RowValue(2);
    if (d.equivalence) d.U = RowValue(3);
    d.p1 = RowValue(r + 1);
    d.p2 = RowInForm(r + 2, d.p1, st.SelPropForm);
    d.n1 = RowValue(r + 3);
    d.n2 = RowInForm(r + 4, d.n1, DIMGLOB.SampleSize2Form);
    d.N1 = RowValue(r + 5);
    d.N2 = RowInForm(r + 6, d.N1, st.SelPopSizeForm);
    return d;
}

}  // namespace

double Evaluate() {
    const State& st = state();
    using DIMGNRL::RowValue;
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    if (!OneSample())
        return POWEREQ::PowerResidualNormal(plan, TwoSampleStatistic(ReadTwoSamples()));
    const auto [L, U, p1, sizeRow, populationRow] = ReadOneSample();
    const double n = RowValue(sizeRow), N = RowValue(populationRow);
    if (N <= kExactLimit && st.ChkExact == 1) return ExactPowerResidual(plan, N, n, L, U, p1);
    return POWEREQ::PowerResidualNormal(
        plan, OneSampleStatistic({L, U, p1, n, N, DIMGNRL::IsEquivalence(), st.ChkContCorr == 1}));
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    using DIMGNRL::RowValue;
    const DimGlob& g = DIMGLOB;
    if (!OneSample() || state().ChkExact != 1) return false;
    const auto [L, U, p1, sizeRow, populationRow] = ReadOneSample();
    double count = 0;
    if (g.CalcParPos == sizeRow && RowValue(populationRow) <= kExactLimit)
        count = ExactSampleSize(RowValue(populationRow), L, U, p1);
    else if (g.CalcParPos == populationRow)
        count = ExactPopulationSize(RowValue(sizeRow), L, U, p1);
    else
        return false;
    // The module's own scan has found the count (a population is the last before the power first
    // falls short, which a scan for the first count that reaches it cannot tell): the search is
    // handed that one count, or none (99999) when no count reaches the power.
    lo = hi = count;
    offset = 0;
    scale = 1;
    return true;
}

void SimParams(int& N1, int& N2, double& q1, double& q2, double& p1, double& p2, double& L,
               double& U) {
    State& st = state();
    using DIMGNRL::RowInForm;
    using DIMGNRL::RowValue;
    DimGlob& g = DIMGLOB;
    st.SelPropForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (OneSample()) {
        const int pop = equivalence ? 6 : 5;
        if (!CHECKSEARCH::CheckValueInRange(pop, DIMGNRL::RowBounds(pop).min, kLargestPopulation)) {
            g.AbortFlag = true;
            return;
        }
        if (equivalence) {
            L = RowValue(2);
            U = RowValue(3);
            q1 = L;
            p1 = RowValue(4);
        } else {
            q1 = RowValue(2);
            p1 = RowInForm(3, q1, st.SelPropForm);
        }
        N1 = DIMGNRL::RoundToInt(RowValue(pop));
        N2 = 0;
        return;
    }
    const int r = equivalence ? 3 : 2;
    const int pop1 = r + 5, pop2 = r + 6;
    const double lowest = DIMGNRL::RowBounds(pop1).min;
    if (!CHECKSEARCH::CheckValueInRange(pop1, lowest, kLargestPopulation) ||
        !CHECKSEARCH::CheckParRange(pop1, pop2, lowest, kLargestPopulation, st.SelPopSizeForm)) {
        g.AbortFlag = true;
        return;
    }
    if (equivalence) {
        L = RowValue(2);
        U = RowValue(3);
    }
    p1 = RowValue(r + 1);
    p2 = RowInForm(r + 2, p1, st.SelPropForm);
    TESTBIN::NullProportions(p1, p2, RowValue(2), q1, q2);
    N1 = DIMGNRL::RoundToInt(RowValue(pop1));
    N2 = DIMGNRL::RoundToInt(RowInForm(pop2, N1, st.SelPopSizeForm));
}

void SimDraw(int& N1, int& N2, int& n1, int& n2, double& p1, double& p2, double& x1, double& x2) {
    // By inversion of one uniform on the masses (formed by ratios, O(n)); where rounding keeps the
    // running sum at or below the uniform, the largest count with a mass.
    auto draw = [](int N, int n, double p, double& x, int slot) {
        if (n <= 0 || N < n) return;
        const std::vector<double>& f = Masses(N, n, p, slot);
        const double u = platform::Rnd();
        double sum = 0;
        int k = 0, last = 0;
        for (; k <= n; ++k) {
            if (f[static_cast<size_t>(k)] > 0) last = k;
            sum += f[static_cast<size_t>(k)];
            if (sum > u) break;
        }
        x += k <= n ? k : last;
    };
    draw(N1, n1, p1, x1, 2);
    if (!OneSample()) draw(N2, n2, p2, x2, 3);
}

double StudyPValue(const POWEREQ::Plan& plan, const StudyChoices& choices, const Study& s) {
    const double N1 = s.N1, N2 = s.N2, n1 = s.n1, n2 = s.n2, x1 = s.x1, x2 = s.x2;
    const double L = s.L, U = s.U;
    if (choices.oneSample) {
        if (n1 == 0) return 1;
        if (N1 <= kExactLimit && choices.exact) return ExactPValue(plan, N1, n1, x1, s.q1, L, U);
        const double c = choices.continuity ? 1 / (2.0 * n1) : 0;
        const double estimate = x1 / n1, f = Factor(N1, n1);
        if (plan.tails != 3)
            return POWEREQ::NormalProb(plan, estimate, s.q1, std::sqrt(f * s.q1 * (1 - s.q1) / n1),
                                       L, U, c);
        return POWEREQ::NormalTwoTailMax(estimate, L, U, std::sqrt(f * L * (1 - L) / n1),
                                         std::sqrt(f * U * (1 - U) / n1), c);
    }
    const bool degenerate = (x1 == 0 && x2 == 0) || (x1 == n1 && x2 == n2) ||
                            (x1 == 0 && x2 == n2) || (x1 == n1 && x2 == 0);
    if (n1 == 0 || n2 == 0 || degenerate) return 1;
    const double c = choices.continuity ? (1.0 / n1 + 1.0 / n2) / 2 : 0;
    const double e1 = x1 / n1, e2 = x2 / n2;
    const double se =
        std::sqrt(Factor(N1, n1) * e1 * (1 - e1) / n1 + Factor(N2, n2) * e2 * (1 - e2) / n2);
    return POWEREQ::NormalProb(plan, e2 - e1, s.q2 - s.q1, se, L, U, c);
}

void SimTest(int& N1, int& N2, int& n1, int& n2, double& x1, double& x2, double& q1, double& q2,
             double& L, double& U, double& p) {
    const State& st = state();
    const StudyChoices choices{OneSample(), st.ChkExact == 1, st.ChkContCorr == 1};
    p = StudyPValue(POWEREQ::CurrentPlan(), choices,
                    {static_cast<double>(N1), static_cast<double>(N2), static_cast<double>(n1),
                     static_cast<double>(n2), x1, x2, q1, q2, L, U});
}

bool DistrParams() {
    const State& st = state();
    using DIMGNRL::RowInForm;
    using DIMGNRL::RowValue;
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;
    // The populations pass the simulation's checks (with their messages) before anything is drawn.
    int pop1 = 0, pop2 = 0;
    double q1 = 0, q2 = 0, h1 = 0, h2 = 0, L0 = 0, U0 = 0;
    SimParams(pop1, pop2, q1, q2, h1, h2, L0, U0);
    if (g.AbortFlag) return false;
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (OneSample()) {
        const double L = RowValue(2);
        const double q = equivalence ? L : L;
        const double p1 = equivalence ? RowValue(4) : RowInForm(3, L, st.SelPropForm);
        const double n = RowValue(equivalence ? 5 : 4);
        const int N = DIMGNRL::RoundToInt(RowValue(equivalence ? 6 : 5));
        if (n > kLargestGraphSample) return false;
        const int nn = DIMGNRL::RoundToInt(n);
        g.DistrMassTable.Redim(2, DIMGNRL::RoundToInt(n + 1));
        for (int x = 0; x <= nn; ++x) {
            g.DistrMassTable(1, x) = PROBDIST::HypergeomPmf(N, nn, x, q);
            g.DistrMassTable(2, x) = PROBDIST::HypergeomPmf(N, nn, x, p1);
        }
        g.DistrGraphPar1 = {0, n, n};
        g.DistrGraphPar2 = {0, q, p1};
        return true;
    }
    const int r = equivalence ? 3 : 2;
    const double p1 = RowValue(r + 1), p2 = RowInForm(r + 2, p1, st.SelPropForm);
    const double n1 = RowValue(r + 3), n2 = RowInForm(r + 4, n1, g.SampleSize2Form);
    const double N1 = RowValue(r + 5), N2 = RowInForm(r + 6, N1, st.SelPopSizeForm);
    if (n1 > kLargestGraphSample || n2 > kLargestGraphSample) return false;
    g.DistrMassTable.Redim(2, DIMGNRL::RoundToInt(std::max(n1 + 1, n2 + 1)));
    for (int x = 0; x <= DIMGNRL::RoundToInt(n1); ++x)
        g.DistrMassTable(1, x) =
            PROBDIST::HypergeomPmf(DIMGNRL::RoundToInt(N1), DIMGNRL::RoundToInt(n1), x, p1);
    for (int x = 0; x <= DIMGNRL::RoundToInt(n2); ++x)
        g.DistrMassTable(2, x) =
            PROBDIST::HypergeomPmf(DIMGNRL::RoundToInt(N2), DIMGNRL::RoundToInt(n2), x, p2);
    g.DistrGraphPar1 = {0, n1, n2};
    g.DistrGraphPar2 = {0, p1, p2};
    return true;
}

void Register() {
    SELLIST::RegisterProcedure("TESTHYPER.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTHYPER.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTHYPER.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTHYPER.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTHYPER.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTHYPER.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTHYPER.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTHYPER.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTHYPER.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTHYPER.DistrParams", &DistrParams);
}

}  // namespace TESTHYPER
