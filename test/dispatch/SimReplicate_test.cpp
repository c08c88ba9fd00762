// One simulated study, analysis by analysis: the judgement of p against the stage limits, the
// counting of the outcomes, the interval studies, the H0 substitutions and the survival rows, each
// on stand-in procedures registered under the names the routes give.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "model/DIMGLOB.h"

namespace {

using SELLIST::SimKey;
using SELLIST::SimTable;
using V = std::vector<double>;
using I = std::vector<int>;

// ---- Stand-ins and what they saw

struct Seen {
    std::deque<double> p;               // the p-values the stand-in test hands out, in order
    std::vector<int> sizes1, sizes2;    // cumulative sizes the test was called with
    std::vector<int> draws1;            // increments the draw was called with
    std::vector<double> times;          // analysis times (survival)
    std::vector<int> firstSizes;        // first argument of the two-sample step
    std::vector<const double*> trials;  // the trial array a survival step looked at
    std::vector<double> trialEntry1;    // its first entry time
    int drawGroups = 0;
    std::deque<int> cover;
    std::deque<double> width;
    int estimates = 0;
};
Seen& seen() {
    static Seen s;
    return s;
}

double NextP() {
    if (seen().p.empty()) return 0.5;
    const double p = seen().p.front();
    seen().p.pop_front();
    return p;
}

void StudDraw(int& d1, int&, double&, double&, double&, double&, double&, double&, double&) {
    seen().draws1.push_back(d1);
}
void StudTest(int& n1, int& n2, double&, double&, double&, double&, double&, double&, double&,
              double& p) {
    seen().sizes1.push_back(n1);
    seen().sizes2.push_back(n2);
    p = NextP();
}

void NorDraw(int& d1, int&, double&, double&, double&, double&, double&) {
    seen().draws1.push_back(d1);
}
void LnormEstimate(int& n1, int&, double&, double&, double&, double&, double&, double&, double&,
                   double&, int& cover, double& width) {
    seen().sizes1.push_back(n1);
    ++seen().estimates;
    cover = seen().cover.empty() ? 0 : seen().cover.front();
    if (!seen().cover.empty()) seen().cover.pop_front();
    width = seen().width.empty() ? 1 : seen().width.front();
    if (!seen().width.empty()) seen().width.pop_front();
}

void TwoSample(int& n1, int&, double& t, V& entry, V&, V&, I&, double& statistic) {
    seen().firstSizes.push_back(n1);
    seen().times.push_back(t);
    seen().trials.push_back(entry.data());
    seen().trialEntry1.push_back(entry.size() > 1 ? entry[1] : -1);
    statistic = 0;
}
void DrawGroup(double&, double&, double&, double&, double&, V&, V&, int&) {
    ++seen().drawGroups;
}
void PValueOfStatistic(double&, double& p) {
    p = NextP();
}
void DrawEventCounts(double&, double&, double&) {
    ++seen().drawGroups;
}
void AddEntry(double& e, double&, double&) {
    seen().times.push_back(e);
}
void PValueMle(double&, double&, double&, double&, double&, double& p) {
    p = NextP();
}

class SimReplicate : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetRoutes();
        SELLIST::ResetSimulationState();
        seen() = Seen{};
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.SimDraw", &StudDraw));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.SimTest", &StudTest));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTNOR.SimDraw", &NorDraw));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLNORM.SimEstimate", &LnormEstimate));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.SimTestTwoSample", &TwoSample));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.SimTestDrawGroup", &DrawGroup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLIFETABLE.SimTestPValue", &PValueOfStatistic));
        ASSERT_TRUE(
            SELLIST::RegisterProcedure("TESTLOGRANK.SimTestDrawEventCounts", &DrawEventCounts));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.SimTestAddEventCounts", &AddEntry));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.SimTestPValueMle", &PValueMle));
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = 0;
        Design({20, 40, 60}, {20, 40, 60});
    }
    void TearDown() override { SELLIST::ResetRoutes(); }

    // The interim design and the run's counters, as the driver leaves them before a replicate.
    static void Design(std::vector<int> sizes1, std::vector<int> sizes2) {
        DimGlob& g = DIMGLOB;
        const int K = static_cast<int>(sizes1.size());
        g.NoOfInterim = K - 1;
        g.NoOfStages = K;
        SELLIST::InterimSize1 = {0};
        SELLIST::InterimSize2 = {0};
        SELLIST::InterimTime.assign(K + 1, 0.0);
        for (int i = 0; i < K; ++i) {
            SELLIST::InterimSize1.push_back(sizes1[i]);
            SELLIST::InterimSize2.push_back(sizes2[i]);
        }
        g.SimRejectH0.assign(K + 2, 0.0);
        g.SimRejectH1.assign(K + 2, 0.0);
        g.SimStopH0.assign(K + 1, 0.0);
        g.SimAcceptH1.assign(K + 1, 0.0);
    }
    static void Limits(std::vector<double> reject, std::vector<double> accept) {
        for (size_t i = 0; i < reject.size(); ++i) {
            DIMGLOB.StageAlpha[i + 1] = reject[i];
            DIMGLOB.StageAcceptH0[i + 1] = accept[i];
        }
    }
    // One study under hypothesis h with the scripted p-values; returns the last p.
    static double Study(int h, std::deque<double> ps, double p = 1) {
        seen().p = std::move(ps);
        DIMGLOB.SimCallNo = 0;
        SELLIST::SimReplicateTest(p, h);
        return p;
    }
    static std::vector<double> Counter(const std::vector<double>& c) { return c; }
};

// ---- Judgement and counting

TEST_F(SimReplicate, LimitsAreStrictAndTheStudyGoesOnUntilItIsDecided) {
    Limits({0.01, 0.02, 0.03}, {0.8, 0.7, 1});
    // H1: p equal to the reject limit does not reject, equal to the accept limit does not accept,
    // so the study reaches the third analysis, where a p between the limits counts nowhere.
    Study(1, {0.01, 0.7, 0.5});
    EXPECT_EQ(seen().sizes1, (std::vector<int>{20, 40, 60}));
    EXPECT_EQ(seen().draws1, (std::vector<int>{20, 20, 20}));  // only the new subjects
    EXPECT_EQ(DIMGLOB.SimRejectH1, (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(DIMGLOB.SimAcceptH1, (std::vector<double>{0, 0, 0, 0}));

    // H1: rejected at analysis 2; accepted at analysis 1.
    Study(1, {0.5, 0.019});
    Study(1, {0.81});
    EXPECT_EQ(DIMGLOB.SimRejectH1, (std::vector<double>{0, 0, 1, 0, 1}));
    EXPECT_EQ(DIMGLOB.SimAcceptH1, (std::vector<double>{0, 1, 0, 0}));

    // H0: a rejection counts as a rejection, a stop and in the total; an acceptance as a stop.
    Study(0, {0.5, 0.5, 0.029});
    Study(0, {0.5, 0.71});
    EXPECT_EQ(DIMGLOB.SimRejectH0, (std::vector<double>{0, 0, 0, 1, 1}));
    EXPECT_EQ(DIMGLOB.SimStopH0, (std::vector<double>{0, 0, 1, 1}));
}

TEST_F(SimReplicate, ANegativeShareUnderH1IsAddedUnroundedAndEndsTheStudy) {
    Limits({0.05, 0.05, 0.05}, {1, 1, 1});
    Study(1, {-37.5});
    Study(1, {-37.5});
    EXPECT_EQ(seen().sizes1.size(), 2u);
    EXPECT_DOUBLE_EQ(DIMGLOB.SimRejectH1[1], -75.0);
    EXPECT_DOUBLE_EQ(DIMGLOB.SimRejectH1[4], -75.0);
    // Under H0 a negative p is a rejection.
    Study(0, {-1});
    EXPECT_EQ(DIMGLOB.SimRejectH0[1], 1);
}

TEST_F(SimReplicate, AnAnalysisWithoutARouteLeavesPAsItCame) {
    DIMGLOB.TestNo = 3;  // no simulation
    Limits({0.05, 0.05, 0.05}, {1, 1, 1});
    // The run's p variables start at 1: never a rejection.
    EXPECT_EQ(Study(1, {}, 1), 1);
    EXPECT_EQ(Study(0, {}, 1), 1);
    EXPECT_EQ(DIMGLOB.SimRejectH1, (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(DIMGLOB.SimRejectH0, (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(DIMGLOB.SimCallNo, 3);
}

TEST_F(SimReplicate, AnotherHypothesisOnlyAdvancesTheAnalysisNumber) {
    Limits({0.05, 0.05, 0.05}, {1, 1, 1});
    Study(2, {0.001});
    EXPECT_EQ(DIMGLOB.SimCallNo, 1);
    EXPECT_TRUE(seen().sizes1.empty());
}

// ---- Interval studies

TEST_F(SimReplicate, AnIntervalStudyStopsAtTheFirstIntervalNarrowerThanTheLimit) {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.DistrParNo = 1;
    g.ProcedureKind = 2;
    g.ParVariant = 0;
    SELLIST::SimInputs.SimWidthLimit = 2;
    // Exactly as wide as the limit does not stop; narrower at analysis 2 (covering) stops there.
    seen().width = {2, 1.5, 0.5};
    seen().cover = {0, 1, 1};
    g.SimCallNo = 0;
    SELLIST::SimReplicateEstimate();
    EXPECT_EQ(seen().estimates, 2);  // analysis 3 is not simulated
    EXPECT_EQ(g.SimRejectH0, (std::vector<double>{0, 0, 1, 0, 1}));
    EXPECT_EQ(g.SimRejectH1, (std::vector<double>{0, 0, 1, 0, 1}));
    EXPECT_EQ(g.SimAcceptH1, (std::vector<double>{0, 0, 1, 0}));

    // Never narrower: the last analysis's coverage goes to the total only.
    seen() = Seen{};
    seen().width = {3, 3, 3};
    seen().cover = {1, 0, 1};
    g.SimCallNo = 0;
    SELLIST::SimReplicateEstimate();
    EXPECT_EQ(seen().estimates, 3);
    EXPECT_EQ(g.SimRejectH0, (std::vector<double>{0, 1, 1, 1, 2}));
    EXPECT_EQ(g.SimRejectH1, (std::vector<double>{0, 0, 1, 0, 1}));
}

// ---- The H0 study

TEST_F(SimReplicate, TheH0StudyDrawsFromTheNullValuesOfItsRow) {
    struct Case {
        int test;
        int step;
        const char* h0;
    } cases[] = {
        {0, 1, "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread2, S1, S2, S3, S4)"},
        // The group count comes from the null table too; the test keeps its contrast row.
        {2, 0, "GroupsOf(SimTableH0, GroupCount, GroupSums)"},
        {2, 1, "TESTANOV.SimDraw(d1, d2, SimTableH0, SimSpread1, GroupSums, S3)"},
        {2, 2,
         "TESTANOV.SimTest(N1, N2, GroupSums, S3, SimTableH1, SimTestValue1, "
         "SimTestValue2, p)"},
        // The test procedure simulates: the null values go to it.
        {23, 2,
         "TESTMH.SimTest(d1, SimListH0, SimListH0, Statistic, SimCallNo); "
         "TESTLIFETABLE.SimTestPValue(Statistic, p)"},
        {41, 1,
         "shift = Difference(SimValueH0, SimValueH0); TESTMW.SimDraw(d1, d2, shift, "
         "SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {43, 1,
         "shift = Difference(SimValueH1, SimValueH0); TESTNORMSCORE.SimDraw(d1, d2, "
         "SimValueH0, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {50, 1,
         "TESTSAVAGE.SimDraw(d1, d2, zero, SimSpread1, SimSpread1, Sample1, Sample2, "
         "Statistic)"},
        {63, 1, "TESTKENDALL.SimDraw(d1, zero, Sample1, Sample2, Statistic)"},
        {109, 1,
         "TESTKOLSMI.SimDrawContinuous(d1, Sample1, ValueCount, SimValueH0 by value, SimSpread1 "
         "by value, SimValueH0, SimSpread1, SimFamily1, Statistic)"},
        {111, 1,
         "TESTKOLSMITWO.SimDraw(d1, d2, SimValueH0, SimSpread1, SimValueH0, SimSpread1, "
         "SimFamily1, SimFamily1, Sample1, Sample2, ValueCount, Statistic)"},
        // Friedman's group count stays that of the effects table; the draw uses the null table.
        {377, 0, "GroupCount = Columns(SimTableH1)"},
        {377, 1,
         "FriedmanNullTable(h, GroupCount, SimTableH0); FriedmanStatistic = "
         "TESTMULTCOMP.SimDrawFriedman(d1, SimTableH0)"},
        {26, 0,
         "NewTrial(trial); SurvRatio = Quotient(SimSurv2H0, SimSurv1H0); "
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H0, "
         "SimSurv2H0, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, "
         "trial)"},
        {179, 1,
         "TESTLOGRANKSTRAT.SimTest(SimSurvSize1, SimCallNo, InterimTime, SimListH0, "
         "SimListH0, SimListE, SimListF, SimListG, SimListA, SimListB, SimListC, "
         "SimListD, SimSurvMode, SimStratKind, S1)"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& call :
             SELLIST::SimRouteCalls(SimTable::ReplicateTest, SimKey{c.test}, 0, c.step))
            joined += (joined.empty() ? "" : "; ") + call;
        EXPECT_EQ(joined, c.h0) << "test " << c.test;
    }
}

// ---- Survival rows

class SurvivalReplicate : public SimReplicate {
  protected:
    void SetUp() override {
        SimReplicate::SetUp();
        DimGlob& g = DIMGLOB;
        g.TestNo = 32;     // log-rank test, Weibull survival
        g.ShiftDistr = 2;  // exponential survival times
        g.ShiftPar1 = 1;
        SELLIST::SimInputRec& in = SELLIST::SimInputs;
        in.SimSurvSize1 = in.SimSurvSize2 = 20;
        in.SimSurv1H0 = in.SimSurv2H0 = in.SimSurv1H1 = 1;
        in.SimSurv2H1 = 2;
        in.SimAccrualTime = 1;
        Design({0, 0, 0}, {0, 0, 0});
        SELLIST::InterimTime = {0, 1.4, 2.5, 3.6};
        Limits({0.001, 0.001, 0.001}, {1, 1, 1});
    }
};

TEST_F(SurvivalReplicate, ModeZeroGeneratesTheTrialOnceAndReexaminesItAtEveryTime) {
    SELLIST::SimInputs.SimSurvMode = 0;
    Study(1, {0.5, 0.5, 0.5});
    ASSERT_EQ(seen().times, (std::vector<double>{1.4, 2.5, 3.6}));
    // The same patients at every analysis: one array, unchanged.
    EXPECT_EQ(seen().trials[0], seen().trials[1]);
    EXPECT_EQ(seen().trials[1], seen().trials[2]);
    EXPECT_EQ(seen().trialEntry1[0], seen().trialEntry1[2]);
    EXPECT_EQ(seen().firstSizes, (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(seen().drawGroups, 0);
    // The H1 study of the same replicate generates a new trial.
    const double firstEntry = seen().trialEntry1[0];
    seen() = Seen{};
    Study(1, {0.5, 0.5, 0.5});
    EXPECT_NE(seen().trialEntry1[0], firstEntry);
}

TEST_F(SurvivalReplicate, ThePeriodModesPassTheRoundedTimeAfterDrawingThePeriod) {
    for (int mode : {1, 2}) {
        seen() = Seen{};
        SELLIST::SimInputs.SimSurvMode = mode;
        Study(1, {0.5, 0.5, 0.5});
        EXPECT_EQ(seen().drawGroups, 3);
        EXPECT_EQ(seen().firstSizes, (std::vector<int>{1, 2, 4}));  // 1.4, 2.5 (to even), 3.6
    }
}

TEST_F(SurvivalReplicate, TheMaximumLikelihoodRowInAPeriodModeNeverCreatesTheTrial) {
    DIMGLOB.TestNo = 31;
    SELLIST::SimInputs.SimSurvMode = 1;
    Study(1, {0.5, 0.5, 0.5});
    EXPECT_TRUE(SELLIST::SimReplicateState.EntryTimes.empty());
    EXPECT_EQ(seen().drawGroups, 3);
    // Each analysis adds its own period.
    ASSERT_EQ(seen().times.size(), 3u);
    EXPECT_NEAR(seen().times[0], 1.4, 1e-12);
    EXPECT_NEAR(seen().times[1], 1.1, 1e-12);
    EXPECT_NEAR(seen().times[2], 1.1, 1e-12);
}

}  // namespace
