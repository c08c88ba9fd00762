#pragma once

#include "ui/AnalysisWindow.h"

// A Table window: the open quantity tabulated over a range of one parameter.
class frmTable : public AnalysisWindow {
  public:
    frmTable() : AnalysisWindow("frmTable", 1, 4800, 102) {}
};
