#pragma once

// The program's steady clock (platform::SteadyNow), standing still but where a test moves it,
// while the object lives.

#include <chrono>
#include <utility>

#include "platform/Events.h"

struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    platform::SteadyClock previous = platform::SetSteadyClock([this] { return now; });
    FakeClock() = default;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    ~FakeClock() { platform::SetSteadyClock(std::move(previous)); }
};
