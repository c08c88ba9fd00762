// Graphs (and Tables) whose curves have no value over part of the X range, driven as a user drives
// the program: the curve is drawn where it has values, and the summary statement says where it has
// none, in every kind of analysis a Graph is made of: a test, a Distribution Parameters problem,
// the Kolmogorov-Smirnov test (whose exact power goes up to a sample of 30) and a group-sequential
// design.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/SeriesFixture.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "ui/frmGridTable.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

const boost::math::normal kStandardNormal;

// The probability that the order statistics of n uniforms all lie above their boundary points
// c[0] <= ... <= c[n - 1]: U(i) > c(i) is "fewer than i of them below c(i)", so the counts below
// the points are carried from point to point by binomial steps and cut at i - 1.
double NoCrossing(int n, const std::vector<double>& c) {
    std::vector<double> count(static_cast<size_t>(n) + 1, 0.0), next(count.size());
    count[0] = 1;
    double before = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = c[static_cast<size_t>(i - 1)];
        if (t <= before) continue;
        if (t >= 1) return 0;
        const double p = (t - before) / (1 - before);
        std::fill(next.begin(), next.end(), 0.0);
        for (int k = 0; k <= n; ++k) {
            if (count[static_cast<size_t>(k)] == 0) continue;
            // the binomial (n - k, p) masses, each from the one before
            const int r = n - k;
            double mass = count[static_cast<size_t>(k)] * std::pow(1 - p, r);
            for (int j = 0; j <= r; ++j) {
                next[static_cast<size_t>(k + j)] += mass;
                mass *= (r - j) / (j + 1.0) * p / (1 - p);
            }
        }
        for (int k = i; k <= n; ++k) next[static_cast<size_t>(k)] = 0;
        std::swap(count, next);
        before = t;
    }
    double sum = 0;
    for (double v : count) sum += v;
    return sum;
}

// The exact two-sided power of the one-sample Kolmogorov-Smirnov test of H0 N(0, 1) against H1
// N(mean, 1) at size n as the program defines it: either one-sided statistic, D+ or D-, reaching
// its own exact critical value at half the level (the two crossings exclude each other to within
// 1e-9 here). The H1 sample taken to the uniform scale by its own distribution function G puts
// each H0 boundary u at G(u) = Phi(Phi^-1(u) - mean).
double KsPower(int n, double alpha, double mean) {
    const auto atH1 = [mean](double u) {
        return u <= 0   ? 0.0
               : u >= 1 ? 1.0
                        : cdf(kStandardNormal, quantile(kStandardNormal, u) - mean);
    };
    // D+ >= d fails only where U(i) > i / n - d for every i.
    const auto upper = [n](double d, const std::function<double(double)>& to) {
        std::vector<double> c;
        for (int i = 1; i <= n; ++i) c.push_back(to(static_cast<double>(i) / n - d));
        return 1 - NoCrossing(n, c);
    };
    // D- >= d fails only where U(i) < (i - 1) / n + d, that is 1 - U(i) above 1 - that.
    const auto lower = [n](double d, const std::function<double(double)>& to) {
        std::vector<double> c;
        for (int j = 1; j <= n; ++j) c.push_back(1 - to(static_cast<double>(n - j) / n + d));
        return 1 - NoCrossing(n, c);
    };
    // The critical distance: P(D+ >= d) = alpha / 2 under H0 (a continuous law), by halving.
    const auto same = [](double u) { return u <= 0 ? 0.0 : u >= 1 ? 1.0 : u; };
    double lo = 0, hi = 1;
    for (int it = 0; it < 60; ++it) {
        const double d = (lo + hi) / 2;
        (upper(d, same) > alpha / 2 ? lo : hi) = d;
    }
    const double d = (lo + hi) / 2;
    return upper(d, atH1) + lower(d, atH1);
}

class SeriesWithoutValue : public SeriesTest {
  protected:
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }

    // The open row y over x from lo to hi by step, for the curve values of z.
    static void Roles(const char* y, const char* x, const char* z, const char* lo, const char* hi,
                      const char* step, const char* curves) {
        Choose(kY, y);
        Choose(kX, x);
        Choose(kZ, z);
        Range(lo, hi, step);
        Curves(curves);
    }
    // The summary statement of the window on screen, on one line.
    static std::string Statement() {
        main().mnuGetInfo[3].UserClick();
        return platform::Replace(DIMGLOB.SummaryText, "\r\n", " ");
    }
    // The series' points as found: 0 for a point without a value.
    static std::vector<std::vector<double>> Points() {
        std::vector<std::vector<double>> y;
        for (int k = 1; k <= DIMGLOB.RandBuf2.Rows(); ++k) {
            y.emplace_back();
            for (int c = 1; c <= DIMGLOB.RandBuf2.Cols(); ++c)
                y.back().push_back(Y(k, c) < 99999 ? Y(k, c) : 0);
        }
        return y;
    }
};

// A Graph of the sample size over power 0.7 to 0.9 for levels 0.001, 0.01 and 0.05, H0 N(0, 1),
// H1 N(0.8, 1), two-sided. No size up to 30 reaches a power of 0.7 at 0.001, and at 0.01 the power
// at 30 is 0.8784 (computed here, independently: 0.65408 at 0.001, 0.96693 at 0.05), so the 0.01
// curve ends at 0.86 and the statement says where, as it says of the 0.001 curve that it has no
// value at all. The Table of the same series says the same.
TEST_F(SeriesWithoutValue, AKolmogorovSmirnovCurveThatEndsEarlySaysWhere) {
    const double levels[] = {0.001, 0.01, 0.05};
    double atThirty[3];
    for (int c = 0; c < 3; ++c) atThirty[c] = KsPower(30, levels[c], 0.8);
    EXPECT_NEAR(atThirty[0], 0.65408, 1e-5);
    EXPECT_NEAR(atThirty[1], 0.87840, 1e-5);
    EXPECT_NEAR(atThirty[2], 0.96693, 1e-5);
    for (int kind : {kGraphWindow, kTableWindow}) {
        SCOPED_TRACE(kind);
        OpenWindow(kind);
        main().Menu("mnuGoF", 1).UserClick();
        options().cmdOK.UserClick();
        Roles("Sample Size", "Power", "Significance Level", "0.7", "0.9", "0.02",
              "0.001 0.01 0.05");
        platform::ModalScript script;
        for (const char* mean : {"0", "0.8"})
            script.Then([mean](platform::Form&) {
                frmShiftModel& d = platform::Instance<frmShiftModel>();
                d.OptDistribution[1].UserClick();  // Normal
                d.txtDistrPar[0].SetText(mean);
                d.txtDistrPar[1].SetText("1");
                d.cmdOK.UserClick();
            });
        OK();
        ASSERT_EQ(script.Shown().size(), 2u);
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        // The program's power at 30, and a power has a size exactly where that reaches it.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(TESTKOLSMI::ExactPower(30, levels[c]), atThirty[c], 1e-6) << levels[c];
        const auto y = Points();
        ASSERT_EQ(y.size(), 11u);
        for (int k = 1; k <= 11; ++k)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(y[k - 1][c - 1] > 0, DIMGLOB.RandBuf[k] <= atThirty[c - 1])
                    << DIMGLOB.RandBuf[k] << ", " << levels[c - 1];
        // The last point of the 0.01 curve: 29, where the power first reaches 0.86.
        EXPECT_EQ(y[8][1], 29);
        EXPECT_GE(KsPower(29, 0.01, 0.8), 0.86);
        EXPECT_LT(KsPower(28, 0.01, 0.8), 0.86);
        EXPECT_NE(Statement().find(
                      "the sample size will be ranging from 14 to 29 (with significance level set "
                      "to 0.001 it cannot be calculated for any power and with significance level "
                      "set to 0.01 it cannot be calculated for power from 0.88 to 0.9) when "
                      "testing the null hypothesis H0: normal distribution (0; 1) against H1: "
                      "normal distribution (0.8; 1)."),
                  std::string::npos)
            << DIMGLOB.SummaryText;
    }
}

// A curve that starts late, in a Graph of every other kind: at the smallest X a curve needs more
// than the largest size the row takes (99999), so that point has no value and the statement names
// it. The sizes (per group; two groups alike, standard deviation 1, two-sided at 0.05) from the
// normal approximation n = 2 (z(0.975) + z(power))^2 / d^2, and for a confidence interval of a
// difference of means with its standard deviation known n = 8 z(1 - (1 - level) / 2)^2 / w^2
// exactly; the group-sequential design of O'Brien and Fleming with three analyses needs 1.017
// times the fixed size at a power of 0.8 (Jennison and Turnbull, Group Sequential Methods with
// Applications to Clinical Trials, Table 2.3).
TEST_F(SeriesWithoutValue, ACurveThatStartsLateSaysWhereInEveryKindOfGraph) {
    const auto z = [](double p) { return quantile(kStandardNormal, p); };
    const auto fixedSize = [z](double d, double power) {
        return 2 * std::pow(z(0.975) + z(power), 2) / (d * d);
    };
    struct Case {
        const char* name;
        std::function<void()> start;  // the analysis set up in the new Graph window
        const char *y, *x, *z, *xmin, *xmax, *xstep, *curves;
        std::vector<std::pair<const char*, const char*>> rows;
        std::function<void(platform::ModalScript&)> dialogs;
        std::function<double(double x, double z)> size;
        double tolerance;  // of a size, relative
        const char* said;
    };
    const std::vector<Case> cases = {
        {"t test",
         [] { main().Menu("mnuStudent", 0).UserClick(); },
         "Sample Size 1",
         "H1: Mean 2 - Mean 1",
         "Power",
         "0.01",
         "0.02",
         "0.005",
         "0.8 0.9",
         {{"Significance Level", "0.05"}, {"Standard Deviation", "1"}},
         {},
         fixedSize,
         0.001,
         "the sample size 1 will be ranging from 39245 to 93400 (with power set to 0.8 and 0.9 it "
         "cannot be calculated for H1: mean 2 - mean 1 of 0.01) when testing"},
        {"confidence interval",
         [] {
             main().mnuPar[0].UserClick();  // Normal Distribution
             options().optProcedure[2].UserClick();
         },
         "Sample Size 1",
         "Width of Interval (w)",
         "Confidence Level",
         "0.01",
         "0.03",
         "0.01",
         "0.9 0.95",
         {{"Std.Deviation 1", "1"}},
         {},
         [z](double w, double level) { return 8 * std::pow(z(1 - (1 - level) / 2), 2) / (w * w); },
         1e-5,
         "the sample size 1 will be ranging from 24049 to 76829 (with confidence level set to 0.9 "
         "and 0.95 it cannot be calculated for width of interval (w) of 0.01), for a two-sided "
         "confidence interval."},
        {"group-sequential design",
         [] {
             main().Menu("mnuGrpSeqNorm", 0).UserClick();
             options().optSamples[1].UserClick();
             options().optTails[1].UserClick();
             options().optInterim[2].UserClick();
         },
         "Sample Size 1",
         "H1: Mean 2 - Mean 1",
         "Power",
         "0.005",
         "0.015",
         "0.005",
         "0.8",
         {{"Significance Level", "0.05"}, {"Standard Deviation", "1"}},
         [](platform::ModalScript& script) {
             script.Then([](platform::Form&) {
                 frmShiftModel& families = platform::Instance<frmShiftModel>();
                 families.OptDistribution[1].UserClick();  // O'Brien and Fleming
                 families.cmdOK.UserClick();
             });
             script.Then([](platform::Form&) {  // the interim analyses equally spaced
                 platform::Instance<frmGridTable>().cmdOK.UserClick();
             });
         },
         [fixedSize](double d, double power) { return 1.017 * fixedSize(d, power); },
         0.001,
         "the sample size 1 will be ranging from 70983 to 70983 (with power set to 0.8 it cannot "
         "be calculated for H1: mean 2 - mean 1 from 0.005 to 0.01) when testing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow(kGraphWindow);
        c.start();
        options().cmdOK.UserClick();
        Roles(c.y, c.x, c.z, c.xmin, c.xmax, c.xstep, c.curves);
        for (const auto& [label, text] : c.rows) Type(Box(label), text);
        platform::ModalScript script;
        if (c.dialogs) c.dialogs(script);
        OK();
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        const auto y = Points();
        int without = 0;
        for (int k = 1; k <= static_cast<int>(y.size()); ++k)
            for (int j = 1; j <= static_cast<int>(y[k - 1].size()); ++j) {
                const double size = c.size(DIMGLOB.RandBuf[k], DIMGLOB.ZValues[j]);
                const double found = y[k - 1][j - 1];
                if (size > 99999) {
                    ++without;
                    EXPECT_EQ(found, 0) << k << ", " << j;
                } else {
                    EXPECT_NEAR(found, size, c.tolerance * size) << k << ", " << j;
                }
            }
        EXPECT_GT(without, 0);
        EXPECT_NE(Statement().find(c.said), std::string::npos) << DIMGLOB.SummaryText;
    }
}

}  // namespace
