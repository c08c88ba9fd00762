#include "tests/proportions/TESTFISHER.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/FISHER.h"
#include "numerics/PROBDIST.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"

namespace TESTFISHER {

namespace {

constexpr int kGroupProportion2 = 12, kGroupOdds2 = 35, kGroupSize2 = 2;
constexpr int kOddsBox = 9;
constexpr int kMaxGroup = static_cast<int>(kExactGroup);
constexpr int kMaxTotal = 2 * kMaxGroup;

int Trials(double n) {
    return std::max(0, DIMGNRL::RoundToInt(n));
}

bool WithinExactRange(double n) {
    return static_cast<float>(n) <= static_cast<float>(kExactGroup);
}

// Binomial coefficients C(n, k) for n up to the largest table computed exactly (a cache built at
// first use): every conditional probability of the exact power is a product and a quotient of
// three of them.
const std::array<std::array<double, kMaxTotal + 1>, kMaxTotal + 1>& Pascal() {
    static const auto table = [] {
        std::array<std::array<double, kMaxTotal + 1>, kMaxTotal + 1> c{};
        for (int n = 0; n <= kMaxTotal; ++n) {
            c[n][0] = c[n][n] = 1;
            for (int k = 1; k < n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
        return c;
    }();
    return table;
}

double LogChoose(int n, int k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// cache: work buffers of the exact power, kept per thread for their capacity.
thread_local std::vector<double> gMasses1, gMasses2;

// The H1 probabilities of the tables in one tail of the conditional test at level `level`, added
// over every total m: the tables with few successes in the sample whose counts `mine` holds,
// accumulated from 0 while the conditional probability, own term included, stays within the
// level. mine, other: the sizes of that sample and of the other one; fMine, fOther their
// binomial masses under H1.
double TailPower(int mine, int other, const std::vector<double>& fMine,
                 const std::vector<double>& fOther, double level) {
    const auto& C = Pascal();
    const int N = mine + other;
    double power = 0;
    for (int m = 0; m <= N; ++m) {
        const double total = C[N][m];
        double cum = 0;
        for (int x = 0; x <= std::min(m, mine); ++x) {
            const int y = m - x;
            if (y > other) continue;
            cum += C[mine][x] * C[other][y] / total;
            if (cum > level) break;
            power += fMine[x] * fOther[y];
        }
    }
    return power;
}

}  // namespace

double ExactPower(int a, int b, double p1, double p2, double alpha, int tails, bool leftTail) {
    gMasses1.resize(kMaxGroup + 1);
    gMasses2.resize(kMaxGroup + 1);
    PROBDIST::BinomialMasses(a, p1, gMasses1);
    PROBDIST::BinomialMasses(b, p2, gMasses2);
    switch (tails) {
        case 1:
            // Left tail: few successes in sample 2; right tail: few in sample 1.
            return leftTail ? TailPower(b, a, gMasses2, gMasses1, alpha)
                            : TailPower(a, b, gMasses1, gMasses2, alpha);
        case 2:
            return TailPower(b, a, gMasses2, gMasses1, alpha / 2) +
                   TailPower(a, b, gMasses1, gMasses2, alpha / 2);
        default:
            return DIMGNRL::kNoSolution;
    }
}

double ConditionalTableProb(double n1, double n2, int x, int m) {
    const int a = Trials(n1), b = Trials(n2);
    if (x < 0 || x > b || m - x < 0 || m - x > a) return 0;
    // The sum over the tables of the margins is C(a + b, m) (Vandermonde's identity).
    if (a + b <= kMaxTotal) {
        const auto& C = Pascal();
        return C[b][x] * C[a][m - x] / C[a + b][m];
    }
    return std::exp(LogChoose(b, x) + LogChoose(a, m - x) - LogChoose(a + b, m));
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kOddsBox});
    DIMGNRL::ShowOptionGroups(
        {DIMGNRL::ShownCheckState(0) == 1 ? kGroupOdds2 : kGroupProportion2, kGroupSize2});
}

void ShowSecondValueGroup(bool odds) {
    DimGlob& g = DIMGLOB;
    const int id = odds ? kGroupOdds2 : kGroupProportion2;
    if (g.OptGroupId[0] == id) return;
    g.OptGroupId[0] = id;
    DIMGNRL::CaptionOptionGroups();
    // The group's own choice comes back with it.
    DIMGNRL::SelectOption(0, g.OptGroupValue[id]);
}

void UpdateOptions() {
    ShowSecondValueGroup(DIMGNRL::CheckTickedOnPanel(0));
}

void SetParList() {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkOdds = DIMGNRL::ShownCheckState(0);
    TESTCHI2::ListTwoProportionRows(st.ChkOdds == 1, st.SelSecondForm);
}

bool CheckInput() {
    return TESTCHI2::CheckTwoProportions(state().SelSecondForm);
}

void SetBounds(double& lo, double& hi) {
    TESTCHI2::TwoProportionBounds(lo, hi, state().SelSecondForm);
    // The exact power grows with the level by whole tables, at the levels they attain.
    if (DIMGLOB.CalcParPos == 0 && WithinExactRange(DIMGNRL::RowValue(4)) &&
        WithinExactRange(DIMGNRL::RowInForm(5, DIMGNRL::RowValue(4), DIMGLOB.SampleSize2Form)))
        CHECKSEARCH::CriterionSteps();
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    const DimGlob& g = DIMGLOB;
    const int form = g.SampleSize2Form;
    lo = 0;
    hi = kExactGroup;
    offset = 0;
    scale = 1;
    if (g.CalcParPos == 4) {
        // Sample size 1 open: sample size 2 follows it in its form and must stay within 50 too.
        const double v = DIMGNRL::RowValue(5);
        if (form == 0 && !WithinExactRange(v)) return false;
        if (form == 1) hi = std::min(hi, kExactGroup - v);
        if (form == 2 && v > 0) hi = std::min(hi, kExactGroup / v);
        return true;
    }
    if (g.CalcParPos == 5) {
        const double n1 = DIMGNRL::RowValue(4);
        if (!WithinExactRange(n1)) return false;
        // Whole sizes of group 2: its row holds n2 - n1 or n2 / n1.
        if (form == 1) offset = n1;
        if (form == 2) scale = n1;
        return scale > 0;
    }
    return false;
}

Inputs ReadInputs() {
    const State& st = state();
    return {POWEREQ::CurrentPlan(),
            TESTCHI2::ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm)};
}

double PowerResidual(const Inputs& in) {
    const POWEREQ::Plan& plan = in.plan;
    const TESTCHI2::TwoProportions& t = in.t;
    if (WithinExactRange(t.n1) && WithinExactRange(t.n2)) {
        const double power = ExactPower(Trials(t.n1), Trials(t.n2), t.p1, t.p2, plan.alpha,
                                        plan.tails, plan.rejectLeft);
        if (DIMGNRL::IsNoSolution(power)) return power;
        return power - plan.power;
    }
    auto a = [](double p) { return TESTBIN::ArcSin(std::sqrt(p)); };
    const double s = std::sqrt(1 / t.n1 + 1 / t.n2) / 2;
    return POWEREQ::PowerResidualNormal(plan, {.d = a(t.p2) - a(t.p1), .b = s, .s = s});
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1) {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    const TESTCHI2::TwoProportions t =
        TESTCHI2::ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm);
    p1H1 = t.p1;
    p2H1 = t.p2;
    TESTBIN::NullProportions(p1H1, p2H1, 0, p1H0, p2H0);
}

void SimTest(int& n1, int& n2, double& s1, double& s2, double& p) {
    p = SimPValue(POWEREQ::CurrentPlan(), n1, n2, s1, s2, DIMGLOB.AbortFlag);
}

double SimPValue(const POWEREQ::Plan& plan, int n1, int n2, double s1, double s2, bool& abort) {
    if (n1 == 0 || n2 == 0) return 1;
    auto count = [](double x) { return DIMGNRL::RoundToInt(x); };
    FISHER::Table T{};
    T[1][1] = count(s1);
    T[1][2] = count(n1 - s1);
    T[2][1] = count(s2);
    T[2][2] = count(n2 - s2);
    double pUpper = 1, pLower = 1, pTwo = 1;
    FISHER::FisherExactP(T, pUpper, pLower, pTwo, abort);
    // Many successes in sample 1 given the margins are few in sample 2: the left tail.
    if (plan.tails == 1) return plan.rejectLeft ? pUpper : pLower;
    return pTwo;
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTFISHER.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTFISHER.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTFISHER.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTFISHER.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTFISHER.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTFISHER.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTFISHER.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTFISHER.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTFISHER.SimTest", &SimTest);
}

}  // namespace TESTFISHER
