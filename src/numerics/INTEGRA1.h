// INTEGRA1: integral of a function of one variable over a finite interval by Romberg
// extrapolation of trapezoid sums, in double precision.
//
// The integrand is passed as any callable double(double) (a function, a lambda, or an adaptor
// around the test registry's integrand); it must not call back into Romberg.
#pragma once

#include <cmath>
#include <cstdint>

namespace INTEGRA1 {

// Highest number of halvings: 2^20 panels at the last level (each level sums its trapezoid
// afresh, so about two million evaluations in all). Callers asking for more levels are held here.
inline constexpr int kMaxLevel = 20;

// Composite trapezoid sum with n equal panels; the abscissa advances by repeated addition.
template <class Integrand>
void Trapezoid(Integrand&& f, double a, double b, std::int32_t n, double& result) {
    const double h = (b - a) / n;
    const double fa = f(a), fb = f(b);
    double sum = 0.0, x = a;
    for (std::int32_t m = 1; m <= n - 1; ++m) {
        x += h;
        sum += f(x);
    }
    result = (2.0 * sum + fa + fb) * (b - a) / (2.0 * n);
}

// Romberg integration of f over [a, b]. The table is filled along anti-diagonals: level i adds
// the trapezoid sum with 2^i panels and extrapolates it, so the best estimate of level i is R(1,
// i + 1) (Simpson's rule after level 1). Ends when the relative change of that estimate is at
// most tol (the absolute change when the estimate is exactly 0), or after min(maxLevel, 20)
// levels.
//
// result receives the best estimate and level the number of halvings done (0 when maxLevel < 1
// or tol is not positive: the one-panel trapezoid). Returns true when the tolerance was met,
// false when the levels ran out first (the result is then the last estimate, not a converged
// one) or no halving was allowed.
template <class Integrand>
bool Romberg(Integrand&& f, double a, double b, int maxLevel, double tol, int& level,
             double& result) {
    // A tolerance that is not positive asks for no refinement: the one-panel trapezoid stands.
    const int levels = !(tol > 0.0) ? 0 : (maxLevel < kMaxLevel ? maxLevel : kMaxLevel);
    double R[kMaxLevel + 2][kMaxLevel + 2];
    Trapezoid(f, a, b, 1, R[1][1]);
    result = R[1][1];
    level = 0;
    for (int i = 1; i <= levels; ++i) {
        level = i;
        Trapezoid(f, a, b, static_cast<std::int32_t>(1) << i, R[i + 1][1]);
        double factor = 1.0;
        for (int j = 2; j <= i + 1; ++j) {
            const int k = i + 2 - j;
            factor *= 4.0;  // 4^(j - 1)
            R[k][j] = (factor * R[k + 1][j - 1] - R[k][j - 1]) / (factor - 1.0);
        }
        result = R[1][i + 1];
        const double change = std::fabs(R[1][i + 1] - R[1][i]);
        const double error = R[1][i + 1] != 0.0 ? change / std::fabs(R[1][i + 1]) : change;
        if (error <= tol) return true;
    }
    return false;
}

}  // namespace INTEGRA1
