#pragma once

#include <cstdint>

// Colours as the classic toolkit stores them: 0x00BBGGRR for a plain colour (so blue is 0xFF0000),
// or 0x800000nn for a system colour that the display resolves (window background, button face...).
namespace platform {

using Color = uint32_t;

constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr Color vbBlack = 0x000000, vbWhite = 0xFFFFFF, vbRed = 0x0000FF, vbGreen = 0x00FF00,
                vbBlue = 0xFF0000, vbYellow = 0x00FFFF, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00;

// System colours.
constexpr Color vbScrollBars = 0x80000000, vbDesktop = 0x80000001, vbMenuBar = 0x80000004,
                vbWindowBackground = 0x80000005, vbWindowFrame = 0x80000006,
                vbMenuText = 0x80000007, vbWindowText = 0x80000008, vbTitleBarText = 0x80000009,
                vbApplicationWorkspace = 0x8000000C, vbHighlight = 0x8000000D,
                vbHighlightText = 0x8000000E, vbButtonFace = 0x8000000F,
                vbButtonShadow = 0x80000010, vbGrayText = 0x80000011, vbButtonText = 0x80000012,
                vbInfoText = 0x80000017, vbInfoBackground = 0x80000018;

constexpr bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}

// The plain colour a system colour stands for. The headless defaults are the classic light
// scheme (window white, button face light grey, texts black); the Qt binding installs the
// desktop palette with SetSystemColorResolver.
Color ResolveColor(Color c);
using SystemColorResolver = Color (*)(Color systemColor);
SystemColorResolver SetSystemColorResolver(SystemColorResolver r);  // nullptr = defaults

// The 16 colours of the classic palette, by number 0..15.
Color QBColor(int n);

}  // namespace platform
