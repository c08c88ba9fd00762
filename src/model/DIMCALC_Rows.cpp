#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMSETPAR.h"
#include "model/SELLIST.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"

namespace DIMCALC {

namespace {

using RowTexts = WinStateRec::RowTexts;

bool ValidId(int id) {
    return id >= 0 && id <= kMaxParId;
}

std::vector<int> ListedIds() {
    const DimGlob& g = DIMGLOB;
    std::vector<int> ids;
    for (int r = 0; r <= g.LastParPos && r <= kMaxParPos; ++r)
        if (ValidId(g.ParId[r])) ids.push_back(g.ParId[r]);
    return ids;
}

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

RowTexts TextsOf(int id) {
    const DimGlob& g = DIMGLOB;
    return {id, g.ParValueText[id], g.ParXmin[id], g.ParXmax[id], g.ParXstep[id], g.ParZValues[id]};
}

void Put(const RowTexts& t) {
    DimGlob& g = DIMGLOB;
    g.ParValueText[t.Id] = t.Value;
    g.ParXmin[t.Id] = t.Xmin;
    g.ParXmax[t.Id] = t.Xmax;
    g.ParXstep[t.Id] = t.Xstep;
    g.ParZValues[t.Id] = t.Curves;
}

// The texts a row starts from in a program started afresh.
RowTexts CatalogueTexts(int id) {
    const DIMSETPAR::ParDescriptor& d = DIMSETPAR::Descriptors()[static_cast<size_t>(id)];
    RowTexts t{id,
               SELLIST::NormalisedValueText(d.Default),
               SELLIST::NormalisedValueText(d.XFrom),
               SELLIST::NormalisedValueText(d.XTo),
               SELLIST::NormalisedValueText(d.XStep),
               {}};
    t.Curves = t.Xmin + " " + t.Value + " " + t.Xmax;
    return t;
}

// A carried value as a user would type it: its shortest decimal text where that fits a value box
// (a difference or a ratio of typed values, 0.3 + 0.45 as 0.75), otherwise as many decimals as
// fit; never an exponent.
std::string CarriedText(double x) {
    const auto fits = [](const std::string& s) {
        return DIMGNRL::TypedNumberRefusal(s, DIMGNRL::NumberShape::One, DIMGNRL::kValueBoxWidth, 0,
                                           false)
            .empty();
    };
    const auto written = [](double v, int decimals) {
        std::array<char, 64> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, v);
        std::string s = buffer.data();
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s == "-0" ? std::string("0") : s;
    };
    // The fewest decimals that give the value back to some 12 digits: the exact decimal of a
    // sum, difference or product of typed values, rounded in binary on the way.
    const double tolerance = std::fabs(x) * 1e-12;
    std::string best;
    for (int decimals = 0; decimals <= 15; ++decimals) {
        const std::string s = written(x, decimals);
        if (static_cast<int>(s.size()) > DIMGNRL::kValueBoxWidth || !fits(s)) break;
        best = s;
        if (std::fabs(std::strtod(s.c_str(), nullptr) - x) <= tolerance) break;
    }
    std::replace(best.begin(), best.end(), '.', platform::UserDecimalSeparator());
    // A decimal comma before exactly three digits could also separate thousands: a fourth.
    if (!best.empty() && !fits(best) && static_cast<int>(best.size()) < DIMGNRL::kValueBoxWidth)
        best += '0';
    return fits(best) ? best : std::string();
}

}  // namespace

void ListRowsOfShownAnalysis() {
    DimGlob& g = DIMGLOB;
    WinStateRec* window = g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinChanged.size())
                              ? &g.WinChanged[g.CurWin]
                              : nullptr;
    const std::vector<int> before = ListedIds();
    const int open = g.CalcParPos >= 0 && g.CalcParPos <= g.LastParPos ? g.ParId[g.CalcParPos] : -1;
    const auto heldByWindow = [window](int id) -> const RowTexts* {
        if (!window) return nullptr;
        for (const RowTexts& t : window->RowsLeft)
            if (t.Id == id) return &t;
        return nullptr;
    };

    // Every row not listed starts from what this window showed in it, or from the catalogue: the
    // working copy's texts of other rows are what another window left.
    std::vector<RowTexts> others;
    for (int id = 0; id <= kMaxParId; ++id) {
        if (Holds(before, id) || DIMSETPAR::Descriptors()[static_cast<size_t>(id)].Kind ==
                                     DIMSETPAR::DescriptorKind::None)
            continue;
        others.push_back(TextsOf(id));
        const RowTexts* held = heldByWindow(id);
        Put(held ? *held : CatalogueTexts(id));
    }
    std::vector<DIMSETPAR::RowValue> values;
    for (int id : before) {
        const std::string& text = g.ParValueText[id];
        if (text.find_first_of("0123456789") == std::string::npos) continue;
        const double v = DIMGNRL::ValLocale(text);
        if (std::isfinite(v)) values.push_back({id, v});
    }
    std::vector<RowTexts> left;
    for (int id : before) left.push_back(TextsOf(id));

    SELLIST::SetParList();

    // Rows still unlisted keep the working copy's texts as they were.
    const std::vector<int> after = g.AbortFlag ? before : ListedIds();
    for (const RowTexts& t : others)
        if (!Holds(after, t.Id)) Put(t);
    if (g.AbortFlag) return;

    // A row listed anew in place of its counterparts states the same pair, unless nothing of its
    // family changed since the options took it off the list: then it shows again what it showed.
    const auto unchanged = [&](int family) {
        if (!window) return false;
        for (const DIMSETPAR::FormRow& r : DIMSETPAR::RowForms()) {
            if (r.Family != family || !Holds(before, r.Id)) continue;
            const auto& listed = window->RowsListed;
            if (std::find(listed.begin(), listed.end(),
                          std::pair{int{r.Id}, g.ParValueText[r.Id]}) == listed.end())
                return false;
        }
        return true;
    };
    for (const DIMSETPAR::RowValue& c : DIMSETPAR::CarriedValues(
             values, after, [](int id) { return DIMGNRL::ValLocale(DIMGLOB.ParValueText[id]); })) {
        if (heldByWindow(c.Id) && unchanged(c.Family)) continue;
        const std::string text = CarriedText(c.Value);
        if (!text.empty()) g.ParValueText[c.Id] = text;
    }
    if (!window) return;
    // What this window showed in a row the options took off its list comes back with the row.
    for (const RowTexts& t : left) {
        if (Holds(after, t.Id)) continue;
        std::erase_if(window->RowsLeft, [&t](const RowTexts& r) { return r.Id == t.Id; });
        window->RowsLeft.push_back(t);
    }
    window->RowsListed.clear();
    for (const int id : after) window->RowsListed.emplace_back(id, g.ParValueText[id]);
    // The open row of a Calculation window taken off (SETOTHER::FillCalcWindow).
    if (SELLIST::ActiveWindowKind() == SELLIST::kCalculationWindow && !Holds(after, open) &&
        ValidId(open)) {
        window->OpenRowLeft = open;
        window->OpenRowInstead = -1;
    }
}

void ForgetRowsLeft() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinChanged.size())) return;
    g.WinChanged[g.CurWin].RowsLeft.clear();
    g.WinChanged[g.CurWin].RowsListed.clear();
    g.WinChanged[g.CurWin].OpenRowLeft = -1;
}

}  // namespace DIMCALC
