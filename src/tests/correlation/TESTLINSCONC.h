#pragma once

// Lin's concordance correlation coefficient of paired measurements (test 67): against a null
// value, one- or two-sided, or by two one-sided tests of equivalence. The coefficient is the
// Pearson correlation rho times the bias factor Cb = 2 / (v + 1/v + u) of a scale shift v and a
// location shift u; the user gives the correlation and two of concordance, location shift and
// scale shift (the component variant), the test works on Fisher's z of the coefficient with the
// large-sample variance of ZVariance under H0 and under H1.
//
// Component variants: location (box "&Location Shift" ticked, which wins): concordance and
// location shift; scale and location (box "&Scale and Location"): location and scale shift;
// scale (neither): concordance and scale shift. An equivalence analysis shows no box: the
// window's stored box states decide.
//
// Rows (0 significance level, 1 power), one- or two-sided: 2 and 3 the H0 and H1 value of the
// first quantity, 4 and 5 those of the second, 6 H0 correlation, 7 H1 correlation, 8 sample size
// (each H1 value as a value, a difference or a ratio to its H0 value). Equivalence: 2 and 3 the
// limits of the concordance, 4 and 5 the H1 values of the two quantities, 6 H1 correlation,
// 7 sample size.

#include "dispatch/ModuleState.h"
#include "engine/POWEREQ.h"

namespace TESTLINSCONC {

// What the module keeps between roles, one value reset through the registry.
struct State {
    // States 0 / 1 of the two boxes, and the value forms (0 value, 1 difference, 2 ratio) of the H1
    // concordance, location shift, scale shift and correlation. Written by SetParList.
    int LocationGiven = 0;
    int ScaleAndLocationGiven = 0;
    int ConcForm = 0;
    int LocForm = 0;
    int ScaleForm = 0;
    int CorrForm = 0;
};
inline constexpr SELLIST::ModuleState<State> state{};

void Setup();
void SetParList();
// The first two option groups by the boxes as the panel shows them.
void UpdateOptions();
bool CheckInput();
void SetBounds(double& lo, double& hi);
// Achieved power minus row 1: the normal power of Design(ReadInputs()).
double Evaluate();

// The component variant the boxes choose.
enum class Variant { Location, ScaleAndLocation, Scale };
// The rows, read once (each H1 value in its value form already): the concordance coefficients
// rc, location shifts u and scale shifts v under H0 and H1 that the variant gives (the others are
// derived), the correlations, the equivalence limits of the concordance and the size.
struct Inputs {
    Variant variant = Variant::Scale;
    bool equivalence = false;
    double lower = 0, upper = 0, rho0 = 0, rho1 = 0;
    double rc0 = 0, rc1 = 0, u0 = 0, u1 = 0, v0 = 1, v1 = 1;
    double n = 0;
    POWEREQ::Plan plan{};  // the level, the required power and the sidedness
};
Inputs ReadInputs();
// The power of the design at the plan's level and sidedness minus the plan's power.
double PowerResidual(const Inputs& in);
// The design on Fisher's z of the coefficient: the H1 shift d with standard errors b under H0 and
// s under H1, or for equivalence the distances dL, dU of the H1 value from the limits with their
// standard errors bL, bU (and s at H1), each the square root of ZVariance / (n - 2). A correlation
// of 0 is taken as 0.00001.
POWEREQ::NormalStatistic Design(const Inputs& in);

// The large-sample variance of Fisher's z of the estimated coefficient times (n - 2), for the
// correlation rho, the coefficient rc and the location shift u as it enters Cb:
// (1 - rho^2) rc^2 / ((1 - rc^2) rho^2) + 2 rc^3 (1 - rc) u / (rho (1 - rc^2)^2)
// - rc^4 u^2 / (2 rho^2 (1 - rc^2)^2), held at 0.00001 or more.
double ZVariance(double rho, double rc, double u);

void Register();

}  // namespace TESTLINSCONC
