#include "dispatch/DIMGNRL_File.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "support/AnalysisRecFixtures.h"
#include "support/FullDisk.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const fs::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

// A folder of its own for a test, under /tmp.
fs::path ScratchFolder() {
    char tmpl[] = "/tmp/quantorel-write-XXXXXX";
    EXPECT_NE(::mkdtemp(tmpl), nullptr);
    return tmpl;
}

// Runs write as on a full disk: the process may write no more than 1,000 bytes into a file.
template <class F>
void OnAFullDisk(F write) {
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

using testsupport::DiskWithRoom;

std::string Bytes(const AnalysisRec& r) {
    std::vector<uint8_t> b;
    EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(r, b).ok());
    return {b.begin(), b.end()};
}

// A fresh working copy, a scratch folder, scripted dialogs and message boxes, and seams that
// count what the File commands ask of the window layer.
class FileCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        char tmpl[] = "/tmp/quantorel-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        DIMINIT::FileCommandSeams seams;
        seams.CreateAnalysisWindow = [this](int kind, int index, int number,
                                            const std::string& caption) {
            created_.push_back({kind, index, number, caption});
        };
        seams.RestoreAnalysis = [this] { ++restores_; };
        seams.CalcTableGraph = [this] { ++recomputes_; };
        previous_ = DIMINIT::SetFileCommandSeams(seams);
    }
    void TearDown() override {
        DIMINIT::SetFileCommandSeams(previous_);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Files in the scratch folder (a failed save must leave no temporary file behind).
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    void SaveAs(const std::string& path) {
        dialogs_.Answer(path);
        DIMINIT::FileCommand(7);
    }
    void Open(const std::string& path) {
        dialogs_.Answer(path);
        DIMINIT::FileCommand(5);
    }

    struct Created {
        int kind, index, number;
        std::string caption;
    };
    fs::path dir_;
    std::vector<Created> created_;
    int restores_ = 0;
    int recomputes_ = 0;
    DIMINIT::FileCommandSeams previous_;
    platform::ScopedFileDialogRecorder dialogs_;
    platform::ScopedMsgBoxRecorder boxes_;
};

TEST_F(FileCommands, NewWindowsAreNumberedAndCaptionedByKind) {
    for (int k : {0, 1, 1, 3, 1}) DIMINIT::FileCommand(k);
    ASSERT_EQ(created_.size(), 5u);
    EXPECT_EQ(created_[4].caption, "Table 3");
    EXPECT_EQ(created_[4].index, 3);
    EXPECT_EQ(created_[4].number, 5);
    EXPECT_EQ(created_[3].caption, "Monte Carlo Simulation 1");
    EXPECT_EQ(created_[0].caption, "Calculation 1");
    const DimGlob& g = DIMGLOB;
    EXPECT_EQ(g.CurWin, 5);
    EXPECT_EQ(g.CurTableWin, 3);
    EXPECT_EQ(g.TableWin.size(), 4u);
    EXPECT_EQ(g.WinAnalysis[5].WinKind, 1);
    EXPECT_EQ(g.WinAnalysis[5].FormIndex, 3);
    EXPECT_EQ(g.WinChanged[5], WinStateRec{});
}

TEST_F(FileCommands, FirstCalculationWindowIsSavedByteForByte) {
    DIMINIT::FileCommand(0);
    AnalysisRec& rec = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    rec.IsTestAnalysis = true;
    rec.LastParPos = 1;
    SaveAs(Path("Calc1.dim"));
    const std::string file = ReadAll(dir_ / "Calc1.dim");
    ASSERT_EQ(file.size(), 6350u);
    EXPECT_EQ(file.substr(0, 21),
              std::string("\x00\x00\x01\x00\x0D\x00", 6) + "Calculation 1" + "\xFF\xFF");
    EXPECT_TRUE(boxes_.Shown().empty());
    // The dialog proposed the kind, the index and the extension, with overwrite prompt.
    ASSERT_EQ(dialogs_.Count(), 1u);
    EXPECT_EQ(dialogs_.Last().request.fileName, "Calc1.dim");
    EXPECT_TRUE(dialogs_.Last().save);
    EXPECT_NE(dialogs_.Last().request.flags & platform::cdlOFNOverwritePrompt, 0);
}

TEST_F(FileCommands, SaveThenOpenInAFreshRunGivesBackEveryField) {
    for (int i = 0; i < 3; ++i) DIMINIT::FileCommand(1);       // Table 3 is window 3
    const AnalysisRec saved = testsupport::FullAnalysisRec();  // a Table 3 record
    DIMGLOB.WinAnalysis[3] = saved;
    DIMGLOB.WinChanged[3].Changed = true;
    SaveAs(Path("Table3.dim"));
    EXPECT_FALSE(DIMGLOB.WinChanged[3].Changed) << "saving then closing does not ask to save";
    EXPECT_EQ(ReadAll(dir_ / "Table3.dim"), Bytes(saved));

    ResetDimGlob();  // a fresh run
    created_.clear();
    Open(Path("Table3.dim"));
    const DimGlob& g = DIMGLOB;
    ASSERT_EQ(g.CurWin, 1);
    ASSERT_EQ(created_.size(), 1u);
    EXPECT_EQ(created_[0].kind, 1);
    EXPECT_EQ(created_[0].index, 1);
    AnalysisRec expected = saved;
    expected.FormIndex = 1;  // Table window 1 of this run, whatever the file says
    EXPECT_EQ(g.WinAnalysis[1], expected);
    EXPECT_EQ(restores_, 1);
    EXPECT_EQ(recomputes_, 1) << "a Table is recomputed on opening";
    EXPECT_FALSE(g.ResultValid);
    EXPECT_FALSE(g.WinChanged[1].Changed) << "the analysis opened is the one saved";
    EXPECT_TRUE(boxes_.Shown().empty());
    // The open dialog lists analysis files first.
    EXPECT_EQ(dialogs_.Last().request.filter, "All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim");
    EXPECT_EQ(dialogs_.Last().request.filterIndex, 2);
}

TEST_F(FileCommands, OpeningACalculationShowsItsStoredTextsWithoutRecomputing) {
    WriteRaw(dir_ / "c.dim", Bytes(testsupport::SmallCalcRec()));
    Open(Path("c.dim"));
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(restores_, 1);
    EXPECT_EQ(recomputes_, 0);
}

TEST_F(FileCommands, ARefusedFileSaysWhyAndChangesNothing) {
    DIMINIT::FileCommand(0);  // one window already open
    DIMGLOB.WinAnalysis[1] = testsupport::SmallCalcRec();
    const auto before = DIMGLOB.WinAnalysis;
    const auto changedBefore = DIMGLOB.WinChanged;
    created_.clear();

    AnalysisRec badKind = testsupport::SmallCalcRec();
    badKind.WinKind = 7;
    AnalysisRec empty = testsupport::SmallCalcRec();
    empty.LastParPos = 0;
    // Within the reader's ranges, but no analysis of the program: it could never be computed.
    AnalysisRec noTest = testsupport::SmallCalcRec();
    noTest.TestNo = 158;
    AnalysisRec noVariant = testsupport::SmallCalcRec();
    noVariant.IsTestAnalysis = false;
    noVariant.DistrParNo = 0;
    noVariant.ParVariant = -32768;
    const std::string good = Bytes(testsupport::SmallCalcRec());
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    } const cases[] = {
        {"kind.dim", Bytes(badKind),
         "Is Not a Valid Analysis File: the window kind is 7, outside 0 to 3."},
        {"empty.dim", Bytes(empty), "Holds No Analysis."},
        {"notest.dim", Bytes(noTest),
         "Is Not a Valid Analysis File: the test number 158 names no test."},
        {"novariant.dim", Bytes(noVariant),
         "Is Not a Valid Analysis File: the distribution number 0 with these options names no "
         "problem."},
        {"zero.dim", "", "Holds No Analysis."},
        {"short.dim", good.substr(0, 300), "Is Not a Complete Analysis File"},
    };
    for (const auto& c : cases) {
        WriteRaw(dir_ / c.name, c.content);
        boxes_.Clear();
        Open(Path(c.name));
        ASSERT_EQ(boxes_.Count(), 1u) << c.name;
        EXPECT_NE(boxes_.Last().prompt.find(c.says), std::string::npos) << boxes_.Last().prompt;
        EXPECT_NE(boxes_.Last().prompt.find(c.name), std::string::npos);
        EXPECT_EQ(boxes_.Last().title, "Open Analysis");
        EXPECT_EQ(boxes_.Last().buttons, platform::vbExclamation);
    }
    boxes_.Clear();
    Open(Path("missing.dim"));
    EXPECT_NE(boxes_.Last().prompt.find("Could Not Be Read"), std::string::npos);
    Open(dir_.string());  // a folder
    EXPECT_NE(boxes_.Last().prompt.find("Not a File"), std::string::npos);

    EXPECT_TRUE(created_.empty()) << "no window is created for a refused record";
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.WinAnalysis, before);
    EXPECT_EQ(DIMGLOB.WinChanged, changedBefore);
}

TEST_F(FileCommands, CancelInAFileDialogIsSilent) {
    DIMINIT::FileCommand(0);
    DIMGLOB.WinChanged[1].Changed = true;
    DIMINIT::FileCommand(7);  // no answer queued: Cancel
    DIMINIT::FileCommand(5);
    EXPECT_EQ(dialogs_.Count(), 2u);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(Listing().empty());
    EXPECT_TRUE(DIMGLOB.WinChanged[1].Changed);
    EXPECT_EQ(DIMGLOB.CurWin, 1);
}

TEST_F(FileCommands, SaveWithNoWindowOpenDoesNothing) {
    dialogs_.Answer(Path("x.dim"));
    DIMINIT::FileCommand(7);
    EXPECT_EQ(dialogs_.Count(), 0u);
    EXPECT_TRUE(Listing().empty());
}

TEST_F(FileCommands, AFailedSaveSaysSoAndLeavesTheExistingFileWhole) {
    DIMINIT::FileCommand(0);
    DIMGLOB.WinAnalysis[1] = testsupport::SmallCalcRec();
    DIMGLOB.WinChanged[1].Changed = true;
    const std::string old = "the analysis saved before";
    WriteRaw(dir_ / "a.dim", old);

    // Texts over the record's 1,500 characters.
    DIMGLOB.WinAnalysis[1].AnalysisTitle = std::string(1501, 'x');
    SaveAs(Path("a.dim"));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(
        boxes_.Last().prompt.find("Hold 1522 Characters; an Analysis File Holds at Most 1,500."),
        std::string::npos)
        << boxes_.Last().prompt;
    EXPECT_EQ(boxes_.Last().title, "Save Analysis");
    DIMGLOB.WinAnalysis[1].AnalysisTitle = "t";

    OnAFullDisk([&] { SaveAs(Path("a.dim")); });
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_NE(boxes_.Last().prompt.find("The Disk Is Full."), std::string::npos)
        << boxes_.Last().prompt;

    // A folder that does not exist.
    SaveAs(Path("no/such/folder/a.dim"));
    ASSERT_EQ(boxes_.Count(), 3u);
    EXPECT_NE(boxes_.Last().prompt.find("The Folder Does Not Exist."), std::string::npos);

    EXPECT_EQ(ReadAll(dir_ / "a.dim"), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.dim"}) << "no temporary file is left";
    EXPECT_TRUE(DIMGLOB.WinChanged[1].Changed);

    // And a save that works replaces the file whole.
    SaveAs(Path("a.dim"));
    EXPECT_EQ(boxes_.Count(), 3u);
    EXPECT_EQ(ReadAll(dir_ / "a.dim"), Bytes(DIMGLOB.WinAnalysis[1]));
    EXPECT_FALSE(DIMGLOB.WinChanged[1].Changed);
}

// Save Analysis over a file with a second name, on a disk that fills up while the file is
// written in place: the old contents go back into the file, which both names then show and which
// opens again; the message says the file is unchanged. Only where they cannot go back either
// does the message name the backup that holds them.
TEST_F(FileCommands, AFailedSaveOverAHardLinkedFilePutsItsOldContentsBack) {
    DIMINIT::FileCommand(0);
    DIMGLOB.WinAnalysis[1] = testsupport::SmallCalcRec();
    DIMGLOB.WinAnalysis[1].AnalysisTitle = "the analysis saved before";
    const std::string old = Bytes(DIMGLOB.WinAnalysis[1]);
    DIMGLOB.WinAnalysis[1].AnalysisTitle = "the analysis saved now";
    const std::string link = Path("link.dim");
    // The disk has room for the backup and one 4 kB block of the new contents, then for the old
    // contents again (or for nothing more).
    struct Case {
        const char* what;
        size_t afterwards;
        bool putBack;
    } const cases[] = {
        {"the old contents go back", old.size(), true},
        {"nothing goes back", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : Listing()) fs::remove(dir_ / name);
        WriteRaw(dir_ / "old.dim", old);
        fs::create_hard_link(dir_ / "old.dim", link);
        DIMGLOB.WinChanged[1].Changed = true;
        boxes_.Clear();
        {
            const DiskWithRoom disk(old.size() + 4096, c.afterwards);
            SaveAs(Path("old.dim"));
        }
        ASSERT_EQ(boxes_.Count(), 1u);
        const std::string& message = boxes_.Last().prompt;
        EXPECT_NE(message.find("The Disk Is Full."), std::string::npos) << message;
        EXPECT_TRUE(DIMGLOB.WinChanged[1].Changed);
        std::vector<std::string> backups;
        for (const std::string& name : Listing())
            if (name.rfind("old.dim.backup-", 0) == 0) backups.push_back(name);
        if (c.putBack) {
            // (Compared whole, not printed: a record is 6,350 bytes.)
            EXPECT_TRUE(ReadAll(dir_ / "old.dim") == old) << "the file holds its old contents";
            EXPECT_TRUE(ReadAll(link) == old) << "its second name too";
            EXPECT_NE(message.find("An Existing File of That Name Is Unchanged."),
                      std::string::npos)
                << message;
            EXPECT_EQ(message.find("backup"), std::string::npos) << message;
            EXPECT_TRUE(backups.empty()) << "no backup is left";
            boxes_.Clear();
            Open(link);
            EXPECT_EQ(boxes_.Count(), 0u) << "the file opens: " << boxes_.Last().prompt;
        } else {
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_TRUE(ReadAll(dir_ / backups[0]) == old) << "the backup holds the old contents";
            EXPECT_NE(
                message.find("Its Old Contents Are Kept in " + Path(backups[0].c_str()) + "."),
                std::string::npos)
                << message;
            EXPECT_EQ(message.find("Unchanged"), std::string::npos) << message;
        }
    }
}

TEST_F(FileCommands, ASaveIntoAWriteProtectedFileOrFolderIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    DIMINIT::FileCommand(0);
    DIMGLOB.WinAnalysis[1] = testsupport::SmallCalcRec();
    WriteRaw(dir_ / "ro.dim", "old");
    fs::permissions(dir_ / "ro.dim", fs::perms::owner_read);
    SaveAs(Path("ro.dim"));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().prompt.find("Permission Denied."), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "ro.dim"), "old");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    SaveAs(Path("new.dim"));
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_NE(boxes_.Last().prompt.find("Permission Denied."), std::string::npos);
}

// A pipe chosen as the file name (as "/dev/null" may be, by root): the save is refused with a
// message and the pipe stays a pipe (it is neither replaced nor opened, which would wait).
TEST_F(FileCommands, ASaveOverAPipeIsRefusedAndThePipeStays) {
    DIMINIT::FileCommand(0);
    DIMGLOB.WinAnalysis[1] = testsupport::SmallCalcRec();
    DIMGLOB.WinChanged[1].Changed = true;
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir_ / "link");
    for (const char* name : {"pipe", "link"}) {
        SCOPED_TRACE(name);
        boxes_.Clear();
        SaveAs(Path(name));
        ASSERT_EQ(boxes_.Count(), 1u);
        EXPECT_NE(
            boxes_.Last().prompt.find("The Name Is That of a Device or a Pipe, Not of a File."),
            std::string::npos)
            << boxes_.Last().prompt;
        EXPECT_NE(boxes_.Last().prompt.find("An Existing File of That Name Is Unchanged."),
                  std::string::npos);
        EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
        EXPECT_EQ(Listing(), (std::vector<std::string>{"link", "pipe"})) << "no file is left";
        EXPECT_TRUE(DIMGLOB.WinChanged[1].Changed);
    }
}

// A file saved over keeps its group (and, where the saver may give files away, its owner), so
// that its owner can still save it afterwards.
TEST(WriteWholeFile, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    const fs::path dir = ScratchFolder();
    const fs::path target = dir / "target";
    WriteRaw(target, "old");
    ::chmod(target.c_str(), 0640);
    // A group other than the saver's own, which the saver may give the file: any for root,
    // else one of the saver's supplementary groups.
    std::optional<gid_t> group;
    if (::geteuid() == 0) {
        group = ::getegid() + 4243;
    } else {
        std::vector<gid_t> groups(64);
        groups.resize(static_cast<size_t>(std::max(::getgroups(64, groups.data()), 0)));
        for (const gid_t gid : groups)
            if (gid != ::getegid()) group = gid;
    }
    if (!group || ::chown(target.c_str(), static_cast<uid_t>(-1), *group) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "this process may not give a file another group than its own";
    }
    // Root saves a user's file: the user keeps it.
    const uid_t owner = ::geteuid() == 0 ? 4242 : ::geteuid();
    if (owner != ::geteuid()) {
        ASSERT_EQ(::chown(target.c_str(), owner, static_cast<gid_t>(-1)), 0);
    }

    std::string reason;
    ASSERT_TRUE(DIMGNRL::WriteWholeFile(target.string(), "new", reason)) << reason;
    EXPECT_EQ(ReadAll(target), "new");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_gid, *group);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file or backup is left";
    fs::remove_all(dir);
}

// A user who may write into another user's file, but not give it back to its owner, saves it in
// place: the owner keeps the file. Run as root, through a child process of another user.
TEST(WriteWholeFile, AFileOfAnotherOwnerIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user";
    const fs::path dir = ScratchFolder();
    const fs::path target = dir / "shared";
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    WriteRaw(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string reason;
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                        DIMGNRL::WriteWholeFile(target.string(), "new", reason);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file or backup is left";
    fs::remove_all(dir);
}

// A file with a second name is written in place, so that both names see the saved contents;
// a write that fails there puts the old contents back, which both names then show, and says that
// the file is unchanged.
TEST(WriteWholeFile, KeepsHardLinksAndTheOldContentsOfAFailedWriteInPlace) {
    const fs::path dir = ScratchFolder();
    WriteRaw(dir / "a", "old");
    fs::create_hard_link(dir / "a", dir / "b");
    struct stat before {};
    ASSERT_EQ(::stat((dir / "a").c_str(), &before), 0);
    std::string reason;
    ASSERT_TRUE(DIMGNRL::WriteWholeFile((dir / "a").string(), "new", reason)) << reason;
    EXPECT_EQ(ReadAll(dir / "b"), "new");
    struct stat after {};
    ASSERT_EQ(::stat((dir / "a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "no backup is left after a complete write";

    OnAFullDisk([&] {
        EXPECT_FALSE(DIMGNRL::WriteWholeFile((dir / "a").string(), std::string(5000, 'x'), reason));
    });
    EXPECT_NE(reason.find("The Disk Is Full."), std::string::npos) << reason;
    EXPECT_NE(reason.find("An Existing File of That Name Is Unchanged."), std::string::npos)
        << reason;
    EXPECT_EQ(ReadAll(dir / "a"), "new") << "the old contents are back";
    EXPECT_EQ(ReadAll(dir / "b"), "new");
    ASSERT_EQ(::stat((dir / "a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "no backup is left once the old contents are back";
    fs::remove_all(dir);
}

TEST(WriteWholeFile, KeepsPermissionsAndFollowsLinks) {
    const fs::path dir = ScratchFolder();
    WriteRaw(dir / "target", "old");
    ::chmod((dir / "target").c_str(), 0640);
    fs::create_symlink("target", dir / "link");
    std::string reason;
    ASSERT_TRUE(DIMGNRL::WriteWholeFile((dir / "link").string(), "new", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(ReadAll(dir / "target"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    fs::remove_all(dir);
}

// What a user without the right to write is told: the write runs in this process, or, for the
// superuser (whom permissions do not bind), in a child process of an unprivileged user. The
// reason comes back through a pipe ("" when the write succeeded).
std::string ReasonOfAnUnprivilegedWrite(const fs::path& target) {
    if (::geteuid() != 0) {
        std::string reason;
        return DIMGNRL::WriteWholeFile(target.string(), "new", reason) ? "" : reason;
    }
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string reason = "no other user";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            reason = DIMGNRL::WriteWholeFile(target.string(), "new", reason) ? "" : reason;
        const ssize_t written = ::write(ends[1], reason.data(), reason.size());
        ::_exit(written == static_cast<ssize_t>(reason.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reason;
}

// A failed save names the cause the system gave, and what became of the file that was there:
// a folder without the right to write into it, a file without it, a full disk, a folder or a
// device as the target, a folder that does not exist. That an existing file of the name is
// unchanged is said only where something of that name was there: a new name had none.
TEST(WriteWholeFile, AFailedWriteNamesTheCause) {
    const fs::path dir = ScratchFolder();
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    WriteRaw(locked / "old.dim", "old");
    ::chmod((locked / "old.dim").c_str(), 0666);  // the file may be written, not its folder
    WriteRaw(dir / "protected.dim", "old");
    ::chmod((dir / "protected.dim").c_str(), 0444);
    ::chmod(locked.c_str(), 0555);
    ::chmod(dir.c_str(), 0755);
    const std::string unchanged = "An Existing File of That Name Is Unchanged.";
    struct Case {
        const char* what;
        std::function<std::string()> write;
        const char* cause;
        bool existed = true;  // something of that name was there
    };
    const auto write = [](const fs::path& target) {
        std::string reason;
        return DIMGNRL::WriteWholeFile(target.string(), "new", reason) ? "" : reason;
    };
    const Case cases[] = {
        {"a new file in a folder without the right to write",
         [&] { return ReasonOfAnUnprivilegedWrite(locked / "new.dim"); }, "Permission Denied.",
         false},
        {"a file in a folder without the right to write",
         [&] { return ReasonOfAnUnprivilegedWrite(locked / "old.dim"); }, "Permission Denied."},
        {"a file without the right to write",
         [&] { return ReasonOfAnUnprivilegedWrite(dir / "protected.dim"); }, "Permission Denied."},
        {"a full disk",
         [&] {
             std::string reason;
             const bool written = [&] {
                 bool ok = true;
                 OnAFullDisk([&] {
                     ok = DIMGNRL::WriteWholeFile((dir / "big.dim").string(),
                                                  std::string(5000, 'x'), reason);
                 });
                 return ok;
             }();
             return written ? "" : reason;
         },
         "The Disk Is Full.", false},
        {"a full disk, over a file",
         [&] {
             WriteRaw(dir / "full.dim", "old");
             std::string reason;
             OnAFullDisk([&] {
                 if (DIMGNRL::WriteWholeFile((dir / "full.dim").string(), std::string(5000, 'x'),
                                             reason))
                     reason.clear();
             });
             return reason;
         },
         "The Disk Is Full."},
        {"a folder", [&] { return write(locked); }, "The Name Is That of a Folder."},
        {"a device", [&] { return write("/dev/null"); },
         "The Name Is That of a Device or a Pipe, Not of a File."},
        {"a folder that does not exist", [&] { return write(dir / "none" / "a.dim"); },
         "The Folder Does Not Exist.", false},
        {"no name", [&] { return write(""); }, "The Folder Does Not Exist.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reason = c.write();
        EXPECT_NE(reason.find(c.cause), std::string::npos) << reason;
        EXPECT_EQ(reason.find(unchanged) != std::string::npos, c.existed) << reason;
    }
    EXPECT_EQ(ReadAll(dir / "full.dim"), "old");
    EXPECT_EQ(ReadAll(locked / "old.dim"), "old");
    EXPECT_EQ(ReadAll(dir / "protected.dim"), "old");
    EXPECT_FALSE(fs::exists(locked / "new.dim"));
    EXPECT_FALSE(fs::exists(dir / "big.dim"));
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode)) << "the device stays a device";
    ::chmod(locked.c_str(), 0755);
    fs::remove_all(dir);
}

TEST(DefaultSaveFileName, KindIndexAndShownOutput) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(3);
    g.CurWin = 2;
    g.CurCalcWin = 2;
    g.CurGraphWin = 2;
    g.CurMonteWin = 3;
    struct Case {
        int kind;
        bool summary, distr;
        const char* ext;
        const char* name;
    } const cases[] = {
        {0, false, false, "rtf", "Calc2.rtf"},
        {0, true, false, "rtf", "Calc2Summary.rtf"},
        {0, false, true, "bmp", "Calc2Distribution.bmp"},
        {0, true, true, "bmp", "Calc2Summary.bmp"},  // the summary wins
        {2, false, true, "bmp", "Graph2Distribution.bmp"},
        {3, false, false, "dim", "Monte3.dim"},
        {0, true, false, "dim", "Calc2Summary.dim"},
    };
    for (const auto& c : cases) {
        g.WinAnalysis[2].WinKind = static_cast<int16_t>(c.kind);
        g.SummaryShown = c.summary;
        g.DistrGraphShown = c.distr;
        EXPECT_EQ(DIMGNRL::DefaultSaveFileName(c.ext), c.name);
    }
}

}  // namespace
