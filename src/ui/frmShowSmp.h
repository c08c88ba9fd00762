#pragma once

// The options panel, docked at the right edge of the main window: number of samples, tails with
// the left-tail switch, procedure and estimated quantity of a Distribution Parameters problem,
// interim analyses, up to four option groups of three choices and up to five check boxes. Its
// controls mirror the option globals of the working copy; the test Setup procedures and the
// presets of DIMGNRL shape it.

#include "platform/Controls.h"
#include "platform/Form.h"

class frmShowSmp : public platform::Form {
  public:
    frmShowSmp();

    platform::Frame fraSamples{this, "fraSamples"};
    platform::ControlArray<platform::OptionButton> optSamples{this, "optSamples"};
    platform::Frame fraTails{this, "fraTails"};
    platform::ControlArray<platform::OptionButton> optTails{this, "optTails"};
    platform::CheckBox chkLeftTail{this, "chkLeftTail"};
    platform::Frame fraProcedure{this, "fraProcedure"};
    platform::ControlArray<platform::OptionButton> optProcedure{this, "optProcedure"};
    platform::Label lblParameter{this, "lblParameter"};
    platform::ListBox lstParList{this, "lstParList"};
    platform::Frame fraInterim{this, "fraInterim"};
    platform::ControlArray<platform::OptionButton> optInterim{this, "optInterim"};
    platform::Line lnLine{this, "lnLine"};
    platform::Label lblInterchangeable{this, "lblInterchangeable"};
    platform::ControlArray<platform::Frame> fraIntPar{this, "fraIntPar"};
    platform::ControlArray<platform::OptionButton> optIntPar0{this, "optIntPar0"};
    platform::ControlArray<platform::OptionButton> optIntPar1{this, "optIntPar1"};
    platform::ControlArray<platform::OptionButton> optIntPar2{this, "optIntPar2"};
    platform::ControlArray<platform::OptionButton> optIntPar3{this, "optIntPar3"};
    platform::ControlArray<platform::CheckBox> chkCheck{this, "chkCheck"};
    platform::CommandButton cmdOK{this, "cmdOK"};
    platform::TextBox txtHide{this, "txtHide"};

    // The buttons of option group k (0..3): optIntPar0 .. optIntPar3.
    platform::ControlArray<platform::OptionButton>& optIntPar(int k);

    // ---- Handlers. A structural choice (samples, tails, procedure, estimated quantity, interim
    // analyses) is stored and the panel rebuilt for it; a choice in an option group or a check
    // box is stored and handed to the test's UpdateOptions; OK applies the options.
    void optSamples_Click(int Index);
    void optTails_Click(int Index);
    void optProcedure_Click(int Index);
    void lstParList_Click();
    void optInterim_Click(int Index);
    void optIntPar_Click(int k, int Index);
    void chkCheck_Click(int Index);
    void cmdOK_Click();
    // Focusing an option closes the parameter panels of the previous set-up.
    void Option_GotFocus();
    void chkCheck_GotFocus(int Index);
    void lstParList_GotFocus();
    // The parameter panels of the set-up the window shows (the Table and Graph panel, the
    // simulation panel and, with `stopProbabilities`, the design's stopping probabilities), what
    // they show as typed held for the OK: they come back with the options' OK.
    void UnloadParameterPanels(bool stopProbabilities);

    // While the panel is being filled from the working copy, the values it sets are the working
    // copy's own: the handlers then neither read them back nor rebuild the panel.
    class FillScope {
      public:
        explicit FillScope(frmShowSmp& panel) : panel_(panel) { ++panel_.filling_; }
        ~FillScope() { --panel_.filling_; }
        FillScope(const FillScope&) = delete;
        FillScope& operator=(const FillScope&) = delete;

      private:
        frmShowSmp& panel_;
    };
    bool Filling() const { return filling_ > 0; }

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

  private:
    // A structural choice was stored: the panel is rebuilt while an analysis is chosen.
    void Rebuild();
    // A choice was stored and the panel laid out for it: the result the window shows is set
    // aside while the panel shows other options than its own, or is the result again.
    void Clicked();
    int filling_ = 0;
};
