#pragma once

#include <optional>

#include "engine/DIMCALC.h"
#include "ui/AnalysisWindow.h"

// What a Table and a Graph window share: the series they show. Each keeps the series it drew, so
// that becoming the active analysis again brings its own values back into the working copy
// (printing, copying, redrawing and the summary statement always use the window's own values).
class SeriesWindow : public AnalysisWindow {
  public:
    // The series drawn in the window (none before the first).
    std::optional<DIMCALC::Series> Series;

    // After the active analysis was restored from its window's record: the series of a Table or
    // Graph window back into the working copy; such a window that has drawn none holds no valid
    // result. Other kinds are left alone.
    static void BringBackSeries();

  protected:
    using AnalysisWindow::AnalysisWindow;
};
