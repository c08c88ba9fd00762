#pragma once

// For tests: a service object that installs itself for its lifetime and puts the previous service
// back when it goes out of scope, so recorders nest and never leak into the next test.
//   ScopedService<ScriptedMsgBox, MsgBoxService, SetMsgBoxService> boxes;

namespace platform {

template <class Implementation, class Service, Service* (*Install)(Service*)>
class ScopedService : public Implementation {
  public:
    ScopedService() : previous_(Install(this)) {}
    ~ScopedService() override { Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

  private:
    Service* previous_;
};

}  // namespace platform
