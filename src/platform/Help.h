#pragma once

// The help viewer: a help file, a command and a topic number. The Qt binding opens the help file
// with the desktop's viewer for it (the viewer cannot be steered to a topic), or says that the
// file is missing; headless, the calls are recorded.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScopedService.h"

namespace platform {

// Commands.
constexpr int HelpContents = 1, HelpIndex = 2, HelpTopic = 15, HelpCloseAll = 18;

class HelpService {
  public:
    virtual ~HelpService();
    virtual void ShowHelp(std::string_view helpFile, int command, int topic) = 0;
};

// Installs a service; nullptr brings back the headless default. Returns the previous one.
HelpService* SetHelpService(HelpService* service);

void ShowHelp(std::string_view helpFile, int command, int topic);

// The message shown when the help file is not there, and when no viewer could open it.
std::string HelpMissingMessage(std::string_view helpFile);
std::string HelpNotOpenedMessage(std::string_view helpFile);

struct HelpCall {
    std::string helpFile;
    int command = 0;
    int topic = 0;
};

class RecordingHelp : public HelpService {
  public:
    void ShowHelp(std::string_view helpFile, int command, int topic) override {
        calls_.push_back({std::string(helpFile), command, topic});
    }
    const std::vector<HelpCall>& Calls() const { return calls_; }
    std::size_t Count() const { return calls_.size(); }
    const HelpCall& Last() const { return calls_.back(); }  // only when Count() > 0
    void Clear() { calls_.clear(); }

  private:
    std::vector<HelpCall> calls_;
};

RecordingHelp& HeadlessHelp();

// For tests: a fresh recorder for its lifetime.
using ScopedHelpRecorder = ScopedService<RecordingHelp, HelpService, SetHelpService>;

}  // namespace platform
