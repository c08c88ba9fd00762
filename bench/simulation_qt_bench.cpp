// The whole Monte Carlo run of the unpaired t test (50 per group, no interim analysis) as the
// program runs it through the Qt binding (offscreen): the simulation panel's OK, the loop
// yielding to Qt's event processing and the Monte Carlo window redrawn as it goes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "SimulationSetup.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "model/StartUp.h"
#include "qt/QtBinding.h"
#include "ui/AnalysisWindow.h"

namespace {

void BM_TTestRunDriverQt(benchmark::State& state) {
    InstallQtBinding();
    ResetDimGlob();
    InstallWindowLayer();
    StartUp::Main();
    SetUpSimulatedTTest();
    TimeRuns(state);
    for (auto& w : DIMGLOB.WinChanged) w.Changed = false;  // nothing to save
    CloseAllWindows();
    ReleaseClosedWindows();
    RemoveQtBinding();
}
BENCHMARK(BM_TTestRunDriverQt)
    ->Arg(1000000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
