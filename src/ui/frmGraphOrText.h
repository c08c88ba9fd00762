#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The small modal dialog that asks whether Copy Output or Save Output takes the active output as
// a picture (bitmap) or as a rich-text document. It only records the answer: OK sets
// PictureChosen from the picture option, Cancel (or the close box) sets AbortFlag.
class frmGraphOrText : public platform::Form {
  public:
    frmGraphOrText();

    platform::ControlArray<platform::OptionButton> optCopyChoice{this, "optCopyChoice"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::CommandButton cmdOK{this, "cmdOK"};

    // Captions the dialog for the command in progress: the verb "Copy" (OutputCommand 1) or
    // "Save" (otherwise) replaces the first word of each option, and the caption becomes the verb
    // followed by " Output".
    void OutputChoice();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

  private:
    void PlaceOverMainWindow();
    void cmdOK_Click();
    void cmdCancel_Click();
};
