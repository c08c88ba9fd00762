// Double integrals and multiple-comparison critical values, checked against published tables and
// against references computed here from first principles with Boost quadrature.
#include "numerics/INTEGRA2.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <limits>
#include <string>

#include "model/DIMGLOB.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "ui/frmProgress.h"

namespace {

// ---- Reference: the multiple-comparison probabilities written from their definitions.
namespace ref {

using boost::math::quadrature::gauss_kronrod;
constexpr double kInf = std::numeric_limits<double>::infinity();

double Phi(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}
double phi(double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * M_PI);
}

// Density of s/sigma when nu s^2/sigma^2 is chi-square with nu degrees of freedom.
double ScaleDensity(double y, double nu) {
    if (y <= 0) return 0.0;
    return 2 * nu * y * boost::math::pdf(boost::math::chi_squared(nu), nu * y * y);
}

// Integral over y in [0, limit] of the scale density times inner(y). The density of a large nu is
// a narrow spike at 1: the range is split there so the adaptive rule finds it.
template <class Inner>
double OverScale(Inner inner, double nu, double limit = kInf) {
    auto f = [&](double y) { return ScaleDensity(y, nu) * inner(y); };
    const double sd = 1 / std::sqrt(2 * nu);
    const double lo = std::max(0.0, 1 - 12 * sd), hi = std::min(limit, 1 + 12 * sd);
    if (hi <= lo) return 0.0;
    return gauss_kronrod<double, 61>::integrate(f, lo, hi, 15, 1e-12);
}

double OverX(const std::function<double(double)>& f) {
    return gauss_kronrod<double, 61>::integrate(f, -kInf, kInf, 15, 1e-12);
}

// m equicorrelated standard normals Z with correlation rho: P(|Z_i| <= t for all i).
double TwoSidedEquicorrelated(double t, int m, double rho) {
    const double a = std::sqrt(rho), b = std::sqrt(1 - rho);
    return OverX([&](double x) {
        return phi(x) * std::pow(Phi((t + a * x) / b) - Phi((-t + a * x) / b), m);
    });
}
// P(Z_i <= t for all i).
double OneSidedEquicorrelated(double t, int m, double rho) {
    const double a = std::sqrt(rho), b = std::sqrt(1 - rho);
    return OverX([&](double x) { return phi(x) * std::pow(Phi((t + a * x) / b), m); });
}
// P(range of k standard normals <= q).
double RangeCdf(double q, int k) {
    return OverX([&](double x) { return k * phi(x) * std::pow(Phi(x) - Phi(x - q), k - 1); });
}

// P(statistic <= c s/sigma) for the statistic of each id.
double Probability(int id, double c, int k, double nu, double ratio, double limit = kInf) {
    switch (id) {
        case 3:  // k - 1 treatments against a control of 1/ratio their size: rho = r / (r + 1)
            return OverScale(
                [&](double y) { return TwoSidedEquicorrelated(c * y, k - 1, ratio / (ratio + 1)); },
                nu, limit);
        case 4:  // studentized range q = sqrt(2) c
            return OverScale([&](double y) { return RangeCdf(std::sqrt(2.0) * c * y, k); }, nu,
                             limit);
        case 5:
            return OverScale([&](double y) { return OneSidedEquicorrelated(c * y, k - 1, 0.5); },
                             nu, limit);
        case 9:
            return OverScale([&](double y) { return std::pow(2 * Phi(c * y) - 1, k); }, nu, limit);
    }
    return std::nan("");
}

double CriticalValue(int id, int k, double nu, double alpha, double ratio = 1) {
    auto f = [&](double c) { return Probability(id, c, k, nu, ratio) - (1 - alpha); };
    std::uintmax_t iterations = 100;
    const auto bracket = boost::math::tools::toms748_solve(
        f, 1.0, 5.0, boost::math::tools::eps_tolerance<double>(36), iterations);
    return (bracket.first + bracket.second) / 2;
}

}  // namespace ref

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

TEST_F(Integra2Test, SizeRatioChangesTheControlComparisonAndIsPartOfTheCacheKey) {
    const float equal = INTEGRA2::CriticalValue(3, 20, 0.05f, 3);
    INTEGRA2::SetSizeRatio(2);
    const float ratio2 = INTEGRA2::CriticalValue(3, 20, 0.05f, 3);
    EXPECT_NEAR(equal, 2.38, 0.005);
    EXPECT_NEAR(ratio2, 2.3475, 1e-3);
    EXPECT_NEAR(ratio2, ref::CriticalValue(3, 3, 20, 0.05, 2.0), 1e-3);
    INTEGRA2::SetSizeRatio(1);
    EXPECT_EQ(INTEGRA2::CriticalValue(3, 20, 0.05f, 3), equal);
}

TEST_F(Integra2Test, RepeatedRequestIsServedFromTheCacheWithoutIntegrating) {
    const float first = INTEGRA2::CriticalValue(4, 20, 0.05f, 4);
    platform::ResetDoEvents();
    EXPECT_EQ(INTEGRA2::CriticalValue(4, 20, 0.05f, 4), first);
    EXPECT_EQ(platform::DoEventsCount().calls, 0);  // no evaluation, so no progress step
    // The search itself reported progress at every evaluation.
    INTEGRA2::CriticalValue(4, 21, 0.05f, 4);
    EXPECT_GT(platform::DoEventsCount().calls, 5);
    // The progress window the search opened for itself is closed again.
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());
    EXPECT_FALSE(DIMGLOB.Calculating);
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

// Joint probability that the statistic is below c and s/sigma below the integration limit.
TEST_F(Integra2Test, ProbabilityIsTheJointProbabilityUpToTheLimit) {
    struct Case {
        int kind, k;
        float c, df, limit, ratio;
    };
    const Case cases[] = {
        {1, 3, 2.53f, 20, 4.1335f, 1},  // at the critical value: 0.95
        {1, 3, 2.53f, 20, 1.1f, 1},     {0, 4, 2.5f, 12, 0.9f, 2},    {2, 3, 2.0f, 30, 1.3f, 1},
        {1, 4, 2.4f, 90, 1.05f, 1},     {1, 3, 2.4f, 1000, 1.02f, 1},  // far above 300 degrees of
                                                                       // freedom
        {0, 3, 2.3f, 5000, 4.1335f, 1},
    };
    for (const Case& c : cases) {
        INTEGRA2::SetUpperLimit(c.limit);
        INTEGRA2::SetSizeRatio(c.ratio);
        const double expected = ref::Probability(c.kind + 3, c.c, c.k, c.df, c.ratio, c.limit);
        EXPECT_NEAR(INTEGRA2::Probability(c.c, c.k, c.df, c.kind), expected, 1e-4)
            << "kind " << c.kind << " df " << c.df << " limit " << c.limit;
    }
}

// The Cauchy integrand over a finite range loses the mass beyond it: about 0.499 at delta 0 and
// 0.647 at delta 1 over [-400, 400]. Simpson's rule with panels of 0.4 is within 3e-4 of the
// exact integral over that range.
TEST_F(Integra2Test, CauchyShiftIntegralOverAFiniteRange) {
    for (double delta : {0.0, 1.0, -2.5}) {
        const double params[1] = {delta};
        double result = 0;
        INTEGRA2::Integrate(-400, 400, 1, 1000, result, params, 1);
        auto f = [&](double x) {
            return (1 / M_PI) / (1 + x * x) * (0.5 - std::atan(x - delta) / M_PI);
        };
        const double expected = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
            f, -400.0, 400.0, 20, 1e-13);
        EXPECT_NEAR(result, expected, 3e-4) << delta;
    }
    double at0 = 0, at1 = 0;
    const double p0[1] = {0.0}, p1[1] = {1.0};
    INTEGRA2::Integrate(-400, 400, 1, 1000, at0, p0, 1);
    INTEGRA2::Integrate(-400, 400, 1, 1000, at1, p1, 1);
    EXPECT_NEAR(at0, 0.499, 5e-4);
    EXPECT_NEAR(at1, 0.647, 5e-4);
}

TEST_F(Integra2Test, LimitsOfTheInnerVariable) {
    INTEGRA2::SetUpperLimit(1.7f);
    struct Case {
        int id;
        double upper;
    };
    for (const Case c : {Case{1, 1.0}, Case{3, 4.1335}, Case{4, 4.1335}, Case{5, 4.1335},
                         Case{9, 4.1335}, Case{6, 1.7f}, Case{7, 1.7f}, Case{8, 1.7f}}) {
        double lower = -1, upper = -1;
        INTEGRA2::LowerLimit(0.3, lower, c.id);
        INTEGRA2::UpperLimit(0.3, upper, c.id);
        EXPECT_EQ(lower, 0.0);
        EXPECT_DOUBLE_EQ(upper, c.upper) << c.id;
    }
}

}  // namespace
