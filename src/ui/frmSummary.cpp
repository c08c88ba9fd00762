#include "ui/frmSummary.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "output/DIMPRINTCOPY_Wording.h"
#include "platform/Runtime.h"
#include "platform/Units.h"
#include "ui/frmEditTable.h"
#include "ui/frmMain.h"

std::function<void()> frmSummary::ShowOutputMenu = [] {
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) platform::Instance<frmSummary>().PopupMenu(main.mnuOutput);
};

namespace {

constexpr int kPixel = static_cast<int>(platform::kTwipsPerPixel);
constexpr int kMargin = 5;  // pixels between the window's edge and the picture

int Px(int twips) {
    return twips / kPixel;
}

}  // namespace

void frmSummary::Design() {
    SetCaption("Summary");
    SetClientSize(6990, 4155);
    HScroll1.Move(0, 2520, 5535, 255);
    VScroll1.Move(5520, 0, 255, 1935);
    cmdEditSummary.SetCaption("&Edit");
    cmdEditSummary.Move(5760, 1440, 1215, 350);
    picSummary.Move(0, 0, 5355, 2175);
    // No border: the picture is exactly as wide as the widest line of the statement.
    picSummary.SetBorderStyle(0);
    picSummary.SetBackColor(platform::vbWindowBackground);

    HScroll1.OnChange = HScroll1.OnScroll = [this] { HScroll1_Change(); };
    VScroll1.OnChange = VScroll1.OnScroll = [this] { VScroll1_Change(); };
    cmdEditSummary.OnClick = [this] { cmdEditSummary_Click(); };
    picSummary.OnMouseDown = [this](int Button, int Shift, double X, double Y) {
        picSummary_MouseDown(Button, Shift, X, Y);
    };
}

void frmSummary::Form_Load() {
    // A Monte Carlo statement is longer; its window a little wider.
    const int width = SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow ? 8850 + 600 : 8850;
    SetWidth(width);
    SetHeight(2000);
    const platform::Form* main = platform::MdiParentForm();
    const int mainWidth = main ? main->Width() : platform::ScreenWidth();
    const int mainHeight = main ? main->Height() : platform::ScreenHeight();
    Move((mainWidth - Width()) / 2, (mainHeight - Height()) / 2);
    // The help key opens the page of the analysis stated.
    SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));

    SetScaleMode(platform::vbPixels);
    picSummary.canvas().SetScaleMode(platform::vbPixels);
    picSummary.Move(kMargin * kPixel, kMargin * kPixel,
                    std::max(0, InnerWidth() - VScroll1.Width() - 2 * kMargin * kPixel), 0);
    VScroll1.SetTop(0);
    VScroll1.SetLeft(InnerWidth() - VScroll1.Width());
    HScroll1.SetTop(InnerHeight() - HScroll1.Height());
    HScroll1.SetLeft(0);
    cmdEditSummary.SetVisible(true);
}

void frmSummary::Form_Resize() {
    MoveTableControls();
    VScroll1.SetValue(0);
    HScroll1.SetValue(0);
}

void frmSummary::MoveTableControls() {
    const int W = InnerWidth();
    const int H = InnerHeight();
    VScroll1.SetLeft(W - VScroll1.Width());
    VScroll1.SetHeight(std::max(0, H - cmdEditSummary.Height()));
    VScroll1.SetVisible(picSummary.Height() + HScroll1.Height() > H);
    HScroll1.SetLeft(0);
    HScroll1.SetTop(H - HScroll1.Height());
    HScroll1.SetWidth(std::max(0, W - cmdEditSummary.Width()));
    HScroll1.SetVisible(picSummary.Width() + VScroll1.Width() + 2 * kMargin * kPixel > W);
    cmdEditSummary.SetLeft(
        std::max(0, VScroll1.Left() + VScroll1.Width() - cmdEditSummary.Width()));
    cmdEditSummary.SetTop(H - cmdEditSummary.Height());
    cmdEditSummary.SetVisible(true);
}

// The scroll values are pixels and run from 0 down to minus the picture's extent.
void frmSummary::LayoutScrollBars() {
    VScroll1.SetMin(0);
    VScroll1.SetMax(-Px(picSummary.Height()));
    VScroll1.SetVisible(HScroll1.Height() + picSummary.Height() > InnerHeight());
    HScroll1.SetMin(0);
    HScroll1.SetMax(-Px(picSummary.Width()));
    HScroll1.SetVisible(VScroll1.Width() + picSummary.Width() > InnerWidth());
}

void frmSummary::HScroll1_Change() {
    picSummary.SetLeft((HScroll1.Value() + kMargin) * kPixel);
}

void frmSummary::VScroll1_Change() {
    picSummary.SetTop((VScroll1.Value() + kMargin) * kPixel);
}

void frmSummary::Form_MouseDown(int Button, int, double, double) {
    if (Button == platform::vbRightButton && DIMGLOB.ResultValid && SELLIST::OpenRowComputed() &&
        ShowOutputMenu)
        ShowOutputMenu();
}

void frmSummary::picSummary_MouseDown(int Button, int, double, double) {
    if (Button == platform::vbRightButton && ShowOutputMenu) ShowOutputMenu();
}

void frmSummary::SetOutputFont() {
    DIMGNRL::SetFormFont(picSummary.canvas());
}

void frmSummary::InstallOutput() {
    DIMPRINTCOPY::OutputSource source;
    // Printing while the window is shown prints the statement it shows (edited or not).
    source.Print = [](platform::Canvas& printer) { DIMPRINTCOPY::ShowSummaryStatement(printer); };
    source.Picture = []() -> std::optional<platform::Picture> {
        frmSummary& f = platform::Instance<frmSummary>();
        if (!f.Loaded()) return std::nullopt;
        return f.picSummary.Image();
    };
    // The text needs no source: it is SummaryText.
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::Summary, std::move(source));
}

void frmSummary::FitToPicture() {
    // The picture's height in pixels, twenty twips each: a little taller than the statement,
    // plus the caption bar and the horizontal scroll bar.
    SetHeight(Px(picSummary.Height()) * 20 + 585);
    LayoutScrollBars();
}

void frmSummary::ShowStatement() {
    InstallOutput();
    frmSummary& f = platform::Instance<frmSummary>();
    f.SetOutputFont();
    // A new statement replaces the one shown; printing alone would put it below the old one,
    // outside the picture.
    f.picSummary.canvas().Cls();
    DIMPRINTCOPY::ShowSummaryStatement(f.picSummary.canvas());
    f.FitToPicture();
}

void frmSummary::cmdEditSummary_Click() {
    frmEditTable::EditSummary();
    SetOutputFont();
    if (DIMGLOB.AbortFlag) {
        DIMGLOB.AbortFlag = false;
        return;
    }
    platform::Canvas& c = picSummary.canvas();
    c.Cls();
    // The window shows the edited text wrapped; SummaryText keeps it as typed.
    std::string text = DIMGLOB.SummaryText;
    int lines = 0, width = 0;
    DIMPRINTCOPY::WrapSummaryText(c, text, lines, width);
    DIMPRINTCOPY::PrintSummaryText(c, text, lines, width);
    FitToPicture();
}
