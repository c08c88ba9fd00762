#include "tests/categorical/TESTKAPPA.h"

#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace TESTKAPPA {

namespace {

constexpr int kKappaFormGroup = 48;
constexpr int kKappa0 = 291, kKappa1 = 292, kProportion = 102, kSubjects = 224;
constexpr int kKappa1Forms[3] = {292, 293, 294};
constexpr int kLeftLimit = 47, kRightLimit = 48;
constexpr double kHalfPi = 1.5707963267948966;

double Both(double k, double p) {
    return p * (p + k * (1 - p));
}
double Discordant(double k, double p) {
    return 2 * p * (1 - p) * (1 - k);
}
double Neither(double k, double p) {
    return (1 - p) * ((1 - p) + k * p);
}

}  // namespace

double ArcCos(double x) {
    const double a =
        std::fabs(x) >= 1 ? (x < 0 ? -kHalfPi : kHalfPi) : std::atan(x / std::sqrt(1 - x * x));
    return kHalfPi - a;
}

double RestrictedProportion(double k0, double k1, double pi) {
    const double t2 = 2 * (1 - k0) * (1 - k0);
    const double t3 = (1 - k0) * (1 - 2 * pi - 3 * (1 - k0));
    const double t5 = k0 * k0 + 2 * pi - 2 * k0 * (2 - (1 - pi) * (1 - pi) - k1 * pi * (1 - pi));
    const double t6 = k0 * pi * (1 + (1 - k1) * (1 - pi));
    const double A = t3 / t2, B = t5 / t2, C = t6 / t2;
    const double p = B - A * A / 3;
    const double q = 2 * std::pow(A / 3, 3) - A * B / 3 + C;
    const double theta = ArcCos(q * std::sqrt(27.0) / (2 * p * std::sqrt(-p)));
    return -2 * std::sqrt(-p / 3) * std::cos(theta / 3 + DIMGNRL::kPi / 3) - A / 3;
}

double ExpectedScore(double k0, double k1, double pi) {
    const double K = RestrictedProportion(k0, k1, pi);
    const double D1 = K + k0 * (1 - K), D0 = (1 - K) + k0 * K;
    return (Both(k1, pi) / D1 + Neither(k1, pi) / D0 - 1) / (1 - k0);
}

double NullInformation(double k0, double k1, double pi) {
    const double K = RestrictedProportion(k0, k1, pi);
    const double v = 2 * K * (1 - K);
    return v / ((1 - k0) * ((1 - 2 * k0) * (1 - k0) * v + k0 * (2 - k0)));
}

// The variance under H1 of the score for kappa at the restricted estimate of the proportion. That
// estimate converges to K, so the statistic behaves as the per-subject score U less c V, V the
// score for the proportion and c = E[dU/dK] / E[dV/dK] under H1 (the information identities do
// not hold away from H0); E[V] = 0 at K, and the mean score is subtracted.
double ScoreVarianceH1(double k0, double k1, double pi) {
    const double K = RestrictedProportion(k0, k1, pi);
    const double D1 = K + k0 * (1 - K), D0 = (1 - K) + k0 * K;
    const double q[3] = {Both(k1, pi), Discordant(k1, pi), Neither(k1, pi)};
    const double u[3] = {(1 - K) / D1, -1 / (1 - k0), K / D0};
    const double v[3] = {1 / K + (1 - k0) / D1, (1 - 2 * K) / (K * (1 - K)),
                         -1 / (1 - K) - (1 - k0) / D0};
    const double du[3] = {-1 / (D1 * D1), 0, 1 / (D0 * D0)};
    const double dv[3] = {-1 / (K * K) - (1 - k0) * (1 - k0) / (D1 * D1),
                          -1 / (K * K) - 1 / ((1 - K) * (1 - K)),
                          -1 / ((1 - K) * (1 - K)) - (1 - k0) * (1 - k0) / (D0 * D0)};
    double Edu = 0, Edv = 0, mean = 0;
    for (int i = 0; i < 3; ++i) {
        Edu += q[i] * du[i];
        Edv += q[i] * dv[i];
        mean += q[i] * u[i];
    }
    const double c = Edu / Edv;
    double second = 0;
    for (int i = 0; i < 3; ++i) second += q[i] * (u[i] - c * v[i]) * (u[i] - c * v[i]);
    return second - mean * mean;
}

double EstimateVariance(double k, double pi) {
    return (1 - k) * ((1 - k) * (1 - 2 * k) + k * (2 - k) / (2 * pi * (1 - pi)));
}

void Setup() {
    DIMGNRL::PresetOneSample();
    if (DIMGNRL::IsEquivalence())
        DIMGNRL::ShowOptionGroups({});
    else
        DIMGNRL::ShowOptionGroups({kKappaFormGroup});
    DIMGNRL::ShowChecks({});
}

void SetParList() {
    State& st = state();
    if (DIMGNRL::IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit, kKappa1, kProportion, kSubjects});
        return;
    }
    st.SelKappaForm = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows({0, 1, kKappa0, kKappa1Forms[st.SelKappaForm], kProportion, kSubjects});
}

bool CheckInput() {
    if (DIMGNRL::IsEquivalence()) return CHECKSEARCH::CheckParLimitsPrev(3);
    const double hi = DIMGNRL::RowBounds(2).max;
    // The model holds for kappas of at least 0.
    if (!CHECKSEARCH::CheckValueInRange(2, 0, hi)) return false;
    return CHECKSEARCH::CheckParRange(2, 3, 0, hi, state().SelKappaForm);
}

void SetBounds(double& lo, double& hi) {
    const int open = DIMGLOB.CalcParPos;
    if (DIMGNRL::IsEquivalence()) {
        if (open == 4)
            CHECKSEARCH::ClipSearchHigh(lo, hi, (DIMGNRL::RowValue(2) + DIMGNRL::RowValue(3)) / 2);
        return;
    }
    if (open == 2 || open == 3)
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, 0, DIMGNRL::RowBounds(2).max,
                                          state().SelKappaForm);
    // The proportion of positive ratings: the score's information peaks at 0.5 and falls
    // symmetrically towards 0 and 1, so a power is reached at a proportion and at its image.
    if (open == 4) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
}

POWEREQ::NormalStatistic ScoreNormalStatistic(const Inputs& in) {
    POWEREQ::NormalStatistic z;
    if (in.equivalence) {
        z.s = std::sqrt(EstimateVariance(in.k1, in.pi) / in.n);
        z.dL = in.k1 - in.L;
        z.dU = in.U - in.k1;
        z.bL = std::sqrt(EstimateVariance(in.L, in.pi) / in.n);
        z.bU = std::sqrt(EstimateVariance(in.U, in.pi) / in.n);
        return z;
    }
    z.d = ExpectedScore(in.k0, in.k1, in.pi);
    z.b = std::sqrt(NullInformation(in.k0, in.k1, in.pi) / in.n);
    z.s = std::sqrt(ScoreVarianceH1(in.k0, in.k1, in.pi) / in.n);
    // Not read without equivalence; the same errors stand in for the limits'.
    z.bL = z.b;
    z.bU = z.s;
    return z;
}

namespace {

Inputs ReadInputs() {
    using DIMGNRL::RowValue;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    if (DIMGNRL::IsEquivalence()) {
        in.equivalence = true;
        in.L = RowValue(2);
        in.U = RowValue(3);
        in.k1 = RowValue(4);
        in.pi = RowValue(5);
        in.n = RowValue(6);
        return in;
    }
    in.k0 = RowValue(2);
    in.k1 = DIMGNRL::RowInForm(3, in.k0, state().SelKappaForm);
    in.pi = RowValue(4);
    in.n = RowValue(5);
    return in;
}

}  // namespace

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, ScoreNormalStatistic(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTKAPPA.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTKAPPA.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTKAPPA.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTKAPPA.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTKAPPA.Evaluate", &Evaluate);
}

}  // namespace TESTKAPPA
