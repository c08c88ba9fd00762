// DIMGNRL: the small numeric helpers every computing module uses to keep search intervals,
// probabilities and exponentials in range, the program's named constants, and the reading of a
// typed number and of a value form that the distribution lists need. (The common services of
// DIMGNRL live in src/dispatch; this unit holds only what the numerical kernels use.)
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace DIMGNRL {

// The one "no solution" value: a search that found no root, a bound left open (-kNoSolution
// below, kNoSolution above), an infinite quantile or a density the graph leaves out.
inline constexpr double kNoSolution = 99999.0;

// True when x is the no-solution value of either sign. Compared in single precision, as every
// stored or typed value passes through a single before it is judged.
inline bool IsNoSolution(double x) {
    return std::fabs(static_cast<float>(x)) == static_cast<float>(kNoSolution);
}

// Not a number: the result of a routine called outside its domain.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The designed values of pi and 2 pi (ten significant digits, as the routines were checked with).
inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185308;
// 2 pi as a single, for the Box-Muller step whose draws are single-precision.
inline constexpr float kTwoPiSng = 6.283185308f;

// The whole number nearest to x (halves to the even neighbour), held within [lo, hi]; NaN gives
// 0 held within them. Every computed value that becomes an int goes through it: a cast of a NaN
// or of a value beyond the range of int is undefined behaviour.
int RoundToInt(double x, int lo = std::numeric_limits<int>::min(),
               int hi = std::numeric_limits<int>::max());
// The nearest whole number of a count read from rows, grids or draws; 0 for a value no count can
// be (not a number, or beyond 2e9), so that it never sizes a loop or a table.
int WholeCount(double x);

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

// Val of the text after every "," was replaced by "."; blanks are skipped, reading stops at the
// first character that cannot continue the number, no number reads as 0.
double ValLocale(std::string_view text);

// The decimal a value kept in single precision was typed as: the shortest decimal that reads back
// as x (0.3f gives 0.3, where widening gives 0.30000001192092896). The cells of a grid are kept in
// single precision; taken back this way, the proportions typed compute as typed, and a result
// that lies near the middle of two shown digits rounds as the typed numbers make it round.
double TypedDecimal(float x);

// The shortest decimal that reads back as x, written out without an exponent: a number read from
// the text typed gives that text back (0.000561, 0.0006080044), where a shown format would cut it.
// "" for NaN and the infinities.
std::string TypedText(double x);

// A second value entered in value form `form` on base a: 0 b itself, 1 a + b, 2 a * b (each in
// double, rounded to single), anything else 0.
float CombineShift(float a, float b, int form);
// The same in double, not rounded: the second value from values taken as typed.
double CombinedShift(double a, double b, int form);

}  // namespace DIMGNRL
