// Internal to the INTEGRA2 sources: the kernels of the multiple-comparison integrands, shared by
// the nested Simpson rules and the Gauss rules of the mixtures over s/sigma.
#pragma once

#include <span>

#include "numerics/INTEGRA2.h"
#include "numerics/PROBDIST.h"

namespace INTEGRA2::detail {

// What one integrand needs, formed once per integral.
struct Setup {
    int id = 0;
    double c = 0;  // the critical value (id 1: the shift delta)
    int k = 0;
    double nu = 0;
    double a = 0, b = 0;  // id 3, 6, 10: sqrt(r) and c sqrt(r + 1); ids 4, 5, 7, 8: b = sqrt2 c
    PROBDIST::ScaleDensity density{1.0};  // of s/sigma with nu degrees of freedom
};

// False when the parameters cannot define the integrand (the integral is then NaN).
bool Prepare(std::span<const double> params, int id, const Settings& settings, Setup& s);

// The kernel g(x, y) of ids 3 to 11 (without the density of y).
double Kernel(const Setup& s, double x, double y);
// Its factor other than the normal density phi(x) of the standardised mean (ids 9 and 11, free of
// the mean: the kernel itself).
double Power(const Setup& s, double x, double y);

}  // namespace INTEGRA2::detail
