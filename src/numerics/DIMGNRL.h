// DIMGNRL: the small numeric helpers every computing module uses to keep search intervals,
// probabilities and exponentials in range. (The common services of DIMGNRL live in
// src/dispatch; this unit holds only the numeric primitives.)
#pragma once

namespace DIMGNRL {

// Larger of two values; a tie gives b.
double MaxDbl(double a, double b);
double MaxSng(double a, double b);
int MaxInt(int a, int b);

// Smaller of two values; a tie gives b.
double MinDbl(double a, double b);
double MinSng(double a, double b);
int MinInt(int a, int b);

// exp(x) with the argument capped at 75, so large positive arguments stay finite
// (e^75 = 3.7332419967990015e32 at most).
double SafeExp(double x);

// Fractional part x - floor(x): Frac(-1.25) = 0.75.
double Frac(double x);

// Linear interpolation (1 - t)·a + t·b.
double Lerp(double a, double b, double t);

}  // namespace DIMGNRL
