#pragma once

// The normal family: every analysis of one or two means whose data are normal on the natural or
// on the log scale (z tests, the one-sample, paired and two-sample t tests, their equivalence
// forms, and the tests of medians of lognormal data) shares the option layout, the parameter rows,
// the input checks and the search intervals built here. The z tests (standard deviations known)
// also take their power from here; the t tests have their own (TESTSTUD).
//
// Classes of analysis, by the registry's model code: paired ("PTT": one sample of differences),
// lognormal ("LTT": medians on the natural-log scale, the standard deviation row is the shape) and
// plain (every other code: means and standard deviations on the natural scale).
//
// Value forms of a row that follows another quantity: 0 the value itself, 1 the difference to the
// first quantity (for two lognormal samples: the ratio of the medians), 2 the ratio to it.
//
// Row layout, read by position in every later step (0 significance level, 1 power):
//   one sample, one or two tails: 2 H0, 3 H1 (in its form), 4 standard deviation, 5 sample size;
//   one sample, equivalence: 2 left limit, 3 right limit, 4 H1 as a value, 5 SD, 6 sample size;
//   two samples: the null (one row, or the two limits for equivalence), the H1 means (two rows, or
//   one row in form 1), one or two standard deviations, sample size 1, sample size 2 (in the form
//   SampleSize2Form).

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTNOR {

// ---- What the module keeps between roles: the choices of the list built last (SetParList writes
// them; the later steps read them), one value reset through the registry.
struct State {
    // Value form of the H1 mean (one sample) or of the H1 mean of sample 2 (two samples).
    int Mean2Mode = 0;
    // Value form of the second standard deviation (shape) when the samples have their own.
    int Sd2Mode = 0;
    // 1 when the two samples have unequal standard deviations (Welch-Satterthwaite box ticked).
    int UnequalSdFlag = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

// Lays out the option groups of the options panel for the number of samples, tails and class.
void Setup();
// Lists the parameter rows (ParId, LastParPos), sets SampleSize2Form and the choices above.
void SetParList();
// Checks the values that relate two rows: the converted second standard deviation and second
// sample size within the catalogue range of the first, the left equivalence limit not above the
// right one. False after the check's message.
bool CheckInput();
// Narrows the search interval of the open row (CalcParPos); lo >= hi on return: not sought.
void SetBounds(double& lo, double& hi);
// Power residual of the z test (standard deviations known): achieved power - row 1.
double Evaluate();

// p-value of the z statistic (est - null) / se by the plan's sidedness; for equivalence the larger
// of the one-sided p-values at the limits lo and hi. margin moves the statistic towards not
// rejecting. A non-positive se, or no sidedness, gives 0.
double ZPValue(const POWEREQ::Plan& plan, double est, double null, double se, double lo, double hi,
               double margin);

// ---- Shared with the t tests

// Where the rows of the list built last stand: the first null row, the first H1 row, standard
// deviation 1 and sample size 1 (one sample: sample size; the rows between follow the layout).
struct RowLayout {
    int null;
    int mean;
    int sd;
    int size;
};
RowLayout Rows();
// The option groups of the family: the form of the H1 mean of one sample (plain, paired
// differences, lognormal median), of mean 2 (median 2), of standard deviation 2 (shape 2), and
// of sample size 2.
enum OptionGroup : int {
    kH1MeanGroup = 0,
    kMean2Group = 1,
    kSize2Group = 2,
    kH1MedianGroup = 9,
    kMedian2Group = 10,
    kH1MeanOfDiffGroup = 21,
    kSd2Group = 29,
    kShape2Group = 31,
};
// The value forms of a row that follows another quantity, as its option group offers them.
enum ValueForm : int { kValue = 0, kDifference = 1, kRatio = 2 };

// The two samples have a standard-deviation row each.
bool SeparateSds();
// The lognormal class ("LTT") works on the natural logarithms of medians, ratios and limits.
bool IsLogScale();

// The effect of the list built last on the analysis's scale (natural logarithms for the lognormal
// class) and the standard error of its estimate, for the power equations of the z and t tests.
struct MeanEffect {
    bool valid = true;      // false for more than two samples
    double d = 0;           // H1 effect minus the null value (one- and two-sided tests)
    double dL = 0, dU = 0;  // H1 effect beyond the left limit, right limit beyond it
    double se = 0;          // standard error of the estimated effect
    double n1 = 0, n2 = 0;  // sample sizes (n2 0 for one sample)
    double s1 = 0, s2 = 0;  // standard deviations (two samples: s2 as entered, or s1)
    POWEREQ::Plan plan{};   // level, power and sidedness of the analysis
};
// How the two samples' standard deviations make the standard error: the sum of the two variances
// of the means (known standard deviations, Welch-Satterthwaite), or one pooled standard deviation.
enum class StdErrorForm { Variances, PooledSd };
// Form of standard deviation 2 when both samples share one.
inline constexpr int kOneSd = -1;
// meanForm: value form of the H1 mean (of mean 2); sd2Form: value form of standard deviation 2,
// or kOneSd.
MeanEffect EffectAndStdError(int meanForm, int sd2Form, StdErrorForm form);
// Power residual of the z test of the effect (standard deviations known) by its plan; no solution
// for more than two samples.
double PowerResidual(const MeanEffect& e);

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTNOR
