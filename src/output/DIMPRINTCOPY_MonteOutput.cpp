/*
 * Writes the results of a Monte Carlo simulation as a drawing and as tabbed text. ReadDesign
 * copies what is needed from the simulation panel, while the estimates come straight from the
 * captions of the result grid, so the output repeats what the window shows. DrawMonteOutput and
 * MonteOutputText go through the same sections in the same order: header, design table, result
 * line, estimates, the lblASN section and data tables. Group-sequential designs leave out the
 * header, the result line and the data tables. MonteOutputSource wraps both forms for the print
 * and copy commands.
 */
#include "output/DIMPRINTCOPY_MonteOutput.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Output.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_DataBlock.h"
#include "output/DIMPRINTCOPY_Target.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "ui/MonteResultGrid.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace DIMPRINTCOPY {

namespace {

using target::TextHeight;
using target::TextWidth;

constexpr const char* kTab = "\t";
constexpr const char* kLimitsWords = "Lower    Estim.    Upper ";

// The upper limit leaves room for the final and the over-all row: LastRow is at most kRows - 1,
// still a valid index into the grid's labels.
int Interim() {
    return std::clamp(DIMGLOB.NoOfInterim, 0, MonteResultGrid::kRows - 2);
}

// The last row of the estimates: the over-all row with interim analyses, else the one analysis.
int LastRow() {
    return Interim() >= 1 ? Interim() + 1 : 0;
}

// Whether row k shows a value in the third column: a group-sequential design's boundary at
// every analysis, the final one included; a test's acceptance at the interim analyses only; an
// interval's joint rate of coverage and width wherever the window shows it (every analysis and
// over all); nothing for an equivalence interval, which has no third column.
bool ThirdColumnAt(const MonteResultGrid& frm, int k) {
    const DimGlob& g = DIMGLOB;
    if (g.IsGroupSeq) return k <= Interim();
    if (g.MonteCIWithinLimits) return false;
    if (g.MonteIsCI) return frm.lblPrAcceptEstimate[k].Visible();
    // With 2 interim analyses LastRow is 3, so rows 0 and 1 qualify, but neither the final row 2
    // nor the over-all row 3. Without interim analyses no row does.
    return k < LastRow() - 1;
}

// What the output reads of the simulation panel (empty when it is not loaded).
struct Design {
    std::string size1, size2, reject, accept;  // column headings
    bool size2Shown = false, acceptShown = false, firstAcceptBoxShown = false;
    // ReadDesign fills these by the panel's kAnalyses and the outputs read them up to Interim(),
    // so neither may go beyond the 6 places.
    std::array<std::string, 6> analysis, size1Text, size2Text, rejectText, acceptText;
    std::array<bool, 6> acceptBoxShown{};
    std::string secondAnalysis;  // the caption of line 1, the width reference of the row titles
};

// The values are copied, so the rest of the output does not depend on the panel. Without a panel
// the texts stay empty and the flags false, and the design table comes out without content.
Design ReadDesign() {
    Design d;
    const frmShowIntPar* p = frmShowIntPar::IfLoaded();
    if (!p) return d;
    d.size1 = p->lblSize1.Caption();
    d.size2 = p->lblSize2.Caption();
    d.reject = p->lblRejectH0.Caption();
    d.accept = p->lblAcceptH0.Caption();
    d.size2Shown = p->lblSize2.Visible();
    d.acceptShown = p->lblAcceptH0.Visible();
    d.firstAcceptBoxShown = p->txtAcceptH0[0].Visible();
    for (int k = 0; k < frmShowIntPar::kAnalyses; ++k) {
        d.analysis[k] = p->lblAnalysis[k].Caption();
        d.size1Text[k] = p->txtSize1[k].Text();
        d.size2Text[k] = p->txtSize2[k].Text();
        d.rejectText[k] = p->txtRejectH0[k].Text();
        d.acceptText[k] = p->txtAcceptH0[k].Text();
        d.acceptBoxShown[k] = p->txtAcceptH0[k].Visible();
    }
    d.secondAnalysis = d.analysis[1];
    return d;
}

// Makes "Study &Time" read "Study Time": the ampersand only marks the access key in the window.
std::string Heading(const std::string& caption) {
    return platform::LTrim(DIMGNRL::StripAmpersand(caption));
}

// The sub-title of an estimate column: the three words, padded to the width of the first number
// and its gap when that is wider than "Lower".
std::string SubHeader(platform::Canvas& t, const MonteResultGrid& frm) {
    const std::string first = frm.lblSignEstimate[0].Caption();
    const size_t blank = first.find(' ');
    // A caption without a blank is one number.
    const std::string number = first.substr(0, blank);
    if (TextWidth(t, number) < TextWidth(t, "Lower")) return kLimitsWords;
    // The gap is taken to end at the next "0". For "0.04981  0.05102" the reference is the first
    // nine characters, the number and two blanks. If no zero follows, the whole caption is the
    // reference.
    const size_t zero = blank == std::string::npos ? std::string::npos : first.find('0', blank);
    // The first word only sets the width; the three padded after it are returned, so each limit
    // word stands over its number.
    std::vector<std::string> words = {first.substr(0, zero), "Lower", "Estim.", "Upper"};
    DIMGNRL::PadToWidest(t, words, " ");
    return words[1] + words[2] + words[3];
}

// The four titles of the design table, padded to the widest. drawn: the drawn form asks the
// panel's headings for visibility, the text form the first accept box.
std::array<std::string, 4> SizeTitles(platform::Canvas& t, const Design& d, bool drawn) {
    std::array<std::string, 4> titles;
    titles[0] = Heading(d.size1) + "  ";
    // A second size needs two samples and a first heading other than "Study Time". A title that is
    // not wanted stays empty but is still padded with the rest.
    const bool second =
        Heading(d.size1) != "Study Time" && DIMGLOB.NoOfSamples >= 2 && (!drawn || d.size2Shown);
    if (second) titles[1] = Heading(d.size2) + "  ";
    titles[2] = Heading(d.reject) + "  ";
    if (drawn ? d.acceptShown : d.firstAcceptBoxShown) titles[3] = Heading(d.accept);
    DIMGNRL::PadToWidest(t, titles, " ");
    return titles;
}

// Compares the caption with its access key still in it, so it holds only while the panel writes
// the ampersand exactly there; SizeTitles compares the stripped heading instead.
bool NoSecondSize(const Design& d) {
    return platform::LTrim(d.size1) == "Study &Time";
}

// Interim rows are named here, counted from 1; the final and the over-all row take the window's
// own captions.
std::string RowTitle(const MonteResultGrid& frm, int k, bool drawn) {
    if (k < Interim()) return (drawn ? "Interim " : "Int. Analysis ") + std::to_string(k + 1);
    return frm.lblInterimAnalysis[k].Caption();
}

std::string ResultLine(const MonteResultGrid& frm) {
    return "Results of " + frm.SimValueCaption() + " Monte Carlo Simulations.";
}

// An empty text gives plain blanks as wide as the reference, which keeps the columns after it in
// place.
std::string Fit(platform::Canvas& t, const std::string& reference, const std::string& text) {
    return DIMGNRL::FitText(t, reference, text, " ", 1);
}

// A rule across [a, b] at mid-line; it leaves the position at its end, half a line lower.
void Rule(platform::Canvas& t, int a, int b, int lineHeight) {
    const double y = t.CurrentY() + lineHeight / 2.0;
    t.Line(a, y, b, y);
}

// Leaves the line open, so several calls fill the columns of one line until a line break is
// printed.
void PrintAt(platform::Canvas& t, int x, const std::string& text) {
    t.SetCurrentX(x);
    t.PrintContinue(text);
}

}  // namespace

void DrawMonteOutput(const MonteResultGrid& frm, platform::Canvas& t) {
    const DimGlob& g = DIMGLOB;
    const int interim = Interim();
    const int lastRow = LastRow();
    const Design d = ReadDesign();
    const std::string subHeader = SubHeader(t, frm);
    // Row number interim is the final analysis, the last one before the over-all row; its caption
    // sets the width of the label column.
    const std::string finalCaption = frm.lblInterimAnalysis[interim].Caption();
    const int labelWidth = TextWidth(t, finalCaption + "  ");
    const int colWidth = TextWidth(t, subHeader + "        ");
    const int lastColWidth = TextWidth(t, subHeader + " ");
    // Widths of 80, 150 and 120 give 85 + 310 + 125 = 520. The columns start at 80, 230 and 380
    // without the extra 5s, so the last one ends at 500, inside the rules.
    const int totalWidth = (labelWidth + 5) + 2 * (colWidth + 5) + (lastColWidth + 5);
    const int x1 = labelWidth, x2 = labelWidth + colWidth, x3 = labelWidth + 2 * colWidth;
    const int lineHeight = TextHeight(t, "H");
    const std::array<std::string, 4> titles = SizeTitles(t, d, true);
    // RTrim drops the blanks of an absent last title, so that the underline and the centring
    // follow the titles really shown.
    const std::string header = platform::RTrim(titles[0] + titles[1] + titles[2] + titles[3]);
    const int headerWidth = TextWidth(t, header);
    // One width serves all four columns because SizeTitles has padded the titles alike.
    const int cellWidth = TextWidth(t, titles[0]);
    const int titleWidth = TextWidth(t, d.secondAnalysis + "       ");
    // With a total of 520, titles of 300 and row titles of 100 the margin is 60 and the cells
    // start at 160.
    const int x0 = (totalWidth - (headerWidth + titleWidth)) / 2;
    const std::string& NL = g.NL;
    const bool withinLimits = g.MonteCIWithinLimits;

    target::SetOuterWidth(t, totalWidth);
    // Entry 0 of OutHeadLine is not counted, and max covers an empty list. With 4 entries and 2
    // interim analyses this is 3 + 3 + 3 + 8 + 4 + 6 = 27 lines. Data tables are not included:
    // DrawDataBlock adds their height itself.
    int lines = std::max(0, static_cast<int>(g.OutHeadLine.size()) - 1) + 3 + (interim + 1) + 8 +
                (interim + 2) + 6;
    if (g.IsGroupSeq || !g.TableDerived) lines += 3;
    const std::string state = frm.RunStateCaption();
    if (!state.empty()) ++lines;
    if (g.IsGroupSeq) lines += 2 + g.LastParPos / 2 + 3 + 1;
    target::SetOuterHeight(t, lines * lineHeight);
    if (t.IsPrinter()) target::CentreOnPage(t, totalWidth);

    if (!g.IsGroupSeq) {
        DrawHeader(t, totalWidth);
        Rule(t, 0, totalWidth, lineHeight);
    }
    t.PrintContinue(NL);

    // The design of the simulated study: titles centred, row titles at the left edge.
    const int cells = x0 + titleWidth;
    t.SetCurrentX(cells);
    t.Print(header);
    Rule(t, cells, cells + headerWidth, lineHeight);
    t.PrintContinue(NL);
    for (int k = 0; k <= interim; ++k) {
        PrintAt(t, 0, d.analysis[k]);
        PrintAt(t, cells, d.size1Text[k]);
        // Positions are multiples of cellWidth, so a cell that is left out does not shift the ones
        // after it.
        if (!NoSecondSize(d)) PrintAt(t, cells + cellWidth, d.size2Text[k]);
        PrintAt(t, cells + 2 * cellWidth, d.rejectText[k]);
        if (d.acceptBoxShown[k]) PrintAt(t, cells + 3 * cellWidth, d.acceptText[k]);
        t.PrintContinue(NL);
    }
    Rule(t, 0, totalWidth, lineHeight);
    // Print ends the line after the two breaks, which makes three line ends, as in the text form.
    t.Print(NL + NL);

    if (!g.IsGroupSeq) {
        const std::string result = ResultLine(frm);
        t.SetCurrentX(totalWidth / 2 - TextWidth(t, result) / 2);
        t.Print(result);
        // How the run ended and its seed, so that a stopped run does not read as a finished one.
        if (!state.empty()) {
            t.SetCurrentX(totalWidth / 2 - TextWidth(t, state) / 2);
            t.Print(state);
        }
        Rule(t, 0, totalWidth, lineHeight);
        t.PrintContinue(NL);
    }

    PrintAt(t, x1, frm.lblSignLevel.Caption());
    PrintAt(t, x2, frm.lblPower.Caption());
    if (!withinLimits) PrintAt(t, x3, frm.lblPrAccept.Caption());
    t.PrintContinue(NL);

    PrintAt(t, 0, "Analysis No");
    // Group-sequential designs have one caption of the window for each column; the others show the
    // lower limit, estimate and upper limit.
    if (g.IsGroupSeq) {
        PrintAt(t, x1, frm.lblSignEst.Caption());
        PrintAt(t, x2, frm.lblPowerEst.Caption());
        PrintAt(t, x3, frm.lblPrAcceptEst.Caption());
    } else {
        PrintAt(t, x1, subHeader);
        PrintAt(t, x2, subHeader);
        if (!withinLimits) PrintAt(t, x3, subHeader);
    }
    t.PrintContinue(NL);

    // The underline of the titles, in pieces on one line.
    const double y0 = t.CurrentY();
    t.SetCurrentX(0);
    Rule(t, 0, TextWidth(t, finalCaption), lineHeight);
    // Each Rule leaves the position half a line lower. Going back to y0 first keeps the pieces
    // level instead of stepping down the page.
    for (int x : {x1, x2, x3}) {
        if (x == x3 && withinLimits) break;
        t.SetCurrentY(y0);
        Rule(t, x, x + lastColWidth, lineHeight);
    }
    t.PrintContinue(NL);

    for (int k = 0; k <= lastRow; ++k) {
        PrintAt(t, 0, RowTitle(frm, k, true));
        PrintAt(t, x1, frm.lblSignEstimate[k].Caption());
        PrintAt(t, x2, frm.lblPowerEstimate[k].Caption());
        if (ThirdColumnAt(frm, k)) PrintAt(t, x3, frm.lblPrAcceptEstimate[k].Caption());
        t.PrintContinue(NL);
    }
    Rule(t, 0, totalWidth, lineHeight);
    t.PrintContinue(NL);

    // These figures need at least one interim analysis and are not shown for multiple comparisons.
    if (interim >= 1 && !g.IsMultComp) {
        const std::string asn = frm.lblASN.Caption();
        PrintAt(t, x1, frm.lblH0True.Caption());
        t.SetCurrentX(x2);
        t.Print(frm.lblH1True.Caption());
        // The caption is split over two lines after 7 characters: "ABCDEFG HI" gives "ABCDEFG" and
        // "HI". The length test below matters, since substr(7) throws for a shorter string.
        PrintAt(t, 0, asn.substr(0, std::min<size_t>(7, asn.size())));
        if (!g.IsGroupSeq) {
            PrintAt(t, x1, subHeader);
            t.SetCurrentX(x2);
            t.Print(subHeader);
        } else {
            // There are no limit words here, but the line must still end before the second half of
            // the caption.
            t.PrintContinue(NL);
        }
        PrintAt(t, 0, platform::LTrim(asn.size() > 7 ? asn.substr(7) : ""));
        PrintAt(t, x1, frm.lblASNH0Est.Caption());
        t.SetCurrentX(x2);
        t.Print(frm.lblASNH1Est.Caption());
        Rule(t, 0, totalWidth, lineHeight);
        t.PrintContinue(NL);
    }

    if (!g.IsGroupSeq && g.TableDerived) {
        DrawDataBlock(t);
        Rule(t, 0, totalWidth, lineHeight);
    }
}

std::string MonteOutputText(const MonteResultGrid& frm, platform::Canvas& t) {
    const DimGlob& g = DIMGLOB;
    const std::string& NL = g.NL;
    const int interim = Interim();
    const int lastRow = LastRow();
    const Design d = ReadDesign();
    const std::string subHeader = SubHeader(t, frm);
    const bool withinLimits = g.MonteCIWithinLimits;

    // Column widths are carried as sample strings, because FitText measures a reference in the
    // font of t. Padding fits each field to its column, and tabs separate the fields.
    const std::string labelRef = frm.lblInterimAnalysis[interim].Caption() + "  ";
    const std::string colRef = subHeader + "      ";
    const std::string& lastColRef = subHeader;
    const std::string tableRef = labelRef + kTab + colRef + kTab + colRef + kTab + lastColRef;
    const std::string rule = DIMGNRL::FitText(t, tableRef, "", "_", 1);
    const std::string titleRef = d.secondAnalysis + "0 ";
    const std::array<std::string, 4> titles = SizeTitles(t, d, false);
    const std::string designLine =
        titles[0] + kTab + titles[1] + kTab + titles[2] + kTab + titles[3];
    const std::string designRule = DIMGNRL::FitText(t, designLine, "", "_", 1);
    // The whole title line is centred once just to count the blanks in front of it. The same
    // indent then goes before every design line, as centring each by itself would break the
    // columns. The "0" in titleRef ends the count even when the caption is empty.
    const std::string centred = DIMGNRL::FitText(t, tableRef, titleRef + kTab + designLine, " ", 3);
    const std::string indent = centred.substr(0, centred.find_first_not_of(' '));
    const auto blanks = [&](const std::string& ref) { return Fit(t, ref, ""); };

    std::string text;
    if (!g.IsGroupSeq) text = NL + HeaderText(t, tableRef) + NL + rule + NL;

    text += indent + blanks(titleRef) + kTab + designLine + NL;
    text += indent + blanks(titleRef) + kTab + designRule + NL;
    for (int k = 0; k <= interim; ++k) {
        // Fitting to titles[0] serves every column, since the titles are equally wide. A missing
        // second size becomes blanks with its tab kept, so the rejection value stays in its own
        // column.
        text += indent + Fit(t, titleRef, d.analysis[k]) + kTab +
                Fit(t, titles[0], d.size1Text[k]) + kTab +
                (NoSecondSize(d) ? blanks(titles[0]) : Fit(t, titles[0], d.size2Text[k])) + kTab +
                Fit(t, titles[0], d.rejectText[k]);
        if (d.acceptBoxShown[k]) text += kTab + Fit(t, titles[0], d.acceptText[k]);
        text += NL;
    }
    text += rule + NL + NL + NL;

    if (!g.IsGroupSeq) {
        text += DIMGNRL::FitText(t, tableRef, ResultLine(frm), " ", 3) + NL;
        if (const std::string state = frm.RunStateCaption(); !state.empty())
            text += DIMGNRL::FitText(t, tableRef, state, " ", 3) + NL;
        text += rule + NL;
    }

    // The first field is blank because the label column gets its title only on the next line.
    text += blanks(labelRef) + kTab + Fit(t, colRef, frm.lblSignLevel.Caption()) + kTab +
            Fit(t, colRef, frm.lblPower.Caption());
    if (!withinLimits) text += kTab + Fit(t, lastColRef, frm.lblPrAccept.Caption());
    text += NL;

    text += Fit(t, labelRef, "Analysis No");
    if (g.IsGroupSeq) {
        text += kTab + Fit(t, colRef, frm.lblSignEst.Caption()) + kTab +
                Fit(t, colRef, frm.lblPowerEst.Caption()) + kTab +
                Fit(t, lastColRef, frm.lblPrAcceptEst.Caption());
    } else {
        text += kTab + Fit(t, colRef, subHeader) + kTab + Fit(t, colRef, subHeader);
        if (!withinLimits) text += kTab + Fit(t, lastColRef, subHeader);
    }
    text += NL + rule + NL;

    for (int k = 0; k <= lastRow; ++k) {
        text += Fit(t, labelRef, RowTitle(frm, k, false)) + kTab +
                Fit(t, colRef, frm.lblSignEstimate[k].Caption()) + kTab +
                Fit(t, colRef, frm.lblPowerEstimate[k].Caption());
        // The third column comes last, so a row without it ends early, with no trailing tab.
        if (ThirdColumnAt(frm, k))
            text += kTab + Fit(t, lastColRef, frm.lblPrAcceptEstimate[k].Caption());
        text += NL;
    }

    if (interim >= 1 && !g.IsMultComp) {
        const std::string asn = frm.lblASN.Caption();
        text += rule + NL + NL;
        text += blanks(labelRef) + kTab + Fit(t, colRef, frm.lblH0True.Caption()) + kTab +
                Fit(t, colRef, frm.lblH1True.Caption()) + NL;
        text += Fit(t, labelRef, asn.substr(0, std::min<size_t>(7, asn.size())));
        // A group-sequential design gets only the first part of the caption on this line; the line
        // break after it is added in both cases.
        if (!g.IsGroupSeq)
            text += kTab + Fit(t, colRef, subHeader) + kTab + Fit(t, colRef, subHeader);
        text += NL;
        text += Fit(t, labelRef, platform::LTrim(asn.size() > 7 ? asn.substr(7) : "")) + kTab +
                Fit(t, colRef, frm.lblASNH0Est.Caption()) + kTab +
                Fit(t, colRef, frm.lblASNH1Est.Caption()) + NL;
    }
    text += rule + NL;
    // Needs no test of TableDerived, because DataBlockText returns an empty text when it is false.
    if (!g.IsGroupSeq) text += DataBlockText(t);
    return text;
}

OutputSource MonteOutputSource() {
    // Picture is left unset, which CopyOutputPicture takes as no picture to copy. Both functions
    // look the window up when they are called and hold no pointer to it, so without a current
    // window nothing is drawn and the text is empty.
    OutputSource source;
    source.Print = [](platform::Canvas& printer) {
        if (const frmMonte* w = frmMonte::Current()) DrawMonteOutput(*w, printer);
    };
    source.Text = []() -> std::string {
        const frmMonte* w = frmMonte::Current();
        if (!w) return "";
        // Measured as on the preview picture: the output font, in pixels.
        platform::Canvas measure;
        // Scale and font must be set before the text is built, since every column is padded by
        // widths measured on this canvas.
        measure.SetScaleMode(platform::vbPixels);
        DIMGNRL::SetFormFont(measure);
        return MonteOutputText(*w, measure);
    };
    return source;
}

}  // namespace DIMPRINTCOPY
