// The families of rows that state one pair of values in other forms (DIMSETPAR::RowForms), and the
// values the rows listed anew take from the rows an option took off (DIMSETPAR::CarriedValues).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/DIMSETPAR.h"

namespace {

using DIMSETPAR::PairForm;
using DIMSETPAR::RowValue;

std::string Label(int id) {
    std::string s = DIMSETPAR::Descriptors()[static_cast<size_t>(id)].Label;
    std::erase(s, '&');
    return s;
}

// Each row of a family is labelled as its form says (a difference with a minus, a ratio with a
// slash or as a ratio, a value with neither), and no identifier lies twice in one family.
TEST(RowForms, EachRowIsLabelledAsItsForm) {
    std::map<int, std::set<int>> families;
    for (const DIMSETPAR::FormRow& r : DIMSETPAR::RowForms()) {
        ASSERT_GE(r.Id, 0);
        ASSERT_LE(r.Id, 370);
        EXPECT_TRUE(families[r.Family].insert(r.Id).second) << r.Id << " twice in " << r.Family;
        const std::string label = Label(r.Id);
        const bool minus = label.find(" - ") != std::string::npos ||
                           label.find("-H0") != std::string::npos ||
                           label.find("- H0") != std::string::npos;
        const bool slash = label.find('/') != std::string::npos;
        switch (r.Form) {
            case PairForm::Difference:
                EXPECT_TRUE(minus && !slash) << r.Id << " " << label;
                break;
            case PairForm::Ratio:
                EXPECT_TRUE((slash || label.ends_with("Ratio")) && !minus) << r.Id << " " << label;
                break;
            default:
                EXPECT_TRUE(!minus && !slash) << r.Id << " " << label;
                break;
        }
    }
    EXPECT_GT(families.size(), 50u);
}

struct Case {
    const char* what;
    std::vector<RowValue> before;
    std::vector<int> listed;
    std::map<int, double> held;
    std::vector<std::pair<int, double>> want;  // the values carried, by identifier
};

constexpr double kLn2 = std::numbers::ln2;

// Reference values by hand: sums, differences, ratios of the values, ln 2 / h for the median of
// an exponential law, p / (1 - p) for odds, e^beta, 2 p - 1 and sqrt(e^(s^2) - 1).
const Case kCases[] = {
    {"one standard deviation becomes both, with the ratio 1",
     {{0, 0.05}, {1, 0.6275}, {61, 0}, {62, 0.3}, {2, 0.5}, {4, 30}, {5, 1}},
     {0, 1, 61, 62, 216, 219, 4, 5},
     {},
     {{216, 0.5}, {219, 1}}},
    {"the first standard deviation becomes the common one",
     {{61, 0}, {62, 0.3}, {216, 0.8}, {219, 1}},
     {61, 62, 2},
     {},
     {{2, 0.8}}},
    {"a difference of means becomes two means against the first one held",
     {{61, 0}, {62, 0.45}, {2, 1}},
     {61, 86, 87, 2},
     {{86, 0.3}, {87, 10}},
     {{86, 0.3}, {87, 0.75}}},
    {"two means become their difference",
     {{61, 0}, {86, 5}, {87, 5.45}, {2, 1}},
     {61, 62, 2},
     {},
     {{62, 0.45}}},
    {"a difference becomes a ratio to the first mean listed",
     {{86, 0.4}, {62, 0.2}},
     {86, 88},
     {},
     {{88, 1.5}}},
    {"an H1 mean becomes its ratio to the H0 mean",
     {{57, 0.2}, {58, 0.5}},
     {57, 60},
     {},
     {{60, 2.5}}},
    {"a ratio to an H0 of 0 states no H1", {{157, 0}, {158, 0.27}}, {157, 160}, {}, {}},
    {"a size and its ratio become the total and the ratio",
     {{4, 40}, {37, 60}},
     {320, 5},
     {},
     {{320, 100}, {5, 1.5}}},
    {"a total and a ratio become the first size and its difference",
     {{320, 100}, {5, 1.5}},
     {4, 38},
     {},
     {{4, 40}, {38, 20}}},
    {"a difference and a ratio state the pair",
     {{65, 0.2}, {74, 1.4}},
     {9, 73},
     {},
     {{9, 0.5}, {73, 0.7}}},
    {"medians become hazard rates",
     {{94, 2}, {96, 1.5}},
     {9, 264},
     {},
     {{9, kLn2 / 2}, {264, 1 / 1.5}}},
    {"the H0 difference of medians becomes that of hazard rates",
     {{94, 2}, {370, 1}, {96, 1.5}},
     {9, 64, 74},
     {},
     {{9, kLn2 / 2}, {64, kLn2 / 3 - kLn2 / 2}, {74, 1 / 1.5}}},
    {"proportions become odds", {{8, 0.5}, {52, 0.3}}, {229, 230}, {}, {{229, 1}, {230, 4}}},
    {"probabilities of the event become the odds ratio",
     {{20, 0.2}, {21, 0.5}},
     {20, 200},
     {},
     {{200, 4}}},
    {"a rate at the mean and one deviation above become their ratio",
     {{260, 0.5}, {261, 0.8}},
     {260, 368},
     {},
     {{368, 1.6}}},
    {"a regression coefficient becomes the hazard ratio",
     {{204, 0.5}},
     {264},
     {},
     {{264, std::exp(0.5)}}},
    {"a probability of concordance becomes Kendall's tau", {{315, 0.8}}, {331}, {}, {{331, 0.6}}},
    {"a log-scale deviation becomes the coefficient of variation",
     {{155, 0.3}},
     {156},
     {},
     {{156, std::sqrt(std::exp(0.09) - 1)}}},
    {"the Poisson means' difference goes to the ratio against their first mean",
     {{61, 0}, {168, 0.27}, {62, 0.3}},
     {61, 168, 88},
     {{86, 0.3}},
     {{88, 0.57 / 0.27}}},
    {"one value given for the other is not stated by it",
     {{8, 0.4}},
     {69},
     {{69, 0.5}},
     {{69, 0.5}}},
    {"an option that lists the same rows carries nothing", {{0, 0.05}, {2, 0.5}}, {0, 2}, {}, {}},
};

TEST(RowForms, RowsListedAnewStateThePairTheRowsBeforeStated) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto carried = DIMSETPAR::CarriedValues(c.before, c.listed, [&c](int id) {
            const auto it = c.held.find(id);
            return it != c.held.end() ? it->second : std::nan("");
        });
        std::map<int, double> got;
        for (const RowValue& v : carried) got[v.Id] = v.Value;
        ASSERT_EQ(got.size(), c.want.size());
        for (const auto& [id, value] : c.want) {
            ASSERT_TRUE(got.count(id)) << id;
            // Rounding of a few operations in double.
            EXPECT_NEAR(got[id], value, 1e-14 * std::fmax(1, std::fabs(value))) << id;
        }
    }
}

}  // namespace
