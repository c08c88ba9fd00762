// Every analysis of the menus saved in a program started afresh (as the summary walk saves it:
// every item in every window kind it offers, and in a Calculation window its one-sided form where
// its default is another), then opened in one long session in which analyses of other families were
// computed before it: the first analysis of every menu family, every Point Estimate problem and
// every equivalence analysis, each in every window kind it is offered in. Each file must open
// without a message, save back as the same record byte for byte and compute again to the values it
// holds, whatever the windows before it left in the working copy and on the panels.
//
// Each file is opened once, right after one of those analyses (they take turns, each before two
// or three files), and after every file and analysis before it in its part of the session; the
// files of an item follow each other. The walk is cut into parts, each a session of its own, so
// that the parts run side by side.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"

namespace {

using menuwalk::Family;
using menuwalk::Item;
using menuwalk::KindName;

constexpr int kParts = 3;

bool IsPointEstimate(const Item& item) {
    return !item.IsTest() && item.procedure == 1;
}
bool IsEquivalence(const Item& item) {
    return item.path.rfind("Equivalence/Non-inferiority", 0) == 0;
}

struct Analysis {
    const Item* item;
    int kind;
};

class LongSession : public AnalysisFileTest, public ::testing::WithParamInterface<int> {
  protected:
    // The analyses computed before the files: the first item of every family, every Point
    // Estimate problem and every equivalence analysis, in every window kind each offers.
    std::vector<Analysis> Before() {
        std::vector<Analysis> before;
        std::string family;
        for (const Item& item : Items()) {
            const bool first = Family(item) != family;
            family = Family(item);
            if (first || IsPointEstimate(item) || IsEquivalence(item))
                for (const int kind : item.kinds) before.push_back({&item, kind});
        }
        return before;
    }
};

TEST_P(LongSession, EveryFileComesBackAfterAnalysesOfOtherFamilies) {
    const int part = GetParam();
    struct File {
        Analysis analysis;
        std::string setting;
        std::string name;
        Saved saved;
    };
    // The files of every kind of an item follow each other, so that a file is also opened after
    // the other windows of its own analysis.
    std::vector<File> files;
    const auto save = [&](const Item& item, int kind, const std::string& setting) {
        const std::string name = "file" + std::to_string(files.size()) + ".dim";
        files.push_back({{&item, kind}, setting, name, SaveComputed(name)});
    };
    int n = 0;
    for (const Item& item : Items()) {
        if (n++ % (kParts * menuwalk::Stride()) != part) continue;
        for (const int kind : item.kinds) {
            SCOPED_TRACE(item.path + " [" + KindName(kind) + "], saved");
            // No result, no file (the summary walk says why).
            if (Open(item, kind).computed) save(item, kind, "");
        }
        // Most analyses are two-sided by default: their one-sided form in a Calculation window.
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
            save(item, menuwalk::kCalculation, ", one-sided");
    }

    const std::vector<Analysis> before = Before();
    menuwalk::Options inSession;
    inSession.afresh = false;
    Restart();
    size_t next = part;
    for (const File& file : files) {
        const Item& item = *file.analysis.item;
        // The next analysis in turn that is of another family.
        while (Family(*before[next % before.size()].item) == Family(item)) ++next;
        const Analysis& prior = before[next++ % before.size()];
        SCOPED_TRACE(item.path + " [" + KindName(file.analysis.kind) + file.setting +
                     "], opened after " + prior.item->path + " [" + KindName(prior.kind) + "]");
        Open(*prior.item, prior.kind, inSession);
        ExpectOpenedAsSaved(file.analysis.kind, file.saved, file.name);
        if (HasFailure()) return;
    }
    EXPECT_GE(files.size(), 800u / (kParts * menuwalk::Stride()));
}

INSTANTIATE_TEST_SUITE_P(Parts, LongSession, ::testing::Range(0, kParts));

}  // namespace
