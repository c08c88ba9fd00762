#pragma once

// Turning menu and dialog captions into running English for the summary statement, and laying the
// finished paragraph out in lines.
//
// The captions the statement is assembled from were written for menus: they carry access-key
// marks, capitals and abbreviations ("Std.Dev.", "No of", "diff."). NormaliseWording rewrites such
// a text by one fixed, ordered list of replacements; the small helpers give articles, plurals and
// list separators. WrapSummaryText breaks the paragraph into lines of about 80 characters and
// measures it on the drawing target; PrintSummaryText (DIMPRINTCOPY_Summary.h) puts it on the
// Summary window's picture or on the printer.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace DIMPRINTCOPY {

// ---------------------------------------------------------------------------------------------
// Wording

// One replacement of the normalisation: every occurrence of Find becomes Replace.
struct WordingReplacement {
    std::string_view Find;
    std::string_view Replace;
};

// The replacements in the order they are applied. Some work only as pairs across the list
// ("anov" -> "Anov" and later "Anova" -> "ANOVA"; "gree" -> "Gree" undone by "deG" -> "deg").
std::span<const WordingReplacement> WordingReplacements();

// Access-key marks removed, all lower case, then every replacement of the list applied to the
// whole text in order: "Std.Dev. of &Diff." -> "standard deviation  of difference ".
std::string NormaliseWording(std::string_view text);

// The label without access-key marks, lower case except that everything up to and including the
// character after "H0:" (tested first) or "H1:" keeps its case: "H0: Mean Difference" ->
// "H0: mean difference".
std::string LabelToLower(std::string_view label);

// "an " when the word (marks and leading blanks removed) starts with a, e, i or u in either case,
// else "a ". The letter o is deliberately not in the list ("a One-Way ANOVA"); an empty word
// gives "an ".
std::string ArticleForWord(std::string_view word);

// "an" when the letter is one of aeiouy in either case (or empty), else "a"; no blank.
std::string ArticleForLetter(std::string_view letter);

// "s" when n > 1, else "".
std::string PluralSuffix(int n);

// Separator after item i of n: "." for the last item, which first gets " and" appended to text;
// "," for every other item, text unchanged.
std::string ListSeparator(int i, std::string& text, int n);

// A Monte Carlo estimate caption "lower estimate upper" (three numbers separated by blanks) as
// "estimate (95% CI  lower to upper) ".
std::string FormatEstimateCI(std::string_view text);

// The rows a statement has named so far: nine 1-based slots (slot 0 unused) and a count. Unwritten
// slots read 0, a row the assumption sentence never describes.
struct RowList {
    static constexpr int kSlots = 9;
    std::array<int, kSlots + 1> Slot{};
    int Count = 0;

    // Appends row in slot Count + 1; a list already full keeps its rows and count.
    void Append(int row);
    // Writes row into slot k (1..9) without changing the count; other k are ignored.
    void Set(int k, int row);
    // Takes row out of the counted slots, those after it moving up one; a row not listed is
    // ignored.
    void Remove(int row);
};

// True when any of the nine slots holds row.
bool IsRowInList(int row, const RowList& list);

// ---------------------------------------------------------------------------------------------
// Grammar: what every phrase of the statement goes through, so that the paragraph reads as English
// a protocol can take over.

// "a" or "an" before a phrase, by the sound of its first word: a vowel takes "an" unless it is
// spoken as a consonant ("a one-sided", "a uniform", "a European"); a single letter or a short
// abbreviation spoken letter by letter takes "an" when its letter's name starts with a vowel
// ("an F test", "an MCB", "an H0"). Access-key marks and leading blanks and brackets are skipped.
std::string Article(std::string_view phrase);

// Items joined as a list: "x", "x and y", "x, y, and z". Empty items are left out.
std::string JoinList(std::span<const std::string> items);

// Normalised caption words made running English: the abbreviations the captions use written out
// ("corr." -> "correlation", "prop." -> "proportion", ...), a number run into its word set apart
// ("sample2" -> "sample 2"), a slash between words spaced ("a / b"), proper names capitalised
// ("poisson" -> "Poisson") and a hypothesis mark followed by one blank ("H1: mean").
std::string RunningEnglish(std::string_view text);

// A composed statement made tidy, its numbers untouched: blanks folded to one, none before a full
// stop, comma, semicolon or closing bracket nor after an opening one; a full stop that closed a
// caption or a title and is now inside a sentence dropped or turned into a comma (".," -> ",",
// "means. t-distribution" inside brackets -> "means, t-distribution"); a word written twice in a
// row written once.
std::string TidyStatement(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Layout

// Measures the width of a text in target units; a text with line breaks measures its widest line.
using TextMeasure = std::function<double(std::string_view)>;

// Breaks the statement into lines of about 80 characters, in place:
//  1. every pair of blanks becomes one blank, once, left to right (three become two);
//  2. a text shorter than 80 characters is padded with blanks to 80;
//  3. each paragraph (the text between two of the breaks it holds, which stay) is wrapped on its
//     own: its line m ends at the first blank at or after character 80 x m of the growing
//     paragraph; that blank becomes a line break (CR LF). A wrapped text wrapped again is the same.
// When no blank follows the point where a line is due to end, yet the paragraph runs past it by
// more than a quarter line (more than the rest of a word), the line ends at its last blank or,
// having none, inside the word after at most 79 characters: a long word or a text without blanks
// is shown whole.
// lines: the number of lines shown, the last one included (not the blank paragraphs after the last
// text, such as the statement's closing break). width: the widest line, every line measured, the
// last one too, as a whole number of target units.
void WrapSummaryText(const TextMeasure& measure, std::string& text, int& lines, int& width);

template <class Target>
requires requires(Target& t, std::string_view s) {
    t.TextWidth(s);
}
void WrapSummaryText(Target& target, std::string& text, int& lines, int& width) {
    WrapSummaryText(TextMeasure([&target](std::string_view s) {
                        return static_cast<double>(target.TextWidth(s));
                    }),
                    text, lines, width);
}

}  // namespace DIMPRINTCOPY
