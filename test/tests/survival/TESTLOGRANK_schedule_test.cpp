// The schedule of the log-rank group-sequential design (test 127): the expected events at fixed
// interim times, or the calendar times at which the expected events under H1 and H0 reach each
// analysis's share. References: the expected events N P(t) with P integrated numerically over
// uniform entry and an independent root search (R: integrate and uniroot, tol 1e-12).

#include "SurvivalFixture.h"

namespace {

class LogRankSchedule : public SurvivalTest {
  protected:
    // The design with one interim analysis at fraction 0.5: groups of 100, uniform accrual over
    // T0, study time T, hazards lambda1 and lambda2 (the hazard ratio row), no loss.
    void Design(bool fixedTimes, double T0, double T, double lambda2) {
        DimGlob& g = DIMGLOB;
        g.IsGroupSeq = true;
        g.NoOfInterim = 1;
        g.DataMat1.Redim(1, 1);
        g.DataMat1(1, 1) = 0.5f;
        StartTest(127, 2, 2, {{55, 0}, {8, 2}, {2, 2}},
                  fixedTimes ? std::vector<int>{38} : std::vector<int>{});
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 9, 264, 10, 33, 11, 13, 49, 4, 5}));
        TypeRows({{0, 0.05},
                  {1, 0.9},
                  {2, 0.5},
                  {3, lambda2 / 0.5},
                  {4, T0},
                  {5, 0},
                  {6, T},
                  {7, 0},
                  {8, 1},
                  {9, 100},
                  {10, 1}});
        SELLIST::Evaluate();  // the schedule is made in every evaluation
    }
};

TEST_F(LogRankSchedule, FixedInterimTimes) {
    Design(true, 2, 2, 0.5);
    ASSERT_EQ(DIMGLOB.StageEvents.size(), 3u);
    // R: 200 P(1) = 21.3061 (accrual not complete at T/2), 200 P(2) = 73.5759.
    EXPECT_NEAR(DIMGLOB.StageEvents[1] / 21.3061, 1, 1e-3);
    EXPECT_NEAR(DIMGLOB.StageEvents[2] / 73.5759, 1, 1e-3);
    EXPECT_EQ(DIMGLOB.ParValue[6], 2);
}

TEST_F(LogRankSchedule, AnalysesScheduledByInformation) {
    struct Case {
        double lambda2;
        double h1[2], h0[2];  // R uniroot of the expected events minus the target
    };
    const Case cases[] = {
        {0.25, {2.33939, 5.0}, {2.01247, 3.80480}},
        {0.5, {2.20505, 5.0}, {2.20505, 5.0}},  // equal hazards: the same times
        {1.0, {1.97745, 5.0}, {2.31264, 5.0}},  // H0 reaches only 171.79 of 183.74 events by T
    };
    for (const Case& c : cases) {
        Design(false, 2, 5, c.lambda2);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_NEAR(DIMGLOB.StageEvents[i] / c.h1[i - 1], 1, 1e-3) << c.lambda2 << " " << i;
            EXPECT_NEAR(DIMGLOB.StageTimeAtRisk[i] / c.h0[i - 1], 1, 1e-3) << c.lambda2 << " " << i;
        }
        EXPECT_EQ(DIMGLOB.ParValue[6], 5) << "the study time row holds T again";
    }
    // The expected events of the whole study under H1, and under H0 with hazard ratio 2.
    // R: 200 (P(0.5) + P(0.25)) / 2 = 148.7231; 100 P(0.5) + 100 P(1) = 183.7430 and
    // 200 P(0.5) = 171.7910.
    EXPECT_NEAR(TESTLOGRANK::ExpectedEventsAt(5, 100, 100, 0.5, 0.25, 0, 0) / 148.7231, 1, 1e-4);
    EXPECT_NEAR(TESTLOGRANK::ExpectedEventsAt(5, 100, 100, 0.5, 1.0, 0, 0) / 183.7430, 1, 1e-4);
    EXPECT_NEAR(TESTLOGRANK::ExpectedEventsAt(5, 100, 100, 0.5, 0.5, 0, 0) / 171.7910, 1, 1e-4);
}

}  // namespace
