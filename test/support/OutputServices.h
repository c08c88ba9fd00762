#pragma once

// The headless services behind Print, Copy and Save Output, recorded for a test's lifetime, and
// the answer "as text" to the picture-or-text question.

#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"
#include "ui/frmGraphOrText.h"

namespace testsupport {

// The clipboard, the printer and the picture writer (a fixture whose file dialogs are recorded
// already takes these alone).
struct RecordedOutputDevices {
    platform::ScopedService<platform::RecordingClipboard, platform::ClipboardBackend,
                            platform::SetClipboardBackend>
        clipboard;
    platform::ScopedService<platform::RecordingPrinter, platform::PrinterBackend,
                            platform::SetPrinterBackend>
        printer;
    platform::ScopedService<platform::RecordingPictureWriter, platform::PictureWriter,
                            platform::SetPictureWriter>
        pictures;
};

// The devices and the file dialogs.
struct RecordedOutputServices : RecordedOutputDevices {
    platform::ScopedFileDialogRecorder dialogs;
};

// A modal step for the output-choice dialog: the text option, then OK.
inline void ChooseTextOutput(platform::Form& f) {
    auto& d = static_cast<frmGraphOrText&>(f);
    d.optCopyChoice[1].UserClick();
    d.cmdOK.UserClick();
}

}  // namespace testsupport
