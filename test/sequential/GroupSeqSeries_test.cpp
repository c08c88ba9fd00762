// Tables of sizes of group-sequential designs of normal means, proportions and log-rank tests,
// driven as a user drives them: File, New Table, the design from the menu, its options, the roles
// and rows on the Table and Graph parameter panel, OK, then the boundary family and the interim
// table. Such a table builds its boundaries once and solves the drift of each power once, and every
// size is searched on the distance of its drift to that drift; the search on the power itself
// decides where that could show another single.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/FastPath.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "support/SequentialReference.h"
#include "support/SeriesFixture.h"
#include "tests/means/MeansFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

// A Table of sizes: the design (its menu, two samples, sidedness, interim analyses equally spaced
// and the boundary family at its position in the family dialog), the open size, the X row with
// its range, the curves of the power and the other rows as typed.
struct TableCase {
    const char* menu;
    int tails, interim, family;
    const char* y;
    const char* x;
    const char *xmin, *xmax, *xstep;
    const char* powers;
    std::vector<std::pair<const char*, const char*>> rows;
    // The user-defined family's nominal levels, row by row: reject H0 if p <, accept H0 if p >.
    std::vector<const char*> levels = {};
    // At least this many times fewer integrations than the search on the power.
    int saving = 3;
    // The options panel's check boxes ticked, the others cleared (where given).
    std::optional<std::vector<int>> ticked = std::nullopt;
    // The family's shape, typed in its dialog (where given).
    const char* shape = "";
    // The interim analyses' fractions, typed in the interim table (its equally spaced defaults
    // where none).
    std::vector<std::string> fractions = {};
    // The curves' row (the power where none) and, for a log-rank design, what it is sized by
    // (sample size, events, time at risk) and its accrual table's cells (where it has one).
    const char* z = "Power";
    int kind = 0;
    std::vector<std::string> accrual = {};
};

// Numbers that are the same on every platform (the standard library's distributions are not):
// splitmix64.
class Draws {
  public:
    explicit Draws(std::uint64_t seed) : s_(seed) {}
    // An integer from lo to hi, both included.
    int Int(int lo, int hi) {
        s_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = s_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return lo + static_cast<int>(z % static_cast<std::uint64_t>(hi - lo + 1));
    }

  private:
    std::uint64_t s_;
};

// units / 10^decimals as a user types it.
std::string Decimal(int units, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << units / std::pow(10.0, decimals);
    return out.str();
}

// A design of two one-sided tests drawn at random, with a Table of Sample Size 1 over one of its
// rows: its texts, which the TableCase it gives points into.
struct DrawnDesign {
    std::string menu;
    int tails = 3, interim = 1, family = 0, kind = 0;
    std::string y = "Sample Size 1", z = "Power";
    std::string shape, x, xmin, xmax, xstep, powers;        // powers: the curves, of z
    std::vector<std::pair<std::string, std::string>> rows;  // X among them, at xmin
    std::vector<std::string> levels, fractions, accrual;
    std::optional<std::vector<int>> ticked;

    TableCase Table() const {
        TableCase c{menu.c_str(), tails,        interim,       family,         y.c_str(), x.c_str(),
                    xmin.c_str(), xmax.c_str(), xstep.c_str(), powers.c_str(), {}};
        for (const auto& [label, text] : rows)
            if (label != x) c.rows.emplace_back(label.c_str(), text.c_str());
        for (const std::string& level : levels) c.levels.push_back(level.c_str());
        c.shape = shape.c_str();
        c.fractions = fractions;
        c.ticked = ticked;
        c.z = z.c_str();
        c.kind = kind;
        c.accrual = accrual;
        return c;
    }
    std::string Describe() const {
        std::string s = menu + ", tails " + std::to_string(tails) + ", family " +
                        std::to_string(family) + " " + shape + ", K " +
                        std::to_string(interim + 1) + ", fractions";
        for (const std::string& t : fractions) s += " " + t;
        if (!levels.empty()) {
            s += ", levels";
            for (const std::string& l : levels) s += " " + l;
        }
        if (ticked) {
            s += ", ticked";
            for (const int t : *ticked) s += " " + std::to_string(t);
        }
        if (kind != 0) s += ", kind " + std::to_string(kind);
        if (!accrual.empty()) {
            s += ", accrual";
            for (const std::string& a : accrual) s += " " + a;
        }
        for (const auto& [label, text] : rows) s += ", " + label + " " + text;
        return s + ", Y " + y + ", X " + x + " " + xmin + " to " + xmax + " by " + xstep + ", " +
               z + " " + powers;
    }
};

// The boundaries of d drawn by r: the family given (where one is), its shape, one to five interim
// analyses at unequal fractions, a user-defined design's levels (stopping for H0 at its interim
// analyses or only to reject H0 as stopsForH0 says, where given), and one to three powers.
void DrawBoundaries(Draws& r, DrawnDesign& d, std::optional<int> family,
                    std::optional<bool> stopsForH0) {
    // The constant families and Haybittle and Peto's most, where the scale of a cell is solved;
    // the spending, user-defined and power families too.
    constexpr int kFamilies[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 8, 9};
    d.family = family.value_or(kFamilies[r.Int(0, 14)]);
    d.interim = r.Int(1, 5);
    const int K = d.interim + 1;
    std::vector<int> at;
    while (static_cast<int>(at.size()) < d.interim) {
        const int t = r.Int(5, 95);
        if (std::ranges::none_of(at, [t](int a) { return std::abs(a - t) < 3; })) at.push_back(t);
    }
    std::ranges::sort(at);
    for (const int t : at) d.fractions.push_back(Decimal(t, 2));
    if (d.family == 2 || d.family == 9) d.shape = Decimal(r.Int(0, 50), 2);
    if (d.family == 6) d.shape = Decimal(r.Int(-40, 20), 1);
    if (d.family == 7) d.shape = Decimal(r.Int(5, 40), 1);
    if (d.family == 8) {
        // Some stop for H0 at their interim analyses, some only to reject it.
        const bool stops = stopsForH0.value_or(r.Int(0, 1) == 1);
        for (int k = 1; k <= K; ++k) d.levels.push_back(Decimal(r.Int(1, 30), 3));
        for (int k = 1; k <= K; ++k)
            d.levels.push_back(stops && k < K ? Decimal(r.Int(20, 90), 2) : "1");
    }
    std::vector<int> power;
    for (int n = r.Int(1, 3); static_cast<int>(power.size()) < n;) {
        const int p = r.Int(50, 99);
        if (std::ranges::find(power, p) == power.end()) power.push_back(p);
    }
    for (const int p : power) d.powers += (d.powers.empty() ? "" : " ") + Decimal(p, 2);
}

// A design drawn by r, of the family given (where one is); a user-defined one that stops for H0
// at its interim analyses or only to reject H0 as stopsForH0 says (where given).
DrawnDesign Drawn(Draws& r, std::optional<int> family = std::nullopt,
                  std::optional<bool> stopsForH0 = std::nullopt) {
    DrawnDesign d;
    const bool means = r.Int(0, 4) < 3;
    d.menu = means ? "mnuGrpSeqNorm" : "mnuGrpSeqProp";
    DrawBoundaries(r, d, family, stopsForH0);

    // The limits in thousandths, asymmetric.
    const int left = means ? -10 * r.Int(10, 100) : -10 * r.Int(5, 20);
    const int right = means ? 10 * r.Int(10, 100) : 10 * r.Int(5, 20);
    const int p1 = 10 * r.Int(20, 70);  // the proportion in group 1 in thousandths
    // A second proportion within (0, 1) at every cell.
    const int least = means ? -100000 : 10 - p1;
    const int difference = std::max(least, left + (right - left) * r.Int(20, 80) / 100);
    const char* differenceRow = means ? "H1: Mean 2 - Mean 1" : "H1: Proportion 2 - Proportion 1";
    const std::string ratios[] = {"0.5", "0.75", "1", "1.5", "2", "3"};
    d.rows = {{"Significance Level", Decimal(r.Int(10, 100), 3)},
              {"H0: Left Equivalence Limit", Decimal(left, 3)},
              {"H0: Right Equivalence Limit", Decimal(right, 3)},
              {differenceRow, Decimal(difference, 3)},
              {"Sample Size 2 / Sample Size 1", ratios[r.Int(0, 5)]}};
    d.rows.emplace_back(means ? "Standard Deviation" : "H1: Proportion 1",
                        means ? Decimal(r.Int(5, 30), 1) : Decimal(p1, 3));

    // The X row and its range, in thousandths: the true difference most, across the range and
    // a little beyond its ends (cells without a size), else another row.
    const int rowsOfX = r.Int(8, 20);
    int from = 0, step = 0;
    switch (r.Int(0, 9)) {
        case 5:
            d.x = d.rows.back().first;
            from = means ? 100 * r.Int(3, 15) : std::max(10 * r.Int(20, 40), 10 - difference);
            step = means ? 100 * r.Int(1, 3) : 10;
            break;
        case 6:
            d.x = "H0: Right Equivalence Limit";
            from = 10 * r.Int(means ? 10 : 5, means ? 60 : 15);
            step = means ? 10 * r.Int(1, 5) : r.Int(2, 10);
            break;
        case 7:
            d.x = "Significance Level";
            from = r.Int(10, 50);
            step = r.Int(2, 5);
            break;
        case 8:
            d.x = "Sample Size 2 / Sample Size 1";
            from = 100 * r.Int(3, 10);
            step = 100 * r.Int(1, 5);
            break;
        default: {
            d.x = differenceRow;
            const int span = right - left;
            from = std::max(least, left - span / 10 + span * r.Int(0, 60) / 100);
            step = std::max(1, (right + span / 20 - from) * r.Int(50, 110) / (100 * (rowsOfX - 1)));
            break;
        }
    }
    d.xmin = Decimal(from, 3);
    d.xmax = Decimal(from + (rowsOfX - 1) * step, 3);
    d.xstep = Decimal(step, 3);
    for (auto& [label, text] : d.rows)
        if (label == d.x) text = d.xmin;
    return d;
}

// The X row of d from `from` by `step` (in units of 10^-decimals), rowsOfX cells, its rows' value
// of X the first cell's.
void RangeOfX(DrawnDesign& d, const std::string& x, int from, int step, int rowsOfX,
              int decimals = 3) {
    d.x = x;
    d.xmin = Decimal(from, decimals);
    d.xmax = Decimal(from + (rowsOfX - 1) * step, decimals);
    d.xstep = Decimal(step, decimals);
    bool found = false;
    for (auto& [label, text] : d.rows)
        if (label == d.x) text = d.xmin, found = true;
    if (!found) d.rows.emplace_back(d.x, d.xmin);
}

// A Table over the power, its curves one to three levels of significance in place of the level's
// row.
void OverThePower(Draws& r, DrawnDesign& d, int rowsOfX, bool oneSided) {
    std::erase_if(d.rows, [](const auto& row) { return row.first == "Significance Level"; });
    d.z = "Significance Level";
    d.powers.clear();
    std::vector<int> levels;
    for (int n = r.Int(1, 3); static_cast<int>(levels.size()) < n;) {
        const int a = oneSided ? r.Int(5, 50) : r.Int(10, 100);
        if (std::ranges::find(levels, a) == levels.end()) levels.push_back(a);
    }
    for (const int a : levels) d.powers += (d.powers.empty() ? "" : " ") + Decimal(a, 3);
    const int from = r.Int(500, 800);
    RangeOfX(d, "Power", from, std::max(1, r.Int(5, (990 - from) / (rowsOfX - 1))), rowsOfX);
}

// X over the level (kind 7) or over the power with curves of levels (kind 8); false for another
// kind, whose X the caller draws.
bool OverTheLevelOrPower(Draws& r, DrawnDesign& d, int xKind, int rowsOfX, bool oneSided) {
    if (xKind == 7)
        RangeOfX(d, "Significance Level", oneSided ? r.Int(5, 30) : r.Int(10, 50), r.Int(2, 5),
                 rowsOfX);
    else if (xKind == 8)
        OverThePower(r, d, rowsOfX, oneSided);
    return xKind == 7 || xKind == 8;
}

// A one- or two-sided design drawn by r (of the family given, where one is): two means (most),
// two proportions, or a log-rank test sized by its sample size with its analyses at free or fixed
// times, hazards as rates or medians, accrual uniform or typed in its table; one to five interim
// analyses at unequal fractions; unequal groups; a Table of its size over the effect (most, to
// where it has none), the level, the power (curves of levels) or another row, curves of powers.
DrawnDesign DrawnSided(Draws& r, std::optional<int> family = std::nullopt,
                       std::optional<int> test = std::nullopt) {
    DrawnDesign d;
    const int which = test.value_or(r.Int(0, 5));  // 0 to 2 means, 3 proportions, 4 and 5 log-rank
    d.tails = r.Int(1, 2);
    const bool oneSided = d.tails == 1;
    d.menu = which < 3 ? "mnuGrpSeqNorm" : which == 3 ? "mnuGrpSeqProp" : "mnuGrpSeqSurv";
    DrawBoundaries(r, d, family, std::nullopt);
    const std::string ratios[] = {"0.5", "0.75", "1", "1.5", "2", "3"};
    const std::string level = Decimal(oneSided ? r.Int(5, 50) : r.Int(10, 100), 3);
    const int rowsOfX = r.Int(8, 20);
    const int xKind = r.Int(0, 9);
    if (which < 3) {
        // In thousandths: H1 above H0 one-sided, on either side two-sided.
        const int h0 = 10 * r.Int(-20, 20);
        const int delta = 10 * r.Int(10, 100) * (oneSided || r.Int(0, 3) > 0 ? 1 : -1);
        d.rows = {{"Significance Level", level},
                  {"H0: Mean 2 - Mean 1", Decimal(h0, 3)},
                  {"H1: Mean 2 - Mean 1", Decimal(h0 + delta, 3)},
                  {"Standard Deviation", Decimal(r.Int(5, 30), 1)},
                  {"Sample Size 2 / Sample Size 1", ratios[r.Int(0, 5)]}};
        if (OverTheLevelOrPower(r, d, xKind, rowsOfX, oneSided)) {
            // X drawn over the level or the power.
        } else if (xKind == 9) {
            RangeOfX(d, "Standard Deviation", 100 * r.Int(3, 15), 100 * r.Int(1, 3), rowsOfX);
        } else {
            // From H0 (no size) or near it across the range, on the side of H1.
            const int sign = delta > 0 ? 1 : -1;
            RangeOfX(d, "H1: Mean 2 - Mean 1", h0 + sign * 10 * r.Int(0, 30),
                     sign * 10 * r.Int(1, 10), rowsOfX);
        }
        return d;
    }
    if (which == 3) {
        const int p1 = 10 * r.Int(15, 70);  // in thousandths
        const int h0 = 10 * r.Int(-5, 5);
        const int room = std::min(950 - p1, 300);
        const int delta = 10 * r.Int(5, std::max(5, (room - h0) / 10));
        d.rows = {{"Significance Level", level},
                  {"H0: Proportion 2 - Proportion 1", Decimal(h0, 3)},
                  {"H1: Proportion 2 - Proportion 1", Decimal(h0 + delta, 3)},
                  {"H1: Proportion 1", Decimal(p1, 3)},
                  {"Sample Size 2 / Sample Size 1", ratios[r.Int(0, 5)]}};
        if (OverTheLevelOrPower(r, d, xKind, rowsOfX, oneSided)) {
            // X drawn over the level or the power.
        } else if (xKind == 9) {
            // The first proportion, the second within (0, 1) at every cell.
            const int top = 980 - h0 - delta;
            const int from = std::max(20, top - 10 * (rowsOfX - 1) * r.Int(1, 4));
            RangeOfX(d, "H1: Proportion 1", from, std::max(1, (top - from) / (rowsOfX - 1)),
                     rowsOfX);
        } else {
            const int top = std::min(980 - p1, h0 + 2 * delta);
            const int from = h0 + r.Int(0, delta / 2);
            RangeOfX(d, "H1: Proportion 2 - Proportion 1", from,
                     std::max(1, (top - from) / (rowsOfX - 1)), rowsOfX);
        }
        return d;
    }
    // The log-rank design, sized by its sample size (most), its events or its time at risk; by
    // sample size its analyses at fixed times or not, its accrual typed in its table or uniform.
    const int sizedBy = std::max(0, r.Int(-2, 2));
    const bool medians = r.Int(0, 2) == 0;
    const bool fixedTimes = sizedBy == 0 && r.Int(0, 2) == 0;
    const bool typedAccrual = sizedBy == 0 && r.Int(0, 3) == 0;
    d.kind = sizedBy;
    d.y = sizedBy == 0   ? "Sample Size 1"
          : sizedBy == 1 ? "Total No of Events"
                         : "Total Time at Risk";
    d.ticked = std::vector<int>{};
    if (medians) d.ticked->push_back(1);
    if (typedAccrual) d.ticked->push_back(2);
    if (fixedTimes) d.ticked->push_back(4);
    // A hazard ratio above 1 one-sided (a ratio of medians below 1), on either side of 1
    // two-sided, in thousandths.
    const bool above = oneSided || r.Int(0, 1) == 0;
    const int ratio = above != medians ? r.Int(1200, 2500) : r.Int(300, 830);
    const int accrual = 100 * r.Int(5, 30), study = accrual + 100 * r.Int(5, 40);
    const std::string ratioRow = medians ? "H1: Median 2 / Median 1" : "H1: Hazard Ratio";
    d.rows = {{"Significance Level", level}};
    if (medians || sizedBy != 1)
        d.rows.emplace_back(medians ? "H1: Median 1" : "H1: Hazard Rate 1",
                            Decimal(medians ? 100 * r.Int(5, 50) : 10 * r.Int(5, 100), 3));
    d.rows.emplace_back(ratioRow, Decimal(ratio, 3));
    if (sizedBy == 0) {
        d.rows.insert(d.rows.end(),
                      {{"Accrual Time", Decimal(accrual, 3)},
                       {"Total Study Time", Decimal(study, 3)},
                       {"Loss Rate 1", Decimal(r.Int(0, 2) == 0 ? 0 : r.Int(1, 20), 2)},
                       {"Loss Rate 2 / Loss Rate 1", ratios[r.Int(1, 4)]}});
        if (typedAccrual) {
            d.rows.emplace_back("Number of Accrual Intervals", "2");
            // The first interval's end and its share of the entries.
            d.accrual = {Decimal(accrual * r.Int(20, 80) / 100, 3), Decimal(r.Int(10, 90), 2)};
        } else {
            d.rows.emplace_back("Accrual Rate", "0");
        }
    }
    d.rows.emplace_back("Sample Size 2 / Sample Size 1", ratios[r.Int(0, 5)]);
    if (OverTheLevelOrPower(r, d, xKind, rowsOfX, oneSided)) {
        // X drawn over the level or the power.
    } else if (xKind == 9 && sizedBy == 0) {
        RangeOfX(d, "Total Study Time", study, 10 * r.Int(1, 30), rowsOfX);
    } else {
        // On the side of 1 drawn, up to near 1 (the largest sizes) or away from it.
        const int from = ratio > 1000 ? r.Int(1050, 1500) : r.Int(250, 500);
        const int most = ratio > 1000 ? 60 : (980 - from) / (rowsOfX - 1);
        RangeOfX(d, ratioRow, from, std::max(1, std::min(r.Int(5, 60), most)), rowsOfX);
    }
    return d;
}

class GroupSeqSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
    // A cell of the open grid typed, then Right to the next.
    static void TypeCell(const std::string& text) {
        platform::TextBox& box = platform::Instance<frmGridTable>().txtText;
        box.UserSelect(0, static_cast<int>(box.Text().size()));
        for (const char ch : text) box.UserKeyPress(static_cast<unsigned char>(ch));
        box.UserKeyDown(platform::vbKeyRight, 0);
    }

    // The Table of c computed, then again from an empty cache with a search from the cells before
    // turned off by fromNeighbours(false) (and on again after): the same texts, rows cells each
    // curve, every cell the same to its single (and a number). The integrations of each.
    std::pair<long, long> SameTableFromAfar(const TableCase& c, int rows,
                                            platform::FastPath& fromNeighbours) {
        const long before = GroupSeq::IntegrationCount;
        const std::vector<std::string> shown = TableOfSizes(c);
        const long near = GroupSeq::IntegrationCount - before;
        const numerics::Matrix sizes = DIMGLOB.RandBuf2;
        GroupSeq::ResetBoundaryCache();
        long afar = 0;
        {
            const platform::PlainPath fromAfar(fromNeighbours);
            DIMGLOB.ResultValid = false;
            const long again = GroupSeq::IntegrationCount;
            DIMCALC::CalcTableGraph();
            afar = GroupSeq::IntegrationCount - again;
        }
        EXPECT_EQ(DrawnTexts(frmTable::Current()->PicTable.canvas()), shown);
        EXPECT_EQ(DIMGLOB.RandBuf2.Rows(), rows);
        for (int k = 1; k <= sizes.Rows(); ++k)
            for (int p = 1; p <= sizes.Cols(); ++p) {
                EXPECT_TRUE(std::isfinite(sizes(k, p))) << k << ", " << p;
                EXPECT_EQ(static_cast<float>(DIMGLOB.RandBuf2(k, p)),
                          static_cast<float>(sizes(k, p)))
                    << k << ", " << p;
            }
        return {near, afar};
    }

    // The options panel of c's design: two samples, its sides, its interim analyses, what a
    // log-rank design is sized by, its check boxes ticked as given.
    static void ChooseOptions(const TableCase& c) {
        options().optSamples[1].UserClick();
        options().optTails[c.tails - 1].UserClick();
        options().optInterim[c.interim].UserClick();
        if (c.kind != 0) options().optIntPar0[c.kind].UserClick();
        if (c.ticked) {
            for (int i = 0; i < options().chkCheck.Count(); ++i) {
                platform::CheckBox& box = options().chkCheck[i];
                const bool tick = std::ranges::find(*c.ticked, i) != c.ticked->end();
                if (box.Visible() && (box.Value() == platform::vbChecked) != tick) box.UserClick();
            }
        }
    }
    // The dialogs the design of c opens when computed: its family and shape, its levels (a
    // user-defined family), its interim table with its fractions, its accrual table (where typed).
    static void AnswerTheDesign(platform::ModalScript& script, const TableCase& c) {
        script.Then([family = c.family, shape = std::string(c.shape)](platform::Form&) {
            families().OptDistribution[family].UserClick();
            if (!shape.empty()) {
                platform::TextBox& box = families().txtDistrPar[0];
                box.UserGotFocus();
                box.UserEditText(shape, static_cast<int>(shape.size()));
            }
            families().cmdOK.UserClick();
        });
        if (!c.levels.empty()) {
            script.Then([levels = std::vector<std::string>(c.levels.begin(), c.levels.end())](
                            platform::Form&) {
                for (const std::string& level : levels) TypeCell(level);
                platform::Instance<frmGridTable>().cmdOK.UserClick();
            });
        }
        // The interim table with its fractions.
        script.Then([fractions = c.fractions](platform::Form&) {
            for (const std::string& t : fractions) TypeCell(t);
            platform::Instance<frmGridTable>().cmdOK.UserClick();
        });
        if (!c.accrual.empty()) {
            script.Then([accrual = c.accrual](platform::Form&) {
                for (const std::string& t : accrual) TypeCell(t);
                platform::Instance<frmGridTable>().cmdOK.UserClick();
            });
        }
    }

    // The table computed; its drawn texts.
    std::vector<std::string> TableOfSizes(const TableCase& c) {
        GroupSeq::LastGridInterim = 0;   // the interim table of each design opens with its defaults
        GroupSeq::ResetBoundaryCache();  // both searches build what they integrate on
        OpenWindow(kTableWindow);
        main().Menu(c.menu, 0).UserClick();
        ChooseOptions(c);
        options().cmdOK.UserClick();
        Choose(kY, c.y);
        Choose(kX, c.x);
        Choose(kZ, c.z);
        Range(c.xmin, c.xmax, c.xstep);
        Curves(c.powers);
        for (const auto& [label, text] : c.rows) Type(Box(label), text);
        platform::ModalScript script;
        AnswerTheDesign(script, c);
        OK();
        if (!mayRefuse_) {
            EXPECT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        }
        return DrawnTexts(frmTable::Current()->PicTable.canvas());
    }
    // Whether TableOfSizes takes a Table refused (with its message) as an outcome.
    bool mayRefuse_ = false;

    // The Table of c on the plain path: each cell searched on the power itself, every integration
    // one point at a time, no drift or constant started from the cells before.
    std::vector<std::string> PlainTableOfSizes(const TableCase& c) {
        const platform::PlainPath one(GroupSeq::FastIntegration);
        const platform::PlainPath drifts(GroupSeq::DriftsFromNeighbours);
        const platform::PlainPath constants(GroupSeq::ConstantsFromNeighbours);
        const DIMCALC::CalcHooks hooks = DIMCALC::SetCalcHooks({});
        DIMCALC::CalcHooks onThePower = hooks;
        onThePower.BeginStandIn = nullptr;
        DIMCALC::SetCalcHooks(onThePower);
        std::vector<std::string> shown = TableOfSizes(c);
        DIMCALC::SetCalcHooks(hooks);
        return shown;
    }

    // A Calculation window of the design of d at its rows (X at xmin) and its first curve, solved
    // for its Y: the value and the boundaries. With `first`, the row so labelled is computed
    // first in the window, then typed again as d has it.
    struct Solved {
        double value = 0;
        GroupSeq::StageArray upper, lower;
    };
    Solved CalculationOf(const DrawnDesign& d, const std::string& first = "") {
        TableCase c = d.Table();
        OpenWindow(0);
        main().Menu(d.menu, 0).UserClick();
        ChooseOptions(c);
        // The accrual table opens with the options' OK too, with the window's rows as they stand
        // then: closed, to open again with the whole design when computed at the rows typed.
        const std::vector<std::string> accrual = std::exchange(c.accrual, {});
        platform::ModalScript script;
        AnswerTheDesign(script, c);
        if (!accrual.empty()) script.ThenClose();
        options().cmdOK.UserClick();
        frmCalc& w = *frmCalc::Current();
        int open = -1;
        std::pair<int, std::string> before{-1, ""};  // the row computed first, its value
        for (int row = 0; row <= DIMGLOB.LastParPos; ++row) {
            const std::string label =
                platform::Replace(DIMGLOB.ParLabel[DIMGLOB.ParId[row]], "&", "");
            std::string value = label == d.z ? d.powers.substr(0, d.powers.find(' ')) : "";
            for (const auto& [name, text] : d.rows)
                if (label == name) value = text;
            if (label == d.y) open = row;
            if (label == first) before = {row, value};
            if (value.empty()) continue;
            w.txtParValue[row].UserGotFocus();
            w.txtParValue[row].UserEditText(value, static_cast<int>(value.size()));
        }
        EXPECT_GE(open, 0) << d.y;
        if (open < 0) return {};
        if (!accrual.empty()) {
            c.accrual = accrual;
            AnswerTheDesign(script, c);
        }
        if (before.first >= 0) {
            w.cmdParLabel[before.first].UserClick();
            const std::string& value = before.second;
            w.txtParValue[before.first].UserGotFocus();
            w.txtParValue[before.first].UserEditText(value, static_cast<int>(value.size()));
        }
        w.cmdParLabel[open].UserClick();
        const auto& bounds = GroupSeq::LastResult().bounds;
        return {DIMGLOB.ParValue[open], bounds.upper, bounds.lower};
    }

    // What the drawn Tables compared.
    struct Tally {
        long cells = 0, sameDouble = 0, none = 0, unsettled = 0, refused = 0;
        double farthest = 0;
    };
    // The Table of d as the program computes it and on the plain path, each in a program afresh:
    // every cell within the reach of the search on the power, so to its single, and the same
    // texts but for digits within that reach; a Calculation of the first cell after the Table
    // gives, to the bit, what it gives afresh. Tables refused alike are counted as such.
    void ExpectThePlainPath(const DrawnDesign& d, Tally& t) {
        SCOPED_TRACE(d.Describe());
        const TableCase c = d.Table();
        Restart();
        const Solved afresh = CalculationOf(d);
        Restart();
        const std::vector<std::string> shown = TableOfSizes(c);
        const bool valid = DIMGLOB.ResultValid;
        const std::string said = Prompts().empty() ? "" : Prompts().back();
        const numerics::Matrix sizes = DIMGLOB.RandBuf2;
        if (valid) {
            const Solved after = CalculationOf(d);
            EXPECT_EQ(after.value, afresh.value)
                << std::setprecision(17) << after.value << " for " << afresh.value;
            EXPECT_EQ(after.upper, afresh.upper);
            EXPECT_EQ(after.lower, afresh.lower);
        }

        Restart();
        const std::vector<std::string> plainly = PlainTableOfSizes(c);
        ASSERT_EQ(DIMGLOB.ResultValid, valid) << said;
        if (!valid) {
            // Refused alike: no cell has a size, or the design has no boundaries.
            EXPECT_EQ(Prompts().empty() ? "" : Prompts().back(), said);
            ++t.refused;
            return;
        }
        ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), sizes.Rows());
        ASSERT_EQ(DIMGLOB.RandBuf2.Cols(), sizes.Cols());
        for (int k = 1; k <= sizes.Rows(); ++k)
            for (int p = 1; p <= sizes.Cols(); ++p) {
                ++t.cells;
                const double plain = DIMGLOB.RandBuf2(k, p), fast = sizes(k, p);
                t.sameDouble += plain == fast ? 1 : 0;
                t.none += plain >= 99999 ? 1 : 0;
                const double off = std::fabs(fast - plain) / (1e-9 + 4e-10 * std::fabs(plain));
                t.farthest = std::max(t.farthest, off);
                EXPECT_LE(off, 1.1) << k << ", " << p << std::setprecision(17) << ": " << fast
                                    << " where plainly " << plain;
                EXPECT_EQ(static_cast<float>(fast), static_cast<float>(plain)) << k << ", " << p;
            }
        ASSERT_EQ(plainly.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            if (plainly[i] == shown[i]) continue;
            // Within the search's reach and a unit of the last decimal.
            const size_t point = shown[i].find('.');
            const double unit =
                point == std::string::npos
                    ? 1
                    : std::pow(10.0, -static_cast<double>(shown[i].size() - point - 1));
            const double a = std::strtod(plainly[i].c_str(), nullptr),
                         b = std::strtod(shown[i].c_str(), nullptr);
            const bool rounding = std::fabs(a - b) <= 1.01 * (unit + 1e-9 + 4e-10 * std::fabs(a));
            t.unsettled += rounding ? 1 : 0;
            EXPECT_TRUE(rounding) << shown[i] << " where plainly " << plainly[i];
        }
    }
    static void Print(int designs, const Tally& t) {
        std::cout << designs << " designs (" << t.refused << " refused alike), " << t.cells
                  << " cells (" << t.none << " without a size, " << t.sameDouble
                  << " the same double, the farthest apart " << t.farthest << " of the reach), "
                  << t.unsettled << " texts apart within the reach\n";
    }

    // The same table again, every size searched on the power itself.
    static std::vector<std::string> AgainOnThePower() {
        GroupSeq::ResetBoundaryCache();
        const DIMCALC::CalcHooks hooks = DIMCALC::SetCalcHooks({});
        DIMCALC::CalcHooks plain = hooks;
        plain.BeginStandIn = nullptr;
        DIMCALC::SetCalcHooks(plain);
        DIMGLOB.ResultValid = false;
        DIMCALC::CalcTableGraph();
        DIMCALC::SetCalcHooks(hooks);
        return DrawnTexts(frmTable::Current()->PicTable.canvas());
    }

    // The table searched again on the power shows the texts shown and the sizes (a copy: the
    // search writes its own), to every single, with more than `saving` times the integrations the
    // table took.
    static void ExpectTheSearchOnThePower(const std::vector<std::string>& shown,
                                          numerics::Matrix sizes, long integrations, int saving) {
        const long again = GroupSeq::IntegrationCount;
        EXPECT_EQ(AgainOnThePower(), shown);
        int differ = 0;
        for (int k = 1; k <= sizes.Rows(); ++k)
            for (int p = 1; p <= sizes.Cols(); ++p)
                if (static_cast<float>(DIMGLOB.RandBuf2(k, p)) != static_cast<float>(sizes(k, p)) &&
                    ++differ <= 5)
                    ADD_FAILURE() << k << ", " << p << ": " << sizes(k, p) << " where the power's "
                                  << DIMGLOB.RandBuf2(k, p);
        EXPECT_LT(saving * integrations, GroupSeq::IntegrationCount - again) << integrations;
    }
};

const std::vector<std::pair<const char*, const char*>> kTwoMeans = {
    {"Significance Level", "0.05"},
    {"H0: Mean 2 - Mean 1", "0"},
    {"Standard Deviation", "1.3"},
    {"Sample Size 2 / Sample Size 1", "1.5"}};

// The rows of a log-rank design but the two given (the Table's X and Y): hazard 0.5 in group 1,
// hazard ratio 0.5, uniform accrual over 2, study time 5, no loss, 60 per group, equal groups.
std::vector<std::pair<const char*, const char*>> LogRankRows(std::string_view x,
                                                             std::string_view y) {
    const std::pair<const char*, const char*> all[] = {
        {"Significance Level", "0.05"}, {"H1: Hazard Rate 1", "0.5"},
        {"H1: Hazard Ratio", "0.5"},    {"Accrual Time", "2"},
        {"Accrual Rate", "0"},          {"Total Study Time", "5"},
        {"Loss Rate 1", "0"},           {"Loss Rate 2 / Loss Rate 1", "1"},
        {"Sample Size 1", "60"},        {"Sample Size 2 / Sample Size 1", "1"}};
    std::vector<std::pair<const char*, const char*>> rows;
    for (const auto& row : all)
        if (row.first != x && row.first != y) rows.push_back(row);
    return rows;
}

// Every kind of boundary the stand-in answers for (constant, spending, Haybittle and Peto,
// user-defined, the power family one- and two-sided), four and two interim analyses, one- and
// two-sided, sizes of two means, of two proportions and of a log-rank test, a few of them beyond
// the sizes allowed: the table shows the sizes, to every single, that the search on the power
// finds, and it integrates a small part of what that search integrates. (A point the stand-in
// cannot settle is searched on the power: each table has a few.)
TEST_F(GroupSeqSeries, TablesOfSizesAreTheSizesOfTheSearchOnThePower) {
    const TableCase cases[] = {
        // clang-format off
        {"mnuGrpSeqNorm", 2, 4, 1, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.8 0.9", kTwoMeans},
        // Small sizes: the largest differences need fewer than the least size, 3.
        {"mnuGrpSeqNorm", 1, 4, 0, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.2", "1.19", "0.01",
         "0.6 0.95",
         {{"Significance Level", "0.05"}, {"H0: Mean 2 - Mean 1", "0"},
          {"Standard Deviation", "0.4"}, {"Sample Size 2 / Sample Size 1", "1"}}},
        // Large sizes: the largest standard deviations need more than the most, 99999.
        {"mnuGrpSeqNorm", 2, 2, 5, "Sample Size 1", "Standard Deviation", "0.5", "10.4", "0.1",
         "0.7 0.9",
         {{"Significance Level", "0.01"}, {"H0: Mean 2 - Mean 1", "0"},
          {"H1: Mean 2 - Mean 1", "0.1"}, {"Sample Size 2 / Sample Size 1", "1"}}},
        {"mnuGrpSeqNorm", 1, 2, 3, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.8 0.9", kTwoMeans},
        {"mnuGrpSeqNorm", 2, 4, 8, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.8", kTwoMeans, {"0.005", "0.005", "0.01", "0.01", "0.02", "1", "1", "1", "1", "1"}},
        {"mnuGrpSeqNorm", 1, 4, 8, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.9", kTwoMeans, {"0.005", "0.005", "0.01", "0.01", "0.02", "0.6", "0.4", "0.3", "0.2", "1"}},
        {"mnuGrpSeqNorm", 1, 4, 9, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.8", kTwoMeans},
        // Two-sided, the power family's boundaries are the design's at every size, and its
        // probability of rejecting rises with the size of the drift.
        {"mnuGrpSeqNorm", 2, 4, 9, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "1.09", "0.01",
         "0.7 0.9", kTwoMeans},
        {"mnuGrpSeqProp", 2, 4, 1, "Sample Size 1", "H1: Proportion 2 - Proportion 1", "0.05",
         "0.545", "0.005", "0.8 0.9",
         {{"Significance Level", "0.05"}, {"H0: Proportion 2 - Proportion 1", "0"},
          {"H1: Proportion 1", "0.3"}, {"Sample Size 2 / Sample Size 1", "1"}}},
        {"mnuGrpSeqProp", 1, 2, 5, "Sample Size 1", "H1: Proportion 1", "0.05", "0.545", "0.005",
         "0.8",
         {{"Significance Level", "0.025"}, {"H0: Proportion 2 - Proportion 1", "0"},
          {"H1: Proportion 2 - Proportion 1", "0.1"}, {"Sample Size 2 / Sample Size 1", "0.5"}}},
        // Log-rank designs: the power is the probability of rejecting at the drift, the logarithm of
        // the hazard ratio over its standard error, whatever the schedule of the analyses.
        {"mnuGrpSeqSurv", 2, 4, 1, "Sample Size 1", "H1: Hazard Ratio", "0.3", "0.795", "0.005",
         "0.8 0.9", LogRankRows("H1: Hazard Ratio", "Sample Size 1"), {}, 3, std::vector<int>{}},
        {"mnuGrpSeqSurv", 2, 2, 0, "Sample Size 1", "Total Study Time", "2.5", "12.4", "0.1",
         "0.9", LogRankRows("Total Study Time", "Sample Size 1"), {}, 3, std::vector<int>{}},
        // With the analyses at fixed times their information follows the expected events at those
        // times: the same fractions at every size (to the bit), so the stand-in answers,
        // though each hazard ratio has boundaries and drifts of its own; the allocation moves the
        // fractions, and the power decides every size.
        {"mnuGrpSeqSurv", 2, 4, 1, "Sample Size 1", "H1: Hazard Ratio", "0.3", "0.795", "0.005",
         "0.9", LogRankRows("H1: Hazard Ratio", "Sample Size 1"), {}, 1, std::vector<int>{4}},
        {"mnuGrpSeqSurv", 2, 2, 1, "Sample Size 2 / Sample Size 1", "H1: Hazard Ratio", "0.3",
         "0.345", "0.005", "0.8",
         LogRankRows("H1: Hazard Ratio", "Sample Size 2 / Sample Size 1"), {}, 0,
         std::vector<int>{4}},
        // clang-format on
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu << ", family " << c.family << ", K "
                                        << c.interim + 1 << ", tails " << c.tails << ", " << c.y);
        const long before = GroupSeq::IntegrationCount;
        const std::vector<std::string> shown = TableOfSizes(c);
        const long integrations = GroupSeq::IntegrationCount - before;
        const numerics::Matrix sizes = DIMGLOB.RandBuf2;
        // A row for every X of the range.
        ASSERT_EQ(
            sizes.Rows(),
            static_cast<int>((std::stod(c.xmax) - std::stod(c.xmin)) / std::stod(c.xstep) + 0.001) +
                1);

        ExpectTheSearchOnThePower(shown, sizes, integrations, c.saving);
    }
}

// Two one-sided tests: every cell's size is searched on the distance of the scale 1 / se to the
// scale at which the cell has the power, solved with one or two integrations from a start
// extrapolated from its neighbours'; the table shows the sizes, to every single, that the search
// on the power itself finds, with less than half its integrations. Constant, spending and
// user-defined boundaries, and Haybittle and Peto's, whose interim boundaries half the range
// reaches only at larger sizes (the power jumps where one comes in: a Pocock design at five
// analyses jumps across the target, some cells by so much that they have no size); means and
// proportions, true differences up to near a limit.
TEST_F(GroupSeqSeries, TablesOfSizesOfTwoOneSidedTestsAreTheSizesOfTheSearchOnThePower) {
    const std::vector<std::pair<const char*, const char*>> means = {
        {"Significance Level", "0.05"},
        {"H0: Left Equivalence Limit", "-0.5"},
        {"H0: Right Equivalence Limit", "0.5"},
        {"Standard Deviation", "1"},
        {"Sample Size 2 / Sample Size 1", "1"}};
    const std::vector<std::pair<const char*, const char*>> proportions = {
        {"Significance Level", "0.05"},
        {"H0: Left Equivalence Limit", "-0.1"},
        {"H0: Right Equivalence Limit", "0.1"},
        {"H1: Proportion 1", "0.4"},
        {"Sample Size 2 / Sample Size 1", "1.5"}};
    const TableCase cases[] = {
        // clang-format off
        {"mnuGrpSeqNorm", 3, 4, 1, "Sample Size 1", "H1: Mean 2 - Mean 1", "-0.3", "0.45", "0.01",
         "0.7 0.9", means},
        {"mnuGrpSeqNorm", 3, 2, 0, "Sample Size 1", "H1: Mean 2 - Mean 1", "0", "0.49", "0.01",
         "0.8", means},
        {"mnuGrpSeqNorm", 3, 4, 5, "Sample Size 1", "H1: Mean 2 - Mean 1", "0", "0.3", "0.01",
         "0.6 0.95", means},
        {"mnuGrpSeqNorm", 3, 2, 3, "Sample Size 1", "H1: Mean 2 - Mean 1", "0", "0.45", "0.005",
         "0.8 0.9", means},
        {"mnuGrpSeqNorm", 3, 3, 8, "Sample Size 1", "H1: Mean 2 - Mean 1", "0", "0.3", "0.01",
         "0.8", means, {"0.01", "0.01", "0.02", "0.03", "0.5", "0.6", "0.7", "1"}},
        {"mnuGrpSeqNorm", 3, 4, 0, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.1", "0.2", "0.004",
         "0.6 0.7 0.8", means},
        {"mnuGrpSeqProp", 3, 4, 1, "Sample Size 1", "H1: Proportion 2 - Proportion 1", "-0.05",
         "0.05", "0.002", "0.8 0.9", proportions},
        {"mnuGrpSeqProp", 3, 2, 6, "Sample Size 1", "H1: Proportion 2 - Proportion 1", "0",
         "0.06", "0.002", "0.7", proportions},
        // clang-format on
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.menu << ", family " << c.family << ", K " << c.interim + 1);
        const long before = GroupSeq::IntegrationCount;
        const std::vector<std::string> shown = TableOfSizes(c);
        const long integrations = GroupSeq::IntegrationCount - before;
        // Where an interim boundary comes in, the window in which both tests reject opens from
        // nothing: the power rises smoothly across it, and every cell of the Pocock Table at five
        // analyses has its size.
        if (c.family == 0 && c.interim == 4) {
            int none = 0;
            for (int k = 1; k <= DIMGLOB.RandBuf2.Rows(); ++k)
                for (int p = 1; p <= DIMGLOB.RandBuf2.Cols(); ++p)
                    none += DIMGLOB.RandBuf2(k, p) >= 99999 ? 1 : 0;
            EXPECT_EQ(0, none);
        }
        ExpectTheSearchOnThePower(shown, DIMGLOB.RandBuf2, integrations, 2);
    }
}

// The sizes of such a table against sizes from a recursive integration written independently in
// R (test/sequential/GroupSeqSeries_reference.R: trapezoid rule on 3001 points per analysis, the
// constant and the drift eta by uniroot to 1e-12): two-sided level 0.05, the analyses at the
// interim table's defaults, standard deviation 1, ratio 1, so that n = 2 (eta / delta)^2.
TEST_F(GroupSeqSeries, TableSizesAreThoseOfAnIndependentIntegration) {
    struct Case {
        int interim, family;
        double n[2][2];  // [difference 0.3, 0.5][power 0.8, 0.9]
    };
    const Case cases[] = {
        // O'Brien and Fleming, K = 5: C = 2.040073, eta 2.841098 and 3.284162.
        {4, 1, {{179.3742, 239.6826}, {64.5747, 86.2857}}},
        // Pocock, K = 5: C = 2.413176, eta 3.105045 and 3.560469.
        {4, 0, {{214.2512, 281.7098}, {77.1304, 101.4155}}},
        // O'Brien and Fleming, K = 3 at 0.333 and 0.667: C = 2.004081, eta 2.825872 and 3.267523.
        {2, 1, {{177.4567, 237.2601}, {63.8844, 85.4136}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << ", K " << c.interim + 1);
        TableOfSizes({"mnuGrpSeqNorm",
                      2,
                      c.interim,
                      c.family,
                      "Sample Size 1",
                      "H1: Mean 2 - Mean 1",
                      "0.3",
                      "0.5",
                      "0.2",
                      "0.8 0.9",
                      {{"Significance Level", "0.05"},
                       {"H0: Mean 2 - Mean 1", "0"},
                       {"Standard Deviation", "1"},
                       {"Sample Size 2 / Sample Size 1", "1"}}});
        for (int k = 1; k <= 2; ++k)
            for (int p = 1; p <= 2; ++p)
                EXPECT_NEAR(Y(k, p), c.n[k - 1][p - 1], 1e-5 * c.n[k - 1][p - 1]) << k << ", " << p;
    }
}

// A Table of the sizes of a power-family design: each cell is the size at which the design's two
// constants hold, where the drift difference / (sd sqrt(2 / n)) is C1 + C2. The two-sided design
// at 0.05 with four equally spaced analyses, shape 0.25 and power 0.8 has C1 2.034314159 and
// C2 1.059267789 on its two-sided region (test/sequential/GroupSeqPowerFamily_reference.R, an
// independent recursion), so 2 ((C1 + C2) / difference)^2 per group: 212.672206 at 0.3 and
// 76.561994 at 0.5. (Its power reaches 0.8 at smaller sizes too, where boundaries placed from the
// size tried left the first analysis without a boundary for H0 and rejected H0 with more than the
// level.)
TEST_F(GroupSeqSeries, PowerFamilySizesAreThoseOfTheirConstants) {
    TableCase c{"mnuGrpSeqNorm",
                2,
                3,
                9,
                "Sample Size 1",
                "H1: Mean 2 - Mean 1",
                "0.3",
                "0.5",
                "0.2",
                "0.8",
                {{"Significance Level", "0.05"},
                 {"H0: Mean 2 - Mean 1", "0"},
                 {"Standard Deviation", "1"},
                 {"Sample Size 2 / Sample Size 1", "1"}}};
    c.shape = "0.25";
    TableOfSizes(c);
    EXPECT_NEAR(Y(1, 1), 212.672206, 2e-6 * 212.672206);
    EXPECT_NEAR(Y(2, 1), 76.561994, 2e-6 * 76.561994);
}

// A Table of the sizes of Haybittle and Peto's design of two one-sided tests (equivalence limits
// -0.5 and 0.5, level 0.05, sd 1, ratio 1, two interim analyses): at these sizes half the range
// lies below 3 standard errors of each interim analysis, which has no boundary then, and the power
// is that of the final analysis alone, Phi((0.5 + x) / se - c) + Phi((0.5 - x) / se - c) - 1 at
// the true difference x, se = sqrt(2 / n); c = 1.6504215 keeps the level with the interim
// boundaries of 3 (bisection on an independent recursion, SequentialReference.h). Every cell was
// refused: the search for c took the interim boundaries, and the final one, away at its first
// trial size.
TEST_F(GroupSeqSeries, HaybittlePetoTwoOneSidedSizesAreThoseOfTheirFinalAnalysis) {
    const std::vector<double> t = {1.0 / 3, 2.0 / 3, 1};
    const double c = seqref::LastBoundaryForLevel(t, {3, 3, 3}, 0.05);
    const auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const auto size = [&](double x, double power) {
        double lo = 2, hi = 1000;
        while (hi - lo > 1e-9 * hi) {
            const double n = (lo + hi) / 2, se = std::sqrt(2 / n);
            (Phi((0.5 + x) / se - c) + Phi((0.5 - x) / se - c) - 1 < power ? lo : hi) = n;
        }
        return (lo + hi) / 2;
    };
    TableOfSizes({"mnuGrpSeqNorm",
                  3,
                  2,
                  3,
                  "Sample Size 1",
                  "H1: Mean 2 - Mean 1",
                  "0",
                  "0.05",
                  "0.05",
                  "0.8 0.9",
                  {{"Significance Level", "0.05"},
                   {"H0: Left Equivalence Limit", "-0.5"},
                   {"H0: Right Equivalence Limit", "0.5"},
                   {"Standard Deviation", "1"},
                   {"Sample Size 2 / Sample Size 1", "1"}}});
    const double x[] = {0, 0.05}, power[] = {0.8, 0.9};
    for (int k = 1; k <= 2; ++k) {
        for (int p = 1; p <= 2; ++p) {
            const double n = size(x[k - 1], power[p - 1]);
            EXPECT_LT(0.5 * std::sqrt(2.0 / 3) / std::sqrt(2 / n), 3);
            // The final boundary is searched to 1e-5, which moves n by up to 50 times that.
            EXPECT_NEAR(Y(k, p), n, 1e-3) << k << ", " << p;
        }
    }
}

// A log-rank design with its analyses at fixed times: the fractions follow the expected events at
// those times, so every hazard ratio has boundaries and drifts of its own. Its Table as computed
// shows every size, to the bit, that the same Table computed directly gives: every kernel sum one
// point at a time. Constant, spending, Haybittle and Peto's, user-defined and the power family's
// boundaries (whose constants are searched for each hazard ratio and power, from the fixed starts
// in both: their search from the cells before, which direct integration does not take, has a test
// of its own below).
TEST_F(GroupSeqSeries, FixedTimeLogRankTablesAreTheirDirectComputation) {
    const auto rows = LogRankRows("H1: Hazard Ratio", "Sample Size 1");
    const platform::PlainPath fromStarts(GroupSeq::ConstantsFromNeighbours);
    for (const int family : {0, 1, 3, 5, 8, 9}) {
        SCOPED_TRACE(testing::Message() << "family " << family);
        TableCase c{
            "mnuGrpSeqSurv", 2,       4,         family, "Sample Size 1", "H1: Hazard Ratio", "0.3",
            "0.795",         "0.045", "0.6 0.9", rows};
        c.ticked = std::vector<int>{4};
        if (family == 8)
            c.levels = {"0.005", "0.005", "0.01", "0.01", "0.02", "1", "1", "1", "1", "1"};
        if (family == 9) c.shape = "0.25";
        const std::vector<std::string> shown = TableOfSizes(c);
        const numerics::Matrix sizes = DIMGLOB.RandBuf2;

        GroupSeq::ResetBoundaryCache();
        {
            const platform::PlainPath directly(GroupSeq::FastIntegration);
            DIMGLOB.ResultValid = false;
            DIMCALC::CalcTableGraph();
        }
        EXPECT_EQ(DrawnTexts(frmTable::Current()->PicTable.canvas()), shown);
        ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), 12);
        for (int k = 1; k <= sizes.Rows(); ++k)
            for (int p = 1; p <= sizes.Cols(); ++p)
                EXPECT_EQ(DIMGLOB.RandBuf2(k, p), sizes(k, p)) << k << ", " << p;
    }
}

// The drift of each cell of such a Table searched from the drifts of the cells before it at the
// same power: the same Table, cell for cell, as every drift searched from the fixed design's, in
// fewer integrations. Constant (Pocock, O'Brien and Fleming), Haybittle and Peto's, spending,
// user-defined and the power family's boundaries, one- and two-sided.
TEST_F(GroupSeqSeries, FixedTimeLogRankTablesAreTheSameWithDriftsFromNeighbours) {
    const auto rows = LogRankRows("H1: Hazard Ratio", "Sample Size 1");
    for (const int tails : {1, 2}) {
        for (const int family : {0, 1, 3, 5, 8, 9}) {
            SCOPED_TRACE(testing::Message() << "family " << family << ", tails " << tails);
            // A one-sided design rejects in the right tail: hazard ratios above 1.
            const bool right = tails == 1;
            TableCase c{"mnuGrpSeqSurv",
                        tails,
                        4,
                        family,
                        "Sample Size 1",
                        "H1: Hazard Ratio",
                        right ? "1.3" : "0.3",
                        right ? "1.795" : "0.795",
                        "0.015",
                        "0.6 0.95",
                        rows};
            c.ticked = std::vector<int>{4};
            if (family == 8)
                c.levels = {"0.005", "0.005", "0.01", "0.01", "0.02", "1", "1", "1", "1", "1"};
            if (family == 9) c.shape = "0.25";
            const auto [fromNeighbours, fromAfar] =
                SameTableFromAfar(c, 34, GroupSeq::DriftsFromNeighbours);
            EXPECT_LT(fromNeighbours, fromAfar);
        }
    }
}

// The boundary constants of such a Table searched from those of the cells before (secant or
// Newton steps from the line or parabola through them): the same Table, every size to its single,
// as every design's constants searched from afar (the one constant bracketed over (1e-5, 8), the
// power family's two by the solver from its fixed starts), in far fewer integrations. Hazard
// ratios a step of 0.005 apart, one- and two-sided: Pocock, O'Brien and Fleming, Haybittle and
// Peto, and the power family at three shapes.
TEST_F(GroupSeqSeries, FixedTimeLogRankTablesAreTheSameWithConstantsFromNeighbours) {
    const auto rows = LogRankRows("H1: Hazard Ratio", "Sample Size 1");
    long neighbours = 0, starts = 0;
    struct Boundary {
        int family;
        const char* shape;
    };
    const Boundary boundaries[] = {{0, ""}, {1, ""}, {3, ""}, {9, "0"}, {9, "0.25"}, {9, "0.5"}};
    for (const int tails : {1, 2}) {
        for (const auto& [family, shape] : boundaries) {
            SCOPED_TRACE(testing::Message()
                         << "family " << family << ", shape " << shape << ", tails " << tails);
            const bool right = tails == 1;
            TableCase c{"mnuGrpSeqSurv",
                        tails,
                        4,
                        family,
                        "Sample Size 1",
                        "H1: Hazard Ratio",
                        right ? "1.3" : "0.3",
                        right ? "1.395" : "0.395",
                        "0.005",
                        "0.6 0.8 0.95",
                        rows};
            c.ticked = std::vector<int>{4};
            if (*shape) c.shape = shape;
            const auto [fromNeighbours, fromStarts] =
                SameTableFromAfar(c, 20, GroupSeq::ConstantsFromNeighbours);
            // Where a lower boundary comes in between neighbouring cells (two-sided, shape 0.5),
            // the steps do not close in and the fixed starts decide.
            EXPECT_LT(fromNeighbours, fromStarts);
            neighbours += fromNeighbours;
            starts += fromStarts;
        }
    }
    EXPECT_LT(2 * neighbours, starts);
}

// The summary statement of a Table computes nothing and states what holds for every cell: the
// fractions of the interim analyses as set, and the nominal levels where no row the Table varies
// moves them; never the sizes or times of one cell (the last computed). The two-sided Pocock
// levels of three analyses at the default fractions are 2 (1 - pnorm(2.289478)) = 0.022052
// (R; the constant 2.289478 by the recursion of the normal-means help page, Jennison and
// Turnbull's Table 2.1 gives 2.289).
TEST_F(GroupSeqSeries, ATablesStatementSaysWhatHoldsForEveryCell) {
    const std::string levels =
        " The significance levels at the interim and final analysis are "
        "0.02205, 0.02205, and 0.02205, respectively.";
    const auto means = [](std::string_view x) {
        std::vector<std::pair<const char*, const char*>> rows;
        for (const auto& row : kTwoMeans)
            if (row.first != x) rows.push_back(row);
        return rows;
    };
    struct Case {
        const char* what;
        TableCase table;
        std::optional<std::vector<int>> ticked;  // the log-rank design's check boxes ticked
        std::string fractions;                   // the fractions as its data table gives them
        std::optional<std::string> said;         // the levels, where every cell has them
    } const cases[] = {
        {"means over the difference",
         {"mnuGrpSeqNorm", 2, 2, 0, "Sample Size 1", "H1: Mean 2 - Mean 1", "0.3", "0.6", "0.05",
          "0.8 0.9", means("")},
         std::nullopt,
         "For the interim analysis, the information fraction values are 0.333 and 0.667.",
         levels},
        {"means over the level: levels of their own",
         {"mnuGrpSeqNorm", 2, 2, 0, "Sample Size 1", "Significance Level", "0.01", "0.05", "0.02",
          "0.8 0.9", means("Significance Level")},
         std::nullopt,
         "For the interim analysis, the information fraction values are 0.333 and 0.667.",
         std::nullopt},
        {"log-rank over the hazard ratio",
         {"mnuGrpSeqSurv", 2, 2, 0, "Sample Size 1", "H1: Hazard Ratio", "0.3", "0.6", "0.05",
          "0.9", LogRankRows("H1: Hazard Ratio", "Sample Size 1")},
         std::vector<int>{},
         "For the interim analysis, the information fraction values are 0.333 and 0.667.",
         levels},
        {"log-rank at fixed times: fractions of information of their own",
         {"mnuGrpSeqSurv", 2, 2, 0, "Sample Size 1", "H1: Hazard Ratio", "0.3", "0.6", "0.05",
          "0.9", LogRankRows("H1: Hazard Ratio", "Sample Size 1")},
         std::vector<int>{4},
         "For the interim analysis, the fraction of time values are 0.333 and 0.667.",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableCase table = c.table;
        table.ticked = c.ticked;
        TableOfSizes(table);
        ASSERT_TRUE(DIMGLOB.ResultValid);
        main().mnuGetInfo[3].UserClick();
        const std::string s = platform::Replace(DIMGLOB.SummaryText, "\r\n", " ");
        EXPECT_NE(s.find(c.fractions), std::string::npos) << s;
        EXPECT_EQ(s.find("The significance levels") != std::string::npos, c.said.has_value()) << s;
        if (c.said) {
            EXPECT_NE(s.find(*c.said), std::string::npos) << s;
        }
        for (const char* cell : {"cumulative sample size", "The analyses occur", " 0, 0"})
            EXPECT_EQ(s.find(cell), std::string::npos) << cell << ": " << s;
    }
}

// A Calculation never takes what a Table solved before it: a design solved for Sample Size 1 in a
// new Calculation window of a program afresh; then, in another program afresh, a Table of Sample
// Size 1 over a range of the X row that holds the Calculation's value, at its power (each cell a
// design of its own, whose constants, drifts or scales the Table starts from the cells before)
// and the same Calculation: the same size and boundaries to the bit.
//
// The log-rank design with its analyses at fixed times (two-sided 0.05, power 0.9, four interim
// analyses at 0.2 to 0.8 of the study time, hazard 0.5 in group 1, uniform accrual over the
// accrual time, study time 5, no loss, equal groups) over the hazard ratio from 0.3 to 0.795 by
// 0.005, for the one-constant families and the power family. With Pocock's, the Calculation after
// the Table showed another digit than afresh (at the hazard ratio 0.6 with accrual over
// 2.0001922131, and at 0.7 with accrual over 1.9998722850): boundaries whose constant the Table
// had started from its neighbours were handed to the Calculation. Both sizes lie within the
// search's reach (5e-8 and 1e-7) of the middle of two shown digits, 126.915 and 249.525: the
// digit shown is the one on the root's side of that middle (the power there is 4.5e-11 and
// 5.9e-11 short of 0.9), whichever side the search stopped on: 126.92 and 249.53.
//
// Two one-sided tests of two means (level 0.05, limits -0.5 and 0.5, sd 1, ratio 1, power 0.9,
// four interim analyses) over the true difference from 0 to 0.198 by 0.002, and of two
// proportions (limits -0.1 and 0.1, proportion 0.5 in group 1) over 0 to 0.0495 by 0.0005: the
// Table solves each cell's scale from its neighbours', with the kernel table kept for the design's
// fractions; Pocock, O'Brien and Fleming, Wang and Tsiatis, Haybittle and Peto.
TEST_F(GroupSeqSeries, ACalculationAfterATableIsTheCalculationAfresh) {
    using Rows = std::vector<std::pair<const char*, const char*>>;
    // The rows of base with those of changed in their place.
    const auto with = [](Rows base, const Rows& changed) {
        for (auto& [label, text] : base)
            for (const auto& [row, value] : changed)
                if (std::string_view(label) == row) text = value;
        return base;
    };
    const Rows logRank = LogRankRows("", "");
    const Rows means = {{"Significance Level", "0.05"},
                        {"H0: Left Equivalence Limit", "-0.5"},
                        {"H0: Right Equivalence Limit", "0.5"},
                        {"H1: Mean 2 - Mean 1", "0.1"},
                        {"Standard Deviation", "1"},
                        {"Sample Size 2 / Sample Size 1", "1"}};
    const Rows proportions = {{"Significance Level", "0.05"},
                              {"H0: Left Equivalence Limit", "-0.1"},
                              {"H0: Right Equivalence Limit", "0.1"},
                              {"H1: Proportion 1", "0.5"},
                              {"H1: Proportion 2 - Proportion 1", "0.025"},
                              {"Sample Size 2 / Sample Size 1", "1"}};
    struct Case {
        const char* menu;
        int tails, family;
        const char* shape;
        std::optional<std::vector<int>> ticked;  // the options panel's check boxes ticked
        Rows rows;                               // the Calculation's, the Table's less X
        const char *x, *xmin, *xmax, *xstep;
        const char* shown;  // the size the Calculation shows, where given
    };
    const auto survival = [&](int family, const char* shape, const char* ratio, const char* accrual,
                              const char* shown) {
        return Case{"mnuGrpSeqSurv",
                    2,
                    family,
                    shape,
                    std::vector<int>{4},
                    with(logRank, {{"H1: Hazard Ratio", ratio}, {"Accrual Time", accrual}}),
                    "H1: Hazard Ratio",
                    "0.3",
                    "0.795",
                    "0.005",
                    shown};
    };
    const auto twoMeans = [&](int family, const char* shape) {
        return Case{"mnuGrpSeqNorm",
                    3,
                    family,
                    shape,
                    std::nullopt,
                    means,
                    "H1: Mean 2 - Mean 1",
                    "0",
                    "0.198",
                    "0.002",
                    ""};
    };
    const auto twoProportions = [&](int family, const char* shape) {
        return Case{"mnuGrpSeqProp",
                    3,
                    family,
                    shape,
                    std::nullopt,
                    proportions,
                    "H1: Proportion 2 - Proportion 1",
                    "0",
                    "0.0495",
                    "0.0005",
                    ""};
    };
    const Case cases[] = {survival(0, "", "0.6", "2.0001922131", "126.92"),
                          survival(0, "", "0.7", "1.9998722850", "249.53"),
                          survival(1, "", "0.6", "2.0001922131", ""),
                          survival(2, "0.25", "0.6", "2.0001922131", ""),
                          survival(3, "", "0.6", "2.0001922131", ""),
                          survival(9, "0.25", "0.6", "2.0001922131", ""),
                          twoMeans(0, ""),
                          twoMeans(1, ""),
                          twoMeans(2, "0.25"),
                          twoMeans(3, ""),
                          twoProportions(0, ""),
                          twoProportions(1, ""),
                          twoProportions(2, "0.25"),
                          twoProportions(3, "")};
    const auto calculation = [](const Case& c) {
        OpenWindow(0);
        main().Menu(c.menu, 0).UserClick();
        options().optSamples[1].UserClick();
        options().optTails[c.tails - 1].UserClick();
        options().optInterim[4].UserClick();
        if (c.ticked) {
            for (int i = 0; i < options().chkCheck.Count(); ++i) {
                platform::CheckBox& box = options().chkCheck[i];
                const bool tick = std::ranges::find(*c.ticked, i) != c.ticked->end();
                if (box.Visible() && (box.Value() == platform::vbChecked) != tick) box.UserClick();
            }
        }
        platform::ModalScript script;
        script.Then([&c](platform::Form&) {
            families().OptDistribution[c.family].UserClick();
            if (*c.shape) {
                platform::TextBox& box = families().txtDistrPar[0];
                box.UserGotFocus();
                box.UserEditText(c.shape, static_cast<int>(std::string(c.shape).size()));
            }
            families().cmdOK.UserClick();
        });
        script.Then([](platform::Form&) { platform::Instance<frmGridTable>().cmdOK.UserClick(); });
        options().cmdOK.UserClick();
        frmCalc& w = *frmCalc::Current();
        int size = -1;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            const std::string label =
                platform::Replace(DIMGLOB.ParLabel[DIMGLOB.ParId[r]], "&", "");
            std::string value;
            for (const auto& [row, text] : c.rows)
                if (label == row) value = text;
            if (label == "Power") value = "0.9";
            if (label == "Sample Size 1") size = r;
            if (value.empty()) continue;
            w.txtParValue[r].UserGotFocus();
            w.txtParValue[r].UserEditText(value, static_cast<int>(value.size()));
        }
        EXPECT_GE(size, 2);
        w.cmdParLabel[size].UserClick();
        if (*c.shown) {
            EXPECT_EQ(w.txtParValue[size].Text(), c.shown);
        }
        return std::pair{DIMGLOB.ParValue[size], GroupSeq::LastResult().bounds};
    };
    for (const Case& c : cases) {
        std::string at;
        for (const auto& [label, text] : c.rows)
            if (std::string_view(label) == c.x) at = text;
        SCOPED_TRACE(testing::Message() << c.menu << ", family " << c.family << ", shape "
                                        << c.shape << ", " << c.x << " " << at);
        Restart();
        const auto [afresh, bounds] = calculation(c);
        ASSERT_TRUE(std::isfinite(afresh));
        Restart();  // another
        TableCase table{c.menu, c.tails, 4,     c.family, "Sample Size 1", c.x, c.xmin,
                        c.xmax, c.xstep, "0.9", {}};
        for (const auto& row : c.rows)
            if (std::string_view(row.first) != c.x &&
                std::string_view(row.first) != "Sample Size 1")
                table.rows.push_back(row);
        table.ticked = c.ticked;
        table.shape = c.shape;
        TableOfSizes(table);
        const auto [after, boundsAfter] = calculation(c);
        EXPECT_EQ(after, afresh) << std::setprecision(17) << after << " for " << afresh;
        EXPECT_EQ(boundsAfter.upper, bounds.upper);
        EXPECT_EQ(boundsAfter.lower, bounds.lower);
        EXPECT_EQ(boundsAfter.c1, bounds.c1);
        EXPECT_EQ(boundsAfter.c2, bounds.c2);
    }
}

// A log-rank design with its analyses at fixed times takes its fractions from the events expected
// at those times, the same at every size: a Calculation of its size is the same double afresh,
// after a Table of its power over Sample Size 1 (each cell the design at another size), and in a
// window that computed its power at the size 100 first. Two-sided, four interim analyses, Pocock,
// level 0.05, power 0.9, hazard 0.5 in group 1, hazard ratio 0.8, uniform accrual over
// 3.8999532245, study time 5, no loss, equal groups: 744.60 afresh, 744.61 after either. The
// fractions were the expected events at each time over those of the study, which moved in their
// last bits with the size, and the boundaries built for another size's fractions (within a
// relative 1e-14) were taken. QUANTOREL_GS_PATHFREE=n draws n such designs instead (accrual and
// study time, hazard ratio, family, sides, allocation; QUANTOREL_GS_SEED) and prints how many
// it compared.
TEST_F(GroupSeqSeries, ACalculationAfterThePowerAtOtherSizesIsTheCalculationAfresh) {
    const auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The design as a Calculation of Sample Size 1 at the power 0.9.
    const auto design = [](int tails, int family, std::string shape, std::string ratio,
                           std::string accrual, std::string study, std::string allocation) {
        DrawnDesign d;
        d.menu = "mnuGrpSeqSurv";
        d.tails = tails;
        d.interim = 4;
        d.family = family;
        d.shape = std::move(shape);
        d.ticked = std::vector<int>{4};
        d.rows = {{"Significance Level", "0.05"}, {"H1: Hazard Rate 1", "0.5"},
                  {"H1: Hazard Ratio", ratio},    {"Accrual Time", accrual},
                  {"Accrual Rate", "0"},          {"Total Study Time", study},
                  {"Loss Rate 1", "0"},           {"Loss Rate 2 / Loss Rate 1", "1"},
                  {"Sample Size 1", "100"},       {"Sample Size 2 / Sample Size 1", allocation}};
        d.powers = "0.9";
        return d;
    };
    std::vector<DrawnDesign> designs = {design(2, 0, "", "0.8", "3.8999532245", "5", "1"),
                                        design(1, 1, "", "1.3", "2.0001922131", "4.5", "0.75"),
                                        design(2, 2, "0.25", "0.7", "1.9998722850", "5", "1.5")};
    if (const auto n = env("QUANTOREL_GS_PATHFREE")) {
        designs.clear();
        Draws r(env("QUANTOREL_GS_SEED") ? std::stoull(*env("QUANTOREL_GS_SEED")) : 20261217);
        // The power family computes no power: every other family but the user-defined one.
        constexpr int kFamilies[] = {0, 1, 2, 3, 4, 5, 6, 7};
        const std::string allocations[] = {"0.5", "0.75", "1", "1.5", "2"};
        for (int i = 0; i < std::stoi(*n); ++i) {
            const int tails = r.Int(1, 2), family = kFamilies[r.Int(0, 7)];
            const std::string shape = family == 2   ? Decimal(r.Int(0, 50), 2)
                                      : family == 6 ? Decimal(r.Int(-40, 20), 1)
                                      : family == 7 ? Decimal(r.Int(5, 40), 1)
                                                    : "";
            // A hazard ratio above 1 one-sided, on either side of 1 two-sided; the accrual time
            // from 0.5 to 4.9 with ten decimals, the study 0.5 to 4 longer.
            const bool above = tails == 1 || r.Int(0, 1) == 0;
            const int ratio = above ? r.Int(1150, 2000) : r.Int(500, 870);
            const int accrual = r.Int(500, 4900);  // thousandths, seven more decimals drawn
            const std::string more = Decimal(r.Int(0, 9999999), 7).substr(2);
            designs.push_back(
                design(tails, family, shape, Decimal(ratio, 3), Decimal(accrual, 3) + more,
                       Decimal(accrual + 100 * r.Int(5, 40), 3), allocations[r.Int(0, 4)]));
        }
    }
    long compared = 0;
    for (size_t i = 0; i < designs.size(); ++i) {
        const DrawnDesign& d = designs[i];
        SCOPED_TRACE(testing::Message() << "design " << i << ": " << d.Describe());
        Restart();
        const Solved afresh = CalculationOf(d);
        if (!std::isfinite(afresh.value) || afresh.value >= 99999) continue;
        // The Table of the power over Sample Size 1 from 100 to 1000, its curve the hazard ratio.
        Restart();
        TableCase table{d.menu.c_str(), d.tails, d.interim, d.family, "Power", "Sample Size 1",
                        "100",          "1000",  "100",     "",       {}};
        std::string hazardRatio;
        for (const auto& [label, text] : d.rows)
            if (label == "H1: Hazard Ratio")
                hazardRatio = text;
            else if (label != "Sample Size 1")
                table.rows.emplace_back(label.c_str(), text.c_str());
        table.powers = hazardRatio.c_str();
        table.z = "H1: Hazard Ratio";
        table.shape = d.shape.c_str();
        table.ticked = d.ticked;
        TableOfSizes(table);
        const Solved afterTable = CalculationOf(d);
        // In one window, the power at the size 100 first.
        Restart();
        const Solved afterPower = CalculationOf(d, "Power");
        for (const Solved& after : {afterTable, afterPower}) {
            EXPECT_EQ(after.value, afresh.value)
                << std::setprecision(17) << after.value << " for " << afresh.value;
            EXPECT_EQ(after.upper, afresh.upper);
            EXPECT_EQ(after.lower, afresh.lower);
        }
        ++compared;
    }
    if (env("QUANTOREL_GS_PATHFREE")) {
        std::cout << designs.size() << " designs, " << compared << " with a size compared\n";
    }
    EXPECT_GT(compared, 0);
}

// A user-defined design computes with its nominal levels as typed, in a Table as in a Calculation
// (its fractions likewise): 0.014, not the single 0.0140000004 the level grid keeps. Two one-sided
// tests of two proportions (0.43 in group 1, difference 0.032, limits -0.2 and 0.2, equal groups),
// five analyses at 0.54, 0.61, 0.74 and 0.92, levels 0.014, 0.001, 0.015, 0.016 and 0.023, whose
// boundaries no level row moves, at power 0.8: a Table over the level shows one size in every
// cell, to eight decimals, and showed 140.32561107 where the Calculation finds 140.32561140: its
// boundaries were those of the singles. (The same Table after a Calculation took them as typed.)
TEST_F(GroupSeqSeries, UserDefinedLevelsAreTheDecimalsTyped) {
    DrawnDesign d;
    d.menu = "mnuGrpSeqProp";
    d.interim = 4;
    d.family = 8;
    d.fractions = {"0.54", "0.61", "0.74", "0.92"};
    d.levels = {"0.014", "0.001", "0.015", "0.016", "0.023", "1", "1", "1", "1", "1"};
    d.rows = {{"Significance Level", "0.01"},         {"H0: Left Equivalence Limit", "-0.2"},
              {"H0: Right Equivalence Limit", "0.2"}, {"H1: Proportion 2 - Proportion 1", "0.032"},
              {"Sample Size 2 / Sample Size 1", "1"}, {"H1: Proportion 1", "0.43"}};
    d.x = "Significance Level";
    d.xmin = "0.01";
    d.xmax = "0.05";
    d.xstep = "0.01";
    d.powers = "0.8";
    const double afresh = CalculationOf(d).value;
    Restart();
    const std::vector<std::string> shown = TableOfSizes(d.Table());
    const double levels[] = {0.014, 0.001, 0.015, 0.016, 0.023};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(DIMGLOB.StageAlpha[k], levels[k - 1]) << k;
    // Each within the reach of its search of the size with the power (1e-9 and 4e-10 of it).
    const double reach = 2 * (1e-9 + 4e-10 * afresh);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(Y(k, 1), afresh, reach) << k;
    EXPECT_EQ(CalculationOf(d).value, afresh);
}

// Tables of sizes of two one-sided tests of designs drawn at random (means and proportions; every
// family; one to five interim analyses at unequal fractions; asymmetric limits; unequal groups;
// levels 0.01 to 0.1; powers 0.5 to 0.99; user-defined designs that stop for H0 at their interim
// analyses and designs that stop only to reject it; X ranges across where a boundary comes in and
// beyond a limit), as the program computes them and on the plain path, each in a program afresh:
// every cell within the reach of the search on the power (1e-9 and 4e-10 of the size: the plain
// search ends within it of the size with the power, the stand-in's root within some 1e-10 of it),
// so to its single, and the same texts but for digits within that reach (a column of nearly equal
// sizes shows eight decimals, which no search settles). A Calculation of the first cell after the
// Table gives, to the bit, what it gives in a program afresh. QUANTOREL_GS_DRAWN=n draws n designs
// of any family instead (QUANTOREL_GS_SEED the seed, QUANTOREL_GS_ONLY=i design i alone) and
// prints what it compared.
TEST_F(GroupSeqSeries, DrawnTwoOneSidedTablesAreThoseOfThePlainPath) {
    const auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? std::optional<std::string>(v) : std::nullopt;
    };
    // Without a sweep asked for, one design of each kind of boundary: the constant families,
    // Haybittle and Peto's, two spending families, the user-defined family stopping for H0 and
    // only to reject it, and the power family.
    const int kinds[] = {0, 1, 2, 3, 5, 7, 8, 8, 9};
    const bool sweep = env("QUANTOREL_GS_DRAWN").has_value();
    const int designs = sweep ? std::stoi(*env("QUANTOREL_GS_DRAWN")) : std::ssize(kinds);
    Draws r(env("QUANTOREL_GS_SEED") ? std::stoull(*env("QUANTOREL_GS_SEED")) : 20261217);
    const std::optional<std::string> only = env("QUANTOREL_GS_ONLY");
    mayRefuse_ = true;
    Tally t;
    for (int i = 0; i < designs; ++i) {
        const DrawnDesign d = sweep ? Drawn(r) : Drawn(r, kinds[static_cast<size_t>(i)], i == 6);
        if (only && std::stoi(*only) != i) continue;
        SCOPED_TRACE(testing::Message() << "design " << i);
        ExpectThePlainPath(d, t);
    }
    if (sweep) Print(designs, t);
}

// The same of one- and two-sided designs drawn at random: two means, two proportions and log-rank
// tests (analyses at free or fixed times, hazards as rates or medians, accrual uniform or typed),
// every family, one to five interim analyses at unequal fractions, Tables of the size over the
// effect (to where there is none), the level, another row, or the power with curves of levels.
// QUANTOREL_GS_SIDED=n draws n designs of any family and test instead (QUANTOREL_GS_SEED,
// QUANTOREL_GS_ONLY as above) and prints what it compared.
TEST_F(GroupSeqSeries, DrawnOneAndTwoSidedTablesAreThoseOfThePlainPath) {
    const auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? std::optional<std::string>(v) : std::nullopt;
    };
    // Without a sweep asked for: a design of each test, of families the two one-sided Tables
    // leave aside (spending, user-defined, power family) and the constant ones.
    const std::pair<int, int> kinds[] = {{0, 1}, {3, 4}, {4, 6}, {5, 8}, {4, 0}, {2, 9}};
    const bool sweep = env("QUANTOREL_GS_SIDED").has_value();
    const int designs = sweep ? std::stoi(*env("QUANTOREL_GS_SIDED")) : std::ssize(kinds);
    Draws r(env("QUANTOREL_GS_SEED") ? std::stoull(*env("QUANTOREL_GS_SEED")) : 20261217);
    const std::optional<std::string> only = env("QUANTOREL_GS_ONLY");
    mayRefuse_ = true;
    Tally t;
    for (int i = 0; i < designs; ++i) {
        const auto [test, family] = kinds[static_cast<size_t>(sweep ? 0 : i)];
        const DrawnDesign d = sweep ? DrawnSided(r) : DrawnSided(r, family, test);
        if (only && std::stoi(*only) != i) continue;
        SCOPED_TRACE(testing::Message() << "design " << i);
        ExpectThePlainPath(d, t);
    }
    if (sweep) Print(designs, t);
}

// The power family's two constants of a Calculation are the root a Table of sizes closes in on
// from its neighbours' constants. A log-rank test at fixed interim times, two-sided, the power
// family at shape 0.31, five analyses at 0.24, 0.31, 0.34 and 0.42 of the study time, level
// 0.087, hazard 0.6 in group 1, accrual over 1.4, study time 5.1, loss ratio 1.5, ratio 0.75, power
// 0.99, over the hazard ratio from 0.253 by 0.018: the solver from the fixed starts stopped where
// the conditions were apart by up to 1e-4, the Table's Newton steps at 1e-13, and from the
// hazard ratio 0.361 on the Table's sizes were some 22 times the search's reach from the plain
// path's (58.550046343 where plainly, and in a Calculation, 58.550046874), one of them another
// single.
TEST_F(GroupSeqSeries, PowerFamilyConstantsOfACalculationAreThoseOfATable) {
    DrawnDesign d;
    d.menu = "mnuGrpSeqSurv";
    d.tails = 2;
    d.interim = 4;
    d.family = 9;
    d.shape = "0.31";
    d.ticked = std::vector<int>{4};
    d.fractions = {"0.24", "0.31", "0.34", "0.42"};
    d.rows = {{"Significance Level", "0.087"},
              {"H1: Hazard Rate 1", "0.600"},
              {"H1: Hazard Ratio", "0.361"},
              {"Accrual Time", "1.400"},
              {"Total Study Time", "5.100"},
              {"Loss Rate 1", "0.00"},
              {"Loss Rate 2 / Loss Rate 1", "1.5"},
              {"Accrual Rate", "0"},
              {"Sample Size 2 / Sample Size 1", "0.75"}};
    d.x = "H1: Hazard Ratio";
    d.xmin = "0.253";
    d.xmax = "0.415";
    d.xstep = "0.018";
    d.powers = "0.99";
    Tally t;
    ExpectThePlainPath(d, t);
    EXPECT_EQ(t.cells, 10);
}

}  // namespace
namespace {

// The power family's boundaries depend on the power: one-sided, shape 0.2, interim analyses at
// 0.5 and 0.7, level 0.05, H1 0.5, SD 1, two samples of equal size. A Table of the size over the
// power from 0.37 was refused whole ("The Boundaries Can't Be Calculated at This Significance
// Level."), though only the powers below the least the family reaches have no design. R
// (GroupSeqPowerFamilySizes_reference.R's solve2 with mvtnorm): the second constant comes to 0 at
// a power of 0.38383652 (C1 1.600286 at the level alone); at 0.39 the size is 20.92010, at 0.4
// 21.625992 (C1 1.605848, C2 0.03830792; one sample 10.812996).
TEST_F(GroupSeqSeries, PowersThePowerFamilyCannotReachHaveNoValue) {
    TableCase c{"mnuGrpSeqNorm",
                1,
                2,
                9,
                "Sample Size 1",
                "Power",
                "0.37",
                "0.4",
                "0.01",
                "0.5",
                {{"Significance Level", "0.05"},
                 {"H0: Mean 2 - Mean 1", "0"},
                 {"Standard Deviation", "1"},
                 {"Sample Size 2 / Sample Size 1", "1"}}};
    c.shape = "0.2";
    c.fractions = {"0.5", "0.7"};
    c.z = "H1: Mean 2 - Mean 1";
    const std::vector<std::string> shown = TableOfSizes(c);
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    const numerics::Matrix& sizes = DIMGLOB.RandBuf2;
    ASSERT_EQ(sizes.Rows(), 4);
    EXPECT_TRUE(DIMGNRL::IsNoSolution(sizes(1, 1)));
    EXPECT_TRUE(DIMGNRL::IsNoSolution(sizes(2, 1)));
    EXPECT_NEAR(sizes(3, 1), 20.92010, 5e-4);
    EXPECT_NEAR(sizes(4, 1), 21.625992, 5e-4);
    main().mnuGetInfo[3].UserClick();  // Summary Statement
    EXPECT_NE(DIMGLOB.SummaryText.find("it cannot be calculated for power from 0.37 to 0.38"),
              std::string::npos)
        << DIMGLOB.SummaryText;
}

}  // namespace
