/*
 * Holds the menu table to fixed expectations: the order of the top-level menus, the number and
 * uniqueness of the test codes, the captions letter by letter, and the titles built from them.
 * Lookups by array name and index go through Find to a row position, where -1 means there is no
 * such row. Two independent tables, one giving each array's base code and one giving title ranges,
 * are compared with the codes and titles the menu table reports. A test item that is added, moved
 * or recoded therefore needs these tables and the counts of 142 changed together. The tests only
 * read the menu table and pass nothing to each other, so they need no order.
 */
#include "ui/MenuTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace {

using MenuTable::Kind;

// Drops every '&' and leaves everything else, blanks included: "Chi-s&quare test " becomes
// "Chi-square test " with its last blank.
std::string NoAmp(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

std::string CaptionOf(const char* array, int index) {
    const int pos = MenuTable::Find(array, index);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a string. A miss is thus recorded, and the line below returns ""
    // instead of indexing the rows at -1.
    EXPECT_GE(pos, 0) << array << "(" << index << ")";
    return pos < 0 ? "" : MenuTable::Rows()[pos].Caption;
}

TEST(MenuTable, HoldsTheTenTopLevelMenusInBarOrder) {
    std::vector<std::string> tops;
    // Rows are collected in table order, so the comparison below fails on a moved menu as well as
    // on a missing or added one.
    for (const auto& row : MenuTable::Rows())
        if (row.Depth == 0) tops.push_back(row.Array);
    const std::vector<std::string> expected = {
        "mnuFileHead",   "mnuTestProc", "mnuNonParProc",  "mnuGroupSeqProc", "mnuMultCompProc",
        "mnuEqivNIProc", "mnuParProc",  "mnuGetInfoHead", "mnuHelpHead",     "mnuOutput"};
    EXPECT_EQ(tops, expected);
    // Menus that are not array elements are looked up with index -1. The blanks around the caption
    // belong to it and are compared too.
    EXPECT_EQ(CaptionOf("mnuFileHead", -1), "  &File ");
    EXPECT_EQ(MenuTable::Rows()[MenuTable::Find("mnuOutput")].kind, Kind::Popup);
    EXPECT_EQ(MenuTable::Rows()[MenuTable::Find("mnuTestProc")].HelpId, 300);
    EXPECT_EQ(MenuTable::Rows()[MenuTable::Find("mnuParProc")].HelpId, 800);
    // These two entries must stay out of the table: Find answers -1 for a known array name with an
    // absent index as well as for an absent name.
    EXPECT_EQ(MenuTable::Find("mnuFile", 6), -1);
    EXPECT_EQ(MenuTable::Find("mnuOutputOption", 0), -1);
}

TEST(MenuTable, HasOneHundredFortyTwoTestItemsWithUniqueCodes) {
    std::set<int> codes;
    int items = 0;
    for (const auto& row : MenuTable::Rows()) {
        // Rows of any other kind must carry kNoCode, so a row that opens no test cannot be reached
        // by a code.
        if (row.kind != Kind::Test) {
            EXPECT_EQ(row.MenuCode, MenuTable::kNoCode) << row.Array << "(" << row.Index << ")";
            continue;
        }
        ++items;
        EXPECT_GE(row.MenuCode, 0);
        // 834 is the highest code, that of mnuNonInf(4): 830 + 4.
        EXPECT_LE(row.MenuCode, 834);
        codes.insert(row.MenuCode);
    }
    EXPECT_EQ(items, 142);
    // The set drops duplicates, so it reaches the item count only if no two items share a code.
    EXPECT_EQ(codes.size(), 142u);
    // 262 is the base of mnuGoF, whose index 0 is a sub-menu head without a code; its first coded
    // item is index 1, with 263.
    EXPECT_EQ(codes.count(262), 0u);
}

// The click rule of the test menus: an item of a sub-menu array passes base + its index, an item
// of a container array its own index. Held against every coded row of the table.
TEST(MenuTable, CodesFollowTheClickRuleOfEachArray) {
    // The expected code is base plus the row's index: mnuChi2(3) gives 110 + 3 = 113. Container
    // arrays have base 0 because their indexes already are codes, as with mnuTest(70).
    struct Rule {
        const char* array;
        int base;
    };
    const Rule rules[] = {
        {"mnuTest", 0},
        {"mnuStudent", 0},
        {"mnuANOVA", 10},
        {"mnuANOVAREP", 20},
        {"mnuMANOVA", 30},
        {"mnuMANOVAREP", 40},
        {"mnuChi2", 110},
        {"mnuExpML", 150},
        {"mnuLinReg", 170},
        {"mnuLogReg", 180},
        {"mnuPoissReg", 190},
        {"mnuTwoXO", 230},
        {"mnuGenXO", 240},
        {"mnuGoFChi2", 260},
        {"mnuGoF", 262},
        {"mnuNonParTest", 0},
        {"mnuMW", 300},
        {"mnuNonParLoc", 310},
        {"mnuNonParScale", 330},
        {"mnuLifeTable", 390},
        {"mnuLogRankPropHaz", 400},
        {"mnuLogRankExp", 402},
        {"mnuLogRankMonte", 405},
        {"mnuLogRankExpStrat", 421},
        {"mnuGeWilc", 430},
        {"mnuCoxMant", 440},
        {"mnuCoxF", 450},
        {"mnuPetoPeto", 460},
        {"mnuCoxRegr", 470},
        {"mnuCorrel", 490},
        {"mnuCohen", 513},
        {"mnuGrpSeqNorm", 600},
        {"mnuGrpSeqProp", 620},
        {"mnuGrpSeqSurv", 630},
        {"mnuANOVAMultTest", 700},
        {"mnuMultNormTest", 710},
        {"mnuANOVACI", 730},
        {"mnuEquivCI", 800},
        {"mnuBioEquiv", 810},
        {"mnuNonInf", 830},
    };
    // Items whose code does not follow base + index.
    const struct {
        // These arrays mix items with a sub-menu head, and a plain sum would collide with that
        // sub-menu's codes: 510 + 4 = 514 belongs to mnuCohen(1), so mnuReliab(4) has 515; 420 + 2
        // = 422 belongs to mnuLogRankExpStrat(1), so mnuLogRankStrat(2) has 424.
        const char* array;
        int index;
        int code;
    } special[] = {
        {"mnuLogRankStrat", 0, 420}, {"mnuLogRankStrat", 2, 424}, {"mnuReliab", 0, 510},
        {"mnuReliab", 1, 511},       {"mnuReliab", 2, 512},       {"mnuReliab", 4, 515},
    };
    int checked = 0;
    for (const auto& row : MenuTable::Rows()) {
        if (row.kind != Kind::Test) continue;
        bool found = false;
        // The std::string on one side makes == compare the characters of the names, not their
        // addresses.
        for (const auto& r : rules)
            if (std::string(r.array) == row.Array) {
                EXPECT_EQ(row.MenuCode, r.base + row.Index) << row.Array << "(" << row.Index << ")";
                found = true;
            }
        for (const auto& s : special)
            if (std::string(s.array) == row.Array && s.index == row.Index) {
                EXPECT_EQ(row.MenuCode, s.code);
                found = true;
            }
        // An array listed in neither table fails here, so a new test array needs an entry in one
        // of them.
        EXPECT_TRUE(found) << row.Array << "(" << row.Index << ")";
        // Adds 1 per matched row, however many entries matched it.
        checked += found;
    }
    EXPECT_EQ(checked, 142);
}

// A head's index is often the code of an item below it: mnuTest(10) stands over mnuANOVA(0), whose
// code is 10. If the head carried its index as a code, two rows would answer to 10.
TEST(MenuTable, SubMenuHeadsAndSeparatorsCarryNoCode) {
    for (const auto& [array, index] :
         std::vector<std::pair<const char*, int>>{{"mnuTest", 0},
                                                  {"mnuTest", 10},
                                                  {"mnuTest", 260},
                                                  {"mnuGoF", 0},
                                                  {"mnuLogRankStrat", 1},
                                                  {"mnuReliab", 3},
                                                  {"mnuGroupSeqTest", 600},
                                                  {"mnuTest", 60}}) {
        const int pos = MenuTable::Find(array, index);
        // Stops the test on a miss, before the position is used as an index.
        ASSERT_GE(pos, 0);
        EXPECT_EQ(MenuTable::Rows()[pos].MenuCode, MenuTable::kNoCode) << array << index;
    }
}

// Compared with markers, blanks and punctuation in place. Near twins differ on purpose of this
// test: mnuNonInf(3) ends in a period and mnuEquivCI(3) does not, so making them uniform fails
// here.
TEST(MenuTable, KeepsTheDesignedIrregularCaptions) {
    EXPECT_EQ(CaptionOf("mnuTest", 110), "Chi-s&quare test ");
    EXPECT_EQ(CaptionOf("mnuTwoXO", 1), "&Muliplicative Model");
    EXPECT_EQ(CaptionOf("mnuGenXO", 1), "&Multiplicative Model");
    EXPECT_EQ(CaptionOf("mnuNonInf", 3), "Difference of &Paired Proportions.");
    EXPECT_EQ(CaptionOf("mnuEquivCI", 3), "Difference of &Paired Proportions");
    EXPECT_EQ(CaptionOf("mnuGroupSeqTest", 630), "&Logrank test");
    EXPECT_EQ(CaptionOf("mnuNonParTest", 400), "&Log-rank test");
    EXPECT_EQ(CaptionOf("mnuHelp", 1), "&Search for Help on...");
}

// Titles after the caller removes the access-key markers (the program's own examples).
TEST(MenuTable, TitleOfACodeJoinsTheCaptionsOfItsItemAndParents) {
    // Code 406 shows the joining: mnuNonParTest(400), mnuLogRankApproach(2), then
    // mnuLogRankMonte(1), since 405 + 1 = 406. The codes at the end belong to no item and must
    // give an empty title, including the negative one and one above the highest.
    const struct {
        int code;
        const char* title;
    } cases[] = {
        {1, "Student's t-test, Paired"},
        {70, "McNemar test"},
        {113, "Chi-square test, R x C table, Independence"},
        {406, "Log-rank test, Monte Carlo Simulation, Weibull distribution"},
        {601, "Group Sequential Tests, Normal Distribution Means, Conditional Power"},
        {833, "Non-inferiority, Confidence Interval, Difference of Paired Proportions."},
        {263, "Goodness of Fit test, Kolmogorov-Smirnov test"},
        {261, "Goodness of Fit test, Chi-square test, Continuous Distribution"},
        {424, "Stratified Log-rank test, Monte Carlo Simulation"},
        {732, "Multiple Comparisons, ANOVA, Confidence Intervals, Comparison With the Best"},
        {262, ""},
        {525, ""},
        {900, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NoAmp(MenuTable::TitleOf(c.code)), c.title) << c.code;
}

// The title rule as its designed table states it, code range by code range: the fixed captions
// outer first, then (when given) the caption of array(code - base). Every coded item must be
// covered by exactly one range and every code outside them must give "".
TEST(MenuTable, TitleOfEveryCodedItemFollowsTheDesignedRanges) {
    using Ref = std::pair<const char*, int>;
    // Both ends are inclusive. A null array means the fixed captions are the whole title, so such
    // a range needs at least one of them.
    struct Range {
        int lo, hi;
        std::vector<Ref> fixed;
        const char* array;
        int base;
    };
    // Titles of these two menus begin with the top-level caption itself, looked up with index -1;
    // the other ranges start one level lower.
    const char* GS = "mnuGroupSeqProc";
    const char* MC = "mnuMultCompProc";
    const std::vector<Range> ranges = {
        {0, 1, {{"mnuTest", 0}}, "mnuStudent", 0},
        {10, 19, {{"mnuTest", 10}}, "mnuANOVA", 10},
        {20, 21, {{"mnuTest", 20}}, "mnuANOVAREP", 20},
        {30, 31, {{"mnuTest", 30}}, "mnuMANOVA", 30},
        {40, 41, {{"mnuTest", 40}}, "mnuMANOVAREP", 40},
        {50, 100, {}, "mnuTest", 0},
        {120, 140, {}, "mnuTest", 0},
        {160, 160, {}, "mnuTest", 0},
        {200, 220, {}, "mnuTest", 0},
        {250, 250, {}, "mnuTest", 0},
        {110, 113, {{"mnuTest", 110}}, "mnuChi2", 110},
        {150, 153, {{"mnuTest", 150}}, "mnuExpML", 150},
        {170, 171, {{"mnuTest", 170}}, "mnuLinReg", 170},
        {180, 181, {{"mnuTest", 180}}, "mnuLogReg", 180},
        {190, 191, {{"mnuTest", 190}}, "mnuPoissReg", 190},
        {230, 231, {{"mnuTest", 230}}, "mnuTwoXO", 230},
        {240, 241, {{"mnuTest", 240}}, "mnuGenXO", 240},
        {260, 261, {{"mnuTest", 260}, {"mnuGoF", 0}}, "mnuGoFChi2", 260},
        {263, 263, {{"mnuTest", 260}, {"mnuGoF", 1}}, nullptr, 0},
        {300, 301, {{"mnuNonParTest", 300}}, "mnuMW", 300},
        {310, 312, {{"mnuNonParTest", 310}}, "mnuNonParLoc", 310},
        {320, 320, {}, "mnuNonParTest", 0},
        {340, 380, {}, "mnuNonParTest", 0},
        {410, 410, {}, "mnuNonParTest", 0},
        {480, 480, {}, "mnuNonParTest", 0},
        {500, 500, {}, "mnuNonParTest", 0},
        {330, 334, {{"mnuNonParTest", 330}}, "mnuNonParScale", 330},
        {390, 394, {{"mnuNonParTest", 390}}, "mnuLifeTable", 390},
        {400, 401, {{"mnuNonParTest", 400}, {"mnuLogRankApproach", 0}}, "mnuLogRankPropHaz", 400},
        {402, 404, {{"mnuNonParTest", 400}, {"mnuLogRankApproach", 1}}, "mnuLogRankExp", 402},
        {405, 409, {{"mnuNonParTest", 400}, {"mnuLogRankApproach", 2}}, "mnuLogRankMonte", 405},
        {420, 420, {{"mnuNonParTest", 420}, {"mnuLogRankStrat", 0}}, nullptr, 0},
        {421, 423, {{"mnuNonParTest", 420}, {"mnuLogRankStrat", 1}}, "mnuLogRankExpStrat", 421},
        {424, 424, {{"mnuNonParTest", 420}, {"mnuLogRankStrat", 2}}, nullptr, 0},
        {430, 434, {{"mnuNonParTest", 430}}, "mnuGeWilc", 430},
        {440, 444, {{"mnuNonParTest", 440}}, "mnuCoxMant", 440},
        {450, 454, {{"mnuNonParTest", 450}}, "mnuCoxF", 450},
        {460, 464, {{"mnuNonParTest", 460}}, "mnuPetoPeto", 460},
        {470, 471, {{"mnuNonParTest", 470}}, "mnuCoxRegr", 470},
        {490, 491, {{"mnuNonParTest", 490}}, "mnuCorrel", 490},
        {510, 512, {{"mnuNonParTest", 510}}, "mnuReliab", 510},
        {513, 514, {{"mnuNonParTest", 510}, {"mnuReliab", 3}}, "mnuCohen", 513},
        {515, 515, {{"mnuNonParTest", 510}, {"mnuReliab", 4}}, nullptr, 0},
        {600, 602, {{GS, -1}, {"mnuGroupSeqTest", 600}}, "mnuGrpSeqNorm", 600},
        {620, 622, {{GS, -1}, {"mnuGroupSeqTest", 620}}, "mnuGrpSeqProp", 620},
        {630, 632, {{GS, -1}, {"mnuGroupSeqTest", 630}}, "mnuGrpSeqSurv", 630},
        {700, 703, {{MC, -1}, {"mnuMultCompTest", 700}}, "mnuANOVAMultTest", 700},
        {710, 713, {{MC, -1}, {"mnuMultCompTest", 710}}, "mnuMultNormTest", 710},
        {730, 732, {{MC, -1}, {"mnuMultCompTest", 730}}, "mnuANOVACI", 730},
        {800, 804, {{"mnuEquivNICI", 800}}, "mnuEquivCI", 800},
        {810, 811, {{"mnuEquivNICI", 810}}, "mnuBioEquiv", 810},
        {830, 834, {{"mnuEquivNICI", 830}}, "mnuNonInf", 830},
    };
    std::set<int> covered;
    for (const auto& r : ranges)
        for (int code = r.lo; code <= r.hi; ++code) {
            if (MenuTable::FindCode(code) < 0) continue;  // separators and gaps inside a range
            // insert reports false for a code already present, which exposes overlapping ranges.
            EXPECT_TRUE(covered.insert(code).second) << code;
            std::string expected;
            // A caption's trailing blank does not stand before the comma.
            for (const auto& [array, index] : r.fixed)
                expected += platform::RTrim(CaptionOf(array, index)) + ", ";
            // The item's own caption is added as stored, with its marker and any trailing blank;
            // only the parents are trimmed.
            expected += r.array ? CaptionOf(r.array, code - r.base) : "";
            // Without an own caption the text ends in a surplus ", ", and these two characters are
            // cut: 263 then ends with the caption of mnuGoF(1).
            if (!r.array) expected.resize(expected.size() - 2);
            EXPECT_EQ(MenuTable::TitleOf(code), expected) << code;
        }
    // With duplicates ruled out above, 142 covered codes means no coded item is left outside the
    // ranges.
    EXPECT_EQ(covered.size(), 142u);
    // Codes skipped as gaps were never added to the set, so they too must give an empty title, 60
    // and 262 among them.
    for (int code = 0; code <= 834; ++code)
        EXPECT_TRUE(covered.count(code) || MenuTable::TitleOf(code).empty()) << code;
}

}  // namespace
