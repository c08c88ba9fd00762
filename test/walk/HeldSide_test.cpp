// Every Calculation row solved from several values held in it gives the root on the held value's
// side: the one a walk from the held value towards the target meets first (uphill where the
// criterion lies below its target, downhill where above), so that a criterion that turns (a peak,
// a valley, or several: a conditional power with a valley between two peaks) is solved on the
// side of the turn the user holds. For every analysis of the menus, opened as a user opens it,
// one-sided (and its left-tail mirror) and two-sided, as it opens and with each other option of
// its options panel's groups (the rows' forms), the power is computed at the rows it opens with,
// and each row that is no count is solved at that power from its opening value and from values
// about it: the opening value is a root, so a row never shows "-" (unless the power does not
// depend on it), and where the walk of the test meets a root, the window shows that one. The walk
// is the test's own, on the window's criterion evaluated at each point it tries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "support/MenuWalk.h"

namespace heldside {

bool Has(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// Counts, whose searches step over whole numbers, are left to the tests of their analyses, and
// so are null values (H0), which the rules of the alternative's side keep.
bool Counted(std::string_view label) {
    if (label.starts_with("H0")) return true;
    for (const char* part : {"Sample Size", "Size k", "Number", "No of", "Events", "Popul", "Items",
                             "Subjects", "Treatments", "Groups", "Raters", "Strata"})
        if (Has(label, part)) return true;
    return false;
}

// The window's criterion (its residual: the power minus the power sought) with the open row at x,
// the other rows as the last calculation read them; NaN where it has none.
double Residual(double x) {
    DimGlob& g = DIMGLOB;
    double& open = g.ParValue[g.CalcParPos];
    const double held = std::exchange(open, x);
    const double r = SELLIST::Evaluate();
    open = held;
    return std::isfinite(r) && std::fabs(r) < DIMGNRL::kNoSolution - 1 ? r : NAN;
}

// The root a walk from h towards the target meets first, within [lo, hi]: steps that double
// (in the logarithm of a row that is positive throughout), in the direction in which the residual
// nears 0 at h, up to the first change of sign, then halved down to the root. None where the
// residual turns away from its target first, or the walk meets an end short of it, or no
// direction can be told at h: no root lies on h's side.
std::optional<double> WalkFrom(double h, double lo, double hi) {
    const bool logScale = lo > 0;
    const auto to = [&](double u) { return logScale ? std::exp(u) : u; };
    const double u0 = logScale ? std::log(h) : h;
    const double probe = 1e-4 * (logScale ? 1.0 : std::max(1.0, std::fabs(h)));
    const double uLo = logScale ? std::log(lo) : lo, uHi = logScale ? std::log(hi) : hi;
    const double f0 = Residual(h);
    if (std::isnan(f0)) return std::nullopt;
    if (f0 == 0) return h;
    const double up = u0 + probe <= uHi ? u0 + probe : u0 - probe;
    const double fp = Residual(to(up));
    if (std::isnan(fp) || fp == f0) return std::nullopt;
    if ((fp < 0) != (f0 < 0)) return to(std::min(u0, up));
    const double dir = (std::fabs(fp) < std::fabs(f0)) == (up > u0) ? 1 : -1;
    double a = u0, fa = f0;
    for (double step = probe; step < 1e6; step *= 2) {
        double b = std::clamp(u0 + dir * step, uLo, uHi);
        if (b == a) return std::nullopt;
        const double fb = Residual(to(b));
        if (std::isnan(fb)) return std::nullopt;
        if ((fb < 0) != (fa < 0) || fb == 0) {
            // The step cut into pieces from a: the first piece across the target, unless the
            // residual turns away from it first (a step over a narrow stretch beyond the target
            // and a turn).
            constexpr int kPieces = 16;
            for (int k = 1; k < kPieces; ++k) {
                const double m = a + (b - a) * k / kPieces, fm = Residual(to(m));
                if (std::isnan(fm)) return std::nullopt;
                if ((fm < 0) != (fa < 0)) {
                    b = m;
                    break;
                }
                if (std::fabs(fm) > std::fabs(fa) + 1e-6) return std::nullopt;
                a = m;
                fa = fm;
            }
            // Halved down to the root.
            double near = a, far = b;
            for (int i = 0; i < 60; ++i) {
                const double m = near + (far - near) / 2, fm = Residual(to(m));
                if (std::isnan(fm)) return std::nullopt;
                ((fm < 0) == (fa < 0) ? near : far) = m;
            }
            return to(near + (far - near) / 2);
        }
        // Turned away from the target (by more than the rounding of a single).
        if (std::fabs(fb) > std::fabs(fa) + 1e-6) return std::nullopt;
        a = b;
        fa = fb;
    }
    return std::nullopt;
}

// The criterion shows its target (within half a unit of the fifth decimal) all the way between a
// and b.
bool ShowsTargetBetween(double a, double b) {
    constexpr int kPoints = 16;
    for (int k = 0; k <= kPoints; ++k) {
        const double r = Residual(a + (b - a) * k / kPoints);
        if (!(std::fabs(r) <= 5e-6)) return false;
    }
    return true;
}

// Rows whose solves the walk does not judge, each with its reason: where the test's own walk
// leaves what the rows take, and rows whose answers still wait for their own mends.
struct Exception {
    const char* item;    // the item's path
    const char* choice;  // ", option g.o" of the options panel, or "" for any
    const char* row;     // the row's label
};
// clang-format off
constexpr Exception kExceptions[] = {
    // The image root gives the second standard deviation or shape a negative value, which the
    // rows do not take (its power is that of its absolute value).
    {"Distribution Parameters > Normal Distribution > mean (std.dev. known) > Test > 2 samples",
     ", option 1.1", "Std.Dev. 2 - Std.Dev. 1"},
    {"Distribution Parameters > Bivariate Normal Distribution > mean 2 - mean 1 > Test > 1 sample",
     ", option 1.1", "Std.Dev. 2 - Std.Dev. 1"},
    {"Distribution Parameters > Bivariate Normal Distribution > regression coefficient > Test > "
     "1 sample", ", option 1.1", "Std.Dev. 2 - Std.Dev. 1"},
    {"Distribution Parameters > Lognormal Distribution > median (shape known) > Test > 2 samples",
     ", option 1.1", "Shape 2 - Shape 1"},
    // Held at the null value of a two-sided test, where either side's root is the answer.
    {"Distribution Parameters > Poisson Distribution > hazard rate > Test > 2 samples",
     ", option 0.0", "H1: Hazard Rate 1"},
    {"Parametric Tests > Poisson Regression > Binary covariate", ", option 0.1", "H1: Rate Ratio"},
    // Not yet solved on the held side, or a message where the opening value is a root.
    {"Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Exponential distribution", "",
     "Time Interval Length"},
    {"Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Lognormal distribution", "",
     "Total Study Time"},
    {"Parametric Tests > ANOVA Repeated Measures > One within factor", ", option 1.2",
     "Greenhouse-Geisser Epsilon"},
    {"Parametric Tests > ANOVA Repeated Measures > One within factor", ", option 1.2",
     "Epsilon Bias Factor g1"},
    {"Distribution Parameters > Bivariate Normal Distribution > regression coefficient > Test > "
     "1 sample", ", option 1.1", "Std.Deviation 1"},
};
// clang-format on

bool Excepted(const std::string& item, const std::string& choice, const std::string& row) {
    for (const Exception& e : kExceptions)
        if (item == e.item && (std::string_view(e.choice).empty() || choice == e.choice) &&
            row == e.row)
            return true;
    return false;
}

struct Config {
    int tails;
    bool left;
    const char* name;
};

// An option of the options panel clicked besides the sidedness (a form of the rows: "Proportion 2"
// as a value, an odds ratio for a probability); group -1: none, the rows as the item opens.
struct Choice {
    int group = -1, option = 0;
};

class HeldSide : public MenuWalk {
  protected:
    int solves = 0, walked = 0;

    // The item opened in the sidedness and tail of c and with the choice, where its options panel
    // offers them (an option chosen already is not offered again).
    bool OpenIn(const menuwalk::Item& item, const Config& c, const Choice& choice) {
        menuwalk::Options options;
        bool offered = true;
        options.beforeAccept = [&] {
            if (choice.group >= 0) {
                auto& group = panel().optIntPar(choice.group);
                offered = group.Exists(choice.option) && group[choice.option].Visible() &&
                          group[choice.option].Enabled() && group[choice.option].Value() == 0;
                if (!offered) return;
                group[choice.option].UserClick();
            }
            platform::OptionButton& option = panel().optTails[c.tails - 1];
            offered = option.Visible() && option.Enabled();
            if (offered) option.UserClick();
            if (!c.left) return;
            platform::CheckBox& left = panel().chkLeftTail;
            offered = offered && left.Visible() && left.Enabled();
            if (offered && left.Value() == 0) left.UserClick();
        };
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation, options);
        return offered && out.computed && DIMGLOB.NoOfTails == c.tails &&
               DIMGLOB.RejectLeftTail == c.left;
    }

    // Each row that is no count solved at the power the rows `at` give, from its value and values
    // about it.
    void SolveRows(const std::string& item, const std::string& choice, const std::string& where,
                   std::vector<std::string>& at) {
        const int last = DIMGLOB.LastParPos;
        for (int e = 2; e <= last; ++e) {
            const std::string label = Label(e);
            if (Counted(label) || Excepted(item, choice, label)) continue;
            const int id = DIMGLOB.ParId[e];
            const double lo = DIMGLOB.ParMin[id], hi = DIMGLOB.ParMax[id];
            const double v = platform::Val(at[e]);
            std::vector<double> helds = {v};
            for (const double m : {0.5, 0.8, 1.25, 2.0}) helds.push_back(v * m);
            if (v == 0) helds = {0, -0.5, -0.1, 0.1, 0.5};
            for (const double h : helds) {
                if (!(h >= lo && h <= hi)) continue;
                const std::string held = platform::Format(h, "0.0#####");
                const std::string what =
                    where + ": " + label + " from " + held + " at power " + at[1];
                for (int k = 0; k <= last; ++k) TypeInto(k, at[k]);
                TypeInto(e, held);
                boxes.Clear();
                const std::string got = ComputeText(e);
                if (Prompts().size() == 1 && Has(Prompts()[0], "Does Not Depend")) continue;
                ++solves;
                // A held value the analysis refuses in that row is refused, with its reason.
                if (Prompts().size() == 1 && Prompts()[0].starts_with(label + " Has To Be"))
                    continue;
                // The opening value gives the power: a root exists, and no other message is true.
                if (got == "-" || !Prompts().empty()) {
                    ADD_FAILURE() << what << " -> " << got << " " << Joined(Prompts());
                    continue;
                }
                const double x = platform::Val(got);
                EXPECT_LE(std::fabs(Residual(x)), 1e-3) << what << " -> " << got;
                const std::optional<double> root =
                    WalkFrom(platform::Val(held), std::max(lo, -1e4), std::min(hi, 1e4));
                // A design's criterion evaluated outside a calculation shows its progress.
                DIMCALC::CloseProgress();
                if (!root) continue;
                ++walked;
                // Shown to five significant digits, or anywhere on a stretch of values whose
                // power shows the power sought (a power that hardly moves at a limit).
                if (std::fabs(x - *root) <= 6e-5 * std::max(1.0, std::fabs(*root)) ||
                    ShowsTargetBetween(x, *root))
                    continue;
                ADD_FAILURE() << what << " -> " << got << ", walked to " << *root;
            }
        }
    }
};

TEST_F(HeldSide, EveryRowSolvedFromAValueHeldGivesTheRootOnItsSide) {
    const Config configs[] = {{1, false, "right tail"}, {1, true, "left tail"}, {2, false, "two"}};
    std::vector<Choice> choices = {{}};
    for (int group = 0; group < 4; ++group)
        for (int option = 0; option < 4; ++option) choices.push_back({group, option});
    int n = 0;
    for (const menuwalk::Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation)) continue;
        if (!item.IsTest() && item.procedure != 0) continue;  // estimation: its tests
        for (const Choice& choice : choices)
            for (const Config& c : configs) {
                if (n++ % menuwalk::Stride() != 0) continue;
                const std::string chosen = choice.group < 0
                                               ? std::string()
                                               : ", option " + std::to_string(choice.group) + "." +
                                                     std::to_string(choice.option);
                const std::string where = item.path + ", " + c.name + chosen;
                SCOPED_TRACE(where);
                if (!OpenIn(item, c, choice) || Label(1) != "Power") continue;
                std::vector<std::string> at(DIMGLOB.LastParPos + 1);
                for (size_t r = 0; r < at.size(); ++r) at[r] = Shown(static_cast<int>(r));
                boxes.Clear();
                at[1] = ComputeText(1);
                const double p = platform::Val(at[1]);
                // A power close to the level or to 1 hardly moves with the rows.
                if (!Prompts().empty() || !(p >= 0.1 && p <= 0.995)) continue;
                // A grid or choice a calculation opens (a design's interim table, the categories of
                // a general rating) is confirmed as it stands.
                const platform::ModalRunner previous = platform::SetModalRunner(
                    [](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
                SolveRows(item.path, chosen, where, at);
                platform::SetModalRunner(previous);
            }
    }
    EXPECT_GT(solves * menuwalk::Stride(), 1000);
    EXPECT_GT(walked * menuwalk::Stride(), 500);
}

}  // namespace heldside
