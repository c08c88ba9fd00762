// A Table of the life-table tests' interval length (Y = Time Interval Length) that no length
// reaches, in a new Table window of the headless program: File, New Table, the test from the Life
// Table menu, two-sided, the panel's rows (hazard or scale ratio 1.2, 30 per group, power 0.8),
// which no length brings to the power, and the Table says "Can't Be Calculated For Any x-value."
// (the bound of the power over every length proves it of every cell; without it every cell was
// searched in vain). Argument 0: the menu item (0 exponential, 1 Weibull, 2 gamma, 3 lognormal);
// argument 1: the X row (-1 the panel's: hazard rate 1 or scale 1 over its range, the levels
// 0.001, 0.05 and 0.1 as curves; 4 the shape from 0.2 to 1 by 0.02).
// BM_IntervalLengthTableOverX: the X rows that took longest, each over the range the panel
// proposes for it, the levels 0.001, 0.05 and 0.1 as curves (where the X row is the level, the
// hazard rate 1 or scale 1 as the panel has them); argument 1 the X row: 0 level, 1 power, 2 hazard
// rate 1 or scale 1, 8 loss rate 1 (laws), 9 sample size 1 (exponential), 10 sample size 1 (laws).
// BM_StudyTimeTable: the same Tables with Y = Total Study Time, which no study time brings to the
// power either; argument 1 the X row over the range the panel proposes (-1 the panel's X: hazard
// rate 1 or scale 1), the levels as curves: 0 level, 4 shape (laws), 6 interval length
// (exponential), 7 interval length (laws), 8 loss rate 1 (laws), 10 sample size 1 (laws).
// BM_StudyTimeTableAfresh: the same, each Table computed as the first of its kind.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}

// A new Table of the life-table test of menu item `item`, two-sided, its Y the row `y`.
frmShowPar& TableOf(int item, const std::string& y) {
    frmShowSmp& options = benchsetup::NewTable("mnuLifeTable", item);
    options.optTails[1].UserClick();
    options.cmdOK.UserClick();
    frmShowPar& panel = platform::Instance<frmShowPar>();
    int row = 0;
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
        if (panel.cbYXZPar[0].List(r) == y) row = r;
    panel.cbYXZPar[0].UserSelect(row);
    return panel;
}

frmShowPar& TableOfLengths(int item) {
    return TableOf(item, "Time Interval Length");
}

// Clicks OK as long as the benchmark runs (after `before`, where given); the cells and whether
// the Table was refused.
void Run(benchmark::State& state, frmShowPar& panel,
         const std::function<void()>& before = nullptr) {
    platform::ScopedMsgBoxRecorder boxes;
    for (auto _ : state) {
        if (before) before();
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

void BM_IntervalLengthTable(benchmark::State& state) {
    frmShowPar& panel = TableOfLengths(static_cast<int>(state.range(0)));
    if (const int x = static_cast<int>(state.range(1)); x >= 0) {
        panel.cbYXZPar[1].UserSelect(x);
        panel.txtXminValue.SetText("0.2");
        panel.txtXmaxValue.SetText("1");
        panel.txtXstepValue.SetText("0.02");
    }
    Run(state, panel);
}
BENCHMARK(BM_IntervalLengthTable)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({2, -1})
    ->Args({3, -1})
    ->Args({1, 4})
    ->Args({3, 4})
    ->Unit(benchmark::kMillisecond);

void BM_IntervalLengthTableOverX(benchmark::State& state) {
    frmShowPar& panel = TableOfLengths(static_cast<int>(state.range(0)));
    panel.cbYXZPar[1].UserSelect(static_cast<int>(state.range(1)));
    Run(state, panel);
}
BENCHMARK(BM_IntervalLengthTableOverX)
    ->Args({0, 2})
    ->Args({0, 9})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 10})
    ->Args({2, 2})
    ->Args({2, 10})
    ->Args({3, 2})
    ->Args({3, 8})
    ->Args({3, 10})
    ->Unit(benchmark::kMillisecond);

// The laws and X rows of the study-time Tables (the arguments above).
void StudyTimeTables(benchmark::internal::Benchmark* b) {
    constexpr int kTables[][2] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {0, 6},
                                  {1, 7},  {2, 7},  {3, 7},  {1, 4},  {3, 4},
                                  {1, 0},  {1, 8},  {1, 10}, {2, 10}, {3, 10}};
    for (const auto& [law, x] : kTables) b->Args({law, x});
    b->Unit(benchmark::kMillisecond);
}

void BM_StudyTimeTable(benchmark::State& state) {
    frmShowPar& panel = TableOf(static_cast<int>(state.range(0)), "Total Study Time");
    if (const int x = static_cast<int>(state.range(1)); x >= 0) panel.cbYXZPar[1].UserSelect(x);
    Run(state, panel);
}
BENCHMARK(BM_StudyTimeTable)->Apply(StudyTimeTables);

// The same Tables, each computed as the first of its kind: at every OK the panel's row that holds
// a size or a loss rate (whichever is not the X row) takes a value not typed before, a millionth
// above the one before, so that no walk of the bound met in an earlier Table is met again.
void BM_StudyTimeTableAfresh(benchmark::State& state) {
    frmShowPar& panel = TableOf(static_cast<int>(state.range(0)), "Total Study Time");
    if (const int x = static_cast<int>(state.range(1)); x >= 0) panel.cbYXZPar[1].UserSelect(x);
    const std::string xLabel = panel.cbYXZPar[1].Text();
    const std::string varied = xLabel == "Sample Size 1" ? "Loss Rate 1" : "Sample Size 1";
    int box = -1;
    for (int b = 0; b < frmShowPar::kBoxes; ++b)
        if (panel.lblParLabel.Exists(b) &&
            platform::Replace(panel.lblParLabel[b].Caption(), "&", "").find(varied) == 0)
            box = b;
    if (box < 0) {
        state.SkipWithError("no box to vary");
        CloseAll();
        return;
    }
    const double base = platform::Val(panel.txtParValue[box].Text());
    long afresh = 0;
    Run(state, panel, [&] {
        panel.txtParValue[box].SetText(
            platform::Format(base + 1e-6 * static_cast<double>(++afresh), "0.000000"));
    });
}
BENCHMARK(BM_StudyTimeTableAfresh)->Apply(StudyTimeTables);

}  // namespace
