#include "model/StartUp.h"

#include <clocale>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SELLIST.h"
#include "platform/Help.h"
#include "platform/Product.h"
#include "platform/Runtime.h"

namespace StartUp {
namespace {

WindowHooks g_hooks;

template <class T>
void ClearAll(T& array) {
    for (auto& e : array) e = {};
}

}  // namespace

WindowHooks SetWindowHooks(WindowHooks hooks) {
    return std::exchange(g_hooks, std::move(hooks));
}

std::string ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path().string();
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

std::string HelpFilePath() {
    return (std::filesystem::path(ProgramFolder()) / "help" / "contents.html").string();
}

char LocaleDecimalSeparator() {
    const std::lconv* lc = std::localeconv();
    if (lc == nullptr || lc->decimal_point == nullptr) return '.';
    const std::string_view point = lc->decimal_point;
    return point.size() == 1 ? point[0] : '.';
}

std::string MainWindowCaption() {
    return std::string(platform::ProductWord) + platform::VersionText;
}

namespace {

// Everything start-up does before the windows come up.
void PrepareTables() {
    DimGlob& g = DIMGLOB;

    // The help file of the program, in the program's own folder.
    g.HelpFile = HelpFilePath();
    platform::SetAppHelpFile(g.HelpFile);

    // The catalogue's value texts and the values shown to the user follow the user's number
    // format, which the process locale holds by now.
    platform::SetUserDecimalSeparator(LocaleDecimalSeparator());

    // Window bookkeeping: only the unused entry 0.
    g.WinChanged.assign(1, WinStateRec{});
    g.WinAnalysis.assign(1, AnalysisRec{});
    g.CalcWin.assign(1, nullptr);
    g.TableWin.assign(1, nullptr);
    g.GraphWin.assign(1, nullptr);
    g.MonteWin.assign(1, nullptr);
    g.WinOffsetX = -150;
    g.WinOffsetY = -350;

    // The parameter catalogue, from empty texts and bounds 0.
    ClearAll(g.ParLabel);
    ClearAll(g.ParValueText);
    ClearAll(g.ParXmin);
    ClearAll(g.ParXmax);
    ClearAll(g.ParXstep);
    ClearAll(g.ParZValues);
    ClearAll(g.ParMin);
    ClearAll(g.ParMax);
    SELLIST::InitParameterTable();

    DIMINIT::SetDefaultOptions();

    // Option groups, then check boxes, each built on cleared arrays.
    ClearAll(g.OptGroupTitle);
    ClearAll(g.OptGroupCaption);
    ClearAll(g.OptGroupValue);
    ClearAll(g.OptGroupId);
    DIMINIT::InitOptGroups();
    ClearAll(g.CheckCaption);
    ClearAll(g.CheckValue);
    ClearAll(g.CheckId);
    SELLIST::InitCheckTable();

    // Rows, heading lines and axes.
    ClearAll(g.ParId);
    ClearAll(g.ParOrder);
    ClearAll(g.ParValue);
    g.OutHeadLine.assign(1, std::string());
    ClearAll(g.GraphXAxis);
    ClearAll(g.GraphYAxis);

    // Output defaults.
    g.Calculating = false;
    g.NL = "\r\n";
    g.OutFontName = "Arial";
    g.OutFontSize = "9";
    g.OutFontBold = 1;
    g.TableColumns = 4;
}

// Everything start-up does after the windows came up.
void PrepareDistributionAndSimulation() {
    DimGlob& g = DIMGLOB;

    // The chosen distribution.
    DIMINIT::SetStartDistributionChoice();
    g.ShiftDistrCode.assign(1, 0);

    // Data-table slots and matrices.
    ClearAll(g.GridInt1);
    ClearAll(g.GridInt2);
    ClearAll(g.GridInt3);
    ClearAll(g.GridStr1);
    ClearAll(g.GridStr2);
    ClearAll(g.GridBool);
    DIMINIT::ResetDataMatrices();

    // Per-stage levels and the number of simulations.
    g.StageAlpha.fill(0.05);
    g.StageAcceptH0.fill(1.0);
    g.MaxNoOfSim = 99999999;
}

}  // namespace

void PrepareWorkingCopy() {
    PrepareTables();
    PrepareDistributionAndSimulation();
}

void Main() {
    PrepareTables();

    if (g_hooks.CreateMainWindow) g_hooks.CreateMainWindow(MainWindowCaption());
    if (g_hooks.LoadDockedPanels) g_hooks.LoadDockedPanels();
    if (g_hooks.DisableAnalysisMenu) g_hooks.DisableAnalysisMenu();
    if (g_hooks.ShowSplash) g_hooks.ShowSplash();

    PrepareDistributionAndSimulation();
}

}  // namespace StartUp
