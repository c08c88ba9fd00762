// The Qt services' mappings from the classic arguments to Qt widgets, checked on boxes and dialogs
// that are set up but never shown, and the installed pump, help and cursor services.
#include "qt/QtServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QPushButton>
#include <QTimer>

#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"

using namespace platform;
using namespace qtservices;

namespace {

TEST(QtServices, AnswersMapToStandardButtonsAndBack) {
    const struct {
        int answer;
        QMessageBox::StandardButton button;
    } cases[] = {{vbOK, QMessageBox::Ok},         {vbCancel, QMessageBox::Cancel},
                 {vbAbort, QMessageBox::Abort},   {vbRetry, QMessageBox::Retry},
                 {vbIgnore, QMessageBox::Ignore}, {vbYes, QMessageBox::Yes},
                 {vbNo, QMessageBox::No}};
    for (const auto& c : cases) {
        EXPECT_EQ(StandardButtonFor(c.answer), c.button) << c.answer;
        EXPECT_EQ(AnswerFor(c.button), c.answer) << c.answer;
    }
    EXPECT_EQ(StandardButtonFor(0), QMessageBox::NoButton);
    EXPECT_EQ(AnswerFor(QMessageBox::Save), 0);
    EXPECT_EQ(ButtonsFor(vbYesNoCancel + vbExclamation),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(ButtonsFor(vbOKOnly), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(ButtonsFor(vbAbortRetryIgnore),
              QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    EXPECT_EQ(IconFor(vbExclamation), QMessageBox::Warning);
    EXPECT_EQ(IconFor(vbCritical + vbOKCancel), QMessageBox::Critical);
    EXPECT_EQ(IconFor(vbQuestion + vbYesNo), QMessageBox::Question);
    EXPECT_EQ(IconFor(vbInformation), QMessageBox::Information);
    EXPECT_EQ(IconFor(vbOKOnly), QMessageBox::NoIcon);
}

TEST(QtServices, MessageBoxIsSetUpWithTextTitleDefaultAndEscape) {
    QMessageBox ask;
    SetUpMessageBox(ask, "Stop Ongoing Calculation?", vbYesNo + vbQuestion + vbDefaultButton2,
                    "Calculation Ongoing ");
    EXPECT_EQ(ask.text(), QString("Stop Ongoing Calculation?"));
    EXPECT_EQ(ask.windowTitle(), QString("Calculation Ongoing "));
    EXPECT_EQ(ask.icon(), QMessageBox::Question);
    EXPECT_EQ(ask.defaultButton(), ask.button(QMessageBox::No));
    EXPECT_EQ(ask.standardButtons(), QMessageBox::Yes | QMessageBox::No);

    QMessageBox save;
    SetUpMessageBox(save, "Calc1 Has Been Changed.\r\n\r\nSave Analysis?",
                    vbYesNoCancel + vbExclamation, "Calc1");
    EXPECT_EQ(save.text(), QString("Calc1 Has Been Changed.\n\nSave Analysis?"));
    EXPECT_EQ(save.defaultButton(), save.button(QMessageBox::Yes));
    EXPECT_EQ(save.escapeButton(), save.button(QMessageBox::Cancel));
    EXPECT_EQ(AnswerOfFinishedBox(save, vbYesNoCancel), vbCancel) << "closed without a button";

    QMessageBox refuse;
    SetUpMessageBox(refuse, "Value Must Be <0.5 in Cell (3, 1).", vbExclamation, "");
    EXPECT_EQ(refuse.textFormat(), Qt::PlainText) << "a '<' in a message is not markup";
    EXPECT_EQ(refuse.windowTitle(), QString("Quantorel")) << "an empty title shows the program";
    EXPECT_EQ(refuse.escapeButton(), refuse.button(QMessageBox::Ok));
    EXPECT_EQ(AnswerOfFinishedBox(refuse, vbOKOnly), vbOK);

    // A cell of a design's grid refused under the design's title, whose boundary family stands on
    // a second line: the title bar reads it on one line, not with the glyphs of CR and LF.
    QMessageBox cell;
    SetUpMessageBox(cell, "Probability in Cell  (1, 1)  Must Be > 0 and < 1.", vbExclamation,
                    "Group Sequential Tests, Normal Distribution Means, Design, two-sided, 2 "
                    "Interim Analyses.\r\nPocock.");
    EXPECT_EQ(cell.windowTitle(), QString("Group Sequential Tests, Normal Distribution Means, "
                                          "Design, two-sided, 2 Interim Analyses. Pocock."));
    SetUpMessageBox(cell, "Refused.", vbExclamation, "One\rTwo\nThree");
    EXPECT_EQ(cell.windowTitle(), QString("One Two Three"));
}

TEST(QtServices, ClickedButtonGivesItsAnswer) {
    QMessageBox box;
    SetUpMessageBox(box, "Save Analysis?", vbYesNoCancel, "");
    box.button(QMessageBox::No)->click();
    EXPECT_EQ(AnswerOfFinishedBox(box, vbYesNoCancel), vbNo);
}

TEST(QtServices, ClassicFiltersBecomeQtNameFilters) {
    const struct {
        const char* description;
        const char* patterns;
        const char* filter;
    } cases[] = {
        {"Quantorel Files (*.dim)", "*.dim", "Quantorel Files (*.dim)"},
        {"All Files (*.*)", "*.*", "All Files (*)"},
        {"Text", "*.txt;*.rtf", "Text (*.txt *.rtf)"},
        {"Graph Files (*.bmp)", "", "Graph Files (*.bmp)"},
        {"Anything", "", "Anything (*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameFilterFor({c.description, c.patterns}), QString(c.filter)) << c.filter;
    EXPECT_EQ(NameFiltersFor("All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim"),
              QStringList({"All Files (*)", "Quantorel Files (*.dim)"}));
}

TEST(QtServices, FileDialogsAreSetUpFromTheRequest) {
    FileDialogRequest open;
    open.filter = "All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim";
    open.filterIndex = 2;
    open.flags = cdlOFNHideReadOnly;
    QFileDialog openDialog;
    SetUpFileDialog(openDialog, false, open);
    EXPECT_EQ(openDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(openDialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(openDialog.windowTitle(), QString("Open"));
    EXPECT_EQ(openDialog.selectedNameFilter(), QString("Quantorel Files (*.dim)"));

    FileDialogRequest save;
    save.filter = "Graph Files (*.bmp)";
    save.filterIndex = 2;  // past the one entry: the first is shown
    save.fileName = "Calc1.dim";
    save.defaultExtension = "dim";
    save.flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
    QFileDialog saveDialog;
    SetUpFileDialog(saveDialog, true, save);
    EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(saveDialog.windowTitle(), QString("Save As"));
    EXPECT_EQ(saveDialog.selectedNameFilter(), QString("Graph Files (*.bmp)"));
    EXPECT_EQ(saveDialog.defaultSuffix(), QString("dim"));
    EXPECT_FALSE(saveDialog.testOption(QFileDialog::DontConfirmOverwrite));

    save.flags = 0;
    QFileDialog quietDialog;
    SetUpFileDialog(quietDialog, true, save);
    EXPECT_TRUE(quietDialog.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtServices, MissingHelpFileIsReported) {
    ScopedMsgBoxRecorder boxes;
    ShowHelpInViewer("/nonexistent/folder/Quantorel3.0.chm", HelpTopic, 3019);
    ShowHelpInViewer("", HelpCloseAll, 0);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, HelpMissingMessage("/nonexistent/folder/Quantorel3.0.chm"));
    EXPECT_EQ(boxes.Last().buttons, vbExclamation);
}

TEST(QtServices, InstalledPumpProcessesPostedEventsAndCursorIsInTwips) {
    InstallQtServices();
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    ResetDoEvents();
    DoEvents();
    EXPECT_TRUE(ran);
    const QPoint p = QCursor::pos();
    EXPECT_EQ(CursorPosTwips(), (PointTwips{p.x() * 15, p.y() * 15}));
    EXPECT_NE(CurrentMsgBoxService(), &HeadlessMsgBox());
    RemoveQtServices();
    EXPECT_EQ(CurrentMsgBoxService(), &HeadlessMsgBox());
}

}  // namespace
