#pragma once

#include <span>
#include <string>

// The menu routines of the main window's test menus. The Wilcoxon-Mann-Whitney test of the same
// namespace is in tests/nonparametric/TESTMW.h.
namespace TESTMW {

// A menu item by its control array and designed index.
struct MenuRef {
    const char* Array;
    int Index;
};

// The title of the test of a menu code: the captions of its item and of its parents joined by
// ", ", access-key markers kept (the caller removes them). "" for a code that no item carries.
std::string MenuTestTitle(int code);

// The items of the analyses that have no Monte Carlo simulation, in the order they are switched:
// disabling a sub-menu head closes its whole sub-menu.
std::span<const MenuRef> NoSimulationItems();

// Disable / enable the items of NoSimulationItems() on the main window's menu (while a Monte Carlo
// Simulation window is active only the analyses that can be simulated are offered).
void MenusDisable();
void MenusEnable();

}  // namespace TESTMW
