#pragma once

// A fast path that must give what its plain twin gives, to the bit: the program always takes it,
// and a test that compares the two turns it off for the life of a PlainPath, which puts back what
// was there on every way out (a failed assertion included), so one test's choice never reaches
// the next.
//
//   inline platform::FastPath ByCriticalValues;          // the module's header
//   if (ByCriticalValues.Taken()) ...                     // the module
//   const platform::PlainPath plain(ByCriticalValues);    // a test, for its scope

#include <utility>

namespace platform {

class FastPath {
  public:
    constexpr FastPath() = default;
    // `changed` runs whenever a PlainPath turns the path off or back on: what the fast path kept
    // is forgotten, so each side computes its own.
    constexpr explicit FastPath(void (*changed)()) : changed_(changed) {}
    FastPath(const FastPath&) = delete;
    FastPath& operator=(const FastPath&) = delete;

    bool Taken() const { return taken_; }

  private:
    friend class PlainPath;
    bool Set(bool taken) {
        const bool was = std::exchange(taken_, taken);
        if (changed_ && was != taken) changed_();
        return was;
    }
    bool taken_ = true;
    void (*changed_)() = nullptr;
};

// For tests: the plain path (or, with plain false, the fast one) for this object's life.
class PlainPath {
  public:
    explicit PlainPath(FastPath& path, bool plain = true) : path_(path), was_(path.Set(!plain)) {}
    ~PlainPath() { path_.Set(was_); }
    PlainPath(const PlainPath&) = delete;
    PlainPath& operator=(const PlainPath&) = delete;

  private:
    FastPath& path_;
    bool was_;
};

}  // namespace platform
