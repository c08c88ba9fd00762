#include "tests/means/TESTS2.h"

#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "tests/means/TESTSTUD_Simulation.h"

namespace TESTS2 {

namespace {

// clang-format off
constexpr int kH1SdGroup     = 3;   // "H1:Std.Deviation" / "H1:StD.- H0:StD." / "H1:StD./ H0:StD."
constexpr int kSd2Group      = 13;  // "Std.Deviation 2" / "StdDev2/StdDev1"
constexpr int kSize2Group    = 2;   // "Sample Size 2" / "Size 2 - Size 1" / "Size 2 / Size 1"
constexpr int kH0Sd          = 110;
constexpr int kH1Sd[3]       = {111, 112, 113};  // value, difference, ratio
constexpr int kH0Ratio       = 114;
constexpr int kH1Ratio       = 115;
constexpr int kLeftLimit     = 116;
constexpr int kRightLimit    = 117;
constexpr int kSd1           = 139;
constexpr int kSd2           = 140;
constexpr int kSampleSize    = 85;
constexpr int kSize1         = 4;
constexpr int kSize2[3]      = {37, 38, 5};      // value, difference, ratio
// clang-format on

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

bool TwoSamples() {
    return DIMGLOB.NoOfSamples == 2;
}

// Degrees of freedom of a sample of n: n with the mean known (variant 2), n - 1 estimated.
double Df(double n) {
    return DIMGLOB.ParVariant == 2 ? n : n - 1;
}

// The row of sample size 1 of two samples: after the limits (two one-sided tests) and the SDs
// (two of them, or the ratio).
int Size1Row() {
    return (IsEquivalence() ? 3 : 2) + (state().SdForm == 1 ? 2 : 3);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    if (TwoSamples()) {
        DIMGNRL::ShowOptionGroups({kSd2Group, kSize2Group});
        DIMGNRL::ShowOption(0, 2, false);  // the second SD has two forms
    } else if (!IsEquivalence()) {
        DIMGNRL::ShowOptionGroups({kH1SdGroup});
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.SdForm = DIMGNRL::ShownGroupChoice(0);
    if (!TwoSamples()) {
        if (IsEquivalence()) {
            DIMGNRL::ListRows({0, 1, kLeftLimit, kRightLimit, kH1Sd[0], kSampleSize});
        } else {
            DIMGNRL::ListRows({0, 1, kH0Sd, kH1Sd[st.SdForm], kSampleSize});
        }
        return;
    }
    if (st.SdForm > 1) st.SdForm = 0;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    std::vector<int> rows = {0, 1};
    if (IsEquivalence()) {
        rows.push_back(kLeftLimit);
        rows.push_back(kRightLimit);
    } else {
        rows.push_back(kH0Ratio);
    }
    if (st.SdForm == 1) {
        rows.push_back(kH1Ratio);
    } else {
        rows.push_back(kSd1);
        rows.push_back(kSd2);
    }
    rows.push_back(kSize1);
    rows.push_back(kSize2[g.SampleSize2Form]);
    DIMGNRL::ListRows(rows);
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (!TwoSamples() && !IsEquivalence()) {
        // The H1 SD, turned into a value, within the range of the H0 SD.
        return CHECKSEARCH::CheckParRangeOfBase(2, 3, state().SdForm);
    }
    bool ok = true;
    if (TwoSamples()) {
        // Sample size 2, turned into a size, within the range of sample size 1.
        const int n1 = Size1Row();
        ok = CHECKSEARCH::CheckParRangeOfBase(n1, n1 + 1, g.SampleSize2Form);
    }
    if (IsEquivalence()) ok = CHECKSEARCH::CheckParLimitsPrev(3) && ok;
    return ok;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    if (!IsEquivalence()) {
        if (!TwoSamples()) {
            if (open != 2 && open != 3) return;
            // With the H1 SD as a ratio the power depends on the ratio alone: no H0 SD to find.
            if (open == 2 && st.SdForm == 2) {
                CHECKSEARCH::ResultDoesNotDepend(lo, hi);
                return;
            }
            const int id = g.ParId[2];
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id], st.SdForm);
            return;
        }
        const int n1 = Size1Row();
        if (open >= 2 && open < n1) CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, st.SdForm);
        if (open == n1) CHECKSEARCH::SearchLowForMinSize(n1 + 1, lo, hi);
        if (open == n1 + 1) CHECKSEARCH::SearchLowForSizeLink(n1, lo, hi);
        return;
    }
    // The H1 value beyond the geometric centre of the limits, on the side the tail chooses.
    const double centre = DIMGNRL::SqrProduct(RowValue(2), RowValue(3));
    if (!TwoSamples()) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, centre);
    } else {
        const int n1 = Size1Row();
        if (open >= 4 && open < n1) {
            if (st.SdForm == 0) {
                CHECKSEARCH::SearchBoundsGrouped(lo, hi, centre, 3, st.SdForm);
            } else {
                CHECKSEARCH::ClipSearchHigh(lo, hi, centre);
            }
        }
        if (open == n1) CHECKSEARCH::SearchLowForMinSize(n1 + 1, lo, hi);
        if (open == n1 + 1) CHECKSEARCH::SearchLowForSizeLink(n1, lo, hi);
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

Inputs ReadInputs() {
    const DimGlob& g = DIMGLOB;
    const int form = state().SdForm;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.twoSamples = TwoSamples();
    in.equivalence = in.plan.tails == 3;
    if (!in.twoSamples) {
        if (!in.equivalence) {
            in.null = RowValue(2);
            in.h1 = RowInForm(3, in.null, form);
            in.df1 = Df(RowValue(4));
        } else {
            in.lower = RowValue(2);
            in.upper = RowValue(3);
            in.h1 = RowValue(4);
            in.df1 = Df(RowValue(5));
        }
        return in;
    }
    const int first = in.equivalence ? 4 : 3;
    if (form == 1) {
        in.h1 = RowValue(first);
    } else {
        const double sd1 = RowValue(first);
        in.h1 = RowInForm(first + 1, sd1, form) / sd1;
    }
    const int s = Size1Row();
    const double n1 = RowValue(s), n2 = RowInForm(s + 1, n1, g.SampleSize2Form);
    in.df1 = Df(n1);
    in.df2 = Df(n2);
    if (in.equivalence) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
    } else {
        in.null = RowValue(2);
    }
    return in;
}

double PowerResidual(const Inputs& in) {
    // The statistic over its null value: under H1 its law is stretched by (H1 / null)^2.
    const auto stretch = [&in](double null) { return (null / in.h1) * (null / in.h1); };
    if (!in.twoSamples) {
        if (!in.equivalence)
            return POWEREQ::PowerResidualChiSquare(in.plan, stretch(in.null), 0, 0, in.df1);
        return POWEREQ::PowerResidualChiSquare(in.plan, 0, stretch(in.lower), stretch(in.upper),
                                               in.df1);
    }
    if (!in.equivalence)
        return POWEREQ::PowerResidualF(in.plan, stretch(in.null), 0, 0, in.df2, in.df1);
    return POWEREQ::PowerResidualF(in.plan, 0, stretch(in.lower), stretch(in.upper), in.df2,
                                   in.df1);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h0, double& h1, double& lower, double& upper) {
    State& st = state();
    st.SdForm = DIMGNRL::ShownGroupChoice(0);
    if (TwoSamples() && st.SdForm > 1) st.SdForm = 0;
    const Inputs in = ReadInputs();
    h1 = in.h1;
    if (in.equivalence) {
        lower = in.lower;
        upper = in.upper;
        h0 = lower;
        return;
    }
    h0 = in.null;
}

void SimDraw(int& size1, int& size2, double& a, double& b, double& sum1, double& sum2,
             double& sumSq1, double& sumSq2) {
    const int samples = DIMGLOB.NoOfSamples;
    // One sample has the SD b; of two, sample 1 has a and sample 2 b.
    if (samples == 1 || samples == 2)
        TESTSTUD::DrawStudentSums(samples, size1, size2, 0, samples == 1 ? b : a, b, sum1, sum2,
                                  sumSq1, sumSq2);
}

double SpreadPValue(const POWEREQ::Plan& plan, bool twoSamples, bool meanKnown, int size1,
                    int size2, double null, double lower, double upper, double sum1, double sum2,
                    double sumSq1, double sumSq2) {
    // The degrees of freedom of a sample of n, and its sum of squares about its known mean 0 or
    // about its own mean.
    const auto df = [meanKnown](double n) { return meanKnown ? n : n - 1; };
    const auto squares = [meanKnown](double sum, double sumSq, int n) {
        return meanKnown ? sumSq : sumSq - sum * sum / n;
    };
    if (!twoSamples) {
        // An empty sample, or one of 1 with its mean estimated, tells nothing of the spread.
        if (size1 <= 0 || df(size1) < 1) return 1;
        return POWEREQ::ChiSquareRatioProb(plan, squares(sum1, sumSq1, size1), null * null,
                                           lower * lower, upper * upper, df(size1));
    }
    if (size1 <= 0 || size2 <= 0 || df(size1) < 1 || df(size2) < 1) return 1;
    const double f1 = df(size1), f2 = df(size2);
    const double v = (squares(sum2, sumSq2, size2) / f2) / (squares(sum1, sumSq1, size1) / f1);
    return POWEREQ::FRatioProb(plan, v, null * null, lower * lower, upper * upper, f1, f2);
}

void SimTest(int& size1, int& size2, double& null, double& lower, double& upper, double& sum1,
             double& sum2, double& sumSq1, double& sumSq2, double& p) {
    p = SpreadPValue(POWEREQ::CurrentPlan(), TwoSamples(), DIMGLOB.ParVariant == 2, size1, size2,
                     null, lower, upper, sum1, sum2, sumSq1, sumSq2);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    // The Normal problem's own procedures call Setup, SetParList, SetBounds and Evaluate; the
    // routing names CheckInput and the simulation procedures.
    SELLIST::RegisterProcedure("TESTS2.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTS2.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTS2.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTS2.SimTest", &SimTest);
}

}  // namespace TESTS2
