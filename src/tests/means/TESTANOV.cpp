#include "tests/means/TESTANOV.h"

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"

namespace TESTANOV {

namespace {

constexpr int kContrastCheck = 10;
constexpr int kEffectGroup = 17;
constexpr int kSizeFormGroup = 18;
constexpr int kMeansTable = 1;  // data-table slot and layout code of a table of level means

// clang-format off
constexpr int kEffectIds[3]  = {34, 147, 148};  // by effect-size option
constexpr int kContrastId    = 247;
constexpr int kLeftLimitId   = 6;
constexpr int kRightLimitId  = 7;
constexpr int kSdId          = 2;
constexpr int kLevelsId      = 238;
constexpr int kCorrelationId = 357;
constexpr int kSize1Id       = 4;
constexpr int kSizeKIds[3]   = {149, 150, 151};  // by SampleSize2Form
constexpr int kSizePerGroup  = 326;
// clang-format on

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// 1 for ANCOVA: its correlation row shifts the rows after it, and its covariate's slope takes one
// error degree of freedom.
int Shift() {
    return DIMGLOB.AncovaFlag ? 1 : 0;
}

// The error standard deviation of row sdRow, for ANCOVA shrunk by the covariate's correlation
// with the outcome in row rhoRow.
double ErrorSd(int sdRow, int rhoRow) {
    const double s = RowValue(sdRow);
    if (!DIMGLOB.AncovaFlag) return s;
    const double rho = RowValue(rhoRow);
    return s * std::sqrt(1 - rho * rho);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared by the family: panel, checks and search intervals

int EffectParId(int effectSizeOpt, int contrastFlag) {
    if (contrastFlag != 0) return kContrastId;
    return effectSizeOpt >= 0 && effectSizeOpt <= 2 ? kEffectIds[effectSizeOpt] : kEffectIds[0];
}

int ReadContrastFlag() {
    const int flag = DIMGNRL::ShownCheckState(0);
    if (flag == 1) DIMGLOB.NoOfSamples = 1;
    return flag;
}

bool IsTableRow(int row) {
    return row >= 0 && row <= kMaxParPos && DIMGNRL::IsTableParId(DIMGLOB.ParId[row]);
}

void SetupDesignOptions() {
    DIMGNRL::PresetThreeSamples();
    DIMGNRL::ShowChecks({kContrastCheck});
    ContrastTails(DIMGNRL::ShownCheckState(0) == 1);
    DIMGLOB.NoOfSamples = 3;
}

void ContrastTails(bool contrast) {
    if (contrast) {
        DIMGNRL::EnableTailOption(0, true);
        DIMGNRL::EnableTailOption(2, true);
    } else {
        DIMGNRL::DisableOneSided();
        DIMGNRL::DisableTwoOneSided();
    }
    DIMGNRL::EnableLeftTail(contrast);
}

bool ContrastAsShown() {
    DIMGNRL::StoreShownChecks();
    return DIMGNRL::ShownCheckState(0) == 1;
}

void OneWayOptions(bool contrast, bool onPanel) {
    for (int k : {0, 1}) {
        if (contrast) {
            DIMGNRL::DisableOptGroup(k);
        } else {
            DIMGNRL::EnableOptGroup(k);
        }
    }
    ContrastTails(contrast);
    if (!DIMGNRL::InMonteCarloWindow()) return;
    DIMGNRL::EnableOption(0, 1, false);
    DIMGNRL::EnableOption(0, 2, false);
    if (onPanel) {
        DIMGNRL::SelectOption(0, 0);
    } else if (DIMGLOB.NoOfOptGroups > 0) {
        DIMGLOB.OptGroupValue[DIMGLOB.OptGroupId[0]] = 0;
    }
}

bool CheckContrastLimits(int contrastFlag) {
    if (IsEquivalence() && contrastFlag == 1) return CHECKSEARCH::CheckParLimitsPrev(3);
    return true;
}

void ContrastSearchBounds(double& lo, double& hi, int contrastFlag) {
    if (contrastFlag == 0) return;
    const int open = DIMGLOB.CalcParPos;
    if (!IsEquivalence()) {
        if (open == 2) CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
        return;
    }
    if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Shared by the family: the means grid

bool OpenMeansGrid(int row, int levels, const std::string& caption, int contrastFlag, int& rows) {
    DimGlob& g = DIMGLOB;
    std::string rowText, title = caption;
    bool numberRows = false;
    g.GridHasNext = false;
    GridTable::LabelMeans(rows, levels, rowText, contrastFlag, numberRows);
    GridTable::ShowGrid(rows, levels, rowText, title, numberRows, row);
    GridTable::StoreGridData(kMeansTable, kMeansTable, rows, levels, rowText, title, numberRows,
                             contrastFlag);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

bool EditGroupMeans(int row, int contrastFlag, const std::string& caption) {
    State& st = state();
    // Row 0 (or none): the engine asks for the grid without a row.
    const bool anyRow = row <= 0;
    if (!anyRow && !IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kLevelsId)) return false;
    const int k = platform::CInt(DIMGNRL::GetParValueById(kLevelsId));
    st.GridCols = k;
    if (k < 2) return false;
    st.GridRows = 1;
    if (contrastFlag == 0 && !ReadGroupWeights(anyRow)) return false;
    return OpenMeansGrid(row, k, caption, contrastFlag, st.GridRows);
}

bool ReadGroupWeights(bool anyRow) {
    State& st = state();
    // Equal by construction: a difference of 0 or a ratio of 1.
    const int form = DIMGLOB.SampleSize2Form;
    const bool equal = (form == 1 && DIMGNRL::GetParValueById(kSizeKIds[1]) == 0) ||
                       (form == 2 && DIMGNRL::GetParValueById(kSizeKIds[2]) == 1);
    if (equal) {
        st.FirstGroupSize = st.OtherGroupSize = 1;
        return true;
    }
    bool axis = false;
    for (int id : {kSizeKIds[0], kSize1Id, kSizeKIds[1], kSizeKIds[2]})
        axis = DIMGNRL::CheckTableParAxis(id) || axis;
    if (axis) return false;
    float first = 0, second = 0;
    if (anyRow) {
        int direct = 0;
        DIMGNRL::GetParPairById(kSizePerGroup, first, second, direct);
        if (second == 0) second = first;
    } else {
        int sizeForm = form;
        DIMGNRL::GetParPairById(kSize1Id, first, second, sizeForm);
    }
    st.FirstGroupSize = first;
    st.OtherGroupSize = second;
    return first >= 2 && second >= 2;
}

bool GridCellCheck(int contrastFlag) {
    if (contrastFlag == 1) GridTable::FillRowRemainder(2, 0);
    return true;
}

double GridMeansSD(int contrastFlag, float first, float other) {
    if (!GridTable::CheckNoEmptyCell()) return 0;
    if (contrastFlag != 0) {
        // Coefficients all 0 would standardise by a zero norm: refused like a wrong sum.
        if (!GridTable::CheckContrastSum() || !GridTable::CheckContrastNotZero()) return 0;
        return GridTable::ContrastFromMeans();
    }
    return GridTable::WeightedSpreadOfMeans(first, other);
}

double GridMeansSD(int contrastFlag) {
    return GridMeansSD(contrastFlag, 1, 1);
}

// ---------------------------------------------------------------------------------------------
// Shared by the family: power

double SmallestPairWeight(double k, double g1, double g) {
    // Two groups of n_i and n_j apart by d, the others at their weighted mean, give
    // n_i n_j / (n_i + n_j) d^2 in squares: least for the two smallest groups, two of the others
    // when group 1 is the larger and there are two others.
    if (g1 > g && k >= 3) return g / 2;
    return g1 * g / (g1 + g);
}

namespace {

// The noncentrality of the F test of k groups, group 1 of g1 and the others of g, for the effect
// (d / sigma)^2 = r in the form of effectSizeOpt.
double OneWayNoncentrality(double k, double g1, double g, double r, int effectSizeOpt) {
    const double N = (k - 1) * g + g1;
    switch (effectSizeOpt) {
        case 0:
            return r * N;
        case 1:  // two groups apart by d, the others at their weighted mean
            return r * SmallestPairWeight(k, g1, g);
        case 2:  // one group apart by d from all others, a group of the smaller size
            return g1 <= g ? r * (k - 1) * g1 * g / N : r * ((k - 2) * g + g1) * g / N;
        default:
            return 0;
    }
}

// The noncentrality at which the F test of the plan's level with df1 and df2 degrees of freedom
// reaches the plan's power, by the normal approximation of its statistic: with C = df1 F the
// critical value, X' noncentral chi-square (df1, lambda) and V chi-square (df2), the test rejects
// where X' - C V / df2 > 0, taken as normal with mean df1 + lambda - C and variance
// 2 (df1 + 2 lambda) + 2 C^2 / df2. 0 where it gives none.
double ApproximateNoncentrality(const POWEREQ::Plan& plan, double df1, double df2) {
    if (!(df1 >= 0.5) || !(df2 >= 0.5) || !(plan.power > 0 && plan.power < 1)) return 0;
    const double alpha = static_cast<float>(plan.alpha);
    const double c = df1 * PROBDIST::FQuantile(1 - alpha, df1, df2);
    const double z = PROBDIST::NormalQuantileFast(plan.power);
    // u = df1 + lambda - C solves u = z sqrt(4 u + 4 C - 2 df1 + 2 C^2 / df2), on the side of z.
    const double spread = 4 * z * z + 4 * c - 2 * df1 + 2 * c * c / df2;
    if (!(spread >= 0) || !std::isfinite(c)) return 0;
    const double lambda = 2 * z * z + z * std::sqrt(spread) + c - df1;
    return lambda > 0 && std::isfinite(lambda) ? lambda : 0;
}

// Where a size row of the F test (the open one: group 1's size or the second size row in its
// form) gives the power asked for by that approximation: secant steps on the noncentrality of the
// design against the one needed, which is taken again at the error degrees of freedom they reach.
// Suggested as the search's start where it lies inside (lo, hi); the row keeps its value.
void SuggestSizeStart(int open, double lo, double hi) {
    DimGlob& g = DIMGLOB;
    const int form = g.SampleSize2Form, option = state().EffectSizeOpt;
    double& row = g.ParValue[open];
    const double held = row;
    double df1 = 0, df2 = 0;
    const auto noncentrality = [&](double v) {
        row = v;
        const OneWayDesign x = ReadOneWayDesign(form);
        df1 = x.k - 1;
        df2 = (x.k - 1) * x.g + x.g1 - x.k - x.covariates;
        return OneWayNoncentrality(x.k, x.g1, x.g, (x.d / x.sigma) * (x.d / x.sigma), option);
    };
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    double v = held > lo && held < hi ? held : std::fmin(std::fmax(lo, 1.0) * 10, (lo + hi) / 2);
    bool found = false;
    for (int round = 0; round < 2; ++round) {
        double f0 = noncentrality(v);
        const double target = ApproximateNoncentrality(plan, df1, df2);
        if (!(target > 0) || !(f0 > 0)) break;
        // The noncentrality grows about in proportion to the sizes: the first step takes that.
        double v0 = v, v1 = v * target / f0;
        f0 -= target;
        found = false;
        for (int k = 0; k < 30 && v1 > lo && v1 < hi; ++k) {
            const double f1 = noncentrality(v1) - target;
            const double next = v1 - f1 * (v1 - v0) / (f1 - f0);
            v0 = v1, f0 = f1, v1 = next;
            if (std::fabs(v1 - v0) <= 1e-6 * std::fabs(v1)) {
                found = v1 > lo && v1 < hi;
                break;
            }
        }
        if (!found) break;
        v = v1;
    }
    row = held;
    if (found) CHECKSEARCH::SuggestSearchStart(v);
}

}  // namespace

double PowerF(const POWEREQ::Plan& plan, double k, double g1, double g, double d, double sigma,
              int contrastFlag, int effectSizeOpt, int covariates) {
    const double N = (k - 1) * g + g1;
    if (contrastFlag != 0) {
        // k groups of g1; the standardised contrast needs no coefficients in its standard error.
        return POWEREQ::PowerResidualT(plan, d, sigma / std::sqrt(g1), 0, 0,
                                       k * g1 - k - covariates);
    }
    const double lambda = OneWayNoncentrality(k, g1, g, (d / sigma) * (d / sigma), effectSizeOpt);
    return POWEREQ::PowerResidualNoncentralF(plan, lambda, k - 1, N - k - covariates);
}

double FactorNoncentrality(int effectSizeOpt, double r, double levels, double perLevel) {
    switch (effectSizeOpt) {
        case 0:
            return r * levels * perLevel;
        case 1:
            return r * perLevel / 2;
        case 2:
            return r * perLevel * (levels - 1) / levels;
        default:
            return 0;
    }
}

double PowerContrast(const POWEREQ::Plan& plan, double k, double g, double L, double m, double U,
                     double sigma, int covariates) {
    return POWEREQ::PowerResidualT(plan, 0, sigma / std::sqrt(g), m - L, U - m,
                                   k * g - k - covariates);
}

int ReadEffectRows(EffectRows& e, bool equivalence) {
    e.equivalence = equivalence;
    e.plan = POWEREQ::CurrentPlan();
    const int first = equivalence ? 4 : 2;
    if (equivalence) {
        e.L = RowValue(2);
        e.U = RowValue(3);
    }
    e.d = RowValue(first);
    e.s = RowValue(first + 1);
    return first + 2;
}

double PowerOfFactor(const EffectRows& e, double levels, double perLevel, double df2,
                     int effectSizeOpt, int contrastFlag) {
    const double se = e.s / std::sqrt(perLevel);
    if (e.equivalence) {
        // Two one-sided tests exist for a contrast only.
        if (contrastFlag == 0) return DIMGNRL::kNoSolution;
        return POWEREQ::PowerResidualT(e.plan, 0, se, e.d - e.L, e.U - e.d, df2);
    }
    if (contrastFlag != 0) return POWEREQ::PowerResidualT(e.plan, e.d, se, 0, 0, df2);
    const double lambda =
        FactorNoncentrality(effectSizeOpt, (e.d / e.s) * (e.d / e.s), levels, perLevel);
    return POWEREQ::PowerResidualNoncentralF(e.plan, lambda, levels - 1, df2);
}

OneWayDesign ReadOneWayDesign(int sampleSize2Form) {
    OneWayDesign x;
    x.covariates = Shift();
    const int a = x.covariates;
    x.plan = POWEREQ::CurrentPlan();
    x.equivalence = IsEquivalence();
    if (!x.equivalence) {
        x.d = RowValue(2);
        x.sigma = ErrorSd(3, 5);
        x.k = RowValue(4);
        x.g1 = RowValue(5 + a);
        x.g = DIMGNRL::RowInForm(6 + a, x.g1, sampleSize2Form);
    } else {
        x.L = RowValue(2);
        x.U = RowValue(3);
        x.d = RowValue(4);
        x.sigma = ErrorSd(5, 6);
        x.k = RowValue(6 + a);
        x.g1 = x.g = RowValue(7 + a);
    }
    return x;
}

double PowerOneWay(const OneWayDesign& x, int contrastFlag, int effectSizeOpt) {
    if (!x.equivalence)
        return PowerF(x.plan, x.k, x.g1, x.g, x.d, x.sigma, contrastFlag, effectSizeOpt,
                      x.covariates);
    // Two one-sided tests exist for a contrast only.
    if (contrastFlag == 0) return DIMGNRL::kNoSolution;
    return PowerContrast(x.plan, x.k, x.g, x.L, x.d, x.U, x.sigma, x.covariates);
}

// ---------------------------------------------------------------------------------------------
// Role procedures of tests 2 and 130

void Setup() {
    DIMGLOB.AncovaFlag = SELLIST::IsAncova();
    SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kEffectGroup, kSizeFormGroup});
    OneWayOptions(DIMGNRL::ShownCheckState(0) == 1, false);
}

void UpdateOptions() {
    OneWayOptions(ContrastAsShown(), true);
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    State& st = state();
    st.ContrastFlag = ReadContrastFlag();
    g.SampleSize2Form = st.ContrastFlag == 0 ? DIMGNRL::ShownGroupChoice(1) : 0;
    st.EffectSizeOpt = DIMGNRL::ShownGroupChoice(0);
    const int contrast = st.ContrastFlag;

    std::vector<int> rows;
    if (!IsEquivalence()) {
        rows = {0, 1, EffectParId(st.EffectSizeOpt, contrast), kSdId, kLevelsId};
        if (g.AncovaFlag) rows.push_back(kCorrelationId);
        if (contrast == 0) {
            rows.push_back(kSize1Id);
            rows.push_back(kSizeKIds[g.SampleSize2Form]);
        } else {
            rows.push_back(kSizePerGroup);
        }
    } else if (contrast == 1) {
        rows = {0, 1, kLeftLimitId, kRightLimitId, kContrastId, kSdId};
        if (g.AncovaFlag) rows.push_back(kCorrelationId);
        rows.push_back(kLevelsId);
        rows.push_back(kSizePerGroup);
    } else {
        return;  // the panel never offers two one-sided F tests: the list stays as it was
    }
    DIMGNRL::ListRows(rows);
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    const int contrast = state().ContrastFlag;
    if (IsEquivalence()) return CheckContrastLimits(contrast);
    if (contrast != 0) return true;
    const int a = Shift();
    // Groups 2 to k, of the size the second size row gives, within the range of group 1.
    return CHECKSEARCH::CheckParRange(5 + a, 6 + a, g.ParMin[kSize1Id], g.ParMax[kSize1Id],
                                      g.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    // The covariate's correlation enters squared.
    if (DIMGLOB.ParId[DIMGLOB.CalcParPos] == kCorrelationId) {
        CHECKSEARCH::KeepSignOfValue(lo, hi);
        return;
    }
    const int contrast = state().ContrastFlag;
    if (contrast != 0) {
        ContrastSearchBounds(lo, hi, contrast);
        return;
    }
    if (IsEquivalence()) return;
    const int a = Shift();
    const int open = DIMGLOB.CalcParPos;
    if (open == 5 + a) CHECKSEARCH::SearchLowForMinSize(6 + a, lo, hi);
    if (open == 6 + a) CHECKSEARCH::SearchLowForSizeLink(5 + a, lo, hi);
    // Started in a Calculation window only: a Table or Graph shows a single's seven digits, finer
    // than the five by which a started search's end is checked against the whole search's.
    if ((open == 5 + a || open == 6 + a) &&
        SELLIST::ActiveWindowKind() == SELLIST::kCalculationWindow)
        SuggestSizeStart(open, lo, hi);
}

double Evaluate() {
    const State& st = state();
    return PowerOneWay(ReadOneWayDesign(DIMGLOB.SampleSize2Form), st.ContrastFlag,
                       st.EffectSizeOpt);
}

bool ParFromTable(int& row) {
    return EditGroupMeans(row, state().ContrastFlag);
}

bool CheckTable(int& /*row*/, int& /*column*/, numerics::Array2<std::string>& /*cells*/) {
    return GridCellCheck(state().ContrastFlag);
}

double TableValue() {
    const State& st = state();
    return GridMeansSD(st.ContrastFlag, st.FirstGroupSize, st.OtherGroupSize);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTANOV.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOV.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOV.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOV.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOV.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOV.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOV.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOV.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTANOV.UpdateOptions", &UpdateOptions);
}

}  // namespace TESTANOV
