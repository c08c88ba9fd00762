/*
 * Supplies the normal-data steps of a simulation and the curves of the two hypotheses. SimParams
 * turns the parameter rows into hypothesis values and standard deviations, SimDraw adds newly
 * drawn observations to running sums, and SimTest turns the sums and the sample sizes so far into
 * a p-value. The sums are only added to, so the caller must clear them before a new trial.
 * DistrParams reuses SimParams to fill the graph arrays for H0 and H1.
 */
#include "tests/means/TESTNOR_Simulation.h"

#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"
#include "tests/means/TESTNOR.h"

namespace TESTNOR {

namespace {

// The lognormal one-sample H1 median entered as a difference: refused when it is not positive,
// with the message of the input check.
bool H1MedianUsable(double median) {
    if (median > 0) return true;
    const int id = DIMGLOB.ParId[2];
    // The bound falls back to 1e-5 when row 2 has no id inside the table, which keeps the index in
    // range.
    CHECKSEARCH::CheckParRange(2, 3, id >= 0 && id <= kMaxParId ? DIMGLOB.ParMin[id] : 1e-5,
                               DIMGNRL::kNoSolution, 1);
    // SimParams returns nothing, so this flag is how the refusal gets out.
    DIMGLOB.AbortFlag = true;
    return false;
}

}  // namespace

void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq) g.ShiftDistr = 1;  // the normal distribution of the generators
    const bool log = IsLogScale();
    const auto scale = [log](double x) { return log ? std::log(x) : x; };
    const bool equivalence = g.NoOfTails == 3;
    const RowLayout r = Rows();

    if (g.NoOfSamples == 1) {
        if (equivalence) {
            lo = scale(DIMGNRL::RowValue(2));
            hi = scale(DIMGNRL::RowValue(3));
            h0 = lo;
            h1 = scale(DIMGNRL::RowValue(4));
        } else {
            const double median = DIMGNRL::RowInForm(3, DIMGNRL::RowValue(2), st.Mean2Mode);
            // Stops before the logarithm of a median that is zero or negative; the output
            // arguments then keep the values the caller gave them.
            if (log && !H1MedianUsable(median)) return;
            h0 = scale(DIMGNRL::RowValue(2));
            h1 = scale(median);
        }
        sd1 = DIMGNRL::RowValue(r.sd);
        sd2 = sd1;
    } else {
        if (equivalence) {
            lo = scale(DIMGNRL::RowValue(2));
            hi = scale(DIMGNRL::RowValue(3));
            h0 = lo;
        } else {
            h0 = scale(DIMGNRL::RowValue(2));
        }
        // The H1 effect as the power equation forms it.
        if (st.Mean2Mode == 1) {
            h1 = scale(DIMGNRL::RowValue(r.mean));
        } else {
            const double m1 = DIMGNRL::RowValue(r.mean);
            // For two samples h1 is the effect, mean 2 less mean 1, and not a mean itself.
            h1 = scale(DIMGNRL::RowInForm(r.mean + 1, m1, st.Mean2Mode)) - scale(m1);
        }
        sd1 = DIMGNRL::RowValue(r.sd);
        sd2 = SeparateSds() ? DIMGNRL::RowInForm(r.sd + 1, sd1, st.Sd2Mode) : sd1;
    }
    float fh0 = static_cast<float>(h0), fh1 = static_cast<float>(h1);
    float flo = static_cast<float>(lo), fhi = static_cast<float>(hi);
    float fsd = static_cast<float>(sd1);
    DIMGNRL::CenterAndCapEffect(fh0, fh1, flo, fhi, fsd);
    h0 = fh0;
    h1 = fh1;
    // Only the equivalence branches fill the limits, so otherwise lo and hi keep the caller's
    // values. The standard deviation is not copied back either.
    if (equivalence) {
        lo = flo;
        hi = fhi;
    }
}

// The sum of d independent normal values is itself normal with mean d * mean and deviation sd *
// sqrt(d), so one draw replaces d of them. For one sample with d1 = 25, sd1 = 2 and mean 0.5 the
// sum grows by 10 z + 12.5. A step of zero or less draws nothing.
void DrawNormalSums(int samples, int d1, int d2, double mean, double sd1, double sd2, double& sum1,
                    double& sum2) {
    if (samples == 1) {
        if (d1 > 0) sum1 += RANDDIST::StandardNormal() * sd1 * std::sqrt(d1) + d1 * mean;
        sum2 = 0;
        return;
    }
    // Sample 1 is centred at 0 and sample 2 carries the whole effect, so the difference of the
    // averages estimates the mean passed in.
    if (d1 > 0) sum1 += RANDDIST::StandardNormal() * sd1 * std::sqrt(d1);
    if (d2 > 0) sum2 += RANDDIST::StandardNormal() * sd2 * std::sqrt(d2) + d2 * mean;
}

void SimDraw(int& d1, int& d2, double& mean, double& sd1, double& sd2, double& sum1, double& sum2) {
    DrawNormalSums(DIMGLOB.NoOfSamples, d1, d2, mean, sd1, sd2, sum1, sum2);
}

// An empty sample gives p = 1 before any division by its size. Sums 0 and 20 from 50 each with
// deviations of 1 give an estimate of 0.4 and a standard error of 0.2, so z is 2 against a null of
// 0.
double NormalPValue(const POWEREQ::Plan& plan, int samples, int n1, int n2, double sum1,
                    double sum2, double h0, double lo, double hi, double sd1, double sd2) {
    double est, se;
    if (samples == 1) {
        if (n1 <= 0) return 1;
        est = sum1 / n1;
        se = sd1 / std::sqrt(n1);
    } else {
        if (n1 <= 0 || n2 <= 0) return 1;
        // Sample 2 minus sample 1, the same direction as the effect in SimParams.
        est = sum2 / n2 - sum1 / n1;
        se = std::sqrt(sd2 * sd2 / n2 + sd1 * sd1 / n1);
    }
    return ZPValue(plan, est, h0, se, lo, hi, 0);
}

void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& h0, double& lo, double& hi,
             double& sd1, double& sd2, double& p) {
    p = NormalPValue(POWEREQ::CurrentPlan(), DIMGLOB.NoOfSamples, n1, n2, sum1, sum2, h0, lo, hi,
                     sd1, sd2);
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;  // an estimate or an interval has no H0 and H1
    // Index 1 is H0 and index 2 is H1; p1 holds the centre and p2 the spread.
    double p1[3] = {}, p2[3] = {};
    if (g.ParVariant > 1) {
        // Standard deviations: both distributions centred at 0, spread by the H0 and H1 values.
        using SdSimParams = void (*)(double&, double&, double&, double&);
        const auto sdParams = SELLIST::FindProcedure<SdSimParams>("TESTS2.SimParams");
        // Without the registered procedure there is nothing to draw, and the graph arrays stay
        // untouched.
        if (!sdParams) return false;
        double h0 = 0, h1 = 0, t1 = 0, t2 = 0;
        sdParams(h0, h1, t1, t2);
        p2[1] = h0;
        p2[2] = h1;
    } else {
        double h0 = 0, h1 = 0, lo = 0, hi = 0, sd1 = 0, sd2 = 0;
        SimParams(h0, h1, lo, hi, sd1, sd2);
        p1[1] = h0;
        p2[1] = sd1;
        p1[2] = h1;
        // The H1 curve takes the deviation of sample 2 when there are two samples, while H0 takes
        // that of sample 1.
        p2[2] = g.NoOfSamples == 1 ? sd1 : sd2;
    }
    // Three elements are needed because index 0 is unused; a longer array is left at its size.
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3, 0.0);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3, 0.0);
    for (int k = 1; k <= 2; ++k) {
        g.DistrGraphPar1[k] = p1[k];
        g.DistrGraphPar2[k] = p2[k];
    }
    return true;
}

void RegisterSimulation() {
    SELLIST::RegisterProcedure("TESTNOR.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTNOR.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTNOR.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTNOR.DistrParams", &DistrParams);
}

}  // namespace TESTNOR
