#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The modal choice of the kind of the first analysis window. Continue stores the chosen kind in
// NewWindowKind; Cancel (also Escape and the close box) sets AbortFlag. The dialog is unloaded
// after each use, so it always opens with Calculation selected.
class frmNewWindow : public platform::Form {
  public:
    frmNewWindow() : Form("frmNewWindow", platform::FormRole::Dialog) {}

    platform::Frame Frame1{this, "Frame1"};
    platform::ControlArray<platform::OptionButton> optWindow{this, "optWindow"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::CommandButton cmdCont{this, "cmdCont"};

    void cmdCont_Click();
    void cmdCancel_Click();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
};
