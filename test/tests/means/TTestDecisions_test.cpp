// The simulated t tests decide their studies by critical values formed once per run instead of
// forming every study's p-value: a seeded run shows exactly what the p-values give. Each case is
// run twice from the same seed, once deciding by critical values and once by the p-values
// (POWEREQ::ByCriticalValues off), and everything the window shows and every counter of
// the run must be the same; the studies cover every sidedness, interim analyses with acceptance
// limits, the smallest sizes and levels where the critical value lies at 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ.h"
#include "engine/POWEREQ_CriticalT.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/FastPath.h"
#include "platform/Random.h"

namespace {

// What a run leaves: the window's texts and the counters behind them.
struct RunResult {
    std::vector<std::string> shown;
    std::vector<double> rejectH0, rejectH1, stopH0, acceptH1;
};

bool operator==(const RunResult& a, const RunResult& b) {
    return a.shown == b.shown && a.rejectH0 == b.rejectH0 && a.rejectH1 == b.rejectH1 &&
           a.stopH0 == b.stopH0 && a.acceptH1 == b.acceptH1;
}

class TTestDecisions : public TTestSimulation {
  protected:
    static RunResult Result() {
        const DimGlob& g = DIMGLOB;
        return {Shown(), g.SimRejectH0, g.SimRejectH1, g.SimStopH0, g.SimAcceptH1};
    }

    // The window's run of `count` studies from `seed`, by critical values and by p-values.
    void ExpectSameBothWays(const std::string& what, const std::string& count,
                            const std::string& seed) const {
        Run(count, seed);
        const RunResult byCritical = Result();
        const RunResult byP = [&] {
            const platform::PlainPath byPValues(POWEREQ::ByCriticalValues);
            Run(count, seed);
            return Result();
        }();
        EXPECT_TRUE(byCritical == byP) << what;
        EXPECT_EQ(byCritical.shown, byP.shown) << what;
        // The case ran and decided something: the counts are not all 0.
        ASSERT_GE(byP.acceptH1.size(), 2U)
            << what << ": " << (Prompts().empty() ? "" : Prompts().back());
        EXPECT_GT(byP.rejectH1.back() + byP.acceptH1[1], 0) << what;
    }
};

constexpr int kPaired = 1;
constexpr int kTwoSided = 1, kOneSided = 0, kEquivalence = 2;  // option buttons of the sides

struct Case {
    const char* what;
    int item;
    int sides;
    bool leftTail;
    int interim;
    bool welch;
    std::vector<std::string> rows;
    // Per analysis: size 1, size 2 (ratio), reject limit, accept limit ("" for none).
    std::vector<std::vector<std::string>> analyses;
};

TEST_F(TTestDecisions, EverySeededRunShowsWhatThePValuesGive) {
    const Case cases[] = {
        {"unpaired, the panel's defaults", kUnpaired, kTwoSided, false, 0, false, {}, {}},
        {"paired, the panel's defaults", kPaired, kTwoSided, false, 0, false, {}, {}},
        {"unpaired two-sided",
         kUnpaired,
         kTwoSided,
         false,
         0,
         false,
         {"0", "0.5", "1"},
         {{"20", "1", "0.05"}}},
        {"unpaired one-sided",
         kUnpaired,
         kOneSided,
         false,
         0,
         false,
         {"0", "0.5", "1"},
         {{"20", "1", "0.05"}}},
        {"unpaired, left tail",
         kUnpaired,
         kOneSided,
         true,
         0,
         false,
         {"0", "-0.5", "1"},
         {{"20", "1", "0.05"}}},
        {"unpaired equivalence",
         kUnpaired,
         kEquivalence,
         false,
         0,
         false,
         {"-0.4", "0.45", "0.5", "1"},
         {{"40", "1", "0.05"}}},
        {"paired one-sided, level 0.5 (critical value 0)",
         kPaired,
         kOneSided,
         false,
         0,
         false,
         {"0", "0.1", "1"},
         {{"10", "1", "0.5"}}},
        {"three per group, level 0.2",
         kUnpaired,
         kTwoSided,
         false,
         0,
         false,
         {"0", "1", "1"},
         {{"3", "1", "0.2"}}},
        {"two interim analyses with acceptance limits",
         kUnpaired,
         kTwoSided,
         false,
         2,
         false,
         {"0", "0.4", "1"},
         {{"10", "1", "0.01", "0.6"}, {"20", "1", "0.02", "0.3"}, {"30", "1", "0.04"}}},
        {"one-sided interim analysis, accept above 0.5",
         kUnpaired,
         kOneSided,
         false,
         1,
         false,
         {"0", "0.3", "1"},
         {{"15", "1", "0.005", "0.5"}, {"30", "1", "0.05"}}},
        {"equivalence with an interim analysis",
         kUnpaired,
         kEquivalence,
         false,
         1,
         false,
         {"-0.5", "0.5", "0.1", "1"},
         {{"30", "1", "0.02", "0.9"}, {"60", "1", "0.04"}}},
        {"Welch-Satterthwaite (by its p-values)",
         kUnpaired,
         kTwoSided,
         false,
         0,
         true,
         {"0", "0.5", "1", "2"},
         {{"10", "1", "0.05"}}},
    };
    for (const Case& c : cases) {
        Restart();
        const size_t prompts = Prompts().size();
        main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
        main().Menu("mnuStudent", c.item).UserClick();
        options().optInterim[c.interim].UserClick();
        options().optTails[c.sides].UserClick();
        if (c.leftTail) options().chkLeftTail.UserClick();
        if (c.welch) {
            options().chkCheck[kWelchBox].UserClick();
            options().optIntPar(1)[0].UserClick();  // SD 2 as a value
        }
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded()) << c.what;
        ASSERT_EQ(DIMGLOB.RejectLeftTail, c.leftTail) << c.what;
        if (!c.rows.empty()) TypeRows(c.rows);
        for (size_t j = 0; j < c.analyses.size(); ++j) {
            const auto& a = c.analyses[j];
            TypeAnalysis(static_cast<int>(j), a[0], a[1], a[2], a.size() > 3 ? a[3] : "");
        }
        for (const char* seed : {"1", "20260"}) ExpectSameBothWays(c.what, "20000", seed);
        EXPECT_EQ(Prompts().size(), prompts) << c.what << ": " << Prompts().back();
    }
}

// The one-sample t test of the Normal Distribution Parameters problem (shape estimated) takes the
// same steps: its replicates through the dispatcher, by critical values and by p-values.
TEST_F(TTestDecisions, TheNormalProblemsTTest) {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.DistrParNo = 0;
    g.ProcedureKind = 0;
    g.ParVariant = 1;
    g.NoOfSamples = 1;
    g.NoOfInterim = 1;
    g.NoOfStages = 2;
    SELLIST::InterimSize1 = {0, 8, 16};
    SELLIST::InterimSize2 = {0, 0, 0};
    SELLIST::InterimTime = {0, 0, 0};
    g.StageAlpha[1] = 0.01, g.StageAlpha[2] = 0.04;
    g.StageAcceptH0[1] = 0.7, g.StageAcceptH0[2] = 1;
    SELLIST::SimInputRec& in = SELLIST::SimInputs;
    in.SimValueH0 = 0;
    in.SimValueH1 = 0.6;
    in.SimSpread1 = in.SimSpread2 = 1;
    for (const int tails : {1, 2}) {
        g.NoOfTails = tails;
        std::vector<std::vector<double>> counters[2];
        for (const bool critical : {true, false}) {
            const platform::PlainPath byPValues(POWEREQ::ByCriticalValues, !critical);
            g.SimRejectH0.assign(4, 0.0);
            g.SimRejectH1.assign(4, 0.0);
            g.SimStopH0.assign(3, 0.0);
            g.SimAcceptH1.assign(4, 0.0);
            platform::RandomizeValue(11);
            for (int i = 0; i < 20000; ++i) POWERINT::OneReplicate();
            counters[critical] = {g.SimRejectH0, g.SimRejectH1, g.SimStopH0, g.SimAcceptH1};
        }
        EXPECT_EQ(counters[0], counters[1]) << tails;
        EXPECT_GT(counters[1][1][3], 0) << tails;
    }
}

// The stand-ins lean on the p-value of a one-sided or equivalence test never leaving [0, 1]: a
// limit of 1 is never passed, a level of 0 never reached.
TEST_F(TTestDecisions, OneSidedAndEquivalencePValuesStayWithinZeroAndOne) {
    POWEREQ::Plan plan;
    for (const int tails : {1, 2, 3})
        for (const bool left : {false, true})
            for (const double df : {1.0, 2.5, 30.0, 1e6})
                for (const double t : {-1e300, -1e8, -40.0, -3.0, -1e-12, 0.0, 1e-300, 1e-12, 0.7,
                                       5.0, 40.0, 1e8, 1e300}) {
                    plan.tails = tails;
                    plan.rejectLeft = left;
                    const double p = POWEREQ::TProb(plan, t, 0, 1, -t, t, df);
                    EXPECT_GE(p, 0) << tails << left << df << t;
                    EXPECT_LE(p, 1) << tails << left << df << t;
                }
}

}  // namespace
