#pragma once

// What restoring a window's analysis needs of the modules that show simulation and
// group-sequential results. Their owners install them at start-up (InstallWindowLayer); a seam
// left empty is skipped, so the restore also runs without them (tests, or before those windows
// exist).

#include <functional>

namespace platform {
class Form;
}

namespace DIMINIT {

struct AnalysisSeams {
    // Headers of the group-sequential panel: the average-size header, the output headers.
    std::function<void()> SetSizeHeader;
    std::function<void(bool& singleRejectColumn)> SetOutputHeaders;
};

// Installs the seams and returns the ones installed before.
AnalysisSeams SetAnalysisSeams(AnalysisSeams seams);
const AnalysisSeams& InstalledAnalysisSeams();

}  // namespace DIMINIT
