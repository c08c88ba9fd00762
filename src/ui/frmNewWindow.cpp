#include "ui/frmNewWindow.h"

#include "model/DIMGLOB.h"

void frmNewWindow::Design() {
    SetCaption("");
    SetBorderStyle(platform::vbFixedDialog);
    SetClientSize(4680, 4425);
    Frame1.SetCaption("Open a new window for calculations");
    Frame1.Move(120, 120, 4455, 3735);
    struct Choice {
        const char* caption;
        int top, width, height;
    };
    static constexpr Choice kChoices[] = {
        {"New &Calculation. Calculate one parameter value at a time.", 360, 3975, 495},
        {"New &Table. Tabulate the values of one parameter for different values of two other "
         "parameters.",
         1080, 3975, 615},
        {"New &Graph.Plot the values of one parameter for different values of two other "
         "parameters.",
         2040, 3855, 495},
        {"New &Monte Carlo Simulation. Calculate the power and significance level by Monte Carlo "
         "simulation with or without interim analyses.",
         2880, 3975, 615},
    };
    for (int i = 0; i < 4; ++i) {
        platform::OptionButton& opt = optWindow.Add(i);
        opt.SetContainer(Frame1);
        opt.SetCaption(kChoices[i].caption);
        opt.Move(240, kChoices[i].top, kChoices[i].width, kChoices[i].height);
    }
    optWindow[0].SetValue(true);
    cmdCancel.SetCaption("C&ancel");
    cmdCancel.Move(1440, 3960, 1455, 350);
    cmdCancel.SetCancel(true);
    cmdCont.SetCaption("&Continue");
    cmdCont.Move(3120, 3960, 1455, 350);
    cmdCont.SetDefault(true);
    cmdCont.OnClick = [this] { cmdCont_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

void frmNewWindow::Form_Load() {
    Move((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
}

void frmNewWindow::cmdCont_Click() {
    for (int i = 0; i <= 3; ++i)
        if (optWindow[i].Value()) {
            DIMGLOB.NewWindowKind = i;
            break;
        }
    Unload();
}

void frmNewWindow::cmdCancel_Click() {
    DIMGLOB.AbortFlag = true;
    Unload();
}

// Closing the dialog by its close box is a Cancel.
void frmNewWindow::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == platform::vbFormControlMenu) DIMGLOB.AbortFlag = true;
}
