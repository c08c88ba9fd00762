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

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct HelpExample {
    std::string page;
    std::vector<std::string> menu;                          // captions, outer first
    std::vector<std::string> options;                       // captions to choose
    std::string solve;                                      // the label of the row asked for
    std::vector<std::pair<std::string, std::string>> rows;  // label, text typed
    std::string result;                                     // the text shown
};

// gtest prints an example by its page and the row asked for.
inline void PrintTo(const HelpExample& ex, std::ostream* os) {
    *os << ex.page << ": " << ex.solve;
}

std::vector<HelpExample> ExamplesOfPage(std::string_view file, std::string_view html);
