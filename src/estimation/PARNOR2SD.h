#pragma once

#include "dispatch/ModuleState.h"
#include "estimation/EstimationFrame.h"

// Bivariate normal distribution, item "std.dev.2 / std.dev.1": the Pitman-Morgan test of the
// ratio r = s2 / s1 of paired observations with correlation rho. U = X + Y and V = Y - X are
// correlated exactly when the standard deviations differ, with the correlation
// PM(r, rho) = (r^2 - 1) / sqrt((r^2 + 1 + 2 rho r)(r^2 + 1 - 2 rho r)); the test of r is the
// Fisher-z test of that correlation. Test only.
//
// Rows (0 level, 1 power): one or two tails: 114 H0 ratio, then 115 H1 ratio (SelSdForm 1) or
// 139, 140 the H1 standard deviations (0), then 220 rho, 14 n; two one-sided tests: 116, 117 the
// limits, then 115 or 139, 140, then 220, 14.
namespace PARNOR2SD {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // Form of the alternative (option group 13): 0 both standard deviations, 1 their ratio.
    int SelSdForm = 1;
};
inline constexpr SELLIST::ModuleState<State> state{};

// The correlation of the sum and the difference of two normals whose standard deviations have
// the ratio r and whose correlation is rho: (r^2 - 1) / sqrt((r^2 + 1)^2 - 4 rho^2 r^2).
double PitmanMorganRho(double r, double rho);
// Its Fisher z.
double PitmanMorganZ(double r, double rho);
// The rows of the test, read once, on the scale of Fisher's z of the Pitman-Morgan correlation:
// the effect z(H1) - z(H0), or z(H1) with the limits' z, standard error 1 / sqrt(n - 3) (its power
// is EstimationFrame::NormalPowerResidual).
EstimationFrame::EffectPlan ReadPlan();

void Setup();
void SetParList();
void SetBounds(double& lo, double& hi);
double Evaluate();
// Simulated test: the Pitman-Morgan correlations of H0 and H1 and of the limits.
void SimParams(double& h0, double& h1, double& lo, double& hi);

void Register();

}  // namespace PARNOR2SD
