#include "ui/MonteResultGrid.h"

namespace {

constexpr int kFrameWidth = 8730;
constexpr int kFirstRowTop = 840;
constexpr int kRowStep = 360;
constexpr int kEstimateWidth = 2250;
constexpr const char* kLimits = " Lower   Estimate   Upper";

// A label that shows a number: the window background, blue text and a single border.
void NumberLabel(platform::Label& l) {
    l.SetBackColor(platform::vbWindowBackground);
    l.SetForeColor(MonteResultGrid::kBlue);
    l.SetBorderStyle(1);
}

}  // namespace

MonteResultGrid::MonteResultGrid(platform::Form* owner)
    : lblHead1(owner, "lblHead1"),
      fraSim(owner, "fraSim"),
      lblSignLevel(owner, "lblSignLevel"),
      lblPower(owner, "lblPower"),
      lblPrAccept(owner, "lblPrAccept"),
      lblSignEst(owner, "lblSignEst"),
      lblPowerEst(owner, "lblPowerEst"),
      lblPrAcceptEst(owner, "lblPrAcceptEst"),
      lblInterimAnalysis(owner, "lblInterimAnalysis"),
      lblSignEstimate(owner, "lblSignEstimate"),
      lblPowerEstimate(owner, "lblPowerEstimate"),
      lblPrAcceptEstimate(owner, "lblPrAcceptEstimate"),
      lnASN(owner, "lnASN"),
      lblH0True(owner, "lblH0True"),
      lblH1True(owner, "lblH1True"),
      lblASN(owner, "lblASN"),
      lblASNH0(owner, "lblASNH0"),
      lblASNH1(owner, "lblASNH1"),
      lblASNH0Est(owner, "lblASNH0Est"),
      lblASNH1Est(owner, "lblASNH1Est"),
      owner_(owner) {}

void MonteResultGrid::DesignGrid(int frameTop) {
    lblHead1.Move(120, 120, 8535, 495);
    lblHead1.SetAlignment(platform::vbCenter);
    lblHead1.SetWordWrap(true);
    fraSim.Move(0, frameTop, kFrameWidth, 3840);
    fraSim.SetBorderStyle(0);

    const auto place = [this](platform::Control& c, int left, int top, int width, int height) {
        c.SetContainer(fraSim).Move(left, top, width, height);
    };
    place(lblSignLevel, 1560, 240, 2535, 255);
    lblSignLevel.SetCaption("Actual Significance Level");
    lblSignLevel.SetAlignment(platform::vbCenter);
    place(lblPower, 4050, 240, 2250, 255);
    lblPower.SetCaption("Power");
    lblPower.SetAlignment(platform::vbCenter);
    place(lblPrAccept, 6450, 240, 2130, 255);
    lblPrAccept.SetCaption("Pr(Accept H0 if H1 true)");
    const int estLeft[] = {1680, 4050, 6400};
    platform::Label* subTitles[] = {&lblSignEst, &lblPowerEst, &lblPrAcceptEst};
    for (int c = 0; c < 3; ++c) {
        place(*subTitles[c], estLeft[c], 480, kEstimateWidth, 255);
        subTitles[c]->SetCaption(kLimits);
    }
    platform::ControlArray<platform::Label>* columns[] = {&lblSignEstimate, &lblPowerEstimate,
                                                          &lblPrAcceptEstimate};
    for (int k = 0; k < kRows; ++k) {
        const int top = kFirstRowTop + kRowStep * k;
        place(lblInterimAnalysis.Add(k), 120, top, 1572, 285);
        lblInterimAnalysis[k].SetCaption("Interim Analysis");
        for (int c = 0; c < 3; ++c) {
            platform::Label& cell = columns[c]->Add(k);
            place(cell, estLeft[c], top, kEstimateWidth, 285);
            NumberLabel(cell);
        }
    }
    lnASN.SetContainer(fraSim);
    lnASN.SetPoints(120, 4440, 8600, 4440);
    place(lblH0True, 1560, 4680, 2535, 255);
    lblH0True.SetCaption("H0 is True");
    lblH0True.SetAlignment(platform::vbCenter);
    place(lblH1True, 4080, 4680, 2250, 255);
    lblH1True.SetCaption("H1 is True");
    lblH1True.SetAlignment(platform::vbCenter);
    place(lblASNH0, 1680, 4920, kEstimateWidth, 255);
    lblASNH0.SetCaption(kLimits);
    place(lblASNH1, 4080, 4920, kEstimateWidth, 255);
    lblASNH1.SetCaption(kLimits);
    place(lblASN, 120, 5205, 1215, 480);
    lblASN.SetCaption("Average   Sample Size");
    lblASN.SetWordWrap(true);
    place(lblASNH0Est, 1680, 5280, kEstimateWidth, 285);
    place(lblASNH1Est, 4080, 5280, kEstimateWidth, 285);
    NumberLabel(lblASNH0Est);
    NumberLabel(lblASNH1Est);
}
