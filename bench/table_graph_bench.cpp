// A Table of t-test sample sizes: 100 X values (the difference under H1 from 0.1 to 1.09 by
// 0.01) for 5 curve values (power 0.6, 0.7, 0.8, 0.9, 0.95), computed by the series driver and
// drawn by the table output on a headless canvas; and the same series drawn as a graph. Tables
// of sizes on the noncentral F and chi-square laws, computed alone.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "output/DIMPRINTCOPY_Table.h"
#include "output/XYZPLOT.h"
#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace {

// The unpaired two-sided t test in a Table window's analysis (no window: nothing is drawn but what
// the benchmark draws): rows 0 level 0.05, 1 power (Z), 2 H0 0, 3 difference (X), 4 SD 1,
// 5 sample size 1 (Y), 6 size ratio 1.
void SetUpSeries() {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = 0;
    g.NoOfSamples = 2;
    g.NoOfTails = 2;
    SELLIST::Setup();
    SELLIST::SetParList();
    benchsetup::TableOfSizes({"0.05", "0.8", "0", "0.5", "1", "30", "1"});
}

void Canvas(platform::Canvas& c) {
    c.SetDeviceSize(600 * 15, 400 * 15);
    c.SetScaleMode(platform::vbPixels);
    DIMGNRL::SetFormFont(c);
}

void BM_TableOfSampleSizes(benchmark::State& state) {
    SetUpSeries();
    platform::Canvas canvas;
    Canvas(canvas);
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        canvas.Cls();
        DIMCALC::CalcTableGraph();
        DIMPRINTCOPY::DrawTable(canvas);
        benchmark::DoNotOptimize(canvas.Ops().size());
    }
    state.counters["points"] =
        static_cast<double>(DIMGLOB.RandBuf2.Rows() * DIMGLOB.RandBuf2.Cols());
    state.counters["n(0.1, 0.95)"] = DIMGLOB.RandBuf2(1, 5);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_TableOfSampleSizes)->Unit(benchmark::kMillisecond);

void BM_GraphOfSampleSizes(benchmark::State& state) {
    SetUpSeries();
    DIMGLOB.ResultValid = false;
    DIMCALC::CalcTableGraph();
    platform::Canvas canvas;
    Canvas(canvas);
    for (auto _ : state) {
        // A new graph: the panel's X range with its readable tick, Y scaled from the data.
        XYZPLOT::AxisLimits limits;
        limits.XMin = 0.1, limits.XMax = 1.09, limits.XTick = 0.1;
        canvas.Cls();
        XYZPLOT::DrawGraph(nullptr, canvas, limits, DIMGLOB.RandBuf, DIMGLOB.RandBuf2, false);
        benchmark::DoNotOptimize(canvas.Ops().size());
    }
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_GraphOfSampleSizes)->Unit(benchmark::kMillisecond);

// Tables of sample sizes on the noncentral F and chi-square laws at ordinary noncentralities, the
// size (Y) over the effect (X, 100 values) for the five powers: 0 one-way ANOVA, k 5, SD 1, over
// the SD of means 0.1 to 1.09; 1 chi-square test of independence of 5 x 5 categories over the
// effect 0.01 to 0.505; 2 Hotelling's T2, one group, 5 variables, over D2 0.1 to 1.09.
struct NoncentralTable {
    int testNo, samples;
    std::initializer_list<std::pair<int, int>> choices;
    std::vector<const char*> rows;
    int y, x;
    const char *xmin, *xmax, *xstep;
};

void BM_NoncentralLawTable(benchmark::State& state) {
    static const NoncentralTable cases[] = {
        {2,
         2,
         {{17, 0}, {18, 2}},
         {"0.05", "0.8", "0.25", "1", "5", "30", "1"},
         5,
         2,
         "0.1",
         "1.09",
         "0.01"},
        {110, 1, {}, {"0.05", "0.8", "0.1", "5", "5", "200"}, 5, 2, "0.01", "0.505", "0.005"},
        {14,
         1,
         {{2, 2}, {39, 0}, {43, 0}, {18, 2}},
         {"0.05", "0.8", "0.5", "5", "30"},
         4,
         2,
         "0.1",
         "1.09",
         "0.01"}};
    const NoncentralTable& c = cases[state.range(0)];
    benchsetup::SetUpTest(c.testNo, c.samples, 2, c.choices, {});
    benchsetup::TableOf(c.rows, c.y, c.x, c.xmin, c.xmax, c.xstep);
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        DIMCALC::CalcTableGraph();
        benchmark::DoNotOptimize(DIMGLOB.RandBuf2(1, 1));
    }
    int valued = 0;
    for (int i = 1; i < DIMGLOB.RandBuf2.Rows(); ++i)
        for (int j = 1; j < DIMGLOB.RandBuf2.Cols(); ++j)
            valued += !DIMGNRL::IsNoSolution(DIMGLOB.RandBuf2(i, j));
    state.counters["valued"] = valued;
    state.counters["n(first, 0.8)"] = DIMGLOB.RandBuf2(1, 3);
    platform::Instance<frmShowSmp>().Unload();
}
BENCHMARK(BM_NoncentralLawTable)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
