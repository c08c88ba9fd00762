#pragma once

// The score test of the intraclass kappa of two raters on a dichotomous scale (test 66). In the
// common-correlation model a subject's pair of ratings is both positive, discordant or both
// negative; the test of H0: kappa = kappa0 treats the common proportion pi as a nuisance, replaced
// by the value K that maximises the H0 likelihood for data following H1. Its power is the normal
// approximation of the mean score. Equivalence (two one-sided tests) uses the large-sample
// variance of the kappa estimate at each limit and at the H1 kappa.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTKAPPA {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Option group 48: 0 the H1 kappa, 1 its difference from the H0 kappa, 2 its ratio.
    int SelKappaForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The middle real root of the cubic whose root maximises the H1-expected log-likelihood under
// kappa0.
double RestrictedProportion(double k0, double k1, double pi);
// Per-subject mean score under H1, null information and H1 variance of the score, at (k0, K).
double ExpectedScore(double k0, double k1, double pi);
double NullInformation(double k0, double k1, double pi);
double ScoreVarianceH1(double k0, double k1, double pi);
// n times the large-sample variance of the kappa estimate at kappa k and proportion pi.
double EstimateVariance(double k, double pi);
// pi/2 - arcsin(x), with |x| >= 1 at the ends.
double ArcCos(double x);

// The rows of the score test, read once: the H0 and H1 kappas (equivalence: the limits L and U and
// the H1 kappa), the proportion pi and the number of subjects.
struct Inputs {
    double k0 = 0, k1 = 0, L = 0, U = 0, pi = 0, n = 0;
    bool equivalence = false;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The normal statistic: the expected score with its standard errors from the null information
// and the H1 variance; for equivalence the distances of the H1 kappa from the limits with the
// standard errors of the kappa estimate there and at the H1 kappa.
POWEREQ::NormalStatistic ScoreNormalStatistic(const Inputs& in);

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace TESTKAPPA
