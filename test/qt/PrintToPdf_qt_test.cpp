// Printing on a desktop without a printer: the print dialog lists "Print to File (PDF)"; a table
// and a graph printed there as a user does (the entry chosen, the file named, Print) give a file
// of one page each, looked at as a picture (rendered by pdftoppm): the output's ink centred on
// the page, the graph's curves in their colour.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "support/QtProgram.h"
#include "ui/frmMain.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

using platform::Instance;

namespace {

class PrintToPdf : public QtProgramTest {
  protected:
    static frmMain& main() { return Instance<frmMain>(); }

    // File > New Table or New Graph, the unpaired t test with its options and its proposed
    // series taken as they are.
    static void ComputeTTestSeries(int fileCommand) {
        main().mnuFile[fileCommand].UserClick();
        main().Menu("mnuStudent", 0).UserClick();
        Instance<frmShowSmp>().cmdOK.UserClick();
        Instance<frmShowPar>().cmdOK.UserClick();
        PumpEvents();
    }

    // File > Print Output, the print dialog answered as a user without a printer answers it. The
    // printer list's entries are kept in `offered`.
    void PrintToFile(const QString& path) {
        offered.clear();
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, path] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            const int toFile =
                printers ? printers->findText(QStringLiteral("Print to File (PDF)")) : -1;
            for (int i = 0; printers && i < printers->count(); ++i)
                offered << printers->itemText(i);
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (toFile < 0 || !file || !buttons) {
                dialog->reject();
                return;
            }
            printers->setCurrentIndex(toFile);
            file->setText(path);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        timer->start();
        main().mnuFile[9].UserClick();
    }

    // The pages of a PDF file as pictures.
    std::vector<QImage> Pages(const QString& pdf) {
        const QString prefix = dir.path() + "/page";
        EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", pdf, prefix}), 0);
        std::vector<QImage> pages;
        for (int k = 1;; ++k) {
            QImage page(prefix + "-" + QString::number(k) + ".png");
            if (page.isNull()) break;
            pages.push_back(page.convertToFormat(QImage::Format_RGB32));
            QFile::remove(prefix + "-" + QString::number(k) + ".png");
        }
        return pages;
    }

    // The box around every pixel the test accepts.
    template <class Ink>
    static QRect InkBox(const QImage& page, Ink ink) {
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (ink(page.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
        return box;
    }

    QTemporaryDir dir;
    QStringList offered;
    platform::ScopedMsgBoxRecorder boxes;
};

TEST_F(PrintToPdf, ATableAndAGraphPrintToAPdfFileOfOnePageEach) {
    ASSERT_TRUE(dir.isValid());
    const auto dark = [](QColor c) { return c.lightness() < 128; };
    const auto blue = [](QColor c) { return c.blue() > 90 && c.red() < 60 && c.green() < 60; };
    for (const int fileCommand : {1, 2}) {  // New Table, New Graph
        SCOPED_TRACE(fileCommand);
        ComputeTTestSeries(fileCommand);
        ASSERT_TRUE(DIMGLOB.ResultValid);
        const QString pdf = dir.path() + "/output" + QString::number(fileCommand) + ".pdf";
        PrintToFile(pdf);
        EXPECT_TRUE(offered.contains(QStringLiteral("Print to File (PDF)")))
            << offered.join(", ").toStdString();
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Last().prompt;
        const std::vector<QImage> pages = Pages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const QImage& page = pages[0];
        // The output lies on the page's upper part, centred between the margins.
        const QRect ink = InkBox(page, dark);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.center().x(), page.width() / 2.0, page.width() * 0.05);
        EXPECT_GT(ink.left(), page.width() * 0.05);
        EXPECT_GT(ink.height(), page.height() * 0.15);
        EXPECT_LT(ink.top(), page.height() * 0.2);
        // A graph's curves keep their colour on paper; a table is black on white.
        EXPECT_EQ(InkBox(page, blue).isEmpty(), fileCommand == 1);
    }
}

// The summary statement of a Table printed to a PDF file, twice (a print made after another, as a
// user reprints for a second copy): each page reads as the statement's paragraph in lines of about
// 80 characters, none cut down to a word or two by the lines of the print before, centred on the
// page under its top margin.
TEST_F(PrintToPdf, ASummaryPrintsInFullLinesEachTime) {
    ASSERT_TRUE(dir.isValid());
    ComputeTTestSeries(1);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    main().mnuGetInfo[3].UserClick();  // Current Analysis > Summary Statement
    PumpEvents();
    ASSERT_TRUE(DIMGLOB.SummaryShown);
    std::string first;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QString pdf = dir.path() + "/summary" + QString::number(round) + ".pdf";
        PrintToFile(pdf);
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.Last().prompt;
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished());
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        ASSERT_GE(lines.size(), 3);
        for (int k = 0; k + 1 < lines.size(); ++k)
            EXPECT_GE(lines[k].size(), 70) << lines.join('|').toStdString();
        const std::string read = lines.join(' ').toStdString();
        EXPECT_EQ(read.rfind("With H0: mean 2 - mean 1 ranging from -0.3 to 0.3 ", 0), 0u) << read;
        if (round == 1)
            first = read;
        else
            EXPECT_EQ(read, first);
        // As the table's, the statement's block stands centred under the top margin, not in the
        // paper's corner.
        const std::vector<QImage> pages = Pages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const QRect ink = InkBox(pages[0], [](QColor c) { return c.lightness() < 128; });
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.center().x(), pages[0].width() / 2.0, pages[0].width() * 0.05);
        EXPECT_GT(ink.left(), pages[0].width() * 0.05);
        EXPECT_GT(ink.top(), pages[0].height() * 0.04);
        EXPECT_LT(ink.top(), pages[0].height() * 0.2);
    }
}

// A Graph printed to a file whose name is a pipe (no program reads it) or a device, chosen in the
// print dialog as a user chooses it: the program goes on (the dialog's own check, which opens the
// file, would wait for ever on the pipe), says once that the name is not that of a file, and the
// pipe stays a pipe. Printed then to a file of that folder, the PDF is written.
TEST_F(PrintToPdf, APipeOrADeviceAsThePrintedFileIsRefusedWithOneMessage) {
    ASSERT_TRUE(dir.isValid());
    ComputeTTestSeries(2);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const QString pipe = dir.path() + "/pipe.pdf";
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    ::alarm(60);  // a print that waits on the pipe ends the test instead of hanging it
    for (const QString& name : {pipe, QStringLiteral("/dev/full")}) {
        SCOPED_TRACE(name.toStdString());
        boxes.Clear();
        PrintToFile(name);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Print Output");
        EXPECT_EQ(boxes.Last().prompt,
                  "The Output Could Not Be Printed to " + name.toStdString() + "." + DIMGLOB.NL +
                      "The Name Is That of a Device or a Pipe, Not of a File." + DIMGLOB.NL +
                      "An Existing File of That Name Is Unchanged.");
    }
    ::alarm(0);
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo(pipe).exists());
    boxes.Clear();
    const QString pdf = dir.path() + "/graph.pdf";
    PrintToFile(pdf);
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Last().prompt;
    EXPECT_EQ(Pages(pdf).size(), 1u);
}

}  // namespace
