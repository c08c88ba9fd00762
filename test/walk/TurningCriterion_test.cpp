// Typed whose criterion turns (rises to a peak and falls again, or falls to a valley and rises)
// reach their target on either side of the turn: a Calculation gives the root on the side of the
// value the user holds in the row, also where the row shows "-" after a search that found none
// (the row keeps the value it held, not the point that search ended on), and says that no value
// can be calculated where the turn itself falls short of the target. Each analysis is opened
// afresh from its menu item and driven as a user drives it: rows typed, a label clicked.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/MenuWalk.h"

namespace {

constexpr const char* kLogistic = "Parametric Tests > Logistic Regression > Binary covariate";
constexpr const char* kConditional = "Group Sequential Tests > Logrank test > Conditional Power";
constexpr const char* kOdds =
    "Distribution Parameters > Binomial Distribution > odds > Point Estimate > 2 samples";
constexpr const char* kKappa =
    "Non-Parametric Tests > Reliability test > Cohen's Kappa > Dichotomous Rating";
constexpr const char* kWeibull =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Weibull distribution";
constexpr const char* kExponential =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Exponential distribution";

using Typed = std::vector<std::pair<int, std::string>>;

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}
double NormalQuantile(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

// The roots of f over [lo, hi] (a geometric grid of the interval, each change of sign halved down
// to its root), and the one a walk from `held` towards the target meets: of the roots on either
// side of it, the one on its side of the turn between them (where |f| is largest on the grid).
struct Roots {
    std::vector<double> xs;
    double OnTheSideOf(const std::function<double(double)>& f, double held) const {
        if (xs.empty()) return NAN;
        if (held <= xs.front()) return xs.front();
        if (held >= xs.back()) return xs.back();
        size_t i = 0;
        while (xs[i + 1] < held) ++i;
        double turn = xs[i], far = 0;
        for (int k = 1; k < 2000; ++k) {
            const double x = xs[i] * std::pow(xs[i + 1] / xs[i], k / 2000.0);
            if (std::fabs(f(x)) > far) {
                far = std::fabs(f(x));
                turn = x;
            }
        }
        return held < turn ? xs[i] : xs[i + 1];
    }
};
Roots RootsOf(const std::function<double(double)>& f, double lo, double hi) {
    Roots roots;
    constexpr int kGrid = 20000;
    double a = lo, fa = f(a);
    for (int k = 1; k <= kGrid; ++k) {
        const double b = lo * std::pow(hi / lo, static_cast<double>(k) / kGrid), fb = f(b);
        if ((fa < 0) != (fb < 0)) {
            double x0 = a, x1 = b;
            for (int i = 0; i < 80; ++i) {
                const double m = (x0 + x1) / 2;
                ((f(m) < 0) == (fa < 0) ? x0 : x1) = m;
            }
            roots.xs.push_back((x0 + x1) / 2);
        }
        a = b;
        fa = fb;
    }
    return roots;
}

// The conditional power of the log-rank test at an interim analysis after a fraction t of D
// events, the drift projected from the design: Schoenfeld's log hazard ratio over its standard
// error sqrt(1 / (D q) + 1 / (D (1 - q))), q = 1 / (1 + r h) the share of the events in group 1 at
// size ratio r; B = sqrt(t) log(h_obs) / se_obs at the t D interim events, the final statistic
// normal with mean B + (1 - t) drift and variance 1 - t (Lan and Wittes' B-value).
struct ConditionalLogRank {
    double alpha, t, observed, events, sizeRatio;
    int tails;
    double operator()(double h) const {
        const auto se = [&](double ratio, double d) {
            const double q = 1 / (1 + sizeRatio * ratio);
            return std::sqrt(1 / (d * q) + 1 / (d * (1 - q)));
        };
        const double b = std::sqrt(t) * std::log(observed) / se(observed, t * events);
        const double mean = b + (1 - t) * std::log(h) / se(h, events), sd = std::sqrt(1 - t);
        if (tails == 1) return Phi((mean - NormalQuantile(1 - alpha)) / sd);
        const double c = NormalQuantile(1 - alpha / 2);
        return Phi((mean - c) / sd) + Phi((-c - mean) / sd);
    }
};

// The power of the test of Cohen's kappa for two raters with proportions p1 and p2 of positive
// ratings, n subjects: the kappa estimate normal with the large-sample variance of Fleiss, Cohen
// and Everitt (1969), var = (A + B - C) / (n (1 - pe)^2), A = sum_i p_ii (1 - (p_i. + p_.i)
// (1 - k))^2, B = (1 - k)^2 sum_(i != j) p_ij (p_.i + p_j.)^2, C = (k - pe (1 - k))^2, of the
// 2 x 2 table the margins and kappa k imply; one-sided at level alpha.
struct KappaPower {
    double alpha, k0, k1, n;
    bool left;
    static double Variance(double p1, double p2, double k) {
        const double pe = p1 * p2 + (1 - p1) * (1 - p2), po = pe + k * (1 - pe);
        const double p11 = (po - (1 - p1 - p2)) / 2;
        const double t[2][2] = {{p11, p1 - p11}, {p2 - p11, 1 - p1 - p2 + p11}};
        const double row[2] = {p1, 1 - p1}, col[2] = {p2, 1 - p2};
        double a = 0, b = 0;
        for (int i = 0; i < 2; ++i) {
            a += t[i][i] * std::pow(1 - (row[i] + col[i]) * (1 - k), 2);
            b += t[i][1 - i] * std::pow(col[i] + row[1 - i], 2);
        }
        b *= (1 - k) * (1 - k);
        const double c = std::pow(k - pe * (1 - k), 2);
        return std::max(1e-5, (a + b - c) / std::pow(1 - pe, 2));
    }
    double operator()(double p1, double p2) const {
        const double b = std::sqrt(Variance(p1, p2, k0) / n),
                     s = std::sqrt(Variance(p1, p2, k1) / n);
        const double z = NormalQuantile(1 - alpha), d = k1 - k0;
        return left ? Phi((-d - z * b) / s) : Phi((d - z * b) / s);
    }
};

// Hsieh, Bloch and Larsen's power of a logistic regression on a standard normal covariate,
// two-sided: beta = log(odds ratio), the Wald statistic's mean beta sqrt(n p0 / (1 + 2 p0 delta)),
// delta = (1 + (1 + beta^2) e^(5 beta^2 / 4)) / (1 + e^(-beta^2 / 4)), its standard deviation
// e^(-beta^2 / 4) under H1.
double LogisticPower(double oddsRatio, double p0, double n, double alpha) {
    const double beta = std::log(oddsRatio), b2 = beta * beta;
    const double delta = (1 + (1 + b2) * std::exp(5 * b2 / 4)) / (1 + std::exp(-b2 / 4));
    const double d = std::fabs(beta) * std::sqrt(n * p0 / (1 + 2 * p0 * delta));
    const double s = std::exp(-b2 / 4), c = NormalQuantile(1 - alpha / 2);
    return Phi((d - c) / s) + Phi((-d - c) / s);
}

class TurningCriterion : public MenuWalk {
  protected:
    // The message of a row whose criterion turns short of its target: no value gives the
    // target, the criterion at most `peak` (at least, where `most` is false) at `at`, each
    // within its tolerance of the reference.
    void ExpectOutOfReach(int row, const std::string& target, bool most, double peak,
                          double peakTolerance, double at, double atTolerance) {
        const std::vector<std::string> prompts = Prompts();
        ASSERT_EQ(prompts.size(), 1u) << Joined(prompts);
        const std::string& m = prompts[0];
        EXPECT_TRUE(m.starts_with(Label(row) + " Can't Be Calculated Because No Value Gives " +
                                  Label(1) + " " + target + ": "))
            << m;
        const menuwalk::NearestStated n = menuwalk::ParseNearest(m, Label(1));
        ASSERT_TRUE(n.known) << m;
        EXPECT_EQ(n.most, most) << m;
        EXPECT_NEAR(n.value, peak, peakTolerance) << m;
        EXPECT_NEAR(platform::Val(n.at), at, atTolerance) << m;
    }
    void OpenCalculation(const char* path) {
        const menuwalk::Outcome out = Open(ItemAt(path), menuwalk::kCalculation);
        ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
        boxes.Clear();
    }
    // The item opened with its sidedness (1 or 2, the left tail ticked or not) and the options
    // (group, option) chosen on its options panel.
    void OpenWith(const char* path, int tails, bool left,
                  std::vector<std::pair<int, int>> groups = {}) {
        menuwalk::Options options;
        options.beforeAccept = [&] {
            panel().optTails[tails - 1].UserClick();
            if (left) panel().chkLeftTail.UserClick();
            for (const auto& [group, option] : groups) panel().optIntPar(group)[option].UserClick();
        };
        // (Opened at rows without a value on its side, a one-sided window says so.)
        Open(ItemAt(path), menuwalk::kCalculation, options);
        ASSERT_EQ(DIMGLOB.NoOfTails, tails);
        ASSERT_EQ(DIMGLOB.RejectLeftTail, left);
        boxes.Clear();
    }
    // The open row solved: its text, the prompts it showed cleared.
    std::string Solve(int row) {
        boxes.Clear();
        return ComputeText(row);
    }
};

// The share with X1 = 1 at odds ratio 2, P(event at X1 = 0) 0.3, two-sided 0.05, power 0.6: no
// share reaches the power at 100 (its peak is 0.38294 at 0.47116), two do at 200. R, Hsieh, Bloch
// and Larsen's power of the binary covariate (pnorm of the two-sided z with both tails):
// uniroot 0.311808 and 0.659750. The conditional power of the log-rank test, target 0.75, H1
// and observed hazard ratio 0.5 at a fraction 0.3: no allocation ratio reaches it with 30
// events (at most 0.4706, where the information D q (1 - q) is largest, q = 1/2: the ratio
// 1 / h = 2), two do with 60; R, the B-value with the events' information D q (1 - q),
// q = r h / (1 + r h): uniroot 0.984308 and 4.063767. The message says no value reaches the
// target, and how near the criterion comes.
TEST_F(TurningCriterion, AFailedSearchLeavesTheValueHeldToTheNextSolve) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
        Typed then;
        double root;
        const char* target;
        double peak, at;
    };
    const Case cases[] = {
        {kLogistic,
         {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.9"}, {6, "100"}},
         4,
         {{6, "200"}},
         0.659750,
         "0.6",
         0.38294,
         0.47116},
        {kConditional, {{1, "0.75"}, {6, "5"}}, 6, {{5, "60"}}, 4.063767, "0.75", 0.4706, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        EXPECT_EQ(Solve(c.open), "-");
        ExpectOutOfReach(c.open, c.target, true, c.peak, 1e-4, c.at, 1e-3);
        TypeRows(c.then);
        EXPECT_NEAR(platform::Val(Solve(c.open)), c.root, 5e-5 * std::max(1.0, c.root));
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// Each value held gives the root on its side of the turn, the held value itself at its root
// included.
TEST_F(TurningCriterion, EachValueHeldGivesTheRootOnItsSide) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
        const char* held;
        double root;
    };
    const Case cases[] = {
        // Odds 1 1.2, 30 a group, error level 0.05, absolute error 0.22 of the difference of the
        // proportions: R uniroot of qnorm(.975) sqrt(p1 q1 / 30 + p2 q2 / 30) - 0.22 over the
        // odds 2, 0.18155605 and 5.5079408.
        {kOdds, {{1, "0.22"}}, 3, "2", 5.5079408},
        {kOdds, {{1, "0.22"}}, 3, "0.1", 0.18155605},
        {kOdds, {{1, "0.22"}}, 3, "5.5079408", 5.5079408},
        // Kappa 0.3 against 0.5, 100 subjects, Proportion 1 0.25, power 0.45: the power falls to
        // a valley near a difference of -0.1 and rises on either side; R roots -0.135104 and
        // -0.027124.
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.13", -0.135104},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.15", -0.135104},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "-0.05", -0.027124},
        {kKappa, {{1, "0.45"}, {4, "0.25"}, {6, "100"}}, 5, "0.1", -0.027124},
        // At the window's own rows (kappa 0.3 against 0.5, 30 subjects, Proportion 1 0.5) and the
        // power 0.193 it opens with, the valley lies at a difference of 0 and the roots at
        // +-0.1000291 (R, the same variance and uniroot). A difference held beyond those the
        // kappas allow (above 0.25 the H1 kappa exceeds what the margins allow) is walked from
        // the nearest allowed end: the root on its side.
        {kKappa, {{1, "0.193"}}, 5, "0.3", 0.1000291},
        {kKappa, {{1, "0.193"}}, 5, "0.45", 0.1000291},
        {kKappa, {{1, "0.193"}}, 5, "-0.45", -0.1000291},
        // The logistic share from either side of its peak (above).
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.2", 0.311808},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.45", 0.311808},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.55", 0.659750},
        {kLogistic, {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {6, "200"}}, 4, "0.95", 0.659750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.held);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        TypeInto(c.open, c.held);
        EXPECT_NEAR(platform::Val(Solve(c.open)), c.root, 5e-5 * std::max(1.0, std::fabs(c.root)));
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// Where the peak of the power falls short of its target, no value is: the row says that no value
// gives the target and how near the power comes, not that it would have to pass its limit. The
// logistic share at 100 (R: its peak 0.38294 at 0.47116); the first kappa proportion at a power
// of 0.7, Proportion 2 = Proportion 1 - 0.13, kappa 0.3 against 0.5, 100 subjects: its peak
// 0.597623 at 0.565 (the large-sample variance of Fleiss, Cohen and Everitt of the 2 x 2 table
// the margins and the kappa imply, n V = (A + B - C) / (1 - pe)^2 with A = sum p_ii (1 - (p_i. +
// p_.i)(1 - k))^2, B = (1 - k)^2 sum_(i != j) p_ij (p_.i + p_j.)^2, C = (k - pe (1 - k))^2; the
// two-sided power pnorm((0.2 - z b) / s) + pnorm((-0.2 - z b) / s), b and s at kappas 0.3 and
// 0.5; its maximum over Proportion 1 by golden section).
TEST_F(TurningCriterion, APeakShortOfTheTargetHasNoValue) {
    struct Case {
        const char* path;
        Typed rows;
        int open;
        const char* target;
        double peak, at;
    };
    const Case cases[] = {
        {kLogistic,
         {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.2"}, {6, "100"}},
         4,
         "0.6",
         0.38294,
         0.47116},
        {kLogistic,
         {{1, "0.6"}, {2, "0.3"}, {3, "2"}, {4, "0.9"}, {6, "100"}},
         4,
         "0.6",
         0.38294,
         0.47116},
        {kKappa, {{1, "0.7"}, {4, "0.25"}, {5, "-0.13"}, {6, "100"}}, 4, "0.7", 0.597623, 0.565},
        {kKappa, {{1, "0.7"}, {4, "0.9"}, {5, "-0.13"}, {6, "100"}}, 4, "0.7", 0.597623, 0.565},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OpenCalculation(c.path);
        TypeRows(c.rows);
        EXPECT_EQ(Solve(c.open), "-");
        ExpectOutOfReach(c.open, c.target, true, c.peak, 1e-4, c.at, 1e-3);
    }
}

// The Weibull life table's power over the interval length, shape 2, median 3 against 3.6, 300 a
// group, accrual 2, study 5: it falls from 0.956 to a valley below 2.5, rises to 0.927 near 3 and
// falls again; at 0.925 its roots lie near 1.81, 2.968 and 3.117, each reached from the lengths
// held on its side (each root gives the power back).
TEST_F(TurningCriterion, TheIntervalLengthGivesTheRootOnTheSideHeld) {
    struct Case {
        const char* held;
        const char* root;
    };
    const Case cases[] = {{"0.005", "1.8096"}, {"1", "1.8096"}, {"2.5", "2.9677"},
                          {"2.9", "2.9677"},   {"3", "3.1168"}, {"4", "3.1168"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        OpenCalculation(kWeibull);
        TypeRows({{1, "0.925"}, {2, "3"}, {4, "2"}, {10, "300"}, {7, c.held}});
        EXPECT_EQ(Solve(7), c.root);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        EXPECT_NEAR(Compute(1), 0.925, 5e-5);
    }
}

// The exponential life table's power over the hazard of group 1, the ratio 2, 100 a group: it
// rises from the level to 0.994 near a hazard of 0.5 (the events of both groups early in the
// study) and falls again; at 0.8 its roots lie near 0.0706 and 2.3171, each reached from the
// hazards held on its side and after a power no hazard reaches (each root gives the power back).
TEST_F(TurningCriterion, TheHazardGivesTheRootOnTheSideHeld) {
    struct Case {
        const char* held;
        const char* root;
    };
    const Case cases[] = {
        {"0.02", "0.0706"}, {"0.4", "0.0706"}, {"0.6", "2.3171"}, {"5", "2.3171"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        OpenCalculation(kExponential);
        TypeRows({{1, "0.999"}, {3, "2"}, {9, "100"}, {2, c.held}});
        EXPECT_EQ(Solve(2), "-");
        ExpectOutOfReach(2, "0.999", true, 0.994, 1e-3, 0.5, 0.1);
        TypeInto(1, "0.8");
        EXPECT_EQ(Solve(2), c.root);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        EXPECT_NEAR(Compute(1), 0.8, 5e-5);
    }
}

// Below a length of a five-hundredth of the study time the grid keeps 500 intervals, widened to
// cover the study time, as the exponential life table's: the power stays where it is at that
// length, as a finer life table's does. 240 a group: Schoenfeld's closed form of the log-rank
// power over the expected deaths (R: integrate the Weibull survival over the follow-up, 304.21
// deaths, pnorm(sqrt(304.21 / 4) log(1.44) - qnorm(.975)) = 0.88877) is met to within 0.02 at
// every length up to 0.01; under shape 1 the Weibull life table is the exponential one at
// every length (hazards log 2 / 3 and log 2 / 3.6).
TEST_F(TurningCriterion, AShortIntervalLengthKeepsThePower) {
    OpenCalculation(kWeibull);
    TypeRows({{2, "3"}, {4, "2"}, {10, "240"}});
    std::vector<double> powers;
    for (const char* length : {"0.01", "0.005", "0.002", "0.0005"}) {
        TypeInto(7, length);
        powers.push_back(Compute(1));
        EXPECT_NEAR(powers.back(), 0.88877, 0.02) << length;
        EXPECT_EQ(powers.back(), powers.front()) << length;
    }
    for (const char* length : {"0.002", "0.01", "0.5"}) {
        SCOPED_TRACE(length);
        OpenCalculation(kWeibull);
        TypeRows({{2, "3"}, {4, "1"}, {10, "240"}, {7, length}});
        const std::string weibull = ComputeText(1);
        OpenCalculation(kExponential);
        TypeRows({{2, platform::Format(std::log(2.0) / 3, "0.000000000")},
                  {3, platform::Format(1 / 1.2, "0.000000000")},
                  {9, "240"},
                  {6, length}});
        EXPECT_EQ(ComputeText(1), weibull);
    }
}

// The conditional power of the log-rank test over the H1 hazard ratio turns more than once: it
// vanishes towards a ratio of 0 and of infinity (the events of one group vanish), and two-sided
// it has a valley between two peaks. The ratio is solved on the held value's side of the turn
// between the roots, from each value held; each root is the test's own of the closed form above
// (the window's normal quantile is the designed fast approximation, which moves them by some
// 1e-5). Two-sided 0.05, CP 0.8, 60 events (fraction 0.3, observed ratio 0.5, even sizes): roots
// 0.0041, 0.47096, 6.2205 and 21.734 about a valley near 1.33 and a peak near 11. One-sided
// 0.0056, CP 0.58, fraction 0.39, observed 0.71, 85 events, size ratio 0.67: roots 3.5821 and
// 83.397 about the peak near 12.6 (R 3.58211187).
TEST_F(TurningCriterion, ConditionalPowerRatioOnTheHeldSideOfTheTurnBetweenTheRoots) {
    constexpr const char* kCP = "Group Sequential Tests > Logrank test > Conditional Power";
    struct Case {
        int tails;
        Typed rows;
        ConditionalLogRank cp;
        double target;
        std::vector<const char*> helds;
    };
    const Case cases[] = {
        {2,
         {{0, "0.05"}, {1, "0.8"}, {5, "60"}},
         {0.05, 0.3, 0.5, 60, 1, 2},
         0.8,
         {"0.3", "1.5", "2", "2.6", "2.8", "10", "15", "30"}},
        {1,
         {{0, "0.0056"}, {1, "0.58"}, {3, "0.39"}, {4, "0.71"}, {5, "85"}, {6, "0.67"}},
         {0.0056, 0.39, 0.71, 85, 0.67, 1},
         0.58,
         {"1.5", "6.4", "12", "50", "95"}},
    };
    for (const Case& c : cases) {
        const auto f = [&](double h) { return c.cp(h) - c.target; };
        const Roots roots = RootsOf(f, 1e-3, 100);
        ASSERT_EQ(roots.xs.size(), c.tails == 2 ? 4u : 2u);
        for (const char* held : c.helds) {
            SCOPED_TRACE(std::to_string(c.tails) + " tails, held " + held);
            OpenWith(kCP, c.tails, false);
            TypeRows(c.rows);
            TypeInto(2, held);
            const double want = roots.OnTheSideOf(f, platform::Val(held));
            EXPECT_NEAR(Compute(2), want, 6e-5 * std::max(1.0, want));
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
}

// Cohen's kappa of a dichotomous rating, the second rater's proportion given as a value
// ("Proportion 2"): the proportions state no effect, so a left tail solves them where a right
// tail does. Left tail 0.03, H0 0.3, H1 0.1, Proportion 2 0.6, 150 subjects: the power over
// Proportion 1 falls to a valley near 0.633 and rises again; each proportion held is solved at
// the power it gives to the root on its side of the valley (the closed form's own roots), and so
// is Proportion 2 (roots about its valley). At the window's own rows (level 0.05, 30 subjects,
// Proportion 1 0.5) with H1 0.1 and Proportion 2 0.6, the power 0.32516 is Proportion 1's at 0.5.
TEST_F(TurningCriterion, KappaProportionsInTheLeftTailOnTheSideHeld) {
    constexpr const char* kCohen =
        "Non-Parametric Tests > Reliability test > Cohen's Kappa > Dichotomous Rating";
    struct Case {
        Typed rows;
        KappaPower power;
        int open;
        const char* at;    // the proportion the power is computed at
        const char* held;  // the proportion held when it is solved
    };
    const Typed rows = {{0, "0.03"}, {2, "0.3"}, {3, "0.1"}, {4, "0.3"}, {5, "0.6"}, {6, "150"}};
    const Typed opened = {{3, "0.1"}, {5, "0.6"}};
    const KappaPower left150{0.03, 0.3, 0.1, 150, true}, left30{0.05, 0.3, 0.1, 30, true};
    const Case cases[] = {
        {rows, left150, 4, "0.3", "0.3"},  {rows, left150, 4, "0.3", "0.5"},
        {rows, left150, 4, "0.3", "0.8"},  {rows, left150, 4, "0.21", "0.21"},
        {rows, left150, 4, "0.21", "0.4"}, {rows, left150, 5, "0.6", "0.6"},
        {rows, left150, 5, "0.6", "0.45"}, {opened, left30, 4, "0.5", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open == 4 ? "Proportion 1" : "Proportion 2") + " at " + c.at +
                     " from " + c.held);
        OpenWith(kCohen, 1, true, {{1, 0}});
        ASSERT_EQ(Label(5), "Proportion 2");
        TypeRows(c.rows);
        TypeInto(c.open, c.at);
        const double other = platform::Val(Shown(c.open == 4 ? 5 : 4));
        const auto power = [&](double p) {
            return c.open == 4 ? c.power(p, other) : c.power(other, p);
        };
        const std::string shown = ComputeText(1);
        EXPECT_NEAR(platform::Val(shown), power(platform::Val(c.at)), 1e-4);
        TypeInto(c.open, c.held);
        const auto f = [&](double p) { return power(p) - platform::Val(shown); };
        // The proportions the kappas allow with the other given (a table without a negative
        // cell): roots beyond them are none.
        const Roots roots = RootsOf(f, 0.2094, 0.8947);
        const double want = roots.OnTheSideOf(f, platform::Val(c.held));
        EXPECT_NEAR(Compute(c.open), want, 2e-4);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// The logistic regression on a continuous covariate (odds ratio given), two-sided 0.05, P(event
// at the mean) 0.8, 30 subjects: the power peaks near an odds ratio of 2.35 and falls towards 3,
// the row's limit. At the power of 3 (0.32077) its roots are 1.8089 and 3 itself (R 1.808868 and
// 3.000000): 3 held, at the limit, is its own root, and a ratio held beyond the peak gives it.
TEST_F(TurningCriterion, AnOddsRatioHeldAtItsLimitIsItsOwnRoot) {
    constexpr const char* kContinuous =
        "Parametric Tests > Logistic Regression > Continuous covariate";
    for (const char* held : {"3", "2.8", "2", "1.2"}) {
        SCOPED_TRACE(held);
        OpenWith(kContinuous, 2, false, {{0, 1}});
        ASSERT_EQ(Label(3), "H1: Odds Ratio");
        TypeRows({{0, "0.05"}, {2, "0.8"}, {4, "0"}, {5, "30"}, {3, "3"}});
        const std::string power = ComputeText(1);
        EXPECT_NEAR(platform::Val(power), LogisticPower(3, 0.8, 30, 0.05), 1e-4);
        const auto f = [&](double o) {
            return LogisticPower(o, 0.8, 30, 0.05) - platform::Val(power);
        };
        const Roots roots = RootsOf(f, 1.0001, 3.0001);
        ASSERT_EQ(roots.xs.size(), 2u);
        TypeInto(3, held);
        EXPECT_NEAR(Compute(3), roots.OnTheSideOf(f, platform::Val(held)), 1e-4);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

}  // namespace
