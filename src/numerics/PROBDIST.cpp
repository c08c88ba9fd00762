// Factorials, binomial coefficients and the Stirling log-gamma of the distribution library.
#include "numerics/PROBDIST.h"

#include <array>
#include <cmath>
#include <limits>

#include "numerics/DIMGNRL.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kTwoPi;

// n! written to 15 significant digits (exact up to 20!).
constexpr std::array<double, 51> kFactorials = {
    1.0,                    // 0!
    1.0,                    // 1!
    2.0,                    // 2!
    6.0,                    // 3!
    24.0,                   // 4!
    120.0,                  // 5!
    720.0,                  // 6!
    5040.0,                 // 7!
    40320.0,                // 8!
    362880.0,               // 9!
    3628800.0,              // 10!
    39916800.0,             // 11!
    479001600.0,            // 12!
    6227020800.0,           // 13!
    87178291200.0,          // 14!
    1307674368000.0,        // 15!
    20922789888000.0,       // 16!
    355687428096000.0,      // 17!
    6402373705728000.0,     // 18!
    121645100408832000.0,   // 19!
    2432902008176640000.0,  // 20!
    5.10909421717094e+19,   // 21!
    1.12400072777761e+21,   // 22!
    2.58520167388850e+22,   // 23!
    6.20448401733239e+23,   // 24!
    1.55112100433310e+25,   // 25!
    4.03291461126606e+26,   // 26!
    1.08888694504184e+28,   // 27!
    3.04888344611714e+29,   // 28!
    8.84176199373970e+30,   // 29!
    2.65252859812191e+32,   // 30!
    8.22283865417792e+33,   // 31!
    2.63130836933694e+35,   // 32!
    8.68331761881189e+36,   // 33!
    2.95232799039604e+38,   // 34!
    1.03331479663861e+40,   // 35!
    3.71993326789901e+41,   // 36!
    1.37637530912263e+43,   // 37!
    5.23022617466601e+44,   // 38!
    2.03978820811974e+46,   // 39!
    8.15915283247898e+47,   // 40!
    3.34525266131638e+49,   // 41!
    1.40500611775288e+51,   // 42!
    6.04152630633738e+52,   // 43!
    2.65827157478845e+54,   // 44!
    1.19622220865480e+56,   // 45!
    5.50262215981209e+57,   // 46!
    2.58623241511168e+59,   // 47!
    1.24139155925361e+61,   // 48!
    6.08281864034268e+62,   // 49!
    3.04140932017134e+64,   // 50!
};

// C(n, k) as the product of k quotients, stopped where it overflows.
constexpr double BinomCoefProduct(int n, int k) {
    double r = 1.0;
    for (int i = 1; i <= k; ++i) {
        r = r * static_cast<double>(n - i + 1) / i;
        if (r > std::numeric_limits<double>::max()) break;
    }
    return r;
}

// Binomial coefficients for n, k <= 60, formed once by the compiler by the same product.
constexpr int kCacheMax = 60;

struct BinomCoefTable {
    double c[kCacheMax + 1][kCacheMax + 1] = {};
};

constexpr BinomCoefTable MakeBinomCoefTable() {
    BinomCoefTable t;
    for (int n = 0; n <= kCacheMax; ++n) {
        for (int k = 0; k <= n; ++k) t.c[n][k] = BinomCoefProduct(n, k < n - k ? k : n - k);
    }
    return t;
}

constexpr BinomCoefTable kBinomCoefs = MakeBinomCoefTable();

}  // namespace

double Factorial(int n) {
    if (n < 0) return kNaN;
    if (n <= 50) return kFactorials[n];
    if (n > 140) return 1e300;
    // Stirling with the correction (1/(12n))(1 - 1/(24n + 2)); n^n still fits at n = 140.
    const double dn = n;
    const double corr = (1.0 - 1.0 / (2.0 * (12 * n + 1))) / (12.0 * dn);
    return std::pow(dn, dn) * std::sqrt(kTwoPi * dn) * std::exp(-dn + corr);
}

double BinomCoefDirect(int n, int k) {
    return BinomCoefProduct(n, k);
}

double BinomCoef(int n, int k) {
    if (k < 0 || k > n) return 0.0;
    const int kk = k < n - k ? k : n - k;
    if (n > kCacheMax) return BinomCoefDirect(n, kk);
    return kBinomCoefs.c[n][k];
}

double LogGammaStirling(double& x) {
    if (!(x > 0.0)) return kNaN;
    double p = 1.0;
    while (x <= 10.0) {
        p *= x;
        x += 1.0;
    }
    const double x2 = x * x;
    return (x - 0.5) * std::log(x) - x + 1.0 / (12.0 * x) - 1.0 / (360.0 * x * x2) +
           1.0 / (1260.0 * x * x2 * x2) - std::log(p);
}

}  // namespace PROBDIST
