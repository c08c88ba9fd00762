#include "tests/nonparametric/TESTSIEGEL.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTSIEGEL {

namespace {

using DIMGNRL::RowValue;

constexpr int kScaleFormGroup = 16, kSize2FormGroup = 2;
constexpr int kScale1 = 26, kScale2 = 141, kRatio = 128, kSize1 = 4;

}  // namespace

int Size1Row(int scaleForm) {
    return scaleForm == 1 ? 3 : 4;
}

void Setup() {
    DIMGNRL::PresetTwoSamples();
    // Two one-sided tests of a scale are no design of this family: an equivalence falls back to
    // the two-sided test.
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kScaleFormGroup, kSize2FormGroup});
    DIMGNRL::ShowOption(0, 2, false);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ScaleForm = DIMGNRL::ShownGroupChoice(0);
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    const int size2 = DIMGNRL::Choose3(g.SampleSize2Form, 37, 38, 5);
    if (st.ScaleForm == 1)
        DIMGNRL::ListRows({0, 1, kRatio, kSize1, size2});
    else
        DIMGNRL::ListRows({0, 1, kScale1, kScale2, kSize1, size2});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    const int s1 = Size1Row(state().ScaleForm);
    return CHECKSEARCH::CheckParRangeOfBase(s1, s1 + 1, g.SampleSize2Form);
}

bool SimPrepare(int& /*mode*/) {
    DimGlob& g = DIMGLOB;
    DISTRTABLE::ChooseShiftModel(1);
    if (g.AbortFlag) return false;
    DISTRTABLE::HypothesisTextScale();
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

void SimParams(double& scale1, double& scale2) {
    State& st = state();
    st.ScaleForm = DIMGNRL::ShownGroupChoice(0);
    scale1 = 1.0;
    scale2 = st.ScaleForm == 1 ? RowValue(2) : RowValue(3) / RowValue(2);
}

double SiegelTukeyScore(int i, int n) {
    return 2 * i <= n + 1 ? 2.0 * i - 1 : 2.0 * (n - i) + 2;
}

double SiegelTukeyStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                            int n) {
    return RankFramework::ScoreSum(values, labels, n, SiegelTukeyScore);
}

void SimDraw(int& m1, int& m2, double& scale1, double& scale2, std::vector<double>& values,
             std::vector<double>& labels, double& stat) {
    if (!RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels)) return;
    stat = SiegelTukeyStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimTest(int& n1, int& n2, double& t, double& p) {
    const double a = n1, b = n2, n = a + b;
    p = RankFramework::PValue(n1, n2, t, b * (n + 1) / 2, std::sqrt(a * b * (n + 1) / 12));
}

void Register() {
    SELLIST::RegisterProcedure("TESTSIEGEL.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSIEGEL.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSIEGEL.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTSIEGEL.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTSIEGEL.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSIEGEL.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSIEGEL.SimTest", &SimTest);
}

}  // namespace TESTSIEGEL
