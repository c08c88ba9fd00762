#include "qt/QtGraphics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPageLayout>
#include <QPalette>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qt/QtDialogs.h"

namespace qtbinding {

using platform::DrawOp;

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), utf8.size());
}

QString TitleText(std::string_view utf8) {
    QString title = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    title.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    title.replace(QChar('\r'), QChar(' '));
    title.replace(QChar('\n'), QChar(' '));
    return title;
}

std::string ToUtf8(const QString& s) {
    return s.toUtf8().toStdString();
}

QString ResolveFamily(const std::string& name) {
    const QString n = ToQString(name).trimmed();
    const QString lower = n.toLower();
    if (lower == "arial" || lower == "ms sans serif" || lower == "microsoft sans serif" ||
        lower == "helvetica" || lower == "tahoma" || lower == "verdana")
        return QStringLiteral("Liberation Sans");
    if (lower == "times new roman" || lower == "times" || lower == "ms serif")
        return QStringLiteral("Liberation Serif");
    if (lower == "courier new" || lower == "courier") return QStringLiteral("Liberation Mono");
    if (lower == "arial narrow") return QStringLiteral("Liberation Sans Narrow");
    return n.isEmpty() ? QStringLiteral("Liberation Sans") : n;
}

QFont ResolveFont(const platform::Font& font) {
    QFont f(ResolveFamily(font.Name));
    f.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethru);
    return f;
}

QColor ToQColor(platform::Color c) {
    const platform::Color r = platform::ResolveColor(c);
    return QColor(platform::RedOf(r), platform::GreenOf(r), platform::BlueOf(r));
}

platform::Color ResolveSystemColorFromPalette(platform::Color c) {
    const QPalette pal = QGuiApplication::palette();
    QColor q;
    switch (c) {
        case platform::vbWindowBackground:
            q = pal.color(QPalette::Base);
            break;
        case platform::vbWindowText:
        case platform::vbMenuText:
            q = pal.color(QPalette::Text);
            break;
        case platform::vbButtonFace:
        case platform::vbMenuBar:
        case platform::vbScrollBars:
            q = pal.color(QPalette::Button);
            break;
        case platform::vbButtonText:
            q = pal.color(QPalette::ButtonText);
            break;
        case platform::vbButtonShadow:
            q = pal.color(QPalette::Mid);
            break;
        case platform::vbGrayText:
            q = pal.color(QPalette::Disabled, QPalette::Text);
            break;
        case platform::vbHighlight:
            q = pal.color(QPalette::Highlight);
            break;
        case platform::vbHighlightText:
            q = pal.color(QPalette::HighlightedText);
            break;
        case platform::vbInfoBackground:
            q = pal.color(QPalette::ToolTipBase);
            break;
        case platform::vbInfoText:
            q = pal.color(QPalette::ToolTipText);
            break;
        case platform::vbApplicationWorkspace:
            q = pal.color(QPalette::Dark);
            break;
        case platform::vbWindowFrame:
            q = pal.color(QPalette::Shadow);
            break;
        case platform::vbTitleBarText:
            q = pal.color(QPalette::HighlightedText);
            break;
        case platform::vbDesktop:
            q = pal.color(QPalette::Shadow);
            break;
        default:
            q = pal.color(QPalette::WindowText);
            break;
    }
    return platform::RGB(q.red(), q.green(), q.blue());
}

// ---- Painting

namespace {

Qt::PenStyle PenStyleOf(int drawStyle) {
    switch (drawStyle) {
        case platform::vbDash:
            return Qt::DashLine;
        case platform::vbDot:
            return Qt::DotLine;
        case platform::vbDashDot:
            return Qt::DashDotLine;
        case platform::vbDashDotDot:
            return Qt::DashDotDotLine;
        case platform::vbInvisible:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

// A 96-dpi paint device for measuring, matching the screen's 15 twips per pixel.
QImage& MeasuringDevice() {
    static QImage image(1, 1, QImage::Format_RGB32);
    static bool init = [] {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return true;
    }();
    (void)init;
    return image;
}

}  // namespace

void PaintOps(QPainter& painter, const platform::Picture& picture, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A line width of one device pixel of the surface that recorded the drawing.
    const double pixel = picture.TwipsPerPixel * k;
    // A curve is drawn as a chain of short lines, each starting where the last ended: its dashes
    // run on along the chain, where each line starting its pattern anew showed the first dash
    // only and a dashed curve of short segments looked solid.
    const DrawOp* chainLast = nullptr;
    double chainLength = 0;
    for (const DrawOp& op : picture.Ops) {
        const QColor color = ToQColor(op.color);
        switch (op.kind) {
            case DrawOp::Kind::Line:
            case DrawOp::Kind::Box: {
                QPen pen(color);
                const double width = std::max(1.0, op.width * pixel);
                pen.setWidthF(width);
                pen.setStyle(PenStyleOf(op.style));
                // Qt measures dashes in pen widths: on a surface finer than the screen (a printed
                // page) they keep their length on the screen, or a dashed curve prints as a solid
                // one.
                if (const double scale = std::max(1.0, static_cast<double>(op.width)) *
                                         platform::kTwipsPerPixel * k / width;
                    scale > 1 && pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) {
                    QList<qreal> pattern = pen.dashPattern();
                    for (qreal& d : pattern) d *= scale;
                    pen.setDashPattern(pattern);
                }
                pen.setCapStyle(Qt::FlatCap);
                const QPointF a(op.x1 * k, op.y1 * k), b(op.x2 * k, op.y2 * k);
                const bool chained = op.kind == DrawOp::Kind::Line && chainLast &&
                                     chainLast->x2 == op.x1 && chainLast->y2 == op.y1 &&
                                     chainLast->style == op.style && chainLast->width == op.width &&
                                     chainLast->color == op.color;
                if (!chained) chainLength = 0;
                pen.setDashOffset(chainLength / width);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (op.kind == DrawOp::Kind::Line) {
                    painter.drawLine(a, b);
                    chainLength += QLineF(a, b).length();
                    chainLast = &op;
                } else {
                    painter.drawRect(QRectF(a, b).normalized());
                    chainLast = nullptr;
                }
                break;
            }
            case DrawOp::Kind::FilledBox: {
                QRectF r = QRectF(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k))
                               .normalized();
                // The corners are inclusive: at least one pixel in each direction.
                r.setWidth(std::max(r.width() + pixel, pixel));
                r.setHeight(std::max(r.height() + pixel, pixel));
                painter.fillRect(r, color);
                break;
            }
            case DrawOp::Kind::Point: {
                const double s = std::max(1.0, op.width * pixel);
                painter.fillRect(QRectF(op.x1 * k - s / 2, op.y1 * k - s / 2, s, s), color);
                break;
            }
            case DrawOp::Kind::Text: {
                // As large on the device as the text was measured: a point is 20 twips and k
                // device units make a twip, whatever resolution the screen reports (a drawing
                // measured at one size and shown at another runs past its picture's edges).
                QFont font = ResolveFont(op.font);
                const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
                if (dpi > 0) font.setPointSizeF(font.pointSizeF() * 1440.0 * k / dpi);
                painter.setFont(font);
                painter.setPen(color);
                const QFontMetricsF fm(font, painter.device());
                if (op.turned) {
                    // Turned about its start: the line's top towards x1, reading upwards.
                    painter.save();
                    painter.translate(op.x1 * k, op.y1 * k);
                    painter.rotate(-90);
                    painter.drawText(QPointF(0, fm.ascent()), ToQString(op.text));
                    painter.restore();
                    break;
                }
                painter.drawText(QPointF(op.x1 * k, op.y1 * k + fm.ascent()), ToQString(op.text));
                break;
            }
        }
    }
    painter.restore();
}

namespace {

// The size of a picture's screen image in pixels.
QSize PictureSize(const platform::Picture& picture) {
    return {std::max(1, static_cast<int>(std::ceil(picture.Width / platform::kTwipsPerPixel))),
            std::max(1, static_cast<int>(std::ceil(picture.Height / platform::kTwipsPerPixel)))};
}

// Draws a picture on its screen image, background filled.
void PaintPicture(QImage& image, const platform::Picture& picture) {
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(ToQColor(picture.BackColor));
    QPainter painter(&image);
    PaintOps(painter, picture, 1.0 / platform::kTwipsPerPixel);
}

}  // namespace

QImage RenderPicture(const platform::Picture& picture) {
    QImage image(PictureSize(picture), QImage::Format_RGB32);
    PaintPicture(image, picture);
    return image;
}

// ---- Text metrics

double QtTextMetrics::LineWidth(const platform::Font& font, std::string_view line) {
    const QFontMetricsF fm(ResolveFont(font), &MeasuringDevice());
    return fm.horizontalAdvance(ToQString(std::string(line))) * platform::kTwipsPerPixel;
}

double QtTextMetrics::LineHeight(const platform::Font& font) {
    const QFontMetricsF fm(ResolveFont(font), &MeasuringDevice());
    return fm.height() * platform::kTwipsPerPixel;
}

std::vector<std::string> QtTextMetrics::FontNames() {
    std::vector<std::string> names = platform::TextMetrics::FontNames();
    for (const QString& family : QFontDatabase::families()) {
        const std::string name = ToUtf8(family);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Printer

struct QtPrinterBackend::Impl {
    QPrinter printer{QPrinter::HighResolution};
};

QtPrinterBackend::QtPrinterBackend() : impl_(std::make_unique<Impl>()) {}
QtPrinterBackend::~QtPrinterBackend() = default;

void QtPrinterBackend::SetOutputFileName(const QString& path) {
    impl_->printer.setOutputFormat(path.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    impl_->printer.setOutputFileName(path);
}

namespace {

// Whether the file name the print dialog holds (relative to the home folder, as the dialog takes
// it) names something that is there and is neither a file nor a folder.
bool NamesPipeOrDevice(const QString& name) {
    if (name.isEmpty()) return false;
    const QFileInfo info(QDir::isRelativePath(name) ? QDir::home().filePath(name) : name);
    return info.exists() && !info.isFile() && !info.isDir();
}

}  // namespace

bool QtPrinterBackend::ShowPrintDialog(int& copies) {
    QPrinter& printer = impl_->printer;
    printer.setCopyCount(std::max(1, copies));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    MakePlainDialog(&dialog);
    // Print to a PDF file is one of the printers the dialog lists: on a desktop without a
    // printer it is the only way to print at all.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog's own check of a file name opens the file to see whether it may be written:
    // on a pipe without a reader that waits for ever. A name of a pipe or a device is taken as
    // chosen without that check; the program refuses it, with its message, when it writes.
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (buttons && file)
        QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog,
                         [&dialog, buttons, file](QAbstractButton* button) {
                             if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole ||
                                 !file->isEnabled() || !NamesPipeOrDevice(file->text()))
                                 return;
                             buttons->blockSignals(true);  // its accepted(): the check
                             dialog.accept();
                         });
    if (dialog.exec() != QDialog::Accepted) return false;
    copies = std::max(1, printer.copyCount());
    return true;
}

platform::PageSetup QtPrinterBackend::Page() {
    QPrinter& printer = impl_->printer;
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    platform::PageSetup page;
    page.PaperWidth = paper.width() * 20;
    page.PaperHeight = paper.height() * 20;
    page.PrintableLeft = paint.left() * 20;
    page.PrintableTop = paint.top() * 20;
    page.PrintableWidth = paint.width() * 20;
    page.PrintableHeight = paint.height() * 20;
    const int dpi = printer.resolution() > 0 ? printer.resolution() : 600;
    page.TwipsPerPixel = 1440.0 / dpi;
    return page;
}

namespace {

// Paints the document's pages on a device whose pages newPage ends (a printer, a PDF writer) at
// its resolution in dots per inch.
template <class Device>
bool PaintPages(Device& device, int dpi, const platform::PrintedDocument& document) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double k = dpi / 1440.0;
    bool first = true;
    for (const platform::Picture& page : document.Pages) {
        if (!first && !device.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        PaintOps(painter, page, k);
    }
    return painter.end();
}

}  // namespace

bool QtPrinterBackend::Print(const platform::PrintedDocument& document) {
    QPrinter& printer = impl_->printer;
    printer.setCopyCount(std::max(1, document.Copies));
    return PaintPages(printer, printer.resolution(), document);
}

std::string QtPrinterBackend::OutputFile() {
    const QPrinter& printer = impl_->printer;
    if (printer.outputFormat() != QPrinter::PdfFormat) return {};
    return ToUtf8(printer.outputFileName());
}

std::optional<std::string> QtPrinterBackend::EncodeDocument(
    const platform::PrintedDocument& document) {
    // The file the printer would write, made in memory on the page the dialog set up: a QPrinter
    // opens its file when the job begins (a pipe there blocks the program, a full disk leaves it
    // cut), so the program writes these bytes itself.
    const QPrinter& printer = impl_->printer;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
        QPdfWriter pdf(&buffer);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setPdfVersion(printer.pdfVersion());
        if (!PaintPages(pdf, pdf.resolution(), document)) return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// ---- Clipboard

void QtClipboardBackend::Clear() {
    text_.reset();
    rtf_.reset();
    picture_.reset();
    QGuiApplication::clipboard()->clear();
}

void QtClipboardBackend::SetText(const std::string& text) {
    text_ = text;
    Publish();
}

void QtClipboardBackend::SetRichText(const std::string& rtf) {
    rtf_ = rtf;
    Publish();
}

void QtClipboardBackend::SetPicture(const platform::Picture& picture) {
    picture_ = picture;
    Publish();
}

void QtClipboardBackend::Publish() {
    auto* mime = new QMimeData;
    // Plain text with this desktop's line ends.
    if (text_)
        mime->setText(ToQString(*text_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (rtf_) mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(*rtf_));
    if (picture_) mime->setImageData(RenderPicture(*picture_));
    QGuiApplication::clipboard()->setMimeData(mime);
}

// ---- Bitmaps

namespace {

void PutLittleEndian(char*& at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at++ = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<std::string> QtPictureWriter::EncodeBitmap(const platform::Picture& picture) {
    // The BMP file Qt's writer makes of the screen image (24 bits a pixel, blue first, rows from
    // the bottom, each padded to 4 bytes, no colour table), with the picture drawn straight into
    // a text of the file's size: its rows are those of an image in that pixel format, which are
    // then put in the file's order. A large graph's file is as large as its image, and an image
    // beside it, a buffer that grows as it is written and a copy of that held it three times.
    const QSize pixels = PictureSize(picture);
    constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
    const auto width = static_cast<uint32_t>(pixels.width());
    const auto height = static_cast<uint32_t>(pixels.height());
    const uint32_t rowBytes = (width * 24 + 31) / 32 * 4;
    const uint64_t size = kFileHeader + kInfoHeader + uint64_t{rowBytes} * height;
    if (size > INT32_MAX) return std::nullopt;  // beyond what a BMP file can say
    std::string bytes(static_cast<size_t>(size), '\0');
    char* at = bytes.data();
    *at++ = 'B';
    *at++ = 'M';
    PutLittleEndian(at, static_cast<uint32_t>(size), 4);
    PutLittleEndian(at, 0, 4);  // reserved
    PutLittleEndian(at, kFileHeader + kInfoHeader, 4);
    PutLittleEndian(at, kInfoHeader, 4);
    PutLittleEndian(at, width, 4);
    PutLittleEndian(at, height, 4);
    PutLittleEndian(at, 1, 2);   // planes
    PutLittleEndian(at, 24, 2);  // bits a pixel
    PutLittleEndian(at, 0, 4);   // no compression
    PutLittleEndian(at, rowBytes * height, 4);
    PutLittleEndian(at, 3780, 4);  // pixels a metre, as the screen image has them (96 dpi)
    PutLittleEndian(at, 3780, 4);
    PutLittleEndian(at, 0, 4);  // colours used
    PutLittleEndian(at, 0, 4);  // colours important
    auto* rows = reinterpret_cast<uchar*>(at);
    {
        QImage image(rows, pixels.width(), pixels.height(), static_cast<qsizetype>(rowBytes),
                     QImage::Format_BGR888);
        PaintPicture(image, picture);
        if (image.constBits() != rows) return std::nullopt;  // drawn elsewhere: never expected
    }
    // The image's top row first; the file's bottom row first.
    std::vector<uchar> swap(rowBytes);
    for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uchar* a = rows + size_t{top} * rowBytes;
        uchar* b = rows + size_t{bottom} * rowBytes;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
    return bytes;
}

}  // namespace qtbinding
