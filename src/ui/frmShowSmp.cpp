#include "ui/frmShowSmp.h"

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "dispatch/SELLIST_Panel.h"
#include "model/DIMCALC.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Color.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/TESTMW.h"
#include "ui/frmCalc.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

frmShowSmp::frmShowSmp() : Form("frmShowSmp", platform::FormRole::DockedPanel) {}

platform::ControlArray<platform::OptionButton>& frmShowSmp::optIntPar(int k) {
    switch (k) {
        case 1:
            return optIntPar1;
        case 2:
            return optIntPar2;
        case 3:
            return optIntPar3;
        default:
            return optIntPar0;
    }
}

namespace {
struct Choice {
    int top;
    const char* caption;
};
}  // namespace

void frmShowSmp::Design() {
    SetCaption(" ");
    SetClientSize(4620, 6345);

    fraSamples.Move(50, 120, 1800, 1900);
    fraSamples.SetCaption("No Of &Samples");
    const Choice samples[] = {{360, "One Sample"}, {900, "Two Samples"}, {1400, ">Two Samples"}};
    for (int i = 0; i < 3; ++i) {
        optSamples.Add(i).SetContainer(fraSamples).Move(75, samples[i].top, 1650, 375);
        optSamples[i].SetCaption(samples[i].caption);
    }
    optSamples[1].SetValue(true);
    optSamples[2].SetEnabled(false);

    fraTails.Move(1900, 120, 2655, 1900);
    fraTails.SetCaption("No Of &Tails");
    const Choice tails[] = {{240, "One-sided (non-inferiority, superiority)"},
                            {800, "Two-sided (inequality)"},
                            {1150, "Two One-sided (equivalence)"}};
    for (int i = 0; i < 3; ++i) {
        optTails.Add(i).SetContainer(fraTails).Move(75, tails[i].top, 2505, 495);
        optTails[i].SetCaption(tails[i].caption);
    }
    optTails[1].SetValue(true);
    chkLeftTail.Move(2000, 1740, 2040, 250);
    chkLeftTail.SetCaption("&Reject in Left Tail");

    fraProcedure.Move(50, 2160, 1800, 1100);
    fraProcedure.SetCaption("&Procedure");
    const Choice procedures[] = {{240, "Test"}, {480, "Point Estimate"}, {720, "Conf. Interval"}};
    for (int i = 0; i < 3; ++i) {
        optProcedure.Add(i).SetContainer(fraProcedure).Move(75, procedures[i].top, 1650, 240);
        optProcedure[i].SetCaption(procedures[i].caption);
    }
    optProcedure[0].SetValue(true);
    lblParameter.Move(2040, 2160, 1395, 255);
    lblParameter.SetCaption("P&arameter:");
    lstParList.Move(1920, 2400, 2655, 840);

    fraInterim.Move(75, 2880, 4500, 492);
    fraInterim.SetCaption("&Number Of Interim Analyses");
    for (int i = 0; i <= 5; ++i) {
        optInterim.Add(i).SetContainer(fraInterim).Move(210 + 680 * i, 240, 600, 192);
        optInterim[i].SetCaption(std::to_string(i));
    }
    optInterim[0].SetValue(true);

    lnLine.SetPoints(75, 3480, 4500, 3480);
    lblInterchangeable.Move(120, 3360, 3375, 210);
    lblInterchangeable.SetCaption("&Interchangeable Parameters:");

    const int frameLeft[] = {50, 2350, 50, 2350};
    const int frameTop[] = {3600, 3600, 4704, 4680};
    for (int k = 0; k < 4; ++k) {
        platform::Frame& frame = fraIntPar.Add(k);
        frame.Move(frameLeft[k], frameTop[k], 2200, 1068);
        for (int j = 0; j < 3; ++j) {
            optIntPar(k).Add(j).SetContainer(frame).Move(75, 192 + 288 * j, 2000, 255);
        }
        optIntPar(k)[0].SetValue(true);
    }
    for (int i = 0; i < 5; ++i) chkCheck.Add(i).Move(120, 4560 + 240 * i, 2900, 210);

    cmdOK.Move(3360, 4560, 1200, 350);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);

    txtHide.Move(0, 5880, 4215, 375);
    txtHide.SetBackColor(platform::vbButtonFace);
    txtHide.SetForeColor(platform::vbButtonFace);

    // The panel's handlers; one that was put in their place (a test's probe) is kept.
    const auto wire = [](auto& slot, auto handler) {
        if (!slot) slot = handler;
    };
    wire(optSamples.OnClick, [this](int Index) { optSamples_Click(Index); });
    wire(optTails.OnClick, [this](int Index) { optTails_Click(Index); });
    wire(optProcedure.OnClick, [this](int Index) { optProcedure_Click(Index); });
    wire(lstParList.OnClick, [this] { lstParList_Click(); });
    wire(optInterim.OnClick, [this](int Index) { optInterim_Click(Index); });
    for (int k = 0; k < 4; ++k)
        wire(optIntPar(k).OnClick, [this, k](int Index) { optIntPar_Click(k, Index); });
    wire(chkCheck.OnClick, [this](int Index) { chkCheck_Click(Index); });
    wire(cmdOK.OnClick, [this] { cmdOK_Click(); });

    const auto focus = [this](int) { Option_GotFocus(); };
    for (auto* buttons : {&optSamples, &optTails, &optProcedure, &optInterim, &optIntPar0,
                          &optIntPar1, &optIntPar2, &optIntPar3})
        wire(buttons->OnGotFocus, focus);
    wire(chkCheck.OnGotFocus, [this](int Index) { chkCheck_GotFocus(Index); });
    wire(lstParList.OnGotFocus, [this] { lstParList_GotFocus(); });
}

// Collapsed until an analysis lays it out, at the right edge of the main window.
void frmShowSmp::Form_Load() {
    SetHeight(0);
    if (platform::Form* main = platform::MdiParentForm()) Move(main->Width() - Width() - 300, 0);
    DIMCALC::SetMenuHelpContext();
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

void frmShowSmp::Form_Activate() {
    DIMCALC::SetMenuHelpContext();
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

// No analysis chosen, nothing to set up: a choice is only stored.
void frmShowSmp::Rebuild() {
    if (DIMGLOB.TestTitle.empty() && DIMGLOB.DistrName.empty()) return;
    SELLIST::RedoSetup();
}

void frmShowSmp::optSamples_Click(int) {
    if (Filling()) return;
    DIMGETPAR::GetNoOfSamples();
    Rebuild();
    Clicked();
}

void frmShowSmp::optTails_Click(int) {
    if (Filling()) return;
    DIMGETPAR::GetNoOfTails();
    Rebuild();
    Clicked();
}

void frmShowSmp::optProcedure_Click(int) {
    if (Filling()) return;
    DIMGETPAR::GetProcedureKind();
    Rebuild();
    Clicked();
}

void frmShowSmp::lstParList_Click() {
    if (Filling()) return;
    DIMGETPAR::GetParVariant();
    Rebuild();
    Clicked();
}

void frmShowSmp::optInterim_Click(int) {
    if (Filling()) return;
    DIMGETPAR::GetNoOfInterim();
    Rebuild();
    Clicked();
}

void frmShowSmp::optIntPar_Click(int, int) {
    if (Filling()) return;
    DIMGETPAR::GetOptGroups();
    SELLIST::UpdateOptions();
    Clicked();
}

void frmShowSmp::chkCheck_Click(int Index) {
    if (Filling()) return;
    SELLIST::CheckBoxClicked(Index);
    SELLIST::UpdateOptions();
    DIMGETPAR::GetChecks();
    Clicked();
}

void frmShowSmp::Clicked() {
    // A setting the program makes while it lays the panel out is no click of the user's: the
    // click that started the layout, if any, is judged when the panel stands.
    if (SELLIST::PanelBeingLaidOut()) return;
    // A choice the test refuses here was answered with its message: the refusal ends with the
    // click, and the next command (a print) is not taken for one it cancelled.
    DIMGLOB.AbortFlag = false;
    switch (DIMCALC::OptionClicked()) {
        case DIMCALC::OptionsChange::SetAside:
            // As the option's focus does (a click by the keyboard, or one the focus did not
            // precede): nothing is computed or run from those panels before the OK.
            UnloadParameterPanels(true);
            if (frmCalc* w = frmCalc::OfWindow(DIMGLOB.CurWin)) w->MarkResultNotCurrent(-1);
            break;
        case DIMCALC::OptionsChange::ClickedBack:
            if (frmCalc* w = frmCalc::OfWindow(DIMGLOB.CurWin)) w->UnmarkResult();
            break;
        default:
            break;
    }
}

void frmShowSmp::UnloadParameterPanels(bool stopProbabilities) {
    SETOTHER::HoldTypedPanelInput();
    frmShowPar::UnloadPanel();
    platform::Instance<frmShowIntPar>().Unload();
    if (stopProbabilities) platform::Instance<frmMonteGroupSeq>().Unload();
}

void frmShowSmp::cmdOK_Click() {
    // A Monte Carlo Simulation window lays out only an analysis that is simulated: a test without
    // a simulation (its menu items are greyed there) left in the options panel by the window
    // active before says so, and nothing is set up.
    const DimGlob& g = DIMGLOB;
    if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow && g.IsTestAnalysis &&
        !SELLIST::OffersTestInWindowKind(g.TestNo, SELLIST::kMonteCarloWindow)) {
        const std::vector<int> codes = SELLIST::MenuCodesOfTest(g.TestNo);
        const std::string title =
            codes.empty() ? g.TestTitle
                          : DIMGNRL::StripAmpersand(TESTMW::MenuTestTitle(codes.front()));
        platform::MsgBox(title + " Is Not Available as Monte Carlo Simulation.",
                         platform::vbExclamation, "");
        return;
    }
    DIMCALC::ApplyOptions();
}

void frmShowSmp::Option_GotFocus() {
    UnloadParameterPanels(true);
}

void frmShowSmp::chkCheck_GotFocus(int) {
    UnloadParameterPanels(false);
}

void frmShowSmp::lstParList_GotFocus() {
    UnloadParameterPanels(false);
}

// The cover stays as large as the panel, so that rebuilding the panel behind it is not seen.
void frmShowSmp::Form_Resize() {
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
}
