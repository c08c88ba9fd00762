#pragma once

// Tests of Cronbach's alpha (test 65) by Feldt's F approach: one sample against a null value, two
// independent samples, or two dependent samples (the same subjects answer both scales), each one-
// or two-sided or by two one-sided tests of equivalence. The power is that of a central F law
// applied to a ratio (1 - alpha) / (1 - alpha'); its degrees of freedom are exact for one sample
// and matched to the first two moments of the ratio for two.
//
// Rows (0 significance level, 1 power):
//   one sample: 2 H0 alpha, 3 H1 alpha (value, difference or ratio to H0), 4 items, 5 sample size;
//   equivalence: 2 left limit, 3 right limit, 4 H1 alpha, 5 items, 6 sample size;
//   two samples: 2 H0 difference alpha 2 - alpha 1 (equivalence: its two limits, one row more),
//   then H1 alpha 1, H1 alpha 2 (in its form), items 1, items 2 (in its form), and sample size 1
//   and sample size 2 (in SampleSize2Form), or for dependent samples the correlation of the two
//   scale scores and the common sample size.
//
// A second sample of independent samples and the common size of dependent samples are at least 6
// (the second moment of the ratio divides by n - 5); degrees of freedom that still come out not
// finite or not positive give the power 0.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTCRON {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Value forms (0 value, 1 difference, 2 ratio) of the H1 alpha (alpha 2) and of items 2, and
    // whether the two samples are dependent ("&Dependent Samples" ticked). Written by SetParList.
    int AlphaForm = 0;
    int ItemsForm = 0;
    bool DependentSamples = false;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
// The groups of two samples by the state of "&Dependent Samples" as the panel shows it: no form
// of sample size 2 for dependent samples.
void UpdateOptions();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1.
double Evaluate();

// The rows and choices, read once. One sample: the H0 and H1 alpha (or the limits of alpha and
// H1), the items and the size. Two samples: the H0 difference alpha 2 - alpha 1 (or its limits),
// alpha 1 and alpha 2, the items and the sizes of each, or for dependent samples the correlation
// of the scores and the common size.
struct Inputs {
    bool twoSamples = false, equivalence = false, dependent = false;
    double h0 = 0, left = 0, right = 0, alpha1 = 0, alpha2 = 0;
    double items1 = 0, items2 = 0, n1 = 0, n2 = 0, corr = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// Feldt's F design: the ratio (1 - alpha1) / (1 - alpha0) on n - 1 and (n - 1)(k - 1) degrees of
// freedom for one sample; for two, the H0 ratio over the H1 ratio with the degrees of freedom of
// TwoSampleDf (items held at 2.00001 and sizes at 3.00001 or more). Not valid where those have
// no usable degrees of freedom.
struct FDesign {
    bool valid = true;
    double ratio = 0, ratioL = 0, ratioU = 0, df1 = 0, df2 = 0;
};
FDesign Design(const Inputs& in);

// (1 - b) / (1 - a); 99999 when a is exactly 1.
double FeldtRatio(double a, double b);
// Degrees of freedom of the ratio of two samples (dependent: n1 = n2 = the common size, r the
// correlation of the scale scores): n - 1 each when both samples have more than 25 items and more
// than 1000 item degrees of freedom, else matched to the ratio's first two moments. False when
// they are not finite and positive.
bool TwoSampleDf(double n1, double n2, double k1, double k2, bool dependent, double r, double& df1,
                 double& df2);

void Register();

}  // namespace TESTCRON
