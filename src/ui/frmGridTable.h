#pragma once

#include "platform/Controls.h"
#include "ui/GridForm.h"

// The modal data-entry grid: a table of at most 10 x 10 cells drawn with line controls, typed in
// one floating edit box that GridTable moves from cell to cell. GridTable.ShowGrid lays it out
// and shows it; the handlers below hand every key, click and double-click to GridTable.
// Calculate/Next (Enter) closes it when the open cell is accepted; Cancel (Escape) and the close
// box commit the open cell, then close it as cancelled (AbortFlag true).
class frmGridTable : public GridForm {
  public:
    frmGridTable();

    platform::TextBox txtText{this, "txtText"};
    platform::CommandButton cmdOK{this, "cmdOK"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::CommandButton cmdClearRow{this, "cmdClearRow"};

    // True when the grid was last closed by Calculate/Next with its open cell accepted.
    bool Accepted() const { return accepted_; }

    void txtText_KeyDown(int& KeyCode, int Shift);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClearRow_Click();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_DblClick() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

  private:
    void Place();
    bool accepted_ = false;
    double mouseX_ = 0, mouseY_ = 0;  // where the last button went down, in the form's inside
};
