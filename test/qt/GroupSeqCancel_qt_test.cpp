// Cancel in the real progress window of a group-sequential design, through the Qt binding
// (offscreen): the two-sided Pocock design of two means with two interim analyses computed once,
// then a new level whose boundary search is cancelled by a mouse click on the window's button
// while the calculation yields to the event loop. The row shows "-", no message, the panels keep
// the earlier design, the window is gone and nothing stays busy.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>
#include <utility>

#include "model/DIMGLOB.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "sequential/GroupSeq.h"
#include "support/QtProgram.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmNewWindow.h"
#include "ui/frmProgress.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

using platform::Instance;

namespace {

bool Showing(platform::Form& f) {
    QWidget* w = f.Loaded() ? qtbinding::WindowOf(f) : nullptr;
    return w && w->isVisible();
}

void Press(platform::Control& c) {
    auto* button = qobject_cast<QAbstractButton*>(qtbinding::WidgetOf(c));
    ASSERT_NE(button, nullptr) << c.Name();
    // On the indicator or the caption's start, where a click counts for every kind of button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Stands for the user at the screen: answers the dialogs as they come up (Continue in the
// new-window dialog, Pocock in the family dialog, the interim table's defaults) and, once armed,
// clicks Cancel in the progress window.
class User {
  public:
    User() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(0);
    }
    bool armed = false;
    bool cancelGrid = false;  // Cancel instead of OK in the grids
    int cancelClicks = 0;
    int dialogs = 0;

  private:
    void Look() {
        if (Showing(Instance<frmNewWindow>())) {
            Press(Instance<frmNewWindow>().cmdCont);
        } else if (Showing(Instance<frmShiftModel>())) {
            ++dialogs;
            Press(Instance<frmShiftModel>().OptDistribution[0]);
            Press(Instance<frmShiftModel>().cmdOK);
        } else if (Showing(Instance<frmGridTable>())) {
            ++dialogs;
            Press(cancelGrid ? Instance<frmGridTable>().cmdCancel : Instance<frmGridTable>().cmdOK);
        } else if (armed && Showing(Instance<frmProgress>())) {
            armed = false;
            ++cancelClicks;
            Press(Instance<frmProgress>().cmdCancel);
        }
    }
    QTimer timer_;
};

void Type(platform::TextBox& box, const std::string& text) {
    box.UserGotFocus();
    box.UserEditText(text, static_cast<int>(text.size()));
}

// The two-sided design of two means with two interim analyses, chosen as a user chooses it (its
// menu item, two samples, two sides, two interim analyses, OK) in a new Calculation window, with
// no boundaries computed before it. A User answers its dialogs.
frmCalc& OpenDesignOfTwoMeans() {
    GroupSeq::ResetBoundaryCache();
    GroupSeq::LastGridInterim = 0;
    Instance<frmMain>().Menu("mnuGrpSeqNorm", 0).UserClick();
    PumpEvents();
    frmShowSmp& panel = Instance<frmShowSmp>();
    panel.optSamples[1].UserClick();
    panel.optTails[1].UserClick();
    panel.optInterim[2].UserClick();
    Press(panel.cmdOK);
    PumpEvents();
    return *frmCalc::Current();
}

// The design's rows: level 0.05, power 0.9, means 0 and 0.5, standard deviation 1, sizes in the
// ratio 1 (the sample size left open).
void TypeDesignRows(frmCalc& w) {
    const char* rows[] = {"0.05", "0.9", "0", "0.5", "1", "", "1"};
    for (int r = 0; r < 7; ++r)
        if (*rows[r]) Type(w.txtParValue[r], rows[r]);
}

using GroupSeqCancelQt = QtServicesProgramTest;

TEST_F(GroupSeqCancelQt, CancelInTheProgressWindowLeavesNoResult) {
    platform::ScopedMsgBoxRecorder boxes;
    User user;
    frmCalc& w = OpenDesignOfTwoMeans();
    TypeDesignRows(w);
    QWidget* sizeLabel = qtbinding::WidgetOf(w.cmdParLabel[5]);
    ASSERT_NE(sizeLabel, nullptr);

    // rpact getSampleSizeMeans (Pocock, 3 analyses, two-sided 0.05, power 0.9, difference 0.5,
    // standard deviation 1, normal approximation): 96.72 per group.
    QTest::mouseClick(sizeLabel, Qt::LeftButton);
    PumpEvents();
    ASSERT_NEAR(platform::Val(w.txtParValue[5].Text()), 96.72, 0.3);
    EXPECT_EQ(user.dialogs, 2);
    EXPECT_FALSE(Showing(Instance<frmProgress>()));
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    ASSERT_NE(frmShowIntPar::IfLoaded(), nullptr);
    const std::string total = frmMonteGroupSeq::IfLoaded()->lblPowerEstimate[3].Caption();
    EXPECT_EQ(total, "0.900 ");
    EXPECT_EQ(frmShowIntPar::IfLoaded()->txtSize1[1].Text(), "65");

    // Another level needs new boundaries; their search is cancelled in the progress window.
    Type(w.txtParValue[0], "0.04");
    const size_t messages = boxes.Count();
    user.armed = true;
    platform::ResetDoEvents();  // the search's first step lets the window system in
    QTest::mouseClick(sizeLabel, Qt::LeftButton);
    PumpEvents();
    EXPECT_EQ(user.cancelClicks, 1);
    EXPECT_EQ(w.txtParValue[5].Text(), "-");
    EXPECT_EQ(boxes.Count(), messages) << "the user asked for it: no message";
    EXPECT_FALSE(Instance<frmProgress>().Loaded());
    EXPECT_FALSE(DIMGLOB.Calculating);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblPowerEstimate[3].Caption(), total);
    EXPECT_EQ(frmShowIntPar::IfLoaded()->txtSize1[1].Text(), "65");

    // Asked again, the design is computed: the cancelled search left no boundaries behind.
    QTest::mouseClick(sizeLabel, Qt::LeftButton);
    PumpEvents();
    const double size = platform::Val(w.txtParValue[5].Text());
    EXPECT_GT(size, 96.72);
    EXPECT_TRUE(DIMGLOB.ResultValid);

    // Ctrl+A in the Standard Deviation box opens the design's dialogs; Cancel in the interim
    // table leaves the design as it was: the next click computes the same size.
    user.cancelGrid = true;
    const int dialogs = user.dialogs;
    QWidget* sdBox = qtbinding::WidgetOf(w.txtParValue[4]);
    ASSERT_NE(sdBox, nullptr);
    QTest::mouseClick(sdBox, Qt::LeftButton);  // the click selects the value
    PumpEvents();
    // The Ctrl key's own press opens nothing: it starts Ctrl+C as well, which copies, as in
    // every other box (it opened the dialogs, so that no clipboard key reached the box).
    QTest::sendKeyEvent(QTest::Press, sdBox, Qt::Key_Control, QString(), Qt::ControlModifier);
    PumpEvents();
    EXPECT_EQ(user.dialogs, dialogs);
    QGuiApplication::clipboard()->clear();
    // With the control character the desktop's keyboard gives Ctrl and a letter.
    const auto control = [sdBox](Qt::Key key) {
        const QString text(QChar(key - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Click, sdBox, key, text, Qt::ControlModifier);
        PumpEvents();
    };
    control(Qt::Key_A);  // opens the dialogs
    EXPECT_EQ(user.dialogs, dialogs + 2);
    control(Qt::Key_C);
    EXPECT_EQ(user.dialogs, dialogs + 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1");
    EXPECT_EQ(w.txtParValue[4].Text(), "1");
    user.cancelGrid = false;
    QTest::mouseClick(sizeLabel, Qt::LeftButton);
    PumpEvents();
    EXPECT_EQ(user.dialogs, dialogs + 2);
    EXPECT_EQ(platform::Val(w.txtParValue[5].Text()), size);
    EXPECT_EQ(boxes.Count(), messages) << boxes.Last().prompt;
}

// The design's interim panel and stop-probability panel go from the screen with its window and
// come back with it: a second Calculation window with a t test opened, the design's window
// activated again, the t test's window activated.
TEST_F(GroupSeqCancelQt, TheDesignsPanelsGoAndComeBackWithItsWindow) {
    platform::ScopedMsgBoxRecorder boxes;
    User user;
    frmCalc& design = OpenDesignOfTwoMeans();
    TypeDesignRows(design);
    QTest::mouseClick(qtbinding::WidgetOf(design.cmdParLabel[5]), Qt::LeftButton);
    PumpEvents();
    ASSERT_TRUE(Showing(Instance<frmShowIntPar>()));
    ASSERT_TRUE(Showing(Instance<frmMonteGroupSeq>()));
    EXPECT_EQ(Instance<frmShowIntPar>().txtSize1[1].Text(), "65");

    Instance<frmMain>().mnuFile[0].UserClick();
    Instance<frmMain>().Menu("mnuStudent", 0).UserClick();
    Press(Instance<frmShowSmp>().cmdOK);
    PumpEvents();
    frmCalc& other = *frmCalc::Current();
    ASSERT_NE(&other, &design);
    const auto panels = [] {
        return std::pair{Showing(Instance<frmShowIntPar>()), Showing(Instance<frmMonteGroupSeq>())};
    };
    EXPECT_EQ(panels(), std::pair(false, false));
    // A window activated by a press on its title bar.
    const auto activate = [](frmCalc& w) {
        auto* sub = qobject_cast<QMdiSubWindow*>(qtbinding::WindowOf(w));
        ASSERT_NE(sub, nullptr);
        QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 8));
        PumpEvents();
    };
    for (int round = 0; round < 2; ++round) {
        activate(design);
        EXPECT_EQ(frmCalc::Current(), &design);
        EXPECT_EQ(panels(), std::pair(true, true)) << round;
        EXPECT_EQ(Instance<frmShowIntPar>().txtSize1[1].Text(), "65");
        activate(other);
        EXPECT_EQ(frmCalc::Current(), &other);
        EXPECT_EQ(panels(), std::pair(false, false)) << round;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

// F1 pressed in a window of a design, as the user presses it there (a click into the window, then
// the key): the Calculation window, the result panel "Probabilities to Stop at Interim Analyses"
// and the interim panel all open the design's page, at the topic of the Calculation window. The
// panels opened the help's contents.
TEST_F(GroupSeqCancelQt, TheHelpKeyInEveryWindowOfADesignOpensItsPage) {
    User user;
    frmCalc& w = OpenDesignOfTwoMeans();
    QWidget* powerLabel = qtbinding::WidgetOf(w.cmdParLabel[1]);
    ASSERT_NE(powerLabel, nullptr);
    QTest::mouseClick(powerLabel, Qt::LeftButton);
    PumpEvents();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    ASSERT_NE(frmShowIntPar::IfLoaded(), nullptr);
    const int topic = w.HelpContextID();
    EXPECT_EQ(topic, 1242200);  // the design of two means, two-sided

    platform::ScopedHelpRecorder help;
    const auto helpKeyIn = [&help](platform::Form& f) {
        QWidget* window = qtbinding::WindowOf(f);
        if (!window) return -1;
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, window->height() - 5));
        PumpEvents();
        help.Clear();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_F1);
        PumpEvents();
        return help.Count() == 1 && help.Last().command == platform::HelpTopic ? help.Last().topic
                                                                               : 0;
    };
    EXPECT_EQ(helpKeyIn(w), topic);
    EXPECT_EQ(helpKeyIn(*frmMonteGroupSeq::IfLoaded()), topic);
    EXPECT_EQ(helpKeyIn(*frmShowIntPar::IfLoaded()), topic);
}

}  // namespace
