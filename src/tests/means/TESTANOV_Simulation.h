#pragma once

// Simulated studies of the one-way analysis of variance and of covariance (tests 2 and 130): the
// H0 and H1 group means from the grid of means, the draw of one analysis's new observations into
// group totals and a sum of squares, and the p-value of the F test (or of the contrast's t test)
// of everything drawn so far. The draw and the sums of squares also serve the simulated multiple
// comparisons.

#include <vector>

#include "engine/POWEREQ.h"
#include "numerics/Matrix.h"

namespace TESTANOV {

// The simulation inputs: the H0 and H1 means arrays (row 1 the group means, row 2 the contrast
// coefficients when the contrast is analysed; columns the groups, from 1), the equivalence limits
// of a contrast and the error standard deviation (for ANCOVA shrunk by the covariate). The H1
// means are those of the grid stored with the analysis; a missing grid, or one of another shape,
// is refused with its message and AbortFlag. For two one-sided tests the H0 configuration puts
// the contrast on the left limit.
void SimParams(numerics::Matrix& h0, numerics::Matrix& h1, double& lower, double& upper,
               double& sd0, double& sd1);
// What SimParams reads from the rows: the number of groups k, the contrast analysed, two one-sided
// tests and their limits, the error standard deviation (for ANCOVA shrunk by the covariate).
struct SimInputs {
    int k = 0;
    bool contrast = false;
    bool equivalence = false;
    double lower = 0, upper = 0, sd = 0;
};
SimInputs ReadSimInputs();
// The H0 and H1 means arrays of a table of means (row 1 the means, row 2 the coefficients with the
// contrast): H1 the table, H0 all means 0 (for two one-sided tests the contrast on the lower limit
// through the first group with a coefficient). NoTable, h0 and h1 untouched, when the table does
// not hold k groups (and coefficients) with every cell entered; NoCoefficients when all
// coefficients of two one-sided tests are 0.
enum class SimMeans { Ready, NoTable, NoCoefficients };
SimMeans SimMeansOf(const SimInputs& in, const numerics::MatrixSng& table, numerics::Matrix& h0,
                    numerics::Matrix& h1);

// Adds nFirst new observations to group 1 and nRest to each of groups 2 .. k (k the upper bound
// of totals), normal with the means of row 1 and standard deviation sd: their sums to the totals
// and their squares to sumSq. With the contrast analysed every group gets nFirst. The
// observations of a group are drawn as their total and their sum of squares about their mean,
// from the exact joint law, so a draw costs two deviates per group whatever its size.
void SimDraw(int& nFirst, int& nRest, numerics::Matrix& means, double& sd,
             std::vector<double>& totals, double& sumSq);
// The draw itself: nFirst to group 1 and nRest to each of the others.
void DrawGroups(int nFirst, int nRest, const numerics::Matrix& means, double sd,
                std::vector<double>& totals, double& sumSq);

// The p-value of the cumulative data: the F test of equal means, or the t test of the
// standardised contrast of row 2 of means (one-sided, two-sided or two one-sided against lower
// and upper). No data, or no error degrees of freedom, gives 1. Where the critical values of the
// analysis decide the contrast's study (POWEREQ::RunCriticalT, kept in the module's State), a
// value on the same sides of its level and acceptance limit: the run counts only those sides.
void SimTest(int& nFirst, int& nRest, std::vector<double>& totals, double& sumSq,
             numerics::Matrix& means, double& lower, double& upper, double& p);
// The decision itself: group 1 of nFirst and the others of nRest, the F test, or with `contrast`
// the t test of the contrast of row 2 of means by the plan's sidedness.
double OneWayPValue(const POWEREQ::Plan& plan, int nFirst, int nRest,
                    const std::vector<double>& totals, double sumSq, const numerics::Matrix& means,
                    bool contrast, double lower, double upper);
// The contrast's t statistic: the standardised contrast of row 2 of means, its standard error and
// the error degrees of freedom; df 0 where there is none (no data, no error degrees of freedom,
// no coefficients).
struct ContrastT {
    double est = 0, se = 0, df = 0;
};
ContrastT ContrastStatistic(int nFirst, int nRest, const std::vector<double>& totals, double sumSq,
                            const numerics::Matrix& means);

// Between and within sums of squares of k groups (k the upper bound of totals), group 1 of
// nFirst and the others of nRest, with their degrees of freedom; a within sum that is not
// positive becomes 1e-5.
void SimSumsOfSquares(int nFirst, int nRest, const std::vector<double>& totals, double sumSq,
                      double& ssb, double& ssw, double& dfb, double& dfw);

void RegisterSimulation();

}  // namespace TESTANOV
