// Control and form model: events fire once per change, option groups, control arrays, unloading
// back to the designed layout, modal forms run headless, focus, activation and menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Beep.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/ReentryGuard.h"

using namespace platform;

namespace {

// A small form with one of each kind of control the tests need, logging every event.
class frmSample : public Form {
  public:
    std::vector<std::string> log;
    int loads = 0;
    bool refuseQuery = false;
    int lastUnloadMode = -1;

    Label lblHead{this, "lblHead"};
    TextBox txtValue{this, "txtValue"};
    Frame fraA{this, "fraA"};
    Frame fraB{this, "fraB"};
    ControlArray<OptionButton> optA{this, "optA"};
    ControlArray<OptionButton> optB{this, "optB"};
    CheckBox chkFlag{this, "chkFlag"};
    ListBox lstItems{this, "lstItems"};
    ComboBox cmbSize{this, "cmbSize"};
    ControlArray<TextBox> txtRow{this, "txtRow"};
    VScrollBar vsb{this, "vsb"};
    PictureBox picOut{this, "picOut"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};

    frmSample() : Form("frmSample", FormRole::Dialog) {}

  protected:
    void Design() override {
        SetCaption("Sample");
        SetClientSize(6000, 4000);
        lblHead.Move(120, 90, 5000, 300);
        lblHead.SetCaption("Heading");
        txtValue.Move(120, 480, 1000, 300);
        txtValue.SetMaxLength(7);
        fraA.Move(120, 900, 2000, 1200);
        fraB.Move(2400, 900, 2000, 1200);
        for (int i = 0; i < 3; ++i) {
            optA.Add(i).SetContainer(fraA).Move(75, 240 + 300 * i, 1800, 255);
            optB.Add(i).SetContainer(fraB).Move(75, 240 + 300 * i, 1800, 255);
        }
        optA[1].SetValue(true);
        optB[0].SetValue(true);
        chkFlag.SetCaption("&Flag");
        for (const char* s : {"a", "b", "c"}) lstItems.AddItem(s);
        cmbSize.SetStyle(vbComboDropdownList);
        for (const char* s : {"8", "9", "10"}) cmbSize.AddItem(s);
        // Sparse designed indices, as container menus step by 10.
        for (int i : {0, 10, 20}) txtRow.Add(i).Move(120, 2400 + 30 * i, 900, 285);
        txtRow[10].SetText("ten");
        vsb.SetMin(0);
        vsb.SetMax(-500);
        picOut.Move(0, 0, 3000, 1500);
        cmdOK.SetCaption("OK");
        cmdOK.SetDefault(true);
        cmdCancel.SetCaption("Cancel");
        cmdCancel.SetCancel(true);

        txtValue.OnChange = [this] { log.push_back("txtValue_Change " + txtValue.Text()); };
        txtValue.OnKeyPress = [this](int& k) {
            log.push_back("txtValue_KeyPress " + std::to_string(k));
            if (k == 'x') k = 0;    // refused
            if (k == ',') k = '.';  // replaced
        };
        txtValue.OnGotFocus = [this] { log.push_back("txtValue_GotFocus"); };
        txtValue.OnLostFocus = [this] { log.push_back("txtValue_LostFocus"); };
        optA.OnClick = [this](int i) { log.push_back("optA_Click " + std::to_string(i)); };
        optB.OnClick = [this](int i) { log.push_back("optB_Click " + std::to_string(i)); };
        chkFlag.OnClick = [this] {
            log.push_back("chkFlag_Click " + std::to_string(chkFlag.Value()));
        };
        lstItems.OnClick = [this] { log.push_back("lstItems_Click " + lstItems.Text()); };
        cmbSize.OnClick = [this] { log.push_back("cmbSize_Click " + cmbSize.Text()); };
        txtRow.OnChange = [this](int i) { log.push_back("txtRow_Change " + std::to_string(i)); };
        txtRow.OnGotFocus = [this](int i) {
            log.push_back("txtRow_GotFocus " + std::to_string(i));
        };
        vsb.OnChange = [this] { log.push_back("vsb_Change " + std::to_string(vsb.Value())); };
        picOut.OnResize = [this] { log.push_back("picOut_Resize"); };
        cmdOK.OnClick = [this] {
            log.push_back("cmdOK_Click");
            Hide();
        };
        cmdCancel.OnClick = [this] {
            log.push_back("cmdCancel_Click");
            Unload();
        };
    }
    void Form_Load() override {
        ++loads;
        log.push_back("Form_Load " + lblHead.Caption());
    }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_Resize() override { log.push_back("Form_Resize"); }
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override {
        lastUnloadMode = UnloadMode;
        log.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
        Cancel = refuseQuery;
    }
    void Form_Unload(bool&) override { log.push_back("Form_Unload"); }
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
}

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearFaults(); }
    void TearDown() override { f.Unload(); }
    frmSample f;
};

TEST_F(FormsTest, ReferringToAControlLoadsTheDesignedFormOnce) {
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.lblHead.Caption(), "Heading");  // the reference loads the form
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.loads, 1);
    // Design runs silently: the designed selections raised no Click, and Form_Load saw the design.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Load Heading"}));
    EXPECT_EQ(f.Width(), 6000 + f.NonClientWidth());
    EXPECT_EQ(f.InnerWidth(), 6000);
    EXPECT_EQ(f.txtRow.LBound(), 0);
    EXPECT_EQ(f.txtRow.UBound(), 20);
    EXPECT_EQ(f.txtRow.Count(), 3);
    EXPECT_EQ(f.txtRow[10].Text(), "ten");
}

TEST_F(FormsTest, SettingValuesFromCodeRaisesTheUsersEventsOncePerChange) {
    f.Load();
    f.log.clear();
    f.txtValue.SetText("12");
    f.txtValue.SetText("12");  // unchanged: nothing
    f.chkFlag.SetValue(vbChecked);
    f.chkFlag.SetValue(vbChecked);
    f.lstItems.SetListIndex(2);
    f.lstItems.SetListIndex(2);
    f.lstItems.SetListIndex(-1);  // selecting nothing raises nothing
    f.cmbSize.SetText("9");       // a drop-down list selects the item with that text
    f.vsb.SetValue(-100);
    f.vsb.SetValue(-900);  // clamped to the range 0 .. -500
    f.vsb.SetValue(-500);  // same value after clamping: nothing
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"txtValue_Change 12", "chkFlag_Click 1", "lstItems_Click c",
                                        "cmbSize_Click 9", "vsb_Change -100", "vsb_Change -500"}));
    EXPECT_EQ(f.cmbSize.ListIndex(), 1);
    EXPECT_EQ(FaultCount(), 0);
}

// A handler that lays out controls is called back by the clicks its own settings fire: under the
// toolkit's re-entry guard it lays out once per change, and its flag comes down on every way out,
// an early return included, so the next change lays out again.
TEST_F(FormsTest, AReentryGuardLaysOutOncePerChangeAndAlwaysComesDown) {
    bool layingOut = false, stopEarly = false;
    int calls = 0, layouts = 0;
    const std::function<void()> layOut = [&] {
        ++calls;
        const ReentryGuard guard(layingOut);
        if (!guard) return;
        ++layouts;
        // Each setting is a change, so its click asks for the layout again.
        f.optA[(layouts + 1) % 3].SetValue(true);
        if (stopEarly) return;
        f.optB[(layouts + 1) % 3].SetValue(true);
    };
    f.Load();  // the designed handlers first, then these
    f.optA.OnClick = [&](int) { layOut(); };
    f.optB.OnClick = [&](int) { layOut(); };
    f.chkFlag.OnClick = [&] { layOut(); };

    f.chkFlag.SetValue(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(layingOut);
    stopEarly = true;
    f.chkFlag.SetValue(0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(layouts, 2);
    EXPECT_FALSE(layingOut) << "down after an early return";
    stopEarly = false;
    f.chkFlag.SetValue(1);
    EXPECT_EQ(layouts, 3);
    EXPECT_TRUE(f.optA[1].Value());
    EXPECT_TRUE(f.optB[1].Value());
}

TEST_F(FormsTest, OptionButtonsFormOneGroupPerContainer) {
    f.Load();
    f.log.clear();
    f.optA[2].SetValue(true);
    EXPECT_TRUE(f.optA[2].Value());
    EXPECT_FALSE(f.optA[1].Value());
    EXPECT_TRUE(f.optB[0].Value()) << "another frame is another group";
    f.optA[2].SetValue(true);   // already selected: nothing
    f.optA[0].SetValue(false);  // clearing raises nothing
    f.optA[0].UserClick();      // the user's click selects and raises Click
    f.optA[0].UserClick();      // a click on the selected button still raises Click
    EXPECT_EQ(f.log, (std::vector<std::string>{"optA_Click 2", "optA_Click 0", "optA_Click 0"}));
    EXPECT_FALSE(f.optA[2].Value());
    // Clearing every button of a group leaves none selected.
    f.optA[0].SetValue(false);
    for (auto& o : f.optA) EXPECT_FALSE(o.Value());
}

TEST_F(FormsTest, TypingRunsKeyPressThenChangeWithinMaxLength) {
    f.Load();
    f.log.clear();
    for (char c : std::string("1x,5")) f.txtValue.UserKeyPress(c);
    EXPECT_EQ(f.txtValue.Text(), "1.5") << "x refused, comma replaced by the handler";
    EXPECT_EQ(Count(f.log, "txtValue_Change 1.5"), 1);
    EXPECT_EQ(Count(f.log, "txtValue_Change 1"), 1);
    EXPECT_EQ(Count(f.log, "txtValue_KeyPress 120"), 1);
    // MaxLength 7 stops typing, not code: a key beyond it is refused whole, with a beep.
    ResetBeepCount();
    for (char c : std::string("123456789")) f.txtValue.UserKeyPress(c);
    EXPECT_EQ(f.txtValue.Text(), "1.51234");
    EXPECT_EQ(BeepCount(), 5);
    f.txtValue.SetText("123456789012");
    EXPECT_EQ(f.txtValue.Text(), "123456789012");
    // Backspace deletes before the caret; a selection is replaced by what is typed.
    f.txtValue.SetText("2.5");
    f.txtValue.SetSelStart(3);
    f.txtValue.UserKeyPress(vbKeyBack);
    EXPECT_EQ(f.txtValue.Text(), "2.");
    f.txtValue.SetSelStart(0);
    f.txtValue.SetSelLength(2);
    EXPECT_EQ(f.txtValue.SelText(), "2.");
    f.txtValue.UserKeyPress('7');
    EXPECT_EQ(f.txtValue.Text(), "7");
    // A paste longer than MaxLength is refused whole, never cut: the text and its selection stay.
    f.txtValue.SetSelStart(0);
    f.txtValue.SetSelLength(1);
    f.txtValue.UserEditText("123456789", 9);
    EXPECT_EQ(f.txtValue.Text(), "7");
    EXPECT_EQ(f.txtValue.SelLength(), 1);
    EXPECT_EQ(BeepCount(), 6);
    // An edit that shortens a text longer than MaxLength (set by code) is taken.
    f.txtValue.SetText("123456789012");
    f.txtValue.UserEditText("12345678901", 11);
    EXPECT_EQ(f.txtValue.Text(), "12345678901");
}

TEST_F(FormsTest, UserSelectionAlwaysClicksWhileCodeOnlyOnChange) {
    f.Load();
    f.log.clear();
    f.lstItems.UserSelect(0);
    f.lstItems.UserSelect(0);
    f.lstItems.SetListIndex(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstItems_Click a", "lstItems_Click a"}));
    // Removing the selected item selects nothing, without events.
    f.lstItems.RemoveItem(0);
    EXPECT_EQ(f.lstItems.ListIndex(), -1);
    EXPECT_EQ(f.lstItems.ListCount(), 2);
}

TEST_F(FormsTest, UnloadRestoresTheDesignedLayoutOnNextUse) {
    f.Load();
    f.lblHead.SetCaption("Changed");
    f.lblHead.SetVisible(false);
    f.txtRow[0].Move(1, 2, 3, 4);
    f.optA[0].SetValue(true);
    f.txtRow.Load(30).SetText("run time");
    f.lstItems.Clear();
    f.SetCaption("Other");
    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.log.back(), "Form_Unload");

    EXPECT_EQ(f.lblHead.Caption(), "Heading");
    EXPECT_EQ(f.loads, 2);
    EXPECT_TRUE(f.lblHead.Visible());
    EXPECT_EQ(f.txtRow[0].Left(), 120);
    EXPECT_TRUE(f.optA[1].Value());
    EXPECT_FALSE(f.txtRow.Exists(30));
    EXPECT_EQ(f.lstItems.ListCount(), 3);
    EXPECT_EQ(f.Caption(), "Sample");
}

TEST_F(FormsTest, QueryUnloadCanRefuseAndTellsTheReason) {
    f.Load();
    f.refuseQuery = true;
    EXPECT_FALSE(f.UserClose());
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
    EXPECT_FALSE(f.Unload());
    EXPECT_EQ(f.lastUnloadMode, vbFormCode);
    f.refuseQuery = false;
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(f.Loaded());
}

TEST_F(FormsTest, ControlArraysKeepIndicesAndLoadCopiesAtRunTime) {
    f.Load();
    f.txtRow[20].SetMaxLength(5).SetToolTipText("tip");
    TextBox& added = f.txtRow.Load(35);
    EXPECT_FALSE(added.Visible()) << "loaded elements start hidden";
    EXPECT_EQ(added.Index(), 35);
    EXPECT_EQ(added.Width(), 900) << "a copy of the lowest index";
    EXPECT_EQ(f.txtRow.UBound(), 35);
    EXPECT_EQ(f.txtRow.Indices(), (std::vector<int>{0, 10, 20, 35}));
    f.log.clear();
    added.SetText("x");
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtRow_Change 35"}));
    EXPECT_FALSE(f.txtRow.Unload(10)) << "designed elements stay";
    EXPECT_TRUE(f.txtRow.Unload(35));
    EXPECT_FALSE(f.txtRow.Exists(35));
    // A missing index is reported, not a crash.
    ClearFaults();
    f.txtRow[99].SetText("ignored");
    EXPECT_EQ(FaultCount(), 1);
    EXPECT_EQ(f.FindControl("txtRow", 99), nullptr);
}

TEST_F(FormsTest, AHandlerMayUnloadItsOwnForm) {
    f.Load();
    f.optB.OnClick = [this](int) { f.Unload(); };
    f.optB[2].UserClick();
    EXPECT_FALSE(f.Loaded());
    f.cmdCancel.UserClick();  // on an unloaded form the user's click does nothing
    EXPECT_FALSE(f.Loaded());
}

TEST_F(FormsTest, FocusMovesWithLostFocusThenGotFocus) {
    f.Show();
    f.log.clear();
    f.txtValue.SetFocus();
    f.txtValue.SetFocus();  // already there: nothing
    f.txtRow[20].SetFocus();
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtValue_GotFocus", "txtValue_LostFocus",
                                               "txtRow_GotFocus 20"}));
    EXPECT_EQ(FocusedControl(), &f.txtRow[20]);
    f.txtRow[10].SetEnabled(false);
    f.txtRow[10].SetFocus();  // a disabled control cannot take it
    EXPECT_EQ(FocusedControl(), &f.txtRow[20]);
}

TEST_F(FormsTest, ModalShowReturnsWhenTheScriptedUserAnswers) {
    ModalScript script;
    script.ThenClick("cmdOK").ThenPressEscape().Then([](Form& form) {
        auto& s = static_cast<frmSample&>(form);
        s.txtValue.SetFocus();
        for (char c : std::string("42")) s.txtValue.UserKeyPress(c);
        s.UserPressEnter();
    });
    f.Show(vbModal);
    EXPECT_TRUE(f.Loaded()) << "OK hides";
    EXPECT_FALSE(f.Visible());
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded()) << "Escape clicked Cancel, which unloads";
    f.Show(vbModal);
    EXPECT_EQ(f.txtValue.Text(), "42");
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(script.Shown(), (std::vector<std::string>{"frmSample", "frmSample", "frmSample"}));
    EXPECT_EQ(script.Pending(), 0u);
    // Without a step the dialog is closed by its close box.
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.lastUnloadMode, vbFormControlMenu);
}

TEST_F(FormsTest, ResizeEventsFollowSizeChanges) {
    f.Load();
    f.log.clear();
    f.Show();
    EXPECT_EQ(f.log.front(), "Form_Resize") << "first display";
    f.log.clear();
    f.Move(100, 100);  // moving is no resize
    f.SetHeight(f.Height() + 300);
    f.picOut.SetWidth(4000);
    f.picOut.SetLeft(50);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Resize", "picOut_Resize"}));
    // The picture's drawing surface is its inside.
    EXPECT_EQ(f.picOut.canvas().DeviceWidth(), 4000 - 4 * kTwipsPerPixel);
    f.SetWindowState(vbMinimized);
    EXPECT_EQ(f.ScaleHeight(), 0);
}

// A dialog that keeps its button at its lower right corner, as the program's dialogs lay out.
class frmCornerButton : public Form {
  public:
    CommandButton cmdOK{this, "cmdOK"};
    frmCornerButton() : Form("frmCornerButton", FormRole::Dialog) {}

  protected:
    void Design() override { cmdOK.Move(0, 0, 1000, 350); }
    void Form_Resize() override { cmdOK.Move(InnerWidth() - 1200, InnerHeight() - 500); }
};

TEST(FormsScreen, AShownDialogLiesOnTheScreenWithItsButton) {
    const int screenWidth = ScreenWidth(), screenHeight = ScreenHeight();
    SetScreenSize(800 * kTwipsPerPixel, 600 * kTwipsPerPixel);  // 12000 x 9000 twips
    struct Case {
        WindowRect asked, shown;
    } const cases[] = {
        {{600, 450, 6000, 4000}, {600, 450, 6000, 4000}},      // on the screen: as asked
        {{9000, 7000, 6000, 4000}, {6000, 5000, 6000, 4000}},  // past the right and lower edges
        {{-500, -200, 6000, 4000}, {0, 0, 6000, 4000}},        // past the left and upper edges
        {{100, 100, 20000, 12000}, {0, 0, 12000, 9000}},       // larger than the screen
        {{-900, 300, 12500, 3000}, {0, 300, 12000, 3000}},     // wider only
    };
    for (const Case& c : cases) {
        frmCornerButton f;
        f.Load();
        f.Move(c.asked.left, c.asked.top, c.asked.width, c.asked.height);
        f.Show();
        const WindowRect shown{f.Left(), f.Top(), f.Width(), f.Height()};
        EXPECT_TRUE(shown == c.shown)
            << c.asked.left << " " << c.asked.width << ": " << shown.left << " " << shown.top << " "
            << shown.width << " " << shown.height;
        EXPECT_GE(f.cmdOK.Left(), 0);
        EXPECT_LE(f.cmdOK.Left() + f.cmdOK.Width(), f.InnerWidth()) << c.asked.width;
        EXPECT_LE(f.cmdOK.Top() + f.cmdOK.Height(), f.InnerHeight()) << c.asked.height;
        f.Unload();
    }
    SetScreenSize(screenWidth, screenHeight);
}

// ---- Main window, children and menus

class frmMainTest : public Form {
  public:
    std::vector<std::string> log;
    MenuItem mnuFileHead{this, "mnuFileHead"};
    ControlArray<MenuItem> mnuFile{this, "mnuFile"};
    MenuItem mnuOutput{this, "mnuOutput"};
    ControlArray<MenuItem> mnuOutputOption{this, "mnuOutputOption"};
    frmMainTest() : Form("frmMainTest", FormRole::MdiParent) {}

  protected:
    void Design() override {
        SetCaption("Main");
        Move(0, 0, 12000, 9000);
        mnuFileHead.SetCaption("  &File ");
        for (int i : {0, 1, 4, 13}) mnuFile.Add(i).SetParentMenu(mnuFileHead);
        mnuFile[4].SetCaption("-");
        mnuOutput.SetCaption("Output");
        mnuOutput.SetVisible(false);
        for (int i : {1, 3}) mnuOutputOption.Add(i).SetParentMenu(mnuOutput);
        mnuOutput.OnClick = [this] { log.push_back("mnuOutput_Click"); };
        mnuOutputOption.OnClick = [this](int i) {
            log.push_back("mnuOutputOption_Click " + std::to_string(i));
        };
        mnuFile.OnClick = [this](int i) { log.push_back("mnuFile_Click " + std::to_string(i)); };
    }
    void Form_QueryUnload(bool&, int mode) override {
        log.push_back("Main_QueryUnload " + std::to_string(mode));
    }
    void Form_Unload(bool&) override { log.push_back("Main_Unload"); }
};

class frmChild : public Form {
  public:
    std::vector<std::string>* log = nullptr;
    Label lblHead{this, "lblHead"};
    explicit frmChild(std::string name) : Form(std::move(name), FormRole::MdiChild) {}

  protected:
    void Add(const std::string& s) {
        if (log) log->push_back(Name() + " " + s);
    }
    void Form_Activate() override { Add("Activate"); }
    void Form_Deactivate() override { Add("Deactivate"); }
    void Form_QueryUnload(bool&, int mode) override { Add("QueryUnload " + std::to_string(mode)); }
    void Form_Unload(bool&) override { Add("Unload"); }
};

TEST(FormsMdi, ChildrenShowWhenLoadedAndActivationFollowsClosing) {
    frmMainTest main;
    frmChild a("a"), b("b");
    std::vector<std::string> log;
    a.log = b.log = &log;
    main.Show();
    a.Load();
    b.lblHead.SetCaption("x");  // any reference loads, and a child shows itself
    EXPECT_TRUE(b.Visible());
    EXPECT_EQ(ActiveMdiChild(), &b);
    a.SetFocus();
    log.clear();
    a.Unload();  // the previously active child takes over
    EXPECT_EQ(log, (std::vector<std::string>{"a QueryUnload 1", "a Unload", "b Activate"}));
    EXPECT_EQ(ActiveMdiChild(), &b);
    EXPECT_EQ(main.InnerHeight(), 9000 - main.NonClientHeight());
    EXPECT_GT(main.NonClientHeight(), b.NonClientHeight()) << "the menu bar";
}

TEST(FormsMdi, ClosingTheMainWindowAsksEveryChildFirst) {
    frmMainTest main;
    frmChild a("a"), b("b");
    a.log = b.log = &main.log;
    main.Show();
    a.Load();
    b.Load();
    main.log.clear();
    EXPECT_TRUE(main.UserClose());
    EXPECT_EQ(main.log,
              (std::vector<std::string>{"Main_QueryUnload 0", "a QueryUnload 4", "b QueryUnload 4",
                                        "b Unload", "a Unload", "Main_Unload"}));
    EXPECT_FALSE(a.Loaded());
    EXPECT_FALSE(b.Loaded());
}

// A maximized window is as large as the space it fills (what a window placed against its edges
// measures), and keeps its own size for when it is restored, also when it is sized meanwhile.
TEST(FormsMdi, MaximizedWindowsMeasureWhatTheyFillAndComeBackAtTheirOwnSize) {
    frmMainTest main;
    frmChild calc("calc");
    main.Show();
    main.SetWindowState(vbMaximized);
    EXPECT_EQ(main.Width(), ScreenWidth()) << "nothing reported yet: the screen";
    main.UserResize(11880, 8400);  // the display reports the space it fills
    EXPECT_EQ(main.InnerWidth(), 11880);
    EXPECT_EQ(main.Width(), 11880 + main.NonClientWidth());
    EXPECT_EQ(main.Height(), 8400 + main.NonClientHeight());

    calc.Move(150, 350, 8850, 4000);
    calc.SetWindowState(vbMaximized);
    EXPECT_EQ(calc.Width(), main.InnerWidth() + calc.NonClientWidth());
    calc.SetHeight(5000);  // a refill sizes the window while it is maximized
    calc.UserResize(main.InnerWidth(), main.InnerHeight());
    calc.UserSetWindowState(vbNormal);
    EXPECT_EQ(calc.Width(), 8850);
    EXPECT_EQ(calc.Height(), 5000);
    EXPECT_EQ(calc.Left(), 150);

    main.UserSetWindowState(vbNormal);
    EXPECT_EQ(main.Width(), 12000) << "the designed normal size";
}

TEST(FormsMenus, PopupRaisesTheHeadThenTheChosenItem) {
    frmMainTest main;
    frmChild calc("calc");
    main.Show();
    ModalScript script;
    script.ChoosePopupItem("mnuOutputOption", 3);
    calc.PopupMenu(main.mnuOutput);
    EXPECT_EQ(main.log, (std::vector<std::string>{"mnuOutput_Click", "mnuOutputOption_Click 3"}));
    EXPECT_EQ(script.PoppedUp(), (std::vector<std::string>{"mnuOutput"}));
    // The hidden top-level menu is no part of the menu bar; the tree keeps the design order.
    ASSERT_EQ(main.TopLevelMenus().size(), 2u);
    EXPECT_EQ(main.mnuFileHead.Items().size(), 4u);
    EXPECT_EQ(main.mnuFileHead.Items()[3], &main.mnuFile[13]);
    // Separators and disabled items (or items under a disabled head) do nothing.
    main.log.clear();
    main.mnuFile[4].UserClick();
    main.mnuFile[1].SetEnabled(false);
    main.mnuFile[1].UserClick();
    main.mnuFileHead.SetEnabled(false);
    main.mnuFile[0].UserClick();
    EXPECT_TRUE(main.log.empty());
}

}  // namespace
