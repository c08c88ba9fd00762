#pragma once

#include <cstdint>
#include <span>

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

}  // namespace DIMSETPAR
