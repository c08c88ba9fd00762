#include "sequential/GroupSeq.h"

#include "model/DIMGLOB.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmProgress.h"

namespace GroupSeq {

void ProgressStart() {
    frmProgress& progress = platform::Instance<frmProgress>();
    progress.Show();
    progress.SetCaption("Calculation of Critical Values");
    progress.pgrProgress.SetMin(0);
    progress.pgrProgress.SetMax(10);
    ProgressCount = 0;
}

bool ProgressTick() {
    platform::DoEvents();
    frmProgress& progress = platform::Instance<frmProgress>();
    if (DIMGLOB.AbortFlag) {
        progress.Unload();
        return true;
    }
    ++ProgressCount;
    if (ProgressCount > platform::CInt(progress.pgrProgress.Max())) ProgressCount = 1;
    progress.pgrProgress.SetValue(ProgressCount);
    return false;
}

bool ProgressCancelled() {
    return DIMGLOB.AbortFlag;
}

void ProgressClearCancel() {
    DIMGLOB.AbortFlag = false;
}

}  // namespace GroupSeq
