// Student's t tests simulated as a user runs them: File, New Monte Carlo Simulation, the test
// from the menu, the options accepted, the simulation panel filled and its OK, the estimates read
// from the Monte Carlo window. The estimates are checked against independent values (exact power
// from R and Boost.Math, or R simulations of 10^6 studies and more) within three standard errors
// of the run, plus the reference's own where it is simulated.

#include <gtest/gtest.h>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "model/DIMGLOB.h"

namespace {

// Three standard errors of a proportion estimated from n studies, plus those of a simulated
// reference (its standard error; 0 for an exact value).
// Exact power of the two-sided t test (Boost.Math noncentral t).
double ExactTwoSidedPowerAt(double df, double ncp, double alpha) {
    namespace bm = boost::math;
    const double t = bm::quantile(bm::students_t(df), 1 - alpha / 2);
    const bm::non_central_t shifted(df, ncp);
    return bm::cdf(bm::complement(shifted, t)) + bm::cdf(shifted, -t);
}

// Without an interim analysis: the significance level and the power of the pooled, Welch and
// paired t tests.
TEST_F(TTestSimulation, FixedSizeLevelAndPowerAgreeWithTheExactPower) {
    struct Case {
        const char* what;
        int item;
        bool welch;
        std::vector<std::pair<int, int>> buttons;
        std::vector<std::string> rows;  // H0, H1, standard deviation(s)
        std::string size1, size2;
        double power, referenceSe;  // reference power and its standard error (0: exact)
    };
    constexpr double n = 200000;
    const Case cases[] = {
        // R: power.t.test(n = 35, delta = 0.7, sd = 1, strict = TRUE) 0.8229735.
        {"pooled", kUnpaired, false, {}, {"0", "0.7", "1"}, "35", "1", 0.8229735, 0},
        // R, 10^6 simulated Welch tests (t.test's statistic and degrees of freedom from the
        // exact laws of the means and variances): 0.626936.
        {"Welch",
         kUnpaired,
         true,
         {{1, 0}, {2, 0}},
         {"0", "1", "1", "2"},
         "20",
         "30",
         0.626936,
         0.00048},
        // R: power.t.test(n = 24, delta = 0.6, sd = 1, type = "paired", strict = TRUE) 0.8036714.
        {"paired", kPaired, false, {}, {"0", "0.6", "1"}, "24", "", 0.8036714, 0},
    };
    for (const Case& c : cases) {
        Start(c.item, 0, c.welch, c.buttons);
        TypeRows(c.rows);
        TypeAnalysis(0, c.size1, c.size2, "0.05");
        Run("200000", "5");
        EXPECT_EQ(platform::Trim(window().lblSimValue.Caption()), "200000") << c.what;
        const Estimate level = Read(window().lblSignEstimate[0]);
        const Estimate power = Read(window().lblPowerEstimate[0]);
        EXPECT_NEAR(level.value, 0.05, Tolerance(0.05, n)) << c.what;
        EXPECT_NEAR(power.value, c.power, Tolerance(c.power, n, c.referenceSe)) << c.what;
        // The limits are the estimate plus and minus 1.96 standard errors.
        const double half = 1.96 * std::sqrt(power.value * (1 - power.value) / n);
        EXPECT_NEAR(power.upper - power.value, half, 1e-4) << c.what;
        EXPECT_NEAR(power.value - power.lower, half, 1e-4) << c.what;
        EXPECT_TRUE(DIMGLOB.ResultValid) << c.what;
        EXPECT_FALSE(DIMGLOB.Calculating) << c.what;
    }
    EXPECT_TRUE(Prompts().empty());
}

// One interim analysis after 20 of 40 per group: the probabilities of stopping with a rejection
// at each analysis and over all, and the average total size, under H1 and H0.
TEST_F(TTestSimulation, OneInterimAnalysisAgreesWithTheGroupSequentialReference) {
    Start(kUnpaired, 1);
    TypeRows({"0", "0.55", "1"});
    TypeAnalysis(0, "20", "1", "0.0294", "1.0");
    TypeAnalysis(1, "40", "1", "0.0294");
    Run("200000", "11");
    constexpr double n = 200000;
    frmMonte& w = window();
    EXPECT_EQ(w.lblInterimAnalysis[0].Caption(), "Interim Analysis 1");
    EXPECT_EQ(w.lblInterimAnalysis[1].Caption(), "Final Analysis");
    EXPECT_EQ(w.lblInterimAnalysis[2].Caption(), "Over-All");

    // The interim analysis alone is a t test of 20 per group at 0.0294: exact (Boost.Math; R
    // power.t.test(n = 20, delta = 0.55, sig.level = 0.0294, strict = TRUE) 0.311092). The
    // rejections at the final analysis: R, 10^7 simulated studies of normal observations, the
    // pooled t test at 20 and at 40 per group (0.315274 under H1, 0.020873 under H0); the
    // over-all probability is their sum.
    const double interim = ExactTwoSidedPowerAt(38, 0.55 / std::sqrt(2.0 / 20), 0.0294);
    EXPECT_NEAR(interim, 0.311092, 1e-6);
    constexpr double finalH1 = 0.315274, finalH0 = 0.020873;
    const double seH1 = std::sqrt(finalH1 * (1 - finalH1) / 1e7);
    const double seH0 = std::sqrt(finalH0 * (1 - finalH0) / 1e7);
    struct Row {
        const platform::Label& label;
        double reference, se;
    };
    const Row rows[] = {
        {w.lblPowerEstimate[0], interim, 0},
        {w.lblPowerEstimate[1], finalH1, seH1},
        {w.lblPowerEstimate[2], interim + finalH1, seH1},
        {w.lblSignEstimate[0], 0.0294, 0},
        {w.lblSignEstimate[1], finalH0, seH0},
        {w.lblSignEstimate[2], 0.0294 + finalH0, seH0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Read(r.label).value, r.reference, Tolerance(r.reference, n, r.se))
            << r.label.Caption();

    // Nothing is accepted early: the average total size is 80 less 40 times the probability q of
    // rejecting at the interim analysis, 40 sqrt(q (1 - q)) its standard deviation per study.
    const auto average = [](double q) { return 80 - 40 * q; };
    const auto sizeTolerance = [&](double q) { return 40 * Tolerance(q, n); };
    EXPECT_NEAR(Read(w.lblASNH1Est).value, average(interim), sizeTolerance(interim));
    EXPECT_NEAR(Read(w.lblASNH0Est).value, average(0.0294), sizeTolerance(0.0294));
    // Written as every other number of the program: "67.6", not "0067.6".
    for (const platform::Label* l : {&w.lblASNH0Est, &w.lblASNH1Est}) {
        std::istringstream in(l->Caption());
        std::string number;
        int count = 0;
        for (; in >> number; ++count)
            EXPECT_TRUE(std::regex_match(number, std::regex(R"([1-9][0-9]*\.[0-9])")))
                << l->Caption();
        EXPECT_EQ(count, 3) << l->Caption();
    }
    EXPECT_TRUE(Prompts().empty());
}

// The same seed repeats a run exactly, an empty seed does not; the number is read from the start
// of the seed's text.
TEST_F(TTestSimulation, TheSeedRepeatsARun) {
    Start(kUnpaired, 1);
    TypeRows({"0", "0.5", "1"});
    TypeAnalysis(0, "10", "1", "0.03", "0.5");
    TypeAnalysis(1, "20", "1", "0.03");
    Run("3000", "12");
    const std::vector<std::string> first = Shown();
    Run("3000", "12abc");
    EXPECT_EQ(Shown(), first);
    Run("3000", "");
    const std::vector<std::string> clock1 = Shown();
    Run("3000", "");
    EXPECT_NE(Shown(), clock1);
    EXPECT_NE(clock1, first);
}

}  // namespace
