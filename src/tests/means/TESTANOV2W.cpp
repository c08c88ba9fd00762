#include "tests/means/TESTANOV2W.h"

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOV2W {

namespace {

constexpr int kContrastCheck = 10;
constexpr int kAdditiveCheck = 11;
constexpr int kTestedGroup = 36;
constexpr int kEffectGroup = 17;
constexpr int kLevelsA = 238;
constexpr int kLevelsB = 239;
constexpr int kPerCell = 327;
constexpr int kInteraction = 2;  // the third option of "H0:"
constexpr int kMeanMatrixTable = 6;

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// se of a contrast of the levels of A (b n observations each) or of B (a n each).
double ContrastStdError(int testedEffect, double s, double a, double b, double n) {
    return s / std::sqrt((testedEffect == 0 ? b : a) * n);
}

}  // namespace

// "Interaction AxB" exists only for the F test in the model with interaction: a contrast is about a
// main effect. onPanel: choices are made as clicks make them; otherwise (set-up) the stored choice
// is changed and the panel filled from it afterwards.
void ApplyTwoFactorOptions(bool contrast, bool additive, bool onPanel) {
    DimGlob& g = DIMGLOB;
    const auto selectA = [&] {
        if (DIMGNRL::ShownGroupChoice(0) != kInteraction) return;
        if (onPanel) {
            DIMGNRL::SelectOption(0, 0);
        } else {
            g.OptGroupValue[g.OptGroupId[0]] = 0;
        }
    };
    if (contrast) {
        DIMGNRL::EnableOption(0, kInteraction, false);
        selectA();
        DIMGNRL::DisableOptGroup(1);
    } else {
        DIMGNRL::EnableOption(0, kInteraction, true);
        DIMGNRL::EnableOptGroup(1);
    }
    TESTANOV::ContrastTails(contrast);
    if (additive) {
        selectA();
        DIMGNRL::EnableOption(0, kInteraction, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared with the two-factor designs

void ReadChoices(State& s) {
    s.ContrastFlag = TESTANOV::ReadContrastFlag();
    s.AdditiveFlag = DIMGNRL::ShownCheckState(1);
    s.TestedEffect = DIMGNRL::ShownGroupChoice(0);
    s.EffectSizeOpt = DIMGNRL::ShownGroupChoice(1);
}

double ErrorDf(double a, double b, double n, int additiveFlag) {
    return additiveFlag == 1 ? a * b * n - a - b + 1 : a * b * (n - 1);
}

double InteractionShareOfOneCell(double a, double b) {
    return (a - 1) * (b - 1) / (a * b);
}

double InteractionSpread(const numerics::Matrix& x) {
    return InteractionSpread(x, 1, 1);
}

double InteractionSpread(const numerics::Matrix& x, double first, double other) {
    const int rows = x.Rows(), cols = x.Cols();
    if (rows < 1 || cols < 1) return 0;
    // Row 1 weighs `first`, the others `other`: the column means and the grand mean are
    // weighted, and so are the squares.
    const auto weight = [&](int i) { return i == 1 ? first : other; };
    const double total = first + (rows - 1) * other;
    std::vector<double> rowMean(rows + 1), colMean(cols + 1);
    double grand = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            rowMean[i] += x(i, j) / cols;
            colMean[j] += weight(i) * x(i, j) / total;
            grand += weight(i) * x(i, j) / (total * cols);
        }
    double sum = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const double t = x(i, j) - rowMean[i] - colMean[j] + grand;
            sum += weight(i) * t * t;
        }
    return std::sqrt(sum / (total * cols));
}

double InteractionOfTwoTermsApart(double a, double b) {
    // Two interaction terms d apart, at cells p and q, take at least d^2 / |P(e_p - e_q)|^2 in
    // squares, P the projection on the interaction; |P(e_p - e_q)|^2 is 2 (a - 1) / a for two
    // cells of one row, 2 (b - 1) / b for two of one column and less for two of neither, so the
    // least favourable pair shares a level of the factor with more levels.
    const double m = a > b ? a : b;
    return m / (2 * (m - 1));
}

double Noncentrality(int testedEffect, int effectSizeOpt, double d, double s, double a, double b,
                     double n, double& df1) {
    const double r = (d / s) * (d / s);
    switch (testedEffect) {
        case 0:
            df1 = a - 1;
            return TESTANOV::FactorNoncentrality(effectSizeOpt, r, a, b * n);
        case 1:
            df1 = b - 1;
            return TESTANOV::FactorNoncentrality(effectSizeOpt, r, b, a * n);
        case kInteraction:
            df1 = (a - 1) * (b - 1);
            switch (effectSizeOpt) {
                case 0:
                    return r * a * b * n;
                case 1:
                    return r * n * InteractionOfTwoTermsApart(a, b);
                case 2:
                    return r * n * InteractionShareOfOneCell(a, b);
                default:
                    return 0;
            }
        default:
            df1 = 0;
            return 0;
    }
}

TwoFactorDesign ReadTwoFactorDesign() {
    TwoFactorDesign x;
    const int next = TESTANOV::ReadEffectRows(x, IsEquivalence());
    x.a = RowValue(next);
    x.b = RowValue(next + 1);
    x.n = RowValue(next + 2);
    return x;
}

double PowerTwoFactors(const TwoFactorDesign& x, int testedEffect, int effectSizeOpt,
                       int contrastFlag, double df2) {
    // A contrast of the interaction has no standard error here (a file can hold one; the panel
    // never offers it).
    const bool noContrastError = contrastFlag != 0 && testedEffect == kInteraction;
    if (!x.equivalence) {
        if (contrastFlag == 0) {
            double df1 = 0;
            const double lambda =
                Noncentrality(testedEffect, effectSizeOpt, x.d, x.s, x.a, x.b, x.n, df1);
            return POWEREQ::PowerResidualNoncentralF(x.plan, lambda, df1, df2);
        }
        if (noContrastError) return DIMGNRL::kNoSolution;
        return POWEREQ::PowerResidualT(
            x.plan, x.d, ContrastStdError(testedEffect, x.s, x.a, x.b, x.n), 0, 0, df2);
    }
    // Two one-sided tests exist for a contrast only.
    if (contrastFlag == 0 || noContrastError) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualT(x.plan, 0, ContrastStdError(testedEffect, x.s, x.a, x.b, x.n),
                                   x.d - x.L, x.U - x.d, df2);
}

double PowerTwoFactors(int testedEffect, int effectSizeOpt, int contrastFlag,
                       double (*errorDf)(double a, double b, double n, int additiveFlag),
                       int additiveFlag) {
    const TwoFactorDesign x = ReadTwoFactorDesign();
    return PowerTwoFactors(x, testedEffect, effectSizeOpt, contrastFlag,
                           errorDf(x.a, x.b, x.n, additiveFlag));
}

void ListTwoFactorRows(int effectSizeOpt, int contrastFlag, int lastId) {
    if (!IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, TESTANOV::EffectParId(effectSizeOpt, contrastFlag), 2, kLevelsA,
                           kLevelsB, lastId});
    } else if (contrastFlag == 1) {
        DIMGNRL::ListRows({0, 1, 6, 7, 247, 2, kLevelsA, kLevelsB, lastId});
    }
    // Two one-sided F tests are never offered: the list stays as it was.
}

bool EditCellMeans(int row, int /*effectSizeOpt*/, int testedEffect, int& gridRows, int& gridCols,
                   int contrastFlag) {
    DimGlob& g = DIMGLOB;
    if (!TESTANOV::IsTableRow(row)) return false;
    const bool axisB = DIMGNRL::CheckTableParAxis(kLevelsB);
    const bool axisA = DIMGNRL::CheckTableParAxis(kLevelsA);
    if (axisA || axisB) return false;
    const int a = platform::CInt(DIMGNRL::GetParValueById(kLevelsA));
    const int b = platform::CInt(DIMGNRL::GetParValueById(kLevelsB));
    gridRows = a;
    gridCols = b;
    if (a < 2 || b < 2) return false;

    switch (testedEffect) {
        case 0:
            gridCols = a;
            return TESTANOV::OpenMeansGrid(row, a, "Factor A", contrastFlag, gridRows);
        case 1:
            return TESTANOV::OpenMeansGrid(row, b, "Factor B", contrastFlag, gridRows);
        case kInteraction: {
            std::string rowText, title;
            bool numberRows = false;
            g.GridHasNext = false;
            GridTable::LabelMeanMatrix(a, b, rowText, title, numberRows);
            GridTable::ShowGrid(a, b, rowText, title, numberRows, row);
            GridTable::StoreGridData(1, kMeanMatrixTable, a, b, rowText, title, numberRows,
                                     contrastFlag);
            g.NoOfDataTables = 1;
            return !GridTable::GridCancelled() && !g.AbortFlag;
        }
        default:
            return false;
    }
}

double CellMeansEffectSD(int /*effectSizeOpt*/, int testedEffect, int gridRows, int gridCols,
                         int contrastFlag) {
    if (contrastFlag != 0) return TESTANOV::GridMeansSD(contrastFlag);
    if (!GridTable::CheckNoEmptyCell()) return 0;
    switch (testedEffect) {
        case 0:
        case 1:
            return GridTable::SpreadOfMeans();  // one row of level means
        case kInteraction: {
            if (gridRows < 1 || gridCols < 1) return 0;
            numerics::Matrix x(gridRows, gridCols);
            GridTable::GridToDoubleMatrix(x);
            return InteractionSpread(x);
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Role procedures

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowChecks({kContrastCheck, kAdditiveCheck});
    DIMGNRL::ShowOptionGroups({kTestedGroup, kEffectGroup});
    ApplyTwoFactorOptions(DIMGNRL::ShownCheckState(0) == 1, DIMGNRL::ShownCheckState(1) == 1,
                          false);
}

void UpdateOptions() {
    const bool contrast = TESTANOV::ContrastAsShown();
    ApplyTwoFactorOptions(contrast, DIMGNRL::ShownCheckState(1) == 1, true);
}

void SetParList() {
    State& st = state();
    ReadChoices(st);
    ListTwoFactorRows(st.EffectSizeOpt, st.ContrastFlag, kPerCell);
}

bool CheckInput() {
    return TESTANOV::CheckContrastLimits(state().ContrastFlag);
}

void SetBounds(double& lo, double& hi) {
    TESTANOV::ContrastSearchBounds(lo, hi, state().ContrastFlag);
}

double Evaluate() {
    const State& st = state();
    return PowerTwoFactors(st.TestedEffect, st.EffectSizeOpt, st.ContrastFlag, &ErrorDf,
                           st.AdditiveFlag);
}

bool ParFromTable(int& row) {
    State& st = state();
    return EditCellMeans(row, st.EffectSizeOpt, st.TestedEffect, st.GridRows, st.GridCols,
                         st.ContrastFlag);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return TESTANOV::GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    const State& st = state();
    return CellMeansEffectSD(st.EffectSizeOpt, st.TestedEffect, st.GridRows, st.GridCols,
                             st.ContrastFlag);
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOV2W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOV2W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOV2W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOV2W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOV2W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOV2W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOV2W.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOV2W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTANOV2W.UpdateOptions", &UpdateOptions);
}

}  // namespace TESTANOV2W
