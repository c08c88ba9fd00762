// The shared lists and their texts, and samples of the working copy's chosen entry.
#include <gtest/gtest.h>

#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Random.h"

namespace {

using namespace DISTRTABLE;

class DistrTableLists : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
    static void StartTest(int testNo) {
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = testNo;
    }
};

TEST_F(DistrTableLists, ItemNameTakesTheListOfTheAnalysis) {
    struct Case {
        bool groupSeq, multComp;
        int testNo, index;
        const char* name;
    };
    const Case cases[] = {
        {false, false, 41, 1, "Normal Distribution"},
        {false, false, 41, 9, "Extreme Value Distribution"},
        {false, false, 41, 15, "Chi-square Distribution"},
        {false, false, 41, 16, ""},
        {false, false, 41, -1, ""},
        {true, false, 124, 1, "O'Brien and Fleming"},
        {true, false, 124, 6, "Gamma family (Hwang-Shih-DeCani)"},
        {true, false, 124, 10, ""},
        {true, true, 136, 0, "Pocock"},  // the boundary list even in a multiple comparison
        {false, true, 135, 0, "Dunnett"},
        {false, true, 135, 3, "Scheffe"},
        {false, true, 136, 0, "Tukey"},
        {false, true, 137, 0, "Constrained MCB"},
        {false, true, 137, 5, "Constrained MCB"},
        {false, true, 137, 7, ""},
        {false, true, 138, 0, "Weighted  Bonferroni"},
        {false, true, 138, 3, "Dunnett"},
        {false, true, 139, 3, "Tukey"},
        {false, true, 140, 3, "Studentized Maximum Modulus"},
        {false, true, 141, 3, "Scheffe"},
        {false, true, 145, 6, "Hochberg"},
        {false, true, 136, 7, ""},
        {false, true, 377, 0, ""},  // Friedman's test
        {false, true, 377, 3, "Scheffe"},
        {false, true, 377, 4, "Sequence"},
    };
    for (const Case& c : cases) {
        ResetDimGlob();
        StartTest(c.testNo);
        DIMGLOB.IsGroupSeq = c.groupSeq;
        DIMGLOB.IsMultComp = c.multComp;
        EXPECT_EQ(ItemName(c.index), c.name) << c.testNo << " " << c.index;
    }
}

TEST_F(DistrTableLists, DescriptionShowsTheValuesOfTheEntrysFields) {
    struct Case {
        int testNo, kind;
        bool groupSeq, multComp;
        double p1, p2;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {41, 1, false, false, 0.5, 2, 1, "Normal Distribution (.5;  2)"},
        {41, 1, false, false, 0, 1, 1, "Normal Distribution (0;  1)"},
        {41, 1, false, false, 1, -2.5, 6, "Logistic Distribution (1; -2.5)"},
        {41, 1, false, false, 0.1f, 0.3f, 9, "Extreme Value Distribution (.1;  .3)"},
        {41, 1, false, false, 3, 1, 15, "Chi-square Distribution (3)"},
        {41, 1, false, false, 1.5, 2, 8, "Lognormal Distribution (1.5;  2)"},
        {52, 2, false, false, -0.25, 1, 3, "Laplace Distribution (-.25;  1)"},
        {106, 4, false, false, 20, 0.3, 11, "Binomial Distribution (20;  .3)"},
        {106, 4, false, false, 4, 1, 13, "Poisson Distribution (4)"},
        {106, 3, false, false, 2, 1, 5, "Weibull Distribution (2)"},
        {106, 3, false, false, 2, 1, 10, "Gamma Distribution"},   // no field in that list
        {42, 1, false, false, 0.5, 2, 1, "Normal Distribution"},  // a test without values
        {124, 5, true, false, -4, 1, 6, "Gamma family (-4) (Hwang-Shih-DeCani)"},
        {124, 0, true, false, -4, 1, 6, "Gamma family (-4) (Hwang-Shih-DeCani)"},
        {124, 5, true, false, 0.3, 1, 9, "Power family (.3) "},
        {124, 5, true, false, 0.25, 1, 2, "Wang and Tsiati (.25)"},
        {124, 5, true, false, 2, 1, 7, "Rho family (2) (Kim-DeMets)"},
        {124, 5, true, false, 0.5, 1, 0, "Pocock"},
        {139, 1, false, true, 1, 1, 3, "Tukey"},
    };
    for (const Case& c : cases) {
        ResetDimGlob();
        StartTest(c.testNo);
        DIMGLOB.DistrChoiceKind = c.kind;
        DIMGLOB.IsGroupSeq = c.groupSeq;
        DIMGLOB.IsMultComp = c.multComp;
        EXPECT_EQ(DistrDescription(c.p1, c.p2, c.index), c.text) << c.testNo << " " << c.index;
    }
}

// The normal-scores and scale tests show location and scale from their rows; describing never
// overwrites the choice itself.
TEST_F(DistrTableLists, RankTestsWithRowParametersAlwaysShowTwoValuesAndKeepTheChoice) {
    StartTest(43);
    DIMGLOB.ParValue[2] = 0.5;
    DIMGLOB.ParValue[3] = 3;
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.7f;
    DIMGLOB.ShiftPar2 = 1.2f;
    EXPECT_EQ(DistrDescription(1, 2, 1), "Normal Distribution (1;  2)");
    double p1 = 0, p2 = 0;
    ShownShiftPars(p1, p2);
    EXPECT_EQ(p1, 0.5);
    EXPECT_EQ(p2, 3);
    EXPECT_FLOAT_EQ(DIMGLOB.ShiftPar1, 0.7f);
    EXPECT_FLOAT_EQ(DIMGLOB.ShiftPar2, 1.2f);
    StartTest(47);
    ShownShiftPars(p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0.5);
}

TEST_F(DistrTableLists, HypothesisTextsMakeNullAndAlternativeEntries) {
    StartTest(41);
    DIMGLOB.DistrChoiceKind = 1;
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.5;
    DIMGLOB.ShiftPar2 = 2;
    RecordDistrChoice(1);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H1: Normal Distribution (.5;  2)");
    HypothesisText();
    ASSERT_EQ(DIMGLOB.DistrGraphCount, 2);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  2)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (.5;  2)");
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[1], 0);
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[2], 0.5);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], DIMGLOB.DistrGraphPar2[2]);
    EXPECT_EQ(DIMGLOB.CurveLabel[1], "H0: ");
    EXPECT_EQ(DIMGLOB.CurveLabel[2], "H1: ");

    // A scale model: H0 of scale 1 unless the scales come from a data table.
    RecordDistrChoice(1);
    HypothesisTextScale();
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], 1);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], 2);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  1)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (0;  2)");
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[1], 0.5);  // both keep the chosen location
    RecordDistrChoice(1);
    DIMGLOB.NoOfTableParRows = 2;
    DIMGLOB.ParValue[2] = 1.5;
    DIMGLOB.ParValue[3] = 4;
    HypothesisTextScale();
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  1.5)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (0;  4)");
}

TEST_F(DistrTableLists, SamplesComeFromTheChosenFamily) {
    struct Case {
        int distr;
        double u, expected;
        const char* source;
    };
    const Case cases[] = {
        {0, 0.8, 0.3, "centred uniform u - 0.5"},
        {2, 0.5, std::log(2.0), "exponential -ln(1 - u)"},
        {4, 0.75, std::tan(0.25 * M_PI), "Cauchy tan((u - .5) pi)"},
        {6, 0.25, -std::log(3.0), "logistic -ln(1/u - 1)"},
        {9, 0.5, -std::log(-std::log(0.5)), "extreme value -ln(-ln u)"},
        {7, 0.5, 0, "piecewise: left at 0"},
        {13, 0.5, 0, "discrete: left at 0"},
    };
    for (const Case& c : cases) {
        platform::ScriptedUniformSource source({static_cast<float>(c.u)});
        platform::ScopedUniformSource scope(source);
        DIMGLOB.ShiftDistr = c.distr;
        GenerateSample(3);
        ASSERT_EQ(DIMGLOB.RandBuf.size(), 4u);
        EXPECT_EQ(DIMGLOB.RandBuf[0], 0);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(DIMGLOB.RandBuf[i], c.expected, 2e-6) << c.source;
    }
    // A lognormal shape of exactly 0 is raised to 1e-5 before the generator divides by it.
    DIMGLOB.ShiftDistr = 8;
    DIMGLOB.ShiftPar1 = 0;
    GenerateSample(2);
    EXPECT_FLOAT_EQ(DIMGLOB.ShiftPar1, 1e-5f);
    EXPECT_TRUE(std::isfinite(DIMGLOB.RandBuf[1]));
}

}  // namespace
