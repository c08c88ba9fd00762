#pragma once

// The file and printer side of the output commands: the rich text of the active output, saving
// it as a rich-text or bitmap file, the printer set-up before printing, and the output font.

#include <string>

namespace platform {
class Canvas;
}

namespace DIMGNRL {

// Sets the output font (OutFontName, OutFontSize, OutFontBold) on a picture or the printer, and
// the line width: 1 on a picture, 2 x OutFontBold + 2 on the printer.
void SetFormFont(platform::Canvas& target);

// Before Print Output: the print dialog (its number of copies goes to the printer), a margin of
// 5 % of the page's width and height moved into the scale origin, the output font on the printer.
// Cancel sets AbortFlag.
void PrinterSetup();
// Ends the print job of Print Output: where the printer chosen writes a file (print to a PDF
// file), writes the bytes the printer made in memory there as every output file is written, whole
// or not at all, a pipe or a device refused. A failure, of a printer or of the file, is reported in
// one message box and gives false.
bool EndPrintJob();

// The text of the active output: the summary as a blank followed by SummaryText from its first
// character that is no blank to its last that is no blank or line break (its paragraphs, each
// break one the statement holds),
// otherwise the text of the active window's output (empty for a Graph).
std::string OutputBodyText();
// The rich-text document of the active output (OutputBodyText in MakeRtf's document).
std::string OutputRtfText();

// Save Output as text: asks for an "rtf" path and writes OutputRtfText there.
void SaveOutput();
// Asks for a path with the extension "rtf" and writes text there (nothing without a window).
void SaveOutputText(const std::string& text);
// Replaces the file at path by text followed by CR LF; a failure is reported in a message box
// (the old file stays as it was) and gives false.
bool WriteTextFile(const std::string& path, const std::string& text);

// Save Output as a picture: asks for a "bmp" path and saves the picture of the active output as a
// bitmap file there (nothing without a window, or when the output has no picture).
void SaveGraphBitmap();

}  // namespace DIMGNRL
