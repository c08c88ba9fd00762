#include "tests/means/TESTANOVAREPMEAS1B1W.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV2W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTHOTELLING1.h"

namespace TESTANOVAREPMEAS1B1W {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kTestedGroup    = 43;
constexpr int kEffectGroup    = 17;
constexpr int kStructureGroup = 39;
constexpr int kSizeFormGroup  = 18;
constexpr int kContrastBox    = 10;
constexpr int kLinCombBox     = 14;
constexpr int kCovMatrixBox   = 22;
constexpr int kSd             = 2;
constexpr int kSize1          = 4;
constexpr int kLeftLimit      = 6;
constexpr int kRightLimit     = 7;
constexpr int kContrastSd     = 137;
constexpr int kSizeK[3]       = {149, 150, 151};
constexpr int kCorrelation    = 220;
constexpr int kALevels        = 238;
constexpr int kBLevels        = 239;
constexpr int kContrastMean   = 247;
constexpr int kEpsilon        = 249;
constexpr int kWithinError    = 251;
constexpr int kBiasG1         = 252;
constexpr int kBetweenError   = 253;
constexpr int kSizePerGroup   = 326;
// clang-format on

enum Effect { kBetween = 0, kWithin = 1, kInteraction = 2 };
enum Structure { kCompSymm = 0, kAutocorr = 1, kGeneral = 2 };

using DIMGNRL::RowOfId;
float ValueOf(int id) {
    return static_cast<float>(DIMGNRL::ValueOfId(id));
}
// The caption of the first box: a linear combination of the B levels under autocorrelation or a
// general matrix, a contrast otherwise. By the choices as the panel stands.
int FirstBoxId() {
    const int structure = DIMGNRL::GroupChoiceInFrame(2);
    return DIMGNRL::GroupChoiceInFrame(0) == kWithin &&
                   (structure == kAutocorr || structure == kGeneral)
               ? kLinCombBox
               : kContrastBox;
}

// cache: work matrix of the autocorrelation structure, kept (one per thread) so that a root
// search allocates once.
numerics::Matrix& StructureMatrix() {
    thread_local numerics::Matrix s;
    return s;
}

}  // namespace

int SizeKRow() {
    const int form = DIMGLOB.SampleSize2Form;
    return RowOfId(kSizeK[form < 0 || form > 2 ? 0 : form]);
}

Sizes DesignSizes() {
    Sizes s;
    const float a = ValueOf(kALevels);
    if (RowOfId(kSizePerGroup) >= 0) {
        s.n1 = s.nk = ValueOf(kSizePerGroup);
    } else {
        s.n1 = ValueOf(kSize1);
        s.nk = DIMGNRL::ShiftedValue(SizeKRow(), s.n1, DIMGLOB.SampleSize2Form);
    }
    s.N = (a - 1) * s.nk + s.n1;
    return s;
}

void ApplySplitPlotOptions(bool onPanel) {
    const bool contrast = onPanel ? TESTANOV::ContrastAsShown() : DIMGNRL::ShownCheckState(0) == 1;
    TESTANOV2W::ApplyTwoFactorOptions(contrast, DIMGNRL::ShownCheckState(1) == 1, onPanel);
    // The other groups' size form: a between contrast has groups of one size.
    if (contrast && DIMGNRL::GroupChoiceInFrame(0) == kBetween)
        DIMGNRL::DisableOptGroup(3);
    else
        DIMGNRL::EnableOptGroup(3);
    DIMGLOB.CheckId[0] = FirstBoxId();
    DIMGNRL::CaptionCheck(0);
    DIMGNRL::EnableCheck(1, DIMGNRL::GroupChoiceInFrame(2) == kGeneral);
    // The interaction has no contrast.
    DIMGNRL::EnableCheck(0, DIMGNRL::GroupChoiceInFrame(0) != kInteraction);
}

double BetweenErrorOfGrids(int b, int covFlag) {
    if (!TESTHOTELLING1::StoredMatricesFit(b, covFlag)) return 0;
    numerics::Matrix s;
    TESTHOTELLING1::CovarianceOfGrids(b, covFlag, s);
    double sum = 0;
    for (int i = 1; i <= b; ++i)
        for (int j = 1; j <= b; ++j) sum += s(i, j);
    // The variance of a subject's mean cannot be 0 or below for a covariance matrix.
    if (!(sum > 0) || !std::isfinite(sum))
        return DIMGNRL::RefuseAnalysis("Can't Calculate. Matrix Is Singular.");
    return std::sqrt(sum) / b;
}

float SubjectMeansSD(float b, float sd, float rho, int structure) {
    switch (structure) {
        case kCompSymm: {
            const float t = (b - 1) * b * rho + b;
            if (t <= 0) return 0.00001f;
            return sd * std::sqrt(((b - 1) * rho + 1) / b);
        }
        case kAutocorr: {
            // A negative base needs a whole exponent.
            const float exponent = rho < 0 ? static_cast<float>(platform::CInt(b) - 1) : b - 1;
            const auto p = static_cast<float>(std::pow(rho, exponent));
            const float inner = b + (2 * rho / (1 - rho)) * ((b - 1) - rho * (1 - p) / (1 - rho));
            return sd / b * std::sqrt(inner);
        }
        default:
            return 0;
    }
}

double InteractionPairWeight(double a, double b, double n1, double nk) {
    // On the interaction's tables the squares are sum_j of the quadratic form of the group sizes,
    // whose inverse there is G = Ca diag(1 / n) Ca (Ca centring over the groups); two terms d
    // apart take at least d^2 / s, s the largest over pairs of cells of (e_p - e_q)' (Cb x G)
    // (e_p - e_q), Cb centring over the measures. The pairs differ only in the sizes of their
    // groups: of one group, of one measure in two groups, of neither.
    const double h = 1 / n1 + (a - 1) / nk;
    const auto own = [&](double n) { return (a - 2) / (a * n) + h / (a * a); };
    const auto cross = [&](double x, double y) { return -(1 / x + 1 / y) / a + h / (a * a); };
    const auto pairOf = [&](double x, double y) {
        return std::max((b - 1) / b * (1 / x + 1 / y),
                        (b - 1) / b * (own(x) + own(y)) + 2 * cross(x, y) / b);
    };
    double s = std::max(2 * own(n1), 2 * own(nk));
    s = std::max(s, pairOf(n1, nk));
    if (a >= 3) s = std::max(s, pairOf(nk, nk));
    return 1 / s;
}

double InteractionCellWeight(double a, double b, double n1, double nk) {
    // Cell (i, j) apart by d: (b - 1) / b d^2 n_i (N - n_i) / N, least in the group that leaves
    // the product smallest.
    const double N = n1 + (a - 1) * nk;
    return (b - 1) / b * std::min(n1 * (N - n1), nk * (N - nk)) / N;
}

// ---------------------------------------------------------------------------------------------
// Options and rows

void Setup() {
    TESTANOV::SetupDesignOptions();
    DIMGNRL::ShowOptionGroups({kTestedGroup, kEffectGroup, kStructureGroup, kSizeFormGroup});
    DIMGNRL::ShowChecks({FirstBoxId(), kCovMatrixBox});
    ApplySplitPlotOptions(false);
}

void UpdateOptions() {
    ApplySplitPlotOptions(true);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    st.ChkContrast = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    if (st.ChkContrast == 1) g.NoOfSamples = 2;
    st.SelTestedEffect = DIMGNRL::ShownGroupChoice(0);
    st.SelEffectSize = DIMGNRL::ShownGroupChoice(1);
    st.SelCorrStructure = DIMGNRL::ShownGroupChoice(2);
    st.ChkCovMatrix = st.SelCorrStructure == kGeneral && DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;
    g.SampleSize2Form =
        st.ChkContrast == 0 || st.SelTestedEffect == kWithin ? DIMGNRL::ShownGroupChoice(3) : 0;

    // Two one-sided tests exist for a contrast only: the panel never offers them otherwise.
    if (IsEquivalence() && st.ChkContrast == 0) return;
    std::vector<int> ids = {0, 1};
    if (IsEquivalence()) ids.insert(ids.end(), {kLeftLimit, kRightLimit});
    ids.push_back(st.ChkContrast == 1 ? kContrastMean
                                      : DIMGNRL::Choose3(st.SelEffectSize, 34, 147, 148));
    const bool withinContrast = st.ChkContrast == 1 && st.SelTestedEffect == kWithin;
    if (withinContrast && st.SelCorrStructure != kCompSymm) ids.push_back(kContrastSd);
    if (st.SelCorrStructure != kGeneral)
        ids.insert(ids.end(), {kSd, kCorrelation});
    else if (st.SelTestedEffect == kBetween)
        ids.push_back(kBetweenError);
    else if (!withinContrast)
        ids.insert(ids.end(), {kWithinError, kEpsilon, kBiasG1});
    ids.insert(ids.end(), {kALevels, kBLevels});
    if (st.ChkContrast == 1 && st.SelTestedEffect == kBetween)
        ids.push_back(kSizePerGroup);
    else
        ids.insert(ids.end(), {kSize1, kSizeK[g.SampleSize2Form]});
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (IsEquivalence()) return st.ChkContrast == 0 || CHECKSEARCH::CheckParLimitsPrev(3);
    if (st.ChkContrast == 1) return true;
    const int base = RowOfId(kSize1);
    return CHECKSEARCH::CheckParRange(base, base + 1, g.ParMin[kSize1], g.ParMax[kSize1],
                                      g.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int open = DIMGLOB.CalcParPos;
    const auto pin = [&] { CHECKSEARCH::PinSearchToValue(lo, hi, open); };
    if (st.ChkContrast == 1) {
        if (IsEquivalence()) {
            if (st.SelTestedEffect == kWithin && DIMGNRL::IdIsOpen(kBLevels)) pin();
            if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
            CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
            return;
        }
        // Neither the between contrast nor the combination of B depends on that level count.
        if (st.SelTestedEffect == kBetween ? open == 5 : DIMGNRL::IdIsOpen(kBLevels)) pin();
        if (open == 2) CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
        return;
    }
    if (IsEquivalence()) return;
    const double b = RowValue(RowOfId(kBLevels));
    if (st.SelCorrStructure != kGeneral) {
        if (DIMGNRL::IdIsOpen(kCorrelation)) lo = -1 / (b - 1);
        if (DIMGNRL::IdIsOpen(kALevels)) CHECKSEARCH::PinSearchToGridCount(lo, hi, open);
    } else if (st.SelTestedEffect == kBetween) {
        if (DIMGNRL::IdIsOpen(kBLevels)) pin();
    } else {
        TESTANOVAREPMEAS1W::ExpectedEpsilonBounds(lo, hi, b, DesignSizes().N);
    }
    if (DIMGNRL::IdIsOpen(kSize1))
        CHECKSEARCH::SearchLowForMinSize(SizeKRow(), lo, hi);
    else if (open == SizeKRow())
        CHECKSEARCH::SearchLowForSizeLink(RowOfId(kSize1), lo, hi);
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.tested = st.SelTestedEffect;
    in.effectForm = st.SelEffectSize;
    in.structure = st.SelCorrStructure;
    in.contrast = st.ChkContrast == 1;
    in.equivalence = in.plan.tails == 3;
    in.d = in.contrast ? ValueOf(kContrastMean) : static_cast<float>(RowValue(2));
    in.sd = ValueOf(kSd);
    in.rho = ValueOf(kCorrelation);
    in.a = ValueOf(kALevels);
    in.b = ValueOf(kBLevels);
    in.sizes = DesignSizes();
    in.lower = ValueOf(kLeftLimit);
    in.upper = ValueOf(kRightLimit);
    in.betweenError = ValueOf(kBetweenError);
    in.contrastSd = ValueOf(kContrastSd);
    in.withinError = ValueOf(kWithinError);
    in.epsilon = ValueOf(kEpsilon);
    in.g1 = ValueOf(kBiasG1);
    return in;
}

TESTANOVAREPMEAS1W::WithinTerms WithinTermsOf(const Inputs& in) {
    TESTANOVAREPMEAS1W::WithinTerms w;
    switch (in.structure) {
        case kCompSymm:
            w.sw = in.sd * std::sqrt(1 - in.rho);
            break;
        case kAutocorr: {
            double e = 1, bias = 0;
            TESTANOVAREPMEAS1W::Sphericity status = TESTANOVAREPMEAS1W::Sphericity::Computed;
            w.sw = static_cast<float>(TESTANOVAREPMEAS1W::AutocorrEpsilon(
                in.b, in.sd, in.rho, e, bias, StructureMatrix(), &status));
            w.judged =
                status == TESTANOVAREPMEAS1W::Sphericity::Computed && w.sw != DIMGNRL::kNoSolution;
            w.epsilon = static_cast<float>(e);
            w.g1 = static_cast<float>(bias);
            break;
        }
        default:
            w.sw = in.withinError;
            w.epsilon = in.epsilon;
            w.g1 = in.g1;
            break;
    }
    return w;
}

double PowerResidual(const Inputs& in, const TESTANOVAREPMEAS1W::WithinTerms& w) {
    if (in.equivalence && !in.contrast) return DIMGNRL::kNoSolution;
    const float d = in.d, a = in.a, b = in.b, N = in.sizes.N;
    if (in.tested == kBetween) {
        const float sigmaB = in.structure == kGeneral
                                 ? in.betweenError
                                 : SubjectMeansSD(b, in.sd, in.rho, in.structure);
        if (in.equivalence)
            return TESTANOV::PowerContrast(in.plan, a, in.sizes.n1, in.lower, d, in.upper, sigmaB);
        return TESTANOV::PowerF(in.plan, a, in.sizes.n1, in.sizes.nk, d, sigmaB,
                                in.contrast ? 1 : 0, in.effectForm);
    }
    if (in.contrast) {
        // The interaction has no contrast (the panel never offers one).
        if (in.tested != kWithin) return DIMGNRL::kNoSolution;
        const float sdC = in.structure == kCompSymm ? in.sd * std::sqrt(1 - in.rho) : in.contrastSd;
        if (in.equivalence)
            return TESTANOVAREPMEAS1W::PowerContrast(in.plan, N, d, sdC, in.lower, d, in.upper);
        return TESTANOVAREPMEAS1W::PowerContrast(in.plan, N, d, sdC, 0, 0, 0);
    }

    const bool interaction = in.tested == kInteraction;
    const auto r = static_cast<float>(std::pow(static_cast<double>(d) / w.sw, 2));
    float factor = 0;
    switch (in.effectForm) {
        case 0:
            factor = b * N;
            break;
        case 1:
            // Of the interaction: the least favourable pair of interaction terms d apart.
            factor = interaction
                         ? static_cast<float>(InteractionPairWeight(a, b, in.sizes.n1, in.sizes.nk))
                         : N / 2;
            break;
        case 2:
            // Of the interaction: one cell apart by d from all others.
            factor = interaction
                         ? static_cast<float>(InteractionCellWeight(a, b, in.sizes.n1, in.sizes.nk))
                         : (b - 1) * N / b;
            break;
        default:
            return DIMGNRL::kNoSolution;
    }
    const float epsA = w.epsilon + w.g1 / (N - 1);
    const float numerator = interaction ? (a - 1) * (b - 1) : b - 1;
    const auto df1 = static_cast<float>(DIMGNRL::MaxSng(numerator * epsA, 1));
    const auto df2 = static_cast<float>(DIMGNRL::MaxSng((N - a) * (b - 1) * epsA, 1));
    const float lambda = r * factor * epsA;
    if (!std::isfinite(lambda)) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNoncentralF(in.plan, lambda, df1, df2);
}

double Evaluate() {
    State& st = state();
    const Inputs in = ReadInputs();
    if (in.equivalence || in.contrast || in.tested == kBetween) return PowerResidual(in, {});
    if (in.structure == kAutocorr) st.GridCols = platform::CInt(in.b);
    const TESTANOVAREPMEAS1W::WithinTerms w = WithinTermsOf(in);
    if (!w.judged) return DIMGNRL::RefuseAnalysis("Can't Calculate. Matrix Is Singular.");
    st.Epsilon = w.epsilon;
    return PowerResidual(in, w);
}

// ---------------------------------------------------------------------------------------------
// Grids

bool EditGrid(int row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    const bool axisB = DIMGNRL::CheckTableParAxis(kBLevels);
    const bool axisA = DIMGNRL::CheckTableParAxis(kALevels);
    if (axisA || axisB) return false;
    st.GridRows = platform::CInt(DIMGNRL::GetParValueById(kALevels));
    st.GridCols = platform::CInt(DIMGNRL::GetParValueById(kBLevels));
    if (st.GridRows < 2 || st.GridCols < 2) return false;
    const int id = g.ParId[row];
    if (id == kContrastSd || id == kContrastMean || id == 34) {
        st.GridKind = 1;
        // The A means, weighted by the group sizes as the effect of the power is.
        return TESTANOV::EditGroupMeans(row, st.ChkContrast, "Between Factor A");
    }
    // The between error term: the B covariances.
    g.GridInt1[1] = 0;
    return TESTANOVAREPMEAS1W::ShowCovarianceGrids(st.GridCols, st.ChkCovMatrix, "Within Factor B",
                                                   row, st.GridKind);
}

double BetweenMeansSD() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell()) return 0;
    if (st.GridKind == 1)
        return TESTANOV::GridMeansSD(st.ChkContrast, TESTANOV::state().FirstGroupSize,
                                     TESTANOV::state().OtherGroupSize);
    if (st.GridKind == 2 || st.GridKind == 3)
        return BetweenErrorOfGrids(st.GridCols, st.ChkCovMatrix);
    return 0;
}

double InteractionMeansSD() {
    const State& st = state();
    const int a = st.GridRows, b = st.GridCols;
    if (!GridTable::CheckNoEmptyCell() || a < 1 || b < 1) return 0;
    numerics::Matrix x(a, b);
    GridTable::GridToDoubleMatrix(x);
    // Of the profiles about their size-weighted mean profile, as the power takes it (b N d^2).
    return TESTANOV2W::InteractionSpread(x, TESTANOV::state().FirstGroupSize,
                                         TESTANOV::state().OtherGroupSize);
}

bool CovCellCheck(int& row, int& col, SELLIST::GridCellArray& cells) {
    State& st = state();
    if (st.GridKind == 1 && st.ChkContrast == 1) GridTable::FillRowRemainder(2, 0);
    return TESTHOTELLING1::CovGridCellCheck(st.GridKind, row, col, cells, st.ChkCovMatrix);
}

namespace {
// The grids of B (means, covariances) serve the within effect and the interaction's error rows.
bool WithinGrids() {
    const State& st = state();
    return st.SelTestedEffect == kWithin || (st.SelTestedEffect == kInteraction &&
                                             st.SelCorrStructure == kGeneral && st.GridRow != 2);
}
}  // namespace

bool ParFromTable(int& row) {
    State& st = state();
    st.GridRow = row;
    if (st.SelTestedEffect == kBetween) {
        if (st.SelCorrStructure == kGeneral) return EditGrid(row);
        st.GridKind = 1;
        return TESTANOV::EditGroupMeans(row, st.ChkContrast);
    }
    if (WithinGrids())
        return TESTANOVAREPMEAS1W::EditMeansCovGrid(row, st.ChkContrast, st.SelCorrStructure, 1,
                                                    st.ChkCovMatrix);
    // The interaction's cells weigh as their groups' sizes do.
    if (!TESTANOV::ReadGroupWeights(false)) return false;
    return TESTANOV2W::EditCellMeans(row, st.SelEffectSize, st.SelTestedEffect, st.GridRows,
                                     st.GridCols, st.ChkContrast);
}

bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    const State& st = state();
    if (st.SelTestedEffect == kBetween) {
        if (st.SelCorrStructure == kGeneral) return CovCellCheck(row, col, cells);
        return TESTANOV::GridCellCheck(st.ChkContrast);
    }
    if (WithinGrids())
        return TESTANOVAREPMEAS1W::CovGridCellCheck(row, col, cells, st.ChkContrast,
                                                    st.SelCorrStructure, st.ChkCovMatrix);
    return true;
}

double TableValue() {
    const State& st = state();
    if (st.SelTestedEffect == kBetween) {
        if (st.SelCorrStructure == kGeneral) return BetweenMeansSD();
        return TESTANOV::GridMeansSD(st.ChkContrast, TESTANOV::state().FirstGroupSize,
                                     TESTANOV::state().OtherGroupSize);
    }
    if (WithinGrids())
        return TESTANOVAREPMEAS1W::GridValue(st.ChkContrast, st.SelCorrStructure, st.ChkCovMatrix);
    return InteractionMeansSD();
}

void Register() {
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTANOVAREPMEAS1B1W.UpdateOptions", &UpdateOptions);
}

}  // namespace TESTANOVAREPMEAS1B1W
