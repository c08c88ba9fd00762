// Every Calculation row solved from several values held in it gives the root on the held value's
// side: the one a walk from the held value towards the target meets first (uphill where the
// criterion lies below its target, downhill where above), so that a criterion that turns (a peak,
// a valley, or several: a conditional power with a valley between two peaks) is solved on the
// side of the turn the user holds. For every analysis of the menus, opened as a user opens it,
// one-sided (and its left-tail mirror) and two-sided, as it opens and with each other option of
// its options panel's groups (the rows' forms), the power is computed at the rows it opens with,
// and each row that is no count, null values included, is solved at that power from its opening
// value and from values about it: the opening value is a root, so a row never shows "-" (unless
// the power does not depend on it, which is then true about the value held), and where the walk
// of the test meets a root, the window shows that one. The walk is the test's own, on the
// window's criterion evaluated at each point it tries, within the values a row given as a
// difference or ratio of the row above may take; a value held at a turn (a two-sided power held at
// its null value) has no side, and the first root either way is one.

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

// Counts, whose searches step over whole numbers, are left to the tests of their analyses.
bool Counted(std::string_view label) {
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
// direction can be told at h: no root lies on h's side. Where h itself is a turn (the residual
// nears 0 on both sides of it: a two-sided power held at its null value), h has no side, and the
// first root either way is one.
struct Walked {
    std::vector<double> roots;  // the root on h's side; at a turn, the first either way
};

// A walk's scale from h within [lo, hi]: the logarithm of a row that is positive throughout, its
// first step a probe.
struct WalkScale {
    WalkScale(double h, double lo, double hi)
        : log(lo > 0),
          u0(log ? std::log(h) : h),
          probe(1e-4 * (log ? 1.0 : std::max(1.0, std::fabs(h)))),
          uLo(log ? std::log(lo) : lo),
          uHi(log ? std::log(hi) : hi) {}
    double To(double u) const { return log ? std::exp(u) : u; }
    bool log;
    double u0, probe, uLo, uHi;
};

// The walk from h in the direction dir (1 up, -1 down) on the scale of the row.
std::optional<double> WalkOn(double h, double lo, double hi, double dir) {
    const WalkScale scale(h, lo, hi);
    const auto to = [&](double u) { return scale.To(u); };
    const double u0 = scale.u0, probe = scale.probe, uLo = scale.uLo, uHi = scale.uHi;
    const double f0 = Residual(h);
    double a = u0, fa = f0;
    for (double step = probe; step < 1e6; step *= 2) {
        double b = std::clamp(u0 + dir * step, uLo, uHi);
        if (b == a) return std::nullopt;
        const double fb = Residual(to(b));
        if (std::isnan(fb)) return std::nullopt;
        if ((fb < 0) != (fa < 0) || fb == 0) {
            // The steps before may have stepped over a stretch beyond the target and back (a
            // power that jumps down where an interval end passes the study's end, just past a
            // root): the way from h to a, walked again in even pieces, crosses first there.
            constexpr int kRecheck = 64;
            for (int k = 1; k < kRecheck; ++k) {
                const double m = u0 + (a - u0) * k / kRecheck, fm = Residual(to(m));
                if (std::isnan(fm) || (fm < 0) == (f0 < 0)) continue;
                b = m;
                a = u0 + (a - u0) * (k - 1) / kRecheck;
                fa = Residual(to(a));
                break;
            }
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

Walked WalkFrom(double h, double lo, double hi) {
    const WalkScale scale(h, lo, hi);
    const auto to = [&](double u) { return scale.To(u); };
    const double u0 = scale.u0, probe = scale.probe, uLo = scale.uLo, uHi = scale.uHi;
    const double f0 = Residual(h);
    if (std::isnan(f0)) return {};
    if (f0 == 0) return {{h}};
    // The residual a probe above and below h (where the interval holds them).
    const auto at = [&](double u) {
        return u >= uLo && u <= uHi ? Residual(to(u)) : static_cast<double>(NAN);
    };
    const double fUp = at(u0 + probe), fDown = at(u0 - probe);
    // A root within a probe of h: halved down to it.
    for (const auto& [f, u] : {std::pair{fUp, u0 + probe}, std::pair{fDown, u0 - probe}}) {
        if (std::isnan(f) || (f < 0) == (f0 < 0)) continue;
        double near = u0, far = u;
        for (int i = 0; i < 60; ++i) {
            const double m = near + (far - near) / 2, fm = Residual(to(m));
            if (std::isnan(fm)) break;
            ((fm < 0) == (f0 < 0) ? near : far) = m;
        }
        return {{to(near + (far - near) / 2)}};
    }
    const bool nearsUp = std::fabs(fUp) < std::fabs(f0),
               nearsDown = std::fabs(fDown) < std::fabs(f0);
    Walked w;
    const auto walk = [&](double dir) {
        if (const std::optional<double> r = WalkOn(h, lo, hi, dir)) w.roots.push_back(*r);
    };
    if (!std::isnan(fUp) && !std::isnan(fDown) && nearsUp == nearsDown && fUp != fDown) {
        // A turn at h (a valley below the target, a peak above it): either way.
        if (nearsUp) walk(1), walk(-1);
        return w;
    }
    double dir = 0;
    if (!std::isnan(fUp) && fUp != f0)
        dir = nearsUp ? 1 : -1;
    else if (!std::isnan(fDown) && fDown != f0)
        dir = nearsDown ? -1 : 1;
    if (dir == 0) return w;
    walk(dir);
    // A turn within a fortieth of h the other way (a two-sided power held at its null value,
    // whose least lies a little off it: a rate ratio's near 1.01): h is at the turn, and the first
    // root beyond it is one too.
    constexpr int kLooks = 20;
    const double window = 0.025 * (scale.log ? 1.0 : std::max(1.0, std::fabs(h)));
    for (int k = 1; k <= kLooks; ++k) {
        const double u = u0 - dir * window * k / kLooks;
        if (u < uLo || u > uHi) break;
        const double f = Residual(to(u));
        if (std::isnan(f) || (f < 0) != (f0 < 0)) break;
        if (std::fabs(f) < std::fabs(f0)) {
            if (const std::optional<double> r = WalkOn(to(u), lo, hi, -dir)) w.roots.push_back(*r);
            break;
        }
    }
    return w;
}

// A row given as a difference ("Std.Dev. 2 - Std.Dev. 1") or a ratio of the row above it takes
// only the values that keep the value it gives within the range of that row: [lo, hi] narrowed
// to them.
void KeepPairValued(int e, double& lo, double& hi) {
    const std::string label = DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[e]]);
    const bool difference = Has(label, " - "), ratio = Has(label, " / ");
    if (e < 3 || !(difference || ratio)) return;
    const int base = DIMGLOB.ParId[e - 1];
    const double x = DIMGLOB.ParValue[e - 1], bLo = DIMGLOB.ParMin[base],
                 bHi = DIMGLOB.ParMax[base];
    if (difference) {
        lo = std::max(lo, bLo - x);
        hi = std::min(hi, bHi - x);
    } else if (x > 0) {
        lo = std::max(lo, bLo / x);
        hi = std::min(hi, bHi / x);
    }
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

// The text `got` shows the root at the digit past the nearer one, on the side where the criterion
// reaches its target (within half a unit of its fifth decimal), as a value is shown whose last
// digit decides whether the row typed back gives the power it was solved for.
bool ShownWhereItReaches(const std::string& got, double root) {
    const double x = platform::Val(got);
    return std::fabs(x - root) < std::pow(10.0, -menuwalk::Decimals(got)) && Residual(x) >= -5e-6;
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
    void SolveRows(const std::string& where, std::vector<std::string>& at) {
        const int last = DIMGLOB.LastParPos;
        for (int e = 2; e <= last; ++e) {
            const std::string label = Label(e);
            if (Counted(label)) continue;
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
                if (Prompts().size() == 1 && Has(Prompts()[0], "Does Not Depend")) {
                    // True: the power is the same about the held value.
                    const double at0 = Residual(h);
                    for (const double m : {0.9, 1.1}) {
                        if (!(h * m >= lo && h * m <= hi)) continue;
                        EXPECT_NEAR(Residual(h * m), at0, 1e-6) << what << " -> " << Prompts()[0];
                    }
                    DIMCALC::CloseProgress();
                    continue;
                }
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
                double wLo = std::max(lo, -1e4), wHi = std::min(hi, 1e4);
                KeepPairValued(e, wLo, wHi);
                const Walked w = WalkFrom(platform::Val(held), wLo, wHi);
                // A design's criterion evaluated outside a calculation shows its progress.
                DIMCALC::CloseProgress();
                if (w.roots.empty()) continue;
                ++walked;
                // Shown to five significant digits, or anywhere on a stretch of values whose
                // power shows the power sought (a power that hardly moves at a limit), or at the
                // next digit where the nearer one falls short of it.
                bool met = false;
                for (const double root : w.roots)
                    met = met || std::fabs(x - root) <= 6e-5 * std::max(1.0, std::fabs(root)) ||
                          ShowsTargetBetween(x, root) || ShownWhereItReaches(got, root);
                if (met) continue;
                ADD_FAILURE() << what << " -> " << got << ", walked to " << w.roots.front();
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
                SolveRows(where, at);
                platform::SetModalRunner(previous);
            }
    }
    EXPECT_GT(solves * menuwalk::Stride(), 1000);
    EXPECT_GT(walked * menuwalk::Stride(), 500);
}

}  // namespace heldside
