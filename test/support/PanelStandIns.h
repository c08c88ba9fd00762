#pragma once

// Stand-ins for the Table and Graph parameter panel (frmShowPar) and the simulation panel
// (frmShowIntPar), with the controls the fillers and the derived-value routines reach by name.

#include "platform/Controls.h"
#include "platform/Form.h"

namespace panelstandins {

class ShowPar : public platform::Form {
  public:
    ShowPar() : Form("frmShowPar", platform::FormRole::DockedPanel) {}
    platform::ControlArray<platform::ComboBox> cbYXZPar{this, "cbYXZPar"};
    platform::ControlArray<platform::Label> lblParLabel{this, "lblParLabel"};
    platform::ControlArray<platform::TextBox> txtParValue{this, "txtParValue"};
    platform::TextBox txtXminValue{this, "txtXminValue"};
    platform::TextBox txtXmaxValue{this, "txtXmaxValue"};
    platform::TextBox txtXstepValue{this, "txtXstepValue"};
    platform::TextBox txtZValue{this, "txtZValue"};
    platform::Label lblGetCalc{this, "lblGetCalc"};
    platform::TextBox txtHide{this, "txtHide"};
    platform::ProgressBar pgrProgress{this, "pgrProgress"};
    platform::Label lblProgress{this, "lblProgress"};
    platform::CommandButton cmdOK{this, "cmdOK"};

  protected:
    void Design() override {
        SetHeight(6350);
        pgrProgress.SetVisible(false);
        lblProgress.SetVisible(false);
        cmdOK.SetCaption("OK");
        for (int k = 0; k < 3; ++k) cbYXZPar.Add(k).SetStyle(platform::vbComboDropdownList);
        for (int i = 0; i < 10; ++i) {
            lblParLabel.Add(i).Move(100, 1500 + 360 * i, 2000, 285);
            txtParValue.Add(i).Move(2200, 1500 + 360 * i, 900, 285);
        }
        lblGetCalc.SetHeight(281);
    }
};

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
