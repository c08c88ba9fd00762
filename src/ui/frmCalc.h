#pragma once

#include "ui/AnalysisWindow.h"

// A Calculation window: one value of the analysis at a time.
class frmCalc : public AnalysisWindow {
  public:
    frmCalc() : AnalysisWindow("frmCalc", 0, 4000, 101) {}
};
