#pragma once

#include "platform/Controls.h"
#include "ui/SeriesWindow.h"

// A Table window: the open quantity tabulated over a range of the X parameter (one line per X
// value) for each value of the curve parameter (one column per value), drawn as text and rules on
// a picture that is moved under the window by two scroll bars when it is larger. Edit Table (the
// button, or a double-click on the table) changes the heading lines, the output font, the number
// of columns per block and the decimals through the format editor, and draws the table again.
//
// The window holds no analysis state of its own: the parameter panel (frmShowPar) collects the
// range, the curve values and the other rows; DIMCALC::CalcTableGraph computes the series and has
// DIMPRINTCOPY::DrawTable draw it here. The window keeps its series, so that becoming the active
// analysis again brings its own values back. Its picture works in pixels and keeps what was drawn
// on it; the scroll values run from 0 down to minus the picture's extent and the picture sits at
// the value + 5.
class frmTable : public SeriesWindow {
  public:
    frmTable();

    platform::PictureBox PicTable{this, "PicTable"};
    platform::VScrollBar VScroll1{this, "VScroll1"};
    platform::HScrollBar HScroll1{this, "HScroll1"};
    platform::CommandButton cmdEditTable{this, "cmdEditTable"};

    // The current Table window (TableWin[CurTableWin]); nullptr when there is none.
    static frmTable* Current();
    // Prints, copies and saves the table of the current Table window while it is the active
    // output: the drawing on the printer page (centred), its picture, its text.
    static void InstallOutput();

    // Lays out the scroll bars and the Edit Table button for the window's inside.
    void MoveTableControls();
    // After the table was drawn on the picture: the scroll ranges and bars for its new size.
    void LayoutScrollBars();
    // Runs the format editor for the table and draws it again with the new format.
    void EditTable();

    // Handlers.
    void HScroll1_Change();
    void VScroll1_Change();
    void PicTable_DblClick();
    void PicTable_MouseDown(int Button, int Shift, double X, double Y);

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void OnActivated(bool switched) override;
};
