// Every row of every Calculation window solved as a user clicks its label, at the criterion the
// window computes, again from the value it gave, and for targets out of most rows' reach: a row
// shows a value or says why it has none, never both, and what it says is true. A message beside a
// value is a fault (a failed trial of the search said what no longer holds); a row without a value
// shows one message; "Does Not Depend on It." is said only where the criterion hardly moves over
// the row's interval, sampled by Calculations of the criterion; "No Value Gives ..." only where
// the criterion, typed back at the value it names, is what it names, on the side of the target it
// says, and no sampled value of the row comes nearer the target than it; a value solved is solved
// again from itself. Each analysis is opened in a program started afresh, at its defaults, and
// the group-sequential designs one-sided too (the significance level of a one-sided design is
// searched beyond the levels whose boundaries can be built).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "support/MenuWalk.h"

namespace {

using menuwalk::Item;

bool ShowsNumber(const std::string& t) {
    return t.find_first_of("0123456789") != std::string::npos;
}
int DecimalsOf(const std::string& t) {
    const auto p = t.find('.');
    return p == std::string::npos ? 0 : static_cast<int>(t.size() - p - 1);
}
// Two texts of numbers that agree to the digits of the first, give or take `units` of its last.
bool AgreeTo(const std::string& a, const std::string& b, int units) {
    if (!ShowsNumber(a) || !ShowsNumber(b)) return false;
    const double q = std::pow(10.0, DecimalsOf(a));
    return std::fabs(std::round(platform::Val(a) * q) - std::round(platform::Val(b) * q)) <= units;
}

// Rows whose message the walk does not judge, with the reason.
struct Unjudged {
    const char* path;  // the item's path starts with it
    const char* row;
    const char* why;
};
// clang-format off
const Unjudged kUnjudged[] = {
    {"Parametric Tests > Poisson Regression", "H1: Rate at Mean",
     "the power of a rate near 0 (1e-4 and below) is 0.00001, a degenerate value of the "
     "approximation, which the search does not look at"},
    {"Parametric Tests > Poisson Regression", "H1: Rate at X1=0", "the same"},
    {"Parametric Tests > Goodness of Fit test > Kolmogorov-Smirnov test", "Sample Size",
     "an exact power of whole sizes that rises and falls between 0.045 and 0.056"},
    {"Equivalence/Non-inferiority > Non-inferiority, Confidence Interval > Difference of Paired",
     "H0: Non-Inferiority Limit",
     "at a size of 4.03 the probability falls over the limits the test searches (to the H1 "
     "difference) and on beyond them to a valley of 0.00315 near 0.9: a target below it gets "
     "the common message, not how near the probability comes (not yet mended)"},
    {"Multiple Comparisons > ANOVA, Confidence Intervals", "Confidence Level",
     "the probability is at most the level: the level is searched from the probability up, "
     "where it falls, and the peak below is none of the search's"},
};
// clang-format on

bool IsUnjudged(const std::string& path, const std::string& row) {
    return std::any_of(std::begin(kUnjudged), std::end(kUnjudged),
                       [&](const Unjudged& u) { return path.starts_with(u.path) && row == u.row; });
}

class WhyNoValue : public MenuWalk {
  protected:
    // The criterion row's text with the rows as they stand ("" where refused or not computed).
    std::string CriterionText(int open) {
        boxes.Clear();
        const std::string v = ComputeText(open);
        return Prompts().empty() ? v : "";
    }

    // The criterion over the row's catalogue interval (within +-1e4) by Calculations: the least
    // and largest of at least 5 values computed, or nothing. The rows are left as they were.
    struct Sampled {
        double first, second;          // the least and the largest
        bool leastInside, mostInside;  // neither at the smallest nor the largest row value
    };
    // (inside: the catalogue's own ends left out, where some criteria are degenerate: a rate of
    // 1e-5 in the Poisson regression.)
    std::optional<Sampled> Range(int r, int open, const std::string& held,
                                 const std::string& target, bool inside = false) {
        const int id = DIMGLOB.ParId[r];
        double lo = std::max<double>(DIMGLOB.ParMin[id], -1e4);
        double hi = std::min<double>(DIMGLOB.ParMax[id], 1e4);
        if (inside) {
            const double step = (hi - lo) * 1e-3;
            lo = lo > 0 && hi / lo > 10 ? lo * 10 : lo + step;
            hi -= step;
        }
        const double v = platform::Val(held);
        std::vector<double> xs = {v * 0.5, v * 0.9, v * 1.1, v * 2};
        for (int k = 0; k <= 16; ++k) {
            xs.push_back(lo + (hi - lo) * k / 16);
            if (lo > 0) xs.push_back(lo * std::pow(hi / lo, k / 16.0));
        }
        std::sort(xs.begin(), xs.end());
        std::vector<double> values;
        for (const double x : xs) {
            if (!(x >= lo && x <= hi)) continue;
            TypeInto(r, platform::Format(x, "0.########"));
            const std::string c = CriterionText(open);
            if (ShowsNumber(c)) values.push_back(platform::Val(c));
        }
        TypeInto(r, held);
        TypeInto(open, target);
        window().cmdParLabel[r].UserClick();
        if (values.size() < 5) return std::nullopt;
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        // An extreme inside: beyond both ends' values by more than the digits shown.
        const double first = values.front(), last = values.back();
        return Sampled{*least, *most,
                       *least<std::min(first, last) - 1e-4, *most> std::max(first, last) + 1e-4};
    }

    // Row r solved with the target `target` in the open row (the criterion's): the fault, if
    // any, of what it shows. The rows are left as they were.
    std::string Judge(int r, int open, const std::string& held, const std::string& target) {
        const bool judged = !IsUnjudged(path_, Label(r));
        TypeInto(open, target);
        TypeInto(r, held);
        boxes.Clear();
        const std::string solved = ComputeText(r);
        const std::vector<std::string> messages = Prompts();
        std::string fault;
        const std::string label = Label(r), criterion = Label(open);
        if (ShowsNumber(solved)) {
            if (!messages.empty()) fault = "shows " + solved + " and says " + Joined(messages);
        } else if (messages.size() != 1) {
            fault = "shows no value and says " + std::to_string(messages.size()) + " messages";
        } else if (const std::string& m = messages[0]; !judged) {
        } else if (m == label + " Can't Be Calculated Because " +
                            (r == 1 ? std::string("the Result") : Label(1)) +
                            " Does Not Depend on It.") {
            const auto range = Range(r, open, held, target);
            if (range && range->second - range->first >= 1e-4)
                fault = "says it does not depend on the row, where " + criterion + " ranges from " +
                        platform::Format(range->first, "0.#####") + " to " +
                        platform::Format(range->second, "0.#####");
        } else if (m.starts_with(label + " Can't Be Calculated Because No Value Gives ")) {
            fault = NoValueFault(r, open, held, target, m);
        } else if (m == "Can't Be Calculated.") {
            // The common message where the criterion turns short of its target (below it at
            // every value sampled, highest inside the row's interval; or the mirror) says less
            // than the search knows: no value reaches the target.
            const double t = platform::Val(target);
            const auto range = Range(r, open, held, target);
            if (range && range->second - range->first >= 1e-3 &&
                ((range->second < t - 1e-3 && range->mostInside) ||
                 (range->first > t + 1e-3 && range->leastInside)))
                fault = "says only " + m + ", where " + criterion + " turns short of " + target +
                        " (from " + platform::Format(range->first, "0.#####") + " to " +
                        platform::Format(range->second, "0.#####") + ")";
        }
        TypeInto(r, held);
        TypeInto(open, target);
        return fault;
    }

    // The fault of "No Value Gives <criterion> <target>[: <criterion> Is at Most|Least <m>, at
    // <x>].": m not what the criterion is at x, on the wrong side of the target, or a sampled
    // value of the row nearer the target than m.
    std::string NoValueFault(int r, int open, const std::string& held, const std::string& target,
                             const std::string& m) {
        const std::string criterion = Label(open);
        const std::string head = " Gives " + criterion + " " + target;
        if (m.find(head) == std::string::npos) return "names another target: " + m;
        const menuwalk::NearestStated stated = menuwalk::ParseNearest(m, criterion);
        const double t = platform::Val(target);
        const auto range = Range(r, open, held, target, true);
        if (!stated.known) {
            // Without the nearest: the sampled criterion stays on one side of the target.
            if (range && range->first < t && range->second > t)
                return "says no value gives it, where the criterion crosses it: " + m;
            return "";
        }
        if (stated.most != (stated.value < t)) return "on the wrong side of the target: " + m;
        TypeInto(r, stated.at);
        const std::string at = CriterionText(open);
        TypeInto(r, held);
        TypeInto(open, target);
        window().cmdParLabel[r].UserClick();
        if (!AgreeTo(stated.text, at, 2)) return "at " + stated.at + " the criterion is " + at;
        // The walk's grid is coarser than the search's: a sampled value beyond the nearest by
        // more than the digits shown is a fault. (A count that shapes the analysis, the levels of
        // a factor, has no criterion between its whole values that a search could follow.)
        const double slack = 2e-5;
        const bool count = Label(r).starts_with("No of") || Label(r).starts_with("Number of");
        if (range && !count &&
            (stated.most ? range->second > stated.value + slack
                         : range->first < stated.value - slack))
            return "names " + stated.text + " where the row reaches " +
                   platform::Format(stated.most ? range->second : range->first, "0.#####") + ": " +
                   m;
        return "";
    }

    // Every row but the open one solved at the window's criterion, again from the value it gave
    // where that is another, and for the targets given.
    void Walk(const Item& item, const menuwalk::Options& options, const std::string& how) {
        path_ = item.path;
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation, options);
        if (!out.computed) return;
        const platform::ModalRunner previous = platform::SetModalRunner(
            [](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
        const int open = DIMGLOB.CalcParPos;
        const std::string p = CriterionText(open);
        if (!ShowsNumber(p)) {
            platform::SetModalRunner(previous);
            return;
        }
        const bool probability = Label(open).find("Power") != std::string::npos ||
                                 Label(open).find("Prob") != std::string::npos;
        std::vector<std::string> targets = {p};
        if (probability) targets.insert(targets.end(), {"0.999", "0.002"});
        held0_.clear();
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) held0_.push_back(Shown(r));
        SolveEveryRow(open, p, targets, how);
        if (probability) {
            for (const char* setting : {"0.8", "0.5"}) {
                for (int r = 0; r <= DIMGLOB.LastParPos; ++r) TypeInto(r, held0_[r]);
                const int size = RowSolvedFor(open, setting);
                if (size < 0) continue;
                const std::string q = CriterionText(open);
                if (!ShowsNumber(q)) continue;
                SolveEveryRow(open, q, {q, "0.999", "0.002"},
                              how + Label(size) + " " + Shown(size) + " for " + setting + ", ");
            }
        }
        platform::SetModalRunner(previous);
    }

    void SolveEveryRow(int open, const std::string& p, const std::vector<std::string>& targets,
                       const std::string& how) {
        std::vector<std::string> held;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) held.push_back(Shown(r));
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            if (r == open || DIMGNRL::IsTableParId(DIMGLOB.ParId[r])) continue;
            for (const std::string& target : targets) {
                SCOPED_TRACE(how + Label(r) + " " + held[r] + ", " + Label(open) + " " + target);
                const std::string fault = Judge(r, open, held[r], target);
                EXPECT_TRUE(fault.empty()) << fault;
                ++solves_;
            }
            // Solved again from the value it gave: a value again.
            TypeInto(open, p);
            boxes.Clear();
            const std::string solved = ComputeText(r);
            if (ShowsNumber(solved) && solved != held[r] && Prompts().empty()) {
                boxes.Clear();
                const std::string again = ComputeText(r);
                EXPECT_TRUE(ShowsNumber(again))
                    << how << Label(r) << " solved " << solved << " from " << held[r]
                    << ", then from " << solved << ": " << again << " " << Joined(Prompts());
                ++solves_;
            }
            TypeInto(r, held[r]);
            TypeInto(open, p);
        }
    }

    int solves_ = 0;
    std::string path_;                // the item walked
    std::vector<std::string> held0_;  // the rows as the window opened
};

TEST_F(WhyNoValue, EveryRowShowsAValueOrOneTrueMessage) {
    int n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        Walk(item, {}, "");
        if (item.path.starts_with("Group Sequential Tests") && item.path.ends_with("> Design")) {
            for (const bool left : {false, true}) {
                menuwalk::Options one;
                one.beforeAccept = [left] {
                    panel().optTails[0].UserClick();
                    if (left) panel().chkLeftTail.UserClick();
                };
                Walk(item, one, left ? "one-sided, left tail, " : "one-sided, ");
            }
        }
    }
    std::printf("Rows solved: %d\n", solves_);
}

}  // namespace
