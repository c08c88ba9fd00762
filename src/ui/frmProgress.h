#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The progress window of long calculations (critical values of group-sequential designs,
// multiple comparisons). Not modal: the calculation drives its bar and reads its Cancel through
// AbortFlag when it lets pending window events run. Calculating is True while it exists.
class frmProgress : public platform::Form {
  public:
    frmProgress() : Form("frmProgress", platform::FormRole::Dialog) {}

    platform::Label lblCalculating{this, "lblCalculating"};
    platform::ProgressBar pgrProgress{this, "pgrProgress"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};

    void cmdCancel_Click();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

  private:
    void Place();
};
