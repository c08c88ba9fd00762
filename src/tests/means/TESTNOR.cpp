/*
 * Builds the parameter rows, input checks, search intervals and normal-theory power for one or two
 * means, or for medians through their logarithms. Setup shows the option groups; SetParList reads
 * the choices into the shared state and lists the rows. Rows works out the row positions from
 * those same choices, and CheckInput, SetBounds and EffectAndStdError read the values by these
 * positions, so SetParList must run before them. Evaluate sends the effect and standard error from
 * EffectAndStdError to PowerResidual. ZPValue stands apart and works on an estimate handed to it.
 */
#include "tests/means/TESTNOR.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/means/TESTSTUD.h"

namespace TESTNOR {

namespace {

// Selects the column of the id tables below, and Lognormal also switches the calculations to
// logarithms.
enum class Class { Plain, Paired, Lognormal };

Class ClassOf(const std::string& code) {
    if (code == "PTT") return Class::Paired;
    if (code == "LTT") return Class::Lognormal;
    return Class::Plain;
}
Class CurrentClass() {
    return ClassOf(SELLIST::ModelCode());
}

using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;
using DIMGNRL::ShownGroupChoice;

// The known-SD variant of a Distribution Parameters problem has a standard deviation per sample.
bool KnownSdProblem() {
    return !DIMGLOB.IsTestAnalysis && DIMGLOB.ParVariant == 0;
}

// Value forms 0 / 1 / 2 of a row, by class: {plain, paired, lognormal}.
struct ById {
    int plain, paired, lognormal;
    // Picks the parameter id for one class: kOneSampleH0 gives 57 for plain, 157 for paired and 89
    // for lognormal.
    int Of(Class c) const {
        return c == Class::Plain ? plain : c == Class::Paired ? paired : lognormal;
    }
};

// clang-format off
constexpr ById kOneSampleH0       = {57, 157, 89};
// The array index is the value form and the member is the class, so form 1 of the paired class is
// id 159. The other arrays below work the same way.
constexpr ById kOneSampleH1[3]    = {{58, 158, 90}, {59, 159, 91}, {60, 160, 92}};
constexpr ById kOneSampleSd       = {2, 3, 27};
constexpr int  kSampleSize        = 85;
constexpr ById kLeftLimit         = {6, 6, 97};
constexpr ById kRightLimit        = {7, 7, 98};
// Two samples (the paired class does not occur; it lists as plain).
constexpr ById kTwoSampleH0       = {61, 61, 93};
constexpr ById kMean1             = {86, 86, 94};
// The lognormal ids of forms 0 and 2 are both 95, because SetParList turns form 2 into form 0 for
// two medians.
constexpr ById kMean2[3]          = {{87, 87, 95}, {62, 62, 96}, {88, 88, 95}};
constexpr ById kCommonSd          = {2, 2, 27};
constexpr ById kSd1               = {216, 216, 50};
constexpr ById kSd2[3]            = {{217, 217, 54}, {218, 218, 107}, {219, 219, 108}};
constexpr int  kSize1             = 4;
constexpr int  kSize2[3]          = {37, 38, 5};
// clang-format on

// The midpoint of the equivalence limits in rows 2 and 3: geometric on the log scale.
double LimitMidpoint(bool logScale) {
    return logScale ? DIMGNRL::SqrProduct(RowValue(2), RowValue(3))
                    : (RowValue(2) + RowValue(3)) / 2;
}

}  // namespace

bool SeparateSds() {
    // Reads the flag that SetParList stores, so the answer belongs to the list built last.
    return KnownSdProblem() || state().UnequalSdFlag == 1;
}

bool IsLogScale() {
    return CurrentClass() == Class::Lognormal;
}

RowLayout Rows() {
    if (DIMGLOB.NoOfSamples == 1)
        return IsEquivalence() ? RowLayout{2, 4, 5, 6} : RowLayout{2, 3, 4, 5};
    // These positions must follow the order in which SetParList adds the rows. Two-sided with both
    // means and separate standard deviations gives means in 3 and 4, deviations in 5 and 6, sizes
    // in 7 and 8. Equivalence with a difference and one common deviation gives mean 4, deviation
    // 5, sizes 6 and 7.
    const int mean = IsEquivalence() ? 4 : 3;
    const int sd = mean + (state().Mean2Mode == kDifference ? 1 : 2);
    return RowLayout{2, mean, sd, sd + (SeparateSds() ? 2 : 1)};
}

// ---------------------------------------------------------------------------------------------
// Set-up and parameter lists

void Setup() {
    DimGlob& g = DIMGLOB;
    const Class c = CurrentClass();
    const bool sided = g.NoOfTails == 1 || g.NoOfTails == 2;

    if (g.NoOfSamples == 1) {
        // An equivalence test always takes its H1 mean as a value: no group.
        if (sided)
            DIMGNRL::ShowOptionGroups({c == Class::Paired      ? kH1MeanOfDiffGroup
                                       : c == Class::Lognormal ? kH1MedianGroup
                                                               : kH1MeanGroup});
        return;
    }
    if (g.NoOfSamples != 2) return;

    if (sided || (IsEquivalence() && KnownSdProblem())) {
        const bool log = c == Class::Lognormal;
        // The order of the groups matters, since SetParList reads the choices by position: with
        // known deviations the size form is choice 2, and with only two groups it is choice 1.
        if (KnownSdProblem()) {
            DIMGNRL::ShowOptionGroups(
                {log ? kMedian2Group : kMean2Group, log ? kShape2Group : kSd2Group, kSize2Group});
        } else {
            DIMGNRL::ShowOptionGroups({log ? kMedian2Group : kMean2Group, kSize2Group});
        }
        // The medians have two forms only.
        if (log) DIMGNRL::ShowOption(0, kRatio, false);
    } else if (IsEquivalence()) {
        TESTSTUD::LayOutOptionGroups(TESTSTUD::StoredUnequalSd());
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const Class c = CurrentClass();
    const bool twoSamples = g.NoOfSamples == 2;
    // Must be stored before SeparateSds is called below, because that function reads it.
    st.UnequalSdFlag = twoSamples ? DIMGNRL::ShownCheckState(2) : 0;
    st.Mean2Mode = ShownGroupChoice(0);
    // The medians of two samples have no third form.
    if (twoSamples && c == Class::Lognormal && st.Mean2Mode == kRatio) st.Mean2Mode = kValue;
    if (twoSamples) {
        if (SeparateSds()) {
            st.Sd2Mode = ShownGroupChoice(1);
            g.SampleSize2Form = ShownGroupChoice(2);
        } else {
            g.SampleSize2Form = ShownGroupChoice(1);
        }
    }

    // The place of an id in this vector is its row number. A plain one-sample test with the H1
    // mean as a value lists 0, 1, 57, 58, 2, 85, which puts the deviation in row 4 and the size in
    // row 5, as Rows says.
    std::vector<int> ids = {0, 1};
    auto add = [&ids](int id) { ids.push_back(id); };
    if (g.NoOfSamples == 1) {
        if (IsEquivalence()) {
            add(kLeftLimit.Of(c));
            add(kRightLimit.Of(c));
            // Form 0 is fixed here whatever Mean2Mode holds, and EffectAndStdError likewise reads
            // this row as a plain value.
            add(kOneSampleH1[0].Of(c));
        } else {
            add(kOneSampleH0.Of(c));
            add(kOneSampleH1[st.Mean2Mode].Of(c));
        }
        add(kOneSampleSd.Of(c));
        add(kSampleSize);
    } else if (twoSamples) {
        if (IsEquivalence()) {
            add(kLeftLimit.Of(c));
            add(kRightLimit.Of(c));
        } else {
            add(kTwoSampleH0.Of(c));
        }
        // In the difference form one row stands for both means, so every later row moves up by
        // one; Rows makes the same shift.
        if (st.Mean2Mode != kDifference) add(kMean1.Of(c));
        add(kMean2[st.Mean2Mode].Of(c));
        if (SeparateSds()) {
            add(kSd1.Of(c));
            add(kSd2[st.Sd2Mode].Of(c));
        } else {
            add(kCommonSd.Of(c));
        }
        add(kSize1);
        add(kSize2[g.SampleSize2Form]);
    }
    DIMGNRL::ListRows(ids);
}

// ---------------------------------------------------------------------------------------------
// Input checks and search intervals

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const RowLayout r = Rows();
    if (g.NoOfSamples == 2) {
        if (SeparateSds()) {
            // The limits come from the first deviation's listed id, so the lognormal class is held
            // to the range of its shape parameter.
            const int id = g.ParId[r.sd];
            if (!CHECKSEARCH::CheckParRange(r.sd, r.sd + 1, g.ParMin[id], g.ParMax[id], st.Sd2Mode))
                return false;
        }
        if (!CHECKSEARCH::CheckParRange(r.size, r.size + 1, g.ParMin[kSize1], g.ParMax[kSize1],
                                        g.SampleSize2Form))
            return false;
    }
    // A median entered as a difference to H0 must leave a positive median to take the log of.
    if (g.NoOfSamples == 1 && !IsEquivalence() && st.Mean2Mode == 1 && IsLogScale()) {
        // The range used is that of the median entered as a value, since the difference in row 3
        // is converted to a median before its logarithm is taken.
        const int median = kOneSampleH1[0].lognormal;
        if (!CHECKSEARCH::CheckParRange(2, 3, g.ParMin[median], g.ParMax[median], 1)) return false;
    }
    if (IsEquivalence() && !CHECKSEARCH::CheckParLimitsPrev(3)) return false;
    return true;
}

namespace {

// Open standard deviation or sample size rows of two samples.
void TwoSampleSdAndSizeBounds(const RowLayout& r, int open, double& lo, double& hi) {
    // Leaves lo and hi as they are for a row without a rule here, such as the common standard
    // deviation.
    const DimGlob& g = DIMGLOB;
    if (SeparateSds() && (open == r.sd || open == r.sd + 1)) {
        const int id = g.ParId[r.sd];
        CHECKSEARCH::SearchBoundsPair(lo, hi, r.sd, g.ParMin[id], g.ParMax[id], state().Sd2Mode);
    } else if (open == r.size) {
        CHECKSEARCH::SearchLowForMinSize(r.size + 1, lo, hi);
    } else if (open == r.size + 1) {
        CHECKSEARCH::SearchLowForSizeLink(r.size, lo, hi);
    }
}

}  // namespace

// Each branch narrows the interval the caller passes in, and a row without a rule keeps it, such
// as the standard deviation of one sample in a one- or two-sided test.
void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const bool log = IsLogScale();
    const RowLayout r = Rows();

    if (g.NoOfSamples == 1) {
        if (IsEquivalence()) {
            // Equivalence power is the same at equal distances on either side of the middle of the
            // limits, so the full interval could hold two solutions. Only the part up to the
            // middle is searched: limits -1 and 3 cut it at 1.
            if (open == r.mean) CHECKSEARCH::ClipSearchHigh(lo, hi, LimitMidpoint(log));
            CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        } else if (open == 2 && st.Mean2Mode == kDifference) {
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);  // the effect does not depend on H0
        } else if (open == 2 || open == 3) {
            const int id = g.ParId[2];
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, g.ParMin[id], g.ParMax[id], st.Mean2Mode);
        }
        return;
    }
    if (g.NoOfSamples != 2) return;

    const bool singleH1 = st.Mean2Mode == 1;
    // In the single-row form the row after r.mean is already a standard deviation, so it counts as
    // a mean only in the other forms.
    const bool meanRow = open == r.mean || (!singleH1 && open == r.mean + 1);
    if (!IsEquivalence()) {
        if (open == 2 || meanRow) {
            // The difference is searched only up to the null value, and the null only from the
            // difference upwards, which keeps the search on one side of the point where they meet.
            // With a null of 0 the difference is sought at 0 or below.
            if (singleH1) {
                if (open == 2) {
                    CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3));
                } else {
                    CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2));
                }
            } else if (log) {
                CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, st.Mean2Mode);
            } else {
                // Row 2 is the row just before the two mean rows. The equivalence call further
                // down passes row 3 for the same reason, with the middle of the limits in place of
                // the null.
                CHECKSEARCH::SearchBoundsTriple(lo, hi, RowValue(2), 2, -DIMGNRL::kNoSolution,
                                                DIMGNRL::kNoSolution, st.Mean2Mode);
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
            CHECKSEARCH::SearchBoundsGrouped(lo, hi, LimitMidpoint(true), 3, st.Mean2Mode);
        } else {
            const int mean1 = kMean1.plain;
            CHECKSEARCH::SearchBoundsTriple(lo, hi, LimitMidpoint(false), 3, g.ParMin[mean1],
                                            g.ParMax[mean1], st.Mean2Mode);
        }
    } else {
        TwoSampleSdAndSizeBounds(r, open, lo, hi);
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power and p-value

MeanEffect EffectAndStdError(int meanForm, int sd2Form, StdErrorForm form) {
    // Reads the listed rows and returns the effect and its standard error on the scale of the
    // analysis. The forms come in as arguments, so a caller can ask for one common deviation even
    // if the list has two.
    const DimGlob& g = DIMGLOB;
    const bool log = IsLogScale();
    auto scale = [log](double x) { return log ? std::log(x) : x; };
    const RowLayout r = Rows();
    MeanEffect e;
    e.plan = POWEREQ::CurrentPlan();

    if (g.NoOfSamples == 1) {
        if (IsEquivalence()) {
            const double h1 = scale(RowValue(4));
            // Both distances are positive while the H1 mean lies between the limits: limits -1 and
            // 1 with a mean of 0.2 give 1.2 and 0.8.
            e.dL = h1 - scale(RowValue(2));
            e.dU = scale(RowValue(3)) - h1;
        } else {
            const double h0 = RowValue(2);
            // The H1 row is first converted to a plain value and only then put on the scale: H0 10
            // with an entered difference of 2 becomes 12, and the effect is 2.
            e.d = scale(RowInForm(3, h0, meanForm)) - scale(h0);
        }
        e.n1 = RowValue(r.size);
        e.s1 = RowValue(r.sd);
        e.se = e.s1 / std::sqrt(e.n1);
    } else if (g.NoOfSamples == 2) {
        double effect;
        if (meanForm == kDifference) {
            // The row already holds the effect. For medians it is their ratio, so 1.25 becomes
            // about 0.223 after the logarithm.
            effect = scale(RowValue(r.mean));
        } else {
            const double m1 = RowValue(r.mean);
            effect = scale(RowInForm(r.mean + 1, m1, meanForm)) - scale(m1);
        }
        if (IsEquivalence()) {
            e.dL = effect - scale(RowValue(2));
            e.dU = scale(RowValue(3)) - effect;
        } else {
            e.d = effect - scale(RowValue(2));
        }
        e.n1 = RowValue(r.size);
        e.n2 = RowInForm(r.size + 1, e.n1, g.SampleSize2Form);
        e.s1 = RowValue(r.sd);
        // kOneSd must be caught before RowInForm, because the row after r.sd is then a sample
        // size.
        e.s2 = sd2Form == kOneSd ? e.s1 : RowInForm(r.sd + 1, e.s1, sd2Form);
        // The pooled form uses s1 alone: s1 = 10 with 50 in each sample gives 10 * sqrt(0.04) = 2.
        // The other form adds the two variances of the means.
        e.se = form == StdErrorForm::PooledSd ? e.s1 * std::sqrt(1 / e.n1 + 1 / e.n2)
                                              : std::sqrt(e.s1 * e.s1 / e.n1 + e.s2 * e.s2 / e.n2);
    } else {
        e.valid = false;
    }
    return e;
}

double PowerResidual(const MeanEffect& e) {
    // An effect marked invalid has a standard error of 0, so it must not reach the power equation.
    if (!e.valid) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(
        e.plan, {.d = e.d, .b = e.se, .s = e.se, .dL = e.dL, .dU = e.dU, .bL = e.se, .bU = e.se});
}

double Evaluate() {
    const State& st = state();
    // Sd2Mode is passed on only when there are two deviation rows, since SetParList leaves an
    // earlier choice in it otherwise.
    return PowerResidual(EffectAndStdError(st.Mean2Mode, SeparateSds() ? st.Sd2Mode : kOneSd,
                                           StdErrorForm::Variances));
}

double ZPValue(const POWEREQ::Plan& plan, double est, double null, double se, double lo, double hi,
               double margin) {
    if (!(se > 0)) return 0;
    // With an estimate of 3, a null of 1, se 1 and no margin, z is 2: about 0.023 on the right
    // side and 0.046 for two sides.
    auto Phi = [](double z) { return PROBDIST::NormalCdf(z); };
    switch (plan.tails) {
        case 1:
            return plan.rejectLeft ? Phi((est - null + margin) / se)
                                   : 1 - Phi((est - null - margin) / se);
        case 2:
            return 2 * (1 - Phi((std::fabs(est - null) - margin) / se));
        case 3:
            // Both one-sided tests must reject, so the larger p-value decides: an estimate of 0
            // with limits -2 and 3 and se 1 gives about 0.023, from the nearer limit.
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
