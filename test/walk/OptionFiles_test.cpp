// Every analysis of the menus saved with each choice of its options panel that the walks at the
// defaults leave alone: each check box the panel shows ticked, and each number of samples it
// offers besides the one it opens with, in every window kind the item offers. Whatever the
// window shows after the panel's OK (a result, or rows that could not be computed), File > Save
// Analysis, where it is offered, either writes a file that opens again in a program started afresh
// without a message and saves back as the same record, byte for byte, or says before writing that
// the window cannot be stored, and writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/frmShowSmp.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

class OptionFiles : public AnalysisFileTest {
  protected:
    // A choice of the panel: which control, and its name for a failure message.
    struct Choice {
        std::string name;
        std::function<void()> click;
    };
    // The choices the panel offers as the item opens, besides the ones it opens with.
    static std::vector<Choice> Choices() {
        frmShowSmp& p = panel();
        std::vector<Choice> choices;
        for (int k = 0; k < 5; ++k)
            if (p.chkCheck.Exists(k) && p.chkCheck[k].Visible() && p.chkCheck[k].Enabled() &&
                p.chkCheck[k].Value() == 0)
                choices.push_back({"check box \"" + p.chkCheck[k].Caption() + "\" ticked",
                                   [k] { panel().chkCheck[k].UserClick(); }});
        for (int j = 0; j < 3; ++j)
            if (p.optSamples[j].Visible() && p.optSamples[j].Enabled() && !p.optSamples[j].Value())
                choices.push_back({"\"" + p.optSamples[j].Caption() + "\" chosen",
                                   [j] { panel().optSamples[j].UserClick(); }});
        return choices;
    }
};

TEST_F(OptionFiles, EveryWindowSavedWithAnotherChoiceOpensAgainAsSaved) {
    int files = 0, failed = 0;  // files written; failures told so far
    for (size_t i = 0; i < Items().size(); i += static_cast<size_t>(menuwalk::Stride())) {
        const Item& item = Items()[i];
        for (const int kind : item.kinds) {
            // The choices, as the panel of the item offers them in a window of the kind.
            std::vector<std::string> names;
            {
                menuwalk::Options look;
                look.confirmPanels = false;
                look.beforeAccept = [&names] {
                    for (const Choice& c : Choices()) names.push_back(c.name);
                };
                Open(item, kind, look);
            }
            for (size_t c = 0; c < names.size(); ++c) {
                SCOPED_TRACE(item.path + " [" + KindName(kind) + "], " + names[c]);
                menuwalk::Options chosen;
                chosen.beforeAccept = [c] {
                    const std::vector<Choice> choices = Choices();
                    if (c < choices.size()) choices[c].click();
                };
                Open(item, kind, chosen);
                // No window, or one whose analysis File > Save Analysis does not offer to save.
                if (DIMGLOB.CurWin < 1 || !main().mnuFile[7].Enabled()) continue;
                const std::string name = "option" + std::to_string(files) + ".dim";
                boxes.Clear();
                const std::string saved = SaveBytes(name);
                const std::vector<std::string> said = Prompts();
                if (!said.empty()) {
                    // Refused before writing, and nothing written: a window without rows (a grid
                    // the choice asks for cancelled, a choice the panel refused).
                    EXPECT_EQ(said.size(), 1u) << Joined(said);
                    EXPECT_FALSE(std::filesystem::exists(Path(name)));
                    EXPECT_TRUE(said[0].ends_with("The Window Holds No Analysis to Save."))
                        << said[0];
                    continue;
                }
                ++files;
                Restart();
                boxes.Clear();
                OpenFile(name);
                EXPECT_EQ(Joined(Prompts()), "");
                EXPECT_EQ(FirstDifference(SaveBytes("reopened.dim"), saved), "");
                // A fault common to many windows is told by the first few.
                const int parts = ::testing::UnitTest::GetInstance()
                                      ->current_test_info()
                                      ->result()
                                      ->total_part_count();
                if (parts > failed && (failed = parts) >= 40) return;
            }
        }
    }
    EXPECT_GE(files, 800 / menuwalk::Stride());
}

}  // namespace
