#include "estimation/PARNOR2CORREL.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "tests/correlation/TESTCORREL.h"

namespace PARNOR2CORREL {

namespace {

using EstimationFrame::IntervalZ;
using EstimationFrame::V;

double FisherZ(double r) {
    return TESTCORREL::FisherZ(r);
}

}  // namespace

void SetupTest() {
    TESTCORREL::Setup();
}
void SetParListTest() {
    TESTCORREL::SetParList();
}
bool CheckInputTest() {
    return TESTCORREL::CheckInput();
}
void SetBoundsTest(double& lo, double& hi) {
    TESTCORREL::SetBounds(lo, hi);
}
double EvaluateTest() {
    return TESTCORREL::Evaluate();
}

void SetParListCI() {
    DIMGNRL::ListRows({22, 101, 100, 220, 14});
}

double InverseFisherZ(double z) {
    const double e = DIMGNRL::SafeExp(2 * z);
    return (e - 1) / (e + 1);
}

IntervalPlan ReadInterval() {
    return {V(0), V(1), V(2), V(3), V(4)};
}

double IntervalResidual(const IntervalPlan& i) {
    const double c = i.level, p = i.probability;
    // A correlation interval is always narrower than 2.
    const double w = i.width >= 2 ? 1.99999 : i.width;
    const double rho = i.rho, n = i.n <= 3 ? 3.00001 : i.n;
    const double q = IntervalZ(c);
    const double zr = FisherZ(rho), root = std::sqrt(n - 3), h = q / root;
    // With t = e^(2z) the width tanh(z + h) - tanh(z - h) is below w exactly when
    // t^2 + 2 B t + 1 > 0.
    const double e = DIMGNRL::SafeExp(2 * h), e1 = DIMGNRL::SafeExp(-2 * h);
    const double b = (e + e1) / 2 - (e - e1) / w;
    // No real root: every interval is narrower than w, with probability 1.
    if (b * b < 1) return 1 - p;
    const double s = std::sqrt(b * b - 1), x1 = -b - s, x2 = -b + s;
    // b < -1 here (b < 1 always, as w < 2), so both roots are positive, with x1 x2 = 1.
    const double a1 = root * (0.5 * std::log(x1) - zr);
    const double a2 = root * (0.5 * std::log(x2) - zr);
    return PROBDIST::NormalCdf(a1) + 1 - PROBDIST::NormalCdf(a2) - p;
}

double EvaluateCI() {
    return IntervalResidual(ReadInterval());
}

double SampleCorrelation(int n, double sx, double sy, double sxx, double syy, double sxy) {
    const double qx = sxx - sx * sx / n, qy = syy - sy * sy / n;
    return (sxy - sx * sy / n) / std::sqrt(qx * qy);
}

void SimParamsTest(double& h0, double& h1, double& lo, double& hi) {
    State& st = state();
    st.SelCorrForm = DIMGNRL::ShownGroupChoice(0);
    EstimationFrame::SimHypotheses(st.SelCorrForm, h0, h1, lo, hi);
}

void SimParamsEstimate(double& rho, double& w) {
    rho = V(3);
    w = V(2);
}

void SimDraw(int& n, double& m1, double& m2, double& s1, double& s2, double& rho, double& sx,
             double& sy, double& sxx, double& syy, double& sxy) {
    const double c = std::sqrt(1 - rho * rho);
    for (int i = 0; i < n; ++i) {
        const double z1 = RANDDIST::StandardNormal();
        const double z2 = RANDDIST::StandardNormal();
        const double x = m1 + s1 * z1, y = m2 + s2 * (rho * z1 + c * z2);
        sx += x;
        sxx += x * x;
        sy += y;
        syy += y * y;
        sxy += x * y;
    }
}

void SimTest(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& h0,
             double& lo, double& hi, double& p) {
    p = StudyPValue(POWEREQ::CurrentPlan(), {n, sx, sy, sxx, syy, sxy}, h0, lo, hi);
}

double StudyPValue(const POWEREQ::Plan& plan, const EstimationFrame::PairSums& s, double h0,
                   double lo, double hi) {
    const int n = s.n;
    // The z of a correlation has a standard error only from 4 pairs on.
    const double r = n > 3 ? SampleCorrelation(n, s.sx, s.sy, s.sxx, s.syy, s.sxy) : 0;
    if (n <= 3 || !std::isfinite(r)) return 1;
    const double se = 1 / std::sqrt(n - 3.0);
    return POWEREQ::NormalProb(plan, FisherZ(r), FisherZ(h0), se, FisherZ(lo), FisherZ(hi), 0);
}

EstimationFrame::StudyInterval IntervalOfStudy(const EstimationFrame::PairSums& s, double rho,
                                               double level) {
    const int n = s.n;
    EstimationFrame::StudyInterval out;
    const double r = n > 3 ? SampleCorrelation(n, s.sx, s.sy, s.sxx, s.syy, s.sxy) : 0;
    if (n <= 3 || !std::isfinite(r)) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double zr = FisherZ(r);
    const double h = IntervalZ(level) / std::sqrt(n - 3.0);
    const double lower = InverseFisherZ(zr - h), upper = InverseFisherZ(zr + h);
    out.width = upper - lower;
    out.covered = lower < rho && rho < upper ? 1 : 0;
    return out;
}

void SimEstimate(int& n, double& sx, double& sy, double& sxx, double& syy, double& sxy, double& rho,
                 double& level, int& covered, double& width) {
    const EstimationFrame::StudyInterval r =
        IntervalOfStudy({n, sx, sy, sxx, syy, sxy}, rho, level);
    covered = r.covered;
    width = r.width;
}

void Register() {
    SELLIST::RegisterProcedure("PARNOR2CORREL.SimParamsTest", &SimParamsTest);
    SELLIST::RegisterProcedure("PARNOR2CORREL.SimParamsEstimate", &SimParamsEstimate);
    SELLIST::RegisterProcedure("PARNOR2CORREL.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("PARNOR2CORREL.SimTest", &SimTest);
    SELLIST::RegisterProcedure("PARNOR2CORREL.SimEstimate", &SimEstimate);
}

}  // namespace PARNOR2CORREL
