// Every analysis of the menus saved, then opened in programs started afresh, each file in a
// process of its own, as a user opens a file in a new program: nothing of an earlier window is
// there to lean on. The processes are forked from one that has started the program and computed
// nothing (as ctest runs every test, in a process of its own), so each is a program started
// afresh. There the file must open without a message, save back as the same record byte for byte
// and compute again to the values it holds. Then, in the same program, the first analysis of
// another menu family is computed in a new window (the families take turns), and the file opened
// once more must do the same.
//
// The files are written in a process of their own, each analysis opened in the program restarted
// there (as the summary walk saves them): every item in every window kind it offers, and in a
// Calculation window its one-sided form where its default is another. The walk is cut into parts
// that run side by side.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

constexpr int kFreshParts = 4;

// Runs step in a child process forked from this one and returns what it reported: the failures
// of its expectations, and how the process ended where it did not end by itself (a crash).
std::string InProcessOfItsOwn(const std::function<void()>& step) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return "no process";
    if (child == 0) {
        ::close(ends[0]);
        std::string report;
        {
            ::testing::TestPartResultArray failures;
            const ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            step();
            for (int i = 0; i < failures.size(); ++i)
                report += std::string(failures.GetTestPartResult(i).message()) + "\n";
        }
        for (size_t at = 0; at < report.size();) {
            const ssize_t n = ::write(ends[1], report.data() + at, report.size() - at);
            if (n <= 0) ::_exit(1);
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        report += "the program ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += "the program ended with status " + std::to_string(WEXITSTATUS(status)) + "\n";
    return report;
}

// A saved analysis: the item and window kind it was saved from (one-sided: its one-sided form in
// a Calculation window), its file, and what it computed.
struct SavedFile {
    size_t item = 0;
    int kind = 0;
    bool oneSided = false;
    std::string name;
    std::vector<std::string> values;
};

class FreshPrograms : public AnalysisFileTest, public ::testing::WithParamInterface<int> {
  protected:
    // Writes the files of a part in a process of its own and lists them (from a manifest it
    // writes beside them: per file a line "item kind one-sided name count", then its values).
    std::vector<SavedFile> SaveFilesOfPart(int part) {
        const std::string manifest = Path("manifest");
        const std::string report = InProcessOfItsOwn([&] {
            std::ofstream out(manifest);
            int n = 0;
            for (size_t i = 0; i < Items().size(); ++i) {
                const Item& item = Items()[i];
                if (n++ % (kFreshParts * menuwalk::Stride()) != part) continue;
                const auto save = [&](int kind, bool oneSided) {
                    const std::string name = "file" + std::to_string(i) + "-" +
                                             std::to_string(kind) + (oneSided ? "-1" : "") + ".dim";
                    const Saved saved = SaveComputed(name);
                    out << i << ' ' << kind << ' ' << oneSided << ' ' << name << ' '
                        << saved.values.size() << '\n';
                    for (const std::string& v : saved.values) out << v << '\n';
                };
                for (const int kind : item.kinds) {
                    SCOPED_TRACE(item.path + " [" + KindName(kind) + "], saved");
                    // No result, no file (the summary walk says why).
                    if (Open(item, kind).computed) save(kind, false);
                }
                if (!item.Offers(menuwalk::kCalculation)) continue;
                menuwalk::Options oneSided;
                bool chosen = false;
                oneSided.beforeAccept = [&chosen] {
                    platform::OptionButton& button = panel().optTails[0];
                    chosen = button.Enabled() && !button.Value();
                    if (chosen) button.UserClick();
                };
                SCOPED_TRACE(item.path + " [one-sided], saved");
                if (Open(item, menuwalk::kCalculation, oneSided).computed && chosen &&
                    DIMGLOB.NoOfTails == 1)
                    save(menuwalk::kCalculation, true);
            }
        });
        EXPECT_TRUE(report.empty()) << report;
        std::vector<SavedFile> files;
        std::ifstream in(manifest);
        SavedFile f;
        size_t count = 0;
        while (in >> f.item >> f.kind >> f.oneSided >> f.name >> count) {
            in.ignore(1);
            f.values.assign(count, "");
            for (std::string& v : f.values) std::getline(in, v);
            files.push_back(f);
        }
        return files;
    }

    // The bytes of a saved file as SaveBytes gives them (its window number zeroed).
    std::string BytesOf(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.size() >= 4) bytes[2] = bytes[3] = 0;
        return bytes;
    }

    // The first analysis of every menu family, in every window kind it offers.
    std::vector<std::pair<const Item*, int>> FirstAnalyses() {
        std::vector<std::pair<const Item*, int>> first;
        std::string family;
        for (const Item& item : Items()) {
            if (menuwalk::Family(item) == family) continue;
            family = menuwalk::Family(item);
            for (const int kind : item.kinds) first.emplace_back(&item, kind);
        }
        return first;
    }
};

TEST_P(FreshPrograms, EveryFileComputesItsOwnValuesInAProgramStartedAfresh) {
    const int part = GetParam();
    // The program as started: the windows were listed, nothing was computed.
    Restart();
    const std::vector<SavedFile> files = SaveFilesOfPart(part);
    const std::vector<std::pair<const Item*, int>> before = FirstAnalyses();
    menuwalk::Options inSession;
    inSession.afresh = false;
    size_t next = static_cast<size_t>(part);
    int failed = 0;
    for (const SavedFile& file : files) {
        const Item& item = Items()[file.item];
        while (menuwalk::Family(*before[next % before.size()].first) == menuwalk::Family(item))
            ++next;
        const auto& [prior, priorKind] = before[next++ % before.size()];
        const Saved saved{BytesOf(file.name), file.values};
        const std::string report = InProcessOfItsOwn([&] {
            {
                SCOPED_TRACE("opened in a program started afresh");
                ExpectOpenedAsSaved(file.kind, saved, file.name);
            }
            SCOPED_TRACE("opened again after " + prior->path + " [" + KindName(priorKind) + "]");
            Open(*prior, priorKind, inSession);
            ExpectOpenedAsSaved(file.kind, saved, file.name);
        });
        EXPECT_TRUE(report.empty()) << item.path << " [" << KindName(file.kind)
                                    << (file.oneSided ? ", one-sided" : "") << "]\n"
                                    << report;
        // A fault common to many files is told by the first few.
        if (!report.empty() && ++failed == 40) return;
    }
    EXPECT_GE(files.size(), 800u / (kFreshParts * menuwalk::Stride()));
}

INSTANTIATE_TEST_SUITE_P(Parts, FreshPrograms, ::testing::Range(0, kFreshParts));

}  // namespace
