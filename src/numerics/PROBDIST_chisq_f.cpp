// Chi-square and F distributions to full double accuracy: the distribution functions through
// the regularized incomplete gamma and beta functions, the quantiles by Halley steps on them.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kNoSolution;

// The two-way routines' domain: whole degrees of freedom from 1 to a million.
bool WholeDf(double df) {
    return df >= 1.0 && df <= 1e6 && df == std::floor(df);
}

}  // namespace

double ChiSquareCdf(double x, double df) {
    if (std::isnan(x) || std::isnan(df)) return kNaN;
    if (!(x > 0.0)) return 0.0;
    if (df <= 0.0) return 1.0;  // all the mass at 0
    if (std::isinf(x)) return 1.0;
    return exact::ChiSquareLower(x, df);
}

double ChiSquareQuantile(double p, double df) {
    if (std::isnan(p) || std::isnan(df)) return kNaN;
    if (!(df > 0.0)) return kNoSolution;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return kNoSolution;
    return p <= 0.5 ? exact::ChiSquareQuantileTail(p, false, df)
                    : exact::ChiSquareQuantileTail(1.0 - p, true, df);
}

void ChiSquareExact(int Mode, double df, double& x, double& p) {
    if (Mode == 1) {
        if (std::isnan(x) || !(df > 0.0)) {
            p = kNaN;
        } else {
            p = x <= 0.0 ? 1.0 : exact::ChiSquareUpper(x, df);
        }
    } else if (Mode == 2) {
        if (std::isnan(p) || !(df > 0.0)) {
            x = kNaN;
        } else if (p <= 0.0) {
            x = kNoSolution;
        } else if (p >= 1.0) {
            x = 0.0;
        } else {
            x = exact::ChiSquareQuantileTail(p, true, df);
        }
    }
}

// Without denominator degrees of freedom F is the limit df2 -> 0+, where the denominator
// collapses to 0 and F runs off to infinity; without numerator degrees of freedom F collapses to
// 0.
double FCdf(double F, double df1, double df2) {
    if (std::isnan(F) || std::isnan(df1) || std::isnan(df2) || df1 < 0.0 || df2 < 0.0) return kNaN;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    if (df2 == 0.0) return df1 == 0.0 ? kNaN : 0.0;
    if (df1 == 0.0) return 1.0;
    return exact::FLower(F, df1, df2);
}

double FQuantile(double p, double df1, double df2) {
    if (std::isnan(p) || !std::isfinite(df1) || !std::isfinite(df2)) return kNaN;
    if (!(df1 > 0.0) || !(df2 > 0.0)) return kNoSolution;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return kNoSolution;
    return exact::FQuantile(p, df1, df2);
}

void FDistExact(int Mode, double df1, double df2, double& F, double& p) {
    const bool dfValid = WholeDf(df1) && WholeDf(df2);
    if (Mode == 1) {
        if (std::isnan(F) || !dfValid) {
            p = kNaN;
        } else {
            p = exact::FUpper(F, df1, df2);
        }
    } else if (Mode == 2) {
        if (std::isnan(p) || !dfValid) {
            F = kNaN;
        } else if (p <= 0.0) {
            F = kNoSolution;
        } else if (p >= 1.0) {
            F = 0.0;
        } else {
            F = exact::FQuantileTail(p, true, df1, df2);
        }
    }
}

}  // namespace PROBDIST
