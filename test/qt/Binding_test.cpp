// The Qt binding: a small form model round-trips through real widgets (geometry, captions,
// visibility, enabled state, typing, clicks, menus, modal dialogs), and display lists paint,
// print, copy and save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"
#include "qt/QtBinding.h"
#include "qt/QtGraphics.h"

using namespace platform;

namespace {

// Runs the event queue three times, because handling one event can post another (a layout or
// repaint request) that a single pass might leave waiting.
void Pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A dialog with a control of nearly each kind, shared by several tests. Its handlers write to the
// log, so a test can compare both which events came and their order.
class frmAsk : public Form {
  public:
    std::vector<std::string> log;
    // 0 until a button is clicked, then 1 for OK or 2 for Cancel. It belongs to the form object,
    // so it can still be read after the dialog has unloaded.
    int answer = 0;

    Label lblPrompt{this, "lblPrompt"};
    TextBox txtValue{this, "txtValue"};
    Frame fraKind{this, "fraKind"};
    ControlArray<OptionButton> optKind{this, "optKind"};
    CheckBox chkFlag{this, "chkFlag"};
    ListBox lstItems{this, "lstItems"};
    VScrollBar vsb{this, "vsb"};
    PictureBox picOut{this, "picOut"};
    Line lnRule{this, "lnRule"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};

    frmAsk() : Form("frmAsk", FormRole::Dialog) {}

  protected:
    // Positions are in twips, 15 to a pixel, so the client area of 6000 by 4500 becomes 400 by 300
    // pixels. The handlers are assigned last: the starting values set before them, such as the
    // first option's, leave no entry in the log.
    void Design() override {
        SetCaption("Ask");
        SetClientSize(6000, 4500);
        SetBorderStyle(vbFixedDialog);
        lblPrompt.Move(120, 120, 3000, 255);
        lblPrompt.SetCaption("&Value:");
        txtValue.Move(1500, 105, 1200, 300);
        txtValue.SetMaxLength(7);
        fraKind.Move(120, 600, 2400, 1200);
        fraKind.SetCaption("Kind");
        // The tops are 240, 540 and 840 twips, counted from the frame and not from the form. The
        // frame has to be set as container for these numbers to hold.
        for (int i = 0; i < 3; ++i)
            optKind.Add(i).SetContainer(fraKind).Move(120, 240 + 300 * i, 2000, 255);
        optKind[0].SetCaption("First");
        optKind[1].SetCaption("Second");
        optKind[2].SetCaption("Third");
        optKind[0].SetValue(true);
        // Left disabled so that a test can check that a click on it changes nothing and logs
        // nothing.
        optKind[2].SetEnabled(false);
        chkFlag.Move(2700, 600, 1500, 255);
        chkFlag.SetCaption("&Flag");
        lstItems.Move(2700, 960, 1500, 900);
        for (const char* s : {"one", "two", "three"}) lstItems.AddItem(s);
        vsb.Move(5700, 0, 255, 1800);
        // A maximum below the minimum of 0 makes the bar run backwards. The widget gets the range
        // 0 to 300 instead, and a model value of -100 stands at 100 on it.
        vsb.SetMax(-300);
        picOut.Move(120, 1950, 3000, 1500);
        picOut.SetBorderStyle(0);
        picOut.SetBackColor(vbWhite);
        lnRule.SetPoints(120, 3600, 5700, 3600);
        cmdOK.Move(3300, 3900, 1215, 350);
        cmdOK.SetCaption("&OK");
        cmdOK.SetDefault(true);
        cmdCancel.Move(4600, 3900, 1215, 350);
        cmdCancel.SetCaption("&Cancel");
        cmdCancel.SetCancel(true);

        txtValue.OnChange = [this] { log.push_back("Change " + txtValue.Text()); };
        // The key code comes by reference, and setting it to 0 swallows the key. For "x" the log
        // gets "KeyPress 120", but the text stays as it was and no Change follows.
        txtValue.OnKeyPress = [this](int& k) {
            log.push_back("KeyPress " + std::to_string(k));
            if (k == 'x') k = 0;
        };
        txtValue.OnGotFocus = [this] { log.push_back("GotFocus"); };
        optKind.OnClick = [this](int i) { log.push_back("optKind_Click " + std::to_string(i)); };
        chkFlag.OnClick = [this] { log.push_back("chkFlag_Click"); };
        lstItems.OnClick = [this] { log.push_back("lstItems_Click " + lstItems.Text()); };
        vsb.OnChange = [this] { log.push_back("vsb_Change " + std::to_string(vsb.Value())); };
        // The answer is stored before Unload(), which is also what lets a modal Show() return.
        cmdOK.OnClick = [this] {
            answer = 1;
            Unload();
        };
        cmdCancel.OnClick = [this] {
            answer = 2;
            Unload();
        };
    }
    // The unnamed bool is left as it came, so the form does not hold up its own unloading. The
    // mode is logged to tell how the unload was started.
    void Form_QueryUnload(bool&, int UnloadMode) override {
        log.push_back("QueryUnload " + std::to_string(UnloadMode));
    }
};

class Binding : public ::testing::Test {
  protected:
    void SetUp() override { InstallQtBinding(); }
    void TearDown() override {
        // The loop walks a copy of the list, so it stays valid if an Unload() changes what Forms()
        // returns. Forms go before the binding is removed, while their widgets can still be taken
        // down through it.
        for (Form* f : std::vector<Form*>(Forms())) f->Unload();
        RemoveQtBinding();
    }
};

// Gives the control's widget as the Qt class asked for, or null when there is no widget or it is
// of another class. The cast therefore also checks which widget class the binding chose; a test
// that uses the result unchecked relies on the form being loaded.
template <class W>
W* As(Control& c) {
    return qobject_cast<W*>(qtbinding::WidgetOf(c));
}

TEST_F(Binding, ControlsAppearAtTheirTwipsGeometryWithTheirCaptions) {
    frmAsk f;
    f.Show();
    Pump();
    QWidget* window = qtbinding::WindowOf(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Ask");
    // The surface is the client area without the title bar and frame, so its size is exactly 6000
    // / 15 by 4500 / 15.
    EXPECT_EQ(qtbinding::SurfaceOf(f)->size(), QSize(400, 300));

    auto* label = As<QLabel>(f.lblPrompt);
    ASSERT_NE(label, nullptr);
    // 120 twips are 8 pixels, 3000 are 200 and 255 are 17.
    EXPECT_EQ(label->geometry(), QRect(8, 8, 200, 17));
    // The label's text comes without the "&" that marks the access key, while the push button
    // below keeps it in its text for Qt to interpret.
    EXPECT_EQ(label->text(), "Value:");
    EXPECT_EQ(As<QPushButton>(f.cmdOK)->text(), "&OK");
    EXPECT_EQ(As<QLineEdit>(f.txtValue)->geometry(), QRect(100, 7, 80, 20));
    // Option buttons sit in their frame, at positions relative to it.
    auto* second = As<QRadioButton>(f.optKind[1]);
    EXPECT_EQ(second->parentWidget(), As<QGroupBox>(f.fraKind));
    // Left 120 / 15 = 8 and top (240 + 300) / 15 = 36, measured from the group box.
    EXPECT_EQ(second->geometry().topLeft(), QPoint(8, 36));
    EXPECT_TRUE(As<QRadioButton>(f.optKind[0])->isChecked());
    EXPECT_FALSE(As<QRadioButton>(f.optKind[2])->isEnabled());
    EXPECT_EQ(As<QListWidget>(f.lstItems)->count(), 3);

    // Changes of the model follow at once.
    f.lblPrompt.SetCaption("Other");
    f.cmdOK.SetEnabled(false);
    f.chkFlag.SetVisible(false);
    f.txtValue.Move(0, 0, 1500, 450);
    f.txtValue.SetText("12.5");
    f.lstItems.SetListIndex(1);
    f.vsb.SetValue(-100);
    // No Pump() stands between the setters and these checks, so an update that waited for the
    // event loop would fail here. The label pointer from before the change is read again, which
    // also shows that the widget is updated in place and not replaced.
    EXPECT_EQ(label->text(), "Other");
    EXPECT_FALSE(As<QPushButton>(f.cmdOK)->isEnabled());
    EXPECT_FALSE(As<QCheckBox>(f.chkFlag)->isVisible());
    EXPECT_EQ(As<QLineEdit>(f.txtValue)->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(As<QLineEdit>(f.txtValue)->text(), "12.5");
    EXPECT_EQ(As<QListWidget>(f.lstItems)->currentRow(), 1);
    // A scroll bar running from 0 down to -300 shows 100 steps along.
    EXPECT_EQ(As<QScrollBar>(f.vsb)->maximum(), 300);
    EXPECT_EQ(As<QScrollBar>(f.vsb)->value(), 100);
    // A caption on two lines (a design's title with its boundary family) is titled on one.
    f.SetCaption("Design, 2 Interim Analyses.\r\nPocock.");
    // The line break, two characters in the caption, becomes a single space in the window title.
    EXPECT_EQ(window->windowTitle(), "Design, 2 Interim Analyses. Pocock.");
}

TEST_F(Binding, TypingRaisesKeyPressAndChangeThroughTheModel) {
    frmAsk f;
    f.Show();
    Pump();
    auto* edit = As<QLineEdit>(f.txtValue);
    // Showing the form may already have logged events such as GotFocus; they are dropped so that
    // the exact comparison below sees the typing alone.
    f.log.clear();
    for (char ch : std::string("1x5")) {
        // The key code is unknown on purpose: the character travels in the event's text, and that
        // is where the binding has to take it from.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(ch)));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(f.txtValue.Text(), "15");
    EXPECT_EQ(edit->text(), "15");
    // 49, 120 and 53 are the codes of "1", "x" and "5". Each KeyPress comes before the Change it
    // leads to, and the swallowed "x" has none.
    EXPECT_EQ(f.log, (std::vector<std::string>{"KeyPress 49", "Change 1", "KeyPress 120",
                                               "KeyPress 53", "Change 15"}));
    // Enter clicks the default button, which unloads the dialog.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The edit pointer is not used after this event, since the unload it causes takes the dialog's
    // widgets away. The checks that follow read the form object only.
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(f.answer, 1);
    EXPECT_FALSE(f.Loaded());
}

TEST_F(Binding, ClickingAnOptionButtonSelectsItAndRaisesClick) {
    frmAsk f;
    f.Show();
    Pump();
    f.log.clear();
    // click() acts as a user's click does, so the change has to travel from the widget to the
    // model, and from there to the button that loses its selection.
    As<QRadioButton>(f.optKind[1])->click();
    EXPECT_TRUE(f.optKind[1].Value());
    EXPECT_FALSE(f.optKind[0].Value());
    EXPECT_TRUE(As<QRadioButton>(f.optKind[1])->isChecked());
    EXPECT_FALSE(As<QRadioButton>(f.optKind[0])->isChecked());
    // Clicking the selected button keeps it selected; a disabled one cannot be clicked.
    As<QRadioButton>(f.optKind[1])->click();
    EXPECT_TRUE(As<QRadioButton>(f.optKind[1])->isChecked());
    As<QRadioButton>(f.optKind[2])->click();
    EXPECT_FALSE(f.optKind[2].Value());
    As<QCheckBox>(f.chkFlag)->click();
    EXPECT_EQ(f.chkFlag.Value(), vbChecked);
    As<QListWidget>(f.lstItems)->setCurrentRow(2);
    // The second click on the selected option is logged again although its value stays the same.
    // The disabled option adds nothing, and row 2, counted from 0, is "three".
    EXPECT_EQ(f.log, (std::vector<std::string>{"optKind_Click 1", "optKind_Click 1",
                                               "chkFlag_Click", "lstItems_Click three"}));
    // A value set from code shows on the widgets and raises the same event.
    f.optKind[0].SetValue(true);
    EXPECT_TRUE(As<QRadioButton>(f.optKind[0])->isChecked());
    EXPECT_FALSE(As<QRadioButton>(f.optKind[1])->isChecked());
    EXPECT_EQ(f.log.back(), "optKind_Click 0");
}

TEST_F(Binding, AModalDialogRunsUntilAnsweredAndCloseBoxAsksTheForm) {
    frmAsk f;
    // The click is queued before Show(), because a modal Show() blocks and runs its own event
    // loop. The timer fires inside that loop, when the widgets exist; a click made after the call
    // would come too late.
    QTimer::singleShot(0, [&f] {
        if (auto* b = As<QPushButton>(f.cmdCancel)) b->click();
    });
    f.Show(vbModal);  // returns when Cancel has unloaded the dialog
    EXPECT_EQ(f.answer, 2);
    EXPECT_FALSE(f.Loaded());

    QTimer::singleShot(0, [&f] {
        if (QWidget* w = qtbinding::WindowOf(f)) w->close();
    });
    // The same form object is shown a second time after its unload, so an unloaded form has to be
    // able to load again. The answer is not checked here, as it still holds 2 from the first
    // round.
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded());
    // Mode 0 marks an unload asked for by the window's close box. Only the last entry is compared
    // because the log also holds those of the first round.
    EXPECT_EQ(f.log.back(), "QueryUnload 0");
}

// A heading typed in a multi-line box lies as the box's alignment says, line by line: the
// editors of a table's or an output's heading show it centred, as it is drawn.
class frmTitle : public Form {
  public:
    TextBox txtTitle{this, "txtTitle"};
    frmTitle() : Form("frmTitle", FormRole::Dialog) {}

  protected:
    // The box fills the client area of 400 by 100 pixels, so the middle of the box is the middle
    // of the window.
    void Design() override {
        SetClientSize(6000, 1500);
        txtTitle.SetMultiLine(true);
        txtTitle.Move(0, 0, 6000, 1500);
    }
};

// The leftmost and rightmost dark columns of the rows top to bottom of an image (-1 when none).
std::pair<int, int> InkColumns(const QImage& image, int top, int bottom) {
    // -1 stands for no dark pixel yet. The left bound needs its own test for that, since -1 is
    // less than any column; the right bound rises from -1 through max by itself.
    int left = -1, right = -1;
    // The band is cut to the image, so a caller may pass rows that reach beyond its top or bottom.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 100) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(Binding, AMultiLineBoxShowsEveryLineWithTheBoxAlignment) {
    frmTitle f;
    f.Show();
    auto* edit = As<QPlainTextEdit>(f.txtTitle);
    ASSERT_NE(edit, nullptr);
    f.txtTitle.SetText("Short\r\nA much longer second heading line");
    const int lineHeight = edit->fontMetrics().height();
    // Centred comes first and left second, so the second pass also shows that an alignment can be
    // changed on a box that already holds text.
    for (const auto& [alignment, centred] : {std::pair{vbCenter, true}, {vbLeftJustify, false}}) {
        f.txtTitle.SetAlignment(alignment);
        Pump();
        // The viewport is grabbed and not the whole widget, because the frame's dark edge would
        // count as ink.
        const QImage shot = edit->viewport()->grab().toImage();
        const int middle = shot.width() / 2;
        // The first line from the top margin, the second below it.
        for (int line = 0; line < 2; ++line) {
            // 2 pixels are allowed for the top margin. With a line height of 17, the bands are
            // rows 2 to 18 and 19 to 35.
            const int top = 2 + line * lineHeight;
            const auto [left, right] = InkColumns(shot, top, top + lineHeight);
            // This has to stop the test when nothing is drawn: the -1 for no ink would pass the
            // check for left alignment, which asks for less than 10.
            ASSERT_GE(left, 0) << "line " << line << " is drawn";
            if (centred)
                EXPECT_NEAR((left + right) / 2.0, middle, 4) << "line " << line;
            else
                EXPECT_LT(left, 10) << "line " << line;
        }
    }
}

// ---- Main window and children

class frmMainQt : public Form {
  public:
    std::vector<std::string> log;
    MenuItem mnuFileHead{this, "mnuFileHead"};
    ControlArray<MenuItem> mnuFile{this, "mnuFile"};
    MenuItem mnuOutput{this, "mnuOutput"};
    ControlArray<MenuItem> mnuOutputOption{this, "mnuOutputOption"};
    frmMainQt() : Form("frmMainQt", FormRole::MdiParent) {}

  protected:
    // The array indexes 0, 4 and 13 have gaps. An item's Click reports its index and not its place
    // in the menu, so "Exit", the third entry, reports 13.
    void Design() override {
        SetCaption("Main");
        Move(0, 0, 12000, 9000);
        mnuFileHead.SetCaption("  &File ");
        mnuFile.Add(0).SetParentMenu(mnuFileHead);
        mnuFile[0].SetCaption("New &Calculation");
        mnuFile.Add(4).SetParentMenu(mnuFileHead);
        // A caption of "-" turns the item into a separator line.
        mnuFile[4].SetCaption("-");
        mnuFile.Add(13).SetParentMenu(mnuFileHead);
        mnuFile[13].SetCaption("E&xit");
        mnuOutput.SetCaption("Output");
        // A hidden top-level menu stays off the bar even though it has an item of its own.
        mnuOutput.SetVisible(false);
        mnuOutputOption.Add(1).SetParentMenu(mnuOutput);
        mnuOutputOption[1].SetCaption("&Save Analysis");
        mnuFileHead.OnClick = [this] { log.push_back("mnuFileHead_Click"); };
        mnuFile.OnClick = [this](int i) { log.push_back("mnuFile_Click " + std::to_string(i)); };
    }
};

// The role is passed in, so the same small form serves as a child window and as a docked panel.
// The name doubles as the caption.
class frmPanel : public Form {
  public:
    Label lblHead{this, "lblHead"};
    frmPanel(std::string name, FormRole role) : Form(std::move(name), role) {}

  protected:
    void Design() override {
        SetCaption(Name());
        SetClientSize(3000, 2000);
        lblHead.Move(0, 0, 3000, 300);
    }
};

TEST_F(Binding, TheMainWindowHoldsTheMenuBarAndTheChildWindows) {
    frmMainQt main;
    // The main window is shown before the children load, so that the area which takes them in
    // already exists.
    main.Show();
    frmPanel calc("Calculation 1", FormRole::MdiChild);
    frmPanel panel("Options", FormRole::DockedPanel);
    calc.Load();
    panel.Load();
    Pump();
    auto* window = qobject_cast<QMainWindow*>(qtbinding::WindowOf(main));
    ASSERT_NE(window, nullptr);
    QMdiArea* area = qtbinding::MdiAreaOf(main);
    ASSERT_NE(area, nullptr);
    // The docked panel counts as a window of the area too, beside the ordinary child. Both are
    // there after Load() alone, without a Show().
    EXPECT_EQ(area->subWindowList().size(), 2);
    auto* sub = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(calc));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), area);
    // 3000 / 15 is 200, and 2000 / 15 = 133.3 is cut to 133.
    EXPECT_EQ(qtbinding::SurfaceOf(calc)->size(), QSize(200, 133));
    EXPECT_TRUE(qtbinding::WindowOf(panel)->windowFlags() & Qt::WindowStaysOnTopHint);

    // The bar shows the visible top-level menus only; choosing an item raises its Click.
    QMenuBar* bar = qtbinding::MenuBarOf(main);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "  &File ");
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_TRUE(file->actions()[1]->isSeparator());
    // trigger() does not open the menu, so the signal Qt sends on opening is sent by hand. It is
    // what raises the Click of the menu's head.
    emit file->aboutToShow();
    file->actions()[2]->trigger();
    EXPECT_EQ(main.log, (std::vector<std::string>{"mnuFileHead_Click", "mnuFile_Click 13"}));
    main.mnuFile[13].SetEnabled(false);
    // The actions fetched from the menu show later changes of the model, so the menu is updated
    // while it exists and not just when it is built.
    EXPECT_FALSE(file->actions()[2]->isEnabled());
    main.mnuFile[0].SetCaption("New &Table");
    EXPECT_EQ(file->actions()[0]->text(), "New &Table");

    // Unloading a child removes its window.
    calc.Unload();
    Pump();
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// ---- Drawing

// A dashed curve drawn as a chain of short lines shows its dashes along the whole chain, as one
// long dashed line does: each line starting the pattern anew showed only its first dash, and the
// curve looked solid where the legend showed it dashed.
TEST_F(Binding, ADashedChainOfShortLinesIsDashedAlongItsLength) {
    // Draws the stretch from 10 to 190 in pieces of the given length and counts the pixels on it
    // that are not white. The length must divide 180, or the last piece would run past the
    // stretch.
    const auto litAlongRow = [](int segment) {
        Canvas c;
        c.SetDeviceSize(200 * 15, 20 * 15);
        c.SetBackColor(vbWhite);
        c.SetScaleMode(vbPixels);
        c.SetDrawStyle(vbDash);
        c.SetDrawWidth(2);
        for (int x = 10; x < 190; x += segment) c.Line(x, 10, x + segment, 10, vbBlue);
        const QImage image = qtbinding::RenderPicture(c.Image());
        int lit = 0;
        for (int x = 10; x < 190; ++x) lit += image.pixelColor(x, 10) != QColor(255, 255, 255);
        return lit;
    };
    // One piece of 180 pixels is the plain dashed line that the chains are measured against.
    const int whole = litAlongRow(180);
    // The two limits keep the comparison meaningful: of 180 pixels, too few would mean hardly any
    // line and too many a solid one, which a faulty chain could match.
    ASSERT_GT(whole, 40);
    ASSERT_LT(whole, 160) << "one dashed line shows its gaps";
    // These give chains of 90, 60 and 36 pieces. The counts may differ by 18 pixels, a tenth of
    // the length, since the ends of dashes can fall differently.
    for (const int segment : {2, 3, 5})
        EXPECT_NEAR(litAlongRow(segment), whole, 180 / 10) << "segments of " << segment << " px";
}

TEST_F(Binding, ADisplayListRendersWithPixelsWhereLinesWereDrawn) {
    Canvas c;
    c.SetDeviceSize(200 * 15, 100 * 15);
    c.SetBackColor(vbWhite);
    c.SetScaleMode(vbPixels);
    c.Line(10, 20, 150, 20, vbRed);
    c.Line(50, 40, 80, 90, vbBlue, LineShape::Box);
    c.Line(120, 50, 140, 70, RGB(0, 128, 0), LineShape::FilledBox);
    const QImage image = qtbinding::RenderPicture(c.Image());
    ASSERT_EQ(image.size(), QSize(200, 100));
    // The point lies on the red line, well inside its ends at 10 and 150, so the way line ends are
    // drawn does not matter.
    EXPECT_EQ(image.pixelColor(100, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(0, 0, 255));  // left edge of the box
    EXPECT_EQ(image.pixelColor(65, 60), QColor(255, 255, 255)) << "a box is only outlined";
    EXPECT_EQ(image.pixelColor(130, 60), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(100, 80), QColor(255, 255, 255));

    // Printed text lands where the position was, in the picture box on screen too.
    frmAsk f;
    f.Show();
    // Drawing starts after Show(), so the text has to reach a picture box that is already on
    // screen. Nothing has moved the current position, so it goes to the top left corner.
    f.picOut.canvas().SetForeColor(vbBlack);
    f.picOut.canvas().SetFontName("Arial");
    f.picOut.canvas().SetFontSize(12);
    f.picOut.canvas().Print("WWW");
    Pump();
    QWidget* pic = qtbinding::WidgetOf(f.picOut);
    ASSERT_NE(pic, nullptr);
    const QImage shot = pic->grab().toImage();
    int dark = 0;
    // 12 points are 240 twips, or 16 pixels, so the first 16 rows hold most of the text's height.
    // Text placed elsewhere would leave this corner white.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) dark += shot.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 20);
}

TEST_F(Binding, APrintedDashedLineKeepsTheDashesItHasOnTheScreen) {
    // A dashed line of one pixel across a page recorded at 1200 dpi (1.2 twips a device pixel).
    Picture page;
    // 1440 twips are one inch, which makes 1200 device pixels at 1.2 twips each.
    page.Width = 1440;
    page.Height = 240;
    page.TwipsPerPixel = 1.2;
    DrawOp line;
    line.kind = DrawOp::Kind::Line;
    line.x1 = 0, line.y1 = 120, line.x2 = 1440, line.y2 = 120;
    // The width is one device pixel, far thinner on the page than on the screen. Dashes that
    // followed the device's pixel size would shrink with it to a fraction of their length.
    line.width = 1;
    line.style = vbDash;
    page.Ops.push_back(line);
    // The runs of ink along the line, on the screen and at the page's own resolution.
    const auto firstDash = [&](double k) {
        // k is pixels per twip: 1/15 gives an image about 96 pixels wide, 1/1.2 one about 1200
        // wide.
        QImage image(static_cast<int>(1440 * k), static_cast<int>(240 * k), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        qtbinding::PaintOps(painter, page, k);
        painter.end();
        const int y = static_cast<int>(120 * k);
        // Counts dark pixels from the left edge to the first light one, which is the length of the
        // first dash. A line that did not start with ink would give 0 and fail the check on the
        // screen's dash.
        int x = 0;
        while (x < image.width() && image.pixelColor(x, y).lightness() < 128) ++x;
        // Dividing by k turns pixels back into twips, so that the two resolutions can be compared.
        return x / k;  // in twips
    };
    const double onScreen = firstDash(1.0 / 15);
    EXPECT_GT(onScreen, 30);  // a few pixels of 15 twips
    // The two may differ by 15 twips, one screen pixel, as the screen cannot show a dash more
    // finely.
    EXPECT_NEAR(firstDash(1 / 1.2), onScreen, 15);
}

TEST_F(Binding, ArialResolvesToLiberationSansAndMeasuresWithIt) {
    Font arial;
    arial.Name = "Arial";
    arial.Size = 9;
    // QFontInfo tells which font is really used, while the QFont itself would just repeat the name
    // asked for.
    EXPECT_EQ(QFontInfo(qtbinding::ResolveFont(arial)).family(), "Liberation Sans");
    Canvas c;
    c.SetFont(arial);
    // The image is never drawn on; it lends its resolution to the metrics. 3780 dots per metre are
    // 96 per inch, which matches 15 twips a pixel.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const QFontMetricsF fm(qtbinding::ResolveFont(arial), &device);
    // The metrics are in pixels, and times 15 they are twips. The tiny tolerance means that the
    // canvas must keep fractions of a pixel and not round the width.
    EXPECT_NEAR(c.TextWidth("Sample Size"), fm.horizontalAdvance("Sample Size") * 15, 1e-6);
    EXPECT_NEAR(c.TextHeight("H"), fm.height() * 15, 1e-6);
}

TEST_F(Binding, PrintingCopyingAndSavingUseTheDrawing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Canvas c;
    c.SetDeviceSize(300 * 15, 200 * 15);
    c.Line(0, 0, 3000, 3000);

    const std::optional<std::string> bmp = EncodePicture(c.Image());
    ASSERT_TRUE(bmp.has_value());
    // Qt decodes the bytes again, so the check covers a readable bitmap and not just that some
    // bytes came back.
    const QImage saved = QImage::fromData(QByteArray::fromStdString(*bmp), "BMP");
    EXPECT_EQ(saved.size(), QSize(300, 200));

    Clipboard().Clear();
    // Text and picture are set one after the other and are both expected below, so setting the
    // picture must not drop the text.
    Clipboard().SetRichText("{\\rtf0 x}");
    Clipboard().SetPicture(c.Image());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data("text/rtf"), QByteArray("{\\rtf0 x}"));
    EXPECT_TRUE(mime->hasImage());
    EXPECT_FALSE(mime->hasText()) << "rich text only in its own format";

    ScopedService<qtbinding::QtPrinterBackend, PrinterBackend, SetPrinterBackend> printer;
    const QString pdf = dir.path() + "/out.pdf";
    printer.SetOutputFileName(pdf);
    // The page is read anew after the backend is in place, so that the measures below are those of
    // this printer.
    Printer().RefreshPage();
    EXPECT_GT(Printer().Width(), 10000);
    // Text goes on the first page and a line on the second, so neither page is empty when the
    // pages are counted.
    Printer().Print("Quantorel");
    Printer().NewPage();
    Printer().Line(0, 0, 1440, 1440);
    // Printed to a file, the document is made in memory, two pages of PDF, for the program to
    // write: nothing opens the file meanwhile.
    const PrintJobEnd end = Printer().EndDoc();
    EXPECT_EQ(end.FilePath, pdf.toStdString());
    ASSERT_TRUE(end.FileBytes.has_value());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // bytes begin with the PDF mark.
    EXPECT_EQ(end.FileBytes->rfind("%PDF", 0), 0u);
    // The line end in the pattern keeps the "/Type /Pages" entry of the page tree out of the
    // count.
    EXPECT_EQ(QByteArray::fromStdString(*end.FileBytes).count("/Type /Page\n"), 2)
        << *end.FileBytes;
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
