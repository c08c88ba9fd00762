/*
 * Computes the power of a general crossover trial and the design quantities that feed it.
 * SetParList stores the check boxes and lists the rows, and Evaluate gathers those rows into
 * Inputs and returns power minus its target. For a table-valued row, ParFromTable has to run
 * before TableValue: it stores the treatment and design grids and their counts, from which
 * DesignVariance builds the linear model and derives Delta, or the combination's mean and variance
 * factor. Functions that take logScale serve both the additive and the multiplicative model. Row
 * positions come from Rows, which must agree with the order SetParList lists.
 */
#include "tests/means/XOVER.h"

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INVERSE.h"
#include "numerics/MATMULTMAT.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace XOVER {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kCheckCarryover = 17;
constexpr int kCheckLinComb   = 14;
constexpr int kLeftLimit      = 6;
constexpr int kRightLimit     = 7;
constexpr int kDistance       = 254;  // Delta
constexpr int kCombination    = 247;
constexpr int kResidualSd     = 212;
constexpr int kDesignVariance = 287;
constexpr int kSequences      = 285;
constexpr int kPeriods        = 286;
constexpr int kTreatments     = 288;
constexpr int kSizePerSeq     = 289;
// clang-format on

const char* const kSingularDesign = "Improper Crossover Design. Design Matrix Is Singular.";

// The design counts as the design uses them: the nearest whole number, halves to even.
int Count(double v) {
    // The negated test also catches NaN. Such values become 0, which the grid code then rejects as
    // fewer than 2. Halves go to even, so 2.5 counts as 2 and 3.5 as 4.
    if (!(std::fabs(v) < 32767)) return 0;
    return platform::CInt(v);
}

// "<label> Has To Be Less Than or Equal to 10." for a count beyond what the data tables hold.
bool CountWithinTables(int id, double value) {
    if (value <= kMaxDesignCount) return true;
    platform::MsgBox(
        DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[id]) + " Has To Be Less Than or Equal to 10.",
        platform::vbExclamation, "");
    return false;
}

// One-sided and two one-sided tests only for a linear combination.
void LayOutTails(bool combination) {
    if (combination) {
        DIMGNRL::EnableTailOption(0, true);
        DIMGNRL::EnableTailOption(2, true);
    } else {
        // An F test of all treatment differences has no direction, so these choices have no
        // meaning without a single combination.
        DIMGNRL::DisableOneSided();
        DIMGNRL::DisableTwoOneSided();
    }
}

// The effect-coded design matrix, one row per cell (sequence i, period j) at (i - 1) P + j.
void BuildDesignMatrix(const numerics::MatrixSng& d, int s, int p, int t, bool carryover,
                       numerics::Matrix& x) {
    // Columns run: overall mean, s - 1 sequences, p - 1 periods, t - 1 treatments, then t - 1
    // carryovers. Both constants name the column before their block. With s = 2, p = 3 and t = 3,
    // treatments fill columns 5 and 6 and carryovers 7 and 8.
    const int treatments = s + p - 1;
    const int carry = s + p + t - 2;
    x.Redim(s * p, treatments + (t - 1) * (carryover ? 2 : 1));
    for (int i = 1; i <= s; ++i)
        for (int j = 1; j <= p; ++j) {
            const int r = (i - 1) * p + j;
            x(r, 1) = 1;
            // The last level has no column of its own. Its effect is minus the sum of the others,
            // so with three sequences the rows read (1, 0), (0, 1) and (-1, -1).
            for (int k = 1; k < s; ++k) x(r, 1 + k) = i == k ? 1 : (i == s ? -1 : 0);
            for (int k = 1; k < p; ++k) x(r, s + k) = j == k ? 1 : (j == p ? -1 : 0);
            // A washout, 0, matches neither k nor t, so its treatment columns are all 0.
            const int given = platform::CInt(d(i, j));
            for (int k = 1; k < t; ++k)
                x(r, treatments + k) = given == k ? 1 : (given == t ? -1 : 0);
            // The first period has nothing before it, so its carryover columns are left as Redim
            // made them and must be zero there. A period after a washout gets zeros through the
            // comparison below.
            if (!carryover || j == 1) continue;
            const int before = platform::CInt(d(i, j - 1));
            for (int k = 1; k < t; ++k) x(r, carry + k) = before == k ? 1 : (before == t ? -1 : 0);
        }
}

}  // namespace

// Each result must mirror the order in SetParList. The two limits of an equivalence test take rows
// 2 and 3 and push everything after them down by two. The -1 is no row and must not be read.
RowLayout Rows(int linComb) {
    if (linComb == 0) return {2, 3, -1, 4};
    if (DIMGNRL::IsEquivalence()) return {4, 5, 6, 7};
    return {2, 3, 4, 5};
}

// For example, s = 2, p = 2, t = 2 and n = 10 without carryover give 20 - 1 - 1 = 18. The floor
// keeps the degrees of freedom positive when a search tries a very small n.
double ErrorDf(double s, double p, double t, double n, int carryover) {
    const double df = s * n * (p - 1) - (p - 1) - (t - 1) - carryover * (t - 1);
    return DIMGNRL::MaxSng(df, 1e-5);
}

// ---------------------------------------------------------------------------------------------
// The design

DesignResult AnalyseDesign(const numerics::MatrixSng& d, int s, int p, int t, bool carryover,
                           const std::vector<double>& means,
                           const std::vector<double>* coefficients) {
    DesignResult out;
    // Every cell a treatment 0..T as entered; each used treatment marked by its nearest number.
    std::vector<bool> used(static_cast<size_t>(t) + 1, false);
    for (int i = 1; i <= s; ++i)
        for (int j = 1; j <= p; ++j) {
            const float v = d(i, j);
            // The range is tested on the value as entered, before rounding, so 3.4 is refused for
            // t = 3 although it would round to 3. The negated form refuses NaN as well.
            if (!(v >= 0 && v <= static_cast<float>(t))) {
                out.status = DesignStatus::TreatmentOutOfRange;
                return out;
            }
            const int k = platform::CInt(v);
            if (k >= 1 && k <= t) used[k] = true;
        }
    // The effect of a treatment that is never given cannot be estimated, so this is reported with
    // its own status before any matrix is built.
    for (int k = 1; k <= t; ++k)
        if (!used[k]) {
            out.status = DesignStatus::TreatmentMissing;
            return out;
        }

    numerics::Matrix x, xt, a;
    // The model holds one row per cell, that is one subject per sequence. The sample size enters
    // only in PowerResidual, which multiplies Delta by n or divides the variance by n.
    BuildDesignMatrix(d, s, p, t, carryover, x);
    const int rows = x.Rows(), np = x.Cols();
    xt.Redim(np, rows);
    MATMULTMAT::Transpose(x, xt);
    a.Redim(np, np);
    MATMULTMAT::MatMult(xt, x, a, np, rows, np);
    numerics::Matrix inverse(np, np);
    bool singular = false;
    INVERSE::InvertMatrix(np, a, inverse, singular);
    if (singular) {
        out.status = DesignStatus::Singular;
        return out;
    }
    const int first = s + p - 1;  // the column before treatment 1's

    if (coefficients == nullptr) {
        // All treatment differences: the effects against the treatment block of (X'X)^-1.
        double mean = 0;
        for (int k = 1; k <= t; ++k) mean += means[k];
        mean /= t;
        // The block is cut from the inverse of X'X, not from X'X itself, so that inverting it
        // again gives the information on treatments after adjustment for sequence, period and
        // carryover.
        numerics::Matrix block(t - 1, t - 1), blockInverse(t - 1, t - 1);
        for (int k = 1; k < t; ++k)
            for (int l = 1; l < t; ++l) block(k, l) = inverse(first + k, first + l);
        singular = false;
        INVERSE::InvertMatrix(t - 1, block, blockInverse, singular);
        if (singular) {
            out.status = DesignStatus::ContrastSingular;
            return out;
        }
        // The first t - 1 effects suffice, since the last is minus their sum. For sequences 1-2
        // and 2-1 without carryover, X'X is 4 times the identity. Means 1 and 3 then give an
        // effect of -1 and Delta = (-1) * 4 * (-1) = 4.
        double delta = 0;
        for (int k = 1; k < t; ++k)
            for (int l = 1; l < t; ++l)
                delta += (means[k] - mean) * blockInverse(k, l) * (means[l] - mean);
        out.delta = delta;
        return out;
    }

    // One combination: its coefficients on the overall mean and the T - 1 treatment effects.
    const std::vector<double>& c = *coefficients;
    // Maps the t parameters of the combination to their model columns: the overall mean in column
    // 1, then the treatment block. Sequence, period and carryover columns are left out because the
    // combination puts no weight on them.
    std::vector<int> index(static_cast<size_t>(t) + 1, 0);
    index[1] = 1;
    for (int k = 1; k < t; ++k) index[k + 1] = first + k;
    numerics::Matrix b(t, t);
    for (int k = 1; k <= t; ++k)
        for (int l = 1; l <= t; ++l) b(k, l) = inverse(index[k], index[l]);
    std::vector<double> weights(static_cast<size_t>(t) + 1, 0.0);
    for (int k = 1; k <= t; ++k) weights[1] += c[k];
    // As the last effect is minus the sum of the others, c[t] is subtracted from each remaining
    // coefficient. Coefficients (1, -1) give weights 0 on the mean and 2 on the effect. In the
    // two-sequence design 1-2 and 2-1 the variance factor is 4 * 1/4 = 1.
    for (int k = 1; k < t; ++k) weights[k + 1] = c[k] - c[t];
    out.variance = TESTANOVAREPMEAS1W::QuadraticForm(weights, b);
    return out;
}

double DesignVariance(int logScale, int linComb, int carryover) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    // Sequences and periods are those of the grids last opened, while the number of treatments
    // follows the rows. The checks below make sure that the stored tables still fit all three.
    const int s = st.NoOfSequences, p = st.NoOfPeriods, t = Count(st.NoOfTreatments);
    const numerics::MatrixSng& design = g.DataMat7;
    const numerics::MatrixSng& treatments = g.DataMat1;
    // The stored tables, never the cells of whatever grid was shown last: they must be the grids
    // of this design.
    if (s < 2 || p < 2 || t < 2 || design.Rows() != s || design.Cols() != p)
        return DIMGNRL::RefuseAnalysis("The Design Table Is Not a Table of" + platform::Str(s) +
                                       " Sequences by" + platform::Str(p) +
                                       " Periods. Enter It Again.");
    const int lines = linComb != 0 ? 2 : 1;
    if (treatments.Rows() < lines || treatments.Cols() < t)
        return DIMGNRL::RefuseAnalysis("The Table of Treatments Does Not Hold" + platform::Str(t) +
                                       " Treatments. Enter It Again.");
    // The tables hold single precision, so the marker of an empty cell is narrowed to float before
    // it is compared for equality.
    const float empty = static_cast<float>(DIMGNRL::kNoSolution);
    for (int i = 1; i <= s; ++i)
        for (int j = 1; j <= p; ++j)
            if (design(i, j) == empty) return DIMGNRL::RefuseAnalysis("Some Cells Were Empty.");
    std::vector<double> means(static_cast<size_t>(t) + 1, 0.0), coefficients(means);
    for (int k = 1; k <= t; ++k) {
        if (treatments(1, k) == empty || (linComb != 0 && treatments(2, k) == empty))
            return DIMGNRL::RefuseAnalysis("Some Cells Were Empty.");
        means[k] = GridTable::TypedValue(treatments, 1, k);
        if (linComb != 0) coefficients[k] = GridTable::TypedValue(treatments, 2, k);
        if (logScale != 0) {
            // Checked before the logarithm, and negated so that NaN is refused too.
            if (!(means[k] > 0)) return DIMGNRL::RefuseAnalysis("Medians Must Be Greater Than 0.");
            means[k] = std::log(means[k]);
        }
    }

    // The null pointer selects the analysis of all treatment differences. Means are already logs
    // when logScale is set.
    const DesignResult r = AnalyseDesign(design, s, p, t, carryover != 0, means,
                                         linComb != 0 ? &coefficients : nullptr);
    switch (r.status) {
        case DesignStatus::TreatmentOutOfRange:
            return DIMGNRL::RefuseAnalysis("Improper Treatment Numbers. Must Be 1,...," +
                                           platform::Str(t) + " and  Washout = 0.");
        case DesignStatus::TreatmentMissing:
            return DIMGNRL::RefuseAnalysis("Treatment Numbers Must Be Consecutive up to" +
                                           platform::Str(t) + ".");
        case DesignStatus::Singular:
            return DIMGNRL::RefuseAnalysis(kSingularDesign);
        case DesignStatus::ContrastSingular:
            return DIMGNRL::RefuseAnalysis("Can't Calculate. Matrix Is Singular.");
        case DesignStatus::Ok:
            break;
    }
    if (linComb == 0) return r.delta;

    // The combination's mean (a product of medians on the log scale) and v into their rows.
    double value = 0;
    // On the log scale, medians 8 and 2 with coefficients 1 and -1 sum to ln 8 - ln 2, and the
    // exponential gives 4, their ratio.
    for (int k = 1; k <= t; ++k) value += coefficients[k] * means[k];
    if (logScale != 0) value = std::exp(value);
    const RowLayout rows = Rows(1);
    return DIMGNRL::TableValuesText({0, rows.effect, rows.variance}, {0, value, r.variance},
                                    st.GridRow);
}

bool CheckDesign(int linComb, int carryover) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    const int first = Rows(linComb).sequences;
    for (int row = first; row <= first + 2; ++row) {
        // The open row is the one being solved for, so it has no entered value to check.
        if (row == g.CalcParPos) continue;
        const int id = g.ParId[row];
        if (!CHECKSEARCH::CheckValueInRange(row, g.ParMin[id], kMaxDesignCount)) return false;
    }
    st.NoOfTreatments = RowValue(first + 2);
    // With carryover this design needs five columns (mean, sequence, period, treatment, carryover)
    // but has only four cells, so X'X cannot be inverted. Refusing here spares the user the grids.
    const bool twoByTwo = Count(RowValue(first)) == 2 && Count(RowValue(first + 1)) == 2 &&
                          Count(st.NoOfTreatments) == 2;
    if (twoByTwo && carryover != 0) {
        DIMGNRL::RefuseAnalysis(kSingularDesign);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetThreeSamples();
    // The order matters: carryover is shown box 0 and the combination box 1, and the other
    // procedures read them by these positions.
    DIMGNRL::ShowChecks({kCheckCarryover, kCheckLinComb});
    LayOutTails(DIMGNRL::ShownCheckState(1) != 0);
    DIMGLOB.TableDerived = false;
    DIMGLOB.NoOfSamples = 3;
}

void UpdateOptions() {
    // Reads the box as the panel shows it, not as last stored, so the tail options follow the
    // click at once. The count guards against asking for a second box that is not there.
    LayOutTails(DIMGLOB.NoOfChecks >= 2 && DIMGNRL::CheckTickedOnPanel(1));
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ChkCarryover = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    st.ChkLinComb = DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;
    // The position of an id in this list is its row number, and Rows repeats these positions. A
    // change of order here needs the same change there.
    std::vector<int> ids = {0, 1};
    if (st.ChkLinComb == 0) {
        ids.insert(ids.end(), {kDistance, kResidualSd});
    } else {
        g.NoOfSamples = 1;
        if (DIMGNRL::IsEquivalence()) ids.insert(ids.end(), {kLeftLimit, kRightLimit});
        ids.insert(ids.end(), {kCombination, kResidualSd, kDesignVariance});
    }
    ids.insert(ids.end(), {kSequences, kPeriods, kTreatments, kSizePerSeq});
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    const State& st = state();
    if (!CheckDesign(st.ChkLinComb, st.ChkCarryover)) return false;
    // Rows 2 and 3 hold limits only for an equivalence test of a combination. In the other layouts
    // they hold different quantities that must not be compared as limits.
    return !DIMGNRL::IsEquivalence() || st.ChkLinComb == 0 || CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBoundsShared(double& lo, double& hi, int form, int logScale) {
    const State& st = state();
    (void)form;  // the general crossover has no value forms
    const int open = DIMGLOB.CalcParPos;
    const RowLayout r = Rows(st.ChkLinComb);
    if (st.ChkLinComb != 0 && DIMGNRL::IsEquivalence() && open == r.effect) {
        // The power of two one-sided tests falls on both sides of the centre, so an unrestricted
        // search could meet two solutions. The centre of -2 and 4 is 1, and on the log scale that
        // of 0.8 and 1.25 is sqrt(0.8 * 1.25) = 1.
        const double c = logScale != 0 ? DIMGNRL::SqrProduct(RowValue(2), RowValue(3))
                                       : (RowValue(2) + RowValue(3)) / 2;
        CHECKSEARCH::ClipSearchHigh(lo, hi, c);
    } else if (open == r.sequences + 2) {
        // The design grid fixes the number of treatments: never sought.
        CHECKSEARCH::PinSearchToGridCount(lo, hi, open);
    } else if (open == r.sequences || open == r.sequences + 1) {
        // Only the upper end is lowered, so a search already confined below the table limit stays
        // as it was.
        hi = std::fmin(hi, kMaxDesignCount);
    }
}

void SetBounds(double& lo, double& hi) {
    int form = 0;
    SetBoundsShared(lo, hi, form, 0);
}

Inputs ReadInputs(int logScale, int linComb, int carryover) {
    const RowLayout r = Rows(linComb);
    Inputs in;
    in.linComb = linComb != 0;
    in.carryover = carryover;
    // Sequences and periods stay unrounded, which lets a search move through them continuously.
    // The number of treatments is fixed by the grid and is rounded.
    in.sequences = RowValue(r.sequences);
    in.periods = RowValue(r.sequences + 1);
    in.treatments = Count(RowValue(r.sequences + 2));
    in.n = RowValue(r.sequences + 3);
    in.sigma = RowValue(r.sd);
    in.plan = POWEREQ::CurrentPlan();
    in.effect = RowValue(r.effect);
    // The F test has no variance row and no limits, so it must leave before Rows' -1 is used as a
    // row number.
    if (!in.linComb) return in;
    in.variance = RowValue(r.variance);
    in.lower = RowValue(2);
    in.upper = RowValue(3);
    if (logScale != 0) {
        // Effect and limits move to the log scale together, so that ratios become differences:
        // limits 0.8 and 1.25 become about -0.223 and 0.223.
        in.effect = std::log(in.effect);
        in.lower = std::log(in.lower);
        in.upper = std::log(in.upper);
    }
    return in;
}

double PowerResidual(const Inputs& in) {
    const double t = in.treatments;
    const double df2 = ErrorDf(in.sequences, in.periods, t, in.n, in.carryover);
    if (!in.linComb) {
        // Delta is the share of one subject per sequence, so n multiplies it. Delta 4 with n = 10
        // and sigma = 2 gives 40 / 4 = 10.
        double lambda = in.n * in.effect / (in.sigma * in.sigma);
        // Refuses a zero sigma, which makes lambda infinite or NaN, and fewer than two treatments,
        // which leave the F test no numerator degrees of freedom.
        if (!std::isfinite(lambda) || !(t >= 2)) return DIMGNRL::kNoSolution;
        // The critical value comes from the central F distribution, and the power is the chance
        // that the noncentral one exceeds it. The result is 0 where the required power is met
        // exactly.
        const double critical = PROBDIST::FQuantile(1 - in.plan.alpha, t - 1, df2);
        const double power = 1 - PROBDIST::NoncentralFCdf(critical, t - 1, df2, lambda);
        return power - in.plan.power;
    }
    // With sigma = 2, variance 1 and n = 16 the standard error is 2 * sqrt(1 / 16) = 0.5.
    const double se = in.sigma * std::sqrt(in.variance / in.n);
    // One finiteness test covers both terms. It also stops an effect whose logarithm was taken of
    // zero or a negative number.
    if (!(se > 0) || !std::isfinite(se + in.effect)) return DIMGNRL::kNoSolution;
    // Two one-sided tests work with the distances from the effect to each limit, both positive
    // when it lies between them. Effect 1 with limits -2 and 4 gives 3 and 3.
    if (in.plan.tails == 3)
        return POWEREQ::PowerResidualT(in.plan, 0, se, in.effect - in.lower, in.upper - in.effect,
                                       df2);
    return POWEREQ::PowerResidualT(in.plan, in.effect, se, 0, 0, df2);
}

double EvaluateShared(int logScale, int linComb, int carryover) {
    return PowerResidual(ReadInputs(logScale, linComb, carryover));
}

double Evaluate() {
    State& st = state();
    // Keeps the stored number of treatments in step with the rows, because DesignVariance reads it
    // from the state.
    st.NoOfTreatments = RowValue(Rows(st.ChkLinComb).sequences + 2);
    return EvaluateShared(0, st.ChkLinComb, st.ChkCarryover);
}

// ---------------------------------------------------------------------------------------------
// The grids

bool ParFromTableShared(int& row, int logScale, int linComb) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    // The two grids describe a single design, so they cannot serve a table in which one of its
    // counts varies.
    for (const int id : {kPeriods, kSequences, kTreatments})
        if (DIMGNRL::CheckTableParAxis(id)) return false;
    // DesignVariance later uses this row to return the right one of the two values it fills in.
    st.GridRow = row;
    const double sv = DIMGNRL::GetParValueById(kSequences);
    const double pv = DIMGNRL::GetParValueById(kPeriods);
    const double tv = DIMGNRL::GetParValueById(kTreatments);
    if (!CountWithinTables(kSequences, sv) || !CountWithinTables(kPeriods, pv) ||
        !CountWithinTables(kTreatments, tv))
        return false;
    const int s = Count(sv), p = Count(pv), t = Count(tv);
    if (t < 2 || p < 2 || s < 2) return false;
    // Stored only after the counts have passed, and rounded, because DesignVariance compares them
    // with the size of the design table.
    st.NoOfSequences = s;
    st.NoOfPeriods = p;
    st.NoOfTreatments = tv;

    // The treatment means (medians), with the coefficients of the combination below them.
    int lines = 0;
    bool numberRows = false;
    std::string rowText;
    const int combinations = linComb != 0 ? -1 : 0;
    GridTable::LabelMeans(lines, t, rowText, combinations, numberRows);
    if (logScale != 0) rowText = linComb != 0 ? "Median,Coefficient" : "Median";
    std::string title = "Treatment";
    // Raised for the first grid because the design grid follows, and lowered again before the
    // second.
    g.GridHasNext = true;
    GridTable::ShowGrid(lines, t, rowText, title, numberRows, row);
    if (GridTable::GridCancelled()) return false;
    // The treatment values must be stored before the design grid is shown, since both use the same
    // grid.
    GridTable::StoreGridData(1, 1, lines, t, rowText, title, numberRows, combinations);
    g.NoOfDataTables = 1;

    // The design: the treatment each sequence receives in each period, 0 for a washout.
    GridTable::DimGrid(g.DataMat7, s, p);
    std::string design = "Treatment in Period";
    g.GridHasNext = false;
    GridTable::ShowGrid(s, p, "Sequence", design, true, row);
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(2, 7, s, p, "Sequence", design, true, 0);
    g.NoOfDataTables = 2;
    return !g.AbortFlag;
}

bool ParFromTable(int& row) {
    // The combination flag is the one SetParList stored, so the rows must have been listed before
    // a grid is opened.
    return ParFromTableShared(row, 0, state().ChkLinComb);
}

double TableValue() {
    const State& st = state();
    return DesignVariance(0, st.ChkLinComb, st.ChkCarryover);
}

// The dispatcher finds the procedures by these strings, so they have to match the names in the
// routing tables.
void Register() {
    SELLIST::RegisterProcedure("XOVER.Setup", &Setup);
    SELLIST::RegisterProcedure("XOVER.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("XOVER.SetParList", &SetParList);
    SELLIST::RegisterProcedure("XOVER.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("XOVER.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("XOVER.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("XOVER.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("XOVER.TableValue", &TableValue);
}

}  // namespace XOVER
