/*
 * Creates the grid's line controls hidden; lastV is inclusive, giving lastV + 1 vertical lines.
 */
#include "ui/GridForm.h"

void GridForm::DesignLines(int lastV) {
    for (int i = 0; i <= 10; ++i) LineH.Add(i).SetVisible(false);
    for (int j = 0; j <= lastV; ++j) LineV.Add(j).SetVisible(false);
    lnFillBox.SetPoints(4560, 360, 4560, 1320);
    lnFillBox.SetVisible(false);
}
