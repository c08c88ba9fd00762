#pragma once

// Multiple comparisons among k normal group means (tests 135 to 145) and the options and rows of
// Friedman's test (377). Kinds (test number - 135; 11 for 377): 0 comparisons with a control,
// 1 all pairwise comparisons, 2 comparisons with the best (simultaneous confidence intervals,
// computed exactly or simulated); 3 to 6 analysis-of-variance test families (with a control, all
// pairs, each mean, linear combinations) and 7 to 10 the same for one sample of a multivariate
// normal vector, simulated only.
//
// The interval kinds compute the probability that every interval covers its true difference and
// is narrower than w, by a double integral over a standardised mean and s/sigma (INTEGRA2), with
// the critical value of the chosen adjustment method: exact (Dunnett, Tukey, constrained MCB),
// Bonferroni or Sidak.

#include <string>

namespace TESTMULTCOMP {

// ---- Module state (SetParList and the method choice write it; the roles read it)

// 0 to 11 as above.
extern int CompKind;
// Option group 54: 0 disjunctive, 1 conjunctive, 2 average power.
extern int PowerDefinition;
// Option group 39: 0 compound symmetry, 1 autocorrelation, 2 general matrix (0 for other kinds).
extern int CorrStructure;
// The "Use Covariance Matrix" box while the structure is a general matrix, else 0.
extern int UseCovMatrix;
extern int SerialGate;
extern int ParallelGate;
// SerialGate + ParallelGate: families are formed only when it is exactly 1.
extern int GateCount;
// The statistics are referred to the normal distribution (else Student's t).
extern bool NormalFlag;
// Number of tests of a linear-combinations analysis.
extern int NumTests;
// Adjustment method of the interval kinds: 0 exact (Dunnett, Tukey or constrained MCB),
// 1 Bonferroni, 2 Sidak, 3 Scheffe.
extern int CIMethod;
// Error degrees of freedom (k - 1) N2 + N1 - k, the size of groups 2 to k over that of group 1,
// and the upper limit of s/sigma of the interval probability.
extern float ErrorDf;
extern float SizeRatio;
extern float IntegLimit;

// The critical value of the exact intervals with what it was computed for. Only a value found
// without a Cancel and below the no-solution value is kept.
struct CriticalValueCache {
    float value = 0;
    float k = 0;
    float df = 0;
    int kind = 0;
    int method = 0;
    int tails = 0;
    float level = 0;
    // The size ratio of a comparison with a control changes its critical value at equal df.
    float ratio = 0;
    bool valid = false;
};
extern CriticalValueCache CritCache;
// How many critical values Evaluate computed (not read from the cache) since the last reset.
extern int CriticalValueComputations;

// Back to the start values (tests).
void ResetModuleState();

// ---- Role procedures

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Interval kinds: min(P, L) - row 1, P the probability of coverage and width below w.
double Evaluate();
// Enables "Use Covariance Matrix" while the structure is a general matrix.
void UpdateOptions();
// The adjustment-method choice before a calculation of tests 135 and 136; the method's name ends
// the title. False when cancelled or already chosen for this series.
bool ParFromTableCI(int& row);
// The modal choice of an adjustment method under `title`; sets CIMethod. False when cancelled.
bool ChooseMethod(int row, const std::string& title);

// ---- Critical values

// Number of comparisons of a kind with k groups.
int NumberOfTests(int k, int kind);
// The value exceeded with probability p: normal while NormalFlag, else Student's t with df.
float UpperCritical(double p, double df);
// Critical value of the simultaneous intervals at level conf by CIMethod.
float CICriticalValue(int k, float df, float conf, int kind);
// Critical value of step j of a family of m tests at level 1 - q by method code 1 to 6.
float MethodCriticalValue(int k, int j, int m, float df, float q, int method);
// "Interim No 1,...,Final Analysis" for NoOfInterim interim analyses.
std::string AnalysisLabels();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace TESTMULTCOMP
