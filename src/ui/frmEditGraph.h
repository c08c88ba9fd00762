#pragma once

#include "platform/Controls.h"
#include "ui/OutputEditor.h"

// The graph editor: the modal dialog in which the user edits a graph's heading lines, the output
// font, the width of the curves and the label, minimum, maximum and tick step of both axes, and
// the label of the curves. DIMGNRL::EditGraph fills it from the graph texts and shows it; OK
// checks the six axis values (present; minimum below maximum; a tick that is not 0 and gives at
// most 200 intervals), stores everything (axis values with "." as the decimal point) and hides the
// dialog, after which the caller draws again. Cancel stores nothing and changes nothing: the curve
// width picked in its list and the validity of the result are put back as they were when the
// editor opened, and AbortFlag tells the caller. The dialog is only hidden between uses.
class frmEditGraph : public OutputEditor {
  public:
    frmEditGraph() : OutputEditor("frmEditGraph") {}

    platform::Label lblCurve{this, "lblCurve"};
    platform::ComboBox cmbCurve{this, "cmbCurve"};
    platform::Label lblXaxis{this, "lblXaxis"};
    platform::ControlArray<platform::Label> lblXAxisValue{this, "lblXAxisValue"};
    platform::TextBox txtXAxisLabel{this, "txtXAxisLabel"};
    platform::ControlArray<platform::TextBox> txtXAxisValue{this, "txtXAxisValue"};
    platform::Label lblYAxis{this, "lblYAxis"};
    platform::ControlArray<platform::Label> lbYAxisValue{this, "lbYAxisValue"};
    platform::TextBox txtYAxisLabel{this, "txtYAxisLabel"};
    platform::ControlArray<platform::TextBox> txtYAxisValue{this, "txtYAxisValue"};
    platform::Label lblZaxis{this, "lblZaxis"};
    platform::TextBox txtZaxisLabel{this, "txtZaxisLabel"};

    // Remembers the curve width and the result's validity as they are when the editor opens, for
    // Cancel to put back.
    void RememberForCancel();

    // Writes the boxes from the graph's texts without raising their handlers (the opening).
    class QuietFill {
      public:
        explicit QuietFill(frmEditGraph& e) : e_(e), was_(e.quiet_) { e_.quiet_ = true; }
        ~QuietFill() { e_.quiet_ = was_; }
        QuietFill(const QuietFill&) = delete;
        QuietFill& operator=(const QuietFill&) = delete;

      private:
        frmEditGraph& e_;
        bool was_;
    };

    // Handlers.
    void cmbCurve_Click();
    void AxisValue_Change(platform::TextBox& box);
    void cmdOK_Click() override;
    void cmdCancel_Click() override;

  protected:
    void Design() override;
    void Form_Load() override;

  private:
    bool Checked();
    bool quiet_ = false;
    int widthAtOpen_ = 0;
    bool validAtOpen_ = false;
};
