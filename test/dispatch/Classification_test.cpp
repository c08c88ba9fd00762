/*
 * Checks how SELLIST turns the current selection in DIMGLOB, either a test number or a
 * distribution with its kind and variant, into family predicates, codes and derived values. Most
 * tests walk a table of cases: set the selection, call the function, compare, and print the case's
 * number on failure. Where a function writes through a reference or into a global, the target is
 * first given a telltale value, so that a missing or an unwanted write shows up.
 */
#include <cmath>

#include "DispatchFixture.h"

namespace {

using Classification = DispatchTest;

// In these rows a distribution graph comes only with a survival test, but not the reverse (38 has
// none). Likewise a shift model comes only with a discrete table, while 108 and 113 have the table
// alone.
TEST_F(Classification, FamilyPredicatesOfTests) {
    struct Case {
        int test;
        bool survival, distrGraph, discreteTable, shiftModel;
    };
    const Case cases[] = {
        {0, false, false, false, false},  {26, true, true, false, false},
        {31, true, true, true, false},    {35, true, true, false, false},
        {36, false, false, false, false},  // between 35 and 37, but neither
        {37, true, true, false, false},   {38, true, false, false, false},
        {39, false, false, false, false}, {41, false, false, true, true},
        {51, false, false, true, true},   {57, true, false, false, false},
        {77, true, false, false, false},  {84, true, false, false, false},
        {104, true, true, false, false},  {107, false, false, true, true},
        {108, false, false, true, false}, {111, false, false, true, true},
        {113, false, false, true, false}, {127, true, true, false, false},
        {183, true, false, false, false}, {201, false, false, false, false},
        {202, true, true, true, false},   {205, true, true, false, false},
        {331, true, true, true, false},
    };
    for (const auto& c : cases) {
        StartTest(c.test);
        EXPECT_EQ(SELLIST::IsSurvivalAnalysis(), c.survival) << c.test;
        EXPECT_EQ(SELLIST::HasDistrGraph(), c.distrGraph) << c.test;
        EXPECT_EQ(SELLIST::HasDiscreteTable(), c.discreteTable) << c.test;
        EXPECT_EQ(SELLIST::NeedsShiftModel(), c.shiftModel) << c.test;
    }
}

// The three rows for distribution 6 separate the conditions: variant 0 instead of 1 loses survival
// but keeps the graph, and kind 2 instead of 0 loses the graph but keeps survival.
TEST_F(Classification, FamilyPredicatesOfDistributionProblems) {
    struct Case {
        int distr, kind, variant;
        bool survival, distrGraph;
    };
    const Case cases[] = {
        {6, 0, 1, true, true},   {6, 0, 0, false, true},  {6, 2, 1, true, false},
        {0, 0, 0, false, true},  {8, 0, 0, false, false}, {10, 0, 0, false, false},
        {4, 1, 0, false, false},
    };
    for (const auto& c : cases) {
        DIMGLOB.IsTestAnalysis = false;
        // Number 31 answers yes to the first three predicates as a test, so a lookup that still
        // used it would fail at row {8, 0, 0} and at HasDiscreteTable.
        DIMGLOB.TestNo = 31;  // the last test's number plays no part
        DIMGLOB.DistrParNo = c.distr;
        DIMGLOB.ProcedureKind = c.kind;
        DIMGLOB.ParVariant = c.variant;
        EXPECT_EQ(SELLIST::IsSurvivalAnalysis(), c.survival) << c.distr;
        EXPECT_EQ(SELLIST::HasDistrGraph(), c.distrGraph) << c.distr;
        EXPECT_FALSE(SELLIST::HasDiscreteTable());
        EXPECT_FALSE(SELLIST::NeedsShiftModel());
    }
}

// Most equivalence indexes equal the test number, but 74 to 84 are expected 74 lower: 77 gives 3,
// 84 gives 10, and 74 gives 0 with the same codes as test 0. Comparison kinds count from 135, so
// 136 gives 1 and 145 gives 10. Log-rank methods follow no such order, and several tests share
// one, such as 85 and 331 with 4.
TEST_F(Classification, CodesOfTestNumbers) {
    struct Case {
        int test;
        int weibull, equivIndex, gsDesign, multComp, logRank;
        const char* model;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "UNPTT"},     {1, 0, 1, 0, 0, 0, "PTT"},    {2, 0, 2, 0, 0, 0, ""},
        {27, 1, 27, 0, 0, 0, "WEIB"},    {32, 1, 32, 0, 0, 0, "WEIB"}, {33, 0, 33, 0, 0, 0, "GAM"},
        {35, 0, 35, 0, 0, 0, "LRPWEXP"}, {36, 0, 36, 0, 0, 2, ""},     {74, 0, 0, 0, 0, 0, "UNPTT"},
        {77, 0, 3, 0, 0, 9, ""},         {83, 0, 9, 0, 0, 0, "LTT"},   {84, 0, 10, 0, 0, 9, ""},
        {85, 0, 85, 0, 0, 4, ""},        {121, 0, 121, 0, 0, 0, ""},   {124, 0, 124, 0, 0, 0, ""},
        {125, 0, 125, 1, 0, 0, "GSTT"},  {126, 0, 126, 2, 0, 0, ""},   {127, 0, 127, 3, 0, 6, ""},
        {135, 0, 135, 0, 0, 0, ""},      {136, 0, 136, 0, 1, 0, ""},   {145, 0, 145, 0, 10, 0, ""},
        {179, 0, 179, 0, 0, 1, ""},      {183, 0, 183, 0, 0, 10, ""},  {187, 0, 187, 0, 0, 10, ""},
        {201, 0, 201, 0, 0, 3, ""},      {202, 0, 202, 0, 0, 5, ""},   {203, 0, 203, 0, 0, 7, ""},
        {204, 0, 204, 0, 0, 8, ""},      {331, 0, 331, 0, 0, 4, ""},
    };
    for (const auto& c : cases) {
        StartTest(c.test);
        EXPECT_EQ(SELLIST::IsWeibullTest(), c.weibull) << c.test;
        EXPECT_EQ(SELLIST::EquivTestIndex(), c.equivIndex) << c.test;
        EXPECT_EQ(SELLIST::GroupSeqDesignKind(), c.gsDesign) << c.test;
        EXPECT_EQ(SELLIST::MultCompKind(), c.multComp) << c.test;
        EXPECT_EQ(SELLIST::LogRankMethod(), c.logRank) << c.test;
        EXPECT_EQ(SELLIST::ModelCode(), c.model) << c.test;
    }
    StartTest(130);
    EXPECT_TRUE(SELLIST::IsAncova());
}

TEST_F(Classification, FriedmanIsServedByTheComparisonModuleButIsNoComparison) {
    StartTest(377);
    // Set to true beforehand, so the last check passes only if MultCompKind itself clears the flag
    // while returning 11.
    DIMGLOB.IsMultComp = true;
    EXPECT_EQ(SELLIST::MultCompKind(), 11);
    EXPECT_FALSE(DIMGLOB.IsMultComp);
}

TEST_F(Classification, ModelCodeOfDistributionProblems) {
    DIMGLOB.IsTestAnalysis = false;
    // As a test, number 0 has the model code UNPTT, so the results below also show that the test
    // number is ignored here.
    DIMGLOB.TestNo = 0;
    DIMGLOB.DistrParNo = 1;
    for (int samples : {1, 2}) {
        DIMGLOB.NoOfSamples = samples;
        DIMGLOB.ParVariant = samples;  // whatever the variant
        EXPECT_EQ(SELLIST::ModelCode(), "LTT");
    }
    DIMGLOB.DistrParNo = 0;
    EXPECT_EQ(SELLIST::ModelCode(), "");
}

// The kind rises by one for every two test numbers from 400, and the odd number of each pair is
// the predictive one: 403 gives kind 1, predictive.
TEST_F(Classification, ConditionalPowerKinds) {
    const struct {
        int test, kind;
        bool predictive;
    } cases[] = {{400, 0, false}, {401, 0, true},  {402, 1, false},
                 {403, 1, true},  {404, 2, false}, {405, 2, true}};
    for (const auto& c : cases) {
        StartTest(c.test);
        // Neither preset is a valid answer for test 400, so both outputs must really be written.
        int kind = -7;
        bool predictive = true;
        SELLIST::GroupSeqCPKind(kind, predictive);
        EXPECT_EQ(kind, c.kind) << c.test;
        EXPECT_EQ(predictive, c.predictive) << c.test;
    }
    // For a test outside the group the kind keeps the caller's value, while predictive is still
    // reset to false.
    StartTest(0);
    int kind = 5;
    bool predictive = true;
    SELLIST::GroupSeqCPKind(kind, predictive);
    EXPECT_EQ(kind, 5);
    EXPECT_FALSE(predictive);
}

TEST_F(Classification, SurvivalDistributionCode) {
    const struct {
        int test, code;
    } cases[] = {{27, 5}, {101, 5}, {28, 10}, {97, 10}, {34, 8},
                 {88, 8}, {35, 7},  {104, 7}, {26, 3},  {31, 3}};
    for (const auto& c : cases) {
        StartTest(c.test);
        // Tests 26 and 31 expect this preset 3 back; the others must replace it.
        DIMGLOB.ShiftDistr = 3;
        SELLIST::SetSurvivalDistrCode();
        EXPECT_EQ(DIMGLOB.ShiftDistr, c.code) << c.test;
    }
}

TEST_F(Classification, WeibullScaleFromTheMedian) {
    // Weibull survival exp(-(t/b)^k) is 1/2 at t = b (ln 2)^(1/k): b = 10 / ln 2 for k = 1 and
    // 10 / sqrt(ln 2) for k = 2 (closed form).
    const struct {
        int test;
        float median, shape;
        double scale;
    } cases[] = {{27, 10, 1, 14.42695}, {27, 10, 2, 12.01122}, {32, 10, 1, 14.42695},
                 {29, 4, 1, 0.25},      {34, 2, 9, 0.5},       {28, 10, 1, 0},
                 {30, 10, 1, 0},        {31, 10, 1, 0},        {33, 10, 1, 0}};
    for (const auto& c : cases) {
        StartTest(c.test);
        DIMGLOB.ShiftPar1 = c.shape;
        // Tests 29 and 34 expect 1 / median, with shape 9 playing no part for 34, and 28, 30, 31
        // and 33 expect 0. The tolerance is relative, about 7e-5 for 14.42695; the added 1e-9
        // keeps it above zero when the scale is 0.
        EXPECT_NEAR(SELLIST::WeibullScale(c.median), c.scale, 5e-6 * c.scale + 1e-9) << c.test;
    }
}

TEST_F(Classification, GroupCountAndInterimTotals) {
    DIMGLOB.LastParPos = 3;
    // Identifier 238 marks the row that holds the number of groups, here row 2 with the value 4.
    DIMGLOB.ParId = {0, 1, 238, 4};
    DIMGLOB.ParValue[2] = 4;
    EXPECT_EQ(SELLIST::GroupCountPar(), 4.0f);
    SELLIST::InterimSize1 = {0, 10, 20};
    SELLIST::InterimSize2 = {0, 12, 24};
    SELLIST::InterimTime = {0, 1.5, 3};
    StartTest(2);
    // Analyses count from 1, so element 0 must keep its -1 through every call below.
    std::vector<double> totals(3, -1.0);
    SELLIST::InterimTotals(totals);
    // The one-way draw: group 1 at size 1, the other three at size 2: 10 + 3 x 12.
    EXPECT_EQ(totals, (std::vector<double>{-1, 46, 92}));
    // One size for every group (no size 2 read): 4 x 10.
    SELLIST::InterimSize2 = {0, 0, 0};
    SELLIST::InterimTotals(totals);
    EXPECT_EQ(totals, (std::vector<double>{-1, 40, 80}));
    SELLIST::InterimSize2 = {0, 12, 24};

    DIMGLOB.ParId[2] = 5;  // no number-of-groups row
    EXPECT_EQ(SELLIST::GroupCountPar(), 1.0f);
    // With the count back at 1 the total is simply both sizes added: 10 + 12 and 20 + 24.
    SELLIST::InterimTotals(totals);
    EXPECT_EQ(totals, (std::vector<double>{-1, 22, 44}));

    StartTest(31);  // survival: the study times
    SELLIST::InterimTotals(totals);
    EXPECT_EQ(totals, (std::vector<double>{-1, 1.5, 3}));

    // A target without room for the analyses is left as it was, not resized.
    std::vector<double> tooShort{7};
    SELLIST::InterimTotals(tooShort);
    EXPECT_EQ(tooShort, std::vector<double>{7});

    DIMGLOB.NoOfStages = 3;  // more analyses than the arrays and the target hold
    numerics::Array2<int> sizes(2, 2);
    SELLIST::InterimInfo(sizes);
    EXPECT_EQ(sizes(1, 1), 10);
    EXPECT_EQ(sizes(2, 2), 24);
    // These arrays belong to SELLIST and outlive the test, so they are cut back to the unused slot
    // 0.
    SELLIST::InterimSize1 = {0};
    SELLIST::InterimSize2 = {0};
    SELLIST::InterimTime = {0};
}

// Row 1 needs a distribution problem with distribution 0 or 2, a kind other than 0 and variant 0.
// Each of the last four cases differs from the first in a single field, and that alone moves the
// answer to 2.
TEST_F(Classification, FirstSimulatedRow) {
    const struct {
        bool isTest;
        int distr, kind, variant, row;
    } cases[] = {{false, 0, 1, 0, 1}, {false, 2, 2, 0, 1}, {false, 0, 0, 0, 2},
                 {false, 0, 1, 1, 2}, {false, 4, 1, 0, 2}, {true, 0, 1, 0, 2}};
    for (const auto& c : cases) {
        DIMGLOB.IsTestAnalysis = c.isTest;
        DIMGLOB.DistrParNo = c.distr;
        DIMGLOB.ProcedureKind = c.kind;
        DIMGLOB.ParVariant = c.variant;
        EXPECT_EQ(SELLIST::FirstSimParRow(), c.row);
    }
}

}  // namespace
