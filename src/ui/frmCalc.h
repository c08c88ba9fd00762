#pragma once

#include <array>

#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "platform/Controls.h"
#include "ui/AnalysisWindow.h"

// A Calculation window: one analysis shown as up to 13 parameter rows (a label button and a value
// box each, even rows in the left column, odd rows in the right) under a heading. The user types
// the known values and clicks the label of the quantity to compute; that row becomes the open
// quantity and is computed at once.
//
// The window holds no analysis of its own: its rows, heading and height are written by
// SETOTHER::FillCalcWindow, the computed value by DIMCALC::CalcCalcWindow, the marks of
// table-derived rows by DIMGNRL::MarkDerivedParameters. Its handlers forward the user's actions
// to those routines; as designed, they work on the current Calculation window
// (CalcWin[CurCalcWin]), which the activation of a window makes the one the user works in.
//
// Colours of the value boxes: the open row showing a valid result has the window background;
// every other row, and the open row while it is computed, after a refused input, or once any box
// has the focus, is light grey; rows derived from a data table have blue text and a tool tip.
// When another row's value changes while a result is shown, the open row's value is struck
// through until it is computed again: it no longer belongs to the rows shown.
class frmCalc : public AnalysisWindow {
  public:
    frmCalc();

    static constexpr int kRows = 13;
    static constexpr platform::Color kGrey = platform::RGB(192, 192, 192);
    static constexpr platform::Color kCover = platform::RGB(224, 224, 224);
    static constexpr platform::Color kHintBlue = platform::RGB(0, 0, 255);

    platform::ControlArray<platform::CommandButton> cmdParLabel{this, "cmdParLabel"};
    platform::ControlArray<platform::TextBox> txtParValue{this, "txtParValue"};
    platform::Label lblHead1{this, "lblHead1"};
    platform::Label lblGetCalc{this, "lblGetCalc"};

    // The parameter identifier each row shows as the last fill left it (-1: none yet). A new row
    // list finds the open parameter again through it.
    std::array<int, kRows> ShownIds = MakeNoIds();

    // The current Calculation window (CalcWin[CurCalcWin]); nullptr when there is none.
    static frmCalc* Current();
    // The Calculation window of window number n (nullptr when n is no Calculation window).
    static frmCalc* OfWindow(int windowNumber);

    // The rows of the calculation output as the current Calculation window shows them (label
    // captions, value texts, heading); from the working copy when there is no such window or it
    // has not been filled yet.
    static DIMPRINTCOPY::CalcOutputRows OutputRows();

    // A result is shown and valid: ResultValid, and the open row's box has the window background.
    bool ResultShown() const;

    // The texts of the rows of the active Calculation window are kept with its window number when
    // it is left or reloaded, and those its restored record does not hold (typed and not computed,
    // or refused by the input check: the record keeps only stored results) are written back
    // over it when the window is activated again.
    static void KeepTypedRows();
    static void BringBackTypedRows();

    // The open row's value is struck through: computed for other values than the rows show (or
    // other options than the options panel shows; changedRow -1), until it is computed again.
    bool ResultMarkedNotCurrent(int row) const;
    void MarkResultNotCurrent(int changedRow);
    void UnmarkResult();

    // The open row shows "-" where its search found no value (or its input was refused) and
    // holds behind it the value it held before: a calculation of that row reads that value, not
    // the 0 a "-" reads as, until the user types into the row.
    void HoldValueBehindDash(int row) { heldRow_ = row; }
    bool HoldsValueBehindDash(int row) const { return row >= 0 && row == heldRow_; }

    // Writes rows without raising the value boxes' change handling (the fill of the window, which
    // shows the analysis as it stands: no value is marked then).
    class QuietFill {
      public:
        explicit QuietFill(frmCalc& w) : w_(w), was_(w.quiet_) {
            w_.quiet_ = true;
            w_.UnmarkResult();
        }
        ~QuietFill() { w_.quiet_ = was_; }
        QuietFill(const QuietFill&) = delete;
        QuietFill& operator=(const QuietFill&) = delete;

      private:
        frmCalc& w_;
        bool was_;
    };

    // ---- Handlers (the controls' events call them; tests may too).
    void cmdParLabel_Click(int Index);
    void txtParValue_Change(int Index);
    void txtParValue_GotFocus(int Index);
    void txtParValue_DblClick(int Index);
    void txtParValue_KeyDown(int Index, int& KeyCode, int Shift);
    void cmdParLabel_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void lblHead1_MouseDown(int Button, int Shift, double X, double Y);

  protected:
    void Design() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void OnActivated(bool switched) override;

  private:
    static std::array<int, kRows> MakeNoIds() {
        std::array<int, kRows> ids;
        ids.fill(-1);
        return ids;
    }
    // The value of row Index from its data table, written into its box; false when the row is
    // not derived from a table or the table was cancelled.
    bool FillFromTable(int Index);
    void ShowOutputMenu(int Button);

    bool quiet_ = false;
    int staleRow_ = -1;  // the row struck through, -1 for none
    int heldRow_ = -1;   // the row holding a value behind its "-", -1 for none
};
