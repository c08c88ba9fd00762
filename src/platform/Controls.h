#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Units.h"

// The retained control model: labels, text boxes, buttons, option buttons, check boxes, frames,
// list and combo boxes, picture boxes, lines, scroll bars, progress bars and menu items, as the
// modules program against them. A control belongs to a form (platform/Form.h), holds the
// properties the modules set (geometry in twips) and raises its events through handlers that the
// owning form registers. Setting a value from code raises the same events as the user's action
// does, once per change. The display (src/qt) follows the model through FormHost notifications
// and reports the user's actions through the User... methods.
namespace platform {

class Form;
class MenuItem;

namespace detail {
// Counts events being handled, so that controls removed meanwhile are freed only afterwards.
void EnterDispatch();
void LeaveDispatch();
struct DispatchScope {
    DispatchScope() { EnterDispatch(); }
    ~DispatchScope() { LeaveDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};
}  // namespace detail

// The controls that exist now, loaded or not (each window's designed controls, the elements of
// its control arrays, and those retired but not yet freed): what a program that opens and closes
// windows all day must not let grow.
std::size_t LiveControlCount();

enum class ControlKind {
    Label,
    TextBox,
    CommandButton,
    OptionButton,
    CheckBox,
    Frame,
    ListBox,
    ComboBox,
    PictureBox,
    Line,
    HScrollBar,
    VScrollBar,
    ProgressBar,
    Menu,
};

// What changed on a control, for the display.
enum class Prop {
    Caption,
    Text,
    Value,
    Geometry,
    Visible,
    Enabled,
    Colors,
    Font,
    ToolTip,
    TabIndex,
    ZOrder,
    Container,
    List,
    ListIndex,
    Selection,
    Range,
    Style,
    Picture,
    Checked,
    Default,
};

// Mouse buttons and shift states of mouse and key events.
inline constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
// Key codes of KeyDown and KeyUp (KeyPress gets character codes).
inline constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16,
                     vbKeyControl = 17, vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32,
                     vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
                     vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
                     vbKeyInsert = 45, vbKeyDelete = 46, vbKeyA = 65, vbKeyF1 = 112;
// Check box values.
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;
// Text alignment of labels, text boxes, option buttons and check boxes.
inline constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;
// Combo box styles.
inline constexpr int vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2;
// Alignment of a picture box in its form.
inline constexpr int vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3,
                     vbAlignRight = 4;

class Control {
  public:
    Control(Form* owner, std::string name, ControlKind kind, int index = -1);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when the control is not in a control array
    Form* Parent() const { return form_; }
    // The frame or picture box the control sits in; nullptr = the form itself. Left and Top are
    // relative to the container.
    Control* Container() const { return container_; }
    Control& SetContainer(Control& container);
    // True while the owning form is loaded (the control exists on the display).
    bool IsLive() const;

    // ---- Geometry in twips, relative to the container.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    Control& SetLeft(int v);
    Control& SetTop(int v);
    Control& SetWidth(int v);  // negative sizes become 0
    Control& SetHeight(int v);
    Control& Move(int left, int top);
    Control& Move(int left, int top, int width, int height);

    // ---- Appearance and state.
    const std::string& Caption() const;
    Control& SetCaption(std::string_view caption);
    bool Visible() const;
    Control& SetVisible(bool v);
    bool Enabled() const;
    Control& SetEnabled(bool v);
    Color BackColor() const;
    Control& SetBackColor(Color c);
    Color ForeColor() const;
    Control& SetForeColor(Color c);
    const std::string& ToolTipText() const;
    Control& SetToolTipText(std::string_view text);
    const platform::Font& Font() const;
    Control& SetFont(const platform::Font& f);
    Control& SetFontName(std::string_view name);
    Control& SetFontSize(double size);
    Control& SetFontBold(bool bold);
    Control& SetFontItalic(bool italic);
    Control& SetFontStrikethru(bool strikethru);
    const std::string& Tag() const;
    Control& SetTag(std::string_view tag);
    int TabIndex() const;
    Control& SetTabIndex(int v);
    bool TabStop() const;
    Control& SetTabStop(bool v);
    int HelpContextID() const;
    Control& SetHelpContextID(int id);
    // Brings the control to the front (0) or sends it to the back (1) of its container.
    void ZOrder(int position = 0);
    int LastZOrder() const { return zorder_; }

    // Gives the control the focus (and activates its form): LostFocus of the control that had
    // it, then GotFocus. Ignored for a hidden or disabled control or an unloaded form.
    void SetFocus();
    bool HasFocus() const;
    bool CanFocus() const;
    void Refresh() {}

    // ---- Events, registered by the owning form (for control arrays, on the array).
    std::function<void()> OnClick, OnDblClick, OnChange, OnGotFocus, OnLostFocus, OnScroll,
        OnResize;
    std::function<void(int& KeyAscii)> OnKeyPress;
    std::function<void(int&KeyCode, int Shift)> OnKeyDown, OnKeyUp;
    std::function<void(int Button, int Shift, double X, double Y)> OnMouseDown, OnMouseUp,
        OnMouseMove;

    // ---- The user's actions, reported by the display (and used by tests to act as the user).
    // Each is ignored while the form is not loaded or the control is disabled.
    virtual void UserClick();
    virtual void UserDblClick();
    void UserGotFocus();  // the display moved the focus here
    // Key down/up: the handler may change KeyCode; the returned code (0 = swallowed) is what the
    // display should act on.
    int UserKeyDown(int keyCode, int shift);
    int UserKeyUp(int keyCode, int shift);
    // A typed character: KeyPress may change or cancel it; text boxes then insert it.
    virtual int UserKeyPress(int keyAscii);
    void UserMouseDown(int button, int shift, double x, double y);
    void UserMouseUp(int button, int shift, double x, double y);
    void UserMouseMove(int button, int shift, double x, double y);

  protected:
    friend class Form;
    friend class ControlArrayBase;

    struct Common {
        int left = 0, top = 0, width = 0, height = 0;
        std::string caption;
        bool visible = true;
        bool enabled = true;
        Color backColor = vbButtonFace;
        Color foreColor = vbButtonText;
        std::string toolTip;
        platform::Font font;
        bool fontSet = false;
        std::string tag;
        int tabIndex = 0;
        bool tabStop = true;
        int helpContextId = 0;
    };

    void Touch() const;       // referring to a control loads its form
    void Changed(Prop p);     // tells the display, when the form is loaded
    bool EventsLive() const;  // loaded and not being designed
    bool UserActionsLive() const;
    template <class H, class... A>
    void Fire(const H& handler, A&&... args) {
        if (!EventsLive() || !handler) return;
        H copy = handler;  // the handler may unload the form or this very control
        detail::DispatchScope scope;
        copy(std::forward<A>(args)...);
    }
    virtual void ResetProps();
    virtual void CopyPropsFrom(const Control& other);
    virtual void GeometryChanged(bool sizeChanged);
    void SetDetached() { form_ = nullptr; }

    Form* form_;
    std::string name_;
    ControlKind kind_;
    int index_;
    Control* container_ = nullptr;
    Common c_;
    int zorder_ = 0;
};

// ---------------------------------------------------------------------------------------------

class Label : public Control {
  public:
    Label(Form* owner, std::string name, int index = -1);
    int Alignment() const;
    Label& SetAlignment(int a);
    bool AutoSize() const;
    Label& SetAutoSize(bool v);
    bool WordWrap() const;
    Label& SetWordWrap(bool v);
    int BorderStyle() const;  // 0 none, 1 single
    Label& SetBorderStyle(int v);
    int BackStyle() const;  // 0 transparent, 1 opaque
    Label& SetBackStyle(int v);

  protected:
    struct Props {
        int alignment = vbLeftJustify;
        bool autoSize = false;
        bool wordWrap = false;
        int borderStyle = 0;
        int backStyle = 1;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

class TextBox : public Control {
  public:
    TextBox(Form* owner, std::string name, int index = -1);
    const std::string& Text() const;
    // Sets the text; raises Change when it differs. Texts set from code are never cut to
    // MaxLength. The selection moves to the start.
    TextBox& SetText(std::string_view text);
    // Selection in characters.
    int SelStart() const;
    int SelLength() const;
    std::string SelText() const;
    TextBox& SetSelStart(int start);
    TextBox& SetSelLength(int length);
    TextBox& SetSelText(std::string_view text);  // replaces the selection (raises Change)
    // 0 = no limit; applies to the user's edits only, which are refused whole beyond it (see
    // UserKeyPress), never cut.
    int MaxLength() const;
    TextBox& SetMaxLength(int n);
    bool MultiLine() const;
    TextBox& SetMultiLine(bool v);
    int Alignment() const;
    TextBox& SetAlignment(int a);
    bool Locked() const;
    TextBox& SetLocked(bool v);
    int BorderStyle() const;  // 0 none, 1 single
    TextBox& SetBorderStyle(int v);

    // Typing a character: KeyPress first (the handler may change or cancel it), then the
    // character replaces the selection (backspace deletes); Change follows. A user's edit that
    // makes the text longer than MaxLength (and longer than it was) is refused whole after its
    // Change, unless a handler took it back: the text and selection come back, with a beep.
    int UserKeyPress(int keyAscii) override;
    // Any other edit by the user (paste, delete, cut): the new text and the caret position, taken
    // or refused whole as a keystroke is. Raises Change when the text differs.
    void UserEditText(std::string_view newText, int caret);
    void UserSelect(int start, int length);

    // The user's edit whose Change is being raised: the box as it was before it and the text the
    // edit put in place of the selection (empty for a deletion). nullptr while no user's edit is
    // being reported (a change made by the program, or after the program has set the text).
    struct UserEdit {
        std::string before;
        int selStart = 0, selLength = 0;  // the selection before the edit
        std::string inserted;             // what the edit put in, at byte `at` of the new text
        size_t at = 0;
    };
    const UserEdit* EditInProgress() const;
    // Takes back the user's edit in progress: the text and selection it replaced come back,
    // without a Change (for the handlers nothing has changed). Does nothing without one.
    void UndoUserEdit();

  protected:
    struct Props {
        std::string text;
        int selStart = 0, selLength = 0;
        int maxLength = 0;
        bool multiLine = false;
        int alignment = vbLeftJustify;
        bool locked = false;
        int borderStyle = 1;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    void ReplaceSelection(std::string_view with, bool byUser);
    // Raises Change for a user's edit, which is EditInProgress while it runs.
    void FireUserEdit(UserEdit edit);
    std::optional<UserEdit> edit_;
};

class CommandButton : public Control {
    friend class Form;

  public:
    CommandButton(Form* owner, std::string name, int index = -1);
    // The default button answers Enter, the cancel button Escape, anywhere on the form.
    bool Default() const;
    CommandButton& SetDefault(bool v);
    bool Cancel() const;
    CommandButton& SetCancel(bool v);
    // Setting Value to true clicks the button from code.
    CommandButton& SetValue(bool v);

  protected:
    struct Props {
        bool isDefault = false;
        bool isCancel = false;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

class OptionButton : public Control {
    friend class Form;

  public:
    OptionButton(Form* owner, std::string name, int index = -1);
    bool Value() const;
    // Selecting a button clears the other option buttons of the same container and raises Click
    // once; selecting the selected button, or clearing one, raises nothing.
    OptionButton& SetValue(bool v);
    int Alignment() const;
    OptionButton& SetAlignment(int a);
    // A click by the user selects the button and always raises Click.
    void UserClick() override;

  protected:
    struct Props {
        bool value = false;
        int alignment = vbLeftJustify;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    void Select(bool byUser);
};

class CheckBox : public Control {
  public:
    CheckBox(Form* owner, std::string name, int index = -1);
    int Value() const;  // vbUnchecked, vbChecked, vbGrayed
    // Raises Click when the value changes.
    CheckBox& SetValue(int v);
    int Alignment() const;
    CheckBox& SetAlignment(int a);
    // A click toggles (grayed becomes unchecked) and raises Click.
    void UserClick() override;

  protected:
    struct Props {
        int value = vbUnchecked;
        int alignment = vbLeftJustify;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

class Frame : public Control {
  public:
    Frame(Form* owner, std::string name, int index = -1);
    int BorderStyle() const;
    Frame& SetBorderStyle(int v);

  protected:
    struct Props {
        int borderStyle = 1;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

// What list and combo boxes share: the items, the selected index and item data.
class ListControl : public Control {
  public:
    ListControl(Form* owner, std::string name, ControlKind kind, int index);
    // Adds an item at the end (or at index; with Sorted, at its sorted place). NewIndex tells
    // where it went. Adding never raises events.
    void AddItem(std::string_view item, int index = -1);
    void RemoveItem(int index);
    void Clear();  // also selects nothing, without events
    int ListCount() const;
    std::string List(int index) const;  // "" outside the list
    void SetList(int index, std::string_view item);
    int ItemData(int index) const;
    void SetItemData(int index, int data);
    int NewIndex() const;
    int ListIndex() const;  // -1 = nothing selected
    // Selecting another item from code raises Click; selecting the selected item or -1 raises
    // nothing. An index outside the list is ignored.
    void SetListIndex(int index);
    bool Sorted() const;
    void SetSorted(bool v);
    const std::vector<std::string>& Items() const;
    // The user picks an item: it is selected and Click is raised, even when it was selected.
    void UserSelect(int index);

  protected:
    struct ListProps {
        std::vector<std::string> items;
        std::vector<int> itemData;
        int listIndex = -1;
        int newIndex = -1;
        bool sorted = false;
    } l_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    virtual void SelectionMoved(bool byUser);  // after ListIndex changed
};

class ListBox : public ListControl {
  public:
    ListBox(Form* owner, std::string name, int index = -1);
    std::string Text() const;  // the selected item, "" when none
};

class ComboBox : public ListControl {
  public:
    ComboBox(Form* owner, std::string name, int index = -1);
    int Style() const;  // vbComboDropdown (typing allowed), vbComboSimple, vbComboDropdownList
    ComboBox& SetStyle(int s);
    const std::string& Text() const;
    // Drop-down list: selects the item with this text (Click when the selection changes); a text
    // that is no item changes nothing. Other styles: sets the typed text (Change when it differs).
    ComboBox& SetText(std::string_view text);
    // The user typed in an editable combo box: Change when the text differs.
    void UserEditText(std::string_view text);

  protected:
    struct Props {
        int style = vbComboDropdown;
        std::string text;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    void SelectionMoved(bool byUser) override;
};

class PictureBox;

// The drawing surface of a picture box: its outer size is the picture box's size.
class PictureCanvas : public Canvas {
  public:
    explicit PictureCanvas(PictureBox& owner) : owner_(owner) {}
    double Width() const override;
    double Height() const override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;

  private:
    PictureBox& owner_;
};

class PictureBox : public Control {
    friend class Form;
    friend class ControlArrayBase;

  public:
    PictureBox(Form* owner, std::string name, int index = -1);
    // The drawing surface; its device size is the inside of the box (the border excluded).
    PictureCanvas& canvas();
    const PictureCanvas& canvas() const;
    // 0 none, 1 single (a border of 2 pixels on each side).
    int BorderStyle() const;
    PictureBox& SetBorderStyle(int v);
    // vbAlignTop/Bottom: the form keeps the box at its top/bottom edge, as wide as its inside.
    int Align() const;
    PictureBox& SetAlign(int a);
    // Inner size in twips (what the canvas draws on).
    int InnerWidth() const;
    int InnerHeight() const;
    // The persistent image.
    Picture Image() const;

  protected:
    struct Props {
        int borderStyle = 1;
        int align = vbAlignNone;
    } p_;
    PictureCanvas canvas_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    void GeometryChanged(bool sizeChanged) override;
    void UpdateDevice();
};

// A line control: from (X1, Y1) to (X2, Y2) in the container's twips.
class Line : public Control {
  public:
    Line(Form* owner, std::string name, int index = -1);
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    Line& SetX1(int v);
    Line& SetY1(int v);
    Line& SetX2(int v);
    Line& SetY2(int v);
    Line& SetPoints(int x1, int y1, int x2, int y2);
    Color BorderColor() const;
    Line& SetBorderColor(Color c);
    int BorderWidth() const;  // pixels
    Line& SetBorderWidth(int w);
    int BorderStyle() const;  // DrawStyle values
    Line& SetBorderStyle(int s);

  protected:
    struct Props {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Color borderColor = vbWindowText;
        int borderWidth = 1;
        int borderStyle = vbSolid;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

// Horizontal or vertical scroll bar. Min may exceed Max (the value then runs downwards).
class ScrollBar : public Control {
  public:
    ScrollBar(Form* owner, std::string name, ControlKind kind, int index = -1);
    bool Horizontal() const { return kind_ == ControlKind::HScrollBar; }
    int Min() const;
    int Max() const;
    int Value() const;
    int SmallChange() const;
    int LargeChange() const;
    // A value outside the range is clamped; Change is raised when the value changes, also when
    // a new range moves it.
    ScrollBar& SetMin(int v);
    ScrollBar& SetMax(int v);
    ScrollBar& SetValue(int v);
    ScrollBar& SetSmallChange(int v);
    ScrollBar& SetLargeChange(int v);
    // The user drags the thumb: the value follows and Scroll is raised.
    void UserScroll(int value);
    // The user ends a move (arrow, page, thumb released): Change is raised.
    void UserChange(int value);

  protected:
    struct Props {
        int min = 0, max = 32767, value = 0;
        int smallChange = 1, largeChange = 1;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    int Clamp(int v) const;
};

class HScrollBar : public ScrollBar {
  public:
    HScrollBar(Form* owner, std::string name, int index = -1);
};

class VScrollBar : public ScrollBar {
  public:
    VScrollBar(Form* owner, std::string name, int index = -1);
};

class ProgressBar : public Control {
  public:
    ProgressBar(Form* owner, std::string name, int index = -1);
    double Min() const;
    double Max() const;
    double Value() const;
    ProgressBar& SetMin(double v);
    ProgressBar& SetMax(double v);
    ProgressBar& SetValue(double v);  // clamped to the range

  protected:
    struct Props {
        double min = 0, max = 100, value = 0;
    } p_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
};

// A menu item. Top-level items (no parent) form the form's menu bar; an invisible top-level item
// is not in the bar but can be popped up (Form::PopupMenu). A caption "-" makes a separator.
// Opening a menu (a top-level menu or a sub-menu head) raises the head's Click.
class MenuItem : public Control {
  public:
    MenuItem(Form* owner, std::string name, int index = -1);
    bool Checked() const;
    MenuItem& SetChecked(bool v);
    bool IsSeparator() const { return Caption() == "-"; }
    // Places the item at the end of a menu's items (at design).
    MenuItem& SetParentMenu(MenuItem& parent);
    MenuItem* ParentMenu() const { return parentMenu_; }
    const std::vector<MenuItem*>& Items() const { return items_; }
    bool HasItems() const { return !items_.empty(); }
    // Clicks on a disabled item, a separator or an item with a disabled ancestor are ignored.
    void UserClick() override;

  protected:
    struct Props {
        bool checked = false;
    } p_;
    MenuItem* parentMenu_ = nullptr;
    std::vector<MenuItem*> items_;
    void ResetProps() override;
    void CopyPropsFrom(const Control& other) override;
    void DetachFromMenus();
    friend class Form;

  public:
    ~MenuItem() override;
};

// ---------------------------------------------------------------------------------------------
// Control arrays: elements share a name and one set of handlers that receive the element's
// index. Indices are those of the design (they need not be contiguous); elements can be loaded
// and unloaded at run time.

class ControlArrayBase {
  public:
    ControlArrayBase(Form* owner, std::string name);
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;
    virtual ~ControlArrayBase();

    const std::string& Name() const { return name_; }
    bool Exists(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    int LBound() const;  // 0 when empty
    int UBound() const;  // -1 when empty
    std::vector<int> Indices() const;
    // Unloads an element loaded at run time (designed elements stay); false when refused.
    bool Unload(int index);

    std::function<void(int Index)> OnClick, OnDblClick, OnChange, OnGotFocus, OnLostFocus, OnScroll,
        OnResize;
    std::function<void(int Index, int& KeyAscii)> OnKeyPress;
    std::function<void(int Index, int&KeyCode, int Shift)> OnKeyDown, OnKeyUp;
    std::function<void(int Index, int Button, int Shift, double X, double Y)> OnMouseDown,
        OnMouseUp, OnMouseMove;

  protected:
    friend class Form;
    virtual std::unique_ptr<Control> Make(Form* owner, int index) = 0;
    Control& AddElement(int index, bool designed);
    Control& LoadElement(int index);
    Control& Element(int index) const;
    void RemoveAll();  // the form is unloaded
    void Wire(Control& c, int index);

    Form* form_;
    std::string name_;
    std::map<int, std::unique_ptr<Control>> elements_;
    std::map<int, bool> designed_;
    mutable std::unique_ptr<Control> missing_;  // answers for an index that does not exist
};

template <class T>
class ControlArray : public ControlArrayBase {
  public:
    ControlArray(Form* owner, std::string name) : ControlArrayBase(owner, std::move(name)) {}

    // The element with this index. A missing index is a programming error: it is reported on
    // standard error and answered by a detached stand-in that nothing displays.
    T& operator[](int index) const { return static_cast<T&>(Element(index)); }
    T& operator()(int index) const { return static_cast<T&>(Element(index)); }
    // Adds a designed element (in Form::Design). Adding an existing index returns it.
    T& Add(int index) { return static_cast<T&>(AddElement(index, true)); }
    // Loads an element at run time: a copy of the lowest-index element's properties, invisible.
    T& Load(int index) { return static_cast<T&>(LoadElement(index)); }

    // Iteration in index order.
    class iterator {
      public:
        using Inner = std::map<int, std::unique_ptr<Control>>::const_iterator;
        explicit iterator(Inner it) : it_(it) {}
        T& operator*() const { return static_cast<T&>(*it_->second); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

      private:
        Inner it_;
    };
    iterator begin() const { return iterator(elements_.begin()); }
    iterator end() const { return iterator(elements_.end()); }

  protected:
    std::unique_ptr<Control> Make(Form* owner, int index) override {
        return std::make_unique<T>(owner, name_, index);
    }
};

}  // namespace platform
