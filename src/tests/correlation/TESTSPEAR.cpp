/*
 * Computes the power and simulated p-values of Spearman's rank correlation test for one sample of
 * pairs. On the analytic path, Evaluate reads the rows into Inputs, and Power moves the
 * correlations to Spearman's scale, finds the critical sample correlations under H0 and takes
 * their t statistics about the H1 value. On the simulation path, SimParams supplies the
 * correlations, SimDraw extends the sample and ranks it again, and SimTest turns the result into a
 * p-value. Both paths share CorrelationT. SetParList must run before the checks, bounds and row
 * reading, because it stores the H1Form they use.
 */
#include "tests/correlation/TESTSPEAR.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/proportions/TESTBIN.h"

namespace TESTSPEAR {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

constexpr int kH1Group = 23;
// Largest magnitude a sample correlation may take before it enters CorrelationT, whose denominator
// 1 - r^2 would be 0 at 1 or -1.
constexpr double kMaxCorr = 0.99999;

// (6 / pi) arcsin(rho / 2) without the special cases.
double SpearmanOf(double rho) {
    return 6 / DIMGNRL::kPi * TESTBIN::ArcSin(rho / 2);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up, rows, checks and search intervals: those of one sample of Pearson's test

void Setup() {
    DIMGNRL::PresetOneSample();
    if (!IsEquivalence()) DIMGNRL::ShowOptionGroups({kH1Group});
}

void SetParList() {
    State& st = state();
    st.H1Form = DIMGNRL::ShownGroupChoice(0);
    TESTCORREL::ListOneSampleRows(st.H1Form);
}

bool CheckInput() {
    return TESTCORREL::CheckOneSample(state().H1Form);
}

void SetBounds(double& lo, double& hi) {
    TESTCORREL::OneSampleBounds(lo, hi, state().H1Form);
}

// ---------------------------------------------------------------------------------------------
// Power

double ToSpearmanScale(double rho) {
    // 0 and 1 are fixed points of the formula, so returning them directly avoids rounding. Other
    // values shrink slightly: 0.5 becomes about 0.4826.
    if (rho == 0 || rho == 1) return rho;
    return SpearmanOf(rho);
}

double CriticalT(double alpha, const Sides& sides, double df) {
    if (sides.tails == 2) return PROBDIST::TQuantile(1 - alpha / 2, df);
    const double t = PROBDIST::TQuantile(1 - alpha, df);
    // The sign has no effect within Power, since CriticalCorrelations uses t squared; PowerFromT
    // picks the tail.
    return sides.tails == 1 && sides.leftTail ? -t : t;
}

void CriticalCorrelations(double n, double t, double rho, double& lo, double& hi) {
    // Squaring (r - rho) sqrt(m / ((1 - r^2)(1 - rho^2))) = t gives the quadratic d r^2 - 2 a r +
    // c = 0, whose roots are a/d -+ s. With n = 27, t = 2 and rho = 0: m = 25, w = 4, d = 29, c =
    // -4, so the roots are -+sqrt(4 / 29), about -+0.371.
    const double m = n - 2, w = (1 - rho * rho) * t * t;
    const double d = m + w, a = m * rho, c = m * rho * rho - w;
    const double s = std::sqrt(std::max(0.0, (a / d) * (a / d) - c / d));
    lo = std::min(std::max(a / d - s, -kMaxCorr), kMaxCorr);
    hi = std::min(std::max(a / d + s, -kMaxCorr), kMaxCorr);
}

double CorrelationT(double n, double r, double rho) {
    return (r - rho) * std::sqrt((n - 2) / ((1 - r * r) * (1 - rho * rho)));
}

double PowerFromT(const Sides& sides, double tLow, double tHigh, double df) {
    auto F = [df](double t) { return PROBDIST::TCdf(t, df); };
    switch (sides.tails) {
        case 1:
            return sides.leftTail ? F(tLow) : 1 - F(tHigh);
        case 2:
            return 1 - F(tHigh) + F(tLow);
        case 3:
            // Negative when the two rejection regions do not overlap.
            return F(tHigh) - F(tLow);
        default:
            return DIMGNRL::kNoSolution;
    }
}

Inputs ReadInputs() {
    Inputs in;
    in.alpha = RowValue(0);
    in.sides = {DIMGLOB.NoOfTails, DIMGLOB.RejectLeftTail};
    // Row 1 is skipped here because it holds the power asked for, which Evaluate subtracts.
    // Equivalence has one row more, which moves H1 and n down by one.
    if (IsEquivalence()) {
        in.left = RowValue(2);
        in.right = RowValue(3);
        in.rho1 = RowValue(4);
        in.n = RowValue(5);
    } else {
        in.rho0 = RowValue(2);
        // rho0 must be read first, as it is the reference for an H1 value entered as a difference
        // or ratio.
        in.rho1 = RowInForm(3, in.rho0, state().H1Form);
        in.n = RowValue(4);
    }
    return in;
}

double Power(const Inputs& in) {
    const double n = in.n;
    const double t = CriticalT(in.alpha, in.sides, n - 2);
    const double rs1 = ToSpearmanScale(in.rho1);
    double lo, hi;
    if (in.sides.tails == 3) {
        double loL, hiL, loU, hiU;
        CriticalCorrelations(n, t, ToSpearmanScale(in.left), loL, hiL);
        CriticalCorrelations(n, t, ToSpearmanScale(in.right), loU, hiU);
        // Rejected above the upper critical correlation of the left limit and below the lower
        // one of the right limit.
        lo = hiL;
        hi = loU;
    } else {
        CriticalCorrelations(n, t, ToSpearmanScale(in.rho0), lo, hi);
    }
    // The same critical correlations are now measured from the H1 value instead of H0, so the
    // central t law can serve for the power.
    return PowerFromT(in.sides, CorrelationT(n, lo, rs1), CorrelationT(n, hi, rs1), n - 2);
}

double Evaluate() {
    const double power = Power(ReadInputs());
    // The result is 0 where the power equals the one asked for. The no-solution code is passed on
    // unchanged, since subtracting the row would make it unrecognisable.
    return power == DIMGNRL::kNoSolution ? power : power - RowValue(1);
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h0Corr, double& h1Corr, double& leftLimit, double& rightLimit) {
    // Under H0 the equivalence study lies at the left limit.
    h0Corr = RowValue(2);
    // The correlations leave here on the scale the user entered; SimTest converts the null value
    // and limits itself. Without equivalence the limit slots stay untouched, and SimTest does not
    // read them.
    if (IsEquivalence()) {
        h1Corr = RowValue(4);
        leftLimit = RowValue(2);
        rightLimit = RowValue(3);
    } else {
        h1Corr = RowInForm(3, RowValue(2), state().H1Form);
    }
}

double RankCorrelation(const std::vector<double>& x, const std::vector<double>& y, int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    // The pairs occupy elements 1 to n, so each vector needs at least n + 1 elements.
    if (n < 2 || x.size() <= n || y.size() <= n) return 0;
    // cache: the ranking's buffers, per thread, grown to the largest replicate.
    thread_local std::vector<int32_t> orderX, orderY;
    thread_local std::vector<double> rankX;
    // Rank i to the i-th element in ascending order, ties in the order the pairs were drawn: the
    // positions are sorted by value (a plain sort, as the ranks of every interim analysis of
    // every simulated study are formed anew).
    auto rankOrder = [n](const std::vector<double>& v, std::vector<int32_t>& order) {
        order.resize(n + 1);
        for (std::size_t i = 0; i <= n; ++i) order[i] = static_cast<int32_t>(i);
        std::sort(order.begin() + 1, order.end(),
                  [&v](int32_t a, int32_t b) { return v[a] < v[b] || (v[a] == v[b] && a < b); });
    };
    rankOrder(x, orderX);
    rankOrder(y, orderY);
    rankX.resize(n + 1);
    // Inverts the order: orderX[i] is the pair with the i-th smallest x, so that pair gets rank i.
    for (std::size_t i = 1; i <= n; ++i) rankX[orderX[i]] = static_cast<double>(i);
    double sum = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        // Walks the pairs by ascending y, so i is the y rank. For x = 10, 30, 20 and y = 1, 2, 3
        // the differences are 0, 1, -1, their squares sum to 2, and the result is 1 - 12 / 24 =
        // 0.5.
        const double d = rankX[orderY[i]] - static_cast<double>(i);
        sum += d * d;
    }
    const double m = static_cast<double>(n);
    return 1 - 6 * sum / (m * (m * m - 1));
}

void SimDraw(int& nInc, double& corr, std::vector<double>& x, std::vector<double>& y,
             double& stat) {
    if (nInc <= 0) return;
    // AppendPairs returns the count to rank. RankCorrelation holds x and y by reference, so it
    // sees the pairs just appended.
    stat = RankCorrelation(x, y, TESTCORREL::AppendPairs(nInc, corr, x, y));
}

void SimTest(double& n, double& h0Corr, double& leftLimit, double& rightLimit, double& stat,
             double& p) {
    // Set first so that the early return below reports a result that cannot reject.
    p = 1;
    if (n <= 2) return;  // no degrees of freedom
    if (stat == 1) stat = kMaxCorr;
    if (stat == -1) stat = -kMaxCorr;
    const double df = n - 2;
    if (IsEquivalence()) {
        const double tL = CorrelationT(n, stat, ToSpearmanScale(leftLimit));
        const double tU = CorrelationT(n, stat, ToSpearmanScale(rightLimit));
        // Equivalence needs both one-sided tests to reject, so the larger p-value decides: 0.01
        // against the left limit and 0.08 against the right give 0.08.
        p = std::max(1 - PROBDIST::TCdf(tL, df), PROBDIST::TCdf(tU, df));
        return;
    }
    p = POWEREQ::TProb(POWEREQ::CurrentPlan(), CorrelationT(n, stat, SpearmanOf(h0Corr)), 0, 1, 0,
                       0, df);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    // Registers the role procedures; Power and RankCorrelation are reached through Evaluate and
    // SimDraw.
    SELLIST::RegisterProcedure("TESTSPEAR.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSPEAR.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSPEAR.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTSPEAR.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTSPEAR.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTSPEAR.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSPEAR.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSPEAR.SimTest", &SimTest);
}

}  // namespace TESTSPEAR
