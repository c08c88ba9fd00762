#pragma once

// A test set up headless as the options panel's OK sets it up: the stored option choices given,
// the dispatchers' Setup and SetParList run, then values typed into the rows.

#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmMain.h"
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

// The analysis set up in a Table window of its own (window 1): the texts of its rows from row 0,
// the open row `y` tabulated over row `x` from `xmin` to `xmax` by `xstep` for the powers 0.6,
// 0.7, 0.8, 0.9 and 0.95 (row 1).
inline void TableOf(const std::vector<const char*>& texts, int y, int x, const char* xmin,
                    const char* xmax, const char* xstep) {
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.WinAnalysis[1].WinKind = 1;
    g.CurWin = 1;
    const int rows = static_cast<int>(texts.size());
    for (int r = 0; r < rows; ++r) g.ParValueText[g.ParId[r]] = texts[static_cast<size_t>(r)];
    g.CalcParPos = y, g.XParPos = x, g.ZParPos = 1;
    int k = 0;
    for (const int first : {y, x, 1}) g.ParOrder[k++] = first;
    for (int r = 0; r < rows; ++r)
        if (r != y && r != x && r != 1) g.ParOrder[k++] = r;
    const int xId = g.ParId[x], z = g.ParId[1];
    g.ParXmin[xId] = xmin, g.ParXmax[xId] = xmax, g.ParXstep[xId] = xstep;
    g.ParZValues[z] = "0.6 0.7 0.8 0.9 0.95";
    g.TableDecimals = -1;
}

// A new Table window of the menu item (array, index) in a program started afresh: its options
// panel, open.
inline frmShowSmp& NewTable(const char* array, int index) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Load();
    main.mnuFile[SELLIST::kTableWindow].UserClick();
    main.Menu(array, index).UserClick();
    return platform::Instance<frmShowSmp>();
}

// A test of two means in a Table window: rows 0 to 6 as given, sample size 1 (row 5) over the
// difference under H1 (row 3) from 0.1 to 1.09 by 0.01.
inline void TableOfSizes(const std::array<const char*, 7>& texts) {
    TableOf({texts.begin(), texts.end()}, 5, 3, "0.1", "1.09", "0.01");
}

}  // namespace benchsetup
