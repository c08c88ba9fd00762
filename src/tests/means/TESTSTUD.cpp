#include "tests/means/TESTSTUD.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/ReentryGuard.h"
#include "tests/means/TESTNOR.h"

namespace TESTSTUD {

namespace {

constexpr int kDfCheckId = 0;
constexpr int kAnovaCheckId = 5;
constexpr int kSatterthwaiteCheckId = 16;
constexpr int kDfParId = 36;
constexpr int kGroupsParId = 17;

using DIMGNRL::ShownCheckState;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Option groups

bool StoredUnequalSd() {
    return ShownCheckState(2) == 1;
}

void LayOutOptionGroups(bool unequalSd) {
    const platform::ReentryGuard layingOut(state().LayingOut);
    if (!layingOut) return;
    const DimGlob& g = DIMGLOB;
    const std::string code = SELLIST::ModelCode();
    const bool log = code == "LTT";

    if (unequalSd) {
        DIMGNRL::ShowOptionGroups({log ? TESTNOR::kMedian2Group : TESTNOR::kMean2Group,
                                   log ? TESTNOR::kShape2Group : TESTNOR::kSd2Group,
                                   TESTNOR::kSize2Group});
    } else {
        // Other analyses keep the first group the normal family laid out.
        const int first = log               ? TESTNOR::kMedian2Group
                          : code == "UNPTT" ? TESTNOR::kMean2Group
                                            : g.OptGroupId[0];
        DIMGNRL::ShowOptionGroups({first, TESTNOR::kSize2Group});
    }
    DIMGNRL::ShowOptionGroupFrame(2, unequalSd);
    // The medians have two forms only.
    if (log) DIMGNRL::ShowOption(0, TESTNOR::kRatio, false);
    DIMGNRL::CaptionOptionGroups();

    // Each selection runs the panel's click handling, which stores the choices of every shown
    // frame, also of frames not yet set: the remembered choices are taken first, and the frames
    // are set in order so that the last stored choices are the remembered ones.
    std::array<int, 3> remembered{};
    for (int k = 0; k < g.NoOfOptGroups; ++k) remembered[k] = DIMGNRL::ShownGroupChoice(k);
    for (int k = 0; k < g.NoOfOptGroups; ++k) DIMGNRL::SelectOption(k, remembered[k]);
    DIMINIT::LayoutOptionsDialog();
}

void UpdateOptions() {
    const bool shown = DIMGLOB.NoOfChecks >= 3;
    LayOutOptionGroups(shown && DIMGNRL::CheckTickedOnPanel(2));
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DimGlob& g = DIMGLOB;
    if (!g.IsTestAnalysis) {
        // The Distribution Parameters problems lay out their own check boxes.
        TESTNOR::Setup();
        if (g.NoOfSamples == 2) LayOutOptionGroups(StoredUnequalSd());
        return;
    }
    const std::string code = SELLIST::ModelCode();
    const bool monteCarlo = DIMGNRL::InMonteCarloWindow();
    if (code == "UNPTT" || code == "LTT") {
        DIMGNRL::PresetTwoSamples();
        DIMGNRL::ShowChecks({kDfCheckId, kAnovaCheckId, kSatterthwaiteCheckId});
        // A simulation draws its own samples: no entered degrees of freedom or groups there.
        DIMGNRL::EnableCheck(0, !monteCarlo);
        DIMGNRL::EnableCheck(1, !monteCarlo);
        if (monteCarlo) {
            g.CheckValue[kDfCheckId] = 0;
            g.CheckValue[kAnovaCheckId] = 0;
        }
        TESTNOR::Setup();
        // The panel is filled from the stored states after the set-up: lay out by those.
        LayOutOptionGroups(StoredUnequalSd());
    } else if (code == "PTT") {
        DIMGNRL::PresetOneSample();
        if (!monteCarlo) {
            DIMGNRL::ShowChecks({kDfCheckId});
            DIMGNRL::EnableCheck(0, true);
            DIMGNRL::EnableCheck(1, true);
        }
        TESTNOR::Setup();
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    TESTNOR::SetParList();
    st.DfCheck = ShownCheckState(0);
    const bool paired = g.IsTestAnalysis && g.TestNo == 1;
    const bool twoSamples = g.NoOfSamples == 2;
    st.AnovaCheck = paired ? 0 : ShownCheckState(1);
    st.SatterthwaiteFlag = !paired && twoSamples && g.NoOfChecks >= 3 ? ShownCheckState(2) : 0;
    if (st.SatterthwaiteFlag == 1) {
        st.SdForm2 = DIMGNRL::ShownGroupChoice(1);
        // The Welch-Satterthwaite degrees of freedom replace any entered ones: no such rows.
        st.DfCheck = st.AnovaCheck = 0;
    }
    st.MeanForm = TESTNOR::state().Mean2Mode;

    st.ExtraRowPos = 0;
    if (g.NoOfSamples > 2) return;
    const int equivalenceShift = DIMGNRL::IsEquivalence() ? 1 : 0;
    const int p =
        (twoSamples ? (st.MeanForm == TESTNOR::kDifference ? 7 : 8) : 6) + equivalenceShift;
    if (st.DfCheck == 1) {
        g.ParId[p] = kDfParId;
        g.LastParPos = st.ExtraRowPos = p;
    }
    if (st.AnovaCheck == 1) {
        g.ParId[p] = kGroupsParId;
        g.LastParPos = st.ExtraRowPos = p;
    }
}

bool CheckInput() {
    return TESTNOR::CheckInput();
}

void SetBounds(double& lo, double& hi) {
    TESTNOR::SetBounds(lo, hi);
    SuggestSampleSizeStart();
}

// ---------------------------------------------------------------------------------------------
// Search start

void SuggestSampleSizeStart() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const TESTNOR::RowLayout r = TESTNOR::Rows();
    if (g.IsGroupSeq || g.CalcParPos != r.size || g.NoOfSamples > 2) return;
    const bool welch = st.SatterthwaiteFlag == 1;
    const TESTNOR::MeanEffect e = TESTNOR::EffectAndStdError(
        st.MeanForm, welch ? st.SdForm2 : TESTNOR::kOneSd,
        welch ? TESTNOR::StdErrorForm::Variances : TESTNOR::StdErrorForm::PooledSd);
    if (!e.valid) return;
    const double alpha = e.plan.alpha, power = e.plan.power;
    const auto z = [](double p) { return PROBDIST::NormalQuantileFast(p); };
    // The effect the estimate must clear, and the normal quantiles it must clear it by.
    double effect, quantiles;
    switch (e.plan.tails) {
        case 1:
            effect = e.plan.rejectLeft ? -e.d : e.d;
            quantiles = z(1 - alpha) + z(power);
            break;
        case 2:  // the far tail left out
            effect = std::fabs(e.d);
            quantiles = z(1 - alpha / 2) + z(power);
            break;
        case 3:  // between the nearer limit alone and both limits equally near
            effect = std::min(e.dL, e.dU);
            quantiles = z(1 - alpha) + z((1 + power) / 2);
            break;
        default:
            return;
    }
    if (!(effect > 0) || !(quantiles > 0)) return;
    const double se2 = (effect / quantiles) * (effect / quantiles);  // the variance wanted
    const double v1 = e.s1 * e.s1, v2 = e.s2 * e.s2;                 // pooled: s2 is s1
    double n1;
    if (g.NoOfSamples == 1) {
        n1 = v1 / se2;
    } else {
        const double second = DIMGNRL::RowValue(r.size + 1);  // n2 in its form
        switch (g.SampleSize2Form) {
            case 0: {  // n2 given: v1 / n1 = se2 - v2 / n2
                const double rest = se2 - v2 / second;
                n1 = rest > 0 ? v1 / rest : DIMGNRL::kNaN;
                break;
            }
            case 1: {  // n2 = n1 + k: se2 n1² + (se2 k - v1 - v2) n1 - v1 k = 0
                const double b = se2 * second - v1 - v2;
                n1 = (-b + std::sqrt(b * b + 4 * se2 * v1 * second)) / (2 * se2);
                break;
            }
            case 2:  // n2 = r n1
                n1 = (v1 + v2 / second) / se2;
                break;
            default:
                return;
        }
    }
    if (n1 > 0 && std::isfinite(n1)) CHECKSEARCH::SuggestSearchStart(n1);
}

// ---------------------------------------------------------------------------------------------
// Power

double SatterthwaiteDf(double s1, double s2, double n1, double n2) {
    const double a = s1 * s1 / n1;
    const double b = s2 * s2 / n2;
    return (a + b) * (a + b) / (a * a / (n1 - 1) + b * b / (n2 - 1));
}

double ErrorDf(const TDegrees& how, double n1, double n2, double s1, double s2) {
    double f = how.samples == 1 ? n1 - 1
               : how.welch      ? SatterthwaiteDf(s1, s2, n1, n2)
                                : n1 + n2 - 2;
    if (how.df) f = how.value;
    if (how.groups)
        f = how.samples == 1 ? (n1 - 1) * how.value : (n1 - 1) + (n2 - 1) * (how.value - 1);
    return f;
}

Inputs ReadInputs() {
    const State& st = state();
    const bool welch = st.SatterthwaiteFlag == 1;
    Inputs in;
    in.e = TESTNOR::EffectAndStdError(
        st.MeanForm, welch ? st.SdForm2 : TESTNOR::kOneSd,
        welch ? TESTNOR::StdErrorForm::Variances : TESTNOR::StdErrorForm::PooledSd);
    const TESTNOR::MeanEffect& e = in.e;
    if (!e.valid) return in;
    // Welch-Satterthwaite lists no extra row.
    const bool extra = !welch && st.ExtraRowPos > 0;
    const TDegrees how{DIMGLOB.NoOfSamples, welch, extra && st.DfCheck == 1,
                       extra && st.AnovaCheck == 1,
                       extra ? DIMGNRL::RowValue(st.ExtraRowPos) : 0.0};
    in.df = ErrorDf(how, e.n1, e.n2, e.s1, e.s2);
    return in;
}

double PowerResidual(const Inputs& in) {
    const TESTNOR::MeanEffect& e = in.e;
    if (!e.valid) return DIMGNRL::kNoSolution;
    // A group-sequential design takes its power from the group-sequential engine, through the
    // z test's hand-off to the normal power equation; the degrees of freedom do not enter there.
    if (e.plan.groupSeq) return TESTNOR::PowerResidual(e);
    return POWEREQ::PowerResidualT(e.plan, e.d, e.se, e.dL, e.dU, in.df);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTSTUD.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSTUD.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSTUD.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTSTUD.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTSTUD.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTSTUD.UpdateOptions", &UpdateOptions);
}

}  // namespace TESTSTUD
