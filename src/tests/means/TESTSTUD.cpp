#include "tests/means/TESTSTUD.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/Form.h"
#include "tests/means/TESTNOR.h"
#include "ui/frmShowSmp.h"

namespace TESTSTUD {

int MeanForm = 0;
int DfCheck = 0;
int AnovaCheck = 0;
int SatterthwaiteFlag = 0;
int SdForm2 = 0;
int ExtraRowPos = 0;

namespace {

constexpr int kDfCheckId = 0;
constexpr int kAnovaCheckId = 5;
constexpr int kSatterthwaiteCheckId = 16;
constexpr int kDfParId = 36;
constexpr int kGroupsParId = 17;
constexpr int kMonteCarloWindow = 3;

// Set while the option groups are laid out: selecting a button runs the panel's click handling,
// which asks for the layout again; that inner request has nothing to add.
bool gLayingOut = false;

double v(int row) {
    return DIMGLOB.ParValue[row];
}

// The stored state of the i-th shown check box; 0 when fewer are shown.
int ShownCheckValue(int i) {
    const DimGlob& g = DIMGLOB;
    if (i >= g.NoOfChecks) return 0;
    const int id = g.CheckId[i];
    return id >= 0 && id <= kMaxCheckId ? g.CheckValue[id] : 0;
}

int GroupValue(int id) {
    if (id < 0 || id > kMaxOptGroupId) return 0;
    const int value = DIMGLOB.OptGroupValue[id];
    return value >= 0 && value <= 2 ? value : 0;
}

void ShowChecks(std::initializer_list<int> ids) {
    DimGlob& g = DIMGLOB;
    g.NoOfChecks = 0;
    for (int id : ids) g.CheckId[g.NoOfChecks++] = id;
}

}  // namespace

void ResetModuleState() {
    MeanForm = DfCheck = AnovaCheck = SatterthwaiteFlag = SdForm2 = ExtraRowPos = 0;
}

// ---------------------------------------------------------------------------------------------
// Option groups

bool StoredUnequalSd() {
    return DIMGLOB.NoOfChecks >= 3 && ShownCheckValue(2) == 1;
}

void LayOutOptionGroups(bool unequalSd) {
    if (gLayingOut) return;
    gLayingOut = true;
    DimGlob& g = DIMGLOB;
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    const std::string code = SELLIST::ModelCode();
    const bool log = code == "LTT";

    if (unequalSd) {
        g.NoOfOptGroups = 3;
        g.OptGroupId[0] = log ? 10 : 1;
        g.OptGroupId[1] = log ? 31 : 29;
        g.OptGroupId[2] = 2;
        f.fraIntPar[2].SetVisible(true);
    } else {
        g.NoOfOptGroups = 2;
        // Other analyses keep the first group the normal family laid out.
        if (log) {
            g.OptGroupId[0] = 10;
        } else if (code == "UNPTT") {
            g.OptGroupId[0] = 1;
        }
        g.OptGroupId[1] = 2;
        f.fraIntPar[2].SetVisible(false);
    }
    // The medians have two forms only.
    if (log) f.optIntPar0[2].SetVisible(false);

    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) {
            const int id = g.OptGroupId[k];
            if (id >= 0 && id <= kMaxOptGroupId)
                f.optIntPar(k)[i].SetCaption(g.OptGroupCaption[id][i]);
        }
    }

    // Each selection runs the panel's click handling, which stores the choices of every shown
    // frame, also of frames not yet set: the remembered choices are taken first, and the frames
    // are set in order so that the last stored choices are the remembered ones.
    std::array<int, 3> remembered{};
    for (int k = 0; k < g.NoOfOptGroups; ++k) remembered[k] = GroupValue(g.OptGroupId[k]);
    for (int k = 0; k < g.NoOfOptGroups; ++k) f.optIntPar(k)[remembered[k]].SetValue(true);
    DIMINIT::LayoutOptionsDialog();
    gLayingOut = false;
}

void UpdateOptions() {
    const bool shown = DIMGLOB.NoOfChecks >= 3;
    LayOutOptionGroups(shown &&
                       platform::Instance<frmShowSmp>().chkCheck[2].Value() == platform::vbChecked);
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DimGlob& g = DIMGLOB;
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    if (!g.IsTestAnalysis) {
        // The Distribution Parameters problems lay out their own check boxes.
        TESTNOR::Setup();
        if (g.NoOfSamples == 2) LayOutOptionGroups(StoredUnequalSd());
        return;
    }
    const std::string code = SELLIST::ModelCode();
    const bool monteCarlo = SELLIST::ActiveWindowKind() == kMonteCarloWindow;
    if (code == "UNPTT" || code == "LTT") {
        DIMGNRL::PresetTwoSamples();
        ShowChecks({kDfCheckId, kAnovaCheckId, kSatterthwaiteCheckId});
        // A simulation draws its own samples: no entered degrees of freedom or groups there.
        f.chkCheck[0].SetEnabled(!monteCarlo);
        f.chkCheck[1].SetEnabled(!monteCarlo);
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
            ShowChecks({kDfCheckId});
            f.chkCheck[0].SetEnabled(true);
            f.chkCheck[1].SetEnabled(true);
        }
        TESTNOR::Setup();
    }
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    TESTNOR::SetParList();
    DfCheck = ShownCheckValue(0);
    const bool paired = g.IsTestAnalysis && g.TestNo == 1;
    const bool twoSamples = g.NoOfSamples == 2;
    AnovaCheck = paired ? 0 : ShownCheckValue(1);
    SatterthwaiteFlag = !paired && twoSamples && g.NoOfChecks >= 3 ? ShownCheckValue(2) : 0;
    if (SatterthwaiteFlag == 1) {
        SdForm2 = g.NoOfOptGroups > 1 ? GroupValue(g.OptGroupId[1]) : 0;
        // The Welch-Satterthwaite degrees of freedom replace any entered ones: no such rows.
        DfCheck = AnovaCheck = 0;
    }
    MeanForm = TESTNOR::Mean2Mode;

    ExtraRowPos = 0;
    if (g.NoOfSamples > 2) return;
    const int equivalenceShift = g.NoOfTails == 3 ? 1 : 0;
    const int p = (twoSamples ? (MeanForm == 1 ? 7 : 8) : 6) + equivalenceShift;
    if (DfCheck == 1) {
        g.ParId[p] = kDfParId;
        g.LastParPos = ExtraRowPos = p;
    }
    if (AnovaCheck == 1) {
        g.ParId[p] = kGroupsParId;
        g.LastParPos = ExtraRowPos = p;
    }
}

bool CheckInput() {
    return TESTNOR::CheckInput();
}

void SetBounds(double& lo, double& hi) {
    TESTNOR::SetBounds(lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

double SatterthwaiteDf(double s1, double s2, double n1, double n2) {
    const double a = s1 * s1 / n1;
    const double b = s2 * s2 / n2;
    return (a + b) * (a + b) / (a * a / (n1 - 1) + b * b / (n2 - 1));
}

double Evaluate() {
    const DimGlob& g = DIMGLOB;
    const bool log = TESTNOR::IsLogScale();
    auto scale = [log](double x) { return log ? std::log(x) : x; };
    const TESTNOR::RowLayout r = TESTNOR::Rows();
    const bool equivalence = g.NoOfTails == 3;
    double d = 0, s, f, dL = 0, dU = 0;
    double n1, n2 = 0;

    if (g.NoOfSamples == 1) {
        if (equivalence) {
            const double x = scale(v(4));
            dL = x - scale(v(2));
            dU = scale(v(3)) - x;
        } else {
            const double m0 = v(2);
            d = scale(TESTNOR::RowValue(3, m0, MeanForm)) - scale(m0);
        }
        n1 = v(r.size);
        s = v(r.sd) / std::sqrt(n1);
        f = n1 - 1;
    } else if (g.NoOfSamples == 2) {
        double effect;
        if (MeanForm == 1) {
            effect = scale(v(r.mean));
        } else {
            const double m1 = v(r.mean);
            effect = scale(TESTNOR::RowValue(r.mean + 1, m1, MeanForm)) - scale(m1);
        }
        if (equivalence) {
            dL = effect - scale(v(2));
            dU = scale(v(3)) - effect;
        } else {
            d = effect - scale(v(2));
        }
        n1 = v(r.size);
        n2 = TESTNOR::RowValue(r.size + 1, n1, g.SampleSize2Form);
        const double s1 = v(r.sd);
        if (SatterthwaiteFlag == 1) {
            const double s2 = TESTNOR::RowValue(r.sd + 1, s1, SdForm2);
            s = std::sqrt(s1 * s1 / n1 + s2 * s2 / n2);
            f = SatterthwaiteDf(s1, s2, n1, n2);
        } else {
            s = s1 * std::sqrt(1 / n1 + 1 / n2);
            f = n1 + n2 - 2;
        }
    } else {
        return POWEREQ::NoPower;
    }

    if (SatterthwaiteFlag != 1 && ExtraRowPos > 0) {
        if (DfCheck == 1) f = v(ExtraRowPos);
        if (AnovaCheck == 1) {
            // k groups: one of n1 and k - 1 of n2 (one sample: k groups of n).
            const double k = v(ExtraRowPos);
            f = g.NoOfSamples == 1 ? (n1 - 1) * k : (n1 - 1) + (n2 - 1) * (k - 1);
        }
    }

    // A group-sequential design takes its power from the group-sequential engine, through the
    // normal power equation's hand-off; the degrees of freedom do not enter there.
    if (g.IsGroupSeq) return POWEREQ::PowerResidualNormal(d, s, s, dL, dU, s, s, 0);
    return POWEREQ::PowerResidualT(d, s, dL, dU, f);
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
