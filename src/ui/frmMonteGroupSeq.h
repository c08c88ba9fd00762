#pragma once

#include "platform/Form.h"
#include "ui/MonteResultGrid.h"

// The stop-probability panel of a group-sequential design, docked at the bottom left of the main
// window: per analysis the probabilities to cross a boundary under H0 and under H1 and the
// boundaries, and the average size. The group-sequential output fills it; the calculation output
// appends it.
class frmMonteGroupSeq : public platform::Form, public MonteResultGrid {
  public:
    frmMonteGroupSeq();

    // The panel, when it is loaded (nullptr otherwise).
    static frmMonteGroupSeq* IfLoaded();
    // At the bottom left of the main window; where the interim table docked at the bottom right
    // would cover its right columns (the boundaries) it stands on that table instead, or as high
    // as the analysis window above leaves clear.
    void Dock();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
};
