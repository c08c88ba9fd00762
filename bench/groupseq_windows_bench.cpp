// The windows of the three group-sequential designs (normal means, proportions, log-rank) as a user
// opens them in a new program, with every default: File, New Table or Graph, the design from the
// Group Sequential Tests menu, the options panel's OK, then the parameter panel's OK at every
// iteration (BM_DefaultDesignSeries, argument 0 the design, argument 1 the window kind: 1 Table,
// 2 Graph); and a Calculation window of the design in which every row is solved in turn by a click
// on its label, the rows typed back as the window opened first (BM_DefaultDesignCalculation, the
// design as argument). The design's interim analyses are the options panel's default: none.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

constexpr const char* kDesignMenus[] = {"mnuGrpSeqNorm", "mnuGrpSeqProp", "mnuGrpSeqSurv"};

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}

// A new window of kind `kind` with the design `design` (0 means, 1 proportions, 2 log-rank) and
// the options panel's defaults.
void OpenDesign(int kind, int design) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Load();
    main.mnuFile[kind].UserClick();
    main.Menu(kDesignMenus[design], 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
}

void BM_DefaultDesignSeries(benchmark::State& state) {
    platform::ScopedMsgBoxRecorder boxes;
    OpenDesign(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    frmShowPar& panel = platform::Instance<frmShowPar>();
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        panel.cmdOK.UserClick();
    }
    state.counters["interim"] = DIMGLOB.NoOfInterim;
    state.counters["cells"] =
        static_cast<double>(DIMGLOB.RandBuf2.Rows() * DIMGLOB.RandBuf2.Cols());
    state.counters["shown"] = DIMGLOB.ResultValid;
    state.counters["messages"] = static_cast<double>(boxes.Shown().size());
    CloseAll();
}
BENCHMARK(BM_DefaultDesignSeries)
    ->ArgsProduct({{0, 1, 2}, {SELLIST::kTableWindow, SELLIST::kGraphWindow}})
    ->Unit(benchmark::kMillisecond);

void BM_DefaultDesignCalculation(benchmark::State& state) {
    platform::ScopedMsgBoxRecorder boxes;
    OpenDesign(SELLIST::kCalculationWindow, static_cast<int>(state.range(0)));
    frmCalc& window = *frmCalc::Current();
    const int rows = DIMGLOB.LastParPos + 1;
    std::vector<std::string> opened;
    for (int r = 0; r < rows; ++r) opened.push_back(window.txtParValue[r].Text());
    const int open = DIMGLOB.CalcParPos;
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            for (int i = 0; i < rows; ++i)
                if (i != r) window.txtParValue[i].SetText(opened[static_cast<size_t>(i)]);
            window.cmdParLabel[r].UserClick();
        }
        window.cmdParLabel[open].UserClick();
    }
    state.counters["rows"] = rows;
    state.counters["interim"] = DIMGLOB.NoOfInterim;
    state.counters["messages"] = static_cast<double>(boxes.Shown().size());
    CloseAll();
}
BENCHMARK(BM_DefaultDesignCalculation)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
