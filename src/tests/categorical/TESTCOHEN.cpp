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

namespace TESTCOHEN {

State& state() {
    static State s;
    return s;
}

namespace {

constexpr int kKappaFormGroup = 48, kPropFormGroup = 12;
constexpr int kKappa0 = 291, kKappa1 = 292;
constexpr int kKappa1Forms[3] = {292, 293, 294};
constexpr int kProportion1 = 103;
constexpr int kProportion2Forms[3] = {104, 105, 106};
constexpr int kVariance0 = 337, kVariance1 = 338, kCategories = 201, kSubjects = 224;
constexpr int kLeftLimit = 47, kRightLimit = 48;
constexpr double kMinVariance = 0.00001;

// A stored table (data matrix) into a table of doubles, C x C from 1.
void CopyTable(const numerics::MatrixSng& from, numerics::Matrix& to, int C) {
    to = numerics::Matrix(C, C);
    for (int i = 1; i <= C; ++i)
        for (int j = 1; j <= C; ++j) to(i, j) = from(i, j);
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

void ResetModuleState() {
    state() = State{};
}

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
    state().IsGeneral = true;
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kKappaFormGroup});
    DIMGNRL::ShowChecks({});
    state().H0Table = state().H1Table = numerics::Matrix();
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        state().SelPropForm = DIMGNRL::ShownGroupChoice(0);
        g.ParId[2] = kLeftLimit;
        g.ParId[3] = kRightLimit;
        g.ParId[4] = kKappa1;
        g.ParId[5] = kProportion1;
        g.ParId[6] = kProportion2Forms[state().SelPropForm];
        g.ParId[7] = kSubjects;
        g.LastParPos = 7;
        return;
    }
    state().SelKappaForm = DIMGNRL::ShownGroupChoice(0);
    g.ParId[2] = kKappa0;
    g.ParId[3] = kKappa1Forms[state().SelKappaForm];
    if (state().IsGeneral) {
        g.ParId[4] = kVariance0;
        g.ParId[5] = kVariance1;
        g.ParId[6] = kCategories;
        g.ParId[7] = kSubjects;
        g.LastParPos = 7;
        return;
    }
    state().SelPropForm = DIMGNRL::ShownGroupChoice(1);
    g.ParId[4] = kProportion1;
    g.ParId[5] = kProportion2Forms[state().SelPropForm];
    g.ParId[6] = kSubjects;
    g.LastParPos = 6;
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        if (!CHECKSEARCH::CheckParLimitsPrev(3)) return false;
        return CHECKSEARCH::CheckParRange(5, 6, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                          state().SelPropForm);
    }
    const int id = g.ParId[2];
    if (!CHECKSEARCH::CheckParRange(2, 3, g.ParMin[id], g.ParMax[id], state().SelKappaForm))
        return false;
    if (state().IsGeneral) return true;
    return CHECKSEARCH::CheckParRange(4, 5, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                      state().SelPropForm);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        if (open == 4)
            CHECKSEARCH::ClipSearchHigh(lo, hi, (DIMGNRL::RowValue(2) + DIMGNRL::RowValue(3)) / 2);
        if (open == 5 || open == 6)
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 5, g.ParMin[kProportion1],
                                              g.ParMax[kProportion1], state().SelPropForm);
        return;
    }
    if (open == 2 || open == 3) {
        const int id = g.ParId[2];
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id],
                                          state().SelKappaForm);
    }
    if (Dichotomous() && (open == 4 || open == 5)) {
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 4, g.ParMin[kProportion1], g.ParMax[kProportion1],
                                          state().SelPropForm);
        // The raters' proportions: the power peaks where they balance and falls towards 0 or 1.
        CHECKSEARCH::ClipToSideOfPeak(lo, hi);
    }
}

double Evaluate() {
    using DIMGNRL::RowInForm;
    using DIMGNRL::RowValue;
    if (Dichotomous() && DIMGNRL::IsEquivalence()) {
        const double L = RowValue(2), U = RowValue(3), k1 = RowValue(4), p1 = RowValue(5);
        const double p2 = RowInForm(6, p1, state().SelPropForm), n = RowValue(7);
        const double bL = std::sqrt(DichotomousVariance(p1, p2, L) / n);
        const double bU = std::sqrt(DichotomousVariance(p1, p2, U) / n);
        const double s = std::sqrt(DichotomousVariance(p1, p2, k1) / n);
        return POWEREQ::PowerResidualNormal(0, 0, s, k1 - L, U - k1, bL, bU, 0);
    }
    const double k0 = RowValue(2);
    const double k1 = RowInForm(3, k0, state().SelKappaForm);
    double b = 0, s = 0;
    if (state().IsGeneral) {
        const double n = RowValue(7);
        b = std::sqrt(RowValue(4) / n);
        s = std::sqrt(RowValue(5) / n);
    } else {
        const double p1 = RowValue(4), p2 = RowInForm(5, p1, state().SelPropForm), n = RowValue(6);
        b = std::sqrt(DichotomousVariance(p1, p2, k0) / n);
        s = std::sqrt(DichotomousVariance(p1, p2, k1) / n);
    }
    return POWEREQ::PowerResidualNormal(k1 - k0, b, s, 0, 0, 0, 0, 0);
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kCategories)) return false;
    state().TableRow = row;
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    if (C < 2) return false;
    // The H0 table in DataMat4 and the H1 table in DataMat5, so that a saved analysis keeps both.
    if (!EnterTable(1, 4, g.DataMat4, "H0: Probability in Category (X, Y)", true, C, row))
        return false;
    g.NoOfDataTables = 1;
    CopyTable(g.DataMat4, state().H0Table, C);
    if (!EnterTable(2, 5, g.DataMat5, "H1: Probability in Category (X, Y)", false, C, row))
        return false;
    CopyTable(g.DataMat5, state().H1Table, C);
    g.NoOfDataTables = 2;
    return !g.AbortFlag;
}

float TableValue() {
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) return 0;
    const int C = state().H0Table.Rows();
    if (C < 2 || state().H1Table.Rows() != C) return 0;
    double k0 = 0, V0 = 0, k1 = 0, V1 = 0;
    KappaAndVariance(state().H0Table, C, k0, V0);
    KappaAndVariance(state().H1Table, C, k1, V1);
    // The H1 kappa goes into row 3 in that row's form. A ratio to an H0 kappa not above 0 has
    // no meaning: the grids are refused and no row changes.
    double third = k1;
    if (state().SelKappaForm == 1) third = k1 - k0;
    if (state().SelKappaForm == 2) {
        if (k0 <= 0) {
            const std::string label = DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[3]]);
            platform::MsgBox(label + " Can't Be Calculated When H0: Kappa Is <= 0.",
                             platform::vbExclamation, "");
            DIMGLOB.AbortFlag = true;
            return 0;
        }
        third = k1 / k0;
    }
    return DIMGNRL::TableValuesText({0, 2, 3, 4, 5}, {0, k0, third, V0, V1}, state().TableRow);
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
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
