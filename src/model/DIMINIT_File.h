#pragma once

// What the File-menu commands (DIMINIT::FileCommand, declared in model/DIMINIT.h) need of the
// windows and of modules that sit above the model: creating an analysis window, storing and
// restoring the active analysis, the panels, the series of a Table or Graph, the stop question of
// a running calculation. The window layer installs them at start-up; a seam left empty is
// skipped, so the commands also run without any window (tests).

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct AnalysisRec;

namespace DIMINIT {

// The heading label of a Monte Carlo window and the parameter rows of its simulation panel
// (label caption, value text), rows 0 to NoOfTableParRows.
struct MonteHeading {
    std::string Head;
    std::vector<std::pair<std::string, std::string>> Rows;
};

struct FileCommandSeams {
    // Creates and loads the analysis window of kind (0 to 3) into slot formIndex of its kind's
    // window array (the slot exists and is empty), enables its focus box, sets its tag to
    // windowNumber and its caption to caption.
    std::function<void(int kind, int formIndex, int windowNumber, const std::string& caption)>
        CreateAnalysisWindow;
    // The working copy into the active window's record, and back with every panel refilled.
    std::function<void()> StoreAnalysis;
    std::function<void()> RestoreAnalysis;
    // Closes the active window, just opened for a file that is then refused, without a question,
    // and makes window number previous the active one again where it is still open.
    std::function<void(int previous)> DiscardOpenedWindow;
    // Why a record read from a file is no analysis the program could have stored ("" when it is
    // one); asked before a window is opened for it.
    std::function<std::string(const AnalysisRec& rec)> CheckRecord;
    // The window side of clearing an analysis: unload the parameter, simulation and
    // group-sequential panels, collapse the options and grid panels, enable every analysis menu.
    std::function<void()> ClearAnalysisPanels;
    // Disables the menu items of analyses without a simulation (a Monte Carlo window opened).
    std::function<void()> MenusDisable;
    // Recomputes the whole series of the active Table or Graph window.
    std::function<void()> CalcTableGraph;
    // True when a calculation was running (after asking whether to stop it).
    std::function<bool()> ConfirmStopCalculation;
    // Unloads the main window, which ends the program.
    std::function<void()> UnloadMainWindow;
    // The output preview of a Calculation or Monte Carlo window: draws the output (OutHeadLine
    // already set) on the preview's picture in the output font and shows it modally; its buttons
    // print, copy or save. Without it the command acts on the output at once.
    std::function<void()> ShowOutputPreview;
    // What the heading of a Monte Carlo output is made of, read from the Monte Carlo window and
    // its simulation panel.
    std::function<MonteHeading()> MonteHeadingSource;
};

// The heading lines of a Monte Carlo output: the heading label, then the rows three to a line as
// label (without "&") "=" value (without leading blanks) and four blanks, each line without
// trailing blanks; one empty line more when the title holds a line break.
std::vector<std::string> MonteHeadLines(const MonteHeading& heading, int noOfTableParRows,
                                        const std::string& analysisTitle);

// The heading lines of a Calculation output: the analysis title; a group-sequential title split
// after its "Anal..." word; a shift-model title split at its line break (which wins).
std::vector<std::string> CalcHeadLines();

// Installs the seams and returns the ones installed before.
FileCommandSeams SetFileCommandSeams(FileCommandSeams seams);
const FileCommandSeams& FileSeams();

// The caption of window index of a kind: "Calculation 1", "Table 3", "Monte Carlo Simulation 2".
std::string WindowCaption(int kind, int index);

}  // namespace DIMINIT
