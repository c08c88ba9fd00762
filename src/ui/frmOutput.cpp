#include "ui/frmOutput.h"

#include <algorithm>
#include <optional>

#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_MonteOutput.h"
#include "platform/Units.h"
#include "ui/frmEditTable.h"
#include "ui/frmMonte.h"

namespace {

constexpr int kPixel = static_cast<int>(platform::kTwipsPerPixel);
constexpr int kMargin = 5;  // pixels between the window's edge and the picture

int Px(int twips) {
    return twips / kPixel;
}

// The picture of the preview while it is open: what Copy and Save take as a bitmap.
std::optional<platform::Picture> PreviewPicture() {
    const frmOutput& f = platform::Instance<frmOutput>();
    if (!f.Loaded()) return std::nullopt;
    return f.picOutput.Image();
}

}  // namespace

void frmOutput::Design() {
    SetCaption("Output");
    SetClientSize(8730, 4395);
    picOutput.Move(0, 0, 5355, 2175);
    picOutput.SetBackColor(platform::vbWindowBackground);
    picOutput.SetBorderStyle(0);
    picOutput.SetTabIndex(0);
    cmdPrintOutput.SetCaption("&Print").SetTabIndex(1);
    cmdCopyOutput.SetCaption("C&opy").SetTabIndex(2);
    cmdEditOutput.SetCaption("&Edit Output").SetTabIndex(3);
    cmdCancel.SetCaption("&Cancel").SetTabIndex(4);
    for (platform::CommandButton* b : {&cmdPrintOutput, &cmdCopyOutput, &cmdEditOutput, &cmdCancel})
        b->Move(0, 0, 1215, 350);
    cmdCancel.SetCancel(true);
    VScroll1.Move(0, 0, 255, 2175);
    VScroll1.SetTabIndex(5);
    HScroll1.Move(0, 0, 5355, 255);
    HScroll1.SetTabIndex(6);
    for (platform::ScrollBar* s : {static_cast<platform::ScrollBar*>(&VScroll1),
                                   static_cast<platform::ScrollBar*>(&HScroll1)}) {
        s->SetSmallChange(10);
        s->SetLargeChange(10);
    }

    cmdPrintOutput.OnClick = [this] { cmdPrintOutput_Click(); };
    cmdCopyOutput.OnClick = [this] { cmdCopyOutput_Click(); };
    cmdEditOutput.OnClick = [this] { cmdEditOutput_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
    HScroll1.OnChange = HScroll1.OnScroll = [this] { HScroll1_Change(); };
    VScroll1.OnChange = VScroll1.OnScroll = [this] { VScroll1_Change(); };
}

void frmOutput::Form_Load() {
    SetWidth(SELLIST::OpenWindowKind() == SELLIST::kMonteCarloWindow ? 9450 : 8850);
    SetHeight(4800);
    Move((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
    SetHelpContextID(0);
    SetScaleMode(platform::vbPixels);
    picOutput.canvas().SetScaleMode(platform::vbPixels);
    picOutput.Move(kMargin * kPixel, kMargin * kPixel,
                   std::max(0, InnerWidth() - VScroll1.Width() - 2 * kMargin * kPixel), 0);
    VScroll1.SetTop(0);
    VScroll1.SetLeft(InnerWidth() - VScroll1.Width());
    HScroll1.SetTop(InnerHeight() - HScroll1.Height());
    HScroll1.SetLeft(0);
    cmdEditOutput.SetVisible(true);
}

void frmOutput::Form_Resize() {
    MoveTableControls();
    VScroll1.SetValue(0);
    HScroll1.SetValue(0);
}

void frmOutput::MoveTableControls() {
    const int SW = InnerWidth();
    const int SH = InnerHeight();
    const int W = cmdEditOutput.Width();
    const int H = cmdEditOutput.Height();
    VScroll1.SetLeft(SW - VScroll1.Width());
    VScroll1.SetHeight(std::max(0, SH - H));
    VScroll1.SetVisible(HScroll1.Height() + picOutput.Height() > SH);
    HScroll1.SetLeft(0);
    HScroll1.SetTop(SH - HScroll1.Height());
    HScroll1.SetWidth(std::max(0, SW - 3 * W));
    HScroll1.SetVisible(VScroll1.Width() + picOutput.Width() + 2 * kMargin * kPixel > SW);
    const int R = VScroll1.Left() + VScroll1.Width();
    const int top = SH - H;
    cmdEditOutput.Move(std::max(0, R - 3 * W), top);
    cmdCancel.Move(std::max(0, R - 2 * W), top);
    cmdPrintOutput.Move(std::max(0, R - W), top);
    cmdCopyOutput.Move(std::max(0, R - W), top);
    const int command = DIMGLOB.OutputCommand;
    cmdPrintOutput.SetVisible(command == 0);
    cmdCopyOutput.SetVisible(command != 0);
    cmdCopyOutput.SetDefault(command != 0);
    cmdPrintOutput.SetDefault(command == 0);
    if (command != 0) cmdCopyOutput.SetCaption(command == 1 ? "Copy" : "Save");
}

// The scroll values are pixels and run from 0 down to minus the picture's extent.
void frmOutput::LayoutScrollBars() {
    VScroll1.SetMin(0);
    VScroll1.SetMax(-Px(picOutput.Height()));
    HScroll1.SetMin(0);
    HScroll1.SetMax(-Px(picOutput.Width()));
    MoveTableControls();
}

void frmOutput::HScroll1_Change() {
    picOutput.SetLeft((HScroll1.Value() + kMargin) * kPixel);
}

void frmOutput::VScroll1_Change() {
    picOutput.SetTop((VScroll1.Value() + kMargin) * kPixel);
}

void frmOutput::DrawOutput() {
    platform::Canvas& canvas = picOutput.canvas();
    canvas.Cls();
    DIMGNRL::SetFormFont(canvas);
    if (SELLIST::OpenWindowKind() == SELLIST::kMonteCarloWindow) {
        if (const frmMonte* w = frmMonte::Current()) DIMPRINTCOPY::DrawMonteOutput(*w, canvas);
    } else {
        DIMPRINTCOPY::DrawCalcOutput(canvas);
    }
    LayoutScrollBars();
}

void frmOutput::cmdPrintOutput_Click() {
    DIMPRINTCOPY::PrintOutput();
    Unload();
}

void frmOutput::cmdCopyOutput_Click() {
    DIMGNRL::SetFormFont(picOutput.canvas());
    DIMPRINTCOPY::CopyOrSaveOutput();
    Unload();
}

void frmOutput::cmdCancel_Click() {
    DIMGLOB.AbortFlag = true;
    Unload();
}

void frmOutput::cmdEditOutput_Click() {
    frmEditTable::EditOutput();
    DIMGNRL::SetFormFont(picOutput.canvas());
    if (DIMGLOB.AbortFlag) {
        DIMGLOB.AbortFlag = false;
        return;
    }
    DrawOutput();
}

// However the preview closes, the command that opened it has nothing left to confirm.
void frmOutput::Form_Unload(bool& Cancel) {
    (void)Cancel;
    DIMGLOB.AbortFlag = true;
}

void frmOutput::ShowPreview() {
    frmOutput& f = platform::Instance<frmOutput>();
    f.Load();
    f.DrawOutput();
    f.SetHelpContextID(1011);
    f.Show(platform::vbModal);
}

void frmOutput::Install() {
    DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
    seams.ShowOutputPreview = ShowPreview;
    DIMINIT::SetFileCommandSeams(std::move(seams));

    DIMPRINTCOPY::OutputSource calc = DIMPRINTCOPY::CalcOutputSource();
    calc.Picture = PreviewPicture;
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::Calculation, std::move(calc));
    DIMPRINTCOPY::OutputSource monte = DIMPRINTCOPY::MonteOutputSource();
    monte.Picture = PreviewPicture;
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::MonteCarlo, std::move(monte));
}
