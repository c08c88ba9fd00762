#include "output/Scale.h"

#include <cmath>

#include "platform/Runtime.h"

namespace Scale {

void NiceAxis(float lo, float hi, int n, float& axisLo, float& axisHi) {
    constexpr float kMultiplier[] = {1, 2, 5, 10, 20};
    constexpr int kMultipliers = 5;
    constexpr float kTol = 0.00002f;
    axisLo = lo;
    axisHi = hi;
    if (n < 1 || !(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return;

    // The decade of the raw step; an exact power of ten below 1 gets one decade less, which the
    // multiplier 10 then makes good.
    const float raw = (hi - lo) / static_cast<float>(n);
    const auto decade = static_cast<float>(std::log(static_cast<double>(raw)) / std::log(10.0));
    int e = static_cast<int>(platform::Fix(decade));
    if (raw < 1) e -= 1;
    const double unit = std::pow(10.0, e);
    const auto mant = static_cast<float>(raw / unit);

    int c = 3;
    for (int k = 0; k < 3; ++k) {
        if (kMultiplier[k] + kTol > mant) {
            c = k;
            break;
        }
    }

    for (; c < kMultipliers; ++c) {
        const auto step = static_cast<float>(kMultiplier[c] * unit);
        // The lowest multiple of the step not above lo, and the highest not below hi, each taken
        // as the multiple itself when the limit lies within the tolerance of it.
        const float a = lo / step;
        auto j = static_cast<float>(platform::Fix(a));
        if (a < 0) j -= 1;
        if (std::fabs(j + 1 - a) < kTol) j += 1;
        const float b = hi / step;
        auto h = static_cast<float>(platform::Fix(b + 1));
        if (b < -1) h -= 1;
        if (std::fabs(b + 1 - h) < kTol) h -= 1;
        const float d = h - j;
        if (d > static_cast<float>(n)) continue;
        const float pad = static_cast<float>(platform::CInt((static_cast<float>(n) - d) / 2));
        axisLo = j * step - pad * step;
        axisHi = axisLo + static_cast<float>(n) * step;
        if (axisLo > lo) axisLo = lo;
        if (axisHi < hi) axisHi = hi;
        return;
    }
}

}  // namespace Scale
