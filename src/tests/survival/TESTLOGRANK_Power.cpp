// Exponential survival: the event probability with accrual and loss, the power equations of the
// log-rank and maximum-likelihood tests, the schedule of the group-sequential design, and the
// input checks and search intervals.
//
// Event probability (Lachin and Foulkes 1986): a subject entering at s with event hazard lambda
// and loss hazard eta, theta = lambda + eta, has an observed event by the end of the study T with
// probability (lambda / theta) (1 - e^(-theta (T - s))). P averages this over the entry times of
// all planned subjects (those entering after T count with probability 0). Uniform entry over an
// interval (a, b] of mass m gives m / (theta (b - a)) times
//     x - e^(-y) (1 - e^(-x)) = (x + expm1(-x)) + expm1(-y) expm1(-x),
// x = theta (u - a), y = theta (T - u), u = min(b, T): a sum of two non-negative terms, exact for
// short intervals and for T near u. The uniform accrual is one such interval, the accrual table
// one per row. Truncated exponential entry (density gamma e^(-gamma s) / (1 - e^(-gamma T0)))
// integrates in closed form; its differences are formed with expm1 and its exponentials kept at
// non-positive arguments, so gamma = theta, gamma near 0 and long accrual periods stay exact.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANK {

namespace {

constexpr double kLn2 = std::numbers::ln2;
constexpr double kMaxIncidence = 0.99999;
constexpr double kAccrualGuard = static_cast<double>(0.00001f);
constexpr double kMinVariance = static_cast<double>(1e-8f);

using DIMGNRL::RowValue;

// x + expm1(-x) = x - (1 - e^(-x)) >= 0 for x >= 0; its series where the difference cancels.
double ExcessOverExp(double x) {
    if (x >= 0.5) return x + std::expm1(-x);
    double term = x * x / 2, sum = 0;
    for (int k = 3; k < 30 && std::fabs(term) > 1e-18 * std::fabs(sum); ++k) {
        sum += term;
        term *= -x / k;
    }
    return sum;
}

// theta / lambda times the contribution to P of entries spread uniformly over (a, b] with mass
// m, the study ending at T.
double UniformEntry(double m, double a, double b, double T, double theta) {
    if (!(a < T)) return 0;
    const double u = std::min(b, T);
    const double x = theta * (u - a), y = theta * (T - u);
    return m * (ExcessOverExp(x) + std::expm1(-y) * std::expm1(-x)) / (theta * (b - a));
}

// e^(-theta T) expm1(a X) / a for X <= T and a = theta - gamma, gamma > 0, with no exponential of
// a positive argument (a = 0: the limit X e^(-theta T)).
double ShiftedGrowth(double a, double X, double theta, double gamma, double T) {
    if (a == 0) return X * std::exp(-theta * T);
    if (std::fabs(a) * X < 1 || a < 0) return std::exp(-theta * T) * std::expm1(a * X) / a;
    return (std::exp(-theta * (T - X) - gamma * X) - std::exp(-theta * T)) / a;
}

// P (lambda / theta factored out) for truncated exponential entry with rate gamma over T0.
double TruncatedExponentialEntry(double gamma, double theta, double T0, double T) {
    if (gamma > 0) {
        // gamma = theta as singles: the degenerate integral's limit.
        const double a = static_cast<float>(gamma) == static_cast<float>(theta) ? 0 : theta - gamma;
        const double F = -std::expm1(-gamma * T0);
        if (T >= T0) return 1 - gamma / F * ShiftedGrowth(a, T0, theta, gamma, T);
        return (-std::expm1(-gamma * T) - gamma * ShiftedGrowth(a, T, theta, gamma, T)) / F;
    }
    const double c = -gamma, a = theta + c;  // entry concentrated late in the period
    if (T >= T0)
        return 1 - c / a * std::exp(-theta * (T - T0)) * std::expm1(-a * T0) / std::expm1(-c * T0);
    if (c * T0 <= 1) {
        const double F = -std::expm1(c * T0);
        return (-std::expm1(c * T) + c * std::exp(-theta * T) * std::expm1(a * T) / a) / F;
    }
    // Scaled by e^(-c T0): no exponential of a positive argument.
    const double num = std::exp(-c * (T0 - T)) * theta / a -
                       std::exp(-c * T0) * (1 - c / a * std::exp(-theta * T));
    return num / -std::expm1(-c * T0);
}

// An entered rate as a hazard: a median m is ln 2 / m, an incidence p is -ln(1 - p) (the medians
// win). clamp: an incidence above 0.99999 counts as 0.99999.
double Hazard(const Entry& entry, double x, bool clamp) {
    if (entry.medians) return kLn2 / x;
    if (entry.incidence) return -std::log(1 - (clamp ? std::min(x, kMaxIncidence) : x));
    return x;
}
// A loss rate or loss incidence as a hazard.
double LossHazard(const Entry& entry, double x) {
    return entry.incidence ? -std::log(1 - x) : x;
}

bool Usable(double x) {
    return std::isfinite(x);
}
bool Positive(double x) {
    return std::isfinite(x) && x > 0;
}

// No design: the statistic of rows that give no power.
constexpr POWEREQ::NormalStatistic kNoDesign{DIMGNRL::kNaN};

// The statistic with the equivalence distances' standard errors those under H1.
POWEREQ::NormalStatistic NormalOf(double d, double b, double s, double dL, double dU) {
    return {d, b, s, dL, dU, s, s, 0};
}

// The fraction of the study at which interim analysis i (1 .. NoOfInterim) looks, from the
// interim table (as typed); equally spaced where the table holds none.
double InterimFraction(int i) {
    const DimGlob& g = DIMGLOB;
    const numerics::MatrixSng& m = g.DataMat1;
    if (m.Rows() >= 1 && m.Cols() >= i) {
        const double f = DIMGNRL::TypedDecimal(m(1, i));
        if (f > 0 && f <= 1) return f;
    }
    return static_cast<double>(i) / (g.NoOfInterim + 1);
}

void Message(const std::string& text) {
    platform::MsgBox(text, platform::vbExclamation, "");
}
std::string LabelOf(int row) {
    return DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[row]]);
}

// A group-2 value entered relative to group 1 (a difference or a ratio of medians, incidences or
// hazards, as the H0 value and the equivalence limits are) on the test's scale: the hazard
// difference to group 1's hazard lambda1 (method 7) or the log hazard ratio. reference is group
// 1's median or incidence, to which a difference is added or by which a ratio multiplies.
double OnTestScale(const Inputs& in, double x, double reference, double lambda1) {
    if (in.method == SELLIST::kMleHazardDifference) {
        if (in.entry.medians) return kLn2 / (reference + x) - lambda1;
        if (in.entry.incidence) return -std::log(std::max(1e-5, 1 - (reference + x))) - lambda1;
        return x;
    }
    if (in.entry.medians) return -std::log(x);  // a median ratio is the inverse hazard ratio
    if (in.entry.incidence) return std::log(-std::log(std::max(1e-5, 1 - x * reference)) / lambda1);
    return std::log(x);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Event probability

namespace {

// The accrual of the design as its rows give it: accrual time T0 (row k+4), accrual shape gamma
// (row k+5), study time T (row k+6), and the accrual table when one is used, its cells as typed.
Accrual ReadAccrual() {
    State& st = state();
    const int k = st.ParOffset;
    if (st.AccrualTableFlag != 1) return {RowValue(k + 4), RowValue(k + 5), RowValue(k + 6)};
    const numerics::MatrixSng& table = DIMGLOB.DataMat5;
    st.TypedAccrual.clear();
    for (int i = 1; i <= table.Rows() && table.Cols() >= 2; ++i)
        st.TypedAccrual.push_back(
            {GridTable::TypedValue(table, i, 1), GridTable::TypedValue(table, i, 2)});
    return {RowValue(k + 4), RowValue(k + 5), RowValue(k + 6), &st.TypedAccrual};
}

}  // namespace

double LfVarianceOf(const Accrual& a, double lambda, double eta) {
    const double theta = lambda + eta;
    if (a.table != nullptr) {
        // n intervals ending at t_i with cumulative proportions p_i (table row i).
        const std::vector<std::array<double, 2>>& table = *a.table;
        const int n = std::min(DIMGNRL::RoundToInt(a.gamma), static_cast<int>(table.size()));
        double S = 0, t0 = 0, p0 = 0;
        for (int i = 1; i <= n; ++i) {
            const auto [t1, p1] = table[static_cast<size_t>(i - 1)];
            S += UniformEntry(p1 - p0, t0, t1, a.T, theta);
            t0 = t1;
            p0 = p1;
        }
        return S > 0 && std::isfinite(S) ? lambda * theta / S : DIMGNRL::kNaN;
    }
    return LfVarianceAt(lambda, eta, a.T0, a.gamma, a.T);
}

namespace {

// The expected events of both groups when the study ends at time x.
double ExpectedEvents(Accrual a, double x, double n1, double n2, double lambda1, double lambda2,
                      double eta1, double eta2) {
    a.T = x;
    return n1 * lambda1 * lambda1 / LfVarianceOf(a, lambda1, eta1) +
           n2 * lambda2 * lambda2 / LfVarianceOf(a, lambda2, eta2);
}

}  // namespace

double LfVariance(double lambda, double eta) {
    return LfVarianceOf(ReadAccrual(), lambda, eta);
}

double LfVarianceAt(double lambda, double eta, double T0, double gamma, double T) {
    const double theta = lambda + eta;
    if (T0 == 0) T0 = kAccrualGuard;
    double V;
    if (T0 <= 0) {
        V = lambda * lambda / -std::expm1(-lambda * (T + kAccrualGuard));
    } else if (gamma == 0) {
        V = lambda * theta / UniformEntry(1, 0, T0, T, theta);
    } else {
        V = lambda * theta / TruncatedExponentialEntry(gamma, theta, T0, T);
    }
    // No event expected at all (every subject enters after the study's end): no value.
    if (!std::isfinite(V)) return DIMGNRL::kNaN;
    return static_cast<float>(V) > static_cast<float>(kMinVariance) ? V : kMinVariance;
}

namespace {

double HazardDiffSEOf(const Accrual& a, double n1, double n2, double lambda1, double lambda2,
                      double eta1, double eta2, double delta0) {
    if (delta0 != 0)
        return std::sqrt(LfVarianceOf(a, lambda1, eta1) / n1 + LfVarianceOf(a, lambda2, eta2) / n2);
    const double pooled = (n2 * lambda2 + n1 * lambda1) / (n1 + n2);
    return std::sqrt(LfVarianceOf(a, pooled, eta1) / n1 + LfVarianceOf(a, pooled, eta2) / n2);
}

}  // namespace

double HazardDiffSE(double n1, double n2, double lambda1, double lambda2, double eta1, double eta2,
                    double delta0) {
    return HazardDiffSEOf(ReadAccrual(), n1, n2, lambda1, lambda2, eta1, eta2, delta0);
}

// ---------------------------------------------------------------------------------------------
// Power

namespace {

POWEREQ::NormalStatistic OneSampleStatistic(const Inputs& in) {
    const double lambda0 = Hazard(in.entry, in.rate1, false);
    const double lambda1 = Hazard(in.entry, in.rate2, false);
    if (!Positive(lambda0) || !Positive(lambda1)) return kNoDesign;
    const bool difference = in.method == SELLIST::kMleHazardDifference;
    const bool nullVariance = in.method == SELLIST::kMleHazardRatioVarianceH0;
    double d = difference ? lambda1 - lambda0 : std::log(lambda1 / lambda0);
    double b = 0, s = 0;
    if (!(in.size > 0)) return kNoDesign;
    switch (in.kind) {
        case kBySampleSize: {
            const double n = in.size;
            const double eta = LossHazard(in.entry, in.loss1);
            const double v0 = std::sqrt(LfVarianceOf(in.accrual, lambda0, eta) / n);
            const double v1 = std::sqrt(LfVarianceOf(in.accrual, lambda1, eta) / n);
            if (difference) {
                b = v0;
                s = v1;
            } else {
                s = v1 / lambda1;
                b = nullVariance ? v0 / lambda0 : s;
            }
            break;
        }
        case kByEvents: {
            const double D = in.size;
            b = difference ? lambda0 / std::sqrt(D) : 1 / std::sqrt(D);
            s = difference ? lambda1 / std::sqrt(D) : 1 / std::sqrt(D);
            break;
        }
        default: {
            const double R = in.size;
            if (difference) {
                b = std::sqrt(lambda0 / R);
                s = std::sqrt(lambda1 / R);
            } else {
                s = std::sqrt(1 / (R * lambda1));
                b = nullVariance ? std::sqrt(1 / (R * lambda0)) : s;
            }
            break;
        }
    }
    if (in.entry.medians) d = -d;  // a longer median is a smaller hazard

    double dL = 0, dU = 0;
    if (in.plan.tails == 3) {
        const double L = in.lower, U = in.upper;
        double lower = L, upper = U, x = lambda1;
        if (in.entry.medians) {
            lower = kLn2 / U;
            upper = kLn2 / L;
        } else if (in.entry.incidence) {
            lower = -std::log(1 - L);
            upper = -std::log(1 - U);
        }
        if (!difference) {
            lower = std::log(lower);
            upper = std::log(upper);
            x = std::log(x);
        }
        dL = x - lower;
        dU = upper - x;
    }
    return NormalOf(d, b, s, dL, dU);
}

POWEREQ::NormalStatistic TwoSampleStatistic(const Inputs& in) {
    const Groups gr = TwoGroups(in);
    if (!gr.valid) return kNoDesign;
    const double N = in.size, r = in.ratio;
    const double q1 = 1 / (1 + r), q2 = 1 - q1;
    const double lambda1 = gr.lambda1, lambda2 = gr.lambda2;
    const double theta = std::max(1e-5, lambda2 / lambda1);

    // The H0 value on the test's scale, converted once.
    double delta0 = 0;
    if (!IsLogRankMethod(in.method) && in.plan.tails != 3)
        delta0 = OnTestScale(in, in.lower, in.entry.medians ? kLn2 / lambda1 : in.rate1, lambda1);
    const double average = q1 * lambda1 + q2 * lambda2;
    const bool differenceTest =
        in.method == SELLIST::kLachinFoulkes || in.method == SELLIST::kMleHazardDifference;

    double d = 0, b = 0, s = 0;
    if (in.kind == kBySampleSize) {
        const double eta1 = gr.eta1, eta2 = gr.eta2, N1 = gr.N1, N2 = gr.N2;
        const Accrual& accrual = in.accrual;
        const double L1 = LfVarianceOf(accrual, lambda1, eta1) / N1;
        const double L2 = LfVarianceOf(accrual, lambda2, eta2) / N2;
        const double logSe = std::sqrt(L1 / (lambda1 * lambda1) + L2 / (lambda2 * lambda2));
        const auto nullSe = [&](double h) {
            return std::sqrt(LfVarianceOf(accrual, h, eta1) / N1 +
                             LfVarianceOf(accrual, h, eta2) / N2);
        };
        switch (in.method) {
            case SELLIST::kLachinFoulkes:
                d = lambda2 - lambda1;
                b = nullSe(average);
                s = std::sqrt(L1 + L2);
                break;
            case SELLIST::kGeorgeDesu:
                d = std::log(theta);
                b = nullSe(average) / average;
                s = logSe;
                break;
            case SELLIST::kMleHazardDifference:
                d = lambda2 - lambda1;
                b = HazardDiffSEOf(accrual, N1, N2, lambda1, lambda2, eta1, eta2, delta0);
                s = std::sqrt(L1 + L2);
                break;
            case SELLIST::kMleHazardRatioVarianceH0: {
                const double pooled = (N1 * lambda1 + N2 * lambda2) / (N1 + N2);
                d = std::log(lambda2) - std::log(lambda1);
                b = nullSe(pooled) / pooled;
                s = logSe;
                break;
            }
            case SELLIST::kMleHazardRatioVarianceH1:
                d = std::log(lambda2 / lambda1);
                b = s = logSe;
                break;
            default:  // Rubenstein
                d = std::log(theta);
                b = s = logSe;
                break;
        }
    } else if (in.kind == kByEvents) {
        const double d1 = N / (1 + r * theta), d2 = N - d1;
        d = differenceTest ? lambda2 - lambda1 : std::log(theta);
        b = s = differenceTest ? std::sqrt(lambda1 * lambda1 / d1 + lambda2 * lambda2 / d2)
                               : std::sqrt(1 / d1 + 1 / d2);
    } else {
        const double R1 = q1 * N, R2 = q2 * N;
        if (differenceTest) {
            d = lambda2 - lambda1;
            b = std::sqrt(average / R1 + average / R2);
            s = std::sqrt(lambda1 / R1 + lambda2 / R2);
        } else {
            d = std::log(theta);
            s = std::sqrt(1 / (R1 * lambda1) + 1 / (R2 * lambda2));
            b = in.method == SELLIST::kGeorgeDesu || in.method == SELLIST::kMleHazardRatioVarianceH0
                    ? std::sqrt(1 / (R1 * average) + 1 / (R2 * average))
                    : s;
        }
    }
    const double effect = in.entry.medians ? delta0 - d : d - delta0;

    double dL = 0, dU = 0;
    if (in.plan.tails == 3) {
        // A longer median is a smaller hazard: the median limits swap on the hazard scale.
        const bool swapped = in.entry.medians;
        const double lowerLimit = OnTestScale(in, swapped ? in.upper : in.lower, in.rate1, lambda1);
        const double upperLimit = OnTestScale(in, swapped ? in.lower : in.upper, in.rate1, lambda1);
        const double e =
            in.method == SELLIST::kMleHazardDifference ? lambda2 - lambda1 : std::log(theta);
        dL = e - lowerLimit;
        dU = upperLimit - e;
    }
    return NormalOf(effect, b, s, dL, dU);
}

}  // namespace

bool IsLogRankMethod(int method) {
    return (method >= SELLIST::kLachinFoulkes && method <= SELLIST::kRubenstein) ||
           method == SELLIST::kStratifiedSimulation;
}

Groups TwoGroups(const Inputs& in) {
    Groups gr;
    const double N = in.size, r = in.ratio;
    if (!(N > 0) || !(r > 0)) return gr;
    gr.lambda1 = Hazard(in.entry, in.rate1, true);
    gr.lambda2 = Hazard(in.entry, in.rate2, true);
    if (!Positive(gr.lambda1) || !Positive(gr.lambda2)) return gr;
    const double q1 = 1 / (1 + r), q2 = 1 - q1;
    gr.q1 = q1;
    gr.q2 = q2;
    gr.N1 = q1 * N;
    gr.N2 = q2 * N;
    if (in.kind == kBySampleSize) {
        gr.eta1 = LossHazard(in.entry, in.loss1);
        gr.eta2 = LossHazard(in.entry, in.loss2);
    }
    gr.valid = true;
    return gr;
}

POWEREQ::NormalStatistic Statistic(const Inputs& in) {
    switch (in.samples) {
        case 1:
            return OneSampleStatistic(in);
        case 2:
            return TwoSampleStatistic(in);
        default:
            return kNoDesign;
    }
}

double PowerResidual(const Inputs& in) {
    if (in.samples != 1 && in.samples != 2) return 0;
    const POWEREQ::NormalStatistic z = Statistic(in);
    for (double v : {z.d, z.b, z.s, z.dL, z.dU, z.bL, z.bU})
        if (!Usable(v)) return DIMGNRL::kNoSolution;
    const double r = POWEREQ::PowerResidualNormal(in.plan, z);
    // A design without a power at the level the search tries answers NaN: the search moves off it.
    return Usable(r) || std::isnan(r) ? r : DIMGNRL::kNoSolution;
}

Inputs ReadInputs() {
    const DimGlob& g = DIMGLOB;
    const State& st = state();
    const int k = st.ParOffset;
    Inputs in;
    in.samples = g.NoOfSamples;
    in.method = st.MethodCode;
    in.kind = st.ParamKind;
    in.plan = POWEREQ::CurrentPlan();
    in.entry = {st.IncidenceFlag == 1, st.MediansFlag == 1};
    if (in.kind == kBySampleSize) in.accrual = ReadAccrual();
    if (in.plan.tails == 3 || (in.samples == 2 && !st.IsLogRankMethod)) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
    }
    if (in.samples == 1) {
        in.rate1 = RowValue(k + 2);
        in.rate2 = DIMGNRL::RowInForm(k + 3, in.rate1, st.RelMode);
        in.size = RowValue(in.kind == kBySampleSize ? k + 8 : k + 4);
        if (in.kind == kBySampleSize) in.loss1 = RowValue(k + 7);
        return in;
    }
    if (in.samples != 2) return in;
    // Size and allocation.
    if (in.kind == kBySampleSize && st.TotalSizeFlag != 1) {
        const double n1 = RowValue(k + 9);
        const double n2 = DIMGNRL::RowInForm(k + 10, n1, g.SampleSize2Form);
        const bool sized = n1 > 0 && n2 > 0;
        in.size = sized ? n1 + n2 : DIMGNRL::kNaN;
        // A ratio typed is the allocation at every size 1 (n1 r / n1 is not always r).
        in.ratio = g.SampleSize2Form == 2 ? RowValue(k + 10) : n2 / n1;
    } else {
        in.size = RowValue(in.kind == kBySampleSize ? k + 9 : k + 4);
        in.ratio = RowValue(in.kind == kBySampleSize ? k + 10 : k + 5);
    }
    // No group-1 row (events by the ratio alone): hazard 1.
    const bool noGroup1Row = in.kind == kByEvents && k == st.RowShift - 1;
    in.rate1 = noGroup1Row ? 1 : RowValue(k + 2);
    in.rate2 = DIMGNRL::RowInForm(k + 3, in.rate1, st.RelMode);
    if (in.kind == kBySampleSize) {
        in.loss1 = RowValue(k + 7);
        in.loss2 = DIMGNRL::RowInForm(k + 8, in.loss1, st.LossRelMode);
    }
    return in;
}

double Evaluate() {
    switch (DIMGLOB.NoOfSamples) {
        case 1:
            return CalcOneSample();
        case 2:
            return CalcTwoSample();
        default:
            return 0;
    }
}

double CalcOneSample() {
    return PowerResidual(ReadInputs());
}

double CalcTwoSample() {
    const Inputs in = ReadInputs();
    // The group-sequential design's schedule follows the groups of the sample-size design. With
    // free interim times it only gives the times shown, not the power: a value a search on the
    // design's stand-in tries goes without it.
    const bool scheduleShownOnly = DIMGLOB.FreeInterimTimes && DIMCALC::TryingStandInValues();
    if (DIMGLOB.IsGroupSeq && in.kind == kBySampleSize && !scheduleShownOnly) {
        const Groups gr = TwoGroups(in);
        if (gr.valid) StageSchedule(gr);
    }
    return PowerResidual(in);
}

// ---------------------------------------------------------------------------------------------
// Group-sequential schedule

double ExpectedEventsAt(double x, double n1, double n2, double lambda1, double lambda2, double eta1,
                        double eta2) {
    return ExpectedEvents(ReadAccrual(), x, n1, n2, lambda1, lambda2, eta1, eta2);
}

void StageSchedule(const Groups& gr) {
    DimGlob& g = DIMGLOB;
    const int stages = g.NoOfInterim + 1;
    g.StageEvents.assign(static_cast<size_t>(stages) + 1, 0.0);
    g.StageTimeAtRisk.assign(static_cast<size_t>(stages) + 1, 0.0);
    g.StageEventFraction.assign(static_cast<size_t>(stages) + 1, 0.0);
    const Accrual accrual = ReadAccrual();
    const double T = accrual.T;
    const auto fraction = [&](int i) { return i < stages ? InterimFraction(i) : 1.0; };
    const double n1 = gr.N1, n2 = gr.N2, lambda1 = gr.lambda1, lambda2 = gr.lambda2, eta1 = gr.eta1,
                 eta2 = gr.eta2;

    if (state().FixedInterimTimes == 1) {
        // The events expected per subject (each group at its share) first: the size multiplies
        // them all, and their ratios, the analyses' fractions, are then the same at every size to
        // the bit, where those of the events of the whole size move in their last bits with it.
        std::vector<double>& share = g.StageEventFraction;
        for (int i = 1; i <= stages; ++i) {
            share[i] = ExpectedEvents(accrual, fraction(i) * T, gr.q1, gr.q2, lambda1, lambda2,
                                      eta1, eta2);
            g.StageEvents[i] = std::max(1e-5, (n1 + n2) * share[i]);
        }
        const double whole = share[stages];
        for (int i = 1; i <= stages; ++i)
            share[i] = whole > 0 ? share[i] / whole : g.StageEvents[i] / g.StageEvents[stages];
        return;
    }

    // The time at which the expected events with group-2 hazard h reach target, searched from lo
    // (the time of the analysis before: the events grow with time); T when they cannot reach it.
    // The times are shown to seven significant digits, so they are searched as closely as an
    // open row: to 1e-5 the last two digits shown were those of wherever the search stopped.
    const auto timeOfEvents = [&](double target, double h, double lo) {
        if (ExpectedEvents(accrual, T, n1, n2, lambda1, h, eta1, eta2) < target) return T;
        int iter = 0;
        double x = T, fx = 0;
        DIMROOT::ZeroInFn(
            lo, T, DIMROOT::OpenRowTolerance, DIMROOT::SearchMaxIter, iter, x, fx, [&](double t) {
                return ExpectedEvents(accrual, t, n1, n2, lambda1, h, eta1, eta2) - target;
            });
        return x;
    };
    const double total = ExpectedEvents(accrual, T, n1, n2, lambda1, lambda2, eta1, eta2);
    double lo1 = kAccrualGuard, lo0 = kAccrualGuard;
    for (int i = 1; i <= stages; ++i) {
        const double target = total * fraction(i);
        lo1 = g.StageEvents[i] = timeOfEvents(target, lambda2, std::min(lo1, T));
        lo0 = g.StageTimeAtRisk[i] = timeOfEvents(target, lambda1, std::min(lo0, T));
    }
}

// ---------------------------------------------------------------------------------------------
// Checks

bool CheckInput() {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    const int k = st.ParOffset;
    const auto pair = [](int base, int row, int form) {
        return CHECKSEARCH::CheckParRangeOfBase(base, row, form);
    };
    if (g.NoOfSamples == 1) {
        if (!pair(k + 2, k + 3, st.RelMode)) return false;
    } else if (g.NoOfSamples == 2) {
        const int form = st.MediansFlag == 1 && st.RelMode == 1 ? 2 : st.RelMode;
        if (st.ParamKind != kBySampleSize) {
            if (k == 0 && !pair(k + 2, k + 3, form)) return false;
        } else {
            if (!pair(k + 2, k + 3, form)) return false;
            if (!pair(k + 7, k + 8, st.LossRelMode)) return false;
            if (st.TotalSizeFlag != 1 && !pair(k + 9, k + 10, g.SampleSize2Form)) return false;
        }
    }
    if (g.NoOfTails == 3 && !CHECKSEARCH::CheckParLimitsPrev(3)) return false;
    // A design by sample size has the accrual time in row k + 4 and the total study time in row
    // k + 6: an accrual outlasting the study would enrol subjects after the analysis.
    if (st.ParamKind == kBySampleSize && !CHECKSEARCH::CheckParLimits(k + 4, k + 6)) return false;

    if (st.AccrualTableFlag != 1) return true;
    if (RowValue(k + 5) <= 1) {
        Message(LabelOf(k + 5) + " Must Be >=2.");
        g.AbortFlag = true;
        return false;
    }
    const int open = g.ParId[g.CalcParPos];
    if (open == 343 || open == 10) {
        Message(LabelOf(g.CalcParPos) + " Can't Be Calculated.");
        return false;
    }
    // A table entered before (a Monte Carlo window, results still valid, an analysis file) is
    // used as it stands, once it has passed the table's checks again.
    if (DIMGNRL::InMonteCarloWindow() || g.ResultValid) return CheckStoredAccrualTable();
    // The grid is asked for through the row of the number of intervals, which names it.
    int position = 0;
    for (int j = 3; j <= kMaxParPos; ++j)
        if (g.ParOrder[j] == k + 5) position = j - 3;
    TESTLIFETABLEPWEXP::EnsureIntervalGrid(position);
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }
    g.TableDerived = true;
    g.ResultValid = true;
    return true;
}

namespace {

// The H0 difference of the difference method: group 2's value under H0, group 1's value `first`
// plus it, stays a median or hazard above 0 (an incidence also below 1), where the test has a
// null hazard at all.
void KeepNullGroup2Valued(double& lo, double& hi, double first) {
    constexpr double kLeast = 1e-5;
    lo = std::max(lo, kLeast - first);
    if (state().IncidenceFlag == 1) hi = std::min(hi, 1 - kLeast - first);
    // A null difference of 0 pools the groups' hazards, which no other difference does.
    if (RowValue(2) == 0) CHECKSEARCH::PinWhereValueGivesTarget(lo, hi);
}

}  // namespace

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int c = g.CalcParPos, k = st.ParOffset;
    const bool threeTails = g.NoOfTails == 3;
    const bool left = g.RejectLeftTail;
    if (g.NoOfSamples == 1) {
        if ((c == 2 || c == 3) && !threeTails)
            CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.RelMode);
        if (st.ParamKind == kBySampleSize && c == k + 4) hi = RowValue(k + 6);
        if (st.ParamKind == kBySampleSize && c == k + 6) lo = RowValue(k + 4);
    } else if (g.NoOfSamples == 2) {
        const bool hazardRow = c == k + 2 || c == 2 || c == k + 3;
        if (st.ParamKind == kBySampleSize) {
            if (hazardRow && !threeTails) {
                if (st.MethodCode == SELLIST::kMleHazardDifference) {
                    CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, RowValue(2), 2, st.RelMode);
                    if (c == 2) KeepNullGroup2Valued(lo, hi, RowValue(k + 2));
                } else if (st.MethodCode == SELLIST::kMleHazardRatioVarianceH0 ||
                           st.MethodCode == SELLIST::kMleHazardRatioVarianceH1) {
                    // Its bound of the group-1 value by the ratio keeps an incidence times the
                    // ratio a proportion: a hazard or a median has no such bound.
                    if (st.IncidenceFlag == 1 || c != k + 2 || st.RelMode != 2)
                        CHECKSEARCH::SearchBoundsGrouped(lo, hi, RowValue(2), 2, st.RelMode);
                } else {
                    CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, k + 2, st.RelMode);
                }
                // Far from the null value group 2 has ever fewer events (a hazard near 0) or
                // none left to lose: the power falls again beyond its peak.
                if (c == k + 3) {
                    // No effect: H0 itself, in the row's form. The difference method's H0 is a
                    // difference of group 2's value from group 1's, the ratio methods' a ratio
                    // (George - Desu's 1.3: an H1 ratio of 1.2 lies below it, not above 1).
                    const double first = RowValue(k + 2);
                    double none = 1;
                    if (st.MethodCode == SELLIST::kMleHazardDifference) {
                        const double difference = RowValue(2);
                        none = st.RelMode == 0   ? first + difference
                               : st.RelMode == 1 ? difference
                               : first != 0      ? 1 + difference / first
                                                 : 1;
                    } else if (st.MethodCode == SELLIST::kMleHazardRatioVarianceH0 ||
                               st.MethodCode == SELLIST::kMleHazardRatioVarianceH1) {
                        const double ratio = RowValue(2);
                        none = st.RelMode == 0   ? first * ratio
                               : st.RelMode == 1 ? first * (ratio - 1)
                                                 : ratio;
                    }
                    CHECKSEARCH::ClipAtPeak(lo, hi, CHECKSEARCH::SeekAbove(none, !left));
                }
            } else if (c == k + 4) {
                hi = RowValue(k + 6);
            } else if (c == k + 5) {
                lo = -10;
                hi = 10;
            } else if (c == k + 6) {
                lo = RowValue(k + 4);
            } else if (c == k + 7 || c == k + 8) {
                // A ratio to a loss of 0 is no loss whatever it is.
                if (c == k + 8 && st.LossRelMode == 2 && RowValue(k + 7) == 0)
                    CHECKSEARCH::ResultDoesNotDepend(lo, hi);
                else
                    CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, k + 7, st.LossRelMode);
            } else if (c == k + 9 && st.TotalSizeFlag != 1) {
                CHECKSEARCH::SearchLowForMinSize(k + 10, lo, hi);
            } else if (c == k + 10 && st.TotalSizeFlag != 1) {
                CHECKSEARCH::SearchLowForSizeLink(k + 9, lo, hi);
            }
        } else if (st.IsLogRankMethod) {
            // Row k + 3 holds the effect as a ratio (row 2 when the design is by the ratio alone).
            if (st.IncidenceFlag == 1 && (c == 2 || c == 3))
                CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, 2, st.RelMode);
            if (c == k + 3) CHECKSEARCH::ClipSearchHigh(lo, hi, 1);
        } else if (k == 1) {
            if (c >= 2 && c <= 4) {
                if (st.MethodCode == SELLIST::kMleHazardDifference) {
                    CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, RowValue(2), 2, st.RelMode);
                    if (c == 2) KeepNullGroup2Valued(lo, hi, RowValue(3));
                } else {
                    CHECKSEARCH::SearchBoundsGrouped(lo, hi, RowValue(2), 2, st.RelMode);
                    if (c == 4) hi = std::min(hi, 10.0);
                }
            }
        } else if (c == 2) {
            CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3));
        } else if (c == 3) {
            if (CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2))) hi = RowValue(2) + 10;
        }
    }
    if (!threeTails) return;
    const double L = RowValue(2), U = RowValue(3);
    if (g.NoOfSamples == 1 && c == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, std::sqrt(L * U));
    if (g.NoOfSamples == 2 && (c == 4 || c == 5)) {
        if (st.MethodCode == SELLIST::kMleHazardDifference) {
            CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, (L + U) / 2, 3, st.RelMode);
        } else if (c == k + 3) {  // the H1 ratio
            CHECKSEARCH::ClipSearchHigh(lo, hi, std::sqrt(L * U));
        }
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

}  // namespace TESTLOGRANK
