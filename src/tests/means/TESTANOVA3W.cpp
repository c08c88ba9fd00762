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

int TestedEffect = 0;
int EffectSizeOpt = 0;
int ContrastFlag = 0;
int GridRows = 0;
int GridCols = 0;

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

// The design read from rows `first` (a, b, c) and `first` + 3 (n): the levels of the tested
// factor and the observations per level of it.
struct Design {
    double levels = 0, perLevel = 0, df2 = 0;
};
Design DesignAt(int first) {
    const double a = RowValue(first), b = RowValue(first + 1), c = RowValue(first + 2),
                 n = RowValue(first + 3);
    const double levels = TestedEffect == 1 ? b : TestedEffect == 2 ? c : a;
    return {levels, a * b * c * n / levels, a * b * c * n - a - b - c + 2};
}

}  // namespace

void ResetModuleState() {
    TestedEffect = EffectSizeOpt = ContrastFlag = GridRows = GridCols = 0;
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
    ContrastFlag = TESTANOV::ReadContrastFlag();
    TestedEffect = DIMGNRL::ShownGroupChoice(0);
    EffectSizeOpt = DIMGNRL::ShownGroupChoice(1);
    const int effect = TESTANOV::EffectParId(EffectSizeOpt, ContrastFlag);
    if (!IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, effect, 2, kLevelIds[0], kLevelIds[1], kLevelIds[2], kPerCell});
    } else if (ContrastFlag == 1) {
        DIMGNRL::ListRows({0, 1, 6, 7, 247, 2, kLevelIds[0], kLevelIds[1], kLevelIds[2], kPerCell});
    }
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, ContrastFlag);
}

double Evaluate() {
    if (!IsEquivalence()) {
        const double d = RowValue(2), s = RowValue(3);
        const Design x = DesignAt(4);
        if (ContrastFlag != 0)
            return POWEREQ::PowerResidualT(d, s / std::sqrt(x.perLevel), 0, 0, x.df2);
        const double lambda =
            TESTANOV::FactorNoncentrality(EffectSizeOpt, (d / s) * (d / s), x.levels, x.perLevel);
        return POWEREQ::PowerResidualNoncentralF(lambda, x.levels - 1, x.df2);
    }
    // Two one-sided tests exist for a contrast only.
    if (ContrastFlag == 0) return DIMGNRL::kNoSolution;
    const double L = RowValue(2), U = RowValue(3), m = RowValue(4), s = RowValue(5);
    const Design x = DesignAt(6);
    return POWEREQ::PowerResidualT(0, s / std::sqrt(x.perLevel), m - L, U - m, x.df2);
}

bool ParFromTable(int& row) {
    if (!TESTANOV::IsTableRow(row)) return false;
    bool axis = false;
    for (int id : {kLevelIds[1], kLevelIds[0], kLevelIds[2]})
        axis = DIMGNRL::CheckTableParAxis(id) || axis;
    if (axis) return false;
    int levels[3];
    for (int f = 0; f < 3; ++f) levels[f] = platform::CInt(DIMGNRL::GetParValueById(kLevelIds[f]));
    GridRows = levels[0];
    GridCols = levels[1];
    if (levels[0] < 2 || levels[1] < 2 || levels[2] < 2) return false;
    const int tested = TestedEffect >= 0 && TestedEffect <= 2 ? TestedEffect : 0;
    GridCols = levels[tested];
    return TESTANOV::OpenMeansGrid(row, GridCols, kCaptions[tested], ContrastFlag, GridRows);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(ContrastFlag);
}

float TableValue() {
    return TESTANOV::GridMeansSD(ContrastFlag);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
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
