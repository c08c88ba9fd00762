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

  protected:
    void Design() override;
    void Form_Resize() override;
};
