#pragma once

// The score test of the intraclass kappa of two raters on a dichotomous scale (test 66). In the
// common-correlation model a subject's pair of ratings is both positive, discordant or both
// negative; the test of H0: kappa = kappa0 treats the common proportion pi as a nuisance, replaced
// by the value K that maximises the H0 likelihood for data following H1. Its power is the normal
// approximation of the mean score. Equivalence (two one-sided tests) uses the large-sample
// variance of the kappa estimate at each limit and at the H1 kappa.

namespace TESTKAPPA {

// What the module keeps between roles, one value that its Register() has the registry reset.
struct State {
    // Option group 48: 0 the H1 kappa, 1 its difference from the H0 kappa, 2 its ratio.
    int SelKappaForm = 0;
};
State& state();

void ResetModuleState();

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

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();

void Register();

}  // namespace TESTKAPPA
