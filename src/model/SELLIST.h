#pragma once

#include <string>
#include <string_view>

// The registry's start-up builders of the program-wide tables: the parameter catalogue and the
// check-box table. (The registry's routing lives in dispatch/SELLIST.h, same namespace.)
namespace SELLIST {

// Builds the parameter catalogue of identifiers 0 to 370 into the working copy: applies every
// descriptor (DIMSETPAR), rewrites each value text and X range text in its normalised form in the
// user's number format and sets the curve values to "Xmin Default Xmax". Expects the catalogue
// arrays empty (texts empty, bounds 0), as start-up leaves them.
void InitParameterTable();

// Writes the caption and the start-up state of every check box 0 to 39.
void InitCheckTable();
// Puts the state of every check box 0 to 39 back to its start-up state (captions unchanged).
void SetStartCheckValues();

// The normalised form of a value text: the text read as a number with "." as the decimal point
// (0 when it holds none), written back in the shortest general form with up to 15 significant
// digits, the user's decimal separator (platform::UserDecimalSeparator), no thousands
// separators, "0" before the separator below 1 and "-" when negative.
std::string NormalisedValueText(std::string_view text);

}  // namespace SELLIST
