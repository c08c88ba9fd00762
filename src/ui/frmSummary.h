#pragma once

#include <functional>

#include "platform/Controls.h"
#include "platform/Form.h"

// The Summary window: a child of the main window that shows the summary statement of the active
// analysis on a picture, with scroll bars when the statement is larger than the window and an Edit
// button that lets the user rewrite it. While it is shown it is the active output of Print, Copy
// and Save. The window works in pixels; it is unloaded whenever another analysis window becomes
// active or a new calculation starts.
class frmSummary : public platform::Form {
  public:
    frmSummary() : Form("frmSummary", platform::FormRole::MdiChild) {}

    platform::HScrollBar HScroll1{this, "HScroll1"};
    platform::VScrollBar VScroll1{this, "VScroll1"};
    platform::CommandButton cmdEditSummary{this, "cmdEditSummary"};
    platform::PictureBox picSummary{this, "picSummary"};

    // Current Analysis, Summary Statement: the statement composed anew (SummaryText is cleared
    // by the caller) and printed on the window's picture, which creates and shows the window.
    static void ShowStatement();
    // Makes the summary the output that Print, Copy and Save act on while the window is shown:
    // printed by the same routine on the printer, copied as the picture or as SummaryText.
    static void InstallOutput();

    // Lays out the scroll bars and the Edit button for the window's inside.
    void MoveTableControls();

    // A hook of a neighbouring window, installed by it:
    // the main window's Output pop-up menu (Print, Copy and Save Output), shown at the mouse
    // (by default the main window's own, while it is loaded).
    static std::function<void()> ShowOutputMenu;

    // Event handlers.
    void HScroll1_Change();
    void VScroll1_Change();
    // Edit: the format editor for the statement; OK stores the text as typed (SummaryText) and
    // the font, and the window shows it wrapped again.
    void cmdEditSummary_Click();
    void picSummary_MouseDown(int Button, int Shift, double X, double Y);

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

  private:
    // After a statement was printed on the picture: the window as tall as the picture and the
    // scroll bars laid out for it.
    void FitToPicture();
    void LayoutScrollBars();
    void SetOutputFont();
};
