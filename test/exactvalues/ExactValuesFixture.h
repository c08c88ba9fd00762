// Shown results against exact values, through the program as a user reaches them: the analysis
// opened from its menu item in a new Calculation window, the options set, the rows typed, the open
// row's label clicked. Every shown value must be the exact value (R, with the call beside it)
// rounded to the digits the row shows: within half a unit of its last decimal.

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/MenuWalk.h"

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
    static const menuwalk::Item& ItemAt(const std::string& path) {
        for (const menuwalk::Item& item : Items())
            if (item.path == path) return item;
        ADD_FAILURE() << "no menu item " << path;
        return Items().front();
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

}  // namespace exactvalues
