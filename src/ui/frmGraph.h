#pragma once

#include "ui/AnalysisWindow.h"

// A Graph window: the open quantity drawn as curves over a range of one parameter.
class frmGraph : public AnalysisWindow {
  public:
    frmGraph() : AnalysisWindow("frmGraph", 2, 4800, 103) {}
};
