// Standard normal distribution.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "numerics/PROBDIST.h"

namespace {

const boost::math::normal kStd;

TEST(Normal, CdfWithin2e6EverywhereAgainstBoost) {
    for (double z = -9.99; z <= 9.99; z += 0.01) {
        SCOPED_TRACE(z);
        ASSERT_NEAR(PROBDIST::NormalCdf(z), boost::math::cdf(kStd, z), 2e-6);
    }
}

TEST(Normal, CdfStatedValues) {
    struct Case {
        double z, want, tol;
    };
    const Case cases[] = {
        {0, 0.5, 0},              // exactly
        {1, 0.8413447, 1e-7},     // table
        {-1.5, 0.0668072, 1e-7},  // table
        {10, 1, 0},
        {-10, 0, 0},
        {9.99, 1, 1e-15},  // formula, not the clamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(PROBDIST::NormalCdf(c.z), c.want, c.tol);
    }
    EXPECT_TRUE(std::isnan(PROBDIST::NormalCdf(NAN)));
}

TEST(Normal, Pdf) {
    EXPECT_NEAR(PROBDIST::NormalPdf(0), 0.3989423, 1e-7);
    for (double x : {-3.0, -1.0, 0.5, 2.0, 11.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(PROBDIST::NormalPdf(x), boost::math::pdf(kStd, x), 1e-9);
    }
}

TEST(Normal, QuantileFastWithin6e4OfExact) {
    for (double p = 0.0005; p < 1.0; p += 0.0005) {
        SCOPED_TRACE(p);
        ASSERT_NEAR(PROBDIST::NormalQuantileFast(p), boost::math::quantile(kStd, p), 6e-4);
    }
    // Far tails down to 1e-300: a tiny p must not round to 0 inside the formula (that gave NaN
    // below 1e-17).
    for (double e = -300; e <= -3; e += 0.5) {
        const double p = std::pow(10.0, e);
        SCOPED_TRACE(p);
        ASSERT_NEAR(PROBDIST::NormalQuantileFast(p), boost::math::quantile(kStd, p), 6e-4);
        if (e >= -12) {  // the upper tail: 1 - p keeps enough digits of p
            ASSERT_NEAR(PROBDIST::NormalQuantileFast(1 - p), boost::math::quantile(kStd, 1 - p),
                        6e-4);
        }
    }
    EXPECT_EQ(PROBDIST::NormalQuantileFast(0.5), 0.0);
    EXPECT_NEAR(PROBDIST::NormalQuantileFast(0.975), 1.96039, 1e-5);
    EXPECT_NEAR(PROBDIST::NormalQuantileFast(0.05), -1.64521, 1e-5);
    EXPECT_NEAR(PROBDIST::NormalQuantileFast(0.95), 1.64521, 1e-5);
    // Sentinels for minus and plus infinity.
    EXPECT_EQ(PROBDIST::NormalQuantileFast(0), -100.0);
    EXPECT_EQ(PROBDIST::NormalQuantileFast(-0.3), -100.0);
    EXPECT_EQ(PROBDIST::NormalQuantileFast(1.2), 100.0);
    EXPECT_TRUE(std::isnan(PROBDIST::NormalQuantileFast(NAN)));
}

TEST(Normal, DistUpperTailProbability) {
    struct Case {
        double z, want;
    };
    // 26.2.19 is good to 1.5e-7.
    const Case cases[] = {{1, 0.1586553}, {-1.5, 0.9331929}, {7.5, 0}, {-8, 1}, {0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        double z = c.z, p = -1;
        PROBDIST::NormalDist(1, z, p);
        EXPECT_NEAR(p, c.want, 2e-7);
        EXPECT_EQ(z, c.z);
    }
    for (double z = -6.5; z <= 6.5; z += 0.05) {
        double zz = z, p = 0;
        PROBDIST::NormalDist(1, zz, p);
        ASSERT_NEAR(p, boost::math::cdf(boost::math::complement(kStd, z)), 2e-7) << z;
    }
}

TEST(Normal, DistUpperTailQuantile) {
    struct Case {
        double p, want, tol;
    };
    const Case cases[] = {
        {0.05, 1.64485, 0},       // fixed value
        {0.025, 1.95996, 0},      // fixed value
        {0.01, 2.32635, 0},       // fixed value
        {0.005, 2.57583, 0},      // fixed value
        {0.95, -1.644853, 2e-6},  // 1 - 0.95 is not exactly 0.05: the series
        {0.1, 1.281552, 2e-6},   {0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        double z = 99, p = c.p;
        PROBDIST::NormalDist(2, z, p);
        EXPECT_NEAR(z, c.want, c.tol);
        EXPECT_EQ(p, c.p);
    }
    // The polynomial is good to 2e-4 down to the 0.001 tails.
    for (double p = 0.001; p < 1.0; p += 0.001) {
        double z = 0, pp = p;
        PROBDIST::NormalDist(2, z, pp);
        ASSERT_NEAR(z, boost::math::quantile(boost::math::complement(kStd, p)), 2e-4) << p;
    }
    // Outside (0, 1): the infinity sentinels of a normal quantile.
    double z = 0, p = 0;
    PROBDIST::NormalDist(2, z, p);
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
