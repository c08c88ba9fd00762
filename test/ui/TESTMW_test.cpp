// Menu states while a Monte Carlo Simulation window is active.
#include "ui/TESTMW.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/UiFixture.h"
#include "ui/MenuTable.h"

using namespace platform;

namespace {

using MenuStates = UiTest;

// A test item can be chosen when it and every item above it are enabled.
std::set<int> ReachableCodes() {
    std::set<int> codes;
    frmMain& m = platform::Instance<frmMain>();
    for (const MenuTable::Row& row : MenuTable::Rows()) {
        if (row.kind != MenuTable::Kind::Test) continue;
        bool reachable = true;
        for (const MenuItem* item = &m.Menu(row.Array, row.Index); item; item = item->ParentMenu())
            reachable = reachable && item->Enabled();
        if (reachable) codes.insert(row.MenuCode);
    }
    return codes;
}

std::map<std::string, bool> EnabledStates() {
    std::map<std::string, bool> states;
    frmMain& m = platform::Instance<frmMain>();
    for (const MenuTable::Row& row : MenuTable::Rows())
        states[std::string(row.Array) + "(" + std::to_string(row.Index) + ")"] =
            m.Menu(row.Array, row.Index).Enabled();
    return states;
}

std::set<int> AllCodes() {
    std::set<int> codes;
    for (const MenuTable::Row& row : MenuTable::Rows())
        if (row.kind == MenuTable::Kind::Test) codes.insert(row.MenuCode);
    return codes;
}

TEST_F(MenuStates, DisableSwitchesOffTheTwentyEightItemsOfAnalysesWithoutSimulation) {
    // The intervals of "ANOVA, Confidence Intervals" are simulated: a Monte Carlo window keeps
    // them.
    ASSERT_EQ(TESTMW::NoSimulationItems().size(), 28u);
    const std::set<int> all = AllCodes();
    EXPECT_EQ(ReachableCodes(), all);

    TESTMW::MenusDisable();
    for (const TESTMW::MenuRef& item : TESTMW::NoSimulationItems())
        EXPECT_FALSE(main().Menu(item.Array, item.Index).Enabled()) << item.Array << item.Index;

    // The menu codes made unreachable, as the designed list gives them.
    std::set<int> off = {11,  12,  14,  15,  16,  18,  19,  20,  21,  30,  31,  40,
                         41,  112, 113, 171, 180, 181, 190, 191, 230, 231, 240, 241,
                         400, 401, 410, 420, 421, 422, 423, 470, 471, 803, 833};
    for (int code = 510; code <= 515; ++code) off.insert(code);
    for (int base : {600, 620, 630})
        for (int code = base; code <= base + 2; ++code) off.insert(code);
    std::set<int> expected;
    for (int code : all)
        if (!off.count(code)) expected.insert(code);
    EXPECT_EQ(ReachableCodes(), expected);
    EXPECT_TRUE(expected.count(10));  // "&ANOVA" still offers "&One-way, fixed effects"

    // A click on an item that cannot be reached starts nothing.
    OpenWindow(3);
    TESTMW::MenusDisable();
    DIMGLOB.TestTitle = "none";
    main().Menu("mnuANOVAREP", 0).UserClick();
    EXPECT_EQ(DIMGLOB.TestTitle, "none");
}

TEST_F(MenuStates, EnableRestoresThemAndEitherCallTwiceChangesNothingMore) {
    const auto start = EnabledStates();
    TESTMW::MenusDisable();
    const auto disabled = EnabledStates();
    TESTMW::MenusDisable();
    EXPECT_EQ(EnabledStates(), disabled);
    TESTMW::MenusEnable();
    EXPECT_EQ(EnabledStates(), start);
    TESTMW::MenusEnable();
    EXPECT_EQ(EnabledStates(), start);
}

TEST_F(MenuStates, FollowTheKindOfTheActiveWindow) {
    OpenWindow(3);
    EXPECT_FALSE(main().Menu("mnuTest", 180).Enabled());
    OpenWindow(0);
    EXPECT_TRUE(main().Menu("mnuTest", 180).Enabled());
    AnalysisWindowOf(1)->SetFocus();  // the Monte Carlo Simulation window again
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_FALSE(main().Menu("mnuTest", 180).Enabled());
    AnalysisWindowOf(1)->UserClose();  // closing it enables them again
    EXPECT_TRUE(main().Menu("mnuTest", 180).Enabled());
    EXPECT_EQ(DIMGLOB.CurWin, 2);
}

TEST(MenuTestTitle, KeepsTheAccessKeyMarkers) {
    EXPECT_EQ(TESTMW::MenuTestTitle(406),
              "&Log-rank test, &Monte Carlo Simulation, &Weibull distribution");
    EXPECT_EQ(TESTMW::MenuTestTitle(262), "");
}

}  // namespace
