/*
 * Drives the known-SD normal and lognormal problems of TESTNOR through the global state DIMGLOB
 * and compares row lists, solved values, input messages, search intervals, p-values and graph
 * parameters with expected results. A typical test chooses form options, builds the problem with
 * Setup and SetParList, types values by row position, and then solves a row or calls one TESTNOR
 * function directly. Options have to be in place before the build, because they decide which rows
 * exist. Reference powers and p-values come from Boost.Math, so they do not depend on the
 * library's own normal functions. Some cases build through TESTSTUD instead, whose layouts share
 * the row and bound logic.
 */
#include <boost/math/distributions/normal.hpp>

#include "MeansFixture.h"
#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"
#include "tests/means/TESTNOR_Simulation.h"

namespace {

// Standard normal distribution function, the independent reference for powers and p-values.
double Phi(double z) {
    return boost::math::cdf(boost::math::normal(), z);
}
// Inverse of Phi: Z(0.975) is about 1.96 and Z(0.95) about 1.645, the two-sided and one-sided
// critical values at alpha 0.05.
double Z(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

class NormalFamily : public MeansTest {
  protected:
    // A Distribution Parameters problem (Normal: DistrParNo 0, Lognormal: 1) whose test reaches
    // the normal family: Setup and SetParList of the family itself. Its own module forwards its
    // roles here; for the calculation the stand-ins route them the same way.
    static void StartProblem(int distrParNo, int variant, int samples, int tails) {
        // Problem, variant, samples and tails are stored before Setup and SetParList, which take
        // no arguments and build the layout from these globals. Form options and the left-tail
        // flag are the caller's business and must be set before this call.
        DIMGLOB.IsTestAnalysis = false;
        DIMGLOB.DistrParNo = distrParNo;
        DIMGLOB.ParVariant = variant;
        DIMGLOB.ProcedureKind = 0;
        DIMGLOB.NoOfSamples = samples;
        DIMGLOB.NoOfTails = tails;
        DIMGLOB.NoOfOptGroups = DIMGLOB.NoOfChecks = 0;
        TESTNOR::Setup();
        TESTNOR::SetParList();
        // Two index spaces meet here: ParValue is indexed by the row's position, ParValueText by
        // the parameter id that ParId gives for that position. LastParPos is itself a valid
        // position, hence the inclusive loop.
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            DIMGLOB.ParValue[r] = platform::Val(DIMGLOB.ParValueText[DIMGLOB.ParId[r]]);
        // The routes are registered under the module name of the chosen problem, so that solving
        // reaches the Evaluate and SetBounds of the normal family. A failed ASSERT leaves
        // StartProblem but not the calling test, and it compiles here only because the function
        // returns void.
        const std::string module = distrParNo == 0 ? "PARNORM" : "PARLNORM";
        ASSERT_TRUE(SELLIST::RegisterProcedure(module + ".Evaluate", &TESTNOR::Evaluate));
        ASSERT_TRUE(SELLIST::RegisterProcedure(module + ".SetBounds", &TESTNOR::SetBounds));
    }
};

// The rows listed for every class, number of samples, tails and value form.
TEST_F(NormalFamily, RowLists) {
    // One layout: the problem and options that go in, and the option groups and parameter ids that
    // must come out. The order of rows matters, since a parameter's index in this list is the
    // position by which other tests type and solve it.
    struct Case {
        const char* what;
        int testNo;  // -1: the Normal problem with known SD, -2: the Lognormal problem
        int samples, tails;
        std::vector<std::pair<int, int>> groupValues;  // (group id, option) chosen
        std::vector<int> groups, rows;
    };
    // With 3 tails (equivalence) the two limit rows 6 and 7 replace the single H0 row, so every
    // later row moves down by one: row 62 is at position 3 in the unpaired default and at position
    // 4 under equivalence. Equivalence can also drop a group and its choice: paired with option 2
    // on group 21 still expects no group and the default row 158.
    const Case cases[] = {
        {"unpaired, default forms", 0, 2, 2, {}, {1, 2}, {0, 1, 61, 62, 2, 4, 5}},
        {"unpaired, means as values, sizes as values",
         0,
         2,
         1,
         {{1, 0}, {2, 0}},
         {1, 2},
         {0, 1, 61, 86, 87, 2, 4, 37}},
        {"unpaired, ratio of means, size difference",
         0,
         2,
         2,
         {{1, 2}, {2, 1}},
         {1, 2},
         {0, 1, 61, 86, 88, 2, 4, 38}},
        {"unpaired, equivalence", 0, 2, 3, {}, {1, 2}, {0, 1, 6, 7, 62, 2, 4, 5}},
        {"paired", 1, 1, 2, {}, {21}, {0, 1, 157, 158, 3, 85}},
        {"paired, difference", 1, 1, 1, {{21, 1}}, {21}, {0, 1, 157, 159, 3, 85}},
        {"paired, equivalence", 1, 1, 3, {{21, 2}}, {}, {0, 1, 6, 7, 158, 3, 85}},
        {"ratio of medians", 75, 2, 2, {}, {10, 2}, {0, 1, 93, 96, 27, 4, 5}},
        {"medians as values", 75, 2, 2, {{10, 0}}, {10, 2}, {0, 1, 93, 94, 95, 27, 4, 5}},
        {"medians, equivalence", 75, 2, 3, {}, {10, 2}, {0, 1, 97, 98, 96, 27, 4, 5}},
        {"known SDs, two samples", -1, 2, 2, {}, {1, 29, 2}, {0, 1, 61, 62, 216, 219, 4, 5}},
        {"known SDs, SD 2 as a difference",
         -1,
         2,
         3,
         {{29, 1}},
         {1, 29, 2},
         {0, 1, 6, 7, 62, 216, 218, 4, 5}},
        {"known SD, one sample", -1, 1, 2, {}, {0}, {0, 1, 57, 58, 2, 85}},
        {"known SD, one sample, ratio", -1, 1, 2, {{0, 2}}, {0}, {0, 1, 57, 60, 2, 85}},
        {"known SD, one sample, equivalence", -1, 1, 3, {{0, 1}}, {}, {0, 1, 6, 7, 58, 2, 85}},
        {"lognormal, one sample", -2, 1, 2, {{9, 2}}, {9}, {0, 1, 89, 92, 27, 85}},
        {"lognormal, one sample, equivalence", -2, 1, 3, {}, {}, {0, 1, 97, 98, 90, 27, 85}},
        {"lognormal, known shapes", -2, 2, 2, {{31, 0}}, {10, 31, 2}, {0, 1, 93, 96, 50, 54, 4, 5}},
    };
    for (const Case& c : cases) {
        // Needed for every case, since options persist in the globals: the unpaired equivalence
        // case expects the default size row 5 right after a case that chose the size difference,
        // row 38.
        Restart();
        for (const auto& [id, option] : c.groupValues) DIMGLOB.OptGroupValue[id] = option;
        // Non-negative numbers go through TESTSTUD as a test analysis. The negative markers go
        // straight to TESTNOR, -1 as distribution problem 0 and -2 as problem 1.
        if (c.testNo >= 0) {
            DIMGLOB.IsTestAnalysis = true;
            DIMGLOB.TestNo = c.testNo;
            DIMGLOB.NoOfSamples = c.samples;
            DIMGLOB.NoOfTails = c.tails;
            TESTSTUD::Setup();
        } else {
            DIMGLOB.IsTestAnalysis = false;
            DIMGLOB.DistrParNo = c.testNo == -1 ? 0 : 1;
            DIMGLOB.ParVariant = 0;
            DIMGLOB.NoOfSamples = c.samples;
            DIMGLOB.NoOfTails = c.tails;
            TESTNOR::Setup();
        }
        EXPECT_EQ(GroupIds(), c.groups) << c.what;
        if (c.testNo >= 0) {
            TESTSTUD::SetParList();
        } else {
            TESTNOR::SetParList();
        }
        EXPECT_EQ(RowIds(), c.rows) << c.what;
    }
}

TEST_F(NormalFamily, OneSampleZTestSampleSize) {
    // Two-sided, alpha 0.05, H0 0, H1 0.5, sigma 1, power 0.8.
    StartProblem(0, 0, 1, 2);
    // Pins the positions used below: typing and solving go by position, so 5 means the sample size
    // row with id 85, not parameter 5.
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 57, 58, 2, 85}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.5}, {4, 1}});
    // The solution is a real number, not rounded up to a whole sample: 32 would miss the reference
    // 31.3955 by far more than the tolerance.
    const double n = Solve(5);
    // The power at n also counts the far tail (about 1e-5): the closed form of the near tail
    // alone, ((z(0.975) + z(0.8)) / 0.5)^2 = 31.3955, is the reference within 0.01.
    const double closed = std::pow((Z(0.975) + Z(0.8)) / 0.5, 2);
    // Checks the reference itself against a hand value before the solver is measured against it.
    EXPECT_NEAR(closed, 31.40, 0.005);
    EXPECT_NEAR(n, closed, 0.02);
}

// The z power of each layout against its closed form with exact normal functions.
TEST_F(NormalFamily, ZPowerClosedForms) {
    // The rows are pairs of position and value. Position 1, the power, is left out of them because
    // it is the row being solved.
    struct Case {
        const char* what;
        int distrParNo, samples, tails;
        bool leftTail;
        std::vector<std::pair<int, double>> rows;
        double power;  // closed form, Boost.Math normal
    };
    const double z95 = Z(0.95), z975 = Z(0.975);
    // First case traced: the standard error is 2 / sqrt(50) = 0.283, the effect 0.4 is 1.414 of
    // these, less 1.645 gives -0.231, a power of about 0.409. The left-tail case mirrors the
    // effect and has the same power. Equivalence combines two one-sided tests: H1 0.2 lies 1.2
    // from the left limit and 1.3 from the right one, and the power is the sum of both less 1. In
    // the last case size ratio 1 gives 20 and 20, so 1/20 + 1/20 = 0.1.
    const Case cases[] = {
        {"one sample, one-sided",
         0,
         1,
         1,
         false,
         {{2, 1}, {3, 1.4}, {4, 2}, {5, 50}},
         Phi(0.4 / (2 / std::sqrt(50.0)) - z95)},
        {"one sample, left tail",
         0,
         1,
         1,
         true,
         {{2, 1}, {3, 0.6}, {4, 2}, {5, 50}},
         Phi(0.4 / (2 / std::sqrt(50.0)) - z95)},
        {"one sample, equivalence",
         0,
         1,
         3,
         false,
         {{2, -1}, {3, 1.5}, {4, 0.2}, {5, 2}, {6, 40}},
         Phi(1.2 / (2 / std::sqrt(40.0)) - z95) + Phi(1.3 / (2 / std::sqrt(40.0)) - z95) - 1},
        {"two samples, known SDs 1 and 1.5 x 1",
         0,
         2,
         2,
         false,
         {{2, 0}, {3, 0.5}, {4, 1}, {5, 1.5}, {6, 30}, {7, 2}},
         [&] {
             // SD 2 and size 2 are entered as ratios: 1.5 x 1 has variance 2.25 and 2 x 30 gives
             // 60 values, so s is about 0.266. The second term is the far tail of the two-sided
             // test.
             const double s = std::sqrt(1 / 30.0 + 2.25 / 60.0);
             return Phi(0.5 / s - z975) + Phi(-0.5 / s - z975);
         }()},
        {"lognormal one sample, H1 median as a ratio 1.5",
         1,
         1,
         2,
         false,
         {{2, 2}, {3, 1.5}, {4, 0.8}, {5, 25}},
         [&] {
             // On the log scale a ratio of medians is a difference, so the H0 median 2 drops out:
             // log(1.5) = 0.405 over 0.8 / sqrt(25) = 0.16 gives d of about 2.53.
             const double d = std::log(1.5) / (0.8 / 5);
             return Phi(d - z975) + Phi(-d - z975);
         }()},
        {"lognormal two samples, ratio of medians 1.3 over H0 1.1",
         1,
         2,
         1,
         false,
         {{2, 1.1}, {3, 1.3}, {4, 0.5}, {5, 0.5}, {6, 20}, {7, 1}},
         Phi((std::log(1.3) - std::log(1.1)) / (0.5 * std::sqrt(0.1)) - z95)},
    };
    for (const Case& c : cases) {
        Restart();
        // These options fix how the typed numbers are read: H1 mean as a value, H1 median as a
        // ratio, SD 2 as a ratio, and the second lognormal shape as a value. They go between
        // Restart and StartProblem, after the reset and before the rows are built.
        DIMGLOB.OptGroupValue[0] = 0;
        DIMGLOB.OptGroupValue[9] = 2;
        DIMGLOB.OptGroupValue[29] = 2;
        DIMGLOB.OptGroupValue[31] = 0;
        DIMGLOB.RejectLeftTail = c.leftTail;
        StartProblem(c.distrParNo, 0, c.samples, c.tails);
        for (const auto& [row, value] : c.rows) Type(row, value);
        Type(0, 0.05);
        const double power = Solve(1);
        // The normal quantile of the library is a rational approximation (error below 4.5e-4).
        EXPECT_NEAR(power, c.power, 2e-4) << c.what;
    }
}

TEST_F(NormalFamily, ChecksRelatingTwoRows) {
    // Here open is the position of the row to be calculated. Its content must not take part in a
    // check, since it is about to be replaced.
    struct Case {
        const char* what;
        int distrParNo, samples, tails;
        std::vector<std::pair<int, double>> rows;
        int open;
        const char* message;  // "" passes
    };
    // The limit in a message is the absolute limit carried over to the form entered: size 2 must
    // be at least 3, so with size 1 = 20 the ratio must reach 3 / 20 = 0.15, and 0.1 would give 2.
    // Likewise a median of at least 0.00001 with H0 1 leaves a difference of -0.99999. Two cases
    // repeat failing values with one of the two rows open and must pass.
    const Case cases[] = {
        {"limits in order", 0, 1, 3, {{2, -1}, {3, 1}}, 1, ""},
        {"left limit above the right one",
         0,
         1,
         3,
         {{2, 1}, {3, 0.5}},
         1,
         "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0.5."},
        {"left limit open", 0, 1, 3, {{2, 1}, {3, 0.5}}, 2, ""},
        {"SD 2 as a ratio below the SD range",
         0,
         2,
         2,
         {{4, 1}, {5, 0.000001}},
         1,
         "Std.Dev. 2 / Std.Dev. 1 Has To Be Greater Than or Equal to 0.00001."},
        {"sample size 2 as a ratio below 3",
         0,
         2,
         2,
         {{6, 20}, {7, 0.1}},
         1,
         "Sample Size 2 / Sample Size 1 Has To Be Greater Than or Equal to 0.15."},
        {"sample size 2 ratio, size 1 open", 0, 2, 2, {{6, 20}, {7, 0.1}}, 6, ""},
        {"lognormal H1 median as a difference leaving no median",
         1,
         1,
         2,
         {{2, 1}, {3, -1}},
         1,
         "H1:Median  -  H0:Median Has To Be Greater Than or Equal to -0.99999."},
    };
    for (const Case& c : cases) {
        Restart();
        DIMGLOB.OptGroupValue[9] = 1;  // lognormal one sample: H1 median minus H0 median
        StartProblem(c.distrParNo, 0, c.samples, c.tails);
        for (const auto& [row, value] : c.rows) Type(row, value);
        DIMGLOB.CalcParPos = c.open;
        const bool ok = TESTNOR::CheckInput();
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.what;
        if (!ok) {
            // Stops before back() is called on an empty list, which would be undefined behaviour.
            ASSERT_FALSE(Messages().empty()) << c.what;
            EXPECT_EQ(Messages().back(), c.message) << c.what;
        }
    }
}

// Where the root search looks for the open row.
TEST_F(NormalFamily, SearchIntervals) {
    // The expected interval is lo to hi for the row at position open. Equal ends mean that there
    // is nothing to search.
    struct Case {
        const char* what;
        int testNo;  // -1: known-SD Normal problem, -2: Lognormal problem
        int samples, tails;
        bool leftTail;
        std::vector<std::pair<int, int>> groupValues;
        std::vector<std::pair<int, double>> rows;
        int open;
        double lo, hi;
    };
    // The bound next to the root is where the effect vanishes. With mean 1 = 1 and H0 0.1 that is
    // 1.1, and the value held by the open row picks the side. For equivalence it is the middle of
    // the limits: (-0.2 + 0.6) / 2 = 0.2, or sqrt(0.8 x 1.25) = 1 for medians. Ratios carry the
    // limits of the other row: a size ratio of 0.5 doubles the lower bound of size 1, and SD 1 = 2
    // halves the upper bound of the SD ratio.
    const Case cases[] = {
        {"one sample, H1 a difference, H0 open: not sought",
         -1,
         1,
         2,
         false,
         {{0, 1}},
         {{3, 0.5}},
         2,
         99999,
         99999},
        {"one sample, H1 a value, H0 open", -1, 1, 2, false, {}, {{3, 0.5}}, 2, -99999, 0.5},
        // Two-sided, the side is the one the H0 value holds; one-sided, the left-tail option's.
        {"the same, H0 above H1", -1, 1, 2, false, {}, {{3, 0.5}, {2, 0.7}}, 2, 0.5, 99999},
        {"one-sided, left tail", -1, 1, 1, true, {}, {{3, 0.5}}, 2, 0.5, 99999},
        {"one sample, H1 open", -1, 1, 1, false, {}, {{2, 0.2}}, 3, 0.2, 99999},
        {"lognormal equivalence, H1 median open",
         -2,
         1,
         3,
         false,
         {},
         {{2, 0.8}, {3, 1.25}},
         4,
         1,
         99999},
        {"equivalence, H1 open", -1, 1, 3, false, {}, {{2, -0.2}, {3, 0.6}}, 4, 0.2, 99999},
        {"equivalence, left limit open",
         -1,
         1,
         3,
         false,
         {},
         {{2, -0.2}, {3, 0.6}},
         2,
         -99999,
         0.6},
        {"two samples, H0 difference open", 0, 2, 2, false, {}, {{3, 0.5}}, 2, -99999, 0.5},
        {"the same, left tail: the H0 value's side",
         0,
         2,
         2,
         true,
         {},
         {{3, 0.5}, {2, 0}},
         2,
         -99999,
         0.5},
        {"one-sided, left tail", 0, 2, 1, true, {}, {{3, 0.5}}, 2, 0.5, 99999},
        {"two samples, means as values, mean 2 open",
         0,
         2,
         2,
         false,
         {{1, 0}},
         {{2, 0.1}, {3, 1}, {4, 1.5}},
         4,
         1.1,
         99999},
        {"the same, mean 2 below mean 1 + H0",
         0,
         2,
         2,
         false,
         {{1, 0}},
         {{2, 0.1}, {3, 1}, {4, 0.8}},
         4,
         -99999,
         1.1},
        {"two samples, size 2 as a ratio open",
         0,
         2,
         2,
         false,
         {},
         {{5, 20}},
         6,
         3.0 / 20,  // a second group at least as large as the smallest first one, 3
         9999},
        {"two samples, size 1 open, size 2 as a ratio 2",
         0,
         2,
         2,
         false,
         {},
         {{6, 2}},
         5,
         static_cast<double>(2.00001f),
         99999},
        {"two samples, size 1 open, size 2 as a ratio 0.5",
         0,
         2,
         2,
         false,
         {},
         {{6, 0.5}},
         5,
         static_cast<double>(2.00001f) / 0.5,
         99999},
        {"medians, H0 ratio open", 75, 2, 2, false, {{10, 0}}, {{3, 2}, {4, 3}}, 2, 1e-5, 1.5},
        {"equivalence, means as values, mean 2 open",
         0,
         2,
         3,
         false,
         {{1, 0}},
         {{2, -0.2}, {3, 0.6}, {4, 1}, {5, 1.5}},
         5,
         1.2,
         99999},
        {"equivalence, H1 difference open",
         0,
         2,
         3,
         false,
         {},
         {{2, -0.2}, {3, 0.6}, {4, 0.4}},
         4,
         0.2,
         99999},
        {"the same below the middle of the limits",
         0,
         2,
         3,
         false,
         {},
         {{2, -0.2}, {3, 0.6}, {4, 0}},
         4,
         -99999,
         0.2},
        {"equivalence, right limit open", 0, 2, 3, false, {}, {{2, -0.2}}, 3, -0.2, 99999},
        {"known SDs, SD 2 as a ratio open", -1, 2, 2, false, {}, {{4, 2}}, 5, 1e-5, 99999 / 2.0},
    };
    for (const Case& c : cases) {
        Restart();
        for (const auto& [id, option] : c.groupValues) DIMGLOB.OptGroupValue[id] = option;
        DIMGLOB.RejectLeftTail = c.leftTail;
        if (c.testNo >= 0) {
            DIMGLOB.IsTestAnalysis = true;
            DIMGLOB.TestNo = c.testNo;
            DIMGLOB.NoOfSamples = c.samples;
            DIMGLOB.NoOfTails = c.tails;
            TESTSTUD::Setup();
            TESTSTUD::SetParList();
        } else {
            StartProblem(c.testNo == -1 ? 0 : 1, 0, c.samples, c.tails);
        }
        for (const auto& [row, value] : c.rows) Type(row, value);
        DIMGLOB.CalcParPos = c.open;
        // Both ends start at the row's general range, looked up by parameter id, and SetBounds
        // changes them in place. An end it leaves alone therefore shows up as the plain minimum or
        // maximum, such as 99999.
        double lo = DIMGLOB.ParMin[DIMGLOB.ParId[c.open]],
               hi = DIMGLOB.ParMax[DIMGLOB.ParId[c.open]];
        TESTNOR::SetBounds(lo, hi);
        // The tolerance is relative above 1 and absolute below. Near 2 it is 2e-9, tighter than
        // the float rounding of 2.00001f (about 1.4e-8), which is why the table widens the float
        // instead of writing a double.
        EXPECT_NEAR(lo, c.lo, 1e-9 * std::max(1.0, std::fabs(c.lo))) << c.what;
        EXPECT_NEAR(hi, c.hi, 1e-9 * std::max(1.0, std::fabs(c.hi))) << c.what;
    }
}

TEST_F(NormalFamily, ZPValue) {
    // The fields lo and hi are the equivalence limits and matter for 3 tails, where null is not
    // used in the expected value.
    struct Case {
        int tails;
        bool leftTail;
        double est, null, se, lo, hi, margin;
        double p;  // closed form, Boost.Math normal
    };
    // A margin is taken off the distance first: (1.5 - 1 - 0.1) / 0.25 = 1.6. For equivalence the
    // distances are 0.6 / 0.2 = 3 and 0.4 / 0.2 = 2, and the larger of the two p-values counts,
    // Phi(-2), about 0.023. A zero standard error and zero tails both give 0.
    const Case cases[] = {
        {1, false, 1.5, 1, 0.25, 0, 0, 0, 1 - Phi(2)},
        {1, true, 0.5, 1, 0.25, 0, 0, 0, Phi(-2)},
        {1, false, 1.5, 1, 0.25, 0, 0, 0.1, 1 - Phi(1.6)},
        {2, false, 1.5, 1, 0.25, 0, 0, 0, 2 * (1 - Phi(2))},
        {2, false, 0.5, 1, 0.25, 0, 0, 0, 2 * (1 - Phi(2))},  // symmetric
        {3, false, 0.1, 0, 0.2, -0.5, 0.5, 0, std::max(1 - Phi(3), Phi(-2))},
        {2, false, 1.5, 1, 0, 0, 0, 0, 0},  // no spread: rejects
        {0, false, 1.5, 1, 0.25, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Tails and side are not arguments of ZPValue, so they are set before the plan is taken.
        // No problem is built, because the estimate and its standard error are passed in directly.
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.RejectLeftTail = c.leftTail;
        // The library's normal distribution function is within 1e-7 per tail.
        EXPECT_NEAR(
            TESTNOR::ZPValue(POWEREQ::CurrentPlan(), c.est, c.null, c.se, c.lo, c.hi, c.margin),
            c.p, 3e-7)
            << c.tails << " tails, est " << c.est;
    }
}

TEST_F(NormalFamily, OneSampleEffectIgnoresH0WhenEnteredAsADifference) {
    // Option 1 makes row 3 the difference H1 - H0 itself, so the H0 in row 2 has no part in the
    // effect.
    DIMGLOB.OptGroupValue[0] = 1;
    StartProblem(0, 0, 1, 2);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.5}, {4, 1}, {5, 30}});
    // Evaluate returns the power reached less the power asked for in row 1, the function whose
    // root the solver seeks.
    const double residual = TESTNOR::Evaluate();
    Type(2, 7.5);
    EXPECT_DOUBLE_EQ(TESTNOR::Evaluate(), residual);
    // An H0 that does not change the residual cannot be solved for. SearchIntervals expects the
    // matching one-point interval for this layout.
    EXPECT_EQ(Solve(2), DIMGNRL::kNoSolution);
}

// H0 = 0 with H1 as a ratio: no effect whatever the ratio, the power stays at the level, and no
// sample size reaches 0.8.
TEST_F(NormalFamily, ZeroNullWithARatioHasNoEffect) {
    DIMGLOB.OptGroupValue[0] = 2;
    StartProblem(0, 0, 1, 2);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 1.5}, {4, 1}, {5, 30}});
    // H1 is 0 x 1.5 = 0, the same as H0, so the residual is the level less the target, -0.75,
    // whatever the sample size in row 5.
    EXPECT_NEAR(TESTNOR::Evaluate(), 0.05 - 0.8, 1e-3);
    EXPECT_EQ(Solve(5), DIMGNRL::kNoSolution);
}

// The two normal curves of the Normal problem's Distribution Graph come from the simulation
// inputs: H0 and H1 as the power equation sees them, centred, and an effect of more than 10
// standard deviations drawn at 10.
TEST_F(NormalFamily, DistrParamsGivesTheTwoNormalCurves) {
    // Inputs first, then the mean and SD expected for the H0 curve (1) and the H1 curve (2).
    struct Case {
        double h0, h1, sd;
        double mean1, sd1, mean2, sd2;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0.5, 1, 0, 1, 0.5, 1,  "z test H0 0, H1 0.5, SD 1"},
        {0, 3,   2, 0, 2, 3,   2,  "one SD for both curves"},
        {0, 25,  1, 0, 1, 10,  1,  "an H1 of 25 SD is drawn at 10 SD"},
    };
    // clang-format on
    for (const Case& c : cases) {
        StartProblem(0, 0, 1, 2);
        TypeRows({{0, 0.05}, {1, 0.8}, {2, c.h0}, {3, c.h1}, {4, c.sd}, {5, 30}});
        // Filled with -1 beforehand so that the comparison shows which slots are written: the
        // curves go to indices 1 and 2, and index 0 must keep its -1.
        DIMGLOB.DistrGraphPar1.assign(3, -1.0);
        DIMGLOB.DistrGraphPar2.assign(3, -1.0);
        ASSERT_TRUE(TESTNOR::DistrParams()) << c.why;
        EXPECT_EQ(DIMGLOB.DistrGraphPar1, (std::vector<double>{-1, c.mean1, c.mean2})) << c.why;
        EXPECT_EQ(DIMGLOB.DistrGraphPar2, (std::vector<double>{-1, c.sd1, c.sd2})) << c.why;
    }
}

// Stand-in simulation inputs of a test of one standard deviation: H0 value 2, H1 value 3.
void SdTestSimParams(double& h0, double& h1, double& t1, double& t2) {
    // The values differ from the typed 1 and 1.5, so the result reveals which source DistrParams
    // used.
    h0 = 2;
    h1 = 3;
    t1 = t2 = 0;
}

TEST_F(NormalFamily, DistrParamsOfEstimatesAndOfStandardDeviationTests) {
    StartProblem(0, 0, 1, 2);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.5}, {4, 1}, {5, 30}});
    // A marker that none of the expected curves contain, so a call that should write nothing can
    // be told from one that wrote.
    const std::vector<double> untouched = {7, 7, 7};
    DIMGLOB.DistrGraphPar1 = DIMGLOB.DistrGraphPar2 = untouched;
    for (int kind : {1, 2}) {  // a point estimate, an interval
        DIMGLOB.ProcedureKind = kind;
        EXPECT_FALSE(TESTNOR::DistrParams()) << kind;
        EXPECT_EQ(DIMGLOB.DistrGraphPar1, untouched) << kind;
        EXPECT_EQ(DIMGLOB.DistrGraphPar2, untouched) << kind;
    }
    // The tests of standard deviations: two curves around 0 spread by the H0 and the H1 value of
    // their simulation inputs, those of the built procedure (H0 SD row 2, H1 SD row 3) or of a
    // stand-in.
    DIMGLOB.ProcedureKind = 0;
    // Rows 2 and 3 now serve as the H0 and H1 standard deviations. The problem is not rebuilt;
    // only the variant changes in the loop.
    TypeRows({{2, 1}, {3, 1.5}});
    for (int variant : {2, 3}) {
        DIMGLOB.ParVariant = variant;
        SELLIST::ResetRoutes();
        ASSERT_TRUE(TESTNOR::DistrParams()) << variant;
        EXPECT_EQ(DIMGLOB.DistrGraphPar1, (std::vector<double>{7, 0, 0})) << variant;
        EXPECT_EQ(DIMGLOB.DistrGraphPar2, (std::vector<double>{7, 1, 1.5})) << variant;
        // Puts the marker back so that the second call has to write both curves itself, rather
        // than pass on the means of 0 left by the first.
        DIMGLOB.DistrGraphPar1 = DIMGLOB.DistrGraphPar2 = untouched;
        // With this route in place the same typed rows must give SDs 2 and 3: a registered
        // procedure takes precedence over the built one.
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTS2.SimParams", &SdTestSimParams));
        ASSERT_TRUE(TESTNOR::DistrParams()) << variant;
        EXPECT_EQ(DIMGLOB.DistrGraphPar1, (std::vector<double>{7, 0, 0})) << variant;
        EXPECT_EQ(DIMGLOB.DistrGraphPar2, (std::vector<double>{7, 2, 3})) << variant;
        DIMGLOB.DistrGraphPar1 = DIMGLOB.DistrGraphPar2 = untouched;
    }
}

}  // namespace
