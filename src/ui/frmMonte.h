#pragma once

#include "ui/AnalysisWindow.h"

// A Monte Carlo Simulation window: power and significance level estimated by simulation.
class frmMonte : public AnalysisWindow {
  public:
    frmMonte() : AnalysisWindow("frmMonte", 3, 3000, 104) {}
};
