/*
 * Collects drawing into pages and hands the finished job to a backend. Drawing operations gather
 * in ops_; NewPage moves them into pages_, and EndDoc adds the last page and prints or encodes the
 * document. Without an installed backend, g_recorder takes the jobs.
 */
#include "platform/Printer.h"

#include <algorithm>

namespace platform {

namespace {

RecordingPrinter g_recorder;
PrinterBackend* g_backend = nullptr;

PrinterBackend& Backend() {
    return g_backend ? *g_backend : g_recorder;
}

}  // namespace

PrinterDevice::PrinterDevice() : Canvas(PageSetup{}.TwipsPerPixel) {
    foreColor_ = vbBlack;
    backColor_ = vbWhite;
    RefreshPage();
}

void PrinterDevice::RefreshPage() {
    page_ = Backend().Page();
    SetTwipsPerPixel(page_.TwipsPerPixel);
    SetDeviceSize(page_.PrintableWidth, page_.PrintableHeight);
}

void PrinterDevice::SetCopies(int copies) {
    copies_ = std::clamp(copies, 1, 9999);
}

bool PrinterDevice::ShowPrintDialog() {
    int copies = copies_;
    if (!Backend().ShowPrintDialog(copies)) return false;
    SetCopies(copies);
    RefreshPage();
    return true;
}

// Opens a job once something is drawn; a change that leaves ops_ empty does not.
void PrinterDevice::Changed() {
    if (!ops_.empty()) jobOpen_ = true;
    Canvas::Changed();
}

void PrinterDevice::NewPage() {
    jobOpen_ = true;
    // The image must be taken before ops_ is cleared.
    pages_.push_back(Image());
    ops_.clear();
    curX_ = curY_ = 0;
}

// Does nothing without an open job. NewPage followed directly by EndDoc gives two pages, the last
// one blank.
PrintJobEnd PrinterDevice::EndDoc() {
    PrintJobEnd end;
    if (!jobOpen_) return end;
    pages_.push_back(Image());
    PrintedDocument doc;
    doc.Copies = copies_;
    doc.Pages = std::move(pages_);
    // Resets the device before the backend runs; the document already holds the pages and copies.
    KillDoc();
    PrinterBackend& backend = Backend();
    end.FilePath = backend.OutputFile();
    if (end.FilePath.empty())
        end.Printed = backend.Print(doc);
    else
        end.FileBytes = backend.EncodeDocument(doc);
    return end;
}

void PrinterDevice::KillDoc() {
    pages_.clear();
    ops_.clear();
    curX_ = curY_ = 0;
    jobOpen_ = false;
}

PrinterDevice& Printer() {
    static PrinterDevice printer;
    return printer;
}

PrinterBackend* SetPrinterBackend(PrinterBackend* backend) {
    PrinterBackend* old = g_backend;
    g_backend = backend;
    // Must follow the assignment, since RefreshPage reads the page from the current backend.
    Printer().RefreshPage();
    return old;
}

bool RecordingPrinter::ShowPrintDialog(int& copies) {
    ++DialogsShown;
    if (!Dialog) return true;
    auto answer = Dialog;
    return answer(copies);
}

bool RecordingPrinter::Print(const PrintedDocument& document) {
    Jobs.push_back(document);
    return true;
}

// Writes a header line and the text operations, not a full PDF.
std::optional<std::string> RecordingPrinter::EncodeDocument(const PrintedDocument& document) {
    Jobs.push_back(document);
    std::string bytes = "%PDF-1.4\n";
    for (const Picture& page : document.Pages)
        for (const DrawOp& op : page.Ops)
            if (op.kind == DrawOp::Kind::Text) bytes += op.text + "\n";
    return bytes;
}

}  // namespace platform
