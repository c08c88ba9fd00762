#include "tests/proportions/TESTCHI2.h"

#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTFISHER.h"

namespace TESTCHI2 {

namespace {

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kProportion1 = 8,  kOdds1 = 229;
constexpr int kProportion2[3] = {69, 52, 70};
constexpr int kOdds2[3]       = {230, 231, 232};
constexpr int kSize1 = 4;
constexpr int kSize2[3] = {37, 38, 5};
constexpr int kGroupProportion2 = 12, kGroupOdds2 = 35;
constexpr int kContCorrBox = 1, kOddsBox = 9;
// clang-format on

constexpr int kChiSquareTest = 21;

double Variance(double p) {
    return p * (1 - p);
}

}  // namespace

double OddsToProportion(double o) {
    return o / (o + 1);
}

// ---------------------------------------------------------------------------------------------
// The layout of two proportions

void ListTwoProportionRows(bool odds, int form) {
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    DIMGNRL::ListRows({0, 1, odds ? kOdds1 : kProportion1, odds ? kOdds2[form] : kProportion2[form],
                       kSize1, kSize2[g.SampleSize2Form]});
}

bool CheckTwoProportions(int form) {
    const DimGlob& g = DIMGLOB;
    if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, form)) return false;
    return CHECKSEARCH::CheckParRange(4, 5, g.ParMin[kSize1], g.ParMax[kSize1], g.SampleSize2Form);
}

void TwoProportionBounds(double& lo, double& hi, int form) {
    const DimGlob& g = DIMGLOB;
    switch (g.CalcParPos) {
        case 2:
        case 3: {
            const int id = g.ParId[2];
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id], form);
            if (g.CalcParPos == 2 && id == kProportion1 && form == 1)
                TESTBIN::KeepSideOfSwap(lo, hi, RowValue(2), RowValue(3));
            break;
        }
        case 4:
            CHECKSEARCH::SearchLowForMinSize(5, lo, hi);
            break;
        case 5:
            CHECKSEARCH::SearchLowForSizeLink(4, lo, hi);
            break;
        default:
            break;
    }
}

TwoProportions ReadTwoProportions(bool odds, int form) {
    TwoProportions t{};
    t.n1 = RowValue(4);
    t.n2 = RowInForm(5, t.n1, DIMGLOB.SampleSize2Form);
    const double first = RowValue(2);
    const double second = RowInForm(3, first, form);
    t.p1 = odds ? OddsToProportion(first) : first;
    t.p2 = odds ? OddsToProportion(second) : second;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Role procedures

void Setup() {
    TESTFISHER::Setup();
    DIMGNRL::ShowChecks({kContCorrBox, kOddsBox});
    DIMGLOB.OptGroupId[0] = DIMGNRL::ShownCheckState(1) == 1 ? kGroupOdds2 : kGroupProportion2;
}

void UpdateOptions() {
    TESTFISHER::ShowSecondValueGroup(DIMGNRL::CheckTickedOnPanel(1));
}

void SetParList() {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    st.ChkOdds = DIMGNRL::ShownCheckState(1);
    ListTwoProportionRows(st.ChkOdds == 1, st.SelSecondForm);
}

bool CheckInput() {
    return CheckTwoProportions(state().SelSecondForm);
}

void SetBounds(double& lo, double& hi) {
    TwoProportionBounds(lo, hi, state().SelSecondForm);
}

POWEREQ::NormalStatistic ChiSquareStatistic(const TwoProportions& t, bool continuity) {
    POWEREQ::NormalStatistic z;
    z.d = t.p2 - t.p1;
    z.b = TESTBIN::SEDiffProportions(t.n1, t.n2, t.p1, t.p2, 0);
    z.s = std::sqrt(Variance(t.p1) / t.n1 + Variance(t.p2) / t.n2);
    z.m = continuity ? (1 / t.n2 + 1 / t.n1) / 2 : 0;
    return z;
}

Inputs ReadInputs() {
    const State& st = state();
    return {POWEREQ::CurrentPlan(), ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm),
            st.ChkContCorr == 1};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, ChiSquareStatistic(in.t, in.continuity));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& p1H0, double& p2H0, double& p1H1, double& p2H1) {
    State& st = state();
    st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    const TwoProportions t = ReadTwoProportions(st.ChkOdds == 1, st.SelSecondForm);
    p1H1 = t.p1;
    p2H1 = t.p2;
    TESTBIN::NullProportions(p1H1, p2H1, 0, p1H0, p2H0);
}

double SimPValue(const POWEREQ::Plan& plan, int n1, int n2, double s1, double s2, double d0,
                 bool continuity) {
    // A completely separated table (or an empty group, or no success or no failure at all) has
    // no spread to judge by: it never rejects.
    if (n1 == 0 || n2 == 0 || (s1 == 0 && s2 == 0) || (s1 == n1 && s2 == n2) ||
        (s1 == n1 && s2 == 0) || (s1 == 0 && s2 == n2))
        return 1;
    const double m = continuity ? (1.0 / n2 + 1.0 / n1) / 2 : 0;
    const double q1 = s1 / n1, q2 = s2 / n2;
    double se = std::sqrt(Variance(q2) / n2 + Variance(q1) / n1);
    if (d0 == 0) se = std::sqrt((1.0 / n2 + 1.0 / n1) * Variance((s1 + s2) / (n1 + n2)));
    return POWEREQ::NormalProb(plan, q2 - q1, d0, se, 0, 0, m);
}

void SimTest(int& n1, int& n2, double& s1, double& s2, double& p1H0, double& p2H0, double& p) {
    const DimGlob& g = DIMGLOB;
    const bool correct = state().ChkContCorr == 1 && g.IsTestAnalysis && g.TestNo == kChiSquareTest;
    p = SimPValue(POWEREQ::CurrentPlan(), n1, n2, s1, s2, p2H0 - p1H0, correct);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCHI2.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCHI2.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCHI2.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTCHI2.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTCHI2.SimTest", &SimTest);
}

}  // namespace TESTCHI2
