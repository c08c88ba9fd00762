#include "model/SETOTHER.h"

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "ui/AnalysisWindow.h"

namespace SETOTHER {

void SetWinHelpContext() {
    if (AnalysisWindow* w = AnalysisWindowOf(DIMGLOB.CurWin))
        w->SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

}  // namespace SETOTHER
