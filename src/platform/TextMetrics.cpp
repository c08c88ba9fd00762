/*
 * Measures text without a screen and holds the one metrics object that callers share.
 * CurrentTextMetrics falls back to the fixed metrics until SetTextMetrics installs another, and
 * the fixed widths count code points, not bytes.
 */
#include "platform/TextMetrics.h"

namespace platform {

std::string Utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so each character counts once, by its lead byte.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> TextMetrics::FontNames() {
    return {"Arial", "Courier New", "MS Sans Serif", "Times New Roman"};
}

double FixedTextMetrics::LineWidth(const Font& font, std::string_view line) {
    const double perChar = font.Size * (font.Bold ? 11.0 : 10.0);
    return perChar * static_cast<double>(Utf8Length(line));
}

double FixedTextMetrics::LineHeight(const Font& font) {
    return font.Size * 24.0;
}

namespace {
FixedTextMetrics g_fixed;
TextMetrics* g_metrics = nullptr;
}  // namespace

TextMetrics& CurrentTextMetrics() {
    return g_metrics ? *g_metrics : g_fixed;
}

TextMetrics* SetTextMetrics(TextMetrics* metrics) {
    // Null when the fixed metrics were in use; handing the result back to this function restores
    // that state too, so installations can nest.
    TextMetrics* old = g_metrics;
    g_metrics = metrics;
    return old;
}

}  // namespace platform
