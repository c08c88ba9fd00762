#pragma once

#include "ui/GridForm.h"

// The grid display panel, docked at the lower left corner of the main window: a read-only copy of
// a stored table, drawn by GridTable.FillGrid (a multiple comparison's group table and its
// simulated rejection rates). It is loaded at start-up collapsed to height 0; the right mouse
// button opens the Output pop-up menu while the analysis has valid results.
class frmGridTable0 : public GridForm {
  public:
    frmGridTable0();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

  private:
    void Dock();
};
