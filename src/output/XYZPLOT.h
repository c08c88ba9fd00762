#pragma once

// The curve graphs of the program: the result graph of a Graph window (the open quantity Y as a
// function of the X parameter, one curve per value of the curve parameter Z) and the distribution
// graph, on a picture or on the printer page with the same routine.
//
// A drawing takes its axes either from the data or from given limits: the caller passes the axis
// texts of the graph editor as numbers (0 = not given). Limits not given are scaled from the data
// to round numbers (Scale::NiceAxis); the limits and tick steps actually used are written into
// GraphXMin, GraphXMax, GraphXStep, GraphYMin, GraphYMax and GraphYStep, which the caller copies
// back into the axis texts, so every later drawing of the same graph (resize, print) uses them.
//
// Layout (Canvas units after the set-up: pixels on a picture, twips on the printer): the frame
// spans 10 % to 85 % of the width, from half a text line below the title lines to three text
// lines above the bottom; ticks, tick labels and light grey grid lines on both axes; the X title
// centred below, the Y title written vertically left of the Y labels; the legend (curve value and
// a sample line in the curve's colour and style) and the vertical Z title in the 15 % right of the
// frame. Curves are clipped to the frame; a Y value of magnitude 99999 or more is a missing point
// and breaks its curve. No value is left out unseen: a point with a value between missing ones
// (or at an end) is marked by a small cross, and a curve none of whose points has a value keeps
// its legend entry with "no value" in place of its sample line.

#include <string>
#include <vector>

#include "numerics/Matrix.h"

namespace platform {
class Canvas;
class Form;
class PictureBox;
class CommandButton;
class TextBox;
}  // namespace platform

namespace XYZPLOT {

// The axis limits as numbers from the axis texts; 0 means not given. A pair of limits counts as
// given when one of its two values is not 0.
struct AxisLimits {
    double XMax = 0;
    double XMin = 0;
    double XTick = 0;
    double YMax = 0;
    double YMin = 0;
    double YTick = 0;
    // The Y limits are not given but the axis starts at 0 (a quantity that cannot be negative,
    // such as a density): the automatic axis keeps its top and its round tick step from 0 up.
    bool YFromZero = false;
};

// Draws the graph of X (points 1 to n; element 0 is 0) and Y (Y(i, j): point i of curve j, curves
// 1 to m; row and column 0 are 0) on target, whose font the caller has set (and which it has
// cleared, for a picture). form: the graph window; on the printer the graph keeps its inside's
// shape (its normal size while it is minimised). discrete draws every point as a vertical bar
// (probability masses) instead of connected curves.
// Reads OutHeadLine, GraphXAxis(0), GraphYAxis(0), GraphZLabel, CurveLabel, CurveWidth and the
// catalogue lower bound of the solved row (a Y axis of a quantity bounded below by 0 to 4 starts
// at 0). Returns false, drawing nothing and leaving the six axis globals alone, when the target
// has no height (a minimised window) or an axis has no extent (message "Insufficient Resolution in
// the X-direction." or "...Y-direction."): no point at all, every Y missing, or equal given
// limits. An extent of zero width found in the data is widened to a unit interval around its value
// instead.
bool DrawGraph(const platform::Form* form, platform::Canvas& target, AxisLimits& limits,
               const std::vector<double>& X, const numerics::Matrix& Y, bool discrete);

// Places the Edit Graph button of a graph window in its bottom right corner (100 twips from the
// right edge, 450 from the bottom) and stretches the cover box over the whole window.
void LayoutGraphWindow(platform::Form& form, platform::PictureBox& picture,
                       platform::CommandButton& button, platform::TextBox& cover);

// The number patterns of the tick labels ("#" an optional digit, "0" a required one, "." the
// point), from the limits of the axis, its given tick (0: none) and, for X, its range (the span,
// plus 1 for an automatic axis with a limit at 0), for Y its span. The longest fractional text of
// the limits and their mid-point sets the decimals; labels of an axis of whole numbers at least 10
// long have none.  X 10 to 20: "##0"; 0 to 1: "#0.0#"; 0 to 0.1: "##.0#"; Y 0 to 400: "###.0#".
std::string XLabelPattern(float xMin, float xMax, float xTick, float xRange);
std::string YLabelPattern(float yMin, float yMax, float yTick, float ySpan);
// A pattern widened, with optional digits, to the decimals the tick step needs (at most 6), so
// that every tick label shows its tick's value: "##0" with a step of 2.2 becomes "##0.0".
std::string WithStepDecimals(std::string pattern, float step);
// The pattern of an axis's tick labels: the decimals the step needs. An axis from a whole number
// to a whole number in whole steps is labelled in whole numbers ("80", "72", where the limits'
// pattern alone wrote "80.0", "72.0"); any other keeps its pattern, widened to the step.
std::string TickLabelFormat(std::string pattern, float lo, float hi, float step);

// The colour number of curve j (from 1) in the 16-colour palette: 0, 1, 2, 3, 4, 5, 6, 8, 9, 10,
// 11, 12, 13, 14, then again from 0 (7, the light grey of the grid, and 15, white, are never used).
int CurveColorNumber(int j);

}  // namespace XYZPLOT
