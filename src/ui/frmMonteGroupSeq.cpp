#include "ui/frmMonteGroupSeq.h"

#include <algorithm>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "ui/frmCalc.h"
#include "ui/frmShowIntPar.h"

namespace {
constexpr int kDockBottom = 1200;
}

frmMonteGroupSeq::frmMonteGroupSeq()
    : Form("frmMonteGroupSeq", platform::FormRole::DockedPanel), MonteResultGrid(this) {}

frmMonteGroupSeq* frmMonteGroupSeq::IfLoaded() {
    frmMonteGroupSeq& panel = platform::Instance<frmMonteGroupSeq>();
    return panel.Loaded() ? &panel : nullptr;
}

void frmMonteGroupSeq::Design() {
    SetCaption("Probabilities to Stop at Interim Analyses");
    SetClientSize(8730, 2600);
    platform::Font font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Bold = true;
    SetFont(font);
    DesignGrid(480);
    lblSignLevel.Move(1680, 240, 2295, 255);
    lblSignLevel.SetCaption("Pr(Cross Bound. | H0 true)");
    lblPower.Move(3975, 240, 2340, 255);
    lblPower.SetCaption("Pr(Cross Bound. | H1 true)");
    lblPrAccept.Move(6480, 240, 2130, 255);
    lblPrAccept.SetCaption("Boundaries");
    lblPrAccept.SetAlignment(platform::vbCenter);
    lblASNH0.SetCaption("             Estimate");
    lblASNH1.SetCaption("             Estimate");
}

// Docked at the bottom left of the main window.
void frmMonteGroupSeq::Form_Load() {
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
    SetHeight(3000);
    Form_Resize();
}

void frmMonteGroupSeq::Form_Resize() {
    Dock();
}

void frmMonteGroupSeq::Dock() {
    const platform::Form* main = platform::MdiParentForm();
    if (!main) return;
    int top = main->Height() - Height() - kDockBottom;
    const frmShowIntPar* table = frmShowIntPar::IfLoaded();
    if (table && table->Visible() && table->Height() > 0 && table->Left() < Width()) {
        // On the table, or where the window of the design above leaves no room for that, right
        // under that window: the table then covers no more than the panel's foot (the average
        // sizes' row, which has no boundaries), where at the bottom it covered the boundaries.
        const int above = table->Top() - Height();
        const frmCalc* window = frmCalc::Current();
        const int clear = window ? window->Top() + window->Height() : 0;
        top = std::min(top, std::max(above, clear));
    }
    Move(0, top);
}
