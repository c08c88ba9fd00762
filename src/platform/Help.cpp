/*
 * Routes help requests to the installed service, or to the recording one when none is set. The
 * help key first works out a topic from the focus and the active windows, then goes through the
 * same ShowHelp path with the application's help file. The installed service is held by plain
 * pointer, so it must outlive its use here.
 */
#include "platform/Help.h"

#include "platform/Controls.h"
#include "platform/Form.h"

namespace platform {

namespace {
HelpService* g_service = nullptr;  // nullptr: the headless default
std::string g_appHelpFile;
}  // namespace

HelpService::~HelpService() = default;

HelpService* SetHelpService(HelpService* service) {
    // Never returns null, so passing the result back later restores the earlier behaviour.
    HelpService* previous = g_service ? g_service : &HeadlessHelp();
    g_service = service;
    return previous;
}

void ShowHelp(std::string_view helpFile, int command, int topic) {
    (g_service ? g_service : &HeadlessHelp())->ShowHelp(helpFile, command, topic);
}

void SetAppHelpFile(std::string_view helpFile) {
    g_appHelpFile = std::string(helpFile);
}

const std::string& AppHelpFile() {
    return g_appHelpFile;
}

int HelpKeyTopic() {
    Form* active = ActiveForm();
    // Focus counts only on the active form. A control with topic 0 on a form with topic 12 gives
    // 12.
    if (const Control* c = FocusedControl(); c && active && c->Parent() == active)
        if (const int topic = c->HelpContextID(); topic > 0) return topic;
    // Loaded() comes first because reading HelpContextID loads a form.
    if (active && active->Loaded() && active->HelpContextID() > 0) return active->HelpContextID();
    if (Form* main = MdiParentForm(); main && main->HelpContextID() > 0)
        return main->HelpContextID();
    return 0;
}

void PressHelpKey() {
    const int topic = HelpKeyTopic();
    ShowHelp(g_appHelpFile, topic > 0 ? HelpTopic : HelpContents, topic);
}

std::string HelpMissingMessage(std::string_view helpFile) {
    return "The Help File " + std::string(helpFile) + " Was Not Found.";
}

std::string HelpNotOpenedMessage(std::string_view helpFile) {
    return "No Program Could Open the Help File " + std::string(helpFile) + ".";
}

RecordingHelp& HeadlessHelp() {
    static RecordingHelp headless;
    return headless;
}

}  // namespace platform
