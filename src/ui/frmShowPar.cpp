#include "ui/frmShowPar.h"

#include <array>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Color.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"

namespace {

// Docking margins against the main window's outer size.
constexpr int kDockRight = 300;
constexpr int kDockBottom = 1200;

int IdOfRow(int r) {
    return r >= 0 && r <= kMaxParPos ? DIMGLOB.ParId[r] : -1;
}

const std::string& TextOf(const std::array<std::string, kMaxParId + 1>& texts, int id) {
    static const std::string none;
    return id >= 0 && id <= kMaxParId ? texts[id] : none;
}

std::string LabelOf(int id) {
    return TextOf(DIMGLOB.ParLabel, id);
}

}  // namespace

frmShowPar::frmShowPar() : Form("frmShowPar", platform::FormRole::DockedPanel) {}

frmShowPar* frmShowPar::IfLoaded() {
    frmShowPar& p = platform::Instance<frmShowPar>();
    return p.Loaded() ? &p : nullptr;
}

void frmShowPar::UnloadPanel() {
    if (frmShowPar* p = IfLoaded()) p->Unload();
}

void frmShowPar::Design() {
    SetCaption(" ");
    SetClientSize(6885, 6780);

    const char* roles[] = {
        "Parameter To Calculate (&y-axis):", "Independent Parameter 1 (&x-axis):",
        "Independent Parameter 2 (&z-values):"};
    for (int k = 0; k < 3; ++k) {
        lblYXZParLabel.Add(k).Move(100, 120 + 720 * k, 3200, 252).SetCaption(roles[k]);
        cbYXZPar.Add(k).Move(100, 360 + 720 * k, 3400, 315);
        cbYXZPar[k].SetStyle(platform::vbComboDropdownList);
    }
    lblXmin.Move(3600, 840, 1000, 252).SetCaption("M&in:");
    lblXmax.Move(4700, 840, 1000, 252).SetCaption("M&ax:");
    lblXStep.Move(5800, 840, 1000, 252).SetCaption("St&ep:");
    txtXminValue.Move(3600, 1080, 1000, 315);
    txtXmaxValue.Move(4680, 1080, 1000, 315);
    txtXstepValue.Move(5800, 1080, 1000, 315);
    for (platform::TextBox* box : {&txtXminValue, &txtXmaxValue, &txtXstepValue})
        box->SetMaxLength(DIMGNRL::kValueBoxWidth);
    lblZValue.Move(3600, 1560, 2775, 255).SetCaption("&Value(s) separated by space:");
    txtZValue.Move(3600, 1800, 3200, 315);
    for (int k = 0; k < kBoxes; ++k) {
        lblParLabel.Add(k).Move(100, 2280 + 360 * k, 3400, 252);
        txtParValue.Add(k).Move(3600, 2280 + 360 * k, 1000, 288);
        txtParValue[k].SetMaxLength(DIMGNRL::kValueBoxWidth);
    }
    cmdOK.Move(5500, 2280, 1300, 350).SetCaption("OK");
    cmdOK.SetDefault(true);
    lblProgress.Move(3600, 120, 1815, 255).SetCaption("Percent Calculated:");
    lblProgress.SetVisible(false);
    pgrProgress.Move(3600, 360, 3200, 315);
    pgrProgress.SetVisible(false);
    lblGetCalc.Move(100, 6480, 6615, 375);
    lblGetCalc.SetAlignment(2);
    lblGetCalc.SetForeColor(platform::vbBlue);
    lblGetCalc.SetVisible(false);
    txtHide.SetBorderStyle(0);
    txtHide.SetBackColor(platform::RGB(192, 192, 192));
    txtHide.SetTabStop(false);
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);

    cbYXZPar.OnClick = [this](int Index) {
        if (!quiet_) cbYXZPar_Click(Index);
    };
    txtParValue.OnChange = [this](int Index) {
        if (!quiet_) txtParValue_Change(Index);
    };
    txtParValue.OnDblClick = [this](int Index) { txtParValue_DblClick(Index); };
    txtParValue.OnGotFocus = [this](int Index) { DIMGNRL::SelectAllText(txtParValue[Index]); };
    for (platform::TextBox* box : {&txtXminValue, &txtXmaxValue, &txtXstepValue, &txtZValue}) {
        box->OnChange = [this, box] {
            if (!quiet_) RangeBox_Change(*box);
        };
        box->OnGotFocus = [box] { DIMGNRL::SelectAllText(*box); };
    }
    cmdOK.OnClick = [this] { cmdOK_Click(); };
}

void frmShowPar::Form_Load() {
    SetHeight(0);
    DIMCALC::SetHelpKey();
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
    txtHide.ZOrder(0);
}

void frmShowPar::Form_Resize() {
    txtHide.Move(0, 0, InnerWidth() + 10, InnerHeight() + 10);
    if (const platform::Form* main = platform::MdiParentForm())
        Move(main->Width() - Width() - kDockRight, main->Height() - Height() - kDockBottom);
}

// A row chosen for a role takes the place the row held before: the role that had it, or the
// other-row box that showed it, gets the chooser's previous row. The row a role has, chosen
// again, proposes the range or curve values stored for it: where those are the values shown,
// nothing changed and the result stays.
void frmShowPar::cbYXZPar_Click(int Index) {
    DimGlob& g = DIMGLOB;
    const int r = cbYXZPar[Index].ListIndex();
    if (r < 0 || r > g.LastParPos) return;
    const auto rangeAndCurves = [this] {
        return std::array<std::string, 4>{txtXminValue.Text(), txtXmaxValue.Text(),
                                          txtXstepValue.Text(), txtZValue.Text()};
    };
    const auto shown = rangeAndCurves();
    int old = 0;
    switch (Index) {
        case 0:
            old = g.CalcParPos;
            g.CalcParPos = r;
            if (r != old) g.TableDecimals = -1;  // the new quantity gets its own decimals
            break;
        case 1: {
            old = g.XParPos;
            g.XParPos = r;
            const int id = IdOfRow(r);
            QuietFill quiet(*this);
            const SETOTHER::XRangeTexts range = SETOTHER::ProposedXRange(id);
            txtXminValue.SetText(range.min);
            txtXmaxValue.SetText(range.max);
            txtXstepValue.SetText(range.step);
            break;
        }
        default: {
            old = g.ZParPos;
            g.ZParPos = r;
            QuietFill quiet(*this);
            txtZValue.SetText(SETOTHER::ProposedCurves(IdOfRow(r)));
            break;
        }
    }
    if (r != old || rangeAndCurves() != shown) g.ResultValid = false;

    for (int i = 0; i <= g.LastParPos; ++i) {
        if (i == Index || g.ParOrder[i] != r) continue;
        g.ParOrder[i] = old;
        g.ParOrder[Index] = r;
        if (i < 3) {
            // The displaced role takes the chooser's previous row, through its own handler, once.
            {
                QuietFill quiet(*this);
                cbYXZPar[i].SetListIndex(old);
            }
            cbYXZPar_Click(i);
        } else {
            const int id = IdOfRow(old);
            QuietFill quiet(*this);
            lblParLabel[i - 3].SetCaption(LabelOf(id));
            txtParValue[i - 3].SetText(TextOf(g.ParValueText, id));
        }
        break;
    }
    MarkAndSize();
}

void frmShowPar::MarkAndSize() {
    DimGlob& g = DIMGLOB;
    bool anyDerived = false;
    for (int i = 3; i <= g.LastParPos && i - 3 < kBoxes; ++i) {
        if (DIMGNRL::IsTableParId(IdOfRow(g.ParOrder[i]))) {
            DIMGNRL::MarkDerivedParameters(i - 3);
            anyDerived = true;
        } else {
            txtParValue[i - 3].SetForeColor(platform::vbWindowText);
        }
    }
    SetHeight(g.LastParPos < 4 ? 3470 : 6350 - (12 - g.LastParPos) * 360);
    lblGetCalc.SetVisible(false);
    if (anyDerived) SETOTHER::ShowGetCalcHint(*this, &lblGetCalc);
}

void frmShowPar::txtParValue_Change(int Index) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::TextChanged(txtParValue[Index])) return;  // a refused edit changes nothing
    const int pos = Index + 3;
    if (pos > kMaxParPos) return;
    DIMGNRL::RowTextChanged(SELLIST::kTableWindow, IdOfRow(g.ParOrder[pos]), txtParValue[Index]);
}

void frmShowPar::RangeBox_Change(platform::TextBox& box) {
    DIMGNRL::TextChanged(
        box, &box == &txtZValue ? DIMGNRL::NumberShape::List : DIMGNRL::NumberShape::One);
}

namespace {

// The tables of the row `row`, shown in box Index of the panel, asked for: the row derived from
// them, or a design's tables entered.
void EnterRowTables(frmShowPar& panel, int Index, int row) {
    DimGlob& g = DIMGLOB;
    const DIMGNRL::DataTables before = DIMGNRL::CurrentDataTables();
    const int shown = row;
    if (!SELLIST::ParFromTable(row)) {
        // A cancelled entry leaves the analysis as it was, its heading too.
        if (g.IsGroupSeq) panel.SetCaption(platform::Replace(g.AnalysisTitle, g.NL, ""));
        return;
    }
    // A group-sequential design's tables enter its boundaries and analyses, not the row's value:
    // the series shown was computed with the design before, and stays its result only where every
    // dialog was confirmed as it stood.
    if (g.IsGroupSeq) {
        g.AbortFlag = false;
        g.TableDerived = true;
        if (GroupSeq::TablesChanged()) DIMGNRL::ResultNoLongerCurrent();
        return;
    }
    // Tables that give the row no value (a life table's intervals, whose count the row holds):
    // the row keeps its text, and the series its validity where they were confirmed as they stood.
    if (!DIMGNRL::IsTableRow(shown)) {
        DIMGNRL::ReadTablesOfNoValue(before);
        return;
    }
    if (!DIMGNRL::WriteTableValue(row, panel.txtParValue[Index])) return;
    g.TableDerived = true;
    g.GridText = DIMGNRL::StripAmpersand(LabelOf(IdOfRow(row))) + ": " +
                 panel.txtParValue[Index].Text() + ";" + g.GridText;
}

}  // namespace

void frmShowPar::txtParValue_DblClick(int Index) {
    DimGlob& g = DIMGLOB;
    const int pos = Index + 3;
    if (pos > g.LastParPos || pos > kMaxParPos) return;
    const int row = g.ParOrder[pos];
    if (!SELLIST::RowHasTables(row)) return;
    if (DIMGNRL::CheckTableParAxis(IdOfRow(row))) return;
    // The heading lines are the series' own: the distributions the dialogs of a row's tables write
    // there (for a Calculation's statement) would stand over the series shown, and in its file.
    const std::vector<std::string> headings = g.OutHeadLine;
    EnterRowTables(*this, Index, row);
    g.OutHeadLine = headings;
}

void frmShowPar::cmdOK_Click() {
    if (!DIMCALC::TakePendingOptions()) return;
    DIMCALC::ShowParOK();
}
