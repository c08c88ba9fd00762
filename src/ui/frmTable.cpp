/*
 * Builds and lays out the window that shows a table as a picture moved under two scroll bars, and
 * redraws the table after its format was edited. The picture's size drives the layout: DrawTable
 * draws on its canvas, LayoutScrollBars then fits the bars to it, and MoveTableControls decides
 * which bars show. Format settings travel through DIMGLOB, so they are stored there before
 * DrawTable runs. The output callbacks look up the current window when they run, not when they are
 * installed.
 */
#include "ui/frmTable.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "dispatch/DIMGNRL_Editors.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_Table.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "platform/Units.h"
#include "ui/frmEditTable.h"
#include "ui/frmMain.h"

namespace {

// Controls are placed in twips although the window and the picture draw in pixels, so a pixel
// distance is multiplied by kPixel before a move.
constexpr int kPixel = static_cast<int>(platform::kTwipsPerPixel);
constexpr int kMargin = 5 * kPixel;  // between the window's edge and the picture

}  // namespace

frmTable::frmTable() : SeriesWindow("frmTable", 1, 4800, 102) {}

frmTable* frmTable::Current() {
    const DimGlob& g = DIMGLOB;
    const int i = g.CurTableWin;
    // Slot 0 counts as no window, so usable indexes run from 1 to size - 1. A slot in that range
    // may still be empty, which also gives nullptr.
    if (i < 1 || i >= static_cast<int>(g.TableWin.size())) return nullptr;
    return g.TableWin[i].get();
}

void frmTable::Design() {
    AnalysisWindow::Design();
    PicTable.SetBorderStyle(0);
    PicTable.SetBackColor(platform::vbWindowBackground);
    VScroll1.Move(0, 0, 255, 2175);
    HScroll1.Move(0, 0, 5355, 255);
    for (platform::ScrollBar* s : {static_cast<platform::ScrollBar*>(&VScroll1),
                                   static_cast<platform::ScrollBar*>(&HScroll1)}) {
        s->SetSmallChange(10);
        s->SetLargeChange(100);
    }
    cmdEditTable.Move(0, 0, 1215, 350);
    cmdEditTable.SetCaption("Edit Table");

    // Both events share one handler, so the picture follows the thumb while it is dragged and not
    // just after its release.
    HScroll1.OnChange = HScroll1.OnScroll = [this] { HScroll1_Change(); };
    VScroll1.OnChange = VScroll1.OnScroll = [this] { VScroll1_Change(); };
    cmdEditTable.OnClick = [this] { EditTable(); };
    PicTable.OnDblClick = [this] { PicTable_DblClick(); };
    PicTable.OnMouseDown = [this](int Button, int Shift, double X, double Y) {
        PicTable_MouseDown(Button, Shift, X, Y);
    };
}

void frmTable::Form_Load() {
    AnalysisWindow::Form_Load();
    SetScaleMode(platform::vbPixels);
    PicTable.canvas().SetScaleMode(platform::vbPixels);
    PicTable.Move(kMargin, kMargin, std::max(0, InnerWidth() - VScroll1.Width() - 2 * kMargin),
                  std::max(0, InnerHeight() - HScroll1.Height()));
    VScroll1.Move(InnerWidth() - VScroll1.Width(), 0);
    HScroll1.Move(0, InnerHeight() - HScroll1.Height());
    cmdEditTable.SetVisible(false);
}

void frmTable::Form_Resize() {
    AnalysisWindow::Form_Resize();
    MoveTableControls();
    VScroll1.SetValue(0);
    HScroll1.SetValue(0);
    // Value 0 stands for the picture at the margin. The explicit move puts it there even if a bar
    // already stood at 0 and raised no event.
    PicTable.Move(kMargin, kMargin);
}

// The button takes the bottom right corner, so the vertical bar ends above it and the horizontal
// bar to its left. A bar shows when the picture plus the other bar's thickness exceeds the inside;
// the width test also adds both margins.
void frmTable::MoveTableControls() {
    const int W = InnerWidth();
    const int H = InnerHeight();
    VScroll1.SetLeft(W - VScroll1.Width());
    VScroll1.SetHeight(std::max(0, H - cmdEditTable.Height()));
    VScroll1.SetVisible(PicTable.Height() + HScroll1.Height() > H);
    HScroll1.SetLeft(0);
    HScroll1.SetTop(H - HScroll1.Height());
    HScroll1.SetWidth(std::max(0, W - cmdEditTable.Width()));
    HScroll1.SetVisible(PicTable.Width() + VScroll1.Width() + 2 * kMargin > W);
    cmdEditTable.Move(VScroll1.Left() + VScroll1.Width() - cmdEditTable.Width(),
                      H - cmdEditTable.Height());
}

void frmTable::LayoutScrollBars() {
    DIMGNRL::LayoutScrollBars(VScroll1, HScroll1, PicTable, InnerWidth(), InnerHeight());
    // Runs last, so the positions and visibility set here are the ones that stand.
    MoveTableControls();
}

void frmTable::HScroll1_Change() {
    // Value 0 puts the left edge at 5 pixels, the same as kMargin; value -100 puts it at -95,
    // which brings later columns into view.
    PicTable.SetLeft((HScroll1.Value() + 5) * kPixel);
}

void frmTable::VScroll1_Change() {
    PicTable.SetTop((VScroll1.Value() + 5) * kPixel);
}

void frmTable::OnActivated(bool switched) {
    if (!switched) return;
    MoveTableControls();
}

void frmTable::EditTable() {
    DimGlob& g = DIMGLOB;
    frmEditTable& editor = platform::Loaded<frmEditTable>();
    editor.PrepareFor(frmEditTable::Use::Table);
    editor.Show(platform::vbModal);
    if (g.AbortFlag) {
        // The flag is consumed here, so leaving the editor this way keeps the old table and does
        // not look like an abort to later steps.
        g.AbortFlag = false;
        return;
    }
    frmTable* w = Current();
    if (!w) return;
    platform::Canvas& canvas = w->PicTable.canvas();
    DIMGNRL::SetFormFont(canvas);
    // At least one column per block: an empty or non-numeric text reads as 0 and becomes 1.
    g.TableColumns = std::max(1, platform::CInt(platform::Val(editor.cmbCol.Text())));
    g.TableDecimals = platform::CInt(platform::Val(editor.cmbDec.Text()));
    canvas.Cls();
    DIMPRINTCOPY::DrawTable(canvas);
    w->LayoutScrollBars();
}

void frmTable::PicTable_DblClick() {
    if (DIMGLOB.ResultValid) EditTable();
}

void frmTable::PicTable_MouseDown(int Button, int Shift, double X, double Y) {
    Form_MouseDown(Button, Shift, X, Y);
}

void frmTable::Form_MouseDown(int Button, int, double, double) {
    if (Button != platform::vbRightButton || !DIMGLOB.ResultValid) return;
    frmMain& main = platform::Instance<frmMain>();
    if (main.Loaded()) PopupMenu(main.mnuOutput);
}

void frmTable::InstallOutput() {
    DIMPRINTCOPY::OutputSource source;
    source.Print = [](platform::Canvas& printer) { DIMPRINTCOPY::DrawTable(printer); };
    source.Picture = []() -> std::optional<platform::Picture> {
        frmTable* w = Current();
        if (!w || !w->Loaded()) return std::nullopt;
        return w->PicTable.Image();
    };
    // The text is measured in the output font on a surface of the picture's resolution.
    source.Text = [] {
        platform::Canvas measure;
        measure.SetScaleMode(platform::vbPixels);
        DIMGNRL::SetFormFont(measure);
        return DIMPRINTCOPY::TableOutputText(measure);
    };
    DIMPRINTCOPY::SetOutputSource(DIMPRINTCOPY::OutputKind::Table, std::move(source));
}
