#include "dispatch/DIMGNRL_Output.h"

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_File.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/Canvas.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"

namespace DIMGNRL {

namespace {

void ReportSaveFailure(const std::string& path, const std::string& reason) {
    platform::MsgBox("The Output Could Not Be Saved to " + path + "." + DIMGLOB.NL + reason,
                     platform::vbExclamation, "Save Output");
}

bool AnyWindowOpen() {
    return DIMGLOB.CurWin > 0;
}

}  // namespace

void SetFormFont(platform::Canvas& target) {
    const DimGlob& g = DIMGLOB;
    target.SetFontName(g.OutFontName);
    const double size = ValLocale(g.OutFontSize);
    if (size > 0) target.SetFontSize(size);
    target.SetFontBold(g.OutFontBold != 0);
    target.SetDrawWidth(target.IsPrinter() ? 2 * g.OutFontBold + 2 : 1);
}

void PrinterSetup() {
    platform::PrinterDevice& printer = platform::Printer();
    if (!printer.ShowPrintDialog()) {
        DIMGLOB.AbortFlag = true;
        return;
    }
    const auto w = static_cast<float>(printer.Width());
    const auto h = static_cast<float>(printer.Height());
    printer.SetScaleLeft(-(w - 0.9f * w) / 2);
    printer.SetScaleTop(-(h - 0.9f * h) / 2);
    SetFormFont(printer);
}

std::string OutputBodyText() {
    using DIMPRINTCOPY::OutputKind;
    const OutputKind kind = DIMPRINTCOPY::ActiveOutput();
    if (kind == OutputKind::Summary) {
        // The statement's paragraphs, without the blank that opens a composed statement and the
        // closing break and blank that would add an empty paragraph after them.
        const std::string& text = DIMGLOB.SummaryText;
        const size_t first = text.find_first_not_of(' ');
        const size_t last = text.find_last_not_of(" \r\n");
        return " " +
               (last == std::string::npos ? std::string() : text.substr(first, last + 1 - first));
    }
    if (const auto& source = DIMPRINTCOPY::Source(kind); source.Text) return source.Text();
    return {};
}

std::string OutputRtfText() {
    return DIMPRINTCOPY::MakeRtf(OutputBodyText());
}

void SaveOutput() {
    SaveOutputText(OutputRtfText());
}

void SaveOutputText(const std::string& text) {
    if (!AnyWindowOpen()) return;
    if (const auto path = GetSaveFileName("rtf")) WriteTextFile(*path, text);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::string reason;
    if (WriteWholeFile(path, text + "\r\n", reason)) return true;
    ReportSaveFailure(path, reason);
    return false;
}

void SaveGraphBitmap() {
    if (!AnyWindowOpen()) return;
    const auto& source = DIMPRINTCOPY::Source(DIMPRINTCOPY::ActiveOutput());
    const std::optional<platform::Picture> picture =
        source.Picture ? source.Picture() : std::nullopt;
    if (!picture) return;
    const auto path = GetSaveFileName("bmp");
    if (!path) return;
    // The picture is encoded in memory first, so that the file is written as every other output
    // file is: whole or not at all, with every name of an existing file holding its old contents
    // after a failure.
    const std::optional<std::string> bytes = platform::EncodePicture(*picture);
    std::string reason;
    if (!bytes) reason = FailedWriteReason(*path, "The File Could Not Be Written.");
    if (!bytes || !WriteWholeFile(*path, *bytes, reason)) ReportSaveFailure(*path, reason);
}

}  // namespace DIMGNRL
