// The bound of the life-table power over every interval length, held against the power itself
// computed at every length of a fine grid (brute force): lengths spread geometrically from far
// below the 500-interval cap to beyond the study time, and the lengths on both sides of every
// change in the number of intervals, where the power jumps.

#include "tests/survival/LifeTableBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/POWEREQ.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

namespace length_bound {

constexpr int kWeibull = 5, kLognormal = 8, kGamma = 10;

std::vector<double> Lengths(double T) {
    std::vector<double> L;
    for (int k = 0; k <= 300; ++k) L.push_back(T * 1e-5 * std::pow(3e5, k / 300.0));
    // Where the count of intervals changes (IntervalCount's tolerance) and just past it.
    for (int m = 1; m <= 500; ++m)
        for (const double f : {1 - 2e-6, 1 - 5e-7, 1.001}) L.push_back(T * f / m);
    return L;
}

struct Design {
    double n1, n2, l1, l2, T0, T;
    double alpha;
    int tails;
    bool left;
};

POWEREQ::Plan PlanOf(const Design& d) {
    POWEREQ::Plan plan;
    plan.alpha = d.alpha;
    plan.power = 0.8;
    plan.tails = d.tails;
    plan.rejectLeft = d.left;
    return plan;
}

// Sizes, losses, accrual, study time, level and sides the laws are combined with.
const Design kDesigns[] = {
    {30, 30, 0, 0, 2, 5, 0.05, 2, false},        {30, 60, 0.1, 0.3, 2, 5, 0.05, 2, false},
    {200, 100, 0.2, 0.05, 0, 5, 0.01, 2, false}, {50, 50, 0, 0, 5, 5, 0.1, 1, false},
    {40, 20, 0.05, 0.05, 1, 10, 0.1, 1, true},   {12, 15, 0.5, 0, 3, 4, 0.2, 2, false},
};

// The power of design `in` (the residual plus the required 0.8) at every length of the grid is at
// most its bound; false where the design has no bound.
template <class In, class Bound, class Residual>
bool BoundHolds(const In& in, Bound bound, Residual residual, const char* what, int c) {
    const std::optional<double> upper = bound(in);
    if (!upper) return false;
    double most = 0;
    for (const double L : Lengths(in.T)) {
        In at = in;
        at.L = L;
        const double r = residual(at);
        if (std::fabs(r) >= 99999 - 1) continue;  // no power at this length
        const double power = r + 0.8;
        most = std::max(most, power);
        EXPECT_LE(power, *upper) << what << " case " << c << " L " << L;
        if (power > *upper) break;
    }
    EXPECT_GT(most, 0) << what << " case " << c;
    return true;
}

TEST(LifeTableBound, ExponentialPowerAtEveryLengthIsBelowTheBound) {
    int bounded = 0, c = 0;
    for (const Design& d : kDesigns)
        for (const double ratio : {1.2, 0.8, 1.5, 3.0, 0.3, 1.03})
            for (const double h1 : {0.1, 0.5, 2.0}) {
                ++c;
                TESTLIFETABLE::Inputs in;
                in.plan = PlanOf(d);
                in.n1 = d.n1, in.n2 = d.n2, in.l1 = d.l1, in.l2 = d.l2;
                in.h1 = h1, in.h2 = h1 * ratio, in.T0 = d.T0, in.T = d.T;
                bounded += BoundHolds(in, TESTLIFETABLE::PowerBound, TESTLIFETABLE::PowerResidual,
                                      "exponential", c);
            }
    EXPECT_GT(bounded, 20);
}

TEST(LifeTableBound, LawPowerAtEveryLengthIsBelowTheBound) {
    struct Law {
        int distr;
        double shape;
    };
    const Law laws[] = {{kWeibull, 0.3},   {kWeibull, 1.0},   {kWeibull, 2.5}, {kLognormal, 0.3},
                        {kLognormal, 1.0}, {kLognormal, 3.0}, {kGamma, 1.0},   {kGamma, 2.5}};
    for (const Law& law : laws) {
        int bounded = 0, c = 0;
        for (const Design& d : kDesigns)
            for (const double ratio : {1.2, 0.8, 1.6})
                for (const double s1 : {2.5, 8.0}) {
                    ++c;
                    TESTLOGRANKWEIB::LawInputs in;
                    in.plan = PlanOf(d);
                    in.distr = law.distr;
                    in.shape = law.shape;
                    in.s1 = s1, in.s2 = s1 * ratio;
                    in.n1 = d.n1, in.n2 = d.n2, in.l1 = d.l1, in.l2 = d.l2;
                    in.T0 = d.T0, in.T = d.T, in.L = 1;
                    const char* what = law.distr == kWeibull ? "Weibull"
                                       : law.distr == kGamma ? "gamma"
                                                             : "lognormal";
                    bounded += BoundHolds(in, TESTLOGRANKWEIB::LawPowerBound,
                                          TESTLOGRANKWEIB::LawPowerResidual, what, c);
                }
        EXPECT_GE(bounded, 5) << law.distr << " " << law.shape;
    }
}

}  // namespace length_bound

namespace study_time_bound {

using length_bound::Design;
using length_bound::kDesigns;
using length_bound::PlanOf;

constexpr int kWeibull = 5, kLognormal = 8, kGamma = 10;

// Study times from 1e-4 of `most` to `most`, and on both sides of every end of an interval up to
// the 60th (the count's tolerance of 1e-6 included), where the grid gains an interval.
std::vector<double> StudyTimes(double L, double most, int spread) {
    std::vector<double> T;
    for (int k = 0; k <= spread; ++k) T.push_back(most * std::pow(1e-4, 1 - k / double(spread)));
    const int ends = std::min(60, TESTLIFETABLE::IntervalCount(most, L));
    for (int k = 1; k <= ends; ++k)
        for (const double at : {k - 0.5, k * (1 - 1e-9), k * (1 + 5e-7), k * (1 + 1.5e-6)})
            if (at * L <= most) T.push_back(at * L);
    return T;
}

// The power of the design (the residual plus the required 0.8) at every study time of the grid,
// each with the accrual time of the design or the study time where that is shorter, is at most
// the bound over every study time up to `most`; false where the design has no bound. The largest
// power found goes to `largest`.
template <class In, class Residual>
bool BoundHolds(const In& in, const std::optional<double>& upper, double most, Residual residual,
                int spread, const char* what, int c, double& largest) {
    if (!upper) return false;
    largest = 0;
    for (const double T : StudyTimes(in.L, most, spread)) {
        In at = in;
        at.T = T;
        at.T0 = std::min(in.T0, T);
        const double r = residual(at);
        if (std::fabs(r) >= 99999 - 1) continue;  // no power at this study time
        const double power = r + 0.8;
        largest = std::max(largest, power);
        EXPECT_LE(power, *upper) << what << " case " << c << " T " << T;
        if (power > *upper) break;
    }
    EXPECT_GT(largest, 0) << what << " case " << c;
    return true;
}

// Over the study times a Table searches (up to 500 intervals of the length), for intervals of
// 0.1 and 1 and the designs of the bound over every length.
TEST(StudyTimeBound, ExponentialPowerAtEveryStudyTimeIsBelowTheBound) {
    int bounded = 0, c = 0;
    double tightest = 0;
    for (const Design& d : kDesigns)
        for (const double ratio : {1.2, 0.8, 1.5, 3.0, 0.3, 1.03})
            for (const double h1 : {0.1, 0.5, 2.0})
                for (const double L : {0.1, 1.0}) {
                    ++c;
                    TESTLIFETABLE::Inputs in;
                    in.plan = PlanOf(d);
                    in.n1 = d.n1, in.n2 = d.n2, in.l1 = d.l1, in.l2 = d.l2;
                    in.h1 = h1, in.h2 = h1 * ratio, in.T0 = d.T0, in.T = d.T, in.L = L;
                    const double most = 500 * L;
                    const std::optional<double> upper = TESTLIFETABLE::StudyTimeBound(in, most);
                    double largest = 0;
                    if (BoundHolds(in, upper, most, TESTLIFETABLE::PowerResidual, 300,
                                   "exponential", c, largest)) {
                        ++bounded;
                        tightest = std::max(tightest, largest / *upper);
                    }
                }
    EXPECT_GT(bounded, 100);
    EXPECT_GT(tightest, 0.9);
}

// Over every study time up to the row's bound 99999: beyond 500 intervals the last one reaches to
// the study time (the 500th reaches beyond 0.25 x 500 with patients still at risk under the
// lognormal and Weibull laws of shape 0.3). A design whose effect reaches the critical value has
// no bound, nor one whose losses or deaths leave one group far smaller than the other.
TEST(StudyTimeBound, LawPowerAtEveryStudyTimeIsBelowTheBound) {
    struct Law {
        int distr;
        double shape;
    };
    const Law laws[] = {{kWeibull, 0.3},   {kWeibull, 1.0},   {kWeibull, 2.5}, {kLognormal, 0.3},
                        {kLognormal, 1.0}, {kLognormal, 3.0}, {kGamma, 1.0},   {kGamma, 2.5}};
    int bounded = 0;
    double tightest = 0;
    for (const Law& law : laws) {
        int c = 0, ofLaw = 0;
        for (const Design& d : kDesigns)
            for (const double ratio : {1.2, 0.6})
                for (const double L : {0.01, 0.25, 1.0}) {
                    ++c;
                    TESTLOGRANKWEIB::LawInputs in;
                    in.plan = PlanOf(d);
                    in.distr = law.distr;
                    in.shape = law.shape;
                    in.s1 = 2.5, in.s2 = 2.5 * ratio;
                    in.n1 = d.n1, in.n2 = d.n2, in.l1 = d.l1, in.l2 = d.l2;
                    in.T0 = d.T0, in.T = d.T, in.L = L;
                    const char* what = law.distr == kWeibull ? "Weibull"
                                       : law.distr == kGamma ? "gamma"
                                                             : "lognormal";
                    const std::optional<double> upper =
                        TESTLOGRANKWEIB::LawStudyTimeBound(in, 99999);
                    double largest = 0;
                    if (BoundHolds(in, upper, 99999, TESTLOGRANKWEIB::LawPowerResidual, 150, what,
                                   c, largest)) {
                        ++ofLaw;
                        tightest = std::max(tightest, largest / *upper);
                    }
                }
        EXPECT_GE(ofLaw, 1) << law.distr << " " << law.shape;
        bounded += ofLaw;
    }
    EXPECT_GT(bounded, 100);
    EXPECT_GT(tightest, 0.9);
}

// The laws' test keeps its walks over the study times: the bound of a design asked after those of
// designs that differ from it in any one input of the walk, or in the plan alone, is the bound it
// had when asked first, to the bit (asked in one order and in the reverse), and each of those
// designs has a bound of its own, so that a walk taken for another design would show.
TEST(StudyTimeBound, AKeptWalkIsTakenForItsOwnDesignAlone) {
    TESTLOGRANKWEIB::LawInputs base;
    base.plan = PlanOf(kDesigns[0]);
    base.distr = kLognormal;
    base.shape = 1.0;
    base.s1 = 2.5, base.s2 = 3.0;
    base.n1 = 30, base.n2 = 40, base.l1 = 0.05, base.l2 = 0.1;
    base.T0 = 2, base.T = 5, base.L = 0.25;
    struct Case {
        TESTLOGRANKWEIB::LawInputs in;
        double most;
    };
    std::vector<Case> cases{{base, 99999}, {base, 3}};
    const auto with = [&](auto change) {
        TESTLOGRANKWEIB::LawInputs in = base;
        change(in);
        cases.push_back({in, 99999});
    };
    with([](auto& in) { in.distr = kWeibull; });
    with([](auto& in) { in.shape = 1.5; });
    with([](auto& in) { in.s1 = 2.6; });
    with([](auto& in) { in.s2 = 3.1; });
    with([](auto& in) { in.l1 = 0.06; });
    with([](auto& in) { in.l2 = 0.11; });
    with([](auto& in) { in.n1 = 31; });
    with([](auto& in) { in.n2 = 41; });
    with([](auto& in) { in.L = 0.2; });
    with([](auto& in) { in.plan.alpha = 0.01; });
    with([](auto& in) { in.plan.tails = 1; });
    std::vector<std::optional<double>> first, reversed(cases.size());
    for (const Case& c : cases) first.push_back(TESTLOGRANKWEIB::LawStudyTimeBound(c.in, c.most));
    for (size_t i = cases.size(); i-- > 0;)
        reversed[i] = TESTLOGRANKWEIB::LawStudyTimeBound(cases[i].in, cases[i].most);
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(first[i].has_value()) << "case " << i;
        EXPECT_EQ(first[i], reversed[i]) << "case " << i;
        if (i > 0) {
            EXPECT_NE(*first[i], *first[0]) << "case " << i;
        }
    }
}

}  // namespace study_time_bound
