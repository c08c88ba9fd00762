#pragma once

// The help viewer: a help file, a command and a topic number. The Qt binding shows the program's
// own help pages (the folder of the help file, see HelpIndex.h) in its help window, opened at the
// page of the topic, or says that the help file is missing; headless, the calls are recorded.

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

// The program's help file, which the help key (F1) opens; start-up names it.
void SetAppHelpFile(std::string_view helpFile);
const std::string& AppHelpFile();
// The topic the help key asks for: the focused control's topic when it has one and sits on the
// active form, else the active form's (a dialog, an analysis window or a docked panel), else the
// main window's; 0 when none has one.
int HelpKeyTopic();
// The help key: the help file at HelpKeyTopic(), or its contents when that is 0.
void PressHelpKey();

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
