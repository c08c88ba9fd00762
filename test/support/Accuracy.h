#pragma once
// The accuracy every distribution value must meet against an independent reference: a relative
// error of 1e-9 wherever the value is representable, with an absolute floor for values that are
// themselves at the rounding of 1 (a probability near 0 formed as one minus another).

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace testsupport {

inline constexpr double kRelative = 1e-9;

inline ::testing::AssertionResult Accurate(double got, double want, double relative = kRelative,
                                           double absolute = 1e-15) {
    if (std::fabs(got - want) <= relative * std::fabs(want) + absolute)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << std::setprecision(17) << got << ", want " << want << " (relative error "
           << (want != 0 ? std::fabs(got / want - 1) : std::fabs(got)) << ")";
}

}  // namespace testsupport
