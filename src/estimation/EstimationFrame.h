#pragma once

// What the Distribution Parameters modules read of the problem they run in: a row's value, the
// procedure and the sample count chosen on the options panel, the identifier of the second sample
// size by its form, the quantiles of an interval, whether the problem runs as a test.

#include "dispatch/DIMGNRL_Roles.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"

namespace EstimationFrame {

// The value of parameter row `row`.
inline double V(int row) {
    return DIMGNRL::RowValue(row);
}
// The group-sequential design of normal means, which runs through PARNORM's z test.
inline bool IsNormalMeansDesign() {
    return DIMGLOB.IsTestAnalysis && DIMGLOB.TestNo == 124;
}
// The group-sequential design of proportions, which runs through PARBIN's binomial test.
inline bool IsProportionsDesign() {
    return DIMGLOB.IsTestAnalysis && DIMGLOB.TestNo == 126;
}
// The problem runs as a test: the procedure Test of the options panel, or one of the two
// group-sequential designs, which take the test's roles whatever estimation options were chosen
// before.
inline bool IsTest() {
    return IsNormalMeansDesign() || IsProportionsDesign() || DIMGLOB.ProcedureKind == 0;
}
// The procedure is the confidence interval (not the test or the point estimate).
inline bool Interval() {
    return DIMGLOB.ProcedureKind == 2;
}
inline bool TwoSamples() {
    return DIMGLOB.NoOfSamples == 2;
}
// The first row of an estimate's model (true values, sizes): after alpha and the error (point
// estimate), or after the level, the probability and the width (interval).
inline int FirstModelRow() {
    return Interval() ? 3 : 2;
}
// The sizes of the samples from row `row` on: n1 there, n2 (two samples) in the next row in its
// SampleSize2Form, else 0.
struct Sizes {
    double n1 = 0, n2 = 0;
};
inline Sizes SampleSizes(int row) {
    Sizes s;
    s.n1 = V(row);
    if (TwoSamples()) s.n2 = DIMGNRL::RowInForm(row + 1, s.n1, DIMGLOB.SampleSize2Form);
    return s;
}
// Reads the criterion rows of an estimate into e: the level (row 0), then the error (point
// estimate, row 1) or the probability and the width (interval, rows 1 and 2).
template <class Estimate>
void ReadCriterionRows(Estimate& e) {
    e.interval = Interval();
    e.level = V(0);
    if (e.interval) {
        e.probability = V(1);
        e.width = V(2);
    } else {
        e.error = V(1);
    }
}
// The criterion rows, with the sample count and the sidedness of the analysis (the estimates of
// proportions and of Poisson means). Inline: a root search reads it at every step.
template <class Estimate>
void ReadCriterionAndSides(Estimate& e) {
    ReadCriterionRows(e);
    e.twoSamples = TwoSamples();
    e.tails = DIMGLOB.NoOfTails;
}
// The sample-size-2 row by its form: 37 the size, 38 a difference to size 1, 5 a ratio.
inline int Size2Id() {
    const int form = DIMGLOB.SampleSize2Form;
    return form == 1 ? 38 : form == 2 ? 5 : 37;
}
// The simulated test's hypotheses from the rows: the equivalence limits lo and hi (rows 2, 3; H0
// the left one) with H1 in row 4, or H0 in row 2 with H1 in row 3 in `form` (lo and hi kept).
inline void SimHypotheses(int form, double& h0, double& h1, double& lo, double& hi) {
    if (DIMGNRL::IsEquivalence()) {
        lo = V(2);
        hi = V(3);
        h0 = lo;
        h1 = V(4);
        return;
    }
    h0 = V(2);
    h1 = DIMGNRL::RowInForm(3, h0, form);
}
// The normal quantile of a two-sided interval of confidence level c.
inline double IntervalZ(double c) {
    return PROBDIST::NormalQuantileFast(1 - (1 - c) / 2);
}
// The continuity term of the normal approximation to counts of size n (box 1 ticked, else 0), and
// of two samples of sizes n1 and n2.
inline double Continuity(int box, double n) {
    return box == 1 ? 1 / (2 * n) : 0;
}
inline double Continuity(int box, double n1, double n2) {
    return box == 1 ? (1 / n1 + 1 / n2) / 2 : 0;
}
// The F quantile of (d2, d1) degrees of freedom.
inline double FQ(double p, double d2, double d1) {
    return PROBDIST::FQuantile(p, d2, d1);
}

// The running sums of the n pairs (x, y) of one simulated bivariate study.
struct PairSums {
    int n = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
};

// The interval of one simulated study: its width, and covered 1 when the true value lies strictly
// inside.
struct StudyInterval {
    int covered = 0;
    double width = 0;
};

// ---- Criteria shared by several problems, as plain functions of their plans

// The rows of a test of an effect, read once: the level, the power and the sidedness, the effect
// (H1 - H0) with its standard error, or for two one-sided tests (tails 3) the true value (effect)
// with the equivalence limits; df the degrees of freedom of a t statistic.
struct EffectPlan {
    POWEREQ::Plan plan{};
    double effect = 0, lower = 0, upper = 0, se = 0, df = 0;
    bool Equivalence() const { return plan.tails == 3; }
};
// The normal power minus the power required.
inline double NormalPowerResidual(const EffectPlan& p) {
    const double se = p.se;
    if (p.Equivalence())
        return POWEREQ::PowerResidualNormal(p.plan, {.b = se,
                                                     .s = se,
                                                     .dL = p.effect - p.lower,
                                                     .dU = p.upper - p.effect,
                                                     .bL = se,
                                                     .bU = se});
    return POWEREQ::PowerResidualNormal(p.plan,
                                        {.d = p.effect, .b = se, .s = se, .bL = se, .bU = se});
}
// The t power with df degrees of freedom minus the power required.
inline double TPowerResidual(const EffectPlan& p) {
    if (p.Equivalence())
        return POWEREQ::PowerResidualT(p.plan, 0, p.se, p.effect - p.lower, p.upper - p.effect,
                                       p.df);
    return POWEREQ::PowerResidualT(p.plan, p.effect, p.se, 0, 0, p.df);
}

// The rows of a point estimate or an interval of a mean (difference, slope) whose spread is
// estimated, read once: se the standard error at the planned spread, df its degrees of freedom.
struct TEstimate {
    bool interval = false, oneSided = false;
    double level = 0;                   // the significance level (point) or the confidence level
    double error = 0;                   // point: the error
    double width = 0, probability = 0;  // interval: the width and the probability of a narrower one
    double se = 0, df = 0;
};
// The point estimate: t se - error, t the quantile of the level by the sidedness. The interval:
// its width 2 t S is below w when df S^2 / sigma^2, chi-square with df degrees of freedom, is below
// df (w / (2 t se))^2; that probability minus its target.
inline double TResidual(const TEstimate& e) {
    if (!e.interval) {
        const double a = e.level;
        return PROBDIST::TQuantile(e.oneSided ? 1 - a : 1 - a / 2, e.df) * e.se - e.error;
    }
    const double t = PROBDIST::TQuantile(1 - (1 - e.level) / 2, e.df);
    const double r = e.width / (2 * t * e.se);
    return PROBDIST::ChiSquareCdf(e.df * r * r, e.df) - e.probability;
}

}  // namespace EstimationFrame
