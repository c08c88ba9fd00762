// The output commands on the Qt side: a saved bitmap is a BMP file an image viewer opens, Copy as
// text puts the document on the system clipboard as "text/rtf", and printing to a PDF file gives
// one page.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "qt/QtGraphics.h"
#include "support/FullDisk.h"
#include "support/OutputServices.h"

namespace {

namespace fs = std::filesystem;
using DIMPRINTCOPY::OutputKind;

// The Qt printer without its dialog: the test answers OK.
class PdfPrinter : public qtbinding::QtPrinterBackend {
  public:
    bool ShowPrintDialog(int& copies) override {
        copies = 1;
        return true;
    }
};

class QtFileOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        char tmpl[] = "/tmp/quantorel-qtout-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        seams_ = DIMINIT::SetFileCommandSeams({});
        for (int k = 0; k < 6; ++k)
            sources_.push_back(DIMPRINTCOPY::SetOutputSource(static_cast<OutputKind>(k), {}));
        writer_ = platform::SetPictureWriter(&qtWriter_);
        clipboard_ = platform::SetClipboardBackend(&qtClipboard_);
        printer_ = platform::SetPrinterBackend(&pdf_);
        platform::Printer().RefreshPage();
    }
    void TearDown() override {
        platform::SetPictureWriter(writer_);
        platform::SetClipboardBackend(clipboard_);
        platform::SetPrinterBackend(printer_);
        platform::Printer().RefreshPage();
        DIMINIT::SetFileCommandSeams(seams_);
        for (int k = 0; k < 6; ++k)
            DIMPRINTCOPY::SetOutputSource(static_cast<OutputKind>(k), sources_[k]);
        fs::remove_all(dir_);
    }

    // A Table window with a valid result whose output is a small drawing and a text.
    void TableWithOutput() {
        DIMINIT::FileCommand(1);
        DIMGLOB.ResultValid = true;
        DIMGLOB.LastParPos = 2;
        DIMPRINTCOPY::OutputSource source;
        auto draw = [](platform::Canvas& c) {
            c.SetCurrentX(0);
            c.SetCurrentY(0);
            c.Print("Sample Size 30");
            c.Line(0, 300, 2000, 300);
        };
        source.Print = draw;
        source.Picture = [draw] {
            platform::Canvas canvas;
            canvas.SetDeviceSize(3000, 600);
            canvas.SetBackColor(platform::vbWhite);
            canvas.SetForeColor(platform::vbBlack);
            draw(canvas);
            return std::optional<platform::Picture>(canvas.Image());
        };
        source.Text = [] { return std::string("\r\nSample Size {30}"); };
        DIMPRINTCOPY::SetOutputSource(OutputKind::Table, source);
    }

    fs::path dir_;
    DIMINIT::FileCommandSeams seams_;
    std::vector<DIMPRINTCOPY::OutputSource> sources_;
    qtbinding::QtPictureWriter qtWriter_;
    qtbinding::QtClipboardBackend qtClipboard_;
    PdfPrinter pdf_;
    platform::PictureWriter* writer_ = nullptr;
    platform::ClipboardBackend* clipboard_ = nullptr;
    platform::PrinterBackend* printer_ = nullptr;
    platform::ScopedMsgBoxRecorder boxes_;
    platform::ScopedFileDialogRecorder dialogs_;
};

TEST_F(QtFileOutput, SavedPictureIsABitmapFile) {
    TableWithOutput();
    platform::ModalScript script;
    script.ThenClick("cmdOK");  // picture
    const std::string path = (dir_ / "Table1.bmp").string();
    dialogs_.Answer(path);
    DIMINIT::FileCommand(11);
    ASSERT_TRUE(fs::exists(path));
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), 200);  // 3000 twips at 15 twips a pixel
    EXPECT_EQ(image.height(), 40);
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
}

// The bitmap the binding encodes is the file Qt's own BMP writer makes of the picture's screen
// image, byte for byte (lines, dashes and text of a graph), at widths whose rows need 0 to 3 bytes
// of padding; read back, its pixels are the image's.
TEST(QtPictureWriter, EncodesTheBitmapQtsWriterMakesOfTheImage) {
    qtbinding::QtPictureWriter writer;
    for (const int width : {200, 201, 202, 203}) {
        SCOPED_TRACE(width);
        platform::Picture picture;
        picture.Width = width * platform::kTwipsPerPixel;
        picture.Height = 37 * platform::kTwipsPerPixel;
        for (int k = 0; k < 3; ++k) {
            platform::DrawOp line;
            line.x1 = 15.0 * k;
            line.y1 = 0;
            line.x2 = picture.Width;
            line.y2 = picture.Height - 15.0 * k;
            line.color = k == 0 ? platform::vbRed : k == 1 ? platform::vbGreen : platform::vbBlue;
            picture.Ops.push_back(line);
        }
        // Text, as a graph's labels: across, turned, in a colour, bold; and a dashed line.
        for (int k = 0; k < 3; ++k) {
            platform::DrawOp text;
            text.kind = platform::DrawOp::Kind::Text;
            text.x1 = 150 + 600.0 * k;
            text.y1 = 120;
            text.text = "Power 0.8" + std::to_string(k);
            text.font.Name = "Arial";
            text.font.Size = 8.25 + k;
            text.font.Bold = k == 1;
            text.turned = k == 2;
            text.color = k == 0 ? platform::vbBlack : platform::vbBlue;
            picture.Ops.push_back(text);
        }
        platform::DrawOp dashed;
        dashed.y1 = dashed.y2 = 450;
        dashed.x2 = picture.Width;
        dashed.style = platform::vbDash;
        dashed.width = 2;
        picture.Ops.push_back(dashed);
        const std::optional<std::string> bytes = writer.EncodeBitmap(picture);
        ASSERT_TRUE(bytes.has_value());
        const QImage image = qtbinding::RenderPicture(picture);
        QByteArray qt;
        QBuffer buffer(&qt);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        EXPECT_TRUE(*bytes == qt.toStdString()) << bytes->size() << " bytes against " << qt.size();
        EXPECT_EQ(bytes->size(), 54u + (3u * width + 3u) / 4u * 4u * 37u);
        const QImage read = QImage::fromData(QByteArray::fromStdString(*bytes), "BMP");
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
    }
}

// Save Output of a graph over a bitmap with a second name, on a disk that runs out of room for the
// new picture: one 4 kB block too few (the last write of the file fails), or too few for most of
// it. The picture is written as every output file is, so the save says the disk is full, and the
// file holds its old contents under both names; the same over a file with one name, which is
// replaced only by a complete picture. With room, both names hold the new picture.
TEST_F(QtFileOutput, APictureThatDoesNotFitSaysSoAndKeepsTheOldFileUnderEveryName) {
    TableWithOutput();
    const std::string old(10000, 'o');
    const std::optional<platform::Picture> picture =
        DIMPRINTCOPY::Source(OutputKind::Table).Picture();
    ASSERT_TRUE(picture.has_value());
    const std::optional<std::string> bitmap = qtWriter_.EncodeBitmap(*picture);
    ASSERT_TRUE(bitmap.has_value());
    const auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* what;
        bool link;
        size_t shortBy;  // of the room the new picture needs
    } const cases[] = {
        {"second name, one block short", true, 4096},
        {"second name, most of it short", true, bitmap->size() - 100},
        {"one name, one block short", false, 4096},
        {"second name, room enough", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir_ / "old.bmp", link = dir_ / "link.bmp";
        fs::remove(target);
        fs::remove(link);
        std::ofstream(target, std::ios::binary) << old;
        if (c.link) fs::create_hard_link(target, link);
        boxes_.Clear();
        {
            // Room for the backup a file with two names is written after, then for the picture
            // but the shortfall; after the failure, for the old contents again.
            const size_t backup = c.link ? old.size() : 0;
            const testsupport::DiskWithRoom disk(backup + bitmap->size() - c.shortBy, old.size());
            platform::ModalScript script;
            script.ThenClick("cmdOK");  // picture
            dialogs_.Answer(target.string());
            DIMINIT::FileCommand(11);
        }
        if (c.shortBy == 0) {
            EXPECT_TRUE(boxes_.Shown().empty());
            EXPECT_TRUE(read(target) == *bitmap) << "the new picture";
            EXPECT_TRUE(read(link) == *bitmap) << "under both names";
            continue;
        }
        ASSERT_EQ(boxes_.Count(), 1u);
        const std::string& message = boxes_.Last().prompt;
        EXPECT_EQ(boxes_.Last().title, "Save Output");
        EXPECT_NE(message.find("The Disk Is Full."), std::string::npos) << message;
        EXPECT_NE(message.find("An Existing File of That Name Is Unchanged."), std::string::npos)
            << message;
        EXPECT_EQ(read(target), old);
        if (c.link) {
            EXPECT_EQ(read(link), old) << "its second name too";
        }
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
        EXPECT_EQ(files, c.link ? 2u : 1u) << "no backup or temporary file is left";
    }
}

TEST_F(QtFileOutput, CopyAsTextPutsTheDocumentOnTheClipboardAsRtfAndPlainText) {
    TableWithOutput();
    platform::ModalScript script;
    script.Then(testsupport::ChooseTextOutput);
    DIMINIT::FileCommand(10);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data("text/rtf").toStdString(), DIMPRINTCOPY::MakeRtf("\r\nSample Size {30}"));
    // A paste into a plain-text target gets the text, with this desktop's line ends.
    EXPECT_EQ(mime->text().toStdString(), "Sample Size {30}\n");
    ASSERT_EQ(boxes_.Count(), 1u);
}

TEST_F(QtFileOutput, PrintingToAPdfFileGivesOnePage) {
    TableWithOutput();
    const std::string pdf = (dir_ / "out.pdf").string();
    pdf_.SetOutputFileName(QString::fromStdString(pdf));
    DIMINIT::FileCommand(9);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                            std::sregex_iterator()),
              1);
    EXPECT_TRUE(boxes_.Shown().empty());
}

// Print Output to a PDF file (the Qt printer's PDF output, as the print dialog sets it) written
// as every output file is: over a file with a second name on a disk one 4 kB block short of the
// PDF, over a file with one name, under a new name on a full disk, to a pipe without a reader and
// to a device. Each says so in one message, leaves every name of an old file holding its old
// contents and no new file behind, and never waits on the pipe; the message says an existing
// file is unchanged only where one was there. With room, both names hold the PDF.
TEST_F(QtFileOutput, APdfPrintThatFailsSaysSoOnceAndKeepsTheOldFileUnderEveryName) {
    TableWithOutput();
    const auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string old(10000, 'o');
    const fs::path target = dir_ / "old.pdf", link = dir_ / "link.pdf", fresh = dir_ / "new.pdf",
                   pipe = dir_ / "pipe.pdf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    constexpr size_t kEnough = ~size_t{0};
    struct Case {
        const char* what;
        fs::path path;
        bool link;
        size_t shortBy;  // of the room the PDF needs; kEnough: room enough
        const char* cause;
        bool existing;
    } const cases[] = {
        {"second name, one block short", target, true, 4096, "The Disk Is Full.", true},
        {"one name, one block short", target, false, 4096, "The Disk Is Full.", true},
        {"a new name, full", fresh, false, 0, "The Disk Is Full.", false},
        {"a pipe", pipe, false, kEnough, "The Name Is That of a Device or a Pipe, Not of a File.",
         true},
        {"a device", "/dev/full", false, kEnough,
         "The Name Is That of a Device or a Pipe, Not of a File.", true},
        {"second name, room enough", target, true, kEnough, nullptr, true},
    };
    // The PDF's size, from a print to a file of its own.
    pdf_.SetOutputFileName(QString::fromStdString((dir_ / "size.pdf").string()));
    DIMINIT::FileCommand(9);
    const size_t size = fs::file_size(dir_ / "size.pdf");
    fs::remove(dir_ / "size.pdf");
    ASSERT_GT(size, 4096u);
    ::alarm(60);  // a print that waits on the pipe ends the test instead of hanging it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(target);
        fs::remove(link);
        std::ofstream(target, std::ios::binary) << old;
        if (c.link) fs::create_hard_link(target, link);
        boxes_.Clear();
        {
            const size_t backup = c.link ? old.size() : 0;
            const size_t room = c.shortBy == kEnough ? kEnough
                                : c.shortBy == 0     ? 0
                                                     : backup + size - c.shortBy;
            const testsupport::DiskWithRoom disk(room, old.size());
            pdf_.SetOutputFileName(QString::fromStdString(c.path.string()));
            DIMINIT::FileCommand(9);
        }
        EXPECT_TRUE(read(target) == (c.cause ? old : read(c.path))) << "the old file, or the PDF";
        if (c.link) {
            EXPECT_TRUE(read(link) == read(target)) << "under both names";
        }
        if (!c.cause) {
            EXPECT_TRUE(boxes_.Shown().empty()) << boxes_.Last().prompt;
            EXPECT_EQ(read(target).rfind("%PDF", 0), 0u);
            EXPECT_EQ(read(target).size(), size);
            continue;
        }
        ASSERT_EQ(boxes_.Count(), 1u);
        const std::string& message = boxes_.Last().prompt;
        EXPECT_EQ(boxes_.Last().title, "Print Output");
        EXPECT_EQ(message.rfind("The Output Could Not Be Printed to " + c.path.string() + ".", 0),
                  0u)
            << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        EXPECT_EQ(message.find("An Existing File of That Name Is Unchanged.") != std::string::npos,
                  c.existing)
            << message;
        EXPECT_FALSE(fs::exists(fresh)) << "no file under a new name";
        EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe stays a pipe";
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
        EXPECT_EQ(files, c.link ? 3u : 2u) << "no backup or temporary file is left";
    }
    ::alarm(0);
}

}  // namespace
