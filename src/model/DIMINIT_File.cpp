#include "model/DIMINIT_File.h"

#include <utility>

#include "dispatch/DIMGNRL_File.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/FileDialog.h"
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

void NewAnalysisWindow(int kind) {
    DimGlob& g = DIMGLOB;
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
    req.filter = std::string("All Files (*.*)|*.*|") + platform::ProductWord + " Files (*.dim)|*.dim";
    req.filterIndex = 2;
    if (const auto path = platform::ShowOpenDialog(req)) DIMGNRL::OpenAnalysisFile(*path);
}

void SaveAnalysis() {
    if (DIMGLOB.CurWin <= 0) return;
    if (const auto path = DIMGNRL::GetSaveFileName("dim")) DIMGNRL::SaveAnalysisFile(*path);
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
            NewAnalysisWindow(Index);
            break;
        case 5:
            OpenAnalysis();
            break;
        case 7:
            SaveAnalysis();
            break;
        case 13:
            if (g_seams.UnloadMainWindow) g_seams.UnloadMainWindow();
            break;
        default:
            break;
    }
}

}  // namespace DIMINIT
