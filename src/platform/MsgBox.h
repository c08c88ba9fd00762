#pragma once

// The message box: a prompt, a set of buttons, an icon, a default button and a title; the answer
// is the button the user chose. Every box goes through the installed MsgBoxService: the Qt binding
// installs a real dialog at start-up; otherwise a headless service answers from a script and
// records what was shown, so tests can drive and examine every message of the program.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScopedService.h"

namespace platform {

// The buttons argument: a button set + an icon + a default button.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// The answers.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// The parts of a buttons argument. An unknown button set counts as vbOKOnly, an unknown icon as
// none, and a default button beyond the set as the first button.
int MsgBoxButtonSet(int buttons);  // vbOKOnly .. vbRetryCancel
int MsgBoxIcon(int buttons);       // 0, vbCritical, vbQuestion, vbExclamation or vbInformation
// The answers of the buttons from left to right (vbYesNoCancel: vbYes, vbNo, vbCancel).
std::vector<int> MsgBoxAnswers(int buttons);
// Index (0-based) of the default button within MsgBoxAnswers, and its answer.
int MsgBoxDefaultIndex(int buttons);
int MsgBoxDefaultAnswer(int buttons);
// The answer when the box is closed without a button (Escape, the window's close button): Cancel
// where the set has one, OK for a lone OK button, 0 where the box cannot be closed that way
// (Yes/No and Abort/Retry/Ignore).
int MsgBoxEscapeAnswer(int buttons);

class MsgBoxService {
  public:
    virtual ~MsgBoxService();
    virtual int Show(std::string_view prompt, int buttons, std::string_view title) = 0;
};

// Installs a service; nullptr brings back the headless default. Returns the previous one.
MsgBoxService* SetMsgBoxService(MsgBoxService* service);
MsgBoxService* CurrentMsgBoxService();

// Shows a box and returns the answer (vbOK ... vbNo).
int MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = "");

// One box as it was shown.
struct MsgBoxCall {
    std::string prompt;
    int buttons = 0;
    std::string title;
    int answer = 0;
};

// Headless service: records every box and answers with the next scripted answer, or with the
// box's default button when the script is empty. A scripted answer is given as it is, even when
// the box has no such button, so a test can see a wrong expectation in the recorded call.
class ScriptedMsgBox : public MsgBoxService {
  public:
    int Show(std::string_view prompt, int buttons, std::string_view title) override;

    void Answer(int answer) { script_.push_back(answer); }  // queue the answer of a later box
    const std::vector<MsgBoxCall>& Shown() const { return shown_; }
    std::size_t Count() const { return shown_.size(); }
    const MsgBoxCall& Last() const { return shown_.back(); }  // only when Count() > 0
    std::size_t PendingAnswers() const { return script_.size(); }
    void Clear();  // forgets the record and the script

  private:
    std::vector<MsgBoxCall> shown_;
    std::deque<int> script_;
};

// The headless default service (in use whenever no other service is installed).
ScriptedMsgBox& HeadlessMsgBox();

// For tests: a fresh scripted service, installed for the recorder's lifetime; the previous service
// comes back when it goes out of scope.
using ScopedMsgBoxRecorder = ScopedService<ScriptedMsgBox, MsgBoxService, SetMsgBoxService>;

}  // namespace platform
