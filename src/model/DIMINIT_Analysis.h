#pragma once

// What storing and restoring a window's analysis, and applying the options, need of windows and
// modules that fill the parameter panels, compute and show simulation results. Their owners
// install them at start-up (InstallWindowLayer); a seam left empty is skipped, so the store, the
// restore and the options also run without them (tests, or before those windows exist).

#include <functional>

namespace platform {
class Form;
}

namespace DIMINIT {

struct AnalysisSeams {
    // The rows of the active window or of the parameter panels of its kind, from the working copy.
    std::function<void()> FillParForms;
    // Undoes the marks of rows whose values were derived from a data table (tool tips, colour).
    std::function<void()> StoreCalcTexts;
    // Computes the open quantity of the active Calculation window.
    std::function<void()> CalcCalcWindow;
    // Captions of a Monte Carlo window's results by the kind of simulation and number of stages.
    std::function<void(platform::Form& window)> SetMonteLabels;
    // Enables (or disables) the result labels of a Monte Carlo window.
    std::function<void(platform::Form& window, bool enabled)> UpdateSimLabels;
    // The rows of the simulation panel of a group-sequential design.
    std::function<void()> FillShowIntPar;
    // The grid panel drawn from the stored data tables, and shown.
    std::function<void()> FillGridTable0;
    // Headers of the group-sequential panel: the average-size header, the output headers.
    std::function<void()> SetSizeHeader;
    std::function<void(bool& singleRejectColumn)> SetOutputHeaders;
};

// Installs the seams and returns the ones installed before.
AnalysisSeams SetAnalysisSeams(AnalysisSeams seams);
const AnalysisSeams& InstalledAnalysisSeams();

}  // namespace DIMINIT
