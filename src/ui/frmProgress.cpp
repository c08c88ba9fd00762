#include "ui/frmProgress.h"

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmMain.h"

void frmProgress::Design() {
    SetBorderStyle(platform::vbFixedDialog);
    SetClientSize(4680, 1380);
    lblCalculating.SetCaption("Calculating");
    lblCalculating.Move(120, 120, 4455, 255);
    pgrProgress.Move(120, 480, 4455, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.Move(3240, 960, 1335, 350);
    cmdCancel.SetCancel(true);
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

// Centred over the main window's size; the main window's own position is not added, so this is
// its centre when the main window sits at the screen's origin (as when maximised).
void frmProgress::Place() {
    const frmMain& main = platform::Instance<frmMain>();
    const float left = (static_cast<float>(main.Width()) - Width() - 300) / 2;
    const float top = (static_cast<float>(main.Height()) - Height() - 1200) / 2;
    Move(static_cast<int>(left), static_cast<int>(top));
}

void frmProgress::Form_Load() {
    Place();
    DIMGLOB.Calculating = true;
}

void frmProgress::Form_Resize() {
    Place();
}

void frmProgress::cmdCancel_Click() {
    DIMGLOB.AbortFlag = true;
}

// The close box is a Cancel: the window stays until the calculation sees the request at its next
// step and closes it, so that Calculating is not cleared under a running calculation.
void frmProgress::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode != platform::vbFormControlMenu) return;
    cmdCancel_Click();
    Cancel = true;
}

void frmProgress::Form_Unload(bool& Cancel) {
    (void)Cancel;
    DIMGLOB.Calculating = false;
}
