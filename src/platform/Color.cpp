/*
 * Turns stored colours into plain 24-bit ones and supplies the numbered palette. A plain colour
 * only loses its top byte, while a system colour goes to the installed resolver or, without one,
 * to the built-in table. The resolver is one shared function pointer; installing another returns
 * the previous one, so that a caller can put it back.
 */
#include "platform/Color.h"

namespace platform {

namespace {

Color DefaultSystemColor(Color c) {
    switch (c) {
        case vbWindowBackground:
            return vbWhite;
        case vbWindowText:
        case vbMenuText:
        case vbButtonText:
        case vbInfoText:
        case vbWindowFrame:
            return vbBlack;
        case vbButtonFace:
        case vbMenuBar:
        case vbScrollBars:
            return RGB(240, 240, 240);
        case vbButtonShadow:
        case vbGrayText:
            return RGB(128, 128, 128);
        case vbHighlight:
            return RGB(0, 120, 215);
        case vbHighlightText:
        case vbTitleBarText:
            return vbWhite;
        case vbApplicationWorkspace:
            return RGB(171, 171, 171);
        case vbDesktop:
            return RGB(0, 0, 0);
        case vbInfoBackground:
            return RGB(255, 255, 225);
        default:
            // System codes missing from the cases above come out black.
            return vbBlack;
    }
}

SystemColorResolver g_resolver = nullptr;

}  // namespace

Color ResolveColor(Color c) {
    if (!IsSystemColor(c)) return c & 0xFFFFFF;
    Color r = g_resolver ? g_resolver(c) : DefaultSystemColor(c);
    // The mask also covers the resolver's answer, so callers get 0x00BBGGRR even when it sets the
    // top byte.
    return r & 0xFFFFFF;
}

SystemColorResolver SetSystemColorResolver(SystemColorResolver r) {
    SystemColorResolver old = g_resolver;
    g_resolver = r;
    return old;
}

Color QBColor(int n) {
    static constexpr Color kPalette[16] = {
        RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
        RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
        RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
    // Keeps the index inside the table.
    if (n < 0 || n > 15) return vbBlack;
    return kPalette[n];
}

}  // namespace platform
