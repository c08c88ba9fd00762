/*
 * Splits dialog filters into entries and passes each open or save request to the installed
 * service, or to one scripted service when none is installed. The scripted service puts both kinds
 * of request through Next, which takes an answer from the queue and logs the call.
 */
#include "platform/FileDialog.h"

#include <utility>

namespace platform {

namespace {
FileDialogService* g_service = nullptr;  // nullptr: the headless default
}

FileDialogService::~FileDialogService() = default;

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    // The bound includes filter.size(), so a text ending in "|" still yields a last, empty part.
    // "A|*.a|" gives three parts and one entry, while "A|*.a|B" gives two entries, the second
    // without patterns.
    while (from <= filter.size()) {
        const size_t bar = filter.find('|', from);
        if (bar == std::string_view::npos) {
            parts.push_back(filter.substr(from));
            break;
        }
        parts.push_back(filter.substr(from, bar - from));
        from = bar + 1;
    }
    std::vector<FileFilterEntry> entries;
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view{};
        if (parts[i].empty() && patterns.empty()) continue;  // a trailing "|" or "||"
        entries.push_back({std::string(parts[i]), std::string(patterns)});
    }
    return entries;
}

std::size_t FileFilterStart(int filterIndex, std::size_t count) {
    if (filterIndex < 1 || static_cast<std::size_t>(filterIndex) > count) return 0;
    return static_cast<std::size_t>(filterIndex - 1);
}

FileDialogService* SetFileDialogService(FileDialogService* service) {
    // With none installed this returns the headless service itself, so the result can be handed
    // back later to restore what was there.
    FileDialogService* previous = g_service ? g_service : &HeadlessFileDialog();
    g_service = service;
    return previous;
}

static FileDialogService* Current() {
    return g_service ? g_service : &HeadlessFileDialog();
}

std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) {
    return Current()->ShowOpen(request);
}

std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request) {
    return Current()->ShowSave(request);
}

std::optional<std::string> ScriptedFileDialog::ShowOpen(const FileDialogRequest& request) {
    return Next(false, request);
}

std::optional<std::string> ScriptedFileDialog::ShowSave(const FileDialogRequest& request) {
    return Next(true, request);
}

std::optional<std::string> ScriptedFileDialog::Next(bool save, const FileDialogRequest& request) {
    std::optional<std::string> answer;
    // An empty queue and a queued empty answer both mean Cancel.
    if (!script_.empty()) {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    calls_.push_back({save, request, answer});
    return answer;
}

void ScriptedFileDialog::Clear() {
    calls_.clear();
    script_.clear();
}

ScriptedFileDialog& HeadlessFileDialog() {
    // Built at the first use and shared by all callers, so its queue and log last until Clear.
    static ScriptedFileDialog headless;
    return headless;
}

}  // namespace platform
