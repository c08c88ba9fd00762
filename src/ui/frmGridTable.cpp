#include "ui/frmGridTable.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "ui/frmMain.h"

frmGridTable::frmGridTable() : GridForm("frmGridTable", platform::FormRole::Dialog) {}

void frmGridTable::Design() {
    SetBorderStyle(platform::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetClientSize(4875, 3240);
    DesignLines(10);

    txtText.Move(600, 2520, 1000, 330);
    txtText.SetText("Text1");
    // A cell holds what a value box holds (fractions typed to seven decimals, "0.3333333", among
    // them); the box refuses more whole, with a message.
    txtText.SetMaxLength(DIMGNRL::kValueBoxWidth);
    txtText.SetTabIndex(0);
    cmdOK.SetCaption("C&alculate");
    cmdOK.Move(3360, 2760, 975, 350);
    cmdOK.SetDefault(true);
    cmdOK.SetTabIndex(1);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.Move(2160, 2640, 975, 350);
    cmdCancel.SetCancel(true);
    cmdCancel.SetTabIndex(2);
    cmdClearRow.SetCaption("Clear&Row");
    cmdClearRow.Move(240, 2640, 975, 359);
    cmdClearRow.SetTabIndex(3);

    txtText.OnKeyDown = [this](int& KeyCode, int Shift) { txtText_KeyDown(KeyCode, Shift); };
    // A cell is no row of the analysis: the value the grid gives changes its row, when it is
    // written there; a cancelled grid leaves the result shown current.
    txtText.OnChange = [this] { DIMGNRL::NumberTextChanged(txtText); };
    txtText.OnGotFocus = [this] { DIMGNRL::SelectAllText(txtText); };
    cmdOK.OnClick = [this] { cmdOK_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
    cmdClearRow.OnClick = [this] { cmdClearRow_Click(); };
}

// Centred over the main window with its docking margins (over the screen while the main window
// is maximized).
void frmGridTable::Place() {
    const frmMain& main = platform::Instance<frmMain>();
    if (!main.Loaded()) return;
    const bool maximized = main.WindowState() == platform::vbMaximized;
    const int mainWidth = main.InnerWidth() + main.NonClientWidth();
    const int mainHeight = main.InnerHeight() + main.NonClientHeight();
    Move((mainWidth - Width() - 300) / 2 + (maximized ? 0 : main.Left()),
         (mainHeight - Height() - 1200) / 2 + (maximized ? 0 : main.Top()));
}

void frmGridTable::Form_Load() {
    accepted_ = false;
    Place();
}

void frmGridTable::Form_Resize() {
    Place();
}

void frmGridTable::Form_Activate() {
    txtText.SetFocus();
}

// Tab and Shift+Tab move to the next and the previous cell, as the right and left arrows do,
// instead of leaving the grid.
void frmGridTable::txtText_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == platform::vbKeyTab) {
        KeyCode = 0;
        GridTable::GridKeyDown((Shift & platform::vbShiftMask) ? platform::vbKeyLeft
                                                               : platform::vbKeyRight);
        return;
    }
    GridTable::GridKeyDown(KeyCode);
}

// The open cell is committed and checked; an accepted cell closes the grid when every cell holds
// a value and the table as a whole passes its test's check. A refused cell keeps it open on that
// cell, an empty one on the first empty cell, a refused table as it is.
void frmGridTable::cmdOK_Click() {
    DimGlob& g = DIMGLOB;
    GridTable::GridKeyDown(platform::vbKeyLeft);
    if (!g.AbortFlag && GridTable::EveryCellFilled() && GridTable::CloseCheckPasses()) {
        g.GridText.clear();
        accepted_ = true;
        Unload();
        return;
    }
    g.AbortFlag = false;
}

void frmGridTable::cmdCancel_Click() {
    GridTable::GridKeyDown(platform::vbKeyLeft);
    DIMGLOB.AbortFlag = true;
    Unload();
}

void frmGridTable::cmdClearRow_Click() {
    GridTable::ClearGridRow();
    cmdClearRow.SetEnabled(true);
    if (txtText.CanFocus()) txtText.SetFocus();
}

// A click on a cell puts the editor there, as in a spreadsheet (the next keys go into the cell
// clicked, not the one left).
void frmGridTable::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift;
    mouseX_ = X;
    mouseY_ = Y;
    if (Button != platform::vbLeftButton) return;
    GridTable::GridDblClick(static_cast<int>(std::lround(X)), static_cast<int>(std::lround(Y)));
    if (Loaded() && txtText.CanFocus()) txtText.SetFocus();
}

// Every double-click begins with a click at the same place, which has put the editor there.
void frmGridTable::Form_DblClick() {}

// The close box is a Cancel: the open cell is committed (its check message shows), then the grid
// closes as cancelled.
void frmGridTable::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode != platform::vbFormControlMenu) return;
    GridTable::GridKeyDown(platform::vbKeyLeft);
    DIMGLOB.AbortFlag = true;
}
