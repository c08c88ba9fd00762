#include "output/DIMPRINTCOPY_Wording.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "platform/Runtime.h"

namespace DIMPRINTCOPY {

namespace {

// Applied in this order to the lower-cased text. Capitals are restored for names and hypothesis
// marks, abbreviations are written out. Entries that look odd work in pairs with a later one:
// "gree" (Greenhouse) also hits "degree", which "deG" -> "deg" undoes; "ct c" is capitalised
// so that the entries in between leave words such as "effect conf." alone, and "ct C" -> "ct c"
// restores it; " no " is capitalised except before "int" (no interim analyses); the missing-value
// mark 99999 reads 0.
constexpr WordingReplacement kReplacements[] = {
    {"no of", "number of"},
    {"a-", "A-"},
    {"b-", "B-"},
    {"c-", "C-"},
    {"ct axb", "ct AxB"},
    {"ct a", "ct A"},
    {"ct b", "ct B"},
    {"ct c", "ct C"},
    {"n axb", "n AxB"},
    {"or a", "or A"},
    {"or b", "or B"},
    {"uneq.", "unequal "},
    {"satterthwaite", "with Satterthwaite approximation"},
    {"std.", "standard "},
    {"dev.", "deviation "},
    {"diff.", "difference "},
    {"comp.symmetry", "compound symmetry"},
    {"auto correlation", "auto correlation covariance matrix"},
    {"general matrix", "general covariance matrix"},
    {"gree", "Gree"},
    {"-gei", "-Gei"},
    {"mult. corr.", "multiple correlation coefficient"},
    {"pears", "Pears"},
    {"spear", "Spear"},
    {"kend", "Kend"},
    {"cron", "Cron"},
    {"lin's", "Lin's"},
    {"h0:", "H0:"},
    {"h1:", "H1:"},
    {"popul.", "population"},
    {"poi", "Poi"},
    {"regr.", "regression "},
    {"coeff.", "coefficient"},
    {"cov.", "covariate"},
    {"stude", "Stude"},
    {"o'b", "O'B"},
    {"flem", "Flem"},
    {"poc", "Poc"},
    {"wang", "Wang"},
    {"tsi", "Tsi"},
    {"hay", "Hay"},
    {"peto", "Peto"},
    {"lan-dem", "Lan-DeM"},
    {"hW", "Hw"},
    {"shih", "Shih"},
    {"deca", "DeCa"},
    {"kim-dem", "Kim-DeM"},
    {"anov", "Anov"},
    {"bonf", "Bonf"},
    {"sch", "Sch"},
    {"freed", "Freed"},
    {"kolm", "Kolm"},
    {"smir", "Smir"},
    {"cauc", "Cauc"},
    {"lapl", "Lapl"},
    {"weib", "Weib"},
    {"lach", "Lach"},
    {"foulk", "Foulk"},
    {"rube", "Rube"},
    {"geor", "Geor"},
    {"desu", "Desu"},
    {"krus", "Krus"},
    {"wall", "Wall"},
    {"jonc", "Jonc"},
    {"terp", "Terp"},
    {"sieg", "Sieg"},
    {"tuke", "Tuke"},
    {"ansa", "Ansa"},
    {"brad", "Brad"},
    {"klot", "Klot"},
    {"mood", "Mood"},
    {"cono", "Cono"},
    {"dunn", "Dunn"},
    {"mcb", "MCB"},
    {"sidak", "Sidak"},
    {" h0", " H0"},
    {" h1", " H1"},
    {"coh", "Coh"},
    {"maha", "Maha"},
    {"fract.o", "fraction o"},
    {"Anova", "ANOVA"},
    {"holm", "Holm"},
    {"hoch", "Hoch"},
    {"prob", "Prob"},
    {"conf.", "confidence "},
    {"pr(ci", "Pr(CI"},
    {"| h0", "| H0"},
    {"| h1", "| H1"},
    {" ci", " CI"},
    {"monte carlo", "Monte Carlo"},
    {" no ", " No "},
    {" no)", " No)"},
    {" No int", " no int"},
    {"99999", "0"},
    {"deG", "deg"},
    {"ct C", "ct c"},
};

}  // namespace

std::span<const WordingReplacement> WordingReplacements() {
    return kReplacements;
}

std::string NormaliseWording(std::string_view text) {
    std::string s = platform::LCase(DIMGNRL::StripAmpersand(text));
    for (const WordingReplacement& r : kReplacements)
        s = DIMGNRL::ReplaceText(s, r.Find, r.Replace);
    return s;
}

std::string LabelToLower(std::string_view label) {
    const std::string s = DIMGNRL::StripAmpersand(label);
    long p = platform::InStr(s, "H0:");
    if (p == 0) p = platform::InStr(s, "H1:");
    if (p == 0) return platform::LCase(s);
    return platform::Left(s, p + 3) + platform::LCase(platform::Mid(s, p + 4));
}

std::string ArticleForWord(std::string_view word) {
    const std::string first =
        platform::LCase(platform::Left(platform::LTrim(DIMGNRL::StripAmpersand(word)), 1));
    return platform::InStr("aeiu", first) > 0 ? "an " : "a ";
}

std::string ArticleForLetter(std::string_view letter) {
    return platform::InStr("aAeEiIoOuUyY", letter) > 0 ? "an" : "a";
}

std::string PluralSuffix(int n) {
    return n > 1 ? "s" : "";
}

std::string ListSeparator(int i, std::string& text, int n) {
    if (i != n) return ",";
    text += " and";
    return ".";
}

std::string FormatEstimateCI(std::string_view text) {
    const std::string t(text);
    const long k = platform::InStr(t, " ");
    const std::string lower = platform::Left(t, k);
    const std::string rest = platform::LTrim(platform::Mid(t, k + 1));
    const long k2 = platform::InStr(rest, " ");
    const std::string estimate = platform::LTrim(platform::Left(rest, k2));
    const std::string upper = platform::LTrim(platform::Mid(rest, k2 + 1));
    return estimate + " (95% CI  " + lower + " to " + upper + ") ";
}

void RowList::Append(int row) {
    if (Count >= kSlots) return;
    Slot[++Count] = row;
}

void RowList::Set(int k, int row) {
    if (k >= 1 && k <= kSlots) Slot[k] = row;
}

bool IsRowInList(int row, const RowList& list) {
    for (int k = 1; k <= RowList::kSlots; ++k)
        if (list.Slot[k] == row) return true;
    return false;
}

namespace {

constexpr long kLineChars = 80;
const std::string kBreak = "\r\n";

// A measured width as a whole number of target units, kept within the 16-bit range the picture
// sizes are stored in.
int WholeWidth(double w) {
    if (!(w > 0)) return 0;
    return static_cast<int>(std::min<double>(platform::CInt(w), 32767));
}

}  // namespace

void WrapSummaryText(const TextMeasure& measure, std::string& text, int& lines, int& width) {
    // Doubled blanks come from joined phrases; fold each pair once.
    text = DIMGNRL::ReplaceText(text, "  ", " ");
    if (text.size() < static_cast<size_t>(kLineChars)) text.resize(kLineChars, ' ');

    // Breaks the text already holds (an edited statement) add lines of their own, unless only
    // blanks and breaks follow them; the picture must be tall enough to show every line.
    int heldBreaks = 0;
    const size_t lastText = text.find_last_not_of(" \r\n");
    for (size_t k = text.find('\n');
         k != std::string::npos && lastText != std::string::npos && k < lastText;
         k = text.find('\n', k + 1))
        ++heldBreaks;

    lines = 1;
    width = 0;
    size_t lineStart = 0;  // 0-based index of the first character of the current line
    // The current line is text[lineStart, end); blank (when not npos) becomes the line break,
    // otherwise the break is inserted at end.
    auto breakLine = [&](size_t end, bool atBlank) {
        width = std::max(
            width, WholeWidth(measure(std::string_view(text).substr(lineStart, end - lineStart))));
        if (atBlank)
            text.replace(end, 1, kBreak);
        else
            text.insert(end, kBreak);
        ++lines;
        lineStart = end + kBreak.size();
    };
    for (;;) {
        // Line m is due to end at character 80 x m of the growing text (index due).
        const size_t due = static_cast<size_t>(kLineChars) * static_cast<size_t>(lines) - 1;
        const size_t blank = text.find(' ', std::max(lineStart, due));
        if (blank != std::string::npos) {
            breakLine(blank, true);
            continue;
        }
        if (due >= text.size()) break;
        // No blank from the due point on, yet the text runs past it: break at the last blank of
        // the line, or inside the word when the line has none, rather than leave a line too wide
        // to be shown.
        const size_t lastBreak = text.rfind('\n', due - 1);
        const size_t from =
            lastBreak == std::string::npos || lastBreak < lineStart ? lineStart : lastBreak + 1;
        const size_t end = std::min(due, from + static_cast<size_t>(kLineChars) - 1);
        if (end >= text.size()) break;
        const size_t before = text.rfind(' ', end - 1);
        if (before != std::string::npos && before > from)
            breakLine(before, true);
        else if (end > from)
            breakLine(end, false);
        else
            break;
    }
    width = std::max(width, WholeWidth(measure(std::string_view(text).substr(lineStart))));
    lines += heldBreaks;
}

}  // namespace DIMPRINTCOPY
