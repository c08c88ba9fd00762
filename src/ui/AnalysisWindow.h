#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

// What the four kinds of analysis window (Calculation, Table, Graph, Monte Carlo Simulation)
// share: one instance per window, held in the window arrays of the working copy; the window
// number kept as text in the tag; placement in a cascade; a cover box `txtHide` over the inside
// while the window is built; the bookkeeping when the window is activated and when it closes.
//
// This is the common lifecycle only: the rows, results and commands of each kind belong to the
// window classes that derive from it.
class AnalysisWindow : public platform::Form {
  public:
    platform::TextBox txtHide{this, "txtHide"};

    // 0 Calculation, 1 Table, 2 Graph, 3 Monte Carlo Simulation.
    int WindowKind() const { return kind_; }
    // The window number written into the tag (0 before the File command has written it).
    int WindowNumber() const;

  protected:
    // height: the designed outer height in twips; helpId: the window's help topic.
    AnalysisWindow(std::string name, int kind, int height, int helpId);

    void Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

  private:
    int kind_;
    int height_;
    int helpId_;
};

// The analysis window of window number n (nullptr when there is none), by the kind and form
// index of its record.
AnalysisWindow* AnalysisWindowOf(int windowNumber);

// Frees the windows closed since the last call. Called where no window handler is running (the
// File command that opens a new window).
void ReleaseClosedWindows();

// Creates the analysis window of a kind (0 to 3) in slot formIndex of its kind's window array and
// shows it, with its window number in the tag and its caption (the File command's new window).
void CreateAnalysisWindow(int kind, int formIndex, int windowNumber, const std::string& caption);

// The window side of clearing an analysis: the parameter, simulation and group-sequential panels
// unloaded, the options and grid panels collapsed, every test menu enabled again.
void ClearAnalysisPanels();
