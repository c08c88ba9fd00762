#include "tests/categorical/TESTCOHEN.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace TESTCOHEN {

namespace {

constexpr int kKappaFormGroup = 48, kPropFormGroup = 12;
constexpr int kKappa0 = 291, kKappa1 = 292;
constexpr int kKappa1Forms[3] = {292, 293, 294};
constexpr int kProportion1 = 103;
constexpr int kProportion2Forms[3] = {104, 105, 106};
constexpr int kVariance0 = 337, kVariance1 = 338, kCategories = 201, kSubjects = 224;
constexpr int kLeftLimit = 47, kRightLimit = 48;
constexpr double kMinVariance = 0.00001;

// A stored table (data matrix) into a table of doubles, C x C from 1, each cell as it was typed.
void CopyTable(const numerics::MatrixSng& from, numerics::Matrix& to, int C) {
    to = numerics::Matrix(C, C);
    for (int i = 1; i <= C; ++i)
        for (int j = 1; j <= C; ++j) to(i, j) = DIMGNRL::TypedDecimal(from(i, j));
}

// One C x C grid of probabilities, stored as data table `slot` in data matrix `kind`; false when
// it was cancelled, left empty or does not sum to 1.
bool EnterTable(int slot, int kind, numerics::MatrixSng& matrix, const char* heading, bool next,
                int C, int row) {
    DimGlob& g = DIMGLOB;
    g.GridHasNext = next;
    GridTable::DimGrid(matrix, C, C);
    std::string title = heading;
    GridTable::ShowGrid(C, C, "", title, true, row);
    GridTable::StoreGridData(slot, kind, C, C, "", title, true, 0);
    if (GridTable::GridCancelled()) return false;
    return GridTable::CheckTableSumOne();
}

bool Dichotomous() {
    return !state().IsGeneral;
}

}  // namespace

void KappaAndVariance(const numerics::Matrix& p, int C, double& kappa, double& V) {
    std::vector<double> r(static_cast<size_t>(C + 1), 0.0), c(static_cast<size_t>(C + 1), 0.0);
    for (int i = 1; i <= C; ++i)
        for (int j = 1; j <= C; ++j) {
            r[static_cast<size_t>(i)] += p(i, j);
            c[static_cast<size_t>(j)] += p(i, j);
        }
    double po = 0, pe = 0;
    for (int i = 1; i <= C; ++i) {
        po += p(i, i);
        pe += r[static_cast<size_t>(i)] * c[static_cast<size_t>(i)];
    }
    kappa = (po - pe) / (1 - pe);
    double A = 0, B = 0;
    for (int i = 1; i <= C; ++i) {
        const double ci = c[static_cast<size_t>(i)], ri = r[static_cast<size_t>(i)];
        const double a = (1 - pe) - (ci + ri) * (1 - po);
        A += p(i, i) * a * a;
        for (int j = 1; j <= C; ++j) {
            if (j == i) continue;
            const double b = ci + r[static_cast<size_t>(j)];
            B += p(i, j) * b * b;
        }
    }
    B *= (1 - po) * (1 - po);
    const double D = (po * pe - 2 * pe + po) * (po * pe - 2 * pe + po);
    V = (A + B - D) / std::pow(1 - pe, 4);
}

double DichotomousVariance(double p1, double p2, double k) {
    const double pe = p1 * p2 + (1 - p1) * (1 - p2);
    const double po = (1 - pe) * k + pe;
    const double p22 = (po + 1 - p1 - p2) / 2;
    const double p11 = po - p22;
    numerics::Matrix t(2, 2);
    t(1, 1) = p11;
    t(1, 2) = p1 - p11;
    t(2, 1) = p2 - p11;
    t(2, 2) = p22;
    double kappa = 0, V = 0;
    KappaAndVariance(t, 2, kappa, V);
    return std::max(kMinVariance, V);
}

KappaRange DichotomousKappaRange(double p1, double p2) {
    // kappa = 2 (p11 - p1 p2) / (p1 + p2 - 2 p1 p2), and a table of these margins holds at
    // least max(0, p1 + p2 - 1) and at most min(p1, p2) in the cell of two positive ratings.
    const double scale = 2 / (p1 + p2 - 2 * p1 * p2), chance = p1 * p2;
    return {scale * (std::max(0.0, p1 + p2 - 1) - chance), scale * (std::min(p1, p2) - chance)};
}

bool KappaAllowed(double kappa, const KappaRange& r) {
    // A kappa on a bound (a table with an empty cell) passes, also where the bound's arithmetic
    // put it a rounding error away.
    constexpr double kRounding = 1e-12;
    return kappa >= r.min - kRounding && kappa <= r.max + kRounding;
}

bool KappasAllowed(const DichotomousInputs& in) {
    const KappaRange r = DichotomousKappaRange(in.p1, in.p2);
    if (!KappaAllowed(in.k1, r)) return false;
    if (in.equivalence) return KappaAllowed(in.L, r) && KappaAllowed(in.U, r);
    return KappaAllowed(in.k0, r);
}

KappaStatistic DichotomousStatistic(const DichotomousInputs& in) {
    const auto se = [&](double k) {
        return std::sqrt(DichotomousVariance(in.p1, in.p2, k) / in.n);
    };
    KappaStatistic t;
    t.s = se(in.k1);
    if (in.equivalence) {
        t.dL = in.k1 - in.L;
        t.dU = in.U - in.k1;
        t.bL = se(in.L);
        t.bU = se(in.U);
    } else {
        t.d = in.k1 - in.k0;
        t.b = se(in.k0);
    }
    return t;
}

KappaStatistic GeneralStatistic(const GeneralInputs& in) {
    KappaStatistic t;
    t.d = in.k1 - in.k0;
    t.b = std::sqrt(in.V0 / in.n);
    t.s = std::sqrt(in.V1 / in.n);
    return t;
}

namespace {

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// The rows of a dichotomous rating, read once.
DichotomousInputs ReadDichotomous() {
    const State& st = state();
    DichotomousInputs in;
    const int form = st.SelPropForm;
    if (DIMGNRL::IsEquivalence()) {
        in.equivalence = true;
        in.L = RowValue(2);
        in.U = RowValue(3);
        in.k1 = RowValue(4);
        in.p1 = RowValue(5);
        in.p2 = RowInForm(6, in.p1, form);
        in.n = RowValue(7);
        return in;
    }
    in.k0 = RowValue(2);
    in.k1 = RowInForm(3, in.k0, st.SelKappaForm);
    in.p1 = RowValue(4);
    in.p2 = RowInForm(5, in.p1, form);
    in.n = RowValue(6);
    return in;
}

GeneralInputs ReadGeneral() {
    GeneralInputs in;
    in.k0 = RowValue(2);
    in.k1 = RowInForm(3, in.k0, state().SelKappaForm);
    in.V0 = RowValue(4);
    in.V1 = RowValue(5);
    in.n = RowValue(7);
    return in;
}

// The rows of the raters' proportions: first and second.
int FirstProportionRow() {
    return DIMGNRL::IsEquivalence() ? 5 : 4;
}

bool IsOpen(int row) {
    return DIMGLOB.CalcParPos == row;
}

// The values a row entered in `form` relative to a base value may take for its kappa to lie in r.
KappaRange RangeInForm(const KappaRange& r, double base, int form) {
    if (form == 1) return {r.min - base, r.max - base};
    if (form == 2 && base > 0) return {r.min / base, r.max / base};
    if (form == 2 && base < 0) return {r.max / base, r.min / base};
    if (form == 2) return {-HUGE_VAL, HUGE_VAL};  // a ratio to 0: the kappa is 0 whatever it is
    return r;
}

constexpr const char* kKappaMask = "#####0.######";

// "Raters' Proportions of <p1> and <p2> Allow a Kappa from <min> to <max>".
std::string AllowedKappas(const DichotomousInputs& in, const KappaRange& r) {
    const auto text = [&](double x) { return platform::Format(x, kKappaMask); };
    return "Raters' Proportions of " + text(in.p1) + " and " + text(in.p2) +
           " Allow a Kappa from " + text(r.min) + " to " + text(r.max);
}

void Clip(double& lo, double& hi, const KappaRange& r) {
    lo = std::max(lo, r.min);
    hi = std::min(hi, r.max);
}

// After the clips of an open kappa row to the kappas the proportions allow (`allowed`, in the
// row's form): an end of [lo, hi] on such a bound is named to the search with its reason, so that
// a power that falls short there says the kappa would have to go beyond it.
void NameAllowedEnds(double lo, double hi, const KappaRange& allowed, const DichotomousInputs& in,
                     const KappaRange& r) {
    CHECKSEARCH::NamedLimits named;
    named.hasLower = lo == allowed.min;
    named.lower = lo;
    named.hasUpper = hi == allowed.max;
    named.upper = hi;
    named.why = AllowedKappas(in, r);
    if (named.hasLower || named.hasUpper) CHECKSEARCH::NameSearchLimits(named);
}

// The kappa of row `row`, entered in `form` relative to row base, is one a 2 x 2 table of the
// raters' proportions can have; otherwise the range is named and the check fails.
bool CheckKappaAllowed(int base, int row, int form, const DichotomousInputs& in) {
    if (IsOpen(row) || (form != 0 && IsOpen(base))) return true;
    const KappaRange r = DichotomousKappaRange(in.p1, in.p2);
    const KappaRange entered = RangeInForm(r, form == 0 ? 0 : RowValue(base), form);
    const auto text = [&](double x) { return platform::Format(x, kKappaMask); };
    // A value on a bound as the message shows it passes (the typed bound itself).
    const double value = RowValue(row);
    const bool below = value < entered.min && value < platform::Val(text(entered.min));
    const bool above = value > entered.max && value > platform::Val(text(entered.max));
    if (!below && !above) return true;
    const std::string label = DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[row]]);
    platform::MsgBox(label +
                         (above ? " Has To Be Less Than or Equal to " + text(entered.max)
                                : " Has To Be Greater Than or Equal to " + text(entered.min)) +
                         ": " + AllowedKappas(in, r) + ".",
                     platform::vbExclamation, "");
    return false;
}

// The search over an open proportion row keeps to the values, around the row's own, at which every
// kappa of the analysis is one the proportions allow (beyond them the implied table has a
// negative cell): the allowed run is found on a grid and its ends by bisection.
void ClipToAllowedProportions(double& lo, double& hi) {
    if (!(lo < hi)) return;
    double& x = DIMGLOB.ParValue[DIMGLOB.CalcParPos];
    const double kept = x;
    const auto allowed = [&](double v) {
        x = v;
        return KappasAllowed(ReadDichotomous());
    };
    constexpr int kPoints = 64;
    const auto at = [&](int k) { return lo + (hi - lo) * k / kPoints; };
    // The allowed grid point nearest the row's value.
    int start = -1;
    for (int k = 0; k <= kPoints; ++k)
        if (allowed(at(k)) && (start < 0 || std::fabs(at(k) - kept) < std::fabs(at(start) - kept)))
            start = k;
    if (start < 0) {
        x = kept;
        hi = lo;  // no proportion allows the kappas: nothing to search
        return;
    }
    // The edge between an allowed point a and a refused point r.
    const auto edge = [&](double a, double r) {
        for (int i = 0; i < 60; ++i) {
            const double m = (a + r) / 2;
            (allowed(m) ? a : r) = m;
        }
        return a;
    };
    int first = start, last = start;
    while (first > 0 && allowed(at(first - 1))) --first;
    while (last < kPoints && allowed(at(last + 1))) ++last;
    const double newLo = first > 0 ? edge(at(first), at(first - 1)) : lo;
    const double newHi = last < kPoints ? edge(at(last), at(last + 1)) : hi;
    x = kept;
    lo = newLo;
    hi = newHi;
}

}  // namespace

void SetupDichotomous() {
    state().IsGeneral = false;
    DIMGNRL::PresetOneSample();
    // Equivalence keeps the form of proportion 2 as its only choice.
    if (DIMGNRL::IsEquivalence())
        DIMGNRL::ShowOptionGroups({kPropFormGroup});
    else
        DIMGNRL::ShowOptionGroups({kKappaFormGroup, kPropFormGroup});
    DIMGNRL::ShowChecks({});
}

void SetupGeneral() {
    State& st = state();
    st.IsGeneral = true;
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kKappaFormGroup});
    DIMGNRL::ShowChecks({});
    st.H0Table = st.H1Table = numerics::Matrix();
}

void SetParList() {
    State& st = state();
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        st.SelPropForm = DIMGNRL::ShownGroupChoice(0);
        DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit, kKappa1, kProportion1,
                           kProportion2Forms[st.SelPropForm], kSubjects});
        return;
    }
    st.SelKappaForm = DIMGNRL::ShownGroupChoice(0);
    const int kappa1 = kKappa1Forms[st.SelKappaForm];
    if (st.IsGeneral) {
        DIMGNRL::ListRows({0, 1, kKappa0, kappa1, kVariance0, kVariance1, kCategories, kSubjects});
        return;
    }
    st.SelPropForm = DIMGNRL::ShownGroupChoice(1);
    DIMGNRL::ListRows(
        {0, 1, kKappa0, kappa1, kProportion1, kProportion2Forms[st.SelPropForm], kSubjects});
}

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        if (!CHECKSEARCH::CheckParLimitsPrev(3)) return false;
        if (!CHECKSEARCH::CheckParRange(5, 6, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                        st.SelPropForm))
            return false;
    } else {
        if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, st.SelKappaForm)) return false;
        if (st.IsGeneral) return true;
        if (!CHECKSEARCH::CheckParRange(4, 5, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                        st.SelPropForm))
            return false;
    }
    // Every kappa is one the raters' proportions allow; with a proportion open the search keeps
    // to such proportions.
    const int p = FirstProportionRow();
    if (IsOpen(p) || IsOpen(p + 1)) return true;
    const DichotomousInputs in = ReadDichotomous();
    if (in.equivalence)
        return CheckKappaAllowed(2, 2, 0, in) && CheckKappaAllowed(3, 3, 0, in) &&
               CheckKappaAllowed(4, 4, 0, in);
    return CheckKappaAllowed(2, 2, 0, in) && CheckKappaAllowed(2, 3, st.SelKappaForm, in);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        if (open == 4)
            CHECKSEARCH::ClipSearchHigh(lo, hi, (DIMGNRL::RowValue(2) + DIMGNRL::RowValue(3)) / 2);
        // A limit or the H1 kappa: within the kappas the proportions allow.
        if (open >= 2 && open <= 4) {
            const DichotomousInputs in = ReadDichotomous();
            const KappaRange r = DichotomousKappaRange(in.p1, in.p2);
            Clip(lo, hi, r);
            NameAllowedEnds(lo, hi, r, in, r);
        }
        if (open == 5 || open == 6) {
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 5, g.ParMin[kProportion1],
                                              g.ParMax[kProportion1], st.SelPropForm);
            ClipToAllowedProportions(lo, hi);
        }
        return;
    }
    if (open == 2 || open == 3) {
        CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.SelKappaForm);
        if (Dichotomous()) {
            // Both kappas within those the proportions allow: the open one in its form, and the
            // H0 kappa also as the base of the H1 kappa's difference or ratio.
            const DichotomousInputs in = ReadDichotomous();
            const KappaRange r = DichotomousKappaRange(in.p1, in.p2);
            const int form = st.SelKappaForm;
            if (open == 2) {
                Clip(lo, hi, r);
                NameAllowedEnds(lo, hi, r, in, r);
                if (form != 0) Clip(lo, hi, RangeInForm(r, RowValue(3), form));
                // The H1 kappa a difference from H0: the kappas' variances turn between them,
                // the power has a valley there, and a power is reached at a kappa and at its
                // image across it.
                if (form == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
            } else {
                const KappaRange allowed = RangeInForm(r, form == 0 ? 0 : RowValue(2), form);
                Clip(lo, hi, allowed);
                NameAllowedEnds(lo, hi, allowed, in, r);
            }
        }
    }
    if (Dichotomous() && (open == 4 || open == 5)) {
        // The raters' proportions state no effect (the kappas do): neither lies on a rejection
        // side of the other, and a left tail seeks them where a right tail does; both stay
        // proportions.
        CHECKSEARCH::SearchBoundsPair(lo, hi, 4, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                      st.SelPropForm);
        ClipToAllowedProportions(lo, hi);
        // The power turns where the raters balance and moves the other way towards 0 or 1: the
        // first rater's proportion, with the second's difference or ratio given, has a peak; either
        // proportion with the other given as a value, and the second's difference or ratio, a
        // valley. The walk from the value held meets the root on its side of the turn.
        if (open == 4 && st.SelPropForm != 0)
            CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        else
            CHECKSEARCH::ClipToSideOfValley(lo, hi);
    }
}

double Evaluate() {
    const KappaStatistic t =
        Dichotomous() ? DichotomousStatistic(ReadDichotomous()) : GeneralStatistic(ReadGeneral());
    return POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), t);
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kCategories)) return false;
    st.TableRow = row;
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    if (C < 2) return false;
    // The H0 table in DataMat4 and the H1 table in DataMat5, so that a saved analysis keeps both.
    if (!EnterTable(1, 4, g.DataMat4, "H0: Probability in Category (X, Y)", true, C, row))
        return false;
    g.NoOfDataTables = 1;
    CopyTable(g.DataMat4, st.H0Table, C);
    if (!EnterTable(2, 5, g.DataMat5, "H1: Probability in Category (X, Y)", false, C, row))
        return false;
    CopyTable(g.DataMat5, st.H1Table, C);
    g.NoOfDataTables = 2;
    return !g.AbortFlag;
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) return 0;
    const int C = st.H0Table.Rows();
    if (C < 2 || st.H1Table.Rows() != C) return 0;
    double k0 = 0, V0 = 0, k1 = 0, V1 = 0;
    KappaAndVariance(st.H0Table, C, k0, V0);
    KappaAndVariance(st.H1Table, C, k1, V1);
    // The H1 kappa goes into row 3 in that row's form. A ratio to an H0 kappa not above 0 has
    // no meaning: the grids are refused and no row changes.
    double third = k1;
    if (st.SelKappaForm == 1) third = k1 - k0;
    if (st.SelKappaForm == 2) {
        if (k0 <= 0) {
            const std::string label = DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[3]]);
            platform::MsgBox(label + " Can't Be Calculated When H0: Kappa Is <= 0.",
                             platform::vbExclamation, "");
            DIMGLOB.AbortFlag = true;
            return 0;
        }
        third = k1 / k0;
    }
    return DIMGNRL::TableValuesText({0, 2, 3, 4, 5}, {0, k0, third, V0, V1}, st.TableRow);
}

void Register() {
    SELLIST::RegisterProcedure("TESTCOHEN.SetupDichotomous", &SetupDichotomous);
    SELLIST::RegisterProcedure("TESTCOHEN.SetupGeneral", &SetupGeneral);
    SELLIST::RegisterProcedure("TESTCOHEN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCOHEN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCOHEN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCOHEN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCOHEN.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCOHEN.TableValue", &TableValue);
}

}  // namespace TESTCOHEN
