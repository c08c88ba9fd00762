/*
 * Checks how output text becomes a rich-text document and how the copy, save and print commands
 * deliver it. MakeRtf is compared with exact documents, then read back through RtfPlainText, a
 * small reader written here independently of it. The command tests call DIMINIT::FileCommand,
 * where 9 prints, 10 copies and 11 saves, and recorders take the place of clipboard, printer,
 * dialogs and message boxes. DIMGLOB, the seams and the output sources are shared by the whole
 * program, so tests reset DIMGLOB first and the fixture puts the others back. Answers to a dialog
 * must be queued before the command that shows it.
 */
#include "output/DIMPRINTCOPY_Copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/DIMINIT_File.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "support/OutputServices.h"
#include "ui/frmGraphOrText.h"

namespace {

namespace fs = std::filesystem;
using DIMPRINTCOPY::MakeRtf;
using DIMPRINTCOPY::OutputKind;

// The plain text a rich-text reader shows for a document: groups, control words and escapes
// interpreted as the format defines them (\par a line break, \'xx a Windows-1252 byte, \uN the
// UTF-16 unit N followed by one fallback character, \\ \{ \} the characters), the font table and
// style sheet skipped. Throws nothing: an unbalanced document gives "<unbalanced>".
std::u16string RtfPlainText(const std::string& doc) {
    // Indexed by byte - 0x80, so byte 0x80 gives U+20AC. Bytes without a character of their own,
    // such as 0x81, map to themselves.
    static const char16_t kHigh[32] = {
        0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
        0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::u16string out;
    // One entry per open group, with a first one for the level outside all groups. A balanced
    // document therefore ends with exactly one entry.
    std::vector<bool> skip{false};
    size_t i = 0, skipNext = 0;
    auto emit = [&](char16_t c) {
        if (skipNext > 0) {
            --skipNext;
            return;
        }
        if (!skip.back()) out += c;
    };
    while (i < doc.size()) {
        const char c = doc[i];
        if (c == '{') {
            // An inner group inherits the state of its parent, so {\s0 Normal;} inside the style
            // sheet stays hidden too.
            skip.push_back(skip.back());
            ++i;
        } else if (c == '}') {
            skip.pop_back();
            // One closing brace too many empties the stack. Returning at once matters, as emit
            // would next call back() on an empty vector.
            if (skip.empty()) return u"<unbalanced>";
            ++i;
        } else if (c == '\\') {
            // A backslash at the very end gives '\0', which is read below as an empty control word
            // and ends the loop.
            const char n = i + 1 < doc.size() ? doc[i + 1] : '\0';
            if (n == '\\' || n == '{' || n == '}') {
                emit(static_cast<char16_t>(n));
                i += 2;
            } else if (n == '\'') {
                // For \'b5 the two characters after the quote give 0xB5; the 4 added to i passes
                // the backslash, the quote and both digits.
                const int b = std::stoi(doc.substr(i + 2, 2), nullptr, 16);
                // Outside 0x80 to 0x9F, Windows-1252 has the same codes as Unicode, so a cast is
                // enough.
                emit(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char16_t>(b));
                i += 4;
            } else {
                size_t j = i + 1;
                while (j < doc.size() && std::isalpha(static_cast<unsigned char>(doc[j]))) ++j;
                const std::string word = doc.substr(i + 1, j - i - 1);
                size_t k = j;
                if (k < doc.size() &&
                    (doc[k] == '-' || std::isdigit(static_cast<unsigned char>(doc[k]))))
                    ++k;
                while (k < doc.size() && std::isdigit(static_cast<unsigned char>(doc[k]))) ++k;
                const std::string param = doc.substr(j, k - j);
                // Only one blank belongs to the control word. A second one is text, which is why
                // the body "  Mean" is shown with one blank left.
                if (k < doc.size() && doc[k] == ' ') ++k;  // the delimiter blank
                if (word == "par") emit(u'\n');
                if (word == "u") {
                    // The number is a signed 16-bit value: -10179 + 65536 = 55357, which is
                    // 0xD83D.
                    emit(static_cast<char16_t>(static_cast<int16_t>(std::stoi(param))));
                    // Set after the emit above; set before it, the unit itself would be swallowed
                    // as the fallback.
                    skipNext = 1;
                }
                // Marks only the innermost open group, so text is shown again after its closing
                // brace.
                if (word == "fonttbl" || word == "stylesheet") skip.back() = true;
                i = k;
            }
        } else {
            // Raw line breaks in the source mean nothing in rich text; only \par starts a new
            // line.
            if (c != '\r' && c != '\n') emit(static_cast<char16_t>(static_cast<unsigned char>(c)));
            ++i;
        }
    }
    return skip.size() == 1 ? out : u"<unbalanced>";
}

TEST(MakeRtf, TheDocumentOfTheOutputFont) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    // Sizes are given in points and written as \fs in half points, so 9 becomes \fs18. Among these
    // cases only a bold value of 1 writes \b; 0 and -1 do not.
    struct Case {
        const char* font;
        const char* size;
        int bold;
        std::string body;
        const char* expected;
    } const cases[] = {
        {"Arial", "9", 1, "\r\nA",
         "{\\rtf0\\ansi{\\fonttbl\\f1\\fnil Arial;}{\\stylesheet {\\s0 Normal;}}"
         "{\\s0\\f1\\fs18\\b\\par A\\par}}"},
        {"Arial", "10.5", 0, " x",  // 10.5 rounds to 10 (halves to even) before doubling
         "{\\rtf0\\ansi{\\fonttbl\\f1\\fnil Arial;}{\\stylesheet {\\s0 Normal;}}"
         "{\\s0\\f1\\fs20 x\\par}}"},
        {"Times", "12", -1, " a{b}\\c",
         "{\\rtf0\\ansi{\\fonttbl\\f1\\fnil Times;}{\\stylesheet "
         "{\\s0 Normal;}}{\\s0\\f1\\fs24 a\\{b\\}\\\\c\\par}}"},
    };
    for (const auto& c : cases) {
        g.OutFontName = c.font;
        g.OutFontSize = c.size;
        g.OutFontBold = c.bold;
        // Each body line break becomes \par, and one more \par closes the document whatever the
        // body ends with.
        EXPECT_EQ(MakeRtf(c.body), c.expected) << c.body;
    }
}

TEST(MakeRtf, AnyTypedTextComesBackAsItsOwnText) {
    ResetDimGlob();
    struct Case {
        std::string body;
        std::u16string shown;
    } const cases[] = {
        // The blank a body starts with ends the control word before it, as a reader takes it.
        {"\r\nA", u"\nA\n"},
        {" {unbalanced", u"{unbalanced\n"},
        {" }\\par{", u"}\\par{\n"},
        {"  Mean \xC2\xB5 = 5\xE2\x82\xAC, caf\xC3\xA9", u" Mean \u00B5 = 5\u20AC, caf\u00E9\n"},
        {" x \xE2\x89\xA5 y", u"x \u2265 y\n"},  // not in Windows-1252
        {" \xF0\x9F\x98\x80", u"\U0001F600\n"},  // outside the 16-bit plane
        {"Alpha", u"Alpha\n"},  // a body starting with a letter still reads as itself
        {"12 rows", u"12 rows\n"},
    };
    // "12 rows" placed directly behind \fs18 would be read as size 1812 followed by " rows", so
    // such a body must be kept apart from the control word before it.
    for (const auto& c : cases) {
        const std::string doc = MakeRtf(c.body);
        for (unsigned char ch : doc) EXPECT_LT(ch, 0x80) << "the document is plain ASCII";
        // The shown text ends in one more line break than the body, from the closing \par.
        EXPECT_EQ(RtfPlainText(doc), c.shown) << doc;
    }
    EXPECT_EQ(MakeRtf(" \xF0\x9F\x98\x80").find("\\u-10179?\\u-8704?") != std::string::npos, true)
        << "U+1F600 is the UTF-16 pair D83D DE00";
}

TEST(PlainOutputText, ReadsAsTheRichTextWithEveryHeadingLineCentred) {
    ResetDimGlob();
    struct Case {
        std::string body;
        const char* plain;
    } const cases[] = {
        // A table's or a calculation's text: a line break, then heading lines centred by blanks.
        {"\r\n    Short heading\r\nThe widest heading line\r\n  Middle one\r\n\r\nrows  \r\n",
         "    Short heading\r\nThe widest heading line\r\n  Middle one\r\n\r\nrows\r\n"},
        // Empty lines, blanks only, before the first line of text.
        {"\r\n  \r\n\r\n   Centred\r\n", "   Centred\r\n"},
        // The summary's blank that ends the control word; the next blank is the text's own.
        {" The sample size", "The sample size\r\n"},
        {"  Indented", " Indented\r\n"},
        {"No heading", "No heading\r\n"},
        {" \r\n  ", ""},
    };
    for (const auto& c : cases) {
        // Blanks and empty lines at the end are dropped and a single line break is added, so "rows
        // " ends as "rows". A body of nothing but blanks gives an empty string, without even that
        // line break. After a leading line break the first text line keeps its indent, since that
        // centres it.
        EXPECT_EQ(DIMPRINTCOPY::PlainOutputText(c.body), c.plain) << c.body;
    }
}

// ---------------------------------------------------------------------------------------------
// The output commands, from the File menu, on a headless clipboard, printer and file system.

class OutputCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        // mkdtemp writes the unique name over the X's, so this has to be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/quantorel-output-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // The setters hand back what they replace. Keeping that lets TearDown restore the state
        // other tests rely on.
        previousSeams_ = DIMINIT::SetFileCommandSeams({});
        // Clears the sources of kinds 0 to 5 and stores the old ones in that order, so that index
        // k in TearDown finds its own source again.
        for (int k = 0; k < 6; ++k)
            previousSources_.push_back(
                DIMPRINTCOPY::SetOutputSource(static_cast<OutputKind>(k), {}));
    }
    void TearDown() override {
        DIMINIT::SetFileCommandSeams(previousSeams_);
        for (int k = 0; k < 6; ++k)
            DIMPRINTCOPY::SetOutputSource(static_cast<OutputKind>(k), previousSources_[k]);
        fs::remove_all(dir_);
    }

    // Opens a window of a kind holding a valid result, with an output source that prints a line,
    // shows a picture and reads as text.
    void OpenWindowWithResult(int kind) {
        // The same number serves twice: as the File command that opens the window and, below, as
        // the OutputKind whose source is set.
        DIMINIT::FileCommand(kind);
        DimGlob& g = DIMGLOB;
        g.ResultValid = true;
        g.LastParPos = 3;
        g.TestTitle = "t-test";
        DIMPRINTCOPY::OutputSource source;
        // The lambda holds a pointer to the fixture, so it must not outlive the test; TearDown
        // replaces it with the previous source.
        source.Print = [this](platform::Canvas& printer) {
            printer.SetCurrentX(0);
            printer.SetCurrentY(0);
            printer.Print("printed output");
            ++prints_;
        };
        source.Picture = [] {
            platform::Picture p;
            p.Width = 100;
            p.Height = 50;
            return std::optional<platform::Picture>(p);
        };
        source.Text = [] { return std::string("\r\nOutput text"); };
        DIMPRINTCOPY::SetOutputSource(static_cast<OutputKind>(kind), source);
    }
    std::string Read(const std::string& name) {
        // Binary mode keeps CR LF pairs and bitmap bytes exactly as they were written.
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    int prints_ = 0;
    DIMINIT::FileCommandSeams previousSeams_;
    std::vector<DIMPRINTCOPY::OutputSource> previousSources_;
    platform::ScopedMsgBoxRecorder boxes_;
    // Has to stay above the four references that follow: members are initialised in declaration
    // order, and those refer to parts of this object.
    testsupport::RecordedOutputServices services_;
    platform::ScopedFileDialogRecorder& dialogs_ = services_.dialogs;
    platform::RecordingClipboard& clipboard_ = services_.clipboard;
    platform::RecordingPrinter& printer_ = services_.printer;
    platform::RecordingPictureWriter& pictures_ = services_.pictures;
};

TEST_F(OutputCommands, CopyAsTextPutsRichAndPlainTextOnTheClipboardAndConfirms) {
    OpenWindowWithResult(1);
    platform::ModalScript script;
    // The command runs the dialog to its end before it returns, so the answer has to be waiting
    // beforehand.
    script.Then(testsupport::ChooseTextOutput);
    DIMINIT::FileCommand(10);
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGraphOrText"});
    ASSERT_TRUE(clipboard_.RichText.has_value());
    // The rich text is made from the source's body as it stands, while the plain form loses the
    // leading line break.
    EXPECT_EQ(*clipboard_.RichText, MakeRtf("\r\nOutput text"));
    // The same text plain beside it, for a plain-text editor or a console.
    ASSERT_TRUE(clipboard_.Text.has_value());
    EXPECT_EQ(*clipboard_.Text, "Output text\r\n");
    EXPECT_FALSE(clipboard_.Image.has_value());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().prompt,
              "Table Has Been Copied To the Clipboard for Pasting Into Other Applications");
    EXPECT_EQ(boxes_.Last().title, "Copy");
    // A confirmation, not a warning.
    EXPECT_EQ(boxes_.Last().buttons, platform::vbInformation);
    EXPECT_FALSE(DIMGLOB.PictureChosen);
}

TEST_F(OutputCommands, CopyAsPictureWhenOKIsPressedUntouched) {
    OpenWindowWithResult(1);
    platform::ModalScript script;
    // The dialog starts on the picture choice, so OK alone copies the picture and sets
    // PictureChosen.
    script.ThenClick("cmdOK");
    DIMINIT::FileCommand(10);
    ASSERT_TRUE(clipboard_.Image.has_value());
    EXPECT_EQ(clipboard_.Image->Width, 100);
    EXPECT_FALSE(clipboard_.RichText.has_value());
    EXPECT_TRUE(DIMGLOB.PictureChosen);
    EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(OutputCommands, CancelOrCloseOfTheQuestionCopiesNothingAndSaysNothing) {
    OpenWindowWithResult(1);
    // Stands for earlier clipboard contents. A command that emptied the clipboard before asking
    // would lose them.
    clipboard_.RichText = "what the user had";
    DIMGLOB.PictureChosen = true;
    platform::ModalScript script;
    // Three ways out of the dialog, each used up by one of the three copy commands below: the
    // Cancel button after a changed choice, closing the window, and Escape.
    script
        .Then([](platform::Form& f) {
            auto& d = static_cast<frmGraphOrText&>(f);
            d.optCopyChoice[1].UserClick();  // changed, then cancelled
            d.cmdCancel.UserClick();
        })
        .ThenClose()
        .ThenPressEscape();
    for (int i = 0; i < 3; ++i) DIMINIT::FileCommand(10);
    // The dialog came up all three times, so a cancelled command does not block the next one.
    EXPECT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(clipboard_.Clears, 0);
    EXPECT_EQ(*clipboard_.RichText, "what the user had");
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(DIMGLOB.PictureChosen) << "the previous answer is kept";
    EXPECT_FALSE(DIMGLOB.AbortFlag) << "the File command clears it";
}

TEST_F(OutputCommands, NothingIsCopiedOrConfirmedWithoutAValidResult) {
    OpenWindowWithResult(1);
    DIMGLOB.ResultValid = false;
    platform::ModalScript script;
    DIMINIT::FileCommand(10);
    DIMINIT::FileCommand(9);
    DIMINIT::FileCommand(11);
    // The script has no answers queued, and none is needed: the result is checked before any
    // dialog is shown.
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(clipboard_.Clears, 0);
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_TRUE(printer_.Jobs.empty());
    EXPECT_EQ(dialogs_.Count(), 0u);
}

TEST_F(OutputCommands, AGraphIsCopiedAsAPictureWithoutAsking) {
    OpenWindowWithResult(2);
    platform::ModalScript script;
    DIMINIT::FileCommand(10);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(clipboard_.Image.has_value());
    EXPECT_EQ(boxes_.Last().prompt.substr(0, 20), "Graph Has Been Copie");

    // A graph with no picture yet: nothing copied, nothing confirmed.
    boxes_.Clear();
    // A source made from {} has none of its functions set, so there is no picture to fetch.
    DIMPRINTCOPY::SetOutputSource(OutputKind::Graph, {});
    clipboard_.Clear();
    // The test's own Clear must not be mistaken for one made by the command, so the count restarts
    // at 0.
    clipboard_.Clears = 0;
    DIMINIT::FileCommand(10);
    EXPECT_EQ(clipboard_.Clears, 0);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(OutputCommands, SaveOutputAsTextWritesTheDocumentAndLeavesTheClipboard) {
    OpenWindowWithResult(1);
    clipboard_.RichText = "what the user had";
    platform::ModalScript script;
    std::string caption;
    script.Then([&caption](platform::Form& f) {
        // Read while the dialog is up, before the answer on the next line ends it.
        caption = f.Caption();
        testsupport::ChooseTextOutput(f);
    });
    dialogs_.Answer((dir_ / "out.rtf").string());
    DIMINIT::FileCommand(11);
    // The proposed name joins the window's kind and number with the extension of the chosen
    // format.
    EXPECT_EQ(dialogs_.Last().request.fileName, "Table1.rtf");
    // The file ends with a line break after the document, which the clipboard copy does not have.
    EXPECT_EQ(Read("out.rtf"), MakeRtf("\r\nOutput text") + "\r\n");
    EXPECT_EQ(clipboard_.Clears, 0);
    EXPECT_EQ(*clipboard_.RichText, "what the user had");
    EXPECT_TRUE(boxes_.Shown().empty()) << "a save ends without a message";
    EXPECT_EQ(caption, "Save Output");
}

TEST_F(OutputCommands, SaveOutputAsPictureOfTheDistributionGraph) {
    DIMINIT::FileCommand(0);
    // A second window is opened so that the proposed name has to carry the active window's number,
    // 2, and not always 1.
    DIMINIT::FileCommand(0);  // Calculation 2
    DIMGLOB.DistrGraphShown = true;
    DIMPRINTCOPY::OutputSource graph;
    graph.Picture = [] { return std::optional<platform::Picture>(platform::Picture{}); };
    DIMPRINTCOPY::SetOutputSource(OutputKind::DistributionGraph, graph);
    platform::ModalScript script;
    dialogs_.Answer((dir_ / "d.bmp").string());
    DIMINIT::FileCommand(11);
    EXPECT_TRUE(script.Shown().empty()) << "the distribution graph is always a picture";
    EXPECT_EQ(dialogs_.Last().request.fileName, "Calc2Distribution.bmp");
    ASSERT_EQ(pictures_.Encoded.size(), 1u);
    EXPECT_EQ(Read("d.bmp"), pictures_.Bytes) << "the file holds the encoded picture";
    // Counts the directory's entries: d.bmp alone, so no temporary file stays behind after a save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // A picture that cannot be encoded says so and leaves nothing behind.
    pictures_.Result = false;
    dialogs_.Answer((dir_ / "e.bmp").string());
    DIMINIT::FileCommand(11);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().title, "Save Output");
    EXPECT_FALSE(fs::exists(dir_ / "e.bmp"));
    // Still only d.bmp from the first save; the failed one left neither its target nor a partial
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(OutputCommands, PrintDrawsOnePageWithTheChosenCopies) {
    OpenWindowWithResult(1);
    // Stands in for the printer dialog: the copies go back through the reference, and true means
    // OK.
    printer_.Dialog = [](int& copies) {
        copies = 3;
        return true;
    };
    DIMINIT::FileCommand(9);
    ASSERT_EQ(printer_.Jobs.size(), 1u);
    EXPECT_EQ(printer_.Jobs[0].Copies, 3);
    ASSERT_EQ(printer_.Jobs[0].Pages.size(), 1u);
    // Three copies are one job with one page and a copy count of 3; the source draws once, not
    // once per copy.
    EXPECT_EQ(prints_, 1);
    const auto& ops = printer_.Jobs[0].Pages[0].Ops;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].text, "printed output");
    EXPECT_EQ(ops[0].font.Name, "Arial");
    EXPECT_TRUE(ops[0].font.Bold);
    // The 5 % margin moves the origin in from the printable area's corner.
    const auto page = platform::Printer().Width();
    EXPECT_NEAR(ops[0].x1, 0.05 * page, 1);

    printer_.Dialog = [](int&) { return false; };  // Cancel
    DIMINIT::FileCommand(9);
    // Still the job from before: cancelling the dialog starts no new one.
    EXPECT_EQ(printer_.Jobs.size(), 1u);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(OutputCommands, ACalculationIsOutputForAValidResultEvenWhenSavedSince) {
    OpenWindowWithResult(0);
    DIMGLOB.AnalysisTitle = "Student's t-test.";
    // Only the mark for unsaved changes is cleared; ResultValid stays true, and that is what
    // output depends on.
    DIMGLOB.WinChanged[1].Changed = false;  // saved since the calculation
    DIMGLOB.OutHeadLine = {"its own"};
    int previews = 0;
    std::vector<std::string> heading;
    // A copy of the seams in force, so that only the preview is replaced and the others stay as
    // they were.
    auto seams = DIMINIT::FileSeams();
    seams.ShowOutputPreview = [&previews, &heading] {
        ++previews;
        // The heading has to be captured inside the call, because the output's heading is in place
        // only while the preview runs.
        heading = DIMGLOB.OutHeadLine;
    };
    DIMINIT::SetFileCommandSeams(seams);
    DIMINIT::FileCommand(9);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(heading, std::vector<std::string>{"Student's t-test."});
    EXPECT_EQ(DIMGLOB.OutHeadLine, std::vector<std::string>{"its own"})
        << "the preview's heading is the output's alone";
    // The result is still marked valid, but without rows the preview is not opened and the count
    // stays at 1.
    DIMGLOB.LastParPos = 0;
    DIMINIT::FileCommand(9);
    EXPECT_EQ(previews, 1) << "no rows, no output";
}

TEST(OutputHeadLines, CalculationTitleSplits) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    struct Case {
        const char* title;
        bool groupSeq, shift;
        std::vector<std::string> lines;
    } const cases[] = {
        {"Plain title.", false, false, {"Plain title."}},
        {"Design with 2 Interim Analyses of means.",
         true,
         false,
         {"Design with 2 Interim Analyses ", "of means."}},
        {"Shift model\r\nsecond line.", false, true, {"Shift model", "second line."}},
        {"Anal x\r\nsecond", true, true, {"Anal x", "second"}},  // the line break wins
        {"No break.", false, true, {"No break."}},
    };
    // A group-sequential title is split behind "Interim Analyses ", whose blank stays on the first
    // line, and a shift model's title at its line break. With both flags set the line break
    // decides, and a title with nothing to split at stays one line.
    for (const auto& c : cases) {
        g.AnalysisTitle = c.title;
        g.IsGroupSeq = c.groupSeq;
        g.ShiftModelSet = c.shift;
        EXPECT_EQ(DIMINIT::CalcHeadLines(), c.lines) << c.title;
    }
}

TEST(OutputHeadLines, MonteCarloRowsThreeToALine) {
    ResetDimGlob();
    const DIMINIT::MonteHeading h{
        "Monte Carlo of a t-test",
        {{"&Alpha", " .05"}, {"Po&wer", " .8"}, {"&N", " 30"}, {"&Mean", " 1"}, {"&SD", " 2"}}};
    // The second argument is the index of the last row, so 4 takes all five rows: three on the
    // first line, two on the next, four blanks between them. The "&" marks and the blank before
    // each value are removed, which turns "Po&wer" and " .8" into "Power=.8".
    EXPECT_EQ(DIMINIT::MonteHeadLines(h, 4, "title."),
              (std::vector<std::string>{"Monte Carlo of a t-test", "Alpha=.05    Power=.8    N=30",
                                        "Mean=1    SD=2"}));
    // Rows 0 to 2 fill one line; with the heading and the empty line that makes 3.
    EXPECT_EQ(DIMINIT::MonteHeadLines(h, 2, "two\r\nlines").size(), 3u)
        << "one more, empty, line for a title with a line break";
}

TEST(OutputChoiceDialog, CaptionedForTheCommand) {
    ResetDimGlob();
    frmGraphOrText& d = platform::Instance<frmGraphOrText>();
    // The dialog takes its wording from this field, 2 for save and 1 for copy, so it is set before
    // OutputChoice runs.
    DIMGLOB.OutputCommand = 2;
    d.Load();
    d.OutputChoice();
    d.OutputChoice();  // applying it again changes nothing
    EXPECT_EQ(d.Caption(), "Save Output");
    EXPECT_EQ(d.optCopyChoice[0].Caption(), "Save as Picture (Bitmap format)");
    EXPECT_EQ(d.optCopyChoice[1].Caption(), "Save as Text (RTF format)");
    EXPECT_TRUE(d.optCopyChoice[0].Value());
    EXPECT_EQ(d.HelpContextID(), 201);
    // The same instance is loaded again for the copy command, and no wording from the save command
    // may carry over.
    d.Unload();
    DIMGLOB.OutputCommand = 1;
    d.Load();
    d.OutputChoice();
    EXPECT_EQ(d.Caption(), "Copy Output");
    EXPECT_EQ(d.optCopyChoice[1].Caption(), "Copy as Text (RTF format)");
    d.Unload();
}

}  // namespace
