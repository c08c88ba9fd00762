#pragma once

// An analysis record written as a file of its own, as an earlier version or a hand-edited file may
// hold it, and opened as a user opens a file. The file goes with the object.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "model/AnalysisRec.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "ui/frmMain.h"

namespace testsupport {

class RecordFile {
  public:
    explicit RecordFile(const AnalysisRec& rec) {
        char tmpl[] = "/tmp/quantorel-record-XXXXXX";
        if (::mkdtemp(tmpl) == nullptr) {
            ADD_FAILURE() << "no folder for the file";
            return;
        }
        dir_ = tmpl;
        std::vector<uint8_t> bytes;
        if (!DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok()) {
            ADD_FAILURE() << "the record does not encode";
            return;
        }
        std::ofstream(Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~RecordFile() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::string Path() const { return (dir_ / "analysis.dim").string(); }
    // File > Open Analysis, its dialog answered with the file.
    void Open() const {
        platform::ScopedFileDialogRecorder dialogs;
        dialogs.Answer(Path());
        platform::Instance<frmMain>().mnuFile[5].UserClick();
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace testsupport
