#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/ScopedService.h"

// The clipboard: cleared, then given one or more formats (plain text, rich text, a picture).
// The Qt binding puts them on the system clipboard ("text/rtf" and an image); the headless
// backend records them.
namespace platform {

class ClipboardBackend {
  public:
    virtual ~ClipboardBackend() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetRichText(const std::string& rtf) = 0;
    virtual void SetPicture(const Picture& picture) = 0;
};

class ClipboardObject {
  public:
    void Clear();
    void SetText(std::string_view text);
    // A rich-text document, in the rich-text format.
    void SetRichText(std::string_view rtf);
    void SetPicture(const Picture& picture);
};

ClipboardObject& Clipboard();

// Installs a backend (not owned); nullptr restores the headless recorder. Returns the previous.
ClipboardBackend* SetClipboardBackend(ClipboardBackend* backend);

// The headless clipboard (in use whenever no other backend is installed): holds the formats set
// since the last Clear and counts the clears. In tests:
//   platform::ScopedService<platform::RecordingClipboard, platform::ClipboardBackend,
//                           platform::SetClipboardBackend> clipboard;
class RecordingClipboard : public ClipboardBackend {
  public:
    void Clear() override;
    void SetText(const std::string& text) override { Text = text; }
    void SetRichText(const std::string& rtf) override { RichText = rtf; }
    void SetPicture(const Picture& picture) override { Image = picture; }

    int Clears = 0;
    std::optional<std::string> Text;
    std::optional<std::string> RichText;
    std::optional<Picture> Image;
};

}  // namespace platform
