#include "output/DIMPRINTCOPY_Copy.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "platform/Clipboard.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "ui/frmGraphOrText.h"

namespace DIMPRINTCOPY {

namespace {

std::array<OutputSource, 6> g_sources;
bool g_copied = false;

void AppendUnicodeEscape(std::string& out, char32_t cp) {
    // \uN takes a signed 16-bit N; "?" stands in for readers without Unicode.
    auto unit = [&out](unsigned u) {
        out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(u))) + "?";
    };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

// Text as rich-text characters: "\", "{" and "}" escaped, characters above 127 as \'xx of their
// Windows-1252 byte (\uN? when the code page lacks them); with nl, every NL pair becomes a
// paragraph mark.
std::string RtfEscape(std::string_view text, bool nl) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t pos = 0; pos < text.size();) {
        if (nl && text.compare(pos, 2, "\r\n") == 0) {
            out += "\\par ";
            pos += 2;
            continue;
        }
        const char32_t cp = DIMGNRL::NextUtf8CodePoint(text, pos);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (const int b = DIMGNRL::AnsiByteOf(cp); b >= 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\'";
            out += kHex[(b >> 4) & 0xF];
            out += kHex[b & 0xF];
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
    return out;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

void MarkCopied() {
    g_copied = true;
}

}  // namespace

OutputSource SetOutputSource(OutputKind kind, OutputSource source) {
    return std::exchange(g_sources[static_cast<size_t>(kind)], std::move(source));
}

const OutputSource& Source(OutputKind kind) {
    return g_sources[static_cast<size_t>(kind)];
}

OutputKind ActiveOutput() {
    const DimGlob& g = DIMGLOB;
    if (g.SummaryShown) return OutputKind::Summary;
    if (g.DistrGraphShown) return OutputKind::DistributionGraph;
    if (g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size())) {
        const int kind = g.WinAnalysis[g.CurWin].WinKind;
        if (kind >= 0 && kind <= 3) return static_cast<OutputKind>(kind);
    }
    return OutputKind::Calculation;
}

std::string OutputKindName(OutputKind kind) {
    static constexpr const char* kNames[] = {"Calculation", "Table",   "Graph",
                                             "Monte Carlo", "Summary", "Distribution Graph"};
    return kNames[static_cast<size_t>(kind)];
}

void PrintOutput() {
    const OutputSource& source = Source(ActiveOutput());
    if (!source.Print) return;  // nothing of this kind can be drawn yet
    DIMGNRL::PrinterSetup();
    DimGlob& g = DIMGLOB;
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return;
    }
    source.Print(platform::Printer());
    DIMGNRL::EndPrintJob();
}

void CopyOrSaveOutput() {
    DimGlob& g = DIMGLOB;
    g.CopyAsPicture = ChooseCopyAsPicture();
    if (g.AbortFlag) return;
    const bool copy = g.OutputCommand == 1;
    if (g.CopyAsPicture) {
        if (copy)
            CopyOutputPicture();
        else
            DIMGNRL::SaveGraphBitmap();
        return;
    }
    if (copy) {
        // The rich text, and the same text plain beside it for the programs that take no rich
        // text (a plain-text editor, a terminal, a statistics console).
        const std::string body = DIMGNRL::OutputBodyText();
        platform::Clipboard().Clear();
        platform::Clipboard().SetRichText(MakeRtf(body));
        platform::Clipboard().SetText(PlainOutputText(body));
        MarkCopied();
    } else {
        DIMGNRL::SaveOutput();
    }
}

bool CopyOutputPicture() {
    const OutputSource& source = Source(ActiveOutput());
    const std::optional<platform::Picture> picture =
        source.Picture ? source.Picture() : std::nullopt;
    if (!picture) return false;
    platform::Clipboard().Clear();
    platform::Clipboard().SetPicture(*picture);
    MarkCopied();
    return true;
}

bool ChooseCopyAsPicture() {
    const DimGlob& g = DIMGLOB;
    switch (ActiveOutput()) {
        case OutputKind::Summary:
        case OutputKind::Calculation:
        case OutputKind::Table:
        case OutputKind::MonteCarlo:
            return AskCopyChoice(g.WinCaption);
        case OutputKind::DistributionGraph:
            return true;
        default:
            return false;
    }
}

bool AskCopyChoice(const std::string& caption) {
    frmGraphOrText& dialog = platform::Instance<frmGraphOrText>();
    dialog.Load();
    dialog.SetCaption("Copy " + caption + " to Clipboard");
    dialog.OutputChoice();
    dialog.Show(platform::vbModal);
    return DIMGLOB.PictureChosen;
}

std::string MakeRtf(std::string_view body) {
    const DimGlob& g = DIMGLOB;
    // Twice the size in points, the size rounded to a whole number first.
    const int points = std::clamp(platform::CInt(DIMGNRL::ValLocale(g.OutFontSize)), 1, 16383);
    std::string doc = "{\\rtf0\\ansi{\\fonttbl\\f1\\fnil ";
    doc += RtfEscape(g.OutFontName, false);
    doc += ";}{\\stylesheet {\\s0 Normal;}}{\\s0\\f1\\fs";
    doc += std::to_string(2 * points);
    if (g.OutFontBold == 1) doc += "\\b";
    const std::string text = RtfEscape(body, true);
    // A body that starts with a letter or a digit would run into the control word before it; one
    // blank ends the control word and is not part of the text.
    if (!text.empty() && IsWordChar(text.front())) doc += ' ';
    doc += text;
    doc += "\\par}}";
    return doc;
}

std::string PlainOutputText(std::string_view body) {
    // As the rich text reads: a blank the body starts with only ends the control word before it.
    if (body.starts_with(' ')) body.remove_prefix(1);
    // The empty lines before the first line of text go; that line keeps its leading blanks, which
    // centre a heading as on screen.
    const size_t first = body.find_first_not_of(" \r\n");
    if (first == std::string_view::npos) return {};
    const size_t lineEnd = body.find_last_of('\n', first);
    const size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    const size_t last = body.find_last_not_of(" \r\n");
    return std::string(body.substr(start, last - start + 1)) + "\r\n";
}

bool OutputCopied() {
    return g_copied;
}

void ResetOutputCopied() {
    g_copied = false;
}

}  // namespace DIMPRINTCOPY
