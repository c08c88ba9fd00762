#include "ui/SeriesWindow.h"

#include "model/DIMGLOB.h"

void SeriesWindow::BringBackSeries() {
    const auto* w = dynamic_cast<const SeriesWindow*>(AnalysisWindowOf(DIMGLOB.CurWin));
    if (!w) return;
    if (w->Series)
        DIMCALC::BringBackSeries(*w->Series);
    else
        DIMGLOB.ResultValid = false;
}
