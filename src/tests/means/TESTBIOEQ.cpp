/*
 * Computes the power of two one-sided t tests on the log ratio of two medians in a 2 x 2
 * crossover, and simulates such studies. SetParList fixes which rows exist and in what form, and
 * the form choices it leaves in the state tell ReadInputs where each value stands, so the list
 * must be built before Evaluate reads it. Evaluate hands these log-scale inputs to the shared
 * crossover code. In a simulation SimParams gives the effects and the spread, SimDraw adds new
 * subjects to running sums, and SimTest judges the sums so far.
 */
#include "tests/means/TESTBIOEQ.h"

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/RANDDIST.h"
#include "tests/means/XOVER2WAY.h"

namespace TESTBIOEQ {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kGroupMedianForm = 10;  // "H1:" Median 2 / Median2/Median1
constexpr int kGroupSdForm     = 19;  // "Std. Deviation" / "Coeff.of Variation"
constexpr int kGroupSize2Form  = 53;
// From here to kSize1 these are parameter ids, not row numbers: a row is the position its id takes
// in the list that SetParList builds.
constexpr int kLeftLimit       = 97;
constexpr int kRightLimit      = 98;
constexpr int kSize1           = 322;
constexpr int kSeqTreatPer     = 2;   // the crossover model of the analysis
// clang-format on

// The rows after the limits (those of two one-sided tests in the 2 x 2 family).
XOVER2WAY::RowLayout Layout() {
    // The ratio takes one row and two medians take two, so all that follows moves by one: with the
    // ratio the SD is row 5 and size 1 row 6, with two medians they are rows 6 and 7.
    const int sd = state().SelMedianForm == 1 ? 5 : 6;
    return {4, sd, sd + 1};
}

void ReadForms() {
    State& st = state();
    st.SelMedianForm = DIMGNRL::ShownGroupChoice(0);
    st.SelSdForm = DIMGNRL::ShownGroupChoice(1);
}

// The log ratio of the medians and the residual SD on the log scale, from the rows.
double LogRatio() {
    const State& st = state();
    // Row 4 holds either the ratio itself or Median 1. A ratio of 0.95 gives ln 0.95 = -0.051, and
    // medians of 100 and 95 give the same value as a difference of logs.
    const double first = RowValue(4);
    if (st.SelMedianForm == 1) return std::log(first);
    return std::log(DIMGNRL::RowInForm(5, first, st.SelMedianForm)) - std::log(first);
}
double LogSd() {
    // A CV is taken as a fraction: 0.3 becomes sqrt(ln 1.09) = 0.294. An SD already on the log
    // scale passes unchanged.
    const double v = RowValue(Layout().sd);
    return state().SelSdForm == 1 ? LogSdOfCv(v) : v;
}

// cache: the sample buffer of the draws, kept between calls (one per thread), so a draw allocates
// nothing once it has held the largest stage.
thread_local RANDDIST::SampleBuffer gDraws;

// Adds n normal values with mean `mean` and SD sd to sum and squares.
void AddNormals(int n, double mean, double sd, double& sum, double& squares) {
    if (n <= 0) return;
    // One element more than n, because the values used are those at 1 to n; element 0 stays out of
    // the sums.
    gDraws.resize(static_cast<size_t>(n) + 1);
    RANDDIST::RandNormal(gDraws);
    for (int i = 1; i <= n; ++i) {
        const double x = gDraws[i] * sd + mean;
        sum += x;
        squares += x * x;
    }
}

}  // namespace

double LogSdOfCv(double cv) {
    return std::sqrt(std::log(cv * cv + 1));
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetTwoSamples();
    // Two one-sided tests only.
    DIMGLOB.NoOfTails = 3;
    DIMGNRL::EnableTailOption(0, false);
    DIMGNRL::EnableTailOption(1, false);
    DIMGNRL::ShowOptionGroups({kGroupMedianForm, kGroupSdForm, kGroupSize2Form});
    // Both forms have two options.
    DIMGNRL::ShowOption(0, 2, false);
    DIMGNRL::ShowOption(1, 2, false);
}

void SetParList() {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    ReadForms();
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);
    std::vector<int> ids = {0, 1, kLeftLimit, kRightLimit};
    if (st.SelMedianForm == 1) {
        ids.push_back(96);
    } else {
        ids.insert(ids.end(), {94, 95});
    }
    // Layout relies on this order: the spread, then size 1, then size 2 directly after it, where
    // ReadInputs looks for it at size1 + 1.
    ids.insert(ids.end(), {DIMGNRL::Choose3(st.SelSdForm, 155, 156, 156), kSize1,
                           DIMGNRL::Choose3(g.SampleSize2Form, 323, 324, 325)});
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    return XOVER2WAY::CheckInputShared(state().SelMedianForm);
}

void SetBounds(double& lo, double& hi) {
    XOVER2WAY::SetBoundsShared(lo, hi, state().SelMedianForm, 1);
}

XOVER2WAY::Inputs ReadInputs() {
    XOVER2WAY::Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.d = LogRatio();
    // The null value sits on the lower limit. Ratio limits of 0.80 and 1.25 become -0.223 and
    // 0.223, symmetric about 0.
    in.d0 = in.lower = std::log(RowValue(2));
    in.upper = std::log(RowValue(3));
    in.sigma = LogSd();
    const XOVER2WAY::RowLayout r = Layout();
    in.n1 = RowValue(r.size1);
    in.n2 = DIMGNRL::RowInForm(r.size1 + 1, in.n1, DIMGLOB.SampleSize2Form);
    in.parameterization = kSeqTreatPer;
    return in;
}

double Evaluate() {
    return XOVER2WAY::PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h0, double& h1, double& lower, double& upper, double& sd) {
    // Refreshes the form choices before ReadInputs depends on them for its row positions.
    ReadForms();
    const XOVER2WAY::Inputs in = ReadInputs();
    lower = in.lower;
    upper = in.upper;
    h0 = lower;
    h1 = in.d;
    sd = in.sigma * std::sqrt(2.0);
}

void SimDraw(int& n1, int& n2, double& effect, double& sd1, double& sd2, double& sum1, double& sum2,
             double& squares1, double& squares2) {
    // The opposite signs make half the difference of the two sequence means estimate the effect:
    // (e - (-e)) / 2 = e.
    AddNormals(n1, effect, sd1, sum1, squares1);
    AddNormals(n2, -effect, sd2, sum2, squares2);
}

CrossoverT CrossoverStatistic(int n1, int n2, double sum1, double sum2, double squares1,
                              double squares2) {
    CrossoverT t;
    const int df = n1 + n2 - 2;
    // The result keeps df 0, which CrossoverPValue takes as "no test possible". The return also
    // keeps a zero size out of the divisions below.
    if (n1 <= 0 || n2 <= 0 || df <= 0) return t;
    // Squares about each sequence mean, from the running sums: the values 1 and 3 give 10 - 16 / 2
    // = 2. Rounding can take nearly equal values slightly below 0, hence the floor before the
    // root.
    const double within = (squares1 - sum1 * sum1 / n1) + (squares2 - sum2 * sum2 / n2);
    const double s = std::sqrt(std::fmax(within, 0.0) / df);
    t.est = (sum1 / n1 - sum2 / n2) / 2;
    // Half the SD goes with an estimate that is half a difference. With s = 0.424 and 12 subjects
    // in each sequence this is 0.212 * sqrt(1/6) = 0.087, on 22 degrees of freedom.
    t.se = s / 2 * std::sqrt(1.0 / n1 + 1.0 / n2);
    t.df = df;
    return t;
}

double CrossoverPValue(const POWEREQ::Plan& plan, int n1, int n2, double sum1, double sum2,
                       double squares1, double squares2, double null, double lower, double upper) {
    const CrossoverT t = CrossoverStatistic(n1, n2, sum1, sum2, squares1, squares2);
    if (t.df <= 0) return 1;
    return POWEREQ::TProb(plan, t.est, null, t.se, lower, upper, t.df);
}

void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& squares1, double& squares2,
             double& null, double& lower, double& upper, double& p) {
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    const CrossoverT t = CrossoverStatistic(n1, n2, sum1, sum2, squares1, squares2);
    p = state().CriticalValues.Decide(plan, SELLIST::CurrentStudyAnalysis(), t.df, t.est, null,
                                      lower, upper, t.se * t.se);
    // NaN means the critical values did not decide this study, so the p-value is worked out in
    // full from the same sums.
    if (std::isnan(p))
        p = CrossoverPValue(plan, n1, n2, sum1, sum2, squares1, squares2, null, lower, upper);
}

void Register() {
    SELLIST::RegisterProcedure("TESTBIOEQ.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTBIOEQ.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTBIOEQ.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTBIOEQ.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTBIOEQ.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTBIOEQ.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTBIOEQ.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTBIOEQ.SimTest", &SimTest);
}

}  // namespace TESTBIOEQ
