#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"

// What the four kinds of analysis window (Calculation, Table, Graph, Monte Carlo Simulation)
// share: one instance per window, held in the window arrays of the working copy; the window
// number kept as text in the tag; placement in a cascade; a cover box `txtHide` over the inside
// while the window is built; the bookkeeping when the window is activated and when it closes.
//
// The lifecycle, for every kind:
// - Load: the next place of the cascade (150 twips right and 350 down of the window before; the
//   first window after none at the origin), the designed width and height, the help topic.
// - Activate: ignored while a group-sequential design is being calculated. When the window is not
//   the active analysis, the active analysis is stored into its own record (or, without a valid
//   result, kept as it is shown), CurWin becomes this window's number and its analysis is
//   restored (ActivateNumber). Then the kind's own steps
//   (OnActivated), the Current Analysis menu of the record, the menu items of analyses without a
//   simulation (disabled only in a Monte Carlo window) and the summary and distribution graph
//   closed.
// - Close request: refused silently while a calculation runs (also when the program closes); a
//   changed analysis asks "<caption> Has Been Changed." + two line breaks + "Save Analysis?"
//   (Yes, No, Cancel). Cancel keeps the window. Yes saves THIS window's analysis (the window is
//   made the active analysis first) and closes the window only when the file was written; a
//   cancelled or failed save keeps it open. No closes it unsaved.
// - Unload (not when the program closes): the parameter, simulation and group-sequential panels
//   unloaded (OnUnloading for more), the summary and distribution graph closed, the window marked
//   Closed; then either the first window still open becomes the active analysis, or, after the
//   last one, every window list is emptied, the panels collapse, the Current Analysis menu is
//   disabled and the cascade starts again at the origin.
//
// A kind derives from this class, passes its name, kind, designed height and help topic, builds
// its controls in Design() (calling AnalysisWindow::Design() first) and overrides the hooks below.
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

    // The kind's own steps of an activation, after the window became the active analysis.
    // switched: it was not the active analysis before (its record has just been restored).
    virtual void OnActivated(bool switched) { (void)switched; }
    // The kind's own steps when the window unloads (before it is marked Closed).
    virtual void OnUnloading() {}

  private:
    int kind_;
    int height_;
    int helpId_;
};

// The analysis window of window number n (nullptr when there is none), by the kind and form
// index of its record.
AnalysisWindow* AnalysisWindowOf(int windowNumber);

// Makes window number n the active analysis: the analysis now active is stored into its own
// record (or, without a valid result, kept as it is shown), CurWin becomes n, the current window
// of n's kind follows its record, and n's analysis (its record, or the one it keeps as shown) is
// restored into the working copy and its window. Returns false (changing nothing) when n is no
// open window. Making the active window active again restores its analysis as it is shown.
bool ActivateNumber(int windowNumber);

// Closes the active window without asking to save it (a window just opened for a file that is
// then refused) and makes window number previous the active one again where it is still open.
void DiscardActiveWindow(int previous);

// Frees the windows closed since the last call. Called where no window handler is running (the
// File command that opens a new window).
void ReleaseClosedWindows();

// Creates the analysis window of a kind (0 to 3) in slot formIndex of its kind's window array and
// shows it, with its window number in the tag and its caption (the File command's new window).
void CreateAnalysisWindow(int kind, int formIndex, int windowNumber, const std::string& caption);
