/*
 * Holds values in range and converts between typed text and numbers for the numerical kernels. The
 * functions share no state and need no order of calls. A few build on each other: WholeCount
 * rounds through RoundToInt, SafeExp caps through MinSng, and CombineShift narrows what
 * CombinedShift computes.
 */
#include "numerics/DIMGNRL.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/Runtime.h"

namespace DIMGNRL {

int RoundToInt(double x, int lo, int hi) {
    if (std::isnan(x)) x = 0;
    // Clamped before rounding, so an infinity becomes lo or hi. With the default rounding mode 2.5
    // gives 2 and 3.5 gives 4.
    const double r =
        std::nearbyint(std::clamp(x, static_cast<double>(lo), static_cast<double>(hi)));
    return static_cast<int>(std::clamp(r, static_cast<double>(lo), static_cast<double>(hi)));
}

int WholeCount(double x) {
    // A NaN or an infinity fails this comparison and gives 0.
    return std::fabs(x) < 2e9 ? RoundToInt(x) : 0;
}

double MaxDbl(double a, double b) {
    return a > b ? a : b;
}
double MaxSng(double a, double b) {
    return a > b ? a : b;
}
int MaxInt(int a, int b) {
    return a > b ? a : b;
}

// A comparison with NaN is false, so here a NaN operand gives a, whereas MinSng and MinInt's form
// give b.
double MinDbl(double a, double b) {
    return a >= b ? b : a;
}
double MinSng(double a, double b) {
    return a < b ? a : b;
}
int MinInt(int a, int b) {
    return a < b ? a : b;
}

double SafeExp(double x) {
    if (std::isnan(x)) return x;  // a NaN must not turn into e^75
    return std::exp(MinSng(x, 75.0));
}

double Frac(double x) {
    return x - std::floor(x);
}

double Lerp(double a, double b, double t) {
    return (1.0 - t) * a + b * t;
}

double ValLocale(std::string_view text) {
    std::string point(text);
    std::replace(point.begin(), point.end(), ',', '.');
    return platform::Val(point);
}

double TypedDecimal(float x) {
    if (!std::isfinite(x)) return x;
    char buf[32];
    // x must stay a float here: 0.3f is written as "0.3", but widened first it would be written as
    // 0.30000001192092896.
    const auto written = std::to_chars(buf, buf + sizeof buf, x);
    double value = x;
    if (written.ec == std::errc()) std::from_chars(buf, written.ptr, value);
    return value;
}

std::string TypedText(double x) {
    if (!std::isfinite(x)) return "";
    char buf[400];  // the longest fixed text of a double, 1E308 or its least subnormal
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return written.ec == std::errc() ? std::string(buf, written.ptr) : std::string();
}

double CombinedShift(double a, double b, int form) {
    switch (form) {
        case 0:
            return b;
        case 1:
            return a + b;
        case 2:
            return a * b;
        default:
            return 0;
    }
}

float CombineShift(float a, float b, int form) {
    return static_cast<float>(CombinedShift(a, b, form));
}

}  // namespace DIMGNRL
