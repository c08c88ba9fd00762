/*
 * Compares two simulated samples through their empirical distribution functions. ParFromTable puts
 * both distributions into the module state, SimParams copies them out for the run, SimDraw adds
 * observations and works out D again from everything held, and SimTest turns D into a p-value. The
 * state must therefore be filled before SimParams reads it. D and its p-value have to follow the
 * same sidedness, which both take from the current plan.
 */
#include "tests/categorical/TESTKOLSMITWO.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/nonparametric/TESTMW.h"

namespace TESTKOLSMITWO {

namespace {

constexpr int kSize1 = 4;
constexpr int kSize2Ids[3] = {37, 38, 5};

// cache: the pooled sample in order, (value, label), kept per thread for its capacity, so that a
// stage allocates nothing once it has grown.
thread_local std::vector<std::pair<double, double>> gOrdered;

}  // namespace

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    // Equivalence has no test: the first two rows, the rest as they were.
    if (g.NoOfTails >= 3) {
        g.ParId[0] = 0;
        g.ParId[1] = 1;
        return;
    }
    // The form picks which of the three second-size rows is listed; the clamp keeps an index
    // outside 0 to 2 from reading past kSize2Ids, so a form of 3 lists id 5.
    DIMGNRL::ListRows({0, 1, kSize1, kSize2Ids[std::clamp(g.SampleSize2Form, 0, 2)]});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (SELLIST::ActiveWindowKind() != SELLIST::kMonteCarloWindow &&
        !CHECKSEARCH::CheckParRangeOfBase(2, 3, g.SampleSize2Form))
        return false;
    return TESTKOLSMI::CheckInput();
}

bool ParFromTable(int& row) {
    State& st = state();
    return TESTKOLSMI::DistrDefinition(row, st.Distr1Family, st.Distr1ParA, st.Distr1ParB,
                                       st.Distr2Family, st.Distr2ParA, st.Distr2ParB);
}

void SimParams(double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
               numerics::Matrix& /*unused1*/, numerics::Matrix& /*unused2*/) {
    const State& st = state();
    a1 = st.Distr1ParA;
    b1 = st.Distr1ParB;
    a2 = st.Distr2ParA;
    b2 = st.Distr2ParB;
    fam1 = st.Distr1Family;
    fam2 = st.Distr2Family;
}

void SimDraw(int& m1, int& m2, double& a1, double& b1, double& a2, double& b2, int& fam1, int& fam2,
             std::vector<double>& values, std::vector<double>& labels, int& count, double& D) {
    // When nothing is appended, D keeps the value the caller passed in.
    if (TESTKOLSMI::AppendTwoDefinitions(m1, m2, fam1, a1, b1, fam2, a2, b2, values, labels, count))
        D = SmirnovStatistic(values, labels, count);
}

double SmirnovStatistic(const std::vector<double>& values, const std::vector<double>& labels, int n,
                        const POWEREQ::Plan& plan) {
    // Element 0 of both vectors is unused, so each holds one value fewer than its size; an empty
    // vector makes n -1, the loop is skipped and the result is 0.
    n = std::min({n, static_cast<int>(values.size()) - 1, static_cast<int>(labels.size()) - 1});
    gOrdered.clear();
    int m = 0;
    for (int i = 1; i <= n; ++i) {
        gOrdered.emplace_back(values[static_cast<size_t>(i)], labels[static_cast<size_t>(i)]);
        if (labels[static_cast<size_t>(i)] == 1.0) ++m;
    }
    // With one sample empty, a step below would divide by zero.
    if (m == 0 || m == n) return 0;
    std::sort(gOrdered.begin(), gOrdered.end());
    const double step1 = 1.0 / m, step2 = 1.0 / (n - m);
    double F1 = 0, F2 = 0, D = 0;
    // Each observation raises the function of its own sample by one step. Labels 1, 1, 2, 2 in
    // value order give differences 0.5, 1, 0.5, 0: D is 1 two-sided, but 0 one-sided with
    // rejectLeft, because D starts at 0 and never goes below it.
    for (const auto& [value, label] : gOrdered) {
        if (label == 1.0)
            F1 += step1;
        else
            F2 += step2;
        const double diff = F1 - F2;
        if (plan.tails == 2)
            D = std::max(D, std::fabs(diff));
        else
            D = std::max(D, plan.rejectLeft ? -diff : diff);
    }
    return D;
}

double SmirnovStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                        int n) {
    return SmirnovStatistic(values, labels, n, POWEREQ::CurrentPlan());
}

double SmirnovPValue(const POWEREQ::Plan& plan, int n1, int n2, double D) {
    if (n1 == 0 || n2 == 0) return 1;
    return 1 - PROBDIST::SmirnovAsymptotic(n1, n2, D, plan.tails == 1);
}

void SimTest(int& n1, int& n2, double& D, double& p) {
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    // Without a sidedness there is no test: p stays as it was.
    if (n1 == 0 || n2 == 0 || plan.tails == 1 || plan.tails == 2)
        p = SmirnovPValue(plan, n1, n2, D);
}

void Register() {
    SELLIST::RegisterProcedure("TESTKOLSMITWO.Setup", &TESTMW::Setup);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTKOLSMITWO.SimTest", &SimTest);
}

}  // namespace TESTKOLSMITWO
