/*
 * Computes the power of a chi-square comparison of R groups over C categories, where group 1 has
 * its own size and the other groups share another. SetParList fixes the effect form and the form
 * of the second size, and Evaluate uses both to turn the rows into a noncentrality and then a
 * power. For an effect taken from proportions, ParFromTable sets the group weights and opens the
 * grid, CheckTable handles edits and TableValue reduces the cells to the effect. The weights wait
 * in the module state between those calls, so ParFromTable has to come before TableValue.
 */
#include "tests/categorical/TESTCHI2RXC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "tests/categorical/TESTCHI2INDEP.h"

namespace TESTCHI2RXC {

namespace {

// clang-format off
constexpr int kEffectGroup = 37, kSizeFormGroup = 18;
// Indexed by the chosen effect form, so the order must agree with the cases of Noncentrality,
// where 0 is the default branch.
constexpr int kEffect[3] = {240, 241, 242};
constexpr int kCategories = 201, kGroups = 17, kSize1 = 4;
// Indexed by SampleSize2Form: the size itself, its difference from size 1, or its ratio to it.
constexpr int kSizeK[3] = {149, 150, 151};
// clang-format on
constexpr double kMaxSquaredEffect = 0.99999;

}  // namespace

// With e = 0.2 and two groups of 50, all three forms give 4. With three groups of 50 they part:
// form 0 gives 0.04 * 150 = 6, form 1 still 4 because it ignores R, and form 2 gives 0.04 * 4 * 50
// * 2 * 50 / 150 = 5.33.
double Noncentrality(int form, double e, double R, double n1, double nk) {
    const double e2 = e * e;
    switch (form) {
        case 1:
            return e2 * 4 * n1 * nk / (n1 + nk);
        case 2: {
            // The smallest difference two groups can show in one category: the pair of group 1
            // with another when group 1 is the smaller, otherwise two of the others.
            const double S = (R - 1) * nk + n1;
            if (n1 <= nk) return e2 * 4 * n1 * (R - 1) * nk / S;
            return e2 * 4 * nk * ((R - 2) * nk + n1) / S;
        }
        default:
            return e2 * ((R - 1) * nk + n1);
    }
}

// Gives the e that form 0 of Noncentrality squares and multiplies by the total size. Two equally
// weighted groups with 0.6, 0.4 and 0.4, 0.6 have mean 0.5 in both categories, so lambda1 = 4 *
// 0.01 / 0.5 = 0.08, divided by N = 2 is 0.04, and the effect is 0.2.
double EffectOfGrid(int groups, int categories, double w1, double wk) {
    // The common scale of the weights cancels in lambda1 / N; setting equal ones to 1 makes 50 and
    // 50 give exactly what 1 and 1 give.
    if (w1 == wk) w1 = wk = 1;
    const double N = (groups - 1) * wk + w1;
    double lambda1 = 0;
    for (int j = 1; j <= categories; ++j) {
        double P = w1 * GridTable::TypedCellValue(1, j);
        for (int i = 2; i <= groups; ++i) P += wk * GridTable::TypedCellValue(i, j);
        P /= N;
        if (P <= 0) continue;  // a category no group falls in adds nothing
        for (int i = 1; i <= groups; ++i) {
            const double d = GridTable::TypedCellValue(i, j) - P;
            lambda1 += (i == 1 ? w1 : wk) * d * d / P;
        }
    }
    // Two equal groups that share no category reach 1 before the root; the cap keeps the effect
    // just below 1.
    return std::sqrt(std::min(lambda1 / N, kMaxSquaredEffect));
}

void Setup() {
    DIMGNRL::PresetThreeSamples();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    // The order here sets the indices that SetParList passes to ShownGroupChoice: 0 for the
    // effect, 1 for the size form.
    DIMGNRL::ShowOptionGroups({kEffectGroup, kSizeFormGroup});
    DIMGNRL::ShowChecks({});
}

// Both choices must be stored before the list is built, since they select the parameters shown in
// rows 2 and 6.
void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SelEffectForm = DIMGNRL::ShownGroupChoice(0);
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    DIMGNRL::ListRows(
        {0, 1, kEffect[st.SelEffectForm], kCategories, kGroups, kSize1, kSizeK[g.SampleSize2Form]});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    return CHECKSEARCH::CheckParRange(5, 6, g.ParMin[kSize1], g.ParMax[kSize1], g.SampleSize2Form);
}

// Bounds change only when one of the two size rows is being solved for, and each search takes the
// other size row into account.
void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos == 5) CHECKSEARCH::SearchLowForMinSize(6, lo, hi);
    if (DIMGLOB.CalcParPos == 6) CHECKSEARCH::SearchLowForSizeLink(5, lo, hi);
}

double HomogeneityPower(double alpha, int form, double e, double C, double R, double n1,
                        double nk) {
    return TESTCHI2INDEP::NoncentralChiSquarePower(alpha, (C - 1) * (R - 1),
                                                   Noncentrality(form, e, R, n1, nk));
}

double Evaluate() {
    using DIMGNRL::RowValue;
    const double n1 = RowValue(5);
    // Row 6 may hold a difference or a ratio, while Noncentrality needs the size itself.
    const double nk = DIMGNRL::RowInForm(6, n1, DIMGLOB.SampleSize2Form);
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    return HomogeneityPower(plan.alpha, state().SelEffectForm, RowValue(2), RowValue(3),
                            RowValue(4), n1, nk) -
           plan.power;
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kGroups) || DIMGNRL::CheckTableParAxis(kCategories))
        return false;
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    const int R = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kGroups)));
    if (C < 2 || R < 2) return false;
    st.NoOfCategories = C;
    st.NoOfGroups = R;

    // Equal sizes, stated as a difference of 0 or a ratio of 1, weigh the groups alike whatever
    // size 1 is; otherwise the grid's rows are weighed by the sizes the window holds.
    const int form = g.SampleSize2Form;
    const float typed = DIMGNRL::GetParValueById(kSizeK[form]);
    if ((form == 1 && typed == 0) || (form == 2 && typed == 1)) {
        st.WeightGroup1 = st.WeightGroupK = 1;
    } else {
        // The weights come from these size rows, so a true result for any of them ends the call
        // before a weight is read.
        for (const int id : {kSizeK[0], kSize1, kSizeK[1], kSizeK[2]})
            if (DIMGNRL::CheckTableParAxis(id)) return false;
        // A copy is passed, so the call cannot alter the form held here.
        int pairForm = form;
        DIMGNRL::GetParPairById(kSize1, st.WeightGroup1, st.WeightGroupK, pairForm);
        // This minimum applies to real sizes; the weights of 1 set for equal groups never reach
        // it.
        if (st.WeightGroup1 < 2 || st.WeightGroupK < 2) return false;
    }

    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, R, C);
    std::string title = "Proportion in Category";
    GridTable::ShowGrid(R, C, "Group", title, true, row);
    GridTable::StoreGridData(1, 4, R, C, "Group", title, true, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckAllRowsSumOne()) return 0;
    return EffectOfGrid(DIMGLOB.GridCells.Rows(), DIMGLOB.GridCells.Cols(), st.WeightGroup1,
                        st.WeightGroupK);
}

// The edited cell must pass as a proportion before its row is completed towards a total of 1.
bool CheckTable(int& row, int& column, SELLIST::GridCellArray& /*cells*/) {
    if (!GridTable::CheckCellProportion(row, column)) return false;
    return GridTable::FillRowRemainder(row, 1.0f);
}

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2RXC.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCHI2RXC.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2RXC.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCHI2RXC.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCHI2RXC.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2RXC.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCHI2RXC.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCHI2RXC.CheckTable", &CheckTable);
}

}  // namespace TESTCHI2RXC
