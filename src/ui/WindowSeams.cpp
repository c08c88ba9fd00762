#include "ui/WindowSeams.h"

#include <string_view>

namespace ui {

namespace {

std::string_view NameOf(PendingWindow window) {
    switch (window) {
        case PendingWindow::ShowIntPar:
            return "frmShowIntPar";
        case PendingWindow::MonteGroupSeq:
            return "frmMonteGroupSeq";
        case PendingWindow::DistrGraph:
            return "frmDistrGraph";
    }
    return "";
}

// Control `name` (element `index` of a control array, -1 for a single control) of the form, when
// it is a T.
template <class T>
T* Find(platform::Form* form, std::string_view name, int index = -1) {
    return form ? dynamic_cast<T*>(form->FindControl(name, index)) : nullptr;
}

}  // namespace

platform::Form* Loaded(PendingWindow window) {
    return platform::LoadedForm(NameOf(window));
}

void Unload(std::initializer_list<PendingWindow> windows) {
    for (PendingWindow window : windows)
        if (platform::Form* form = Loaded(window)) form->Unload();
}

// ---- frmShowIntPar

ShowIntParView ShowIntPar() {
    return {Loaded(PendingWindow::ShowIntPar)};
}

platform::Control* ShowIntParView::lblParName(int k) const {
    return Find<platform::Control>(form, "lblParName", k);
}
platform::TextBox* ShowIntParView::txtParValue(int k) const {
    return Find<platform::TextBox>(form, "txtParValue", k);
}
platform::TextBox* ShowIntParView::txtSize1(int i) const {
    return Find<platform::TextBox>(form, "txtSize1", i);
}
platform::TextBox* ShowIntParView::txtSize2(int i) const {
    return Find<platform::TextBox>(form, "txtSize2", i);
}
platform::TextBox* ShowIntParView::txtRejectH0(int i) const {
    return Find<platform::TextBox>(form, "txtRejectH0", i);
}
platform::TextBox* ShowIntParView::txtAcceptH0(int i) const {
    return Find<platform::TextBox>(form, "txtAcceptH0", i);
}
platform::TextBox* ShowIntParView::txtMaxNoOfSim() const {
    return Find<platform::TextBox>(form, "txtMaxNoOfSim");
}
platform::TextBox* ShowIntParView::txtSeed() const {
    return Find<platform::TextBox>(form, "txtSeed");
}
platform::CommandButton* ShowIntParView::cmdOK() const {
    return Find<platform::CommandButton>(form, "cmdOK");
}

// ---- Simulation results (frmMonteGroupSeq, the Monte Carlo Simulation window)

SimulationResultsView MonteGroupSeqResults() {
    return {Loaded(PendingWindow::MonteGroupSeq)};
}

SimulationResultsView SimulationResultsOf(platform::Form* window) {
    return {window};
}

platform::Label* SimulationResultsView::lblSignEstimate(int i) const {
    return Find<platform::Label>(form, "lblSignEstimate", i);
}
platform::Label* SimulationResultsView::lblPowerEstimate(int i) const {
    return Find<platform::Label>(form, "lblPowerEstimate", i);
}
platform::Label* SimulationResultsView::lblPrAcceptEstimate(int i) const {
    return Find<platform::Label>(form, "lblPrAcceptEstimate", i);
}
platform::Label* SimulationResultsView::lblASNH0Est() const {
    return Find<platform::Label>(form, "lblASNH0Est");
}
platform::Label* SimulationResultsView::lblASNH1Est() const {
    return Find<platform::Label>(form, "lblASNH1Est");
}
platform::Label* SimulationResultsView::lblSimValue() const {
    return Find<platform::Label>(form, "lblSimValue");
}
platform::Label* SimulationResultsView::lblHead1() const {
    return Find<platform::Label>(form, "lblHead1");
}

}  // namespace ui
