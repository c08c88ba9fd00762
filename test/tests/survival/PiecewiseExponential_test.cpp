// Piecewise-exponential survival: the interval table (its checks cell by cell, its reading, its
// grid), the life-table test 30 over the table's intervals and the life-table approximation of the
// log-rank test 35 over ten sub-intervals per interval, and the inputs of their runs.
//
// References: the life-table walk re-implemented in R from its definition (the accrual factors,
// the numbers at risk, the variances under H0 and H1, qnorm for the quantile), the interval
// probabilities 1 - exp(-h d) clamped to [1e-5, 0.99999], solved by uniroot (tol 1e-10): no
// packaged implementation of this approximation exists.

#include <functional>
#include <optional>

#include "SurvivalFixture.h"
#include "dispatch/GridTable.h"
#include "platform/FormHost.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"
#include "ui/frmGridTable.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

frmGridTable& grid() {
    return platform::Instance<frmGridTable>();
}
void TypeInGrid(const std::string& text) {
    platform::TextBox& box = grid().txtText;
    box.UserSelect(0, static_cast<int>(box.Text().size()));
    if (text.empty()) box.UserKeyPress(platform::vbKeyBack);
    for (const char ch : text) box.UserKeyPress(static_cast<unsigned char>(ch));
    int key = platform::vbKeyRight;
    box.UserKeyDown(key, 0);
}
// Types the cells left to right, top to bottom, then Calculate.
std::function<void(platform::Form&)> Fill(Cells rows) {
    return [rows](platform::Form&) {
        for (const auto& row : rows)
            for (const std::string& v : row) TypeInGrid(v);
        grid().cmdOK.UserClick();
    };
}

class Piecewise : public SurvivalTest {
  protected:
    // Test `testNo` in a Calculation window, hazard 2 and loss 2 as ratios (or as `forms`), sizes
    // by ratio: accrual 2, study time 5, `intervals` intervals, 60 + 60, two-sided 0.05, power 0.9.
    static void Design(int testNo, int intervals, std::pair<int, int> forms = {2, 2},
                       const std::vector<int>& ticked = {}) {
        StartTest(testNo, 2, 2, {{5, forms.first}, {8, forms.second}, {2, 2}}, ticked);
        ListRows();
        TypeRows({{0, 0.05},
                  {1, 0.9},
                  {2, 2},
                  {3, 5},
                  {4, static_cast<double>(intervals)},
                  {5, 60},
                  {6, 1}});
    }
    static void SetCells(const Cells& rows) {
        auto& cells = DIMGLOB.GridCells;
        cells.Redim(static_cast<int>(rows.size()), 5);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                cells(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
    }
    static bool Check(int hazardForm, int lossForm) {
        int r = 1, c = 1;
        return TESTLOGRANKPWEXP::ValidateIntervals(r, c, DIMGLOB.GridCells, hazardForm, lossForm);
    }
    // The stored table (DataMat5) as an analysis file brings it.
    static void Store(const std::vector<std::vector<float>>& rows) {
        numerics::MatrixSng& m = DIMGLOB.DataMat5;
        m.Redim(static_cast<int>(rows.size()), 5);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < 5; ++c)
                m(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
        DIMGLOB.DataTestNo = DIMGLOB.TestNo;
        DIMGLOB.NoOfDataTables = 1;
    }
};

TEST_F(Piecewise, TableCells) {
    struct Case {
        const char* what;
        Cells cells;
        int hazardForm, lossForm;
        const char* message;  // "" accepted
        int cleared = 0;      // the row whose start was emptied
    };
    // clang-format off
    const Case cases[] = {
        {"complete", {{"0", "0.1", "1.5", "0", "1"}, {"2", "0.2", "1.5", "0", "1"}}, 2, 2, ""},
        {"first start", {{"0.5", "0.1", "1.5", "0", "1"}}, 2, 2, "Start of First Interval Must Be 0."},
        {"equal starts", {{"0", "", "", "", ""}, {"3", "", "", "", ""}, {"3", "", "", "", ""}}, 2, 2,
         "Start of Intervals Must Be an Increasing Sequence.", 3},
        {"negative start", {{"0", "", "", "", ""}, {"", "", "", "", ""}, {"-1", "", "", "", ""}}, 2, 2,
         "Start of Intervals Must Be an Increasing Sequence.", 3},
        {"hazard 1 zero", {{"0", "0", "", "", ""}}, 2, 2, "Hazard Rate 1 Must Be > 0."},
        {"difference to zero", {{"0", "0.1", "-0.1", "", ""}}, 1, 2, "Hazard Rate 2 Must Be > 0."},
        {"value zero", {{"0", "0.1", "0", "", ""}}, 0, 2, "Hazard Rate 2 Must Be > 0."},
        {"value 0.3", {{"0", "0.1", "0.3", "", ""}}, 0, 2, ""},
        {"no loss", {{"0", "0.1", "2", "0", "1.5"}}, 2, 2, ""},
        {"negative loss", {{"0", "0.1", "2", "-0.1", ""}}, 2, 2, "Loss Rate 1 Must Be >= 0."},
        {"loss 2 below 0", {{"0", "0.1", "2", "0.1", "-0.2"}}, 2, 1, "Loss Rate 2 Must Be >= 0."},
        {"ratio before its base", {{"0", "", "-3", "", "-3"}}, 2, 2, ""},
        {"ratio against its base", {{"0", "0.1", "-3", "", ""}}, 2, 2, "Hazard Rate 2 Must Be > 0."},
        {"decimal comma", {{"0", "0,25", "1,5", "0", "1"}}, 2, 2, ""},
        {"text", {{"0", "abc", "", "", ""}}, 2, 2, "Hazard Rate 1 Must Be > 0."},
        {"overflow", {{"0", "1e999", "", "", ""}}, 2, 2, "Hazard Rate 1 Must Be > 0."},
    };
    // clang-format on
    for (const Case& c : cases) {
        ClearMessages();
        SetCells(c.cells);
        EXPECT_EQ(Check(c.hazardForm, c.lossForm), c.message[0] == 0) << c.what;
        EXPECT_EQ(Messages(),
                  c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.what;
        if (c.cleared) {
            EXPECT_EQ(DIMGLOB.GridCells(c.cleared, 1), "") << c.what;
        }
    }
}

TEST_F(Piecewise, TableReadIntoIntervals) {
    // Starts 0, 2, 5, hazards 1 of 0.1, 0.2, 0.3, hazard 2 as the ratio 1.5, losses 0.01 and 0.02
    // (a difference of 0.01).
    SetCells({{"0", "0.1", "1.5", "0.01", "0.01"},
              {"2", "0.2", "1.5", "0.01", "0.01"},
              {"5", "0,3", "1.5", "0.01", "0.01"}});
    std::vector<double> t, mean, h1, h2, l1, l2;
    int ratio = 2, difference = 1;
    TESTLOGRANKPWEXP::GridToHazards(t, mean, h1, h2, l1, l2, ratio, difference);
    ASSERT_EQ(t.size(), 5u);
    ASSERT_EQ(h2.size(), 4u);
    const double starts[] = {0, 2, 5, 99999}, hazards2[] = {0.15, 0.3, 0.45},
                 means[] = {0.125, 0.25, 0.375};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t[i], starts[i - 1]);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(h2[i], hazards2[i - 1], 1e-6);
        EXPECT_NEAR(mean[i], means[i - 1], 1e-6);
        EXPECT_NEAR(l2[i], 0.02, 1e-7);
    }
}

TEST_F(Piecewise, GridOpensOnTheStoredTable) {
    Design(30, 2);
    Store({{0.5f, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}});
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        // The first start shows 0, the stored values the rest.
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0");
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "0.6");
        EXPECT_EQ(f.Caption(), "Calculation of Number of Intervals");
        grid().cmdOK.UserClick();
    });
    int row = 4;
    EXPECT_TRUE(SELLIST::ParFromTable(row));
    EXPECT_EQ(SELLIST::TableValue(), 2.0f);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(DIMGLOB.GridStr2[1],
              "/Interval Start,Hazard Rate 1,HazRate2/Rate1,Loss Rate 1,LossRate2/Rate1");
    EXPECT_EQ(DIMGLOB.GridStr1[1], "Time Interval");
    EXPECT_EQ(DIMGLOB.DataMat5(1, 1), 0.0f);
    // The value and difference forms head their columns so.
    Design(30, 1, {0, 1});
    platform::ModalScript again;
    again.Then(Fill({{"0", "0.3", "0.2", "0", "0"}}));
    EXPECT_TRUE(SELLIST::ParFromTable(row));
    EXPECT_EQ(DIMGLOB.GridStr2[1],
              "/Interval Start,Hazard Rate 1,Hazard Rate 2,Loss Rate 1,Loss Rate2-1");
    // A double-click into another row opens no grid.
    platform::ModalScript none;
    row = 0;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_TRUE(none.Shown().empty());
}

TEST_F(Piecewise, NumberOfIntervalsIsRoundedHalvesToEven) {
    for (const auto& [typed, rows] : {std::pair{2.5, 2}, std::pair{3.5, 4}}) {
        Design(30, 1);
        Type(4, typed);
        platform::ModalScript script;
        int shown = 0;
        script.Then([&](platform::Form&) {
            shown = DIMGLOB.GridCells.Rows();
            grid().cmdCancel.UserClick();
        });
        int row = 4;
        EXPECT_FALSE(SELLIST::ParFromTable(row));
        EXPECT_EQ(shown, rows) << typed;
        DIMGLOB.AbortFlag = false;
    }
}

// Sub-interval grids: ends and, through the engine, the power they give.
TEST_F(Piecewise, SubIntervalGrids) {
    struct Case {
        const char* what;
        std::vector<double> starts;  // without the open end
        double T;
        int f;
        std::vector<double> ends;  // t(1..K+1); empty: only increasing and ending at T
    };
    const Case cases[] = {
        {"study time beyond the last start", {0, 2, 4}, 6, 1, {0, 2, 4, 6}},
        {"one interval", {0}, 5, 1, {0, 5}},
        {"starts beyond the study time", {0, 2, 8}, 6, 1, {0, 2, 6}},
        {"a start at the study time", {0, 2, 6}, 6, 1, {0, 2, 6}},
        {"short intervals cut in ten", {0, 0.5, 2}, 5, 10, {}},
        {"ten sub-intervals", {0, 2}, 3, 10, {0,   0.2, 0.4, 0.6, 0.8, 1,   1.2, 1.4, 1.6, 1.8, 2,
                                              2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3}},
    };
    for (const Case& c : cases) {
        std::vector<double> starts{0};
        starts.insert(starts.end(), c.starts.begin(), c.starts.end());
        starts.push_back(99999);
        const std::vector<double> h(c.starts.size() + 1, 0.3);
        std::vector<double> t, q1, q2, w1, w2;
        const int K =
            TESTLIFETABLEPWEXP::SubIntervalGrid(starts, h, h, h, h, c.T, c.f, t, q1, q2, w1, w2);
        ASSERT_EQ(t.size(), static_cast<size_t>(K) + 2) << c.what;
        ASSERT_EQ(q1.size(), static_cast<size_t>(K) + 1) << c.what;
        if (!c.ends.empty()) {
            ASSERT_EQ(static_cast<size_t>(K) + 1, c.ends.size()) << c.what;
            for (int i = 1; i <= K + 1; ++i) EXPECT_NEAR(t[i], c.ends[i - 1], 1e-12) << c.what;
        }
        for (int i = 1; i <= K; ++i) {
            EXPECT_LT(t[i], t[i + 1]) << c.what << " " << i;
            EXPECT_NEAR(q1[i], 1 - std::exp(-0.3 * (t[i + 1] - t[i])), 1e-12) << c.what;
        }
        EXPECT_EQ(t[K + 1], c.T) << c.what;
    }
}

// Test 30 over the table's intervals and test 35 (direct calls: the menus offer it in Monte Carlo
// windows only) over ten sub-intervals of each: sample size 1 with ratio 1, accrual 2, study time
// 5, no loss, two-sided 0.05, power 0.9; hazard 2 half of hazard 1.
TEST_F(Piecewise, SampleSizes) {
    struct Case {
        int testNo;
        Cells cells;
        double n1;  // R (header)
        int hazardForm = 2;
    };
    // clang-format off
    const Case cases[] = {
        // Constant hazard 0.5: test 26 with intervals of 1 (f = 1) and of 0.1 (f = 10).
        {30, {{"0", "0.5", "0.5", "0", "1"}, {"1", "0.5", "0.5", "0", "1"}, {"2", "0.5", "0.5", "0", "1"},
              {"3", "0.5", "0.5", "0", "1"}, {"4", "0.5", "0.5", "0", "1"}}, 61.53876},
        {35, {{"0", "0.5", "0.5", "0", "1"}, {"1", "0.5", "0.5", "0", "1"}, {"2", "0.5", "0.5", "0", "1"},
              {"3", "0.5", "0.5", "0", "1"}, {"4", "0.5", "0.5", "0", "1"}}, 61.23643},
        {30, {{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}}, 85.04515},
        {35, {{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}}, 63.78463},
        {35, {{"0", "0.3", "0.5", "0", "1"}, {"0.5", "0.6", "0.5", "0", "1"}, {"2", "0.4", "0.5", "0", "1"}}, 63.32079},
        // Losses 0.05 and 0.1 (ratio 2), hazards 2 0.2 and 0.25 as values.
        {30, {{"0", "0.3", "0.2", "0.05", "2"}, {"2", "0.6", "0.25", "0.1", "2"}}, 151.2089, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Design(c.testNo, static_cast<int>(c.cells.size()), {c.hazardForm, 2});
        platform::ModalScript script;
        script.Then(Fill(c.cells));
        const double n1 = Solve(5);
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
        EXPECT_NEAR(n1 / c.n1, 1, 2e-3) << c.testNo << " " << c.cells.size();
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(DIMGLOB.TableDerived);
    }
    // The power of 60 + 60 by the approximation of test 35 (R: 0.881916), below the simulated
    // log-rank test's 0.885 (PiecewiseProgram_test.cpp).
    Design(35, 2);
    platform::ModalScript script;
    script.Then(Fill({{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}}));
    EXPECT_NEAR(Solve(1), 0.881916, 2e-3);
}

TEST_F(Piecewise, RefusedCalculations) {
    // The number of intervals is no open row.
    Design(30, 2);
    platform::ModalScript none;
    EXPECT_TRUE(std::isnan(Solve(4)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Number of Intervals Can't Be Calculated."});
    EXPECT_TRUE(none.Shown().empty());

    // Cancel: refused without a message, the abort flag cleared, and what was typed before the
    // Cancel gone: the grid opens again with the cells it opened with.
    ClearMessages();
    const numerics::MatrixSng stored = DIMGLOB.DataMat5;
    platform::ModalScript cancel;
    cancel.Then([](platform::Form&) {
        TypeInGrid("0");
        TypeInGrid("0.3");
        grid().cmdCancel.UserClick();
    });
    EXPECT_TRUE(std::isnan(Solve(5)));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(DIMGLOB.DataMat5, stored);
    platform::ModalScript reopened;
    reopened.Then([](platform::Form&) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 2), "");
        grid().cmdCancel.UserClick();
    });
    EXPECT_TRUE(std::isnan(Solve(5)));
    EXPECT_EQ(reopened.Shown().size(), 1u);

    // An empty cell: the grid names it, and closed without it the calculation is refused.
    platform::ModalScript empty;
    empty.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    EXPECT_TRUE(std::isnan(Solve(5)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Some Cells Were Empty.\r\nThe First Empty Cell "
                                                   "Is in Row 1, Column \"Hazard Rate 1\"."});
    EXPECT_FALSE(DIMGLOB.AbortFlag);

    // Accrual time beyond the study time: its message, no grid.
    ClearMessages();
    Type(2, 6);
    platform::ModalScript no;
    EXPECT_TRUE(std::isnan(Solve(5)));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(no.Shown().empty());
}

// With results still valid (an analysis just opened from a file, the points of a table) the
// stored table is used as it stands, after the grid's checks; another number of intervals opens
// the grid again.
TEST_F(Piecewise, StoredTableIsCheckedWhenUsed) {
    Design(30, 2);
    DIMGLOB.ResultValid = true;
    Store({{0, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}});
    platform::ModalScript none;
    EXPECT_NEAR(RoleTest::Solve(5) / 85.04515, 1, 2e-3);
    EXPECT_TRUE(none.Shown().empty());
    struct Case {
        const char* what;
        std::vector<std::vector<float>> rows;
        const char* message;
    };
    const Case cases[] = {
        {"decreasing starts",
         {{0, 0.3f, 0.5f, 0, 1}, {3, 0.6f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}},
         "Start of Intervals Must Be an Increasing Sequence."},
        {"a first start of 1",
         {{1, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}},
         "Start of First Interval Must Be 0."},
        {"a missing hazard",
         {{0, 99999, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}},
         "Some Cells Were Empty."},
        {"a hostile hazard",
         {{0, -1, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}},
         "Hazard Rate 1 Must Be > 0."},
    };
    for (const Case& c : cases) {
        Type(4, static_cast<double>(c.rows.size()));
        Type(5, 60);
        Store(c.rows);
        ClearMessages();
        DIMGLOB.CalcParPos = 5;
        DIMGLOB.ResultValid = true;
        EXPECT_FALSE(SELLIST::CheckInput()) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(DIMGLOB.ParValue[5], 60) << c.what;
    }
    // A number of intervals the table has not: the grid opens with that many rows.
    Store({{0, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0, 1}});
    Type(4, 3);
    DIMGLOB.ResultValid = true;
    platform::ModalScript reopen;
    int rows = 0;
    reopen.Then([&](platform::Form&) {
        rows = DIMGLOB.GridCells.Rows();
        grid().cmdCancel.UserClick();
    });
    DIMGLOB.CalcParPos = 5;
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(rows, 3);
}

// In a Table or Graph window the number of intervals on an axis opens no grid.
TEST_F(Piecewise, NumberOfIntervalsOnATableAxis) {
    Design(30, 2);
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.CurWin = 1;
    g.WinAnalysis[1].WinKind = 1;
    // Y sample size 1, X the number of intervals, Z the power.
    const int order[] = {5, 4, 1, 0, 2, 3, 6};
    for (int j = 0; j < 7; ++j) g.ParOrder[j] = order[j];
    platform::ModalScript none;
    g.CalcParPos = 5;
    EXPECT_FALSE(SELLIST::CheckInput());
    int row = 4;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_TRUE(none.Shown().empty());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0],
              "Can't Be Calculated When Number of Intervals Is the X-, Y-, or Z-axis.");
}

TEST_F(Piecewise, RowsOptionsAndRunInputs) {
    // Test 30: rows, and the total of both groups hides the third option group.
    Design(30, 2);
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 10, 11, 316, 4, 5}));
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 3);
    Design(30, 2, {2, 2}, {35});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 10, 11, 316, 320, 5}));
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 2);

    // The inputs of a run: total 31 with ratio 1 are 16 and 15; a total beyond 16-bit sizes runs.
    Store({{0, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0.1f, 2}});
    for (const auto& [total, size1, size2] :
         {std::tuple{31.0, 16, 15}, std::tuple{25.0, 12, 13}, std::tuple{70001.0, 35000, 35001}}) {
        Type(5, total);
        Type(6, 1);
        int n1 = 0, n2 = 0;
        std::vector<double> t, mean, h1, h2, l1, l2;
        double unused = 0, accrual = 0, rate = -1;
        TESTLIFETABLEPWEXP::SimParams(n1, n2, t, mean, h1, h2, unused, l1, l2, accrual, rate);
        EXPECT_EQ(n1, size1);
        EXPECT_EQ(n2, size2);
        EXPECT_EQ(accrual, 2);
        EXPECT_EQ(rate, 0);
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[2], 2);
        EXPECT_EQ(t[3], 99999);
        EXPECT_NEAR(mean[2], 0.45, 1e-6);
        EXPECT_NEAR(l2[2], 0.2, 1e-6);
    }
    // The replicate step of test 30 reads the same starts.
    EXPECT_EQ(TESTLIFETABLEPWEXP::state().NIntervals, 2);
    EXPECT_EQ(TESTLIFETABLEPWEXP::state().IntervalStarts[3], 99999);

    // Evaluate does not round sizes: 25 with ratio 1 are 12.5 each (the power of 12.5 + 12.5
    // equals that of 25 typed as group sizes).
    DIMGLOB.ResultValid = true;
    DIMGLOB.CalcParPos = 1;
    ASSERT_TRUE(SELLIST::CheckInput());
    Type(5, 25);
    const double totalPower = Power();
    Design(30, 2);
    Store({{0, 0.3f, 0.5f, 0, 1}, {2, 0.6f, 0.5f, 0.1f, 2}});
    DIMGLOB.ResultValid = true;
    ASSERT_TRUE(SELLIST::CheckInput());
    Type(5, 12.5);
    EXPECT_NEAR(Power(), totalPower, 1e-12);

    // The Distribution Graph: the same two piecewise curves for every table.
    EXPECT_TRUE(TESTLOGRANKPWEXP::DistrParams());
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[1], 2);
    EXPECT_EQ(DIMGLOB.DistrGraphPar1[2], 3);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], 1);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], 1);
}

}  // namespace
