#pragma once

// What the Distribution Parameters modules read of the problem they run in: a row's value, the
// procedure and the sample count chosen on the options panel, the identifier of the second sample
// size by its form, the quantiles of an interval. Whether the problem runs as a test stays
// with each module (some also answer for a group-sequential design).

#include "dispatch/DIMGNRL_Roles.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"

namespace EstimationFrame {

// The value of parameter row `row`.
inline double V(int row) {
    return DIMGNRL::RowValue(row);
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

}  // namespace EstimationFrame
