#include "model/SETOTHER.h"

#include <algorithm>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/AnalysisWindow.h"
#include "ui/WindowSeams.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable0.h"
#include "ui/frmShowSmp.h"

namespace SETOTHER {

namespace {

PanelSeams g_seams;

constexpr const char* kGetCalcHint = "Double-click Blue Text to Calculate the Value from Table(s).";
constexpr int kShowParBoxes = 10;  // designed rows of the Table and Graph panel

int LastRow() {
    return std::clamp(DIMGLOB.LastParPos, 0, kMaxParPos);
}

bool ValidId(int id) {
    return id >= 0 && id <= kMaxParId;
}

const std::string& LabelOf(int id) {
    static const std::string none;
    return ValidId(id) ? DIMGLOB.ParLabel[id] : none;
}

const std::string& ValueTextOf(int id) {
    static const std::string none;
    return ValidId(id) ? DIMGLOB.ParValueText[id] : none;
}

int IdOfRow(int r) {
    return r >= 0 && r <= kMaxParPos ? DIMGLOB.ParId[r] : -1;
}

void SetVisible(platform::Control* control, bool visible) {
    if (control) control->SetVisible(visible);
}

}  // namespace

PanelSeams SetPanelSeams(PanelSeams seams) {
    return std::exchange(g_seams, std::move(seams));
}

const PanelSeams& InstalledPanelSeams() {
    return g_seams;
}

void SetWinHelpContext() {
    const int topic = platform::CLng(DIMGLOB.HelpContext);
    if (AnalysisWindow* w = AnalysisWindowOf(DIMGLOB.CurWin)) w->SetHelpContextID(topic);
    platform::Instance<frmShowSmp>().SetHelpContextID(topic);
}

void FillParForms() {
    switch (SELLIST::OpenWindowKind()) {
        case 0:
            FillCalcWindow();
            break;
        case 1:
        case 2:
            ui::Unload({ui::PendingWindow::ShowPar});
            FillShowPar();
            break;
        case 3:
            ui::Unload({ui::PendingWindow::ShowPar, ui::PendingWindow::ShowIntPar});
            if (g_seams.FillShowIntPar) g_seams.FillShowIntPar();
            break;
        default:
            break;
    }
}

void FillCalcWindow() {
    DimGlob& g = DIMGLOB;
    frmCalc* w = frmCalc::Current();
    if (!w) return;
    frmCalc::QuietFill quiet(*w);
    const int last = LastRow();
    // The parameter that was open: as the window showed it (the row list may have changed since),
    // or, in a window not filled before, the one now in that row.
    const int previous = g.CalcParPos;
    int previousId = previous >= 0 && previous < frmCalc::kRows ? w->ShownIds[previous] : -1;
    if (previousId < 0) previousId = IdOfRow(previous);
    g.CalcParPos = 1;
    bool anyDerived = false;
    for (int i = 0; i <= last; ++i) {
        const int id = g.ParId[i];
        g.ParOrder[i] = i;
        if (id == previousId) g.CalcParPos = i;
        w->cmdParLabel[i].SetCaption(LabelOf(id));
        w->txtParValue[i].SetText(ValueTextOf(id));
        w->cmdParLabel[i].SetVisible(true);
        w->txtParValue[i].SetVisible(true);
        w->txtParValue[i].SetBackColor(frmCalc::kGrey);
        if (DIMGNRL::IsTableParId(id)) {
            DIMGNRL::MarkDerivedParameters(i);
            anyDerived = true;
        }
    }
    if (g.CalcParPos <= last)
        w->txtParValue[g.CalcParPos].SetBackColor(platform::vbWindowBackground);
    for (int i = last + 1; i < frmCalc::kRows; ++i) {
        w->cmdParLabel[i].SetVisible(false);
        w->txtParValue[i].SetVisible(false);
    }
    for (int i = 0; i < frmCalc::kRows; ++i) w->ShownIds[i] = i <= last ? g.ParId[i] : -1;
    if (w->WindowState() == platform::vbNormal) {
        w->lblGetCalc.SetVisible(false);
        const platform::CommandButton& lastLabel = w->cmdParLabel[last];
        w->SetHeight(lastLabel.Top() + lastLabel.Height() + 450);
        if (anyDerived) ShowGetCalcHint(*w, &w->lblGetCalc);
    }
    w->lblHead1.SetCaption(g.AnalysisTitle);
    w->txtHide.SetVisible(false);
}

void FillShowPar() {
    DimGlob& g = DIMGLOB;
    if (g.LastParPos < 1 || !g_seams.ShowPar) return;
    platform::Form& panel = g_seams.ShowPar();
    const ui::ShowParView view{&panel};
    const int last = LastRow();
    platform::ComboBox* lists[3];
    for (int k = 0; k < 3; ++k) {
        lists[k] = view.cbYXZPar(k);
        if (!lists[k]) return;
        lists[k]->Clear();
        lists[k]->SetListIndex(-1);
    }
    // List position i stands for row i in every list.
    for (int i = 0; i <= last; ++i)
        for (platform::ComboBox* list : lists)
            list->AddItem(DIMGNRL::StripAmpersand(LabelOf(g.ParId[i])));
    for (int i = 0; i < kShowParBoxes; ++i) {
        const bool shown = i <= last - 3;
        SetVisible(view.lblParLabel(i), shown);
        SetVisible(view.txtParValue(i), shown);
    }
    g.ParOrder[0] = g.CalcParPos;
    g.ParOrder[1] = g.XParPos;
    g.ParOrder[2] = g.ZParPos;
    lists[0]->SetListIndex(g.CalcParPos);
    lists[1]->SetListIndex(g.XParPos);
    const int xId = IdOfRow(g.XParPos);
    const int zId = IdOfRow(g.ZParPos);
    const std::pair<platform::TextBox*, std::string> ranges[] = {
        {view.txtXminValue(), ValidId(xId) ? g.ParXmin[xId] : ""},
        {view.txtXmaxValue(), ValidId(xId) ? g.ParXmax[xId] : ""},
        {view.txtXstepValue(), ValidId(xId) ? g.ParXstep[xId] : ""},
        {view.txtZValue(), ValidId(zId) ? g.ParZValues[zId] : ""},
    };
    for (const auto& [box, text] : ranges)
        if (box) box->SetText(text);
    lists[2]->SetListIndex(g.ZParPos);

    // The other rows, unless their label is that of the Y, X or Z row.
    const std::string& yLabel = LabelOf(IdOfRow(g.CalcParPos));
    const std::string& xLabel = LabelOf(xId);
    const std::string& zLabel = LabelOf(zId);
    int k = -1;
    bool anyDerived = false;
    for (int i = 0; i <= last; ++i) {
        const int id = g.ParId[i];
        const std::string& label = LabelOf(id);
        if (label == yLabel || label == xLabel || label == zLabel) continue;
        ++k;
        if (k >= kShowParBoxes) break;
        g.ParOrder[k + 3] = i;
        if (platform::Control* caption = view.lblParLabel(k)) {
            caption->SetCaption(label);
            caption->SetVisible(true);
        }
        if (platform::TextBox* box = view.txtParValue(k)) {
            box->SetText(ValueTextOf(id));
            box->SetVisible(true);
        }
        if (DIMGNRL::IsTableParId(id)) {
            DIMGNRL::MarkDerivedParameters(k);
            anyDerived = true;
        }
    }
    for (int j = 1; j <= 11 - last; ++j) {
        const int box = k + j;
        if (box < 0 || box >= kShowParBoxes) continue;
        SetVisible(view.lblParLabel(box), false);
        SetVisible(view.txtParValue(box), false);
    }
    panel.SetHeight(last <= 3 ? 3110 : 6350 - 360 * (12 - last));
    SetVisible(view.lblGetCalc(), false);
    if (anyDerived) ShowGetCalcHint(panel, view.lblGetCalc());
    panel.SetCaption(DIMGNRL::ReplaceText(g.AnalysisTitle, g.NL, ""));
    SetVisible(view.txtHide(), false);
}

void ShowGetCalcHint(platform::Form& form, platform::Control* hint) {
    if (!hint) return;
    const int h = form.Height();
    const int l = hint->Height();
    hint->SetTop(h - l);
    form.SetHeight(h + l);
    hint->SetCaption(kGetCalcHint);
    hint->SetVisible(true);
}

void FillGridTable0() {
    DimGlob& g = DIMGLOB;
    const int n = g.NoOfDataTables;
    if (n < 0 || n > kMaxDataTableSlot) return;
    const int rows = std::clamp(g.GridInt1[n], 0, GridTable::kMaxCells);
    const int cols = std::clamp(g.GridInt2[n], 0, GridTable::kMaxCells);
    g.GridCells.Redim(std::max(rows, 1), std::max(cols, 1));
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            if (i <= g.DataText.Rows() && j <= g.DataText.Cols())
                g.GridCells(i, j) = g.DataText(i, j);
    // Drawing shortens a title with column labels; the stored slot keeps its own.
    std::string title = g.GridStr2[n];
    GridTable::FillGrid(platform::Instance<frmGridTable0>(), 1000, 330, 0, rows, cols,
                        g.GridStr1[n], title, false);
    g.ResultValid = true;
}

}  // namespace SETOTHER
