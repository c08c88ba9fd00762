// Every test item's summary statement names as its alternative hypothesis the effect the power is
// computed at, and leaves the other rows the power rests on (a baseline proportion, the median
// of group 1, the sum of the discordant proportions) to the assumptions, in a Calculation window
// and in a Table.
//
// Which rows are effects is told by the test itself: an effect row has a value, its null value,
// at which the power is the level, whatever the sizes; another row (a baseline) moves the power
// but never to the level inside its range. So each row the statement may name (its label says
// "H1:") is solved for a power equal to the level in the item's Calculation window, and where a
// value is found inside the row's range, the sizes are doubled: the power must stay at the level.
// Items where no row passes (the exact tests, whose power at the null value is their size, not
// the level; the intervals, whose row 0 is a confidence level) are not judged here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "output/DIMPRINTCOPY_Wording.h"
#include "platform/MsgBox.h"
#include "support/MenuWalk.h"
#include "ui/frmCalc.h"

namespace {

using menuwalk::Item;

// The size rows (of one sample, of two samples and their second sizes).
bool IsSizeRow(int id) {
    static constexpr int kSizes[] = {14,  85,  99,  163, 170, 223, 224, 244, 246, 248, 270, 289,
                                     320, 326, 327, 328, 4,   39,  42,  164, 165, 171, 322};
    return std::find(std::begin(kSizes), std::end(kSizes), id) != std::end(kSizes);
}

std::string RowCaption(int row) {
    return DIMGLOB.ParLabel[DIMGLOB.ParId[row]];
}

// A caption as the statement words it, its letters and digits only, in lower case.
std::string Key(const std::string& text) {
    std::string words = DIMPRINTCOPY::RunningEnglish(DIMPRINTCOPY::NormaliseWording(text));
    std::string key;
    for (const char c : words)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

class AlternativeRows : public MenuWalk {
  protected:
    // The rows whose label says "H1:".
    static std::vector<int> AlternativeCandidates() {
        std::vector<int> rows;
        for (int i = 2; i <= DIMGLOB.LastParPos; ++i)
            if (RowCaption(i).find("H1:") != std::string::npos) rows.push_back(i);
        return rows;
    }

    // Whether `row` of the item is an effect (above), in a Calculation window opened afresh.
    bool IsEffect(const Item& item, int row) {
        Open(item, menuwalk::kCalculation);
        platform::ScopedMsgBoxRecorder answers;
        frmCalc* w = frmCalc::Current();
        const std::string level = w->txtParValue[0].Text();
        const double alpha = platform::Val(level);
        TypeInto(1, level);
        const std::string shown = ComputeText(row);
        if (shown == "-" || shown.empty()) return false;
        const double v = platform::Val(shown);
        const int id = DIMGLOB.ParId[row];
        const double lo = DIMGLOB.ParMin[id], hi = DIMGLOB.ParMax[id];
        const auto near = [](double a, double b) {
            return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(b));
        };
        // A power that falls to the level only where the row ends (no events at a hazard rate of
        // 0) is no null value.
        if (near(v, lo) || near(v, hi) || (lo >= 0 && v < 1e-3)) return false;
        bool doubled = false;
        for (int i = 2; i <= DIMGLOB.LastParPos; ++i) {
            if (i == row || !IsSizeRow(DIMGLOB.ParId[i])) continue;
            const double n = platform::Val(w->txtParValue[i].Text());
            TypeInto(i, platform::Trim(platform::Str(2 * n)));
            doubled = true;
        }
        if (!doubled) return false;
        return std::fabs(Compute(1) - alpha) <= 2e-3;
    }

    // The rows the statement names in its alternative hypothesis (none where it names none, or
    // only "H1", as a Table whose axis the alternative is).
    static std::vector<int> NamedAlternative(const std::string& statement) {
        const std::string mark = "against the alternative hypothesis ";
        const size_t at = statement.find(mark);
        if (at == std::string::npos) return {};
        std::string phrase = statement.substr(at + mark.size());
        phrase = phrase.substr(0, phrase.find(". "));
        phrase = phrase.substr(0, phrase.find(" ("));
        // "H1: a = 1, b = 2, and c = 3": the captions before each " = ".
        std::vector<std::string> captions;
        for (size_t from = 0;;) {
            const size_t eq = phrase.find(" = ", from);
            if (eq == std::string::npos) break;
            std::string caption = phrase.substr(from, eq - from);
            for (const std::string lead : {"H1: ", "and "})
                if (caption.starts_with(lead)) caption = caption.substr(lead.size());
            captions.push_back(Key(caption));
            const size_t next = phrase.find_first_of(",", eq);
            const size_t andAt = phrase.find(" and ", eq);
            const size_t end = std::min(next, andAt);
            if (end == std::string::npos) break;
            from = phrase.find_first_not_of(", ", end == andAt ? end + 5 : end + 1);
            if (from == std::string::npos) break;
        }
        std::vector<int> named;
        for (const int row : AlternativeCandidates()) {
            std::string caption = RowCaption(row);
            caption = caption.substr(caption.find("H1:") + 3);
            if (const size_t h0 = caption.find("H0:"); h0 != std::string::npos)
                caption = caption.substr(0, h0);
            if (std::find(captions.begin(), captions.end(), Key(caption)) != captions.end())
                named.push_back(row);
        }
        return named;
    }
};

TEST_F(AlternativeRows, TheAlternativeNamesTheEffectAndNotTheRowsItRestsOn) {
    int judged = 0, statements = 0, named = 0, faults = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.IsTest() || !item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0)
            continue;
        const menuwalk::Outcome opened = Open(item, menuwalk::kCalculation);
        if (!opened.computed || DIMGLOB.IsGroupSeq) continue;
        std::set<int> effects, others;
        for (const int row : AlternativeCandidates())
            (IsEffect(item, row) ? effects : others).insert(row);
        if (effects.empty()) continue;
        ++judged;
        for (const int kind : {menuwalk::kCalculation, menuwalk::kTable}) {
            if (!item.Offers(kind)) continue;
            SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "]");
            if (!Open(item, kind).computed) continue;
            std::string statement;
            DIMPRINTCOPY::ComposeSummary(statement);
            ++statements;
            for (const int row : NamedAlternative(statement)) {
                ++named;
                if (effects.count(row) != 0) continue;
                ++faults;
                ADD_FAILURE() << "names " << RowCaption(row)
                              << " as the alternative: " << statement;
            }
        }
    }
    std::printf("judged %d items, %d statements, %d rows named, %d of them no effect\n", judged,
                statements, named, faults);
    EXPECT_GT(judged * menuwalk::Stride(), 35);
    EXPECT_GT(named * menuwalk::Stride(), 50);
}

}  // namespace
