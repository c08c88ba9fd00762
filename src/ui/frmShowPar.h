#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

// The Table and Graph parameter panel, docked at the lower right of the main window while a Table
// or Graph analysis is active. The user chooses the row to calculate (y-axis), the row along the
// x-axis with its range (Min, Max, Step), the row giving the curves with its values separated by
// blanks (z-values), and types the values of the other rows; OK computes the table or the graph
// (DIMCALC::ShowParOK), and reads "Cancel" while a long series runs.
//
// The panel shows the rows in the order of ParOrder: positions 0, 1 and 2 are the y, x and z rows
// (the three choice lists, whose list index is a row number), positions 3 and up the other rows in
// the boxes txtParValue(0 ...). It is filled by SETOTHER::FillShowPar and read by
// DIMCALC::CalcTableGraph.
class frmShowPar : public platform::Form {
  public:
    frmShowPar();

    static constexpr int kBoxes = 10;

    platform::ControlArray<platform::Label> lblYXZParLabel{this, "lblYXZParLabel"};
    platform::ControlArray<platform::ComboBox> cbYXZPar{this, "cbYXZPar"};
    platform::Label lblXmin{this, "lblXmin"};
    platform::Label lblXmax{this, "lblXmax"};
    platform::Label lblXStep{this, "lblXStep"};
    platform::TextBox txtXminValue{this, "txtXminValue"};
    platform::TextBox txtXmaxValue{this, "txtXmaxValue"};
    platform::TextBox txtXstepValue{this, "txtXstepValue"};
    platform::Label lblZValue{this, "lblZValue"};
    platform::TextBox txtZValue{this, "txtZValue"};
    platform::ControlArray<platform::Label> lblParLabel{this, "lblParLabel"};
    platform::ControlArray<platform::TextBox> txtParValue{this, "txtParValue"};
    platform::CommandButton cmdOK{this, "cmdOK"};
    platform::Label lblProgress{this, "lblProgress"};
    platform::ProgressBar pgrProgress{this, "pgrProgress"};
    platform::Label lblGetCalc{this, "lblGetCalc"};
    platform::TextBox txtHide{this, "txtHide"};

    // The panel when it is loaded, else nullptr (a panel not loaded is not created by asking).
    static frmShowPar* IfLoaded();
    // Unloads the panel when it is loaded.
    static void UnloadPanel();

    // Writes the panel from the working copy without raising its handlers (the fill).
    class QuietFill {
      public:
        explicit QuietFill(frmShowPar& p) : p_(p), was_(p.quiet_) { p_.quiet_ = true; }
        ~QuietFill() { p_.quiet_ = was_; }
        QuietFill(const QuietFill&) = delete;
        QuietFill& operator=(const QuietFill&) = delete;

      private:
        frmShowPar& p_;
        bool was_;
    };

    // ---- Handlers (the controls' events call them; tests may too).
    void cbYXZPar_Click(int Index);
    void txtParValue_Change(int Index);
    void txtParValue_DblClick(int Index);
    void RangeBox_Change(platform::TextBox& box);
    void cmdOK_Click();

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;

  private:
    // The boxes of the other rows marked when derived from a data table, the height by the number
    // of rows, and the hint below them when a box is marked.
    void MarkAndSize();

    bool quiet_ = false;
};
