#pragma once

// Analysis files written and read through the File menu as a user does: Save Analysis and Open
// Analysis with their dialogs answered, in a folder of files in memory (a save syncs its file to
// the disk), an opened analysis computed again, and what it computed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

class AnalysisFileTest : public MenuWalk {
  protected:
    // The folder lives as long as the test: a program started afresh finds the files saved before.
    AnalysisFileTest() {
        char tmpl[] = "/dev/shm/quantorel-analysisfile-XXXXXX";
        if (::mkdtemp(tmpl) != nullptr)
            dir_ = tmpl;
        else
            ADD_FAILURE() << "no folder for the files";
    }
    ~AnalysisFileTest() override { std::filesystem::remove_all(dir_); }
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
    // The summary statement Current Analysis > Summary Statement shows ("(no statement)" where it
    // offers none), its window closed again.
    static std::string StatementShown() {
        DIMGLOB.SummaryShown = false;
        DIMGLOB.SummaryText.clear();
        main().mnuGetInfo[3].UserClick();
        const std::string statement = DIMGLOB.SummaryShown ? DIMGLOB.SummaryText : "(no statement)";
        DIMGNRL::CloseSummaryAndDistrGraph();
        return statement;
    }
    static AnalysisRec Decoded(const std::string& bytes) {
        AnalysisRec r;
        EXPECT_TRUE(DIMGNRL::DecodeAnalysisRecord(
                        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, r)
                        .ok());
        return r;
    }
    AnalysisRec Save(const std::string& name) { return Decoded(SaveBytes(name)); }
    // Where two saved files first differ ("" when they are the same): a record printed whole is
    // 6,350 bytes of little use.
    static std::string FirstDifference(const std::string& a, const std::string& b) {
        if (a == b) return "";
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        const auto around = [i](const std::string& s) {
            const size_t from = i < 16 ? 0 : i - 16;
            return from < s.size() ? ::testing::PrintToString(s.substr(from, 48)) : "(end)";
        };
        return "byte " + std::to_string(i) + ": " + around(a) + " against " + around(b);
    }
    void Write(const std::string& name, const AnalysisRec& rec) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void OpenFile(const std::string& name) {
        dialogs.Answer(Path(name));
        main().mnuFile[5].UserClick();
    }
    // The opened analysis computed again as a user asks for it: the open row's label (a design's
    // dialogs confirmed), the Table or Graph panel's OK (the opening computed the series already),
    // the run of the simulation panel with the seed it holds.
    void Recompute(int kind) {
        const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& f) {
            if (f.Name() == "frmShiftModel") platform::Instance<frmShiftModel>().cmdOK.UserClick();
            if (f.Name() == "frmGridTable") grid().cmdOK.UserClick();
        });
        if (kind == menuwalk::kCalculation) {
            if (frmCalc* w = frmCalc::Current(); w && w->cmdParLabel.Exists(DIMGLOB.CalcParPos))
                w->cmdParLabel[DIMGLOB.CalcParPos].UserClick();
        } else if (kind == menuwalk::kMonteCarlo) {
            if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) p->cmdOK.UserClick();
        } else if (frmShowPar* p = frmShowPar::IfLoaded()) {
            p->cmdOK.UserClick();
        }
        platform::SetModalRunner(previous);
    }

    // What an analysis computed, one entry a value: its rows and the data tables they come from,
    // the texts of its simulation panel and the results of its run or design (as its record keeps
    // them), and a Table's or Graph's series (as the working copy holds it). A computation may
    // choose other X and curve rows, which a Calculation window does not show, and draws a
    // Graph's axes anew: neither is a value.
    static std::vector<std::string> ComputedValues(const AnalysisRec& r) {
        std::vector<std::string> v;
        for (int i = 0; i <= r.LastParPos; ++i)
            v.push_back("row " + std::to_string(r.ParId[i]) + " " + r.ParText[i]);
        for (int t = 1; r.TableDerived && t <= r.NoOfDataTables; ++t) {
            v.push_back("table " + std::to_string(t) + " of layout " +
                        std::to_string(r.GridInt3[t]));
            if (const auto* m = DIMGNRL::DataMatrixOfLayout(r, r.GridInt3[t]))
                for (int i = 1; i <= r.GridInt1[t]; ++i)
                    for (int j = 1; j <= r.GridInt2[t]; ++j)
                        v.push_back(platform::Format((*m)[i][j], "0.#######"));
        }
        const auto texts = [&v](const char* what, const auto& list) {
            for (const std::string& t : list)
                if (!t.empty()) v.push_back(what + (" " + t));
        };
        texts("size 1", r.Size1Text);
        texts("size 2", r.Size2Text);
        texts("reject H0", r.RejectH0Text);
        texts("accept H0", r.AcceptH0Text);
        texts("level", r.SignEstimate);
        texts("power", r.PowerEstimate);
        texts("accepted", r.PrAcceptEstimate);
        texts("ASN", std::vector<std::string>{r.ASNH0Est, r.ASNH1Est, r.SimValue});
        if (r.WinKind == menuwalk::kTable || r.WinKind == menuwalk::kGraph) {
            const DIMCALC::Series s = DIMCALC::KeepSeries();
            for (int k = 1; k <= s.Y.Rows() && k < static_cast<int>(s.X.size()); ++k)
                for (int c = 1; c <= s.Y.Cols(); ++c)
                    v.push_back(platform::Format(s.X[k], "0.#####") + ": " +
                                platform::Format(s.Y(k, c), "0.##########"));
        }
        return v;
    }

    // The analysis on screen saved, and what it computed.
    struct Saved {
        std::string bytes;
        std::vector<std::string> values;
    };
    Saved SaveComputed(const std::string& name = "saved.dim") {
        Saved saved;
        saved.bytes = SaveBytes(name);
        saved.values = ComputedValues(Decoded(saved.bytes));
        return saved;
    }
    // The saved analysis opened in a program started afresh (nothing left of the analysis that
    // was saved) without a message, saved again as the same record, and computed again there to
    // the same values, without a message.
    void ExpectReopenedAsSaved(int kind, const Saved& saved) {
        Restart();
        ExpectOpenedAsSaved(kind, saved);
    }
    // The same in the session as it stands (whatever its windows computed before).
    void ExpectOpenedAsSaved(int kind, const Saved& saved, const std::string& name = "saved.dim") {
        boxes.Clear();
        OpenFile(name);
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_EQ(FirstDifference(SaveBytes("reopened.dim"), saved.bytes), "");
        Recompute(kind);
        EXPECT_EQ(ComputedValues(Save("computed.dim")), saved.values);
        EXPECT_EQ(Joined(Prompts()), "");
    }

    std::filesystem::path dir_;
    platform::ScopedFileDialogRecorder dialogs;
};
