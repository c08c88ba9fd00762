/*
 * Forwards clipboard requests to one backend: the installed one or, when there is none, a recorder
 * local to this code. The backend is looked up on each call, so a swap takes effect with the next
 * request. The shared ClipboardObject holds no data itself.
 */
#include "platform/Clipboard.h"

namespace platform {

namespace {

RecordingClipboard g_recorder;
ClipboardBackend* g_backend = nullptr;

ClipboardBackend& Backend() {
    return g_backend ? *g_backend : g_recorder;
}

}  // namespace

void ClipboardObject::Clear() {
    Backend().Clear();
}
void ClipboardObject::SetText(std::string_view text) {
    Backend().SetText(std::string(text));
}
void ClipboardObject::SetRichText(std::string_view rtf) {
    Backend().SetRichText(std::string(rtf));
}
void ClipboardObject::SetPicture(const Picture& picture) {
    Backend().SetPicture(picture);
}

ClipboardObject& Clipboard() {
    static ClipboardObject clipboard;
    return clipboard;
}

ClipboardBackend* SetClipboardBackend(ClipboardBackend* backend) {
    ClipboardBackend* old = g_backend;
    g_backend = backend;
    return old;
}

void RecordingClipboard::Clear() {
    ++Clears;
    // An empty optional means the format was not set since the last clear, which differs from a
    // format set to an empty text.
    Text.reset();
    RichText.reset();
    Image.reset();
}

}  // namespace platform
