#include "tests/means/TESTMANOVAREPMEAS1B1W.h"

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"

namespace TESTMANOVAREPMEAS1B1W {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kTestedGroup   = 43;
constexpr int kEffectGroup   = 17;
constexpr int kSizeFormGroup = 2;
constexpr int kContrastBox   = 10;
constexpr int kLinCombBox    = 14;
constexpr int kCovMatrixBox  = 22;
constexpr int kSize1         = 4;
constexpr int kLeftLimit     = 6;
constexpr int kRightLimit    = 7;
constexpr int kContrastSd    = 137;
constexpr int kSizeK[3]      = {149, 150, 151};
constexpr int kALevels       = 238;
constexpr int kBLevels       = 239;
constexpr int kContrastMean  = 247;
constexpr int kBetweenError  = 253;
constexpr int kDistance      = 254;
constexpr int kSizePerGroup  = 326;
constexpr int kMeanMatrix    = 6;  // data-table slot and layout of the a x b cell means
// clang-format on

enum Effect { kBetween = 0, kWithin = 1, kInteraction = 2 };

const char* const kSingular = "Can't Calculate. Matrix Is Singular.";

using DIMGNRL::RowOfId;
float ValueOf(int id) {
    return static_cast<float>(DIMGNRL::ValueOfId(id));
}
using TESTANOVAREPMEAS1B1W::DesignSizes;
using TESTANOVAREPMEAS1B1W::SizeKRow;
using TESTANOVAREPMEAS1B1W::Sizes;

void ApplyOptions() {
    const int tested = DIMGNRL::GroupChoiceInFrame(0);
    const bool contrast = DIMGNRL::CheckStateNow(0) == 1;
    // The B levels are combined linearly, the A levels contrasted.
    DIMGLOB.CheckId[0] = tested == kWithin ? kLinCombBox : kContrastBox;
    DIMGNRL::CaptionCheck(0);
    if (contrast && tested == kBetween)
        DIMGNRL::DisableOptGroup(2);
    else
        DIMGNRL::EnableOptGroup(2);
    DIMGNRL::EnableCheck(1, true);
    if (tested == kBetween && !contrast)
        DIMGNRL::EnableOptGroup(1);
    else
        DIMGNRL::DisableOptGroup(1);
}

// The SDs and correlations, or the covariances, of the b levels of B.
bool CovarianceGrids(int b) {
    State& st = state();
    return TESTANOVAREPMEAS1W::ShowCovarianceGrids(b, st.ChkCovMatrix, "Factor B", st.GridRow,
                                                   st.GridKind);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Options and rows

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kTestedGroup, kEffectGroup, kSizeFormGroup});
    DIMGNRL::ShowChecks(
        {DIMGNRL::GroupChoiceInFrame(0) == kWithin ? kLinCombBox : kContrastBox, kCovMatrixBox});
    // The split-plot rules (interaction withdrawn with a contrast or the covariance box, tails).
    TESTANOVAREPMEAS1B1W::ApplySplitPlotOptions(false);
    ApplyOptions();
}

void UpdateOptions() {
    TESTANOVAREPMEAS1B1W::UpdateOptions();
    ApplyOptions();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    st.ChkContrast = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    if (st.ChkContrast == 1) g.NoOfSamples = 2;
    st.ChkCovMatrix = DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;
    st.SelTestedEffect = DIMGNRL::ShownGroupChoice(0);
    if (st.ChkContrast == 0) st.SelEffectSize = DIMGNRL::ShownGroupChoice(1);
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);

    // The panel offers neither two one-sided F tests nor a contrast of the interaction.
    if (IsEquivalence() && st.ChkContrast == 0) return;
    if (st.ChkContrast == 1 && st.SelTestedEffect == kInteraction) return;
    std::vector<int> ids = {0, 1};
    if (IsEquivalence()) ids.insert(ids.end(), {kLeftLimit, kRightLimit});
    const int nk = kSizeK[g.SampleSize2Form < 0 || g.SampleSize2Form > 2 ? 0 : g.SampleSize2Form];
    if (st.ChkContrast == 0 && st.SelTestedEffect == kBetween)
        ids.insert(ids.end(), {DIMGNRL::Choose3(st.SelEffectSize, 34, 147, 148), kBetweenError,
                               kALevels, kBLevels, kSize1, nk});
    else if (st.ChkContrast == 0)
        ids.insert(ids.end(), {kDistance, kALevels, kBLevels, kSize1, nk});
    else if (st.SelTestedEffect == kBetween)
        ids.insert(ids.end(), {kContrastMean, kBetweenError, kALevels, kBLevels, kSizePerGroup});
    else
        ids.insert(ids.end(), {kContrastMean, kContrastSd, kALevels, kBLevels, kSize1, nk});
    DIMGNRL::ListRows(ids);
    // The interaction compares the profiles of exactly two groups (CheckInput).
    if (!IsEquivalence() && st.ChkContrast == 0 && st.SelTestedEffect == kInteraction)
        DIMGNRL::HoldValueAt(kALevels, 2);
}

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (IsEquivalence() && st.ChkContrast == 0) return true;
    if (IsEquivalence() && !CHECKSEARCH::CheckParLimitsPrev(3)) return false;
    const int base = RowOfId(kSize1);
    if (base >= 0 && !CHECKSEARCH::CheckParRange(base, base + 1, g.ParMin[kSize1], g.ParMax[kSize1],
                                                 g.SampleSize2Form))
        return false;
    // The profiles of exactly two groups are compared.
    if (!IsEquivalence() && st.ChkContrast == 0 && st.SelTestedEffect == kInteraction &&
        !DIMGNRL::IdIsOpen(kALevels) && ValueOf(kALevels) != 2) {
        platform::MsgBox(DIMGNRL::StripAmpersand(g.ParLabel[kALevels]) + " Has To Be Equal to 2.",
                         platform::vbExclamation, "");
        return false;
    }
    return true;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int open = DIMGLOB.CalcParPos;
    // The number of B levels enters neither the between test nor a combination's t test.
    if (DIMGNRL::IdIsOpen(kBLevels) && (st.ChkContrast == 1 || st.SelTestedEffect == kBetween))
        CHECKSEARCH::PinSearchToValue(lo, hi, open);
    if (st.ChkContrast == 1) {
        if (IsEquivalence()) {
            if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
        } else if (open == 2) {
            CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
        }
    }
    if (DIMGNRL::IdIsOpen(kSize1))
        CHECKSEARCH::SearchLowForMinSize(SizeKRow(), lo, hi);
    else if (SizeKRow() >= 0 && open == SizeKRow())
        CHECKSEARCH::SearchLowForSizeLink(RowOfId(kSize1), lo, hi);
    if (IsEquivalence() && st.SelTestedEffect == kWithin)
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.tested = st.SelTestedEffect;
    in.effectForm = st.SelEffectSize;
    in.contrast = st.ChkContrast == 1;
    in.plan = POWEREQ::CurrentPlan();
    in.equivalence = in.plan.tails == 3;
    in.effect = static_cast<float>(RowValue(2));
    in.contrastMean = ValueOf(kContrastMean);
    in.betweenError = ValueOf(kBetweenError);
    in.contrastSd = ValueOf(kContrastSd);
    in.d2 = ValueOf(kDistance);
    in.a = ValueOf(kALevels);
    in.b = ValueOf(kBLevels);
    in.sizes = DesignSizes();
    in.lower = ValueOf(kLeftLimit);
    in.upper = ValueOf(kRightLimit);
    return in;
}

double PowerResidual(const Inputs& in) {
    if (in.equivalence && !in.contrast) return DIMGNRL::kNoSolution;
    const float a = in.a, b = in.b;
    const Sizes& s = in.sizes;
    if (in.tested == kBetween) {
        if (in.equivalence)
            return TESTANOV::PowerContrast(in.plan, a, s.n1, in.lower, in.contrastMean, in.upper,
                                           in.betweenError);
        return TESTANOV::PowerF(in.plan, a, s.n1, s.nk, in.effect, in.betweenError,
                                in.contrast ? 1 : 0, in.effectForm);
    }
    if (in.contrast) {
        if (in.tested != kWithin) return DIMGNRL::kNoSolution;
        const float mean = in.contrastMean;
        // The combination's variance is pooled within the a groups.
        const float se = in.contrastSd / std::sqrt(s.N);
        const float df = s.N - a;
        if (!(se > 0) || !(df > 0)) return DIMGNRL::kNoSolution;
        if (in.equivalence)
            return POWEREQ::PowerResidualT(in.plan, mean, se, mean - in.lower, in.upper - mean, df);
        return POWEREQ::PowerResidualT(in.plan, mean, se, 0, 0, df);
    }
    // T2 on the b - 1 successive differences: of the B means, or of the two groups' profiles
    // (the two-sample factor n1 nk / (n1 + nk), N / 4 only for equal groups). The covariance is
    // pooled within the a groups, N - a degrees of freedom, so F has N - a - (b - 1) + 1.
    const float factor = in.tested == kWithin ? s.N : s.n1 * s.nk / (s.n1 + s.nk);
    double df1 = b - 1;
    double df2 = DIMGNRL::MaxSng(s.N - a - b + 2, 1);
    double lambda = factor * in.d2;
    if (!(df1 > 0) || !std::isfinite(lambda)) return DIMGNRL::kNoSolution;
    const double f = PROBDIST::FQuantile(1 - static_cast<float>(in.plan.alpha), df1, df2);
    return 1 - PROBDIST::NoncentralFCdf(f, df1, df2, lambda) - in.plan.power;
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Grids

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    st.GridRow = row;
    const bool axisA = DIMGNRL::CheckTableParAxis(kALevels);
    const bool axisB = DIMGNRL::CheckTableParAxis(kBLevels);
    if (axisA || axisB) return false;
    const int a = platform::CInt(DIMGNRL::GetParValueById(kALevels));
    const int b = platform::CInt(DIMGNRL::GetParValueById(kBLevels));
    if (a < 2 || b < 2) return false;
    const int limitRow = IsEquivalence() ? 5 : 3;

    if (st.SelTestedEffect == kBetween) {
        // The A means (weighted by the group sizes as the power is), or the B covariances whose
        // sum gives the between error term.
        if (row < limitRow) {
            st.GridKind = 1;
            st.GridCols = a;
            return TESTANOV::EditGroupMeans(row, st.ChkContrast);
        }
        g.GridInt1[1] = 0;
        st.GridCols = b;
        return CovarianceGrids(b);
    }
    st.GridKind = 1;
    std::string rowText, title;
    bool numberRows = false;
    g.GridHasNext = true;
    g.NoOfDataTables = 1;
    if (st.SelTestedEffect == kWithin) {
        st.GridCols = b;
        const int combinations = st.ChkContrast != 0 ? -1 : 0;
        GridTable::LabelMeans(st.GridRows, b, rowText, combinations, numberRows);
        if (!TESTANOVAREPMEAS1W::ShowAndStoreGrid(1, 1, st.GridRows, b, rowText, "Factor B",
                                                  numberRows, st.ChkContrast, st.GridRow))
            return false;
    } else {
        st.GridRows = a;
        st.GridCols = b;
        GridTable::LabelMeanMatrix(a, b, rowText, title, numberRows);
        st.ChkContrast = 1;
        const bool stored = TESTANOVAREPMEAS1W::ShowAndStoreGrid(
            kMeanMatrix, kMeanMatrix, a, b, rowText, title, numberRows, st.ChkContrast, st.GridRow);
        st.ChkContrast = 0;
        if (!stored) return false;
    }
    return CovarianceGrids(b);
}

bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    State& st = state();
    if (st.SelTestedEffect == kBetween && st.ChkContrast == 1 && st.GridKind == 1)
        GridTable::FillRowRemainder(2, 0);
    return TESTHOTELLING1::CovGridCellCheck(st.GridKind, row, col, cells, st.ChkCovMatrix);
}

double TableValue() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!GridTable::CheckNoEmptyCell()) return 0;
    const int b = st.GridCols;
    if (st.SelTestedEffect == kBetween) {
        if (st.GridKind != 1) return TESTANOVAREPMEAS1B1W::BetweenErrorOfGrids(b, st.ChkCovMatrix);
        if (st.ChkContrast == 0)
            return TESTANOV::GridMeansSD(0, TESTANOV::state().FirstGroupSize,
                                         TESTANOV::state().OtherGroupSize);
        if (!GridTable::CheckContrastSum()) return 0;
        float sumSq = 0;
        const double contrast = TESTANOVAREPMEAS1W::ContrastOfMeans(sumSq);
        if (!(sumSq > 0)) return DIMGNRL::RefuseAnalysis("Coefficients Must Not All Be 0.");
        return contrast;
    }
    if (!TESTHOTELLING1::StoredMatricesFit(b, st.ChkCovMatrix)) return 0;
    numerics::Matrix s;
    TESTHOTELLING1::CovarianceOfGrids(b, st.ChkCovMatrix, s);
    std::vector<double> m(static_cast<size_t>(b) + 1, 0.0);
    if (st.SelTestedEffect == kWithin) {
        if (!TESTHOTELLING1::StoredGridsFit(b, st.ChkContrast, st.ChkCovMatrix)) return 0;
        for (int j = 1; j <= b; ++j) m[j] = GridTable::TypedValue(g.DataMat1, 1, j);
    } else {
        if (!(g.DataMat6.Rows() >= 2 && g.DataMat6.Cols() == b))
            return DIMGNRL::RefuseAnalysis(
                "The Tables Do Not Fit the No of Within Factor Levels. Enter Them Again.");
        for (int j = 1; j <= b; ++j)
            m[j] =
                GridTable::TypedValue(g.DataMat6, 2, j) - GridTable::TypedValue(g.DataMat6, 1, j);
    }
    if (st.SelTestedEffect == kWithin && st.ChkContrast == 1) {
        std::vector<double> c(static_cast<size_t>(b) + 1, 0.0);
        double mean = 0;
        for (int j = 1; j <= b; ++j) {
            c[j] = GridTable::TypedValue(g.DataMat1, 2, j);
            mean += m[j] * c[j];
        }
        const double variance = TESTANOVAREPMEAS1W::QuadraticForm(c, s);
        if (!(variance > 0) || !std::isfinite(variance)) return DIMGNRL::RefuseAnalysis(kSingular);
        return DIMGNRL::TableValuesText({0, RowOfId(kContrastMean), RowOfId(kContrastSd)},
                                        {0, mean, std::sqrt(variance)}, st.GridRow);
    }
    double d2 = 0;
    // A singular or indefinite matrix of the differences is no covariance matrix.
    if (!TESTMANOVAREPMEAS1W::ContrastDistance(m, s, d2) || !(d2 >= 0) || !std::isfinite(d2))
        return DIMGNRL::RefuseAnalysis(kSingular);
    return d2;
}

void Register() {
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1B1W.CheckTable", &CheckTable);
}

}  // namespace TESTMANOVAREPMEAS1B1W
