// The dispatch by distribution index: distribution functions, densities and the failure
// probabilities of time intervals.
#include <gtest/gtest.h>

#include <boost/math/distributions/cauchy.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"

namespace {

using namespace DISTRTABLE;

class DistrTable : public ::testing::Test {
  protected:
    void SetUp() override { DIMGLOB = DimGlob{}; }
};

TEST_F(DistrTable, DistributionFunctionsByIndex) {
    namespace bm = boost::math;
    const double z15 = (1.5 - 1) / 2;
    struct Case {
        int index;
        double x, p1, p2, expected, tol;
        const char* source;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0.5, 1e-7, "exact"},
        {1, 1.5, 1, 2, bm::cdf(bm::normal(), z15), 2e-7, "Boost normal"},
        {0, 0.5, 0, 2, 0.75, 1e-12, "uniform on (-1, 1)"},
        {2, 3, 1, 2, 1 - std::exp(-1.0), 1e-7, "1 - e^-1"},
        {3, -1, 0, 0.5, bm::cdf(bm::laplace(0, 0.5), -1.0), 1e-7, "Boost Laplace"},
        {4, 2, 1, 3, bm::cdf(bm::cauchy(1, 3), 2.0), 1e-7, "Boost Cauchy"},
        {5, 2, 2, 3, 1 - std::exp(-std::pow(2.0 / 3, 2)), 1e-15, "Weibull shape 2 scale 3"},
        {6, 0.4, -1, 0.7, bm::cdf(bm::logistic(-1, 0.7), 0.4), 1e-7, "Boost logistic"},
        {8, 2, 0.5, 0.8, bm::cdf(bm::normal(), (std::log(2.0) - 0.5) / 0.8), 1e-5,
         "Phi((ln x - m) / s)"},
        {9, 1, 0.2, 1.5, bm::cdf(bm::extreme_value(0.2, 1.5), 1.0), 1e-7, "Boost Gumbel"},
        {10, 3, 2.5, 2, bm::gamma_p(2.5, 1.5), 1e-6, "Boost gamma_p(shape, x / scale)"},
        {15, 3, 4, 0, bm::cdf(bm::chi_squared(4), 3.0), 2e-3, "Boost chi-square (approximate)"},
        {11, 3, 10, 0.5, 0, 0, "discrete: none"},
        {14, 3, 10, 0.5, 0, 0, "discrete: none"},
        {16, 3, 0, 1, 0, 0, "outside the list"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistrCdf(c.x, c.p1, c.p2, c.index), c.expected, c.tol)
            << c.index << " " << c.source;
}

TEST_F(DistrTable, DensitiesByIndexLeaveOutSmallValuesAndPoles) {
    namespace bm = boost::math;
    struct Case {
        int index;
        double x, p1, p2, expected;
        const char* source;
    };
    const Case cases[] = {
        {1, 1, 1, 2, bm::pdf(bm::normal(1, 2), 1.0), "Boost normal"},
        {2, 1, 1, 2, 99999, "exponential at its location"},
        {2, 1.001, 1, 2, std::exp(-0.0005) / 2, "just above it: e^-z / scale"},
        {1, 12, 0, 1, 99999, "far tail below 1e-5"},
        {6, 0.5, 0, 2, bm::pdf(bm::logistic(0, 2), 0.5), "Boost logistic"},
        {15, 3, 4, 0, bm::pdf(bm::chi_squared(4), 3.0), "Boost chi-square"},
        {15, 120, 4, 0, 99999, "chi-square beyond 100"},
        {12, 1, 5, 0.5, 99999, "discrete"},
        {16, 1, 0, 1, 99999, "outside the list"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DistrPdf(c.x, c.p1, c.p2, c.index, c.x), c.expected,
                    1e-5 * std::fabs(c.expected) + 1e-7)
            << c.index << " " << c.source;
}

// The piecewise-exponential index reads interval starts and hazards from the open grid, group 2
// by the value form of the first option group ("," read as the decimal point).
TEST_F(DistrTable, PiecewiseIndexReadsTheGrid) {
    // One row per interval (start, hazard 1, hazard 2 cell), as the interval grid holds them.
    DIMGLOB.GridCells.Redim(2, 3);
    DIMGLOB.GridCells(1, 1) = "0";
    DIMGLOB.GridCells(2, 1) = "2";
    DIMGLOB.GridCells(1, 2) = "0,5";
    DIMGLOB.GridCells(2, 2) = "1";
    DIMGLOB.GridCells(1, 3) = "0.25";
    DIMGLOB.GridCells(2, 3) = "2";
    DIMGLOB.OptGroupId[0] = 7;
    struct Case {
        int form;
        double group, expected;
        const char* source;
    };
    const Case cases[] = {
        {0, 2, 1 - std::exp(-(0.5 * 2 + 1 * 1)), "group 1: hazards .5, 1"},
        {0, 3, 1 - std::exp(-(0.25 * 2 + 2 * 1)), "group 2 as values"},
        {1, 3, 1 - std::exp(-(0.75 * 2 + 3 * 1)), "group 2 as differences"},
        {2, 3, 1 - std::exp(-(0.125 * 2 + 2 * 1)), "group 2 as ratios"},
        {0, 1, 0, "no group: no hazard"},
    };
    for (const Case& c : cases) {
        DIMGLOB.OptGroupValue[7] = c.form;
        EXPECT_NEAR(DistrCdf(3, c.group, 0, 7), c.expected, 1e-6) << c.source;
    }
}

TEST_F(DistrTable, IntervalFailureProbabilities) {
    namespace bm = boost::math;
    const double chosenShape = DIMGLOB.ShiftPar1;
    auto weibullS = [](double x) { return std::exp(-std::pow(x / 10, 1.5)); };
    auto lognormalF = [](double x) {
        return bm::cdf(bm::normal(), (std::log(x) - std::log(5.0)) * 2);
    };
    struct Case {
        int distr, k;
        double len, a, b, expected, tol;
        const char* source;
    };
    const Case cases[] = {
        {5, 3, 2, 10, 1.5, 1 - weibullS(6) / weibullS(4), 1e-14,
         "Weibull, conditional on surviving to 4"},
        {5, 1, 2, 10, 1.5, 1 - weibullS(2), 1e-14, "Weibull, first interval"},
        // S(118) = exp(-11.8^1.5) = 2.5e-18: the distribution function is 1 in double precision,
        // the conditional probability 1 - exp(-(12^1.5 - 11.8^1.5)) is not.
        {5, 60, 2, 10, 1.5, -std::expm1(-(std::pow(12.0, 1.5) - std::pow(11.8, 1.5))), 1e-14,
         "Weibull, far in the tail"},
        {8, 2, 3, 5, 2, (lognormalF(6) - lognormalF(3)) / (1 - lognormalF(3)), 2e-5,
         "lognormal a = exp(m), b = 1/s"},
        {8, 40, 100, 5, 2, 0, 1e-12, "lognormal after the distribution function reached 1"},
        {10, 2, 3, 2, 5, bm::gamma_p(5, 3.0) - bm::gamma_p(5, 1.5), 1e-6,
         "gamma shape 5: unconditional, Boost gamma_p"},
        {10, 1, 4, 1, 0.7, bm::gamma_p(0.7, 4.0) - bm::gamma_p(0.7, 1e-5), 1e-6, "gamma from 1e-5"},
        {10, 101, 1, 1, 2, 0, 0, "gamma beyond 99 scale units"},
        {1, 2, 3, 2, 5, 0, 0, "normal: none"},
    };
    for (const Case& c : cases) {
        DIMGLOB.ShiftDistr = c.distr;
        EXPECT_NEAR(IntervalFailureProb(c.k, c.len, c.a, c.b), c.expected, c.tol) << c.source;
    }
    EXPECT_EQ(DIMGLOB.ShiftPar1, chosenShape);  // the gamma shape is not stored in the choice
}

}  // namespace
