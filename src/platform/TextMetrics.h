#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"

// Measuring text for the drawing surfaces. The headless default uses fixed metrics so that tests
// never depend on installed fonts; the Qt binding installs metrics of the resolved fonts.
namespace platform {

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Width in twips of one line of text (no line breaks inside).
    virtual double LineWidth(const Font& font, std::string_view line) = 0;
    // Height in twips of one line of text in this font (the line advance).
    virtual double LineHeight(const Font& font) = 0;
    // The names of the fonts the screen offers, in the order the font lists show them. The
    // headless metrics offer the classic names the program itself uses.
    virtual std::vector<std::string> FontNames();
};

// The fixed headless metrics: every character (blanks and tabs included) is half an em wide
// (0.55 em when bold), and a line is 1.2 em high, with an em of Size points = Size x 20 twips.
// So a character of 9-point text is 90 twips wide (99 bold) and its line 216 twips high.
class FixedTextMetrics : public TextMetrics {
  public:
    double LineWidth(const Font& font, std::string_view line) override;
    double LineHeight(const Font& font) override;
};

TextMetrics& CurrentTextMetrics();
// Installs metrics (not owned); nullptr restores the fixed metrics. Returns the previous ones.
TextMetrics* SetTextMetrics(TextMetrics* metrics);

// Number of characters (code points) of a UTF-8 text.
size_t Utf8Length(std::string_view text);
// The UTF-8 bytes of one code point (at most U+10FFFF).
std::string Utf8Of(char32_t codePoint);

}  // namespace platform
