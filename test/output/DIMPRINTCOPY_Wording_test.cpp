#include "output/DIMPRINTCOPY_Wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace DIMPRINTCOPY;

// Every replacement of the normalisation, in its place in the list, with a caption that exercises
// it and the English the whole list makes of that caption. Expected texts derived by hand from the
// list, following each caption through every later replacement.
TEST(NormaliseWording, EveryReplacementInOrder) {
    struct Row {
        int n;
        std::string_view find;
        std::string_view input;
        std::string_view expected;
    } const rows[] = {
        {1, "no of", "No of Groups", "number of groups"},
        {2, "a-", "Type a-factor", "type A-factor"},
        {3, "b-", "type b-factor", "type B-factor"},
        {4, "c-", "type c-factor", "type C-factor"},
        {5, "ct axb", "Effect AxB", "effect AxB"},
        {6, "ct a", "effect a", "effect A"},
        {7, "ct b", "effect b", "effect B"},
        // capitalised only to shield it from "conf." and restored by the last entry
        {8, "ct c", "Effect Conf.", "effect conf."},
        {9, "n axb", "between axb", "between AxB"},
        {10, "or a", "Factor A", "factor A"},
        {11, "or b", "factor b", "factor B"},
        {12, "uneq.", "Uneq. Variances", "unequal  variances"},
        {13, "satterthwaite", "Satterthwaite", "with Satterthwaite approximation"},
        {14, "std.", "Std. Error", "standard  error"},
        {15, "dev.", "Dev. Ratio", "deviation  ratio"},
        {16, "diff.", "Diff. of Means", "difference  of means"},
        {17, "comp.symmetry", "Comp.Symmetry", "compound symmetry"},
        {18, "auto correlation", "Auto Correlation", "auto correlation covariance matrix"},
        {19, "general matrix", "General Matrix", "general covariance matrix"},
        {20, "gree", "Greenhouse", "Greenhouse"},
        {21, "-gei", "Greenhouse-Geisser", "Greenhouse-Geisser"},
        {22, "mult. corr.", "Mult. Corr.", "multiple correlation coefficient"},
        {23, "pears", "Pearson", "Pearson"},
        {24, "spear", "SPEARMAN", "Spearman"},
        {25, "kend", "Kendall", "Kendall"},
        {26, "cron", "Cronbach", "Cronbach"},
        {27, "lin's", "Lin's CCC", "Lin's ccc"},
        {28, "h0:", "H0: Mean", "H0: mean"},
        {29, "h1:", "H1: Mean", "H1: mean"},
        {30, "popul.", "Finite Popul.", "finite population"},
        {31, "poi", "Poisson", "Poisson"},
        {32, "regr.", "Linear Regr.", "linear regression "},
        {33, "coeff.", "Corr. Coeff.", "corr. coefficient"},
        {34, "cov.", "Cov. Adjusted", "covariate adjusted"},
        {35, "stude", "Student", "Student"},
        {36, "o'b", "O'Brien", "O'Brien"},
        {37, "flem", "Fleming", "Fleming"},
        {38, "poc", "Pocock", "Pocock"},
        {39, "wang", "Wang", "Wang"},
        {40, "tsi", "Tsiatis", "Tsiatis"},
        {41, "hay", "Haybittle", "Haybittle"},
        {42, "peto", "Peto", "Peto"},
        {43, "lan-dem", "Lan-DeMets", "Lan-DeMets"},
        // "wang" gives "hWang" first
        {44, "hW", "Hwang", "Hwang"},
        {45, "shih", "Shih", "Shih"},
        {46, "deca", "DeCani", "DeCani"},
        {47, "kim-dem", "Kim-DeMets", "Kim-DeMets"},
        {48, "anov", "anov", "Anov"},
        {49, "bonf", "Bonferroni", "Bonferroni"},
        {50, "sch", "Scheffe", "Scheffe"},
        {51, "freed", "Freedman", "Freedman"},
        {52, "kolm", "Kolmogorov", "Kolmogorov"},
        {53, "smir", "Smirnov", "Smirnov"},
        {54, "cauc", "Cauchy", "Cauchy"},
        {55, "lapl", "Laplace", "Laplace"},
        {56, "weib", "Weibull", "Weibull"},
        {57, "lach", "Lachin", "Lachin"},
        {58, "foulk", "Foulkes", "Foulkes"},
        {59, "rube", "Rubens", "Rubens"},
        {60, "geor", "George", "George"},
        {61, "desu", "Desu", "Desu"},
        {62, "krus", "Kruskal", "Kruskal"},
        {63, "wall", "Wallis", "Wallis"},
        {64, "jonc", "Jonckheere", "Jonckheere"},
        {65, "terp", "Terpstra", "Terpstra"},
        {66, "sieg", "Siegel", "Siegel"},
        {67, "tuke", "Tukey", "Tukey"},
        {68, "ansa", "Ansari", "Ansari"},
        {69, "brad", "Bradley", "Bradley"},
        {70, "klot", "Klotz", "Klotz"},
        {71, "mood", "Mood", "Mood"},
        {72, "cono", "Conover", "Conover"},
        {73, "dunn", "Dunnett", "Dunnett"},
        {74, "mcb", "Mcb", "MCB"},
        {75, "sidak", "Sidak", "Sidak"},
        {76, " h0", "Under H0", "under H0"},
        {77, " h1", "Under H1", "under H1"},
        {78, "coh", "Cohen", "Cohen"},
        {79, "maha", "Mahalanobis", "Mahalanobis"},
        {80, "fract.o", "Fract.of Cases", "fraction of cases"},
        // "anov" gives "Anova" first; a word around it is not protected
        {81, "Anova", "One-Way MANOVA", "one-way mANOVA"},
        {82, "holm", "Holm", "Holm"},
        {83, "hoch", "Hochberg", "Hochberg"},
        {84, "prob", "Probability", "Probability"},
        {85, "conf.", "Conf. Level", "confidence  level"},
        {86, "pr(ci", "Pr(CI < w)", "Pr(CI < w)"},
        // " h0" has already capitalised every "| h0"
        {87, "| h0", "Pr(Accept | H0)", "pr(accept | H0)"},
        {88, "| h1", "Pr(Reject | H1)", "pr(reject | H1)"},
        {89, " ci", "Two-Sided CI", "two-sided CI"},
        {90, "monte carlo", "Monte Carlo", "Monte Carlo"},
        {91, " no ", "With No Adjustment", "with No adjustment"},
        {92, " no)", "(Yes or No)", "(yes or No)"},
        {93, " No int", "With No Interim Analyses", "with no interim analyses"},
        {94, "99999", "Size 99999", "size 0"},
        {95, "deG", "Degrees of Freedom", "degrees of Freedom"},
        {96, "ct C", "Effect C-factor", "effect c-factor"},
    };
    const auto list = WordingReplacements();
    ASSERT_EQ(list.size(), std::size(rows));
    for (const Row& r : rows) {
        EXPECT_EQ(list[r.n - 1].Find, r.find) << "replacement " << r.n;
        EXPECT_EQ(NormaliseWording(r.input), r.expected) << "replacement " << r.n;
    }
}

TEST(NormaliseWording, LabelsFromTheCatalogue) {
    struct Case {
        std::string_view input, expected;
    } const cases[] = {
        {"Std.Dev. of &Diff.", "standard deviation  of difference "},  // two blanks before "of"
        {"Sample Si&ze", "sample size"},
        {"H1: &Mean under Alternative", "H1: mean under alternative"},
        {"Tot&al No of Events", "total number of events"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseWording(c.input), c.expected) << c.input;
}

TEST(LabelToLower, KeepsTheHypothesisMark) {
    struct Case {
        std::string_view input, expected;
    } const cases[] = {
        {"H0: Mean Difference", "H0: mean difference"},
        {"Mean under H1: Delta", "Mean under H1: delta"},
        {"H0: &Mean", "H0: mean"},  // the mark goes before the positions are taken
        {"H1: Odds H0: Ratio", "H1: Odds H0: ratio"},  // "H0:" is looked for first
        {"Sample Si&ze", "sample size"},
        {"H0:", "H0:"},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelToLower(c.input), c.expected) << c.input;
}

TEST(Articles, VowelsByList) {
    struct Case {
        std::string_view word, article;
    } const cases[] = {
        {"&Exact", "an "},        {"One-Way ANOVA", "a "},  // o is not in the list
        {"  independent", "an "}, {"Unequal", "an "},
        {"t-Test", "a "},         {"", "an "},  // an empty word counts as a vowel
    };
    for (const auto& c : cases) EXPECT_EQ(ArticleForWord(c.word), c.article) << c.word;

    EXPECT_EQ(ArticleForLetter("y"), "an");
    EXPECT_EQ(ArticleForLetter("O"), "an");
    EXPECT_EQ(ArticleForLetter("t"), "a");
    EXPECT_EQ(ArticleForLetter(""), "an");
}

TEST(ListSeparator, LastItemGetsAnd) {
    std::string text = "a";
    std::vector<std::string> seps;
    for (int i = 1; i <= 3; ++i) {
        seps.push_back(ListSeparator(i, text, 3));
        text += " x" + seps.back();
    }
    EXPECT_EQ(seps, (std::vector<std::string>{",", ",", "."}));
    EXPECT_EQ(text, "a x, x, and x.");
    EXPECT_EQ(PluralSuffix(1), "");
    EXPECT_EQ(PluralSuffix(2), "s");
    EXPECT_EQ(PluralSuffix(0), "");
}

// ---- Grammar of the statement

TEST(Grammar, ArticleBySound) {
    struct Case {
        std::string_view phrase, article;
    } const cases[] = {
        {"One Sample t-Test", "a"},  // "one" starts with a w sound
        {"exponential distribution", "an"},
        {"Equivalence test", "an"},
        {"ANOVA test", "an"},  // spoken as a word
        {"MANOVA Hotelling's T2", "a"},
        {"F test", "an"},  // letter names: "eff", "tee", "em", "aitch"
        {"t-test", "a"},
        {"MCB procedure", "an"},
        {"H0", "an"},
        {"uniform distribution", "a"},
        {"unpaired test", "an"},
        {"European trial", "a"},
        {"hour", "an"},
        {"Poisson distribution", "a"},
        {"8-arm trial", "an"},
        {"  (odds ratio", "an"},
        {"&Exact test", "an"},
        {"", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Article(c.phrase), c.article) << c.phrase;
}

TEST(Grammar, ListsJoinTwoItemsWithAndAndMoreWithCommas) {
    using L = std::vector<std::string>;
    EXPECT_EQ(JoinList(L{}), "");
    EXPECT_EQ(JoinList(L{"0.01"}), "0.01");
    EXPECT_EQ(JoinList(L{"0.00517", "0.04799"}), "0.00517 and 0.04799");
    EXPECT_EQ(JoinList(L{"1", "2", "3"}), "1, 2, and 3");
    EXPECT_EQ(JoinList(L{"1", "", "3"}), "1 and 3");  // an empty item is no item
}

TEST(Grammar, RunningEnglishFromCaptionWords) {
    struct Case {
        std::string_view words, english;
    } const cases[] = {
        {"corr.coefficient2 / corr.coefficient1",
         "correlation coefficient 2 / correlation coefficient 1"},
        {"survival prop.2 - prop.1", "survival proportion 2 - proportion 1"},
        {"stratum/tot.size", "stratum / total size"},
        {"sample2/sample1", "sample 2 / sample 1"},
        {"in a poisson distribution", "in a Poisson distribution"},
        {"size of latin square", "size of Latin square"},
        {"H0:hazard rate", "H0: hazard rate"},
        {"H1:med.2/med.1", "H1: median 2 / median 1"},
        {"r x c table", "R x C table"},
        {"linear comb.1", "linear combination 1"},
        {"Rubenstein et. al.", "Rubenstein et al."},
        {"H0: Probability of concordance", "H0: probability of concordance"},
        {"Probabilities", "probabilities"},
        {"standard deviation ^2", "standard deviation^2"},
        // left alone: short names with numbers, sums, bounds, words inside words
        {"x1 with x2 to xp+1", "x1 with x2 to xp+1"},
        {"c1x1+...+ckxk", "c1x1+...+ckxk"},
        {"exposure", "exposure"},
        {"Prob (sample 2 > sample 1)", "Prob (sample 2 > sample 1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunningEnglish(c.words), c.english) << c.words;
}

TEST(Grammar, TidyStatementPunctuation) {
    struct Case {
        std::string_view text, tidy;
    } const cases[] = {
        {"at the significance level 0.05 . The", "at the significance level 0.05. The"},
        {"(two sided CI., Sidak)", "(two sided CI, Sidak)"},
        {"(difference of means. t-distribution, one-sided)",
         "(difference of means, t-distribution, one-sided)"},
        {"(two-sided, 2 interim analyses., O'Brien and Fleming)",
         "(two-sided, 2 interim analyses, O'Brien and Fleming)"},
        {"1.5, and 2, The number of", "1.5, and 2. The number of"},
        {"(one-sided CI CI)", "(one-sided CI)"},
        {"is  0.0500  (95% CI  0.0400  to 0.0600) .", "is 0.0500 (95% CI 0.0400 to 0.0600)."},
        {"( two-sided )", "(two-sided)"},
        {"0.3,, and", "0.3, and"},
        // left alone: numbers, ellipses, abbreviations, sentences
        {"H0: exponential distribution (.3;  1)", "H0: exponential distribution (0.3; 1)"},
        {"from -.5 to .25", "from -0.5 to 0.25"},
        {"sample 2 / sample 1 = 1, survival", "sample 2 / sample 1 = 1, survival"},
        {"(Rubenstein et al.), two-sided", "(Rubenstein et al.), two-sided"},
        {"of c1X1+...+ckXk is 1", "of c1X1+...+ckXk is 1"},
        {"0.05. The calculation", "0.05. The calculation"},
        {"1 1 and 2 2", "1 1 and 2 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(TidyStatement(c.text), c.tidy) << c.text;
}

TEST(FormatEstimateCI, EstimateFirstThenLimits) {
    EXPECT_EQ(FormatEstimateCI("0.0412   0.0500   0.0588"), "0.0500  (95% CI  0.0412  to 0.0588) ");
    EXPECT_EQ(FormatEstimateCI("0.7 0.8 0.9"), "0.8  (95% CI  0.7  to 0.9) ");
}

TEST(RowList, MembershipOverAllSlots) {
    RowList list;
    EXPECT_TRUE(IsRowInList(0, list));  // unwritten slots read row 0
    EXPECT_FALSE(IsRowInList(3, list));
    list.Append(3);
    list.Set(5, 7);  // written beyond the count
    EXPECT_TRUE(IsRowInList(3, list));
    EXPECT_TRUE(IsRowInList(7, list));
    EXPECT_EQ(list.Count, 1);
    for (int k = 0; k < 20; ++k) list.Append(4);  // a full list keeps its nine slots
    EXPECT_EQ(list.Count, RowList::kSlots);
    list.Set(10, 9);
    list.Set(0, 9);
    EXPECT_FALSE(IsRowInList(9, list));
}

// ---------------------------------------------------------------------------------------------
// Wrapping: measured with 10 units per character, the widest line of a text with breaks.

double Measure(std::string_view s) {
    size_t widest = 0, start = 0;
    for (;;) {
        const size_t end = s.find("\r\n", start);
        widest = std::max(widest, (end == std::string_view::npos ? s.size() : end) - start);
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return 10.0 * static_cast<double>(widest);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        out.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 2;
    }
}

// The text with every line break removed (by = "") or replaced by a blank (by = " ").
std::string WithoutBreaks(std::string text, std::string_view by = "") {
    for (size_t k; (k = text.find("\r\n")) != std::string::npos;) text.replace(k, 2, by);
    return text;
}

// Words of the given length separated by single blanks, n characters in all.
std::string Words(size_t n, size_t wordLength = 6) {
    std::string s;
    while (s.size() < n) s += (s.size() % (wordLength + 1) == wordLength) ? ' ' : 'x';
    return s;
}

TEST(WrapSummaryText, ShortTextIsPaddedToOneLine) {
    std::string text = Words(79);
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    // padded to 80; the blank at character 80 ends the first line, an empty line follows
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(width, 790);
    EXPECT_EQ(Lines(text), (std::vector<std::string>{Words(79), ""}));
}

TEST(WrapSummaryText, FoldsDoubledBlanksOnce) {
    std::string text = "a  b   c";
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    EXPECT_EQ(text.substr(0, 6), "a b  c");
}

TEST(WrapSummaryText, LineEndsAtFirstBlankFromCharacter80) {
    // blanks at characters 7, 14, ..., 77, 84: the first line ends at the blank of character 84
    std::string text = Words(200);
    const std::string original = text;
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    // line 1: characters 1-83; the break adds a character, so line 2 is due at character 160 of
    // the growing text, which is character 159 of the original: the next blank is character 161
    EXPECT_EQ(Lines(text),
              (std::vector<std::string>{original.substr(0, 83), original.substr(84, 76),
                                        original.substr(161)}));
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(width, 830);
}

TEST(WrapSummaryText, AlreadyWrappedTextKeepsItsBreaks) {
    std::string text = Words(200);
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    const std::string once = text;
    WrapSummaryText(Measure, text, lines, width);
    // each line of the wrapped text is a paragraph too short to wrap again
    EXPECT_EQ(text, once);
    // every line the text shows is counted, so a picture lines high shows all of them
    EXPECT_EQ(lines, static_cast<int>(Lines(text).size()));
}

// A break a user typed into the statement starts a paragraph, wrapped as if it stood alone: its
// lines are not cut short by the characters before it.
TEST(WrapSummaryText, EachParagraphIsWrappedOnItsOwn) {
    std::string alone = Words(200);
    int lines = 0, width = 0;
    WrapSummaryText(Measure, alone, lines, width);
    ASSERT_EQ(lines, 3);
    std::string text = Words(50) + "\r\n" + Words(200) + "\r\n ";
    WrapSummaryText(Measure, text, lines, width);
    std::vector<std::string> expected = {Words(50)};
    for (const std::string& line : Lines(alone)) expected.push_back(line);
    expected.push_back(" ");  // the closing break and blank stay, and are no line shown
    EXPECT_EQ(Lines(text), expected);
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(width, 830);
}

// A text longer than a line without a blank where it could break is shown whole, on lines of
// about 80 characters, and measured; it is never one unmeasured line of zero width.
TEST(WrapSummaryText, LongWordIsBrokenNotLost) {
    std::string text(300, 'x');
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    EXPECT_EQ(WithoutBreaks(text), std::string(300, 'x'));
    const auto got = Lines(text);
    EXPECT_EQ(lines, static_cast<int>(got.size()));
    EXPECT_GE(lines, 4);
    size_t longest = 0;
    for (const auto& l : got) {
        EXPECT_FALSE(l.empty());
        longest = std::max(longest, l.size());
    }
    EXPECT_LE(longest, 80u);
    EXPECT_EQ(width, static_cast<int>(10 * longest));
}

TEST(WrapSummaryText, LongTailBreaksAtItsLastBlankFirst) {
    // a blank at character 50 and none after: the line breaks there, then inside the word
    std::string text = std::string(49, 'a') + " " + std::string(150, 'b');
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    const auto got = Lines(text);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], std::string(49, 'a'));
    EXPECT_EQ(WithoutBreaks(text), std::string(49, 'a') + std::string(150, 'b'));  // blank used
    for (const auto& l : got) EXPECT_LE(l.size(), 80u);
    EXPECT_EQ(lines, static_cast<int>(got.size()));
    EXPECT_GT(width, 0);
}

TEST(WrapSummaryText, LastLineIsMeasuredToo) {
    // a short first line and a long last line
    std::string text = Words(81, 79) + std::string(60, 'y') + " " + std::string(75, 'z');
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    const auto got = Lines(text);
    size_t longest = 0;
    for (const auto& l : got) longest = std::max(longest, l.size());
    EXPECT_EQ(width, static_cast<int>(10 * longest));
}

TEST(WrapSummaryText, ComposedStatementEndCountsNoExtraLine) {
    // a statement ends with a line break and a blank; the blank line after it is not counted
    std::string text = " " + Words(100) + "\r\n ";
    int lines = 0, width = 0;
    WrapSummaryText(Measure, text, lines, width);
    EXPECT_EQ(lines, 2);
}

}  // namespace
