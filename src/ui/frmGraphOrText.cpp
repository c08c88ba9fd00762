#include "ui/frmGraphOrText.h"

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"

frmGraphOrText::frmGraphOrText() : Form("frmGraphOrText", platform::FormRole::Dialog) {}

void frmGraphOrText::Design() {
    SetCaption("Copy to Clipboard");
    SetClientSize(3765, 1620);
    SetBorderStyle(platform::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    optCopyChoice.Add(0).Move(240, 120, 3735, 495);
    optCopyChoice[0].SetCaption("Copy as Picture (Bitmap format)").SetTabIndex(1);
    optCopyChoice.Add(1).Move(240, 720, 3615, 375);
    optCopyChoice[1].SetCaption("Copy as Text (RTF format)").SetTabIndex(0);
    optCopyChoice[0].SetValue(true);
    cmdCancel.Move(1560, 1200, 975, 350);
    cmdCancel.SetCaption("&Cancel").SetTabIndex(2);
    cmdCancel.SetCancel(true);
    cmdOK.Move(2760, 1200, 975, 350);
    cmdOK.SetCaption("&OK").SetTabIndex(3);
    cmdOK.SetDefault(true);
    cmdOK.OnClick = [this] { cmdOK_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

void frmGraphOrText::PlaceOverMainWindow() {
    const platform::Form* main = platform::MdiParentForm();
    if (!main) return;
    Move(main->Left() + (main->Width() - Width() - 300) / 2,
         main->Top() + (main->Height() - Height() - 1200) / 2);
}

void frmGraphOrText::Form_Load() {
    PlaceOverMainWindow();
    SetHelpContextID(201);
}

void frmGraphOrText::Form_Resize() {
    PlaceOverMainWindow();
    OutputChoice();
}

void frmGraphOrText::OutputChoice() {
    const std::string verb = DIMGLOB.OutputCommand == 1 ? "Copy" : "Save";
    for (auto& opt : optCopyChoice) opt.SetCaption(verb + platform::Mid(opt.Caption(), 5));
    SetCaption(verb + " Output");
}

void frmGraphOrText::cmdOK_Click() {
    DIMGLOB.PictureChosen = optCopyChoice[0].Value();
    Unload();
}

void frmGraphOrText::cmdCancel_Click() {
    DIMGLOB.AbortFlag = true;
    Unload();
}

// Closing the dialog by its close box is Cancel: the question was not answered.
void frmGraphOrText::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == platform::vbFormControlMenu) DIMGLOB.AbortFlag = true;
}
