// A Table of the life-table tests' interval length (Y = Time Interval Length) that no length
// reaches, in a new Table window of the headless program: File, New Table, the test from the Life
// Table menu, two-sided, the panel's rows (hazard or scale ratio 1.2, 30 per group, power 0.8),
// which no length brings to the power, so every cell is searched in vain and the Table says
// "Can't Be Calculated For Any x-value.". Argument 0: the menu item (0 exponential, 1 Weibull,
// 2 gamma, 3 lognormal); argument 1: the X row (-1 the panel's: hazard rate 1 or scale 1 over
// its range, the levels 0.001, 0.05 and 0.1 as curves; 4 the shape from 0.2 to 1 by 0.02).

#include <benchmark/benchmark.h>

#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "ui/frmMain.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}

void BM_IntervalLengthTable(benchmark::State& state) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Load();
    main.mnuFile[SELLIST::kTableWindow].UserClick();
    main.Menu("mnuLifeTable", static_cast<int>(state.range(0))).UserClick();
    frmShowSmp& options = platform::Instance<frmShowSmp>();
    options.optTails[1].UserClick();
    options.cmdOK.UserClick();
    frmShowPar& panel = platform::Instance<frmShowPar>();
    int y = 0;
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
        if (panel.cbYXZPar[0].List(r) == "Time Interval Length") y = r;
    panel.cbYXZPar[0].UserSelect(y);
    if (const int x = static_cast<int>(state.range(1)); x >= 0) {
        panel.cbYXZPar[1].UserSelect(x);
        panel.txtXminValue.SetText("0.2");
        panel.txtXmaxValue.SetText("1");
        panel.txtXstepValue.SetText("0.02");
    }
    platform::ScopedMsgBoxRecorder boxes;
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        panel.cmdOK.UserClick();
    }
    state.counters["cells"] =
        static_cast<double>(DIMGLOB.RandBuf2.Rows() * DIMGLOB.RandBuf2.Cols());
    state.counters["refused"] =
        !DIMGLOB.ResultValid && !boxes.Shown().empty() &&
        boxes.Shown().back().prompt == "Can't Be Calculated For Any x-value.";
    CloseAll();
}
BENCHMARK(BM_IntervalLengthTable)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({2, -1})
    ->Args({3, -1})
    ->Args({1, 4})
    ->Args({3, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
