#include "numerics/DIMGNRL.h"

#include <cmath>

namespace DIMGNRL {

double MaxDbl(double a, double b) {
    return a > b ? a : b;
}
double MaxSng(double a, double b) {
    return a > b ? a : b;
}
int MaxInt(int a, int b) {
    return a > b ? a : b;
}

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

}  // namespace DIMGNRL
