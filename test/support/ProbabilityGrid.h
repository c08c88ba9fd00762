#pragma once
// Grids over the domain of the distribution routines: probabilities from 1e-4 to 1 - 1e-4 (both
// tails log-spaced, the centre evenly) and degrees of freedom from 1 to 1000 with fractions.

#include <cmath>
#include <vector>

namespace testsupport {

// count evenly spaced centre points (0.5 itself left out for even count: Boost's F quantile
// does not converge there when df1 = df2) plus 13 log-spaced points in each tail.
inline std::vector<double> ProbabilityGrid(int count = 50) {
    std::vector<double> ps;
    for (int i = 0; i <= 12; ++i) {
        const double p = std::pow(10.0, -4.0 + 2.7 * i / 12.0);
        ps.push_back(p);
        ps.push_back(1.0 - p);
    }
    for (int i = 0; i < count; ++i) ps.push_back((i + 0.5) / count);
    return ps;
}

// Whole and fractional df from 1 to 1000, denser where the approximations change.
inline std::vector<double> DegreesOfFreedomGrid() {
    return {1,    1.5, 2,  2.5, 3,  4,  5,    7,  9.5, 10,  10.5, 11,  13,  16,  20.5,  21,  22,
            25.5, 30,  35, 39,  40, 45, 55.5, 60, 80,  100, 101,  150, 250, 500, 999.5, 1000};
}

}  // namespace testsupport
