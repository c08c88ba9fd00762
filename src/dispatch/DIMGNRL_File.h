#pragma once

// The file side of the common services: saving the active window's analysis to an analysis file
// and opening one into a new window, the save dialog shared by every save, and writing files so
// that a failed write never damages what was there before.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DIMGNRL {

// ---- Whole files

// Replaces the file at path by data: writes a temporary file in the same folder and renames it
// over the target, so the target is either the old file or the complete new one. A symbolic link
// is followed; an existing file keeps its mode, owner and group. Where a replacement could not
// keep them (a file of another owner that the saver may not give back, a file with more than one
// link) the file is written in place instead, after its old contents were copied to a backup
// beside it ("<name>.backup-XXXXXX"); a write that fails there puts the old contents back into
// the file, so that every name of it holds them again. The backup is removed once the write is
// complete or the old contents are back. A folder, a pipe or a device is refused. On failure
// returns false with reason, what the user is told: why ("The Disk Is Full.", "Permission
// Denied.", ...) and, on a line of its own, where something of that name was there, that it is
// unchanged, or, only where a file's old contents could not be put back, which backup holds them.
// Every output file (an analysis, a text, a picture) is written by it: whole, from memory, every
// write checked.
bool WriteWholeFile(const std::string& path, std::string_view data, std::string& reason);
// What the user is told of a save that failed before the file at path was touched: why, and, on a
// line of its own, where something of that name is there, that it is unchanged.
std::string FailedWriteReason(const std::string& path, const std::string& why);

// Every byte WriteWholeFile writes into a file (a backup, a temporary file, the file itself) goes
// through one call: ::write, or one a test installs to script a disk that fills up. Returns the
// call installed before (empty: ::write).
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;
WriteCall SetWriteCall(WriteCall call);

// Reads at most maxBytes from the start of the regular file at path. False with reason when it
// cannot be opened or read, or is not a regular file.
bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& reason);

// ---- Analysis files

// Writes the record of the active window (WinAnalysis(CurWin)) as an analysis file and marks the
// window unchanged. A failure (texts over the record's 1,500 characters, a full disk, no
// permission, ...) is reported in a message box, leaves any existing file as it was and the
// window marked changed; the result is then false. Does nothing (false) without a window.
bool SaveAnalysisFile(const std::string& path);

// Reads an analysis file and, when its record passes every check, opens it in a new window of
// the record's kind (File command of that kind), restores it, recomputes a Table or Graph and
// marks the window changed. A file that cannot be read, fails a check, is shorter than its fields
// or holds no analysis is refused with a message, and nothing else changes. True when a window
// was opened.
bool OpenAnalysisFile(const std::string& path);

// ---- Save dialog

// The proposed file name of a save: "Calc", "Table", "Graph" or "Monte" by the active window's
// kind, the index of the current window of that kind, "Summary" while the summary statement is
// shown (else "Distribution" while the distribution graph is shown), "." and ext: "Calc1.rtf",
// "Calc2Summary.rtf", "Graph2Distribution.bmp", "Monte3.dim".
std::string DefaultSaveFileName(std::string_view ext);

// Shows the save dialog (overwrite prompt, path must exist) proposing DefaultSaveFileName(ext),
// with a filter for files of that extension, and returns the chosen path; nothing on Cancel.
std::optional<std::string> GetSaveFileName(std::string_view ext);

}  // namespace DIMGNRL
