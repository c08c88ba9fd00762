#include <algorithm>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace DIMINIT {

namespace {
constexpr int kGap = 100;        // between the parts of the panel
constexpr int kCheckGap = 150;   // between check box rows
constexpr int kBottom = 450;     // below the last row
constexpr int kButtonLift = 50;  // the OK button above the bottom of the last row
}  // namespace

void LayoutOptionsDialog() {
    const DimGlob& g = DIMGLOB;
    frmShowSmp& f = platform::Instance<frmShowSmp>();

    // Every step measures the controls as they are when it runs.
    int p = f.fraSamples.Top() + f.fraSamples.Height() + kGap;
    f.txtHide.SetVisible(true);

    if (!g.IsTestAnalysis && !g.IsGroupSeq) {
        f.lblParameter.SetVisible(true);
        f.lstParList.SetVisible(true);
        f.fraProcedure.SetVisible(true);
        p += f.fraProcedure.Height() + kGap;
    }

    if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow || g.IsGroupSeq) {
        f.fraInterim.SetTop(p);
        p += f.fraInterim.Height() + kGap;
        f.fraInterim.SetLeft(f.fraSamples.Left());
        f.fraInterim.SetVisible(true);
    }

    if (g.NoOfOptGroups > 0) {
        f.lnLine.SetY1(p);
        f.lnLine.SetY2(p);
        f.lnLine.SetVisible(true);
        f.lblInterchangeable.SetTop(p + kGap);
        f.lblInterchangeable.SetVisible(true);
        p += kGap + f.lblInterchangeable.Height() + kGap;
        // Two frames to a row, in the columns of their designed left edges.
        if (g.NoOfOptGroups <= 4) {
            const int rowHeight = f.fraIntPar[0].Height() + kGap;
            for (int k = 0; k < g.NoOfOptGroups; ++k) {
                if (k == 2) p += rowHeight;
                f.fraIntPar[k].SetTop(p);
                f.fraIntPar[k].SetVisible(true);
            }
            p += rowHeight;
        }
    }

    const int checkRow = f.chkCheck[0].Height() + kCheckGap;
    for (int i = 0; i < std::min(g.NoOfChecks, 5); ++i) {
        f.chkCheck[i].SetTop(p);
        f.chkCheck[i].SetVisible(true);
        p += checkRow;
    }
    // Without check boxes the OK button gets a row of its own.
    if (g.NoOfChecks <= 0) p += checkRow;

    f.SetHeight(p + kBottom);
    f.cmdOK.SetTop(p - kButtonLift - f.cmdOK.Height());
    f.txtHide.SetVisible(false);
}

}  // namespace DIMINIT
