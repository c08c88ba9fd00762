// The files the output commands write, as a user writes them: a Graph of the unpaired t test,
// File > Save Output as a picture, over a file with a second name, under a new name, over a pipe,
// on a disk that runs out of room. Each is written whole or not at all, with one message that
// says why, and that an existing file is unchanged only where a file of that name was there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/FullDisk.h"
#include "support/OutputServices.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowPar.h"

namespace {

namespace fs = std::filesystem;

class OutputFiles : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        char tmpl[] = "/tmp/quantorel-outputfiles-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ProgramTest::TearDown();
    }

    // File > New Graph, Student's t-test > Unpaired, its options and series as proposed.
    static void TTestGraph() {
        OpenWindow(2);
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
        platform::Instance<frmShowPar>().cmdOK.UserClick();
        ASSERT_TRUE(DIMGLOB.ResultValid);
    }
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr size_t kRoomEnough = ~size_t{0};
    fs::path dir_;
    testsupport::RecordedOutputServices out_;
};

// The outputs written to each target, and what the one message says.
TEST_F(OutputFiles, APictureIsWrittenWholeOrFailsWithOneMessage) {
    TTestGraph();
    const std::string old(9000, 'o');
    out_.pictures.Bytes = std::string(10170, 'b');
    struct Output {
        const char* what;
        int command;  // of the File menu
        const char* says;
        const char* title;
    } const outputs[] = {
        {"Save Output as a picture", 11, "The Output Could Not Be Saved to ", "Save Output"},
    };
    struct Target {
        const char* what;
        const char* name;
        bool existing, link;  // a file was there; with a second name
        size_t room;          // the disk's room for the new bytes (kRoomEnough: all they need)
        const char* cause;    // nothing: written
    } const targets[] = {
        {"over a file with a second name, cut short", "old", true, true, 5, "The Disk Is Full."},
        {"over a file with one name, full", "old", true, false, 0, "The Disk Is Full."},
        {"a new name, full", "new", false, false, 0, "The Disk Is Full."},
        {"a new name in a folder that does not exist", "none/new", false, false, kRoomEnough,
         "The Folder Does Not Exist."},
        {"a pipe", "pipe", true, false, kRoomEnough,
         "The Name Is That of a Device or a Pipe, Not of a File."},
        {"over a file with a second name, room enough", "old", true, true, kRoomEnough, nullptr},
    };
    for (const Output& o : outputs)
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(o.what) + ", " + t.what);
            for (const std::string& name : Listing()) fs::remove(dir_ / name);
            const fs::path target = dir_ / t.name, link = dir_ / "link";
            if (t.existing && std::string(t.name) == "pipe")
                ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
            else if (t.existing)
                std::ofstream(target, std::ios::binary) << old;
            if (t.link) fs::create_hard_link(target, link);
            const std::vector<std::string> before = Listing();
            boxes.Clear();
            std::string written;
            {
                // Room for the backup of a file with a second name, then for what the target
                // has of the new bytes; after a failure, for the old contents again.
                const size_t backup = t.link ? old.size() : 0;
                const testsupport::DiskWithRoom disk(
                    t.room == kRoomEnough ? kRoomEnough : backup + t.room, old.size());
                out_.dialogs.Answer(target.string());
                main().mnuFile[o.command].UserClick();
            }
            if (!t.cause) {
                EXPECT_EQ(Prompts(), std::vector<std::string>{});
                written = Read(target);
                EXPECT_NE(written, old);
                EXPECT_TRUE(Read(link) == written) << "under both names";
                continue;
            }
            ASSERT_EQ(boxes.Count(), 1u) << testing::PrintToString(Prompts());
            const std::string& message = boxes.Last().prompt;
            EXPECT_EQ(boxes.Last().title, o.title);
            EXPECT_EQ(message.rfind(o.says + target.string() + ".", 0), 0u) << message;
            EXPECT_NE(message.find(t.cause), std::string::npos) << message;
            EXPECT_EQ(
                message.find("An Existing File of That Name Is Unchanged.") != std::string::npos,
                t.existing)
                << message;
            EXPECT_EQ(Listing(), before) << "no file is left, none is taken away";
            if (t.existing && !t.link && std::string(t.name) == "pipe") {
                EXPECT_TRUE(fs::is_fifo(target));
            } else if (t.existing) {
                EXPECT_TRUE(Read(target) == old) << "the old file";
                if (t.link) {
                    EXPECT_TRUE(Read(link) == old) << "its second name too";
                }
            }
        }
}

}  // namespace
