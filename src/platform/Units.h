#pragma once

// Geometry is in twips (1/1440 inch). The screen has 96 pixels per inch: 15 twips per pixel.
namespace platform {

inline constexpr int kTwipsPerPixel = 15;

constexpr double PixelsToTwips(double px) {
    return px * kTwipsPerPixel;
}
constexpr double TwipsToPixels(double twips) {
    return twips / kTwipsPerPixel;
}

// Scale modes of forms, picture boxes and the printer.
inline constexpr int vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbCharacters = 4,
                     vbInches = 5, vbMillimeters = 6, vbCentimeters = 7;

}  // namespace platform
