// Rows that showed a value beside a failure message, no value where one exists or is exactly
// known, or a reason for no value that was not true, each opened from its menu item in a program
// started afresh and driven as a user drives it, against independent values.

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "output/DIMPRINTCOPY_Summary.h"
#include "sequential/GroupSeq.h"
#include "support/MenuWalk.h"
#include "support/SequentialReference.h"
#include "ui/frmShowPar.h"

namespace {

using boost::math::cdf;
using boost::math::quantile;

double Phi(double x) {
    return cdf(boost::math::normal(), x);
}
double Z(double p) {
    return quantile(boost::math::normal(), p);
}

// The value of x at which f is highest on [a, b], by golden section (f unimodal there).
double Peak(const std::function<double(double)>& f, double a, double b) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200 && b - a > 1e-12; ++i) {
        const double x1 = b - g * (b - a), x2 = a + g * (b - a);
        (f(x1) > f(x2) ? b : a) = f(x1) > f(x2) ? x2 : x1;
    }
    return (a + b) / 2;
}

// A root of f on [a, b], where f changes sign, by bisection.
double Root(const std::function<double(double)>& f, double a, double b) {
    const bool rising = f(a) < 0;
    for (int i = 0; i < 200 && b - a > 1e-13 * std::max(1.0, std::fabs(a)); ++i) {
        const double m = (a + b) / 2;
        ((f(m) < 0) == rising ? a : b) = m;
    }
    return (a + b) / 2;
}

// The one-sided level of a design with two interim analyses (information 0.33, 0.67, 1) of the
// family the last design used (Pocock or O'Brien-Fleming): the constant c at which the recursion
// of Armitage, McPherson and Rowe (test/support/SequentialReference.h) crosses the boundaries
// with the power at the drift, and the level it crosses them with at drift 0. NaN for another
// family.
double InterimDesignLevel(double drift, double power) {
    const GroupSeq::Family family = GroupSeq::LastResult().design.family;
    if (family != GroupSeq::Family::kPocock && family != GroupSeq::Family::kOBrienFleming)
        return std::nan("");
    const std::vector<double> t = {0.33, 0.67, 1}, none(3, -100);
    const auto bounds = [&](double c) {
        std::vector<double> b;
        for (const double f : t)
            b.push_back(family == GroupSeq::Family::kPocock ? c : c / std::sqrt(f));
        return b;
    };
    const double c =
        Root([&](double k) { return seqref::Cross(t, bounds(k), none, drift, 201).upper - power; },
             0.5, 6);
    return seqref::Cross(t, bounds(c), none, 0, 201).upper;
}

class NoValueReasons : public MenuWalk {
  protected:
    static frmShowPar& parameters() { return platform::Instance<frmShowPar>(); }
    static int PanelRow(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (parameters().cbYXZPar[0].List(r) == label) return r;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    static void PanelBox(const std::string& label, const std::string& text) {
        frmShowPar& p = parameters();
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (p.lblParLabel[k].Visible() &&
                platform::Replace(p.lblParLabel[k].Caption(), "&", "") == label) {
                TypeBox(p.txtParValue[k], text);
                return;
            }
        ADD_FAILURE() << "no box " << label;
    }
    // The Table of the item: Y over X from lo to hi by step, the curves of Z; the other rows
    // typed into the panel first.
    menuwalk::Outcome Table(const std::string& path, const menuwalk::Options& base,
                            const std::string& y, const std::string& x, const std::string& z,
                            const std::vector<std::string>& range, const std::string& curves,
                            const std::vector<std::pair<std::string, std::string>>& rows = {}) {
        menuwalk::Options options = base;
        options.beforeConfirm = [=] {
            frmShowPar& p = parameters();
            const auto roles = [&] {
                p.cbYXZPar[0].UserSelect(PanelRow(y));
                p.cbYXZPar[1].UserSelect(PanelRow(x));
                p.cbYXZPar[2].UserSelect(PanelRow(z));
            };
            if (!rows.empty()) {
                roles();
                for (const auto& [label, text] : rows) PanelBox(label, text);
                p.cmdOK.UserClick();
            }
            roles();
            TypeBox(p.txtXminValue, range[0]);
            TypeBox(p.txtXmaxValue, range[1]);
            TypeBox(p.txtXstepValue, range[2]);
            TypeBox(p.txtZValue, curves);
        };
        return Open(ItemAt(path), menuwalk::kTable, options);
    }
    // The row labelled `label` of the Calculation window.
    static int RowOf(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == label) return r;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    std::string Solve(const std::string& label) {
        boxes.Clear();
        return ComputeText(RowOf(label));
    }
    static void Type(const std::string& label, const std::string& text) {
        TypeInto(RowOf(label), text);
    }
};

constexpr const char* kMeansDesign = "Group Sequential Tests > Normal Distribution Means > Design";

// The one-sided level of a design with two interim analyses (information 0.33, 0.67, 1), the
// boundary family the dialog opens with: two samples of 30, difference 0.3, standard deviation
// 0.3, so the drift of the final analysis is 0.3 / 0.3 sqrt(30 / 2) = sqrt(15). A search of the
// level tries levels above 0.5, at which no constant keeps the level: those trials have no power,
// and the window says nothing of them beside the level it shows (it showed "The Boundaries Can't
// Be Calculated at This Significance Level." beside 0.05 and 0.00122). The level for a power,
// independently: the family's constant c at which the recursion of Armitage, McPherson and Rowe
// (test/support/SequentialReference.h) crosses the boundaries with the power at the drift, and
// the level it crosses them with at drift 0. For the left tail, the mirror: the same level.
TEST_F(NoValueReasons, AOneSidedDesignsLevelIsSolvedWithoutAMessage) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left tail" : "right tail");
        menuwalk::Options one;
        one.beforeAccept = [left] {
            panel().optTails[0].UserClick();
            panel().optInterim[2].UserClick();
            if (left) panel().chkLeftTail.UserClick();
        };
        ASSERT_TRUE(Open(ItemAt(kMeansDesign), menuwalk::kCalculation, one).computed);
        const platform::ModalRunner previous = platform::SetModalRunner(
            [](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
        Type("H1: Mean 2 - Mean 1", left ? "-0.3" : "0.3");
        for (const char* power : {"0.8", "0.95"}) {
            SCOPED_TRACE(power);
            Type("Power", power);
            const std::string level = Solve("Significance Level");
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
            const double alpha = InterimDesignLevel(std::sqrt(15.0), platform::Val(power));
            EXPECT_NEAR(platform::Val(level), alpha, 2e-5 + 1e-3 * alpha) << level;
        }
        platform::SetModalRunner(previous);
    }
}

// The same design without interim analyses, one-sided, at H0 0.15: its power crosses 0.7 between
// levels 0.07 and 0.08 (a fixed design: Phi(0.15 / 0.3 sqrt(15) - z(1 - alpha)); the level
// 1 - Phi(0.5 sqrt(15) - z(0.7)) = 0.078961), where the window said "-". And the Table of the
// level over H0 from -0.3 to 0.3, curves of power 0.7, 0.8 and 0.9, which said the message twice
// and showed no Table: every cell the fixed design's level, "-" where that is below the row's
// least 0.00001 (H0 -0.3 and -0.2) or the power would need a level above 0.5 (H0 0.3, the
// effect 0). Its left-tail mirror (H1 -0.3, H0 from 0.3 down) has the same cells.
TEST_F(NoValueReasons, AOneSidedDesignsLevelWhereALevelGivesThePower) {
    const auto level = [](double h0, double power) {
        return 1 - Phi((0.3 - h0) / 0.3 * std::sqrt(15.0) - Z(power));
    };
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left tail" : "right tail");
        menuwalk::Options one;
        one.beforeAccept = [left] {
            panel().optTails[0].UserClick();
            if (left) panel().chkLeftTail.UserClick();
        };
        ASSERT_TRUE(Open(ItemAt(kMeansDesign), menuwalk::kCalculation, one).computed);
        const std::string sign = left ? "-" : "";
        Type("H1: Mean 2 - Mean 1", sign + "0.3");
        Type("H0: Mean 2 - Mean 1", sign + "0.15");
        Type("Power", "0.7");
        EXPECT_NEAR(platform::Val(Solve("Significance Level")), level(0.15, 0.7), 2e-5);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());

        const menuwalk::Outcome out =
            Table(kMeansDesign, one, "Significance Level", "H0: Mean 2 - Mean 1", "Power",
                  {sign + "0.3", left ? "0.3" : "-0.3", left ? "0.1" : "-0.1"}, "0.7 0.8 0.9",
                  {{"H1: Mean 2 - Mean 1", sign + "0.3"}});
        ASSERT_TRUE(out.computed) << Joined(out.messages);
        const DimGlob& g = DIMGLOB;
        ASSERT_EQ(g.RandBuf2.Cols(), 3);
        for (int k = 1; k < static_cast<int>(g.RandBuf.size()); ++k) {
            const double h0 = left ? -g.RandBuf[k] : g.RandBuf[k];
            for (int c = 1; c <= 3; ++c) {
                const double power = 0.6 + 0.1 * c;
                const double want = level(h0, power);
                SCOPED_TRACE(std::to_string(h0) + " " + std::to_string(power));
                if (want < 1e-5 || want > 0.5)
                    EXPECT_GE(g.RandBuf2(k, c), DIMGNRL::kNoSolution);
                else
                    EXPECT_NEAR(g.RandBuf2(k, c), want, 2e-5 + 1e-3 * want);
            }
        }
    }
}

constexpr const char* kProportionsDesign = "Group Sequential Tests > Test of Proportions > Design";

// The one-sided proportions design, Proportion 1 0.5 against 0.8 (left tail: 0.8 against 0.5),
// 30 a group: its drift at the final analysis is 0.3 / sqrt((0.5 x 0.5 + 0.8 x 0.2) / 30). At
// power 0.8 without interim analyses the search stopped with "-" (the window's power is 0.79906
// at 0.042 and 0.80807 at 0.045): the level is the fixed design's 1 - Phi(drift - z(0.8)); with
// two interim analyses (information 0.33, 0.67, 1) the level of the family's boundaries at which
// the recursion of Armitage, McPherson and Rowe gives the power at the drift. Either tail, no
// message beside the level.
TEST_F(NoValueReasons, AOneSidedProportionsDesignsLevelForAPower) {
    const double drift = 0.3 / std::sqrt((0.25 + 0.16) / 30);
    for (const bool interim : {false, true})
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(left ? "left tail" : "right tail") +
                         (interim ? ", two interim analyses" : ""));
            menuwalk::Options one;
            one.beforeAccept = [left, interim] {
                panel().optTails[0].UserClick();
                if (interim) panel().optInterim[2].UserClick();
                if (left) panel().chkLeftTail.UserClick();
            };
            ASSERT_TRUE(Open(ItemAt(kProportionsDesign), menuwalk::kCalculation, one).computed);
            const platform::ModalRunner previous = platform::SetModalRunner(
                [](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
            Type("H1: Proportion 1", left ? "0.8" : "0.5");
            Type("H1: Proportion 2 - Proportion 1", left ? "-0.3" : "0.3");
            for (const double power : {0.8, 0.9}) {
                SCOPED_TRACE(power);
                Type("Power", platform::Format(power, "0.0"));
                const std::string level = Solve("Significance Level");
                EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
                double alpha = 1 - Phi(drift - Z(power));
                if (interim) alpha = InterimDesignLevel(drift, power);
                EXPECT_NEAR(platform::Val(level), alpha, 2e-5 + 1e-3 * alpha) << level;
            }
            platform::SetModalRunner(previous);
        }
}

// The Table of the one-sided proportions design's level over the H1 difference from 0.1 to 0.4,
// curves of power 0.7 and 0.8, Proportion 1 0.5 and 30 a group as the item opens, either tail
// (left: the differences negative): every cell the fixed design's level, "-" where the power would
// need a level above 0.5 or below the row's least 0.00001. The Table was refused with the message
// twice.
TEST_F(NoValueReasons, AOneSidedProportionsDesignsLevelTable) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left tail" : "right tail");
        menuwalk::Options one;
        one.beforeAccept = [left] {
            panel().optTails[0].UserClick();
            if (left) panel().chkLeftTail.UserClick();
        };
        const std::string sign = left ? "-" : "";
        const menuwalk::Outcome out =
            Table(kProportionsDesign, one, "Significance Level", "H1: Proportion 2 - Proportion 1",
                  "Power", {sign + "0.1", sign + "0.4", sign + "0.1"}, "0.7 0.8");
        ASSERT_TRUE(out.computed) << Joined(out.messages);
        EXPECT_TRUE(out.messages.empty()) << Joined(out.messages);
        const DimGlob& g = DIMGLOB;
        ASSERT_EQ(g.RandBuf2.Cols(), 2);
        ASSERT_EQ(g.RandBuf.size(), 5u);
        for (int k = 1; k < static_cast<int>(g.RandBuf.size()); ++k) {
            const double d = std::fabs(g.RandBuf[k]), p2 = left ? 0.5 - d : 0.5 + d;
            const double drift = d / std::sqrt((0.25 + p2 * (1 - p2)) / 30);
            for (int c = 1; c <= 2; ++c) {
                const double power = 0.6 + 0.1 * c;
                const double want = 1 - Phi(drift - Z(power));
                SCOPED_TRACE(std::to_string(d) + " " + std::to_string(power));
                if (want < 1e-5 || want > 0.5)
                    EXPECT_GE(g.RandBuf2(k, c), DIMGNRL::kNoSolution);
                else
                    EXPECT_NEAR(g.RandBuf2(k, c), want, 2e-5 + 1e-3 * want);
            }
        }
    }
}

// The one-sided log-rank design without interim analyses, as it opens (either tail): a fixed
// normal test of the log-rank statistic, whose power at level a is Phi(drift - z(1 - a)); the
// drift from the power the window gives at 0.05. The level for a power below Phi(drift) is
// 1 - Phi(drift - z(power)), with no message beside it (it showed the boundaries' failure beside
// 0.05); a power above it needs a level above 0.5, which no boundary keeps: no level gives it,
// and the power is at most Phi(drift), at 0.5.
TEST_F(NoValueReasons, AOneSidedLogRankDesignsLevelOrHowNearItComes) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left tail" : "right tail");
        menuwalk::Options one;
        one.beforeAccept = [left] {
            panel().optTails[0].UserClick();
            if (left) panel().chkLeftTail.UserClick();
        };
        ASSERT_TRUE(Open(ItemAt("Group Sequential Tests > Logrank test > Design"),
                         menuwalk::kCalculation, one)
                        .computed);
        Type("H1: Median 2 / Median 1", left ? "0.6" : "1.5");
        Type("Sample Size 1", "40");
        const double drift = Z(platform::Val(Solve("Power"))) + Z(0.95);
        ASSERT_GT(drift, 1);
        Type("Power", "0.3");
        EXPECT_NEAR(platform::Val(Solve("Significance Level")), 1 - Phi(drift - Z(0.3)), 2e-5);
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        Type("Power", "0.999");
        EXPECT_EQ(Solve("Significance Level"), "-");
        ASSERT_EQ(Prompts().size(), 1u) << Joined(Prompts());
        const menuwalk::NearestStated n = menuwalk::ParseNearest(Prompts()[0], "Power");
        ASSERT_TRUE(n.known) << Prompts()[0];
        EXPECT_NEAR(n.value, Phi(drift), 2e-5) << Prompts()[0];
        EXPECT_EQ(n.at, "0.5");
    }
}

constexpr const char* kWeibull =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Weibull distribution";

// The Weibull life table's power as the window computes it, from its definition: intervals of
// length L up to the study time T (the smallest k with k L >= T, the last one ending at T), the
// chance of an event in each of the law's survival S(t) = exp(-ln 2 (t / m)^k), median m, shape
// k, no loss; patients entering evenly over the accrual time T0, followed to the analysis at T;
// the Mantel-Haenszel walk over the intervals, two-sided normal power at the level.
double WeibullLifeTablePower(double L, double n, double m1, double ratio, double shape, double T0,
                             double T, double alpha) {
    if (!(L > 0) || !(T > 0) || T / L > 500) return std::nan("");
    std::vector<double> t = {0, 0};
    while (t.back() < T - 1e-12) t.push_back(std::min(T, t.back() + L));
    const auto S = [shape](double x, double m) {
        return std::exp(-std::log(2.0) * std::pow(x / m, shape));
    };
    const int intervals = static_cast<int>(t.size()) - 2;
    const double D = T - T0;
    double N1 = n, N2 = n, V0 = 0, V1 = 0, E = 0, q1Before = 0, q2Before = 0;
    for (int i = 1; i <= intervals; ++i) {
        const double a = t[i], b = t[i + 1];
        const double q1 = 1 - S(b, m1) / S(a, m1), q2 = 1 - S(b, m1 * ratio) / S(a, m1 * ratio);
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
    const double z = Z(1 - alpha / 2), b = std::sqrt(V0), s = std::sqrt(V1);
    return Phi((std::fabs(E) - z * b) / s) + Phi((-std::fabs(E) - z * b) / s);
}

// The Weibull life table as it opens (median 1.2 against 1.44, shape 0.3, accrual 2, study 5, 30
// a group, two-sided 0.05): its power moves with the interval length from 0.0532 at 0.01 to
// 0.05142 beyond 5 (the definition above). The length solved for the power the window opens with
// gives 0.98828; clicked again, from that length, the same (it said "Power Does Not Depend on
// It."): the power barely moves on the side of its turn that holds the length, and crosses its
// target there. Each length solved gives the power back to the digits shown, by the definition.
TEST_F(NoValueReasons, AnIntervalLengthSolvedAgainGivesItsValue) {
    ASSERT_TRUE(Open(ItemAt(kWeibull), menuwalk::kCalculation).computed);
    const auto power = [](double L) {
        return WeibullLifeTablePower(L, 30, 1.2, 1.2, 0.3, 2, 5, 0.05);
    };
    // The window's power is the definition's (its normal quantile is a fast approximation).
    for (const char* L : {"0.01", "1", "3", "10"}) {
        Type("Time Interval Length", L);
        EXPECT_NEAR(platform::Val(Solve("Power")), power(platform::Val(L)), 2e-5) << L;
    }
    Type("Time Interval Length", "1");
    const std::string target = Solve("Power");
    const std::string first = Solve("Time Interval Length");
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    const std::string again = Solve("Time Interval Length");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    EXPECT_NEAR(power(platform::Val(again)), platform::Val(target), 1e-5);
    EXPECT_GT(power(0.01) - power(10), 1.5e-3);  // the power does depend on the length
}

constexpr const char* kExponentialScale =
    "Distribution Parameters > Exponential Distribution > scale (location known) > Test > 2 "
    "samples";

// Two one-sided tests of the ratio of two exponential scales (location known), limits 0.8 and
// 1.25, H1 ratio 1.2, level 0.05: each sample's scale estimate is a chi-square of 2n degrees of
// freedom, their ratio an F(2 n2, 2 n1) times the true ratio. Both tests reject where the
// estimated ratio lies between 0.8 F(1 - a) and 1.25 F(a); with 30 + 30 those cross (0.8 x 1.5343
// > 1.25 x 0.6518): no study rejects both, and the power is exactly 0, which the window shows as
// it shows every power below its least 0.00001 (it said "Can't Be Calculated."). With 200 + 200:
// 0.09984451 (Boost.Math's F law).
TEST_F(NoValueReasons, TwoOneSidedTestsThatNeverBothRejectHaveNoPower) {
    menuwalk::Options equivalence;
    equivalence.beforeAccept = [] { panel().optTails[2].UserClick(); };
    ASSERT_TRUE(Open(ItemAt(kExponentialScale), menuwalk::kCalculation, equivalence).computed);
    const auto power = [](double n) {
        const boost::math::fisher_f f(2 * n, 2 * n);
        const double a = 0.05, r = 1.2;
        return std::max(0.0,
                        cdf(f, 1.25 * quantile(f, a) / r) - cdf(f, 0.8 * quantile(f, 1 - a) / r));
    };
    EXPECT_EQ(power(30), 0);
    EXPECT_NEAR(power(200), 0.09984451, 1e-8);
    EXPECT_EQ(Solve("Power"), "0.00001");
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    Type("Sample Size 1", "200");
    EXPECT_NEAR(platform::Val(Solve("Power")), power(200), 1e-5);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    // A size for the power: the smallest at which both reject often enough.
    Type("Power", "0.8");
    const double n = platform::Val(Solve("Sample Size 1"));
    EXPECT_NEAR(power(n), 0.8, 1e-4);
}

constexpr const char* kLogistic = "Parametric Tests > Logistic Regression > Binary covariate";

// Hsieh, Bloch and Larsen's power of the binary covariate as the window uses it: p0 the
// probability of the event at X1 = 0, p1 at X1 = 1 (odds ratio times p0's odds), q the share with
// X1 = 1, pbar = (1 - q) p0 + q p1; d = (p1 - p0) sqrt(n), b^2 = pbar (1 - pbar) (1 / q +
// 1 / (1 - q)), s^2 = p0 (1 - p0) / (1 - q) + p1 (1 - p1) / q; two-sided power
// Phi((|d| - z b) / s) + Phi((-|d| - z b) / s).
double LogisticPower(double q, double odds, double p0, double n, double alpha) {
    const double o1 = odds * p0 / (1 - p0), p1 = o1 / (1 + o1), pbar = (1 - q) * p0 + q * p1;
    const double d = (p1 - p0) * std::sqrt(n), z = Z(1 - alpha / 2);
    const double b = std::sqrt(pbar * (1 - pbar) * (1 / q + 1 / (1 - q)));
    const double s = std::sqrt(p0 * (1 - p0) / (1 - q) + p1 * (1 - p1) / q);
    return Phi((std::fabs(d) - z * b) / s) + Phi((-std::fabs(d) - z * b) / s);
}

// Odds ratio 1.8, P(event at X1 = 0) 0.2, 400 subjects, two-sided 0.05: the power peaks over the
// share with X1 = 1 at 0.718 near 0.48, short of 0.8. The share row said only "Can't Be
// Calculated."; it says no share gives the power, and the most it reaches, where. At power 0.7,
// the root on the side of the share held (0.8 at open) by the definition.
TEST_F(NoValueReasons, AShareThatNoValueGivesSaysHowNearThePowerComes) {
    ASSERT_TRUE(Open(ItemAt(kLogistic), menuwalk::kCalculation).computed);
    const auto power = [](double q) { return LogisticPower(q, 1.8, 0.2, 400, 0.05); };
    const double at = Peak(power, 0.01, 0.99);
    Type("H1: Odds Ratio", "1.8");
    Type("H1: Prob (Event at X1=0)", "0.2");
    Type("Sample Size", "400");
    Type("Power", "0.8");
    const std::string share = "Proportion of Sample with X1 = 1";
    EXPECT_EQ(Solve(share), "-");
    ASSERT_EQ(Prompts().size(), 1u) << Joined(Prompts());
    const std::string m = Prompts()[0];
    EXPECT_TRUE(m.starts_with(share + " Can't Be Calculated Because No Value Gives Power 0.8: "))
        << m;
    const menuwalk::NearestStated n = menuwalk::ParseNearest(m, "Power");
    ASSERT_TRUE(n.known) << m;
    EXPECT_TRUE(n.most);
    EXPECT_NEAR(n.value, power(at), 2e-5) << "peak " << power(at) << " at " << at;
    EXPECT_NEAR(platform::Val(n.at), at, 1e-3);
    Type("Power", "0.7");
    const double root = Root([&](double q) { return power(q) - 0.7; }, at, 0.99);
    EXPECT_NEAR(platform::Val(Solve(share)), root, 2e-5);
    EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
}

// The Table of the share over the size from 300 to 600 by 50, curves of power 0.7 and 0.8: below
// some 380 (0.7) and 480 (0.8) subjects no share gives the power (the peak of the definition
// above falls short), and the statement says so where it names the sizes without a value.
TEST_F(NoValueReasons, ATableSaysWhereNoValueGivesThePower) {
    const menuwalk::Outcome out =
        Table(kLogistic, {}, "Proportion of Sample with X1 = 1", "Sample Size", "Power",
              {"300", "600", "50"}, "0.7 0.8",
              {{"H1: Odds Ratio", "1.8"}, {"H1: Prob (Event at X1=0)", "0.2"}});
    ASSERT_TRUE(out.computed) << Joined(out.messages);
    const DimGlob& g = DIMGLOB;
    for (int k = 1; k < static_cast<int>(g.RandBuf.size()); ++k)
        for (int c = 1; c <= 2; ++c) {
            const double n = g.RandBuf[k], target = c == 1 ? 0.7 : 0.8;
            const auto power = [n](double q) { return LogisticPower(q, 1.8, 0.2, n, 0.05); };
            const bool reached = power(Peak(power, 0.01, 0.99)) > target;
            EXPECT_EQ(g.RandBuf2(k, c) < DIMGNRL::kNoSolution, reached) << n << " " << target;
        }
    std::string text;
    DIMPRINTCOPY::ComposeSummary(text);
    const std::string where = ", where no proportion of sample with x1 = 1 gives that power";
    EXPECT_NE(text.find("with power set to 0.7 it cannot be calculated for sample size from 300 "
                        "to 350" +
                        where),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("with power set to 0.8 it cannot be calculated for sample size from 300 "
                        "to 450" +
                        where),
              std::string::npos)
        << text;
}

}  // namespace
