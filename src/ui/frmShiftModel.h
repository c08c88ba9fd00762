#pragma once

#include <utility>

#include "platform/Controls.h"
#include "platform/Form.h"

// The modal choice of an entry of a shared list (a distribution, a boundary family or an
// adjustment method) with up to two parameter values. The choice routines of DISTRTABLE caption,
// fill and lay it out; OK checks the typed values first and only then stores the choice in the
// working copy (ShiftDistr, ShiftPar1, ShiftPar2); a refused entry keeps the dialog open and the
// earlier choice as it was. Cancel (also Escape and the close box) sets AbortFlag and clears
// ShiftModelSet. OK and Cancel unload the dialog.
class frmShiftModel : public platform::Form {
  public:
    frmShiftModel() : Form("frmShiftModel", platform::FormRole::Dialog) {}

    platform::Label lblH1{this, "lblH1"};
    platform::ControlArray<platform::OptionButton> OptDistribution{this, "OptDistribution"};
    platform::Line Line1{this, "Line1"};
    platform::ControlArray<platform::Label> lblDistrPar{this, "lblDistrPar"};
    platform::ControlArray<platform::TextBox> txtDistrPar{this, "txtDistrPar"};
    platform::CommandButton cmdCancel{this, "cmdCancel"};
    platform::CommandButton cmdOK{this, "cmdOK"};

    // The position of the option that is on, -1 when none is.
    int SelectedPosition() const;
    // As wide as designed, or as its caption needs (platform::Form::CaptionFitWidth) up to the
    // screen's width.
    void FitWidthToCaption();

    // OK without the dialog shown: the option selected and the working copy's ShiftPar1 and
    // ShiftPar2 as they stand, checked as OK checks them; a refused choice is a Cancel.
    void AcceptHeldChoice();

    void OptDistribution_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Whether the dialog was closed without a choice (Cancel, Escape, the close box, a refused
    // held choice) since this was last asked; the asking resets it.
    bool TakeCancelled() { return std::exchange(cancelled_, false); }

  protected:
    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

  private:
    static constexpr int kDesignedWidth = 3705;
    bool cancelled_ = false;
    void Place();
    // The code of the option selected (the working copy's when none is).
    int SelectedCode() const;
    // Stores a checked choice and unloads; false (nothing stored) when the check refuses it.
    bool Accept(int code, double p1, double p2);
};
