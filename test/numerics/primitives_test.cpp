// Numeric primitives, gamma function, factorials and binomial coefficients.
#include <gtest/gtest.h>

#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/factorials.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "numerics/DIMGNRL.h"
#include "numerics/GAMMA0.h"
#include "numerics/PROBDIST.h"

namespace {

// The fixture holds no state; it only gives the tests their suite name.
class Primitives : public ::testing::Test {};

TEST_F(Primitives, MinMaxTiesGiveSecondArgument) {
    // A tie must give b: callers compare signed zeros and keep the second value.
    EXPECT_TRUE(std::signbit(DIMGNRL::MaxSng(0.0, -0.0)));
    // 0.0 == -0.0 is true, so EXPECT_EQ could not tell which argument came back; only the sign bit
    // can.
    EXPECT_TRUE(std::signbit(DIMGNRL::MinDbl(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(DIMGNRL::MaxDbl(0.0, -0.0)));
    EXPECT_EQ(DIMGNRL::MaxInt(-3, 7), 7);
    EXPECT_EQ(DIMGNRL::MinInt(-3, 7), -3);
    EXPECT_EQ(DIMGNRL::MinSng(2.5, 1.5), 1.5);
    // 16-bit inputs never overflow: counts above 32767 compare correctly.
    EXPECT_EQ(DIMGNRL::MaxInt(40000, 32767), 40000);
}

TEST_F(Primitives, SafeExpCapsAt75) {
    // The expected number is e^75, the result for 75 and for anything above it. The cap is
    // one-sided: -100 still gives the true, tiny exponential.
    EXPECT_DOUBLE_EQ(DIMGNRL::SafeExp(100), 3.7332419967990015e32);
    EXPECT_DOUBLE_EQ(DIMGNRL::SafeExp(75), 3.7332419967990015e32);
    EXPECT_DOUBLE_EQ(DIMGNRL::SafeExp(-100), std::exp(-100.0));
    // NaN fails each ordered comparison, so a cap written as "x < 75 ? exp(x) : e^75" would turn
    // it into a plausible number.
    EXPECT_TRUE(std::isnan(DIMGNRL::SafeExp(NAN)));  // not e^75
}

TEST_F(Primitives, FracAndLerp) {
    // The fraction is counted up from the floor: -1.25 - (-2) = 0.75, where cutting toward zero
    // would give -0.25.
    EXPECT_DOUBLE_EQ(DIMGNRL::Frac(-1.25), 0.75);
    EXPECT_DOUBLE_EQ(DIMGNRL::Frac(3.0), 0.0);
    // 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_DOUBLE_EQ(DIMGNRL::Lerp(2, 4, 0.25), 2.5);
}

// Converting a double outside int's range to int is undefined in C++, so limits must be applied
// before the conversion, not after it.
TEST_F(Primitives, RoundToIntHalvesToEvenAndNeverLeavesItsRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        int lo, hi, expected;
    } const cases[] = {
        {2.5, kMin, kMax, 2},
        {3.5, kMin, kMax, 4},
        {-2.5, kMin, kMax, -2},
        {-0.6, kMin, kMax, -1},
        {NAN, kMin, kMax, 0},
        {kInf, kMin, kMax, kMax},
        {-kInf, kMin, kMax, kMin},
        {1e300, kMin, kMax, kMax},
        {2147483647.4, kMin, kMax, kMax},
        {-2147483648.6, kMin, kMax, kMin},
        {7.6, 0, 5, 5},
        {-3.0, 0, 5, 0},
        {NAN, 1, 5, 1},
        {4.5, 0, 5, 4},
    };
    // With explicit limits the value is rounded first or clamped to the same effect: 7.6 in [0, 5]
    // gives 5. NaN counts as 0 brought into the range, hence 0 for the full range but 1 for [1,
    // 5].
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::RoundToInt(c.x, c.lo, c.hi), c.expected) << c.x << " " << c.lo;
}

TEST_F(Primitives, WholeCountIsZeroForWhatNoCountCanBe) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The limit is tighter than int's own: 1.9e9 passes, while 2e9 gives 0 although it is below
    // 2147483647. Too large a value becomes 0, not the nearest limit as in RoundToInt.
    const std::pair<double, int> cases[] = {{12.5, 12}, {12.6, 13}, {-3.4, -3}, {1.9e9, 1900000000},
                                            {2e9, 0},   {-3e9, 0},  {kInf, 0},  {NAN, 0}};
    for (const auto& [x, expected] : cases) EXPECT_EQ(DIMGNRL::WholeCount(x), expected) << x;
}

TEST_F(Primitives, NoSolutionIsJudgedInSinglePrecision) {
    // 99999 of either sign, and every double that rounds to it as a single (the float spacing
    // there is 1/128), is the no-solution value; its neighbours and NaN are not.
    struct Case {
        // Half a float step here is about 0.0039. So 99999.003 rounds to 99999 and counts, while
        // 99999.01 rounds to 99999.0078 and does not.
        double x;
        bool none;
    } const cases[] = {{99999.0, true},   {-99999.0, true}, {99999.003, true}, {99998.99, false},
                       {99999.01, false}, {9999.0, false},  {0.0, false},      {NAN, false}};
    for (const auto& c : cases) EXPECT_EQ(DIMGNRL::IsNoSolution(c.x), c.none) << c.x;
}

TEST_F(Primitives, TypedDecimalIsTheDecimalTheSingleWasTypedAs) {
    // Widened, 0.3f is 0.30000001192092896: a grid's proportions summed that way carry their
    // errors into the last digits of a result.
    const std::pair<float, double> cases[] = {
        {0.3f, 0.3},   {0.02f, 0.02}, {0.7f, 0.7},         {1234.567f, 1234.567},  {-2.49f, -2.49},
        {1e-7f, 1e-7}, {0.0f, 0.0},   {99999.0f, 99999.0}, {0.1234567f, 0.1234567}};
    // The comparison is exact: the result has to be the very double that the decimal literal
    // gives, not one close to it.
    for (const auto& [typed, decimal] : cases) EXPECT_EQ(DIMGNRL::TypedDecimal(typed), decimal);
    // A single that no short decimal names keeps its value.
    const float third = 1.0f / 3.0f;
    // Only the way back to float is fixed here; which double stands for the third is left open.
    EXPECT_EQ(static_cast<float>(DIMGNRL::TypedDecimal(third)), third);
    EXPECT_TRUE(std::isnan(DIMGNRL::TypedDecimal(NAN)));
    EXPECT_EQ(DIMGNRL::TypedDecimal(std::numeric_limits<float>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST_F(Primitives, TypedTextIsTheTextANumberWasReadFrom) {
    // Every decimal typed, where a format of five decimals shows 0.00056 and 0.00061, and without
    // an exponent at either end of the range.
    for (const char* typed : {"0.000561", "0.0006080044", "0.05", "1", "-2.5", "123456789.125",
                              "0.00000001", "0.12345678901234"})
        EXPECT_EQ(DIMGNRL::TypedText(DIMGNRL::ValLocale(typed)), typed);
    // TypedText sees only the number, so the text is rebuilt, not remembered: a missing leading
    // zero is added.
    EXPECT_EQ(DIMGNRL::TypedText(DIMGNRL::ValLocale(".5")), "0.5");
    // Written without an exponent, 1.7e308 takes 309 digits and 1e-300 some 300 zeros after the
    // point. Reading the text back must still give the identical double.
    for (const double x : {1e-300, 1.7e308, 1.0 / 3.0}) {
        const std::string text = DIMGNRL::TypedText(x);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << x;
        EXPECT_EQ(DIMGNRL::ValLocale(text), x) << text;
    }
    // NaN and the infinities have no decimal, so the text is empty.
    EXPECT_EQ(DIMGNRL::TypedText(NAN), "");
    EXPECT_EQ(DIMGNRL::TypedText(-std::numeric_limits<double>::infinity()), "");
}

TEST_F(Primitives, GammaFnAgainstBoost) {
    // To full double accuracy.
    const double xs[] = {0.1, 0.5, 1.0, 2.5, 3.0, 7.3, 20.0, 100.0, 150.0, -0.5, -1.5, -3.7};
    for (double x : xs) {
        SCOPED_TRACE(x);
        const double ref = boost::math::tgamma(x);
        // The values run from below 1 to about 3.8e260 at x = 150, so the ratio is compared with 1
        // to give a relative error throughout.
        EXPECT_NEAR(GAMMA0::GammaFn(x) / ref, 1.0, 1e-13);
    }
    EXPECT_EQ(GAMMA0::GammaFn(3), 2.0);
    EXPECT_NEAR(GAMMA0::GammaFn(0.5), std::sqrt(M_PI), 1e-15);
    // The recurrence gamma(x + 1) = x * gamma(x), solved for gamma(x) at x = -0.5.
    EXPECT_DOUBLE_EQ(GAMMA0::GammaFn(-0.5), GAMMA0::GammaFn(0.5) / -0.5);
    // Zero is a pole as well, but it gives 0 here, whereas the negative integers give NaN.
    EXPECT_EQ(GAMMA0::GammaFn(0), 0.0);
}

TEST_F(Primitives, GammaFnOutsideDomainIsOrderly) {
    EXPECT_TRUE(std::isnan(GAMMA0::GammaFn(-2.0)));  // pole
    EXPECT_TRUE(std::isnan(GAMMA0::GammaFn(NAN)));
    // Gamma passes the largest double at about x = 171.6.
    EXPECT_TRUE(std::isinf(GAMMA0::GammaFn(200.0)));
    // Stepping up to a positive argument by adding 1 would never end here, since -1e30 + 1 rounds
    // back to -1e30.
    EXPECT_TRUE(std::isnan(GAMMA0::GammaFn(-1e30)));  // an integer: a pole, found at once
    EXPECT_EQ(GAMMA0::GammaFn(-250.5), 0.0);          // below the smallest double
}

TEST_F(Primitives, LogGammaStirlingRaisesItsArgument) {
    // LogGammaStirling leaves out the constant 0.5 * log(2 pi), so each reference value has it
    // taken off. A caller that needs the full log gamma must add it.
    const double halfLog2Pi = 0.5 * std::log(2.0 * M_PI);
    double x = 5;
    EXPECT_NEAR(PROBDIST::LogGammaStirling(x), std::log(24.0) - halfLog2Pi, 1e-9);
    // The argument is passed by reference and comes back raised, from 5 to 11, while the result is
    // still that of the original 5: log(4!) = log(24). At 10.5 it stays as it is. A caller that
    // needs x afterwards must pass a copy, as the loop below does with w.
    EXPECT_EQ(x, 11.0);
    double y = 10.5;
    EXPECT_NEAR(PROBDIST::LogGammaStirling(y), boost::math::lgamma(10.5) - halfLog2Pi, 1e-10);
    EXPECT_EQ(y, 10.5);
    for (double v : {0.001, 0.5, 3.3, 50.0, 5000.0, 1e6}) {
        SCOPED_TRACE(v);
        double w = v;
        // The tolerance is absolute for small logarithms and relative for large ones: at 1e6 the
        // log gamma is about 1.28e7, which allows about 0.013.
        EXPECT_NEAR(PROBDIST::LogGammaStirling(w), boost::math::lgamma(v) - halfLog2Pi,
                    1e-9 * std::max(1.0, std::fabs(boost::math::lgamma(v))));
    }
    double bad = -2.0;
    EXPECT_TRUE(std::isnan(PROBDIST::LogGammaStirling(bad)));
}

TEST_F(Primitives, Factorial) {
    EXPECT_EQ(PROBDIST::Factorial(0), 1.0);
    // 20! is above 2^53 but holds 18 factors of two, so a double still represents it exactly.
    EXPECT_EQ(PROBDIST::Factorial(20), 2432902008176640000.0);  // exact
    for (int n : {25, 40, 50}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(PROBDIST::Factorial(n) / boost::math::factorial<double>(n), 1.0, 5e-15);
    }
    // Stirling-type formula above 50: about 1.3e-6 below n! at 51.
    EXPECT_NEAR(PROBDIST::Factorial(51), 1.5511167e66, 1e59);
    // The band is centred on the formula's own error, not on 1, so an exact 51! would fail this
    // line.
    EXPECT_NEAR(PROBDIST::Factorial(51) / boost::math::factorial<double>(51), 1.0 - 1.3e-6, 2e-7);
    EXPECT_NEAR(PROBDIST::Factorial(140) / boost::math::factorial<double>(140), 1.0, 1e-6);
    // From 141 on a fixed ceiling takes over; 141! itself is only about 1.9e243.
    EXPECT_EQ(PROBDIST::Factorial(141), 1e300);
    EXPECT_TRUE(std::isnan(PROBDIST::Factorial(-1)));
}

TEST_F(Primitives, BinomCoef) {
    EXPECT_EQ(PROBDIST::BinomCoef(10, 7), 120.0);
    EXPECT_EQ(PROBDIST::BinomCoefDirect(10, 3), 120.0);
    EXPECT_EQ(PROBDIST::BinomCoef(10, 7), 120.0);  // now from the cache
    // 70 * 69 * 68 / 6 = 54740, and choosing 67 of 70 leaves out 3, so the next line must give the
    // same.
    EXPECT_EQ(PROBDIST::BinomCoef(70, 3), 54740.0);
    EXPECT_EQ(PROBDIST::BinomCoef(70, 67), 54740.0);
    EXPECT_EQ(PROBDIST::BinomCoef(15, 0), 1.0);
    // A k outside 0 to n gives 0, the number of such choices, not NaN.
    EXPECT_EQ(PROBDIST::BinomCoef(5, 6), 0.0);
    EXPECT_EQ(PROBDIST::BinomCoef(5, -1), 0.0);
    EXPECT_EQ(PROBDIST::BinomCoefDirect(5, 0), 1.0);
    // Only the first element names its type and the others follow it; with bare braces throughout,
    // the list would not compile.
    for (auto [n, k] : {std::pair{60, 30}, {61, 20}, {200, 100}, {1000, 3}}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(PROBDIST::BinomCoef(n, k) / boost::math::binomial_coefficient<double>(n, k),
                    1.0, 1e-12);
    }
}

}  // namespace
