// The window steps of the multiple comparisons' results: the captions of the Monte Carlo result
// grid of a test kind and the docked panel that shows the rejection rate of every test.

#include <string>

#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "ui/MonteResultGrid.h"
#include "ui/frmGridTable0.h"
#include "ui/frmShowIntPar.h"

namespace SETOTHER {

void CaptionMultCompResults(MonteResultGrid& w, const std::string& powerCaption) {
    const DimGlob& g = DIMGLOB;
    w.lblSignLevel.SetCaption("True Family-wise Error");
    w.lblPower.SetCaption(powerCaption);
    w.lblPrAccept.SetVisible(false);
    w.lblPrAcceptEst.SetVisible(false);
    const int stages = std::max(g.NoOfStages, 1);
    for (int i = 0; i < stages && i < MonteResultGrid::kRows; ++i)
        if (w.lblPrAcceptEstimate.Exists(i)) w.lblPrAcceptEstimate[i].SetVisible(false);
    // No analysis stops for futility.
    if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) {
        for (int i = 0; i < stages && i < frmShowIntPar::kAnalyses; ++i)
            if (p->txtAcceptH0.Exists(i)) p->NoteRunTextFilled(p->txtAcceptH0[i], "1.0");
    }
}

void ShowGridPanel(int rows, int cols, const std::string& rowText, const std::string& title) {
    frmGridTable0& panel = platform::Instance<frmGridTable0>();
    std::string shown = title;
    GridTable::FillGrid(panel, 1000, 330, 0, rows, cols, rowText, shown, false);
    // The eleventh column (ten tests beside the method) has a line of its own.
    if (panel.LineV.Exists(11)) panel.LineV[11].SetVisible(cols == 11);
    panel.SetCaption(DIMGLOB.TestTitle);
    panel.Show();
}

}  // namespace SETOTHER
