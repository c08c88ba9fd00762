#include "ui/frmShiftModel.h"

#include <algorithm>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Color.h"
#include "platform/Runtime.h"
#include "ui/frmMain.h"

void frmShiftModel::Design() {
    SetCaption("Shift Models");
    SetBorderStyle(platform::vbFixedDialog);
    SetClientSize(kDesignedWidth, 6030);
    lblH1.SetCaption("Null Distribution (H0:)");
    lblH1.Move(120, 120, 3400, 255);
    static constexpr const char* kDesigned[] = {
        "Uniform Distribution",  "Normal Distribution",   "Exponential Distribution",
        "Laplace Distribution",  "Cauchy Distribution",   "Weibull Distribution",
        "Logistic Distribution", "Logistic Distribution", "Logistic Distribution",
        "Logistic Distribution"};
    for (int i = 0; i <= 9; ++i) {
        platform::OptionButton& opt = OptDistribution.Add(i);
        opt.SetCaption(kDesigned[i]);
        opt.Move(240, 480 + 360 * i, 3400, 255);
    }
    Line1.SetPoints(240, 4080, 3360, 4080);
    struct Place {
        int left, top, width;
    };
    static constexpr Place kLabels[] = {
        {480, 4320, 1665}, {2280, 4320, 1305}, {480, 4920, 1665}, {2280, 4920, 1305}};
    for (int i = 0; i <= 3; ++i) {
        lblDistrPar.Add(i).Move(kLabels[i].left, kLabels[i].top, kLabels[i].width, 255);
        platform::TextBox& box = txtDistrPar.Add(i);
        box.Move(kLabels[i].left, kLabels[i].top + 240, 1000, 330);
        box.SetBackColor(platform::RGB(192, 192, 192));
        box.SetText("1");
    }
    cmdCancel.SetCaption("&Cancel");
    cmdCancel.Move(480, 5640, 975, 350);
    cmdCancel.SetCancel(true);
    cmdOK.SetCaption("&OK");
    cmdOK.Move(2280, 5640, 975, 350);
    cmdOK.SetDefault(true);

    OptDistribution.OnClick = [this](int Index) { OptDistribution_Click(Index); };
    // The dialog's values reach the analysis at its OK only (a Cancel leaves the result current).
    txtDistrPar.OnChange = [this](int Index) { DIMGNRL::NumberTextChanged(txtDistrPar[Index]); };
    txtDistrPar.OnGotFocus = [this](int Index) { DIMGNRL::SelectAllText(txtDistrPar[Index]); };
    cmdOK.OnClick = [this] { cmdOK_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

// Its lists are captioned with their kind ("Group Sequential Designs"), which the designed width
// showed shortened in the caption bar: the dialog widens to its caption as far as the screen goes,
// and the rule under the list and the OK button keep their distance to the right edge.
void frmShiftModel::FitWidthToCaption() {
    const int designed = kDesignedWidth + NonClientWidth();
    const int outer = std::max(designed, std::min(CaptionFitWidth(), platform::ScreenWidth()));
    const int inner = outer - NonClientWidth();
    SetWidth(outer);
    Line1.SetX2(inner - (kDesignedWidth - 3360));
    cmdOK.SetLeft(inner - (kDesignedWidth - 2280));
}

// Centred over the main window with its docking margins, in single precision.
void frmShiftModel::Place() {
    const frmMain& main = platform::Instance<frmMain>();
    const float left = (static_cast<float>(main.Width()) - Width() - 300) / 2 + main.Left();
    const float top = (static_cast<float>(main.Height()) - Height() - 1200) / 2 + main.Top();
    Move(static_cast<int>(left), static_cast<int>(top));
}

void frmShiftModel::Form_Load() {
    Place();
    DISTRTABLE::ShowCurrentDistr();
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

// The choices (distributions, boundary families, adjustment methods) are explained on the page of
// the analysis that asks for them: F1 opens it, for the analysis asking now.
void frmShiftModel::Form_Activate() {
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

void frmShiftModel::Form_Resize() {
    Place();
}

int frmShiftModel::SelectedPosition() const {
    for (int i : OptDistribution.Indices())
        if (OptDistribution[i].Value()) return i;
    return -1;
}

void frmShiftModel::OptDistribution_Click(int Index) {
    DISTRTABLE::SetParamLabels(Index);
}

int frmShiftModel::SelectedCode() const {
    const DimGlob& g = DIMGLOB;
    const int pos = SelectedPosition();
    return pos >= 0 && pos < static_cast<int>(g.ShiftDistrCode.size())
               ? g.ShiftDistrCode[static_cast<std::size_t>(pos)]
               : g.ShiftDistr;
}

bool frmShiftModel::Accept(int code, double p1, double p2) {
    DimGlob& g = DIMGLOB;
    if (!SELLIST::CheckShiftModel(code, p1, p2)) return false;
    g.ShiftDistr = code;
    g.ShiftPar1 = p1;
    g.ShiftPar2 = p2;
    g.GridText.clear();
    Unload();
    if (!g.IsGroupSeq && !g.IsMultComp) g.ShiftModelSet = true;
    return true;
}

// The typed values are checked before anything of the analysis changes: a refused entry leaves
// the dialog open and the earlier choice in force.
void frmShiftModel::cmdOK_Click() {
    const auto p1 = static_cast<float>(DIMGNRL::ValLocale(txtDistrPar[0].Text()));
    const auto p2 = static_cast<float>(DIMGNRL::ValLocale(txtDistrPar[1].Text()));
    Accept(SelectedCode(), p1, p2);
}

void frmShiftModel::AcceptHeldChoice() {
    const DimGlob& g = DIMGLOB;
    if (!Accept(SelectedCode(), g.ShiftPar1, g.ShiftPar2)) cmdCancel_Click();
}

void frmShiftModel::cmdCancel_Click() {
    cancelled_ = true;
    DIMGLOB.AbortFlag = true;
    DIMGLOB.ShiftModelSet = false;
    Unload();
}

// Closing the dialog by its close box is a Cancel.
void frmShiftModel::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode != platform::vbFormControlMenu) return;
    cancelled_ = true;
    DIMGLOB.AbortFlag = true;
    DIMGLOB.ShiftModelSet = false;
}
