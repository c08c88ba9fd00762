#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ScopedService.h"

// The printer: a drawing surface whose pages are recorded display lists. A print job begins with
// the first drawing and ends with EndDoc, which hands the pages to the printer backend (the Qt
// binding prints them on a QPrinter; the headless backend records them). Where the printer chosen
// writes a file (print to a PDF file), the backend makes the file's bytes in memory and EndDoc
// hands them back: the program writes them as it writes every output file.
namespace platform {

// The page of the current printer, in twips: the paper and the printable area inside it.
struct PageSetup {
    double PaperWidth = 11906, PaperHeight = 16838;  // A4
    double PrintableLeft = 360, PrintableTop = 360;  // the printable area's corner on the paper
    double PrintableWidth = 11186, PrintableHeight = 16118;
    double TwipsPerPixel = 1440.0 / 600.0;  // device resolution (600 dpi)
};

struct PrintedDocument {
    int Copies = 1;
    std::vector<Picture> Pages;  // each page as drawn, in printable-area twips
};

class PrinterBackend {
  public:
    virtual ~PrinterBackend() = default;
    // The print dialog (its printers include print to a file): shows the number of copies and
    // reads it back; false when the user cancels.
    virtual bool ShowPrintDialog(int& copies) = 0;
    virtual PageSetup Page() = 0;
    // Prints a finished document; false when printing failed.
    virtual bool Print(const PrintedDocument& document) = 0;
    // The file the printer chosen in the dialog writes (print to a file), or "" for a printer.
    virtual std::string OutputFile() { return {}; }
    // A finished document as the bytes of that file, made whole in memory (nothing opens the
    // file); nothing where they could not be made.
    virtual std::optional<std::string> EncodeDocument(const PrintedDocument&) {
        return std::nullopt;
    }
};

// How a print job ended: printed (or nothing to print), failed, or made as the bytes of the file
// the printer chosen writes, which the caller writes.
struct PrintJobEnd {
    bool Printed = true;                   // false: the printer reported a failure
    std::string FilePath;                  // the file to write; empty where a printer printed
    std::optional<std::string> FileBytes;  // its bytes; nothing where they could not be made
};

// The printer's drawing surface covers the printable area; Width and Height are the paper's.
class PrinterDevice : public Canvas {
  public:
    PrinterDevice();

    bool IsPrinter() const override { return true; }
    double Width() const override { return page_.PaperWidth; }
    double Height() const override { return page_.PaperHeight; }
    // The page size stays that of the printer (a request to change it is ignored).
    void SetWidth(double) override {}
    void SetHeight(double) override {}

    int Copies() const { return copies_; }
    void SetCopies(int copies);
    // Shows the print dialog; on OK the chosen number of copies becomes Copies.
    bool ShowPrintDialog();

    // Ends the current page and starts a new one (the position goes back to the top left).
    void NewPage();
    // Ends the job: the pages are printed, or made as the bytes of the file the printer chosen
    // writes. A job without any drawing prints nothing.
    PrintJobEnd EndDoc();
    // Abandons the job.
    void KillDoc();
    int Page() const { return static_cast<int>(pages_.size()) + 1; }
    bool JobOpen() const { return jobOpen_; }

    // Reads the page of the current printer again (after the backend changed).
    void RefreshPage();

  protected:
    void Changed() override;

  private:
    PageSetup page_;
    int copies_ = 1;
    bool jobOpen_ = false;
    std::vector<Picture> pages_;
};

PrinterDevice& Printer();

// Installs a backend (not owned); nullptr restores the headless recorder. Returns the previous.
PrinterBackend* SetPrinterBackend(PrinterBackend* backend);

// The headless printer (in use whenever no other backend is installed): records every printed
// document; its print dialog answers OK with the copies unchanged unless a test scripts it. In
// tests:
//   platform::ScopedService<platform::RecordingPrinter, platform::PrinterBackend,
//                           platform::SetPrinterBackend> printer;
class RecordingPrinter : public PrinterBackend {
  public:
    bool ShowPrintDialog(int& copies) override;
    PageSetup Page() override { return Setup; }
    bool Print(const PrintedDocument& document) override;
    std::string OutputFile() override { return ToFile; }
    // Records the job as printed, and gives as its bytes the texts it draws, a line each, after a
    // PDF file's first line.
    std::optional<std::string> EncodeDocument(const PrintedDocument& document) override;

    PageSetup Setup;                          // the page it reports
    std::function<bool(int& copies)> Dialog;  // answers the print dialog when set
    std::string ToFile;                       // the file chosen in the dialog (print to a file)
    int DialogsShown = 0;
    std::vector<PrintedDocument> Jobs;
};

}  // namespace platform
