#include "platform/Help.h"

namespace platform {

namespace {
HelpService* g_service = nullptr;  // nullptr: the headless default
}

HelpService::~HelpService() = default;

HelpService* SetHelpService(HelpService* service) {
    HelpService* previous = g_service ? g_service : &HeadlessHelp();
    g_service = service;
    return previous;
}

void ShowHelp(std::string_view helpFile, int command, int topic) {
    (g_service ? g_service : &HeadlessHelp())->ShowHelp(helpFile, command, topic);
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
