/*
 * Holds the process-wide display host and the two callbacks that stand in for the user when the
 * headless host runs. Host() picks the host afresh on each call, so a swap takes effect from the
 * next call. ModalScript installs itself as both callbacks, feeds each modal form or pop-up the
 * next queued entry, and puts the earlier callbacks back when destroyed. Nested scripts must
 * therefore end in reverse order of creation.
 */
#include "platform/FormHost.h"

namespace platform {

namespace {

// Never destroyed: forms in static storage may outlive this unit's statics, and a loaded form
// tells the host about every control it destroys.
HeadlessHost& Headless() {
    static HeadlessHost* const host = new HeadlessHost;
    return *host;
}

FormHost* g_host = nullptr;
ModalRunner g_runner;
PopupChooser g_chooser;

}  // namespace

FormHost* SetFormHost(FormHost* host) {
    FormHost* old = g_host;
    g_host = host;
    return old;
}

FormHost& Host() {
    return g_host ? *g_host : Headless();
}

ModalRunner SetModalRunner(ModalRunner runner) {
    ModalRunner old = std::move(g_runner);
    g_runner = std::move(runner);
    return old;
}

PopupChooser SetPopupChooser(PopupChooser chooser) {
    PopupChooser old = std::move(g_chooser);
    g_chooser = std::move(chooser);
    return old;
}

void HeadlessHost::RunModal(Form& form) {
    if (g_runner) {
        // Runs a copy, because the runner may call SetModalRunner, and replacing g_runner would
        // destroy the function while it executes.
        ModalRunner runner = g_runner;
        runner(form);
    }
    // A modal Show always returns: what the runner left open is closed by its close box.
    if (form.Loaded() && form.Visible()) form.UserClose();
    // Loaded() is tested again before Visible(), because the close may have unloaded the form and
    // reading a property would load it anew.
    if (form.Loaded() && form.Visible()) form.Hide();
}

void HeadlessHost::PopupMenu(Form& form, MenuItem& menu, double, double) {
    if (g_chooser) {
        PopupChooser chooser = g_chooser;
        chooser(form, menu);
    }
}

// ---- ModalScript

ModalScript::ModalScript() {
    previousRunner_ = SetModalRunner([this](Form& f) {
        shown_.push_back(f.Name());
        if (next_ < steps_.size()) {
            // next_ advances before the step runs, so a modal form opened inside step 0 gets step
            // 1. The copy survives a step that calls Then(), which may reallocate steps_.
            auto step = steps_[next_++];
            step(f);
        }
    });
    previousChooser_ = SetPopupChooser([this](Form&, MenuItem& menu) {
        poppedUp_.push_back(menu.Name());
        if (nextPopup_ >= popupChoices_.size()) return;
        // A choice is used up even if its item is missing, which keeps later choices matched to
        // later pop-ups.
        const auto [name, index] = popupChoices_[nextPopup_++];
        Form* owner = menu.Parent();
        Control* item = owner ? owner->FindControl(name, index) : nullptr;
        if (!item || item->Kind() != ControlKind::Menu) {
            ReportFault("pop-up menu " + menu.Name() + " has no item " + name);
            return;
        }
        item->UserClick();
    });
}

ModalScript::~ModalScript() {
    SetModalRunner(std::move(previousRunner_));
    SetPopupChooser(std::move(previousChooser_));
}

ModalScript& ModalScript::Then(std::function<void(Form&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

ModalScript& ModalScript::ThenClick(std::string controlName, int index) {
    return Then([controlName, index](Form& f) {
        Control* c = f.FindControl(controlName, index);
        if (!c) {
            ReportFault(f.Name() + " has no control " + controlName);
            return;
        }
        c->UserClick();
    });
}

ModalScript& ModalScript::ThenClose() {
    return Then([](Form& f) { f.UserClose(); });
}

ModalScript& ModalScript::ThenPressEnter() {
    return Then([](Form& f) { f.UserPressEnter(); });
}

ModalScript& ModalScript::ThenPressEscape() {
    return Then([](Form& f) { f.UserPressEscape(); });
}

ModalScript& ModalScript::ChoosePopupItem(std::string itemName, int index) {
    popupChoices_.emplace_back(std::move(itemName), index);
    return *this;
}

}  // namespace platform
