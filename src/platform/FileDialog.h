#pragma once

// The open and save file dialogs. A request carries the classic settings (title, a filter of
// "Description|pattern|Description|pattern" pairs, the 1-based index of the entry shown first, the
// proposed file name, flags); the answer is the chosen path, or nothing when the user cancels. No
// dialog ever throws. The Qt binding installs the desktop's dialogs; headless, a scripted service
// records the requests and answers Cancel unless a test queued a path.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScopedService.h"

namespace platform {

// Flags of a request (the classic common-dialog values; other bits are ignored).
constexpr int cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4,
              cdlOFNPathMustExist = 0x800, cdlOFNFileMustExist = 0x1000;

struct FileDialogRequest {
    std::string title;             // empty: "Open" or "Save As"
    std::string filter;            // "All Files (*.*)|*.*|Quantorel Files (*.dim)|*.dim"
    int filterIndex = 1;           // 1-based; outside the entries the first entry is shown
    std::string fileName;          // proposed name, with or without a folder
    int flags = 0;                 // cdlOFN... values
    std::string defaultExtension;  // added to a typed name without one ("dim"; empty: none)
};

// One entry of a filter. patterns holds the pattern part as written ("*.dim", "*.txt;*.rtf");
// it is empty when the filter ends on a description without its pattern.
struct FileFilterEntry {
    std::string description;
    std::string patterns;
    bool operator==(const FileFilterEntry&) const = default;
};
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);
// The 0-based entry to show first for a 1-based filter index (0 when it lies outside 1..count).
std::size_t FileFilterStart(int filterIndex, std::size_t count);

class FileDialogService {
  public:
    virtual ~FileDialogService();
    virtual std::optional<std::string> ShowOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ShowSave(const FileDialogRequest& request) = 0;
};

// Installs a service; nullptr brings back the headless default. Returns the previous one.
FileDialogService* SetFileDialogService(FileDialogService* service);

std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request);
std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request);

struct FileDialogCall {
    bool save = false;
    FileDialogRequest request;
    std::optional<std::string> answer;
};

// Headless service: records every request and answers with the next queued answer, or Cancel
// (nothing) when none is queued.
class ScriptedFileDialog : public FileDialogService {
  public:
    std::optional<std::string> ShowOpen(const FileDialogRequest& request) override;
    std::optional<std::string> ShowSave(const FileDialogRequest& request) override;

    void Answer(std::optional<std::string> path) { script_.push_back(std::move(path)); }
    const std::vector<FileDialogCall>& Calls() const { return calls_; }
    std::size_t Count() const { return calls_.size(); }
    const FileDialogCall& Last() const { return calls_.back(); }  // only when Count() > 0
    void Clear();

  private:
    std::optional<std::string> Next(bool save, const FileDialogRequest& request);
    std::vector<FileDialogCall> calls_;
    std::deque<std::optional<std::string>> script_;
};

ScriptedFileDialog& HeadlessFileDialog();

// For tests: a fresh scripted service for the recorder's lifetime.
using ScopedFileDialogRecorder =
    ScopedService<ScriptedFileDialog, FileDialogService, SetFileDialogService>;

}  // namespace platform
