/*
 * Holds the design of a log-rank test whose hazard and loss rates change from one time interval to
 * the next, and hands it to a simulation. Roles that depend on the window pass their work to
 * TESTLIFETABLEPWEXP outside a Monte Carlo window. Inside one, ParFromTable() shows the interval
 * grid and stores it in DataMat5, TableValue() and CheckTable() test the typed cells, and
 * SimParams() later reads the stored table back through StoredIntervals(). Typed and stored cells
 * go through the same rules in CheckCells(), and the value forms kept in the State tell how the
 * group 2 columns are to be read.
 */
#include "tests/survival/TESTLOGRANKPWEXP.h"

#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/ReentryGuard.h"
#include "platform/Runtime.h"
#include "tests/survival/SurvivalSizes.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"

namespace TESTLOGRANKPWEXP {

namespace {

constexpr int kHazard2Group = 5, kLoss2Group = 8, kSize2Group = 2;
constexpr int kTotalSizeBox = 35;
constexpr int kIntervalsId = 316;  // "Number of &Intervals"
constexpr int kColumns = 5;
constexpr int kSlot = 1;    // data-table slot of the interval table
constexpr int kMatrix = 5;  // DataMat5
constexpr const char* kRowHeading = "Time Interval";

using DIMGNRL::RowValue;

bool Refuse(const std::string& text) {
    platform::MsgBox(text, platform::vbExclamation, "");
    return false;
}

// The grid's title: no title, then the five column headings (the ratio headings hold a "/"
// themselves, so the title's own separator comes first).
std::string Headings(int hazardForm, int lossForm) {
    return std::string("/Interval Start,Hazard Rate 1,") +
           (hazardForm == 1   ? "HazRate2-Rate1"
            : hazardForm == 2 ? "HazRate2/Rate1"
                              : "Hazard Rate 2") +
           ",Loss Rate 1," +
           (lossForm == 1   ? "Loss Rate2-1"
            : lossForm == 2 ? "LossRate2/Rate1"
                            : "Loss Rate 2");
}

// The rules of the table over n rows; cell(r, c) gives a cell's value or nullopt for a blank,
// clear(r, c) empties a cell. Every value read must be finite.
template <class Cell, class Clear>
bool CheckCells(int n, int hazardForm, int lossForm, Cell cell, Clear clear) {
    const auto finite = [](float x) { return std::isfinite(x); };
    // The latest start that was filled in, so a blank does not hide a wrong order: 0, blank, 5, 3
    // is refused at the 3.
    float last = 0;
    for (int i = 1; i <= n; ++i) {
        if (const std::optional<float> x = cell(i, 1)) {
            if (i == 1 && *x != 0) return Refuse("Start of First Interval Must Be 0.");
            // In later rows the order check has already turned away negative and NaN starts; an
            // infinite one passes it and is stopped here.
            if (!(*x >= 0) || !finite(*x)) return Refuse("Start of Interval Must Be >= 0.");
            last = *x;
        }
        if (i < n) {
            const std::optional<float> next = cell(i + 1, 1);
            if (next && !(*next > last)) {
                Refuse("Start of Intervals Must Be an Increasing Sequence.");
                // Only this refusal empties a cell; the others leave the entry in place.
                clear(i + 1, 1);
                return false;
            }
        }
    }
    // A group-2 cell in the difference or ratio form is judged once its group-1 cell is there.
    const auto group2 = [&](int r, int column, int form) -> std::optional<float> {
        // Group 2 stands in the column after group 1: 2 and 3 for the hazards, 4 and 5 for the
        // losses.
        const std::optional<float> v = cell(r, column + 1);
        if (!v) return std::nullopt;
        if (form == 0) return v;
        const std::optional<float> base = cell(r, column);
        if (!base) return std::nullopt;
        return DIMGNRL::CombineShift(*base, *v, form);
    };
    for (int j = 1; j <= n; ++j) {
        const std::optional<float> h1 = cell(j, 2);
        if (h1 && (!(*h1 > 0) || !finite(*h1))) return Refuse("Hazard Rate 1 Must Be > 0.");
        const std::optional<float> h2 = group2(j, 2, hazardForm);
        // The combined rate is judged, not the cell: a rate 1 of 0.1 with a difference of -0.1
        // leaves 0 and is refused, though a negative difference as such is allowed.
        if (h2 && (!(*h2 > 0) || !finite(*h2))) return Refuse("Hazard Rate 2 Must Be > 0.");
        const std::optional<float> l1 = cell(j, 4);
        if (l1 && (!(*l1 >= 0) || !finite(*l1))) return Refuse("Loss Rate 1 Must Be >= 0.");
        const std::optional<float> l2 = group2(j, 4, lossForm);
        if (l2 && (!(*l2 >= 0) || !finite(*l2))) return Refuse("Loss Rate 2 Must Be >= 0.");
    }
    return true;
}

// The second value of a pair entered in value form `form`, from the values as typed: 0.34 times
// 0.6 is 0.204, where the product of the singles, rounded to a single, is 0.20400001.
double TypedShift(float a, float b, int form) {
    return DIMGNRL::CombinedShift(DIMGNRL::TypedDecimal(a), DIMGNRL::TypedDecimal(b), form);
}

// Per-interval arrays of n rows from value(r, c), each as typed.
template <class Value>
void ReadIntervals(int n, int hazardForm, int lossForm, Value value, std::vector<double>& t,
                   std::vector<double>& meanHazard, std::vector<double>& hazard1,
                   std::vector<double>& hazard2, std::vector<double>& loss1,
                   std::vector<double>& loss2) {
    // Index 0 is unused. With n = 3 the starts are t[1] to t[3] and t[4] closes the last interval,
    // so interval i runs from t[i] to t[i + 1].
    const auto size = static_cast<size_t>(n) + 1;
    t.assign(size + 1, 0.0);
    for (auto* v : {&meanHazard, &hazard1, &hazard2, &loss1, &loss2}) v->assign(size, 0.0);
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        t[at] = DIMGNRL::TypedDecimal(value(i, 1));
        hazard1[at] = DIMGNRL::TypedDecimal(value(i, 2));
        hazard2[at] = TypedShift(value(i, 2), value(i, 3), hazardForm);
        // A plain average, not weighted by the group sizes: 0.1 and 0.3 give 0.2.
        meanHazard[at] = (hazard1[at] + hazard2[at]) / 2;
        loss1[at] = DIMGNRL::TypedDecimal(value(i, 4));
        loss2[at] = TypedShift(value(i, 4), value(i, 5), lossForm);
    }
    t[size] = DIMGNRL::kNoSolution;  // the open end of the last interval
}

// The option groups (the third only without a total) captioned as the analysis holds them.
void LayOut() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.TotalSizeMode = DIMGNRL::CheckStateNow(0);
    // The size form comes last, so a total drops it by the count alone, and frames 0 and 1 keep
    // the groups that GroupChoiceInFrame() is asked for.
    const bool total = st.TotalSizeMode == 1;
    g.OptGroupId[0] = kHazard2Group;
    g.OptGroupId[1] = kLoss2Group;
    g.OptGroupId[2] = kSize2Group;
    g.NoOfOptGroups = total ? 2 : 3;
    DIMGNRL::ShowOptionGroupFrame(2, !total);
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
}

}  // namespace

// The number shown in the dialog goes before the one in the row, which serves only when the dialog
// has no usable count.
int IntervalsShown(int row) {
    // 9999: not shown; below 1 (no box to read, or nothing readable in it) no count either.
    const float shown = DIMGNRL::GetParValueById(kIntervalsId);
    return DIMGNRL::WholeCount(shown != 9999.0f && shown >= 1 ? shown : RowValue(row));
}

// ---- The interval table

void SetupIntervalGrid(int& n, int& hazardForm, int& lossForm) {
    DimGlob& g = DIMGLOB;
    g.GridHasNext = false;
    const std::string headings = Headings(hazardForm, lossForm);
    numerics::MatrixSng& stored = g.DataMat5;
    // Cell (1, 1) has to exist before the 0 is written to it, even when no table has been stored
    // yet.
    if (stored.Rows() < 1 || stored.Cols() < 1) stored.Redim(1, 1);
    stored(1, 1) = 0;  // the first interval always starts at 0
    GridTable::DimGrid(stored, n, kColumns);
    std::string title = headings;
    const int row = DIMGNRL::RowOfId(kIntervalsId);
    GridTable::ShowGrid(n, kColumns, kRowHeading, title, true, row);
    if (n < 1 || n > GridTable::kMaxCells) return;  // no grid was shown
    // ParFromTable() reports the outcome through AbortFlag, so the value it has after ShowGrid()
    // is put back once the table is stored.
    const bool aborted = g.AbortFlag;
    GridTable::StoreGridData(kSlot, kMatrix, n, kColumns, kRowHeading, headings, true, 0);
    g.NoOfDataTables = kSlot;
    g.AbortFlag = aborted;
}

// The two positions are left unnamed because the whole table is checked, whichever cell they point
// to. Blank cells pass, so a half-filled grid can be checked too; TableValue() tests for blanks
// first.
bool ValidateIntervals(int&, int&, SELLIST::GridCellArray& cells, int& hazardForm, int& lossForm) {
    const auto cell = [&](int r, int c) -> std::optional<float> {
        if (r > cells.Rows() || c > cells.Cols()) return std::nullopt;
        const std::string& text = cells(r, c);
        if (platform::LTrim(text).empty()) return std::nullopt;
        return static_cast<float>(DIMGNRL::ValLocale(text));
    };
    const auto clear = [&](int r, int c) {
        if (r <= cells.Rows() && c <= cells.Cols()) cells(r, c).clear();
    };
    return CheckCells(cells.Rows(), hazardForm, lossForm, cell, clear);
}

void GridToHazards(std::vector<double>& t, std::vector<double>& meanHazard,
                   std::vector<double>& hazard1, std::vector<double>& hazard2,
                   std::vector<double>& loss1, std::vector<double>& loss2, int& hazardForm,
                   int& lossForm) {
    // Reads the current grid cells without checking them, so they must have been validated before.
    // With no rows, t holds just index 0 and the end mark.
    const int n = std::max(DIMGLOB.GridCells.Rows(), 0);
    ReadIntervals(
        n, hazardForm, lossForm, [](int r, int c) { return GridTable::CellValue(r, c); }, t,
        meanHazard, hazard1, hazard2, loss1, loss2);
}

std::optional<Intervals> StoredIntervals(int n, int hazardForm, int lossForm, bool quiet) {
    const numerics::MatrixSng& m = DIMGLOB.DataMat5;
    const auto stored = [&](int r, int c) -> std::optional<float> {
        if (r > m.Rows() || c > m.Cols()) return std::nullopt;
        const float v = m(r, c);
        if (DIMGNRL::IsNoSolution(v) || std::isnan(v)) return std::nullopt;
        return v;
    };
    // The row count must equal n: a table stored for 4 intervals is refused when the design says
    // 3, not cut down.
    if (n < 1 || n > GridTable::kMaxCells || m.Rows() != n || m.Cols() < kColumns) {
        if (!quiet) Refuse("Some Cells Were Empty.");
        return std::nullopt;
    }
    // CheckCells() lets blanks pass, and ReadIntervals() would compute with the mark that stands
    // in them, so the table must be full before either runs.
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= kColumns; ++c)
            if (!stored(r, c)) {
                if (!quiet) Refuse("Some Cells Were Empty.");
                return std::nullopt;
            }
    // The stored table is only read here, so a start out of order is refused but not emptied.
    if (!CheckCells(n, hazardForm, lossForm, stored, [](int, int) {})) return std::nullopt;
    Intervals in;
    ReadIntervals(
        n, hazardForm, lossForm, [&](int r, int c) { return m(r, c); }, in.starts, in.meanHazard,
        in.hazard1, in.hazard2, in.loss1, in.loss2);
    return in;
}

// ---- Roles

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kTotalSizeBox});
    DIMGNRL::ShowOptionGroups({kHazard2Group, kLoss2Group, kSize2Group});
    LayOut();
}

void UpdateOptions() {
    const platform::ReentryGuard layingOut(state().LayingOut);
    if (!layingOut) return;
    LayOut();
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    // The stored state of the box, so that an analysis opened from a file with a total uses it.
    st.TotalSizeMode = DIMGNRL::CheckStateNow(0);
    if (g.NoOfSamples != 2) {
        DIMGNRL::ListRows({0, 1});
        return;
    }
    // Outside a Monte Carlo window the rows are those of TESTLIFETABLEPWEXP. CheckInput() and
    // SimParams() count on the positions listed at the end of this function, with the interval
    // count in row 2 and the sizes from row 6.
    if (!DIMGNRL::InMonteCarloWindow()) {
        TESTLIFETABLEPWEXP::SetParList();
        return;
    }
    // Kept for TableValue() and CheckTable(), which use the forms without reading the options
    // again.
    st.HazardRel = DIMGNRL::GroupChoiceInFrame(0);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    const SurvivalSizes::RowIds sizes = SurvivalSizes::ChooseSizeRows(st.TotalSizeMode == 1);
    DIMGNRL::ListRows({0, 1, kIntervalsId, 10, 33, 11, sizes.first, sizes.second});
}

bool CheckInput() {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    if (g.NoOfSamples != 2) return true;
    if (!DIMGNRL::InMonteCarloWindow()) {
        // Only the log-rank test has a calculation outside Monte Carlo windows: the others (an
        // analysis file can bring them into one) are refused by the search with its message,
        // without asking for a table first.
        if (!SELLIST::CanEvaluate()) return true;
        return TESTLIFETABLEPWEXP::CheckInput();
    }
    st.TotalSizeMode = DIMGNRL::CheckStateNow(0);
    // Rows 3 and 5 are ids 10 and 11 of the list in SetParList(); the accrual rate stands between
    // them and takes no part in this check.
    if (!CHECKSEARCH::CheckParLimits(3, 5)) return false;
    return SurvivalSizes::CheckSizes(6, st.TotalSizeMode == 1);
}

void SetBounds(double& lo, double& hi) {
    if (!DIMGNRL::InMonteCarloWindow()) TESTLIFETABLEPWEXP::SetBounds(lo, hi);
}

double Evaluate() {
    // Inside a Monte Carlo window no power is calculated here; the design goes out through
    // SimParams() instead.
    return DIMGNRL::InMonteCarloWindow() ? 0 : TESTLIFETABLEPWEXP::Evaluate();
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::InMonteCarloWindow()) return TESTLIFETABLEPWEXP::ParFromTable(row);
    // Only the number of intervals (or the start of a run) has the table.
    if (row >= 0 && row <= kMaxParPos && g.ParId[row] != kIntervalsId) return false;
    st.HazardRel = DIMGNRL::GroupChoiceInFrame(0);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    int n = IntervalsShown(2);
    SetupIntervalGrid(n, st.HazardRel, st.LossRel);
    return !g.AbortFlag;
}

double TableValue() {
    State& st = state();
    if (!DIMGNRL::InMonteCarloWindow()) return TESTLIFETABLEPWEXP::TableValue();
    // A blank or a broken rule gives 0; otherwise the number of rows becomes the value, so three
    // filled rows return 3. The forms must already be in the State, where ParFromTable() puts them
    // before it shows the grid.
    if (!GridTable::CheckNoEmptyCell()) return 0;
    int r = 1, c = 1;
    if (!ValidateIntervals(r, c, DIMGLOB.GridCells, st.HazardRel, st.LossRel)) {
        DIMGLOB.AbortFlag = true;
        return 0;
    }
    return static_cast<float>(DIMGLOB.GridCells.Rows());
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells) {
    State& st = state();
    if (!DIMGNRL::InMonteCarloWindow()) return TESTLIFETABLEPWEXP::CheckTable(row, column, cells);
    return ValidateIntervals(row, column, cells, st.HazardRel, st.LossRel);
}

void SimParams(int& groupSize1, int& groupSize2, std::vector<double>& intervalStarts,
               std::vector<double>& meanHazards, std::vector<double>& hazards1,
               std::vector<double>& hazards2, double&, std::vector<double>& lossRates1,
               std::vector<double>& lossRates2, double& accrualTime, double& accrualRate) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // With a number of samples other than two, the outputs stay as the caller passed them. The
    // unnamed double is not written in either case.
    if (g.NoOfSamples != 2) return;
    st.TotalSizeMode = DIMGNRL::CheckStateNow(0);
    st.HazardRel = DIMGNRL::GroupChoiceInFrame(0);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    const int n = DIMGNRL::WholeCount(RowValue(2));
    accrualTime = RowValue(3);
    accrualRate = RowValue(4);
    SurvivalSizes::SimulatedSizes(6, st.TotalSizeMode == 1, groupSize1, groupSize2);
    // The analysis's own table, as it was stored when the run opened its grid.
    std::optional<Intervals> in = StoredIntervals(n, st.HazardRel, st.LossRel);
    if (!in) {
        // The times, the rate and the sizes are already written at this point but the interval
        // arrays are not, so a caller must look at AbortFlag before using the outputs.
        g.AbortFlag = true;
        return;
    }
    intervalStarts = std::move(in->starts);
    meanHazards = std::move(in->meanHazard);
    hazards1 = std::move(in->hazard1);
    hazards2 = std::move(in->hazard2);
    lossRates1 = std::move(in->loss1);
    lossRates2 = std::move(in->loss2);
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    // Indexes 1 and 2 are written below, so three elements are needed; a longer vector keeps its
    // length.
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3);
    g.DistrGraphPar1[1] = 2;
    g.DistrGraphPar1[2] = 3;
    g.DistrGraphPar2[1] = 1;
    g.DistrGraphPar2[2] = 1;
    return true;
}

void Register() {
    // The text is independent of the function beside it: renaming a function does not change the
    // name it is registered under.
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLOGRANKPWEXP.DistrParams", &DistrParams);
}

}  // namespace TESTLOGRANKPWEXP
