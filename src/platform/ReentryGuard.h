#pragma once

// A handler that sets controls makes them fire their events again, as a user's change would, and
// those events may call the handler back before it has finished laying out. The guard raises the
// caller's flag for its own life: the outer call runs, a call made while the flag is up returns at
// once, and the flag comes down on every way out of the outer call.
//
//   const platform::ReentryGuard guard(layingOut);
//   if (!guard) return;  // already laying out

namespace platform {

class ReentryGuard {
  public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~ReentryGuard() {
        if (entered_) busy_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    // False inside a call that is already running: the caller returns.
    explicit operator bool() const { return entered_; }

  private:
    bool& busy_;
    bool entered_;
};

}  // namespace platform
