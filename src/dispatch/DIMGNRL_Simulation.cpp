#include "dispatch/DIMGNRL_Simulation.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"

namespace DIMGNRL {

namespace {
// Flipped by every no-solution message, so the left-tail hint shows at the first, third, ...
// message of a run and the user is not told the same thing twice in a row: one turn per window
// (WinStateRec::NoSolutionHint), so that another window's messages take none of its turns; this
// one while no window is open.
bool gNoSolutionHint = false;

bool& HintTurn() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinChanged.size()))
        return g.WinChanged[g.CurWin].NoSolutionHint;
    return gNoSolutionHint;
}

float Sign(float x) {
    return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

// Half a unit of the fifth decimal: the reach of a ratio of sizes shown or typed to five decimals.
constexpr double kRatioReach = 0.5e-5;
// At most this far from a whole product, so that no ratio gives two whole sizes.
constexpr double kWholeReach = 0.25;
}  // namespace

double RatioSecondSize(double n1, double r) {
    const double x = n1 * r;
    if (!(n1 > 0) || !std::isfinite(x)) return kNaN;
    const double n2 = std::nearbyint(x);
    // The product's own rounding: a ratio written to every digit of n2 / n1 gives n2 as well.
    const double reach = std::min(kRatioReach * n1, kWholeReach) + 4 * DBL_EPSILON * std::fabs(x);
    return std::fabs(x - n2) <= reach ? n2 : kNaN;
}

double WholeSecondSize(double n1, double r) {
    const double given = n1 == std::floor(n1) ? RatioSecondSize(n1, r) : kNaN;
    return std::isfinite(given) ? given : DIMCALC::WholeSize(n1 * r);
}

std::string SecondSizeRatioText(double n2, double n1) {
    if (!(n1 > 0) || !std::isfinite(n2)) return "";
    const double q = n2 / n1;
    char text[400];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        const auto written =
            std::to_chars(text, text + sizeof text, q, std::chars_format::fixed, decimals);
        if (written.ec != std::errc()) break;
        std::string t(text, written.ptr);
        if (t.find('.') != std::string::npos) {
            t.erase(t.find_last_not_of('0') + 1);
            if (t.back() == '.') t.pop_back();
        }
        if (RatioSecondSize(n1, ValLocale(t)) == n2) return t;
    }
    const auto written = std::to_chars(text, text + sizeof text, q);
    return written.ec == std::errc() ? std::string(text, written.ptr) : "";
}

double SqrProduct(double a, double b) {
    return std::sqrt(a * b);
}

void CenterAndCapEffect(float& h0, float& h1, float& lo, float& hi, float& sd) {
    const float cap = static_cast<float>(10.0 * static_cast<double>(sd));
    if (DIMGLOB.NoOfTails < 3) {
        h1 = static_cast<float>(static_cast<double>(h1) - h0);
        h0 = 0;
        const float size = std::fabs(h1) < cap ? std::fabs(h1) : cap;
        h1 = Sign(h1) * size;
        return;
    }
    // Two one-sided tests: move the margins symmetric about 0 with the effect, then shrink the
    // whole configuration so the effect is at most 10 standard deviations.
    const double m = (static_cast<double>(lo) + hi) / 2.0;
    h1 = static_cast<float>(h1 - m);
    hi = static_cast<float>(hi - m);
    lo = static_cast<float>(lo - m);
    const float size = std::fabs(h1);
    if (cap < size) {
        const double shrink = static_cast<double>(sd) * 10.0 / size;
        hi = static_cast<float>(hi * shrink);
        lo = static_cast<float>(lo * shrink);
        h1 = static_cast<float>(Sign(h1) * static_cast<double>(sd) * 10.0);
    }
    h0 = lo;
}

int SampleSizeParKind(int id) {
    const int kind = SizeParKind(id);
    // A survival analysis sizes its simulated groups by its own rows.
    return (kind == 3 || kind == 4) && SELLIST::IsSurvivalAnalysis() ? 0 : kind;
}

int SizeParKind(int id) {
    switch (id) {
        case 4:
        case 14:
        case 39:
        case 85:
        case 163:
        case 164:
        case 320:
        case 322:
        case 326:
            return 3;
        case 5:
        case 37:
        case 38:
        case 42:
        case 149:
        case 150:
        case 151:
        case 165:
            return 4;
        case 11:
        case 170:
        case 171:
            return 1;
        case 172:
        case 173:
        case 174:
            return 2;
        case 289:
            return 7;
        case 323:
        case 324:
        case 325:
            return 9;
        case 99:
            return 10;
        case 347:
            return 11;
        default:
            return 0;
    }
}

bool MsgMonteCarloOnly() {
    platform::MsgBox(
        "Only Available As Monte Carlo Simulation.\n\n"
        "Open a Window in the File Menu by Choosing a New Monte Carlo Simulation.",
        platform::vbOKOnly | platform::vbInformation, "");
    return true;
}

void MsgNoSolution() {
    bool& hint = HintTurn();
    hint = !hint;
    std::string text = "Can't Be Calculated";
    if (SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow) text += " For Any x-value";
    // The hint names the box: only where the options panel shows it (not for a point estimate or
    // an interval).
    if (DIMGLOB.NoOfTails == 1 && hint && LeftTailShown()) {
        text += ". Please Check if TickBox 'Reject in Left Tail' Should Be ";
        text += DIMGLOB.RejectLeftTail ? "UnTicked" : "Ticked";
        text += ".";
    } else {
        text += ".";
    }
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "");
}

void ResetMessages() {
    gNoSolutionHint = false;
    for (WinStateRec& w : DIMGLOB.WinChanged) w.NoSolutionHint = false;
}

}  // namespace DIMGNRL
