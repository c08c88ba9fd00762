#include "tests/correlation/TESTMLR.h"

#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace TESTMLR {

namespace {

using DIMGNRL::RowValue;

// clang-format off
const std::vector<int> kRows = {0, 1, 268, 267, 266, 265, 85};  // alpha, power, p, p + q, R_r, R_f, n
constexpr int kTested = 268, kAll = 267, kSize = 85;
// clang-format on

}  // namespace

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    DIMGNRL::ListRows(kRows);
    // The tested coefficients are among the p + q of the model.
    DIMGNRL::LimitTableRange(kTested, g.ParMin[kTested], DIMGNRL::ValLocale(g.ParValueText[kAll]));
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (!CHECKSEARCH::CheckParLimits(2, 3)) return false;
    if (!CHECKSEARCH::CheckParLimits(4, 5)) return false;
    if (g.CalcParPos == 6 || g.CalcParPos == 3) return true;
    return CHECKSEARCH::CheckValueInRange(6, RowValue(3) + 1, g.ParMax[kSize]);
}

void SetBounds(double& lo, double& hi) {
    switch (DIMGLOB.CalcParPos) {
        case 2:
            hi = RowValue(3);
            break;
        case 3:
            lo = RowValue(2);
            hi = RowValue(6) - 2;
            break;
        case 4:
            hi = RowValue(5);
            break;
        case 5:
            lo = RowValue(4);
            break;
        case 6:
            lo = RowValue(3) + 1;
            break;
        default:
            break;
    }
}

Inputs ReadInputs() {
    return {RowValue(2), RowValue(3), RowValue(4),
            RowValue(5), RowValue(6), POWEREQ::CurrentPlan()};
}

FDesign Design(const Inputs& in) {
    const double rf = in.rFull, rr = in.rReduced;
    return {in.n * (rf * rf - rr * rr) / (1 - rf * rf), in.tested, in.n - in.all - 1};
}

double PowerResidual(const Inputs& in) {
    const FDesign f = Design(in);
    // A size that leaves no error degrees of freedom has no test (power 0): the search starts
    // there and goes on to larger sizes.
    return POWEREQ::PowerResidualNoncentralF(in.plan, f.lambda, f.df1, f.df2);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTMLR.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMLR.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMLR.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMLR.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMLR.Evaluate", &Evaluate);
}

}  // namespace TESTMLR
