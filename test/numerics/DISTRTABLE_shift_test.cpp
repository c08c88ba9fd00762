// Probabilities of the sign, signed-rank and rank-sum tests under a shift model, against their
// definitions integrated with Boost quadrature.
#include <gtest/gtest.h>

#include <boost/math/distributions/cauchy.hpp>
#include <boost/math/distributions/exponential.hpp>
#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/uniform.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <functional>
#include <limits>

#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"

namespace {

namespace bm = boost::math;
using bm::quadrature::gauss_kronrod;

// The standard member of a family as a Boost distribution (cdf, pdf) on one scale.
struct Family {
    std::function<double(double)> cdf, pdf;
    double lo, hi;  // support
};

Family StandardFamily(int index) {
    const double inf = std::numeric_limits<double>::infinity();
    auto make = [](auto dist, double lo, double hi) {
        return Family{[dist](double x) { return bm::cdf(dist, x); },
                      [dist](double x) { return bm::pdf(dist, x); }, lo, hi};
    };
    switch (index) {
        case 0:
            return make(bm::uniform(-0.5, 0.5), -0.5, 0.5);
        case 1:
            return make(bm::normal(), -inf, inf);
        case 2:
            return make(bm::exponential(1), 0, inf);
        case 3:
            return make(bm::laplace(), -inf, inf);
        case 4:
            return make(bm::cauchy(), -inf, inf);
        case 6:
            return make(bm::logistic(), -inf, inf);
        default:
            return make(bm::extreme_value(), -inf, inf);
    }
}

double Integrate(const std::function<double(double)>& f, double lo, double hi) {
    return gauss_kronrod<double, 61>::integrate(f, lo, hi, 20, 1e-12);
}

double CdfAt(const Family& f, double x) {
    if (x <= f.lo) return 0;
    if (x >= f.hi) return 1;
    return f.cdf(x);
}

// With X = d + U (units of the scale), U, U', V of the family:
double SignRef(int i, double d) {  // P(X > 0)
    return 1 - CdfAt(StandardFamily(i), -d);
}
double SignedRankRef(int i, double d) {  // P(U + U' > -2d)
    const Family f = StandardFamily(i);
    return Integrate([&](double u) { return f.pdf(u) * (1 - CdfAt(f, -2 * d - u)); }, f.lo, f.hi);
}
double RankSumRef(int i, double d) {  // P(d + V > U)
    const Family f = StandardFamily(i);
    return Integrate([&](double u) { return f.pdf(u) * (1 - CdfAt(f, u - d)); }, f.lo, f.hi);
}

class ShiftModel : public ::testing::Test {
  protected:
    void SetUp() override { DIMGLOB = DimGlob{}; }
    static void Choose(int distr, double m, double s) {
        DIMGLOB.ShiftDistr = distr;
        DIMGLOB.ShiftPar1 = m;
        DIMGLOB.ShiftPar2 = s;
    }
    platform::ScopedMsgBoxRecorder boxes;
};

TEST_F(ShiftModel, NoShiftGivesOneHalfForEveryFamily) {
    for (int distr : {0, 1, 3, 4, 6}) {
        Choose(distr, 0, 1.7);
        double sign = 0, p1 = 0, p2 = 0;
        DISTRTABLE::CalcSignParams(sign);
        DISTRTABLE::CalcSignedRankParams(p1, p2);
        EXPECT_NEAR(sign, 0.5, 1e-7) << distr;
        EXPECT_NEAR(p1, 0.5, 1e-7) << distr;
        EXPECT_NEAR(p2, 0.5, 1e-5) << distr;
    }
    for (int distr : {0, 1, 2, 3, 4, 6, 9}) {
        Choose(distr, 0, 1.7);
        double p = 0;
        DISTRTABLE::CalcRankSumParams(p);
        EXPECT_NEAR(p, 0.5, 2e-5) << distr;  // the extreme-value kernel's floor adds < 1e-5
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ShiftModel, NormalModelWithUnitShiftAndScale) {
    Choose(1, 1, 1);
    double sign = 0, p1 = 0, p2 = 0, rankSum = 0;
    DISTRTABLE::CalcSignParams(sign);
    DISTRTABLE::CalcSignedRankParams(p1, p2);
    DISTRTABLE::CalcRankSumParams(rankSum);
    const bm::normal z;
    EXPECT_NEAR(sign, bm::cdf(z, 1.0), 2e-7);
    EXPECT_NEAR(p1, bm::cdf(z, 1.0), 2e-7);
    EXPECT_NEAR(p2, bm::cdf(z, 1.4142), 1e-5);
    EXPECT_NEAR(rankSum, bm::cdf(z, 0.7071), 1e-5);
}

// Closed forms and integrals against the definitions, at shifts inside every formula's range.
TEST_F(ShiftModel, ProbabilitiesMatchTheirDefinitions) {
    for (double d : {0.3, -0.4, 0.45, 1.3, -2.2}) {
        for (int distr : {0, 1, 3, 4, 6}) {
            if (distr == 0 && std::fabs(d) >= 0.5) continue;  // held at 1e-5 / 0.99999 there
            Choose(distr, d * 2, 2);
            double sign = 0, p1 = 0, p2 = 0;
            DISTRTABLE::CalcSignParams(sign);
            DISTRTABLE::CalcSignedRankParams(p1, p2);
            EXPECT_NEAR(sign, SignRef(distr, d), 2e-7) << distr << " " << d;
            EXPECT_NEAR(p2, SignedRankRef(distr, d), 2e-5) << distr << " " << d;
        }
        for (int distr : {0, 1, 2, 3, 4, 6, 9}) {
            if (distr == 0 && std::fabs(d) >= 1) continue;
            Choose(distr, d * 2, 2);
            double p = 0;
            DISTRTABLE::CalcRankSumParams(p);
            EXPECT_NEAR(p, RankSumRef(distr, d), 3e-5) << distr << " " << d;
        }
    }
}

// Large standardized shifts, where a numerical integral over a fixed range loses the mass: every
// family's rank-sum probability, and the logistic pair sum, against R's integrate of the
// definition, P(Y > X) = integrate(function(x) f(x) * (1 - F(x - d)), -Inf, Inf).
TEST_F(ShiftModel, LargeShiftsKeepEveryDigit) {
    struct Case {
        int distr;
        double d, want;
    };
    const Case rankSum[] = {
        {1, 3.4, 0.991895229295}, {1, 6, 0.999988954752},  // dnorm, pnorm
        {2, 3.4, 0.98331336502},  {2, 6, 0.998760623912},  // dexp, pexp
        {3, 3.4, 0.954946085554}, {3, 6, 0.995042495647},  // Laplace
        {4, 3.4, 0.83074697267},  {4, 6, 0.89758361765},   // dcauchy, pcauchy
        {6, 0.7, 0.614793921963}, {6, 3.4, 0.913085968781}, {6, 6, 0.987538393},  // dlogis, plogis
        {9, 0.7, 0.668187772168}, {9, 3.4, 0.967704535302}, {9, 6, 0.997527376843},  // Gumbel
        {0, 0.7, 0.955},  // dunif, punif on (-0.5, 0.5)
    };
    for (const Case& c : rankSum) {
        Choose(c.distr, 2 * c.d, 2);
        double p = 0;
        DISTRTABLE::CalcRankSumParams(p);
        EXPECT_NEAR(p, c.want, 1e-10) << c.distr << " " << c.d;
    }
    // R: integrate(function(x) dlogis(x - d) * (1 - plogis(-x - d)), -Inf, Inf)
    const Case pairSum[] = {{6, 0.7, 0.719090352718}, {6, 3.4, 0.99352444706}};
    for (const Case& c : pairSum) {
        Choose(c.distr, 2 * c.d, 2);
        double p1 = 0, p2 = 0;
        DISTRTABLE::CalcSignedRankParams(p1, p2);
        EXPECT_NEAR(p2, c.want, 1e-10) << c.d;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ShiftModel, UniformFamilyIsHeldAtItsEnds) {
    struct Case {
        double d, sign, pairSum;
    };
    for (const Case c : {Case{0.5, 0.99999, 0.99999}, Case{-0.5, 0, 0}, Case{-0.6, 1e-5, 1e-5}}) {
        Choose(0, c.d, 1);
        double sign = -1, p1 = -1, p2 = -1;
        DISTRTABLE::CalcSignParams(sign);
        DISTRTABLE::CalcSignedRankParams(p1, p2);
        EXPECT_DOUBLE_EQ(sign, c.sign) << c.d;
        EXPECT_DOUBLE_EQ(p2, c.pairSum) << c.d;
    }
    for (const Case c : {Case{1, 0.99999, 0}, Case{-1, 1e-5, 0}}) {
        Choose(0, c.d, 1);
        double p = 0;
        DISTRTABLE::CalcRankSumParams(p);
        EXPECT_DOUBLE_EQ(p, c.sign) << c.d;
    }
}

TEST_F(ShiftModel, CauchySignedRankProbabilitiesAreEqual) {
    Choose(4, 0.8, 1.3);
    double p1 = 0, p2 = 0;
    DISTRTABLE::CalcSignedRankParams(p1, p2);
    EXPECT_EQ(p1, p2);
}

TEST_F(ShiftModel, ScaleNotAboveZeroIsRefused) {
    for (double s : {0.0, -1.0}) {
        Choose(1, 1, s);
        DIMGLOB.AbortFlag = false;
        double sign = 0.25, p1 = 0.25, p2 = 0.25, p = 0.25;
        DISTRTABLE::CalcSignParams(sign);
        DISTRTABLE::CalcSignedRankParams(p1, p2);
        DISTRTABLE::CalcRankSumParams(p);
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        EXPECT_EQ(sign, 0.25);
        EXPECT_EQ(p1, 0.25);
        EXPECT_EQ(p2, 0.25);
        EXPECT_EQ(p, 0.25);
    }
    ASSERT_EQ(boxes.Count(), 6u);
    EXPECT_EQ(boxes.Last().prompt, "Scale Must Be > 0.");
    EXPECT_EQ(platform::MsgBoxIcon(boxes.Last().buttons), platform::vbExclamation);
}

TEST_F(ShiftModel, FamilyWithoutAFormulaLeavesTheOutputs) {
    Choose(5, 1, 1);
    double sign = 0.25, p1 = 0.25, p2 = 0.25, p = 0;
    DISTRTABLE::CalcSignParams(sign);
    DISTRTABLE::CalcSignedRankParams(p1, p2);
    DISTRTABLE::CalcRankSumParams(p);
    EXPECT_EQ(sign, 0.25);
    EXPECT_EQ(p2, 0.25);
    EXPECT_EQ(p, 1e-5);  // the caller's 0 held within [1e-5, 0.99999]
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

// Large shifts do not overflow the logistic integrals.
TEST_F(ShiftModel, LogisticIntegralsStayFiniteForLargeShifts) {
    for (double m : {-300.0, 300.0}) {
        Choose(6, m, 1);
        double p1 = 0, p2 = 0, p = 0;
        DISTRTABLE::CalcSignedRankParams(p1, p2);
        DISTRTABLE::CalcRankSumParams(p);
        EXPECT_NEAR(p2, m > 0 ? 1 : 0, 1e-6);
        EXPECT_NEAR(p, m > 0 ? 0.99999 : 1e-5, 1e-9);
    }
}

}  // namespace
