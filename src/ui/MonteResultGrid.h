#pragma once

// The grid of simulated (or group-sequential) results that the Monte Carlo Simulation window and
// the stop-probability panel share: three columns of estimates with their limits (significance
// level, power, probability to accept H0, or their counterparts), one row per analysis and an
// over-all row, and the block of average sizes under H0 and under H1. Row k is analysis k + 1.
// The result labels' captions are set by SETOTHER::SetMonteLabels, their numbers by the simulation
// driver or the group-sequential output; the Monte Carlo output reads them back.

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

class MonteResultGrid {
  public:
    static constexpr int kRows = 7;  // six analyses and the over-all row
    static constexpr platform::Color kBlue = platform::RGB(0, 0, 255);

    explicit MonteResultGrid(platform::Form* owner);
    MonteResultGrid(const MonteResultGrid&) = delete;
    MonteResultGrid& operator=(const MonteResultGrid&) = delete;
    virtual ~MonteResultGrid() = default;

    platform::Label lblHead1;
    platform::Frame fraSim;
    platform::Label lblSignLevel, lblPower, lblPrAccept;
    platform::Label lblSignEst, lblPowerEst, lblPrAcceptEst;
    platform::ControlArray<platform::Label> lblInterimAnalysis;
    platform::ControlArray<platform::Label> lblSignEstimate, lblPowerEstimate, lblPrAcceptEstimate;
    platform::Line lnASN;
    platform::Label lblH0True, lblH1True;
    platform::Label lblASN, lblASNH0, lblASNH1, lblASNH0Est, lblASNH1Est;

    // The form the grid belongs to.
    platform::Form& GridForm() const { return *owner_; }
    // The number of simulated studies shown ("" for the stop-probability panel, which has none).
    virtual std::string SimValueCaption() const { return ""; }
    // How the run ended ("" for the stop-probability panel and before a run).
    virtual std::string RunStateCaption() const { return ""; }

  protected:
    // Lays the grid out in its designed place; the frame's top differs between the two windows.
    void DesignGrid(int frameTop);

  private:
    platform::Form* owner_;
};
