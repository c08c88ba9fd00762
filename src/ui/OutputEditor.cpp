#include "ui/OutputEditor.h"

#include "dispatch/DIMGNRL_Entry.h"
#include "platform/Runtime.h"

DIMGNRL::FontControls OutputEditor::FontControls() {
    return {cmbFonts, cmbSize, chkBold, txtTitle[0]};
}

void OutputEditor::DesignShared() {
    SetBorderStyle(platform::vbFixedDialog);
    SetFont({"MS Sans Serif", 8.25, true});
    lblFont.SetCaption("&Font Name:");
    cmbFonts.SetStyle(platform::vbComboDropdownList);
    lblSize.SetCaption("Font &Size:");
    cmbSize.SetStyle(platform::vbComboDropdownList);
    lblTitle.SetCaption("&Title:");
    txtTitle.Add(0).SetMultiLine(true);
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.SetCancel(true);
    cmdOK.SetCaption("&OK");

    cmdOK.OnClick = [this] { cmdOK_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
    // The lists preview their choice on the title's own font; nothing is stored before OK.
    cmbFonts.OnClick = [this] { txtTitle[0].SetFontName(cmbFonts.Text()); };
    cmbSize.OnClick = [this] {
        const double size = platform::Val(cmbSize.Text());
        if (size > 0) txtTitle[0].SetFontSize(size);
    };
    chkBold.OnClick = [this] { txtTitle[0].SetFontBold(chkBold.Value() != 0); };
    txtTitle.OnGotFocus = [this](int Index) { DIMGNRL::SelectAllText(txtTitle[Index]); };
}

void OutputEditor::Form_Load() {
    Move((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
    DIMGNRL::FillFontControls(FontControls());
}

void OutputEditor::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode != platform::vbFormControlMenu) return;
    Cancel = true;
    cmdCancel_Click();
}
