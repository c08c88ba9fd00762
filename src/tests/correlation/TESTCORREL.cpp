#include "tests/correlation/TESTCORREL.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"

namespace TESTCORREL {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
// Parameter ids; {value, difference, ratio} for a row in a value form.
constexpr int kH0Corr = 185;
constexpr int kH1Corr[3] = {186, 187, 188};
constexpr int kSize = 14;
constexpr int kLeftLimit = 71, kRightLimit = 72;
constexpr int kCorr1 = 190;
constexpr int kCorr2[3] = {191, 192, 193};
constexpr int kSize1 = 39;
constexpr int kSize2[3] = {42, 38, 5};
// Option groups: the H1 correlation of one sample; correlation 2 and sample size 2 of two.
constexpr int kOneSampleGroup = 23, kCorr2Group = 24, kSize2Group = 2;
// clang-format on

constexpr double kMaxCorr = 0.99999;
constexpr double kMinSize = 4;
// Sizes are lifted above 3 before 1 / (n - 3) is formed.
constexpr double kSizeFloor = 3.00001;

bool TwoSamples() {
    return DIMGLOB.NoOfSamples == 2;
}

double StdError(double n) {
    return 1 / std::sqrt(std::max(n, kSizeFloor) - 3);
}

void DrawSample(int n, double corr, double& sx, double& sy, double& sxx, double& syy, double& sxy) {
    if (n <= 0) return;
    const Pairs& drawn = DrawPairs(n, corr);
    AddSums(n, drawn.x, drawn.y, sx, sy, sxx, syy, sxy);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetAtMostTwoSamples();
    if (TwoSamples()) {
        DIMGNRL::DisableTwoOneSided();
        DIMGNRL::ShowOptionGroups({kCorr2Group, kSize2Group});
    } else if (!IsEquivalence()) {
        DIMGNRL::ShowOptionGroups({kOneSampleGroup});
    }
}

void ListOneSampleRows(int h1Form) {
    if (IsEquivalence())
        DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit, kH1Corr[0], kSize});
    else
        DIMGNRL::ListRows({0, 1, kH0Corr, kH1Corr[h1Form], kSize});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.H1Form = DIMGNRL::ShownGroupChoice(0);
    if (!TwoSamples()) {
        ListOneSampleRows(st.H1Form);
        return;
    }
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    DIMGNRL::ListRows({0, 1, kCorr1, kCorr2[st.H1Form], kSize1, kSize2[g.SampleSize2Form]});
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckOneSample(int h1Form) {
    if (IsEquivalence()) return CHECKSEARCH::CheckParLimitsPrev(3);
    return CHECKSEARCH::CheckParRangeOfBase(2, 3, h1Form);
}

bool CheckInput() {
    const State& st = state();
    if (!TwoSamples()) return CheckOneSample(st.H1Form);
    return CHECKSEARCH::CheckParRangeOfBase(2, 3, st.H1Form) &&
           CHECKSEARCH::CheckParRangeOfBase(4, 5, DIMGLOB.SampleSize2Form);
}

void OneSampleBounds(double& lo, double& hi, int h1Form) {
    const int open = DIMGLOB.CalcParPos;
    if (IsEquivalence()) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
        if (open == 5) lo = kSizeFloor;
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
    } else if (open == 2 || open == 3) {
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -kMaxCorr, kMaxCorr, h1Form);
        // The H0 correlation with the H1 one a difference w from it: the distance of their
        // Fisher z is least where they lie either side of 0 (at -w / 2) and grows on either
        // side, so a power is reached at a correlation and at its image.
        if (open == 2 && h1Form == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    } else if (open == 4) {
        lo = kMinSize;
    }
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (!TwoSamples()) {
        OneSampleBounds(lo, hi, st.H1Form);
        return;
    }
    const int open = DIMGLOB.CalcParPos;
    if (open == 2 || open == 3) {
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -kMaxCorr, kMaxCorr, st.H1Form);
        // The first correlation with the second given as a difference or ratio: the distance of
        // their Fisher z is least between them (at -w / 2 for a difference w) and grows on
        // either side, so a power is reached at a correlation and at its image.
        if (open == 2 && st.H1Form != 0) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    } else if (open == 4 || open == 5) {
        CHECKSEARCH::SearchBoundsPair(lo, hi, 4, kMinSize, DIMGNRL::kNoSolution,
                                      DIMGLOB.SampleSize2Form);
    }
}

// ---------------------------------------------------------------------------------------------
// Power

double FisherZ(double r) {
    if (r == 1) return DIMGNRL::kNoSolution;
    if (r == -1) return -DIMGNRL::kNoSolution;
    return 0.5 * std::log((1 + r) / (1 - r));
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.twoSamples = TwoSamples();
    in.equivalence = !in.twoSamples && IsEquivalence();
    if (in.twoSamples) {
        in.rho0 = RowValue(2);
        in.rho1 = RowInForm(3, in.rho0, st.H1Form);
        in.n1 = RowValue(4);
        in.n2 = RowInForm(5, std::max(in.n1, kSizeFloor), DIMGLOB.SampleSize2Form);
    } else if (in.equivalence) {
        in.left = RowValue(2);
        in.right = RowValue(3);
        in.rho1 = RowValue(4);
        in.n1 = RowValue(5);
    } else {
        in.rho0 = RowValue(2);
        in.rho1 = RowInForm(3, in.rho0, st.H1Form);
        in.n1 = RowValue(4);
    }
    return in;
}

ZDesign Design(const Inputs& in) {
    ZDesign z;
    if (in.twoSamples) {
        z.d = FisherZ(in.rho1) - FisherZ(in.rho0);
        const double n1 = std::max(in.n1, kSizeFloor), n2 = std::max(in.n2, kSizeFloor);
        z.se = std::sqrt(1 / (n1 - 3) + 1 / (n2 - 3));
    } else if (in.equivalence) {
        const double z1 = FisherZ(in.rho1);
        z.dL = z1 - FisherZ(in.left);
        z.dU = FisherZ(in.right) - z1;
        z.se = StdError(in.n1);
    } else {
        z.d = FisherZ(in.rho1) - FisherZ(in.rho0);
        z.se = StdError(in.n1);
    }
    return z;
}

double PowerResidual(const Inputs& in) {
    const ZDesign z = Design(in);
    return POWEREQ::PowerResidualNormal(
        in.plan, {.d = z.d, .b = z.se, .s = z.se, .dL = z.dL, .dU = z.dU, .bL = z.se, .bU = z.se});
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h0Corr1, double& h0Corr2, double& h1Corr1, double& h1Corr2,
               double& leftLimit, double& rightLimit) {
    const State& st = state();
    h0Corr1 = RowValue(2);
    if (TwoSamples()) {
        h0Corr2 = h1Corr1 = RowValue(2);
        h1Corr2 = RowInForm(3, RowValue(2), st.H1Form);
    } else if (IsEquivalence()) {
        h1Corr1 = RowValue(4);
        leftLimit = RowValue(2);
        rightLimit = RowValue(3);
    } else {
        h1Corr1 = RowInForm(3, RowValue(2), st.H1Form);
    }
}

const Pairs& DrawPairs(int n, double corr) {
    // cache: the pairs of one draw, per thread, so that a simulation allocates nothing once they
    // have grown to the largest stage.
    thread_local Pairs drawn;
    const auto size = static_cast<std::size_t>(std::max(n, 0)) + 1;
    drawn.x.resize(size);
    drawn.y.resize(size);
    if (n > 0) RANDDIST::RandBivariateNormal(drawn.x, drawn.y, static_cast<float>(corr));
    return drawn;
}

void AddSums(int n, const std::vector<double>& x, const std::vector<double>& y, double& sx,
             double& sy, double& sxx, double& syy, double& sxy) {
    for (int i = 1; i <= n; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
        sxy += x[i] * y[i];
    }
}

double SampleCorrelation(int n, double sx, double sy, double sxx, double syy, double sxy) {
    const double vx = n * sxx - sx * sx, vy = n * syy - sy * sy;
    if (!(vx > 0) || !(vy > 0)) return DIMGNRL::kNaN;
    return (n * sxy - sx * sy) / std::sqrt(vx * vy);
}

int AppendPairs(int nInc, double corr, std::vector<double>& x, std::vector<double>& y) {
    if (x.empty()) x.assign(1, 0.0);
    if (y.size() < x.size()) y.resize(x.size(), 0.0);
    const int held = std::clamp(static_cast<int>(x[0]), 0, static_cast<int>(x.size()) - 1);
    if (nInc <= 0) return held;
    const int total = held + nInc;
    const Pairs& drawn = DrawPairs(nInc, corr);
    x.resize(static_cast<std::size_t>(total) + 1);
    y.resize(static_cast<std::size_t>(total) + 1);
    std::copy(drawn.x.begin() + 1, drawn.x.end(), x.begin() + held + 1);
    std::copy(drawn.y.begin() + 1, drawn.y.end(), y.begin() + held + 1);
    x[0] = y[0] = total;
    return total;
}

void SimDraw(int& n1Inc, int& n2Inc, double& corr1, double& corr2, double& sx1, double& sy1,
             double& sxx1, double& syy1, double& sxy1, double& sx2, double& sy2, double& sxx2,
             double& syy2, double& sxy2) {
    DrawSample(n1Inc, corr1, sx1, sy1, sxx1, syy1, sxy1);
    if (TwoSamples()) DrawSample(n2Inc, corr2, sx2, sy2, sxx2, syy2, sxy2);
}

ZTest SimulatedZTest(const Inputs& plan, double r1, double r2) {
    ZTest t;
    const double n1 = plan.n1, n2 = plan.n2;
    // z(r) has no standard error with 3 pairs or fewer: no test.
    if (n1 <= 3 || (plan.twoSamples && n2 <= 3)) return t;
    const double z1 = FisherZ(r1);
    t.se = StdError(n1);
    if (plan.twoSamples) {
        t.estimate = FisherZ(r2) - z1;
        t.se = std::sqrt(1.0 / (n1 - 3) + 1.0 / (n2 - 3));
    } else if (plan.equivalence) {
        t.estimate = z1;
        t.low = FisherZ(plan.left);
        t.high = FisherZ(plan.right);
    } else {
        t.estimate = z1 - FisherZ(plan.rho0);
    }
    // A sample without spread has no correlation: no test either.
    t.valid = !std::isnan(t.estimate);
    return t;
}

void SimTest(int& n1, int& n2, double& sx1, double& sy1, double& sxx1, double& syy1, double& sxy1,
             double& sx2, double& sy2, double& sxx2, double& syy2, double& sxy2, double& h0Corr1,
             double& /*h0Corr2*/, double& leftLimit, double& rightLimit, double& p) {
    Inputs in;
    in.twoSamples = TwoSamples();
    in.equivalence = !in.twoSamples && IsEquivalence();
    in.rho0 = h0Corr1;
    in.left = leftLimit;
    in.right = rightLimit;
    in.n1 = n1;
    in.n2 = n2;
    in.plan = POWEREQ::CurrentPlan();
    const double r2 = in.twoSamples ? SampleCorrelation(n2, sx2, sy2, sxx2, syy2, sxy2) : 0;
    p = StudyPValue(in, SampleCorrelation(n1, sx1, sy1, sxx1, syy1, sxy1), r2);
}

double StudyPValue(const Inputs& in, double r1, double r2) {
    const ZTest t = SimulatedZTest(in, r1, r2);
    return t.valid ? POWEREQ::NormalProb(in.plan, t.estimate, 0, t.se, t.low, t.high, 0) : 1;
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTCORREL.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCORREL.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCORREL.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCORREL.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCORREL.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCORREL.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTCORREL.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTCORREL.SimTest", &SimTest);
}

}  // namespace TESTCORREL
