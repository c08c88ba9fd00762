// Standard normal distribution.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "numerics/PROBDIST.h"
#include "support/Accuracy.h"

namespace {

using testsupport::Accurate;
// Built without arguments, the Boost distribution has mean 0 and standard deviation 1.
const boost::math::normal kStd;

TEST(Normal, CdfToFullAccuracyInBothTails) {
    // At -37.5 the value is about 4.6e-308, still just above the smallest normal double, so full
    // relative accuracy can be asked for. At 8.5 the rest up to 1 is about 1e-17 and the result
    // has rounded to 1.
    for (double z = -37.5; z <= 8.5; z += 0.01) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(Accurate(PROBDIST::NormalCdf(z), boost::math::cdf(kStd, z), 1e-12));
    }
    EXPECT_EQ(PROBDIST::NormalCdf(0), 0.5);
    EXPECT_EQ(PROBDIST::NormalCdf(10), 1.0);
    EXPECT_TRUE(Accurate(PROBDIST::NormalCdf(-10), 7.6198530241605269e-24));  // R: pnorm(-10)
    EXPECT_EQ(PROBDIST::NormalCdf(-INFINITY), 0.0);
    EXPECT_TRUE(std::isnan(PROBDIST::NormalCdf(NAN)));
}

TEST(Normal, Pdf) {
    EXPECT_NEAR(PROBDIST::NormalPdf(0), 0.3989423, 1e-7);
    for (double x : {-3.0, -1.0, 0.5, 2.0, 11.0}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Accurate(PROBDIST::NormalPdf(x), boost::math::pdf(kStd, x)));
    }
}

TEST(Normal, QuantileToFullAccuracy) {
    for (double p = 0.0005; p < 1.0; p += 0.0005) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(Accurate(PROBDIST::NormalQuantileFast(p), boost::math::quantile(kStd, p), 1e-13,
                             1e-15));
    }
    // Far tails down to 1e-300: a tiny p must not round to 0 inside the formula.
    for (double e = -300; e <= -3; e += 0.25) {
        // A step of 0.25 is exact in binary, so e reaches -3 without drift.
        const double p = std::pow(10.0, e);
        SCOPED_TRACE(p);
        ASSERT_TRUE(
            Accurate(PROBDIST::NormalQuantileFast(p), boost::math::quantile(kStd, p), 1e-13));
        // Doubles just below 1 lie about 1.1e-16 apart: 1 - 1e-15 is still below 1, but a much
        // smaller p would round to exactly 1. Both sides get the same rounded argument, so its
        // lost digits don't count as error.
        if (e >= -15) {
            ASSERT_TRUE(Accurate(PROBDIST::NormalQuantileFast(1 - p),
                                 boost::math::quantile(kStd, 1 - p), 1e-13));
        }
    }
    EXPECT_EQ(PROBDIST::NormalQuantileFast(0.5), 0.0);
    EXPECT_TRUE(Accurate(PROBDIST::NormalQuantileFast(0.975), 1.9599639845400536,
                         1e-15));  // R: qnorm(0.975)
    EXPECT_TRUE(Accurate(PROBDIST::NormalQuantileFast(0.05), -1.6448536269514726,
                         1e-15));  // R: qnorm(0.05)
    // Sentinels for minus and plus infinity.
    EXPECT_EQ(PROBDIST::NormalQuantileFast(0), -100.0);
    EXPECT_EQ(PROBDIST::NormalQuantileFast(-0.3), -100.0);
    EXPECT_EQ(PROBDIST::NormalQuantileFast(1.2), 100.0);
    EXPECT_TRUE(std::isnan(PROBDIST::NormalQuantileFast(NAN)));
}

TEST(Normal, DistUpperTailProbability) {
    for (double z = -8.5; z <= 37.5; z += 0.05) {
        // NormalDist takes z and p by reference. Mode 1 reads z and writes p, and the copy zz
        // shows that its input stays untouched.
        double zz = z, p = 0;
        PROBDIST::NormalDist(1, zz, p);
        // Boost's complement finds the upper tail without forming 1 - cdf, which would be 0 from
        // about z = 8.3 on.
        ASSERT_TRUE(Accurate(p, boost::math::cdf(boost::math::complement(kStd, z)), 1e-12)) << z;
        ASSERT_EQ(zz, z);
    }
}

TEST(Normal, DistUpperTailQuantile) {
    // The last e is -0.375, so p ends near 0.42 and 1 - p near 0.58: the pairs close in on the
    // median from both sides.
    for (double e = -300; e < -0.30103; e += 0.125) {
        const double p = std::pow(10.0, e);
        for (double q : {p, 1 - p}) {
            // Below about 1e-16, 1 - p rounds to 1, which gives a sentinel and is tested on its
            // own further down.
            if (q == 1) continue;
            double z = 0, qq = q;
            PROBDIST::NormalDist(2, z, qq);
            ASSERT_TRUE(Accurate(z, boost::math::quantile(boost::math::complement(kStd, q)), 1e-13))
                << q;
            ASSERT_EQ(qq, q);
        }
    }
    double z = 99, p = 0.5;
    PROBDIST::NormalDist(2, z, p);
    EXPECT_EQ(z, 0.0);
    // Outside (0, 1): the infinity sentinels of a normal quantile.
    p = 0;
    PROBDIST::NormalDist(2, z, p);
    // The signs are the reverse of NormalQuantileFast, because p is an upper tail here: nothing
    // above z puts z at plus infinity.
    EXPECT_EQ(z, 100.0);
    p = 1;
    PROBDIST::NormalDist(2, z, p);
    EXPECT_EQ(z, -100.0);
}

TEST(Normal, DistOtherModeChangesNothing) {
    double z = 1.25, p = 0.3;
    PROBDIST::NormalDist(3, z, p);
    EXPECT_EQ(z, 1.25);
    EXPECT_EQ(p, 0.3);
}

}  // namespace
