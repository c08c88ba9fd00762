// A simulated t test decided by critical values: every study it decides lies on the sides of the
// level and of the acceptance limit that the p-value of Boost.Math's t distribution gives, and it
// leaves to the p-value only the studies near a critical value.

#include "engine/POWEREQ_CriticalT.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <vector>

#include "engine/POWEREQ.h"
#include "platform/FastPath.h"

namespace {

namespace bm = boost::math;

// The p-value of the t statistic of estimate est and standard error se, by Boost.Math.
double BoostP(const POWEREQ::Plan& plan, double df, double est, double se, double lo, double up) {
    const bm::students_t law(df);
    const double t = est / se;  // null 0
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? bm::cdf(law, t) : bm::cdf(bm::complement(law, t));
        case 2:
            return 2 * bm::cdf(bm::complement(law, std::fabs(t)));
        default:
            return std::max(bm::cdf(bm::complement(law, (est - lo) / se)),
                            bm::cdf(law, (est - up) / se));
    }
}

// Where the p-value equals `limit`, by Boost.Math: the statistic r (t, -t, |t| or the smaller
// distance from an equivalence limit in standard errors) at which it crosses.
double BoostCritical(const POWEREQ::Plan& plan, double df, double limit) {
    const bm::students_t law(df);
    return bm::quantile(bm::complement(law, plan.tails == 2 ? limit / 2 : limit));
}

struct Sided {
    const char* what;
    int tails;
    bool left;
};

TEST(CriticalT, DecidesEveryStudyOnTheSidesOfTheBoostPValue) {
    const Sided sides[] = {{"right tail", 1, false},
                           {"left tail", 1, true},
                           {"two-sided", 2, false},
                           {"equivalence", 3, false}};
    // Degrees of freedom of the smallest studies, of entered or grouped ones (not whole), large.
    const double dfs[] = {2, 7.5, 38, 4000};
    struct Limits {
        double alpha, acceptH0;
    };
    // The usual final analysis; an interim one with an acceptance limit; the level 0.5, whose
    // one-sided critical value is 0; a level of 0, never reached.
    const Limits limits[] = {{0.05, 1}, {0.01, 0.6}, {0.5, 0.9}, {0, 0.3}};
    constexpr double kSe = 0.5, kLo = -3, kUp = 3;  // equivalence limits 6 standard errors out
    for (const Sided& s : sides)
        for (const double df : dfs) {
            POWEREQ::Plan plan;
            plan.tails = s.tails;
            plan.rejectLeft = s.left;
            std::vector<POWEREQ::CriticalT> made;
            for (const Limits& l : limits) made.emplace_back(plan, df, l.alpha, l.acceptH0);
            std::vector<int> decided(made.size());
            // Estimates a 256th of a standard error apart over +-6 standard errors.
            constexpr int kStudies = 2 * 1536 + 1;
            for (int i = -1536; i <= 1536; ++i) {
                const double est = i / 256.0 * kSe;
                const double p = BoostP(plan, df, est, kSe, kLo, kUp);
                for (size_t j = 0; j < made.size(); ++j) {
                    const double d = made[j].Decide(est, 0, kLo, kUp, kSe * kSe);
                    if (std::isnan(d)) continue;
                    ++decided[j];
                    const Limits& l = limits[j];
                    const auto where = [&] {
                        return testing::Message()
                               << s.what << ", df " << df << ", level " << l.alpha
                               << ", accept above " << l.acceptH0 << ", estimate " << est
                               << ": decided " << d << ", p " << p;
                    };
                    // Boost's p-value and ours part in their last digits only.
                    if (std::fabs(p - l.alpha) > 1e-12) {
                        EXPECT_EQ(d < l.alpha, p < l.alpha) << where();
                    }
                    if (std::fabs(p - l.acceptH0) > 1e-12) {
                        EXPECT_EQ(d > l.acceptH0, p > l.acceptH0) << where();
                    }
                }
            }
            for (size_t j = 0; j < made.size(); ++j) {
                const Limits& l = limits[j];
                SCOPED_TRACE(testing::Message() << s.what << ", df " << df << ", level " << l.alpha
                                                << ", accept above " << l.acceptH0);
                EXPECT_TRUE(made[j].MadeFor(plan, df, l.alpha, l.acceptH0));
                // Only the studies near a critical value are left to the p-value (and for two
                // sides, the statistic 0 at a limit of 1).
                EXPECT_GE(decided[j], kStudies - 6);
                // At a critical value itself the p-value decides.
                for (const double limit : {l.alpha, l.acceptH0}) {
                    if (!(limit > 0 && limit < 1)) continue;
                    const double r = BoostCritical(plan, df, limit);
                    if (s.tails == 3 && r * kSe > (kUp - kLo) / 2) continue;  // beyond the middle
                    const double est = s.tails == 3 ? kLo + r * kSe : (s.left ? -r : r) * kSe;
                    EXPECT_TRUE(std::isnan(made[j].Decide(est, 0, kLo, kUp, kSe * kSe))) << limit;
                }
            }
        }
}

// What the critical values cannot decide: a standard error of 0 or out of range, values more than
// 1e8 standard errors apart (their roundings would move the statistic by more than the band), an
// analysis beyond the run's, and every study while the plain twin is taken.
TEST(CriticalT, LeavesToThePValueWhatItCannotTell) {
    POWEREQ::Plan plan;  // two-sided at 0.05
    const POWEREQ::CriticalT critical(plan, 20, 0.05, 1);
    EXPECT_EQ(critical.Decide(3, 0, 0, 0, 1), 0);  // t = 3 beyond qt(0.975, 20) = 2.086
    EXPECT_TRUE(std::isnan(critical.Decide(3, 0, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(critical.Decide(3, 0, 0, 0, HUGE_VAL)));
    EXPECT_TRUE(std::isnan(critical.Decide(3e-150, 0, 0, 0, 1e-300)));
    EXPECT_TRUE(std::isnan(critical.Decide(1e9 + 3, 1e9, 0, 0, 1)));
    EXPECT_TRUE(std::isnan(critical.Decide(NAN, 0, 0, 0, 1)));
    EXPECT_TRUE(std::isnan(POWEREQ::CriticalT().Decide(3, 0, 0, 0, 1)));

    POWEREQ::RunCriticalT run;
    const auto decide = [&](int k) {
        return run.Decide(plan, POWEREQ::StudyAnalysis{k, 0.05, 1}, 20, 3, 0, 0, 0, 1);
    };
    EXPECT_EQ(decide(1), 0);
    EXPECT_EQ(decide(POWEREQ::RunCriticalT::kAnalyses - 1), 0);
    EXPECT_TRUE(std::isnan(decide(0)));
    EXPECT_TRUE(std::isnan(decide(POWEREQ::RunCriticalT::kAnalyses)));
    {
        const platform::PlainPath byPValues(POWEREQ::ByCriticalValues);
        EXPECT_TRUE(std::isnan(decide(1)));
    }
    EXPECT_EQ(decide(1), 0);
    // A run's analysis made again for other degrees of freedom: t = 2.1 rejects at 20 (2.086),
    // not at 10 (qt(0.975, 10) = 2.228).
    EXPECT_EQ(run.Decide(plan, {1, 0.05, 1}, 20, 2.1, 0, 0, 0, 1), 0);
    EXPECT_GE(run.Decide(plan, {1, 0.05, 1}, 10, 2.1, 0, 0, 0, 1), 0.05);
}

}  // namespace
