#include "engine/POWERINT.h"

#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"

namespace POWERINT {

bool ConfirmStopCalculation() {
    if (!DIMGLOB.Calculating) return false;
    const int answer =
        platform::MsgBox("Exit Ongoing Calculation?",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         "Calculation Ongoing ");
    if (answer == platform::vbYes) StopCalculation();
    return true;
}

void StopCalculation() {
    DIMGLOB.AbortFlag = true;
    DIMGLOB.Calculating = false;
    DIMGLOB.SimPaused = true;
}

}  // namespace POWERINT
