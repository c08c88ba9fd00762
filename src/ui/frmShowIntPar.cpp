#include "ui/frmShowIntPar.h"

#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/DIMCALC.h"
#include "engine/POWERINT.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq_Output.h"
#include "ui/frmCalc.h"
#include "ui/frmMonteGroupSeq.h"

namespace {

// Designed layout, twips.
constexpr int kRowStep = 360;
constexpr int kLineTop = 3120;
constexpr int kDockRight = 300;
constexpr int kDockBottom = 1200;
constexpr int kCalcWindowMargin = 450;

}  // namespace

frmShowIntPar::frmShowIntPar() : Form("frmShowIntPar", platform::FormRole::DockedPanel) {}

frmShowIntPar* frmShowIntPar::IfLoaded() {
    frmShowIntPar& panel = platform::Instance<frmShowIntPar>();
    return panel.Loaded() ? &panel : nullptr;
}

std::vector<platform::TextBox*> frmShowIntPar::RunBoxes() {
    std::vector<platform::TextBox*> boxes;
    for (int i = 0; i < kAnalyses; ++i)
        for (auto* column : {&txtSize1, &txtSize2, &txtRejectH0, &txtAcceptH0})
            boxes.push_back(&(*column)[i]);
    boxes.push_back(&txtMaxNoOfSim);
    boxes.push_back(&txtSeed);
    return boxes;
}

void frmShowIntPar::NoteRunTextsFilled() {
    FilledRunTexts.clear();
    for (platform::TextBox* box : RunBoxes()) FilledRunTexts.push_back(box->Text());
}

void frmShowIntPar::NoteRunTextFilled(platform::TextBox& box, const std::string& text) {
    box.SetText(text);
    const std::vector<platform::TextBox*> boxes = RunBoxes();
    for (size_t i = 0; i < boxes.size() && i < FilledRunTexts.size(); ++i)
        if (boxes[i] == &box) FilledRunTexts[i] = text;
}

void frmShowIntPar::Design() {
    SetCaption(" ");
    SetClientSize(8685, 6930);
    platform::Font font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Bold = true;
    SetFont(font);

    for (int k = 0; k < kRows; ++k) {
        const bool left = k % 2 == 0;
        const int top = 120 + kRowStep * (k / 2);
        lblParName.Add(k).Move(left ? 120 : 4500, top, 3000, 252);
        platform::TextBox& box = txtParValue.Add(k);
        box.Move(left ? 3200 : 7600, top, 1000, 288);
        box.SetBackColor(platform::vbWindowBackground);
        box.SetMaxLength(DIMGNRL::kValueBoxWidth);
    }
    lnLine1.SetPoints(120, 2400, 8640, 2400);
    lblSize1.Move(2040, 2760, 1335, 255);
    lblSize1.SetCaption("S&ample Size 1");
    lblSize2.Move(3480, 2760, 1335, 255);
    lblSize2.SetCaption("Sa&mple Size 2");
    lblRejectH0.Move(5280, 2760, 1815, 255);
    lblRejectH0.SetCaption("&Reject H0 if p<");
    lblRejectH0.SetAlignment(platform::vbCenter);
    lblAcceptH0.Move(6960, 2760, 1455, 255);
    lblAcceptH0.SetCaption("Accep&t H0 if p>");
    for (int i = 0; i < kAnalyses; ++i) {
        const int top = kLineTop + kRowStep * i;
        lblAnalysis.Add(i).Move(120, top, 1572, 252);
        lblAnalysis[i].SetCaption("Interim Analysis");
        const struct {
            platform::ControlArray<platform::TextBox>* boxes;
            int left;
        } columns[] = {
            {&txtSize1, 2160}, {&txtSize2, 3600}, {&txtRejectH0, 5700}, {&txtAcceptH0, 7100}};
        for (const auto& column : columns) {
            platform::TextBox& box = column.boxes->Add(i);
            box.Move(column.left, top, 1000, 288);
            box.SetMaxLength(DIMGNRL::kValueBoxWidth);
        }
    }
    txtSize2[0].SetText("0");
    lnLine2.SetPoints(120, 5400, 8640, 5400);
    lblMaxNoOfSim.Move(120, 5640, 2000, 252);
    lblMaxNoOfSim.SetCaption("&Max. No of Simulations");
    txtMaxNoOfSim.Move(2160, 5640, 1000, 288);
    txtMaxNoOfSim.SetMaxLength(DIMGNRL::kValueBoxWidth);
    lblSeed.Move(3720, 5640, 1215, 255);
    lblSeed.SetCaption("Rand&om Seed");
    txtSeed.Move(5160, 5640, 615, 285);
    cmdOK.Move(7080, 5640, 1092, 350);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    lblGetCalc.Move(120, 6480, 8415, 375);
    lblGetCalc.SetAlignment(platform::vbCenter);
    lblGetCalc.SetForeColor(kBlue);
    lblGetCalc.SetVisible(false);
    txtHide.SetBorderStyle(0);
    txtHide.SetBackColor(platform::RGB(224, 224, 224));
    txtHide.SetTabStop(false);

    cmdOK.OnClick = [this] { cmdOK_Click(); };
    txtParValue.OnDblClick = [this](int Index) { txtParValue_DblClick(Index); };
    txtParValue.OnChange = [this](int Index) { txtParValue_Change(Index); };
    txtParValue.OnGotFocus = [this](int Index) { Box_GotFocus(txtParValue[Index]); };
    for (auto* boxes : {&txtSize1, &txtSize2, &txtRejectH0, &txtAcceptH0}) {
        boxes->OnChange = [this, boxes](int Index) { Box_Change((*boxes)[Index]); };
        boxes->OnGotFocus = [this, boxes](int Index) { Box_GotFocus((*boxes)[Index]); };
    }
    for (platform::TextBox* box : {&txtMaxNoOfSim, &txtSeed}) {
        box->OnChange = [this, box] { Box_Change(*box); };
        box->OnGotFocus = [this, box] { Box_GotFocus(*box); };
    }
}

// Collapsed until it is filled; the boxes of a group-sequential design show their values in blue.
void frmShowIntPar::Form_Load() {
    SetHeight(0);
    DIMCALC::SetHelpKey();
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
    if (!DIMGLOB.IsGroupSeq) return;
    for (int i = 0; i < DIMGLOB.NoOfStages && i < kAnalyses; ++i)
        for (auto* boxes : {&txtSize1, &txtSize2, &txtRejectH0, &txtAcceptH0})
            (*boxes)[i].SetForeColor(kBlue);
}

// The cover follows the inside; the panel keeps to the lower right corner of the main window.
void frmShowIntPar::Form_Resize() {
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
    if (platform::Form* main = platform::MdiParentForm())
        Move(main->Width() - Width() - kDockRight, main->Height() - Height() - kDockBottom);
    // A design's stop probabilities make room for the table where both do not fit side by side.
    if (frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded()) results->Dock();
}

void frmShowIntPar::cmdOK_Click() {
    DimGlob& g = DIMGLOB;
    if (!DIMCALC::TakePendingOptions()) return;
    if (!g.IsGroupSeq) {
        POWERINT::StartSimulation();
        return;
    }
    // A group-sequential design is computed in its own window: a user-defined design again with
    // the levels edited here.
    if (GroupSeq::ChoosesFamily(GroupSeq::Family::kUserDefined) && !GroupSeq::TakeEditedLevels()) {
        g.AbortFlag = false;
        return;
    }
    g.TableDerived = true;
    const int kind = SELLIST::ActiveWindowKind();
    if (kind == SELLIST::kCalculationWindow) {
        if (frmCalc* w = frmCalc::Current()) {
            g.ResultValid = false;
            w->SetWindowState(platform::vbNormal);
            const int last = g.LastParPos >= 0 && g.LastParPos < frmCalc::kRows ? g.LastParPos : 0;
            w->SetHeight(w->cmdParLabel[last].Top() + w->cmdParLabel[last].Height() +
                         kCalcWindowMargin);
            DIMCALC::CalcCalcWindow();
            DIMINIT::StoreAnalysis();
            w->SetFocus();
        }
    } else if (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow) {
        g.TableDecimals = -1;
    }
    SELLIST::EnableAnalysisMenu();
}

void frmShowIntPar::txtParValue_DblClick(int) {
    POWERINT::StartSimulation();
}

void frmShowIntPar::txtParValue_Change(int Index) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::TextChanged(txtParValue[Index])) return;  // a refused edit changes nothing
    if (Index < 0 || Index > kMaxParPos) return;
    const int row = g.ParOrder[Index];
    if (row < 0 || row > kMaxParPos) return;
    DIMGNRL::RowTextChanged(SELLIST::kMonteCarloWindow, g.ParId[row], txtParValue[Index]);
}

void frmShowIntPar::Box_Change(platform::TextBox& box) {
    DIMGNRL::TextChanged(box);
}

void frmShowIntPar::Box_GotFocus(platform::TextBox& box) {
    DIMGNRL::SelectAllText(box);
}
