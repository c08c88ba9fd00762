#include "ui/frmEditGraph.h"

#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"

namespace {

constexpr int kMaxIntervals = 200;

}  // namespace

void frmEditGraph::Design() {
    SetCaption("Edit Graph");
    SetClientSize(8295, 3630);
    DesignShared();
    lblFont.Move(120, 105, 1095, 255);
    cmbFonts.Move(1200, 100, 3015, 315);
    lblSize.Move(4320, 105, 495, 375);
    cmbSize.Move(4800, 120, 700, 315);
    chkBold.Move(5750, 120, 735, 375).SetCaption("Font &Bold");
    lblCurve.Move(6795, 120, 615, 375).SetCaption("Curve Width:");
    cmbCurve.Move(7440, 120, 750, 315);
    cmbCurve.SetStyle(platform::vbComboDropdown);
    lblTitle.Move(120, 360, 1095, 255);
    txtTitle[0].Move(100, 600, 8055, 1125);
    txtTitle[0].SetMaxLength(500);

    lblXaxis.Move(1920, 1800, 495, 255).SetCaption("XAxis:");
    lblXAxisValue.Add(0).Move(50, 2040, 735, 255).SetCaption("&Label:");
    txtXAxisLabel.Move(600, 2040, 3400, 285);
    lblXAxisValue.Add(1).Move(50, 2400, 495, 255).SetCaption("&Xmin:");
    lblXAxisValue.Add(2).Move(2400, 2400, 495, 255).SetCaption("X&max:");
    lblXAxisValue.Add(3).Move(50, 2760, 495, 255).SetCaption("Xt&ick:");
    txtXAxisValue.Add(1).Move(600, 2400, 1000, 285);
    txtXAxisValue.Add(2).Move(3000, 2400, 1000, 285);
    txtXAxisValue.Add(3).Move(600, 2760, 1000, 285);

    lblYAxis.Move(6120, 1800, 495, 255).SetCaption("YAxis:");
    lbYAxisValue.Add(0).Move(4200, 2040, 615, 255).SetCaption("L&abel:");
    txtYAxisLabel.Move(4800, 2040, 3400, 285);
    lbYAxisValue.Add(1).Move(4200, 2400, 495, 255).SetCaption("&Ymin:");
    lbYAxisValue.Add(2).Move(6600, 2400, 495, 255).SetCaption("Yma&x:");
    lbYAxisValue.Add(3).Move(4200, 2760, 495, 255).SetCaption("Ytic&k:");
    txtYAxisValue.Add(1).Move(4800, 2400, 1000, 285);
    txtYAxisValue.Add(2).Move(7200, 2400, 1000, 285);
    txtYAxisValue.Add(3).Move(4800, 2760, 1000, 285);
    for (int i = 1; i <= 3; ++i) {
        txtXAxisValue[i].SetMaxLength(DIMGNRL::kValueBoxWidth);
        txtYAxisValue[i].SetMaxLength(DIMGNRL::kValueBoxWidth);
    }

    lblZaxis.Move(50, 3240, 495, 255).SetCaption("&ZAxis:");
    txtZaxisLabel.Move(600, 3240, 3400, 285);
    cmdCancel.Move(5880, 3240, 975, 350);
    cmdOK.Move(7200, 3240, 975, 350);

    cmbCurve.OnClick = [this] { cmbCurve_Click(); };
    txtXAxisValue.OnChange = [this](int Index) { AxisValue_Change(txtXAxisValue[Index]); };
    txtYAxisValue.OnChange = [this](int Index) { AxisValue_Change(txtYAxisValue[Index]); };
    txtXAxisValue.OnGotFocus = [this](int Index) { DIMGNRL::SelectAllText(txtXAxisValue[Index]); };
    txtYAxisValue.OnGotFocus = [this](int Index) { DIMGNRL::SelectAllText(txtYAxisValue[Index]); };
    for (platform::TextBox* box : {&txtXAxisLabel, &txtYAxisLabel, &txtZaxisLabel})
        box->OnGotFocus = [box] { DIMGNRL::SelectAllText(*box); };
}

void frmEditGraph::Form_Load() {
    OutputEditor::Form_Load();
    cmbCurve.Clear();
    cmbCurve.SetListIndex(-1);
    cmbCurve.AddItem("Auto");
    for (int i = 1; i <= 10; ++i) cmbCurve.AddItem(std::to_string(i));
    {
        QuietFill quiet(*this);
        cmbCurve.SetText("Auto");
    }
    SetHelpContextID(1032);
}

void frmEditGraph::RememberForCancel() {
    widthAtOpen_ = DIMGLOB.CurveWidth;
    validAtOpen_ = DIMGLOB.ResultValid;
}

// A width picked in the list takes effect at once; "Auto" (0) draws curve j j pixels wide.
void frmEditGraph::cmbCurve_Click() {
    if (quiet_ || cmbCurve.ListIndex() < 0) return;
    DIMGLOB.CurveWidth = platform::CInt(platform::Val(cmbCurve.Text()));
}

void frmEditGraph::AxisValue_Change(platform::TextBox& box) {
    if (!quiet_) DIMGNRL::TextChanged(box);
}

// The checks of OK, in order; the first failing one keeps the dialog open with the focus on its
// box and stores nothing.
bool frmEditGraph::Checked() {
    for (auto* values : {&txtXAxisValue, &txtYAxisValue})
        for (int i = 1; i <= 3; ++i)
            if (DIMGNRL::CheckNotEmpty((*values)[i])) return false;
    for (auto* values : {&txtXAxisValue, &txtYAxisValue})
        if (!DIMGNRL::CheckMinMax((*values)[1], (*values)[2], (*values)[3])) return false;
    for (auto* values : {&txtXAxisValue, &txtYAxisValue}) {
        if (!DIMGNRL::CheckNotValue((*values)[3], 0)) return false;
        if (!DIMGNRL::CheckTickCount((*values)[1], (*values)[2], (*values)[3], kMaxIntervals))
            return false;
    }
    return true;
}

void frmEditGraph::cmdOK_Click() {
    if (!Checked()) return;
    DimGlob& g = DIMGLOB;
    DIMGNRL::ReadTitleLines(FontControls());
    DIMGNRL::ReadFontChoice(FontControls());
    g.GraphXAxis[0] = platform::LTrim(txtXAxisLabel.Text());
    g.GraphYAxis[0] = platform::LTrim(txtYAxisLabel.Text());
    for (int i = 1; i <= 3; ++i) {
        g.GraphXAxis[i] = DIMGNRL::ReplaceChar(platform::LTrim(txtXAxisValue[i].Text()), ",", ".");
        g.GraphYAxis[i] = DIMGNRL::ReplaceChar(platform::LTrim(txtYAxisValue[i].Text()), ",", ".");
    }
    g.GraphZLabel = platform::LTrim(txtZaxisLabel.Text());
    Hide();
}

void frmEditGraph::cmdCancel_Click() {
    DimGlob& g = DIMGLOB;
    Hide();
    g.CurveWidth = widthAtOpen_;
    if (g.ResultValid != validAtOpen_) {
        g.ResultValid = validAtOpen_;
        if (validAtOpen_) SELLIST::EnableAnalysisMenu();
    }
    g.AbortFlag = true;
}
