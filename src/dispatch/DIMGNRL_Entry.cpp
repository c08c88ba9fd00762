#include "dispatch/DIMGNRL_Entry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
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

constexpr std::string_view kMustBeADigit = "   Is Not Allowed. Must Be a Digit.";

int CharCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void Refuse(const std::string& message) {
    platform::Beep();
    platform::MsgBox(message, platform::vbExclamation, "");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a comma of one number (its text without blanks) could also be a thousands separator:
// more than one comma ("1,000,000"), or a nonzero whole part followed by a comma and exactly three
// digits ("5,000", "-12,500", "1,000.5"). Read as the decimal point it would make the number a
// thousand times too small, so such a number is not taken; "0,500", ",125" and "1,25" can only
// be decimals.
bool CommaCouldSeparateThousands(std::string_view number) {
    if (std::count(number.begin(), number.end(), ',') > 1) return true;
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    const size_t comma = number.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view whole = number.substr(0, comma);
    if (!std::all_of(whole.begin(), whole.end(), IsDigit) ||
        std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }))
        return false;
    size_t end = comma + 1;
    while (end < number.size() && IsDigit(number[end])) ++end;
    return end - comma - 1 == 3 && (end == number.size() || number[end] == '.');
}

// The refusal of a number whose comma could separate thousands, with the number the user typed
// written both ways it may have meant: "1,500" as 1500 or 1.500. A number with more than one comma
// or with a point besides can only mean the one without its commas ("1,000.5" is 1000.5).
std::string ThousandsCommaRefusal(std::string_view number) {
    const size_t first = number.find_first_not_of(' ');
    const size_t last = number.find_last_not_of(' ');
    number = first == std::string_view::npos ? std::string_view()
                                             : number.substr(first, last - first + 1);
    std::string meant;
    for (char c : number)
        if (c != ',') meant += c;
    if (std::count(number.begin(), number.end(), ',') == 1 &&
        number.find('.') == std::string_view::npos) {
        std::string decimal(number);
        decimal[decimal.find(',')] = '.';
        meant += " or " + decimal;
    }
    return "A Comma Here Could Also Separate Thousands. Type the Number Without Thousands "
           "Separators, With a Point for Its Decimals (" +
           meant + ").";
}

}  // namespace

std::string TypedNumberRefusal(std::string_view text, NumberShape shape, int width, int before,
                               bool pasted) {
    // Text of several lines (a copied output) is no number, whatever its first line holds.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return "A Line Break Is Not Allowed in a Number.";
    bool inNumber = false;  // after the number's sign, a digit or its decimal point
    bool hasPoint = false;  // the number holds its decimal point or comma
    bool ended = false;     // one number: a blank has followed it
    bool anyDigit = false;
    int wholeDigits = 0;     // the number's digits before its point
    size_t numberStart = 0;  // where the number being read starts
    const auto numberText = [text, &numberStart](size_t end) {
        return text.substr(numberStart, end - numberStart);
    };
    for (size_t k = 0; k < text.size();) {
        const size_t len = SequenceLength(text, k);
        const std::string_view c = text.substr(k, len);
        if (!inNumber) numberStart = k;
        k += len;
        const auto lead = static_cast<unsigned char>(c[0]);
        if (len == 1 && lead == '\t') return "A Tab Is Not Allowed in a Number.";
        if (len == 1 && (lead < 0x20 || lead == 0x7F))
            return "A Control Character Is Not Allowed in a Number.";
        if (len != 1 || AllowedNumberChars.find(c[0]) == std::string_view::npos)
            return std::string(c) + std::string(kMustBeADigit);
        if (c[0] == ' ') {
            if (inNumber && !ended && CommaCouldSeparateThousands(numberText(k - 1)))
                return ThousandsCommaRefusal(numberText(k - 1));
            if (inNumber && shape == NumberShape::List) {
                inNumber = hasPoint = false;
                wholeDigits = 0;
            }
            if (inNumber) ended = true;
            continue;
        }
        if (ended) return "A Blank Is Not Allowed Inside a Number.";
        if (c[0] == '-') {
            if (inNumber) return "A Minus Sign Is Allowed Only at the Start of a Number.";
        } else if (c[0] == '.' || c[0] == ',') {
            if (hasPoint) {
                const size_t end = text.find(' ', k);
                const std::string_view number =
                    numberText(end == std::string_view::npos ? text.size() : end);
                return CommaCouldSeparateThousands(number)
                           ? ThousandsCommaRefusal(number)
                           : "A Second Decimal Point Is Not Allowed in a Number.";
            }
            hasPoint = true;
        } else {
            anyDigit = true;
            if (!hasPoint && ++wholeDigits > kWholeDigits)
                return "A Number Has at Most" + platform::Str(kWholeDigits) +
                       " Digits Before the Decimal Point.";
        }
        inNumber = true;
    }
    if (inNumber && !ended && CommaCouldSeparateThousands(numberText(text.size())))
        return ThousandsCommaRefusal(numberText(text.size()));
    const int n = CharCount(text);
    if (width > 0 && n > width && n > before)
        return "The Value Is Too Long. This Box Holds at Most" + platform::Str(width) +
               " Characters.";
    if (pasted && !anyDigit) return "The Pasted Text Holds No Number.";
    return "";
}

ResultMenusHook SetDisableResultMenus(ResultMenusHook hook) {
    ResultMenusHook previous = disableResultMenus;
    disableResultMenus = hook;
    return previous;
}

namespace {

void ResultMenusOff() {
    DIMGLOB.ResultValid = false;
    if (disableResultMenus != nullptr) disableResultMenus();
}

}  // namespace

bool TextChanged(platform::TextBox& box, NumberShape shape) {
    const bool typed = box.EditInProgress() != nullptr;
    if (!NumberTextChanged(box, shape)) return false;
    // A text the program writes (a window filled again as it was) is no value of the user's: a
    // result the options clicked set aside stays the one they were clicked away from.
    if (typed)
        ResultNoLongerCurrent();
    else
        ResultMenusOff();
    return true;
}

void ResultNoLongerCurrent() {
    ResultMenusOff();
    // Another value: the result set aside by the options clicked is no longer the one they
    // were clicked away from.
    DIMINIT::SetResultAside(false);
}

bool NumberTextChanged(platform::TextBox& box, NumberShape shape) {
    if (const platform::TextBox::UserEdit* edit = box.EditInProgress()) {
        // Typed or pasted: the text the edit leaves is judged whole. A refused edit is refused
        // whole (what is left of a paste without its refused characters would be another number
        // than the one pasted: "1e-4" would read as "1-4"); the box is as it was before it.
        const std::string refusal =
            TypedNumberRefusal(box.Text(), shape, box.MaxLength(), CharCount(edit->before),
                               CharCount(edit->inserted) > 1);
        if (refusal.empty()) return true;
        box.UndoUserEdit();
        Refuse(refusal);
        return false;
    }
    std::string cleaned = box.Text();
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
        Refuse(text.substr(k, len) + std::string(kMustBeADigit));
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
