// A Table of t-test sample sizes: 100 X values (the difference under H1 from 0.1 to 1.09 by
// 0.01) for 5 curve values (power 0.6, 0.7, 0.8, 0.9, 0.95), computed by the series driver and
// drawn by the table output on a headless canvas; and the same series drawn as a graph.

#include <benchmark/benchmark.h>

#include "AnalysisSetup.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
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

}  // namespace
