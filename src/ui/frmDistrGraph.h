#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The Distribution Graph window: a child of the main window at its lower left that shows the
// distributions of the active analysis (DISTRPLOT) on a picture of fixed width, with three option
// buttons for the function drawn (probability density or mass, cumulative distribution, hazard)
// and an Edit button that opens the graph editor. A right click on the graph pops up the Output
// menu while the result is valid. While the window is shown it is the active output of Print,
// Copy and Save, always as a picture; it is closed whenever an analysis window is activated, a
// calculation starts or options are accepted. The window works in twips.
//
// The one instance is platform::Instance<frmDistrGraph>(); referring to it loads and shows it.
class frmDistrGraph : public platform::Form {
  public:
    frmDistrGraph() : Form("frmDistrGraph", platform::FormRole::MdiChild) {}

    platform::PictureBox picDistrGraph{this, "picDistrGraph"};
    platform::TextBox txtDistrGraph{this, "txtDistrGraph"};  // the cover box
    platform::CommandButton cmdEditGraph{this, "cmdEditGraph"};
    // Index = the function drawn (DistrGraphKind): 0 probability, 1 distribution, 2 hazard.
    platform::ControlArray<platform::OptionButton> optPlotDistr{this, "optPlotDistr"};

    // Makes the graph the output that Print, Copy and Save act on while the window is shown:
    // printed again on the printer page from the distributions, copied and saved as its picture.
    static void InstallOutput();

    // The series computed again from the axis texts as they stand and drawn on the picture.
    void Redraw();

    // Handlers.
    void optPlotDistr_Click(int Index);
    void cmdEditGraph_Click();
    void picDistrGraph_MouseDown(int Button, int Shift, double X, double Y);
    void picDistrGraph_Resize();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
};
