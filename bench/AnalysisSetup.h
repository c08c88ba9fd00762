#pragma once

// A test set up headless as the options panel's OK sets it up: the stored option choices given,
// the dispatchers' Setup and SetParList run, then values typed into the rows.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShowSmp.h"

namespace benchsetup {

inline void Type(int row, double value) {
    DIMGLOB.ParValue[row] = value;
    DIMGLOB.ParValueText[DIMGLOB.ParId[row]] = platform::Trim(platform::Str(value));
}

// choices: (option group id, option); rows: (row, value). The options panel stays loaded until
// the caller unloads it.
inline void SetUpTest(int testNo, int samples, int tails,
                      std::initializer_list<std::pair<int, int>> choices,
                      std::initializer_list<std::pair<int, double>> rows) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    for (const auto& [group, option] : choices) DIMGLOB.OptGroupValue[group] = option;
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = testNo;
    DIMGLOB.NoOfSamples = samples;
    DIMGLOB.NoOfTails = tails;
    SELLIST::Setup();
    SELLIST::SetParList();
    for (const auto& [row, value] : rows) Type(row, value);
}

// A Distribution Parameters problem set up the same way: problem `distr`, procedure `kind`,
// quantity `variant`, one sample, `tails`, the check boxes `ticked` (by id); `values` typed into
// the rows from row 0.
inline void SetUpProblem(int distr, int kind, int variant, int tails,
                         std::initializer_list<double> values,
                         std::initializer_list<int> ticked = {}) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    platform::Instance<frmShowSmp>().Load();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.DistrParNo = distr;
    g.ProcedureKind = kind;
    g.ParVariant = variant;
    g.NoOfSamples = 1;
    g.NoOfTails = tails;
    for (int id : ticked) g.CheckValue[id] = 1;
    SELLIST::Setup();
    SELLIST::SetParList();
    int row = 0;
    for (double v : values) Type(row++, v);
}

// The open row `row` found as a Calculation window finds it (CheckInput, then the root search),
// from `start` at every iteration; the result as the counter n. Unloads the options panel.
inline void SolveRow(benchmark::State& state, int row, double start) {
    DIMGLOB.CalcParPos = row;
    double n = 0;
    for (auto _ : state) {
        DIMGLOB.ParValue[row] = start;
        n = SELLIST::CheckInput() ? DIMCALC::SolveOpenRow() : DIMGNRL::kNoSolution;
        benchmark::DoNotOptimize(n);
    }
    state.counters["n"] = n;
    platform::Instance<frmShowSmp>().Unload();
}

}  // namespace benchsetup
