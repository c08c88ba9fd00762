#include "tests/correlation/TESTRELIAB.h"

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"

namespace TESTRELIAB {

namespace {

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kH0Intra = 28;
constexpr int kH1Intra[3] = {32, 109, 144};
constexpr int kLeftLimit = 47, kRightLimit = 48;
constexpr int kRaters = 223, kSubjects = 224;
constexpr int kH1Group = 33;
// clang-format on

// rho / (1 - rho): the between-subjects variance in units of the within-subjects variance.
double Theta(double rho) {
    return rho / (1 - rho);
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneSample();
    if (!IsEquivalence()) DIMGNRL::ShowOptionGroups({kH1Group});
}

void SetParList() {
    State& st = state();
    st.H1Form = DIMGNRL::ShownGroupChoice(0);
    if (IsEquivalence())
        DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit, kH1Intra[0], kRaters, kSubjects});
    else
        DIMGNRL::ListRows({0, 1, kH0Intra, kH1Intra[st.H1Form], kRaters, kSubjects});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (IsEquivalence()) return CHECKSEARCH::CheckParLimitsPrev(3);
    return CHECKSEARCH::CheckParRange(2, 3, g.ParMin[kH0Intra], g.ParMax[kH0Intra], state().H1Form);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if (IsEquivalence()) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (RowValue(2) + RowValue(3)) / 2);
    } else if (open == 2 || open == 3) {
        CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[kH0Intra], g.ParMax[kH0Intra],
                                          state().H1Form);
        // The H0 correlation with the H1 one a difference from it: the ratio of 1 + k rho /
        // (1 - rho) at the two correlations lies far from 1 near either end of the range and
        // nearest it between them, where the power has its valley; a power is reached at a
        // correlation and at its image across it.
        if (open == 2 && state().H1Form == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    }
}

Inputs ReadInputs() {
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.equivalence = IsEquivalence();
    if (in.equivalence) {
        in.left = RowValue(2);
        in.right = RowValue(3);
        in.rho1 = RowValue(4);
        in.raters = RowValue(5);
        in.subjects = RowValue(6);
    } else {
        in.rho0 = RowValue(2);
        in.rho1 = RowInForm(3, in.rho0, state().H1Form);
        in.raters = RowValue(4);
        in.subjects = RowValue(5);
    }
    return in;
}

FDesign Design(const Inputs& in) {
    const double k = in.raters, n = in.subjects;
    FDesign f;
    if (in.equivalence) {
        const double h1 = 1 + k * Theta(in.rho1);
        f.ratioL = (1 + k * Theta(in.left)) / h1;
        f.ratioU = (1 + k * Theta(in.right)) / h1;
    } else {
        f.ratio = (1 + k * Theta(in.rho0)) / (1 + k * Theta(in.rho1));
    }
    f.df1 = n - 1;
    f.df2 = (k - 1) * n;
    return f;
}

double PowerResidual(const Inputs& in) {
    const FDesign f = Design(in);
    // The power equation passes its own copies of the degrees of freedom to the quantile, which
    // may cap them, and on to the distribution function.
    return POWEREQ::PowerResidualF(in.plan, f.ratio, f.ratioL, f.ratioU, f.df1, f.df2);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

void Register() {
    SELLIST::RegisterProcedure("TESTRELIAB.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTRELIAB.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTRELIAB.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTRELIAB.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTRELIAB.Evaluate", &Evaluate);
}

}  // namespace TESTRELIAB
