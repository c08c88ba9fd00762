#include "numerics/FISHER.h"

#include <algorithm>
#include <limits>

namespace FISHER {

void FisherExactP(Table& T, double& pUpper, double& pLower, double& pTwo, bool& errFlag) {
    const int a = T[1][1], b = T[1][2], c = T[2][1], d = T[2][2];
    // Negative cells, or a total beyond the 32-bit margins, are no table.
    if (a < 0 || b < 0 || c < 0 || d < 0 ||
        static_cast<long long>(a) + b + c + d > std::numeric_limits<int>::max()) {
        errFlag = true;
        return;
    }
    T[1][3] = a + b;
    T[2][3] = c + d;
    T[3][1] = a + c;
    T[3][2] = b + d;
    T[3][3] = a + b + c + d;

    // T11 is hypergeometric: P(x) ∝ C(r1, x) C(r2, c1 - x) on lo..hi. The weights are taken
    // relative to the mode and walked outward with the ratio of neighbouring tables, so nothing
    // overflows and the far tails underflow harmlessly to 0.
    const int r1 = a + b, r2 = c + d, c1 = a + c, n = r1 + r2;
    const int lo = std::max(0, c1 - r2), hi = std::min(r1, c1);
    const double modeEst = (static_cast<double>(r1) + 1.0) * (c1 + 1.0) / (n + 2.0);
    const int mode = std::clamp(static_cast<int>(modeEst), lo, hi);

    double total = 1.0;
    double lowSum = mode <= a ? 1.0 : 0.0;  // Σ w(x), x <= a
    double upSum = mode >= a ? 1.0 : 0.0;   // Σ w(x), x >= a
    double w = 1.0;
    for (int x = mode; x > lo && w > 0.0; --x) {
        // w(x - 1) / w(x) = x (r2 - c1 + x) / ((r1 - x + 1)(c1 - x + 1))
        w *= static_cast<double>(x) * (r2 - c1 + x) /
             (static_cast<double>(r1 - x + 1) * (c1 - x + 1));
        total += w;
        if (x - 1 <= a) lowSum += w;
        if (x - 1 >= a) upSum += w;
    }
    w = 1.0;
    for (int x = mode; x < hi && w > 0.0; ++x) {
        // w(x + 1) / w(x) = (r1 - x)(c1 - x) / ((x + 1)(r2 - c1 + x + 1))
        w *= static_cast<double>(r1 - x) * (c1 - x) /
             (static_cast<double>(x + 1) * (r2 - c1 + x + 1));
        total += w;
        if (x + 1 <= a) lowSum += w;
        if (x + 1 >= a) upSum += w;
    }
    pLower = std::min(1.0, lowSum / total);
    pUpper = std::min(1.0, upSum / total);
    pTwo = std::min(1.0, 2.0 * std::min(pUpper, pLower));
}

}  // namespace FISHER
