#include "output/DIMPRINTCOPY_Summary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "output/DIMPRINTCOPY_DataBlock.h"
#include "output/DIMPRINTCOPY_Target.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "ui/MonteResultGrid.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace DIMPRINTCOPY {

namespace {

using platform::InStr;
using platform::LCase;
using platform::Left;
using platform::LTrim;
using platform::Mid;
using platform::RTrim;
using platform::Trim;

// ---- Number texts of the statement

// A value with the mask its magnitude asks for.
std::string F(double x) {
    return platform::Format(x, DIMGNRL::ValueFormat(x));
}
// Caption words as running English: normalised, abbreviations written out, names capitalised.
std::string Words(std::string_view text) {
    return RunningEnglish(NormaliseWording(text));
}
// "a " or "an " before a phrase.
std::string A(std::string_view phrase) {
    return Article(phrase) + " ";
}
// The shortest decimal text, a blank before a number that is not negative.
std::string S(double x) {
    return platform::Str(x);
}
// The smallest whole number not below x, with a tolerance of single-precision 0.00001: a size
// computed as 30.000001 is 30.
double Ceil(double x) {
    return DIMCALC::WholeSize(x);
}
// A whole number without leading zeros; 0 gives the empty text.
std::string W(double n) {
    return platform::Format(n, "######");
}

bool Contains(std::string_view text, std::string_view find) {
    return InStr(text, find) > 0;
}

// ---- The analysis

DimGlob& G() {
    return DIMGLOB;
}

int Kind() {
    return SELLIST::ActiveWindowKind();
}
bool IsTableOrGraph() {
    const int k = Kind();
    return k == SELLIST::kTableWindow || k == SELLIST::kGraphWindow;
}

// Parameter identifier of row i (0 for a row outside 0..12).
int IdOf(int row) {
    if (row < 0 || row > kMaxParPos) return 0;
    return G().ParId[row];
}
double ValueOf(int row) {
    if (row < 0 || row > kMaxParPos) return 0;
    return G().ParValue[row];
}
// The catalogue label of row i, with its access-key mark.
const std::string& LabelOf(int row) {
    static const std::string none;
    const int id = IdOf(row);
    if (id < 0 || id > kMaxParId) return none;
    return G().ParLabel[id];
}
std::string Lab(int row) {
    return DIMGNRL::StripAmpersand(LabelOf(row));
}

bool OneOf(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The Mantel-Haenszel test's weighted sums of the variances of the proportions under H0 and H1
// (rows captioned as sums of standard deviations): values its power rests on, not hypotheses.
constexpr int kVarianceSumH0 = 308, kVarianceSumH1 = 309;
bool IsVarianceSum(int row) {
    return OneOf(IdOf(row), {kVarianceSumH0, kVarianceSumH1});
}

// Rows the power rests on beside the effect it is computed at: a baseline whose contrast the
// effect row states (proportion 1 beside proportion 2 - proportion 1, the median of group 1
// beside the ratio of medians, the probability of the event beside the odds ratio), or a
// parameter of the design beside it (the sum of the discordant proportions beside their
// difference, the median of group 1 beside a Cox coefficient). Where the effect row is listed,
// such a row is no alternative hypothesis: the assumptions name it.
struct RestsOn {
    int row, effect;  // parameter identifiers
};
constexpr RestsOn kRestsOn[] = {
    {8, 52},    {8, 70},     // proportion 1: proportion 2 - or / proportion 1
    {229, 231}, {229, 232},  // odds 1: odds 2 - or / odds 1
    {15, 52},                // proportion 10 + proportion 01: proportion 2 - proportion 1
    {94, 96},   {94, 204},   // median 1: median 2 / median 1, regression coefficient
    {26, 128},               // scale 1: scale 2 / scale 1
    {9, 74},    {9, 350},    // hazard rate 1: hazard rate 2 / hazard rate 1 (H1, or H0 margin)
    {353, 355},              // survival proportion 1: survival proportion 2 - proportion 1
    {20, 200},  {257, 200},  // probability of the event: odds ratio
};
// Null hypotheses whose alternative no row states: the power holds at this value of the null
// row's quantity (the non-inferiority log-rank test at equal hazards).
struct FixedAlternative {
    int nullRow;  // parameter identifier
    double value;
};
constexpr FixedAlternative kFixedAlternatives[] = {{350, 1}};

// Element i of a 1-based series, 0 when the series does not reach it.
double At(const std::vector<double>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0;
}
// The last element of a 1-based series (index 0 is not part of it).
double Last(const std::vector<double>& v) {
    return v.size() >= 2 ? v.back() : 0;
}
double StageValue(const std::array<double, kMaxStage + 1>& v, int k) {
    return k >= 0 && k <= kMaxStage ? v[k] : 0;
}

template <size_t N>
const std::string& TextAt(const std::array<std::string, N>& v, int i) {
    static const std::string none;
    return i >= 0 && i < static_cast<int>(N) ? v[i] : none;
}

// The analysis record of the active window.
const AnalysisRec* ActiveRecord() {
    const int w = G().CurWin;
    if (w < 0 || w >= static_cast<int>(G().WinAnalysis.size())) return nullptr;
    return &G().WinAnalysis[w];
}

std::string& LastGridHeading() {
    static std::string heading;
    return heading;
}

// A single-precision cell of data matrix k (1..9); 0 outside the matrix.
double MatrixCell(int k, int r, int c) {
    const numerics::MatrixSng* m = DataMatrix(k);
    if (m == nullptr || r < 0 || c < 0 || r > m->Rows() || c > m->Cols()) return 0;
    return static_cast<double>((*m)(r, c));
}

std::string DataTextCell(int r, int c) {
    const auto& t = G().DataText;
    if (r < 0 || c < 0 || r > t.Rows() || c > t.Cols()) return {};
    return t(r, c);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

SimulationTexts CurrentSimulationTexts() {
    SimulationTexts t;
    t.RejectH0Caption = G().MonteIsCI ? "Confidence &Level" : "&Reject H0 if p<";
    if (const AnalysisRec* rec = ActiveRecord()) {
        t.SignEstimate = rec->SignEstimate;
        t.PowerEstimate = rec->PowerEstimate;
        t.PrAcceptEstimate = rec->PrAcceptEstimate;
        t.SimValue = rec->SimValue;
        t.RejectH0Text = rec->RejectH0Text;
        t.Size1Text = rec->Size1Text;
        t.Size2Text = rec->Size2Text;
    }
    // The windows as they show the analysis, where they are there.
    const frmMonte* window = frmMonte::Current();
    if (window && window->WindowNumber() == G().CurWin) {
        t.SignLevelCaption = window->lblSignLevel.Caption();
        t.PowerCaption = window->lblPower.Caption();
        for (int k = 0; k < MonteResultGrid::kRows; ++k) {
            t.SignEstimate[k] = window->lblSignEstimate[k].Caption();
            t.PowerEstimate[k] = window->lblPowerEstimate[k].Caption();
            t.PrAcceptEstimate[k] = window->lblPrAcceptEstimate[k].Visible()
                                        ? window->lblPrAcceptEstimate[k].Caption()
                                        : std::string();
        }
        t.SimValue = window->lblSimValue.Caption();
    }
    if (const frmShowIntPar* panel = frmShowIntPar::IfLoaded()) {
        t.RejectH0Caption = panel->lblRejectH0.Caption();
        t.Size1Caption = panel->lblSize1.Caption();
        t.Size2Caption = panel->lblSize2.Caption();
        for (int i = 0; i < frmShowIntPar::kAnalyses; ++i) {
            t.RejectH0Text[i] = panel->txtRejectH0[i].Text();
            t.Size1Text[i] = panel->txtSize1[i].Text();
            t.Size2Text[i] = panel->txtSize2[i].Text();
        }
    }
    return t;
}

void ResetSummaryState() {
    LastGridHeading().clear();
}

// ---------------------------------------------------------------------------------------------
// Sample size

namespace {

// The sizes a statement names: its phrase, the rows it names, and the values the rows would hold
// at the whole sizes it names, where they hold others.
struct NamedSizes {
    std::string phrase;
    std::vector<int> rows;
    std::vector<DIMCALC::RowAtValue> whole;
};

// A second size held as a ratio to the first, so that the first times it is the second exactly
// where doubles allow (a test may take the whole part of the product).
double RatioOf(double second, double first) {
    double r = second / first;
    for (int step = 0; step < 4 && r * first != second; ++step)
        r = std::nextafter(r, r * first < second ? HUGE_VAL : -HUGE_VAL);
    return r;
}

// The sizes as whole numbers, each the smallest not below its row's (the size that reaches the
// power when it was solved), or, asHeld, as the rows hold them (where the criterion at whole
// sizes is not known). Simulated: the sizes a run simulated, its whole first size and the second
// its ratio gives (DIMGNRL::RatioSecondSize: 100 from 166 and 0.60241, not 101).
NamedSizes SizesNamed(bool asHeld, bool simulated = false) {
    NamedSizes out;
    std::string& phrase = out.phrase;
    const auto whole = [asHeld](double x) { return asHeld ? x : Ceil(x); };
    const auto byRatio = [&](double first, double ratio) {
        const double run =
            simulated ? DIMGNRL::RatioSecondSize(whole(first), ratio) : DIMGNRL::kNaN;
        return std::isfinite(run) ? run : whole(first * ratio);
    };
    const auto count = [asHeld](double n) { return asHeld ? F(n) : W(n); };
    const auto hold = [&out](int row, double value) {
        if (row >= 0 && row <= kMaxParPos && ValueOf(row) != value)
            out.whole.push_back({row, value});
    };
    // Sizes are held in doubles, so no size of a hostile value can overflow.
    double size1 = 0, size2 = 0, total = 0, sizeOther = 0;
    // The count row whose phrase stands: a later row's phrase replaces it, and the row it no
    // longer names is left to the assumption sentence (the study time before the sample size of
    // a Poisson regression was named nowhere).
    int named = 0;
    const auto replace = [&](std::string text) {
        if (named > 0) {
            if (const auto it = std::find(out.rows.begin(), out.rows.end(), named);
                it != out.rows.end())
                out.rows.erase(it);
            std::erase_if(out.whole,
                          [named](const DIMCALC::RowAtValue& r) { return r.row == named; });
        }
        named = 0;
        phrase = std::move(text);
    };
    for (int i = 2; i <= G().LastParPos; ++i) {
        const int id = IdOf(i);
        if (OneOf(id,
                  {14, 85, 99, 163, 170, 223, 224, 244, 246, 248, 270, 289, 320, 326, 327, 328})) {
            replace(RunningEnglish(LCase(Lab(i))) + " of " + count(whole(ValueOf(i))));
            named = i;
            out.rows.push_back(i);
            hold(i, whole(ValueOf(i)));
        } else if (id == 347) {
            replace("time at risk of" + S(ValueOf(i)));
        } else if (OneOf(id, {4, 39, 42, 164, 165, 171, 322})) {
            const double a = ValueOf(i);
            const double b = i < kMaxParPos ? ValueOf(i + 1) : 0;
            const int next = i < kMaxParPos ? IdOf(i + 1) : -1;
            size1 = whole(a);
            hold(i, size1);
            // The second row as it holds the second size named.
            if (OneOf(next, {37, 172, 323})) {
                size2 = whole(b);
                total = size1 + size2;
                hold(i + 1, size2);
            } else if (OneOf(next, {38, 173, 324})) {
                size2 = whole(a + b);
                total = size1 + size2;
                hold(i + 1, size2 - size1);
            } else if (OneOf(next, {5, 174, 325})) {
                size2 = byRatio(a, b);
                total = size1 + size2;
                if (size1 != 0) hold(i + 1, RatioOf(size2, size1));
            } else if (next == 149) {
                sizeOther = whole(b);
                hold(i + 1, sizeOther);
            } else if (next == 150) {
                sizeOther = whole(a + b);
                hold(i + 1, sizeOther - size1);
            } else if (next == 151) {
                sizeOther = byRatio(a, b);
                if (size1 != 0) hold(i + 1, RatioOf(sizeOther, size1));
            }
            if (sizeOther != 0) {
                int groupsRow = 0;
                for (int j = 2; j <= G().LastParPos && groupsRow == 0; ++j)
                    if (IdOf(j) == 238) groupsRow = j;
                if (groupsRow > 0) {
                    const double groups = whole(ValueOf(groupsRow));
                    hold(groupsRow, groups);
                    total = (groups - 1) * sizeOther + size1;
                    replace("total sample size of " + count(total) + " (" + count(size1) +
                            " in group 1 and " + count(sizeOther) + " in each other group)");
                } else {
                    // Without the number of groups there is no total to state.
                    replace("sample size of " + count(size1) + " in group 1 and " +
                            count(sizeOther) + " in each other group");
                }
            } else {
                const std::string head =
                    (id == 171 ? "total exposure time of " : "total sample size of ") +
                    count(total);
                if (OneOf(id, {171, 39, 4, 164}))
                    replace(head + " (" + count(size1) + " in sample 1 and " + count(size2) +
                            " in sample 2)");
                else if (id == 322)
                    replace(head + " (" + count(size1) + " in sequence 1 and " + count(size2) +
                            " in sequence 2)");
            }
            out.rows.push_back(i);
            out.rows.push_back(i + 1);
        }
    }
    return out;
}

void NamedSizePhrase(std::string& phrase, RowList& list, bool asHeld, bool simulated = false) {
    NamedSizes named = SizesNamed(asHeld, simulated);
    phrase = std::move(named.phrase);
    for (int row : named.rows) list.Append(row);
}

}  // namespace

void SummarySampleSizePhrase(std::string& phrase, RowList& list) {
    NamedSizePhrase(phrase, list, false);
}

// ---------------------------------------------------------------------------------------------
// Confidence interval

void SummaryIntervalPhrase(std::string& phrase, RowList& list) {
    const DimGlob& g = G();
    // In a Table or Graph window the rows the series varies are named by the opening.
    const bool series = IsTableOrGraph();
    const auto varied = [&](int i) {
        return series && (i == g.CalcParPos || i == g.XParPos || i == g.ZParPos);
    };
    bool hasWidth = false, hasProb = false;
    std::string w, p, r;
    for (int i = 1; i <= g.LastParPos; ++i) {
        const std::string lab = Lab(i);
        if (Contains(lab, "Width")) {
            list.Append(i);
            hasWidth = true;
            w = varied(i) ? std::string() : F(ValueOf(i));
        }
        if (Contains(lab, "Prob")) {
            hasProb = true;
            p = varied(i) ? std::string() : F(ValueOf(i));
        }
        if (Contains(lab, "Relative")) r = "relative ";
    }
    // The values with the digits the window shows them with.
    const std::string q = varied(0) ? std::string() : F(ValueOf(0) * 100) + "% ";
    phrase.clear();
    if (!series) {
        if (!p.empty() && !w.empty())
            phrase = ", the probability is " + p + " to get a two-sided " + q +
                     "confidence interval with a " + r + "width less than " + w;
        else if (!w.empty())
            phrase = ", a two-sided " + q + "confidence interval will have a width of " + w;
        return;
    }
    if (!hasWidth) return;
    // A series: what it holds fixed, the width limit w by its name where it varies.
    phrase = ", for " + (hasProb && !p.empty() ? "a probability of " + p + " to get " : "") +
             "a two-sided " + q + "confidence interval";
    if (hasProb)
        phrase += " with a " + r + "width less than " + (w.empty() ? std::string("w") : w);
    else if (!w.empty())
        phrase += " with a width of " + w;
}

// ---------------------------------------------------------------------------------------------
// Hypotheses

namespace {

// Whether a row of the list holds parameter `id`.
bool Listed(int id) {
    for (int i = 2; i <= G().LastParPos; ++i)
        if (IdOf(i) == id) return true;
    return false;
}

// The row rests on an effect row that the list holds (kRestsOn).
bool RestsOnListedEffect(int row) {
    return std::ranges::any_of(
        kRestsOn, [row](const RestsOn& r) { return r.row == IdOf(row) && Listed(r.effect); });
}

}  // namespace

std::string SummaryHypothesisText(RowList& list) {
    const DimGlob& g = G();
    const bool tableOrGraph = IsTableOrGraph();
    auto isAxisRow = [&](int i) { return i == g.CalcParPos || i == g.XParPos || i == g.ZParPos; };

    std::string N, A;
    int h0 = 0, h1 = 0;
    bool known = true;
    // Further null values, and the alternative's values in turn, go into lists joined as English.
    std::vector<std::string> nullMore, alternative;

    // The null hypothesis, from the rows that state it.
    for (int i = 2; i <= g.LastParPos; ++i) {
        const std::string lab = Lab(i);
        if (!Contains(lab, "H0:") || IsVarianceSum(i)) continue;
        if (tableOrGraph && isAxisRow(i)) known = false;
        ++h0;
        list.Append(i);
        if (h0 == 1) {
            const std::string v = F(ValueOf(i));
            if (Contains(lab, "No (p)"))
                N = "the null hypothesis H0: First " + (ValueOf(i) > 1 ? F(ValueOf(i)) : "") +
                    " regression coefficient(s) equal to 0";
            else if (g.NoOfTails >= 3)
                N = "the null hypothesis H0: non-equivalence, with" + Mid(lab, 4) + " = " + v;
            else if (Contains(lab, "Inferior"))
                N = "the null hypothesis H0: inferiority, with" + Mid(lab, 4) + " = " + v + ",";
            else
                N = "the null hypothesis " + lab + " = " + v;
        }
        if (h0 >= 2 && !Contains(lab, "/") && !Contains(lab, "-"))
            nullMore.push_back(Mid(lab, 4) + " = " + F(ValueOf(i)));
    }
    if (!nullMore.empty()) {
        nullMore.insert(nullMore.begin(), N);
        N = JoinList(nullMore) + ",";
    }
    if (!known) N = "the null hypothesis H0";
    if (!Contains(N, "First") && h0 > 0) N += " against ";

    // The alternative, and a null hypothesis derived from it when no row states one.
    known = true;
    for (int i = 2; i <= g.LastParPos; ++i) {
        const std::string lab = Lab(i);
        const long p1 = InStr(lab, "H1:");
        if (p1 == 0 || IsVarianceSum(i) || RestsOnListedEffect(i)) continue;
        if (tableOrGraph) known = !isAxisRow(i);
        ++h1;
        list.Append(i);
        double v = ValueOf(i);
        std::string L = lab;
        if (Contains(lab, "H0:")) {
            // A value entered relative to the null value of the row before.
            if (const long m = InStr(lab, "-"); m > 0) {
                L = Left(lab, m - 1);
                v = ValueOf(i) + ValueOf(i - 1);
            }
            if (const long m = InStr(lab, "/"); m > 0) {
                L = Left(lab, m - 1);
                v = ValueOf(i) * ValueOf(i - 1);
            }
        }
        if (h1 == 1)
            alternative = {known ? "the alternative hypothesis " + L + " = " + F(v)
                                 : std::string("the alternative hypothesis ") + "H1"};
        if (h1 >= 2 && known) {
            if (!tableOrGraph)
                alternative.push_back(Mid(L, 4) + " = " + F(v));
            else if (list.Count > 0)
                --list.Count;  // the row is left to the assumption sentence
        }
        A = JoinList(alternative);
        if (h0 == 0) {
            const std::string rest = Mid(lab, p1 + 3);
            if (!Contains(lab, "^c1") && !Contains(lab, "/")) {
                if (!Contains(g.TestTitle, "Goodness") && !Contains(g.TestTitle, "Stuart") &&
                    Contains(lab, "-"))
                    N = "the null hypothesis H0: " + rest + " = 0 against ";
            } else {
                N = "the null hypothesis H0: " + rest + " = 1 against ";
            }
            const std::string& title = g.TestTitle;
            if (Contains(title, "McNemar") || Contains(title, "Fisher") || Contains(title, "2 x 2"))
                N = "the null hypothesis H0: Proportion 1 = Proportion 2 against ";
            else if (Contains(g.DistrName, "Binomial") || Contains(title, "Order") ||
                     Contains(title, "Logistic Regr"))
                N = "the null hypothesis H0: Odds Ratio = 1 against ";
            else if (Contains(title, "Poisson Regr"))
                N = "the null hypothesis H0: Rate Ratio = 1 against ";
            else if (Contains(title, "Log Rank") || Contains(A, "Ratio") || Contains(lab, "Ratio"))
                N = "the null hypothesis H0: Hazard Ratio = 1 against ";
            else if (Contains(title, "Nonparametric Scale"))
                N = "the null hypothesis H0: Scale 1 = Scale 2 against ";
            if (N.empty()) {
                if (Contains(lab, "Conc")) {
                    N = "the null hypothesis H0: " + rest + " = 0.5 against ";
                } else if (!Contains(A, "Sample >") && !Contains(A, "Sample2 >")) {
                    N = "the null hypothesis H0: " + rest + " = 0 ";
                    if ((Contains(N, "Mean") || Contains(N, "Mahalanobi")) && !Contains(N, "c1"))
                        N += " (equal means)";
                    if (Contains(N, "Sum Of Diff"))
                        N += " (equal proportions in every stratum)";
                    else if (Contains(N, "Proportion"))
                        N += " (equal distributions)";
                    if (Contains(N, "Trend")) N += " (equal proportions)";
                    // Bowker's test of p(i, j) = p(j, i) for every pair of categories.
                    if (Contains(title, "Stuart")) N += " (symmetric table) ";
                    N += " against ";
                } else {
                    N = "the null hypothesis H0: " + rest + " = 0.5 (equal distributions) against ";
                }
            }
        }
    }
    // A null hypothesis whose alternative no row states, where the test fixes it.
    for (int i = 2; A.empty() && i <= g.LastParPos; ++i)
        for (const FixedAlternative& f : kFixedAlternatives)
            if (f.nullRow == IdOf(i) && Contains(Lab(i), "H0:"))
                A = "the alternative hypothesis H1: " + LTrim(Mid(Lab(i), 4)) + " = " + F(f.value);
    // A null hypothesis with no alternative to set it against stands alone.
    if (A.empty() && N.ends_with(" against ")) N.resize(N.size() - 9);
    if (g.NoOfTails == 3 && !A.empty()) A += " (equivalence)";
    if (Contains(N, "Inferior")) A += " (non-inferiority)";

    // Kolmogorov-Smirnov tests state their hypotheses in the heading lines: one line each, or
    // both on the first line ("H0: ... vs H1: ...") where a table or graph heads with them and
    // gives its second line to what it shows.
    if (g.IsTestAnalysis && Contains(g.TestTitle, "Kolmogorov-S")) {
        const AnalysisRec* rec = ActiveRecord();
        std::string head1 = rec ? Trim(rec->HeadLine[1]) : std::string();
        std::string head2 = rec ? Trim(rec->HeadLine[2]) : std::string();
        if (const size_t vs = head1.find(" vs "); vs != std::string::npos) {
            head2 = Trim(head1.substr(vs + 4));
            head1 = Trim(head1.substr(0, vs));
        }
        const bool alternative = head2.starts_with("H1:");
        if (!Contains(g.TestTitle, "two"))
            N = "the null hypothesis " + head1 + (alternative ? " against " + head2 : "");
        else
            N = "the null hypothesis H0: equal distributions" +
                (alternative ? " against H1:" + Mid(head1, 4) + " and " + Mid(head2, 4) : "");
    }
    return N + A;
}

void SummaryHypothesisPhrase(std::string& phrase, RowList& list) {
    phrase = RunningEnglish(NormaliseWording(SummaryHypothesisText(list)));
}

// ---------------------------------------------------------------------------------------------
// Data tables

namespace {

// The word for one row of a table whose rows are numbered under one heading: "Strata" ->
// "stratum", "Time Interval" -> "time interval".
std::string SingleRowWord(const std::string& heading) {
    std::string w = LCase(RTrim(LTrim(heading)));
    if (w == "strata") return "stratum";
    if (w.size() > 3 && w.ends_with("ies")) return w.substr(0, w.size() - 3) + "y";
    if (w.size() > 2 && w.ends_with('s') && !w.ends_with("ss")) w.pop_back();
    return w;
}

// The plural of a row or column word: "stratum" -> "strata", "category" -> "categories".
std::string Plural(const std::string& word) {
    if (word == "stratum") return "strata";
    if (word.size() > 1 && word.ends_with('y')) return word.substr(0, word.size() - 1) + "ies";
    return word.ends_with('s') ? word : word + "s";
}

// A column heading as words; a single letter (a factor level such as A) keeps its case.
std::string ColumnWords(const std::string& heading) {
    const std::string h = RTrim(LTrim(heading));
    return h.size() == 1 ? h : Words(h);
}

// The column headings a table's heading carries after its "/" (as many as it has columns, all
// named), or none.
std::vector<std::string> ColumnHeadings(const std::string& heading, int columns) {
    const long slash = InStr(heading, "/");
    if (slash < 1 || columns < 1) return {};
    std::vector<std::string> out;
    std::string rest = Mid(heading, slash + 1);
    for (;;) {
        const long comma = InStr(rest, ",");
        out.push_back(ColumnWords(comma > 0 ? Left(rest, comma - 1) : rest));
        if (comma == 0) break;
        rest = Mid(rest, comma + 1);
    }
    if (static_cast<int>(out.size()) < columns) return {};
    for (int c = 0; c < columns; ++c)
        if (out[c].empty()) return {};
    out.resize(columns);
    return out;
}

// The end of the last interval of an interval grid is open: its cell holds the mark 9999, which is
// no end. The statement leaves it out, as it leaves out an accept-H0 level of 1 (no bound), and
// the last interval reads as running on from the end before it.
bool IsOpenIntervalEnd(const std::string& rowLabel, double value) {
    return Contains(LCase(rowLabel), "end of interval") && static_cast<float>(value) == 9999.0f;
}

// True for a heading that is only a number (a numbered column: "1", "2").
bool IsNumberHeading(const std::string& heading) {
    return !heading.empty() && std::all_of(heading.begin(), heading.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) != 0;
    });
}

}  // namespace

void SummaryDataTableSentence(std::string& sentence, int t) {
    sentence.clear();
    if (t < 1 || t > kMaxDataTableSlot) return;
    const DimGlob& g = G();
    if (t == 1) LastGridHeading().clear();

    const int R = g.GridInt1[t];
    const int C = g.GridInt2[t];
    const int kind = g.GridInt3[t];
    const std::string& heading = g.GridStr2[t];
    const long slash = InStr(heading, "/");
    // A grid with a heading over every column is told row by row, each value with its column's
    // heading; its own heading may be empty (the column headings say it all).
    std::vector<std::string> columns =
        kind >= 1 && kind <= 9 ? ColumnHeadings(heading, C) : std::vector<std::string>{};
    // The codes of the adjustment methods mean nothing to a reader: the title names the method.
    if (columns.size() == 1 && columns[0] == "method") return;
    std::string head = slash >= 2 ? LTrim(Left(heading, slash - 1)) : heading;
    if (slash == 1 && !columns.empty()) head.clear();
    // Columns that are only numbered are values of one list; a column named among them (the
    // control group) is named after its value: "0 (control), 0.1, and 0.2".
    std::vector<std::string> tags(static_cast<size_t>(std::max(C, 0)));
    const long numberedColumns = std::count_if(columns.begin(), columns.end(), IsNumberHeading);
    if (numberedColumns >= 1 && numberedColumns >= static_cast<long>(columns.size()) - 1) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (!IsNumberHeading(columns[c])) tags[c] = " (" + columns[c] + ")";
        columns.clear();
    }
    head = Words(head);
    // The simulated rejection rates of a family of tests, one column for each test after the
    // method's.
    if (Contains(LCase(head), "reject test no") && C >= 2)
        head = "estimated probabilities of rejecting tests 1 to" + S(C - 1);
    // A heading over numbered columns ("Stratum No") names what they number: "the strata".
    if (head.size() > 3 && head.ends_with(" no")) head = Plural(head.substr(0, head.size() - 3));
    if (head.empty() && columns.empty()) return;

    if (head.empty()) {
        LastGridHeading().clear();
        sentence = " ";
    } else if (head != LastGridHeading()) {
        LastGridHeading() = head;
        const bool lastOfSeveral = t >= g.NoOfDataTables && g.NoOfDataTables != 1 && kind != 10 &&
                                   !(t == 2 && g.IsGroupSeq);
        sentence = (lastOfSeveral ? ", and for the " : " For the ") + head + ",";
    } else {
        sentence = ", ";
    }

    // Row headings, or numbered ones when the table has none or numbers its rows under one.
    std::string rows = Words(g.GridStr1[t]);
    auto numbered = [R](std::string_view word) {
        std::string out;
        for (int r = 1; r <= R; ++r) out += std::string(word) + S(r) + ",";
        return out;
    };
    if (rows.empty())
        rows = numbered("Row");
    else if (rows == "sequence")
        rows = numbered("sequence");
    else if (g.GridBool[t] && !Contains(rows, ","))
        rows = numbered(SingleRowWord(rows));
    std::vector<std::string> labels;
    for (int r = 1; r <= R; ++r) {
        if (const long comma = InStr(rows, ","); comma > 0) {
            labels.push_back(RTrim(Left(rows, comma - 1)));
            rows = Mid(rows, comma + 1);
        } else {
            labels.push_back(RTrim(rows));  // every further row gets the same label
        }
    }

    if (!columns.empty()) {
        std::string told;
        for (int r = 1; r <= R; ++r) {
            std::vector<std::string> values;
            for (int c = 1; c <= C; ++c)
                values.push_back(columns[c - 1] + " = " + F(MatrixCell(kind, r, c)));
            const std::string row = LabelToLower(labels[r - 1]) + " has " + JoinList(values);
            told += (r == 1 ? "" : "; ") + row;
        }
        // A sentence of its own starts with a capital.
        if (sentence == " " && !told.empty()) told[0] = platform::UCase(told.substr(0, 1))[0];
        sentence += (sentence == " " ? "" : " ") + told + ", ";
        return;
    }

    int weighted = 0;  // "Weight" rows met so far: the row of weights in DataMat9
    for (int r = 1; r <= R; ++r) {
        const std::string& label = labels[r - 1];
        const std::string lead = ((r < R || r == 1) ? " the " : " and the ") + LabelToLower(label);
        if (kind >= 1 && kind <= 9) {
            std::vector<std::string> values;
            for (int c = 1; c <= C; ++c)
                if (!(c == C && IsOpenIntervalEnd(label, MatrixCell(kind, r, c))))
                    values.push_back(F(MatrixCell(kind, r, c)) + tags[c - 1]);
            sentence += lead + (values.size() == 1 ? " value is " : " values are ") +
                        JoinList(values) + ((r == R && g.IsMultComp) ? ". " : ", ");
            continue;
        }
        const std::string verb = (C == 1 || (kind == 10 && C == 2)) ? " value is " : " values are ";
        sentence += lead + verb;
        for (int c = 1; c <= C; ++c) {
            if (kind == 10 && c == 1) {
                if (C >= 3 && (r < R || g.NoOfStages == 1)) {
                    std::string cell = " (" + DataTextCell(r, 1);
                    const auto& weights = g.DataMat9;
                    if (weights.Cols() >= 2 && Contains(cell, "Weight")) {
                        ++weighted;
                        cell += "Bonferroni ";
                        if (weighted <= weights.Rows())
                            for (int j = 1; j <= weights.Cols(); ++j)
                                cell += (j > 1 ? ", " : "") +
                                        F(static_cast<double>(weights(weighted, j)));
                    }
                    cell += ")";
                    sentence = Left(sentence, static_cast<long>(sentence.size()) - 4);
                    sentence += cell + (C == 2 ? " is " : " are ");
                }
            } else if (kind == 10) {
                const float val = static_cast<float>(DIMGNRL::ValLocale(DataTextCell(r, c)));
                const std::string cell = F(static_cast<double>(val));
                if (c < C)
                    sentence += cell + (C >= 4 ? ", " : "");
                else
                    sentence += (C == 2 ? " " : " and ") + cell + ", ";
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The statement

namespace {

// A row a Table or Graph series varies or tabulates.
bool IsSeriesAxis(int row) {
    const DimGlob& g = G();
    return row == g.CalcParPos || row == g.XParPos || row == g.ZParPos;
}

// A value of a series' X range or curves: as any value is stated, unless that loses digits by
// which the Table tells it from the others (a P(event) from 0.00012345, stated 0.00012); then as
// the Table labels its row or column, without the zeros that end its decimals.
std::string SeriesValue(double x, const std::string& labelMask) {
    const std::string stated = F(x);
    std::string label = platform::Trim(DIMGNRL::FormatPadded(x, labelMask));
    if (platform::Val(stated) == platform::Val(label)) return stated;
    if (label.find('.') != std::string::npos) {
        while (label.back() == '0') label.pop_back();
        if (label.back() == '.') label.pop_back();
    }
    return label;
}

// Whether point i of curve j has no value because no value of the open row reaches the
// criterion's target there.
bool OutOfReachAt(int i, int j) {
    const numerics::Matrix& reach = G().SeriesOutOfReach;
    return i <= reach.Rows() && j <= reach.Cols() && reach(i, j) != 0;
}

// The X values at which curve j of the series has no value (of those out of reach, or of the
// others), in the words that follow "it cannot be calculated for": "" where every point has one,
// "any power" where none has, and otherwise the stretches of the range without one, in the order
// computed, so that a curve that ends before the range does, starts after it begins or breaks
// off says where ("power from 0.88 to 0.9", "power of 0.7 and from 0.85 to 0.9").
std::string WhereNoValue(int j, const std::string& xMask, bool outOfReach) {
    const DimGlob& g = G();
    const numerics::Matrix& y = g.RandBuf2;
    const int n = std::min(y.Rows(), static_cast<int>(g.RandBuf.size()) - 1);
    const auto none = [&](int i) {
        return !(std::fabs(y(i, j)) < DIMGNRL::kNoSolution) && OutOfReachAt(i, j) == outOfReach;
    };
    std::vector<std::string> stretches;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        if (!none(i)) continue;
        int last = i;
        while (last < n && none(last + 1)) ++last;
        count += last - i + 1;
        const std::string first = SeriesValue(g.RandBuf[i], xMask);
        stretches.push_back(
            last == i ? first : "from " + first + " to " + SeriesValue(g.RandBuf[last], xMask));
        i = last;
    }
    const std::string x = Words(LabelOf(g.XParPos));
    if (count == 0) return {};
    if (count == n) return "any " + x;
    // "power of 0.9": a value is not run into the label's own number ("mean 1 0.01")
    return x + (stretches.front().starts_with("from ") ? " " : " of ") + JoinList(stretches);
}

// The opening of a Table or Graph analysis: the ranges of the X and curve parameters and of the
// open quantity, and the criterion the series holds (row 1, when the series does not vary it).
std::string SeriesOpening() {
    const DimGlob& g = G();
    const std::string xMask = DIMGNRL::LabelMask(g.RandBuf);
    const std::string zMask = DIMGNRL::LabelMask(g.ZValues);
    std::string T = "With " + Words(LabelOf(g.XParPos)) + " ranging from " +
                    SeriesValue(At(g.RandBuf, 1), xMask) + " to " +
                    SeriesValue(Last(g.RandBuf), xMask) + " and with " + Words(LabelOf(g.ZParPos)) +
                    " set to ";
    std::vector<std::string> curves;
    for (size_t j = 1; j < g.ZValues.size(); ++j)
        curves.push_back(SeriesValue(g.ZValues[j], zMask));
    T += JoinList(curves) + ", the " + Words(LabelOf(g.CalcParPos)) + " will be ranging from " +
         F(g.SeriesYMin) + " to " + F(g.SeriesYMax);
    if (g.LastParPos >= 1 && !IsSeriesAxis(1) && (g.IsTestAnalysis || g.ProcedureKind == 0)) {
        const std::string criterion = Words(LabelOf(1));
        T += " for " + A(criterion) + criterion + " of " + F(ValueOf(1));
    }
    // Where a curve (a Table's column) has no value is named, as the Table shows "-" there and
    // the Graph ends or breaks the curve, or writes "no value" in its legend; curves without a
    // value at the same X values, for the same reason, are named together. Where no value of the
    // open quantity reaches the target, the clause says so.
    struct Without {
        std::string where;
        bool outOfReach = false;
        std::vector<std::string> curves;
    };
    std::vector<Without> without;
    for (int j = 1; j < static_cast<int>(g.ZValues.size()) && j <= g.RandBuf2.Cols(); ++j) {
        for (const bool outOfReach : {false, true}) {
            const std::string where = WhereNoValue(j, xMask, outOfReach);
            if (where.empty()) continue;
            auto same = std::find_if(without.begin(), without.end(), [&](const Without& group) {
                return group.where == where && group.outOfReach == outOfReach;
            });
            if (same == without.end()) same = without.insert(same, {where, outOfReach, {}});
            same->curves.push_back(SeriesValue(g.ZValues[j], zMask));
        }
    }
    // The criterion the open quantity is solved for (row 1: the power, or a probability).
    const std::string target = g.LastParPos >= 1 ? Words(LabelOf(1)) : std::string();
    std::vector<std::string> clauses;
    for (const auto& [where, outOfReach, curves] : without)
        clauses.push_back(
            "with " + Words(LabelOf(g.ZParPos)) + " set to " + JoinList(curves) +
            " it cannot be calculated for " + where +
            (outOfReach && !target.empty()
                 ? ", where no " + Words(LabelOf(g.CalcParPos)) + " gives that " + target
                 : std::string()));
    if (!clauses.empty()) T += " (" + JoinList(clauses) + ")";
    return T;
}

// Numbers as a list: "0.01, 0.02, and 0.03".
std::string NumberList(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(F(v));
    return JoinList(texts);
}

// The interim design of a sequential analysis (K analyses): significance levels, accept-H0 levels
// and when the analyses occur. A Table or Graph computes a design in every cell; its statement
// says what holds for all of them and nothing that belongs to one: the levels only where no row
// the series varies moves them, the analyses by the fractions set (its data table's sentence
// gives them), never the sizes or times of the last cell computed.
void InterimSentences(std::string& T, const std::string& N, const std::string& O,
                      const std::string& L, int K, const SimulationTexts& sim) {
    const DimGlob& g = G();
    const bool series = IsTableOrGraph();
    const bool levels =
        !series || GroupSeq::SameLevelsInEveryCell({g.CalcParPos, g.XParPos, g.ZParPos});
    T += A(N) + N + " (" + O + ") ";
    if (g.IsGroupSeq) {
        T += L;
        if (levels) {
            std::vector<double> alphas;
            for (int k = 1; k <= K; ++k) alphas.push_back(StageValue(g.StageAlpha, k));
            T += " The significance levels at the interim and final analysis are " +
                 NumberList(alphas) + ", respectively.";
        }
    } else {
        const std::string level =
            Contains(sim.RejectH0Caption, "Conf") ? "confidence" : "significance";
        std::vector<std::string> texts;
        for (int k = 1; k <= K; ++k) texts.push_back(Trim(TextAt(sim.RejectH0Text, k - 1)));
        T += "with" + S(K - 1) + " interim" + (K == 2 ? " analysis " : " analyses ") +
             "and a final analysis at the " + level + " level" + PluralSuffix(K) + " " +
             JoinList(texts) + ", respectively.";
    }

    std::vector<std::string> accepting;
    for (int k = 1; levels && k <= K - 1; ++k)
        if (StageValue(g.StageAcceptH0, k) < 1)
            accepting.push_back(F(StageValue(g.StageAcceptH0, k)) + " (at interim" + S(k) + ")");
    if (!accepting.empty())
        T += std::string(" Similarly, the accept H0 ") +
             (accepting.size() == 1 ? "level is " : "levels are ") + JoinList(accepting) + ".";

    if (series) {
        GroupSeq::StageArray fractions{};
        GroupSeq::InterimFractions(fractions);
        std::vector<double> interim;
        for (int k = 1; k < K; ++k)
            if (fractions[k] > 0) interim.push_back(fractions[k]);
        // A design without interim analyses has no fractions to name.
        if (!g.TableDerived && g.IsGroupSeq && K > 1 && static_cast<int>(interim.size()) == K - 1) {
            GroupSeq::ReadDesignOptions();
            T += std::string(" The interim analyses occur at ") +
                 (GroupSeq::TimeFractions == 1
                      ? "fractions " + NumberList(interim) + " of the study time."
                      : "information fractions " + NumberList(interim) + ".");
        }
        return;
    }

    if (SELLIST::IsSurvivalAnalysis()) {
        const std::string caption = sim.Size1Caption;
        const std::string when = g.IsGroupSeq && Contains(caption, "|H1")
                                     ? std::string("under H1 at expected study times")
                                     : "at " + LTrim(LCase(DIMGNRL::StripAmpersand(caption))) + "s";
        std::vector<double> times;
        for (int k = 1; k <= K; ++k)
            times.push_back(DIMGNRL::ValLocale(TextAt(sim.Size1Text, k - 1)));
        T += " The analyses occur " + when + " " + NumberList(times) + ".";
        return;
    }

    // The sizes the panel shows (the record's, where it is not there), read as a run reads them:
    // what the design states is what it shows, not what the last evaluation of any design left.
    const SELLIST::InterimSizes sizes = SELLIST::StatedInterimSizes(sim.Size1Text, sim.Size2Text);
    const auto size = [](const std::vector<int>& v, int k) {
        return k < static_cast<int>(v.size()) ? v[static_cast<size_t>(k)] : 0;
    };
    std::vector<std::string> cumulative;
    for (int k = 1; k <= K; ++k)
        cumulative.push_back(g.NoOfSamples != 1 ? "(" + LTrim(S(size(sizes.Size1, k))) + "," +
                                                      S(size(sizes.Size2, k)) + ")"
                                                : LTrim(S(size(sizes.Size1, k))));
    if (g.NoOfSamples != 1) {
        const std::string other = Contains(sim.Size2Caption, "k") ? "k" : "2";
        T += " The cumulative sample size(s) (Sample 1, Sample " + other +
             ") at the interim analyses are " + JoinList(cumulative) + ".";
    } else {
        T += " The cumulative sample size(s) at the interim analyses are " + JoinList(cumulative) +
             ".";
    }
}

// The shape of a Poisson regression's rates: the gamma law of the subjects' rates, which neither
// the row's caption nor the title names.
constexpr int kShapeId = 329;

// An assumed row in words: its caption, and what it is the shape of.
std::string AssumedRowWords(int row) {
    std::string words = Words(LabelOf(row));
    if (IdOf(row) == kShapeId && Contains(G().TestTitle, "Poisson Regr"))
        words += " of the gamma-distributed rates";
    return words;
}

// The check box by which a test takes the variance of its estimate under H1 for its null
// distribution too (the Poisson regression's "Use Var(H1) under H0"): it moves the power, and the
// title, which files hold, does not name it.
constexpr int kVarianceH1Box = 39;

// Which variance the test takes for its null distribution, where the analysis offers the choice.
std::string VarianceSentence() {
    const DimGlob& g = G();
    const int shown = std::clamp(g.NoOfChecks, 0, static_cast<int>(g.CheckId.size()));
    if (std::find(g.CheckId.begin(), g.CheckId.begin() + shown, kVarianceH1Box) ==
        g.CheckId.begin() + shown)
        return {};
    return g.CheckValue[kVarianceH1Box] == 1
               ? " The test takes the variance of the estimate under H1 for its null distribution "
                 "as well as for its power."
               : " The test takes the variance of the estimate under H0 for its null distribution "
                 "and the one under H1 for its power.";
}

// The rows no phrase has named yet, with their values.
void AssumptionSentence(std::string& T, const RowList& list) {
    std::vector<std::string> rows;
    // The Mantel-Haenszel test's two sums of variances make one assumption.
    std::string underH0, underH1;
    for (int i = 2; i <= G().LastParPos; ++i) {
        if (IsRowInList(i, list)) continue;
        if (IdOf(i) == kVarianceSumH0) {
            underH0 = F(ValueOf(i)) + " under H0";
        } else if (IdOf(i) == kVarianceSumH1) {
            underH1 = F(ValueOf(i)) + " under H1";
        } else {
            rows.push_back(AssumedRowWords(i) + " is " + F(ValueOf(i)));
        }
    }
    if (!underH0.empty() || !underH1.empty()) {
        const std::string both = !underH0.empty() && !underH1.empty() ? " and " : "";
        rows.insert(rows.begin(), "weighted sum of the variances of the proportions is " + underH0 +
                                      both + underH1);
    }
    const int m = static_cast<int>(rows.size());
    if (m < 1) return;
    if (m > 1) rows.back() = "the " + rows.back();
    T += " The calculation is based on the assumption" + PluralSuffix(m) + " that the " +
         JoinList(rows) + ".";
}

// The data tables, one sentence for each heading; the last ends with a full stop.
void DataTableSentences(std::string& T) {
    const DimGlob& g = G();
    if (!g.TableDerived) return;
    const int n = std::min(g.NoOfDataTables, kMaxDataTableSlot);
    std::string told;
    for (int t = 1; t <= n; ++t) {
        std::string s;
        SummaryDataTableSentence(s, t);
        s = RTrim(s);
        while (!s.empty() && s.back() == ',') s = RTrim(s.substr(0, s.size() - 1));
        if (Trim(s).empty()) continue;
        // A table that opens a sentence of its own closes the one before.
        if (!told.empty() && s.size() >= 2 && s[0] == ' ' &&
            std::isupper(static_cast<unsigned char>(s[1])))
            told += ".";
        told += s;
    }
    if (!told.empty()) T += told + ".";
}

// The estimates of a simulated confidence interval with their 95% limits: coverage, an interval
// narrower than the width limit w, and both at once (where the window shows the joint rate).
std::string SimulatedIntervalPhrase(const SimulationTexts& sim, RowList& list) {
    const DimGlob& g = G();
    const int e = g.NoOfStages == 1 ? 0 : g.NoOfStages;
    std::string width, relative;
    for (int i = 1; i <= g.LastParPos; ++i) {
        const std::string lab = Lab(i);
        if (!Contains(lab, "Width") || Contains(lab, "Prob")) continue;
        width = F(ValueOf(i));
        if (Contains(lab, "Relative")) relative = "relative ";
        list.Append(i);
    }
    // The probability rows the simulation estimates anew.
    for (int i = 1; i <= g.LastParPos; ++i)
        if (Contains(Lab(i), "Prob")) list.Append(i);
    const auto estimate = [&](const std::array<std::string, 8>& texts) {
        const std::string shown = Trim(TextAt(texts, e));
        return shown.empty() ? std::string() : FormatEstimateCI(shown);
    };
    std::vector<std::string> parts = {"the estimated coverage probability of a two-sided " +
                                      F(ValueOf(0) * 100) + "% confidence interval is " +
                                      estimate(sim.SignEstimate)};
    if (!width.empty()) {
        parts.push_back("the estimated probability of a " + relative + "width less than " + width +
                        " is " + estimate(sim.PowerEstimate));
        if (const std::string joint = estimate(sim.PrAcceptEstimate); !joint.empty())
            parts.push_back("the estimated probability of both is " + joint);
    }
    return ", " + JoinList(parts);
}

// The test's name and its options, sliced from the analysis title: "Student's t-test" and
// "unpaired, two-sided". The options lose the title's closing full stop; a line the title holds
// (a model, a boundary family) joins them after a comma.
void TestNameAndOptions(std::string& N, std::string& O) {
    const DimGlob& g = G();
    const std::string& title = g.AnalysisTitle;
    const long c = InStr(title, ",");
    N = Left(title, c - 1);
    if (const long p = InStr(N, "Tests"); p > 0) N = Left(N, p - 2);
    if (!Contains(LCase(N), "test")) N += " test";
    if (Contains(title, "Kolmo")) {
        const long q = InStr(title, g.NL);
        O = Mid(title, c + 2, DIMGNRL::MaxInt(1, q - c - 3));
    } else {
        O = RTrim(Mid(title, c + 2));
        if (!O.empty() && O.back() == '.') O.pop_back();
        O = DIMGNRL::ReplaceText(O, g.NL, ", ");
    }
    O = Words(O);
}

// The test a Monte Carlo window of a log-rank test by a parametric approach simulates: no
// log-rank statistic (its own item simulates that), but the Wald test of the exponential
// maximum-likelihood estimate each study gives, the hazard difference of Lachin and Foulkes at
// study times, the log hazard ratio otherwise (of George and Desu, of Rubenstein and others, and
// from the events or the time at risk); empty for every other analysis.
std::string SimulatedWaldTest() {
    const DimGlob& g = G();
    const int method = SELLIST::LogRankMethod();
    if (method != SELLIST::kLachinFoulkes && method != SELLIST::kGeorgeDesu &&
        method != SELLIST::kRubenstein)
        return "";
    bool atStudyTimes = true;
    for (int i = 0; i <= std::min(g.LastParPos, kMaxParPos); ++i) {
        const int kind = DIMGNRL::SizeParKind(IdOf(i));
        if (kind == 10 || kind == 11) atStudyTimes = false;
    }
    return method == SELLIST::kLachinFoulkes && atStudyTimes
               ? "Wald test of the exponential maximum-likelihood hazard difference"
               : "Wald test of the exponential maximum-likelihood log hazard ratio";
}

// The rows a statement reads, for as long as it is composed, at the whole sizes it names and the
// criterion at them (the power at 81 and 81 of a t test solved at 80.2 per group, not the power at
// 80.2): each row that differs there holds its value at the whole sizes, and the row that holds
// the criterion's target holds the criterion. Where the criterion at the whole sizes is not known
// the rows stay as they are and the sizes are named as they hold them.
class AtWholeSizes {
  public:
    explicit AtWholeSizes(bool calculation) {
        if (!calculation) return;
        const std::vector<DIMCALC::RowAtValue> whole = SizesNamed(false).whole;
        if (whole.empty()) return;
        const DIMCALC::CriterionValue c = DIMCALC::CriterionAt(whole, Candidates());
        if (c.row < 0) {
            asHeld_ = true;
            return;
        }
        for (const DIMCALC::RowAtValue& r : whole) Set(r.row, r.value);
        Set(c.row, c.value);
    }
    ~AtWholeSizes() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) G().ParValue[it->row] = it->value;
    }
    AtWholeSizes(const AtWholeSizes&) = delete;
    AtWholeSizes& operator=(const AtWholeSizes&) = delete;

    bool SizesAsHeld() const { return asHeld_; }

  private:
    // The rows whose target the criterion may be: the power of a test; of a distribution
    // parameter's estimate the probability, the precision, a width or a probability row.
    static std::vector<int> Candidates() {
        const DimGlob& g = G();
        if (g.IsTestAnalysis || g.ProcedureKind == 0) return {1};
        // The catalogue's widths and probabilities: the interval's width (w), relative or not,
        // the probability of a width below w, of coverage and width, of an interval within
        // limits; the event and exceedance probabilities, of concordance, and the difference of
        // diagonal probabilities.
        static constexpr int kWidthsAndProbabilities[] = {16,  20,  21,  100, 101, 145, 152,
                                                          153, 154, 257, 258, 315, 318, 345};
        std::vector<int> rows = {1, 0};
        for (int i = 2; i <= std::min(g.LastParPos, kMaxParPos); ++i)
            if (std::ranges::find(kWidthsAndProbabilities, IdOf(i)) !=
                std::end(kWidthsAndProbabilities))
                rows.push_back(i);
        return rows;
    }
    void Set(int row, double value) {
        if (row < 0 || row > kMaxParPos) return;
        held_.push_back({row, G().ParValue[row]});
        G().ParValue[row] = value;
    }

    std::vector<DIMCALC::RowAtValue> held_;
    bool asHeld_ = false;
};

}  // namespace

void ComposeSummary(std::string& text) {
    const DimGlob& g = G();
    const int kind = Kind();
    const bool monte = kind == 3;
    const bool calc = kind == 0;
    const bool series = kind == 1 || kind == 2;
    const std::string& title = g.AnalysisTitle;
    // The simulation panel also holds the interim design of a group-sequential calculation.
    const SimulationTexts sim =
        monte || g.IsGroupSeq ? CurrentSimulationTexts() : SimulationTexts{};

    // A calculation is stated at the whole sizes it names, with its criterion at those sizes; a
    // criterion not known there is stated with the sizes as the rows hold them.
    const AtWholeSizes atWhole(calc);

    RowList list;
    std::string T;

    // The opening.
    if (series) {
        T = SeriesOpening();
    } else {
        std::string size;
        NamedSizePhrase(size, list, atWhole.SizesAsHeld(), monte);
        T = "With a " + size;
    }

    const long d = InStr(title, ".");
    const long o = InStr(title, "of");
    const long f = InStr(title, "for");
    const long c = InStr(title, ",");
    const std::string dist = Left(title, d - 1);

    // The level the result holds at: in a Table or Graph window only when the series does not
    // vary it.
    const std::string level = LCase(DIMGNRL::StripAmpersand(LabelOf(0))) + " " + F(ValueOf(0));
    const std::string L = monte                      ? "at the nominal " + level + "."
                          : calc || !IsSeriesAxis(0) ? "at the " + level + "."
                                                     : std::string(".");

    if (!g.IsTestAnalysis && g.ProcedureKind != 0) {
        // A point estimate or a confidence interval of a distribution parameter; the rows a
        // series varies are named by its opening.
        if (series)
            for (int row : {g.CalcParPos, g.XParPos, g.ZParPos}) list.Append(row);
        if (g.ProcedureKind == 1) {
            const std::string par = Words(Mid(title, o + 3, c - o - 3));
            const std::string by = Words(LabelOf(1));
            const std::string estimate =
                " to over/under estimate " + par + " in " + A(dist) + Words(dist) + " by ";
            if (!series)
                T += ", the probability is " + F(ValueOf(0)) + estimate + A(by) + by +
                     " of more than " + F(ValueOf(1)) + ".";
            else  // the rows the series varies are named by the opening
                T += ", for " +
                     (IsSeriesAxis(0) ? std::string("the probability")
                                      : "a probability of " + F(ValueOf(0))) +
                     estimate +
                     (IsSeriesAxis(1) ? "more than the " + by
                                      : A(by) + by + " of more than " + F(ValueOf(1))) +
                     ".";
        } else {
            if (monte && g.MonteIsCI) {
                T += SimulatedIntervalPhrase(sim, list);
            } else {
                std::string interval;
                SummaryIntervalPhrase(interval, list);
                T += interval;
            }
            T += ". The confidence interval is calculated for the parameter " +
                 Words(Mid(title, f + 4, c - f - 4)) + " in " + A(dist) + Words(dist) + ".";
        }
    } else {
        std::string H;
        SummaryHypothesisPhrase(H, list);
        if (series) {
            list.Set(list.Count + 1, g.CalcParPos);
            list.Set(list.Count + 2, g.XParPos);
            list.Set(list.Count + 3, g.ZParPos);
        }

        // What was reached.
        if (monte && g.MonteIsCI) {
            T += SimulatedIntervalPhrase(sim, list);
        } else if (monte) {
            const int e = g.NoOfStages == 1 ? 0 : g.NoOfStages;
            const std::string sig = FormatEstimateCI(TextAt(sim.SignEstimate, e));
            const std::string pow = FormatEstimateCI(TextAt(sim.PowerEstimate, e));
            T += ", the " + Words(LCase(sim.SignLevelCaption) + " is " + sig) +
                 " and the estimated " + Words(LCase(sim.PowerCaption) + " is " + pow);
        } else if (calc) {
            // The result with the digits the window shows it with.
            T += ", the " + Words(DIMGNRL::StripAmpersand(LabelOf(1))) + " is " + F(ValueOf(1));
        }

        if (g.IsMultComp) {
            T += ". The procedure used is ";
        } else {
            if (!H.empty()) T += " when testing " + H;
            T += ". The test used is ";
        }

        if (!g.IsTestAnalysis) {
            // The test of a distribution parameter.
            const std::string par = DIMGNRL::ReplaceText(Words(Mid(title, o + 3)), ".", ",");
            T += "a test of the parameter " + par + " in " + A(dist) + Words(dist) + " " + L;
        } else {
            std::string N, O;
            TestNameAndOptions(N, O);
            if (monte)
                if (std::string wald = SimulatedWaldTest(); !wald.empty()) N = std::move(wald);
            const int K = g.NoOfStages;
            if ((!monte && !g.IsGroupSeq) || K == 1)
                T += A(N) + N + " (" + O + ") " + L;
            else if (K >= 1)
                InterimSentences(T, N, O, L, K, sim);
            // A power stated as the test's where it is an approximation of it says so.
            if (!monte)
                if (const std::string note = DIMCALC::PowerApproximationShown(); !note.empty())
                    T += " " + note;
        }
    }

    T += VarianceSentence();
    AssumptionSentence(T, list);
    DataTableSentences(T);
    if (monte) T += " The number of Monte Carlo simulations is" + sim.SimValue + ".";

    // One paragraph: no line break inside, one at the end, a blank on either side.
    T = DIMGNRL::ReplaceText(T, g.NL, " ");
    T = DIMGNRL::ReplaceText(T, ".,  t", ". T");
    T = TidyStatement(T);
    T += g.NL;
    text = " " + T + " ";
}

std::string PrepareSummaryText(const TextMeasure& measure, int& lines, int& width) {
    DimGlob& g = G();
    // The rows as the analysis computes with them: as they read, or a value a data table gave
    // whole (a variance term shown as 0.00187), so that a criterion the statement computes anew is
    // the one the window computes.
    for (int i = 0; i <= std::min(g.LastParPos, kMaxParPos); ++i) {
        const int id = IdOf(i);
        if (id >= 0 && id <= kMaxParId)
            g.ParValue[i] = DIMGNRL::RowTextValue(id, g.ParValueText[id]);
    }
    if (!g.SummaryShown || platform::Trim(g.SummaryText).empty()) ComposeSummary(g.SummaryText);
    // Lines are the target's: the statement itself stays one paragraph (or the paragraphs the
    // user typed), so that a copy pastes as running text and a print after a copy, or a copy
    // after a print, does not wrap lines already wrapped.
    std::string text = g.SummaryText;
    WrapSummaryText(measure, text, lines, width);
    return text;
}

void PrintSummaryText(platform::Canvas& t, const std::string& text, int lines, int width) {
    const int h = target::TextHeight(t, "H");
    // The lines as wrapped. The blank before the statement separates it from the control words of
    // its rich text; it is not shown, nor the empty lines after the closing break.
    std::vector<std::string> shown;
    for (size_t pos = 0;;) {
        const size_t end = text.find(G().NL, pos);
        shown.push_back(text.substr(pos, end == std::string::npos ? end : end - pos));
        if (end == std::string::npos) break;
        pos = end + G().NL.size();
    }
    if (!shown.empty()) shown.front() = platform::LTrim(shown.front());
    while (shown.size() > 1 && platform::Trim(shown.back()).empty()) shown.pop_back();
    if (t.IsPrinter()) {
        target::SetOuterWidth(t, width);
        target::SetOuterHeight(t, static_cast<double>(lines) * h);
        target::CentreOnPage(t, width);
        // Every line from the block's left edge, the first at the top margin: the printer's own
        // position is the corner of its printable area, and a line break printed inside the text
        // would go back to that edge.
        t.SetCurrentY(0);
        for (const std::string& line : shown) {
            t.SetCurrentX(0);
            t.Print(line);
        }
        return;
    }
    // On the Summary window's picture the statement stands clear of the picture's edges: a
    // margin of half a line on every side, the picture as wide as the widest line (the last one
    // included) and as high as all lines.
    const int margin = std::max(2, h / 2);
    std::string block;
    for (const std::string& line : shown) block += (block.empty() ? "" : G().NL) + line;
    // Measured as printed: the widest line, and the lines at the font's own line spacing.
    target::SetOuterWidth(t, target::TextWidth(t, block) + 2.0 * margin);
    target::SetOuterHeight(t, target::TextHeight(t, block) + 2.0 * margin);
    t.SetCurrentY(margin);
    for (const std::string& line : shown) {
        t.SetCurrentX(margin);
        t.Print(line);
    }
}

void ShowSummaryStatement(platform::Canvas& t) {
    int lines = 0, width = 0;
    const std::string text =
        PrepareSummaryText([&t](std::string_view s) { return t.TextWidth(s); }, lines, width);
    PrintSummaryText(t, text, lines, width);
}

}  // namespace DIMPRINTCOPY
