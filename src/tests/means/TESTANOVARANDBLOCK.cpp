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

namespace {

constexpr int kEffectGroup = 17;
constexpr int kLevels = 238;
constexpr int kBlocks = 246;

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

}  // namespace

BlockDesign ReadBlockDesign() {
    BlockDesign x;
    const int next = TESTANOV::ReadEffectRows(x, IsEquivalence());
    x.k = RowValue(next);
    x.r = RowValue(next + 1);
    return x;
}

double PowerBlocks(const BlockDesign& x, int effectSizeOpt, int contrastFlag) {
    // Each treatment mean rests on r observations.
    return TESTANOV::PowerOfFactor(x, x.k, x.r, (x.r - 1) * (x.k - 1), effectSizeOpt, contrastFlag);
}

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kEffectGroup});
    TESTANOV::OneWayOptions(DIMGNRL::ShownCheckState(0) == 1, false);
}

void SetParList() {
    State& st = state();
    st.ContrastFlag = TESTANOV::ReadContrastFlag();
    st.EffectSizeOpt = DIMGNRL::ShownGroupChoice(0);
    if (!IsEquivalence()) {
        DIMGNRL::ListRows(
            {0, 1, TESTANOV::EffectParId(st.EffectSizeOpt, st.ContrastFlag), 2, kLevels, kBlocks});
    } else if (st.ContrastFlag == 1) {
        DIMGNRL::ListRows({0, 1, 6, 7, 247, 2, kLevels, kBlocks});
    }
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(state().ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, state().ContrastFlag);
}

double Evaluate() {
    const State& st = state();
    return PowerBlocks(ReadBlockDesign(), st.EffectSizeOpt, st.ContrastFlag);
}

bool ParFromTable(int& row) {
    State& st = state();
    if (!TESTANOV::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kLevels)) return false;
    st.GridCols = platform::CInt(DIMGNRL::GetParValueById(kLevels));
    if (st.GridCols < 2) return false;
    return TESTANOV::OpenMeansGrid(row, st.GridCols, "Factor A", st.ContrastFlag, st.GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    return TESTANOV::GridMeansSD(state().ContrastFlag);
}

void Register() {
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
