#include "ui/frmAboutBox.h"

#include <string>

#include "platform/Color.h"
#include "platform/Product.h"
#include "ui/frmSplash.h"

void frmAboutBox::Design() {
    SetBorderStyle(platform::vbFixedDialog);
    SetClientSize(5730, 3195);
    imgAbout.SetBorderStyle(0);
    imgAbout.SetBackColor(platform::vbWhite);
    imgAbout.Move(240, 240, 720, 540);
    lbl_ProgName.SetFontSize(14);
    lbl_ProgName.SetFontBold(true);
    lbl_ProgName.Move(1050, 240, 3885, 480);
    lbl_Version.Move(1050, 780, 3885, 225);
    lin_HorizontalLine1.SetPoints(84, 1687, 5310, 1687);
    cmd_OK.SetCaption("OK");
    cmd_OK.Move(4245, 2625, 1260, 345);
    cmd_OK.SetDefault(true);
    cmd_OK.SetCancel(true);
    cmd_OK.OnClick = [this] { cmd_OK_Click(); };
}

void frmAboutBox::Form_Load() {
    Move((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
    SetCaption(std::string("About ") + platform::ProductWord);
    lbl_ProgName.SetCaption(platform::ProductWord);
    lbl_Version.SetCaption(ProgramVersionText());
    DrawEmblem(imgAbout);
}
