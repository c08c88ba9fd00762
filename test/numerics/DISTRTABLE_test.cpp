// The shared lists and their texts, and the dispatch by distribution index.
#include "numerics/DISTRTABLE.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/cauchy.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Random.h"

namespace {

using namespace DISTRTABLE;

// The functions under test take part of their input from the global DIMGLOB, so each test starts
// from a reset. A setting left by an earlier test could otherwise select another list or change a
// text.
class DistrTable : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
    static void StartTest(int testNo) {
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = testNo;
    }
};

TEST_F(DistrTable, ItemNameTakesTheListOfTheAnalysis) {
    struct Case {
        bool groupSeq, multComp;
        int testNo, index;
        const char* name;
    };
    // IsGroupSeq decides first: with both flags set, index 0 gives Pocock, although test 136 as a
    // plain multiple comparison gives Tukey. With only IsMultComp set, the test number selects the
    // list, so index 3 is Scheffe for 135 but Dunnett for 138. An index below 0 or past the end
    // gives an empty string.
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

TEST_F(DistrTable, DescriptionShowsTheValuesOfTheEntrysFields) {
    struct Case {
        int testNo, kind;
        bool groupSeq, multComp;
        double p1, p2;
        int index;
        const char* text;
    };
    // Numbers drop the zero before the decimal point, and a second value that is not negative
    // keeps a blank where the minus sign would stand: 2 has two spaces before it, -2.5 only one.
    // As doubles, 0.1f and 0.3f are slightly off .1 and .3, yet the text must read .1 and .3. In
    // the boundary list the value goes in before the bracketed part of the name.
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
TEST_F(DistrTable, RankTestsWithRowParametersAlwaysShowTwoValuesAndKeepTheChoice) {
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
    // There is no reset here, so ParValue[2] is still 0.5. Test 47 shows it as the scale with
    // location 0, while test 43 shows it as the location and takes the scale from ParValue[3].
    StartTest(47);
    ShownShiftPars(p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0.5);
}

TEST_F(DistrTable, HypothesisTextsMakeNullAndAlternativeEntries) {
    StartTest(41);
    DIMGLOB.DistrChoiceKind = 1;
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.5;
    DIMGLOB.ShiftPar2 = 2;
    // This must run before each hypothesis call: it writes the choice as entry 1 with the H1
    // label, and the call then makes two entries of it. The choice moves to entry 2 and entry 1
    // becomes H0 with location 0 and the same scale, so a choice of (.5; 2) is set against (0; 2).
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
    // Here the scales differ instead: H0 gets 1 and H1 the chosen 2. Both texts print location 0
    // although the stored location is still .5, so a headline does not tell the stored value.
    HypothesisTextScale();
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], 1);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], 2);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  1)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (0;  2)");
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[1], 0.5);  // both keep the chosen location
    RecordDistrChoice(1);
    // With two table rows the scales of H0 and H1 come from ParValue[2] and ParValue[3], so 1.5
    // and 4 replace the default 1 and the chosen 2.
    DIMGLOB.NoOfTableParRows = 2;
    DIMGLOB.ParValue[2] = 1.5;
    DIMGLOB.ParValue[3] = 4;
    HypothesisTextScale();
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  1.5)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Normal Distribution (0;  4)");
}

// ---- Dispatch -----------------------------------------------------------------------------------

TEST_F(DistrTable, DistributionFunctionsByIndex) {
    namespace bm = boost::math;
    const double z15 = (1.5 - 1) / 2;
    struct Case {
        int index;
        double x, p1, p2, expected, tol;
        const char* source;
    };
    // The meaning of p1 and p2 depends on the index. Index 0 takes a centre and a full width, so 0
    // and 2 give (0.5 + 1) / 2 = 0.75; the exponential takes location and scale, so z = (3 - 1) /
    // 2 = 1; Weibull and gamma take the shape first and the scale second.
    const Case cases[] = {
        {1, 0, 0, 1, 0.5, 1e-7, "exact"},
        {1, 1.5, 1, 2, bm::cdf(bm::normal(), z15), 2e-7, "Boost normal"},
        {0, 0.5, 0, 2, 0.75, 1e-12, "uniform on (-1, 1)"},
        {2, 3, 1, 2, 1 - std::exp(-1.0), 1e-7, "1 - e^-1"},
        {3, -1, 0, 0.5, bm::cdf(bm::laplace(0, 0.5), -1.0), 1e-7, "Boost Laplace"},
        {4, 2, 1, 3, bm::cdf(bm::cauchy(1, 3), 2.0), 1e-7, "Boost Cauchy"},
        {5, 2, 2, 3, 1 - std::exp(-std::pow(2.0 / 3, 2)), 2e-5, "Weibull shape 2 scale 3"},
        {6, 0.4, -1, 0.7, bm::cdf(bm::logistic(-1, 0.7), 0.4), 1e-7, "Boost logistic"},
        {8, 2, 0.5, 0.8, bm::cdf(bm::normal(), (std::log(2.0) - 0.5) / 0.8), 1e-5,
         "Phi((ln x - m) / s)"},
        {9, 1, 0.2, 1.5, bm::cdf(bm::extreme_value(0.2, 1.5), 1.0), 1e-7, "Boost Gumbel"},
        {10, 3, 2.5, 2, bm::gamma_p(2.5, 1.5), 1e-6, "Boost gamma_p(shape, x / scale)"},
        {15, 3, 4, 0, bm::cdf(bm::chi_squared(4), 3.0), 2e-3, "Boost chi-square (approximate)"},
        {11, 3, 10, 0.5, 0, 0, "discrete: none"},
        {14, 3, 10, 0.5, 0, 0, "discrete: none"},
        {16, 3, 0, 1, 0, 0, "outside the list"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistrCdf(c.x, c.p1, c.p2, c.index), c.expected, c.tol)
            << c.index << " " << c.source;
}

TEST_F(DistrTable, DensitiesByIndexLeaveOutSmallValuesAndPoles) {
    namespace bm = boost::math;
    struct Case {
        int index;
        double x, p1, p2, expected;
        const char* source;
    };
    // 99999 marks a point whose density is left out. The normal density at 12 is about 2e-32, far
    // under the limit of 1e-5. The exponential is left out at z = 0 but present at x = 1.001,
    // where z = 0.001 / 2 = 0.0005.
    const Case cases[] = {
        {1, 1, 1, 2, bm::pdf(bm::normal(1, 2), 1.0), "Boost normal"},
        {2, 1, 1, 2, 99999, "exponential at its location"},
        {2, 1.001, 1, 2, std::exp(-0.0005) / 2, "just above it: e^-z / scale"},
        {1, 12, 0, 1, 99999, "far tail below 1e-5"},
        {6, 0.5, 0, 2, bm::pdf(bm::logistic(0, 2), 0.5), "Boost logistic"},
        {15, 3, 4, 0, bm::pdf(bm::chi_squared(4), 3.0), "Boost chi-square"},
        {15, 120, 4, 0, 99999, "chi-square beyond 100"},
        {12, 1, 5, 0.5, 99999, "discrete"},
        {16, 1, 0, 1, 99999, "outside the list"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistrPdf(c.x, c.p1, c.p2, c.index), c.expected,
                    1e-5 * std::fabs(c.expected) + 1e-7)
            << c.index << " " << c.source;
}

// The piecewise-exponential index reads interval starts and hazards from the open grid, group 2
// by the value form of the first option group ("," read as the decimal point).
TEST_F(DistrTable, PiecewiseIndexReadsTheGrid) {
    // Row 1 holds the interval starts, row 2 the hazards of group 1 and row 3 those of group 2. Up
    // to x = 3, 2 units fall in the first interval and 1 in the second, so group 1 accumulates .5
    // * 2 + 1 * 1 = 2 and the result is 1 - e^-2.
    DIMGLOB.GridCells.Redim(3, 2);
    DIMGLOB.GridCells(1, 1) = "0";
    DIMGLOB.GridCells(1, 2) = "2";
    DIMGLOB.GridCells(2, 1) = "0,5";
    DIMGLOB.GridCells(2, 2) = "1";
    DIMGLOB.GridCells(3, 1) = "0.25";
    DIMGLOB.GridCells(3, 2) = "2";
    // Makes 7 the id of the first option group, so OptGroupValue[7] holds the value form. The 7
    // passed to DistrCdf below is the distribution index, a separate number.
    DIMGLOB.OptGroupId[0] = 7;
    struct Case {
        int form;
        double group, expected;
        const char* source;
    };
    // The group argument equals the grid row of the hazards, 2 or 3; 1 is the row of starts and
    // gives 0. As differences, row 3 is added to row 2 (.5 + .25 = .75, 1 + 2 = 3); as ratios it
    // multiplies row 2 (.5 * .25 = .125, 1 * 2 = 2).
    const Case cases[] = {
        {0, 2, 1 - std::exp(-(0.5 * 2 + 1 * 1)), "group 1: hazards .5, 1"},
        {0, 3, 1 - std::exp(-(0.25 * 2 + 2 * 1)), "group 2 as values"},
        {1, 3, 1 - std::exp(-(0.75 * 2 + 3 * 1)), "group 2 as differences"},
        {2, 3, 1 - std::exp(-(0.125 * 2 + 2 * 1)), "group 2 as ratios"},
        {0, 1, 0, "no group: no hazard"},
    };
    for (const Case& c : cases) {
        DIMGLOB.OptGroupValue[7] = c.form;
        EXPECT_NEAR(DistrCdf(3, c.group, 0, 7), c.expected, 1e-6) << c.source;
    }
}

TEST_F(DistrTable, SamplesComeFromTheChosenFamily) {
    struct Case {
        int distr;
        double u, expected;
        const char* source;
    };
    // For the continuous families with a closed form here, the expected value is the inverse
    // distribution function at u, without location or scale: the logistic at 0.25 gives -ln(4 - 1)
    // = -ln 3.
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
        // One scripted number has to serve all three draws, since the three results are expected
        // to be equal. The scope is declared after the source and so ends before it.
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
    // The scripted source ended with the loop, so the draws are not known here and only finiteness
    // is checked.
    GenerateSample(2);
    EXPECT_FLOAT_EQ(DIMGLOB.ShiftPar1, 1e-5f);
    EXPECT_TRUE(std::isfinite(DIMGLOB.RandBuf[1]));
}

TEST_F(DistrTable, IntervalFailureProbabilities) {
    namespace bm = boost::math;
    const double chosenShape = DIMGLOB.ShiftPar1;
    // Here a = 10 is the scale and b = 1.5 the shape, the reverse of the order DistrCdf takes for
    // the Weibull.
    auto weibullS = [](double x) { return std::exp(-std::pow(x / 10, 1.5)); };
    // a = 5 is the median exp(m), and b = 2 is 1/s, so it multiplies where s would divide.
    auto lognormalF = [](double x) {
        return bm::cdf(bm::normal(), (std::log(x) - std::log(5.0)) * 2);
    };
    struct Case {
        int distr, k;
        double len, a, b, expected, tol;
        const char* source;
    };
    // Interval k runs from (k - 1) * len to k * len: k = 3 and len = 2 give 4 to 6, and 1 - S(6) /
    // S(4) is about .19. The lognormal at k = 40 starts at 3900, where F has reached 1 in double
    // precision; the conditional formula would be 0 / 0, so 0 is expected. The gamma at k = 101
    // starts at 100 scale units, past the limit of 99.
    const Case cases[] = {
        {5, 3, 2, 10, 1.5, 1 - weibullS(6) / weibullS(4), 3e-5,
         "Weibull, conditional on surviving to 4"},
        {5, 1, 2, 10, 1.5, 1 - weibullS(2), 3e-5, "Weibull, first interval"},
        {8, 2, 3, 5, 2, (lognormalF(6) - lognormalF(3)) / (1 - lognormalF(3)), 2e-5,
         "lognormal a = exp(m), b = 1/s"},
        {8, 40, 100, 5, 2, 0, 1e-12, "lognormal after the distribution function reached 1"},
        {10, 2, 3, 2, 5, bm::gamma_p(5, 3.0) - bm::gamma_p(5, 1.5), 1e-6,
         "gamma shape 5: unconditional, Boost gamma_p"},
        {10, 1, 4, 1, 0.7, bm::gamma_p(0.7, 4.0) - bm::gamma_p(0.7, 1e-5), 1e-6, "gamma from 1e-5"},
        {10, 101, 1, 1, 2, 0, 0, "gamma beyond 99 scale units"},
        {1, 2, 3, 2, 5, 0, 0, "normal: none"},
    };
    for (const Case& c : cases) {
        DIMGLOB.ShiftDistr = c.distr;
        EXPECT_NEAR(IntervalFailureProb(c.k, c.len, c.a, c.b), c.expected, c.tol) << c.source;
    }
    EXPECT_EQ(DIMGLOB.ShiftPar1, chosenShape);  // the gamma shape is not stored in the choice
}

}  // namespace
