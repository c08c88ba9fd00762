#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

// The version text of the splash and the About box: "Version " & major & "." & minor & "." &
// revision.
std::string ProgramVersionText();

// The program's emblem on the picture of the splash and the About box: the densities of a null
// and an alternative distribution, the rejection region shaded under the second.
void DrawEmblem(platform::PictureBox& picture);

// The start-up window that greets the user until the first command: the main window keeps it
// centred while no analysis window is open; a typed key or a click on it closes it.
class frmSplash : public platform::Form {
  public:
    frmSplash() : Form("frmSplash", platform::FormRole::MdiChild) {}

    platform::Frame Frame1{this, "Frame1"};
    platform::PictureBox Image1{this, "Image1"};
    platform::Label lblProductName{this, "lblProductName"};
    platform::Label lblVersion{this, "lblVersion"};
    platform::Label lblPlatform{this, "lblPlatform"};
    platform::Label lblHelp{this, "lblHelp"};
    platform::Label lblAddress{this, "lblAddress"};

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Click() override;
    void Form_KeyPress(int& KeyAscii) override;
};
