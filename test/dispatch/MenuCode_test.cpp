#include <set>

#include "DispatchFixture.h"

namespace {

using MenuCodes = DispatchTest;

// Menu code -> test number and the marks it sets, from the designed menu table.
struct MenuCase {
    int code;
    int test;
    bool groupSeq;
    bool multComp;
};

TEST_F(MenuCodes, CodesGiveTheirTestNumbersAndMarks) {
    const MenuCase cases[] = {
        {0, 0, false, false},     {1, 1, false, false},     {5, 0, false, false},
        {999, 0, false, false},   {-1, 0, false, false},    {263, 109, false, false},
        {262, 0, false, false},   {113, 110, false, false}, {110, 25, false, false},
        {600, 124, true, false},  {601, 400, false, false}, {602, 401, false, false},
        {620, 126, true, false},  {630, 127, true, false},  {632, 405, false, false},
        {700, 138, false, true},  {713, 145, false, true},  {730, 135, false, true},
        {732, 137, false, true},  {733, 0, false, false},   {320, 377, false, false},
        {405, 331, false, false}, {409, 35, false, false},  {400, 200, false, false},
        {401, 36, false, false},  {424, 183, false, false}, {423, 182, false, false},
        {515, 67, false, false},  {514, 119, false, false}, {804, 77, false, false},
        {834, 84, false, false},  {811, 79, false, false},  {50, 130, false, false},
    };
    for (const auto& c : cases) {
        DIMGLOB.IsGroupSeq = false;
        DIMGLOB.IsMultComp = false;
        EXPECT_EQ(SELLIST::MenuCodeToTest(c.code), c.test) << "code " << c.code;
        EXPECT_EQ(DIMGLOB.IsGroupSeq, c.groupSeq) << "code " << c.code;
        EXPECT_EQ(DIMGLOB.IsMultComp, c.multComp) << "code " << c.code;
    }
}

TEST_F(MenuCodes, NeverClearsAMark) {
    DIMGLOB.IsGroupSeq = true;
    DIMGLOB.IsMultComp = true;
    for (int code : {5, 999, 601, 320, 0}) SELLIST::MenuCodeToTest(code);
    EXPECT_TRUE(DIMGLOB.IsGroupSeq);
    EXPECT_TRUE(DIMGLOB.IsMultComp);
    SELLIST::MenuCodeToTest(600);
    SELLIST::MenuCodeToTest(600);
    EXPECT_TRUE(DIMGLOB.IsGroupSeq);
}

// The test numbers in use, as the registry's overview lists them; no menu code produces any
// other number, every one of them has a menu code, and exactly these have a Setup route.
std::set<int> TestNumbersInUse() {
    std::set<int> s;
    const int ranges[][2] = {{0, 4},     {6, 8},     {10, 17},   {19, 39},   {41, 52},   {54, 59},
                             {61, 67},   {69, 72},   {74, 79},   {81, 107},  {109, 112}, {118, 122},
                             {124, 124}, {126, 127}, {130, 130}, {135, 145}, {179, 183}, {200, 205},
                             {331, 331}, {377, 377}, {400, 405}};
    for (const auto& r : ranges) {
        for (int t = r[0]; t <= r[1]; ++t) s.insert(t);
    }
    return s;
}

TEST_F(MenuCodes, EveryCodeLeadsToATestInUseAndEveryTestHasACode) {
    const auto inUse = TestNumbersInUse();
    std::set<int> reached;
    for (int code = 0; code <= 834; ++code) reached.insert(SELLIST::MenuCodeToTest(code));
    EXPECT_EQ(reached, inUse);
}

TEST_F(MenuCodes, ExactlyTheTestsInUseHaveRoutes) {
    auto inUse = TestNumbersInUse();
    inUse.insert(108);  // no menu item leads to it; an analysis file does
    inUse.insert(113);  // the runs test: likewise
    // The stratified simulation's further numbers: routed, though no menu item gives them.
    for (int t = 184; t <= 187; ++t) inUse.insert(t);
    std::set<int> routed;
    for (int t = 0; t <= SELLIST::kMaxTestNo; ++t) {
        if (!SELLIST::RoutedProcedureName(SELLIST::Role::Setup, t).empty()) routed.insert(t);
    }
    EXPECT_EQ(routed, inUse);
}

}  // namespace
