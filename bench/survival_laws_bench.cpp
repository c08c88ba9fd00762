// Survival under Weibull, gamma and lognormal laws: the life-table approximation of the gamma
// log-rank item (test 33, 50 intervals of 0.1) evaluated with only the sizes changing (the
// interval probabilities kept) and with the law changing at every call (the incomplete gamma
// function at every end of the grid, both groups); and a Table of the gamma life-table test (test
// 28) of 100 study times (3 to 7.95 by 0.05) for 5 powers (0.6, 0.7, 0.8, 0.9, 0.95), each
// point a sample-size search.

#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

// Test 33 in a Calculation window: gamma shape 2, scale 1 1 and ratio 2, accrual 2, study time
// 5, no loss, 30 + 30, two-sided 0.05, power 0.9.
void SetUpGammaLogRank() {
    benchsetup::SetUpTest(33, 2, 2, {{16, 1}, {8, 2}, {2, 2}},
                          {{0, 0.05},
                           {1, 0.9},
                           {2, 1},
                           {3, 2},
                           {4, 2},
                           {5, 2},
                           {6, 5},
                           {7, 0},
                           {8, 1},
                           {9, 30},
                           {10, 1}});
}

void BM_GammaLogRankEvaluate(benchmark::State& state) {
    SetUpGammaLogRank();
    const bool lawChanges = state.range(0) == 1;
    int k = 0;
    for (auto _ : state) {
        ++k;
        DIMGLOB.ParValue[9] = 30 + (k & 7);
        if (lawChanges) DIMGLOB.ParValue[4] = (k & 1) != 0 ? 2 : 2.0000001;
        benchmark::DoNotOptimize(SELLIST::Evaluate());
    }
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_GammaLogRankEvaluate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TableOfGammaLifeTable(benchmark::State& state) {
    benchsetup::SetUpTest(28, 2, 2, {{16, 1}, {8, 2}, {2, 2}}, {});
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.WinAnalysis[1].WinKind = 1;
    g.CurWin = 1;
    const char* texts[] = {"0.05", "0.9", "1", "2", "2", "2", "5", "0.1", "0", "1", "30", "1"};
    for (int r = 0; r <= 11; ++r) g.ParValueText[g.ParId[r]] = texts[r];
    g.CalcParPos = 10, g.XParPos = 6, g.ZParPos = 1;
    const int order[] = {10, 6, 1, 0, 2, 3, 4, 5, 7, 8, 9, 11};
    for (int k = 0; k <= 11; ++k) g.ParOrder[k] = order[k];
    const int x = g.ParId[6], z = g.ParId[1];
    g.ParXmin[x] = "3", g.ParXmax[x] = "7.95", g.ParXstep[x] = "0.05";
    g.ParZValues[z] = "0.6 0.7 0.8 0.9 0.95";
    g.TableDecimals = -1;
    for (auto _ : state) {
        g.ResultValid = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(g.RandBuf2.Rows());
    }
    state.counters["points"] = static_cast<double>(g.RandBuf2.Rows() * g.RandBuf2.Cols());
    state.counters["n(3, 0.95)"] = g.RandBuf2(1, 5);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_TableOfGammaLifeTable)->Unit(benchmark::kMillisecond);

}  // namespace
