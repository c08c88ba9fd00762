#pragma once

// The data-table block: while row values of the analysis are derived from data tables entered in
// grids (TableDerived), the outputs show those tables below the parameter rows, followed by a
// footnote that names the source of the values and lists the derived values. Drawn on a canvas
// (picture or printer, the same routine) and written as text.

#include <functional>
#include <string>

#include "numerics/Matrix.h"

namespace platform {
class Canvas;
}

namespace DIMPRINTCOPY {

// Draws the block at the target's current position. A picture grows by the height of its tables;
// on the printer every table is centred on its own width. Nothing while TableDerived is false.
void DrawDataBlock(platform::Canvas& target);

// The text form, measured with target's font; empty while TableDerived is false.
std::string DataBlockText(platform::Canvas& target);

// The matrix that holds the values of a table of layout 1 to 9 (DataMat1 .. DataMat9); nullptr
// for any other layout (10: the cell texts of DataText).
const numerics::MatrixSng* DataMatrix(int layout);

// Prints text without ending the line, its middle at x, never left of 0.
void PrintCentred(platform::Canvas& target, const std::string& text, double x);

// The description of a distribution as the distribution choices show it (name and parameters),
// for the cells of a multiple-comparison table that hold distribution codes. Without one
// installed, DISTRTABLE::DistrDescription gives it.
using DistrDescriptionSource = std::function<std::string(float par1, float par2, int code)>;
void SetDistrDescriptionSource(DistrDescriptionSource source);

}  // namespace DIMPRINTCOPY
