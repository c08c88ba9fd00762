#pragma once

// The simulation and interim-analysis panel, docked at the lower right corner of the main window:
// the input side of a Monte Carlo Simulation window and of a group-sequential design. Its value
// boxes show the parameter rows the simulation needs (box k shows row ParOrder(k); the
// significance level and the sizes are not among them), one line per analysis the cumulative
// sizes (or study times) and the p-values below which H0 is rejected and above which it is
// accepted, then the number of simulated studies and the random seed. OK (or a double-click on a
// value box) starts the simulation, or computes a group-sequential design in its window.
//
// The panel is filled by SETOTHER::FillShowIntPar; the simulation driver and the design read its
// boxes.

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"

class frmShowIntPar : public platform::Form {
  public:
    frmShowIntPar();

    // Every regular row an analysis can have, and the analyses (up to five interim and the final).
    static constexpr int kRows = 12;
    static constexpr int kAnalyses = 6;
    // The hint under the rows, and the boxes of a group-sequential design.
    static constexpr platform::Color kBlue = platform::RGB(0, 0, 255);

    platform::ControlArray<platform::Label> lblParName{this, "lblParName"};
    platform::ControlArray<platform::TextBox> txtParValue{this, "txtParValue"};
    platform::Line lnLine1{this, "lnLine1"};
    platform::Label lblSize1{this, "lblSize1"};
    platform::Label lblSize2{this, "lblSize2"};
    platform::Label lblRejectH0{this, "lblRejectH0"};
    platform::Label lblAcceptH0{this, "lblAcceptH0"};
    platform::ControlArray<platform::Label> lblAnalysis{this, "lblAnalysis"};
    platform::ControlArray<platform::TextBox> txtSize1{this, "txtSize1"};
    platform::ControlArray<platform::TextBox> txtSize2{this, "txtSize2"};
    platform::ControlArray<platform::TextBox> txtRejectH0{this, "txtRejectH0"};
    platform::ControlArray<platform::TextBox> txtAcceptH0{this, "txtAcceptH0"};
    platform::Line lnLine2{this, "lnLine2"};
    platform::Label lblMaxNoOfSim{this, "lblMaxNoOfSim"};
    platform::TextBox txtMaxNoOfSim{this, "txtMaxNoOfSim"};
    platform::Label lblSeed{this, "lblSeed"};
    platform::TextBox txtSeed{this, "txtSeed"};
    platform::CommandButton cmdOK{this, "cmdOK"};
    platform::Label lblGetCalc{this, "lblGetCalc"};
    platform::TextBox txtHide{this, "txtHide"};

    // The panel, when it is loaded (nullptr otherwise): its readers and writers look at a loaded
    // panel only, and never load it by looking.
    static frmShowIntPar* IfLoaded();

    // The boxes of the analyses and the run: per analysis its two sizes and its two levels, then
    // the number of simulations and the seed.
    std::vector<platform::TextBox*> RunBoxes();
    // Their texts as the program last filled them (FillShowIntPar, a record restored): a box that
    // shows another text holds what the user typed.
    std::vector<std::string> FilledRunTexts;
    void NoteRunTextsFilled();
    // One run box filled by the program with `text`, the others left as they stand.
    void NoteRunTextFilled(platform::TextBox& box, const std::string& text);

    // ---- Handlers
    void cmdOK_Click();
    void txtParValue_DblClick(int Index);
    void txtParValue_Change(int Index);
    void Box_Change(platform::TextBox& box);
    void Box_GotFocus(platform::TextBox& box);

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
};
