// Test 12, repeated-measures analysis of variance with one within factor: the options panel, the
// rows, the checks and search intervals, and the power of the corrected F test and of a contrast.

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace TESTANOVAREPMEAS1W {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kEffectGroup    = 17;
constexpr int kStructureGroup = 39;
constexpr int kContrastBox    = 10;
constexpr int kLinCombBox     = 14;
constexpr int kCovMatrixBox   = 22;
constexpr int kSd             = 2;
constexpr int kLeftLimit      = 6;
constexpr int kRightLimit     = 7;
constexpr int kSampleSize     = 85;
constexpr int kContrastSd     = 137;
constexpr int kCorrelation    = 220;
constexpr int kContrastMean   = 247;
constexpr int kEpsilon        = 249;
constexpr int kWithinError    = 251;
constexpr int kBiasG1         = 252;
constexpr int kLevels         = 256;
// clang-format on

enum Structure { kCompSymm = 0, kAutocorr = 1, kGeneral = 2 };

// The row of the list that holds parameter `id`; -1 when the list has none.
using DIMGNRL::RowOfId;
float ValueOf(int id) {
    return static_cast<float>(DIMGNRL::ValueOfId(id));
}

// cache: work matrix of the structures, kept (one per thread) so that a root search allocates
// once.
numerics::Matrix& StructureMatrix() {
    thread_local numerics::Matrix s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Power

double PowerF(const POWEREQ::Plan& plan, float k, float n, float d, float sw, float epsilon,
              float g1, int form) {
    const double ratio = std::pow(static_cast<double>(d) / sw, 2);
    float lambda0 = 0;
    switch (form) {
        case 1:
            lambda0 = static_cast<float>(ratio * n / 2);
            break;
        case 2:
            lambda0 = static_cast<float>(ratio * (k - 1) * n / k);
            break;
        default:
            lambda0 = static_cast<float>(ratio * k * n);
            break;
    }
    // Muller and Barton's approximation: the Greenhouse-Geisser test's critical value has the
    // degrees of freedom times the expected estimated epsilon, epsilon + g1 / (n - 1); under H1
    // the uncorrected statistic is approximately noncentral F with the degrees of freedom and the
    // noncentrality times the true epsilon (Box).
    const float expected = epsilon + g1 / (n - 1);
    const auto nullDf1 = static_cast<float>(DIMGNRL::MaxSng((k - 1) * expected, 1));
    const auto nullDf2 = static_cast<float>(DIMGNRL::MaxSng((k - 1) * (n - 1) * expected, 1));
    const auto df1 = static_cast<float>(DIMGNRL::MaxSng((k - 1) * epsilon, 1));
    const auto df2 = static_cast<float>(DIMGNRL::MaxSng((k - 1) * (n - 1) * epsilon, 1));
    const float lambda = lambda0 * epsilon;
    if (!std::isfinite(lambda) || !std::isfinite(df1) || !std::isfinite(df2) ||
        !std::isfinite(nullDf1) || !std::isfinite(nullDf2))
        return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNoncentralF(plan, lambda, df1, df2, nullDf1, nullDf2);
}

double PowerContrast(const POWEREQ::Plan& plan, float n, float delta, float sdC, float lower,
                     float meanEq, float upper) {
    const float df = n - 1;
    const float se = sdC / std::sqrt(n);
    if (!(se > 0) || !(df > 0) || !std::isfinite(se + delta)) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualT(plan, delta, se, meanEq - lower, upper - meanEq, df);
}

// ---------------------------------------------------------------------------------------------
// Options and rows

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::ShowOptionGroups({kEffectGroup, kStructureGroup});
    const int structure = DIMGNRL::GroupChoiceInFrame(1);
    DIMGNRL::ShowChecks(
        {structure == kAutocorr || structure == kGeneral ? kLinCombBox : kContrastBox,
         kCovMatrixBox});
    DIMGLOB.NoOfSamples = 1;
    UpdateOptions();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    st.ChkContrast = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    if (st.ChkContrast == 1) g.NoOfSamples = 2;
    st.SelEffectSize = DIMGNRL::ShownGroupChoice(0);
    st.SelCorrStructure = DIMGNRL::ShownGroupChoice(1);
    st.ChkCovMatrix = st.SelCorrStructure == kGeneral && DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;

    // Two one-sided tests exist for a contrast only: the panel never offers them otherwise.
    if (IsEquivalence() && st.ChkContrast == 0) return;
    std::vector<int> ids = {0, 1};
    if (IsEquivalence()) ids.insert(ids.end(), {kLeftLimit, kRightLimit});
    if (st.ChkContrast == 0) {
        ids.push_back(DIMGNRL::Choose3(st.SelEffectSize, 34, 147, 148));
        if (st.SelCorrStructure == kGeneral)
            ids.insert(ids.end(), {kWithinError, kEpsilon, kBiasG1});
        else
            ids.insert(ids.end(), {kSd, kCorrelation});
    } else {
        ids.push_back(kContrastMean);
        if (st.SelCorrStructure != kCompSymm) ids.push_back(kContrastSd);
        if (st.SelCorrStructure != kGeneral) ids.insert(ids.end(), {kSd, kCorrelation});
    }
    ids.insert(ids.end(), {kLevels, kSampleSize});
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    if (IsEquivalence() && state().ChkContrast == 1) return CHECKSEARCH::CheckParLimitsPrev(3);
    return true;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int open = DIMGLOB.CalcParPos;
    if (st.ChkContrast == 1) {
        // The power of a contrast does not depend on k, nor, under autocorrelation, on the SD
        // and correlation that only feed the grid of its SD: they are never sought.
        const bool pinned = DIMGNRL::IdIsOpen(kLevels) ||
                            (st.SelCorrStructure == kAutocorr &&
                             (DIMGNRL::IdIsOpen(kSd) || DIMGNRL::IdIsOpen(kCorrelation)));
        if (pinned && !IsEquivalence()) CHECKSEARCH::PinSearchToValue(lo, hi, open);
        if (IsEquivalence()) {
            if (DIMGNRL::IdIsOpen(kLevels)) CHECKSEARCH::PinSearchToValue(lo, hi, open);
            if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
            CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        } else if (open == 2) {
            CHECKSEARCH::ClipSearchHigh(lo, hi, 0);
        }
        return;
    }
    if (st.SelCorrStructure != kGeneral || IsEquivalence()) return;
    ExpectedEpsilonBounds(lo, hi, RowValue(RowOfId(kLevels)), RowValue(RowOfId(kSampleSize)));
}

void ExpectedEpsilonBounds(double& lo, double& hi, double k, double n) {
    // The expected estimate epsilon + g1 / (n - 1), on which the test's degrees of freedom rest,
    // stays within the range of an estimate, [1 / (k - 1), 1] (under sphericity with 3 subjects
    // it is 1 / (k - 1) itself).
    const double least = 1 / (k - 1);
    if (DIMGNRL::IdIsOpen(kEpsilon)) {
        const double shift = RowValue(RowOfId(kBiasG1)) / (n - 1);
        lo = DIMGNRL::MaxDbl(lo, least - shift);
        hi = DIMGNRL::MinDbl(hi, 1 - shift);
    } else if (DIMGNRL::IdIsOpen(kBiasG1)) {
        const double eps = RowValue(RowOfId(kEpsilon));
        lo = DIMGNRL::MaxDbl(lo, (least - eps) * (n - 1));
        hi = DIMGNRL::MinDbl(hi, (1 - eps) * (n - 1));
    }
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.structure = st.SelCorrStructure;
    in.effectForm = st.SelEffectSize;
    in.contrast = st.ChkContrast == 1;
    in.equivalence = in.plan.tails == 3;
    in.n = ValueOf(kSampleSize);
    in.k = ValueOf(kLevels);
    in.d = in.contrast ? ValueOf(kContrastMean) : static_cast<float>(RowValue(2));
    in.sd = ValueOf(kSd);
    in.rho = ValueOf(kCorrelation);
    in.contrastSd = ValueOf(kContrastSd);
    in.lower = ValueOf(kLeftLimit);
    in.upper = ValueOf(kRightLimit);
    in.withinError = ValueOf(kWithinError);
    in.epsilon = ValueOf(kEpsilon);
    in.g1 = ValueOf(kBiasG1);
    return in;
}

WithinTerms WithinTermsOf(const Inputs& in) {
    WithinTerms w;
    if (in.structure == kGeneral) {
        w.sw = in.withinError;
        w.epsilon = in.epsilon;
        w.g1 = in.g1;
        return w;
    }
    double epsilon = 1, g1 = 0;
    Sphericity status = Sphericity::Computed;
    // Epsilon and g1 do not depend on the scale of the structure, and the within SD is
    // proportional to the SD: both are judged at SD 1, so that a tiny SD the search tries does
    // not fall below the eigenvalue routine's absolute tolerance.
    if (in.structure == kCompSymm) {
        w.sw = in.sd * std::sqrt(1 - in.rho);
        CompSymmEpsilon(in.k, 1, in.rho, epsilon, g1, StructureMatrix(), &status);
    } else {
        const double unit =
            AutocorrEpsilon(in.k, 1, in.rho, epsilon, g1, StructureMatrix(), &status);
        w.sw = unit == DIMGNRL::kNoSolution ? static_cast<float>(unit)
                                            : static_cast<float>(in.sd * unit);
    }
    w.judged = status == Sphericity::Computed && w.sw != DIMGNRL::kNoSolution;
    w.epsilon = static_cast<float>(epsilon);
    w.g1 = static_cast<float>(g1);
    return w;
}

double PowerResidual(const Inputs& in, const WithinTerms& w) {
    if (in.equivalence && !in.contrast) return DIMGNRL::kNoSolution;
    if (in.contrast) {
        const float sdC = in.structure == kCompSymm ? in.sd * std::sqrt(1 - in.rho) : in.contrastSd;
        if (in.equivalence) return PowerContrast(in.plan, in.n, 0, sdC, in.lower, in.d, in.upper);
        return PowerContrast(in.plan, in.n, in.d, sdC, 0, 0, 0);
    }
    return PowerF(in.plan, in.k, in.n, in.d, w.sw, w.epsilon, w.g1, in.effectForm);
}

double Evaluate() {
    State& st = state();
    const Inputs in = ReadInputs();
    if (in.contrast || in.equivalence) return PowerResidual(in, {});
    const WithinTerms w = WithinTermsOf(in);
    if (!w.judged) return DIMGNRL::RefuseAnalysis("Can't Calculate. Matrix Is Singular.");
    // The module keeps the epsilon and g1 in use.
    st.Epsilon = w.epsilon;
    st.G1 = w.g1;
    return PowerResidual(in, w);
}

}  // namespace TESTANOVAREPMEAS1W
