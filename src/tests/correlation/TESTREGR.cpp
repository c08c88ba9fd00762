#include "tests/correlation/TESTREGR.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/correlation/TESTCORREL.h"

namespace TESTREGR {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kH0Slope = 203,  kH1Slope[3] = {204, 205, 206};
constexpr int kLeftLimit = 6,  kRightLimit = 7;
constexpr int kH0Difference = 207;
constexpr int kSlope1 = 208,   kSlope2[3] = {209, 210, 211};
constexpr int kSlopeDifference = 210;
constexpr int kResidualSd = 212;
constexpr int kCovariateSd = 213;
constexpr int kCovariateSd1 = 214, kCovariateSd2[3] = {215, 221, 222};
constexpr int kSize = 85;
constexpr int kSize1 = 4, kSize2[3] = {37, 38, 5};
constexpr int kOneLineGroup = 27, kSlope2Group = 28, kSd2Group = 29, kSize2Group = 2;
// clang-format on

constexpr double kOpen = DIMGNRL::kNoSolution;

bool TwoLines() {
    return DIMGLOB.NoOfSamples == 2;
}

// Where the rows of the list built last stand. One line: the first H1 row, the residual SD, the
// covariate SD and the size. Two lines: the first H1 row (slope 1, or the H1 difference in the
// difference form), the residual SD, covariate SD 1 (SD 2 follows) and size 1 (size 2 follows).
struct Layout {
    int h1, sigma, sdX, size;
};
Layout Rows() {
    const int h1 = IsEquivalence() ? 4 : 3;
    const int sigma = TwoLines() ? h1 + (state().SlopeForm == 1 ? 1 : 2) : h1 + 1;
    return {h1, sigma, sigma + 1, sigma + (TwoLines() ? 3 : 2)};
}

double LimitMiddle() {
    return (RowValue(2) + RowValue(3)) / 2;
}

// The H1 difference slope 2 - slope 1 of two lines.
double H1Difference(const Layout& r) {
    const State& st = state();
    if (st.SlopeForm == 1) return RowValue(r.h1);
    const double b1 = RowValue(r.h1);
    return RowInForm(r.h1 + 1, b1, st.SlopeForm) - b1;
}

// Least-squares quantities of one line from its sums over n pairs.
struct LineFit {
    double sxx, slope, sse;
};
LineFit Fit(int n, double sx, double sy, double sxx, double syy, double sxy) {
    const double Sxx = sxx - sx * sx / n, Syy = syy - sy * sy / n, Sxy = sxy - sx * sy / n;
    return {Sxx, Sxy / Sxx, std::max(0.0, Syy - Sxy * Sxy / Sxx)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetAtMostTwoSamples();
    if (TwoLines()) {
        DIMGNRL::ShowOptionGroups({kSlope2Group, kSd2Group, kSize2Group});
    } else if (!IsEquivalence()) {
        DIMGNRL::ShowOptionGroups({kOneLineGroup});
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SlopeForm = DIMGNRL::ShownGroupChoice(0);
    std::vector<int> rows = {0, 1};
    auto add = [&](int id) { rows.push_back(id); };
    if (!TwoLines()) {
        if (IsEquivalence()) {
            add(kLeftLimit);
            add(kRightLimit);
            add(kH1Slope[0]);
        } else {
            add(kH0Slope);
            add(kH1Slope[st.SlopeForm]);
        }
        add(kResidualSd);
        add(kCovariateSd);
        add(kSize);
        DIMGNRL::ListRows(rows);
        return;
    }
    st.SdForm = DIMGNRL::ShownGroupChoice(1);
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);
    if (IsEquivalence()) {
        add(kLeftLimit);
        add(kRightLimit);
    } else {
        add(kH0Difference);
    }
    if (st.SlopeForm == 1) {
        add(kSlopeDifference);
    } else {
        add(kSlope1);
        add(kSlope2[st.SlopeForm]);
    }
    add(kResidualSd);
    add(kCovariateSd1);
    add(kCovariateSd2[st.SdForm]);
    add(kSize1);
    add(kSize2[g.SampleSize2Form]);
    DIMGNRL::ListRows(rows);
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (TwoLines()) {
        const Layout r = Rows();
        if (!CHECKSEARCH::CheckParRangeOfBase(r.sdX, r.sdX + 1, state().SdForm)) return false;
        if (!CHECKSEARCH::CheckParRangeOfBase(r.size, r.size + 1, g.SampleSize2Form)) return false;
    }
    return !IsEquivalence() || CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const Layout r = Rows();
    if (!TwoLines()) {
        if (IsEquivalence()) {
            if (open == r.h1) CHECKSEARCH::ClipSearchHigh(lo, hi, LimitMiddle());
        } else if (open == 2 && st.SlopeForm == 1) {
            // The power does not depend on the H0 slope.
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
        } else if (open == 2 || open == 3) {
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -kOpen, kOpen, st.SlopeForm);
        }
    } else if (open == r.sdX || open == r.sdX + 1) {
        CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, r.sdX, st.SdForm);
    } else if (open == r.size) {
        CHECKSEARCH::SearchLowForMinSize(r.size + 1, lo, hi);
    } else if (open == r.size + 1) {
        CHECKSEARCH::SearchLowForSizeLink(r.size, lo, hi);
    } else if (IsEquivalence()) {
        if (st.SlopeForm == 1) {
            if (open == r.h1) CHECKSEARCH::ClipSearchHigh(lo, hi, LimitMiddle());
        } else if (open == r.h1 || open == r.h1 + 1) {
            // The pair's first row is r.h1 = 4.
            CHECKSEARCH::SearchBoundsTripleOfBase(lo, hi, LimitMiddle(), 3, st.SlopeForm);
        }
    } else if (st.SlopeForm == 1) {
        if (open == 2) CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3));
        if (open == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2));
    } else if (open >= 2 && open <= 4) {
        CHECKSEARCH::SearchBoundsTriple(lo, hi, RowValue(2), 2, -kOpen, kOpen, st.SlopeForm);
    }
    if (IsEquivalence()) CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

Inputs ReadInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const Layout r = Rows();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.twoLines = TwoLines();
    in.equivalence = IsEquivalence();
    in.h0 = in.left = RowValue(2);
    if (in.equivalence) in.right = RowValue(3);
    in.sigma = RowValue(r.sigma);
    in.sdX1 = RowValue(r.sdX);
    in.n1 = RowValue(r.size);
    if (!in.twoLines) {
        in.effect = in.equivalence ? RowValue(r.h1) : RowInForm(3, RowValue(2), st.SlopeForm);
        return in;
    }
    in.sdX2 = RowInForm(r.sdX + 1, in.sdX1, st.SdForm);
    in.n2 = RowInForm(r.size + 1, in.n1, g.SampleSize2Form);
    in.effect = H1Difference(r);
    return in;
}

TDesign Design(const Inputs& in) {
    TDesign t;
    if (!in.twoLines) {
        t.se = in.sigma / (std::sqrt(in.n1) * in.sdX1);
        t.df = in.n1 - 2;
    } else {
        t.se =
            in.sigma * std::sqrt(1 / (in.n1 * in.sdX1 * in.sdX1) + 1 / (in.n2 * in.sdX2 * in.sdX2));
        t.df = in.n1 + in.n2 - 4;
    }
    if (in.equivalence) {
        t.dL = in.effect - in.left;
        t.dU = in.right - in.effect;
    } else {
        t.delta = in.effect - in.h0;
    }
    return t;
}

double PowerResidual(const Inputs& in) {
    const TDesign t = Design(in);
    return POWEREQ::PowerResidualT(in.plan, t.delta, t.se, t.dL, t.dU, t.df);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SetDrawSpreads(double sigma, double sdX1, double sdX2) {
    State& st = state();
    st.Sigma = sigma;
    st.SdX1 = sdX1;
    st.SdX2 = sdX2;
}

void SimParams(double& h0Slope1, double& h0Slope2, double& h1Slope1, double& h1Slope2,
               double& drawSlopeH0Line1, double& drawSlopeH0Line2, double& drawSlopeH1Line1,
               double& drawSlopeH1Line2, double& leftLimit, double& rightLimit) {
    const State& st = state();
    const Layout r = Rows();
    const double sdX1 = RowValue(r.sdX);
    SetDrawSpreads(RowValue(r.sigma), sdX1,
                   TwoLines() ? RowInForm(r.sdX + 1, sdX1, st.SdForm) : sdX1);
    if (IsEquivalence()) {
        leftLimit = RowValue(2);
        rightLimit = RowValue(3);
    }
    if (!TwoLines()) {
        // Under H0 the equivalence study lies at the left limit.
        h0Slope1 = RowValue(2);
        h1Slope1 = IsEquivalence() ? RowValue(4) : RowInForm(3, RowValue(2), st.SlopeForm);
    } else if (st.SlopeForm == 1) {
        h0Slope1 = h1Slope1 = 0;
        h0Slope2 = RowValue(2);
        h1Slope2 = RowValue(r.h1);
    } else {
        // Under H0 the lines differ by the H0 difference (the left limit).
        h0Slope1 = IsEquivalence() ? 1 : 0;
        h0Slope2 = RowValue(2) + h0Slope1;
        h1Slope1 = RowValue(r.h1);
        h1Slope2 = RowInForm(r.h1 + 1, h1Slope1, st.SlopeForm);
    }
    drawSlopeH0Line1 = h0Slope1;
    drawSlopeH1Line1 = h1Slope1;
    if (TwoLines()) {
        drawSlopeH0Line2 = h0Slope2;
        drawSlopeH1Line2 = h1Slope2;
    }
}

void DrawLine(int n, double slope, double sdX, double sigma, double& sx, double& sy, double& sxx,
              double& syy, double& sxy) {
    if (n <= 0) return;
    // Independent standard normal pairs: correlation 0 leaves the second deviate as it is drawn.
    const TESTCORREL::Pairs& z = TESTCORREL::DrawPairs(n, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double x = sdX * z.x[i];
        const double y = slope * x + sigma * z.y[i];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
}

void SimDraw(int& n1Inc, int& n2Inc, double& slope1, double& slope2, double& sx1, double& sy1,
             double& sxx1, double& syy1, double& sxy1, double& sx2, double& sy2, double& sxx2,
             double& syy2, double& sxy2) {
    const State& st = state();
    DrawLine(n1Inc, slope1, st.SdX1, st.Sigma, sx1, sy1, sxx1, syy1, sxy1);
    if (TwoLines()) DrawLine(n2Inc, slope2, st.SdX2, st.Sigma, sx2, sy2, sxx2, syy2, sxy2);
}

void SimTest(int& n1, int& n2, double& sx1, double& sy1, double& sxx1, double& syy1, double& sxy1,
             double& sx2, double& sy2, double& sxx2, double& syy2, double& sxy2, double& h0Slope1,
             double& h0Slope2, double& /*h1Slope1*/, double& /*h1Slope2*/, double& leftLimit,
             double& rightLimit, double& p) {
    p = 1;
    double estimate, null, se, df;
    if (!TwoLines()) {
        // A line of two pairs or fewer leaves no residual degrees of freedom: no rejection.
        if (n1 <= 2) return;
        const LineFit a = Fit(n1, sx1, sy1, sxx1, syy1, sxy1);
        if (!(a.sxx > 0)) return;
        df = n1 - 2;
        estimate = a.slope;
        null = h0Slope1;
        se = std::sqrt(a.sse / df / a.sxx);
    } else {
        if (n1 <= 0 || n2 <= 0 || n1 + n2 <= 4) return;
        const LineFit a = Fit(n1, sx1, sy1, sxx1, syy1, sxy1);
        const LineFit b = Fit(n2, sx2, sy2, sxx2, syy2, sxy2);
        if (!(a.sxx > 0) || !(b.sxx > 0)) return;
        df = n1 + n2 - 4;
        estimate = b.slope - a.slope;
        null = h0Slope2 - h0Slope1;
        se = std::sqrt((a.sse + b.sse) / df * (1 / a.sxx + 1 / b.sxx));
    }
    if (!(se > 0)) return;
    p = POWEREQ::TProb(POWEREQ::CurrentPlan(), estimate, null, se, leftLimit, rightLimit, df);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTREGR.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTREGR.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTREGR.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTREGR.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTREGR.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTREGR.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTREGR.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTREGR.SimTest", &SimTest);
}

}  // namespace TESTREGR
