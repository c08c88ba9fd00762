// The distributions of the Distribution Graph as the registry sees them: the family and
// DistrParams procedure each analysis is routed to, the x range of a pair of distributions, and
// the integrand of the one-variable integration by test and distribution.
#include <cmath>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA1.h"
#include "platform/Runtime.h"

namespace {

using SELLIST::Role;
using DistrGraphRegistry = DispatchTest;

TEST_F(DistrGraphRegistry, EachAnalysisWithAGraphHasItsFamilyAndProcedure) {
    struct Case {
        bool test;
        int number;  // test number or Distribution Parameters problem
        int family;
        const char* procedure;
    };
    // clang-format off
    const Case cases[] = {
        {true, 26, 2, "TESTLIFETABLE.DistrParams"},
        {true, 28, 10, "TESTLIFETABLEWEIB.DistrParams"},
        {true, 29, 8, "TESTLIFETABLEWEIB.DistrParamsLognormal"},
        {true, 30, 7, "TESTLOGRANKPWEXP.DistrParams"},
        {true, 104, 7, "TESTLOGRANKPWEXP.DistrParams"},
        {true, 205, 2, "TESTLOGRANK.DistrParams"},
        {true, 331, 2, "TESTLOGRANK.DistrParams"},
        {true, 91, 5, "TESTLOGRANKWEIB.DistrParams"},
        {true, 97, 10, "TESTLOGRANKWEIB.DistrParams"},
        {true, 103, 8, "TESTLOGRANKWEIB.DistrParamsLognormal"},
        {true, 36, -1, ""},  // a log-rank variant without a graph
        {true, 41, -1, ""},
        {false, 0, 1, "TESTNOR.DistrParams"},
        {false, 1, 8, "TESTLNORM.DistrParams"},
        {false, 2, 2, "TESTEXPSCALE.DistrParams"},
        {false, 4, 11, "TESTBIN.DistrParams"},
        {false, 5, 14, "TESTHYPER.DistrParams"},
        {false, 6, 13, "ParPoisson.DistrParams"},
        {false, 8, -1, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        DIMGLOB.IsTestAnalysis = c.test;
        (c.test ? DIMGLOB.TestNo : DIMGLOB.DistrParNo) = c.number;
        EXPECT_EQ(SELLIST::DistrGraphFamily(), c.family) << c.test << " " << c.number;
        const std::string routed =
            c.test ? SELLIST::RoutedProcedureName(Role::DistrParams, c.number)
                   : SELLIST::RoutedDistrProcedureName(Role::DistrParams, c.number, 0, 0, 1);
        EXPECT_EQ(routed, c.procedure) << c.test << " " << c.number;
    }
}

// ---- x range

struct Distr {
    int code;
    double p1, p2;
};

TEST_F(DistrGraphRegistry, TheXRangeComesFromBothDistributions) {
    struct Case {
        Distr a, b;
        int counts;  // last count index of the mass table (discrete families)
        float xmin, xmax;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {{1, 0, 1},     {1, 1, 1},     0, -3, 4,  "p1 -/+ 3 p2 of both normals"},
        {{1, 0, 0.1},   {1, 0.1, 0.1}, 0, -1, 1,  "rounded outwards, never collapsed to 0 to 0"},
        {{1, 2, 0},     {1, 2, 0},     0,  2, 3,  "a range of zero width gets one unit"},
        {{6, 0.7, 0.1}, {6, 0.7, 0.1}, 0,  0, 1,  "0.4 to 1.0 in single precision: 0 to 1"},
        {{5, 1.5, 15},  {5, 1.5, 4},   0,  0, 20, "Weibull: 2 p2 held at 20"},
        {{5, 1.5, 2},   {5, 1.5, 3.2}, 0,  0, 7,  "Weibull: 2 p2 = 6.4 rounded up"},
        {{8, 1, 0.5},   {8, 0, 0.5},   0,  0, 6,  "lognormal: 2 e^1 = 5.44 rounded up"},
        {{8, 3, 0.5},   {8, 3, 0.5},   0,  0, 20, "lognormal: 2 e^3 = 40.2 held at 20"},
        {{10, 2, 1.5},  {10, 2, 1},    0,  0, 7,  "gamma: 3 p2 + p1 = 6.5 rounded up"},
        {{2, 0, 2},     {2, 0, 1},     0,  0, 6,  "exponential: 3 p2 + p1"},
        {{11, 10, 0.3}, {11, 10, 0.5}, 11, 0, 11, "counts: 0 to the last count index"},
        {{13, 3, 0},    {13, 5, 0},    0,  0, 1,  "counts without a table: 0 to 1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<int> code = {0, c.a.code, c.b.code};
        std::vector<double> p1 = {0, c.a.p1, c.b.p1}, p2 = {0, c.a.p2, c.b.p2};
        DIMGLOB.DistrMassTable = {};
        if (c.counts > 0) DIMGLOB.DistrMassTable.Redim(2, c.counts);
        float xmin = 0, xmax = 0;
        SELLIST::DistrPlotData(p1, p2, code, xmin, xmax);
        EXPECT_EQ(xmin, c.xmin) << c.why;
        EXPECT_EQ(xmax, c.xmax) << c.why;
        EXPECT_EQ(DIMGLOB.GraphXAxis[1], platform::StrSingle(c.xmin)) << c.why;
        EXPECT_EQ(DIMGLOB.GraphXAxis[2], platform::StrSingle(c.xmax)) << c.why;
    }
    EXPECT_EQ(DIMGLOB.GraphXAxis[1], " 0");  // a leading blank before a non-negative end
}

// ---- The integrand by test

// The integrand of the working copy's test and distribution at x.
double Integrand(double x) {
    double result = 0;
    SELLIST::IntegrandByTest(x, result);
    return result;
}

void Choose(int testNo, int family, double p1, double p2) {
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = testNo;
    DIMGLOB.ShiftDistr = family;
    DIMGLOB.ShiftPar1 = p1;
    DIMGLOB.ShiftPar2 = p2;
}

TEST_F(DistrGraphRegistry, TheIntegrandAtAPoint) {
    struct Case {
        int testNo, family;
        double p1, p2, x, value;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {51, 6,  0, 1, 0, 0.125,              "f(0) / 2 = 1/4 / 2"},
        {51, 1,  0, 1, 0, 0.125,              "the signed-rank test is always logistic"},
        {33, 10, 1, 1, 0, 1,                  "0^0 e^0 = 1"},
        {28, 10, 5, 1, 4, 4.688804,           "R 4^4 * exp(-4), unclipped"},
        {87, 10, 2, 1, 1.5, 1.5 * std::exp(-1.5), "gamma of test 87 too: x e^-x"},
        {41, 6,  0, 1, 0, 0.125,              "f(0) / (1 + e^0)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Choose(c.testNo, c.family, c.p1, c.p2);
        EXPECT_NEAR(Integrand(c.x), c.value, 1e-6) << c.source;
    }
    // No kernel: NaN, whatever the caller's result held.
    for (const Case& none : {Case{41, 1, 0.5, 1, 0, 0, "normal"}, Case{26, 2, 0, 1, 1, 0, "exp"},
                             Case{0, 1, 0, 1, 0, 0, "t test"}}) {
        Choose(none.testNo, none.family, none.p1, none.p2);
        double result = 0.25;
        SELLIST::IntegrandByTest(none.x, result);
        EXPECT_TRUE(std::isnan(result)) << none.source;
    }
}

TEST_F(DistrGraphRegistry, TheIntegralsAgainstClosedForms) {
    // P(X - U > d) of two standard logistic variables is (e^d (d - 1) + 1) / (e^d - 1)^2; the
    // extreme-value kernel integrates to 1 / (1 + e^m); the gamma kernel of shape 2 to
    // (a + 1) e^-a - (b + 1) e^-b.
    const auto logisticTail = [](double d) {
        const double e = std::exp(d);
        return (e * (d - 1) + 1) / ((e - 1) * (e - 1));
    };
    struct Case {
        int testNo, family;
        double p1, p2, a, b, value;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {41, 6,  0.5, 1, -60, 60,  logisticTail(0.5),     "0.417355 (R integrate)"},
        {41, 6,  2,   2, -60, 60,  logisticTail(1),       "0.338697: d = p1 / p2 = 1"},
        {51, 6,  0.5, 1, -60, 60,  1 - logisticTail(1),   "0.661303"},
        {51, 6,  1,   1, -60, 60,  1 - logisticTail(2),   "0.794487"},
        {41, 9,  0,   1, -30, 60,  0.5,                   "1 / (1 + e^0)"},
        {41, 9,  1,   1, -30, 60,  1 / (1 + std::exp(1)), "0.268941"},
        {33, 10, 2,   1, 0.5, 1.5, 1.5 * std::exp(-0.5) - 2.5 * std::exp(-1.5), "0.351971"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Choose(c.testNo, c.family, c.p1, c.p2);
        int level = 0;
        double integral = 0;
        INTEGRA1::Romberg(Integrand, c.a, c.b, 20, 1e-7, level, integral);
        EXPECT_NEAR(integral, c.value, 1e-4) << c.source;  // the integration's tolerance
    }
}

}  // namespace
