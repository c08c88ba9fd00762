#include "tests/correlation/TESTCRON.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"

namespace TESTCRON {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
// One sample.
constexpr int kH0Alpha = 271;
constexpr int kH1Alpha[3] = {272, 273, 274};
constexpr int kItems = 280;
constexpr int kSize = 14;
constexpr int kAlphaLeft = 47, kAlphaRight = 48;
// Two samples.
constexpr int kH0Difference = 275;
constexpr int kAlpha1 = 276;
constexpr int kAlpha2[3] = {277, 278, 279};
constexpr int kItems1 = 281;
constexpr int kItems2[3] = {282, 283, 284};
constexpr int kSize1 = 39;
constexpr int kSize2[3] = {42, 38, 5};
constexpr int kScoreCorrelation = 220;
constexpr int kDifferenceLeft = 71, kDifferenceRight = 72;
// Option groups and the check box.
constexpr int kOneSampleGroup = 44, kAlpha2Group = 45, kItems2Group = 46, kSize2Group = 2;
constexpr int kDependentBox = 20;
// clang-format on

constexpr double kMaxAlpha = 0.99999, kMinAlpha = 0.00001;
constexpr double kMinItems = 2.00001;
constexpr double kSizeFloor = 3.00001;
// The smallest second (or common) size: the second moment of the ratio divides by n - 5.
constexpr double kMinSecondSize = 6;

bool TwoSamples() {
    return DIMGLOB.NoOfSamples == 2;
}

double HeldAlpha(double a) {
    return std::max(std::min(a, kMaxAlpha), kMinAlpha);
}

// Rows of two samples: H1 alpha 1 (alpha 2 follows), items 1 (items 2 follows), then sample
// size 1 or the correlation, then sample size 2 or the common size.
struct TwoSampleRows {
    int alpha1, items1, third, fourth;
};
TwoSampleRows Rows() {
    const int a = IsEquivalence() ? 4 : 3;
    return {a, a + 2, a + 4, a + 5};
}

void LayOutGroups(bool dependent) {
    if (dependent) {
        DIMGNRL::ShowOptionGroups({kAlpha2Group, kItems2Group});
    } else {
        DIMGNRL::ShowOptionGroups({kAlpha2Group, kItems2Group, kSize2Group});
    }
}

// The equivalence form shows no check box: the window's stored state decides.
bool StoredDependent() {
    return DIMGLOB.CheckValue[kDependentBox] == 1;
}

// The second moment of the ratio F(n1 - 1, nu1) / F(n2 - 1, nu2).
double SecondMoment(double n1, double n2, double nu1, double nu2) {
    return (n1 + 1) * (n2 - 1) * (n2 - 1) * (nu2 + 2) * nu1 * nu1 /
           ((n2 - 3) * (n2 - 5) * (n1 - 1) * (nu1 - 2) * (nu1 - 4) * nu2);
}

// While the open row is a size of independent samples, sample size 2 stays at 6 or more.
void KeepSecondSize(double& lo, int size1Row) {
    const int open = DIMGLOB.CalcParPos;
    const int form = DIMGLOB.SampleSize2Form;
    if (open == size1Row + 1) {
        const double n1 = RowValue(size1Row);
        if (form == 0) lo = std::max(lo, kMinSecondSize);
        if (form == 1) lo = std::max(lo, kMinSecondSize - n1);
        if (form == 2 && n1 > 0) lo = std::max(lo, kMinSecondSize / n1);
    } else if (open == size1Row) {
        const double second = RowValue(size1Row + 1);
        if (form == 1) lo = std::max(lo, kMinSecondSize - second);
        if (form == 2 && second > 0) lo = std::max(lo, kMinSecondSize / second);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetAtMostTwoSamples();
    if (!TwoSamples()) {
        if (!IsEquivalence()) DIMGNRL::ShowOptionGroups({kOneSampleGroup});
        return;
    }
    if (!IsEquivalence()) DIMGNRL::ShowChecks({kDependentBox});
    // The panel is filled from the stored states after the set-up: lay out by those.
    LayOutGroups(StoredDependent());
}

void UpdateOptions() {
    if (!TwoSamples()) return;
    const bool dependent =
        DIMGLOB.NoOfChecks > 0 ? DIMGNRL::CheckTickedOnPanel(0) : StoredDependent();
    LayOutGroups(dependent);
    DIMGNRL::ShowOptionGroupFrame(2, !dependent);
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::TitleOptionGroups();
    DIMGNRL::ShowStoredChoices();
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.AlphaForm = DIMGNRL::ShownGroupChoice(0);
    std::vector<int> rows = {0, 1};
    auto add = [&](int id) { rows.push_back(id); };
    if (!TwoSamples()) {
        if (IsEquivalence()) {
            add(kAlphaLeft);
            add(kAlphaRight);
            add(kH1Alpha[0]);
        } else {
            add(kH0Alpha);
            add(kH1Alpha[st.AlphaForm]);
        }
        add(kItems);
        add(kSize);
        DIMGNRL::ListRows(rows);
        return;
    }
    st.ItemsForm = DIMGNRL::ShownGroupChoice(1);
    st.DependentSamples = StoredDependent();
    if (!st.DependentSamples) g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);
    if (IsEquivalence()) {
        add(kDifferenceLeft);
        add(kDifferenceRight);
    } else {
        add(kH0Difference);
    }
    add(kAlpha1);
    add(kAlpha2[st.AlphaForm]);
    add(kItems1);
    add(kItems2[st.ItemsForm]);
    if (st.DependentSamples) {
        add(kScoreCorrelation);
        add(kSize);
    } else {
        add(kSize1);
        add(kSize2[g.SampleSize2Form]);
    }
    DIMGNRL::ListRows(rows);
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!TwoSamples()) {
        if (IsEquivalence()) return CHECKSEARCH::CheckParLimitsPrev(3);
        return CHECKSEARCH::CheckParRangeOfBase(2, 3, st.AlphaForm);
    }
    const TwoSampleRows r = Rows();
    if (!CHECKSEARCH::CheckParRangeOfBase(r.alpha1, r.alpha1 + 1, st.AlphaForm)) return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(r.items1, r.items1 + 1, st.ItemsForm)) return false;
    if (st.DependentSamples) {
        if (g.CalcParPos != r.fourth &&
            !CHECKSEARCH::CheckValueInRange(r.fourth, kMinSecondSize, g.ParMax[kSize]))
            return false;
    } else if (!CHECKSEARCH::CheckParRange(r.third, r.fourth, kMinSecondSize,
                                           DIMGNRL::RowBounds(r.third).max, g.SampleSize2Form)) {
        return false;
    }
    return !IsEquivalence() || CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if (!TwoSamples()) {
        if (IsEquivalence()) {
            if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
            if (open == 6) lo = kSizeFloor;
        } else if (open == 2 || open == 3) {
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -kMaxAlpha, kMaxAlpha, st.AlphaForm);
        } else if (open == 5) {
            lo = 4;
        }
        return;
    }
    const TwoSampleRows r = Rows();
    if (open == r.alpha1 || open == r.alpha1 + 1) {
        // The statistic follows (1 - alpha 2) / (1 - alpha 1): a right-tail test shows alpha 2
        // below its null value, so the pair is placed with the tail inverted.
        const bool left = g.RejectLeftTail;
        if (!IsEquivalence()) g.RejectLeftTail = !left;
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, r.alpha1, -kMaxAlpha, kMaxAlpha, st.AlphaForm);
        g.RejectLeftTail = left;
    } else if (open == r.items1 || open == r.items1 + 1) {
        CHECKSEARCH::SearchBoundsPair(lo, hi, r.items1, 2, DIMGNRL::kNoSolution, st.ItemsForm);
    } else if (st.DependentSamples) {
        if (open == r.fourth) lo = std::max(lo, kMinSecondSize);
    } else if (open == r.third || open == r.fourth) {
        CHECKSEARCH::SearchBoundsPair(lo, hi, r.third, 4, DIMGNRL::kNoSolution, g.SampleSize2Form);
        KeepSecondSize(lo, r.third);
    }
    if (IsEquivalence()) CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

double FeldtRatio(double a, double b) {
    if (a == 1) return DIMGNRL::kNoSolution;
    return (1 - b) / (1 - a);
}

bool TwoSampleDf(double n1, double n2, double k1, double k2, bool dependent, double r, double& df1,
                 double& df2) {
    const double nu1 = (n1 - 1) * (k1 - 1), nu2 = (n2 - 1) * (k2 - 1);
    const double r2 = r * r;
    if (nu1 > 1000 && nu2 > 1000 && k1 > 25 && k2 > 25) {
        df1 = dependent ? (n1 - 1 - 7 * r2) / (1 - r2) : n1 - 1;
        df2 = dependent ? df1 : n2 - 1;
    } else if (!dependent) {
        const double m = (n2 - 1) * nu1 / ((nu1 - 2) * (n2 - 3));
        const double v = SecondMoment(n1, n2, nu1, nu2);
        df1 = 2 * m * m / (2 * v - v * m - m * m);
        df2 = 2 * m / (m - 1);
    } else {
        const double n = n1;
        const double m0 = (n - 1) * nu1 / ((nu1 - 2) * (n - 3));
        const double m = m0 - 2 * r2 / (n - 1);
        const double s = SecondMoment(n, n, nu1, nu2) - m0 * m0 - 4 * r2 / (n - 1);
        df1 = 2 * m * m / ((2 - m) * s - m * m * (m - 1));
        df2 = 2 * m / (m - 1);
    }
    return std::isfinite(df1) && std::isfinite(df2) && df1 > 0 && df2 > 0;
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.twoSamples = TwoSamples();
    in.equivalence = IsEquivalence();
    if (!in.twoSamples) {
        if (in.equivalence) {
            in.left = RowValue(2);
            in.right = RowValue(3);
            in.alpha1 = RowValue(4);
        } else {
            in.h0 = RowValue(2);
            in.alpha1 = RowInForm(3, in.h0, st.AlphaForm);
        }
        const int items = in.equivalence ? 5 : 4;
        in.items1 = RowValue(items);
        in.n1 = RowValue(items + 1);
        return in;
    }
    const TwoSampleRows r = Rows();
    if (in.equivalence) {
        in.left = RowValue(2);
        in.right = RowValue(3);
    } else {
        in.h0 = RowValue(2);
    }
    in.dependent = st.DependentSamples;
    in.alpha1 = RowValue(r.alpha1);
    in.alpha2 = RowInForm(r.alpha1 + 1, in.alpha1, st.AlphaForm);
    in.items1 = RowValue(r.items1);
    in.items2 = RowInForm(r.items1 + 1, std::max(in.items1, kMinItems), st.ItemsForm);
    if (in.dependent) {
        in.corr = RowValue(r.third);
        in.n1 = in.n2 = RowValue(r.fourth);
    } else {
        in.n1 = RowValue(r.third);
        in.n2 = RowInForm(r.fourth, std::max(in.n1, kSizeFloor), DIMGLOB.SampleSize2Form);
    }
    return in;
}

FDesign Design(const Inputs& in) {
    FDesign f;
    if (!in.twoSamples) {
        if (in.equivalence) {
            f.ratioL = FeldtRatio(in.left, in.alpha1);
            f.ratioU = FeldtRatio(in.right, in.alpha1);
        } else {
            f.ratio = FeldtRatio(in.h0, in.alpha1);
        }
        f.df1 = in.n1 - 1;
        f.df2 = (in.n1 - 1) * (in.items1 - 1);
        return f;
    }
    const double a1 = in.alpha1;
    const double k1 = std::max(in.items1, kMinItems), k2 = std::max(in.items2, kMinItems);
    const double n1 = std::max(in.n1, kSizeFloor);
    const double n2 = in.dependent ? n1 : std::max(in.n2, kSizeFloor);
    const double h1 = FeldtRatio(a1, in.alpha2);
    // The limits and H0 are differences alpha 2 - alpha 1; the right limit bounds the ratio from
    // below.
    if (in.equivalence) {
        f.ratioL = FeldtRatio(a1, HeldAlpha(a1 + in.right)) / h1;
        f.ratioU = FeldtRatio(a1, HeldAlpha(a1 + in.left)) / h1;
    } else {
        f.ratio = FeldtRatio(a1, HeldAlpha(a1 + in.h0)) / h1;
    }
    f.valid = TwoSampleDf(n1, n2, k1, k2, in.dependent, in.corr, f.df1, f.df2);
    return f;
}

double PowerResidual(const Inputs& in) {
    const FDesign f = Design(in);
    // No usable degrees of freedom: no power.
    if (!f.valid) return -in.plan.power;
    return POWEREQ::PowerResidualF(in.plan, f.ratio, f.ratioL, f.ratioU, f.df1, f.df2);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTCRON.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCRON.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCRON.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTCRON.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCRON.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCRON.Evaluate", &Evaluate);
}

}  // namespace TESTCRON
