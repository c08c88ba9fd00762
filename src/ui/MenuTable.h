#pragma once

#include <span>
#include <string>
#include <string_view>

// The main window's menu tree as data: one row per menu item, top to bottom, in the order the
// menu bar shows them. The depth of a row gives its place in the tree (0 a top-level menu, 1 its
// items, 2 and 3 the items of sub-menus): the parent of a row is the nearest row above it that is
// one level shallower. Everything that walks the tree (building the menu model, the title of a
// test, finding an item by its code) reads this table.
namespace MenuTable {

enum class Kind {
    Top,         // top-level menu of the bar
    TopInTitle,  // top-level menu whose caption begins the titles of its tests
    Popup,       // top-level menu that is not in the bar, shown only as a pop-up
    Head,        // sub-menu head: choosing it only opens its sub-menu
    Test,        // test item: choosing it starts the analysis of its menu code
    Command,     // any other command item (File, Distribution Parameters, ...)
    Separator,   // separator line, cannot be chosen
};

inline constexpr int kNoCode = -1;   // a row that carries no menu code
inline constexpr int kNoHelp = 0;    // a row without a help id
inline constexpr int kNoIndex = -1;  // a top-level item is a single item, not an array element

struct Row {
    const char* Array;  // control array (or single item) name
    int Index;          // designed index within the array, kNoIndex for a single item
    int Depth;
    const char* Caption;  // exactly as shown, "&" marks the access key
    int MenuCode;
    int HelpId;
    Kind kind;
};

// Every row of the tree.
std::span<const Row> Rows();

// Position in Rows() of the item array(index), or -1.
int Find(std::string_view array, int index = kNoIndex);

// Position in Rows() of the test item that carries the menu code, or -1.
int FindCode(int code);

// Position in Rows() of the parent of the row at position pos; -1 for a top-level menu.
int Parent(int pos);

// The title of the test of a menu code: the captions of its item and of its parents, outer
// first, joined by ", ", access-key markers kept. The captions of a top-level menu take part only
// for the menus marked TopInTitle. "" for a code that no test item carries.
std::string TitleOf(int code);

}  // namespace MenuTable
