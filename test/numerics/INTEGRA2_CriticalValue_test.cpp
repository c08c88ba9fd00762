// Multiple-comparison critical values, checked against published tables and against references
// computed here from first principles with Boost quadrature; the progress window and the cache of
// the search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "support/MultCompReference.h"
#include "ui/frmProgress.h"

namespace {

namespace ref = testsupport::multcomp;

class Integra2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        INTEGRA2::Reset();
    }
    void TearDown() override {
        INTEGRA2::Reset();
        platform::SetEventPump(nullptr);
        for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    }
};

// Published tables at alpha 0.05 (two decimals; studentized range q over sqrt 2 for id 4), and a
// first-principles reference to 3e-3.
TEST_F(Integra2Test, CriticalValuesMatchTablesAndReference) {
    struct Case {
        int id, k;
        float df;
        double table;  // NaN: no table value
        const char* source;
    };
    const double none = std::nan("");
    const Case cases[] = {
        {3, 3, 20, 2.38, "Dunnett two-sided, 2 treatments"},
        {4, 3, 20, 3.578 / std::sqrt(2.0), "studentized range q(3, 20) = 3.578"},
        {4, 2, 20, 2.086, "t(0.975, 20): the range of two means"},
        {5, 3, 20, 2.03, "Dunnett one-sided, 2 treatments"},
        {9, 3, 20, 2.59, "studentized maximum modulus, k = 3"},
        {4, 3, 5, 4.602 / std::sqrt(2.0), "q(3, 5) = 4.602"},
        {4, 4, 10, 4.327 / std::sqrt(2.0), "q(4, 10) = 4.327"},
        {3, 5, 10, 2.89, "Dunnett two-sided, 4 treatments"},
        {4, 5, 60, 3.977 / std::sqrt(2.0), "q(5, 60) = 3.977"},
        {4, 3, 120, 3.356 / std::sqrt(2.0), "q(3, 120) = 3.356"},
        {4, 3, 59, none, ""},
        {5, 4, 45, none, ""},
        {3, 3, 250, none, ""},
        {9, 5, 250, none, ""},
    };
    for (const Case& c : cases) {
        const std::string what = "id " + std::to_string(c.id) + " k " + std::to_string(c.k) +
                                 " df " + std::to_string(c.df);
        const float value = INTEGRA2::CriticalValue(c.k, c.df, 0.05f, c.id);
        if (!std::isnan(c.table)) {
            EXPECT_NEAR(value, c.table, 0.006) << what << " " << c.source;
        }
        EXPECT_NEAR(value, ref::CriticalValue(c.id, c.k, c.df, 0.05), 3e-3) << what;
        EXPECT_FALSE(DIMGLOB.AbortFlag);
    }
}

// Many means, few error degrees of freedom and a small level put the critical value beyond 5:
// the search widens its interval until it brackets the root.
TEST_F(Integra2Test, CriticalValuesBeyondTheFirstIntervalAreFound) {
    struct Case {
        int k;
        float df, alpha;
        double want;  // the studentized range over sqrt 2
    };
    const Case cases[] = {
        {6, 6, 0.01f, 5.637251194},    // R: qtukey(0.99, 6, 6) / sqrt(2)
        {8, 6, 0.01f, 6.089936017},    // R: qtukey(0.99, 8, 6) / sqrt(2)
        {10, 6, 0.01f, 6.432272344},   // R: qtukey(0.99, 10, 6) / sqrt(2)
        {3, 20, 0.05f, 2.529981805},   // R: qtukey(0.95, 3, 20) / sqrt(2)
        {10, 20, 0.05f, 3.541107785},  // R: qtukey(0.95, 10, 20) / sqrt(2)
        {20, 20, 0.05f, 4.040143313},  // R: qtukey(0.95, 20, 20) / sqrt(2)
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(INTEGRA2::CriticalValue(c.k, c.df, c.alpha, 4) / c.want, 1, 2e-6)
            << c.k << " " << c.df << " " << c.alpha;
        EXPECT_FALSE(DIMGLOB.AbortFlag);
    }
}

TEST_F(Integra2Test, SizeRatioChangesTheControlComparisonAndIsPartOfTheCacheKey) {
    const float equal = INTEGRA2::CriticalValue(3, 20, 0.05f, 3);
    const float ratio2 = INTEGRA2::CriticalValue(3, 20, 0.05f, 3, 2);
    EXPECT_NEAR(equal, 2.38, 0.005);
    EXPECT_NEAR(ratio2, 2.3475, 1e-3);
    EXPECT_NEAR(ratio2, ref::CriticalValue(3, 3, 20, 0.05, 2.0), 1e-3);
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.05f, 3, 1), equal);
}

TEST_F(Integra2Test, RepeatedRequestIsServedFromTheCacheWithoutIntegrating) {
    const float first = INTEGRA2::CriticalValue(4, 20, 0.05f, 4);
    platform::ResetDoEvents();
    EXPECT_EQ(INTEGRA2::CriticalValue(4, 20, 0.05f, 4), first);
    EXPECT_EQ(platform::DoEventsCount().calls, 0);  // no evaluation, so no progress step
    // The search itself reported progress at every evaluation (Newton's method from the value at
    // 20 df needs few).
    INTEGRA2::CriticalValue(4, 21, 0.05f, 4);
    EXPECT_GE(platform::DoEventsCount().calls, 2);
    // The progress window the search opened for itself is closed again.
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());
    EXPECT_FALSE(DIMGLOB.Calculating);
}

// Dunnett's two- and one-sided values, the comparison with the best and the largest (absolute)
// of independent statistics, at whole and fractional df: the roots of the references' integrals
// to the digits of a single.
TEST_F(Integra2Test, CriticalValuesAreTheRootsToTheDigitsOfASingle) {
    struct Case {
        int id, k;
        float df, alpha, ratio;
    };
    // clang-format off
    const Case cases[] = {
        {3, 3, 20, 0.05f, 1}, {3, 5, 37.5f, 0.01f, 2}, {3, 4, 8, 0.1f, 0.5f}, {5, 3, 57, 0.05f, 1},
        {5, 10, 8, 0.01f, 1}, {9, 3, 20, 0.05f, 1}, {9, 6, 123.4f, 0.1f, 1}, {10, 4, 15, 0.05f, 3},
        {11, 5, 6.5f, 0.05f, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double expected = ref::CriticalValue(c.id, c.k, c.df, c.alpha, c.ratio);
        EXPECT_NEAR(INTEGRA2::CriticalValue(c.k, c.df, c.alpha, c.id, c.ratio), expected,
                    1e-7 * expected)
            << "id " << c.id << " k " << c.k << " df " << c.df;
    }
}

// A Table comes back to the critical values of its curves (one a level) at every cell, and a
// search over a size asks at every trial size: the values found are kept, and a new df starts on
// the line through the values at the last two, one or two evaluations away.
TEST_F(Integra2Test, TablesAndSizeSearchesReuseTheValuesFound) {
    const float levels[] = {0.1f, 0.05f, 0.01f};
    float first[3];
    for (int i = 0; i < 3; ++i) first[i] = INTEGRA2::CriticalValue(4, 20, levels[i], 4);
    platform::ResetDoEvents();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(INTEGRA2::CriticalValue(4, 20, levels[i], 4), first[i]);
    EXPECT_EQ(platform::DoEventsCount().calls, 0);

    INTEGRA2::CriticalValue(4, 20.5f, 0.05f, 4);
    platform::ResetDoEvents();
    for (int i = 1; i <= 18; ++i) INTEGRA2::CriticalValue(4, 20.5f + 0.5f * i, 0.05f, 4);
    EXPECT_LE(platform::DoEventsCount().calls, 2 * 18);
}

// Cancel in the progress window: the pump stands for the user's click while the search yields.
class CancelOnPump : public platform::EventPump {
  public:
    void ProcessEvents() override {
        if (++pumps == 1) platform::Instance<frmProgress>().cmdCancel.UserClick();
    }
    int pumps = 0;
};

TEST_F(Integra2Test, CancelledSearchGivesNoValueAndIsNotCached) {
    CancelOnPump pump;
    platform::SetEventPump(&pump);
    platform::ResetDoEvents();
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.05f, 4), 99999.0f);
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());
    platform::SetEventPump(nullptr);

    // The same request again (the caller has cleared the flag) searches and finds the value.
    DIMGLOB.AbortFlag = false;
    EXPECT_NEAR(INTEGRA2::CriticalValue(3, 20, 0.05f, 4), 3.578 / std::sqrt(2.0), 0.006);
}

// The search starts at 1; a probability there within the residual limit 0.001 of 1 - alpha takes
// the root just below it (two groups compared with the best at a level of 0.84: Student's t
// quantile), one further above has none.
TEST_F(Integra2Test, ARootJustBelowOneIsTakenWithinTheResidualLimit) {
    // R: qt(1 - 0.1599999964237213, 96) (alpha 0.16 as a single)
    EXPECT_NEAR(INTEGRA2::CriticalValue(2, 96, 0.16f, 5), 0.999635462704, 1e-7);
    // R: qt(0.7, 96) = 0.526, where the probability at 1 exceeds 0.7 by 0.14
    EXPECT_EQ(INTEGRA2::CriticalValue(2, 96, 0.3f, 5), 99999.0f);
}

TEST_F(Integra2Test, FailedSearchIsNotCached) {
    // At alpha 0.9 the probability never falls to 0.1 within [1, 5]: no root.
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.9f, 4), 99999.0f);
    platform::ResetDoEvents();
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.9f, 4), 99999.0f);
    EXPECT_GT(platform::DoEventsCount().calls, 0);  // searched again
}

TEST_F(Integra2Test, ImpossibleInputsGiveNoValue) {
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 0, 0.05f, 4), 99999.0f);
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.0f, 4), 99999.0f);
    EXPECT_EQ(INTEGRA2::CriticalValue(3, std::nanf(""), 0.05f, 4), 99999.0f);
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.05f, 7), 99999.0f);
    EXPECT_TRUE(std::isnan(INTEGRA2::Probability(2, 3, -1, 1)));
    EXPECT_TRUE(std::isnan(INTEGRA2::Probability(2, 3, 20, 3)));
}

// A stand-in changes no value of the law itself, nor a critical value, whatever it laid out
// before: each is bit for bit what it is from nothing kept. Its critical value is the law's to
// within the single's rounding.
TEST_F(Integra2Test, StandInsLeaveTheLawAndTheCriticalValuesAsTheyAre) {
    INTEGRA2::Reset();
    const double p = INTEGRA2::MixtureProbability(2.4, 3, 5, 145, 0.08f, 1.2).p;
    const float c = INTEGRA2::CriticalValue(5, 145, 0.05f, 3, 0.08f);
    INTEGRA2::Reset();
    for (float r = 0.05f; r < 0.5f; r *= 1.13f) {
        for (bool coarse : {false, true}) {
            INTEGRA2::MixtureStandIn(2.4, 3, 5, 145, r, 1.2, true, coarse);
            INTEGRA2::CriticalValueStandIn(5, 145, 0.05f, 3, r, coarse);
        }
    }
    const float standIn = INTEGRA2::CriticalValueStandIn(5, 145, 0.05f, 3, 0.08f);
    EXPECT_EQ(INTEGRA2::MixtureProbability(2.4, 3, 5, 145, 0.08f, 1.2).p, p);
    EXPECT_EQ(INTEGRA2::CriticalValue(5, 145, 0.05f, 3, 0.08f), c);
    EXPECT_NEAR(standIn, c, 2e-7 * c);
    // Dunnett's two-sided value for 4 comparisons, groups 0.08 times the control, 145 df: the
    // root of the nested adaptive quadrature.
    EXPECT_NEAR(c, ref::CriticalValue(3, 5, 145, static_cast<double>(0.05f), 0.08f), 1e-6 * c);
}

}  // namespace
