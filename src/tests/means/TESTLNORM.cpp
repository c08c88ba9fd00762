#include "tests/means/TESTLNORM.h"

#include <cmath>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTNOR_Simulation.h"

namespace TESTLNORM {

void Setup() {
    TESTNOR::Setup();
}

void SetParList() {
    TESTNOR::SetParList();
}

double Evaluate() {
    return TESTNOR::Evaluate();
}

void SimParams(double& h0, double& h1, double& lo, double& hi, double& sd1, double& sd2) {
    TESTNOR::SimParams(h0, h1, lo, hi, sd1, sd2);
}

MedianInterval IntervalOfMedian(bool shapeKnown, int samples, int n1, int n2, double sum1,
                                double sum2, double squares1, double squares2, double mu,
                                double sd1, double sd2, double level) {
    MedianInterval none;
    none.width = DIMGNRL::kNoSolution;
    const double q = 1 - (1 - level) / 2;
    double est, se, c;
    if (samples == 1) {
        // No interval without an observation, or with an estimated shape, without a second one.
        if (n1 <= 0 || (!shapeKnown && n1 < 2)) return none;
        est = sum1 / n1;
        if (shapeKnown) {
            se = sd1 / std::sqrt(n1);
            c = PROBDIST::NormalQuantileFast(q);
        } else {
            const double v = (squares1 - sum1 * sum1 / n1) / (n1 - 1);
            se = std::sqrt(v) / std::sqrt(n1);
            c = PROBDIST::TQuantile(q, n1 - 1);
        }
    } else {
        if (n1 <= 0 || n2 <= 0 || (!shapeKnown && n1 + n2 < 3)) return none;
        est = sum2 / n2 - sum1 / n1;
        if (shapeKnown) {
            se = std::sqrt(sd1 * sd1 / n1 + sd2 * sd2 / n2);
            c = PROBDIST::NormalQuantileFast(q);
        } else {
            const double v =
                ((squares1 - sum1 * sum1 / n1) + (squares2 - sum2 * sum2 / n2)) / (n1 + n2 - 2);
            se = std::sqrt(v * (1.0 / n1 + 1.0 / n2));
            c = PROBDIST::TQuantile(q, n1 + n2 - 2);
        }
    }
    const double lower = DIMGNRL::SafeExp(est - c * se);
    const double upper = DIMGNRL::SafeExp(est + c * se);
    const double median = std::exp(mu);
    return {true, lower < median && median < upper, upper - lower};
}

void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
                 double& mu, double& sd1, double& sd2, double& level, int& covered, double& width) {
    const MedianInterval i = IntervalOfMedian(DIMGLOB.ParVariant == 0, DIMGLOB.NoOfSamples, n1, n2,
                                              sum1, sum2, squares1, squares2, mu, sd1, sd2, level);
    width = i.width;
    // Without an interval the coverage the study's previous analysis reported stays.
    if (i.formed) covered = i.covered ? 1 : 0;
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;
    double h0 = 0, h1 = 0, lo = 0, hi = 0, sd1 = 0, sd2 = 0;
    SimParams(h0, h1, lo, hi, sd1, sd2);
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3, 0.0);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3, 0.0);
    g.DistrGraphPar1[1] = h0;
    g.DistrGraphPar2[1] = sd1;
    g.DistrGraphPar1[2] = h1;
    g.DistrGraphPar2[2] = g.NoOfSamples == 1 ? sd1 : sd2;
    return true;
}

void Register() {
    SELLIST::RegisterProcedure("TESTLNORM.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLNORM.SimEstimate", &SimEstimate);
    SELLIST::RegisterProcedure("TESTLNORM.DistrParams", &DistrParams);
}

}  // namespace TESTLNORM
