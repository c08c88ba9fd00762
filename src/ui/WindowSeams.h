#pragma once

// Seams to the windows whose classes have not been built yet: what the modules use of each, typed,
// so that no module below the windows names a window or a control by its text. A seam finds its
// window by the window's designed name and the controls by theirs, here and nowhere else outside
// the windows layer and the platform. A view of a window that is not loaded is empty and every
// control asked of it is nullptr (so is a control the window does not have): the modules then skip
// what that window would show. When a window's class lands, its seam goes and the modules use the
// class instead, in the same change.

#include <initializer_list>

#include "platform/Controls.h"
#include "platform/Form.h"

namespace ui {

enum class PendingWindow {
    ShowIntPar,     // the simulation panel of a Monte Carlo window (frmShowIntPar)
    MonteGroupSeq,  // the boundaries and results of a group-sequential design (frmMonteGroupSeq)
    DistrGraph,     // the distribution graph (frmDistrGraph)
};

// The loaded window (the first one loaded), or nullptr.
platform::Form* Loaded(PendingWindow window);
// Unloads each of these windows that is loaded, in this order.
void Unload(std::initializer_list<PendingWindow> windows);

// The simulation panel.
struct ShowIntParView {
    platform::Form* form = nullptr;
    platform::Control* lblParName(int k) const;   // row labels
    platform::TextBox* txtParValue(int k) const;  // row value boxes
    platform::TextBox* txtSize1(int i) const;     // per analysis i (0 to 5): sample sizes,
    platform::TextBox* txtSize2(int i) const;
    platform::TextBox* txtRejectH0(int i) const;  // rejection and acceptance levels
    platform::TextBox* txtAcceptH0(int i) const;
    platform::TextBox* txtMaxNoOfSim() const;  // number of simulations
    platform::TextBox* txtSeed() const;
    platform::CommandButton* cmdOK() const;
};
ShowIntParView ShowIntPar();

// The results of a simulation, on the boundaries panel of a group-sequential design or in a Monte
// Carlo Simulation window (whose class does not hold its result labels yet).
struct SimulationResultsView {
    platform::Form* form = nullptr;
    platform::Label* lblSignEstimate(int i) const;  // per stage i (1 to 7)
    platform::Label* lblPowerEstimate(int i) const;
    platform::Label* lblPrAcceptEstimate(int i) const;
    platform::Label* lblASNH0Est() const;  // average sample sizes under H0 and H1
    platform::Label* lblASNH1Est() const;
    platform::Label* lblSimValue() const;
    platform::Label* lblHead1() const;  // the analysis title
};
SimulationResultsView MonteGroupSeqResults();
SimulationResultsView SimulationResultsOf(platform::Form* window);

}  // namespace ui
