#include "dispatch/DIMGNRL_Entry.h"

#include <cmath>
#include <utility>
#include <vector>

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

bool IsDecimalSeparator(char c) {
    return c == '.' || c == ',';
}

// Whether the number around position pos of text (the run of characters without blanks, as a
// list of numbers is separated by blanks) already holds a decimal point or comma.
bool NumberHasSeparator(std::string_view text, size_t pos) {
    size_t a = pos, b = pos;
    while (a > 0 && text[a - 1] != ' ') --a;
    while (b < text.size() && text[b] != ' ') ++b;
    for (size_t k = a; k < b; ++k)
        if (IsDecimalSeparator(text[k])) return true;
    return false;
}

int CharCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void Refuse(std::string_view character) {
    platform::Beep();
    platform::MsgBox(std::string(character) + "   Is Not Allowed. Must Be a Digit.",
                     platform::vbExclamation, "");
}

// The characters a user's edit put into a box, as far as they are accepted: refused ones (a
// character other than those of a number, or a second decimal point or comma in one number) are
// left out and listed in refused, in their order. head and tail: the box's text before and after
// them.
std::string AcceptedInsertion(std::string_view head, std::string_view inserted,
                              std::string_view tail, std::vector<std::string>& refused) {
    std::string kept;
    for (size_t k = 0; k < inserted.size();) {
        const size_t len = SequenceLength(inserted, k);
        const std::string_view c = inserted.substr(k, len);
        k += len;
        const bool allowed = len == 1 && AllowedNumberChars.find(c[0]) != std::string_view::npos;
        const bool secondSeparator =
            allowed && IsDecimalSeparator(c[0]) &&
            NumberHasSeparator(std::string(head) + kept + std::string(tail),
                               head.size() + kept.size());
        if (allowed && !secondSeparator)
            kept += c;
        else
            refused.emplace_back(c);
    }
    return kept;
}

}  // namespace

ResultMenusHook SetDisableResultMenus(ResultMenusHook hook) {
    ResultMenusHook previous = disableResultMenus;
    disableResultMenus = hook;
    return previous;
}

bool TextChanged(platform::TextBox& box) {
    if (!NumberTextChanged(box)) return false;
    DIMGLOB.ResultValid = false;
    if (disableResultMenus != nullptr) disableResultMenus();
    return true;
}

bool NumberTextChanged(platform::TextBox& box) {
    const std::string text = box.Text();
    const platform::TextBox::UserEdit* edit = box.EditInProgress();
    if (edit && edit->at + edit->inserted.size() <= text.size() &&
        text.compare(edit->at, edit->inserted.size(), edit->inserted) == 0) {
        // Typed or pasted: what the user put in is checked, not the text around it.
        const std::string head = text.substr(0, edit->at);
        const std::string tail = text.substr(edit->at + edit->inserted.size());
        std::vector<std::string> refused;
        const std::string kept = AcceptedInsertion(head, edit->inserted, tail, refused);
        if (!refused.empty()) {
            // A keystroke or a paste is refused whole: what is left of a paste without its refused
            // characters is another number than the one pasted ("1e-4" would read as "1-4"). The
            // box is as it was before the edit, and says so once, when it shows it again.
            box.UndoUserEdit();
            Refuse(refused.front());
            return false;
        }
    }
    std::string cleaned = text;
    if (!CheckNumericText(cleaned)) {
        box.SetText(cleaned);  // raises Change again on the cleaned text
        return false;
    }
    return true;
}

void SelectAllText(platform::TextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(CharCount(box.Text()));
}

bool CheckNumericText(std::string& text) {
    for (size_t k = 0; k < text.size(); ++k) {
        if (AllowedNumberChars.find(text[k]) != std::string_view::npos) continue;
        const size_t len = SequenceLength(text, k);
        Refuse(std::string_view(text).substr(k, len));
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
