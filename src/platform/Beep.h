#pragma once

// The system beep. Every beep is counted, whichever service sounds it; the headless default only
// counts, the Qt binding sounds the desktop's bell.

namespace platform {

class BeepService {
  public:
    virtual ~BeepService();
    virtual void Beep() = 0;
};

// Installs a service; nullptr brings back the silent default. Returns the previous one (nullptr
// for the silent default).
BeepService* SetBeepService(BeepService* service);

void Beep();
long BeepCount();  // beeps since the start or the last reset
void ResetBeepCount();

}  // namespace platform
