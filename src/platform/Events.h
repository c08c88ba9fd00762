#pragma once

// Yielding to pending window events from inside long calculations. DoEvents is called from hot
// loops (once per sort pass, per simulated study, per table point), so it only asks the window
// system to process its events when at least DoEventsInterval has passed since the last time;
// the other calls cost one clock reading. The Qt binding installs a pump that processes the
// pending events; headless, nothing is pumped and the calls are only counted.

#include <chrono>
#include <functional>

namespace platform {

inline constexpr std::chrono::milliseconds DoEventsInterval{30};

class EventPump {
  public:
    virtual ~EventPump();
    virtual void ProcessEvents() = 0;
};

// Installs a pump; nullptr brings back the headless default. Returns the previous one.
EventPump* SetEventPump(EventPump* pump);

// Throttled yield: pumps at the first call and then at most once per DoEventsInterval.
void DoEvents();

struct DoEventsCounts {
    long calls = 0;   // DoEvents calls
    long pumped = 0;  // of which reached the pump (or would have, headless)
};
DoEventsCounts DoEventsCount();
// Zeroes the counts and forgets the time of the last pump (the next DoEvents pumps).
void ResetDoEvents();

// The steady clock the program's rules of duration read (the throttle above, whether a series runs
// long enough to show its progress).
std::chrono::steady_clock::time_point SteadyNow();
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
// Replaces the clock SteadyNow reads, so that a test can give a calculation the duration it
// examines whatever the machine's speed; an empty function brings back the steady clock. Returns
// the previous one.
SteadyClock SetSteadyClock(SteadyClock clock);

}  // namespace platform
