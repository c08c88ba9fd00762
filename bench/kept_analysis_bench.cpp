// The working copy put back once per table row while an opened analysis's rows are derived again,
// in a session of n windows: the snapshot (DIMCALC::KeptAnalysis) moves the window records around
// its copy, where the whole working copy assigned again copies every window's record each time.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"

namespace {

// n windows, each record with the texts an analysis of data tables holds.
void OpenWindows(int n) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.assign(n + 1, AnalysisRec{});
    g.WinChanged.assign(n + 1, WinStateRec{});
    for (AnalysisRec& r : g.WinAnalysis) {
        r.AnalysisTitle = "Analysis of Variance, one-way, Table of Sample Size per Group.";
        for (std::string& text : r.ParText) text = "0.123456";
        for (auto& row : r.DataText)
            for (std::string& cell : row) cell = "12.5";
    }
    g.CurWin = n;
}

void BM_KeptAnalysisPutBackPerRow(benchmark::State& state) {
    OpenWindows(static_cast<int>(state.range(0)));
    {
        DIMCALC::KeptAnalysis opened;
        for (auto _ : state) {
            opened.PutBack();
            benchmark::DoNotOptimize(DIMGLOB.WinAnalysis.data());
        }
    }
    ResetDimGlob();
}
BENCHMARK(BM_KeptAnalysisPutBackPerRow)->Arg(1)->Arg(50);

// The working copy taken aside and kept as it stands (an entry that ends without a Cancel): the
// cost of every table entry that opens a dialog.
void BM_KeptAnalysisTakenAndKept(benchmark::State& state) {
    OpenWindows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DIMCALC::KeptAnalysis before;
        before.Keep();
        benchmark::DoNotOptimize(DIMGLOB.WinAnalysis.data());
    }
    ResetDimGlob();
}
BENCHMARK(BM_KeptAnalysisTakenAndKept)->Arg(1)->Arg(50);

// The former way, for the comparison: the whole working copy, window records included.
void BM_WholeWorkingCopyAssignedPerRow(benchmark::State& state) {
    OpenWindows(static_cast<int>(state.range(0)));
    {
        const DimGlob opened = DIMGLOB;
        for (auto _ : state) {
            DIMGLOB = opened;
            benchmark::DoNotOptimize(DIMGLOB.WinAnalysis.data());
        }
    }
    ResetDimGlob();
}
BENCHMARK(BM_WholeWorkingCopyAssignedPerRow)->Arg(1)->Arg(50);

}  // namespace
