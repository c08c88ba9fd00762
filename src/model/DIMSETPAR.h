#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The descriptors of the parameter catalogue: one constant row per parameter identifier 0 to 370
// with the label, default value text, X range texts and bounds that start-up writes into the
// catalogue arrays of the working copy (SELLIST::InitParameterTable).
namespace DIMSETPAR {

enum class DescriptorKind : int8_t {
    Own,     // the identifier's own values
    From,    // starts from the entry of Base and differs in its label or some values
    SameAs,  // equals the entry of Base, label included
    None,    // no descriptor: the entry keeps empty texts and bounds 0 (identifier 349)
};

struct ParDescriptor {
    int16_t Id;
    const char* Label;
    const char* Default;  // value texts with "." as the decimal point
    const char* XFrom;
    const char* XTo;
    const char* XStep;
    float Min;  // -99999: no lower bound
    float Max;  // 99999: no upper bound
    DescriptorKind Kind;
    int16_t Base;  // the identifier a From or SameAs entry starts from; -1 otherwise
};

// All 371 rows, indexed by identifier.
std::span<const ParDescriptor> Descriptors();

// Writes the descriptor of identifier id (label, value text, X range texts, bounds) into the
// entry id of the catalogue; writes nothing for identifier 349 or an identifier outside 0..370.
// The curve values are left to the catalogue's construction.
void ApplyDescriptor(int id);

// ---- Rows that state one pair of values in other forms
//
// Many options replace a row by its counterparts: one standard deviation by two and their ratio, a
// difference of means by the two means, an H1 value by its difference or ratio to the H0 value, a
// sample size by the total, medians by hazard rates, proportions by odds. Each family of the table
// is one pair (a, b) (a first and a second value, or the value under H0 and under H1) and the rows
// that state it: a row holds a form of the pair on a scale of its own.

enum class PairForm : int8_t {
    First,       // a
    Second,      // b
    Difference,  // b - a
    Ratio,       // b / a
    Common,      // a and b alike
    Sum,         // a + b
};

// The scale a row states the pair's values on, as the tests read the row.
enum class PairScale : int8_t {
    Value,   // the value itself
    Odds,    // p / (1 - p) of a proportion p
    Median,  // ln 2 / h, the median of an exponential law of hazard rate h
    Exp,     // e^beta, the hazard ratio of a regression coefficient beta
    Tau,     // 2 p - 1, Kendall's tau of a probability of concordance p
    Cv,      // sqrt(e^(s^2) - 1), the coefficient of variation of a log-scale deviation s
};

struct FormRow {
    int16_t Family;
    int16_t Id;
    PairForm Form;
    PairScale Scale;
};

// Every row of every family, family by family.
std::span<const FormRow> RowForms();

struct RowValue {
    int Id;
    double Value;
    int Family = -1;  // of a value carried
};

// The values of the rows listed now (`listed`) that were not listed before and that state a pair
// one of the rows listed before (`before`, those holding a number, with their values) stated in
// another form: the pair as the rows before state it, in the forms of the rows now listed. A
// value of the pair the rows before do not state (the first mean, where the rows held only the
// difference) is the one `held` gives for a row stating it now listed (or, none listed, the
// family's first such row). A family counts only where an option took one of its rows off the
// list and listed another. Values that are not finite are left out.
std::vector<RowValue> CarriedValues(std::span<const RowValue> before, std::span<const int> listed,
                                    const std::function<double(int)>& held);

}  // namespace DIMSETPAR
