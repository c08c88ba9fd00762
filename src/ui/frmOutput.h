#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The output preview: the modal window in which the output of a Calculation or Monte Carlo
// Simulation window is shown before it is printed, copied or saved. It offers the action of the
// command in progress (Print, or Copy/Save), Cancel and Edit Output (the heading lines and the
// font, through the format editor). Closing it in any way sets AbortFlag, so the File command that
// opened it ends without a confirmation. The window and its picture work in pixels.
class frmOutput : public platform::Form {
  public:
    frmOutput() : Form("frmOutput", platform::FormRole::Dialog) {}

    platform::PictureBox picOutput{this, "picOutput"};
    platform::CommandButton cmdPrintOutput{this, "cmdPrintOutput"};
    platform::CommandButton cmdCopyOutput{this, "cmdCopyOutput"};
    platform::CommandButton cmdEditOutput{this, "cmdEditOutput"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::VScrollBar VScroll1{this, "VScroll1"};
    platform::HScrollBar HScroll1{this, "HScroll1"};

    // Lays out the scroll bars and the button row for the window's inside.
    void MoveTableControls();

    // Draws the output of the active Calculation (or Monte Carlo) window on a fresh preview and
    // shows it modally.
    static void ShowPreview();
    // Makes the preview the way of the Calculation and Monte Carlo outputs: the File commands
    // show it, and its picture is what Copy and Save take as a bitmap.
    static void Install();

    // Event handlers.
    void cmdPrintOutput_Click();
    void cmdCopyOutput_Click();
    void cmdCancel_Click();
    void cmdEditOutput_Click();
    void HScroll1_Change();
    void VScroll1_Change();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;

  private:
    // Draws the output of the current window's kind on the picture (font set, picture cleared).
    void DrawOutput();
    void LayoutScrollBars();
};
