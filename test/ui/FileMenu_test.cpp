// The File menu's analysis commands with the real window layer: saving and opening analysis
// files, and the save question when a changed window closes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "model/DIMGLOB.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

namespace fs = std::filesystem;

class FileMenu : public ProgramTest {
  protected:
    // A design's interim table opens as at start-up (it remembers the last one shown).
    void ResetModules() override {
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    void SetUp() override {
        ProgramTest::SetUp();
        char tmpl[] = "/tmp/quantorel-filemenu-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        ProgramTest::TearDown();
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    void WriteRecord(const char* name, const AnalysisRec& r) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(r, bytes).ok());
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::string> SaveQuestions(const platform::ScopedMsgBoxRecorder& boxes) {
        std::vector<std::string> asked;
        for (const auto& b : boxes.Shown())
            if (b.prompt.find("Save Analysis?") != std::string::npos) asked.push_back(b.prompt);
        return asked;
    }

    fs::path dir_;
    platform::ScopedFileDialogRecorder dialogs;
};

TEST_F(FileMenu, SavedWindowClosesWithoutAskingAChangedOneAsks) {
    // A t test computed in a Table window and saved, as if from Table window 3.
    OpenWindow(1);
    main().Menu("mnuStudent", 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    platform::Instance<frmShowPar>().cmdOK.UserClick();
    AnalysisRec table = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    ASSERT_EQ(table.WinKind, 1);
    ASSERT_GE(table.LastParPos, 1);
    table.FormIndex = 3;
    table.WinCaption = "Table 3";
    WriteRecord("t.dim", table);
    boxes.Answer(platform::vbNo);
    AnalysisWindowOf(DIMGLOB.CurWin)->UserClose();
    ASSERT_EQ(OpenWindowCount(), 0);
    boxes.Clear();

    // Opened from a file into Table window 1 of this run: the analysis is the one saved, so it
    // is unchanged until something changes it; then closing it asks.
    dialogs.Answer(Path("t.dim"));
    main().mnuFile[5].UserClick();
    ASSERT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].FormIndex, 1) << "Table window 1 of this run";
    AnalysisWindow* w = AnalysisWindowOf(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Table 1");
    EXPECT_FALSE(DIMGLOB.WinChanged[1].Changed);
    DIMGLOB.WinChanged[1].Changed = true;

    boxes.Answer(platform::vbCancel);
    w->UserClose();
    ASSERT_EQ(SaveQuestions(boxes).size(), 1u);
    EXPECT_EQ(SaveQuestions(boxes)[0], "Table 1 Has Been Changed.\n\r\n\rSave Analysis?");
    EXPECT_EQ(boxes.Last().title, "Table 1");
    EXPECT_EQ(boxes.Last().buttons, platform::vbYesNoCancel + platform::vbExclamation);
    EXPECT_TRUE(w->Loaded()) << "Cancel keeps the window";

    // Yes saves through Save Analysis, then the window closes.
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("saved.dim"));
    w->UserClose();
    EXPECT_TRUE(fs::exists(dir_ / "saved.dim"));
    EXPECT_EQ(OpenWindowCount(), 0);

    // Saved, then closed: no question.
    StartFromMenu("mnuStudent", 0);
    Accept();
    DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed = true;
    dialogs.Answer(Path("c.dim"));
    main().mnuFile[7].UserClick();
    EXPECT_FALSE(DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed);
    boxes.Clear();
    AnalysisWindowOf(DIMGLOB.CurWin)->UserClose();
    EXPECT_TRUE(SaveQuestions(boxes).empty());
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(FileMenu, YesOnAnInactiveWindowSavesThatWindowsAnalysis) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    OpenWindow(1);  // window 2 is active
    DIMGLOB.WinChanged[1].Changed = true;
    boxes.Answer(platform::vbYes);
    dialogs.Answer(Path("one.dim"));
    AnalysisWindowOf(1)->UserClose();
    std::ifstream in(dir_ / "one.dim", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0) << "the Calculation window's record, not the Table's";
    EXPECT_EQ(bytes[2], 1);
}

// A saved analysis is not changed until something changes in it: the store that every File
// command and window switch makes first writes the record as it stands. Closing the window after
// such a store asks nothing; a value computed anew after the save asks again.
TEST_F(FileMenu, ASavedAnalysisAsksNothingUntilItChanges) {
    const auto storeAndClose = [this](int window) {
        OpenWindow(0);  // a File command: the active analysis is stored first
        boxes.Clear();
        boxes.Answer(platform::vbNo);
        AnalysisWindowOf(window)->UserClose();
        return SaveQuestions(boxes);
    };
    const auto save = [this](const char* name) {
        dialogs.Answer(Path(name));
        main().mnuFile[7].UserClick();
        ASSERT_TRUE(fs::exists(dir_ / name));
        EXPECT_FALSE(DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed);
    };

    // A t test's sample size, saved.
    StartFromMenu("mnuStudent", 0);
    Accept();
    ComputeText(5);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    int window = DIMGLOB.CurWin;
    save("t.dim");
    EXPECT_TRUE(storeAndClose(window).empty());

    // The same, computed again at another level after the save: changed.
    StartFromMenu("mnuStudent", 0);
    Accept();
    ComputeText(5);
    window = DIMGLOB.CurWin;
    save("t2.dim");
    TypeInto(0, "0.01");
    ComputeText(5);
    EXPECT_EQ(storeAndClose(window).size(), 1u);

    // A group-sequential design (Pocock, two interim analyses), saved.
    ComputeNormalMeansDesign(0);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    window = DIMGLOB.CurWin;
    save("gs.dim");
    EXPECT_TRUE(storeAndClose(window).empty());
}

// An analysis opened from its file is the analysis that was saved: closing its window, switching
// to another window or leaving the program asks nothing until the user changes it. A Table is
// computed again on opening, a Calculation shows its saved rows; either was saved from a window
// of another number than the one it opens in.
TEST_F(FileMenu, AnOpenedAnalysisAsksNothingUntilItChanges) {
    const auto save = [this](const char* name) {
        dialogs.Answer(Path(name));
        main().mnuFile[7].UserClick();
        ASSERT_TRUE(fs::exists(dir_ / name));
    };
    const auto open = [this](const char* name) {
        dialogs.Answer(Path(name));
        main().mnuFile[5].UserClick();
        EXPECT_FALSE(DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed) << name;
        return DIMGLOB.CurWin;
    };
    const auto close = [this](int window) {
        boxes.Clear();
        boxes.Answer(platform::vbNo);
        AnalysisWindowOf(window)->UserClose();
        return SaveQuestions(boxes);
    };
    StartFromMenu("mnuStudent", 0);
    Accept();
    ComputeText(5);
    save("calc.dim");
    // Saved, the analysis still states itself.
    main().mnuGetInfo_Click(3);
    EXPECT_TRUE(DIMGLOB.SummaryShown);
    DIMGNRL::CloseSummaryAndDistrGraph();
    OpenWindow(1);
    main().Menu("mnuStudent", 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    platform::Instance<frmShowPar>().cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    save("table.dim");
    close(DIMGLOB.CurWin);
    close(DIMGLOB.CurWin);
    ASSERT_EQ(OpenWindowCount(), 0);

    OpenWindow(0);  // the files open in other window numbers than they were saved from
    const int other = DIMGLOB.CurWin;
    for (const char* name : {"calc.dim", "table.dim"}) {
        SCOPED_TRACE(name);
        const int opened = open(name);
        OpenWindow(0);  // a switch away stores the opened analysis first
        const int empty = DIMGLOB.CurWin;
        EXPECT_FALSE(DIMGLOB.WinChanged[opened].Changed);
        EXPECT_TRUE(close(opened).empty());
        close(empty);
    }

    // Changed after opening: asked.
    const int calc = open("calc.dim");
    main().mnuGetInfo_Click(3);
    EXPECT_TRUE(DIMGLOB.SummaryShown) << "an opened analysis states itself";
    DIMGNRL::CloseSummaryAndDistrGraph();
    TypeInto(0, "0.01");
    ComputeText(5);
    EXPECT_EQ(close(calc).size(), 1u);

    // Leaving the program with both opened and untouched asks nothing.
    open("calc.dim");
    open("table.dim");
    close(other);
    boxes.Clear();
    main().mnuFile[13].UserClick();  // Exit
    EXPECT_TRUE(SaveQuestions(boxes).empty());
    EXPECT_FALSE(main().Loaded());
}

}  // namespace
