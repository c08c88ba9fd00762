// Shown results against exact values, through the program as a user reaches them: the analysis
// opened from its menu item in a new Calculation window, the options set, the rows typed, the open
// row's label clicked. Every shown value must be the exact value (R, with the call beside it)
// rounded to the digits the row shows: within half a unit of its last decimal.

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace exactvalues {

// The text shows the exact value rounded to its decimals.
inline ::testing::AssertionResult ShowsRounded(std::string text, double exact) {
    std::erase(text, ' ');
    if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos)
        return ::testing::AssertionFailure() << "shows \"" << text << "\"";
    const auto dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    const double half = 0.5 * std::pow(10.0, -decimals);
    const double shown = platform::Val(text);
    if (std::fabs(shown - exact) <= half * (1 + 1e-9)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << text << ", exact " << exact;
}

struct Case {
    const char* path;
    int tails;                                      // 1 one-sided, 2 two-sided
    std::vector<std::pair<int, std::string>> rows;  // typed: row, text
    int open;                                       // the row solved
    double exact;
    const char* reference;
};

class ExactValues : public MenuWalk {
  protected:
    // The item opened in a new Table window as a user opens it, without a message (the options
    // panel's choices made by options.beforeAccept), its Table panel left open for the test to
    // fill; nullptr where no Table panel shows.
    frmShowPar* OpenTablePanel(const std::string& path, menuwalk::Options options = {}) {
        options.confirmPanels = false;
        const menuwalk::Outcome out = Open(ItemAt(path), menuwalk::kTable, options);
        EXPECT_TRUE(out.messages.empty()) << Joined(out.messages);
        frmShowPar* p = frmShowPar::IfLoaded();
        return p && p->Visible() ? p : nullptr;
    }

    // Each case in a new Calculation window: its sidedness chosen, its rows typed, its open row
    // solved by a click on its label.
    void ExpectShownExact(std::span<const Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
            menuwalk::Options options;
            options.beforeAccept = [&c] { panel().optTails[c.tails - 1].UserClick(); };
            const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
            ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
            for (const auto& [row, text] : c.rows) TypeInto(row, text);
            EXPECT_TRUE(ShowsRounded(ComputeText(c.open), c.exact));
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
};

using Grid = std::vector<std::vector<std::string>>;

struct ChosenCase {
    // Panel choices, blank-separated: "oneSample", "check<i>" (ticks box i), "group<k>=<i>" (option
    // i of group k), "left" (rejects in the left tail); made with the sidedness two-sided, which
    // every choice is offered with, before the case's own sidedness is chosen.
    const char* choices;
    std::vector<Grid> grids;  // filled in the order they open
    int gridRow;              // a row double-clicked to fill rows from the grids, or -1
    bool derived;             // the open row is read as the grids left it, not solved
    Case c;
};

// A case that also makes choices on the options panel, fills the grids that open, and may read a
// row the grids fill instead of one it solves.
class ChosenValues : public ExactValues {
  protected:
    static void Choose(const std::string& choices, int tails) {
        std::vector<std::string> words;
        for (size_t at = 0; at < choices.size();) {
            const size_t end = std::min(choices.find(' ', at), choices.size());
            if (end > at) words.push_back(choices.substr(at, end - at));
            at = end + 1;
        }
        for (const std::string& w : words)
            if (w == "oneSample") panel().optSamples[0].UserClick();
        panel().optTails[1].UserClick();
        for (const std::string& w : words) {
            if (w.starts_with("check")) panel().chkCheck[std::stoi(w.substr(5))].UserClick();
            if (w.starts_with("group"))
                panel().optIntPar(w[5] - '0')[std::stoi(w.substr(7))].UserClick();
        }
        panel().optTails[tails - 1].UserClick();
        const bool left = choices.find("left") != std::string::npos;
        if ((panel().chkLeftTail.Value() == platform::vbChecked) != left)
            panel().chkLeftTail.UserClick();
    }

    void ExpectShownAsChosen(std::span<const ChosenCase> cases) {
        for (const ChosenCase& k : cases) {
            const Case& c = k.c;
            SCOPED_TRACE(std::string(c.path) + " [" + k.choices + "]: R " + c.reference);
            menuwalk::Options options;
            options.beforeAccept = [&k] { Choose(k.choices, k.c.tails); };
            // (An equivalence design may have no answer for the rows it opens with: not asked.)
            Open(ItemAt(c.path), menuwalk::kCalculation, options);
            boxes.Clear();
            for (const auto& [row, text] : c.rows) TypeInto(row, text);
            size_t next = 0;
            const platform::ModalRunner previous =
                platform::SetModalRunner([&](platform::Form& form) {
                    ASSERT_EQ(form.Name(), "frmGridTable");
                    ASSERT_LT(next, k.grids.size());
                    Fill(k.grids[next++])(form);
                });
            if (k.gridRow >= 0) window().txtParValue[k.gridRow].UserDblClick();
            EXPECT_TRUE(ShowsRounded(k.derived ? Shown(c.open) : ComputeText(c.open), c.exact));
            platform::SetModalRunner(previous);
            EXPECT_EQ(next, k.grids.size());
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
};

}  // namespace exactvalues
