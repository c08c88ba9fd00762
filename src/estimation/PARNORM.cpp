/*
 * Plans tests, point estimates and confidence intervals for normal means and variances, and
 * evaluates simulated intervals. Tests and the normal means design are handed to TESTNOR, TESTSTUD
 * or TESTS2; the estimates are worked out here. For these, Setup shows the options, SetParList
 * stores the choices and lists the rows, and the later roles read those rows by position, so the
 * choices, the row order and the indices must agree. Evaluate reads the rows into one Estimate and
 * returns its Residual, which is zero at the solution. The simulation takes its true values from
 * SimParams and has each study judged by IntervalOfStudy from sums alone.
 */
#include "estimation/PARNORM.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"

namespace PARNORM {

namespace {

using EstimationFrame::FQ;
using EstimationFrame::Interval;
using EstimationFrame::IsTest;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

int Sd2Id() {
    const State& st = state();
    return st.SelSecondForm == 1 ? 218 : st.SelSecondForm == 2 ? 219 : 217;
}
// Standard error and degrees of freedom of the mean problems; rows from the first standard
// deviation row on.
struct MeanSE {
    double se = 0, df = 0;
};
// sdRow is the position of the first standard deviation, with the sizes after it and the optional
// degrees of freedom or group count last. With a known spread df stays 0, since the normal
// quantile needs none.
MeanSE MeanError(int sdRow) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    MeanSE m;
    if (g.ParVariant == 0) {
        if (TwoSamples()) {
            // RowInForm turns a difference or ratio into the value itself, so the formula below
            // works on plain standard deviations and sizes whatever form was entered.
            const double s1 = V(sdRow), s2 = DIMGNRL::RowInForm(sdRow + 1, s1, st.SelSecondForm);
            const double n1 = V(sdRow + 2),
                         n2 = DIMGNRL::RowInForm(sdRow + 3, n1, g.SampleSize2Form);
            m.se = std::sqrt(s2 * s2 / n2 + s1 * s1 / n1);
        } else {
            m.se = V(sdRow) / std::sqrt(V(sdRow + 1));
        }
        return m;
    }
    const double s = V(sdRow);
    if (TwoSamples()) {
        const double n1 = V(sdRow + 1), n2 = DIMGNRL::RowInForm(sdRow + 2, n1, g.SampleSize2Form);
        m.se = s * std::sqrt(1 / n1 + 1 / n2);
        m.df = n1 + n2 - 2;
        if (st.ChkDf) m.df = V(sdRow + 3);
        // The group count replaces the two-sample degrees of freedom by those of the whole layout:
        // one group of n1 and the others of n2. With 4 groups, n1 = 10 and n2 = 20 this is 3 * 19
        // + 9 = 66. The standard error still rests on the two compared groups.
        if (st.ChkAnovaGroups) m.df = (V(sdRow + 3) - 1) * (n2 - 1) + (n1 - 1);
    } else {
        const double n = V(sdRow + 1);
        m.se = s / std::sqrt(n);
        m.df = n - 1;
        if (st.ChkDf) m.df = V(sdRow + 2);
        // Here all groups share the size n, so 4 groups of 10 give 36. The row is the same one
        // that holds entered degrees of freedom, which works because SetParList never leaves both
        // boxes set.
        if (st.ChkAnovaGroups) m.df = V(sdRow + 2) * (n - 1);
    }
    return m;
}

// The estimate of a mean of unknown spread as the t criterion takes it.
EstimationFrame::TEstimate AsT(const Estimate& e) {
    // The values are matched by position, so their order must follow the fields of TEstimate.
    return {e.interval, e.oneSided, e.level, e.error, e.width, e.probability, e.se, e.df};
}

// Degrees of freedom of the variance problems: n with the mean known (variant 2), n - 1 when
// estimated.
double DfOfVariance(int variant, double n) {
    // The variant is a parameter so that IntervalOfStudy can use the rule without reading the open
    // analysis. For n = 20 it gives 20 with the mean known and 19 with it estimated.
    return variant == 2 ? n : n - 1;
}
double VarianceDf(double n) {
    return DfOfVariance(DIMGLOB.ParVariant, n);
}

}  // namespace

// The boxes concern the degrees of freedom of an estimated spread, so variants other than 1 show
// none. SetParList reads them by their place in the list, not by their number: for estimates the
// first is ChkDf and the second ChkAnovaGroups.
void SetupChecks() {
    DIMGNRL::PresetOneOrTwoSamples();
    if (DIMGLOB.ParVariant != 1) {
        DIMGNRL::ShowChecks({});
        return;
    }
    const bool monte = DIMGNRL::InMonteCarloWindow();
    if (DIMGLOB.ProcedureKind == 0) {
        if (TwoSamples()) {
            DIMGNRL::ShowChecks({0, 5, 16});
            DIMGNRL::EnableCheck(0, !monte);
            DIMGNRL::EnableCheck(1, !monte);
        } else {
            DIMGNRL::ShowChecks({0, 5});
        }
    } else if (!monte) {
        DIMGNRL::ShowChecks({0, 5});
    } else {
        DIMGNRL::ShowChecks({});
    }
}

void Setup() {
    if (EstimationFrame::IsNormalMeansDesign()) {
        // The design's z test has rows for one sample and for two: more than two samples are not
        // offered (where they were chosen before, two are).
        DIMGNRL::PresetOneOrTwoSamples();
        TESTNOR::Setup();
        return;
    }
    SetupChecks();
    if (IsTest()) {
        if (DIMGLOB.ParVariant == 0) TESTNOR::Setup();
        if (DIMGLOB.ParVariant == 1) TESTSTUD::Setup();
        if (DIMGLOB.ParVariant >= 2) TESTS2::Setup();
        return;
    }
    if (!TwoSamples()) {
        DIMGNRL::ShowOptionGroups({});
    } else if (DIMGLOB.ParVariant == 0) {
        // The order matters: SetParList takes the form of the second standard deviation from the
        // first shown group and the form of the second size from the next.
        DIMGNRL::ShowOptionGroups({29, 2});
    } else {
        DIMGNRL::ShowOptionGroups({2});
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (EstimationFrame::IsNormalMeansDesign()) {
        TESTNOR::SetParList();
        return;
    }
    const bool two = TwoSamples();
    const int v = g.ParVariant;
    static const char* const kTitles[4][2] = {
        {"Mean (Std.Dev. known)", "Mean2 - Mean1 (Std.Dev. known)"},
        {"Mean (Std.Dev. unknown)", "Mean2 - Mean1 (Std.Dev. unknown)"},
        {"Std.Dev.^2 (mean known)", "(Std.Dev.2 / Std.Dev.1)^2  (mean known)"},
        {"Std.Dev.^2 (mean unknown)", "(Std.Dev.2 / Std.Dev.1)^2  (mean unknown)"},
    };
    static const char* const kTestTitles[2][2] = {
        {"Std.Dev. (mean known)", "Std.Dev.2 / Std.Dev.1 (mean known)"},
        {"Std.Dev. (mean unknown)", "Std.Dev.2 / Std.Dev.1 (mean unknown)"},
    };
    // The guard keeps v inside the tables; with any other sample count or variant the former title
    // stays. The flag two picks the column, 0 or 1.
    if ((g.NoOfSamples == 1 || two) && v >= 0 && v <= 3)
        g.EstimTitle = IsTest() && v >= 2 ? kTestTitles[v - 2][two] : kTitles[v][two];
    if (IsTest()) {
        if (v == 0) TESTNOR::SetParList();
        if (v == 1) TESTSTUD::SetParList();
        if (v >= 2) TESTS2::SetParList();
        return;
    }
    // The size group comes second only when the standard deviation group is shown before it, which
    // is variant 0.
    if (two) g.SampleSize2Form = DIMGNRL::ShownGroupChoice(v == 0 ? 1 : 0);
    // Where the group is not shown, the earlier choice is kept rather than read from a group that
    // means something else.
    st.SelSecondForm = two && v == 0 ? DIMGNRL::ShownGroupChoice(0) : st.SelSecondForm;
    const bool monte = DIMGNRL::InMonteCarloWindow();
    // Entered degrees of freedom take precedence over the group count, so at most one extra row is
    // listed. In the Monte Carlo window both are off, in line with IntervalOfStudy, which takes
    // the degrees of freedom from the simulated sizes.
    st.ChkDf = v == 1 && !monte ? DIMGNRL::ShownCheckState(0) : 0;
    st.ChkAnovaGroups = v == 1 && !monte && !st.ChkDf ? DIMGNRL::ShownCheckState(1) : 0;
    const int x = st.ChkDf ? 36 : 17;
    const bool extra = st.ChkDf || st.ChkAnovaGroups;
    const bool oneSided = g.NoOfTails == 1;
    // One-sided and two-sided errors are different catalogue rows but take the same position, so
    // the code that reads them needs no distinction. The interval lists below do not depend on the
    // tails.
    const int E = oneSided ? 19 : 18, R = oneSided ? 24 : 23;
    // ReadEstimate, MeanError, CheckInput, SetBounds and SimParams address these rows by index, so
    // a row added or moved here shifts their indices too. The probability row 101 of an interval,
    // for example, moves the first standard deviation of variant 1 from row 2 to row 3.
    if (!Interval()) {
        if (v == 0)
            two ? DIMGNRL::ListRows({143, E, 216, Sd2Id(), 4, Size2Id()})
                : DIMGNRL::ListRows({143, E, 2, 85});
        if (v == 1) {
            if (two)
                extra ? DIMGNRL::ListRows({143, E, 2, 4, Size2Id(), x})
                      : DIMGNRL::ListRows({143, E, 2, 4, Size2Id()});
            else
                extra ? DIMGNRL::ListRows({143, E, 2, 85, x}) : DIMGNRL::ListRows({143, E, 2, 85});
        }
        if (v >= 2)
            two ? DIMGNRL::ListRows({143, R, 4, Size2Id()}) : DIMGNRL::ListRows({143, R, 85});
    } else {
        if (v == 0)
            two ? DIMGNRL::ListRows({22, 100, 216, Sd2Id(), 4, Size2Id()})
                : DIMGNRL::ListRows({22, 100, 2, 85});
        if (v == 1) {
            if (two)
                extra ? DIMGNRL::ListRows({22, 101, 100, 2, 4, Size2Id(), x})
                      : DIMGNRL::ListRows({22, 101, 100, 2, 4, Size2Id()});
            else
                extra ? DIMGNRL::ListRows({22, 101, 100, 2, 85, x})
                      : DIMGNRL::ListRows({22, 101, 100, 2, 85});
        }
        if (v >= 2)
            two ? DIMGNRL::ListRows({22, 101, 145, 4, Size2Id()})
                : DIMGNRL::ListRows({22, 101, 145, 85});
    }
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (IsTest()) return g.ParVariant <= 1 ? TESTNOR::CheckInput() : TESTS2::CheckInput();
    if (!TwoSamples()) return true;
    const int v = g.ParVariant;
    // base is the row of the first size; the second follows it and is checked in the form in which
    // it was entered.
    auto sizes = [&g](int base) {
        return CHECKSEARCH::CheckParRangeOfBase(base, base + 1, g.SampleSize2Form);
    };
    if (v == 0) {
        // 2 and 3 are row positions, while 216 is a catalogue id: the second standard deviation is
        // held to the range of the first, even when it is entered as a difference or ratio.
        if (!CHECKSEARCH::CheckParRange(2, 3, g.ParMin[216], g.ParMax[216], state().SelSecondForm))
            return false;
        return sizes(4);
    }
    // The first size is at row 3 for a point estimate and at row 4 for an interval, which has one
    // more row before it.
    if (v == 1) return sizes(Interval() ? 4 : 3);
    return sizes(Interval() ? 3 : 2);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    if (IsTest()) {
        if (g.ParVariant == 0) TESTNOR::SetBounds(lo, hi);
        if (g.ParVariant == 1) TESTSTUD::SetBounds(lo, hi);
        if (g.ParVariant >= 2) TESTS2::SetBounds(lo, hi);
        return;
    }
    if (!TwoSamples()) return;
    const int v = g.ParVariant, row = g.CalcParPos;
    // Position of the first size, as in CheckInput: 4 for variant 0, 4 or 3 for variant 1, and 3
    // or 2 for the variances, the larger one for an interval.
    int size = v == 0 ? 4 : v == 1 ? (Interval() ? 4 : 3) : (Interval() ? 3 : 2);
    if (v == 0 && (row == 2 || row == 3))
        CHECKSEARCH::SearchBoundsPair(lo, hi, 2, g.ParMin[216], g.ParMax[216],
                                      state().SelSecondForm);
    if (row == size) CHECKSEARCH::SearchLowForMinSize(size + 1, lo, hi);
    if (row == size + 1) CHECKSEARCH::SearchLowForSizeLink(size, lo, hi);
}

Estimate ReadEstimate() {
    const DimGlob& g = DIMGLOB;
    Estimate e;
    e.variant = g.ParVariant;
    e.interval = Interval();
    e.twoSamples = TwoSamples();
    e.oneSided = g.NoOfTails == 1;
    e.level = V(0);
    const int v = e.variant;
    if (!e.interval) {
        // Row 1 changes its meaning with the problem: the error of a point estimate, the width of
        // a known-spread interval, or else the probability, with the width in row 2. A known
        // spread makes the width fixed, so no probability is asked for.
        e.error = V(1);
    } else if (v == 0) {
        e.width = V(1);
    } else {
        e.probability = V(1);
        e.width = V(2);
    }
    if (v <= 1) {
        // Only the interval with unknown spread has three rows before the standard deviation.
        const MeanSE m = MeanError(e.interval && v == 1 ? 3 : 2);
        e.se = m.se;
        e.df = m.df;
        return e;
    }
    const EstimationFrame::Sizes n = EstimationFrame::SampleSizes(EstimationFrame::FirstModelRow());
    e.d1 = VarianceDf(n.n1);
    if (e.twoSamples) e.d2 = VarianceDf(n.n2);
    return e;
}

double Residual(const Estimate& e) {
    const int v = e.variant;
    if (!e.interval) {
        // For a point estimate level is the significance level: 0.05 becomes the quantile level
        // 0.975 two-sided and 0.95 one-sided.
        const double a = e.level, level = e.oneSided ? 1 - a : 1 - a / 2;
        if (v == 0) return PROBDIST::NormalQuantileFast(level) * e.se - e.error;
        if (v == 1) return EstimationFrame::TResidual(AsT(e));
        return RelativeErrorResidual(a, e.error, e.d1, e.d2, e.twoSamples, e.oneSided);
    }
    // For an interval level is the confidence level, so 0.95 also leads to 0.975, with half the
    // remainder in each tail.
    const double level = 1 - (1 - e.level) / 2;
    // Positive when the interval is narrower than asked. A standard error of 0.5 at 95 percent
    // gives a width of about 1.96.
    if (v == 0) return e.width - 2 * PROBDIST::NormalQuantileFast(level) * e.se;
    const double p = e.probability;
    if (v == 1) return EstimationFrame::TResidual(AsT(e));
    const double alpha = 1 - e.level, rw = e.width, df1 = e.d1, df2 = e.d2;
    if (e.twoSamples) {
        // The estimated ratio over the true one follows F with df2 and df1, and the width of its
        // interval is the estimate times factor. The width relative to the truth is thus below rw
        // exactly when that F value is below rw / factor.
        const double fl = PROBDIST::FQuantile(alpha / 2, df2, df1);
        const double fu = PROBDIST::FQuantile(1 - alpha / 2, df2, df1);
        // No finite upper end: the interval is never narrower than rw.
        const double factor = 1 / fl - 1 / fu;
        // The comparisons are negated so that a NaN also ends here; -p is the residual of
        // probability zero.
        if (!(fl > 0) || !std::isfinite(factor) || !(factor > 0)) return -p;
        return PROBDIST::FCdf(rw / factor, df2, df1) - p;
    }
    const double cl = PROBDIST::ChiSquareQuantile(alpha / 2, df1);
    const double cu = PROBDIST::ChiSquareQuantile(1 - alpha / 2, df1);
    // The interval runs from S / cu to S / cl, so its width is S times factor, where S over the
    // true variance is chi-square. With df1 = 10 at 95 percent factor is about 1 / 3.25 - 1 /
    // 20.48 = 0.259; rw = 3 then asks for chi-square below 11.6, a probability near 0.69.
    const double factor = 1 / cl - 1 / cu;
    if (!(cl > 0) || !std::isfinite(factor) || !(factor > 0)) return -p;
    return PROBDIST::ChiSquareCdf(rw / factor, df1) - p;
}

double Evaluate() {
    if (EstimationFrame::IsNormalMeansDesign()) return TESTNOR::Evaluate();
    if (IsTest()) {
        const int v = DIMGLOB.ParVariant;
        if (v == 0) return TESTNOR::Evaluate();
        if (v == 1) return TESTSTUD::Evaluate();
        return TESTS2::Evaluate();
    }
    return Residual(ReadEstimate());
}

// The chi-square edges are multiplied by d1 because the estimate over the truth is chi-square
// divided by d1: e = 0.2 with d1 = 50 asks for a value between 40 and 60. The F ratio is already
// relative to the truth and needs no scaling.
double RelativeErrorResidual(double a, double e, double d1, double d2, bool twoSamples,
                             bool oneSided) {
    double pu, pl;
    if (twoSamples) {
        pu = PROBDIST::FCdf(1 + e, d2, d1);
        pl = PROBDIST::FCdf(1 - e, d2, d1);
    } else {
        pu = PROBDIST::ChiSquareCdf((1 + e) * d1, d1);
        pl = PROBDIST::ChiSquareCdf((1 - e) * d1, d1);
    }
    return oneSided ? pu - (1 - a) : (pu - pl) - (1 - a);
}

void SimParams(double& location, double& scale1, double& scale2, double& target) {
    const DimGlob& g = DIMGLOB;
    location = 0;
    if (g.ParVariant == 0) {
        target = V(1);
        scale1 = V(2);
        // scale2 is written only here; in the other cases the caller's value stays, and
        // IntervalOfStudy does not use it.
        if (TwoSamples()) scale2 = DIMGNRL::RowInForm(3, scale1, state().SelSecondForm);
    } else if (g.ParVariant == 1) {
        // Both samples are drawn with the one standard deviation.
        target = V(2);
        scale1 = V(3);
    } else {
        // The relative width does not depend on the true standard deviation.
        target = V(2);
        scale1 = 1;
    }
}

StudyInterval IntervalOfStudy(int v, bool two, const Study& study, double location, double scale1,
                              double scale2, double level) {
    const int n1 = study.n1, n2 = study.n2;
    const double sum1 = study.sum1, sum2 = study.sum2, sumsq1 = study.sumsq1, sumsq2 = study.sumsq2;
    StudyInterval out;
    // A sample without the observations its statistic needs forms no interval.
    const int need = v == 1 || v == 3 ? 2 : 1;
    if (n1 < (two && v == 1 ? 1 : need) || (two && n2 < (v == 1 ? 1 : need)) ||
        (two && v == 1 && n1 + n2 < 3)) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double alpha = 1 - level;
    double lower, upper, truth = location;
    if (v <= 1) {
        double est, half;
        if (!two) {
            est = sum1 / n1;
        } else {
            est = sum2 / n2 - sum1 / n1;
        }
        if (v == 0) {
            const double z = PROBDIST::NormalQuantileFast(1 - alpha / 2);
            const double se = two ? std::sqrt(scale2 * scale2 / n2 + scale1 * scale1 / n1)
                                  : scale1 / std::sqrt(static_cast<double>(n1));
            half = z * se;
        } else if (!two) {
            // Sum of squares about the mean from the running sums: 1, 2, 3 give 14 - 36 / 3 = 2
            // and the variance 1. Rounding can push the difference of nearly equal numbers below
            // zero, and the floor keeps the root real.
            const double s2 = std::max(0.0, (sumsq1 - sum1 * sum1 / n1) / (n1 - 1));
            half = PROBDIST::TQuantile(1 - alpha / 2, n1 - 1) * std::sqrt(s2 / n1);
        } else {
            const double df = n1 + n2 - 2;
            const double s2 =
                std::max(0.0, ((sumsq1 - sum1 * sum1 / n1) + (sumsq2 - sum2 * sum2 / n2)) / df);
            half = PROBDIST::TQuantile(1 - alpha / 2, df) * std::sqrt(s2 * (1.0 / n1 + 1.0 / n2));
        }
        lower = est - half;
        upper = est + half;
    } else {
        // Sum of squares about the known mean (variant 2) or about the sample mean (3).
        auto squares = [&](int n, double sum, double sumsq) {
            return v == 2 ? sumsq - n * location * location : sumsq - sum * sum / n;
        };
        const double df1 = DfOfVariance(v, n1);
        const double s1 = squares(n1, sum1, sumsq1);
        // SimParams sets scale1 to 1 for the variances, so this is also the true ratio of two
        // samples.
        truth = scale1 * scale1;
        if (!two) {
            // Dividing by the larger quantile gives the lower end. A sum of squares of 10 with 10
            // degrees of freedom gives about 0.49 to 3.08 at 95 percent.
            lower = s1 / PROBDIST::ChiSquareQuantile(1 - alpha / 2, df1);
            upper = s1 / PROBDIST::ChiSquareQuantile(alpha / 2, df1);
        } else {
            const double df2 = DfOfVariance(v, n2);
            // Sample 2 is the numerator, hence df2 comes first in the quantiles.
            const double r = (squares(n2, sum2, sumsq2) / df2) / (s1 / df1);
            lower = r / FQ(1 - alpha / 2, df2, df1);
            upper = r / FQ(alpha / 2, df2, df1);
        }
    }
    out.width = upper - lower;
    out.covered = lower < truth && truth < upper ? 1 : 0;
    return out;
}

// Only covered and width are written; the other references are read and left as they are.
void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& sumsq1, double& sumsq2,
                 double& location, double& scale1, double& scale2, double& level, int& covered,
                 double& width) {
    const StudyInterval r =
        IntervalOfStudy(DIMGLOB.ParVariant, TwoSamples(), {n1, n2, sum1, sum2, sumsq1, sumsq2},
                        location, scale1, scale2, level);
    covered = r.covered;
    width = r.width;
}

// The compiler does not check these strings, so a renamed role must be changed in the routing
// tables as well.
void Register() {
    SELLIST::RegisterProcedure("PARNORM.Setup", &Setup);
    SELLIST::RegisterProcedure("PARNORM.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARNORM.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARNORM.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARNORM.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PARNORM.SimParams", &SimParams);
    SELLIST::RegisterProcedure("PARNORM.SimEstimate", &SimEstimate);
}

}  // namespace PARNORM
