#pragma once

// The worked examples of the help pages, read from the pages' own HTML. An example is a table of
// class "example":
//
//   <table class="example" data-menu="Parametric Tests > Student's t-test > Unpaired"
//          data-options="Two-sided (inequality)" data-solve="Sample Size 1">
//     <tr><th>Row</th><th>Value</th></tr>
//     <tr><td>Significance Level</td><td>0.05</td></tr>
//     ...
//     <tr class="result"><td>Sample Size 1</td><td>63.76576</td></tr>
//   </table>
//
// data-menu names the menu item by its captions (access keys and outer blanks dropped);
// data-options the captions of the option buttons and check boxes to choose on the options panel,
// separated by ";" (a caption may be qualified by its frame's title: "H1: Mean 2 / Mean 1");
// data-window the window kind (Calculation, the default); data-solve the row whose label is
// clicked; the rows are typed in the order given; the result row holds the text the window must
// show.
//
// An analysis that asks for a data grid or a choice dialog gets the answers from tables that name
// the example by its id, in the order the program asks for them:
//
//   <table class="example" id="ks-power" ...> ... </table>
//   <table class="example-dialog" data-for="ks-power">
//     <tr><th colspan="2">Null Distribution (H0:)</th></tr>
//     <tr><td>Distribution</td><td>Normal Distribution</td></tr>
//     <tr><td>Location (m)</td><td>0</td></tr>
//   </table>
//   <table class="example-grid" data-for="strata">
//     <tr><th>Stratum</th><th>Stratum/Tot.Size</th><th>Sample2/Sample1</th></tr>
//     <tr><th>1</th><td>0.5</td><td>1</td></tr>
//   </table>
//
// A grid's <td> cells are its cells as the grid shows them, typed row by row (an empty cell is
// left empty); its <th> cells are the headings the grid prints beside and above them. A dialog's
// rows are a caption and a value: the option whose caption is the value is chosen, or the value is
// typed into the box under the caption; its heading is the dialog's title or the heading above its
// options. The answers are given when the row asked for is calculated, after the rows are typed;
// a table with data-at="options" answers what the options panel's OK asks instead (a
// group-sequential design's boundaries and interim analyses), and what that OK asks without an
// answer on the page is cancelled. A table with data-row="<label>" is the grid a double-click on
// that row's value opens (a row filled from a grid), after the rows are typed and before the row
// asked for is calculated. Every time the program asks again (a calculation that asks for
// its distributions anew), the answers are given again from the first.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What a user types into a grid, or chooses and types in a dialog, when the program asks.
struct HelpAnswer {
    enum class Kind { Grid, Dialog };
    Kind kind = Kind::Grid;
    bool atOptions = false;  // asked by the options' OK
    std::string row;  // the row whose value is double-clicked to open it ("": opens by itself)
    std::vector<std::string> headings;                         // the <th> texts
    std::vector<std::vector<std::string>> cells;               // Grid: the cells, row by row
    std::vector<std::pair<std::string, std::string>> entries;  // Dialog: caption, value
};

struct HelpExample {
    std::string page;
    std::string id;
    std::vector<std::string> menu;                          // captions, outer first
    std::vector<std::string> options;                       // captions to choose
    std::string solve;                                      // the label of the row asked for
    std::vector<std::pair<std::string, std::string>> rows;  // label, text typed
    std::string result;                                     // the text shown
    std::vector<HelpAnswer> answers;                        // in the order asked for
};

// gtest prints an example by its page and the row asked for.
inline void PrintTo(const HelpExample& ex, std::ostream* os) {
    *os << ex.page << ": " << ex.solve;
}

// The examples of a page with their answers. `strays` (when given) receives the data-for of every
// answer table that names no example of the page.
std::vector<HelpExample> ExamplesOfPage(std::string_view file, std::string_view html,
                                        std::vector<std::string>* strays = nullptr);
