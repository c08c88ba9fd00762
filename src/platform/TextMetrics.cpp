#include "platform/TextMetrics.h"

namespace platform {

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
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
    TextMetrics* old = g_metrics;
    g_metrics = metrics;
    return old;
}

}  // namespace platform
