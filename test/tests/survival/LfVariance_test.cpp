// The event-probability kernel of the exponential-survival tests: lambda^2 / P with uniform,
// truncated-exponential and table accrual and exponential loss. References: the event
// probability integrated numerically over the entry-time density, independent of any closed form
// (R: integrate(function(s) f(s) * lambda / theta * (1 - exp(-theta * (T - s))), 0, min(T0, T),
// rel.tol = 1e-12), f the entry density over [0, T0] of all planned subjects).

#include <cmath>
#include <limits>

#include "SurvivalFixture.h"

namespace {

class EventProbability : public SurvivalTest {
  protected:
    // Test 31 (rows from k = 0): accrual time T0 (row 4), accrual rate gamma (row 5), study time T
    // (row 6).
    void SetUp() override {
        SurvivalTest::SetUp();
        StartTest(31, 2, 2);
        ListRows();
    }
    static void Design(double T0, double gamma, double T) {
        TESTLOGRANK::state().AccrualTableFlag = 0;
        TypeRows({{4, T0}, {5, gamma}, {6, T}});
    }
    // The table ((1, 0.4), (2, 1)) of two intervals over T0 = 2.
    static void Table(double T) {
        TESTLOGRANK::state().AccrualTableFlag = 1;
        numerics::MatrixSng& m = DIMGLOB.DataMat5;
        m.Redim(2, 2);
        m(1, 1) = 1;
        m(1, 2) = 0.4f;
        m(2, 1) = 2;
        m(2, 2) = 1;
        TypeRows({{4, 2}, {5, 2}, {6, T}});
    }
};

TEST_F(EventProbability, AgainstTheIntegratedEventProbability) {
    struct Case {
        const char* what;
        double T0, gamma, T, lambda, eta;
        bool table;
        double P;  // R integrate (see above)
    };
    // clang-format off
    const Case cases[] = {
        {"uniform",                       2,  0, 5,   0.5, 0,   false, 0.8589548},
        {"truncated exponential, early",  2,  1, 5,   0.5, 0.1, false, 0.7672762},
        {"truncated exponential, late",   2, -1, 5,   0.5, 0.1, false, 0.7378237},
        {"uniform, study ends first",     2,  0, 1.5, 0.5, 0.1, false, 0.2128956},
        {"exponential, study ends first", 2,  1, 1.5, 0.5, 0.1, false, 0.3067384},
        {"gamma = theta, T < T0",         2,  1, 1,   0.5, 0.5, false, 0.1527998},
        {"gamma = theta, T > T0",         2,  1, 5,   0.5, 0.5, false, 0.4922074},
        {"table",                         2,  0, 5,   0.5, 0.1, true,  0.7484432},
        {"table, study ends in interval 2", 2, 0, 1.5, 0.5, 0.1, true, 0.1816549},
        {"table, study ends in interval 1", 2, 0, 0.5, 0.5, 0.1, true, 0.0226768},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.table)
            Table(c.T);
        else
            Design(c.T0, c.gamma, c.T);
        const double V = TESTLOGRANK::LfVariance(c.lambda, c.eta);
        const double P = c.lambda * c.lambda / V;
        EXPECT_NEAR(P / c.P, 1, 2e-5) << c.what;
    }
}

// gamma equal to theta as singles takes the degenerate integral's limit, a gamma one single
// away the general formula; both agree (no cancellation in either), as do T0 = 0 and T0 = 1e-5.
TEST_F(EventProbability, DegenerateCasesAgreeWithTheirNeighbours) {
    Design(2, 1, 1);
    const double atTheta = TESTLOGRANK::LfVariance(0.5, 0.5);
    for (const float gamma : {std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f)}) {
        Design(2, gamma, 1);
        EXPECT_NEAR(TESTLOGRANK::LfVariance(0.5, 0.5) / atTheta, 1, 1e-5) << gamma;
    }
    for (const double gamma : {1e-9, -1e-9}) {  // towards uniform accrual
        Design(2, 0, 5);
        const double uniform = TESTLOGRANK::LfVariance(0.5, 0.1);
        Design(2, gamma, 5);
        EXPECT_NEAR(TESTLOGRANK::LfVariance(0.5, 0.1) / uniform, 1, 1e-6) << gamma;
    }
}

TEST_F(EventProbability, NoAccrualTimeCountsAsOneHundredThousandthAndLeavesItsRow) {
    for (const double eta : {0.0, 0.1}) {
        Design(0, 0, 5);
        const std::string text = DIMGLOB.ParValueText[DIMGLOB.ParId[4]];
        const double V = TESTLOGRANK::LfVariance(0.5, eta);
        EXPECT_EQ(DIMGLOB.ParValue[4], 0.0);
        EXPECT_EQ(DIMGLOB.ParValueText[DIMGLOB.ParId[4]], text);
        // Everyone enters at once: V = lambda theta / (1 - e^(-theta T)).
        const double theta = 0.5 + eta;
        EXPECT_NEAR(V / (0.5 * theta / (1 - std::exp(-theta * 5))), 1, 2e-5) << eta;
        // The same as an accrual period of 1e-5.
        Design(0.00001, 0, 5);
        EXPECT_NEAR(TESTLOGRANK::LfVariance(0.5, eta) / V, 1, 1e-9);
    }
}

TEST_F(EventProbability, LimitsOfTheResult) {
    Design(2, 0, 5);
    // A vanishing hazard: at least 1e-8.
    EXPECT_EQ(TESTLOGRANK::LfVariance(1e-12, 0), static_cast<double>(1e-8f));
    // Long and steep accrual stays finite (no exponential of a large positive argument).
    for (const double gamma : {-99.0, 99.0}) {
        Design(1000, gamma, 1001);
        const double V = TESTLOGRANK::LfVariance(0.5, 0.1);
        EXPECT_TRUE(std::isfinite(V) && V > 0) << gamma;
    }
    // The study ends long before the late accrual: no event expected, no value.
    Design(1000, -99, 500);
    EXPECT_TRUE(std::isnan(TESTLOGRANK::LfVariance(0.5, 0.1)));
    // A table whose event probability is not positive gives no value.
    Table(5);
    DIMGLOB.DataMat5(2, 2) = 0;
    DIMGLOB.DataMat5(1, 2) = 0;
    EXPECT_TRUE(std::isnan(TESTLOGRANK::LfVariance(0.5, 0.1)));
}

// The law with its times as arguments (no rows), as each stratum of the stratified tests uses it:
// the study may end before accrual is complete, and no accrual time keeps the loss.
TEST(EventProbabilityOfAStratum, AgainstTheIntegratedEventProbability) {
    // clang-format off
    struct Case { double lambda, eta, T0, gamma, T, V; };
    const Case cases[] = {  // V = lambda^2 / P, P by R integrate as above
        {0.5, 0,   2, 0, 5, 0.5 * 0.5 / 0.8589548},
        {0.5, 0.1, 2, 1, 5, 0.5 * 0.5 / 0.7672762},
        {0.5, 0.1, 2, 0, 1, 0.5 * 0.5 / 0.1033414},  // the study ends at half the accrual
        {0.5, 0.1, 4, 0, 1, 0.5 * 0.5 / 0.0516707},  // and at a quarter of it
        {0.5, 0.1, 0, 0, 5, 0.3157187},  // no accrual time: P = lambda / theta (1 - e^(-theta T))
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(TESTLOGRANK::LfVarianceAt(c.lambda, c.eta, c.T0, c.gamma, c.T) / c.V, 1, 2e-5)
            << c.T0 << " " << c.T;
}

}  // namespace
