#pragma once

// Student's t tests: the unpaired two-sample test (test 0), the paired test (test 1), the t-based
// equivalence and non-inferiority analyses of means and of ratios of medians, and the test
// procedure of the Normal and Lognormal problems whose standard deviation (shape) is estimated.
// They share the option groups, parameter rows, checks and search intervals of the normal family
// (TESTNOR) and add three check boxes: "&Degrees Of Freedom" (a row with the error degrees of
// freedom, id 36), "&No Of Groups In ANOVA" (a row with the number of groups k, id 17: the test
// compares groups of an analysis of variance and takes its error degrees of freedom) and
// "&Uneq.Std.Dev.Satterthwaite" (a standard deviation per sample, Welch-Satterthwaite degrees of
// freedom).

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ_CriticalT.h"
#include "tests/means/TESTNOR.h"

namespace TESTSTUD {

// ---- What the module keeps between roles: the choices of the list built last (SetParList writes
// them; Evaluate and the simulation read them), one value reset through the registry.
struct State {
    // Form of the H1 mean (one sample) or of mean 2 / median 2 (two samples): 0 value,
    // 1 difference (lognormal: ratio of the medians), 2 ratio.
    int MeanForm = 0;
    // 1 when the degrees-of-freedom box, resp. the number-of-groups box, is ticked.
    int DfCheck = 0;
    int AnovaCheck = 0;
    // 1 when the Welch-Satterthwaite box is ticked for two samples.
    int SatterthwaiteFlag = 0;
    // Form of standard deviation 2 (shape 2), kept while SatterthwaiteFlag is 1.
    int SdForm2 = 0;
    // The row holding the degrees of freedom or the number of groups (0: none listed).
    int ExtraRowPos = 0;
    // The degrees of freedom, or the number of groups of an analysis of variance, of the extra
    // row, as SimParams took it for the simulated test.
    double DfValue = 0;
    // Up while the option groups are laid out: selecting a button runs the panel's click
    // handling, which asks for the layout again; that inner request has nothing to add.
    bool LayingOut = false;
    // The critical values of the simulated test's analyses, made at the first study of a run.
    POWEREQ::RunCriticalT CriticalValues;
};
inline constexpr SELLIST::ModuleState<State> state{};

// ---- Role procedures

// Presets the samples, shows the check boxes of the test and lays out the option groups.
void Setup();
// The normal family's rows, then the degrees-of-freedom or number-of-groups row.
void SetParList();
// The normal family's checks and search intervals; SetBounds also suggests where the search of
// sample size 1 starts (SuggestSampleSizeStart).
bool CheckInput();
void SetBounds(double& lo, double& hi);
// The t test as the rows give it: the effect, its standard error and plan, and the error degrees
// of freedom (of the samples, Welch-Satterthwaite, entered, or of the groups of an analysis of
// variance).
struct Inputs {
    TESTNOR::MeanEffect e;
    double df = 0;
};
Inputs ReadInputs();
// Power residual of the t test by the plan: the noncentral t with df degrees of freedom, or for a
// group-sequential design the normal power the group-sequential engine takes (the degrees of
// freedom do not enter there); no solution for more than two samples.
double PowerResidual(const Inputs& in);
// PowerResidual(ReadInputs()).
double Evaluate();
// The option groups of two samples by the state of the Welch-Satterthwaite box as the options
// panel shows it (the click on a box runs this before the box's state is stored).
void UpdateOptions();

// Suggests to the root search (CHECKSEARCH::SuggestSearchStart) where sample size 1 lies: the
// root of the normal approximation of the power (z quantiles for t, the far tail of a two-sided
// test left out, two one-sided tests between the nearer limit alone and both limits as near),
// from the effect, the standard deviations and the form of sample size 2 in the rows. Nothing
// for another open row, a group-sequential design or an effect the power cannot reach.
void SuggestSampleSizeStart();

// Welch-Satterthwaite degrees of freedom of two samples with standard deviations s1, s2 and
// sizes n1, n2: (a + b)^2 / (a^2 / (n1 - 1) + b^2 / (n2 - 1)), a = s1^2 / n1, b = s2^2 / n2.
double SatterthwaiteDf(double s1, double s2, double n1, double n2);

// How the t statistic takes its degrees of freedom: the number of samples, Welch-Satterthwaite,
// the entered degrees of freedom (df), or the groups of an analysis of variance (groups), with the
// extra row's value.
struct TDegrees {
    int samples = 1;
    bool welch = false, df = false, groups = false;
    double value = 0;
};
// The one rule of the power and of the simulated test: n1 - 1 (one sample), n1 + n2 - 2, or
// Welch-Satterthwaite of the standard deviations s1 and s2; replaced by the entered value, or by
// the error degrees of freedom of `value` groups, one of n1 and the others of n2 (one sample:
// groups of n1).
double ErrorDf(const TDegrees& how, double n1, double n2, double s1, double s2);

// ---- Shared with the normal family's set-up

// Lays out the option groups of two samples: form of mean 2 (median 2) and of sample size 2, and
// with unequal standard deviations also the form of standard deviation 2 (shape 2).
void LayOutOptionGroups(bool unequalSd);
// The stored state of the Welch-Satterthwaite box (third shown box).
bool StoredUnequalSd();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTSTUD
