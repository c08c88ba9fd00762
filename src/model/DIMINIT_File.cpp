#include "model/DIMINIT_File.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_File.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/Product.h"
#include "platform/Runtime.h"

namespace DIMINIT {

namespace {

FileCommandSeams g_seams;

constexpr const char* kKindName[] = {"Calculation", "Table", "Graph", "Monte Carlo Simulation"};

template <class W>
int GrowWindowArray(std::vector<W>& windows) {
    const int index = static_cast<int>(windows.size());
    windows.resize(index + 1);
    return index;
}

// The analysis and its panels cleared for a new window.
void ClearAnalysisForms() {
    DimGlob& g = DIMGLOB;
    g.TestTitle.clear();
    g.DistrName.clear();
    g.LastParPos = 0;
    g.ResultValid = false;
    g.ShiftModelSet = false;
    g.TableDerived = false;
    if (g_seams.ClearAnalysisPanels) g_seams.ClearAnalysisPanels();
}

// The simulation window `n` shows (typed and not run yet, or run), if it is a Monte Carlo window
// with an analysis.
std::optional<AnalysisRec> SimulationShownIn(int n) {
    const DimGlob& g = DIMGLOB;
    if (n < 1 || n >= static_cast<int>(g.WinAnalysis.size()) ||
        n >= static_cast<int>(g.WinChanged.size()) || g.WinChanged[n].Closed ||
        g.WinAnalysis[n].WinKind != SELLIST::kMonteCarloWindow)
        return std::nullopt;
    if (const auto& shown = g.WinChanged[n].Shown; shown && shown->LastParPos > 0) return shown;
    if (g.WinAnalysis[n].LastParPos > 0) return g.WinAnalysis[n];
    return std::nullopt;
}

void NewAnalysisWindow(int kind) {
    DimGlob& g = DIMGLOB;
    // A simulation offered from a simulation window gives that simulation back (the active
    // analysis was stored just before, its panel's texts with it).
    std::optional<AnalysisRec> offered;
    if (kind == SELLIST::kMonteCarloWindow) offered = SimulationShownIn(g.CurWin);
    g.ResultValid = false;
    int index = 0;
    switch (kind) {
        case 0:
            index = g.CurCalcWin = GrowWindowArray(g.CalcWin);
            break;
        case 1:
            index = g.CurTableWin = GrowWindowArray(g.TableWin);
            break;
        case 2:
            index = g.CurGraphWin = GrowWindowArray(g.GraphWin);
            break;
        default:
            index = g.CurMonteWin = GrowWindowArray(g.MonteWin);
            break;
    }
    const int number = static_cast<int>(g.WinAnalysis.size());
    g.CurWin = number;
    g.WinAnalysis.resize(number + 1);
    g.WinChanged.resize(number + 1);
    g.WinChanged[number].OfferedSimulation = std::move(offered);
    AnalysisRec& rec = g.WinAnalysis[number];
    rec.WinKind = static_cast<int16_t>(kind);
    rec.FormIndex = static_cast<int16_t>(index);
    g.WinCaption = WindowCaption(kind, index);
    rec.WinCaption = g.WinCaption;
    if (g_seams.CreateAnalysisWindow)
        g_seams.CreateAnalysisWindow(kind, index, number, g.WinCaption);
    ClearAnalysisForms();
    if (kind == 3 && g_seams.MenusDisable) g_seams.MenusDisable();
}

void OpenAnalysis() {
    platform::FileDialogRequest req;
    req.flags = platform::cdlOFNHideReadOnly;
    req.filter =
        std::string("All Files (*.*)|*.*|") + platform::ProductWord + " Files (*.dim)|*.dim";
    req.filterIndex = 2;
    if (const auto path = platform::ShowOpenDialog(req)) DIMGNRL::OpenAnalysisFile(*path);
}

void SaveAnalysis() {
    if (DIMGLOB.CurWin <= 0) return;
    if (const auto path = DIMGNRL::GetSaveFileName("dim")) DIMGNRL::SaveAnalysisFile(*path);
}

// The output of a Calculation or Monte Carlo window goes through the preview when there is one.
// Its heading lines (the title, a simulation's values) are the printed form's, edited in the
// preview for it alone: the analysis keeps its own (a Table's or Graph's, the chosen
// distributions of a shift model), which its statement and its file name.
void PreviewOrAct(int Mode, std::vector<std::string> headLines) {
    DimGlob& g = DIMGLOB;
    std::swap(g.OutHeadLine, headLines);
    if (g_seams.ShowOutputPreview) {
        g_seams.ShowOutputPreview();
    } else if (Mode == 0) {
        DIMPRINTCOPY::PrintOutput();
    } else {
        DIMPRINTCOPY::CopyOrSaveOutput();
    }
    std::swap(g.OutHeadLine, headLines);
}

void CopyOutput() {
    DimGlob& g = DIMGLOB;
    DIMPRINTCOPY::ResetOutputCopied();
    OutputAnalysis(1);
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return;
    }
    // Confirmed only when something did reach the clipboard.
    if (!DIMPRINTCOPY::OutputCopied()) return;
    platform::MsgBox(DIMPRINTCOPY::OutputKindName(DIMPRINTCOPY::ActiveOutput()) +
                         " Has Been Copied To the Clipboard for Pasting Into Other Applications",
                     platform::vbInformation, "Copy");
}

}  // namespace

FileCommandSeams SetFileCommandSeams(FileCommandSeams seams) {
    return std::exchange(g_seams, std::move(seams));
}

const FileCommandSeams& FileSeams() {
    return g_seams;
}

std::string WindowCaption(int kind, int index) {
    if (kind < 0 || kind > 3) kind = 0;
    return kKindName[kind] + platform::Str(index);
}

void FileCommand(int Index) {
    if (g_seams.StoreAnalysis) g_seams.StoreAnalysis();
    switch (Index) {
        case 0:
        case 1:
        case 2:
        case 3:
            // A new window starts clear of whatever an earlier step refused.
            DIMGLOB.AbortFlag = false;
            NewAnalysisWindow(Index);
            break;
        case 5:
            OpenAnalysis();
            break;
        case 7:
            SaveAnalysis();
            break;
        case 9:
            OutputAnalysis(0);
            DIMGLOB.AbortFlag = false;
            break;
        case 10:
            CopyOutput();
            break;
        case 11:
            OutputAnalysis(2);
            DIMGLOB.AbortFlag = false;
            break;
        case 13:
            if (g_seams.UnloadMainWindow) g_seams.UnloadMainWindow();
            break;
        default:
            break;
    }
}

void OutputAnalysis(int Mode) {
    using namespace DIMPRINTCOPY;
    DimGlob& g = DIMGLOB;
    g.OutputCommand = Mode;
    if (g.SummaryShown || g.DistrGraphShown) {
        if (Mode == 0)
            PrintOutput();
        else
            CopyOrSaveOutput();
        return;
    }
    // Only a computed value is printed, copied or saved (not "-" of a design never found).
    if (!g.ResultValid || !SELLIST::OpenRowComputed()) return;
    if (!g.SimPaused && g_seams.ConfirmStopCalculation && g_seams.ConfirmStopCalculation()) return;
    if (g.CurWin <= 0 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return;
    switch (g.WinAnalysis[g.CurWin].WinKind) {
        case SELLIST::kCalculationWindow:
            // A valid result of an analysis with rows, whether saved since or not.
            if (g.LastParPos <= 0) return;
            PreviewOrAct(Mode, CalcHeadLines());
            break;
        case SELLIST::kTableWindow:
            if (Mode == 0)
                PrintOutput();
            else
                CopyOrSaveOutput();
            break;
        case SELLIST::kGraphWindow:
            if (Mode == 0) {
                PrintOutput();
            } else if (Mode == 1) {
                CopyOutputPicture();
            } else {
                g.CopyAsPicture = true;
                DIMGNRL::SaveGraphBitmap();
            }
            break;
        case SELLIST::kMonteCarloWindow:
            if (g.LastParPos <= 0) return;
            PreviewOrAct(Mode, g_seams.MonteHeadingSource
                                   ? MonteHeadLines(g_seams.MonteHeadingSource(),
                                                    g.NoOfTableParRows, g.AnalysisTitle)
                                   : g.OutHeadLine);
            break;
        default:
            break;
    }
}

std::vector<std::string> CalcHeadLines() {
    const DimGlob& g = DIMGLOB;
    const std::string& title = g.AnalysisTitle;
    std::vector<std::string> lines = {title};
    const long line = g.ShiftModelSet ? platform::InStr(title, g.NL) : 0;
    const long analyses = g.IsGroupSeq ? platform::InStr(title, "Anal") : 0;
    if (line > 0)
        lines = {platform::Left(title, line - 1), platform::Mid(title, line + 2)};
    else if (analyses > 0)
        lines = {platform::Left(title, analyses + 8), platform::Mid(title, analyses + 9)};
    // Where the power the rows show is an approximation of the test's, the heading says so.
    if (std::string note = SELLIST::PowerApproximation(); !note.empty())
        lines.push_back(std::move(note));
    return lines;
}

std::vector<std::string> MonteHeadLines(const MonteHeading& heading, int noOfTableParRows,
                                        const std::string& analysisTitle) {
    const int n = std::max(noOfTableParRows, 0) / 3;
    std::vector<std::string> lines(n + 2 +
                                   (platform::InStr(analysisTitle, DIMGLOB.NL) > 0 ? 1 : 0));
    lines[0] = heading.Head;
    const int rows = static_cast<int>(heading.Rows.size());
    for (int i = 0; i <= n; ++i) {
        std::string line;
        for (int j = 3 * i; j <= std::min(noOfTableParRows, 3 * i + 2) && j < rows; ++j) {
            const auto& [label, value] = heading.Rows[j];
            line += DIMGNRL::StripAmpersand(label) + "=" + platform::LTrim(value) + "    ";
        }
        lines[i + 1] = platform::RTrim(line);
    }
    return lines;
}

}  // namespace DIMINIT
