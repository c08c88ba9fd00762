// The input checks and search intervals of the exponential-survival tests, and the user-defined
// accrual table: its checks cell by cell, its grid scripted as a user fills it, and its entry
// before a calculation.

#include <functional>

#include "SurvivalFixture.h"
#include "dispatch/GridTable.h"
#include "platform/FormHost.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "ui/frmGridTable.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

frmGridTable& checkGrid() {
    return platform::Instance<frmGridTable>();
}
void TypeInCheckGrid(const std::string& text) {
    platform::TextBox& box = checkGrid().txtText;
    box.UserSelect(0, static_cast<int>(box.Text().size()));
    for (const char ch : text) box.UserKeyPress(static_cast<unsigned char>(ch));
}
void RightKey() {
    int k = platform::vbKeyRight;
    checkGrid().txtText.UserKeyDown(k, 0);
}
// Types the cells left to right, top to bottom (empty: the cell as it stands), then Calculate.
std::function<void(platform::Form&)> FillCheckGrid(Cells rows) {
    return [rows](platform::Form&) {
        for (const auto& row : rows)
            for (const std::string& v : row) {
                if (!v.empty()) TypeInCheckGrid(v);
                RightKey();
            }
        checkGrid().cmdOK.UserClick();
    };
}

class SurvivalChecks : public SurvivalTest {
  protected:
    // Test 31 by sample size, rows as the acceptance design; the accrual table (of two
    // intervals) ticked or not.
    void Design(bool table) {
        TwoSampleDesign(31, table ? std::vector<int>{28} : std::vector<int>{}, 2);
    }
    static void SetCells(const Cells& rows) {
        auto& cells = DIMGLOB.GridCells;
        cells.Redim(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                cells(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
    }
    static bool CheckCells() {
        int r = 1, c = 1;
        return SELLIST::CheckTable(r, c, DIMGLOB.GridCells);
    }
};

TEST_F(SurvivalChecks, AccrualTableCells) {
    Design(true);
    struct Case {
        Cells cells;
        const char* message;  // "" accepted
        int clearedRow = 0, clearedCol = 0;
    };
    // clang-format off
    const Case cases[] = {
        {{{"1", "0.4"}, {"2", "1"}}, ""},
        {{{"1", "0.4"}, {"1.5", "1"}}, "End of Last Interval Must Be 2."},
        {{{"2", "0.4"}, {"2", "1"}}, "End of Interval Must Be > 0 and < 2."},
        {{{"0", "0.4"}, {"2", "1"}}, "End of Interval Must Be > 0 and < 2."},
        {{{"1", "0.4"}, {"1", "0.6"}, {"2", "1"}}, "End of Intervals Must Be an Increasing Sequence.", 2, 1},
        {{{"0.5", "0.4"}, {"1", "0.4"}, {"2", "1"}}, "Proportions Must Be an Increasing Sequence.", 2, 2},
        {{{"1", "0.4"}, {"2", "0.99999"}}, "Proportion in Last Interval Must Be 1."},
        {{{"1", "1.2"}, {"2", "1"}}, "Proportions Must Be <= 1 and >= 0."},
        {{{"1", "0"}, {"2", "1"}}, ""},                // a first proportion of 0
        {{{"1", "0.4"}, {"", "1"}}, ""},               // up to the first empty cell
        {{{"", "5"}, {"2", "1"}}, ""},                 // column 2 not judged yet
        {{{"1,5", "0,4"}, {"2", "1"}}, ""},            // "," read as the decimal point
    };
    // clang-format on
    for (const Case& c : cases) {
        ClearMessages();
        SetCells(c.cells);
        const bool accepted = CheckCells();
        EXPECT_EQ(accepted, c.message[0] == 0) << c.message;
        EXPECT_EQ(Messages(),
                  c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.message;
        if (c.clearedRow) {
            EXPECT_EQ(DIMGLOB.GridCells(c.clearedRow, c.clearedCol), "");
        }
    }
}

TEST_F(SurvivalChecks, AccrualTableEnteredBeforeTheCalculation) {
    Design(true);
    // Filled as the user does: the last row comes pre-filled with the accrual time and 1.
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "2");
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "1");
        FillCheckGrid({{"1", "0.4"}})(f);
    });
    const double n1 = Solve(9);
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.DataMat5(1, 2), 0.4f);
    EXPECT_EQ(DIMGLOB.DataMat5(2, 1), 2.0f);
    // R: the power equation of test 31 with the event probability integrated over the table's
    // entry density (40% over (0, 1], 60% over (1, 2]), uniroot: 63.6585.
    EXPECT_NEAR(n1 / 63.6585, 1, 1e-3);
    EXPECT_TRUE(Messages().empty());

    // Cancel: refused without a further message.
    platform::ModalScript cancel;
    cancel.Then([](platform::Form&) { checkGrid().cmdCancel.UserClick(); });
    ClearMessages();
    EXPECT_TRUE(std::isnan(Solve(9)));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    // An empty cell: the grid names it, and closed without it the calculation is refused.
    platform::ModalScript empty;
    empty.Then([](platform::Form&) {
        TypeInCheckGrid("");
        checkGrid().cmdOK.UserClick();
    });
    DIMGLOB.DataMat5 = DimGlob::EmptyDataMat(DIMGNRL::kNoSolution);
    EXPECT_TRUE(std::isnan(Solve(9)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Some Cells Were Empty.\r\nThe First Empty Cell "
                                                   "Is in Row 1, Column \"End of Interval\"."});
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(SurvivalChecks, AccrualTableRefusals) {
    struct Case {
        const char* what;
        double intervals, accrualTime;
        int open;
        const char* message;
        bool abort;
    };
    // clang-format off
    const Case cases[] = {
        {"one interval", 1, 2, 9, "Number of Accrual Intervals Must Be >=2.", true},
        {"accrual time open", 2, 2, 4, "Accrual Time Can't Be Calculated.", false},
        {"number of intervals open", 2, 2, 5, "Number of Accrual Intervals Can't Be Calculated.", false},
        {"no accrual time", 2, 0, 9, "Accrual Time Must Be > 0.", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        Design(true);
        ClearMessages();
        TypeRows({{4, c.accrualTime}, {5, c.intervals}});
        platform::ModalScript script;  // no grid expected
        DIMGLOB.CalcParPos = c.open;
        EXPECT_FALSE(TESTLOGRANK::CheckInput()) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(DIMGLOB.AbortFlag, c.abort) << c.what;
        EXPECT_TRUE(script.Shown().empty()) << c.what;
        DIMGLOB.AbortFlag = false;
    }
    // Without "&User Defined Accrual" no grid opens, whatever the number of intervals.
    Design(false);
    platform::ModalScript none;
    DIMGLOB.CalcParPos = 9;
    EXPECT_TRUE(TESTLOGRANK::CheckInput());
    int row = 5, table = 1;
    EXPECT_FALSE(TESTLOGRANK::ParFromTable(row, table));
    EXPECT_TRUE(none.Shown().empty());
    // With it, a row other than the number of intervals opens no grid either.
    Design(true);
    row = 3;
    EXPECT_FALSE(TESTLOGRANK::ParFromTable(row, table));
    EXPECT_TRUE(none.Shown().empty());
}

TEST_F(SurvivalChecks, IntervalCountIsRoundedHalvesToEven) {
    for (const auto& [typed, rows] : {std::pair{2.5, 2}, std::pair{3.5, 4}}) {
        Design(true);
        Type(5, typed);
        platform::ModalScript script;
        int shownRows = 0;
        script.Then([&](platform::Form&) {
            shownRows = DIMGLOB.GridCells.Rows();
            checkGrid().cmdCancel.UserClick();
        });
        int k = 2;  // display position 5, the number of intervals
        TESTLIFETABLEPWEXP::EnsureIntervalGrid(k);
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        EXPECT_EQ(shownRows, rows) << typed;
        DIMGLOB.AbortFlag = false;
    }
}

// A table that comes with the analysis (results still valid, as after opening an analysis file)
// is used as it stands, after its checks.
TEST_F(SurvivalChecks, StoredAccrualTableIsCheckedWhenUsed) {
    Design(true);
    DIMGLOB.ResultValid = true;
    numerics::MatrixSng& m = DIMGLOB.DataMat5;
    m.Redim(2, 2);
    m(1, 1) = 1;
    m(1, 2) = 0.4f;
    m(2, 1) = 2;
    m(2, 2) = 1;
    DIMGLOB.CalcParPos = 9;
    platform::ModalScript script;
    EXPECT_TRUE(TESTLOGRANK::CheckInput());
    EXPECT_TRUE(script.Shown().empty());
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"fewer rows than intervals", [] { Type(5, 3); }, "Some Cells Were Empty."},
        {"an empty cell", [&] { m(1, 2) = static_cast<float>(DIMGNRL::kNoSolution); },
         "Some Cells Were Empty."},
        {"a last end other than the accrual time", [] { Type(4, 2.5); },
         "End of Last Interval Must Be 2.5."},
        {"more rows than intervals",
         [&] {
             m.Redim(3, 2);
             m(3, 1) = 3;
             m(3, 2) = 1;
         },
         "End of Interval Must Be > 0 and < 2."},
        {"proportions not rising", [&] { m(1, 2) = 1; },
         "Proportions Must Be an Increasing Sequence."},
    };
    for (const Case& c : cases) {
        m.Redim(2, 2);
        m(1, 1) = 1;
        m(1, 2) = 0.4f;
        m(2, 1) = 2;
        m(2, 2) = 1;
        TypeRows({{4, 2}, {5, 2}});
        c.spoil();
        ClearMessages();
        EXPECT_FALSE(TESTLOGRANK::CheckInput()) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    }
}

TEST_F(SurvivalChecks, SearchIntervals) {
    Design(false);
    EXPECT_EQ(Interval(5), (std::pair<double, double>{-10, 10}));  // accrual rate
    EXPECT_EQ(Interval(4).second, 5);                              // accrual time <= study time
    EXPECT_EQ(Interval(6).first, 2);                               // study time >= accrual time
    // The log-rank test by events with the hazard ratio alone (row 2): searched from 1 upwards in
    // the right tail, up to 1 in the left.
    StartTest(31, 2, 1, {{55, 1}, {5, 2}});
    ListRows();
    ASSERT_EQ(DIMGLOB.ParId[2], 264);
    EXPECT_EQ(Interval(2).first, 1);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_EQ(Interval(2).second, 1);
    DIMGLOB.RejectLeftTail = false;
    // By time at risk row 2 is hazard rate 1: only its catalogue range.
    StartTest(31, 2, 1, {{55, 2}});
    ListRows();
    EXPECT_EQ(Interval(2), (std::pair<double, double>{DIMGLOB.ParMin[9], DIMGLOB.ParMax[9]}));
    EXPECT_EQ(Interval(3).first, 1);
}

TEST_F(SurvivalChecks, PairAndLimitChecks) {
    // A loss rate 2 as a ratio beyond the bounds of loss rate 1, a second size as a difference
    // below the minimum, equivalence limits in the wrong order: the range messages of the
    // engine, nothing calculated.
    Design(false);
    Type(7, 0.1);
    Type(8, -1);
    ClearMessages();
    EXPECT_TRUE(std::isnan(Solve(9)));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "Loss Rate 2 / Loss Rate 1 Has To Be Greater Than or Equal to 0.00001."});
    StartTest(205, 2, 3, {{55, 1}, {5, 2}});
    ListRows();
    TypeRows({{2, 1.25}, {3, 0.8}, {4, 1}, {5, 100}, {6, 1}});
    ClearMessages();
    EXPECT_TRUE(std::isnan(Solve(1)));
    ASSERT_EQ(Messages().size(), 1u);
}

}  // namespace
