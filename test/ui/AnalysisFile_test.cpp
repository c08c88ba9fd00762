// Analysis files as the program writes and reads them: an analysis opened and saved again is the
// same record, byte for byte; a record that disagrees with the test it names is refused before any
// window opens for it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/MenuTable.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

namespace fs = std::filesystem;

// A folder of files in memory (a save syncs its file to the disk), the File menu's Save and Open
// Analysis with their dialogs answered.
class AnalysisFile : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        char tmpl[] = "/dev/shm/quantorel-analysisfile-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        ProgramTest::TearDown();
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The bytes of the active analysis saved as `name` (its window number within its kind, which
    // opening replaces, zeroed).
    std::string SaveBytes(const std::string& name) {
        dialogs.Answer(Path(name));
        main().mnuFile[7].UserClick();
        std::ifstream in(Path(name), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.size() >= 4) bytes[2] = bytes[3] = 0;
        return bytes;
    }
    static AnalysisRec Decoded(const std::string& bytes) {
        AnalysisRec r;
        EXPECT_TRUE(DIMGNRL::DecodeAnalysisRecord(
                        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, r)
                        .ok());
        return r;
    }
    AnalysisRec Save(const std::string& name) { return Decoded(SaveBytes(name)); }
    void Write(const std::string& name, const AnalysisRec& rec) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Open(const std::string& name) {
        dialogs.Answer(Path(name));
        main().mnuFile[5].UserClick();
    }
    // Every window closed without saving.
    void CloseWindows() {
        boxes.Clear();
        AnswerNoToSaveQuestions(boxes);
        for (platform::Form* f : std::vector<platform::Form*>(platform::Forms()))
            if (f != &main()) f->Unload();
        ReleaseClosedWindows();
        boxes.Clear();
    }

    // The distribution dialog answered with the option at pos and its two parameters.
    static std::function<void(platform::Form&)> Distribution(int pos, std::string a,
                                                             std::string b) {
        return [=](platform::Form&) {
            frmShiftModel& d = platform::Instance<frmShiftModel>();
            d.OptDistribution[pos].UserClick();
            d.txtDistrPar[0].SetText(a);
            d.txtDistrPar[1].SetText(b);
            d.cmdOK.UserClick();
        };
    }

    // Chi-square goodness of fit of a continuous distribution over four intervals, power solved.
    static void ContinuousGoodnessOfFit() {
        StartFromMenu("mnuGoFChi2", 1);
        Accept();
        TypeRowsFromTop({"0.05", "", "", "4", "100"});
        platform::ModalScript script;
        script.Then(Distribution(1, "0", "1"));
        script.Then(Distribution(1, "0,5", "1"));
        script.Then(Fill({{"-1", "0", "1", "9999"}}));
        window().txtParValue[2].UserDblClick();
        Compute(1);
    }

    // ANOVA with one within and one between factor in a Table window, its series computed.
    static void SplitPlotTable() {
        main().mnuFile[1].UserClick();
        main().Menu("mnuANOVAREP", 1).UserClick();
        Accept();
        platform::Instance<frmShowPar>().cmdOK.UserClick();
    }

    // The Jonckheere-Terpstra test with its means grid and one interim analysis, 100 studies run.
    static void JonckheereTerpstraRun() {
        main().mnuFile[3].UserClick();
        main().Menu("mnuNonParLoc", 2).UserClick();
        panel().optInterim[1].UserClick();
        Accept();
        frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
        TypeBox(sim.txtMaxNoOfSim, "100");
        platform::ModalScript script;
        script.Then(Fill({{"1", "1.5", "2", "2.5", "3"}}));
        script.Then([](platform::Form&) { platform::Instance<frmShiftModel>().cmdOK.UserClick(); });
        sim.cmdOK.UserClick();
    }

    // A t test in a Calculation window, power solved.
    static void TTest() {
        StartFromMenu("mnuStudent", 0);
        Accept();
    }

    fs::path dir_;
    platform::ScopedFileDialogRecorder dialogs;
};

// A record the program wrote, with one field changed so that it no longer agrees with its test,
// is refused at File > Open Analysis with the reason, and nothing else changes: no window is
// opened, the active analysis and its options panel stay as they were.
TEST_F(AnalysisFile, ARecordThatDisagreesWithItsTestIsRefused) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void(AnalysisRec&)> change;
        const char* says;
    } const cases[] = {
        {"group-sequential mark", ContinuousGoodnessOfFit,
         [](AnalysisRec& r) {
             r.IsGroupSeq = true;
             r.NoOfInterim = 1;
         },
         "it marks a test that is no group-sequential design as one"},
        {"row of another parameter", SplitPlotTable, [](AnalysisRec& r) { r.ParId[6] = 322; },
         "row 6 holds parameter 322 where its analysis has parameter 239"},
        {"test number of other rows", JonckheereTerpstraRun, [](AnalysisRec& r) { r.TestNo = 37; },
         "where its analysis has"},
        {"multiple-comparison mark", TTest, [](AnalysisRec& r) { r.IsMultComp = true; },
         "it marks a test that is no multiple comparison as one"},
        {"data table mark", TTest, [](AnalysisRec& r) { r.TableDerived = true; },
         "it takes values from data tables its analysis has none of"},
        {"one row more", TTest,
         [](AnalysisRec& r) {
             ++r.LastParPos;
             r.ParId[r.LastParPos] = 4;
         },
         "rows where its analysis has"},
        {"row solved for", TTest, [](AnalysisRec& r) { r.CalcParPos = 12; },
         "the row solved for, row 12, is none of its rows"},
        {"simulation in a Calculation window", JonckheereTerpstraRun,
         [](AnalysisRec& r) { r.WinKind = 0; },
         "its test is never analysed in a Calculation window"},
        {"design in a Monte Carlo window", TTest,
         [](AnalysisRec& r) {
             r.WinKind = 3;
             r.TestNo = 124;
         },
         "its test is never analysed in a Monte Carlo Simulation window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        AnalysisRec rec = Save("made.dim");
        c.change(rec);
        Write("changed.dim", rec);

        // Another analysis active, its options panel showing.
        TTest();
        const std::vector<AnalysisRec> records = DIMGLOB.WinAnalysis;
        const int active = DIMGLOB.CurWin;
        const std::vector<int> rows = Rows();
        const int groups = DIMGLOB.NoOfOptGroups, height = panel().Height();
        boxes.Clear();
        Open("changed.dim");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().prompt.find("changed.dim Is Not a Valid Analysis File: "),
                  std::string::npos);
        EXPECT_NE(boxes.Last().prompt.find(c.says), std::string::npos) << boxes.Last().prompt;
        EXPECT_EQ(DIMGLOB.WinAnalysis, records);
        EXPECT_EQ(DIMGLOB.CurWin, active);
        EXPECT_EQ(DIMGLOB.TestNo, 0);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(DIMGLOB.NoOfOptGroups, groups);
        EXPECT_EQ(panel().Height(), height);
    }
}

// The goodness-of-fit test of a 1 x C table with its 2 x 5 grid filled, power solved: opened and
// saved again it is the same record, and opened from that its row still comes from its table.
TEST_F(AnalysisFile, AnOpenedAnalysisKeepsItsDataTable) {
    StartFromMenu("mnuChi2", 0);
    Accept();
    TypeRowsFromTop({"0.05", "", "", "5", "100"});
    {
        platform::ModalScript script;
        script.Then(
            Fill({{"0.11", "0.12", "0.13", "0.14", ""}, {"0.21", "0.2", "0.2", "0.2", ""}}));
        window().txtParValue[2].UserDblClick();
    }
    const std::string power = ComputeText(1);
    const std::string first = SaveBytes("first.dim");
    ASSERT_TRUE(Decoded(first).TableDerived);
    Open("first.dim");
    EXPECT_EQ(SaveBytes("second.dim"), first);
    Open("second.dim");
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(Shown(1), power);
    // The grid opens with the stored table.
    platform::ModalScript script;
    std::vector<std::string> cells;
    script.Then([&](platform::Form&) {
        cells = {DIMGLOB.GridCells(1, 1), DIMGLOB.GridCells(2, 5)};
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(platform::Val(cells[0]), 0.11);
    EXPECT_NEAR(platform::Val(cells[1]), 0.19, 1e-6);
    EXPECT_EQ(ComputeText(1), power);
}

// Every test of the menus in every window kind, with its default options and values, computed,
// saved, opened and saved again: the same record, byte for byte (an analysis that cannot be
// computed with its defaults is left out).
TEST_F(AnalysisFile, EveryAnalysisOpenedAndSavedIsTheSameRecord) {
    const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& f) {
        if (f.Name() == "frmShiftModel") platform::Instance<frmShiftModel>().cmdOK.UserClick();
        if (f.Name() == "frmGridTable") grid().cmdOK.UserClick();
    });
    int compared = 0;
    for (const MenuTable::Row& item : MenuTable::Rows()) {
        if (item.kind != MenuTable::Kind::Test) continue;
        for (int kind = 0; kind <= 3; ++kind) {
            SCOPED_TRACE(std::string(item.Array) + "(" + std::to_string(item.Index) +
                         ") in window kind " + std::to_string(kind));
            main().mnuFile[kind].UserClick();
            main().Menu(item.Array, item.Index).UserClick();
            if (panel().Visible()) Accept();
            const int shown = DIMGLOB.WinAnalysis[DIMGLOB.CurWin].WinKind;
            if (frmShowPar* p = frmShowPar::IfLoaded(); p && p->Visible() && shown != 3)
                p->cmdOK.UserClick();
            if (frmShowIntPar* p = frmShowIntPar::IfLoaded(); p && p->Visible() && shown == 3) {
                TypeBox(p->txtMaxNoOfSim, "100");
                p->cmdOK.UserClick();
            }
            if (DIMGLOB.ResultValid && DIMGLOB.WinAnalysis[DIMGLOB.CurWin].LastParPos > 0) {
                const std::string first = SaveBytes("first.dim");
                boxes.Clear();
                Open("first.dim");
                EXPECT_TRUE(Prompts().empty()) << Prompts().front();
                EXPECT_EQ(SaveBytes("second.dim"), first);
                ++compared;
            }
            CloseWindows();
            if (HasFailure()) break;
        }
    }
    platform::SetModalRunner(previous);
    EXPECT_GE(compared, 400);
}

}  // namespace
