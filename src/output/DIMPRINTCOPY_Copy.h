#pragma once

// Print, copy and save of the active output: the summary statement while its window is shown,
// else the distribution graph while its window is shown, else the output of the active analysis
// window by its kind. Printing draws it on the printer page; copying puts it on the clipboard as a
// picture or as a rich-text document; saving writes a bitmap or a rich-text file.
//
// What each output looks like is not known here: the window or output module of each kind
// installs an OutputSource (its printer drawing, its picture, its text).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace DIMPRINTCOPY {

// The active output, by the shown windows and the active window's kind.
enum class OutputKind {
    Calculation = 0,
    Table = 1,
    Graph = 2,
    MonteCarlo = 3,
    Summary = 4,
    DistributionGraph = 5,
};

struct OutputSource {
    // Draws the output on the printer page (the output font is already set on it).
    std::function<void(platform::Canvas& printer)> Print;
    // The picture of the output as shown (copied as a bitmap, saved as a bitmap file); nothing
    // when there is none to take.
    std::function<std::optional<platform::Picture>()> Picture;
    // The output as plain text with NL line breaks, before it becomes rich text. The summary
    // needs none: its text is a blank followed by SummaryText. Outputs without a text form (the
    // graphs) leave it empty.
    std::function<std::string()> Text;
};

// Installs the source of a kind and returns the one installed before.
OutputSource SetOutputSource(OutputKind kind, OutputSource source);
const OutputSource& Source(OutputKind kind);

// Summary when SummaryShown, else DistributionGraph when DistrGraphShown, else the kind of the
// active window's record (Calculation when no window is open).
OutputKind ActiveOutput();

// The name of an output as the messages show it: "Calculation", "Table", "Graph", "Monte Carlo",
// "Summary", "Distribution Graph".
std::string OutputKindName(OutputKind kind);

// Prints the active output on one print job after the print dialog; Cancel prints nothing.
void PrintOutput();

// Copy (OutputCommand 1) or save (otherwise) the active output as a picture or as rich text,
// after asking which where the output has both forms. Cancel of the question sets AbortFlag.
void CopyOrSaveOutput();

// Clears the clipboard and puts the picture of the active output on it; false (clipboard
// untouched) when the output has no picture.
bool CopyOutputPicture();

// True for a picture, false for rich text: asks (output-choice dialog) for the summary and the
// Calculation, Table and Monte Carlo outputs; the distribution graph is always a picture.
bool ChooseCopyAsPicture();

// Asks picture or text in the output-choice dialog, captioned for the window caption given;
// returns PictureChosen. Cancel (button or close box) sets AbortFlag.
bool AskCopyChoice(const std::string& caption);

// The rich-text document of a body text in the output font: NL becomes a paragraph mark,
// "\", "{" and "}" are escaped and characters above 127 are written as code-page escapes \'xx
// (characters Windows-1252 lacks as \uN?), so any typed heading or label keeps the document
// whole. "Arial", "9", bold and NL + "A" give
// {\rtf0\ansi{\fonttbl\f1\fnil Arial;}{\stylesheet {\s0 Normal;}}{\s0\f1\fs18\b\par A\par}}
std::string MakeRtf(std::string_view body);
// The plain-text form of a body text, offered on the clipboard beside the rich text: the body as
// the rich text reads, from its first line of text (with that line's leading blanks, which centre
// a heading) to its last character that is not a blank or a line break, ending with one line break.
std::string PlainOutputText(std::string_view body);

// Whether anything was put on the clipboard since the last ResetOutputCopied (the File command
// confirms a copy only then).
bool OutputCopied();
void ResetOutputCopied();

}  // namespace DIMPRINTCOPY
