/*
 * Throttles DoEvents by comparing a replaceable clock with the time of the last pump, all of it
 * held in file-level state.
 */
#include "platform/Events.h"

#include <utility>

namespace platform {

namespace {
EventPump* g_pump = nullptr;
DoEventsCounts g_counts;
bool g_pumpedBefore = false;
std::chrono::steady_clock::time_point g_lastPump;
SteadyClock g_clock;
}  // namespace

std::chrono::steady_clock::time_point SteadyNow() {
    return g_clock ? g_clock() : std::chrono::steady_clock::now();
}

SteadyClock SetSteadyClock(SteadyClock clock) {
    std::swap(g_clock, clock);
    return clock;
}

EventPump::~EventPump() = default;

EventPump* SetEventPump(EventPump* pump) {
    EventPump* previous = g_pump;
    g_pump = pump;
    return previous;
}

void DoEvents() {
    const auto now = SteadyNow();
    ++g_counts.calls;
    if (g_pumpedBefore && now - g_lastPump < DoEventsInterval) return;
    // The time is stored before pumping, so a DoEvents made from inside ProcessEvents is throttled
    // too. After a pump at 0 ms, a call at 29 ms returns and one at 30 ms pumps.
    g_pumpedBefore = true;
    g_lastPump = now;
    ++g_counts.pumped;
    if (g_pump) g_pump->ProcessEvents();
}

DoEventsCounts DoEventsCount() {
    return g_counts;
}

void ResetDoEvents() {
    g_counts = {};
    g_pumpedBefore = false;
}

}  // namespace platform
