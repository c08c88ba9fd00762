// Simulated two-group survival trials with accrual and loss to follow-up, and the trial as an
// interim or final analysis sees it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// The four arrays of a trial.
struct Trial {
    SampleBuffer& entry;
    SampleBuffer& time;
    SampleBuffer& group;
    std::vector<int>& status;

    // Room for n patients (elements 1..n).
    void Hold(std::size_t n) {
        AtLeast(entry, n + 1);
        AtLeast(time, n + 1);
        AtLeast(group, n + 1);
        AtLeast(status, n + 1);
    }

    // Patients offset + 1 .. offset + n of one group, whose event times are in RandBuf(1..n):
    // per patient its entry uniform first, then the uniforms of its loss time (loss()); the
    // observation is the loss when it comes before the event (scaled by eventScale).
    template <class Loss>
    void FillGroup(int32_t n, int32_t offset, float groupValue, float A, float gamma,
                   float eventScale, Loss loss) {
        const auto e = static_cast<float>(DIMGNRL::SafeExp(-gamma * A));
        const std::vector<double>& RandBuf = DIMGLOB.RandBuf;
        for (int32_t i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(offset + i);
            entry[at] = EntryTime(A, gamma, e);
            const float event =
                static_cast<float>(RandBuf[static_cast<std::size_t>(i)]) * eventScale;
            const float lost = loss();
            if (lost < event) {
                time[at] = lost;
                status[at] = 1;
            } else {
                time[at] = event;
                status[at] = 0;
            }
            group[at] = groupValue;
        }
    }
};

}  // namespace

void SimSurvivalData(int32_t n1, int32_t n2, const std::vector<double>& cuts,
                     const std::vector<double>& hazH0, const std::vector<double>& hazH1g1,
                     const std::vector<double>& hazH1g2, bool underH1,
                     const std::vector<double>& loss1, const std::vector<double>& loss2, float A,
                     float gamma, SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                     std::vector<int>& status) {
    n1 = std::max(n1, 0);
    n2 = std::max(n2, 0);
    Trial trial{entry, time, group, status};
    trial.Hold(static_cast<std::size_t>(n1) + static_cast<std::size_t>(n2));
    if (n1 > 0) {
        DISTRTABLE::GeneratePiecewise(n1, cuts, underH1 ? hazH1g1 : hazH0);
        trial.FillGroup(n1, 0, 1.0f, A, gamma, 1.0f, [&] { return LossTime(cuts, loss1); });
    }
    if (n2 > 0) {
        DISTRTABLE::GeneratePiecewise(n2, cuts, underH1 ? hazH1g2 : hazH0);
        trial.FillGroup(n2, n1, 2.0f, A, gamma, 1.0f, [&] { return LossTime(cuts, loss2); });
    }
}

void SimStratSurvivalData(int32_t n1, int32_t n2, float scale1, float scale2, float factor2,
                          float lossRate1, float lossRate2, float A, float gamma,
                          SampleBuffer& entry, SampleBuffer& time, SampleBuffer& group,
                          std::vector<int>& status) {
    n1 = std::max(n1, 0);
    n2 = std::max(n2, 0);
    Trial trial{entry, time, group, status};
    trial.Hold(static_cast<std::size_t>(n1) + static_cast<std::size_t>(n2));
    // A loss rate of 0 or below: no loss to follow-up, and no uniform drawn for it.
    auto exponentialLoss = [](float rate) { return rate > 0 ? Wait(rate) : kNoLoss; };
    if (n1 > 0) {
        DISTRTABLE::GenerateSample(n1);
        trial.FillGroup(n1, 0, 1.0f, A, gamma, scale1, [&] { return exponentialLoss(lossRate1); });
    }
    if (n2 > 0) {
        DISTRTABLE::GenerateSample(n2);
        trial.FillGroup(n2, n1, 2.0f, A, gamma, scale2 * factor2,
                        [&] { return exponentialLoss(lossRate2); });
    }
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
        const float observed = static_cast<float>(time[i]);
        // Still at risk when the analysis looks: censored then. Selected by a mask rather than
        // branched on, as the outcome is random.
        const uint32_t atRisk = 0u - static_cast<uint32_t>(enteredAt + observed >= t);
        const uint32_t bits = (std::bit_cast<uint32_t>(t - enteredAt) & atRisk) |
                              (std::bit_cast<uint32_t>(observed) & ~atRisk);
        outTime[kept] = std::bit_cast<float>(bits);
        outStatus[kept] =
            static_cast<int>((1u & atRisk) | (static_cast<uint32_t>(status[i]) & ~atRisk));
    }
    outTime.resize(kept + 1);
    outGroup.resize(kept + 1);
    outStatus.resize(kept + 1);
}

}  // namespace RANDDIST
