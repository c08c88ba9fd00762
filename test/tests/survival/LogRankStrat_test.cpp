// The stratified log-rank tests: their rows and strata-grid layouts, the checks of the grid's
// cells and of the whole table, and the stratified power from a stored strata table (the grid as
// the analysis keeps it). References: the closed forms of the approaches (Schoenfeld's events
// formula, the variance law of one stratum integrated numerically), computed in R with
// integrate() and qnorm(); the unstratified totals of tests 31, 202 and 37 for one stratum.

#include <cmath>
#include <string>
#include <vector>

#include "SurvivalFixture.h"
#include "dispatch/GridTable.h"
#include "engine/DIMCALC.h"
#include "platform/Random.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"

namespace {

using StrataCells = std::vector<std::vector<double>>;

constexpr int kKind = 55, kLossForm = 8;

class StratifiedLogRank : public SurvivalTest {
  protected:
    // Test `testNo`, two-sided unless `tails` says otherwise, by the slot-0 choice `kind`, the
    // group-2 loss as a ratio, with the boxes `ticked`.
    static void Start(int testNo, int kind, const std::vector<int>& ticked = {}, int tails = 2) {
        StartTest(testNo, 2, tails, {{kKind, kind}, {kLossForm, 2}, {30, 2}}, ticked);
        ListRows();
    }
    // The strata table stored with the analysis (as the grid stores it), then read for the
    // calculation.
    static bool Store(const StrataCells& strata) {
        const auto layout = TESTLOGRANKSTRAT::Layout();
        auto& m = layout.Slot == 4   ? DIMGLOB.DataMat4
                  : layout.Slot == 5 ? DIMGLOB.DataMat5
                  : layout.Slot == 8 ? DIMGLOB.DataMat8
                                     : DIMGLOB.DataMat6;
        m.Redim(static_cast<int>(strata.size()), layout.Columns);
        for (size_t s = 0; s < strata.size(); ++s)
            for (size_t c = 0; c < strata[s].size(); ++c)
                m(static_cast<int>(s + 1), static_cast<int>(c + 1)) =
                    static_cast<float>(strata[s][c]);
        return TESTLOGRANKSTRAT::LoadStoredStrata();
    }
    static double SolveRow(int row) {
        DIMGLOB.CalcParPos = row;
        return DIMCALC::SolveOpenRow();
    }
    static void SetCells(const std::vector<std::vector<std::string>>& rows) {
        auto& cells = DIMGLOB.GridCells;
        cells.Redim(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                cells(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
    }
};

TEST_F(StratifiedLogRank, RowsAndGridLayouts) {
    struct Case {
        int testNo, kind;
        std::vector<int> ticked;
        std::vector<int> rows;
        const char* headings;
        int slot;
    };
    // clang-format off
    const Case cases[] = {
        {179, 1, {}, {0, 1, 264, 310, 99}, "Stratum/Tot.Size,Sample2/Sample1", 6},
        {179, 0, {}, {0, 1, 264, 310, 320}, "Stratum/Tot.Size,Sample2/Sample1,Survival Prop.1", 4},
        {181, 0, {3}, {0, 1, 80, 10, 11, 310, 320},
         "Stratum/Tot.Size,Sample2/Sample1,H1:Incidence 1,Accrual Rate,Loss Inciden. 1,Loss 2 / Loss 1", 6},
        {180, 1, {}, {0, 1, 264, 310, 99}, "Stratum/Tot.Size,Sample2/Sample1", 5},
        {182, 1, {12}, {0, 1, 96, 310, 99}, "Stratum/Tot.Size,Sample2/Sample1,H1:Median 1", 5},
        {182, 2, {}, {0, 1, 264, 310, 347}, "Stratum/Tot.Size,Sample2/Sample1,H1:Hazard Rate1", 8},
        {183, 0, {}, {0, 1, 310, 320, 11},
         "Stratum/Tot.Size,Sample2/Sample1,H1:Hazard Rate1,H1:Hazard Ratio,Accrual Time,Accrual Rate,Loss Rate 1,Loss 2 / Loss 1", 4},
        {183, 1, {}, {0, 1, 310, 99}, "Stratum/Tot.Size,Sample2/Sample1,H1:Hazard Ratio", 5},
        {183, 2, {3}, {0, 1, 310, 347}, "Stratum/Tot.Size,Sample2/Sample1,H1:Incidence 1,H1:Inc.2 / Inc.1", 6},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.testNo, c.kind, c.ticked);
        EXPECT_EQ(RowIds(), c.rows) << c.testNo << " " << c.kind;
        const auto layout = TESTLOGRANKSTRAT::Layout();
        EXPECT_EQ(layout.Headings, c.headings) << c.testNo << " " << c.kind;
        EXPECT_EQ(layout.Slot, c.slot) << c.testNo << " " << c.kind;
        EXPECT_EQ(DIMGLOB.IsStratLogRank, 1);
    }
    // The non-parametric approach has no time-at-risk form: a stored choice of it is the sample
    // size.
    Start(179, 2);
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 310, 320}));
}

TEST_F(StratifiedLogRank, GridCellsAndTableChecks) {
    struct Case {
        int testNo;
        std::vector<int> ticked;
        double ratio;  // row 2
        std::vector<std::vector<std::string>> cells;
        int stratum, column;
        const char* message;  // "" accepted
    };
    // clang-format off
    const Case cases[] = {
        {181, {3}, 2.0, {{"1", "1", "0.6", "0", "0", "1"}}, 1, 3, "Value Must Be <0.5 in Cell (3, 1)."},
        {181, {3}, 2.0, {{"1", "1", "0.4", "0", "0", "1"}}, 1, 3, ""},
        {181, {3}, 2.0, {{"1", "1", "0.4", "0", "0", "1"}}, 1, 5, ""},          // loss 1 of 0
        {181, {3}, 2.0, {{"1", "1", "0.4", "0", "0.99999", "1"}}, 1, 5, "Value Must Be < 1 in Cell (5, 1)."},
        {181, {},  0.5, {{"1", "1", "0.5", "0", "0", "1"}}, 1, 5, ""},
        {181, {},  0.5, {{"1", "0", "0.5", "0", "0", "1"}}, 1, 2, "Value Must Be > 0 in Cell (2, 1)."},
        {181, {},  0.5, {{"1", "1", "0.5", "0", "0", "1"}, {"1", "1", "-2", "0", "0", "1"}}, 2, 3, "Value Must Be > 0 in Cell (3, 2)."},
        {181, {},  0.5, {{"1", "1", "0.5", "-1", "0", "1"}}, 1, 4, ""},          // accrual rate unchecked
        {181, {12, 3}, 2.0, {{"1", "1", "6", "0", "0", "1"}}, 1, 3, ""},         // a median, not an incidence
        {179, {},  0.5, {{"1", "1", "1"}}, 1, 3, "Value Must Be < 1 in Cell (3, 1)."},
        {183, {3}, 0.5, {{"1", "1", "0.5", "2.5", "2", "0", "0", "1"}}, 1, 3, "Value Must Be <2 in Cell (4, 1)."},
        {183, {3}, 0.5, {{"1", "1", "0.5", "1.5", "2", "0", "0.2", "1"}}, 1, 7, ""},
        {183, {3}, 0.5, {{"1", "1", "0.5", "1.5", "2", "0", "1", "1"}}, 1, 7, "Value Must Be < 1 in Cell (7, 1)."},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.testNo, 0, c.ticked);
        Type(2, c.ratio);
        SetCells(c.cells);
        ClearMessages();
        int s = c.stratum, col = c.column;
        const bool accepted = SELLIST::CheckTable(s, col, DIMGLOB.GridCells);
        EXPECT_EQ(accepted, c.message[0] == 0) << c.message;
        EXPECT_EQ(Messages(),
                  c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.testNo << " " << c.column;
    }

    // The whole table: every cell filled, each passing, the shares summing to 1.
    struct TableCase {
        std::vector<std::vector<std::string>> cells;
        const char* message;
    };
    const TableCase tables[] = {
        {{{"0.5", "1"}, {"0.5", "2"}}, ""},
        {{{"0.3", "1"}, {"0.3", "1"}, {"0.3", "1"}}, "Sum of Numbers in Row 1 Must Be = 1."},
        {{{"0.5", "1"}, {"", "1"}}, "Some Cells Were Empty."},
        {{{"0.5", "1"}, {"0.5", "-1"}}, "Value Must Be > 0 in Cell (2, 2)."},
    };
    for (const TableCase& t : tables) {
        Start(181, 1);
        SetCells(t.cells);
        ClearMessages();
        DIMGLOB.AbortFlag = false;
        EXPECT_EQ(SELLIST::TableValue(), 0.0f);
        EXPECT_EQ(DIMGLOB.AbortFlag, t.message[0] != 0) << t.message;
        EXPECT_EQ(Messages(),
                  t.message[0] ? std::vector<std::string>{t.message} : std::vector<std::string>{});
    }
}

TEST_F(StratifiedLogRank, PowerOfOneStratumByEvents) {
    // One stratum, share 1, allocation 1, hazard ratio 0.5, 100 events, two-sided 0.05. R:
    // 181 and 182: q = 2/3, v = 4.5, pnorm(log(2) / sqrt(4.5 / 100) - qnorm(0.975)) = 0.9045;
    // 180: delta -0.5, v = 2.25, 0.9152; 179 (Schoenfeld): v = 4, 0.9339.
    struct Case {
        int testNo;
        double power;
    };
    for (const Case c : {Case{181, 0.9045}, {182, 0.9045}, {180, 0.9152}, {179, 0.9339}}) {
        Start(c.testNo, 1);
        TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 1}, {4, 100}});
        ASSERT_TRUE(Store({{1, 1}})) << c.testNo;
        EXPECT_NEAR(Power(), c.power, 2e-3) << c.testNo;
        // Two identical strata of share 0.5 are the one stratum; so are four of 0.25 for the
        // unnormalised non-parametric sum.
        Type(3, 2);
        ASSERT_TRUE(Store({{0.5, 1}, {0.5, 1}}));
        EXPECT_NEAR(Power(), c.power, 2e-3) << c.testNo;
        Type(3, 4);
        ASSERT_TRUE(Store({{0.25, 1}, {0.25, 1}, {0.25, 1}, {0.25, 1}}));
        EXPECT_NEAR(Power(), c.power, 2e-3) << c.testNo;
    }
    // Lachin-Foulkes, 200 events, one-sided 0.025 in the left tail, power 0.8, ratio open: the
    // search stays below the null ratio 1. R: uniroot of (1 - t) / (1 + t) sqrt(200) = z(0.975) +
    // z(0.8): 0.6693.
    Start(180, 1, {}, 1);
    DIMGLOB.RejectLeftTail = true;
    TypeRows({{0, 0.025}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 200}});
    ASSERT_TRUE(Store({{1, 1}}));
    EXPECT_NEAR(SolveRow(2), 0.6693, 1e-3);
    DIMGLOB.RejectLeftTail = false;
}

TEST_F(StratifiedLogRank, SampleSizesUnderExponentialSurvival) {
    // Hazard 1 0.5, hazard ratio 0.5, uniform accrual over 2, study time 5, no loss, power 0.9,
    // two-sided 0.05. One stratum gives the unstratified totals of tests 31, 202 and 37.
    struct Case {
        int testNo;
        double total;
    };
    for (const Case c : {Case{180, 125.98}, {181, 116.18}, {182, 120.54}}) {
        Start(c.testNo, 0);
        TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 2}, {4, 5}, {5, 1}, {6, 100}});
        ASSERT_TRUE(Store({{1, 1, 0.5, 0, 0, 1}}));
        EXPECT_NEAR(SolveRow(6) / c.total, 1, 1e-3) << c.testNo;
    }
    // Two strata of share 0.5, hazards 0.5 and 1 (R, integrate() over the uniform entry:
    // 106.6462, power 0.9341 at 122).
    Start(182, 0);
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 2}, {4, 5}, {5, 2}, {6, 100}});
    ASSERT_TRUE(Store({{0.5, 1, 0.5, 0, 0, 1}, {0.5, 1, 1, 0, 0, 1}}));
    EXPECT_NEAR(SolveRow(6) / 106.6462, 1, 1e-3);
    Type(6, 122);
    EXPECT_NEAR(Power(), 0.9341, 2e-3);
    // The number of strata is only confirmed: the search interval is its value.
    const auto pinned = Interval(5);
    EXPECT_NEAR(pinned.first, 2, 1e-5);
    EXPECT_NEAR(pinned.second, 2, 1e-5);
    // The total is at least one unit per stratum.
    Type(5, 5);
    EXPECT_EQ(Interval(6).first, 5.0);
    Type(5, 2);

    // Study time 3 before the end of accrual at 4, loss 0.1 in both groups: the stratum's law
    // with the study ending during accrual, the total of test 202 with the same rows (R,
    // integrate() over the entries before 3: 327.47).
    Start(181, 0);
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 4}, {4, 3}, {5, 1}, {6, 100}});
    ASSERT_TRUE(Store({{1, 1, 0.5, 0, 0.1, 1}}));
    EXPECT_NEAR(SolveRow(6) / 327.47, 1, 1e-3);
}

TEST_F(StratifiedLogRank, StoredTablesAreCheckedBeforeUse) {
    Start(181, 1);
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 3}, {4, 100}});
    ClearMessages();
    EXPECT_FALSE(Store({{0.3, 1}, {0.3, 1}, {0.3, 1}}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Sum of Numbers in Row 1 Must Be = 1."});
    EXPECT_TRUE(TESTLOGRANKSTRAT::Strata().empty());
    // A table of two strata for a row of three.
    ClearMessages();
    EXPECT_FALSE(Store({{0.5, 1}, {0.5, 1}}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Some Cells Were Empty."});
    EXPECT_EQ(SELLIST::Evaluate(), DIMGNRL::kNoSolution);
    // More strata than a grid holds: refused before any grid opens.
    Type(3, 11);
    ClearMessages();
    int row = -1;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Number of Strata Has To Be Less Than or Equal to 10."});
}

}  // namespace

namespace {

// The replicate step of the stratified simulation called as the dispatcher calls it.
struct StrataRun {
    int size = 0, kind = 1, statisticKind = 0;
    std::vector<double> values, mean1, mean2, accrual, rate, loss1, loss2, share, ratio, spare;
    double Step(int analysis) {
        double z = 0;
        TESTLOGRANKSTRAT::SimTest(size, analysis, values, mean1, mean2, accrual, rate, loss1, loss2,
                                  share, ratio, spare, kind, statisticKind, z);
        return z;
    }
};

TEST_F(StratifiedLogRank, EventsOfEachStageAreKeptForTheLaterAnalyses) {
    Start(183, 1);
    DIMGLOB.ShiftDistr = 2;
    platform::RandomizeSeed(11);
    // One stratum of share 0.25, analyses at 50 and 100 events: targets 12.5 -> 12 (halves to
    // even) and 25.
    StrataRun run{0, 1, 0, {0, 50, 100}, {0, 2}, {0, 4}, {}, {}, {}, {}, {0, 0.25}, {0, 1}, {}};
    run.Step(1);
    std::vector<double> time1, group1;
    ASSERT_EQ(TESTLOGRANKSTRAT::ExtractStratumEvents(1, time1, group1), 12);
    run.Step(2);
    std::vector<double> time2, group2;
    ASSERT_EQ(TESTLOGRANKSTRAT::ExtractStratumEvents(1, time2, group2), 25);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(time2[i], time1[i]) << i;
        EXPECT_EQ(group2[i], group1[i]) << i;
    }
    // A new replicate starts the store again.
    run.Step(1);
    EXPECT_EQ(TESTLOGRANKSTRAT::StoreCount(1), 12);

    // A second stratum whose share rounds to no event adds nothing: the statistic is that of the
    // first stratum alone, -U / sqrt(V + 0.00001).
    StrataRun two{0,  1,  0,  {0, 10},         {0, 2, 2}, {0, 4, 4}, {},
                  {}, {}, {}, {0, 0.96, 0.04}, {0, 1, 1}, {}};
    const double z = two.Step(1);
    EXPECT_EQ(TESTLOGRANKSTRAT::StoreCount(2), 0);
    std::vector<double> entry, time, group;
    std::vector<int> status;
    ASSERT_EQ(TESTLOGRANKSTRAT::ExtractStratum(1, entry, time, group, status), 10);
    TESTLOGRANK::SimStatisticLogrank(time, group, status);
    EXPECT_NEAR(z, -DIMGLOB.LogRankPart1 / std::sqrt(DIMGLOB.LogRankPart2 + 0.00001), 1e-12);
}

}  // namespace
