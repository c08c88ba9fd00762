#pragma once

#include "platform/Controls.h"
#include "ui/SeriesWindow.h"

// A Graph window: the open quantity drawn as curves over a range of the X parameter, one curve per
// value of the curve parameter, on a picture that fills the window above the Edit Graph button.
// Edit Graph (the button, or a double-click on the graph) changes the heading lines, the font, the
// curve width and both axes through the graph editor, and draws the graph again; every change of
// the picture's size draws it afresh.
//
// The window holds no analysis state of its own: the series is computed by
// DIMCALC::CalcTableGraph from the parameter panel and drawn by DIMCALC::DrawGraph. The window
// keeps its series, so that becoming the active analysis again brings its own values back; a
// window without one has its series computed when it becomes the active analysis, unless it keeps
// its analysis as it was left without a result (typed, or refused): its OK computes that.
class frmGraph : public SeriesWindow {
  public:
    frmGraph();

    platform::PictureBox picPlot{this, "picPlot"};
    platform::CommandButton cmdEditGraph{this, "cmdEditGraph"};

    // The current Graph window (GraphWin[CurGraphWin]); nullptr when there is none.
    static frmGraph* Current();
    // Prints, copies and saves the graph of the current Graph window while it is the active
    // output: drawn again on the printer page with the series it holds, its picture as a bitmap.
    static void InstallOutput();

    // Draws the series on the picture (DIMCALC::DrawGraph).
    void Redraw();

    // Handlers.
    void cmdEditGraph_Click();
    void picPlot_Resize();
    void picPlot_DblClick();
    void picPlot_MouseDown(int Button, int Shift, double X, double Y);

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void OnActivated(bool switched) override;

  private:
    void Layout();
};
