#pragma once

#include <string>

#include "dispatch/DIMGNRL_Editors.h"
#include "platform/Controls.h"
#include "platform/Form.h"

// What the format editor (frmEditTable) and the graph editor (frmEditGraph) share: the output
// font's name, size and bold controls, whose choice is previewed on the title box until OK stores
// it; the title box; Cancel and OK. Both are modal dialogs centred on the screen when created and
// only hidden between uses, so they keep their choices; the close box is Cancel.
class OutputEditor : public platform::Form {
  public:
    platform::Label lblFont{this, "lblFont"};
    platform::ComboBox cmbFonts{this, "cmbFonts"};
    platform::Label lblSize{this, "lblSize"};
    platform::ComboBox cmbSize{this, "cmbSize"};
    platform::CheckBox chkBold{this, "chkBold"};
    platform::Label lblTitle{this, "lblTitle"};
    platform::ControlArray<platform::TextBox> txtTitle{this, "txtTitle"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::CommandButton cmdOK{this, "cmdOK"};

    DIMGNRL::FontControls FontControls();

    virtual void cmdOK_Click() = 0;
    virtual void cmdCancel_Click() = 0;

  protected:
    explicit OutputEditor(std::string name) : Form(std::move(name), platform::FormRole::Dialog) {}

    // The shared controls' captions, kinds and handlers; each editor places them.
    void DesignShared();
    // Centred on the screen, the font controls filled.
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
};
