// The life table's interval length and study time solved from values held about their own, as a
// user solves them, against the power written out again: Mantel and Haenszel's statistic over
// the intervals [(i - 1) L, i L) up to the study time T (the last one ending at T), each
// interval's death probability 1 - S(b) / S(a), patients entering evenly over the accrual time
// T0 (of those at risk at a, all followable to b while b <= T - T0, beyond it a share falling
// to 0 at T), its expected excess E and variances V0 (pooled) and V1 (by group), and the power
// Phi((E - z sqrt(V0)) / sqrt(V1)) (two-sided: plus its mirror). The power moves up and down
// with both rows as the study's end passes the ends of the intervals: the root on a value's side
// is the first crossing a walk from it meets, where the walk follows the power's trend across
// whole intervals (the power at whole multiples of the length).

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>

#include "SurvivalProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"

namespace {

using Survival = std::function<double(double)>;

double LifeTablePowerAgain(const Survival& S1, const Survival& S2, double n, double T0, double T,
                           double L, int tails) {
    const boost::math::normal normal;
    const double z = boost::math::quantile(normal, 1 - 0.05 / tails);
    const int m = static_cast<int>(std::ceil(T * (1 - 1e-6) / L));
    const double D = T - T0;
    double N1 = n, N2 = n, V0 = 0, V1 = 0, E = 0, q1Before = 0, q2Before = 0;
    for (int i = 1; i <= m; ++i) {
        const double a = (i - 1) * L, b = i < m ? i * L : T;
        const auto q = [&](const Survival& S) {
            return std::clamp(1 - S(b) / S(a), 0.00001, 0.99999);
        };
        const double q1 = q(S1), q2 = q(S2);
        double share = 1;
        if (D < b) share = a <= D ? (0.5 * (b - D) + (T - b)) / T0 : 1 - 0.5 * (b - a) / (T - a);
        N1 *= (1 - q1Before) * share;
        N2 *= (1 - q2Before) * share;
        q1Before = q1;
        q2Before = q2;
        if (N1 <= 1 && N2 <= 1) continue;
        const double N = N1 + N2, p = (N1 * q1 + N2 * q2) / N, pairs = N1 * N2 / (N - 1);
        V0 += pairs * p * (1 - p);
        V1 += q1 * (1 - q1) * pairs * N2 / N + q2 * (1 - q2) * pairs * N1 / N;
        E += (q2 - q1) * N1 * N2 / N;
    }
    const double up = boost::math::cdf(normal, (E - z * std::sqrt(V0)) / std::sqrt(V1));
    if (tails == 1) return up;
    return up + boost::math::cdf(normal, (-E - z * std::sqrt(V0)) / std::sqrt(V1));
}

// The first crossing of power(x) - target met from x0 by steps of `step` (negative: downward),
// halved down to it.
double FirstCrossing(const std::function<double(double)>& power, double target, double x0,
                     double step) {
    double a = x0, fa = power(a) - target;
    for (int k = 1; k < 100000; ++k) {
        double b = x0 + k * step;
        const double fb = power(b) - target;
        if ((fb < 0) != (fa < 0)) {
            for (int i = 0; i < 60; ++i) {
                const double m = (a + b) / 2, fm = power(m) - target;
                ((fm < 0) == (fa < 0) ? a : b) = m;
            }
            return (a + b) / 2;
        }
        a = b;
        fa = fb;
    }
    return NAN;
}

class LifeTableSides : public SurvivalProgram {
  protected:
    // The life table of menu item `item` in the sidedness `tails`, the rows typed from row 0.
    void OpenLifeTable(int item, int tails, const std::vector<std::string>& rows) {
        StartFromMenu("mnuLifeTable", item);
        Tick("&Total Sample Size", false);
        panel().optTails[tails - 1].UserClick();
        panel().optIntPar0[0].UserClick();
        Accept();
        TypeRowsFromTop(rows);
    }
};

// Exponential hazards 0.5 and 0.7, accrual 2 of a study of 5, 30 + 30, right tail: the power at
// the length 1 is reached again, below it, at some 0.9999 (a continuous crossing: the power rises
// as the length falls) and, after the power jumps down where the last interval's end passes the
// study's end near 0.882, at 0.878. From 2 a walk down meets 0.9999 first.
TEST_F(LifeTableSides, IntervalLengthFromAboveMeetsTheFirstCrossing) {
    OpenLifeTable(0, 1, {"0.05", "", "0.5", "0.7", "2", "5", "1", "0", "1", "30", "1"});
    ASSERT_EQ(Label(6), "Time Interval Length");
    const std::string shown = ComputeText(1);
    const auto power = [](double L) {
        return LifeTablePowerAgain([](double t) { return std::exp(-0.5 * t); },
                                   [](double t) { return std::exp(-0.7 * t); }, 30, 2, 5, L, 1);
    };
    EXPECT_NEAR(platform::Val(shown), power(1), 5e-6);
    const double root = FirstCrossing(power, platform::Val(shown), 2, -0.001);
    EXPECT_NEAR(root, 1, 1e-3);
    for (const char* held : {"2", "1.5", "1.25"}) {
        TypeRows({{1, shown}, {6, held}});
        EXPECT_NEAR(Compute(6), root, 1e-4) << held;
    }
    EXPECT_TRUE(Prompts().empty());
}

// Lognormal scales 2.5 and 0.3 with shape 0.3 (ln T normal with standard deviation 1 / 0.3): the
// hazards cross, and the power in the study time peaks (near 9.8 right-tailed, 12.5 two-sided,
// as the powers at whole multiples of the length show) and falls on either side. Solved at the
// power of the study of 5, from values on either side of the peak: the root on that side, the
// first crossing a walk from the value away from the peak meets.
TEST_F(LifeTableSides, StudyTimeOnItsSideOfThePeak) {
    const double shape = 0.3;
    const auto law = [shape](double scale) {
        return [scale, shape](double t) {
            return t > 0 ? 0.5 * std::erfc(std::log(t / scale) * shape / std::sqrt(2.0)) : 1.0;
        };
    };
    for (const int tails : {1, 2}) {
        OpenLifeTable(3, tails,
                      {"0.05", "", "2.5", "0.3", "0.3", "2", "5", "1", "0", "1", "30", "1"});
        ASSERT_EQ(Label(6), "Total Study Time");
        const std::string shown = ComputeText(1);
        const auto power = [&](double T) {
            return LifeTablePowerAgain(law(2.5), law(0.3), 30, 2, T, 1, tails);
        };
        EXPECT_NEAR(platform::Val(shown), power(5), 5e-6);
        // The peak of the powers at whole study times.
        int peak = 5;
        for (int T = 6; T <= 60; ++T)
            if (power(T) > power(peak)) peak = T;
        const double target = platform::Val(shown);
        const double below = FirstCrossing(power, target, peak - 0.5, -0.002);
        const double above = FirstCrossing(power, target, peak + 0.5, 0.002);
        EXPECT_NEAR(below, 5, 0.01) << tails;
        // The peak itself lies on the falling side of the peak between whole study times.
        for (const double held :
             {4.0, 6.25, peak - 2.0, 1.0 * peak, peak + 2.0, 2.0 * peak, 30.0}) {
            if (held < 2) continue;
            TypeRows({{1, shown}, {6, platform::Format(held, "0.0#")}});
            EXPECT_NEAR(Compute(6), held < peak ? below : above,
                        2e-3 * (held < peak ? below : above))
                << tails << " from " << held;
        }
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    }
}

}  // namespace
