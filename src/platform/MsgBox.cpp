/*
 * Decodes the buttons number of a message box and routes boxes to a service. MsgBox asks
 * CurrentMsgBoxService, which falls back to the scripted headless one while g_service is null.
 * That one takes its default answer from the same decoding functions.
 */
#include "platform/MsgBox.h"

namespace platform {

namespace {
MsgBoxService* g_service = nullptr;  // nullptr: the headless default
}

MsgBoxService::~MsgBoxService() = default;

// The low three bits hold the set. For 292 (4 + 32 + 256) this gives vbYesNo, the icon is
// vbQuestion and the default index is 1, so vbNo.
int MsgBoxButtonSet(int buttons) {
    const int set = buttons & 7;
    return set <= vbRetryCancel ? set : vbOKOnly;
}

int MsgBoxIcon(int buttons) {
    const int icon = buttons & 0x70;
    switch (icon) {
        case vbCritical:
        case vbQuestion:
        case vbExclamation:
        case vbInformation:
            return icon;
        default:
            return 0;
    }
}

std::vector<int> MsgBoxAnswers(int buttons) {
    switch (MsgBoxButtonSet(buttons)) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

// Two bits allow 0 to 3, so an index past the set's last button falls back to 0.
// MsgBoxDefaultAnswer relies on this to index safely.
int MsgBoxDefaultIndex(int buttons) {
    const int index = (buttons >> 8) & 3;
    return index < static_cast<int>(MsgBoxAnswers(buttons).size()) ? index : 0;
}

int MsgBoxDefaultAnswer(int buttons) {
    return MsgBoxAnswers(buttons)[static_cast<size_t>(MsgBoxDefaultIndex(buttons))];
}

int MsgBoxEscapeAnswer(int buttons) {
    switch (MsgBoxButtonSet(buttons)) {
        case vbOKOnly:
            return vbOK;
        case vbOKCancel:
        case vbYesNoCancel:
        case vbRetryCancel:
            return vbCancel;
        default:
            return 0;
    }
}

// The result is never null: with nothing installed it is the headless service.
MsgBoxService* SetMsgBoxService(MsgBoxService* service) {
    MsgBoxService* previous = CurrentMsgBoxService();
    g_service = service;
    return previous;
}

MsgBoxService* CurrentMsgBoxService() {
    return g_service ? g_service : &HeadlessMsgBox();
}

int MsgBox(std::string_view prompt, int buttons, std::string_view title) {
    return CurrentMsgBoxService()->Show(prompt, buttons, title);
}

// Scripted answers are used up in the order queued.
int ScriptedMsgBox::Show(std::string_view prompt, int buttons, std::string_view title) {
    int answer = MsgBoxDefaultAnswer(buttons);
    if (!script_.empty()) {
        answer = script_.front();
        script_.pop_front();
    }
    shown_.push_back({std::string(prompt), buttons, std::string(title), answer});
    return answer;
}

void ScriptedMsgBox::Clear() {
    shown_.clear();
    script_.clear();
}

ScriptedMsgBox& HeadlessMsgBox() {
    static ScriptedMsgBox headless;
    return headless;
}

}  // namespace platform
