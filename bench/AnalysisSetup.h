#pragma once

// A test set up headless as the options panel's OK sets it up: the stored option choices given,
// the dispatchers' Setup and SetParList run, then values typed into the rows.

#include <initializer_list>
#include <utility>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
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

}  // namespace benchsetup
