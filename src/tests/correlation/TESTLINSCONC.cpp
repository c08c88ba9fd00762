#include "tests/correlation/TESTLINSCONC.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/correlation/TESTCORREL.h"

namespace TESTLINSCONC {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kH0Conc = 295,  kH1Conc[3]  = {296, 297, 298};
constexpr int kH0Loc = 299,   kH1Loc[3]   = {300, 301, 302};
constexpr int kH0Scale = 303, kH1Scale[3] = {304, 305, 306};
constexpr int kH0Corr = 185,  kH1Corr[3]  = {186, 187, 188};
constexpr int kSize = 85;
constexpr int kLeftLimit = 47, kRightLimit = 48;
constexpr int kConcGroup = 49, kLocGroup = 50, kScaleGroup = 51, kCorrGroup = 23;
constexpr int kLocationBox = 18, kScaleAndLocationBox = 19;
// clang-format on

// A correlation, bias factor or derived location shift of 0 would divide by zero.
constexpr double kSmall = 0.00001;

Variant VariantOf(bool location, bool scaleAndLocation) {
    if (location) return Variant::Location;
    return scaleAndLocation ? Variant::ScaleAndLocation : Variant::Scale;
}

Variant CurrentVariant() {
    const State& st = state();
    return VariantOf(st.LocationGiven == 1, st.ScaleAndLocationGiven == 1);
}

// The window's stored box states (the equivalence form shows no box).
Variant StoredVariant() {
    const DimGlob& g = DIMGLOB;
    return VariantOf(g.CheckValue[kLocationBox] == 1, g.CheckValue[kScaleAndLocationBox] == 1);
}

void LayOutGroups(Variant v) {
    switch (v) {
        case Variant::Location:
            DIMGNRL::ShowOptionGroups({kConcGroup, kLocGroup, kCorrGroup});
            break;
        case Variant::ScaleAndLocation:
            DIMGNRL::ShowOptionGroups({kLocGroup, kScaleGroup, kCorrGroup});
            break;
        case Variant::Scale:
            DIMGNRL::ShowOptionGroups({kConcGroup, kScaleGroup, kCorrGroup});
            break;
    }
}

// The forms of the first quantity (rows 2 and 3) and of the second (rows 4 and 5).
int FirstForm() {
    const State& st = state();
    return CurrentVariant() == Variant::ScaleAndLocation ? st.LocForm : st.ConcForm;
}
int SecondForm() {
    const State& st = state();
    return CurrentVariant() == Variant::Location ? st.LocForm : st.ScaleForm;
}

double NonZero(double x) {
    return x == 0 ? kSmall : x;
}

// Cb = 2 / (v + 1/v + u).
double BiasFactor(double v, double u) {
    return 2 / (v + 1 / v + u);
}

// The location shift that gives the coefficient rc from the correlation rho and scale shift v.
double DerivedShift(double rc, double rho, double v) {
    const double cb = std::max(kSmall, rc / rho);
    return std::max(kSmall, 2 / cb - v - 1 / v);
}

double Z(double x) {
    return TESTCORREL::FisherZ(x);
}

// ---- A concordance no data can have

// The concordance is the correlation times a bias factor of at most 1: no data have a
// concordance above their correlation. Where the rows give one (the location or scale variant,
// which take the concordance as given), the derived location shift has no value and the power
// would be that of its floor. A pair of a concordance row and the correlation it goes with, as
// the rows read them: the rows each reads, its concordance in the form of its row (the base and
// the form of that row), and the correlation.
struct ConcordancePair {
    int concRow, corrRow;    // the rows as typed
    int concBase, corrBase;  // the rows their forms are relative to (-1 for none)
    int concForm;
    double conc, corr;
};

// The pairs the rows give a concordance in: none in the scale-and-location variant, whose
// concordance is derived from its shifts.
int ConcordancePairs(ConcordancePair (&pairs)[2]) {
    const State& st = state();
    if (CurrentVariant() == Variant::ScaleAndLocation) return 0;
    if (IsEquivalence()) {
        pairs[0] = {4, 6, -1, -1, 0, RowValue(4), RowValue(6)};
        return 1;
    }
    const double rc0 = RowValue(2), rho0 = RowValue(6);
    pairs[0] = {2, 6, -1, -1, 0, rc0, rho0};
    pairs[1] = {3,
                7,
                st.ConcForm == 0 ? -1 : 2,
                st.CorrForm == 0 ? -1 : 6,
                st.ConcForm,
                RowInForm(3, rc0, st.ConcForm),
                RowInForm(7, NonZero(rho0), st.CorrForm)};
    return 2;
}

bool PairAllowed(const ConcordancePair& p) {
    // A concordance equal to its correlation (no bias) passes, also a rounding error above it.
    constexpr double kRounding = 1e-12;
    return p.conc <= p.corr + kRounding;
}

bool ReadsOpenRow(const ConcordancePair& p) {
    const int open = DIMGLOB.CalcParPos;
    return open == p.concRow || open == p.corrRow || open == p.concBase || open == p.corrBase;
}

bool ConcordancesAllowed() {
    ConcordancePair pairs[2];
    const int n = ConcordancePairs(pairs);
    for (int i = 0; i < n; ++i)
        if (!PairAllowed(pairs[i])) return false;
    return true;
}

// The search over an open row that a pair reads keeps to the values whose concordances are
// allowed: the concordance rows bounded above, the correlation rows below, so that the allowed
// values are one end of [lo, hi]; their edge found by bisection.
void ClipToAllowedConcordances(double& lo, double& hi) {
    ConcordancePair pairs[2];
    const int n = ConcordancePairs(pairs);
    bool reads = false;
    for (int i = 0; i < n; ++i) reads = reads || ReadsOpenRow(pairs[i]);
    if (!reads || !(lo < hi)) return;
    double& x = DIMGLOB.ParValue[DIMGLOB.CalcParPos];
    const double kept = x;
    const auto allowed = [&](double v) {
        x = v;
        return ConcordancesAllowed();
    };
    const bool atLo = allowed(lo), atHi = allowed(hi);
    if (atLo != atHi) {
        double a = atLo ? lo : hi, r = atLo ? hi : lo;
        for (int i = 0; i < 60; ++i) {
            const double m = (a + r) / 2;
            (allowed(m) ? a : r) = m;
        }
        (atLo ? hi : lo) = a;
    } else if (!atLo) {
        hi = lo;  // no value of the row allows the concordances: nothing to search
    }
    x = kept;
}

// In a Calculation a pair whose rows are all given is refused, with the largest value its
// concordance row may take.
bool CheckConcordances() {
    ConcordancePair pairs[2];
    const int n = ConcordancePairs(pairs);
    for (int i = 0; i < n; ++i) {
        const ConcordancePair& p = pairs[i];
        if (ReadsOpenRow(p) || PairAllowed(p)) continue;
        const double base = p.concBase < 0 ? 0 : RowValue(p.concBase);
        const double most = p.concForm == 1   ? p.corr - base
                            : p.concForm == 2 ? p.corr / base
                                              : p.corr;
        const DimGlob& g = DIMGLOB;
        platform::MsgBox(
            DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[p.concRow]]) +
                " Has To Be Less Than or Equal to " + platform::Format(most, "#####0.######") +
                ": A Concordance Coefficient Never Exceeds Its Correlation Coefficient.",
            platform::vbExclamation, "");
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetOneSample();
    if (IsEquivalence()) return;
    DIMGNRL::ShowChecks({kLocationBox, kScaleAndLocationBox});
    // The panel is filled from the stored states after the set-up: lay out by those.
    LayOutGroups(StoredVariant());
}

void UpdateOptions() {
    if (IsEquivalence() || DIMGLOB.NoOfChecks < 2) return;
    LayOutGroups(VariantOf(DIMGNRL::CheckTickedOnPanel(0), DIMGNRL::CheckTickedOnPanel(1)));
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::TitleOptionGroups();
    DIMGNRL::ShowStoredChoices();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.LocationGiven = g.CheckValue[kLocationBox] == 1 ? 1 : 0;
    st.ScaleAndLocationGiven = g.CheckValue[kScaleAndLocationBox] == 1 ? 1 : 0;
    const Variant v = CurrentVariant();
    const int first = DIMGNRL::ShownGroupChoice(0), second = DIMGNRL::ShownGroupChoice(1);
    st.ConcForm = v == Variant::ScaleAndLocation ? 0 : first;
    st.LocForm = v == Variant::Location ? second : v == Variant::ScaleAndLocation ? first : 0;
    st.ScaleForm = v == Variant::Location ? 0 : second;
    st.CorrForm = DIMGNRL::ShownGroupChoice(2);

    if (IsEquivalence()) {
        DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit,
                           v == Variant::ScaleAndLocation ? kH1Loc[0] : kH1Conc[0],
                           v == Variant::Location ? kH1Loc[0] : kH1Scale[0], kH1Corr[0], kSize});
        return;
    }
    // The first quantity's H0 and H1 rows, then the second's.
    const int conc[2] = {kH0Conc, kH1Conc[st.ConcForm]};
    const int loc[2] = {kH0Loc, kH1Loc[st.LocForm]};
    const int scale[2] = {kH0Scale, kH1Scale[st.ScaleForm]};
    const int* firstRows = v == Variant::ScaleAndLocation ? loc : conc;
    const int* secondRows = v == Variant::Location ? loc : scale;
    DIMGNRL::ListRows({0, 1, firstRows[0], firstRows[1], secondRows[0], secondRows[1], kH0Corr,
                       kH1Corr[st.CorrForm], kSize});
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInput() {
    const bool rows = IsEquivalence()
                          ? CHECKSEARCH::CheckParLimitsPrev(3)
                          : CHECKSEARCH::CheckParRangeOfBase(2, 3, FirstForm()) &&
                                CHECKSEARCH::CheckParRangeOfBase(4, 5, SecondForm()) &&
                                CHECKSEARCH::CheckParRangeOfBase(6, 7, state().CorrForm);
    if (!rows) return false;
    // A Table or Graph whose range passes a concordance above its correlation shows those points
    // without a value (Evaluate has none there); a Calculation of such a point says why.
    if (SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow) return true;
    return CheckConcordances();
}

void SetBounds(double& lo, double& hi) {
    DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const Variant v = CurrentVariant();
    if (IsEquivalence()) {
        // Row 4 is the H1 concordance except in the scale-and-location variant, whose row 4 is a
        // location shift: the middle of the concordance limits does not bound it.
        if (open == 4 && v != Variant::ScaleAndLocation)
            CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        ClipToAllowedConcordances(lo, hi);
        return;
    }
    auto range = [&](int row, double& min, double& max) {
        const DIMGNRL::RowRange bounds = DIMGNRL::RowBounds(row);
        min = bounds.min;
        max = bounds.max;
    };
    double min, max;
    if (open == 2 || open == 3) {
        range(2, min, max);
        // A location shift lowers the coefficient: the alternative's side of its H0 value is
        // the other one.
        const bool left = g.RejectLeftTail;
        if (v == Variant::ScaleAndLocation) g.RejectLeftTail = !left;
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, min, max, FirstForm());
        g.RejectLeftTail = left;
    } else if (open == 4 || open == 5) {
        range(4, min, max);
        CHECKSEARCH::SearchBoundsPair(lo, hi, 4, min, max, SecondForm());
        // The H1 scale shift v enters through v + 1 / v alone, least at 1: the power turns there
        // (a peak or a valley, as the variances weigh it), a power is reached at v and at 1 / v,
        // and the side of 1 that holds the row's value is searched (a power computed at the peak
        // touches its target there).
        if (open == 5 && v != Variant::Location) {
            const double v0 = RowValue(4), form = SecondForm();
            const double pivot = form == 0 ? 1 : form == 1 ? 1 - v0 : 1 / NonZero(v0);
            if (RowValue(5) > pivot)
                lo = std::max(lo, pivot);
            else
                hi = std::min(hi, pivot);
        }
    } else if (open == 6 || open == 7) {
        range(6, min, max);
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 6, min, max, state().CorrForm);
    }
    ClipToAllowedConcordances(lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

double ZVariance(double rho, double rc, double u) {
    const double rho2 = rho * rho, rc2 = rc * rc;
    const double w = 1 - rc2;
    const double v = (1 - rho2) * rc2 / (w * rho2) + 2 * rc2 * rc * (1 - rc) * u / (rho * w * w) -
                     rc2 * rc2 * u * u / (2 * rho2 * w * w);
    return std::max(kSmall, v);
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.variant = CurrentVariant();
    in.equivalence = IsEquivalence();
    const bool scaleAndLocation = in.variant == Variant::ScaleAndLocation;
    if (in.equivalence) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
        // Row 4 holds the H1 concordance, or the location shift of the scale-and-location
        // variant; row 5 the location shift of the location variant, else the scale shift.
        (scaleAndLocation ? in.u1 : in.rc1) = RowValue(4);
        (in.variant == Variant::Location ? in.u1 : in.v1) = RowValue(5);
        in.rho1 = RowValue(6);
        in.n = RowValue(7);
        return in;
    }
    in.rho0 = RowValue(6);
    in.rho1 = RowInForm(7, NonZero(in.rho0), st.CorrForm);
    in.n = RowValue(8);
    if (scaleAndLocation) {
        in.u0 = RowValue(2);
        in.u1 = RowInForm(3, in.u0, st.LocForm);
    } else {
        in.rc0 = RowValue(2);
        in.rc1 = RowInForm(3, in.rc0, st.ConcForm);
    }
    if (in.variant == Variant::Location) {
        in.u0 = RowValue(4);
        in.u1 = RowInForm(5, in.u0, st.LocForm);
    } else {
        in.v0 = RowValue(4);
        in.v1 = RowInForm(5, in.v0, st.ScaleForm);
    }
    return in;
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    POWEREQ::NormalStatistic z;
    const double n = in.n;
    const double rho1 = NonZero(in.rho1);
    if (in.equivalence) {
        const double lower = in.lower, upper = in.upper;
        double rc1 = in.rc1, u1 = in.u1, uL = 0, uU = 0;
        if (in.variant == Variant::ScaleAndLocation) {
            rc1 = rho1 * BiasFactor(in.v1, u1);
        } else if (in.variant == Variant::Scale) {
            u1 = DerivedShift(rc1, rho1, in.v1);
            uL = DerivedShift(lower, rho1, in.v1);
            uU = DerivedShift(upper, rho1, in.v1);
        }
        z.bL = std::sqrt(ZVariance(rho1, lower, uL) / (n - 2));
        z.bU = std::sqrt(ZVariance(rho1, upper, uU) / (n - 2));
        z.s = std::sqrt(ZVariance(rho1, rc1, u1) / (n - 2));
        z.dL = Z(rc1) - Z(lower);
        z.dU = Z(upper) - Z(rc1);
        return z;
    }
    const double rho0 = NonZero(in.rho0);
    double rc0 = in.rc0, rc1 = in.rc1, u0 = in.u0, u1 = in.u1;
    if (in.variant == Variant::ScaleAndLocation) {
        rc0 = rho0 * BiasFactor(in.v0, u0);
        rc1 = rho1 * BiasFactor(in.v1, u1);
    } else if (in.variant == Variant::Scale) {
        u0 = DerivedShift(rc0, rho0, in.v0);
        u1 = DerivedShift(rc1, rho1, in.v1);
    }
    z.d = Z(rc1) - Z(rc0);
    z.b = std::sqrt(ZVariance(rho0, rc0, u0) / (n - 2));
    z.s = std::sqrt(ZVariance(rho1, rc1, u1) / (n - 2));
    return z;
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    // A point of a Table or Graph whose concordance lies above its correlation has no value (a
    // Calculation has refused such rows in its check, and keeps a search to allowed values).
    if (SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow && !ConcordancesAllowed())
        return DIMGNRL::kNaN;
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTLINSCONC.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLINSCONC.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLINSCONC.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLINSCONC.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLINSCONC.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLINSCONC.Evaluate", &Evaluate);
}

}  // namespace TESTLINSCONC
