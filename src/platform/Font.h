#pragma once

#include <string>

namespace platform {

// A font as the modules set it: name, size in points, bold, italic, underline, struck through. The
// display resolves the name (the Qt binding maps "Arial" to a metric-compatible font).
struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethru = false;

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
