// Every row of every analysis solved back. An analysis of the menus is opened in a Calculation
// window, its open quantity computed (the power, or the criterion its open row holds), and then
// every other row is solved at that value, as a user clicks its label: it must come back to the
// value it held, to the digits it showed. That happens at the defaults and at two settings where
// the power is 0.8 and 0.5 (a sample size, or the first row that can be, solved for them first),
// and for the group-sequential designs with interim analyses.
//
// A solved row passes when it shows its value again, or another value at which the criterion
// shows the same digits (a two-sided power has a root on either side), or, for a whole count
// searched by its exact power (a step function), the count next to it. A row that cannot be
// solved passes only when the criterion does not depend on it (sampled by the test across the
// row's interval) and the message says so. Anything else is a fault, unless it is listed below
// with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "support/MenuWalk.h"

namespace {

using menuwalk::Item;

using menuwalk::Decimals;
using menuwalk::HasNumber;
// The value `solved` shows the digits of `shown`, or differs in its last digit by at most
// `units` (a criterion computed again at a solved value carries the rounding of both).
bool SameAtShown(const std::string& shown, const std::string& solved, int units = 0) {
    if (!HasNumber(shown) || !HasNumber(solved)) return false;
    const double q = std::pow(10.0, Decimals(shown));
    return std::fabs(std::round(platform::Val(shown) * q) -
                     std::round(platform::Val(solved) * q)) <= units;
}
bool IsWhole(const std::string& t) {
    return HasNumber(t) && t.find('.') == std::string::npos;
}
bool IsProbability(const std::string& label) {
    return label.find("Power") != std::string::npos || label.find("Prob") != std::string::npos;
}

// Rows that do not solve back yet, each with what the walk meets: the item's path, the row's
// label, and whether the walk leaves the row alone (a count that shapes the item's grid).
struct Known {
    const char* path;
    const char* row;
    const char* why;
    bool skip = false;
};
// clang-format off
const std::vector<Known> kKnown = {
    {"Non-Parametric Tests > Wilcoxon-Mann-Whitney test > Ordered categories",
     "Number of Categories", "a count that shapes the grid of the control group's proportions",
     true},
};
// clang-format on

const Known* KnownFault(const Item& item, const std::string& row) {
    for (const Known& k : kKnown)
        if (item.path == k.path && row == k.row) return &k;
    return nullptr;
}

class RoundTrip : public MenuWalk {
  protected:
    std::set<const Known*> knownFailed_;  // the known rows that did not solve back
    std::set<std::string> flat_;          // the rows the criterion does not depend on, by design
    // While alive, grids that open again are confirmed as they stand (typed from the item's fills
    // when they no longer hold a complete table), and the shift-model dialog with its choice.
    class Answering {
      public:
        explicit Answering(int testNo) {
            previous_ = platform::SetModalRunner([testNo](platform::Form& f) {
                if (f.Name() == "frmShiftModel") static_cast<frmShiftModel&>(f).cmdOK.UserClick();
                if (f.Name() != "frmGridTable") return;
                // Asked of the form itself: a closed grid is not loaded again by asking.
                platform::ScopedMsgBoxRecorder quiet;
                static_cast<frmGridTable&>(f).cmdOK.UserClick();
                for (const auto& cells : menuwalk::GridsOf(testNo)) {
                    if (!f.Loaded()) return;
                    Fill(cells)(f);
                }
                if (f.Loaded()) static_cast<frmGridTable&>(f).cmdCancel.UserClick();
            });
        }
        ~Answering() { platform::SetModalRunner(previous_); }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

      private:
        platform::ModalRunner previous_;
    };

    // The criterion of the open row at `open` as the row values stand, or "" when refused.
    std::string Criterion(int open) {
        boxes.Clear();
        const std::string v = ComputeText(open);
        return Prompts().empty() ? v : "";
    }

    // Sets the criterion to `target` by solving a sample size (or the first row from the bottom
    // that can be solved); the setting's description, or "" when no row reaches it.
    std::string Setting(int open, const std::string& target) {
        const int r = RowSolvedFor(open, target);
        return r < 0 ? "" : Label(r) + " " + Shown(r) + " for " + Label(open) + " " + target;
    }

    // The criterion's values with row r at points across [lo, hi] and around its value; true when
    // they change by less than 1e-4 (at least 5 of them computed).
    bool Flat(int r, int open, double value, const std::string& p) {
        const int id = DIMGLOB.ParId[r];
        const double lo = std::max(DIMGLOB.ParMin[id], -1e4),
                     hi = std::min(DIMGLOB.ParMax[id], 1e4);
        std::vector<double> xs = {value * 0.5, value * 0.9, value * 1.1, value * 2};
        for (int k = 0; k <= 16; ++k) {
            xs.push_back(lo + (hi - lo) * k / 16);
            if (lo > 0) xs.push_back(lo * std::pow(hi / lo, k / 16.0));
        }
        double smallest = 2, largest = -2;
        int n = 0;
        for (const double x : xs) {
            if (!(x >= lo && x <= hi)) continue;
            TypeInto(r, platform::Format(x, "0.########"));
            const std::string v = Criterion(open);
            if (!HasNumber(v)) continue;
            smallest = std::min(smallest, platform::Val(v));
            largest = std::max(largest, platform::Val(v));
            ++n;
        }
        TypeInto(open, p);
        window().cmdParLabel[r].UserClick();  // the row open again, as it was
        return n >= 5 && largest - smallest < 1e-4;
    }

    // The criterion is below p on both sides of the row's value (1% away): the value is where it
    // peaks, a double root that a search brackets only by chance. The row is left as it was.
    bool Tangent(int r, int open, const std::string& value, const std::string& p) {
        const double v = platform::Val(value);
        bool below = v != 0;
        for (const double f : {0.99, 1.01}) {
            if (!below) break;
            TypeInto(r, platform::Format(v * f, "0.########"));
            const std::string c = Criterion(open);
            below = HasNumber(c) && platform::Val(c) < platform::Val(p);
        }
        TypeInto(r, value);
        TypeInto(open, p);
        window().cmdParLabel[r].UserClick();
        return below;
    }

    // Solves every row but the open one back at the criterion the rows give now.
    void SolveEveryRow(const Item& item, const std::string& setting) {
        const int open = DIMGLOB.CalcParPos;
        const std::string p = Criterion(open);
        SCOPED_TRACE(setting + ", " + Label(open) + " " + p);
        ASSERT_TRUE(HasNumber(p)) << "the criterion is not computed: " << Joined(Prompts());
        // A power at its bound of 0.99999 is reached on a whole range of every row.
        if (IsProbability(Label(open)) && platform::Val(p) >= 0.99999) return;
        // So is a probability of coverage and width at the confidence level it cannot exceed
        // (a width that never binds): every wider interval, larger group or smaller SD gives it.
        if (Label(open).find("Coverage") != std::string::npos &&
            platform::Val(p) >= platform::Val(Shown(0)))
            return;
        std::vector<std::string> texts;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) texts.push_back(Shown(r));
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            if (r == open || DIMGNRL::IsTableParId(DIMGLOB.ParId[r])) continue;
            const Known* known = KnownFault(item, Label(r));
            if (known && known->skip) continue;
            boxes.Clear();
            const std::string solved = ComputeText(r);
            const std::vector<std::string> messages = Prompts();
            std::string fault;
            if (SameAtShown(texts[r], solved)) {
            } else if (messages == std::vector<std::string>{Label(r) + " Can't Be Calculated."}) {
                // The analysis does not solve this row (a count that shapes its grid): it says so.
            } else if (Tangent(r, open, texts[r], p)) {
                // The row's value is where the criterion peaks: no other value reaches it.
            } else if (HasNumber(solved)) {
                const std::string again = Criterion(open);
                const bool nextCount =
                    IsWhole(texts[r]) && IsWhole(solved) &&
                    std::fabs(platform::Val(solved) - platform::Val(texts[r])) == 1;
                if (!SameAtShown(p, again, 3) && !nextCount)
                    fault = "solved " + solved + ", where " + Label(open) + " is " + again;
            } else if (!Flat(r, open, platform::Val(texts[r]), p)) {
                fault = "not solved, though " + Label(open) + " depends on it: " + Joined(messages);
            } else if (messages !=
                       std::vector<std::string>{Label(r) + " Can't Be Calculated Because " +
                                                (r == 1 ? std::string("the Result") : Label(1)) +
                                                " Does Not Depend on It."}) {
                fault = "flat, but the message says " + Joined(messages);
            } else {
                flat_.insert(item.path + ": " + Label(r));
            }
            if (known) {
                // A known row may pass at one setting and fail at another.
                if (!fault.empty()) knownFailed_.insert(known);
            } else {
                EXPECT_TRUE(fault.empty()) << Label(r) << " " << texts[r] << ": " << fault;
            }
            TypeInto(r, texts[r]);
            TypeInto(open, p);
            ASSERT_TRUE(SameAtShown(p, Criterion(open))) << "the rows no longer give " << p;
        }
    }

    void Check(const Item& item, const menuwalk::Options& options = {}, std::string how = "") {
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation, options);
        ASSERT_TRUE(out.computed) << Joined(out.messages);
        Answering answering(DIMGLOB.TestNo);
        const int open = DIMGLOB.CalcParPos;
        const std::vector<std::string> defaults = [] {
            std::vector<std::string> t;
            for (int r = 0; r <= DIMGLOB.LastParPos; ++r) t.push_back(Shown(r));
            return t;
        }();
        SolveEveryRow(item, how + "defaults");
        if (!IsProbability(Label(open))) return;
        for (const char* target : {"0.8", "0.5"}) {
            for (int r = 0; r <= DIMGLOB.LastParPos; ++r) TypeInto(r, defaults[r]);
            window().cmdParLabel[open].UserClick();
            const std::string setting = Setting(open, target);
            if (setting.empty()) continue;  // no row reaches it: the defaults stand for the item
            Criterion(open);
            SolveEveryRow(item, how + setting);
        }
    }
};

TEST_F(RoundTrip, EveryRowOfEveryAnalysisSolvesBack) {
    int n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        Check(item);
    }
    if (menuwalk::Stride() != 1) return;
    for (const Known& k : kKnown)
        EXPECT_TRUE(k.skip || knownFailed_.count(&k))
            << "mended: remove it from the known rows: " << k.path << ", " << k.row;
    // The rows that cannot be solved because the criterion does not depend on them (at one of the
    // settings at least), for the record.
    std::printf("Rows the result does not depend on (%zu):\n", flat_.size());
    for (const std::string& row : flat_) std::printf("  %s\n", row.c_str());
}

// Group-sequential designs with interim analyses.
TEST_F(RoundTrip, GroupSequentialDesignsWithInterimAnalyses) {
    for (const Item& item : Items()) {
        if (item.path.rfind("Group Sequential Tests", 0) != 0 ||
            item.path.find("Design") == std::string::npos)
            continue;
        SCOPED_TRACE(item.path);
        menuwalk::Options two;
        two.beforeAccept = [] { panel().optInterim[2].UserClick(); };
        Check(item, two, "2 interim analyses, ");
    }
}

}  // namespace
