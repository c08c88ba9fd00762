// The interval length and the study time of the life-table tests in a Table: a Table of one that
// no value reaches refuses with the same message, one with values that reach the power gives the
// same cells, and
// the interval probabilities of a grid, formed once per interval length (and once per end of the
// Weibull law's cumulative hazard), are bit for bit the direct formulas of every interval.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SurvivalFixture.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "support/SeriesFixture.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLIFETABLEWEIB.h"
#include "tests/survival/TESTLOGRANKWEIB.h"
#include "ui/frmShowSmp.h"

namespace {

constexpr int kWeibull = 5;
constexpr double kMin = 0.00001, kMax = 0.99999;

// The direct formulas: each interval's probability from its own ends.
double DirectWeibull(double scale, double shape, double a, double b) {
    const double p = -std::expm1(-(std::pow(b / scale, shape) - std::pow(a / scale, shape)));
    return std::isfinite(p) ? std::clamp(p, kMin, kMax) : kMax;
}
double DirectExponential(double h, double d) {
    return std::clamp(-std::expm1(-h * d), kMin, kMax);
}

TEST(IntervalProbabilities, WeibullAndLossOfEveryGridAreTheDirectFormulas) {
    for (const double T : {5.0, 4.6})
        for (const double L : {1e-5, 3e-4, 0.0099, 0.1, 0.7, 5.0, 50.0})
            for (const double shape : {0.05, 0.3, 1.0, 2.5})
                for (const double scale : {0.01, 2.5, 1e4}) {
                    std::vector<double> t, q, w;
                    const int m = TESTLOGRANKWEIB::StudyGrid(T, L, t);
                    TESTLOGRANKWEIB::LawFailureProbs(kWeibull, scale, shape, t, m, q);
                    for (int j = 1; j <= m; ++j) {
                        const auto at = static_cast<size_t>(j);
                        ASSERT_EQ(q[at], DirectWeibull(scale, shape, t[at], t[at + 1]))
                            << T << " " << L << " " << shape << " " << scale << " " << j;
                    }
                    for (const double loss : {0.0, 1e-7, 0.2, 30.0}) {
                        TESTLOGRANKWEIB::LossProbs(loss, t, m, w);
                        for (int j = 1; j <= m; ++j) {
                            const auto at = static_cast<size_t>(j);
                            ASSERT_EQ(w[at], DirectExponential(loss, t[at + 1] - t[at]))
                                << T << " " << L << " " << loss << " " << j;
                        }
                    }
                }
}

TEST(IntervalProbabilities, TheExponentialTestsPowerIsTheDirectFormulas) {
    for (const double T : {5.0, 4.6, 7.3})
        for (const double L : {1e-5, 0.0099, 0.1, 0.3, 0.7, 5.0})
            for (const double h2 : {0.25, 0.6, 3.0}) {
                TESTLIFETABLE::Inputs in;
                in.plan.alpha = 0.05;
                in.plan.power = 0.8;
                in.plan.tails = 2;
                in.n1 = 60, in.n2 = 45;
                in.h1 = 0.5, in.h2 = h2, in.l1 = 0.05, in.l2 = 0.1;
                in.T0 = 2, in.T = T, in.L = L;
                std::vector<double> t;
                const int m = TESTLIFETABLE::IntervalGrid(T, L, t);
                std::vector<double> q1(m + 1, 0.0), q2(m + 1, 0.0), w1(m + 1, 0.0), w2(m + 1, 0.0);
                for (int i = 1; i <= m; ++i) {
                    const auto at = static_cast<size_t>(i);
                    const double d = t[at + 1] - t[at];
                    q1[at] = DirectExponential(in.h1, d);
                    q2[at] = DirectExponential(in.h2, d);
                    w1[at] = DirectExponential(in.l1, d);
                    w2[at] = DirectExponential(in.l2, d);
                }
                EXPECT_EQ(TESTLIFETABLE::PowerResidual(in),
                          TESTLIFETABLEPWEXP::LifeTablePower(in.plan, in.n1, in.n2, in.T0, in.T, t,
                                                             q1, q2, w1, w2))
                    << T << " " << L << " " << h2;
            }
}

class IntervalLengthTable : public SeriesTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }

    // The life-table test of menu item `item` (0 exponential, 1 Weibull, 2 gamma, 3 lognormal)
    // two-sided in a new Table, the row `y` tabulated: the X row and its range, the curves and the
    // rows typed (the others as the panel has them).
    void TableOf(int item, const std::string& y, const std::string& x, const std::string& z,
                 const std::vector<std::string>& range, const std::string& curves,
                 const std::vector<std::pair<std::string, std::string>>& rows) const {
        OpenWindow(kTableWindow);
        main().Menu("mnuLifeTable", item).UserClick();
        options().optTails[1].UserClick();
        options().cmdOK.UserClick();
        Choose(kY, y);
        Choose(kX, x);
        Choose(kZ, z);
        Range(range[0], range[1], range[2]);
        Curves(curves);
        for (const auto& [label, text] : rows) Type(Box(label), text);
        OK();
    }
};

// The rows the panel starts with (hazard ratio 1.2, 30 per group): no length and no study time
// reaches a power of 0.6 or more, for any hazard 1, shape, sample size or loss (the bound of the
// power over every length, or every study time, says so of every point, and no point is
// searched).
TEST_F(IntervalLengthTable, NoLengthReachesThePower) {
    struct Case {
        int item;
        std::string y, x;
        std::vector<std::string> range;
    };
    const std::string length = "Time Interval Length", time = "Total Study Time";
    const Case cases[] = {
        {0, length, "H1: Hazard Rate 1", {"0.3", "0.7", "0.1"}},
        {1, length, "Shape", {"0.2", "1", "0.2"}},
        {3, length, "Sample Size 1", {"10", "50", "20"}},
        {2, length, "Sample Size 1", {"10", "50", "20"}},
        {3, length, "Shape", {"0.2", "1", "0.2"}},
        {1, length, "Loss Rate 1", {"0.3", "0.7", "0.2"}},
        {0, time, "Time Interval Length", {"0.5", "1.5", "0.5"}},
        {1, time, "Shape", {"0.2", "1", "0.2"}},
        {2, time, "Sample Size 1", {"10", "50", "20"}},
        {3, time, "Time Interval Length", {"0.5", "1.5", "0.5"}},
        {3, time, "Loss Rate 1", {"0.3", "0.7", "0.2"}},
    };
    for (const Case& c : cases) {
        const size_t before = Prompts().size();
        TableOf(c.item, c.y, c.x, "Power", c.range, "0.6 0.8", {});
        EXPECT_FALSE(DIMGLOB.ResultValid) << c.y << " " << c.x;
        ASSERT_EQ(Prompts().size(), before + 1) << c.y << " " << c.x;
        EXPECT_EQ(Prompts().back(), "Can't Be Calculated For Any x-value.") << c.y << " " << c.x;
    }
}

// A Table with the bound of the power switched off: every point searched, as before the bound.
class UnboundedTable {
  public:
    UnboundedTable() {
        SELLIST::RegisterProcedure("TESTLIFETABLE.ResidualBound", &Nothing);
        SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.ResidualBound", &Nothing);
    }
    ~UnboundedTable() {
        SELLIST::RegisterProcedure("TESTLIFETABLE.ResidualBound", &TESTLIFETABLE::ResidualBound);
        SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.ResidualBound",
                                   &TESTLIFETABLEWEIB::ResidualBound);
    }
    UnboundedTable(const UnboundedTable&) = delete;
    UnboundedTable& operator=(const UnboundedTable&) = delete;

  private:
    static bool Nothing(double& /*upper*/) { return false; }
};

// What a Table shows: its cells, or the message that refused it.
struct Shown {
    bool valid = false;
    std::vector<float> cells;
    std::string prompt;
    bool operator==(const Shown&) const = default;
};

// A Table refused by the bound says what the search of every point said, and one whose points
// the bound proves only in part is searched whole and gives the cells every point's search gave
// (a search starts from what the one before left in the open row).
TEST_F(IntervalLengthTable, TheBoundChangesNoTable) {
    struct Case {
        int item;
        std::string y, x;
        std::vector<std::string> range;
        std::string curves;
        std::vector<std::pair<std::string, std::string>> rows;
        bool refused;
    };
    const std::string length = "Time Interval Length", time = "Total Study Time";
    const Case cases[] = {
        // Refused: every point proven.
        {0, length, "Sample Size 1", {"10", "50", "20"}, "0.8", {}, true},
        {1, length, "Sample Size 1", {"10", "50", "20"}, "0.7 0.9", {}, true},
        {3, length, "Shape", {"0.4", "1", "0.3"}, "0.8", {}, true},
        {0, time, "Sample Size 1", {"10", "50", "20"}, "0.8", {}, true},
        {1, time, "H1: Scale 1", {"2.2", "2.6", "0.2"}, "0.7 0.9", {}, true},
        // The small sizes proven, the large ones reach the power at some length or study time.
        {0, length, "Sample Size 1", {"10", "2010", "500"}, "0.8", {}, false},
        {1, length, "H1: Scale 2 / Scale 1", {"1.2", "90", "22"}, "0.8", {}, false},
        {0, time, "Sample Size 1", {"10", "2010", "500"}, "0.8", {}, false},
        {3, time, "H1: Scale 2 / Scale 1", {"1.2", "90", "22"}, "0.8", {}, false},
        // Last: the gamma law raises the shape the other laws share to its least, 1.
        {2, time, "Shape", {"1", "3", "1"}, "0.8", {}, true},
    };
    for (const Case& c : cases) {
        const auto table = [&] {
            const size_t before = Prompts().size();
            TableOf(c.item, c.y, c.x, "Power", c.range, c.curves, c.rows);
            Shown shown;
            shown.valid = DIMGLOB.ResultValid;
            for (int k = 1; k <= DIMGLOB.RandBuf2.Rows(); ++k)
                for (int j = 1; j <= DIMGLOB.RandBuf2.Cols(); ++j)
                    shown.cells.push_back(static_cast<float>(Y(k, j)));
            if (Prompts().size() > before) shown.prompt = Prompts().back();
            return shown;
        };
        const Shown bounded = table();
        Shown searched;
        {
            const UnboundedTable off;
            searched = table();
        }
        const std::string what = std::to_string(c.item) + " " + c.y + " over " + c.x;
        EXPECT_EQ(bounded.valid, !c.refused) << what;
        EXPECT_EQ(bounded.prompt,
                  c.refused ? std::string("Can't Be Calculated For Any x-value.") : std::string())
            << what;
        EXPECT_TRUE(bounded == searched) << what;
        if (!c.refused) {
            const auto found = std::count_if(bounded.cells.begin(), bounded.cells.end(),
                                             [](float y) { return y < 99999; });
            EXPECT_GT(found, 0) << what;
            EXPECT_LT(found, static_cast<long>(bounded.cells.size())) << what;
        }
    }
}

// Where the power is reached, the cells are the lengths they were before the interval
// probabilities were formed once per length (pinned as computed then, for the power 0.9 itself
// since the curve value is the decimal typed, not the single 0.899999976; the R re-implementation
// of the walk in LifeTableSeries gives 61.236 per group at length 0.1 and 61.539 at 1, so sizes
// between them reach the power at a length between).
TEST_F(IntervalLengthTable, LengthsThatReachThePowerAreTheSame) {
    TableOf(0, "Time Interval Length", "Sample Size 1", "Power", {"61.3", "61.5", "0.1"}, "0.9",
            {{"Significance Level", "0.05"},
             {"H1: Hazard Rate 1", "0.5"},
             {"H1: Hazard Rate 2 / Hazard Rate 1", "0.5"},
             {"Accrual Time", "2"},
             {"Total Study Time", "5"},
             {"Loss Rate 1", "0"},
             {"Loss Rate 2 / Loss Rate 1", "1"},
             {"Sample Size 2 / Sample Size 1", "1"}});
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), 3);
    const float expected[] = {0.622689247f, 0.782844007f, 0.803052247f};
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(static_cast<float>(Y(k, 1)), expected[k - 1]) << k;
}

}  // namespace
