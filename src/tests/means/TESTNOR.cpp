#include "tests/means/TESTNOR.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"
#include "platform/Form.h"
#include "tests/means/TESTSTUD.h"
#include "ui/frmShowSmp.h"

namespace TESTNOR {

int Mean2Mode = 0;
int Sd2Mode = 0;
int UnequalSdFlag = 0;

namespace {

constexpr double kOpenLow = -99999.0;
constexpr double kOpenHigh = 99999.0;

SetupChecksFn gDistrSetupChecks = nullptr;

enum class Class { Plain, Paired, Lognormal };

Class ClassOf(const std::string& code) {
    if (code == "PTT") return Class::Paired;
    if (code == "LTT") return Class::Lognormal;
    return Class::Plain;
}
Class CurrentClass() {
    return ClassOf(SELLIST::ModelCode());
}

double v(int row) {
    return DIMGLOB.ParValue[row];
}
bool Equivalence() {
    return DIMGLOB.NoOfTails == 3;
}

// The chosen option (0 to 2) of the option group shown in frame k; 0 for a frame not shown.
int ShownGroupValue(int k) {
    const DimGlob& g = DIMGLOB;
    if (k >= g.NoOfOptGroups) return 0;
    const int id = g.OptGroupId[k];
    if (id < 0 || id > kMaxOptGroupId) return 0;
    const int value = g.OptGroupValue[id];
    return value >= 0 && value <= 2 ? value : 0;
}

// The known-SD variant of a Distribution Parameters problem has a standard deviation per sample.
bool KnownSdProblem() {
    return !DIMGLOB.IsTestAnalysis && DIMGLOB.ParVariant == 0;
}

// Value forms 0 / 1 / 2 of a row, by class: {plain, paired, lognormal}.
struct ById {
    int plain, paired, lognormal;
    int Of(Class c) const {
        return c == Class::Plain ? plain : c == Class::Paired ? paired : lognormal;
    }
};

// clang-format off
constexpr ById kOneSampleH0       = {57, 157, 89};
constexpr ById kOneSampleH1[3]    = {{58, 158, 90}, {59, 159, 91}, {60, 160, 92}};
constexpr ById kOneSampleSd       = {2, 3, 27};
constexpr int  kSampleSize        = 85;
constexpr ById kLeftLimit         = {6, 6, 97};
constexpr ById kRightLimit        = {7, 7, 98};
// Two samples (the paired class does not occur; it lists as plain).
constexpr ById kTwoSampleH0       = {61, 61, 93};
constexpr ById kMean1             = {86, 86, 94};
constexpr ById kMean2[3]          = {{87, 87, 95}, {62, 62, 96}, {88, 88, 95}};
constexpr ById kCommonSd          = {2, 2, 27};
constexpr ById kSd1               = {216, 216, 50};
constexpr ById kSd2[3]            = {{217, 217, 54}, {218, 218, 107}, {219, 219, 108}};
constexpr int  kSize1             = 4;
constexpr int  kSize2[3]          = {37, 38, 5};
// clang-format on

// The midpoint of the equivalence limits in rows 2 and 3: geometric on the log scale.
double LimitMidpoint(bool logScale) {
    return logScale ? DIMGNRL::SqrProduct(v(2), v(3)) : (v(2) + v(3)) / 2;
}

}  // namespace

void ResetModuleState() {
    Mean2Mode = 0;
    Sd2Mode = 0;
    UnequalSdFlag = 0;
}

SetupChecksFn SetDistrSetupChecks(SetupChecksFn fn) {
    SetupChecksFn previous = gDistrSetupChecks;
    gDistrSetupChecks = fn;
    return previous;
}

bool SeparateSds() {
    return KnownSdProblem() || UnequalSdFlag == 1;
}

bool IsLogScale() {
    return CurrentClass() == Class::Lognormal;
}

double RowValue(int row, double base, int form) {
    switch (form) {
        case 0:
            return v(row);
        case 1:
            return base + v(row);
        case 2:
            return base * v(row);
        default:
            return 0;
    }
}

RowLayout Rows() {
    if (DIMGLOB.NoOfSamples == 1)
        return Equivalence() ? RowLayout{2, 4, 5, 6} : RowLayout{2, 3, 4, 5};
    const int mean = Equivalence() ? 4 : 3;
    const int sd = mean + (Mean2Mode == 1 ? 1 : 2);
    return RowLayout{2, mean, sd, sd + (SeparateSds() ? 2 : 1)};
}

// ---------------------------------------------------------------------------------------------
// Set-up and parameter lists

void Setup() {
    DimGlob& g = DIMGLOB;
    if (!g.IsTestAnalysis && gDistrSetupChecks != nullptr) gDistrSetupChecks();
    const Class c = CurrentClass();
    const bool sided = g.NoOfTails == 1 || g.NoOfTails == 2;

    if (g.NoOfSamples == 1) {
        // An equivalence test always takes its H1 mean as a value: no group.
        if (sided) {
            g.NoOfOptGroups = 1;
            g.OptGroupId[0] = c == Class::Paired ? 21 : c == Class::Lognormal ? 9 : 0;
        }
        return;
    }
    if (g.NoOfSamples != 2) return;

    if (sided || (Equivalence() && KnownSdProblem())) {
        const bool log = c == Class::Lognormal;
        if (KnownSdProblem()) {
            g.NoOfOptGroups = 3;
            g.OptGroupId[0] = log ? 10 : 1;
            g.OptGroupId[1] = log ? 31 : 29;
            g.OptGroupId[2] = 2;
        } else {
            g.NoOfOptGroups = 2;
            g.OptGroupId[0] = log ? 10 : 1;
            g.OptGroupId[1] = 2;
        }
        // The medians have two forms only.
        if (log) platform::Instance<frmShowSmp>().optIntPar0[2].SetVisible(false);
    } else if (Equivalence()) {
        TESTSTUD::LayOutOptionGroups(TESTSTUD::StoredUnequalSd());
    }
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    const Class c = CurrentClass();
    g.ParId[0] = 0;
    g.ParId[1] = 1;

    const bool twoSamples = g.NoOfSamples == 2;
    UnequalSdFlag =
        twoSamples && g.NoOfChecks >= 3 && g.CheckId[2] >= 0 && g.CheckId[2] <= kMaxCheckId
            ? g.CheckValue[g.CheckId[2]]
            : 0;
    Mean2Mode = ShownGroupValue(0);
    // The medians of two samples have no third form.
    if (twoSamples && c == Class::Lognormal && Mean2Mode == 2) Mean2Mode = 0;
    if (twoSamples) {
        if (SeparateSds()) {
            Sd2Mode = ShownGroupValue(1);
            g.SampleSize2Form = ShownGroupValue(2);
        } else {
            g.SampleSize2Form = ShownGroupValue(1);
        }
    }

    int p = 1;
    auto add = [&](int id) { g.ParId[++p] = id; };
    if (g.NoOfSamples == 1) {
        if (Equivalence()) {
            add(kLeftLimit.Of(c));
            add(kRightLimit.Of(c));
            add(kOneSampleH1[0].Of(c));
        } else {
            add(kOneSampleH0.Of(c));
            add(kOneSampleH1[Mean2Mode].Of(c));
        }
        add(kOneSampleSd.Of(c));
        add(kSampleSize);
    } else if (twoSamples) {
        if (Equivalence()) {
            add(kLeftLimit.Of(c));
            add(kRightLimit.Of(c));
        } else {
            add(kTwoSampleH0.Of(c));
        }
        if (Mean2Mode != 1) add(kMean1.Of(c));
        add(kMean2[Mean2Mode].Of(c));
        if (SeparateSds()) {
            add(kSd1.Of(c));
            add(kSd2[Sd2Mode].Of(c));
        } else {
            add(kCommonSd.Of(c));
        }
        add(kSize1);
        add(kSize2[g.SampleSize2Form]);
    }
    g.LastParPos = p;
}

// ---------------------------------------------------------------------------------------------
// Input checks and search intervals

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    const RowLayout r = Rows();
    if (g.NoOfSamples == 2) {
        if (SeparateSds()) {
            const int id = g.ParId[r.sd];
            if (!CHECKSEARCH::CheckParRange(r.sd, r.sd + 1, g.ParMin[id], g.ParMax[id], Sd2Mode))
                return false;
        }
        if (!CHECKSEARCH::CheckParRange(r.size, r.size + 1, g.ParMin[kSize1], g.ParMax[kSize1],
                                        g.SampleSize2Form))
            return false;
    }
    // A median entered as a difference to H0 must leave a positive median to take the log of.
    if (g.NoOfSamples == 1 && !Equivalence() && Mean2Mode == 1 && IsLogScale()) {
        const int median = kOneSampleH1[0].lognormal;
        if (!CHECKSEARCH::CheckParRange(2, 3, g.ParMin[median], g.ParMax[median], 1)) return false;
    }
    if (Equivalence() && !CHECKSEARCH::CheckParLimitsPrev(3)) return false;
    return true;
}

namespace {

// Open standard deviation or sample size rows of two samples.
void TwoSampleSdAndSizeBounds(const RowLayout& r, int open, double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    if (SeparateSds() && (open == r.sd || open == r.sd + 1)) {
        const int id = g.ParId[r.sd];
        CHECKSEARCH::SearchBoundsPair(lo, hi, r.sd, g.ParMin[id], g.ParMax[id], Sd2Mode);
    } else if (open == r.size) {
        CHECKSEARCH::SearchLowForMinSize(r.size + 1, lo, hi);
    } else if (open == r.size + 1) {
        CHECKSEARCH::SearchLowForSizeLink(r.size, lo, hi);
    }
}

}  // namespace

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const bool log = IsLogScale();
    const RowLayout r = Rows();

    if (g.NoOfSamples == 1) {
        if (Equivalence()) {
            if (open == r.mean) CHECKSEARCH::ClipSearchHigh(lo, hi, LimitMidpoint(log));
            CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        } else if (open == 2 && Mean2Mode == 1) {
            lo = hi;  // the effect does not depend on H0
        } else if (open == 2 || open == 3) {
            const int id = g.ParId[2];
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id], Mean2Mode);
        }
        return;
    }
    if (g.NoOfSamples != 2) return;

    const bool singleH1 = Mean2Mode == 1;
    const bool meanRow = open == r.mean || (!singleH1 && open == r.mean + 1);
    if (!Equivalence()) {
        if (open == 2 || meanRow) {
            if (singleH1) {
                if (open == 2) {
                    CHECKSEARCH::ClipSearchLow(lo, hi, v(3));
                } else {
                    CHECKSEARCH::ClipSearchHigh(lo, hi, v(2));
                }
            } else if (log) {
                CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, Mean2Mode);
            } else {
                CHECKSEARCH::SearchBoundsTriple(lo, hi, v(2), 2, kOpenLow, kOpenHigh, Mean2Mode);
            }
        } else {
            TwoSampleSdAndSizeBounds(r, open, lo, hi);
        }
        return;
    }

    if (meanRow) {
        if (singleH1) {
            CHECKSEARCH::ClipSearchHigh(lo, hi, LimitMidpoint(log));
        } else if (log) {
            CHECKSEARCH::SearchBoundsGrouped(lo, hi, LimitMidpoint(true), 3, Mean2Mode);
        } else {
            const int mean1 = kMean1.plain;
            CHECKSEARCH::SearchBoundsTriple(lo, hi, LimitMidpoint(false), 3, g.ParMin[mean1],
                                            g.ParMax[mean1], Mean2Mode);
        }
    } else {
        TwoSampleSdAndSizeBounds(r, open, lo, hi);
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power and p-value

double Evaluate() {
    const DimGlob& g = DIMGLOB;
    const bool log = IsLogScale();
    auto scale = [log](double x) { return log ? std::log(x) : x; };
    const RowLayout r = Rows();
    double d = 0, s = 0, dL = 0, dU = 0;

    if (g.NoOfSamples == 1) {
        if (Equivalence()) {
            const double h1 = scale(v(4));
            dL = h1 - scale(v(2));
            dU = scale(v(3)) - h1;
        } else {
            const double h0 = v(2);
            d = scale(RowValue(3, h0, Mean2Mode)) - scale(h0);
        }
        s = v(r.sd) / std::sqrt(v(r.size));
    } else if (g.NoOfSamples == 2) {
        double effect;
        if (Mean2Mode == 1) {
            effect = scale(v(r.mean));
        } else {
            const double m1 = v(r.mean);
            effect = scale(RowValue(r.mean + 1, m1, Mean2Mode)) - scale(m1);
        }
        if (Equivalence()) {
            dL = effect - scale(v(2));
            dU = scale(v(3)) - effect;
        } else {
            d = effect - scale(v(2));
        }
        const double s1 = v(r.sd);
        const double s2 = SeparateSds() ? RowValue(r.sd + 1, s1, Sd2Mode) : s1;
        const double n1 = v(r.size);
        const double n2 = RowValue(r.size + 1, n1, g.SampleSize2Form);
        s = std::sqrt(s1 * s1 / n1 + s2 * s2 / n2);
    } else {
        return POWEREQ::NoPower;
    }
    return POWEREQ::PowerResidualNormal(d, s, s, dL, dU, s, s, 0);
}

double ZPValue(double est, double null, double se, double lo, double hi, double margin) {
    if (!(se > 0)) return 0;
    auto Phi = [](double z) { return PROBDIST::NormalCdf(z); };
    switch (DIMGLOB.NoOfTails) {
        case 1:
            return DIMGLOB.RejectLeftTail ? Phi((est - null + margin) / se)
                                          : 1 - Phi((est - null - margin) / se);
        case 2:
            return 2 * (1 - Phi((std::fabs(est - null) - margin) / se));
        case 3:
            return std::max(1 - Phi((est - lo - margin) / se), Phi((est - hi + margin) / se));
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTNOR.CheckInput", &CheckInput);
}

}  // namespace TESTNOR
