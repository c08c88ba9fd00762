#pragma once
// Grids over the domain of the distribution routines: probabilities from 1e-4 to 1 - 1e-4 (both
// tails log-spaced, the centre evenly) and degrees of freedom from 1 to 1000 with fractions; and
// the wider grids the accuracy tables run over (tails to 1e-12, df from 0.1 to 200,000).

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

// Every df from 1 to 10, fractional ones below and between, and large ones up to the sizes of
// the largest studies.
inline std::vector<double> WideDegreesOfFreedomGrid() {
    return {0.1, 0.5,  1,  1.5, 2,    2.5, 3,   4,     5,    6,   7,   8,  9,
            10,  12.5, 21, 40,  60.5, 100, 250, 999.5, 3000, 2e4, 1e5, 2e5};
}

// Both tails from 1e-12 to 0.3, log-spaced, and the centre.
inline std::vector<double> TailProbabilityGrid() {
    std::vector<double> ps;
    for (int i = 0; i <= 22; ++i) {
        const double p = std::pow(10.0, -12.0 + 11.5 * i / 22.0);
        ps.push_back(p);
        ps.push_back(1.0 - p);
    }
    for (double p : {0.4, 0.45, 0.499, 0.501, 0.55, 0.6}) ps.push_back(p);
    return ps;
}

}  // namespace testsupport
