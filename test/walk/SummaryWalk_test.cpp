// Every analysis of the menus, opened with its defaults in every window kind it offers, once for
// two walks that share the opening:
//
// - Its summary statement, reached as a user reaches it (Current Analysis > Summary Statement; a
//   Graph window's is its Table's), and in a Calculation window once more after another row is
//   solved: it must read as a sentence a protocol can take over and state the result with the
//   digits the window shows.
// - Its analysis file: saved (after the statements), opened in a program started afresh (nothing
//   left of the analysis that was saved) and saved again, the same record byte for byte; computed
//   again there, the same values (AnalysisFileTest::ComputedValues).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/frmCalc.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

class SummaryWalk : public AnalysisFileTest {
  protected:
    // Current Analysis > Summary Statement; the statement as one line ("" when none is offered).
    static std::string Statement() {
        DIMGLOB.SummaryShown = false;
        DIMGLOB.SummaryText.clear();
        main().mnuGetInfo[3].UserClick();
        if (!DIMGLOB.SummaryShown) return {};
        return DIMGNRL::ReplaceText(DIMGLOB.SummaryText, "\r\n", " ");
    }

    // Solves another row of a Calculation window: row 1 (the power or probability), or the last row
    // (mostly a size) where row 1 was open. Grids open pre-filled and are accepted as they stand.
    static bool SolveAnotherRow() {
        frmCalc* w = frmCalc::Current();
        if (!w || DIMGLOB.LastParPos < 2) return false;
        const int row = DIMGLOB.CalcParPos == 1 ? DIMGLOB.LastParPos : 1;
        platform::ScopedMsgBoxRecorder answers;
        const platform::ModalRunner previous = platform::SetModalRunner([](platform::Form& form) {
            if (form.Name() == "frmShiftModel") static_cast<frmShiftModel&>(form).cmdOK.UserClick();
            if (form.Name() == "frmGridTable") Fill({})(form);
        });
        w->cmdParLabel[row].UserClick();
        platform::SetModalRunner(previous);
        return answers.Count() == 0 && SELLIST::OpenRowComputed();
    }
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Names the statements carry (of tests, methods, distributions and people), and abbreviations of
// the captions they are composed from.
constexpr const char* kProperNames[] = {
    "poisson",  "weibull",   "gehan",      "wilcoxon",   "bonferroni",    "kruskal",  "wallis",
    "fisher",   "mcnemar",   "pearson",    "spearman",   "kendall",       "mantel",   "haenszel",
    "fleming",  "pocock",    "dunnett",    "tukey",      "scheffe",       "holm",     "hochberg",
    "latin",    "cronbach",  "jonckheere", "terpstra",   "whitney",       "friedman", "cochran",
    "armitage", "hotelling", "welch",      "kolmogorov", "satterthwaite", "smirnov",  "lachin",
    "foulkes",  "ansari",    "bradley",    "klotz",      "conover",       "sidak",    "cox"};
constexpr const char* kAbbreviations[] = {
    "corr",  "comb", "prop",  "std",  "dev",  "diff", "tot", "med",  "cum",   "conf", "regr",
    "coeff", "cov",  "popul", "uneq", "mult", "seq",  "loc", "conc", "incid", "intra"};

// What a statement must never hold: texts of a broken sentence, marks of a number that is none,
// a word written twice in a row.
std::vector<std::string> Faults(const std::string& s) {
    std::vector<std::string> faults;
    for (const char* bad : {"CI CI", ". ,", " .", ", The", "&"})
        if (s.find(bad) != std::string::npos) faults.push_back(std::string("\"") + bad + "\"");
    // The marks of a value not found, as numbers of their own (a power of 0.99999 is one).
    for (size_t i = 0; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])) ||
            (i > 0 && (std::isdigit(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '.')))
            continue;
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        const std::string whole = s.substr(i, j - i);
        if (whole == "99999" || whole == "66666") faults.push_back("the number " + whole);
    }
    // An article that does not fit its word's sound ("in a exponential distribution").
    for (size_t at = s.find(" a "); at != std::string::npos; at = s.find(" a ", at + 1))
        if (at + 3 < s.size() && std::string_view("aeiAEI").find(s[at + 3]) != std::string::npos)
            faults.push_back("\"a " + s.substr(at + 3, s.find(' ', at + 3) - at - 3) + "\"");
    // A hypothesis mark with no blank after it, or two ("H1:mean", "H1:  mean").
    for (const char* mark : {"H0:", "H1:"})
        for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + 1))
            if (at + 4 >= s.size() || s[at + 3] != ' ' || s[at + 4] == ' ')
                faults.push_back(std::string("\"") + mark + "\" without one blank");
    // A hypothesis set against nothing, or against what is no hypothesis.
    for (size_t at = s.find(" against"); at != std::string::npos; at = s.find(" against", at + 1))
        if (s.compare(at + 8, 5, " the ") != 0 && s.compare(at + 8, 4, " H1:") != 0)
            faults.push_back("\"against\" without a hypothesis");
    // Two numbers joined as a longer list: "0.00517, and 0.04799".
    for (size_t at = s.find(", and "); at != std::string::npos; at = s.find(", and ", at + 1)) {
        size_t q = at;
        while (q > 0 && (std::isdigit(static_cast<unsigned char>(s[q - 1])) || s[q - 1] == '.'))
            --q;
        const bool numberBefore = q < at && q >= 1 && s[q - 1] == ' ' && (q < 2 || s[q - 2] != ',');
        if (numberBefore && at + 6 < s.size() &&
            std::isdigit(static_cast<unsigned char>(s[at + 6])))
            faults.push_back("two items joined as a longer list");
    }
    std::string last;
    bool blankBetween = false;
    for (size_t i = 0; i < s.size();) {
        if (!std::isalpha(static_cast<unsigned char>(s[i]))) {
            blankBetween = s[i] == ' ' && (blankBetween || i == 0 ||
                                           std::isalpha(static_cast<unsigned char>(s[i - 1])));
            if (s[i] != ' ') last.clear();
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
        const std::string word = Lower(std::string_view(s).substr(i, j - i));
        if (word == "nan" || word == "inf" || word == "infinity")
            faults.push_back("the number " + word);
        // A proper name written small, or a caption's abbreviation left standing.
        const std::string_view written = std::string_view(s).substr(i, j - i);
        for (const char* name : kProperNames)
            if (written == name) faults.push_back("\"" + word + "\" in lower case");
        if (j < s.size() && s[j] == '.')
            for (const char* abbreviation : kAbbreviations)
                if (word == abbreviation) faults.push_back("\"" + word + ".\" not written out");
        if (!last.empty() && word == last && blankBetween && word.size() >= 2)
            faults.push_back("\"" + word + " " + word + "\"");
        last = word;
        blankBetween = false;
        i = j;
    }
    return faults;
}

// The estimate of a result label ("lower   estimate   upper").
std::string EstimateOf(const platform::Label& label) {
    std::istringstream in(label.Caption());
    std::string lower, estimate;
    in >> lower >> estimate;
    return estimate;
}

bool IsWhole(double x) {
    return std::fabs(x - std::round(x)) < 1e-5;
}

// Whether the statement names sizes other than the rows hold: a size with a fraction, which it
// names as the next whole size (with the criterion there).
bool NamesWholeSizesNotHeld() {
    const DimGlob& g = DIMGLOB;
    const auto id = [&](int row) { return row <= g.LastParPos ? g.ParId[row] : -1; };
    const auto in = [](int x, std::initializer_list<int> ids) {
        return std::find(ids.begin(), ids.end(), x) != ids.end();
    };
    for (int i = 2; i <= g.LastParPos; ++i) {
        const double a = g.ParValue[i], b = i < kMaxParPos ? g.ParValue[i + 1] : 0;
        if (in(id(i),
               {14, 85, 99, 163, 170, 223, 224, 244, 246, 248, 270, 289, 320, 326, 327, 328}) &&
            !IsWhole(a))
            return true;
        if (!in(id(i), {4, 39, 42, 164, 165, 171, 322})) continue;
        if (!IsWhole(a)) return true;
        const int next = id(i + 1);
        if (in(next, {37, 172, 323, 149}) && !IsWhole(b)) return true;
        if (in(next, {38, 173, 324, 150}) && !IsWhole(a + b)) return true;
        if (in(next, {5, 174, 325, 151}) && !IsWhole(a * b)) return true;
    }
    return false;
}

// The result the window shows is in the statement with its digits: the open row of a
// Calculation window (a size as the whole number that reaches it; a power at a size with a
// fraction is stated at the whole size instead), the estimates of a run.
void ExpectResultStated(const std::string& statement, int kind) {
    const DimGlob& g = DIMGLOB;
    if (kind == menuwalk::kCalculation) {
        const int open = g.CalcParPos;
        // (The window does not show the criterion at the whole sizes.)
        if (open == 1 && NamesWholeSizesNotHeld()) return;
        const std::string shown = frmCalc::Current()->txtParValue[open].Text();
        double v = platform::Val(shown);
        // A second size entered as a ratio to the first, or as a difference, is stated as the
        // whole size it gives.
        const int id = g.ParId[open];
        if (open >= 1 && (id == 5 || id == 151 || id == 174 || id == 325))
            v *= g.ParValue[open - 1];
        if (open >= 1 && (id == 38 || id == 150 || id == 173 || id == 324))
            v += g.ParValue[open - 1];
        const std::string whole = std::to_string(static_cast<long>(std::ceil(v - 1e-5)));
        const bool stated = statement.find(" " + shown) != std::string::npos ||
                            statement.find(" " + whole + " ") != std::string::npos ||
                            statement.find(" " + whole + ",") != std::string::npos ||
                            statement.find(" " + whole + ".") != std::string::npos;
        EXPECT_TRUE(stated) << "the result " << shown << " is not stated as shown";
    } else if (kind == menuwalk::kMonteCarlo) {
        const frmMonte* m = frmMonte::Current();
        ASSERT_NE(m, nullptr);
        const int e = g.NoOfStages <= 1 ? 0 : g.NoOfStages;
        for (const platform::Label* label : {&m->lblSignEstimate[e], &m->lblPowerEstimate[e]}) {
            if (label->Visible() && !EstimateOf(*label).empty()) {
                EXPECT_NE(statement.find(" " + EstimateOf(*label) + " (95% CI"), std::string::npos)
                    << "the estimate " << EstimateOf(*label) << " is not stated";
            }
        }
    }
}

TEST_F(SummaryWalk, EveryAnalysisStatesItsResultAndComesBackFromItsFile) {
    int statements = 0, files = 0;
    // The statement of the analysis on screen, closed again.
    const auto checkStatement = [&statements](int kind) {
        const std::string s = Statement();
        DIMGNRL::CloseSummaryAndDistrGraph();
        ASSERT_FALSE(s.empty()) << "no statement offered for a computed result";
        ++statements;
        EXPECT_EQ(Faults(s), std::vector<std::string>{}) << s;
        ExpectResultStated(s, kind);
    };
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            SCOPED_TRACE(item.path + " [" + KindName(kind) + "]");
            const menuwalk::Outcome out = Open(item, kind);
            // No statement is offered without a result, and there is none to save (the walk's
            // own test says why).
            if (!out.computed) continue;
            // A Graph states its series as a Table of the same series does.
            if (kind != menuwalk::kGraph) checkStatement(kind);
            const Saved saved = SaveComputed();
            ++files;
            // A Calculation window states its result once more after another row is solved.
            if (kind == menuwalk::kCalculation && !DIMGLOB.IsGroupSeq && SolveAnotherRow()) {
                SCOPED_TRACE("row " + std::to_string(DIMGLOB.CalcParPos) + " solved");
                checkStatement(kind);
            }
            ExpectReopenedAsSaved(kind, saved);
            if (HasFailure()) return;
        }
    EXPECT_GT(statements, 650);
    EXPECT_GE(files, 700);
}

// The faults the walk looks for are found where they stand.
TEST(SummaryFaults, FoundWhereTheyStand) {
    EXPECT_EQ(Faults(" With a sample size of 30, the power is 0.8. The test used is a t-test. "),
              std::vector<std::string>{});
    const std::vector<std::string> found = Faults(
        " one-sided CI CI . The test test, The power is NaN, inf & 99999 and .3 and 1 1 and a, a "
        "and 0.99999 and 66666.5 ");
    EXPECT_EQ(found, (std::vector<std::string>{"\"CI CI\"", "\" .\"", "\", The\"", "\"&\"",
                                               "the number 99999", "the number 66666", "\"a and\"",
                                               "\"ci ci\"", "\"test test\"", "the number nan",
                                               "the number inf"}));
    // Sentences that do not read: a wrong article, a name written small, a hypothesis mark
    // without its blank or with two, a hypothesis against nothing, an abbreviation, two items
    // joined as three.
    EXPECT_EQ(
        Faults(" The test is a test in a exponential distribution and a poisson distribution, "
               "H1:mean, H0:  mean, H0: x against. The linear comb. 1 values are 0.00517, and "
               "0.04799. Then 0.1, 0.2, and 0.3. "),
        (std::vector<std::string>{"\"a exponential\"", "\"H0:\" without one blank",
                                  "\"H1:\" without one blank", "\"against\" without a hypothesis",
                                  "two items joined as a longer list", "\"poisson\" in lower case",
                                  "\"comb.\" not written out"}));
}

}  // namespace
