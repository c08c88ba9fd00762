// The test kinds' grids: the means (and the coefficients of linear combinations), the
// covariance grids of the multivariate kinds, the family of every test at every analysis, the
// adjustment method of every analysis and family with the weights of a weighted Bonferroni
// family; and the results table that shows how often each test was rejected.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace TESTMULTCOMP {

namespace {

using DIMGNRL::RowValue;

// The two ids name the input that gives the number of mean columns: the levels for kinds 3 to 6,
// the dimension for the kinds from 7 on. ParFromTable looks the value up by id, not by its row.
constexpr int kLevelsId = 238;     // "&No of A-factor Levels"
constexpr int kDimensionId = 351;  // "&Dimension of Normal Distribution"
// Bounds the number of pairwise comparisons and the length of the default test list. Five groups
// make 10 pairs and pass; six make 15 and are refused.
constexpr int kMaxTests = 10;

// The number of analyses, interims plus the final one, held to 1 to 6 whatever the input says: 2
// interims give 3, a negative count gives 1, 7 interims give 6. The per-analysis arrays here are
// sized to this value plus one and used from index 1.
int Stages() {
    return std::clamp(DIMGLOB.NoOfInterim + 1, 1, 6);
}

// The last analysis is the final one, so a study with a single stage has no interim name at all.
std::string AnalysisName(int a, int stages) {
    return a < stages ? "Interim No" + platform::Str(a) : "Final Analysis";
}

// "/name, 1, 2, ..., n,": a title's column labels.
std::string LabelList(const std::string& name, int n) {
    std::string s = "/" + name + ",";
    for (int i = 1; i <= n; ++i) s += platform::Str(i) + ",";
    return s;
}

// Reads a count from an input row. The comparison is negated so that NaN, like a magnitude of
// 32767 or more, yields 0 instead of reaching the integer conversion; the callers take anything
// below 1 as no tests and stop.
int RoundedRow(int row) {
    const double v = RowValue(row);
    if (!(std::fabs(v) < 32767)) return 0;
    return platform::CInt(v);
}

// Every analysis one family whose j-th test is test j.
void DefaultTestList(int stages) {
    // The list runs to kMaxTests rather than NumTests because ParFromTable calls this while
    // NumTests is still 0. Slot 0 of each level is a placeholder, which keeps analyses, families
    // and tests numbered from 1.
    State& st = state();
    st.NumFamilies.assign(stages + 1, 1);
    st.NumFamilies[0] = 0;
    st.FamilyTest.assign(stages + 1, {});
    for (int a = 1; a <= stages; ++a) {
        st.FamilyTest[a].assign(2, std::vector<int>(kMaxTests + 1, 0));
        for (int j = 1; j <= kMaxTests; ++j) st.FamilyTest[a][1][j] = j;
    }
}

// Puts all tests of an analysis in family 1, judged at that analysis's whole StageAlpha. NumTests
// must be final by now, since it becomes the family size; hence the call comes after the
// coefficient rows are built or checked.
void SingleFamilies(int stages) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    st.MaxFamilies = 1;
    DefaultTestList(stages);
    st.FamilySize.assign(stages + 1, std::vector<int>(2, 0));
    st.FamilyAlpha.assign(stages + 1, std::vector<float>(2, 0));
    for (int a = 1; a <= stages; ++a) {
        st.FamilySize[a][1] = st.NumTests;
        st.FamilyAlpha[a][1] = static_cast<float>(g.StageAlpha[a]);
    }
}

// The means grid of the analysis-of-variance kinds (with ExtraRows coefficient rows).
bool EditMeansGrid(int row, int k) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ColHeader = "Factor A";
    // The first group is the control, so the other k - 1 columns are numbered from 1: with k = 4
    // the labels are Control, 1, 2, 3, and label 1 stands over column 2.
    if (st.CompKind == 3) st.ColHeader += LabelList("Control", k - 1);
    st.RowLabels.clear();
    st.DataTableNo = 1;
    g.GridHasNext = true;
    bool numberRows = false;
    GridTable::LabelMeans(st.GridRows, k, st.RowLabels, -st.ExtraRows, numberRows);
    std::string title = st.ColHeader;
    // CheckTable chooses its cell check by this field, so it is set just around the grid call and
    // put back to None before the cancel test, which keeps a cancelled grid from leaving it set.
    st.shown = ShownGrid::Means;
    GridTable::ShowGrid(st.GridRows, k, st.RowLabels, title, numberRows, row);
    st.shown = ShownGrid::None;
    // Leaving here skips StoreGridData, so a cancelled grid is not stored as table 1 and
    // NoOfDataTables keeps its value.
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(1, 1, st.GridRows, k, st.RowLabels, st.ColHeader, numberRows,
                             -st.ExtraRows);
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

// The coefficient rows of the kinds whose tests follow from k: against group 1, every pair, each
// mean. More than ten pairs are refused and leave the means alone.
bool BuildContrasts(int k) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // The count must agree with the rows the switch below writes: k - 1 against the control, k(k -
    // 1)/2 for pairs, k for single means. It sizes the matrix before those rows are filled.
    const int n = NumberOfTests(k, st.CompKind);
    const bool pairwise = st.CompKind == 4 || st.CompKind == 8;
    if (pairwise && n > kMaxTests) {
        DIMGNRL::RefuseAnalysis("Number of Pair-wise Comparisons Exceeds 10.");
        return false;
    }
    if (n < 1 || g.DataMat1.Cols() < k || g.DataMat1.Rows() < 1) return false;
    st.NumTests = n;
    // The means are copied out and written back around the resize, so row 1 does not depend on
    // what Redim keeps.
    std::vector<float> means(k + 1, 0);
    for (int j = 1; j <= k; ++j) means[j] = g.DataMat1(1, j);
    // Row 1 holds the means and row t + 1 the coefficients of test t, hence one row more than
    // there are tests.
    st.GridRows = n + 1;
    g.DataMat1.Redim(st.GridRows, k);
    for (int j = 1; j <= k; ++j) g.DataMat1(1, j) = means[j];
    int t = 0;
    switch (st.CompKind) {
        case 3:
        case 7:
            for (int i = 2; i <= k; ++i) {
                ++t;
                // Test t compares group t + 1 with the control as treatment minus control: with k
                // = 3, test 1 has the row -1, 1, 0 and test 2 the row -1, 0, 1.
                g.DataMat1(t + 1, 1) = -1;
                g.DataMat1(t + 1, i) = 1;
            }
            break;
        case 4:
        case 8:
            for (int i = 1; i < k; ++i)
                for (int j = i + 1; j <= k; ++j) {
                    // Pairs are numbered with the lower group varying slowest, and the sign is
                    // lower minus higher. For k = 3 the tests are 1-2, 1-3 and 2-3, so test 2 has
                    // the row 1, 0, -1.
                    ++t;
                    g.DataMat1(t + 1, i) = 1;
                    g.DataMat1(t + 1, j) = -1;
                }
            break;
        default:
            // Kinds 5 and 9 arrive here: test i looks at mean i alone, so its row has a single 1
            // in column i.
            for (int i = 1; i <= k; ++i) g.DataMat1(i + 1, i) = 1;
            break;
    }
    return true;
}

// Every coefficient row of a linear combination entered with a coefficient other than 0: a row of
// zeros has no standard error to divide by and could never be rejected.
bool CombinationsHaveCoefficients(int k) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    for (int t = 1; t <= st.NumTests; ++t) {
        bool any = false;
        // The bounds stand in the loop condition, so a coefficient row lying outside the matrix
        // counts as all zeros and is refused like an empty one.
        for (int j = 1; j <= k && t + 1 <= g.DataMat1.Rows() && j <= g.DataMat1.Cols(); ++j)
            any = any || g.DataMat1(t + 1, j) != 0;
        if (!any) {
            DIMGNRL::RefuseAnalysis("Each Linear Combination Needs a Nonzero Coefficient.");
            return false;
        }
    }
    return true;
}

// The family grid: the family number of each test at each analysis.
bool EditFamilies(int row, int stages) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ColHeader = "Family No for Each Test";
    g.GridHasNext = true;
    // The family grid takes the next table number after those the means and covariance grids used,
    // and StoreGridData below files it under that number.
    ++st.DataTableNo;
    st.RowLabels = AnalysisLabels();
    st.GridRows = stages;
    st.GridCols = st.NumTests;
    GridTable::DimGrid(g.DataMat7, st.GridRows, st.GridCols);
    std::string title = st.ColHeader;
    st.shown = ShownGrid::Families;
    GridTable::ShowGrid(st.GridRows, st.GridCols, st.RowLabels, title, false, row);
    st.shown = ShownGrid::None;
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(st.DataTableNo, 7, st.GridRows, st.GridCols, st.RowLabels,
                             st.ColHeader, false, 0);

    int total = 0;
    std::vector<int> counts(stages + 1, 0);
    for (int a = 1; a <= stages; ++a) {
        // CheckRowRanks also hands back the count for row a, which is added up over the analyses.
        // Three analyses of three families make 9 and pass; one family more is refused.
        if (!GridTable::CheckRowRanks(a, counts[a])) return false;
        total += counts[a];
        if (total > 9) {
            DIMGNRL::RefuseAnalysis(
                "Number of Combinations of Interim and Final Analyses and Families Within an "
                "Analysis Must Not Exceed 9.");
            return false;
        }
    }
    st.NumFamilies.assign(stages + 1, 0);
    st.FamilySize.assign(stages + 1, std::vector<int>(st.NumTests + 1, 0));
    // Each list begins with a dummy 0, so the first push_back lands at index 1 and
    // FamilyTest[a][f][i] is the i-th test of the family, with i running from 1 to
    // FamilySize[a][f].
    st.FamilyTest.assign(stages + 1, std::vector<std::vector<int>>(st.NumTests + 1, {0}));
    for (int a = 1; a <= stages; ++a) {
        for (int t = 1; t <= st.NumTests; ++t) {
            const int f = platform::CInt(GridTable::CellValue(a, t));
            // The family number is used as an index into arrays of NumTests + 1 entries, so a
            // number outside 1 to NumTests must not get past this line.
            if (f < 1 || f > st.NumTests) continue;
            ++st.FamilySize[a][f];
            st.FamilyTest[a][f].push_back(t);
        }
        // Counts families only up to the first empty one: sizes 2, 1, 0 give 2. Later loops run
        // from 1 to this count and rely on each family in that range having a test.
        int n = 0;
        while (n + 1 <= st.NumTests && st.FamilySize[a][n + 1] > 0) ++n;
        st.NumFamilies[a] = n;
    }
    // At least 1, because the method, alpha and rejection arrays are all sized by it.
    st.MaxFamilies = 1;
    for (int a = 1; a <= stages; ++a) st.MaxFamilies = std::max(st.MaxFamilies, st.NumFamilies[a]);
    st.FamilyAlpha.assign(stages + 1, std::vector<float>(st.MaxFamilies + 1, 0));
    // Each family gets the full StageAlpha of its analysis; the level is not divided among the
    // families.
    for (int a = 1; a <= stages; ++a)
        for (int f = 1; f <= st.MaxFamilies; ++f)
            st.FamilyAlpha[a][f] = static_cast<float>(g.StageAlpha[a]);
    return true;
}

// The weights of the c-th weighted family (m tests): typed in a one-row grid, or 1 for a single
// test. Kept by position and then by test number, which the preparation reads.
bool EditWeights(int row, int c, int a, int f) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const int m = st.FamilySize[a][f];
    // Slot 0 stays unused: c counts the weighted families from 1 across all analyses, in the order
    // their dialogs appear.
    if (static_cast<int>(st.Weights.size()) <= c) st.Weights.resize(c + 1);
    st.Weights[c].assign(st.NumTests + 1, 0);
    std::vector<float> typed(m + 1, 0);
    if (m > 1) {
        st.GridRows = 1;
        st.GridCols = m;
        g.GridHasNext = false;
        st.ColHeader = "Test No/";
        // The columns are headed by test number, not position: a family of tests 2 and 5 shows the
        // headings 2 and 5 over its first and second cells.
        for (int i = 1; i <= m; ++i) st.ColHeader += platform::Str(st.FamilyTest[a][f][i]) + ",";
        bool numberRows = false;
        GridTable::LabelWeight(c, m, st.RowLabels, numberRows);
        std::string title = st.ColHeader;
        st.shown = ShownGrid::Weights;
        GridTable::ShowGrid(1, m, st.RowLabels, title, numberRows, row);
        st.shown = ShownGrid::None;
        if (GridTable::GridCancelled()) return false;
        // The weights are read from the grid only after their row has passed the check against a
        // sum of 1, and a failure ends the whole method sequence.
        if (!GridTable::CheckRowSum(1, 1.0f)) return false;
        for (int i = 1; i <= m; ++i) typed[i] = GridTable::CellValue(1, i);
    } else if (m == 1) {
        typed[1] = 1;
    }
    // The order of the two loops matters where they meet: the second overwrites the first, so the
    // entry of a member test ends up with that test's own weight. For tests 2 and 3 typed as 0.4
    // and 0.6, entry 2 is first 0.6 by position and then 0.4, and entry 3 is 0.6.
    for (int i = 1; i <= m && i <= st.NumTests; ++i) st.Weights[c][i] = typed[i];
    for (int i = 1; i <= m; ++i) st.Weights[c][st.FamilyTest[a][f][i]] = typed[i];
    return true;
}

// The adjustment method of every analysis and family, the weights, and their data tables.
bool ChooseMethods(int row, int stages) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // Each dialog opens with the method the analysis chose before, as its method table keeps it
    // (its window and its file keep the table), not with what another window left in the module;
    // the first method where it keeps none for that analysis and family.
    const numerics::MatrixSng& kept = g.DataMat6;
    // Code 1 is the fallback for an analysis or family that the kept table does not cover, or
    // whose cell fails the test below.
    st.MethodCode.assign(stages + 1, std::vector<int>(st.MaxFamilies + 1, 1));
    for (int a = 1; a <= stages && a <= kept.Rows(); ++a)
        for (int f = 1; f <= st.MaxFamilies && f <= kept.Cols(); ++f) {
            const float code = kept(a, f);
            // Accepts whole codes from 0 to 6. A fraction such as 2.5 fails the floor comparison
            // and NaN fails the range, so neither is converted to an index.
            if (code >= 0 && code <= 6 && code == std::floor(code))
                st.MethodCode[a][f] = static_cast<int>(code);
        }
    int c = 0;
    ++st.DataTableNo;
    // The number is reserved before the dialogs but the table is stored after them, when all codes
    // are known. The weights table, if there is one, takes the number after it.
    const int methodTable = st.DataTableNo;
    st.Weights.assign(1, {});
    std::string weightLabels;
    for (int a = 1; a <= stages; ++a) {
        g.SimCallNo = a;
        for (int f = 1; f <= st.NumFamilies[a]; ++f) {
            // False for the last family of the last analysis alone. It is set anew on each pass
            // because EditWeights clears it for its own grid.
            g.GridHasNext = !(a == stages && f == st.NumFamilies[a]);
            std::string title = AnalysisName(a, stages);
            if (st.GateCount == 1) title += ". Family No" + platform::Str(f);
            // Hands the dialog its starting choice; the answer comes back in st.CIMethod.
            g.ShiftDistr = st.MethodCode[a][f];
            if (!ChooseMethod(row, title)) return false;
            // Only an offered code is kept: the interval codes end at 2, the tests' at 6.
            if (st.CIMethod < 0 || st.CIMethod > 6) {
                DIMGNRL::RefuseAnalysis("Unknown Adjustment Method.");
                return false;
            }
            st.MethodCode[a][f] = st.CIMethod;
            // Code 0 is the method that needs weights. Each use adds one weights row and one
            // label, so row c of the weights table and label c describe the same analysis.
            if (st.CIMethod == 0) {
                ++c;
                if (!EditWeights(row, c, a, f)) return false;
                weightLabels += (a < stages ? "Interim No" + platform::Str(a) : "Final") + ",";
            }
        }
    }

    // The method table: one row per analysis, one column per family, the codes as text.
    st.RowLabels = AnalysisLabels();
    st.ColHeader = st.MaxFamilies == 1 ? " /Method" : "";
    // StoreGridData is not passed the cells, so they have to be in GridCells before it is called.
    // The same holds for the weights table below.
    g.GridCells.Redim(stages, st.MaxFamilies);
    for (int a = 1; a <= stages; ++a)
        for (int f = 1; f <= st.NumFamilies[a]; ++f)
            g.GridCells(a, f) = std::to_string(st.MethodCode[a][f]);
    GridTable::StoreGridData(methodTable, 6, stages, st.MaxFamilies, st.RowLabels, st.ColHeader,
                             false, 0);

    if (c > 0) {
        ++st.DataTableNo;
        g.GridCells.Redim(c, st.NumTests);
        for (int r = 1; r <= c; ++r)
            for (int t = 1; t <= st.NumTests; ++t)
                g.GridCells(r, t) = platform::Format(st.Weights[r][t], "#####0.######");
        GridTable::StoreGridData(st.DataTableNo, 9, c, st.NumTests, weightLabels, "", false, 0);
    }
    g.NoOfDataTables = st.DataTableNo;
    return true;
}

// Cuts the name to ten characters for the Method column of the results table; the name depends on
// the kind of comparison as well as on the code.
std::string MethodName(int code) {
    State& st = state();
    return DISTRTABLE::AdjustmentName(code, st.CompKind).substr(0, 10);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool ParFromTable(int& row) {
    // Runs the input sequence before a simulation: means and coefficients, then families, then
    // methods, then the empty results table. Each step uses sizes the one before it has set, such
    // as NumTests for the families and NumFamilies for the methods. False means a step was
    // cancelled or refused and the later ones did not run.
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (st.CompKind <= 2) {
        // Comparison with the best has one method; the others chose theirs before the run.
        if (st.CompKind == 2) st.CIMethod = 0;
        return true;
    }
    // With TableDerived set no grid or dialog is opened; only the counts and the results table are
    // set up again from the families and methods already in the state.
    if (g.TableDerived) {
        if (st.CompKind <= 10) ResultsTableSetup();
        return true;
    }
    const int stages = Stages();
    // Clears what an earlier run left in the module before any input is read. ExtraRows matters
    // most: only kinds 6 and 10 set it again, and a leftover value would give the other kinds
    // coefficient rows in their means grid.
    st.ExtraRows = 0;
    st.NumTests = 0;
    st.MaxFamilies = 1;
    DefaultTestList(stages);
    st.FamilySize.assign(stages + 1, std::vector<int>(2, 0));
    st.FamilyAlpha.assign(stages + 1, std::vector<float>(2, 0));
    row = 2;
    POWERINT::ValidateSimInput();
    if (g.AbortFlag) {
        // The flag is taken back once the failure has been turned into a false return, so it does
        // not carry over into the next attempt.
        g.AbortFlag = false;
        return false;
    }

    const int kind = st.CompKind;
    if (kind >= 3 && kind <= 6) {
        if (DIMGNRL::CheckTableParAxis(kLevelsId)) return false;
        const int k = platform::CInt(DIMGNRL::GetParValueById(kLevelsId));
        if (k < 2) return false;
        st.GridCols = k;
        if (kind == 6) {
            st.NumTests = RoundedRow(6);
            if (st.NumTests < 1) return false;
            // Set before the means grid opens, since the grid must offer one row per combination
            // beneath the means.
            st.ExtraRows = st.NumTests;
        }
        if (!EditMeansGrid(row, k)) return false;
        if (kind == 6) {
            if (!CombinationsHaveCoefficients(k)) return false;
            st.GridRows = st.NumTests + 1;
        } else {
            if (!BuildContrasts(k)) return false;
        }
    } else {
        if (DIMGNRL::CheckTableParAxis(kDimensionId)) return false;
        const int p = platform::CInt(DIMGNRL::GetParValueById(kDimensionId));
        if (p < 2) return false;
        st.GridCols = p;
        std::string header = kind == 7 ? LabelList("Control", p - 1) : "";
        if (kind == 10) {
            // The row that holds the number of combinations depends on CorrStructure: row 5 when
            // it is 2, row 7 otherwise.
            st.NumTests = RoundedRow(st.CorrStructure == 2 ? 5 : 7);
            if (st.NumTests < 1) return false;
            st.ExtraRows = st.NumTests;
        }
        int meansOnly = st.CorrStructure == 2 ? 0 : 1;
        int levelsId = kDimensionId;
        int linComb = st.ExtraRows;
        int cov = st.UseCovMatrix;
        st.DataTableNo = 1;
        st.shown = ShownGrid::Means;
        const bool done =
            TESTHOTELLING1::EditMeansCovGrid(row, st.GridRows, st.GridCols, st.DataTableNo, linComb,
                                             cov, meansOnly, levelsId, header);
        st.shown = ShownGrid::None;
        if (!done) return false;
        // Kind 11 needs just the means and covariance grids. It has no coefficient rows, families,
        // adjustment methods or results table, and SimResultsTable passes it over too.
        if (kind == 11) return true;
        if (kind == 10) {
            if (!CombinationsHaveCoefficients(p)) return false;
            st.GridRows = st.NumTests + 1;
        } else if (!BuildContrasts(p)) {
            return false;
        }
    }

    // Families: formed only with exactly one gatekeeping option, for the kinds that offer it.
    const bool gated = kind == 5 || kind == 6 || kind == 9 || kind == 10;
    // A GateCount other than 1, or a kind outside these four, leads to a single family per
    // analysis. Both branches fill NumFamilies, FamilySize, FamilyTest and FamilyAlpha, which
    // ChooseMethods and the results table go by.
    if (gated && st.GateCount == 1) {
        if (!EditFamilies(row, stages)) return false;
    } else {
        SingleFamilies(stages);
    }
    if (!ChooseMethods(row, stages)) return false;
    ResultsTableSetup();
    return true;
}

// Condenses the means grid into one number, the spread of row 1; coefficient rows do not enter.
// Means 1, 2, 3 have mean 2 and squares summing to 2, so the result is the root of 2/3, about
// 0.816. Equal means give 0, as does an empty matrix.
double TableValue() {
    const numerics::MatrixSng& m = DIMGLOB.DataMat1;
    const int k = m.Cols();
    if (k < 1 || m.Rows() < 1) return 0;
    // The standard deviation of the means (divisor k), in two passes.
    double mean = 0;
    for (int j = 1; j <= k; ++j) mean += GridTable::TypedValue(m, 1, j);
    mean /= k;
    double squares = 0;
    for (int j = 1; j <= k; ++j) {
        const double d = GridTable::TypedValue(m, 1, j) - mean;
        squares += d * d;
    }
    return std::sqrt(squares / k);
}

// Checks the cells of whichever grid st.shown names; true accepts the entry. The family grid is
// not checked here, as EditFamilies checks its rows once the grid is closed.
bool CheckTable(int& row, int& col, numerics::Array2<std::string>& cells) {
    State& st = state();
    switch (st.shown) {
        case ShownGrid::Means:
            // The coefficients of a linear combination entered with the general matrix: a row
            // with one empty cell sums to 0. The covariance grids of that sequence check their
            // cells.
            if (st.CorrStructure != 2) return true;
            // Table 1 is the means grid, where rows from 2 on hold coefficients; row 1 holds the
            // means, which need no particular sum. Higher table numbers are the covariance grids.
            if (st.DataTableNo <= 1) {
                if (row >= 2) GridTable::FillRowRemainder(row, 0);
                return true;
            }
            return TESTHOTELLING1::CovGridCellCheck(st.DataTableNo, row, col, cells,
                                                    st.UseCovMatrix);
        case ShownGrid::Weights:
            // The weights grid has a single row, whose total is to be 1, the same total
            // EditWeights checks after the grid closes.
            return GridTable::FillRowRemainder(1, 1);
        default:
            return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Results table

std::string ResultRowLabels() {
    // Labels go by analysis and then by family, the order in which ResultsTableSetup and
    // SimResultsTable number their rows. Two analyses with 2 and 1 families give interim 1 family
    // 1, interim 1 family 2, final family 1, and Over-All last.
    State& st = state();
    const int stages = Stages();
    if (st.GateCount == 0 && stages == 1) return AnalysisLabels();
    std::string labels;
    for (int a = 1; a <= stages; ++a) {
        const int families = a < static_cast<int>(st.NumFamilies.size()) ? st.NumFamilies[a] : 1;
        for (int f = 1; f <= families; ++f) {
            std::string label = a < stages ? "Interim" + platform::Str(a) : "Final      ";
            if (st.GateCount != 0) label += "/Family" + platform::Str(f);
            if (!labels.empty()) labels += ",";
            labels += label;
        }
    }
    if (stages > 1) labels += ",Over-All";
    return labels;
}

// Prepares the results table before the run: zero counts, row labels and method names, with the
// rate cells still to be filled. It must follow ChooseMethods, because MaxFamilies, NumTests and
// MethodCode determine its size and first column.
void ResultsTableSetup() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const int stages = Stages();
    // Indexed by family, then analysis, then test, each from 1. SimResultsTable reads the counts
    // in this order.
    st.RejCount.assign(st.MaxFamilies + 1, std::vector<std::vector<int>>(
                                               stages + 1, std::vector<int>(st.NumTests + 1, 0)));
    st.SimTrials = 0;
    g.GridHasNext = false;
    st.GridCols = st.NumTests + 1;
    st.ColHeader = "Prob (Reject Test No)/Method";
    for (int t = 1; t <= st.NumTests; ++t) st.ColHeader += "," + platform::Str(t);

    st.results.labels = ResultRowLabels();
    int rows = 0;
    for (int a = 1; a <= stages; ++a)
        rows += a < static_cast<int>(st.NumFamilies.size()) ? std::max(st.NumFamilies[a], 1) : 1;
    // The additional row is the over-all row, present only with interim analyses: families of 2, 1
    // and 1 over three analyses make 4 rows and 5 in total.
    st.GridRows = rows + (stages > 1 ? 1 : 0);
    st.results.cells.Redim(st.GridRows, st.GridCols);
    int r = 0;
    for (int a = 1; a <= stages; ++a) {
        const int families = a < static_cast<int>(st.NumFamilies.size()) ? st.NumFamilies[a] : 1;
        for (int f = 1; f <= std::max(families, 1); ++f) {
            ++r;
            // A row without a recorded method gets an empty name instead of an index beyond
            // MethodCode.
            const bool known = a < static_cast<int>(st.MethodCode.size()) &&
                               f < static_cast<int>(st.MethodCode[a].size());
            st.results.cells(r, 1) = known ? MethodName(st.MethodCode[a][f]) : "";
        }
    }
    st.results.header = st.ColHeader;
    // The table's number is fixed here, one after the input tables and capped at the highest slot,
    // so that SimResultsTable can store to the same place each time it runs.
    st.results.slot = std::min(st.DataTableNo + 1, kMaxDataTableSlot);
    g.GridCells = st.results.cells;
    SETOTHER::ShowGridPanel(st.GridRows, st.GridCols, st.results.labels, st.results.header);
}

// Turns the rejection counts into rates, shows them and stores them as a data table. It walks
// analyses and families in the same order as ResultsTableSetup, so each rate falls beside the
// method name written there.
void SimResultsTable() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (st.CompKind < 3 || st.CompKind > 10) return;
    const int stages = Stages();
    if (st.results.cells.Rows() < 1) return;
    // A run stopped before its first trial has no rates: the cells stay empty.
    if (st.SimTrials > 0) {
        const double n = st.SimTrials;
        const bool single = st.GateCount == 0 && stages == 1;
        for (int t = 1; t <= st.NumTests && t + 1 <= st.results.cells.Cols(); ++t) {
            double sum = 0;
            int r = 0;
            for (int a = 1; a <= stages; ++a) {
                const int families =
                    a < static_cast<int>(st.NumFamilies.size()) ? st.NumFamilies[a] : 1;
                for (int f = 1; f <= std::max(families, 1); ++f) {
                    ++r;
                    // Guards the lookup against counts sized for other dimensions; a combination
                    // without a counter is shown as a rate of 0.
                    const bool counted = f < static_cast<int>(st.RejCount.size()) &&
                                         a < static_cast<int>(st.RejCount[f].size()) &&
                                         t < static_cast<int>(st.RejCount[f][a].size());
                    // Dividing by the double n keeps the fraction: 412 rejections in 5000 trials
                    // give 0.0824. A rate of 0 is shown as a blank in a single-row table and as
                    // dashes otherwise.
                    const double p = counted ? st.RejCount[f][a][t] / n : 0.0;
                    if (p > 0)
                        st.results.cells(r, t + 1) = platform::Format(p, "0.0000");
                    else
                        st.results.cells(r, t + 1) = single ? "" : "     --";
                    sum += p;
                }
            }
            // After the loops r is the last family row, so r + 1 is the over-all row. It holds the
            // sum of the test's rates over all analyses and families: 0.02 at the interim and 0.05
            // at the end give 0.0700.
            if (stages > 1 && r + 1 <= st.results.cells.Rows())
                st.results.cells(r + 1, t + 1) = platform::Format(sum, "0.0000");
        }
    }
    g.GridCells = st.results.cells;
    SETOTHER::ShowGridPanel(st.GridRows, st.GridCols, st.results.labels, st.results.header);
    // Filled again after the panel call because StoreGridData takes its cells from GridCells,
    // whatever the panel did with them.
    g.GridCells = st.results.cells;
    // Assigning the fixed slot, rather than counting up, makes a repeated call replace the results
    // table instead of adding another.
    st.DataTableNo = st.results.slot;
    GridTable::StoreGridData(st.results.slot, 10, st.GridRows, st.GridCols, st.results.labels,
                             st.results.header, false, 0);
    g.NoOfDataTables = st.results.slot;
}

void SetResultLabels(MonteResultGrid& grid) {
    State& st = state();
    if (st.CompKind < 3 || st.CompKind > 10) return;
    const char* const power[] = {"Disjunctive Power", "Conjunctive Power", "Average Power"};
    // The clamp keeps PowerDefinition within the three captions: a value below 0 takes the first,
    // one above 2 the last.
    SETOTHER::CaptionMultCompResults(grid, power[std::clamp(st.PowerDefinition, 0, 2)]);
}

}  // namespace TESTMULTCOMP
