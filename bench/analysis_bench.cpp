// Routines on the analysis rather than kernels: multiple-comparison critical values with their
// progress window, and simulated survival trials drawn through the working copy's sample buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA2.h"
#include "numerics/RANDDIST.h"
#include "platform/Form.h"
#include "platform/Random.h"
#include "sequential/GroupSeq.h"
#include "ui/frmProgress.h"

// A critical value found afresh each time (the cache is cleared), with the progress window open
// as the multiple-comparison calculation shows it.
static void BM_CriticalValue(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    GroupSeq::ProgressStart();
    for (auto _ : state) {
        INTEGRA2::Reset();
        benchmark::DoNotOptimize(INTEGRA2::CriticalValue(3, 20, 0.05f, id));
    }
    platform::Instance<frmProgress>().Unload();
}
BENCHMARK(BM_CriticalValue)->Arg(3)->Arg(4)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

// One simulated trial of 200 patients (100 per group) with piecewise hazards on two intervals,
// accrual and loss to follow-up.
static void BM_SurvivalTrial200(benchmark::State& state) {
    platform::RandomizeSeed(99);
    const std::vector<double> cuts{0, 0, 6, DIMGNRL::kNoSolution};
    const std::vector<double> h0{0, 0.1, 0.15}, h1{0, 0.1, 0.15}, h2{0, 0.06, 0.09};
    const std::vector<double> loss1{0, 0.02, 0.03}, loss2{0, 0.02, 0.03};
    RANDDIST::SampleBuffer entry(201), time(201), group(201);
    std::vector<int> status(201);
    for (auto _ : state) {
        RANDDIST::SimSurvivalData(100, 100, cuts, h0, h1, h2, true, loss1, loss2, 12, 0.1f, entry,
                                  time, group, status);
        benchmark::DoNotOptimize(time.data());
    }
}
BENCHMARK(BM_SurvivalTrial200)->Unit(benchmark::kMicrosecond);

// The same trial from the chosen (Weibull) distribution with exponential loss.
static void BM_StratSurvivalTrial200(benchmark::State& state) {
    platform::RandomizeSeed(99);
    DIMGLOB.ShiftDistr = 5;
    DIMGLOB.ShiftPar1 = 1.5;
    RANDDIST::SampleBuffer entry(201), time(201), group(201);
    std::vector<int> status(201);
    for (auto _ : state) {
        RANDDIST::SimStratSurvivalData(100, 100, 10, 12, 1, 0.02f, 0.02f, 12, 0, entry, time, group,
                                       status);
        benchmark::DoNotOptimize(time.data());
    }
}
BENCHMARK(BM_StratSurvivalTrial200)->Unit(benchmark::kMicrosecond);

// An interim look at a trial of 200 patients.
static void BM_SurvivalDataAtTime200(benchmark::State& state) {
    platform::RandomizeSeed(5);
    const std::vector<double> cuts{0, 0, DIMGNRL::kNoSolution}, h{0, 0.1}, loss{0, 0.02};
    RANDDIST::SampleBuffer entry(201), time(201), group(201), outTime, outGroup;
    std::vector<int> status(201), outStatus;
    RANDDIST::SimSurvivalData(100, 100, cuts, h, h, h, false, loss, loss, 12, 0, entry, time, group,
                              status);
    for (auto _ : state) {
        RANDDIST::SurvivalDataAtTime(200, 9, entry, time, group, status, outTime, outGroup,
                                     outStatus);
        benchmark::DoNotOptimize(outTime.data());
    }
}
BENCHMARK(BM_SurvivalDataAtTime200)->Unit(benchmark::kMicrosecond);
