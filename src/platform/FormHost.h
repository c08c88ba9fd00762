#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"

// The display side of the control model. The model tells the host what was created, changed
// and destroyed; the host shows it and reports the user's actions back through the User...
// methods of forms and controls. The Qt binding is one host; the headless host (the default)
// shows nothing, runs modal forms through a scriptable modal runner and records pop-up menus.
namespace platform {

class FormHost {
  public:
    virtual ~FormHost() = default;

    // A form was loaded: Design() has built every control (the display builds its window now).
    virtual void FormLoaded(Form& form) { (void)form; }
    // A form is being unloaded; its controls still exist.
    virtual void FormUnloading(Form& form) { (void)form; }
    virtual void FormChanged(Form& form, FormProp what) {
        (void)form;
        (void)what;
    }
    // A control array element was loaded or is being unloaded at run time.
    virtual void ControlAdded(Control& control) { (void)control; }
    virtual void ControlRemoving(Control& control) { (void)control; }
    virtual void ControlChanged(Control& control, Prop what) {
        (void)control;
        (void)what;
    }
    // The model moved the focus (nullptr: no control has it) or activated a form.
    virtual void FocusChanged(Control* control) { (void)control; }
    virtual void FormActivated(Form& form) { (void)form; }
    // Runs a modal form: returns when the form is no longer visible or no longer loaded.
    virtual void RunModal(Form& form) = 0;
    // A modal form was hidden or unloaded: a running modal loop for it should end.
    virtual void ModalEnded(Form& form) { (void)form; }
    // Shows a pop-up menu at (x, y) in the form's scale units (NaN: at the mouse); returns when it
    // has closed. The chosen item's UserClick() runs before this returns.
    virtual void PopupMenu(Form& form, MenuItem& menu, double x, double y) = 0;
};

// The installed host (not owned); nullptr restores the headless host. Returns the previous one.
FormHost* SetFormHost(FormHost* host);
FormHost& Host();

// ---- The headless host.

// A modal Show calls the modal runner with the form; the runner acts as the user would (clicks
// a button, types, closes). When the runner returns and the form is still shown, it is closed
// as by its close box (and hidden if the close is refused), so a modal Show always returns.
// Without a runner, every modal form is closed that way at once.
using ModalRunner = std::function<void(Form&)>;
ModalRunner SetModalRunner(ModalRunner runner);  // returns the previous runner

// A pop-up menu calls the popup chooser with the form and the menu; it may click an item
// (item.UserClick()). Without a chooser nothing is chosen.
using PopupChooser = std::function<void(Form&, MenuItem&)>;
PopupChooser SetPopupChooser(PopupChooser chooser);

class HeadlessHost : public FormHost {
  public:
    void RunModal(Form& form) override;
    void PopupMenu(Form& form, MenuItem& menu, double x, double y) override;
};

// A script for the modal forms a test expects, in order. While it lives it is the modal runner:
// the n-th modal Show runs the n-th step. Shows beyond the script close the form by its close
// box. Records every modal form shown and every pop-up menu.
//
//   platform::ModalScript script;
//   script.ThenClick("cmdCont");                       // first modal form: press Continue
//   script.Then([](platform::Form& f) { ... });        // second: anything
//   frmMain.TestClick(code);
//   EXPECT_EQ(script.Shown(), (std::vector<std::string>{"frmNewWindow", "frmAsk"}));
class ModalScript {
  public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(std::function<void(Form&)> step);
    // Clicks the named control (by the user) of the form; reports a fault when it is missing.
    ModalScript& ThenClick(std::string controlName, int index = -1);
    ModalScript& ThenClose();        // the close box
    ModalScript& ThenPressEnter();   // the default button
    ModalScript& ThenPressEscape();  // the cancel button
    // Pop-up menus: choose this item (by name and index) at the next pop-up.
    ModalScript& ChoosePopupItem(std::string itemName, int index = -1);

    const std::vector<std::string>& Shown() const { return shown_; }
    const std::vector<std::string>& PoppedUp() const { return poppedUp_; }
    size_t Pending() const { return steps_.size() - next_; }

  private:
    std::vector<std::function<void(Form&)>> steps_;
    size_t next_ = 0;
    std::vector<std::pair<std::string, int>> popupChoices_;
    size_t nextPopup_ = 0;
    std::vector<std::string> shown_;
    std::vector<std::string> poppedUp_;
    ModalRunner previousRunner_;
    PopupChooser previousChooser_;
};

}  // namespace platform
