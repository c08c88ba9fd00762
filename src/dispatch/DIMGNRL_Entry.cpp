#include "dispatch/DIMGNRL_Entry.h"

#include <cmath>
#include <utility>

#include "dispatch/DIMGNRL_Roles.h"
#include "model/DIMGLOB.h"
#include "platform/Beep.h"
#include "platform/Controls.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace DIMGNRL {

namespace {

// Length of the UTF-8 sequence that starts at text[k] (1 for a stray byte), so a refused
// character is shown and removed whole.
size_t SequenceLength(std::string_view text, size_t k) {
    const auto lead = static_cast<unsigned char>(text[k]);
    size_t n = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (lead >= 0xF8) n = 1;
    size_t len = 1;
    while (len < n && k + len < text.size() &&
           (static_cast<unsigned char>(text[k + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

ResultMenusHook disableResultMenus = nullptr;

}  // namespace

ResultMenusHook SetDisableResultMenus(ResultMenusHook hook) {
    ResultMenusHook previous = disableResultMenus;
    disableResultMenus = hook;
    return previous;
}

void TextChanged(platform::TextBox& box) {
    std::string text = box.Text();
    if (!CheckNumericText(text)) {
        box.SetText(text);  // raises Change again on the cleaned text
        return;
    }
    DIMGLOB.ResultValid = false;
    if (disableResultMenus != nullptr) disableResultMenus();
}

void SelectAllText(platform::TextBox& box) {
    int characters = 0;  // UTF-8 lead bytes
    for (char c : box.Text())
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    box.SetSelStart(0);
    box.SetSelLength(characters);
}

bool CheckNumericText(std::string& text) {
    for (size_t k = 0; k < text.size(); ++k) {
        if (AllowedNumberChars.find(text[k]) != std::string_view::npos) continue;
        const size_t len = SequenceLength(text, k);
        const std::string refused = text.substr(k, len);
        platform::Beep();
        platform::MsgBox(refused + "   Is Not Allowed. Must Be a Digit.", platform::vbExclamation,
                         "");
        text.erase(k, len);
        return false;
    }
    return true;
}

std::string ReplaceChar(std::string_view text, std::string_view find, std::string_view repl) {
    std::string out(text);
    if (find.empty()) return out;
    for (size_t pos = out.find(find); pos != std::string::npos;
         pos = out.find(find, pos + find.size())) {
        const size_t n = std::min(repl.size(), out.size() - pos);
        out.replace(pos, n, repl.substr(0, n));
    }
    return out;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view repl) {
    return platform::Replace(text, find, repl);
}

void ParseNumberList(std::string_view text, char separator, std::vector<float>& values,
                     int& count) {
    std::string rest = platform::Trim(text);
    count = 0;
    if (rest.empty()) {
        values.assign(1, 0.0f);
        return;
    }
    if (rest.back() != separator) rest.push_back(separator);
    // Items are separated by one separator; blanks after a separator are skipped, so with a blank
    // separator a run of blanks counts as one.
    std::vector<float> items(1, 0.0f);
    size_t pos = 0;
    while (pos < rest.size()) {
        const size_t end = rest.find(separator, pos);
        if (end == std::string::npos) break;
        items.push_back(
            static_cast<float>(ValLocale(std::string_view(rest).substr(pos, end - pos))));
        pos = rest.find_first_not_of(' ', end + 1);
        if (pos == std::string::npos) break;
    }
    count = static_cast<int>(items.size()) - 1;
    values = std::move(items);
}

float ShiftedValue(int row, float base, int form) {
    return static_cast<float>(RowInForm(row, base, form));
}

std::string StripAmpersand(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '&') out.push_back(c);
    return out;
}

int Choose3(int i, int a, int b, int c) {
    switch (i) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return 0;
    }
}

float RoundToDecimals(float x, int d) {
    const double scale = std::pow(10.0, d);
    return static_cast<float>(std::floor(x / scale + 0.5) * scale);
}

}  // namespace DIMGNRL
