#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

// What the data-entry grid (frmGridTable) and the grid display panel (frmGridTable0) share: the
// line controls GridTable.FillGrid places on the grid lines, and the form's own surface, on which
// the headings and cell texts are printed. The lines are what limits a grid to 10 x 10 cells.
class GridForm : public platform::Form {
  public:
    platform::ControlArray<platform::Line> LineH{this, "LineH"};
    platform::ControlArray<platform::Line> LineV{this, "LineV"};
    platform::Line lnFillBox{this, "lnFillBox"};

  protected:
    GridForm(std::string name, platform::FormRole role) : Form(std::move(name), role) {}

    // The designed lines: LineH 0 to 10 and LineV 0 to lastV, hidden until a grid is drawn, and
    // the spare lnFillBox, which no grid uses.
    void DesignLines(int lastV);
};
