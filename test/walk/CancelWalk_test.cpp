// Every grid and dialog a Calculation window opens from its rows, cancelled or confirmed as it
// stands. An analysis of the menus is opened and computed in a Calculation window; each of its
// rows is double-clicked (in a group-sequential design, whose tables are its design, Ctrl with a
// key is pressed in a row), and where that opens dialogs, the row is first derived from them as
// they stand and the analysis computed again, so that it states and saves its tables. Then the
// walk asks for the row's tables again and confirms every dialog as it stands, which changes
// nothing, not even the validity of the result (a row written first in the test's form and then
// in its own, a design's tables given again, lost it); and asks for them again and presses Cancel
// in each dialog of the sequence in turn: the dialogs before it confirmed as they stand, the one
// it cancels edited first (a cell typed over, another distribution or family chosen). After every
// Cancel the rows, the summary statement and the saved analysis file must be as they were before
// the dialogs opened. A row whose parameter takes no table keeps its value through the
// double-click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/frmCalc.h"
#include "ui/frmShiftModel.h"

namespace {

using menuwalk::Item;

class CancelWalk : public AnalysisFileTest {
  protected:
    // What a Cancel must leave as it was.
    struct Standing {
        std::vector<std::string> rows;
        std::string statement;
        std::string file;
    };

    Standing Now() {
        Standing s;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) s.rows.push_back(Shown(r));
        s.statement = StatementShown();
        s.file = SaveBytes("standing.dim");
        return s;
    }

    // Another entry of the list chosen, and its first parameter typed over.
    static void ChooseAnother(frmShiftModel& f) {
        ChooseNextEntry(f);
        if (f.txtDistrPar.Exists(0) && f.txtDistrPar[0].Visible()) TypeBox(f.txtDistrPar[0], "3");
    }

    // While alive, the dialogs that open are confirmed: the distribution or family chosen as it
    // stands, a grid as it stands or, where it is not complete, typed from the item's fills.
    class ModalAnswers {
      public:
        explicit ModalAnswers(int testNo) {
            previous_ =
                platform::SetModalRunner([testNo](platform::Form& f) { ConfirmDialog(f, testNo); });
        }
        ~ModalAnswers() { platform::SetModalRunner(previous_); }
        ModalAnswers(const ModalAnswers&) = delete;
        ModalAnswers& operator=(const ModalAnswers&) = delete;

      private:
        platform::ModalRunner previous_;
    };

    // Asks for the row's tables and cancels the dialog at position `at` of the sequence (0 the
    // first; none past its end); the names of the dialogs shown.
    static std::vector<std::string> CancelAt(int row, size_t at) {
        std::vector<std::string> shown;
        const int testNo = DIMGLOB.TestNo;
        const platform::ModalRunner previous =
            platform::SetModalRunner([&shown, at, testNo](platform::Form& f) {
                const size_t position = shown.size();
                shown.push_back(f.Name());
                if (position != at) {
                    ConfirmDialog(f, testNo);
                } else if (f.Name() == "frmShiftModel") {
                    auto& dialog = static_cast<frmShiftModel&>(f);
                    ChooseAnother(dialog);
                    dialog.cmdCancel.UserClick();
                } else if (f.Name() == "frmGridTable") {
                    TypeOverFirstCell();
                    grid().cmdCancel.UserClick();
                }
            });
        frmCalc& w = window();
        if (DIMGLOB.IsGroupSeq) {
            int key = platform::vbKeyA;
            w.txtParValue[row].UserKeyDown(key, platform::vbCtrlMask);
        } else {
            w.txtParValue[row].UserDblClick();
        }
        platform::SetModalRunner(previous);
        return shown;
    }

    // The row derived from its tables as they stand (or as the item's fills type them), and the
    // open row computed again with it, so that the analysis states its tables and saves them;
    // the number of dialogs the row opened (none: it takes no tables).
    size_t Derive(int row) {
        const int open = DIMGLOB.CalcParPos;
        // A row whose parameter takes no value from a table (the significance level, a power, a
        // count that shapes a grid) keeps its text: a table whose value is no row's writes none
        // into it and names none; its tables confirmed as they stood change nothing at all.
        const bool noValue = !DIMGLOB.IsGroupSeq && !DIMGNRL::IsTableRow(row);
        const Standing before = noValue ? Now() : Standing{};
        boxes.Clear();
        const size_t dialogs = CancelAt(row, static_cast<size_t>(-1)).size();
        if (noValue) {
            SCOPED_TRACE("row " + std::to_string(row) + " (" + Label(row) + ") takes no table");
            const Standing after = Now();
            EXPECT_TRUE(DIMGLOB.ResultValid);
            EXPECT_EQ(after.rows, before.rows);
            EXPECT_EQ(after.statement, before.statement);
            EXPECT_EQ(FirstDifference(after.file, before.file), "");
            EXPECT_EQ(Joined(Prompts()), "");
        }
        if (dialogs == 0) return 0;
        boxes.Clear();
        ComputeText(open);
        EXPECT_TRUE(Prompts().empty() && SELLIST::OpenRowComputed())
            << "row " << row << " (" << Label(row) << ") derived from its tables does not "
            << "compute: " << Joined(Prompts());
        return dialogs;
    }

    // The row's tables asked for again and every dialog confirmed as it stands: nothing changes.
    void ConfirmAsTheyStand(int row) {
        SCOPED_TRACE("row " + std::to_string(row) + " (" + Label(row) +
                     "), every dialog confirmed as it stands");
        const Standing before = Now();
        boxes.Clear();
        const std::vector<std::string> shown = CancelAt(row, static_cast<size_t>(-1));
        EXPECT_TRUE(DIMGLOB.ResultValid) << Joined(shown);
        const Standing after = Now();
        EXPECT_EQ(after.rows, before.rows) << Joined(shown);
        EXPECT_EQ(after.statement, before.statement) << Joined(shown);
        EXPECT_EQ(FirstDifference(after.file, before.file), "") << Joined(shown);
        EXPECT_EQ(Joined(Prompts()), "");
    }

    // Every dialog of the row's sequence confirmed as it stands, then cancelled in turn; the
    // number of Cancels.
    int CancelEach(const Item& item, int row, const menuwalk::Options& options) {
        int cancels = 0;
        if (Derive(row) == 0) return 0;
        ConfirmAsTheyStand(row);
        // Each Cancel is judged on the analysis as it was opened.
        if (HasFailure()) Open(item, menuwalk::kCalculation, options);
        for (size_t at = 0;; ++at) {
            SCOPED_TRACE("row " + std::to_string(row) + " (" + Label(row) + "), Cancel in dialog " +
                         std::to_string(at + 1));
            const Standing before = Now();
            boxes.Clear();
            const std::vector<std::string> shown = CancelAt(row, at);
            if (shown.size() <= at) break;
            ++cancels;
            const Standing after = Now();
            EXPECT_EQ(after.rows, before.rows) << Joined(shown);
            EXPECT_EQ(after.statement, before.statement) << Joined(shown);
            EXPECT_EQ(FirstDifference(after.file, before.file), "") << Joined(shown);
            EXPECT_FALSE(DIMGLOB.AbortFlag);
            if (HasFailure()) {
                // Each Cancel is judged on the analysis as it was opened.
                Open(item, menuwalk::kCalculation, options);
            }
        }
        return cancels;
    }

    // Opens the item and cancels every dialog of every row that opens dialogs.
    int Walk(const Item& item, const menuwalk::Options& options = {}) {
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation, options);
        // Dialogs a calculation asks for are confirmed as they stand.
        const ModalAnswers answers(DIMGLOB.TestNo);
        if (!out.computed) return 0;
        int cancels = 0;
        if (DIMGLOB.IsGroupSeq) return CancelEach(item, DIMGLOB.CalcParPos == 0 ? 1 : 0, options);
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) cancels += CancelEach(item, r, options);
        return cancels;
    }
};

TEST_F(CancelWalk, AConfirmedOrCancelledGridOrDialogLeavesRowsStatementAndFile) {
    int n = 0, cancels = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        cancels += Walk(item);
        // A group-sequential design with interim analyses: its family dialog and fractions grid.
        if (item.path.rfind("Group Sequential Tests", 0) == 0 &&
            item.path.find("Design") != std::string::npos) {
            SCOPED_TRACE("2 interim analyses");
            menuwalk::Options two;
            two.beforeAccept = [] { panel().optInterim[2].UserClick(); };
            cancels += Walk(item, two);
        }
    }
    EXPECT_GT(cancels * menuwalk::Stride(), 40);
}

}  // namespace
