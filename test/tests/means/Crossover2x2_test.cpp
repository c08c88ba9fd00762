// The 2 x 2 crossover trial on the additive and the multiplicative scale and average
// bioequivalence, driven as a user drives them (menu, options panel, typed rows, a click on the
// open row's label), with the power against the noncentral t of R, the search intervals and the
// refused inputs; the bioequivalence simulation's draws and decisions called directly.
//
// Reference values: R 4.x, the power of the t test with noncentral t (pt with ncp) at the standard
// error and degrees of freedom of each crossover model:
//   pw2 <- function(d, se, df, a = 0.05) { t <- qt(1 - a/2, df)
//            1 - pt(t, df, d/se) + pt(-t, df, d/se) }
//   tost <- function(lr, L, U, se, df, a = 0.05) { t <- qt(1 - a, df)
//            pt(-t, df, (lr - U)/se) - pt(t, df, (lr - L)/se) }
// and uniroot on them for the solved rows. The standard error and degrees of freedom of
// "Seq+Treat+Per" (0.5 sqrt(0.5 (1/12 + 1/12)) = 0.144338, 22) are those of
// summary(lm(y ~ subj + per + trt)) on an AB/BA design of 12 subjects per sequence.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "ProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Random.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/XOVER2WAY.h"

namespace {

constexpr int kAdditive = 0;  // items of the "T&wo-way Crossover Design" menu
constexpr int kMultiplicative = 1;
constexpr int kBioTest = 0;  // item of "&Bioequivalence, Two-way Crossover Design"

using Crossover2x2Program = MeansProgramTest;
using Crossover2x2 = MeansTest;

TEST_F(Crossover2x2Program, AdditivePowerInEachParameterization) {
    struct Case {
        int parameterization;
        const char* size2Ratio;
        double power;  // R pw2(0.3, se, df)
    };
    // clang-format off
    const Case cases[] = {
        {2, "1",    0.510979},  // "Seq+Treat+Per":       se 0.144338, df 22
        {0, "1",    0.301322},  // "Treat+Per+Carry":     se 0.204124, df 45
        {1, "1",    0.529541},  // "Treat+Per+Trt * Per": se 0.144338, df 45
        {0, "0.55", 0.225465},  // N2 6.6: se 0.5 sqrt(1/12 + 1/6.6) = 0.242306, df 34.2
    };
    // clang-format on
    StartFromMenu("mnuTwoXO", kAdditive);
    EXPECT_EQ(DIMGLOB.TestNo, 69);
    EXPECT_FALSE(panel().optSamples[0].Enabled());
    EXPECT_EQ(panel().fraIntPar[1].Caption(), "Parameterization");
    EXPECT_EQ(panel().optIntPar1[2].Caption(), "Seq+Treat+Per");
    panel().optTails[1].UserClick();
    for (const Case& c : cases) {
        panel().optIntPar1[c.parameterization].UserClick();
        Accept();
        // Difference of means, sequence 2 as a ratio: the start-up choices.
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 212, 322, 325}));
        EXPECT_EQ(window().cmdParLabel[6].Caption(), "Sample Size Seq. &2 / Seq. 1");
        TypeRows({"0.05", "", "0", "0.3", "0.5", "12", c.size2Ratio});
        EXPECT_NEAR(Compute(1), c.power, 0.002) << c.parameterization << " " << c.size2Ratio;
    }
    EXPECT_TRUE(Prompts().empty());
}

// The alternative entered as Mean 1 and Mean 2, as Mean 1 and the ratio, one-sided in either
// tail; sizes solved.
TEST_F(Crossover2x2Program, AdditiveFormsAndSolvedSizes) {
    StartFromMenu("mnuTwoXO", kAdditive);
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();  // Mean 2
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 86, 87, 212, 322, 325}));
    TypeRows({"0.05", "0.8", "0", "1", "1.3", "0.5", "12", "1"});
    // R: uniroot(function(n) pw2(0.3, 0.5 sqrt(0.5 (2/n)), 2n - 2) - 0.8) = 22.803774
    EXPECT_NEAR(Compute(6), 22.803774, 0.03);

    panel().optIntPar0[2].UserClick();  // Mean 2 / Mean 1
    panel().optIntPar1[0].UserClick();  // with carryover
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 86, 88, 212, 322, 325}));
    TypeRows({"0.05", "0.8", "0", "1", "1.3", "0.5", "12", "1"});
    // R: uniroot(function(n) pw2(0.3, 0.5 sqrt(2/n), 4n - 3) - 0.8) = 44.092936
    EXPECT_NEAR(Compute(6), 44.092936, 0.05);

    panel().optTails[0].UserClick();
    panel().optIntPar0[1].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 212, 322, 325}));
    TypeRows({"0.05", "", "0", "0.3", "0.5", "12", "1"});
    // R: 1 - pt(qt(0.95, 22), 22, 0.3 / 0.144338) = 0.643952
    EXPECT_NEAR(Compute(1), 0.643952, 0.002);
    // Rejection in the left tail of a difference of -0.3: the same power.
    panel().chkLeftTail.UserClick();
    Accept();
    TypeRows({"0.05", "", "0", "-0.3", "0.5", "12", "1"});
    EXPECT_NEAR(Compute(1), 0.643952, 0.002);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(Crossover2x2Program, MultiplicativeMediansRatioAndEquivalence) {
    StartFromMenu("mnuTwoXO", kMultiplicative);
    EXPECT_EQ(DIMGLOB.TestNo, 70);
    EXPECT_FALSE(panel().optIntPar0[2].Visible()) << "two forms of the medians";
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();  // Median 2
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 93, 94, 95, 155, 322, 325}));
    TypeRows({"0.05", "", "1", "1.0", "1.25", "0.3", "12", "1"});
    // delta ln 1.25 = 0.223144: R pw2(log(1.25), 0.3 sqrt(0.5 (2/12)), 22) = 0.692517
    EXPECT_NEAR(Compute(1), 0.692517, 0.002);

    // Equivalence with the ratio given, the ratio open: its search starts at the geometric centre
    // of the limits, sqrt(0.80 x 1.25) = 1, and goes up.
    panel().optTails[2].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 29, 30, 96, 155, 322, 325}));
    EXPECT_EQ(window().cmdParLabel[2].Caption(), "H0: &Left Equivalence Limit");
    TypeRows({"0.05", "0.8", "0.8", "1.25", "1.05", "0.25", "20", "1"});
    DIMGLOB.CalcParPos = 4;
    double lo = DIMGLOB.ParMin[96], hi = DIMGLOB.ParMax[96];
    SELLIST::SetBounds(lo, hi);
    EXPECT_NEAR(lo, 1.0, 1e-12);
    // R: uniroot(function(r) tost(log(r), log(0.8), log(1.25), 0.25 sqrt(0.1/2 * 2), 38) - 0.8,
    //    c(1, 1.2)) = 1.085001
    EXPECT_NEAR(Compute(4), 1.085001, 0.002);
    EXPECT_TRUE(Prompts().empty());

    // The left limit above the right one: refused with the left limit's message, nothing solved.
    TypeRows({"", "", "1.3", "1.25", "1.05"});
    Compute(1);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "H0: Left Equivalence Limit Has To Be Less Than or Equal to 1.25.");
}

TEST_F(Crossover2x2Program, BioequivalencePowerAndSize) {
    StartFromMenu("mnuBioEquiv", kBioTest);
    EXPECT_EQ(DIMGLOB.TestNo, 78);
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[1].Enabled());
    EXPECT_TRUE(panel().optTails[2].Value());
    EXPECT_FALSE(panel().optIntPar1[2].Visible());
    panel().optIntPar0[0].UserClick();  // Median 2
    panel().optIntPar1[1].UserClick();  // "Coeff.of Variation"
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 97, 98, 94, 95, 156, 322, 325}));
    TypeRows({"0.05", "", "0.80", "1.25", "1.0", "0.95", "0.30", "12", "1"});
    // CV 0.30: sigma sqrt(ln 1.09) = 0.293560; SE 0.084744, df 22; distances ln 0.95 - ln 0.80 =
    // 0.171850 and ln 1.25 - ln 0.95 = 0.274437. R tost(log(0.95), log(0.8), log(1.25), 0.084744,
    // 22) = 0.557640.
    EXPECT_NEAR(Compute(1), 0.557640, 0.002);
    TypeInto(1, "0.8");
    // R: uniroot(function(n) tost(..., 0.293560 sqrt((2/n)/2), 2n - 2) - 0.8) = 19.218159
    EXPECT_NEAR(Compute(7), 19.218159, 0.03);
    EXPECT_TRUE(Prompts().empty());

    // A sequence-2 ratio that makes sequence 2 smaller than the smallest size 3: its range
    // message; nothing is computed and the typed rows stay as they are.
    TypeRows({"", "", "", "", "", "", "", "12", "0.2"});
    Compute(1);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "Sample Size Seq. 2 / Seq. 1 Has To Be Greater Than or Equal to 0.25.");
    EXPECT_EQ(Shown(1), "-");
    EXPECT_EQ(Shown(7), "12");
    EXPECT_EQ(Shown(8), "0.2");
}

// ---- The rows of the family and their search intervals, set up through the dispatchers

TEST_F(Crossover2x2, ShiftedRowsAndSearchIntervals) {
    StartTest(69, 2, 3);
    DIMGLOB.OptGroupValue[1] = 0;  // Mean 2 given
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 6, 7, 86, 87, 212, 322, 325}));
    TypeRows({{2, -0.2}, {3, 0.4}, {4, 1}, {5, 1.2}, {6, 0.3}, {7, 10}, {8, 1}});
    // Mean 2 kept at least the centre 0.1 of the limits above mean 1, and mean 1 as far below,
    // on the side of the centre the means hold; below it, the mirror.
    EXPECT_NEAR(Interval(5).first, 1.1, 1e-12);
    EXPECT_NEAR(Interval(4).second, 1.1, 1e-12);
    Type(5, 1.05);
    EXPECT_NEAR(Interval(5).second, 1.1, 1e-12);
    EXPECT_NEAR(Interval(4).first, 0.95, 1e-12);
    // The sizes keep both sequences at 2.00001 at least: ratio 0.5 needs N1 >= 4.00002; an open
    // ratio keeps sequence 2 at the smallest size sequence 1 may have.
    Type(8, 0.5);
    EXPECT_NEAR(Interval(7).first, 4.00002, 1e-6);
    EXPECT_NEAR(Interval(8).first, DIMGLOB.ParMin[DIMGLOB.ParId[7]] / DIMGLOB.ParValue[7], 1e-7);

    StartTest(70, 2, 2);
    DIMGLOB.OptGroupValue[10] = 0;  // Median 2 given
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 93, 94, 95, 155, 322, 325}));
    TypeRows({{2, 1.1}, {3, 1.0}, {4, 1.25}});
    // Ratio relations: null ratio below Median 2 / Median 1, Median 1 below Median 2 / null,
    // Median 2 above Median 1 x null; mirrored with the medians' ratio below the null (the
    // two-sided test's side is the one the rows hold, whatever the left-tail option).
    EXPECT_NEAR(Interval(2).second, 1.25, 1e-12);
    EXPECT_NEAR(Interval(3).second, 1.25 / 1.1, 1e-12);
    EXPECT_NEAR(Interval(4).first, 1.1, 1e-12);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_NEAR(Interval(4).first, 1.1, 1e-12);
    Type(4, 1.0);
    EXPECT_NEAR(Interval(2).first, 1.0, 1e-12);
    EXPECT_NEAR(Interval(4).second, 1.1, 1e-12);
    DIMGLOB.RejectLeftTail = false;

    StartTest(78, 2, 3);
    DIMGLOB.OptGroupValue[10] = 0;
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 97, 98, 94, 95, 155, 322, 325}));
    TypeRows({{2, 0.8}, {3, 1.25}, {4, 1.0}, {5, 1.1}});
    // Median 2 above Median 1 x the geometric centre 1 of the limits, where the medians are.
    EXPECT_NEAR(Interval(5).first, 1.0, 1e-12);
    EXPECT_NEAR(Interval(4).second, 1.1, 1e-12);
    Type(5, 0.95);
    EXPECT_NEAR(Interval(5).second, 1.0, 1e-12);
    EXPECT_NEAR(Interval(4).first, 0.95, 1e-12);
}

TEST_F(Crossover2x2, ModelOfEachParameterization) {
    // f and df of the three models: "Treat+Per+Carry", "Treat+Per+Trt * Per", "Seq+Treat+Per".
    EXPECT_EQ(XOVER2WAY::VarianceFactor(0), 1.0);
    EXPECT_EQ(XOVER2WAY::VarianceFactor(1), 0.5);
    EXPECT_EQ(XOVER2WAY::VarianceFactor(2), 0.5);
    EXPECT_NEAR(XOVER2WAY::ErrorDf(0, 12, 6.6), 34.2, 1e-12);
    EXPECT_NEAR(XOVER2WAY::ErrorDf(1, 12, 12), 45, 1e-12);
    EXPECT_NEAR(XOVER2WAY::ErrorDf(2, 12, 12), 22, 1e-12);
    // CV 0.30 on the log scale: sqrt(log(1.09)) = 0.2935604 (R).
    EXPECT_NEAR(TESTBIOEQ::LogSdOfCv(0.30), 0.2935604, 1e-7);
}

// ---- The bioequivalence simulation, called directly with a seeded random source

class BioequivalenceSimulation : public MeansTest {
  protected:
    // The rejection rate of `runs` simulated studies of 12 subjects a sequence, CV 0.30, limits
    // 0.80 and 1.25, generated at log ratio `effect`.
    static double RejectionRate(double effect, int runs) {
        double lower = std::log(0.8), upper = std::log(1.25), null = lower;
        double sd = TESTBIOEQ::LogSdOfCv(0.30) * std::sqrt(2.0);
        int rejected = 0;
        for (int i = 0; i < runs; ++i) {
            double s1 = 0, s2 = 0, q1 = 0, q2 = 0, p = 0;
            int n1 = 12, n2 = 12;
            TESTBIOEQ::SimDraw(n1, n2, effect, sd, sd, s1, s2, q1, q2);
            TESTBIOEQ::SimTest(n1, n2, s1, s2, q1, q2, null, lower, upper, p);
            rejected += p < 0.05;
        }
        return static_cast<double>(rejected) / runs;
    }
};

TEST_F(BioequivalenceSimulation, RejectionRatesUnderH1AndAtTheLowerLimit) {
    DIMGLOB.NoOfTails = 3;
    platform::RandomizeSeed(20291);
    // Analytic power 0.557640 (R tost above; an R simulation of 200,000 studies, set.seed(29),
    // gives 0.55681): 20,000 studies, binomial SE 0.0035.
    EXPECT_NEAR(RejectionRate(std::log(0.95), 20000), 0.557640, 0.011);
    // At the lower limit the rate is the size of the procedure there: R tost(log(0.8), ...) =
    // 0.049721; binomial SE 0.0015.
    EXPECT_NEAR(RejectionRate(std::log(0.8), 20000), 0.049721, 0.005);
}

TEST_F(BioequivalenceSimulation, ParametersFromTheRows) {
    StartTest(78, 2, 3);
    DIMGLOB.OptGroupValue[19] = 1;  // CV
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 97, 98, 96, 156, 322, 325}));
    TypeRows({{2, 0.8}, {3, 1.2}, {4, 0.9}, {5, 0.3}});
    double h0, h1, lower, upper, sd;
    TESTBIOEQ::SimParams(h0, h1, lower, upper, sd);
    EXPECT_NEAR(h0, std::log(0.8), 1e-12);
    EXPECT_NEAR(h1, std::log(0.9), 1e-12);
    EXPECT_NEAR(upper, std::log(1.2), 1e-12);
    EXPECT_NEAR(sd, 0.2935604 * std::sqrt(2.0), 1e-6);

    // Asymmetric limits: studies generated at ratio 0.90 are judged against ln 0.80 and ln 1.20
    // with estimates near ln 0.90 (mean of 2,000 estimates, SE 0.0009).
    platform::RandomizeSeed(7);
    double meanEstimate = 0;
    for (int i = 0; i < 2000; ++i) {
        double s1 = 0, s2 = 0, q1 = 0, q2 = 0;
        int n1 = 12, n2 = 12;
        TESTBIOEQ::SimDraw(n1, n2, h1, sd, sd, s1, s2, q1, q2);
        meanEstimate += (s1 / n1 - s2 / n2) / 2 / 2000;
    }
    EXPECT_NEAR(meanEstimate, std::log(0.9), 0.004);
}

TEST_F(BioequivalenceSimulation, NoSubjectOrNoErrorDegreesOfFreedomRejectsNothing) {
    DIMGLOB.NoOfTails = 3;
    double lower = std::log(0.8), upper = std::log(1.25), null = lower;
    struct Case {
        int n1, n2;
    };
    // A sequence without subjects yet; one subject each (no error degrees of freedom).
    for (const Case c : {Case{12, 0}, Case{0, 12}, Case{1, 1}}) {
        int n1 = c.n1, n2 = c.n2;
        double s1 = 0.1 * n1, s2 = -0.1 * n2, q1 = 0.01 * n1, q2 = 0.01 * n2, p = 0;
        TESTBIOEQ::SimTest(n1, n2, s1, s2, q1, q2, null, lower, upper, p);
        EXPECT_EQ(p, 1.0) << c.n1 << " " << c.n2;
    }
    // A draw of no subjects adds nothing.
    int none = 0;
    double effect = 0.1, sd = 0.4, s1 = 1, s2 = 2, q1 = 3, q2 = 4;
    TESTBIOEQ::SimDraw(none, none, effect, sd, sd, s1, s2, q1, q2);
    EXPECT_EQ(std::vector<double>({s1, s2, q1, q2}), std::vector<double>({1, 2, 3, 4}));
}

}  // namespace
