#pragma once

// A stand-in for the simulation panel (frmShowIntPar), with the controls the fillers and the
// derived-value routines reach by name.

#include "platform/Controls.h"
#include "platform/Form.h"

namespace panelstandins {

class ShowIntPar : public platform::Form {
  public:
    ShowIntPar() : Form("frmShowIntPar", platform::FormRole::DockedPanel) {}
    platform::ControlArray<platform::Label> lblParName{this, "lblParName"};
    platform::ControlArray<platform::TextBox> txtParValue{this, "txtParValue"};

  protected:
    void Design() override {
        for (int i = 0; i <= 10; ++i) {
            lblParName.Add(i);
            txtParValue.Add(i);
        }
    }
};

}  // namespace panelstandins
