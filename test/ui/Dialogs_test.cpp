// The new-window dialog, the progress window, the splash and the About box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/SELLIST_Activation.h"
#include "sequential/GroupSeq.h"
#include "support/UiFixture.h"
#include "ui/frmAboutBox.h"
#include "ui/frmNewWindow.h"
#include "ui/frmProgress.h"
#include "ui/frmSplash.h"

using namespace platform;

namespace {

using Dialogs = UiTest;

// The table pairs an analysis code with whether option 3 may be chosen after SetupNewWindowForm.
// Neighbouring codes can differ, so the cases can't be reduced to ranges: 10 allows it and 11
// doesn't, 423 doesn't and 424 does.
TEST_F(Dialogs, NewWindowDialogOffersMonteCarloOnlyForAnalysesThatCanBeSimulated) {
    frmNewWindow& dialog = Instance<frmNewWindow>();
    const struct {
        int code;
        bool monteCarlo;
    } cases[] = {{10, true},   {11, false},  {21, false},  {50, true},   {113, false},
                 {301, true},  {300, true},  {420, false}, {423, false}, {424, true},
                 {515, false}, {600, false}, {700, true},  {833, false}, {834, true},
                 {730, true},  {731, true},  {732, true}};  // intervals simulate their coverage
    for (const auto& c : cases) {
        SELLIST::SetupNewWindowForm(c.code);
        EXPECT_EQ(dialog.optWindow[3].Enabled(), c.monteCarlo) << c.code;
    }
    // Every use builds the dialog afresh: unprepared, it offers every kind, Calculation selected.
    SELLIST::SetupNewWindowForm(11);
    dialog.Unload();
    EXPECT_TRUE(dialog.optWindow[3].Enabled());
    EXPECT_TRUE(dialog.optWindow[0].Value());
    EXPECT_EQ(dialog.optWindow[2].Caption(),
              "New &Graph.Plot the values of one parameter for different values of two other "
              "parameters.");
    dialog.Unload();
}

// The dialog answers only through two globals: the index of the chosen option in NewWindowKind,
// and AbortFlag to tell a cancel from a choice.
TEST_F(Dialogs, NewWindowDialogAnswersThroughNewWindowKindAndAbortFlag) {
    frmNewWindow& dialog = Instance<frmNewWindow>();
    dialog.Show();
    dialog.optWindow[3].UserClick();
    dialog.UserPressEnter();  // Continue
    EXPECT_EQ(DIMGLOB.NewWindowKind, 3);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(dialog.Loaded());

    dialog.Show();
    dialog.UserPressEscape();  // Cancel
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(dialog.Loaded());
    // AbortFlag stays set after a cancel. It is cleared here so that the next check proves the
    // close box raised it, not the Escape before it.
    DIMGLOB.AbortFlag = false;

    dialog.Show();
    dialog.UserClose();  // the close box is a Cancel
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_EQ(dialog.Left(), (ScreenWidth() - dialog.Width()) / 2);
}

// The bar wraps instead of stopping when full: tick 10 shows 10, tick 11 shows 1 again and tick 25
// shows 5.
TEST_F(Dialogs, TwentyFiveProgressTicksShowOneToTenTwiceThenOneToFive) {
    GroupSeq::ProgressStart();
    frmProgress& progress = Instance<frmProgress>();
    EXPECT_TRUE(progress.Visible());
    EXPECT_EQ(progress.Caption(), "Calculation of Critical Values");
    EXPECT_TRUE(DIMGLOB.Calculating);
    std::vector<int> shown;
    for (int i = 0; i < 25; ++i) {
        // A false return tells the calculation to go on; true means that it was cancelled.
        EXPECT_FALSE(GroupSeq::ProgressTick());
        shown.push_back(static_cast<int>(progress.pgrProgress.Value()));
    }
    std::vector<int> expected;
    for (int n : {10, 10, 5})
        for (int v = 1; v <= n; ++v) expected.push_back(v);
    EXPECT_EQ(shown, expected);
    progress.Unload();
    EXPECT_FALSE(DIMGLOB.Calculating);
}

// Cancelling takes two stages. The button or close box only raises AbortFlag, leaving the window
// loaded and Calculating set; the next ProgressTick returns true, unloads the window and clears
// Calculating.
TEST_F(Dialogs, ProgressCancelStopsTheCalculationAtItsNextStep) {
    for (bool byCloseBox : {false, true}) {
        GroupSeq::ProgressStart();
        frmProgress& progress = Instance<frmProgress>();
        EXPECT_FALSE(GroupSeq::ProgressTick());
        if (byCloseBox)
            progress.UserClose();
        else
            progress.cmdCancel.UserClick();
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        EXPECT_TRUE(progress.Loaded());  // until the calculation sees the request
        EXPECT_TRUE(DIMGLOB.Calculating);
        EXPECT_TRUE(GroupSeq::ProgressTick());
        EXPECT_FALSE(progress.Loaded());
        EXPECT_FALSE(DIMGLOB.Calculating);
        // Without this the second pass would start with a cancel pending, and its first tick is
        // expected to return false.
        DIMGLOB.AbortFlag = false;
    }
}

TEST_F(Dialogs, ProgressWindowIsPlacedOverTheMainWindowsSize) {
    main().SetWindowState(platform::vbNormal);  // a maximized window is as large as the screen
    // Sized before ProgressStart, which places the window. The offsets 600 and 450 don't enter the
    // expected position, only the size does: a progress window 4000 wide would get Left (12000 -
    // 4000 - 300) / 2 = 3850.
    main().Move(600, 450, 12000, 9000);
    GroupSeq::ProgressStart();
    frmProgress& progress = Instance<frmProgress>();
    EXPECT_EQ(progress.Left(), (12000 - progress.Width() - 300) / 2);
    EXPECT_EQ(progress.Top(), (9000 - progress.Height() - 1200) / 2);
    progress.Unload();
}

TEST_F(Dialogs, SplashGreetsUntilAKeyOrAClick) {
    frmSplash& splash = Instance<frmSplash>();
    splash.Show();
    EXPECT_EQ(splash.lblVersion.Caption(), "Version 3.0.0");
    EXPECT_EQ(splash.lblPlatform.Caption(),
              "To start a new session open the File menu and choose one of New Calculation, New "
              "Table, New Graph or New Monte Carlo Simulation. Then choose  from one of the Test "
              "or Distribution Parameters menus.");
    EXPECT_EQ(splash.lblHelp.Caption(),
              "Press key F1 or use Current Analysis menu to get an explanation of the current "
              "test or for any other assistance.");
    EXPECT_EQ(splash.lblAddress.Caption(), "");
    splash.UserKeyPress('a');
    EXPECT_FALSE(splash.Loaded());
    // The key press unloaded the form, so it is shown again to test the click by itself.
    splash.Show();
    splash.Frame1.UserClick();
    EXPECT_FALSE(splash.Loaded());
}

TEST_F(Dialogs, AboutBoxFromTheHelpMenu) {
    ModalScript script;
    std::string caption, name, version;
    // Queued before the menu click, because the box is modal and the handler has to answer it
    // while it is open. The captions are copied out since OK unloads the form, and they are
    // compared afterwards.
    script.Then([&](Form& f) {
        auto& about = static_cast<frmAboutBox&>(f);
        caption = about.Caption();
        name = about.lbl_ProgName.Caption();
        version = about.lbl_Version.Caption();
        about.cmd_OK.UserClick();
    });
    main().mnuHelp[3].UserClick();
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmAboutBox"});
    EXPECT_EQ(caption, "About Quantorel");
    EXPECT_EQ(name, "Quantorel");
    EXPECT_EQ(version, "Version 3.0.0");
    EXPECT_FALSE(Instance<frmAboutBox>().Loaded());
}

}  // namespace
