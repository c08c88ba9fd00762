#pragma once

#include <functional>
#include <string>

// The program's start-up: prepares the working copy before the user can do anything, brings up
// the main window with its docked panels collapsed and shows the splash window.
namespace StartUp {

// The windows that start-up brings up belong to the window layer, which installs these hooks
// before calling Main. A hook left empty is skipped, so start-up also runs without any window
// (tests, benchmarks).
struct WindowHooks {
    std::function<void(const std::string& caption)> CreateMainWindow;  // create and caption it
    std::function<void()> LoadDockedPanels;     // options panel and grid panel, height 0
    std::function<void()> DisableAnalysisMenu;  // the items of the Current Analysis menu
    std::function<void()> ShowSplash;           // shown without waiting for it
};

// Installs the hooks and returns the ones installed before.
WindowHooks SetWindowHooks(WindowHooks hooks);

// The program's entry: runs the whole start-up sequence once.
void Main();

// The steps of start-up that touch no window: the help-file name, the user's decimal separator
// (from the locale), every program-wide table
// sized and built (catalogue, option groups, check boxes), the default options, the factorial
// table, the output defaults, the chosen distribution, the data-table slots and matrices, the
// per-stage levels and the number of simulations.
void PrepareWorkingCopy();

// The folder of the running program, and the program's help in it: the contents page of the
// help pages' folder ("help/contents.html").
std::string ProgramFolder();
std::string HelpFilePath();

// The decimal separator of the process's numeric locale (LC_NUMERIC); "." when the locale's is
// not a single character. Start-up makes it the user's decimal separator of the runtime.
char LocaleDecimalSeparator();

// The caption of the main window: the product word followed by the version, without a blank.
std::string MainWindowCaption();

}  // namespace StartUp
