// Message box answers and scripting, beep counting, the DoEvents throttle, file-dialog filters and
// scripting, help and cursor defaults.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/Beep.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "support/FakeClock.h"

using namespace platform;

namespace {

// The buttons argument is a sum of a button set, an icon and a default button, and each function
// picks its own part out of it. The icon and the default button must therefore leave the list of
// answers unchanged.
TEST(MsgBox, ButtonSetsDefaultsAndEscape) {
    struct Case {
        int buttons;
        std::vector<int> answers;
        int defaultAnswer;
        // The answer the Escape key gives: Cancel where the set has it, OK for a lone OK button,
        // and 0 where the set offers no way to cancel, as with Yes and No.
        int escape;
        int icon;
    };
    const Case cases[] = {
        {vbOKOnly, {vbOK}, vbOK, vbOK, 0},
        {vbOKOnly + vbExclamation, {vbOK}, vbOK, vbOK, vbExclamation},
        {vbOKCancel + vbQuestion, {vbOK, vbCancel}, vbOK, vbCancel, vbQuestion},
        {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel, vbCancel, 0},
        {vbAbortRetryIgnore + vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort, 0, vbCritical},
        {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore, 0, 0},
        {vbYesNoCancel + vbExclamation, {vbYes, vbNo, vbCancel}, vbYes, vbCancel, vbExclamation},
        {vbYesNoCancel + vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel, 0},
        {vbYesNo + vbInformation, {vbYes, vbNo}, vbYes, 0, vbInformation},
        {vbYesNo + vbDefaultButton2, {vbYes, vbNo}, vbNo, 0, 0},
        {vbYesNo + vbDefaultButton3, {vbYes, vbNo}, vbYes, 0, 0},  // no third button: the first
        {vbRetryCancel, {vbRetry, vbCancel}, vbRetry, vbCancel, 0},
        {7, {vbOK}, vbOK, vbOK, 0},     // unknown set: OK only
        {0x70, {vbOK}, vbOK, vbOK, 0},  // unknown icon: none
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MsgBoxAnswers(c.buttons), c.answers) << c.buttons;
        EXPECT_EQ(MsgBoxDefaultAnswer(c.buttons), c.defaultAnswer) << c.buttons;
        EXPECT_EQ(MsgBoxEscapeAnswer(c.buttons), c.escape) << c.buttons;
        EXPECT_EQ(MsgBoxIcon(c.buttons), c.icon) << c.buttons;
    }
}

// Scripted answers are used up first; after that a box is answered with its default button. The
// first box takes the vbNo from the script, the second falls back to its sole OK button, and the
// third gives vbNo because vbDefaultButton2 makes No the default.
TEST(MsgBox, RecorderAnswersFromScriptThenWithDefaultButton) {
    ScopedMsgBoxRecorder boxes;
    boxes.Answer(vbNo);
    EXPECT_EQ(MsgBox("Calc1 Has Been Changed.\r\n\r\nSave Analysis?", vbYesNoCancel + vbExclamation,
                     "Calc1"),
              vbNo);
    EXPECT_EQ(MsgBox("x   Is Not Allowed. Must Be a Digit.", vbExclamation), vbOK);
    EXPECT_EQ(MsgBox("Stop?", vbYesNo + vbDefaultButton2), vbNo);
    // ASSERT ends the test here if boxes are missing, before the lines below index into the list.
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Shown()[0].title, "Calc1");
    EXPECT_EQ(boxes.Shown()[0].buttons, vbYesNoCancel + vbExclamation);
    EXPECT_EQ(boxes.Shown()[0].answer, vbNo);
    EXPECT_EQ(boxes.Shown()[1].prompt, "x   Is Not Allowed. Must Be a Digit.");
    EXPECT_EQ(boxes.Shown()[1].title, "");
    EXPECT_EQ(boxes.Last().answer, vbNo);
    // The one scripted answer was used by the first box, so none is left.
    EXPECT_EQ(boxes.PendingAnswers(), 0u);
}

TEST(MsgBox, RecordersNestAndRestoreTheHeadlessDefault) {
    // The headless recorder is shared by the whole process and may already hold boxes from other
    // tests, so the check at the end compares against this count.
    const size_t before = HeadlessMsgBox().Count();
    {
        ScopedMsgBoxRecorder outer;
        {
            // While it lives, the inner recorder takes the boxes; its end hands them back to the
            // outer one, not to the headless default. That is why the outer recorder counts one
            // box and not two.
            ScopedMsgBoxRecorder inner;
            MsgBox("inner");
            EXPECT_EQ(inner.Count(), 1u);
        }
        MsgBox("outer");
        EXPECT_EQ(outer.Count(), 1u);
        EXPECT_EQ(outer.Last().prompt, "outer");
    }
    // With both recorders gone, the current service must be the very same headless object, so
    // addresses are compared.
    EXPECT_EQ(CurrentMsgBoxService(), &HeadlessMsgBox());
    MsgBox("headless");
    EXPECT_EQ(HeadlessMsgBox().Count(), before + 1);
    EXPECT_EQ(HeadlessMsgBox().Last().prompt, "headless");
}

// Stands in for the real bell and counts how often it is asked to sound.
struct CountingBeep : BeepService {
    int sounded = 0;
    void Beep() override { ++sounded; }
};

// The first beep comes before the bell is installed and the next two after it, so the global count
// is 3 while the bell hears 2.
TEST(Beep, EveryBeepCountsAndReachesTheService) {
    ResetBeepCount();
    Beep();
    CountingBeep bell;
    BeepService* previous = SetBeepService(&bell);
    Beep();
    Beep();
    // The bell is a local object, so the earlier service must be back before the test ends, or a
    // later beep would reach a destroyed object.
    SetBeepService(previous);
    EXPECT_EQ(BeepCount(), 3);
    EXPECT_EQ(bell.sounded, 2);
}

// Counts how often DoEvents really lets events through, apart from how often it is called.
struct CountingPump : EventPump {
    int pumped = 0;
    void ProcessEvents() override { ++pumped; }
};

// The interval runs from the last pump, not from the last call. Of the calls at 0, 10, 29, 30, 45
// and 100 ms, those at 0, 30 and 100 pump: 45 is just 15 ms after the pump at 30, and 100 is 70 ms
// after it. That makes 3 pumps in 6 calls.
TEST(Events, DoEventsPumpsAtMostOncePerInterval) {
    using namespace std::chrono;
    // The counts and the throttle are global, so the test starts them afresh; otherwise earlier
    // calls would show in the totals.
    ResetDoEvents();
    CountingPump pump;
    EventPump* previous = SetEventPump(&pump);
    {
        // Time moves only where the loop sets it, so the result does not depend on the speed of
        // the machine. The block ends the fake time before the headless part below.
        FakeClock clock;
        const auto t0 = clock.now;
        for (const int ms : {0,   // first call pumps
                             10,  // too soon
                             29,  // too soon
                             30,  // interval reached
                             45,  // too soon after the last pump
                             100}) {
            clock.now = t0 + milliseconds(ms);
            DoEvents();
        }
    }
    SetEventPump(previous);
    EXPECT_EQ(pump.pumped, 3);
    EXPECT_EQ(DoEventsCount().calls, 6);
    EXPECT_EQ(DoEventsCount().pumped, 3);
    // Headless: nothing is pumped, the calls are still counted.
    ResetDoEvents();
    for (int i = 0; i < 1000; ++i) DoEvents();
    EXPECT_EQ(DoEventsCount().calls, 1000);
    // No fake clock is in force here, so the number of intervals that pass during the loop varies;
    // just the first one is sure.
    EXPECT_GE(DoEventsCount().pumped, 1);
    EXPECT_EQ(pump.pumped, 3);
}

// The text is split at the bars and taken two parts at a time, description then pattern. A
// description left alone gets an empty pattern, a trailing bar adds no entry, and an empty filter
// gives an empty list.
TEST(FileDialog, FilterSplitsIntoDescriptionPatternPairs) {
    using E = FileFilterEntry;
    struct Case {
        const char* filter;
        std::vector<FileFilterEntry> entries;
    };
    const Case cases[] = {
        {"All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim",
         {E{"All Files (*.*)", "*.*"}, E{"Quantorel Files (*.dim)", "*.dim"}}},
        {"Graph Files (*.bmp)", {E{"Graph Files (*.bmp)", ""}}},  // description without pattern
        {"Text|*.txt;*.rtf|", {E{"Text", "*.txt;*.rtf"}}},        // trailing bar
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFileFilter(c.filter), c.entries) << c.filter;
    // The dialog's filter index counts from 1 and the entry position from 0, so index 2 of 2
    // entries starts at position 1. An index of 0 also falls back to the first entry.
    EXPECT_EQ(FileFilterStart(2, 2), 1u);
    EXPECT_EQ(FileFilterStart(1, 2), 0u);
    EXPECT_EQ(FileFilterStart(2, 1), 0u) << "an index past the entries shows the first";
    EXPECT_EQ(FileFilterStart(0, 3), 0u);
}

TEST(FileDialog, HeadlessDialogCancelsUnlessScripted) {
    ScopedFileDialogRecorder dialogs;
    FileDialogRequest open;
    open.filter = "All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim";
    open.filterIndex = 2;
    open.flags = cdlOFNHideReadOnly;
    // No answer is scripted yet, so the dialog counts as cancelled, which shows as an empty
    // optional. The call is recorded all the same, as the count of 2 below confirms.
    EXPECT_EQ(ShowOpenDialog(open), std::nullopt);
    dialogs.Answer("/tmp/Calc1.dim");
    FileDialogRequest save;
    save.fileName = "Calc1.dim";
    save.flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
    EXPECT_EQ(ShowSaveDialog(save), std::optional<std::string>("/tmp/Calc1.dim"));
    ASSERT_EQ(dialogs.Count(), 2u);
    EXPECT_FALSE(dialogs.Calls()[0].save);
    // The recorder keeps the request as it was passed, with its index still counted from 1.
    EXPECT_EQ(dialogs.Calls()[0].request.filterIndex, 2);
    EXPECT_TRUE(dialogs.Last().save);
    EXPECT_EQ(dialogs.Last().request.fileName, "Calc1.dim");
}

TEST(Help, HeadlessHelpRecordsCommandsAndTopics) {
    // Takes the help calls while it lives, so the file named below need not exist.
    ScopedHelpRecorder help;
    ShowHelp("/opt/quantorel/Quantorel3.0.chm", HelpTopic, 3019);
    ShowHelp("", HelpCloseAll, 0);
    ASSERT_EQ(help.Count(), 2u);
    EXPECT_EQ(help.Calls()[0].helpFile, "/opt/quantorel/Quantorel3.0.chm");
    // The command is checked as a plain number, not through HelpTopic, so a changed constant fails
    // here; the 18 for HelpCloseAll below works the same way.
    EXPECT_EQ(help.Calls()[0].command, 15);
    EXPECT_EQ(help.Calls()[0].topic, 3019);
    EXPECT_EQ(help.Last().command, 18);
    EXPECT_NE(HelpMissingMessage("Quantorel3.0.chm").find("Quantorel3.0.chm"), std::string::npos);
}

TEST(Cursor, HeadlessPositionIsTheOneSet) {
    SetHeadlessCursorPos({1500, 3000});
    EXPECT_EQ(CursorPosTwips(), (PointTwips{1500, 3000}));
    // The position set here outlives the test, so it is put back to the default point for the
    // tests that follow.
    SetHeadlessCursorPos({});
}

}  // namespace
