#include "tests/means/TESTANOVA3W.h"

#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOVA3W {

namespace {

constexpr int kTestedGroup = 38;
constexpr int kEffectGroup = 17;
constexpr int kLevelIds[3] = {238, 239, 243};  // A, B, C
constexpr int kPerCell = 328;
constexpr const char* kCaptions[3] = {"Factor A", "Factor B", "Factor C"};

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// The effect size applies to the F test only.
void ApplyOptions(bool contrast) {
    if (contrast) {
        DIMGNRL::DisableOptGroup(1);
    } else {
        DIMGNRL::EnableOptGroup(1);
    }
    TESTANOV::ContrastTails(contrast);
}

// The levels of the tested factor, the observations per level of it and the error degrees of
// freedom of the additive model.
struct Design {
    double levels = 0, perLevel = 0, df2 = 0;
};
Design TestedFactor(const ThreeFactorDesign& x, int testedEffect) {
    const double levels = testedEffect == 1 ? x.b : testedEffect == 2 ? x.c : x.a;
    const double N = x.a * x.b * x.c * x.n;
    return {levels, N / levels, N - x.a - x.b - x.c + 2};
}

}  // namespace

ThreeFactorDesign ReadThreeFactorDesign() {
    ThreeFactorDesign x;
    const int next = TESTANOV::ReadEffectRows(x, IsEquivalence());
    x.a = RowValue(next);
    x.b = RowValue(next + 1);
    x.c = RowValue(next + 2);
    x.n = RowValue(next + 3);
    return x;
}

double PowerThreeFactors(const ThreeFactorDesign& x, int testedEffect, int effectSizeOpt,
                         int contrastFlag) {
    const Design f = TestedFactor(x, testedEffect);
    return TESTANOV::PowerOfFactor(x, f.levels, f.perLevel, f.df2, effectSizeOpt, contrastFlag);
}

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kTestedGroup, kEffectGroup});
    ApplyOptions(DIMGNRL::ShownCheckState(0) == 1);
}

void UpdateOptions() {
    ApplyOptions(TESTANOV::ContrastAsShown());
}

void SetParList() {
    State& st = state();
    st.ContrastFlag = TESTANOV::ReadContrastFlag();
    st.TestedEffect = DIMGNRL::ShownGroupChoice(0);
    st.EffectSizeOpt = DIMGNRL::ShownGroupChoice(1);
    const int effect = TESTANOV::EffectParId(st.EffectSizeOpt, st.ContrastFlag);
    if (!IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, effect, 2, kLevelIds[0], kLevelIds[1], kLevelIds[2], kPerCell});
    } else if (st.ContrastFlag == 1) {
        DIMGNRL::ListRows({0, 1, 6, 7, 247, 2, kLevelIds[0], kLevelIds[1], kLevelIds[2], kPerCell});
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
    return PowerThreeFactors(ReadThreeFactorDesign(), st.TestedEffect, st.EffectSizeOpt,
                             st.ContrastFlag);
}

bool ParFromTable(int& row) {
    State& st = state();
    if (!TESTANOV::IsTableRow(row)) return false;
    bool axis = false;
    for (int id : {kLevelIds[1], kLevelIds[0], kLevelIds[2]})
        axis = DIMGNRL::CheckTableParAxis(id) || axis;
    if (axis) return false;
    int levels[3];
    for (int f = 0; f < 3; ++f) levels[f] = platform::CInt(DIMGNRL::GetParValueById(kLevelIds[f]));
    st.GridRows = levels[0];
    st.GridCols = levels[1];
    if (levels[0] < 2 || levels[1] < 2 || levels[2] < 2) return false;
    const int tested = st.TestedEffect >= 0 && st.TestedEffect <= 2 ? st.TestedEffect : 0;
    st.GridCols = levels[tested];
    return TESTANOV::OpenMeansGrid(row, st.GridCols, kCaptions[tested], st.ContrastFlag,
                                   st.GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    return TESTANOV::GridMeansSD(state().ContrastFlag);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVA3W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVA3W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVA3W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVA3W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVA3W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVA3W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVA3W.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVA3W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTANOVA3W.UpdateOptions", &UpdateOptions);
}

}  // namespace TESTANOVA3W
