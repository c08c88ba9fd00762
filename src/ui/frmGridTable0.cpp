#include "ui/frmGridTable0.h"

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "ui/frmMain.h"

frmGridTable0::frmGridTable0() : GridForm("frmGridTable0", platform::FormRole::DockedPanel) {}

void frmGridTable0::Design() {
    SetCaption(" ");
    SetClientSize(4875, 3240);
    DesignLines(11);
}

// At the main window's lower left corner, above its docking margin; the main window's height is
// the one it has now, also while it is maximized.
void frmGridTable0::Dock() {
    const frmMain& main = platform::Instance<frmMain>();
    if (!main.Loaded()) return;
    Move(0, main.InnerHeight() + main.NonClientHeight() - Height() - 1200);
}

void frmGridTable0::Form_Load() {
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
    SetHeight(0);
    Dock();
}

void frmGridTable0::Form_Resize() {
    Dock();
    canvas().Refresh();
}

void frmGridTable0::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift, (void)X, (void)Y;
    if (Button != platform::vbRightButton || !DIMGLOB.ResultValid) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}
