#include "tests/nonparametric/TESTNORMSCORE.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTNORMSCORE {

namespace {

constexpr int kSize2FormGroup = 2;
constexpr int kShift = 300, kScale = 146, kSize1 = 4;

}  // namespace

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kSize2FormGroup});
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows(
        {0, 1, kShift, kScale, kSize1, DIMGNRL::Choose3(g.SampleSize2Form, 37, 38, 5)});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    return CHECKSEARCH::CheckParRangeOfBase(4, 5, g.SampleSize2Form);
}

bool SimPrepare(int& /*mode*/) {
    DimGlob& g = DIMGLOB;
    DISTRTABLE::ChooseShiftModel(1);
    if (g.AbortFlag) return false;
    DISTRTABLE::HypothesisText();
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

void SimParams(double& h0Location, double& h1Location, double& scale1, double& scale2, int& stages,
               std::vector<int>& n1, std::vector<int>& n2) {
    State& st = state();
    h0Location = 0;
    h1Location = DIMGNRL::RowValue(2);
    scale1 = scale2 = DIMGNRL::RowValue(3);
    RankFramework::StageMoments(stages, n1, n2, RankFramework::NormalScore, st.NullMean,
                                st.NullVar);
}

double NormalScoreStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                            int n) {
    return RankFramework::ScoreSum(values, labels, n, RankFramework::NormalScore);
}

void SimDraw(int& m1, int& m2, double& location, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat) {
    if (!RankFramework::AppendTwoSamples(m1, m2, location, scale1, scale2, values, labels)) return;
    stat = NormalScoreStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimTest(int& n1, int& n2, double& t, double& p, int& k) {
    const State& st = state();
    const RankFramework::Moments m = RankFramework::StageMomentsAt(st.NullMean, st.NullVar, k);
    p = RankFramework::PValue(n1, n2, t, m.mean, std::sqrt(m.variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTNORMSCORE.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTNORMSCORE.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTNORMSCORE.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTNORMSCORE.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTNORMSCORE.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTNORMSCORE.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTNORMSCORE.SimTest", &SimTest);
}

}  // namespace TESTNORMSCORE
