// Simulated two-group survival trials: the uniforms each patient draws, censoring by loss to
// follow-up, accrual, and the trial as an analysis at a calendar time sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/RANDDIST.h"
#include "platform/Random.h"

namespace {

using RANDDIST::SampleBuffer;

// The piecewise waits as the generators compute them: -ln(1.0000000001 - u) / (hazard + 1e-8),
// the hazard held as a Single.
float Wait(float u, double hazard) {
    return static_cast<float>(-std::log(1.0000000001 - u) / (static_cast<float>(hazard) + 1e-8));
}

struct Trial {
    SampleBuffer entry, time, group;
    std::vector<int> status;
    explicit Trial(int n) : entry(n + 1), time(n + 1), group(n + 1), status(n + 1) {}
};

class SurvivalTrials : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
    // One open interval from 0: constant hazards.
    const std::vector<double> cuts{0, 0, 99999};
};

// Uniforms in order: the event times of group 1 (u1, u2), then entry and loss of patient 1 (u3,
// u4) and of patient 2 (u5, u6); then group 2: its event time (u7), entry and loss (u8, u9).
TEST_F(SurvivalTrials, UniformsAreDrawnGroupEventsFirstThenEntryAndLossPerPatient) {
    const std::vector<float> u = {0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f, 0.05f};
    platform::ScriptedUniformSource source(u);
    platform::ScopedUniformSource scope(source);
    const std::vector<double> h0{0, 1.0}, h1{0, 0.5}, h2{0, 2.0}, loss1{0, 0.3}, loss2{0, 0.1};
    Trial t(3);
    RANDDIST::SimSurvivalData(2, 1, cuts, h0, h1, h2, true, loss1, loss2, 12, 0, t.entry, t.time,
                              t.group, t.status);
    EXPECT_EQ(source.Drawn(), 9u);
    struct Expected {
        float entry, event, loss;
        double group;
    };
    const Expected expected[] = {
        {0.33f * 12, Wait(u[0], 0.5), Wait(u[3], 0.3), 1},
        {0.55f * 12, Wait(u[1], 0.5), Wait(u[5], 0.3), 1},
        {0.88f * 12, Wait(u[6], 2.0), Wait(u[8], 0.1), 2},
    };
    for (int i = 1; i <= 3; ++i) {
        const Expected& e = expected[i - 1];
        EXPECT_FLOAT_EQ(t.entry[i], e.entry) << i;
        EXPECT_FLOAT_EQ(t.time[i], std::min(e.event, e.loss)) << i;
        EXPECT_EQ(t.status[i], e.loss < e.event ? 1 : 0) << i;
        EXPECT_EQ(t.group[i], e.group) << i;
    }
    EXPECT_EQ(t.status[1], 0);  // both outcomes occur: patient 3 is lost before the event
    EXPECT_EQ(t.status[3], 1);

    // Under the null hypothesis both groups take hazH0.
    Trial null(3);
    RANDDIST::SimSurvivalData(2, 1, cuts, h0, h1, h2, false, loss1, loss2, 12, 0, null.entry,
                              null.time, null.group, null.status);
    EXPECT_FLOAT_EQ(null.time[3], std::min(Wait(u[6], 1.0), Wait(u[8], 0.1)));
}

TEST_F(SurvivalTrials, LossAtTheEventTimeIsNoCensoring) {
    // The same uniform and hazard for event and loss: equal times.
    platform::ScriptedUniformSource source({0.4f, 0.5f, 0.4f});
    platform::ScopedUniformSource scope(source);
    const std::vector<double> h{0, 0.7};
    Trial t(1);
    RANDDIST::SimSurvivalData(1, 0, cuts, h, h, h, false, h, h, 10, 0, t.entry, t.time, t.group,
                              t.status);
    EXPECT_FLOAT_EQ(t.time[1], Wait(0.4f, 0.7));
    EXPECT_EQ(t.status[1], 0);
}

TEST_F(SurvivalTrials, AccrualShapesTheEntries) {
    // gamma = 0: uniform on [0, A).
    {
        platform::ScriptedUniformSource source({0.999f, 0.0f, 0.5f});
        platform::ScopedUniformSource scope(source);
        const std::vector<double> h{0, 1};
        Trial t(1);
        RANDDIST::SimSurvivalData(1, 0, cuts, h, h, h, false, h, h, 12, 0, t.entry, t.time, t.group,
                                  t.status);
        EXPECT_FLOAT_EQ(t.entry[1], 0.0f);
    }
    // gamma != 0: density proportional to e^(-gamma t) on [0, A], inverted.
    for (float gamma : {0.2f, -0.3f}) {
        platform::ScriptedUniformSource source({0.5f});
        platform::ScopedUniformSource scope(source);
        const std::vector<double> h{0, 1};
        Trial t(1);
        RANDDIST::SimSurvivalData(1, 0, cuts, h, h, h, false, h, h, 10, gamma, t.entry, t.time,
                                  t.group, t.status);
        const double e = std::exp(-gamma * 10.0);
        EXPECT_NEAR(t.entry[1], -std::log(1 - (1 - e) * 0.5) / gamma, 1e-5) << gamma;
    }
    // Every entry lies in [0, A).
    platform::RandomizeSeed(7);
    const std::vector<double> h{0, 1};
    Trial t(500);
    RANDDIST::SimSurvivalData(250, 250, cuts, h, h, h, false, h, h, 12, 0, t.entry, t.time, t.group,
                              t.status);
    for (int i = 1; i <= 500; ++i) {
        EXPECT_GE(t.entry[i], 0);
        EXPECT_LT(t.entry[i], 12);
    }
}

// With exponential event hazard lambda and loss hazard mu the share of censored patients is
// mu / (lambda + mu).
TEST_F(SurvivalTrials, CensoredShareFollowsTheCompetingHazards) {
    platform::RandomizeSeed(2024);
    const int n = 20000;
    const std::vector<double> h{0, 0.6}, loss{0, 0.2};
    Trial t(2 * n);
    RANDDIST::SimSurvivalData(n, n, cuts, h, h, h, false, loss, loss, 5, 0, t.entry, t.time,
                              t.group, t.status);
    int censored = 0;
    for (int i = 1; i <= 2 * n; ++i) censored += t.status[i];
    const double p = 0.2 / 0.8, share = static_cast<double>(censored) / (2 * n);
    EXPECT_NEAR(share, p, 4 * std::sqrt(p * (1 - p) / (2 * n)));
}

TEST_F(SurvivalTrials, EmptyGroupsBuildOnlyTheOther) {
    platform::ScriptedUniformSource source({0.3f, 0.6f, 0.9f});
    platform::ScopedUniformSource scope(source);
    const std::vector<double> h{0, 1};
    Trial t(2);
    t.entry[1] = t.entry[2] = -7;
    RANDDIST::SimSurvivalData(0, 0, cuts, h, h, h, true, h, h, 10, 0, t.entry, t.time, t.group,
                              t.status);
    EXPECT_EQ(source.Drawn(), 0u);
    EXPECT_EQ(t.entry[1], -7);
    RANDDIST::SimSurvivalData(0, 1, cuts, h, h, h, true, h, h, 10, 0, t.entry, t.time, t.group,
                              t.status);
    EXPECT_EQ(t.group[1], 2);
    EXPECT_EQ(source.Drawn(), 3u);
}

TEST_F(SurvivalTrials, StratifiedTrialsScaleTheChosenDistribution) {
    DIMGLOB.ShiftDistr = 2;  // unit exponential event times
    // Group 1 without loss draws event and entry only; group 2 with loss draws one more.
    const std::vector<float> u = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
    platform::ScriptedUniformSource source(u);
    platform::ScopedUniformSource scope(source);
    Trial t(2);
    RANDDIST::SimStratSurvivalData(1, 1, 2, 3, 1.5f, 0, 0.4f, 10, 0, t.entry, t.time, t.group,
                                   t.status);
    EXPECT_EQ(source.Drawn(), 5u);
    EXPECT_FLOAT_EQ(t.entry[1], 2.5f);
    EXPECT_NEAR(t.time[1], -std::log(0.5) * 2, 1e-5);
    EXPECT_EQ(t.status[1], 0);
    EXPECT_FLOAT_EQ(t.entry[2], 1.0f);
    const double event2 = -std::log(1 - 0.75) * 3 * 1.5, loss2 = -std::log(1 - 0.9) / 0.4;
    EXPECT_NEAR(t.time[2], std::min(event2, loss2), 1e-5);
    EXPECT_EQ(t.status[2], loss2 < event2 ? 1 : 0);
    EXPECT_EQ(t.group[2], 2);
}

TEST_F(SurvivalTrials, TrialAsSeenAtACalendarTime) {
    Trial t(3);
    t.entry = {0, 3, 8, 1};
    t.time = {0, 5, 1, 2};
    t.group = {0, 1, 2, 2};
    t.status = {0, 0, 0, 1};
    SampleBuffer time, group;
    std::vector<int> status;
    RANDDIST::SurvivalDataAtTime(3, 8, t.entry, t.time, t.group, t.status, time, group, status);
    ASSERT_EQ(time.size(), 3u);  // patient 2 entered at 8: not yet in the trial
    EXPECT_EQ(time[1], 5);       // 3 + 5 >= 8: censored at 8 - 3
    EXPECT_EQ(status[1], 1);
    EXPECT_EQ(time[2], 2);  // ended at 3, as observed
    EXPECT_EQ(status[2], 1);
    EXPECT_EQ(group[2], 2);

    RANDDIST::SurvivalDataAtTime(3, 8.5f, t.entry, t.time, t.group, t.status, time, group, status);
    ASSERT_EQ(time.size(), 4u);
    EXPECT_EQ(time[1], 5);  // the event at 8 is seen
    EXPECT_EQ(status[1], 0);
    EXPECT_FLOAT_EQ(time[2], 0.5f);
    EXPECT_EQ(status[2], 1);
}

// No patient entered yet: an empty data set, never the previous trial's patients.
TEST_F(SurvivalTrials, NoPatientYetGivesAnEmptyDataSet) {
    Trial t(2);
    t.entry = {0, 2, 4};
    t.time = {0, 1, 1};
    t.group = {0, 1, 2};
    SampleBuffer time, group;
    std::vector<int> status;
    RANDDIST::SurvivalDataAtTime(2, 10, t.entry, t.time, t.group, t.status, time, group, status);
    ASSERT_EQ(time.size(), 3u);
    RANDDIST::SurvivalDataAtTime(2, 1, t.entry, t.time, t.group, t.status, time, group, status);
    EXPECT_EQ(time.size(), 1u);
    EXPECT_EQ(group.size(), 1u);
    EXPECT_EQ(status.size(), 1u);
    RANDDIST::SurvivalDataAtTime(2, 10, t.entry, t.time, t.group, t.status, time, group, status);
    RANDDIST::SurvivalDataAtTime(0, 10, t.entry, t.time, t.group, t.status, time, group, status);
    EXPECT_EQ(time.size(), 1u);
}

}  // namespace
