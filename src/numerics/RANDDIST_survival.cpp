// Simulated two-group survival trials with accrual and loss to follow-up, and the trial as an
// interim or final analysis sees it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/RANDDIST.h"
#include "platform/Random.h"

namespace RANDDIST {

namespace {

constexpr float kNoLoss = std::numeric_limits<float>::infinity();

template <class V>
void AtLeast(V& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

// Calendar time of entry from one uniform, in single precision (the precision of the trial).
inline float EntryTime(float A, float gamma, float e) {
    const float u = platform::Rnd();
    if (gamma == 0) return u * A;
    return -std::log(1.0f - (1.0f - e) * u) / gamma;
}

// A wait -ln(1.0000000001 - U) / rate for the next uniform, formed as the piecewise generator
// forms its event times, so that a loss and an event from equal draws are equal.
inline float Wait(double rate) {
    return static_cast<float>(-std::log(1.0000000001 - platform::Rnd()) / rate);
}

// Loss time from piecewise-constant loss hazards on the interval starts cuts(1..m): a wait per
// interval visited, the last interval open-ended; no interval at all means no loss.
inline float LossTime(const std::vector<double>& cuts, const std::vector<double>& loss) {
    int32_t last = numerics::UBound(cuts) - 1;
    if (numerics::UBound(loss) < last) last = numerics::UBound(loss);
    float c = kNoLoss;
    for (int32_t j = 1; j <= last; ++j) {
        const float start = static_cast<float>(cuts[j]);
        const float hazard = static_cast<float>(loss[j]);
        const float w = Wait(hazard + 1e-8);
        c = start + w;
        if (static_cast<float>(cuts[j + 1]) - start >= w) break;
    }
    return c;
}

// One patient's observation: the event time, or the loss time when it comes first.
inline void Observe(float event, float loss, std::size_t i, SampleBuffer& time,
                    std::vector<int>& status) {
    if (loss < event) {
        time[i] = loss;
        status[i] = 1;
    } else {
        time[i] = event;
        status[i] = 0;
    }
}

}  // namespace

void SimSurvivalData(int32_t n1, int32_t n2, const std::vector<double>& cuts,
                     const std::vector<double>& hazH0, const std::vector<double>& hazH1g1,
                     const std::vector<double>& hazH1g2, bool underH1,
                     const std::vector<double>& loss1, const std::vector<double>& loss2, float A,
                     float gamma, SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                     std::vector<int>& status) {
    n1 = std::max(n1, 0);
    n2 = std::max(n2, 0);
    const auto total = static_cast<std::size_t>(n1) + static_cast<std::size_t>(n2) + 1;
    AtLeast(entry, total);
    AtLeast(time, total);
    AtLeast(group, total);
    AtLeast(status, total);
    const auto e = static_cast<float>(DIMGNRL::SafeExp(-gamma * A));
    const std::vector<double>& RandBuf = DIMGLOB.RandBuf;

    auto buildGroup = [&](int32_t n, int32_t offset, const std::vector<double>& hazards,
                          const std::vector<double>& loss, float groupValue) {
        if (n <= 0) return;
        DISTRTABLE::GeneratePiecewise(n, cuts, hazards);
        for (int32_t i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(offset + i);
            entry[at] = EntryTime(A, gamma, e);
            Observe(static_cast<float>(RandBuf[static_cast<std::size_t>(i)]), LossTime(cuts, loss),
                    at, time, status);
            group[at] = groupValue;
        }
    };
    buildGroup(n1, 0, underH1 ? hazH1g1 : hazH0, loss1, 1.0f);
    buildGroup(n2, n1, underH1 ? hazH1g2 : hazH0, loss2, 2.0f);
}

void SimStratSurvivalData(int32_t n1, int32_t n2, float scale1, float scale2, float factor2,
                          float lossRate1, float lossRate2, float A, float gamma,
                          SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                          std::vector<int>& status) {
    n1 = std::max(n1, 0);
    n2 = std::max(n2, 0);
    const auto total = static_cast<std::size_t>(n1) + static_cast<std::size_t>(n2) + 1;
    AtLeast(entry, total);
    AtLeast(time, total);
    AtLeast(group, total);
    AtLeast(status, total);
    const auto e = static_cast<float>(DIMGNRL::SafeExp(-gamma * A));
    const std::vector<double>& RandBuf = DIMGLOB.RandBuf;

    auto buildGroup = [&](int32_t n, int32_t offset, float scale, float lossRate,
                          float groupValue) {
        if (n <= 0) return;
        DISTRTABLE::GenerateSample(n);
        for (int32_t i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(offset + i);
            entry[at] = EntryTime(A, gamma, e);
            const float event = static_cast<float>(RandBuf[static_cast<std::size_t>(i)]) * scale;
            float loss = kNoLoss;
            if (lossRate > 0) loss = Wait(lossRate);
            Observe(event, loss, at, time, status);
            group[at] = groupValue;
        }
    };
    buildGroup(n1, 0, scale1, lossRate1, 1.0f);
    buildGroup(n2, n1, scale2 * factor2, lossRate2, 2.0f);
}

void SurvivalDataAtTime(int32_t n, float t, const SampleBuffer& entry, const SampleBuffer& time,
                        const SampleBuffer& group, const std::vector<int>& status,
                        SampleBuffer& outTime, SampleBuffer& outGroup,
                        std::vector<int>& outStatus) {
    // Only patients the four arrays hold.
    const auto held = std::min({entry.size(), time.size(), group.size(), status.size()});
    if (held == 0) n = 0;
    n = std::min<int32_t>(n, static_cast<int32_t>(held) - 1);
    n = std::max(n, 0);
    const auto room = static_cast<std::size_t>(n) + 1;
    AtLeast(outTime, room);
    AtLeast(outGroup, room);
    AtLeast(outStatus, room);
    std::size_t kept = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        const auto enteredAt = static_cast<float>(entry[i]);
        if (!(enteredAt < t)) continue;
        ++kept;
        outGroup[kept] = group[i];
        outStatus[kept] = status[i];
        const float observed = static_cast<float>(time[i]);
        if (enteredAt + observed >= t) {
            outTime[kept] = t - enteredAt;  // still at risk when the analysis looks
            outStatus[kept] = 1;
        } else {
            outTime[kept] = observed;
        }
    }
    outTime.resize(kept + 1);
    outGroup.resize(kept + 1);
    outStatus.resize(kept + 1);
}

}  // namespace RANDDIST
