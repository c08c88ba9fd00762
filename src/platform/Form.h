#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Controls.h"

// Forms: a window with its controls in their designed layout. A form class declares its controls
// as members, builds the designed layout in Design() and overrides the Form_... events it
// handles. Load runs Design() and then Form_Load; Unload tears everything down, so the next use
// (any reference to a property or control, Show, Load) builds the designed layout afresh.
//
//   class frmAsk : public platform::Form {
//   public:
//       platform::Label lblText{this, "lblText"};
//       platform::CommandButton cmdOK{this, "cmdOK"};
//       platform::ControlArray<platform::OptionButton> optKind{this, "optKind"};
//       frmAsk() : Form("frmAsk", platform::FormRole::Dialog) {}
//   protected:
//       void Design() override {
//           SetCaption("Ask");
//           SetClientSize(4000, 2000);
//           lblText.Move(120, 120, 3000, 255);
//           for (int i = 0; i < 2; ++i) optKind.Add(i).Move(120, 480 + 360 * i, 2000, 255);
//           optKind[0].SetValue(true);
//           cmdOK.Move(2640, 1440, 1215, 350);
//           cmdOK.SetCaption("OK");
//           cmdOK.SetDefault(true);
//           cmdOK.OnClick = [this] { Unload(); };
//           optKind.OnClick = [this](int Index) { /* ... */ };
//       }
//       void Form_Load() override { /* runs after Design */ }
//   };
namespace platform {

enum class FormRole {
    Dialog,       // a top-level window; Show(vbModal) makes it a modal dialog
    MdiParent,    // the main window: menu bar and the area of the child windows
    MdiChild,     // a child window inside the main window (shown when loaded)
    DockedPanel,  // a panel the main window places (shown when loaded, kept in front)
};

inline constexpr int vbModeless = 0, vbModal = 1;
inline constexpr int vbNormal = 0, vbMinimized = 1, vbMaximized = 2;
// Why a form is being closed (QueryUnload's UnloadMode).
inline constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3,
                     vbFormMDIForm = 4, vbFormOwner = 5;
// Border styles.
inline constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3,
                     vbFixedToolWindow = 4, vbSizableToolWindow = 5;

// What changed on a form, for the display.
enum class FormProp {
    Caption,
    Geometry,
    Visible,
    Enabled,
    WindowState,
    Colors,
    Font,
    Picture,
    Style,
    Menu,
};

class Form;

// The drawing surface of a form: its device size is the form's inside.
class FormCanvas : public Canvas {
  public:
    explicit FormCanvas(Form& owner) : owner_(owner) {}
    double Width() const override;
    double Height() const override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;

  private:
    Form& owner_;
};

class Form {
  public:
    explicit Form(std::string name, FormRole role = FormRole::Dialog);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    const std::string& Name() const { return name_; }
    FormRole Role() const { return role_; }
    void SetRole(FormRole role);  // before the form is loaded
    bool IsMdiChildLike() const {
        return role_ == FormRole::MdiChild || role_ == FormRole::DockedPanel;
    }

    // ---- Lifecycle.
    bool Loaded() const { return loaded_; }
    // Builds the designed layout, tells the display, then raises Form_Load. MDI children and
    // docked panels are then shown (as the main window shows its children when they load).
    void Load();
    // Closing from code: Form_QueryUnload (vbFormCode), then Form_Unload; either may cancel.
    // Returns true when the form is unloaded (also when it was not loaded).
    bool Unload();
    // The user's close box: as Unload, with UnloadMode vbFormControlMenu.
    bool UserClose();
    // Shows the form (loading it first). vbModal returns only when the form has been hidden or
    // unloaded: the display runs a nested event loop; headless, the modal runner acts on it.
    void Show(int modal = vbModeless);
    void Hide();
    // While a ModalsRefused lives, a modal Show shows nothing: the form is closed at once as by
    // its close box (the work that asked for it is done without the user, and stops there).
    class ModalsRefused {
      public:
        ModalsRefused();
        ~ModalsRefused();
        ModalsRefused(const ModalsRefused&) = delete;
        ModalsRefused& operator=(const ModalsRefused&) = delete;
    };
    bool IsShownModal() const { return modalDepth_ > 0; }

    // ---- Properties. Reading or setting one loads the form, as referring to a form does.
    const std::string& Caption() const;
    void SetCaption(std::string_view caption);
    // Outer geometry in twips: in the main window's inside for MDI children and docked panels,
    // on the screen otherwise. A maximized form's Width and Height are those of the space it
    // fills; setting them (or moving the form) changes its normal size, which it takes back
    // when restored.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    // Sets the outer size from the size of the inside.
    void SetClientSize(int innerWidth, int innerHeight);
    // The inside in twips (0 x 0 while minimized), and in the form's scale units.
    int InnerWidth() const;
    int InnerHeight() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    int ScaleMode() const;
    void SetScaleMode(int mode);
    // Frame, caption bar and menu bar around the inside, in twips.
    int NonClientWidth() const;
    int NonClientHeight() const;
    // The outer width at which the caption bar shows the caption whole: the caption in the bars'
    // bold 9-point sans-serif font beside the room of the icon and the three buttons on either side
    // (the caption is centred). A narrower window's window manager shortens its caption with an
    // ellipsis.
    int CaptionFitWidth() const;
    int WindowState() const;
    void SetWindowState(int state);
    int HelpContextID() const;
    void SetHelpContextID(int id);
    const std::string& Tag() const;
    void SetTag(std::string_view tag);
    bool Visible() const;
    void SetVisible(bool v);  // true shows modeless, false hides
    bool Enabled() const;
    void SetEnabled(bool v);
    Color BackColor() const;
    void SetBackColor(Color c);
    Color ForeColor() const;
    void SetForeColor(Color c);
    const platform::Font& Font() const;
    void SetFont(const platform::Font& f);
    void SetFontName(std::string_view name);
    void SetFontSize(double size);
    void SetFontBold(bool bold);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    bool ControlBox() const;
    void SetControlBox(bool v);
    bool MinButton() const;
    void SetMinButton(bool v);
    bool MaxButton() const;
    void SetMaxButton(bool v);
    // Key events go to the form's Form_Key... handlers before the focused control's.
    bool KeyPreview() const;
    void SetKeyPreview(bool v);
    // The form's own drawing surface (text printed and boxes filled on its background).
    FormCanvas& canvas();

    // ---- Focus, activation, menus.
    void SetFocus();  // activates the form
    bool IsActive() const;
    Control* ActiveControl() const;
    // Pops up a menu (usually an invisible top-level item, possibly of another form) at a
    // position in the form's inside, in the form's scale units; without a position at the mouse.
    // Raises the menu's Click first; returns after the chosen item's Click has run (or nothing was
    // chosen).
    void PopupMenu(MenuItem& menu);
    void PopupMenu(MenuItem& menu, double x, double y);
    std::vector<MenuItem*> TopLevelMenus() const;
    bool HasMenuBar() const;  // at least one visible top-level menu

    // ---- Controls.
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(std::string_view name, int index = -1) const;
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;

    // Forgets the focused control without raising events (its control went away).
    static void DropFocus();

    // ---- The user's actions, reported by the display (and used by tests).
    void UserActivate();
    // The display resized the inside (twips); raises Resize when it changed. For a form in the
    // normal state it is the form's new size; for a maximized top-level form the space it fills.
    void UserResize(int innerWidth, int innerHeight);
    void UserMove(int left, int top);
    void UserSetWindowState(int state);
    void UserPressEnter();   // clicks the default button
    void UserPressEscape();  // clicks the cancel button
    void UserClick();
    void UserDblClick();
    int UserKeyPress(int keyAscii);  // a key on the form itself (no focused control)
    int UserKeyDown(int keyCode, int shift);
    void UserMouseDown(int button, int shift, double x, double y);
    void UserMouseUp(int button, int shift, double x, double y);

  protected:
    // Builds the designed layout: captions, geometry, controls, handlers.
    virtual void Design() {}

    // Events.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& Cancel, int UnloadMode) {
        (void)Cancel;
        (void)UnloadMode;
    }
    virtual void Form_Unload(bool& Cancel) { (void)Cancel; }
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyUp(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_MouseDown(int Button, int Shift, double X, double Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }

  private:
    friend class Control;
    friend class ControlArrayBase;
    friend class FormCanvas;
    friend class PictureBox;
    friend class MenuItem;
    friend class OptionButton;
    friend struct FormsAccess;

    struct Props {
        std::string caption;
        int left = 0, top = 0, width = 0, height = 0;
        int windowState = vbNormal;
        int helpContextId = 0;
        std::string tag;
        bool visible = false;
        bool enabled = true;
        Color backColor = vbButtonFace;
        Color foreColor = vbButtonText;
        platform::Font font;
        int borderStyle = vbSizable;
        bool controlBox = true;
        bool minButton = true;
        bool maxButton = true;
        bool keyPreview = false;
    };

    void Touch() const;  // referring to the form loads it
    bool EventsLive() const { return loaded_ && !designing_; }
    void Changed(FormProp p);
    void Register(Control* c);
    void Unregister(Control* c);
    void RegisterArray(ControlArrayBase* a);
    void UnregisterArray(ControlArrayBase* a);
    void Retire(std::unique_ptr<Control> c);
    void FreeRetired();
    bool CloseWith(int unloadMode);  // QueryUnload, Unload, teardown
    bool QueryUnloadOnly(int unloadMode);
    bool UnloadAfterQuery();
    void TearDown();
    template <class F>
    void Dispatch(F&& event);
    static void Activate(Form* form, bool fromUser);
    static void SetFocusTo(Control* control, bool fromUser);
    static void DeactivateRemoved(Form* form);
    void GeometryUpdated(int oldInnerW, int oldInnerH);
    void LayoutAlignedPictures();
    void ClearOptionSiblings(OptionButton& selected);

    std::string name_;
    FormRole role_;
    Props p_;
    FormCanvas canvas_;
    bool loaded_ = false;
    bool designing_ = false;
    bool shownOnce_ = false;
    int modalDepth_ = 0;
    bool closing_ = false;
    // The inside the display reports for a maximized top-level form (-1: not reported, the screen).
    int maximizedInnerW_ = -1, maximizedInnerH_ = -1;
    std::vector<Control*> controls_;
    std::vector<ControlArrayBase*> arrays_;
    // Controls taken out of the form, with the outer event they were taken out in.
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Control>>> retired_;
};

// ---- The application's forms.

// Loaded forms in the order they were loaded.
const std::vector<Form*>& Forms();
// The loaded form with this name (the first one loaded), or nullptr. For the windows layer only:
// modules reach a window through its class or its seam, never by its name.
Form* LoadedForm(std::string_view name);
// Unloads each named form that is loaded, in this order (closing a form that is not loaded does
// nothing).
void UnloadForms(std::initializer_list<std::string_view> names);
// The active form: the active dialog, else the active MDI child or docked panel.
Form* ActiveForm();
// The active MDI child or docked panel.
Form* ActiveMdiChild();
// The loaded MDI parent, if any.
Form* MdiParentForm();
Control* FocusedControl();
// Screen size in twips: the part of the screen windows may take (the display sets it; headless
// 1280 x 1024 pixels).
int ScreenWidth();
int ScreenHeight();
void SetScreenSize(int widthTwips, int heightTwips);

// A window's outer rectangle in twips.
struct WindowRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};
// Where a top-level window goes on a screen of this size (in the window's units): at most as large
// as the screen, and moved as little as it takes to lie on it whole (a window larger than the
// screen starts at its corner). Every top-level form is placed by it on ScreenWidth() x
// ScreenHeight() when it is shown and wherever the program moves it while it is shown (the user
// may drag it anywhere), and the help window on the screen it opens on, so that title bars and
// buttons can be reached on a small screen; a form whose controls would then fall outside lays
// itself out anew in its Form_Resize, or sizes its parts to the screen beforehand.
WindowRect FitOnScreen(WindowRect window, int screenWidth, int screenHeight);

// One instance per form class, as designed windows are referred to by their class name.
// Instance<T>() does not load the form; Loaded<T>() loads it first.
template <class T>
T& Instance() {
    static T form;
    return form;
}
template <class T>
T& Loaded() {
    T& f = Instance<T>();
    f.Load();
    return f;
}

// Reports a programming error (a missing control array index, a bad call) on standard error;
// tests can read and clear the count.
void ReportFault(std::string_view what);
int FaultCount();
void ClearFaults();

}  // namespace platform
