#include "estimation/PARNOR2REGRESS.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARNOR2MEAN.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PARNOR2REGRESS {

namespace {

using EstimationFrame::V;

constexpr double kEps = 1e-5;

bool RatioOnly() {
    return state().SelSdForm == 2;
}
int Sd2Id() {
    return state().SelSdForm == 1 ? 218 : 217;
}
void Empty(double& lo, double& hi) {
    lo = hi;
}

// The first standard-deviation row (sx, or R) of the layout.
int SdRow() {
    return PARNOR2MEAN::FirstSdRow();
}
// The row after the standard deviations: rho (estimates) or n (Test).
int AfterSds() {
    return SdRow() + (RatioOnly() ? 1 : 2);
}

struct Sds {
    double sx, sy;
};
Sds SdsOf(int row) {
    if (RatioOnly()) return {1, V(row)};
    const double sx = V(row);
    return {sx, DIMGNRL::RowInForm(row + 1, sx, state().SelSdForm)};
}

// (sy / sx) sqrt(1 - r^2) / sqrt(n - 1).
double SlopeSE(const Sds& s, double r, double n) {
    return s.sy / s.sx * std::sqrt(1 - r * r) / std::sqrt(n - 1);
}

bool SdPairCheck(int row) {
    return CHECKSEARCH::CheckParRangeOfBase(row, row + 1, state().SelSdForm);
}
void SdPairBounds(double& lo, double& hi, int row) {
    CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, row, state().SelSdForm);
}
bool OpenIn(int from, int to) {
    const int row = DIMGLOB.CalcParPos;
    return row >= from && row <= to;
}

// The estimates' bounds: the sd pair, and rho searched from 0 (the criteria depend on rho^2).
void EstimateBounds(double& lo, double& hi) {
    const int row = DIMGLOB.CalcParPos, sd = SdRow();
    if (!RatioOnly()) {
        if (row == sd && V(sd + 1) == 0 && state().SelSdForm == 1) {
            // sy = sx: the error of the slope at the correlation given holds no sx.
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            return;
        }
        if (row == sd || row == sd + 1) SdPairBounds(lo, hi, sd);
    }
    if (row == AfterSds()) lo = 0;
}

double EstimateSE() {
    const int rho = AfterSds();
    return SlopeSE(SdsOf(SdRow()), V(rho), V(rho + 1));
}
double EstimateDf() {
    return V(AfterSds() + 1) - 2;
}

// Least-squares slope, residual variance (kept at or above 0) and Sxx' of the sums.
struct Fit {
    double slope, residual, sxx;
};
Fit FitOf(int n, double sx, double sy, double sxx, double syy, double sxy) {
    const double qx = sxx - sx * sx / n, qy = syy - sy * sy / n, qxy = sxy - sx * sy / n;
    const double slope = qxy / qx;
    return {slope, std::max(0.0, (qy - qxy * qxy / qx) / (n - 2)), qx};
}

// The null slope with the alternative given as a difference d: the null and the alternative
// standard errors are largest where the slopes are smallest, so the power falls to a valley
// near b0 = -d / 2 and rises on either side of it; a power is reached at a slope and at its
// image, and the side of the valley that holds the value is searched.
void NullSlopeOfDifference(double& lo, double& hi) {
    CHECKSEARCH::ClipToSideOfValley(lo, hi);
}

}  // namespace

void SetupTest() {
    if (DIMGNRL::IsEquivalence())
        DIMGNRL::ShowOptionGroups({29});
    else
        DIMGNRL::ShowOptionGroups({27, 29});
}

void SetupEstimate() {
    DIMGNRL::ShowOptionGroups({29});
}

void SetParListTest() {
    State& st = state();
    const bool equivalence = DIMGNRL::IsEquivalence();
    st.SelSdForm = DIMGNRL::ShownGroupChoice(equivalence ? 0 : 1);
    if (equivalence) {
        RatioOnly() ? DIMGNRL::ListRows({0, 1, 6, 7, 204, 219, 85})
                    : DIMGNRL::ListRows({0, 1, 6, 7, 204, 216, Sd2Id(), 85});
        return;
    }
    st.SelSlopeForm = DIMGNRL::ShownGroupChoice(0);
    const int b1 = DIMGNRL::Choose3(st.SelSlopeForm, 204, 205, 206);
    RatioOnly() ? DIMGNRL::ListRows({0, 1, 203, b1, 219, 85})
                : DIMGNRL::ListRows({0, 1, 203, b1, 216, Sd2Id(), 85});
}

void SetParListPoint() {
    state().SelSdForm = DIMGNRL::ShownGroupChoice(0);
    const int e = DIMGLOB.NoOfTails == 1 ? 19 : 18;
    RatioOnly() ? DIMGNRL::ListRows({143, e, 219, 220, 85})
                : DIMGNRL::ListRows({143, e, 216, Sd2Id(), 220, 85});
}

void SetParListCI() {
    state().SelSdForm = DIMGNRL::ShownGroupChoice(0);
    RatioOnly() ? DIMGNRL::ListRows({22, 101, 100, 219, 220, 85})
                : DIMGNRL::ListRows({22, 101, 100, 216, Sd2Id(), 220, 85});
}

bool CheckSdForSlope(int row, double b) {
    if (b == 0) return true;
    if (RatioOnly())
        return CHECKSEARCH::CheckValueInRange(row, std::fabs(b) + kEps, DIMGNRL::kNoSolution);
    const double sy = DIMGNRL::RowInForm(row + 1, V(row), state().SelSdForm);
    return CHECKSEARCH::CheckValueInRange(row, kEps, 0.99999 * sy / std::fabs(b));
}

bool CheckInputTest() {
    if (!DIMGNRL::IsEquivalence()) {
        const double b0 = V(2), b1 = DIMGNRL::RowInForm(3, b0, state().SelSlopeForm);
        if (RatioOnly()) return OpenIn(2, 4) || (CheckSdForSlope(4, b0) && CheckSdForSlope(4, b1));
        if (!SdPairCheck(4)) return false;
        return OpenIn(2, 5) || (CheckSdForSlope(4, b0) && CheckSdForSlope(4, b1));
    }
    const double L = V(2), U = V(3), b1 = V(4);
    if (!RatioOnly() && !SdPairCheck(5)) return false;
    // The limits and the H1 slope against the standard deviations (with the ratio alone too,
    // so that the implied correlation never reaches 1).
    const bool open = RatioOnly() ? OpenIn(2, 5) : OpenIn(2, 6);
    if (!open && !(CheckSdForSlope(5, L) && CheckSdForSlope(5, U) && CheckSdForSlope(5, b1)))
        return false;
    return CHECKSEARCH::CheckParLimitsPrev(3);
}

bool CheckInputPoint() {
    return RatioOnly() || SdPairCheck(2);
}

bool CheckInputCI() {
    return RatioOnly() || SdPairCheck(3);
}

void SearchBoundsSdForSlope(double& lo, double& hi, int row, double b, int form) {
    const int open = DIMGLOB.CalcParPos;
    const double ab = std::fabs(b);
    if (open == row + 1) {
        const double sx = V(row);
        if (form == 0) lo = std::max(lo, std::fabs(b * sx) + kEps);
        if (form == 1) {
            lo = std::max(lo, -(1 + b) * sx + kEps);
            lo = std::max(lo, (b - 1) * sx + kEps);
        }
        if (form == 2) lo = std::max(lo, ab + kEps);
        return;
    }
    if (open != row) return;
    const double v = V(row + 1);
    if (form == 0) {
        if (b == 0) return;
        lo = std::max(lo, kEps - v / ab);
        hi = std::min(hi, v / ab - kEps);
    } else if (form == 1) {
        if (b < -1) {
            lo = std::max(lo, v / (b - 1) + kEps);
            hi = std::min(hi, -v / (b + 1) - kEps);
        } else if (b > -1 && b < 1) {
            lo = std::max(lo, v / (b - 1) + kEps);
            lo = std::max(lo, -v / (b + 1) + kEps);
        } else if (b > 1) {
            lo = std::max(lo, -v / (b + 1) + kEps);
            hi = std::min(hi, v / (b - 1) - kEps);
        }
        if (v == 0) CHECKSEARCH::ResultDoesNotDepend(lo, hi);
    } else if (form == 2) {
        Empty(lo, hi);
    }
}

void SetBoundsTest(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (!DIMGNRL::IsEquivalence()) {
        const double b0 = V(2), b1 = DIMGNRL::RowInForm(3, b0, st.SelSlopeForm);
        if (!RatioOnly()) {
            const Sds s = SdsOf(4);
            if (row == 2 || row == 3) {
                CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, std::max(lo, -s.sy / s.sx + kEps),
                                                  std::min(hi, s.sy / s.sx - kEps),
                                                  st.SelSlopeForm);
                if (row == 2 && st.SelSlopeForm == 1) NullSlopeOfDifference(lo, hi);
            } else if (row == 4 && V(5) == 0 && st.SelSdForm == 1) {
                // sy = sx: the slope's standard error sqrt(1 - b^2) / sqrt(n - 1) holds no sx.
                CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            } else if (row == 4 || row == 5) {
                SdPairBounds(lo, hi, 4);
                SearchBoundsSdForSlope(lo, hi, 4, b0, st.SelSdForm);
                SearchBoundsSdForSlope(lo, hi, 4, b1, st.SelSdForm);
            } else if (row == 6) {
                lo = 4;
            }
            return;
        }
        const double R = V(4);
        if (row == 2 || row == 3) {
            // Each slope within 0.99999 times the ratio of the SDs either way (a correlation
            // within 1), the alternative beyond the null on the side sought.
            lo = -0.99999 * R;
            hi = 0.99999 * R;
            if (row == 2 && st.SelSlopeForm == 1) {
                const double d = V(3);
                lo = std::max(lo, lo - d);
                hi = std::min(hi, hi - d);
                if (CHECKSEARCH::OffRejectionSide(d > 0))
                    Empty(lo, hi);
                else
                    NullSlopeOfDifference(lo, hi);
            } else if (row == 2) {
                CHECKSEARCH::ClipSearchLow(lo, hi, V(3));
            }
            if (row == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, V(2));
        } else if (row == 4) {
            lo = std::max(std::fabs(b0 + kEps), std::fabs(b1 + kEps));
        } else if (row == 5) {
            lo = 4;
        }
        return;
    }
    const double L = V(2), U = V(3), b1 = V(4);
    if (!RatioOnly()) {
        const Sds s = SdsOf(5);
        if (row >= 2 && row <= 4) {
            lo = std::max(lo, -s.sy / s.sx + kEps);
            hi = std::min(hi, s.sy / s.sx - kEps);
            if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (L + U) / 2);
        } else if (row == 5 && V(6) == 0 && st.SelSdForm == 1) {
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
        } else if (row == 5 || row == 6) {
            SdPairBounds(lo, hi, 5);
            for (const double b : {L, U, b1}) SearchBoundsSdForSlope(lo, hi, 5, b, st.SelSdForm);
        }
    } else {
        const double R = V(5);
        if (row >= 2 && row <= 4) {
            lo = std::max(lo, -R + kEps);
            hi = std::min(hi, R - kEps);
            if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (L + U) / 2);
        } else if (row == 5) {
            lo = std::max(std::fabs(U + kEps), std::fabs(L + kEps));
            lo = std::max(lo, std::fabs(b1 + kEps));
        }
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

void SetBoundsPoint(double& lo, double& hi) {
    EstimateBounds(lo, hi);
}

void SetBoundsCI(double& lo, double& hi) {
    EstimateBounds(lo, hi);
}

EstimationFrame::EffectPlan ReadTestPlan() {
    EstimationFrame::EffectPlan p;
    const Sds s = SdsOf(SdRow());
    const double n = V(AfterSds());
    p.df = n - 2;
    p.plan = POWEREQ::CurrentPlan();
    double b1;
    if (p.Equivalence()) {
        p.lower = V(2);
        p.upper = V(3);
        b1 = V(4);
        p.effect = b1;
    } else {
        const double b0 = V(2);
        b1 = DIMGNRL::RowInForm(3, b0, state().SelSlopeForm);
        p.effect = b1 - b0;
    }
    p.se = SlopeSE(s, b1 * s.sx / s.sy, n);
    return p;
}

EstimationFrame::TEstimate ReadEstimate() {
    EstimationFrame::TEstimate e;
    EstimationFrame::ReadCriterionRows(e);
    e.oneSided = DIMGLOB.NoOfTails == 1;
    e.se = EstimateSE();
    e.df = EstimateDf();
    return e;
}

double EvaluateTest() {
    return EstimationFrame::TPowerResidual(ReadTestPlan());
}

double EvaluatePoint() {
    return EstimationFrame::TResidual(ReadEstimate());
}

double EvaluateCI() {
    return EstimationFrame::TResidual(ReadEstimate());
}

void SimParamsTest(double& h0, double& h1, double& lo, double& hi, double& sx, double& sy) {
    const Sds s = SdsOf(SdRow());
    sx = s.sx;
    sy = s.sy;
    EstimationFrame::SimHypotheses(state().SelSlopeForm, h0, h1, lo, hi);
}

void SimParamsEstimate(double& slope, double& sx, double& sy, double& w) {
    w = V(2);
    const Sds s = SdsOf(3);
    sx = s.sx;
    sy = s.sy;
    slope = s.sy / s.sx * V(AfterSds());
}

void SimTest(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& h0,
             double& lo, double& hi, double& p) {
    p = StudyPValue(POWEREQ::CurrentPlan(), {n, sx, sy, sxx, syy, sxy}, h0, lo, hi);
}

double StudyPValue(const POWEREQ::Plan& plan, const EstimationFrame::PairSums& s, double h0,
                   double lo, double hi) {
    const int n = s.n;
    // A slope and its residual variance need three pairs and some spread of x.
    if (n <= 2) return 1;
    const Fit f = FitOf(n, s.sx, s.sy, s.sxx, s.syy, s.sxy);
    if (!(f.sxx > 0)) return 1;
    return POWEREQ::TProb(plan, f.slope, h0, std::sqrt(f.residual / f.sxx), lo, hi, n - 2);
}

EstimationFrame::StudyInterval IntervalOfStudy(const EstimationFrame::PairSums& s, double slope,
                                               double level) {
    const int n = s.n;
    EstimationFrame::StudyInterval out;
    const Fit f = n > 2 ? FitOf(n, s.sx, s.sy, s.sxx, s.syy, s.sxy) : Fit{0, 0, 0};
    if (n <= 2 || !(f.sxx > 0)) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double t = -PROBDIST::TQuantile((1 - level) / 2, n - 2);
    const double se = std::sqrt(f.residual) / std::sqrt(f.sxx);
    const double lower = f.slope - t * se, upper = f.slope + t * se;
    out.width = upper - lower;
    out.covered = lower < slope && slope < upper ? 1 : 0;
    return out;
}

void SimEstimate(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy,
                 double& slope, double& level, int& covered, double& width) {
    // The level of this analysis, as the dispatcher passes it.
    const EstimationFrame::StudyInterval r =
        IntervalOfStudy({n, sx, sy, sxx, syy, sxy}, slope, level);
    covered = r.covered;
    width = r.width;
}

void Register() {
    SELLIST::RegisterProcedure("PARNOR2REGRESS.SimParamsTest", &SimParamsTest);
    SELLIST::RegisterProcedure("PARNOR2REGRESS.SimParamsEstimate", &SimParamsEstimate);
    SELLIST::RegisterProcedure("PARNOR2REGRESS.SimTest", &SimTest);
    SELLIST::RegisterProcedure("PARNOR2REGRESS.SimEstimate", &SimEstimate);
}

}  // namespace PARNOR2REGRESS
