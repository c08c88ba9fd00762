#include "output/DIMPRINTCOPY_Wording.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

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

void RowList::Remove(int row) {
    for (int k = 1; k <= Count; ++k) {
        if (Slot[k] != row) continue;
        for (int j = k; j < Count; ++j) Slot[j] = Slot[j + 1];
        Slot[Count--] = 0;
        return;
    }
}

bool IsRowInList(int row, const RowList& list) {
    for (int k = 1; k <= RowList::kSlots; ++k)
        if (list.Slot[k] == row) return true;
    return false;
}

namespace {

constexpr long kLineChars = 80;
// The most by which a paragraph's last line may run past the point where it is due to end.
constexpr size_t kLongestRest = kLineChars / 4;
const std::string kBreak = "\r\n";

// A measured width as a whole number of target units, kept within the 16-bit range the picture
// sizes are stored in.
int WholeWidth(double w) {
    if (!(w > 0)) return 0;
    return static_cast<int>(std::min<double>(platform::CInt(w), 32767));
}

// One paragraph (a text without line breaks) broken into lines by the rule of WrapSummaryText;
// lines counts its lines, width its widest line.
void WrapParagraph(const TextMeasure& measure, std::string& text, int& lines, int& width) {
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
        // No blank from the due point on: the paragraph's last line runs past that point by the
        // rest of the word there, as every line does. Only a rest longer than a word (a text
        // without blanks) breaks at the last blank of the line, or inside the word when the line
        // has none, rather than leave a line too wide to be shown.
        if (due >= text.size() || text.size() - due <= kLongestRest) break;
        const size_t end = std::min(due, lineStart + static_cast<size_t>(kLineChars) - 1);
        if (end >= text.size()) break;
        const size_t before = text.rfind(' ', end - 1);
        if (before != std::string::npos && before > lineStart)
            breakLine(before, true);
        else if (end > lineStart)
            breakLine(end, false);
        else
            break;
    }
    width = std::max(width, WholeWidth(measure(std::string_view(text).substr(lineStart))));
}

}  // namespace

void WrapSummaryText(const TextMeasure& measure, std::string& text, int& lines, int& width) {
    // Doubled blanks come from joined phrases; fold each pair once.
    text = DIMGNRL::ReplaceText(text, "  ", " ");
    if (text.size() < static_cast<size_t>(kLineChars)) text.resize(kLineChars, ' ');

    // Each paragraph is wrapped on its own: a break the text holds (one the user typed into the
    // statement) starts a line, and the lines after it are counted from it, so a line is never cut
    // short by the breaks before it. Paragraphs of nothing but blanks after the last text (the
    // statement's closing break) are kept but not shown as lines.
    const size_t lastText = text.find_last_not_of(" \r\n");
    std::string wrapped;
    wrapped.reserve(text.size() + text.size() / kLineChars * kBreak.size() + kBreak.size());
    lines = 0;
    width = 0;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        size_t end = nl == std::string::npos ? text.size() : nl;
        if (end > start && text[end - 1] == '\r') --end;
        std::string paragraph = text.substr(start, end - start);
        if (lastText != std::string::npos && start > lastText) {
            wrapped += paragraph;
        } else {
            int paragraphLines = 0, paragraphWidth = 0;
            WrapParagraph(measure, paragraph, paragraphLines, paragraphWidth);
            wrapped += paragraph;
            lines += paragraphLines;
            width = std::max(width, paragraphWidth);
        }
        if (nl == std::string::npos) break;
        wrapped += kBreak;
        start = nl + 1;
    }
    lines = std::max(lines, 1);
    text = std::move(wrapped);
}

}  // namespace DIMPRINTCOPY

// ---------------------------------------------------------------------------------------------
// Grammar

namespace DIMPRINTCOPY {

namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Every occurrence of find that starts a word (no letter before it) becomes repl.
std::string ReplaceAtWordStart(std::string_view text, std::string_view find,
                               std::string_view repl) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t at = text.find(find, pos);
        if (at == std::string_view::npos) break;
        out.append(text.substr(pos, at - pos));
        out.append(at > 0 && IsLetter(text[at - 1]) ? find : repl);
        pos = at + find.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Caption abbreviations written out, applied to normalised (lower-case) words at word starts,
// longest first where one begins another.
constexpr WordingReplacement kAbbreviations[] = {
    {"corr.", "correlation "}, {"prop.", "proportion "},    {"seq.", "sequence "},
    {"loc.", "location "},     {"conc.", "concordance "},   {"inciden.", "incidence "},
    {"incide.", "incidence "}, {"incid.", "incidence "},    {"inc.", "incidence "},
    {"intra.", "intraclass "}, {"mult.", "multiple "},      {"tot.", "total "},
    {"comb.", "combination "}, {"med.", "median "},         {"cum.", "cumulative "},
    {"shift.", "shift "},      {"hazrate", "hazard rate "}, {"lossrate", "loss rate "},
    {"et. al.", "et al."},     {"r x c", "R x C"},          {"1 x c", "1 x C"},
};

// Proper names the captions carry in lower case once normalised (the normalisation restores
// others itself).
constexpr WordingReplacement kProperNames[] = {
    {"poisson", "Poisson"},     {"weibull", "Weibull"},   {"gehan", "Gehan"},
    {"wilcoxon", "Wilcoxon"},   {"mann-", "Mann-"},       {"whitney", "Whitney"},
    {"mantel", "Mantel"},       {"haenszel", "Haenszel"}, {"cox", "Cox"},
    {"fisher", "Fisher"},       {"mcnemar", "McNemar"},   {"hotelling", "Hotelling"},
    {"latin", "Latin"},         {"stuart", "Stuart"},     {"maxwell", "Maxwell"},
    {"cochran", "Cochran"},     {"armitage", "Armitage"}, {"welch", "Welch"},
    {"friedman", "Friedman"},   {"gumbel", "Gumbel"},     {"savage", "Savage"},
    {"bernoulli", "Bernoulli"}, {"student", "Student"},   {"kruskal", "Kruskal"},
};

// The letters whose names start with a vowel sound: an F, an H, an MCB.
bool LetterNameTakesAn(char letter) {
    return std::string_view("aefhilmnorsx")
               .find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))) !=
           std::string_view::npos;
}

}  // namespace

std::string Article(std::string_view phrase) {
    std::string s = DIMGNRL::StripAmpersand(phrase);
    size_t start = s.find_first_not_of(" (\"'");
    if (start == std::string::npos) return "a";
    s.erase(0, start);
    size_t letters = 0;
    while (letters < s.size() && IsLetter(s[letters])) ++letters;
    if (letters == 0) {
        // A number: eight, eleven and eighteen start with a vowel.
        return StartsWith(s, "8") || StartsWith(s, "11") || StartsWith(s, "18") ? "an" : "a";
    }
    const std::string_view word(s.data(), letters);
    bool upper = true;
    for (char c : word) upper = upper && IsUpper(c);
    // A single letter (F-test, t-test, H0, R x C) or a short abbreviation spoken letter by letter.
    if (letters == 1 || (upper && letters <= 3)) return LetterNameTakesAn(word[0]) ? "an" : "a";
    const std::string w = platform::LCase(word);
    for (std::string_view consonant : {"one", "once", "uni", "use", "usu", "uti", "ure", "eu"})
        if (StartsWith(w, consonant)) return "a";
    for (std::string_view silent : {"hour", "honest", "heir"})
        if (StartsWith(w, silent)) return "an";
    return std::string_view("aeiou").find(w[0]) != std::string_view::npos ? "an" : "a";
}

std::string JoinList(std::span<const std::string> items) {
    std::vector<std::string_view> shown;
    for (const std::string& item : items)
        if (!item.empty()) shown.push_back(item);
    std::string out;
    const size_t n = shown.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) out += n == 2 ? " and " : (i + 1 == n ? ", and " : ", ");
        out += shown[i];
    }
    return out;
}

std::string RunningEnglish(std::string_view text) {
    std::string s(text);
    for (const WordingReplacement& r : kAbbreviations) s = ReplaceAtWordStart(s, r.Find, r.Replace);
    for (const WordingReplacement& r : kProperNames) s = ReplaceAtWordStart(s, r.Find, r.Replace);
    // The normalisation capitalises "prob" for the notation Prob (...); the word stays small.
    s = ReplaceAtWordStart(s, "Probabilit", "probabilit");
    s = DIMGNRL::ReplaceText(s, " ^", "^");  // "standard deviation^2"

    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A number run into a word of four letters or more: "covariate2".
        if (IsDigit(c) && i >= 4) {
            size_t run = 0;
            while (run < i && IsLower(s[i - 1 - run])) ++run;
            if (run >= 4) out += ' ';
        }
        // A slash between a word or a number and the next word: "sample 2 / sample 1".
        if (c == '/' && i > 0 && i + 1 < s.size() && s[i - 1] != ' ' && IsLetter(s[i + 1]) &&
            (IsDigit(s[i - 1]) || IsLetter(s[i - 1]))) {
            out += " / ";
            continue;
        }
        out += c;
        // A hypothesis mark with its blank: "H1: mean".
        if (c == ':' && i >= 2 && s[i - 2] == 'H' && (s[i - 1] == '0' || s[i - 1] == '1') &&
            i + 1 < s.size() && s[i + 1] != ' ')
            out += ' ';
    }
    return out;
}

std::string TidyStatement(std::string_view text) {
    std::string s(text);
    // Blanks folded; none before a closing mark (a number such as ".3" keeps its blank), none
    // after an opening bracket.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ') {
            if (!out.empty() && (out.back() == ' ' || out.back() == '(')) continue;
            const size_t next = s.find_first_not_of(' ', i);
            if (next != std::string::npos && next > 0) {
                const char n = s[next];
                const bool number = n == '.' && next + 1 < s.size() && IsDigit(s[next + 1]);
                if ((n == '.' || n == ',' || n == ';' || n == ')') && !number) continue;
            }
        }
        // A number written without its leading zero: ".3" -> "0.3".
        if (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]) &&
            (out.empty() || std::string_view(" (;-[").find(out.back()) != std::string::npos))
            out += '0';
        out += c;
    }
    s.swap(out);

    // A full stop kept from a caption or a title inside a sentence.
    for (;;) {
        const std::string before = s;
        s = DIMGNRL::ReplaceText(s, ".,", ",");
        s = DIMGNRL::ReplaceText(s, ",,", ",");
        s = DIMGNRL::ReplaceText(s, ",.", ".");
        s = DIMGNRL::ReplaceText(s, ";.", ".");
        if (s == before) break;
    }
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        // ".." that is not an ellipsis
        if (s[i] == '.' && i + 1 < s.size() && s[i + 1] == '.' &&
            !(i + 2 < s.size() && s[i + 2] == '.') && !(i > 0 && s[i - 1] == '.'))
            continue;
        // a full stop followed by a word in lower case ends no sentence ("et al." excepted)
        if (s[i] == '.' && i + 2 < s.size() && s[i + 1] == ' ' && IsLower(s[i + 2]) &&
            !(i >= 6 && s.compare(i - 6, 6, "et al") == 0)) {
            out += ',';
            continue;
        }
        out += s[i];
    }
    s.swap(out);
    // A list left open before the next sentence.
    for (std::string_view starter : {"The ", "Similarly", "With "})
        s = DIMGNRL::ReplaceText(s, ", " + std::string(starter), ". " + std::string(starter));

    // A word written twice in a row ("CI CI").
    out.clear();
    size_t i = 0;
    std::string lastWord;
    while (i < s.size()) {
        if (!IsLetter(s[i])) {
            if (s[i] != ' ') lastWord.clear();
            out += s[i++];
            continue;
        }
        size_t j = i;
        while (j < s.size() && IsLetter(s[j])) ++j;
        const std::string word = s.substr(i, j - i);
        const bool wholeWord = j >= s.size() || !(IsDigit(s[j]) || s[j] == '\'' || s[j] == '-');
        if (wholeWord && word.size() >= 2 && platform::LCase(word) == platform::LCase(lastWord) &&
            !out.empty() && out.back() == ' ') {
            out.pop_back();
        } else {
            out += word;
        }
        lastWord = wholeWord ? word : std::string();
        i = j;
    }
    return out;
}

}  // namespace DIMPRINTCOPY
