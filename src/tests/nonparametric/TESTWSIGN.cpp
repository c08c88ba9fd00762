#include "tests/nonparametric/TESTWSIGN.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTWSIGN {

namespace {

using DIMGNRL::RowValue;

constexpr int kContCorrBox = 1;
constexpr int kProbPositive = 153, kProbPairPositive = 154, kSize = 85;

double NullSd(double n) {
    return std::sqrt(n * (n + 1) * (2 * n + 1) / 24);
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kContCorrBox});
    DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    DIMGNRL::ListRows({0, 1, kProbPositive, kProbPairPositive, kSize});
    state().ContCorr = DIMGNRL::ShownCheckState(0);
}

void SetBounds(double& lo, double& hi) {
    const int open = DIMGLOB.CalcParPos;
    if (open != 2 && open != 3) return;
    // The shift n (n - 1) (p2 - 1/2) / 2 + n (p1 - 1/2) is 0 where the open probability is t; it
    // grows with either probability.
    const double n = RowValue(4);
    double t = 0;
    if (open == 3) {
        if (!(n > 1)) return;
        t = 0.5 - 2 * (RowValue(2) - 0.5) / (n - 1);
    } else {
        t = 0.5 - (n - 1) * (RowValue(3) - 0.5) / 2;
    }
    CHECKSEARCH::ClipSearchHigh(lo, hi, t);
}

Inputs ReadInputs() {
    return {RowValue(2), RowValue(3), RowValue(4), state().ContCorr == 1, POWEREQ::CurrentPlan()};
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double n = in.n, sigma = NullSd(n);
    return {.d = n * (n - 1) * (in.p2 - 0.5) / 2 + n * (in.p1 - 0.5),
            .b = sigma,
            .s = sigma,
            .m = in.continuityCorrection ? 0.5 : 0};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kProbPairPositive) || DIMGNRL::CheckTableParAxis(kProbPositive))
        return false;
    state().TableRow = row;
    g.GridHasNext = false;
    // A run draws from the choice: it is offered where it gives the probability of a positive
    // pair sum the row holds, on which the power mainly rests (the other follows from the choice).
    if (double p = 0; DIMGNRL::TypedSimulationValue(kProbPairPositive, p))
        DISTRTABLE::OfferChoiceGiving(DISTRTABLE::ShiftProbability::PairSumPositive, p);
    DISTRTABLE::ChooseSymmetric(1);
    DISTRTABLE::HypothesisText();
    DISTRTABLE::AppendModelToTitle();
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

double TableValue() {
    double p1 = 0, p2 = 0;
    DISTRTABLE::CalcSignedRankParams(p1, p2);
    if (DIMGLOB.AbortFlag) return 0;
    return DIMGNRL::TableValuesText({0, 2, 3}, {0, p1, p2}, state().TableRow);
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h0Location, double& h1Location, double& /*testValue1*/,
               double& /*testValue2*/, double& scale1, double& scale2) {
    const DimGlob& g = DIMGLOB;
    if (g.AbortFlag) return;
    h0Location = 0;
    h1Location = g.ShiftPar1;
    scale1 = scale2 = g.ShiftPar2;
}

double SignedRankSum(const std::vector<double>& values, const std::vector<double>& signs, int n) {
    return RankFramework::ScoreSum(
        values, signs, n, [](int i, int) { return double(i); }, 1.0);
}

void SimDraw(int& m, double& location, double& scale, std::vector<double>& values,
             std::vector<double>& signs, double& stat) {
    if (m <= 0) return;
    const int held = RankFramework::HeldCount(values);
    const auto total = static_cast<std::size_t>(held + m);
    values.resize(total + 1, 0.0);
    signs.resize(total + 1, 0.0);
    DISTRTABLE::GenerateSample(m);
    const std::vector<double>& u = DIMGLOB.RandBuf;
    for (int i = 1; i <= m; ++i) {
        const double x = u[static_cast<std::size_t>(i)] * scale + location;
        const auto at = static_cast<std::size_t>(held + i);
        values[at] = std::fabs(x);
        // An observation of exactly 0 is not positive.
        signs[at] = x > 0 ? 1.0 : 0.0;
    }
    values[0] = static_cast<double>(total);
    stat = SignedRankSum(values, signs, static_cast<int>(total));
}

void SimTest(double& n, double& stat, double& p) {
    if (n <= 0) {
        p = 1;
        return;
    }
    p = POWEREQ::NormalProb(POWEREQ::CurrentPlan(), stat, n * (n + 1) / 4, NullSd(n), 0, 0, 0);
}

void Register() {
    SELLIST::RegisterProcedure("TESTWSIGN.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTWSIGN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTWSIGN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTWSIGN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTWSIGN.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTWSIGN.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTWSIGN.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTWSIGN.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTWSIGN.SimTest", &SimTest);
}

}  // namespace TESTWSIGN
