#include "tests/means/TESTANOVARANDBLOCK.h"

#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOVARANDBLOCK {

int ContrastFlag = 0;
int EffectSizeOpt = 0;
int GridRows = 0;
int GridCols = 0;

namespace {

constexpr int kEffectGroup = 17;
constexpr int kLevels = 238;
constexpr int kBlocks = 246;

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

}  // namespace

void ResetModuleState() {
    ContrastFlag = EffectSizeOpt = GridRows = GridCols = 0;
}

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kEffectGroup});
    TESTANOV::OneWayOptions(DIMGNRL::ShownCheckState(0) == 1, false);
}

void SetParList() {
    ContrastFlag = TESTANOV::ReadContrastFlag();
    EffectSizeOpt = DIMGNRL::ShownGroupChoice(0);
    if (!IsEquivalence()) {
        DIMGNRL::ListRows(
            {0, 1, TESTANOV::EffectParId(EffectSizeOpt, ContrastFlag), 2, kLevels, kBlocks});
    } else if (ContrastFlag == 1) {
        DIMGNRL::ListRows({0, 1, 6, 7, 247, 2, kLevels, kBlocks});
    }
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, ContrastFlag);
}

double Evaluate() {
    // k treatments in r blocks: each treatment mean rests on r observations.
    if (!IsEquivalence()) {
        const double d = RowValue(2), s = RowValue(3), k = RowValue(4), r = RowValue(5);
        const double df2 = (r - 1) * (k - 1);
        if (ContrastFlag != 0) return POWEREQ::PowerResidualT(d, s / std::sqrt(r), 0, 0, df2);
        const double lambda = TESTANOV::FactorNoncentrality(EffectSizeOpt, (d / s) * (d / s), k, r);
        return POWEREQ::PowerResidualNoncentralF(lambda, k - 1, df2);
    }
    // Two one-sided tests exist for a contrast only.
    if (ContrastFlag == 0) return DIMGNRL::kNoSolution;
    const double L = RowValue(2), U = RowValue(3), m = RowValue(4), s = RowValue(5),
                 k = RowValue(6), r = RowValue(7);
    return POWEREQ::PowerResidualT(0, s / std::sqrt(r), m - L, U - m, (r - 1) * (k - 1));
}

bool ParFromTable(int& row) {
    if (!TESTANOV::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kLevels)) return false;
    GridCols = platform::CInt(DIMGNRL::GetParValueById(kLevels));
    if (GridCols < 2) return false;
    return TESTANOV::OpenMeansGrid(row, GridCols, "Factor A", ContrastFlag, GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(ContrastFlag);
}

float TableValue() {
    return TESTANOV::GridMeansSD(ContrastFlag);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.TableValue", &TableValue);
}

}  // namespace TESTANOVARANDBLOCK
