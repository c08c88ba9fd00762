/*
 * Simulates t test studies from running totals, never keeping single observations. SimParams sets
 * up a run and stores the extra row's value, which SimTest later reads from the module state.
 * SimDraw then adds the new observations of each analysis to the sums and sums of squares, and
 * SimTest judges everything drawn so far. The draws therefore take increments (d1, d2), while the
 * test takes cumulative sizes (n1, n2). SimTest asks the stored critical values first and computes
 * the full p-value only when they give NaN.
 */
#include "tests/means/TESTSTUD_Simulation.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"
#include "tests/means/TESTNOR_Simulation.h"
#include "tests/means/TESTSTUD.h"

namespace TESTSTUD {

namespace {

// d new observations with mean and sd, added to a running sum and sum of squares.
void AddSample(int d, double mean, double sd, double& sum, double& squares) {
    if (d <= 0) return;
    const double s = d * mean + sd * std::sqrt(d) * RANDDIST::StandardNormal();
    // A single observation has no spread about its own mean, and its gamma shape would be 0, so
    // that case skips the deviate.
    const double aboutMean = d > 1 ? sd * sd * 2 * RANDDIST::GammaDeviate((d - 1) / 2.0) : 0.0;
    sum += s;
    // Adding s * s / d turns squares about the mean into squares about zero, which can be summed
    // over analyses. For example, observations 1 and 3 give 2 about their mean plus 16 / 2, which
    // is 10 = 1 + 9.
    squares += aboutMean + s * s / d;
}

// The estimate of the sums, the square of its standard error and the degrees of freedom, each
// formed as StudentPValue forms them, for a test whose degrees of freedom do not depend on the
// draws (pooled, entered or of the groups); NaN estimate otherwise.
struct PooledT {
    double est = DIMGNRL::kNaN, se2 = 0, df = 0;
};

PooledT PooledOf(const TDegrees& how, int n1, int n2, double sum1, double sum2, double squares1,
                 double squares2) {
    PooledT t;
    // Welch-Satterthwaite degrees of freedom change with the drawn variances, so that case leaves
    // the estimate NaN, as an empty sample does.
    if (how.welch || n1 <= 0) return t;
    if (how.samples == 1) {
        t.est = sum1 / n1;
        t.se2 = (squares1 - sum1 * sum1 / n1) / (n1 - 1) / n1;
    } else if (how.samples == 2 && n2 > 0) {
        const double q1 = squares1 - sum1 * sum1 / n1;
        const double q2 = squares2 - sum2 * sum2 / n2;
        t.est = sum2 / n2 - sum1 / n1;
        t.se2 = (1.0 / n1 + 1.0 / n2) * (q1 + q2) / (n1 + n2 - 2);
    }
    // The zeros replace standard deviations that matter only to the Welch rule, which has already
    // returned above.
    t.df = ErrorDf(how, n1, n2, 0, 0);
    return t;
}

}  // namespace

void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    TESTNOR::SimParams(h0, h1, lo, hi, sd1, sd2);
    if (g.AbortFlag) return;
    if (g.NoOfSamples == 2) {
        if (st.SatterthwaiteFlag == 1) return;
        // The pooled test assumes one common spread, so both samples must be drawn with the same
        // standard deviation.
        sd2 = sd1;
    }
    if ((st.DfCheck == 1 || st.AnovaCheck == 1) && st.ExtraRowPos > 0 &&
        st.ExtraRowPos <= g.LastParPos)
        st.DfValue = g.ParValue[st.ExtraRowPos];
}

void DrawStudentSums(int samples, int d1, int d2, double mean, double sd1, double sd2, double& sum1,
                     double& sum2, double& squares1, double& squares2) {
    switch (samples) {
        case 1:
            AddSample(d1, mean, sd1, sum1, squares1);
            sum2 = squares2 = 0;
            break;
        case 2:
            // Sample 1 is centred on 0, so mean is the true difference that sum2 / n2 - sum1 / n1
            // estimates.
            AddSample(d1, 0, sd1, sum1, squares1);
            AddSample(d2, mean, sd2, sum2, squares2);
            break;
        default:
            break;
    }
}

void SimDraw(int& d1, int& d2, double& mean, double& sd1, double& sd2, double& sum1, double& sum2,
             double& squares1, double& squares2) {
    DrawStudentSums(DIMGLOB.NoOfSamples, d1, d2, mean, sd1, sd2, sum1, sum2, squares1, squares2);
}

double StudentPValue(const POWEREQ::Plan& plan, const TDegrees& how, int n1, int n2, double sum1,
                     double sum2, double squares1, double squares2, double null, double lo,
                     double hi) {
    // The samples' standard deviations, where Welch-Satterthwaite takes its degrees of freedom
    // from them.
    double m, s, sd1 = 0, sd2 = 0;
    if (how.samples == 1) {
        if (n1 <= 0) return 1;
        m = sum1 / n1;
        const double variance = (squares1 - sum1 * sum1 / n1) / (n1 - 1);
        s = std::sqrt(variance) / std::sqrt(n1);
    } else {
        if (n1 <= 0 || n2 <= 0) return 1;
        const double q1 = squares1 - sum1 * sum1 / n1;
        const double q2 = squares2 - sum2 * sum2 / n2;
        if (how.welch) {
            const double v1 = q1 / (n1 - 1), v2 = q2 / (n2 - 1);
            s = std::sqrt(v1 / n1 + v2 / n2);
            sd1 = std::sqrt(v1);
            sd2 = std::sqrt(v2);
        } else {
            // With n1 = n2 = 10 and q1 + q2 = 36, the pooled variance is 36 / 18 = 2 and s is
            // sqrt(0.2 * 2), about 0.63.
            s = std::sqrt((1.0 / n1 + 1.0 / n2) * (q1 + q2) / (n1 + n2 - 2));
        }
        m = sum2 / n2 - sum1 / n1;
    }
    return POWEREQ::TProb(plan, m, null, s, lo, hi, ErrorDf(how, n1, n2, sd1, sd2));
}

void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
             double& null, double& lo, double& hi, double& p) {
    State& st = state();
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    const TDegrees how{DIMGLOB.NoOfSamples, st.SatterthwaiteFlag == 1, st.DfCheck == 1,
                       st.AnovaCheck == 1, st.DfValue};
    const PooledT t = PooledOf(how, n1, n2, sum1, sum2, squares1, squares2);
    // Decide takes the squared standard error, so no square root is formed for the studies it
    // settles.
    p = st.CriticalValues.Decide(plan, SELLIST::CurrentStudyAnalysis(), t.df, t.est, null, lo, hi,
                                 t.se2);
    if (std::isnan(p))
        p = StudentPValue(plan, how, n1, n2, sum1, sum2, squares1, squares2, null, lo, hi);
}

void RegisterSimulation() {
    SELLIST::RegisterProcedure("TESTSTUD.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSTUD.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSTUD.SimTest", &SimTest);
}

}  // namespace TESTSTUD
