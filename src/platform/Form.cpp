/*
 * Keeps the loaded forms, their activation order and the keyboard focus in program-wide state, and
 * takes a form through loading, showing, resizing, activation and unloading. Property accessors
 * call Touch, which loads the form on first use; setters store the value in p_ and report it to
 * the host through Changed. Moves, sizes and activations by the user come in through the User
 * methods, which update the same state without reporting that change back. Events go out through
 * Dispatch. A handler may unload the form it runs for, so loaded_ is checked again after events
 * where work remains.
 */
#include "platform/Form.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "platform/FormHost.h"
#include "platform/TextMetrics.h"

namespace platform {

namespace {

// The form lists outlive every form: forms held by program-wide state (the window lists of the
// working copy) are destroyed at exit after this file's statics would be, and still take
// themselves off these lists. So the lists are never destroyed.
// Loaded forms, in load order.
std::vector<Form*>& g_forms = *new std::vector<Form*>;
// MDI children and panels by activation, most recent last.
std::vector<Form*>& g_childOrder = *new std::vector<Form*>;
// Top-level forms by activation, most recent last.
std::vector<Form*>& g_topOrder = *new std::vector<Form*>;
Control* g_focus = nullptr;     // the control with the focus
Form* g_activeChild = nullptr;  // the active MDI child or docked panel
int g_screenWidth = 1280 * kTwipsPerPixel;
int g_screenHeight = 1024 * kTwipsPerPixel;
int g_faults = 0;
int g_dispatchDepth = 0;  // events being handled; a retired control is freed only outside them
// Counts the events handled from depth 0: a control retired during an earlier one is no longer on
// any handler's stack.
std::uint64_t g_outerEvent = 0;
bool g_closingMain = false;  // the main window is closing its children: no reactivation
int g_modalsRefused = 0;     // live Form::ModalsRefused scopes

// Frame sizes in twips. They lie between a form's outer size, which p_ stores, and its inner size;
// NonClientWidth and NonClientHeight add them up.
constexpr int kBorder = 60;        // frame, per side
constexpr int kCaption = 300;      // caption bar
constexpr int kToolCaption = 240;  // caption bar of a tool window
constexpr int kMenuBar = 300;

void Erase(std::vector<Form*>& v, Form* f) {
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}

}  // namespace

// Only the step up from depth 0 starts a new outer event. A nested event keeps the number, so
// whatever is retired inside one outer event carries the same stamp. Each call needs its
// LeaveDispatch, or FreeRetired would take the event to be still running.
void detail::EnterDispatch() {
    if (g_dispatchDepth++ == 0) ++g_outerEvent;
}
void detail::LeaveDispatch() {
    --g_dispatchDepth;
}
using detail::DispatchScope;

// ---- Faults

void ReportFault(std::string_view what) {
    // The caller carries on after a fault; the count lets the fault be noticed afterwards.
    ++g_faults;
    std::cerr << "platform: " << what << '\n';
}
int FaultCount() {
    return g_faults;
}
void ClearFaults() {
    g_faults = 0;
}

// ---- Application-wide state

const std::vector<Form*>& Forms() {
    return g_forms;
}

// Looks a form up without loading it, so nullptr means that it is not loaded. Of several forms
// with one name, the earliest loaded is returned.
Form* LoadedForm(std::string_view name) {
    for (Form* form : g_forms)
        if (form->Name() == name) return form;
    return nullptr;
}

// Names that are not loaded are passed over, and a form that refuses to unload does not stop the
// rest. Each name closes at most one form.
void UnloadForms(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (Form* form = LoadedForm(name)) form->Unload();
}

Form* ActiveForm() {
    // A dialog on top wins over the active child. The main window itself is never the answer: with
    // no dialog on top and no active child the result is nullptr.
    if (!g_topOrder.empty() && g_topOrder.back()->Role() == FormRole::Dialog)
        return g_topOrder.back();
    return g_activeChild;
}

Form* ActiveMdiChild() {
    return g_activeChild;
}

Form* MdiParentForm() {
    for (Form* f : g_forms)
        if (f->Role() == FormRole::MdiParent) return f;
    return nullptr;
}

Control* FocusedControl() {
    return g_focus;
}
int ScreenWidth() {
    return g_screenWidth;
}
int ScreenHeight() {
    return g_screenHeight;
}
// Forms already open are neither moved nor notified here.
void SetScreenSize(int widthTwips, int heightTwips) {
    g_screenWidth = std::max(0, widthTwips);
    g_screenHeight = std::max(0, heightTwips);
}

WindowRect FitOnScreen(WindowRect w, int screenWidth, int screenHeight) {
    screenWidth = std::max(0, screenWidth);
    screenHeight = std::max(0, screenHeight);
    // The size is limited before the position, which keeps the upper bounds below from going under
    // zero. On a screen 19200 wide, a window 4800 wide at left 16000 moves to 14400; one 20000
    // wide becomes 19200 wide at left 0.
    w.width = std::clamp(w.width, 0, screenWidth);
    w.height = std::clamp(w.height, 0, screenHeight);
    w.left = std::clamp(w.left, 0, screenWidth - w.width);
    w.top = std::clamp(w.top, 0, screenHeight - w.height);
    return w;
}

// ---- FormCanvas

double FormCanvas::Width() const {
    return owner_.Width();
}
double FormCanvas::Height() const {
    return owner_.Height();
}
void FormCanvas::SetWidth(double twips) {
    // Adding a half before the cast rounds positive sizes to the nearest twip: 4800.6 becomes
    // 4801, where the cast alone would give 4800.
    owner_.SetWidth(static_cast<int>(twips + 0.5));
}
void FormCanvas::SetHeight(double twips) {
    owner_.SetHeight(static_cast<int>(twips + 0.5));
}

// ---- Form

Form::Form(std::string name, FormRole role) : name_(std::move(name)), role_(role), canvas_(*this) {
    p_.width = 4800;
    p_.height = 3600;
    // Drawing on the canvas reaches the host as a Picture change, through the same filter in
    // Changed as the properties.
    canvas_.onChanged = [this] { Changed(FormProp::Picture); };
}

Form::~Form() {
    // A form destroyed while loaded raises neither Form_QueryUnload nor Form_Unload; the host is
    // still told, and no other form is activated in its place.
    if (loaded_) {
        if (g_focus && g_focus->form_ == this) g_focus = nullptr;
        Host().FormUnloading(*this);
        loaded_ = false;
    }
    Erase(g_forms, this);
    Erase(g_childOrder, this);
    Erase(g_topOrder, this);
    if (g_activeChild == this) g_activeChild = nullptr;
    // Controls still registered here (retired ones) must not reach back.
    for (Control* c : controls_) c->form_ = nullptr;
    for (ControlArrayBase* a : arrays_) a->form_ = nullptr;
}

template <class F>
void Form::Dispatch(F&& event) {
    // The Form_ handlers are called through here. The scope counts the handler as running, which
    // keeps FreeRetired from freeing a control that was retired during the same outer event.
    if (!EventsLive()) return;
    DispatchScope scope;
    event();
}

void Form::SetRole(FormRole role) {
    // The role decides which activation list the form goes on and how it is shown, so it is fixed
    // once the form is loaded.
    if (loaded_) {
        ReportFault("SetRole: " + name_ + " is loaded");
        return;
    }
    role_ = role;
}

void Form::Touch() const {
    // Load sets loaded_ before it calls Design, so properties used there do not start a second
    // load. closing_ does the same for TearDown, where a property read must not bring the form
    // back. The cast lets const getters load the form.
    if (!loaded_ && !closing_) const_cast<Form*>(this)->Load();
}

void Form::Changed(FormProp p) {
    // What Design sets is not reported piece by piece: the host gets the finished form in one
    // FormLoaded call.
    if (loaded_ && !designing_) Host().FormChanged(*this, p);
}

void Form::Register(Control* c) {
    // The order of registration matters: FindControl, DefaultButton and CancelButton return the
    // first match in this list.
    controls_.push_back(c);
}

void Form::Unregister(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    // The focus is dropped without OnLostFocus, since the control is on its way out.
    if (g_focus == c) g_focus = nullptr;
}

void Form::RegisterArray(ControlArrayBase* a) {
    arrays_.push_back(a);
}

void Form::UnregisterArray(ControlArrayBase* a) {
    arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), a), arrays_.end());
}

// Takes over ownership of a control that leaves the form. It is off the lookup list and detached
// at once, but the object stays in retired_ because the call may come from one of its own
// handlers.
void Form::Retire(std::unique_ptr<Control> c) {
    Unregister(c.get());
    c->SetDetached();
    retired_.push_back({g_outerEvent, std::move(c)});
}

// A control stamped 7 outlives a call made within outer event 7, since 7 < 7 is false, and is
// freed by a call within event 8 or at depth 0.
void Form::FreeRetired() {
    // A handler may unload the form of the very control it runs for: that control is kept until
    // the event it was retired in has ended. Forms loaded again from within a later event (a menu
    // command opens most windows) free what earlier events retired.
    std::erase_if(retired_,
                  [](const auto& r) { return g_dispatchDepth == 0 || r.first < g_outerEvent; });
}

// ---- Lifecycle

void Form::Load() {
    if (loaded_ || closing_) return;
    FreeRetired();
    loaded_ = true;
    designing_ = true;
    g_forms.push_back(this);
    Design();
    // The inner size depends on the border style, the menus and the outer size, which Design may
    // just have set, so canvas and aligned pictures are sized after it.
    canvas_.SetDeviceSize(InnerWidth(), InnerHeight());
    LayoutAlignedPictures();
    designing_ = false;
    Host().FormLoaded(*this);
    Dispatch([this] { Form_Load(); });
    // Form_Load may have unloaded the form or shown it already. A child or panel that is still
    // hidden shows itself, while other forms wait for Show.
    if (loaded_ && IsMdiChildLike() && !p_.visible) Show();
}

Form::ModalsRefused::ModalsRefused() {
    // A count rather than a flag, so scopes can nest and modal forms are accepted again only when
    // the last one ends.
    ++g_modalsRefused;
}

Form::ModalsRefused::~ModalsRefused() {
    --g_modalsRefused;
}

void Form::Show(int modal) {
    Touch();
    if (!loaded_) return;
    // The form is closed as if from its control menu, with the usual unload events, and the caller
    // returns without entering a modal loop. Form_Load has already run by then if Touch had to
    // load the form.
    if (modal == vbModal && g_modalsRefused > 0) {
        UserClose();
        return;
    }
    if (modal == vbModal && IsMdiChildLike()) {
        ReportFault("Show: " + name_ + " is a child window and cannot be modal");
        modal = vbModeless;
    }
    // The form is already in its modal loop, and a second modal Show must not start another inside
    // it.
    if (modal == vbModal && modalDepth_ > 0) return;
    if (!p_.visible && role_ == FormRole::Dialog) {
        // On the screen before it shows (and, shown, wherever the program moves it).
        const WindowRect fitted =
            FitOnScreen({p_.left, p_.top, p_.width, p_.height}, g_screenWidth, g_screenHeight);
        Move(fitted.left, fitted.top, fitted.width, fitted.height);
        // Move can raise Form_Resize, whose handler may unload the form.
        if (!loaded_) return;
    }
    if (!p_.visible) {
        p_.visible = true;
        Changed(FormProp::Visible);
    }
    // The first Show after a load raises Form_Resize even if the size never changed. Hide and Show
    // do not repeat it; TearDown clears the flag, so a reloaded form gets it again.
    if (!shownOnce_) {
        shownOnce_ = true;
        Dispatch([this] { Form_Resize(); });
        if (!loaded_) return;
    }
    Activate(this, false);
    // An activation handler may have hidden or unloaded the form. No ModalEnded was sent for that,
    // as the depth was still zero, so a loop entered now would wait for an end already past.
    if (modal != vbModal || !loaded_ || !p_.visible) return;
    // The depth goes up before the loop starts because Hide and TearDown send ModalEnded only
    // while it is above zero. The form object has to outlive RunModal, since the depth is lowered
    // afterwards.
    ++modalDepth_;
    Host().RunModal(*this);
    --modalDepth_;
}

void Form::Hide() {
    // Hiding a form that is not loaded loads it first, Form_Load included.
    Touch();
    if (!p_.visible) return;
    p_.visible = false;
    if (g_focus && g_focus->form_ == this) g_focus = nullptr;
    Changed(FormProp::Visible);
    // By now the form counts as hidden, so the search for a successor cannot pick it again.
    DeactivateRemoved(this);
    if (modalDepth_ > 0) Host().ModalEnded(*this);
}

bool Form::Unload() {
    return CloseWith(vbFormCode);
}
bool Form::UserClose() {
    return CloseWith(vbFormControlMenu);
}

// Asks without closing, and true means no objection. This lets CloseWith ask all the children
// before it unloads the first. A form that is not loaded has nothing to object.
bool Form::QueryUnloadOnly(int unloadMode) {
    if (!loaded_) return true;
    bool cancel = false;
    Dispatch([&] { Form_QueryUnload(cancel, unloadMode); });
    return !cancel;
}

bool Form::CloseWith(int unloadMode) {
    if (!loaded_) return true;
    // TearDown is under way, and a close requested from inside it is turned down instead of
    // starting a second one.
    if (closing_) return false;
    if (!QueryUnloadOnly(unloadMode)) return false;
    if (role_ == FormRole::MdiParent) {
        // The children are asked first, then unloaded, most recently loaded first.
        std::vector<Form*> children;
        for (Form* f : g_forms)
            if (f != this && f->IsMdiChildLike()) children.push_back(f);
        // One refusal ends the close here, before this method has unloaded anything.
        for (Form* f : children)
            if (!f->QueryUnloadOnly(vbFormMDIForm)) return false;
        // The destructor clears the flag on the early return below as well. While it is set,
        // DeactivateRemoved does not activate a sibling that is itself about to close.
        struct Flag {
            Flag() { g_closingMain = true; }
            ~Flag() { g_closingMain = false; }
        } flag;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Form* f = *it;
            // The Form_Unload of one child may have unloaded or destroyed another. The pointer is
            // only compared with the list, and not followed until it is found there.
            if (std::find(g_forms.begin(), g_forms.end(), f) == g_forms.end()) continue;
            // A child can still refuse in Form_Unload. The children unloaded before it stay
            // unloaded, and the main window stays open.
            if (!f->UnloadAfterQuery()) return false;
        }
    }
    return UnloadAfterQuery();
}

bool Form::UnloadAfterQuery() {
    if (!loaded_) return true;
    bool cancel = false;
    Dispatch([&] { Form_Unload(cancel); });
    if (cancel) return false;
    // The handler may have unloaded the form itself, in which case the teardown is already done.
    if (!loaded_) return true;
    TearDown();
    return true;
}

void Form::TearDown() {
    closing_ = true;
    const bool wasModal = modalDepth_ > 0;
    const bool wasActiveChild = g_activeChild == this;
    if (g_focus && g_focus->form_ == this) g_focus = nullptr;
    // The host hears of the unloading first, while the controls and properties still hold their
    // values.
    Host().FormUnloading(*this);
    FreeRetired();
    for (ControlArrayBase* a : arrays_) a->RemoveAll();
    // The loop walks a copy, so a change to controls_ during a reset does not disturb it.
    for (Control* c : std::vector<Control*>(controls_)) c->ResetProps();
    p_ = Props{};
    // The same outer size as in the constructor, so that a form loaded again starts out like a new
    // one.
    p_.width = 4800;
    p_.height = 3600;
    // -1 stands for no maximized size reported by the display yet.
    maximizedInnerW_ = maximizedInnerH_ = -1;
    canvas_.Reset();
    shownOnce_ = false;
    loaded_ = false;
    Erase(g_forms, this);
    closing_ = false;
    // The form is already off g_forms and closing_ is cleared, so handlers set off from here on
    // meet an ordinary unloaded form, which they may load again.
    if (wasModal) Host().ModalEnded(*this);
    if (wasActiveChild || std::find(g_topOrder.begin(), g_topOrder.end(), this) != g_topOrder.end())
        DeactivateRemoved(this);
}

// ---- Activation and focus

void Form::Activate(Form* f, bool fromUser) {
    if (!f || !f->loaded_) return;
    if (f->IsMdiChildLike()) {
        Erase(g_childOrder, f);
        g_childOrder.push_back(f);
        // Activating a child also brings the main window to the top of g_topOrder, without an
        // activation event for the main window.
        if (Form* parent = MdiParentForm()) {
            Erase(g_topOrder, parent);
            g_topOrder.push_back(parent);
        }
        if (g_activeChild == f) return;
        Form* old = g_activeChild;
        // Changed before the events go out, so a handler that asks for the active child gets the
        // new one.
        g_activeChild = f;
        if (!fromUser) Host().FormActivated(*f);
        if (old) old->Dispatch([old] { old->Form_Deactivate(); });
        // Form_Deactivate may have activated yet another child; f must not then receive a late
        // Form_Activate.
        if (g_activeChild == f) f->Dispatch([f] { f->Form_Activate(); });
        return;
    }
    if (!g_topOrder.empty() && g_topOrder.back() == f) return;
    Form* old = g_topOrder.empty() ? nullptr : g_topOrder.back();
    Erase(g_topOrder, f);
    g_topOrder.push_back(f);
    if (!fromUser) Host().FormActivated(*f);
    // Only a dialog is told that it lost its place on top. A main window gets no Form_Deactivate,
    // though it does get Form_Activate when it comes up through this path.
    if (old && old->role_ == FormRole::Dialog) old->Dispatch([old] { old->Form_Deactivate(); });
    if (!g_topOrder.empty() && g_topOrder.back() == f) f->Dispatch([f] { f->Form_Activate(); });
}

// Finds what becomes active once f is hidden or unloaded. f gets no Form_Deactivate from here,
// because it is no longer the active child or on g_topOrder when the successor is activated.
void Form::DeactivateRemoved(Form* f) {
    const bool wasTop = !g_topOrder.empty() && g_topOrder.back() == f;
    Erase(g_topOrder, f);
    if (g_activeChild == f) {
        Erase(g_childOrder, f);
        g_activeChild = nullptr;
        // The most recently active child still shown takes over, as the main window does.
        if (!g_closingMain)
            for (auto it = g_childOrder.rbegin(); it != g_childOrder.rend(); ++it) {
                Form* next = *it;
                if (next->loaded_ && next->p_.visible) {
                    // Activate reorders g_childOrder and so invalidates the iterator; the loop has
                    // to end right after it.
                    Activate(next, false);
                    break;
                }
            }
    } else {
        Erase(g_childOrder, f);
    }
    if (wasTop) {
        for (auto it = g_topOrder.rbegin(); it != g_topOrder.rend(); ++it) {
            Form* next = *it;
            if (next->loaded_ && next->p_.visible) {
                Erase(g_topOrder, next);
                g_topOrder.push_back(next);
                Host().FormActivated(*next);
                // Form_Activate goes to a dialog alone; a main window that returns to the top this
                // way gets none.
                if (next->role_ == FormRole::Dialog)
                    next->Dispatch([next] { next->Form_Activate(); });
                break;
            }
        }
    }
}

void Form::SetFocusTo(Control* c, bool fromUser) {
    // The form is activated first. Its handlers may unload it, detach the control or move the
    // focus, which is why the next line checks all three.
    Activate(c->form_, fromUser);
    if (g_focus == c || !c->form_ || !c->form_->loaded_) return;
    Control* old = g_focus;
    g_focus = c;
    if (!fromUser) Host().FocusChanged(c);
    // g_focus already names the new control when OnLostFocus runs. If that handler moves the focus
    // elsewhere, c gets no OnGotFocus.
    if (old) old->Fire(old->OnLostFocus);
    if (g_focus == c) c->Fire(c->OnGotFocus);
}

void Form::DropFocus() {
    // Forgets the focus without raising an event or telling the host.
    g_focus = nullptr;
}

void Form::SetFocus() {
    Touch();
    // A hidden form may get loaded by this call, but it is neither shown nor activated.
    if (!p_.visible) return;
    Activate(this, false);
}

bool Form::IsActive() const {
    return ActiveForm() == this;
}

Control* Form::ActiveControl() const {
    return g_focus && g_focus->form_ == this ? g_focus : nullptr;
}

bool Control::CanFocus() const {
    if (!form_ || !form_->loaded_ || !form_->p_.visible || !form_->p_.enabled) return false;
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::Line:
        case ControlKind::Menu:
        case ControlKind::ProgressBar:
            return false;
        default:
            break;
    }
    // Containers count as well: an enabled control inside a disabled or hidden frame cannot take
    // the focus.
    for (const Control* c = this; c; c = c->container_)
        if (!c->c_.visible || !c->c_.enabled) return false;
    return true;
}

void Control::SetFocus() {
    Touch();
    // CanFocus needs a visible form, so a call from Form_Load does nothing while the form is still
    // hidden.
    if (!CanFocus()) return;
    Form::SetFocusTo(this, false);
}

bool Control::HasFocus() const {
    return g_focus == this;
}

void Control::UserGotFocus() {
    if (!EventsLive()) return;
    // Passing true keeps the host from being told of a focus change that it reported itself.
    Form::SetFocusTo(this, true);
}

// ---- Properties

const std::string& Form::Caption() const {
    return Touch(), p_.caption;
}
void Form::SetCaption(std::string_view caption) {
    Touch();
    if (p_.caption == caption) return;
    p_.caption = std::string(caption);
    Changed(FormProp::Caption);
}

int Form::Left() const {
    return Touch(), p_.left;
}
int Form::Top() const {
    return Touch(), p_.top;
}
// A maximized form is as large as the space it fills; its own size comes back when it is restored.
int Form::Width() const {
    Touch();
    // With an ordinary frame, a child maximized in a main window 12000 wide inside reports 12000 +
    // 120 = 12120, whatever p_.width holds.
    return p_.windowState == vbMaximized ? InnerWidth() + NonClientWidth() : p_.width;
}
int Form::Height() const {
    Touch();
    return p_.windowState == vbMaximized ? InnerHeight() + NonClientHeight() : p_.height;
}

void Form::Move(int left, int top, int width, int height) {
    Touch();
    width = std::max(0, width);
    height = std::max(0, height);
    // Only a dialog on the screen is fitted here. A hidden one keeps the position the program
    // gives it until Show fits it.
    if (role_ == FormRole::Dialog && p_.visible) {
        const WindowRect fitted =
            FitOnScreen({left, top, width, height}, g_screenWidth, g_screenHeight);
        left = fitted.left, top = fitted.top, width = fitted.width, height = fitted.height;
    }
    if (left == p_.left && top == p_.top && width == p_.width && height == p_.height) return;
    // Read before p_ changes, since GeometryUpdated compares these with the new inner size. While
    // a top-level form is maximized only its restored size changes, so the two are equal and no
    // Form_Resize follows.
    const int oldW = InnerWidth(), oldH = InnerHeight();
    p_.left = left;
    p_.top = top;
    p_.width = width;
    p_.height = height;
    Changed(FormProp::Geometry);
    GeometryUpdated(oldW, oldH);
}

// Moving or sizing one edge keeps the others as they are in the normal state, also while the form
// is maximized (its restored size stays its own).
void Form::Move(int left, int top) {
    Touch();
    Move(left, top, p_.width, p_.height);
}
void Form::SetLeft(int v) {
    Touch();
    Move(v, p_.top, p_.width, p_.height);
}
void Form::SetTop(int v) {
    Touch();
    Move(p_.left, v, p_.width, p_.height);
}
void Form::SetWidth(int v) {
    Touch();
    Move(p_.left, p_.top, v, p_.height);
}
void Form::SetHeight(int v) {
    Touch();
    Move(p_.left, p_.top, p_.width, v);
}

void Form::SetClientSize(int innerWidth, int innerHeight) {
    // The frame and menu bar count as they are at this moment; a menu that becomes visible later
    // takes its height from the inside. With an ordinary frame, an inner width of 4680 gives an
    // outer width of 4800.
    Move(Left(), Top(), innerWidth + NonClientWidth(), innerHeight + NonClientHeight());
}

int Form::NonClientWidth() const {
    return p_.borderStyle == vbBSNone ? 0 : 2 * kBorder;
}

int Form::NonClientHeight() const {
    int h = 0;
    if (p_.borderStyle != vbBSNone) {
        const bool tool =
            p_.borderStyle == vbFixedToolWindow || p_.borderStyle == vbSizableToolWindow;
        // An ordinary frame takes 120 + 300 = 420 twips and a tool window 120 + 240 = 360. A
        // visible menu adds 300 to either, and also to a form without a border.
        h += 2 * kBorder + (tool ? kToolCaption : kCaption);
    }
    if (HasMenuBar()) h += kMenuBar;
    return h;
}

int Form::CaptionFitWidth() const {
    // Window managers caption in the desktop's sans-serif font, wider than the program's own.
    platform::Font bar;
    bar.Name = "Sans";
    bar.Size = 9;
    bar.Bold = true;
    // A line width of 2000.2 on a framed form gives 2001 + 1800 + 120 = 3921. The text is rounded
    // up so that its last fraction still fits.
    const double text = CurrentTextMetrics().LineWidth(bar, Caption());
    // The icon and each of the three buttons are about as wide as the bar is high, and a caption
    // centred on the bar keeps the buttons' room on either side.
    return static_cast<int>(std::ceil(text)) + 6 * kCaption + NonClientWidth();
}

int Form::InnerWidth() const {
    Touch();
    if (p_.windowState == vbMinimized) return 0;
    if (p_.windowState == vbMaximized) {
        if (IsMdiChildLike()) {
            // A maximized child fills the inside of the main window. With no main window loaded it
            // falls through to its own stored size.
            if (Form* parent = MdiParentForm()) return parent->InnerWidth();
        } else {
            // A size reported through UserResize takes precedence; until there is one, the screen
            // less the frame is used.
            if (maximizedInnerW_ >= 0) return maximizedInnerW_;
            return std::max(0, g_screenWidth - NonClientWidth());
        }
    }
    return std::max(0, p_.width - NonClientWidth());
}

int Form::InnerHeight() const {
    Touch();
    if (p_.windowState == vbMinimized) return 0;
    if (p_.windowState == vbMaximized) {
        if (IsMdiChildLike()) {
            if (Form* parent = MdiParentForm()) return parent->InnerHeight();
        } else {
            if (maximizedInnerH_ >= 0) return maximizedInnerH_;
            return std::max(0, g_screenHeight - NonClientHeight());
        }
    }
    return std::max(0, p_.height - NonClientHeight());
}

double Form::ScaleWidth() const {
    return Touch(), canvas_.ScaleWidth();
}
double Form::ScaleHeight() const {
    return Touch(), canvas_.ScaleHeight();
}
int Form::ScaleMode() const {
    return Touch(), canvas_.ScaleMode();
}
void Form::SetScaleMode(int mode) {
    Touch();
    canvas_.SetScaleMode(mode);
}

// Callers read the old inner size before they change anything that affects it, and pass it in
// here.
void Form::GeometryUpdated(int oldInnerW, int oldInnerH) {
    const int w = InnerWidth(), h = InnerHeight();
    canvas_.SetDeviceSize(w, h);
    // An unchanged inside needs no new layout, so moving a form raises no Form_Resize.
    if (w == oldInnerW && h == oldInnerH) return;
    // The pictures are placed first, so Form_Resize can arrange the rest around them.
    LayoutAlignedPictures();
    Dispatch([this] { Form_Resize(); });
    // The children of a main window follow its inside when they are maximized.
    if (role_ == FormRole::MdiParent) {
        // Walks a copy, because a Form_Resize handler may load or unload forms and so change
        // g_forms.
        for (Form* f : std::vector<Form*>(g_forms)) {
            if (f->IsMdiChildLike() && f->p_.windowState == vbMaximized) {
                f->canvas_.SetDeviceSize(f->InnerWidth(), f->InnerHeight());
                f->LayoutAlignedPictures();
                f->Dispatch([f] { f->Form_Resize(); });
            }
        }
    }
}

void Form::LayoutAlignedPictures() {
    const int w = InnerWidth(), h = InnerHeight();
    for (Control* c : std::vector<Control*>(controls_)) {
        // Only pictures that sit directly on the form are aligned. Each keeps its thickness and
        // spans the whole inside, so two on the same edge are not stacked but share one place.
        if (c->kind_ != ControlKind::PictureBox || c->container_) continue;
        auto* pic = static_cast<PictureBox*>(c);
        switch (pic->p_.align) {
            case vbAlignTop:
                pic->Move(0, 0, w, pic->c_.height);
                break;
            case vbAlignBottom:
                // With an inside 6000 high, a picture 450 high is placed at 5550.
                pic->Move(0, h - pic->c_.height, w, pic->c_.height);
                break;
            case vbAlignLeft:
                pic->Move(0, 0, pic->c_.width, h);
                break;
            case vbAlignRight:
                pic->Move(w - pic->c_.width, 0, pic->c_.width, h);
                break;
            default:
                break;
        }
    }
}

int Form::WindowState() const {
    return Touch(), p_.windowState;
}
void Form::SetWindowState(int state) {
    Touch();
    // Values outside the range go to its nearer end, so 7 acts as 2 and -1 as 0.
    state = std::clamp(state, 0, 2);
    if (p_.windowState == state) return;
    const int oldW = InnerWidth(), oldH = InnerHeight();
    p_.windowState = state;
    Changed(FormProp::WindowState);
    GeometryUpdated(oldW, oldH);
}

int Form::HelpContextID() const {
    return Touch(), p_.helpContextId;
}
void Form::SetHelpContextID(int id) {
    Touch();
    p_.helpContextId = id;
}
const std::string& Form::Tag() const {
    return Touch(), p_.tag;
}
void Form::SetTag(std::string_view tag) {
    Touch();
    p_.tag = std::string(tag);
}

bool Form::Visible() const {
    return Touch(), p_.visible;
}
void Form::SetVisible(bool v) {
    if (v)
        Show(vbModeless);
    else
        Hide();
}

bool Form::Enabled() const {
    return Touch(), p_.enabled;
}
void Form::SetEnabled(bool v) {
    Touch();
    if (p_.enabled == v) return;
    p_.enabled = v;
    Changed(FormProp::Enabled);
}

Color Form::BackColor() const {
    return Touch(), p_.backColor;
}
void Form::SetBackColor(Color c) {
    Touch();
    // The canvas is set ahead of the comparison, so it follows even when p_ already holds this
    // color. SetForeColor and SetFont keep the same order.
    canvas_.SetBackColor(c);
    if (p_.backColor == c) return;
    p_.backColor = c;
    Changed(FormProp::Colors);
}
Color Form::ForeColor() const {
    return Touch(), p_.foreColor;
}
void Form::SetForeColor(Color c) {
    Touch();
    canvas_.SetForeColor(c);
    if (p_.foreColor == c) return;
    p_.foreColor = c;
    Changed(FormProp::Colors);
}

const platform::Font& Form::Font() const {
    return Touch(), p_.font;
}
void Form::SetFont(const platform::Font& f) {
    Touch();
    canvas_.SetFont(f);
    if (p_.font == f) return;
    p_.font = f;
    Changed(FormProp::Font);
}
void Form::SetFontName(std::string_view name) {
    // The font is changed as a whole: a copy with one field altered goes through SetFont, which
    // brings canvas and host up to date.
    platform::Font f = Font();
    f.Name = std::string(name);
    SetFont(f);
}
void Form::SetFontSize(double size) {
    platform::Font f = Font();
    f.Size = size;
    SetFont(f);
}
void Form::SetFontBold(bool bold) {
    platform::Font f = Font();
    f.Bold = bold;
    SetFont(f);
}

int Form::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
void Form::SetBorderStyle(int style) {
    Touch();
    // The outer size stays as it is and the inside absorbs the difference: going from an ordinary
    // frame to none widens the inside by 120.
    const int oldW = InnerWidth(), oldH = InnerHeight();
    p_.borderStyle = std::clamp(style, 0, 5);
    Changed(FormProp::Style);
    GeometryUpdated(oldW, oldH);
}
bool Form::ControlBox() const {
    return Touch(), p_.controlBox;
}
void Form::SetControlBox(bool v) {
    Touch();
    p_.controlBox = v;
    Changed(FormProp::Style);
}
bool Form::MinButton() const {
    return Touch(), p_.minButton;
}
void Form::SetMinButton(bool v) {
    Touch();
    p_.minButton = v;
    Changed(FormProp::Style);
}
bool Form::MaxButton() const {
    return Touch(), p_.maxButton;
}
void Form::SetMaxButton(bool v) {
    Touch();
    p_.maxButton = v;
    Changed(FormProp::Style);
}
bool Form::KeyPreview() const {
    return Touch(), p_.keyPreview;
}
void Form::SetKeyPreview(bool v) {
    Touch();
    p_.keyPreview = v;
}

FormCanvas& Form::canvas() {
    return Touch(), canvas_;
}

// ---- Menus

void Form::PopupMenu(MenuItem& menu) {
    // NaN coordinates tell the host that no position was given, as every ordinary number could be
    // a real one.
    PopupMenu(menu, std::numeric_limits<double>::quiet_NaN(),
              std::numeric_limits<double>::quiet_NaN());
}

void Form::PopupMenu(MenuItem& menu, double x, double y) {
    Touch();
    if (!EventsLive() || !menu.IsLive()) return;
    // Opening a menu raises its Click, where captions are brought up to date.
    menu.Fire(menu.OnClick);
    // The Click handler may have unloaded the form or removed the menu.
    if (!loaded_ || !menu.IsLive()) return;
    // The open popup counts as an event, so a control retired by a chosen command is kept at least
    // until the host returns.
    DispatchScope scope;
    Host().PopupMenu(*this, menu, x, y);
}

std::vector<MenuItem*> Form::TopLevelMenus() const {
    std::vector<MenuItem*> out;
    for (Control* c : controls_) {
        if (c->kind_ != ControlKind::Menu) continue;
        auto* m = static_cast<MenuItem*>(c);
        // Hidden menus are included, in the order they were registered.
        if (!m->ParentMenu()) out.push_back(m);
    }
    return out;
}

bool Form::HasMenuBar() const {
    for (Control* c : controls_) {
        if (c->kind_ != ControlKind::Menu) continue;
        auto* m = static_cast<MenuItem*>(c);
        // One visible top-level menu is enough. If all are hidden, the form has no menu bar and
        // NonClientHeight adds nothing for it.
        if (!m->ParentMenu() && m->c_.visible) return true;
    }
    return false;
}

// ---- Controls

Control* Form::FindControl(std::string_view name, int index) const {
    Touch();
    for (Control* c : controls_)
        if (c->name_ == name && c->index_ == index) return c;
    return nullptr;
}

CommandButton* Form::DefaultButton() const {
    for (Control* c : controls_)
        if (c->kind_ == ControlKind::CommandButton && static_cast<CommandButton*>(c)->p_.isDefault)
            return static_cast<CommandButton*>(c);
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (Control* c : controls_)
        if (c->kind_ == ControlKind::CommandButton && static_cast<CommandButton*>(c)->p_.isCancel)
            return static_cast<CommandButton*>(c);
    return nullptr;
}

void Form::ClearOptionSiblings(OptionButton& selected) {
    for (Control* c : std::vector<Control*>(controls_)) {
        if (c == &selected || c->kind_ != ControlKind::OptionButton) continue;
        // Option buttons form a group by container, so those in one frame do not affect those in
        // another or directly on the form.
        if (c->container_ != selected.container_) continue;
        auto* o = static_cast<OptionButton*>(c);
        if (!o->p_.value) continue;
        o->p_.value = false;
        o->Changed(Prop::Value);
    }
}

// ---- The user's actions

void Form::UserActivate() {
    if (!loaded_) return;
    Activate(this, true);
}

void Form::UserResize(int innerWidth, int innerHeight) {
    if (!loaded_) return;
    const int oldW = InnerWidth(), oldH = InnerHeight();
    // The display reports the inside while p_ stores the outer size: with an ordinary frame, 4680
    // is kept as 4800. Sizes reported for a minimized form or a maximized child are not stored,
    // because those follow from the state or the main window.
    if (p_.windowState == vbNormal) {
        p_.width = std::max(0, innerWidth) + NonClientWidth();
        p_.height = std::max(0, innerHeight) + NonClientHeight();
    } else if (p_.windowState == vbMaximized && !IsMdiChildLike()) {
        // The screen space a maximized top-level window fills is the display's to say.
        maximizedInnerW_ = std::max(0, innerWidth);
        maximizedInnerH_ = std::max(0, innerHeight);
    }
    GeometryUpdated(oldW, oldH);
}

void Form::UserMove(int left, int top) {
    if (!loaded_) return;
    // A move leaves the inside as it is, so nothing is laid out and no event is raised.
    p_.left = left;
    p_.top = top;
}

void Form::UserSetWindowState(int state) {
    if (!loaded_) return;
    state = std::clamp(state, 0, 2);
    if (p_.windowState == state) return;
    const int oldW = InnerWidth(), oldH = InnerHeight();
    // Unlike SetWindowState this does not call Changed, since the window is already in that state
    // on the display.
    p_.windowState = state;
    GeometryUpdated(oldW, oldH);
}

void Form::UserPressEnter() {
    if (!EventsLive() || !p_.enabled) return;
    // A hidden default button does not react, and no later button marked as default is tried
    // instead.
    if (CommandButton* b = DefaultButton())
        if (b->c_.visible) b->UserClick();
}

void Form::UserPressEscape() {
    if (!EventsLive() || !p_.enabled) return;
    if (CommandButton* b = CancelButton())
        if (b->c_.visible) b->UserClick();
}

void Form::UserClick() {
    if (p_.enabled) Dispatch([this] { Form_Click(); });
}

void Form::UserDblClick() {
    if (p_.enabled) Dispatch([this] { Form_DblClick(); });
}

int Form::UserKeyPress(int keyAscii) {
    // 0 tells the caller that the key is used up; a form that is disabled or cannot take events
    // swallows it.
    if (!EventsLive() || !p_.enabled) return 0;
    // keyAscii is captured by reference and returned after the handler, so a change made there
    // reaches the caller. UserKeyDown passes keyCode on in the same way.
    Dispatch([&] { Form_KeyPress(keyAscii); });
    return keyAscii;
}

int Form::UserKeyDown(int keyCode, int shift) {
    if (!EventsLive() || !p_.enabled) return 0;
    Dispatch([&] { Form_KeyDown(keyCode, shift); });
    return keyCode;
}

void Form::UserMouseDown(int button, int shift, double x, double y) {
    // The enabled check is made here because Dispatch itself tests only EventsLive.
    if (p_.enabled) Dispatch([&] { Form_MouseDown(button, shift, x, y); });
}

void Form::UserMouseUp(int button, int shift, double x, double y) {
    if (p_.enabled) Dispatch([&] { Form_MouseUp(button, shift, x, y); });
}

}  // namespace platform
