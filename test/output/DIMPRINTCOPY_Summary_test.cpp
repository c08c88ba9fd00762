#include "output/DIMPRINTCOPY_Summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "PrinterPage.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "support/RestartFixture.h"

namespace {

using namespace DIMPRINTCOPY;

struct Row {
    int id;
    double value;
};

class Summary : public RestartableTest {
  protected:
    void SetUp() override {
        ResetDimGlob();
        ResetSummaryState();
        SELLIST::InterimSize1.clear();
        SELLIST::InterimSize2.clear();
        // one analysis window, a Calculation window unless a test says otherwise
        DIMGLOB.WinAnalysis.resize(2);
        DIMGLOB.CurWin = 1;
        SetKind(0);
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestTitle = "One Sample t-Test";
        DIMGLOB.AnalysisTitle = "One Sample t-Test, two-sided.";
    }

    static void SetKind(int kind) { DIMGLOB.WinAnalysis[1].WinKind = static_cast<int16_t>(kind); }

    // Rows 0, 1, ... in order, with their values and value texts.
    static void SetRows(std::initializer_list<Row> rows) {
        int i = 0;
        for (const Row& r : rows) {
            DIMGLOB.ParId[i] = r.id;
            DIMGLOB.ParValue[i] = r.value;
            DIMGLOB.ParValueText[r.id] = platform::CStr(r.value);
            ++i;
        }
        DIMGLOB.LastParPos = i - 1;
    }

    static std::string Compose() {
        std::string text;
        ComposeSummary(text);
        return text;
    }
};

// ---- The acceptance example of a t test, whole.

TEST_F(Summary, TTestCalculationStatement) {
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {2, 1}, {58, 0.5}});
    // worked by hand from the composition rules: no null row, so the null hypothesis is derived
    // from the alternative's label; the standard deviation is the one row left to assume; the
    // power with the digits the window shows it with
    EXPECT_EQ(Compose(),
              " With a sample size of 30, the power is 0.8 when testing the null hypothesis H0: "
              "mean = 0 (equal means) against the alternative hypothesis H1: mean = 0.5. The test "
              "used is a One Sample t-Test (two-sided) at the significance level 0.05. The "
              "calculation is based on the assumption that the standard deviation is 1.\r\n ");
}

// A stand-in test whose power is Phi(0.5 sqrt(n) - z(0.975)) at the size n of row 2.
double StandInPowerResidual() {
    const auto& v = DIMGLOB.ParValue;
    const double z = 1.959963984540054;  // R: qnorm(0.975)
    return 0.5 * std::erfc(-(0.5 * std::sqrt(v[2]) - z) / std::sqrt(2.0)) - v[1];
}

// A size with a fraction is named as the next whole size, with a tolerance of single precision,
// and the power stated is the one at that size (R: pnorm(0.5 * sqrt(n) - qnorm(0.975)) is
// 0.7819067 at 30, 0.7950070 at 31), not the power the rows hold; a whole size states the power
// the rows hold. A test that cannot give its power at another size has its sizes named as the
// rows hold them.
TEST_F(Summary, SampleSizeIsRoundedUpWithToleranceAndStatedWithItsPower) {
    struct Case {
        double size;
        bool evaluates;
        const char* start;
    } const cases[] = {
        {29.3, true, " With a sample size of 30, the power is 0.78191."},
        {30.000001, true, " With a sample size of 30, the power is 0.78191."},  // the tolerance
        {30.0001, true, " With a sample size of 31, the power is 0.79501."},
        {30, true, " With a sample size of 30, the power is 0.8."},
        {29.3, false, " With a sample size of 29.3, the power is 0.8."},
        {30, false, " With a sample size of 30, the power is 0.8."},
    };
    for (const auto& c : cases) {
        SELLIST::ResetRoutes();
        if (c.evaluates) {
            ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.Evaluate", &StandInPowerResidual));
        }
        SetRows({{0, 0.05}, {1, 0.8}, {85, c.size}});
        const std::string text = Compose();
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.size << ": " << text;
        EXPECT_EQ(DIMGLOB.ParValue[1], 0.8) << "the rows as they were";
        EXPECT_EQ(DIMGLOB.ParValue[2], c.size);
    }
    SELLIST::ResetRoutes();
}

TEST_F(Summary, StatementIsOneParagraph) {
    SetRows({{0, 0.05}, {1, 0.8}, {85, 29.3}, {2, 1}});
    DIMGLOB.AnalysisTitle = "One Sample t-Test, two-sided,\r\n model.";  // a title with a break
    const std::string text = Compose();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.front(), ' ');
    EXPECT_EQ(text.substr(text.size() - 3), "\r\n ");
    EXPECT_EQ(text.find("\r\n"), text.size() - 3);
    EXPECT_EQ(text.find('\n'), text.size() - 2);
}

// ---- Sample-size phrase

TEST_F(Summary, SampleSizePairs) {
    struct Case {
        std::initializer_list<Row> rows;
        const char* phrase;
    } const cases[] = {
        // second size as a difference to the first
        {{{0, 0.05}, {1, 0.8}, {4, 20}, {38, 5}},
         "total sample size of 45 (20 in sample 1 and 25 in sample 2)"},
        // as itself, and as a ratio
        {{{0, 0.05}, {1, 0.8}, {4, 20}, {37, 30}},
         "total sample size of 50 (20 in sample 1 and 30 in sample 2)"},
        {{{0, 0.05}, {1, 0.8}, {4, 20}, {5, 1.5}},
         "total sample size of 50 (20 in sample 1 and 30 in sample 2)"},
        // size of every other group, with the number of groups further down
        {{{0, 0.05}, {1, 0.8}, {4, 10}, {149, 12}, {2, 1}, {238, 4}},
         "total sample size of 46 (10 in group 1 and 12 in each other group)"},
        // sequences of a crossover
        {{{0, 0.05}, {1, 0.8}, {322, 12}, {323, 14}},
         "total sample size of 26 (12 in sequence 1 and 14 in sequence 2)"},
        {{{0, 0.05}, {1, 0.8}, {99, 119.2}}, "total no of events of 120"},  // the label's own words
        {{{0, 0.05}, {1, 0.8}, {347, 12.5}}, "time at risk of 12.5"},
        {{{0, 0.05}, {1, 0.8}, {2, 1}}, ""},
    };
    for (const auto& c : cases) {
        SetRows(c.rows);
        RowList list;
        std::string phrase;
        SummarySampleSizePhrase(phrase, list);
        EXPECT_EQ(phrase, c.phrase);
    }
}

TEST_F(Summary, NamedSizeRowsAreNotAssumed) {
    SetRows({{0, 0.05}, {1, 0.8}, {4, 20}, {38, 5}, {2, 1}});
    const std::string text = Compose();
    EXPECT_NE(text.find("total sample size of 45 (20 in sample 1 and 25 in sample 2)"),
              std::string::npos);
    EXPECT_NE(text.find("assumption that the standard deviation is 1."), std::string::npos);
    EXPECT_EQ(text.find("assumptions"), std::string::npos);
}

// ---- Hypothesis phrase

TEST_F(Summary, HypothesisFromNullAndAlternativeRows) {
    DIMGLOB.ParLabel[6] = "H0: Mean";
    DIMGLOB.ParLabel[58] = "H1: &Mean";
    SetRows({{0, 0.05}, {1, 0.8}, {6, 0}, {58, 0.5}});
    RowList list;
    EXPECT_EQ(SummaryHypothesisText(list),
              "the null hypothesis H0: Mean = 0 against the alternative hypothesis H1: Mean = 0.5");
    EXPECT_TRUE(IsRowInList(2, list));
    EXPECT_TRUE(IsRowInList(3, list));
    std::string phrase;
    RowList again;
    SummaryHypothesisPhrase(phrase, again);
    EXPECT_EQ(phrase,
              "the null hypothesis H0: mean = 0 against the alternative hypothesis H1: mean = 0.5");
}

TEST_F(Summary, HypothesisCases) {
    struct Case {
        const char* what;
        int kind;
        int tails;
        const char* testTitle;
        std::initializer_list<std::pair<int, const char*>> labels;
        std::initializer_list<Row> rows;
        int xRow;
        const char* text;
    } const cases[] = {
        {"no row with H0: or H1:",
         0,
         2,
         "One Sample t-Test",
         {},
         {{0, 0.05}, {1, 0.8}, {2, 1}},
         2,
         ""},
        {"graph whose X row is the alternative",
         2,
         2,
         "One Sample t-Test",
         {{58, "H1: Mean"}},
         {{0, 0.05}, {1, 0.8}, {58, 0.5}, {85, 30}},
         2,
         "the null hypothesis H0:  Mean = 0  (equal means) against the alternative hypothesis H1"},
        {"alternative relative to the null row before",
         0,
         2,
         "One Sample t-Test",
         {{6, "H0: Mean"}},
         {{0, 0.05}, {1, 0.8}, {6, 1}, {59, 0.3}},
         2,
         "the null hypothesis H0: Mean = 1 against the alternative hypothesis H1:Mean   = 1.3"},
        {"difference label without a null row",
         0,
         2,
         "Two Sample t-Test",
         {},
         {{0, 0.05}, {1, 0.8}, {62, 0.3}},
         2,
         "the null hypothesis H0:  Mean 2 - Mean 1 = 0 against the alternative hypothesis "
         "H1: Mean 2 - Mean 1 = 0.3"},
        {"ratio label without a null row",
         0,
         2,
         "Some Test",
         {{60, "H1: Odds x/y"}},
         {{0, 0.05}, {1, 0.8}, {60, 1.5}},
         2,
         "the null hypothesis H0:  Odds x/y = 1 against the alternative hypothesis "
         "H1: Odds x/y = 1.5"},
        {"named by the test",
         0,
         2,
         "McNemar Test",
         {},
         {{0, 0.05}, {1, 0.8}, {8, 0.3}},
         2,
         "the null hypothesis H0: Proportion 1 = Proportion 2 against the alternative "
         "hypothesis H1: Proportion 1 = 0.3"},
        {"table whose X row is a hazard ratio: its null value is still 1",
         1,
         2,
         "Stratified Log-rank Test",
         {{60, "H1: Hazard Ratio"}},
         {{0, 0.05}, {1, 0.8}, {60, 0.5}, {85, 30}},
         2,
         "the null hypothesis H0: Hazard Ratio = 1 against the alternative hypothesis H1"},
        {"equivalence",
         0,
         3,
         "Two Sample t-Test",
         {{6, "H0: Limit"}, {58, "H1: Mean"}},
         {{0, 0.05}, {1, 0.8}, {6, 0.4}, {58, 0}},
         2,
         "the null hypothesis H0: non-equivalence, with Limit = 0.4 against the alternative "
         "hypothesis H1: Mean = 0 (equivalence)"},
    };
    for (const auto& c : cases) {
        Restart();
        SetKind(c.kind);
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.TestTitle = c.testTitle;
        for (const auto& [id, label] : c.labels) DIMGLOB.ParLabel[id] = label;
        SetRows(c.rows);
        DIMGLOB.CalcParPos = 3;
        DIMGLOB.XParPos = c.xRow;
        DIMGLOB.ZParPos = 1;
        RowList list;
        EXPECT_EQ(SummaryHypothesisText(list), c.text) << c.what;
    }
}

// A Kolmogorov-Smirnov test's hypotheses are its heading lines: one each in a Calculation window,
// both on the first line of a table or graph, whose second line (if any) is no hypothesis.
TEST_F(Summary, KolmogorovSmirnovHypothesesFromTheHeadingLines) {
    struct Case {
        const char* title;
        const char* head1;
        const char* head2;
        const char* text;
    } const cases[] = {
        {"Kolmogorov-Smirnov Test", "H0: Normal (0; 1)", "H1: Normal (0.5; 1)",
         "the null hypothesis H0: Normal (0; 1) against H1: Normal (0.5; 1)"},
        {"Kolmogorov-Smirnov Test", "H0: Normal (0; 1) vs H1: Normal (0.5; 1)",
         "Power as a Function of Sample Size",
         "the null hypothesis H0: Normal (0; 1) against H1: Normal (0.5; 1)"},
        {"Kolmogorov-Smirnov Test", "H0: Normal (0; 1) vs H1: Normal (0.5; 1)", "",
         "the null hypothesis H0: Normal (0; 1) against H1: Normal (0.5; 1)"},
        {"Kolmogorov-Smirnov Test", "H0: Normal (0; 1)", "",
         "the null hypothesis H0: Normal (0; 1)"},
        {"Kolmogorov-Smirnov two-sample Test", "H0: Normal (0; 1) vs H1: Normal (0.5; 1)", "",
         "the null hypothesis H0: equal distributions against H1: Normal (0; 1) and  Normal "
         "(0.5; 1)"},
    };
    for (const auto& c : cases) {
        Restart();
        DIMGLOB.TestTitle = c.title;
        DIMGLOB.WinAnalysis[1].HeadLine[1] = c.head1;
        DIMGLOB.WinAnalysis[1].HeadLine[2] = c.head2;
        SetRows({{0, 0.05}, {1, 0.8}, {85, 30}});
        RowList list;
        EXPECT_EQ(SummaryHypothesisText(list), c.text) << c.head1 << " | " << c.head2;
    }
}

TEST_F(Summary, MultipleComparisonNamesTheProcedure) {
    DIMGLOB.IsMultComp = true;
    DIMGLOB.ParLabel[58] = "H1: Mean";
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {58, 0.5}});
    const std::string text = Compose();
    EXPECT_NE(text.find(". The procedure used is "), std::string::npos);
    EXPECT_EQ(text.find(" when testing "), std::string::npos);
}

// ---- Table and Graph openings

TEST_F(Summary, TableOpeningListsTheCurveValues) {
    SetKind(1);
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {2, 1}});
    DIMGLOB.CalcParPos = 2;  // sample size tabulated
    DIMGLOB.XParPos = 1;     // over the power
    DIMGLOB.ZParPos = 3;     // for three standard deviations
    DIMGLOB.RandBuf = {0, 0.7, 0.75, 0.8};
    DIMGLOB.ZValues = {0, 1, 2, 3};
    DIMGLOB.SeriesYMin = 12;
    DIMGLOB.SeriesYMax = 40.5;
    std::string text = Compose();
    EXPECT_EQ(
        text.rfind(" With power ranging from 0.7 to 0.8 and with standard deviation set to 1, 2, "
                   "and 3, the sample size will be ranging from 12 to 40.5. The test used is a One "
                   "Sample t-Test (two-sided) at the significance level 0.05.",
                   0),
        0u)
        << text;
    // the tabulated rows are not assumed
    EXPECT_EQ(text.find("assumption"), std::string::npos);
    // the wrapping folds the doubled blanks
    int lines = 0, width = 0;
    WrapSummaryText([](std::string_view s) { return static_cast<double>(s.size()); }, text, lines,
                    width);
    EXPECT_NE(DIMGNRL::ReplaceText(text, "\r\n", " ").find("set to 1, 2, and 3, the"),
              std::string::npos);
}

// Where a curve has no value is stated, in a Table and a Graph alike: a curve with none, one that
// ends before the range does, starts after it begins or breaks off, each by the X values the
// Table shows "-" at; curves without a value at the same X values are named together. The curves
// are written one text each, a point per character: 'x' a value, '-' none.
TEST_F(Summary, SeriesStatesWhereACurveHasNoValue) {
    struct Case {
        std::vector<double> x;
        std::vector<const char*> curves;
        const char* said;  // what follows "will be ranging from 12 to 40.5" ("" nothing)
    } const cases[] = {
        {{0.7, 0.75, 0.8, 0.85, 0.9}, {"xxxxx", "xxxxx"}, ""},
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"xxxxx", "xxx--"},
         " (with standard deviation set to 2 it cannot be calculated for power from 0.85 to "
         "0.9)"},
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"--xxx", "xxxxx"},
         " (with standard deviation set to 1 it cannot be calculated for power from 0.7 to "
         "0.75)"},
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"xx-xx", "xxxx-"},
         " (with standard deviation set to 1 it cannot be calculated for power of 0.8 and with "
         "standard deviation set to 2 it cannot be calculated for power of 0.9)"},
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"-x-x-", "-xx--"},
         " (with standard deviation set to 1 it cannot be calculated for power of 0.7, 0.8, and "
         "0.9 and with standard deviation set to 2 it cannot be calculated for power of 0.7 and "
         "from 0.85 to 0.9)"},
        // none at all, cut short, and whole: each curve as it is
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"-----", "xxx--", "xxxxx"},
         " (with standard deviation set to 1 it cannot be calculated for any power and with "
         "standard deviation set to 2 it cannot be calculated for power from 0.85 to 0.9)"},
        {{0.7, 0.75, 0.8, 0.85, 0.9},
         {"xxx--", "-----", "xxx--"},
         " (with standard deviation set to 1 and 3 it cannot be calculated for power from 0.85 "
         "to 0.9 and with standard deviation set to 2 it cannot be calculated for any power)"},
        // a range run downwards is told in its own direction
        {{0.9, 0.85, 0.8, 0.75, 0.7},
         {"xxx--", "xxxxx"},
         " (with standard deviation set to 1 it cannot be calculated for power from 0.75 to "
         "0.7)"},
    };
    for (int kind : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.curves[0] + " " + c.curves[1]);
            SetKind(kind);
            SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {2, 1}});
            DIMGLOB.CalcParPos = 2;
            DIMGLOB.XParPos = 1;
            DIMGLOB.ZParPos = 3;
            DIMGLOB.RandBuf = {0};
            DIMGLOB.RandBuf.insert(DIMGLOB.RandBuf.end(), c.x.begin(), c.x.end());
            const int n = static_cast<int>(c.x.size()), m = static_cast<int>(c.curves.size());
            DIMGLOB.ZValues = {0};
            DIMGLOB.RandBuf2.Redim(n, m);
            for (int j = 1; j <= m; ++j) {
                DIMGLOB.ZValues.push_back(j);
                for (int i = 1; i <= n; ++i)
                    DIMGLOB.RandBuf2(i, j) = c.curves[j - 1][i - 1] == 'x' ? 12 + i : 99999;
            }
            DIMGLOB.SeriesYMin = 12;
            DIMGLOB.SeriesYMax = 40.5;
            const std::string text = Compose();
            const std::string ranging = "the sample size will be ranging from 12 to 40.5";
            EXPECT_NE(text.find(ranging + c.said + ". The test used is "), std::string::npos)
                << text;
        }
}

// A series states every fixed row its values depend on: the power when the series does not vary
// it, and the significance level likewise.
TEST_F(Summary, SeriesStatesTheLevelAndThePowerItHolds) {
    struct Case {
        int calc, x, z;
        const char* opening;
        const char* level;
    } const cases[] = {
        // sample size over the alternative, for three standard deviations: power and level fixed
        {2, 4, 3,
         " With H1: mean ranging from 0.2 to 0.6 and with standard deviation set to 1 and 2, "
         "the sample size will be ranging from 12 to 40.5 for a power of 0.8 when testing",
         "(two-sided) at the significance level 0.05."},
        // power over the alternative, for two levels: neither is fixed
        {1, 4, 0,
         " With H1: mean ranging from 0.2 to 0.6 and with significance level set to 1 and "
         "2, the power will be ranging from 12 to 40.5 when testing",
         "(two-sided)."},
    };
    for (const auto& c : cases) {
        SetKind(1);
        DIMGLOB.ParLabel[58] = "H1: Mean";
        SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {2, 1}, {58, 0.5}});
        DIMGLOB.CalcParPos = c.calc;
        DIMGLOB.XParPos = c.x;
        DIMGLOB.ZParPos = c.z;
        DIMGLOB.RandBuf = {0, 0.2, 0.4, 0.6};
        DIMGLOB.ZValues = {0, 1, 2};
        DIMGLOB.SeriesYMin = 12;
        DIMGLOB.SeriesYMax = 40.5;
        const std::string text = Compose();
        EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text;
        EXPECT_NE(text.find(c.level), std::string::npos) << text;
    }
}

// A series of a Distribution Parameters problem states the values it holds and names, never
// states, the ones it varies; the tabulated rows are not assumed.
TEST_F(Summary, SeriesOfADistributionProblemNamesWhatItVaries) {
    struct Case {
        int procedure;
        const char* title;
        int calc, x, z;
        const char* phrase;
    } const cases[] = {
        // size over the width, for two levels
        {2, "Normal Distribution. Conf. Interval for Mean (Std.Dev. unknown), two sided CI.", 4, 2,
         0,
         "the sample size will be ranging from 12 to 40.5, for a probability of 0.9 to get a "
         "two-sided confidence interval with a width less than w. The confidence interval is "
         "calculated for the parameter mean (standard deviation unknown) in a normal "
         "distribution. The calculation is based on the assumption that the standard deviation "
         "is 0.3.\r\n"},
        // size over the level, for two widths
        {2, "Normal Distribution. Conf. Interval for Mean (Std.Dev. unknown), two sided CI.", 4, 0,
         2,
         "for a probability of 0.9 to get a two-sided confidence interval with a width less "
         "than w."},
        // size over the probability, for two levels: the width is held
        {2, "Normal Distribution. Conf. Interval for Mean (Std.Dev. unknown), two sided CI.", 4, 1,
         0, "for a two-sided confidence interval with a width less than 0.25."},
        // a point estimate's size over its error, for two probabilities
        {1, "Normal Distribution. Point Estimate of Mean (Std.Dev. unknown), two-sided.", 4, 1, 0,
         "for the probability to over/under estimate mean (standard deviation unknown) in a "
         "normal distribution by more than the absolute error."},
    };
    for (const auto& c : cases) {
        SetKind(1);
        DIMGLOB.IsTestAnalysis = false;
        DIMGLOB.ProcedureKind = c.procedure;
        DIMGLOB.AnalysisTitle = c.title;
        DIMGLOB.ParLabel[300] =
            c.procedure == 2 ? "&Prob ( Width of Interval < w )" : "Absolute &Error";
        SetRows({{22, 0.95}, {c.procedure == 2 ? 101 : 300, 0.9}, {100, 0.25}, {2, 0.3}, {85, 30}});
        DIMGLOB.CalcParPos = c.calc;
        DIMGLOB.XParPos = c.x;
        DIMGLOB.ZParPos = c.z;
        DIMGLOB.RandBuf = {0, 0.2, 0.4};
        DIMGLOB.ZValues = {0, 1, 2};
        DIMGLOB.SeriesYMin = 12;
        DIMGLOB.SeriesYMax = 40.5;
        const std::string text = Compose();
        EXPECT_NE(text.find(c.phrase), std::string::npos) << text;
        EXPECT_EQ(text.find("sample size is"), std::string::npos) << text;
    }
}

// Of two count rows the opening names the later one; the earlier is assumed, not left out (the
// study time of a Poisson regression, the raters of an intraclass correlation were named nowhere).
TEST_F(Summary, CountRowsTheOpeningDoesNotNameAreAssumed) {
    struct Case {
        std::initializer_list<Row> rows;
        const char *opening, *assumption;
    } const cases[] = {
        {{{0, 0.05}, {1, 0.8}, {170, 2}, {85, 200}},
         " With a sample size of 200,",
         "assumption that the study time is 2."},
        {{{0, 0.05}, {1, 0.8}, {223, 3}, {224, 50}},
         " With a number of subjects of 50,",
         "assumption that the number of raters is 3."},
        // a pair of sizes after a count row
        {{{0, 0.05}, {1, 0.8}, {170, 2}, {4, 20}, {38, 5}},
         " With a total sample size of 45 (20 in sample 1 and 25 in sample 2),",
         "assumption that the study time is 2."},
    };
    for (const auto& c : cases) {
        SetRows(c.rows);
        const std::string text = Compose();
        EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text;
        EXPECT_NE(text.find(c.assumption), std::string::npos) << text;
    }
}

// ---- Assumption sentence

TEST_F(Summary, AssumptionSentenceNamesTheRemainingRows) {
    DIMGLOB.ParLabel[2] = "&a";
    DIMGLOB.ParLabel[3] = "b";
    DIMGLOB.ParLabel[10] = "c";
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}, {2, 1}, {3, 2}, {10, 3}});
    EXPECT_NE(
        Compose().find(" The calculation is based on the assumptions that the a is 1, b is 2, "
                       "and the c is 3.\r\n"),
        std::string::npos);
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}});
    EXPECT_EQ(Compose().find("assumption"), std::string::npos);
}

// ---- Monte Carlo

TEST_F(Summary, MonteCarloWithInterimAnalyses) {
    SetKind(3);
    DIMGLOB.NoOfStages = 3;
    DIMGLOB.NoOfSamples = 1;
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}});
    // The texts the record of the window holds (no Monte Carlo window is open here); the sizes
    // stated are those it holds, not those the last run of any window read.
    SELLIST::InterimSize1 = {0, 11, 21, 31};
    AnalysisRec& sim = DIMGLOB.WinAnalysis[1];
    sim.Size1Text = {"10", "20", "30", "", "", ""};
    sim.SignEstimate[3] = "0.0400   0.0500   0.0600";
    sim.PowerEstimate[3] = "0.7000   0.8000   0.9000";
    sim.SignEstimate[0] = "9 9 9";
    sim.RejectH0Text = {"0.01", "0.02", "0.03", "", "", ""};
    sim.SimValue = " 1000";
    const std::string text = Compose();
    // the estimates of the Over-All row
    EXPECT_NE(
        text.find(", the actual significance level is 0.0500 (95% CI 0.0400 to 0.0600) and the "
                  "estimated power is 0.8000 (95% CI 0.7000 to 0.9000)."),
        std::string::npos)
        << text;
    // "a one", as spoken
    EXPECT_NE(text.find("is a One Sample t-Test (two-sided) with 2 interim analyses and a final "
                        "analysis at the significance levels 0.01, 0.02, and 0.03, respectively."),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(" The cumulative sample size(s) at the interim analyses are 10, 20, and 30."),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(" The number of Monte Carlo simulations is 1000."), std::string::npos);
}

// ---- Data tables

TEST_F(Summary, DataTableSentences) {
    DIMGLOB.NoOfDataTables = 2;
    for (int t : {1, 2}) {
        DIMGLOB.GridInt1[t] = 2;
        DIMGLOB.GridInt2[t] = 2;
        DIMGLOB.GridInt3[t] = 1;
        DIMGLOB.GridStr2[t] = "Group Means/A,B";
    }
    DIMGLOB.GridStr1[1] = "";
    DIMGLOB.GridStr1[2] = "sequence";
    DIMGLOB.DataMat1.Redim(2, 2);
    DIMGLOB.DataMat1(1, 1) = 1;
    DIMGLOB.DataMat1(1, 2) = 1.5f;
    DIMGLOB.DataMat1(2, 1) = 2;
    DIMGLOB.DataMat1(2, 2) = 2.5f;
    std::string s;
    SummaryDataTableSentence(s, 1);
    // a table with a heading over each column is told row by row with its column headings
    EXPECT_EQ(s,
              " For the group means, row 1 has A = 1 and B = 1.5; row 2 has A = 2 and B = 2.5, ");
    // the same heading continues the sentence
    SummaryDataTableSentence(s, 2);
    EXPECT_EQ(s, ",  sequence 1 has A = 1 and B = 1.5; sequence 2 has A = 2 and B = 2.5, ");
    // a heading over numbered columns names what they number
    DIMGLOB.GridStr2[1] = "Stratum No";
    DIMGLOB.GridStr1[1] = "H1: Proportion 1,H1: Proportion 2";
    SummaryDataTableSentence(s, 1);
    EXPECT_EQ(s,
              " For the strata, the H1: proportion 1 values are 1 and 1.5,  and the H1: "
              "proportion 2 values are 2 and 2.5, ");
    // a table without a heading says nothing
    DIMGLOB.GridStr2[1] = "";
    SummaryDataTableSentence(s, 1);
    EXPECT_EQ(s, "");
}

// A grid with a heading over each column and numbered rows (the strata of a stratified log-rank
// test): row by row, each value with its column's heading in words; the sentence, and a list that
// a later table leaves open, end with a full stop.
TEST_F(Summary, ColumnHeadedGridIsToldRowByRow) {
    SetRows({{0, 0.05}, {1, 0.8}, {320, 30}});
    DIMGLOB.TableDerived = true;
    DIMGLOB.NoOfDataTables = 2;
    DIMGLOB.GridInt1[1] = 2;
    DIMGLOB.GridInt2[1] = 3;
    DIMGLOB.GridInt3[1] = 4;
    DIMGLOB.GridStr1[1] = "Strata";
    DIMGLOB.GridStr2[1] = "/Stratum/Tot.Size,Sample2/Sample1,Survival Prop.1";
    DIMGLOB.GridBool[1] = true;
    DIMGLOB.DataMat4.Redim(2, 3);
    const float cells[2][3] = {{0.25f, 1, 0.5f}, {0.75f, 2, 0.4f}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) DIMGLOB.DataMat4(r, c) = cells[r - 1][c - 1];
    // the second slot holds a distribution chosen from a list: no heading, nothing to tell
    DIMGLOB.GridInt1[2] = 1;
    DIMGLOB.GridInt2[2] = 1;
    DIMGLOB.GridStr1[2] = "Exponential";
    const std::string told =
        " Stratum 1 has stratum / total size = 0.25, sample 2 / sample 1 = 1, and survival "
        "proportion 1 = 0.5; stratum 2 has stratum / total size = 0.75, sample 2 / sample 1 = 2, "
        "and survival proportion 1 = 0.4.";
    const std::string text = Compose();
    EXPECT_NE(text.find("at the significance level 0.05." + told + "\r\n"), std::string::npos)
        << text;

    SetKind(3);
    DIMGLOB.WinAnalysis[1].SimValue = " 1000";
    EXPECT_NE(Compose().find(told + " The number of Monte Carlo simulations is 1000."),
              std::string::npos)
        << Compose();
}

// A Distribution Parameters problem names its distribution with its article and its capitals.
TEST_F(Summary, DistributionNamedWithItsArticle) {
    struct Case {
        const char* title;
        int procedure;
        const char* phrase;
    } const cases[] = {
        {"Exponential Distribution. Point Estimate of Scale (Location known), two-sided.", 1,
         "to over/under estimate scale (location known) in an exponential distribution by a "},
        {"Poisson Distribution. Conf. Interval for Mean, two sided CI.", 2,
         "The confidence interval is calculated for the parameter mean in a Poisson "
         "distribution."},
        {"Exponential Distribution. Test of Scale (Location known), two-sided.", 0,
         "The test used is a test of the parameter scale (location known), two-sided, in an "
         "exponential distribution at the significance level 0.05."},
    };
    for (const auto& c : cases) {
        DIMGLOB.IsTestAnalysis = false;
        DIMGLOB.ProcedureKind = c.procedure;
        DIMGLOB.AnalysisTitle = c.title;
        DIMGLOB.ParLabel[101] = "Relative Error";
        SetRows({{0, 0.05}, {101, 0.3}, {85, 30}});
        EXPECT_NE(Compose().find(c.phrase), std::string::npos) << Compose();
    }
}

// ---- What the Summary window shows

TEST_F(Summary, PrepareRereadsValuesAndKeepsAnEditedStatement) {
    SetRows({{0, 0.05}, {1, 0.8}, {85, 10}});
    DIMGLOB.ParValueText[85] = "29,3";  // typed with a decimal comma
    const auto measure = [](std::string_view s) { return static_cast<double>(s.size()); };
    int lines = 0, width = 0;
    std::string text = PrepareSummaryText(measure, lines, width);
    EXPECT_DOUBLE_EQ(DIMGLOB.ParValue[2], 29.3);
    EXPECT_EQ(text.rfind(" With a sample size of 29.3,", 0), 0u);
    // The target gets the statement in lines; the statement stays one paragraph, which a copy
    // takes and the next target is wrapped from.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(DIMGLOB.SummaryText,
              " With a sample size of 29.3, the power is 0.8. The test used is a One Sample "
              "t-Test (two-sided) at the significance level 0.05.\r\n ");
    EXPECT_EQ(DIMGNRL::ReplaceText(text, "\r\n", " "),
              DIMGNRL::ReplaceText(DIMGLOB.SummaryText, "\r\n", " "));

    DIMGLOB.SummaryShown = true;
    DIMGLOB.SummaryText = "My own words.\r\n";
    text = PrepareSummaryText(measure, lines, width);
    EXPECT_EQ(text.rfind("My own words.\r\n", 0), 0u);
    EXPECT_EQ(DIMGLOB.SummaryText, "My own words.\r\n");
}

}  // namespace

namespace {

TEST_F(Summary, PrintingUsesTheShownStatementCentredOnThePage) {
    RecordedPrinterPage page;
    platform::PrinterDevice& printer = page.printer;
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}});
    DIMGLOB.SummaryShown = true;
    DIMGLOB.SummaryText = "Edited words.\r\n";
    ShowSummaryStatement(printer);
    std::string printed;
    for (const auto& op : printer.Ops())
        if (op.kind == platform::DrawOp::Kind::Text) printed += op.text;
    EXPECT_EQ(printed.rfind("Edited words.", 0), 0u) << printed;
    // the block centred is its one line of text, 13 characters of 90 twips each: the blanks that
    // pad a short statement after its closing break are no line of it
    EXPECT_DOUBLE_EQ(printer.ScaleLeft(), -(printer.Width() - 13 * 90) / 2);
    EXPECT_DOUBLE_EQ(printer.Width(), platform::PageSetup{}.PaperWidth);
}

// A statement of several lines printed as the print dialog leaves the printer (its origin moved
// in by the margins): every line starts at the centred block's left edge, the first at the top
// margin, where the lines printed in one piece went back to the paper's corner.
TEST_F(Summary, PrintedLinesStandInTheCentredBlockUnderTheTopMargin) {
    RecordedPrinterPage page;
    platform::PrinterDevice& printer = page.printer;
    printer.SetScaleLeft(-0.05 * printer.Width());
    printer.SetScaleTop(-0.05 * printer.Height());
    SetRows({{0, 0.05}, {1, 0.8}, {85, 30}});
    DIMGLOB.SummaryShown = true;
    std::string words;
    for (int k = 1; k <= 30; ++k) words += "word" + std::to_string(k) + " ";
    DIMGLOB.SummaryText = " " + words + "\r\n ";
    ShowSummaryStatement(printer);
    std::vector<const platform::DrawOp*> lines;
    for (const auto& op : printer.Ops())
        if (op.kind == platform::DrawOp::Kind::Text && !platform::Trim(op.text).empty())
            lines.push_back(&op);
    ASSERT_EQ(lines.size(), 3u);
    const double left = printer.ScaleToDeviceX(0);
    EXPECT_GT(left, 0.05 * printer.Width());
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_DOUBLE_EQ(lines[k]->x1, left) << k;
        if (k > 0) {
            EXPECT_GT(lines[k]->y1, lines[k - 1]->y1) << k;
        }
    }
    EXPECT_DOUBLE_EQ(lines[0]->y1, 0.05 * printer.Height());
    EXPECT_EQ(lines[0]->text.rfind("word1 word2", 0), 0u) << lines[0]->text;
}

}  // namespace
