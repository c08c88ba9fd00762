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

int GridRows = 0;
int GridCols = 0;
int ExtraRows = 0;
int DataTableNo = 0;
std::string RowLabels;
std::string ColHeader;
std::vector<int> NumFamilies;
std::vector<std::vector<int>> FamilySize;
std::vector<std::vector<std::vector<int>>> FamilyTest;
std::vector<std::vector<float>> FamilyAlpha;
std::vector<std::vector<int>> MethodCode;
int MaxFamilies = 1;
std::vector<std::vector<float>> Weights;
std::vector<std::vector<std::vector<int>>> RejCount;
int SimTrials = 0;

namespace {

using DIMGNRL::RowValue;

constexpr int kLevelsId = 238;     // "&No of A-factor Levels"
constexpr int kDimensionId = 351;  // "&Dimension of Normal Distribution"
constexpr int kMaxTests = 10;

// Which grid is open: the completion of a committed cell depends on it.
enum class Shown { None, Means, Covariance, Families, Weights };
Shown gShown = Shown::None;

// The results table as set up before the run: its cells, labels, header and the data-table
// number it is stored under after the run.
numerics::Array2<std::string> gResultCells;
std::string gResultLabels;
std::string gResultHeader;
int gResultSlot = 0;

int Stages() {
    return std::clamp(DIMGLOB.NoOfInterim + 1, 1, 6);
}

std::string AnalysisName(int a, int stages) {
    return a < stages ? "Interim No" + platform::Str(a) : "Final Analysis";
}

// "/name, 1, 2, ..., n,": a title's column labels.
std::string LabelList(const std::string& name, int n) {
    std::string s = "/" + name + ",";
    for (int i = 1; i <= n; ++i) s += platform::Str(i) + ",";
    return s;
}

int RoundedRow(int row) {
    const double v = RowValue(row);
    if (!(std::fabs(v) < 32767)) return 0;
    return platform::CInt(v);
}

// Every analysis one family whose j-th test is test j.
void DefaultTestList(int stages) {
    NumFamilies.assign(stages + 1, 1);
    NumFamilies[0] = 0;
    FamilyTest.assign(stages + 1, {});
    for (int a = 1; a <= stages; ++a) {
        FamilyTest[a].assign(2, std::vector<int>(kMaxTests + 1, 0));
        for (int j = 1; j <= kMaxTests; ++j) FamilyTest[a][1][j] = j;
    }
}

void SingleFamilies(int stages) {
    const DimGlob& g = DIMGLOB;
    MaxFamilies = 1;
    DefaultTestList(stages);
    FamilySize.assign(stages + 1, std::vector<int>(2, 0));
    FamilyAlpha.assign(stages + 1, std::vector<float>(2, 0));
    for (int a = 1; a <= stages; ++a) {
        FamilySize[a][1] = NumTests;
        FamilyAlpha[a][1] = static_cast<float>(g.StageAlpha[a]);
    }
}

// The means grid of the analysis-of-variance kinds (with ExtraRows coefficient rows).
bool EditMeansGrid(int row, int k) {
    DimGlob& g = DIMGLOB;
    ColHeader = "Factor A";
    if (CompKind == 3) ColHeader += LabelList("Control", k - 1);
    RowLabels.clear();
    DataTableNo = 1;
    g.GridHasNext = true;
    bool numberRows = false;
    GridTable::LabelMeans(GridRows, k, RowLabels, -ExtraRows, numberRows);
    std::string title = ColHeader;
    gShown = Shown::Means;
    GridTable::ShowGrid(GridRows, k, RowLabels, title, numberRows, row);
    gShown = Shown::None;
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(1, 1, GridRows, k, RowLabels, ColHeader, numberRows, -ExtraRows);
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

// The coefficient rows of the kinds whose tests follow from k: against group 1, every pair, each
// mean. More than ten pairs are refused and leave the means alone.
bool BuildContrasts(int k) {
    DimGlob& g = DIMGLOB;
    const int n = NumberOfTests(k, CompKind);
    const bool pairwise = CompKind == 4 || CompKind == 8;
    if (pairwise && n > kMaxTests) {
        DIMGNRL::RefuseAnalysis("Number of Pair-wise Comparisons Exceeds 10.");
        return false;
    }
    if (n < 1 || g.DataMat1.Cols() < k || g.DataMat1.Rows() < 1) return false;
    NumTests = n;
    std::vector<float> means(k + 1, 0);
    for (int j = 1; j <= k; ++j) means[j] = g.DataMat1(1, j);
    GridRows = n + 1;
    g.DataMat1.Redim(GridRows, k);
    for (int j = 1; j <= k; ++j) g.DataMat1(1, j) = means[j];
    int t = 0;
    switch (CompKind) {
        case 3:
        case 7:
            for (int i = 2; i <= k; ++i) {
                ++t;
                g.DataMat1(t + 1, 1) = -1;
                g.DataMat1(t + 1, i) = 1;
            }
            break;
        case 4:
        case 8:
            for (int i = 1; i < k; ++i)
                for (int j = i + 1; j <= k; ++j) {
                    ++t;
                    g.DataMat1(t + 1, i) = 1;
                    g.DataMat1(t + 1, j) = -1;
                }
            break;
        default:
            for (int i = 1; i <= k; ++i) g.DataMat1(i + 1, i) = 1;
            break;
    }
    return true;
}

// Every coefficient row of a linear combination entered with a coefficient other than 0: a row of
// zeros has no standard error to divide by and could never be rejected.
bool CombinationsHaveCoefficients(int k) {
    const DimGlob& g = DIMGLOB;
    for (int t = 1; t <= NumTests; ++t) {
        bool any = false;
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
    DimGlob& g = DIMGLOB;
    ColHeader = "Family No for Each Test";
    g.GridHasNext = true;
    ++DataTableNo;
    RowLabels = AnalysisLabels();
    GridRows = stages;
    GridCols = NumTests;
    GridTable::DimGrid(g.DataMat7, GridRows, GridCols);
    std::string title = ColHeader;
    gShown = Shown::Families;
    GridTable::ShowGrid(GridRows, GridCols, RowLabels, title, false, row);
    gShown = Shown::None;
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(DataTableNo, 7, GridRows, GridCols, RowLabels, ColHeader, false, 0);

    int total = 0;
    std::vector<int> counts(stages + 1, 0);
    for (int a = 1; a <= stages; ++a) {
        if (!GridTable::CheckRowRanks(a, counts[a])) return false;
        total += counts[a];
        if (total > 9) {
            DIMGNRL::RefuseAnalysis(
                "Number of Combinations of Interim and Final Analyses and Families Within an "
                "Analysis Must Not Exceed 9.");
            return false;
        }
    }
    NumFamilies.assign(stages + 1, 0);
    FamilySize.assign(stages + 1, std::vector<int>(NumTests + 1, 0));
    FamilyTest.assign(stages + 1, std::vector<std::vector<int>>(NumTests + 1, {0}));
    for (int a = 1; a <= stages; ++a) {
        for (int t = 1; t <= NumTests; ++t) {
            const int f = platform::CInt(GridTable::CellValue(a, t));
            if (f < 1 || f > NumTests) continue;
            ++FamilySize[a][f];
            FamilyTest[a][f].push_back(t);
        }
        int n = 0;
        while (n + 1 <= NumTests && FamilySize[a][n + 1] > 0) ++n;
        NumFamilies[a] = n;
    }
    MaxFamilies = 1;
    for (int a = 1; a <= stages; ++a) MaxFamilies = std::max(MaxFamilies, NumFamilies[a]);
    FamilyAlpha.assign(stages + 1, std::vector<float>(MaxFamilies + 1, 0));
    for (int a = 1; a <= stages; ++a)
        for (int f = 1; f <= MaxFamilies; ++f)
            FamilyAlpha[a][f] = static_cast<float>(g.StageAlpha[a]);
    return true;
}

// The weights of the c-th weighted family (m tests): typed in a one-row grid, or 1 for a single
// test. Kept by position and then by test number, which the preparation reads.
bool EditWeights(int row, int c, int a, int f) {
    DimGlob& g = DIMGLOB;
    const int m = FamilySize[a][f];
    if (static_cast<int>(Weights.size()) <= c) Weights.resize(c + 1);
    Weights[c].assign(NumTests + 1, 0);
    std::vector<float> typed(m + 1, 0);
    if (m > 1) {
        GridRows = 1;
        GridCols = m;
        g.GridHasNext = false;
        ColHeader = "Test No/";
        for (int i = 1; i <= m; ++i) ColHeader += platform::Str(FamilyTest[a][f][i]) + ",";
        bool numberRows = false;
        GridTable::LabelWeight(c, m, RowLabels, numberRows);
        std::string title = ColHeader;
        gShown = Shown::Weights;
        GridTable::ShowGrid(1, m, RowLabels, title, numberRows, row);
        gShown = Shown::None;
        if (GridTable::GridCancelled()) return false;
        if (!GridTable::CheckRowSum(1, 1.0f)) return false;
        for (int i = 1; i <= m; ++i) typed[i] = GridTable::CellValue(1, i);
    } else if (m == 1) {
        typed[1] = 1;
    }
    for (int i = 1; i <= m && i <= NumTests; ++i) Weights[c][i] = typed[i];
    for (int i = 1; i <= m; ++i) Weights[c][FamilyTest[a][f][i]] = typed[i];
    return true;
}

// The adjustment method of every analysis and family, the weights, and their data tables.
bool ChooseMethods(int row, int stages) {
    DimGlob& g = DIMGLOB;
    const bool sameShape = CritCache.methodStages == stages &&
                           CritCache.methodFamilies == MaxFamilies &&
                           static_cast<int>(MethodCode.size()) == stages + 1;
    if (sameShape) {
        for (auto& codes : MethodCode) codes.resize(MaxFamilies + 1, 1);
    } else {
        MethodCode.assign(stages + 1, std::vector<int>(MaxFamilies + 1, 1));
        CritCache.methodStages = stages;
        CritCache.methodFamilies = MaxFamilies;
    }
    int c = 0;
    ++DataTableNo;
    const int methodTable = DataTableNo;
    Weights.assign(1, {});
    std::string weightLabels;
    for (int a = 1; a <= stages; ++a) {
        g.SimCallNo = a;
        for (int f = 1; f <= NumFamilies[a]; ++f) {
            g.GridHasNext = !(a == stages && f == NumFamilies[a]);
            std::string title = AnalysisName(a, stages);
            if (GateCount == 1) title += ". Family No" + platform::Str(f);
            g.ShiftDistr = MethodCode[a][f];
            if (!ChooseMethod(row, title)) return false;
            // Only an offered code is kept: the interval codes end at 2, the tests' at 6.
            if (CIMethod < 0 || CIMethod > 6) {
                DIMGNRL::RefuseAnalysis("Unknown Adjustment Method.");
                return false;
            }
            MethodCode[a][f] = CIMethod;
            if (CIMethod == 0) {
                ++c;
                if (!EditWeights(row, c, a, f)) return false;
                weightLabels += (a < stages ? "Interim No" + platform::Str(a) : "Final") + ",";
            }
        }
    }

    // The method table: one row per analysis, one column per family, the codes as text.
    RowLabels = AnalysisLabels();
    ColHeader = MaxFamilies == 1 ? " /Method" : "";
    g.GridCells.Redim(stages, MaxFamilies);
    for (int a = 1; a <= stages; ++a)
        for (int f = 1; f <= NumFamilies[a]; ++f)
            g.GridCells(a, f) = std::to_string(MethodCode[a][f]);
    GridTable::StoreGridData(methodTable, 6, stages, MaxFamilies, RowLabels, ColHeader, false, 0);

    if (c > 0) {
        ++DataTableNo;
        g.GridCells.Redim(c, NumTests);
        for (int r = 1; r <= c; ++r)
            for (int t = 1; t <= NumTests; ++t)
                g.GridCells(r, t) = platform::Format(Weights[r][t], "#####0.######");
        GridTable::StoreGridData(DataTableNo, 9, c, NumTests, weightLabels, "", false, 0);
    }
    g.NoOfDataTables = DataTableNo;
    return true;
}

std::string MethodName(int code) {
    return DISTRTABLE::AdjustmentName(code, CompKind).substr(0, 10);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (CompKind <= 2) {
        // Comparison with the best has one method; the others chose theirs before the run.
        if (CompKind == 2) CIMethod = 0;
        return true;
    }
    if (g.TableDerived) {
        if (CompKind <= 10) ResultsTableSetup();
        return true;
    }
    const int stages = Stages();
    ExtraRows = 0;
    NumTests = 0;
    MaxFamilies = 1;
    DefaultTestList(stages);
    FamilySize.assign(stages + 1, std::vector<int>(2, 0));
    FamilyAlpha.assign(stages + 1, std::vector<float>(2, 0));
    row = 2;
    POWERINT::ValidateSimInput();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }

    const int kind = CompKind;
    if (kind >= 3 && kind <= 6) {
        if (DIMGNRL::CheckTableParAxis(kLevelsId)) return false;
        const int k = platform::CInt(DIMGNRL::GetParValueById(kLevelsId));
        if (k < 2) return false;
        GridCols = k;
        if (kind == 6) {
            NumTests = RoundedRow(6);
            if (NumTests < 1) return false;
            ExtraRows = NumTests;
        }
        if (!EditMeansGrid(row, k)) return false;
        if (kind == 6) {
            if (!CombinationsHaveCoefficients(k)) return false;
            GridRows = NumTests + 1;
        } else {
            if (!BuildContrasts(k)) return false;
        }
    } else {
        if (DIMGNRL::CheckTableParAxis(kDimensionId)) return false;
        const int p = platform::CInt(DIMGNRL::GetParValueById(kDimensionId));
        if (p < 2) return false;
        GridCols = p;
        std::string header = kind == 7 ? LabelList("Control", p - 1) : "";
        if (kind == 10) {
            NumTests = RoundedRow(CorrStructure == 2 ? 5 : 7);
            if (NumTests < 1) return false;
            ExtraRows = NumTests;
        }
        int meansOnly = CorrStructure == 2 ? 0 : 1;
        int levelsId = kDimensionId;
        int linComb = ExtraRows;
        int cov = UseCovMatrix;
        DataTableNo = 1;
        gShown = Shown::Means;
        const bool done = TESTHOTELLING1::EditMeansCovGrid(
            row, GridRows, GridCols, DataTableNo, linComb, cov, meansOnly, levelsId, header);
        gShown = Shown::None;
        if (!done) return false;
        if (kind == 11) return true;
        if (kind == 10) {
            if (!CombinationsHaveCoefficients(p)) return false;
            GridRows = NumTests + 1;
        } else if (!BuildContrasts(p)) {
            return false;
        }
    }

    // Families: formed only with exactly one gatekeeping option, for the kinds that offer it.
    const bool gated = kind == 5 || kind == 6 || kind == 9 || kind == 10;
    if (gated && GateCount == 1) {
        if (!EditFamilies(row, stages)) return false;
    } else {
        SingleFamilies(stages);
    }
    if (!ChooseMethods(row, stages)) return false;
    ResultsTableSetup();
    return true;
}

float TableValue() {
    const numerics::MatrixSng& m = DIMGLOB.DataMat1;
    const int k = m.Cols();
    if (k < 1 || m.Rows() < 1) return 0;
    float s = 0, q = 0;
    for (int j = 1; j <= k; ++j) {
        s += m(1, j);
        q += m(1, j) * m(1, j);
    }
    const float v = (q - s * s / static_cast<float>(k)) / static_cast<float>(k);
    return std::sqrt(std::max(v, 0.0f));
}

bool CheckTable(int& row, int& col, numerics::Array2<std::string>& cells) {
    switch (gShown) {
        case Shown::Means:
            // The coefficients of a linear combination entered with the general matrix: a row
            // with one empty cell sums to 0. The covariance grids of that sequence check their
            // cells.
            if (CorrStructure != 2) return true;
            if (DataTableNo <= 1) {
                if (row >= 2) GridTable::FillRowRemainder(row, 0);
                return true;
            }
            return TESTHOTELLING1::CovGridCellCheck(DataTableNo, row, col, cells, UseCovMatrix);
        case Shown::Weights:
            return GridTable::FillRowRemainder(1, 1);
        default:
            return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Results table

std::string ResultRowLabels() {
    const int stages = Stages();
    if (GateCount == 0 && stages == 1) return AnalysisLabels();
    std::string labels;
    for (int a = 1; a <= stages; ++a) {
        const int families = a < static_cast<int>(NumFamilies.size()) ? NumFamilies[a] : 1;
        for (int f = 1; f <= families; ++f) {
            std::string label = a < stages ? "Interim" + platform::Str(a) : "Final      ";
            if (GateCount != 0) label += "/Family" + platform::Str(f);
            if (!labels.empty()) labels += ",";
            labels += label;
        }
    }
    if (stages > 1) labels += ",Over-All";
    return labels;
}

void ResultsTableSetup() {
    DimGlob& g = DIMGLOB;
    const int stages = Stages();
    RejCount.assign(MaxFamilies + 1,
                    std::vector<std::vector<int>>(stages + 1, std::vector<int>(NumTests + 1, 0)));
    SimTrials = 0;
    g.GridHasNext = false;
    GridCols = NumTests + 1;
    ColHeader = "Prob (Reject Test No)/Method";
    for (int t = 1; t <= NumTests; ++t) ColHeader += "," + platform::Str(t);

    gResultLabels = ResultRowLabels();
    int rows = 0;
    for (int a = 1; a <= stages; ++a)
        rows += a < static_cast<int>(NumFamilies.size()) ? std::max(NumFamilies[a], 1) : 1;
    GridRows = rows + (stages > 1 ? 1 : 0);
    gResultCells.Redim(GridRows, GridCols);
    int r = 0;
    for (int a = 1; a <= stages; ++a) {
        const int families = a < static_cast<int>(NumFamilies.size()) ? NumFamilies[a] : 1;
        for (int f = 1; f <= std::max(families, 1); ++f) {
            ++r;
            const bool known = a < static_cast<int>(MethodCode.size()) &&
                               f < static_cast<int>(MethodCode[a].size());
            gResultCells(r, 1) = known ? MethodName(MethodCode[a][f]) : "";
        }
    }
    gResultHeader = ColHeader;
    gResultSlot = std::min(DataTableNo + 1, kMaxDataTableSlot);
    g.GridCells = gResultCells;
    SETOTHER::ShowGridPanel(GridRows, GridCols, gResultLabels, gResultHeader);
}

void SimResultsTable() {
    DimGlob& g = DIMGLOB;
    if (CompKind < 3 || CompKind > 10) return;
    const int stages = Stages();
    if (gResultCells.Rows() < 1) return;
    // A run stopped before its first trial has no rates: the cells stay empty.
    if (SimTrials > 0) {
        const double n = SimTrials;
        const bool single = GateCount == 0 && stages == 1;
        for (int t = 1; t <= NumTests && t + 1 <= gResultCells.Cols(); ++t) {
            double sum = 0;
            int r = 0;
            for (int a = 1; a <= stages; ++a) {
                const int families = a < static_cast<int>(NumFamilies.size()) ? NumFamilies[a] : 1;
                for (int f = 1; f <= std::max(families, 1); ++f) {
                    ++r;
                    const bool counted = f < static_cast<int>(RejCount.size()) &&
                                         a < static_cast<int>(RejCount[f].size()) &&
                                         t < static_cast<int>(RejCount[f][a].size());
                    const double p = counted ? RejCount[f][a][t] / n : 0.0;
                    if (p > 0)
                        gResultCells(r, t + 1) = platform::Format(p, "0.0000");
                    else
                        gResultCells(r, t + 1) = single ? "" : "     --";
                    sum += p;
                }
            }
            if (stages > 1 && r + 1 <= gResultCells.Rows())
                gResultCells(r + 1, t + 1) = platform::Format(sum, "0.0000");
        }
    }
    g.GridCells = gResultCells;
    SETOTHER::ShowGridPanel(GridRows, GridCols, gResultLabels, gResultHeader);
    g.GridCells = gResultCells;
    DataTableNo = gResultSlot;
    GridTable::StoreGridData(gResultSlot, 10, GridRows, GridCols, gResultLabels, gResultHeader,
                             false, 0);
    g.NoOfDataTables = gResultSlot;
}

void SetResultLabels(MonteResultGrid& grid) {
    if (CompKind < 3 || CompKind > 10) return;
    static const char* const kPower[] = {"Disjunctive Power", "Conjunctive Power", "Average Power"};
    SETOTHER::CaptionMultCompResults(grid, kPower[std::clamp(PowerDefinition, 0, 2)]);
}

}  // namespace TESTMULTCOMP
