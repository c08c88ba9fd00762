#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The modal About box, opened from the Help menu.
class frmAboutBox : public platform::Form {
  public:
    frmAboutBox() : Form("frmAboutBox", platform::FormRole::Dialog) {}

    platform::PictureBox imgAbout{this, "imgAbout"};
    platform::Label lbl_ProgName{this, "lbl_ProgName"};
    platform::Label lbl_Version{this, "lbl_Version"};
    platform::Line lin_HorizontalLine1{this, "lin_HorizontalLine1"};
    platform::CommandButton cmd_OK{this, "cmd_OK"};

    void cmd_OK_Click() { Unload(); }

  protected:
    void Design() override;
    void Form_Load() override;
};
