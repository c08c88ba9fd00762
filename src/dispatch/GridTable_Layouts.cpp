// The standard tables of the data-entry grid (means with contrasts, mean matrices, standard
// deviations, correlation and covariance matrices, weights), the readers that turn the entered
// cells into numbers and derived values, and the storing of a closed grid into the analysis.
//
// No reader reads outside GridCells or a data matrix: a cell or element beyond them counts as
// empty (the no-value marker 99999 in a matrix, "" in a text matrix).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"

namespace GridTable {

namespace {

constexpr auto kEmpty = static_cast<float>(DIMGNRL::kNoSolution);  // an empty cell in a matrix

// The grid's cells are dimensioned at least 1 x 1 and at most one beyond the largest grid, which
// ShowGrid then refuses with its message.
int CellBound(int n) {
    return std::clamp(n, 1, kMaxCells + 1);
}

float At(const numerics::MatrixSng& m, int i, int j) {
    return i >= 0 && j >= 0 && i <= m.Rows() && j <= m.Cols() ? m(i, j) : kEmpty;
}

// The element as typed (the no-value mark stays whole).
double TypedAt(const numerics::MatrixSng& m, int i, int j) {
    return DIMGNRL::TypedDecimal(At(m, i, j));
}

std::string TextOf(float v) {
    if (v == kEmpty) return std::string();
    std::string text = platform::CStrSingle(v);
    // A row derived again reads the cell as the single it was: seven digits do not always give
    // it back, nine do.
    if (DIMGNRL::DerivingQuietly() && static_cast<float>(DIMGNRL::ValLocale(text)) != v) {
        char nine[32];
        std::snprintf(nine, sizeof nine, "%.9f", static_cast<double>(v));
        if (static_cast<float>(DIMGNRL::ValLocale(nine)) == v) text = nine;
    }
    return text;
}

numerics::MatrixSng* MatrixOfKind(int kind) {
    DimGlob& g = DIMGLOB;
    numerics::MatrixSng* mats[] = {&g.DataMat1, &g.DataMat2, &g.DataMat3, &g.DataMat4, &g.DataMat5,
                                   &g.DataMat6, &g.DataMat7, &g.DataMat8, &g.DataMat9};
    return kind >= 1 && kind <= 9 ? mats[kind - 1] : nullptr;
}

int Size(int n) {
    return std::clamp(n, 0, kMaxCells);
}

// The weighted standard deviation (divisor the total weight) of the cells of rows 1..R: cell
// (1, 1) with weight w1, the cells of columns from `firstCol` on with weight w. Two passes in
// double, so that means far from 0 (100, 100.1, 100.2) keep the digits of their spread; each cell
// as typed.
double WeightedCellSpread(int firstCol, double w1, double w, double total) {
    const auto& cells = DIMGLOB.GridCells;
    double sum = firstCol > 1 ? w1 * TypedCellValue(1, 1) : 0;
    for (int r = 1; r <= cells.Rows(); ++r)
        for (int c = firstCol; c <= cells.Cols(); ++c) sum += w * TypedCellValue(r, c);
    const double mean = sum / total;
    double squares = firstCol > 1 ? w1 * std::pow(TypedCellValue(1, 1) - mean, 2) : 0;
    for (int r = 1; r <= cells.Rows(); ++r)
        for (int c = firstCol; c <= cells.Cols(); ++c)
            squares += w * std::pow(TypedCellValue(r, c) - mean, 2);
    return std::sqrt(std::max(0.0, squares / total));
}

}  // namespace

// ---- Cells from the data matrices

void DimGrid(const numerics::MatrixSng& matrix, int rows, int cols) {
    auto& cells = DIMGLOB.GridCells;
    cells.Redim(CellBound(rows), CellBound(cols));
    if (matrix.Cols() < 1) return;
    const int lastR = std::min({rows, matrix.Rows(), cells.Rows()});
    const int lastC = std::min({cols, matrix.Cols(), cells.Cols()});
    for (int r = 1; r <= lastR; ++r)
        for (int c = 1; c <= lastC; ++c) cells(r, c) = TextOf(matrix(r, c));
}

void DimGridRow(const numerics::MatrixSng& matrix, int row, int cols) {
    auto& cells = DIMGLOB.GridCells;
    cells.Redim(1, CellBound(cols));
    if (matrix.Cols() < 1) return;
    const int r0 = std::min(row, matrix.Rows());
    const int lastC = std::min({cols, matrix.Cols(), cells.Cols()});
    for (int c = 1; c <= lastC; ++c) cells(1, c) = TextOf(At(matrix, r0, c));
}

void FillMissing(numerics::MatrixSng& matrix) {
    for (int r = 1; r <= matrix.Rows(); ++r)
        for (int c = 1; c <= matrix.Cols(); ++c) matrix(r, c) = kEmpty;
}

// ---- Layouts

void LabelMeans(int& rows, int cols, std::string& rowText, int contrasts, bool& numberRows) {
    const int n = std::abs(contrasts);
    const std::string L = contrasts > 0 ? "Contrast" : "Linear Comb.";
    numberRows = false;
    if (n == 0) {
        rows = 1;
        if (rowText.empty()) rowText = " Mean";
    } else if (cols > 1) {
        rows = n + 1;
        rowText = " Mean, " + L + " 1";
    } else {
        rows = n;
        rowText = " " + L + " 1";
    }
    for (int k = 2; k <= n; ++k) rowText += ", " + L + platform::Str(k);
    DimGrid(DIMGLOB.DataMat1, rows, cols);
}

void LabelMeanMatrix(int rows, int cols, std::string& rowText, std::string& title,
                     bool& numberRows) {
    rowText.clear();
    title = "Mean Matrix, AxB";
    numberRows = true;
    DimGrid(DIMGLOB.DataMat6, rows, cols);
}

void LabelStdDev(int& rows, int cols, std::string& rowText, bool& numberRows) {
    rows = 1;
    rowText = "Standard Deviation";
    numberRows = false;
    DimGrid(DIMGLOB.DataMat2, rows, cols);
}

void LabelCorrelation(int& rows, int cols, std::string& rowText, bool& numberRows) {
    rows = cols;
    rowText.clear();
    numberRows = true;
    DimGrid(DIMGLOB.DataMat3, rows, cols);
    for (int i = 1; i <= std::min(cols, DIMGLOB.GridCells.Cols()); ++i)
        DIMGLOB.GridCells(i, i) = "1";
}

void LabelCovariance(int& rows, int cols, std::string& rowText, bool& numberRows) {
    rows = cols;
    rowText.clear();
    numberRows = true;
    DimGrid(DIMGLOB.DataMat8, rows, cols);
}

void LabelWeight(int row, int cols, std::string& rowText, bool& numberRows) {
    rowText = "Weight";
    numberRows = false;
    DimGridRow(DIMGLOB.DataMat9, row, cols);
}

// ---- Readers

double ContrastFromMeans() {
    double swm = 0, sww = 0;
    for (int c = 1; c <= DIMGLOB.GridCells.Cols(); ++c) {
        const double m = TypedCellValue(1, c), w = TypedCellValue(2, c);
        swm += w * m;
        sww += w * w;
    }
    if (sww == 0) return kEmpty;  // all coefficients 0: no contrast
    return swm / std::sqrt(sww);
}

double SpreadOfMeans() {
    const int n = DIMGLOB.GridCells.Rows() * DIMGLOB.GridCells.Cols();
    if (n <= 0) return 0;
    return WeightedCellSpread(1, 0, 1, n);
}

double WeightedSpreadOfMeans(float w1, float w2) {
    if (w1 == w2) return SpreadOfMeans();
    const auto& cells = DIMGLOB.GridCells;
    const double W = static_cast<double>(cells.Cols() - 1) * w2 + w1;
    if (W == 0) return kEmpty;  // no total weight: no spread
    // One row of means: W is the weights' total, a weighted standard deviation.
    if (cells.Rows() == 1) return WeightedCellSpread(2, w1, w2, W);
    // More rows: their cells summed with the one weight a column has, as the formula reads.
    const double x11 = TypedCellValue(1, 1);
    double S = w1 * x11, Q = w1 * x11 * x11;
    for (int r = 1; r <= cells.Rows(); ++r)
        for (int c = 2; c <= cells.Cols(); ++c) {
            const double x = TypedCellValue(r, c);
            S += w2 * x;
            Q += w2 * x * x;
        }
    return std::sqrt(std::max(0.0, (Q - S * S / W) / W));
}

void CovarianceFromGrid(numerics::Matrix& matrix, bool direct) {
    const DimGlob& g = DIMGLOB;
    const int k = matrix.Cols();
    if (k < 1) return;
    for (int i = 1; i <= std::min(k, matrix.Rows()); ++i)
        for (int j = 1; j <= k; ++j)
            matrix(i, j) = direct ? TypedAt(g.DataMat8, i, j)
                                  : TypedAt(g.DataMat3, i, j) * TypedAt(g.DataMat2, 1, i) *
                                        TypedAt(g.DataMat2, 1, j);
}

void GridToMatrix(numerics::MatrixSng& matrix) {
    for (int r = 1; r <= matrix.Rows(); ++r)
        for (int c = 1; c <= matrix.Cols(); ++c)
            matrix(r, c) = IsEmptyCell(r, c) ? kEmpty : CellValue(r, c);
}

void GridToDoubleMatrix(numerics::Matrix& matrix) {
    for (int r = 1; r <= matrix.Rows(); ++r)
        for (int c = 1; c <= matrix.Cols(); ++c)
            matrix(r, c) =
                IsEmptyCell(r, c) ? DIMGNRL::kNoSolution : DIMGNRL::ValLocale(CellText(r, c));
}

void GridToTextMatrix(numerics::Array2<std::string>& matrix) {
    for (int r = 1; r <= matrix.Rows(); ++r)
        for (int c = 1; c <= matrix.Cols(); ++c) matrix(r, c) = CellText(r, c);
}

bool FillRowRemainder(int row, float target) {
    auto& cells = DIMGLOB.GridCells;
    if (row < 1 || row > cells.Rows()) return true;
    int empties = 0, emptyCol = 0;
    float sum = 0;
    for (int c = 1; c <= cells.Cols(); ++c) {
        if (IsEmptyCell(row, c)) {
            ++empties;
            emptyCol = c;
        } else {
            sum += CellValue(row, c);
        }
    }
    if (empties == 1) {
        const float rest = target - sum;
        cells(row, emptyCol) = platform::Format(rest, DIMGNRL::ValueFormat(rest));
    }
    return true;
}

// ---- Storing

void StoreGridData(int slot, int kind, int rows, int cols, const std::string& rowText,
                   const std::string& title, bool numberRows, int extra) {
    DimGlob& g = DIMGLOB;
    rows = Size(rows);
    // A text table (a multiple comparison's results) holds a method column beside ten tests.
    cols = kind == 10 ? std::clamp(cols, 0, kMaxCells + 1) : Size(cols);
    if (kind == 1) {
        g.DataMat1.Redim(Size(std::abs(extra) + 1), cols);
        GridToMatrix(g.DataMat1);
    } else if (kind == 2) {
        g.DataMat2.Redim(1, cols);
        GridToMatrix(g.DataMat2);
    } else if (numerics::MatrixSng* m = MatrixOfKind(kind)) {
        m->Redim(rows, cols);
        GridToMatrix(*m);
    } else if (kind == 10) {
        g.DataText.Redim(rows, cols);
        GridToTextMatrix(g.DataText);
    }
    if (slot >= 0 && slot <= kMaxDataTableSlot) {
        g.GridInt1[slot] = rows;
        g.GridInt2[slot] = cols;
        g.GridStr1[slot] = rowText;
        g.GridStr2[slot] = title;
        g.GridBool[slot] = numberRows;
        g.GridInt3[slot] = kind;
    }
    g.DataTestNo = g.TestNo;
}

}  // namespace GridTable
