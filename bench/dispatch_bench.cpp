// The Evaluate dispatcher is the objective of every root search: one lookup and one indirect call
// on top of the test's own Evaluate.

#include <benchmark/benchmark.h>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"

namespace {

double gResidual = 0.125;
double ResidualStandIn() {
    return gResidual;
}

void BM_EvaluateDispatch(benchmark::State& state) {
    SELLIST::ResetRoutes();
    SELLIST::RegisterProcedure("TESTSTUD.Evaluate", &ResidualStandIn);
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SELLIST::Evaluate());
    SELLIST::ResetRoutes();
}
BENCHMARK(BM_EvaluateDispatch);

void BM_DirectCall(benchmark::State& state) {
    double (*volatile fn)() = &ResidualStandIn;
    for (auto _ : state) benchmark::DoNotOptimize(fn());
}
BENCHMARK(BM_DirectCall);

}  // namespace
