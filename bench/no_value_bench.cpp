// Tables whose cells have no value where no value of the open row reaches its target, in a new
// Table window of the headless program (File, New Table, the menu item, the panel's rows, OK):
// each failed cell's search also tells why (the criterion on one side of its target wherever it
// looked: out of reach), which the statement names.
// BM_ShareTable: Logistic Regression, binary covariate, the share with X1 = 1 over the size from
// 100 to 600 by 25, odds ratio 1.8, P(event at X1 = 0) 0.2, curves of power 0.6 0.7 0.8 0.9:
// below some size the power peaks short of each target (63 of 84 cells without a value).
// BM_LevelTable: the group-sequential design of normal means, the level over H0 from -0.3 to 0.3
// by 0.05, curves of power 0.7 0.8 0.9; argument 0: 0 no interim analysis, 2 two, at 0.33 and
// 0.67 with the family the dialog opens with; argument 1: one- or two-sided. The one-sided levels
// above 0.5 the search tries have no boundary.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}

int RowOf(frmShowPar& panel, const std::string& label) {
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
        if (panel.cbYXZPar[0].List(r) == label) return r;
    return 0;
}

void Box(frmShowPar& panel, const std::string& label, const std::string& text) {
    for (int k = 0; k < frmShowPar::kBoxes; ++k)
        if (panel.lblParLabel[k].Visible() &&
            platform::Replace(panel.lblParLabel[k].Caption(), "&", "") == label)
            panel.txtParValue[k].SetText(text);
}

struct Series {
    std::string y, x, z, lo, hi, step, curves;
    std::vector<std::pair<std::string, std::string>> rows;
};

// A new Table of the analysis the menu item (array, index) opens, `options` set on the options
// panel, laid out as `s` says.
frmShowPar& TableOf(const char* array, int index, const std::function<void()>& options,
                    const Series& s) {
    frmShowSmp& choices = benchsetup::NewTable(array, index);
    if (options) options();
    choices.cmdOK.UserClick();
    frmShowPar& panel = platform::Instance<frmShowPar>();
    panel.cbYXZPar[0].UserSelect(RowOf(panel, s.y));
    panel.cbYXZPar[1].UserSelect(RowOf(panel, s.x));
    panel.cbYXZPar[2].UserSelect(RowOf(panel, s.z));
    for (const auto& [label, text] : s.rows) Box(panel, label, text);
    panel.txtXminValue.SetText(s.lo);
    panel.txtXmaxValue.SetText(s.hi);
    panel.txtXstepValue.SetText(s.step);
    panel.txtZValue.SetText(s.curves);
    return panel;
}

void Run(benchmark::State& state, frmShowPar& panel) {
    platform::ScopedMsgBoxRecorder boxes;
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        panel.cmdOK.UserClick();
    }
    int none = 0;
    const int rows = DIMGLOB.RandBuf2.Rows(), cols = DIMGLOB.RandBuf2.Cols();
    for (int k = 1; k <= rows; ++k)
        for (int c = 1; c <= cols; ++c) none += DIMGLOB.RandBuf2(k, c) >= 99999;
    state.counters["cells"] = static_cast<double>(rows * cols);
    state.counters["without"] = DIMGLOB.ResultValid ? none : -1;
    state.counters["messages"] = static_cast<double>(boxes.Count());
    CloseAll();
}

void BM_ShareTable(benchmark::State& state) {
    frmShowPar& panel = TableOf("mnuLogReg", 1, nullptr,
                                {"Proportion of Sample with X1 = 1",
                                 "Sample Size",
                                 "Power",
                                 "100",
                                 "600",
                                 "25",
                                 "0.6 0.7 0.8 0.9",
                                 {{"H1: Odds Ratio", "1.8"}, {"H1: Prob (Event at X1=0)", "0.2"}}});
    Run(state, panel);
}
BENCHMARK(BM_ShareTable)->Unit(benchmark::kMillisecond);

void BM_LevelTable(benchmark::State& state) {
    const int interim = static_cast<int>(state.range(0));
    const int tails = static_cast<int>(state.range(1));
    // The boundary family's dialog and the interim table confirmed as they open.
    const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& f) {
        if (f.Name() == "frmShiftModel") static_cast<frmShiftModel&>(f).cmdOK.UserClick();
        if (f.Name() == "frmGridTable") {
            auto& grid = static_cast<frmGridTable&>(f);
            grid.cmdOK.UserClick();
            if (grid.Loaded()) grid.cmdCancel.UserClick();
        }
    });
    frmShowPar& panel = TableOf("mnuGrpSeqNorm", 0,
                                [interim, tails] {
                                    frmShowSmp& options = platform::Instance<frmShowSmp>();
                                    options.optTails[tails - 1].UserClick();
                                    options.optInterim[interim].UserClick();
                                },
                                {"Significance Level",
                                 "H0: Mean 2 - Mean 1",
                                 "Power",
                                 "-0.3",
                                 "0.3",
                                 "0.05",
                                 "0.7 0.8 0.9",
                                 {}});
    Run(state, panel);
    platform::SetModalRunner(previous);
}
BENCHMARK(BM_LevelTable)
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({0, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
