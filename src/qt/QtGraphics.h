#pragma once

// Drawing the model's surfaces with Qt: fonts, text metrics, painting a display list on a
// QImage or a printer, and the Qt printer, clipboard and bitmap writer.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Printer.h"
#include "platform/TextMetrics.h"

namespace qtbinding {

// The family Qt uses for a font name: the classic Windows faces map to their metric-compatible
// Liberation fonts ("Arial" and "MS Sans Serif" to "Liberation Sans", "Times New Roman" to
// "Liberation Serif", "Courier New" to "Liberation Mono"); other names pass unchanged.
QString ResolveFamily(const std::string& name);
QFont ResolveFont(const platform::Font& font);
QColor ToQColor(platform::Color c);  // system colours resolved
QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& s);
// A window's title on its one line: a line break in it (CR LF, CR or LF), as the titles of
// designs whose boundary family stands on a second line carry, reads as a blank instead of the
// glyph of a control character.
QString TitleText(std::string_view utf8);

// Paints a display list with its top-left corner at the painter's origin; pixelsPerTwip is the
// device's resolution (dpi / 1440). The background is not filled.
void PaintOps(QPainter& painter, const platform::Picture& picture, double pixelsPerTwip);
// A screen image of a picture (15 twips per pixel), background filled.
QImage RenderPicture(const platform::Picture& picture);

// Text measured with the fonts Qt resolves, at the screen's 96 dpi.
class QtTextMetrics : public platform::TextMetrics {
  public:
    double LineWidth(const platform::Font& font, std::string_view line) override;
    double LineHeight(const platform::Font& font) override;
    // The classic names the program resolves (Arial, ...) and every family the system offers.
    std::vector<std::string> FontNames() override;
};

// The system printer through QPrinter; the print dialog offers the desktop's printers and print
// to a PDF file. Printed to a file (chosen in the dialog, or set by a test), a document is made
// as the bytes of a PDF file in memory, which the program writes.
class QtPrinterBackend : public platform::PrinterBackend {
  public:
    QtPrinterBackend();
    ~QtPrinterBackend() override;
    bool ShowPrintDialog(int& copies) override;
    platform::PageSetup Page() override;
    bool Print(const platform::PrintedDocument& document) override;
    // The PDF file chosen in the dialog (or set), whose bytes EncodeDocument makes in memory.
    std::string OutputFile() override;
    std::optional<std::string> EncodeDocument(const platform::PrintedDocument& document) override;
    void SetOutputFileName(const QString& path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The system clipboard: rich text as "text/rtf" data, pictures as an image, text as plain text.
// The formats set since the last Clear are offered together.
class QtClipboardBackend : public platform::ClipboardBackend {
  public:
    void Clear() override;
    void SetText(const std::string& text) override;
    void SetRichText(const std::string& rtf) override;
    void SetPicture(const platform::Picture& picture) override;

  private:
    void Publish();
    std::optional<std::string> text_, rtf_;
    std::optional<platform::Picture> picture_;
};

// Renders pictures and encodes them as BMP files, in memory.
class QtPictureWriter : public platform::PictureWriter {
  public:
    std::optional<std::string> EncodeBitmap(const platform::Picture& picture) override;
};

// The desktop palette for the system colours.
platform::Color ResolveSystemColorFromPalette(platform::Color c);

}  // namespace qtbinding
