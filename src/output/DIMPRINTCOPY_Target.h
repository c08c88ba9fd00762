#pragma once

// Small measures shared by the drawing routines of the outputs: widths and heights measured on a
// target as whole numbers, and the outer size of a target in its own scale units.

#include <algorithm>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Runtime.h"

namespace DIMPRINTCOPY::target {

// A measure rounded to a whole number and kept in the 16-bit range the layout is computed in.
inline int Whole(double v) {
    return std::clamp(platform::CInt(v), -32768, 32767);
}
inline int TextWidth(const platform::Canvas& c, std::string_view s) {
    return Whole(c.TextWidth(s));
}
inline int TextHeight(const platform::Canvas& c, std::string_view s) {
    return Whole(c.TextHeight(s));
}

// The outer size in the target's scale units (the unit its drawing is measured in: pixels on the
// pictures, twips on the printer).
inline double OuterWidth(const platform::Canvas& c) {
    return c.ScaleX(c.Width(), platform::vbTwips, c.ScaleMode());
}
inline double OuterHeight(const platform::Canvas& c) {
    return c.ScaleY(c.Height(), platform::vbTwips, c.ScaleMode());
}
// A picture takes the size; the printer keeps its page.
inline void SetOuterWidth(platform::Canvas& c, double units) {
    c.SetWidth(std::max(0.0, c.ScaleX(units, c.ScaleMode(), platform::vbTwips)));
}
inline void SetOuterHeight(platform::Canvas& c, double units) {
    c.SetHeight(std::max(0.0, c.ScaleY(units, c.ScaleMode(), platform::vbTwips)));
}

// On the printer: the left scale edge that puts a block width units wide in the middle of the
// page.
inline void CentreOnPage(platform::Canvas& printer, double width) {
    printer.SetScaleLeft(-(OuterWidth(printer) - width) / 2);
}

}  // namespace DIMPRINTCOPY::target
