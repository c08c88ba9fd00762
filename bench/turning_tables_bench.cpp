// Tables whose Y row has a criterion that turns, each cell solved on the held value's side of the
// turn by a walk from it (CHECKSEARCH::ClipToSideOfPeak, ClipToSideOfValley), in a new Table
// window of the headless program: File, New Table, the item, its options, the Y and X rows, the
// panel's X range and curves, the rows typed below. Argument: 0 the log-rank conditional power's
// H1 hazard ratio over the information fraction (two-sided, CP 0.8, 60 events); 1 Cohen's kappa's
// Proportion 1 over the number of subjects (left tail, Proportion 2 given as 0.6, H1 kappa 0.1,
// power 0.5); 2 the continuous covariate's odds ratio over the sample size (two-sided, power
// 0.3); 3 the Cochran-Armitage average proportion over the trend (two-sided); 4 the lognormal
// life table's total study time over the sample size (right tail, scales 2.5 and 0.3, power 0.5: a
// peak in the study time, and teeth where the study's end passes interval ends); 5 the intraclass
// correlation's H0 over the subjects (right tail, H1 as a difference, power 0.9: a valley); 6 the
// paired proportions' H0 difference over the pairs (two-sided, power 0.6: on the side of the
// alternative that holds the value).

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "AnalysisSetup.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

struct TableCase {
    const char* array;
    int index;
    int tails;
    bool left;
    std::vector<std::pair<int, int>> options;  // (group, option) clicked on the options panel
    const char* y;
    const char* x;
    std::vector<std::pair<const char*, const char*>> rows;  // (label, text) typed in the panel
};

const std::vector<TableCase>& Cases() {
    static const std::vector<TableCase> cases = {
        {"mnuGrpSeqSurv",
         1,
         2,
         false,
         {},
         "H1: Hazard Ratio",
         "Information Fraction",
         {{"Conditional Power", "0.8"}, {"Total No of Events", "60"}}},
        {"mnuCohen",
         0,
         1,
         true,
         {{1, 0}},
         "Proportion 1",
         "Number of Subjects",
         {{"Power", "0.5"}, {"H1: Kappa", "0.1"}, {"Proportion 2", "0.6"}}},
        {"mnuLogReg", 0, 2, false, {{0, 1}}, "H1: Odds Ratio", "Sample Size", {{"Power", "0.3"}}},
        {"mnuTest", 130, 2, false, {}, "Average Proportion", "H1: Trend", {}},
        {"mnuLifeTable",
         3,
         1,
         false,
         {{0, 0}},
         "Total Study Time",
         "Sample Size 1",
         {{"Power", "0.5"}, {"H1: Scale 2", "0.3"}}},
        {"mnuReliab",
         0,
         1,
         false,
         {{0, 1}},
         "H0: Intraclass Correlation",
         "Number of Subjects",
         {{"Power", "0.9"}}},
        {"mnuTest",
         80,
         2,
         false,
         {},
         "H0: Proportion 2 - Proportion 1",
         "Sample Size",
         {{"Power", "0.6"}}},
    };
    return cases;
}

int RowLabelled(frmShowPar& panel, int box, const std::string& label) {
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
        if (panel.cbYXZPar[box].List(r) == label) return r;
    return 0;
}

void BM_TurningCriterionTable(benchmark::State& state) {
    const TableCase& c = Cases()[static_cast<size_t>(state.range(0))];
    frmShowSmp& options = benchsetup::NewTable(c.array, c.index);
    options.optTails[c.tails - 1].UserClick();
    if (c.left) options.chkLeftTail.UserClick();
    for (const auto& [group, option] : c.options) options.optIntPar(group)[option].UserClick();
    options.cmdOK.UserClick();
    frmShowPar& panel = platform::Instance<frmShowPar>();
    panel.cbYXZPar[0].UserSelect(RowLabelled(panel, 0, c.y));
    panel.cbYXZPar[1].UserSelect(RowLabelled(panel, 1, c.x));
    for (const auto& [label, text] : c.rows)
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (panel.txtParValue[k].Visible() &&
                DIMGNRL::StripAmpersand(panel.lblParLabel[k].Caption()) == label)
                panel.txtParValue[k].SetText(text);
    platform::ScopedMsgBoxRecorder boxes;
    for (auto _ : state) {
        DIMGLOB.ResultValid = false;
        panel.cmdOK.UserClick();
    }
    int valued = 0;
    for (int i = 1; i < DIMGLOB.RandBuf2.Rows(); ++i)
        for (int j = 1; j < DIMGLOB.RandBuf2.Cols(); ++j)
            valued += !DIMGNRL::IsNoSolution(DIMGLOB.RandBuf2(i, j));
    state.counters["valued"] = valued;
    state.counters["computed"] = DIMGLOB.ResultValid;
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
}
BENCHMARK(BM_TurningCriterionTable)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
