/*
 * Keeps the state of a form's controls and turns program calls and user actions into display
 * updates and event calls. A typical setter loads the form through Touch, stores the value,
 * reports it with Changed and, where the kind calls for it, fires an event. The User methods stand
 * for user actions: they check that the form is live, mostly also that the control is enabled, and
 * fire the same events. Properties sit in plain structs, so ResetProps and CopyPropsFrom work by
 * assignment. Controls register with their form, and control arrays own their elements and pass on
 * their events with the index.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <cctype>

#include "platform/Beep.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/TextMetrics.h"

namespace platform {

namespace {

// Byte offset of the character with this index in a UTF-8 text (the end when beyond it).
size_t ByteOffset(std::string_view s, int charIndex) {
    if (charIndex <= 0) return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: in "aéb" the
        // character with index 2 starts at byte 3, after the two bytes of é.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == charIndex) return i;
            ++n;
        }
    }
    return s.size();
}

int CharCount(std::string_view s) {
    return static_cast<int>(Utf8Length(s));
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // tolower is undefined for negative arguments other than EOF, hence the cast. It folds single
    // bytes, so in the C locale only ASCII letters change.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

// =============================================================================================
// Control

namespace {
std::size_t g_liveControls = 0;
}

std::size_t LiveControlCount() {
    // An element handed to its form by Unload still counts until it is destroyed.
    return g_liveControls;
}

Control::Control(Form* owner, std::string name, ControlKind kind, int index)
    : form_(owner), name_(std::move(name)), kind_(kind), index_(index) {
    ++g_liveControls;
    // Runs while the derived part is not yet built, so Register can use the name, kind and index
    // but must not call into the derived class.
    if (form_) form_->Register(this);
}

Control::~Control() {
    --g_liveControls;
    if (form_) {
        // The derived part is already gone at this point, so the host may use the control only as
        // a plain Control. It is told before the form forgets the control.
        if (form_->loaded_) Host().ControlRemoving(*this);
        form_->Unregister(this);
    }
}

bool Control::IsLive() const {
    return form_ && form_->loaded_;
}

// Using a property of an unloaded form loads that form first; the getters write "Touch(), value"
// so that loading happens before the value is read. While the form is closing this is skipped,
// since a read during the teardown would otherwise load it again. It is const because getters need
// it.
void Control::Touch() const {
    if (form_ && !form_->loaded_ && !form_->closing_) form_->Load();
}

void Control::Changed(Prop p) {
    // Values set before the form is loaded, or while it is being designed, are only stored and
    // reach the host by no call from here.
    if (form_ && form_->loaded_ && !form_->designing_) Host().ControlChanged(*this, p);
}

bool Control::EventsLive() const {
    return form_ && form_->EventsLive();
}

// A control takes user actions only when it, each container around it and the form are enabled: a
// button in a disabled frame ignores clicks although its own Enabled is true. EventsLive fails
// without a form, so form_ can be used afterwards.
bool Control::UserActionsLive() const {
    if (!EventsLive() || !c_.enabled) return false;
    for (Control* c = container_; c; c = c->container_)
        if (!c->c_.enabled) return false;
    return form_->p_.enabled;
}

Control& Control::SetContainer(Control& container) {
    Touch();
    if (container_ != &container) {
        // The pointer is not owned. The chain of containers must not lead back to this control,
        // because UserActionsLive follows it to its end.
        container_ = &container;
        Changed(Prop::Container);
    }
    return *this;
}

int Control::Left() const {
    return Touch(), c_.left;
}
int Control::Top() const {
    return Touch(), c_.top;
}
int Control::Width() const {
    return Touch(), c_.width;
}
int Control::Height() const {
    return Touch(), c_.height;
}

// The single-edge setters and the two-argument Move all end here. Negative sizes become 0, and a
// call that changes nothing stays silent. The new values are stored and reported before
// GeometryChanged, so that a resize handler started from there finds the final geometry.
Control& Control::Move(int left, int top, int width, int height) {
    Touch();
    width = std::max(0, width);
    height = std::max(0, height);
    const bool sizeChanged = width != c_.width || height != c_.height;
    if (!sizeChanged && left == c_.left && top == c_.top) return *this;
    c_.left = left;
    c_.top = top;
    c_.width = width;
    c_.height = height;
    Changed(Prop::Geometry);
    GeometryChanged(sizeChanged);
    return *this;
}

Control& Control::Move(int left, int top) {
    return Move(left, top, Width(), Height());
}
Control& Control::SetLeft(int v) {
    return Move(v, Top(), Width(), Height());
}
Control& Control::SetTop(int v) {
    return Move(Left(), v, Width(), Height());
}
Control& Control::SetWidth(int v) {
    return Move(Left(), Top(), v, Height());
}
Control& Control::SetHeight(int v) {
    return Move(Left(), Top(), Width(), v);
}

// Hook for kinds that depend on their size; the picture box resizes its canvas and fires OnResize
// from it.
void Control::GeometryChanged(bool) {}

const std::string& Control::Caption() const {
    return Touch(), c_.caption;
}

Control& Control::SetCaption(std::string_view caption) {
    Touch();
    if (c_.caption == caption) return *this;
    c_.caption = std::string(caption);
    Changed(Prop::Caption);
    // Of the kinds, only a label raises OnChange for its caption.
    if (kind_ == ControlKind::Label) Fire(OnChange);
    return *this;
}

bool Control::Visible() const {
    return Touch(), c_.visible;
}

Control& Control::SetVisible(bool v) {
    Touch();
    if (c_.visible == v) return *this;
    c_.visible = v;
    // A hidden control must not keep the focus. The flag is already set, so code that runs while
    // the focus moves sees the control as hidden.
    if (!v && FocusedControl() == this) Form::DropFocus();
    Changed(Prop::Visible);
    return *this;
}

bool Control::Enabled() const {
    return Touch(), c_.enabled;
}

Control& Control::SetEnabled(bool v) {
    Touch();
    if (c_.enabled == v) return *this;
    c_.enabled = v;
    // As with hiding, the focus leaves after the flag is set and before the host hears of it.
    if (!v && FocusedControl() == this) Form::DropFocus();
    Changed(Prop::Enabled);
    return *this;
}

Color Control::BackColor() const {
    return Touch(), c_.backColor;
}

Control& Control::SetBackColor(Color c) {
    Touch();
    // Setting a canvas background also erases the drawing, so this has to run even when the colour
    // is the same; after the early return below it would be skipped.
    if (kind_ == ControlKind::PictureBox) static_cast<PictureBox*>(this)->canvas().SetBackColor(c);
    if (c_.backColor == c) return *this;
    c_.backColor = c;
    Changed(Prop::Colors);
    return *this;
}

Color Control::ForeColor() const {
    return Touch(), c_.foreColor;
}

Control& Control::SetForeColor(Color c) {
    Touch();
    // The canvas keeps its own colour, which a program can change directly, so it is set even when
    // the control's copy already matches.
    if (kind_ == ControlKind::PictureBox) static_cast<PictureBox*>(this)->canvas().SetForeColor(c);
    if (c_.foreColor == c) return *this;
    c_.foreColor = c;
    Changed(Prop::Colors);
    return *this;
}

const std::string& Control::ToolTipText() const {
    return Touch(), c_.toolTip;
}

Control& Control::SetToolTipText(std::string_view text) {
    Touch();
    if (c_.toolTip == text) return *this;
    c_.toolTip = std::string(text);
    Changed(Prop::ToolTip);
    return *this;
}

const platform::Font& Control::Font() const {
    Touch();
    // Until a font is set on the control itself it follows the form's font, later changes of that
    // font included.
    if (!c_.fontSet && form_) return form_->p_.font;
    return c_.font;
}

Control& Control::SetFont(const platform::Font& f) {
    Touch();
    if (kind_ == ControlKind::PictureBox) static_cast<PictureBox*>(this)->canvas().SetFont(f);
    // Setting a font equal to the stored one still counts the first time, because it detaches the
    // control from the form's font.
    if (c_.fontSet && c_.font == f) return *this;
    c_.font = f;
    c_.fontSet = true;
    Changed(Prop::Font);
    return *this;
}

Control& Control::SetFontName(std::string_view name) {
    // Starts from the font in effect, so changing one attribute of an inherited font also fixes
    // the form's other attributes in this control.
    platform::Font f = Font();
    f.Name = std::string(name);
    return SetFont(f);
}
Control& Control::SetFontSize(double size) {
    platform::Font f = Font();
    f.Size = size;
    return SetFont(f);
}
Control& Control::SetFontBold(bool bold) {
    platform::Font f = Font();
    f.Bold = bold;
    return SetFont(f);
}
Control& Control::SetFontItalic(bool italic) {
    platform::Font f = Font();
    f.Italic = italic;
    return SetFont(f);
}
Control& Control::SetFontStrikethru(bool strikethru) {
    platform::Font f = Font();
    f.Strikethru = strikethru;
    return SetFont(f);
}

const std::string& Control::Tag() const {
    return Touch(), c_.tag;
}
Control& Control::SetTag(std::string_view tag) {
    Touch();
    // Only stored: neither the host nor a handler is told.
    c_.tag = std::string(tag);
    return *this;
}

int Control::TabIndex() const {
    return Touch(), c_.tabIndex;
}
Control& Control::SetTabIndex(int v) {
    Touch();
    if (c_.tabIndex != v) {
        c_.tabIndex = v;
        Changed(Prop::TabIndex);
    }
    return *this;
}

bool Control::TabStop() const {
    return Touch(), c_.tabStop;
}
Control& Control::SetTabStop(bool v) {
    Touch();
    if (c_.tabStop != v) {
        c_.tabStop = v;
        // Shares the notice of TabIndex, so a host that handles it has to read both values again.
        Changed(Prop::TabIndex);
    }
    return *this;
}

int Control::HelpContextID() const {
    return Touch(), c_.helpContextId;
}
Control& Control::SetHelpContextID(int id) {
    Touch();
    c_.helpContextId = id;
    return *this;
}

void Control::ZOrder(int position) {
    Touch();
    // Position 0 brings the control to the front; any other number sends it to the back, which is
    // the start of the form's list.
    zorder_ = position == 0 ? 0 : 1;
    if (form_) {
        // Keep the registry in stacking order too: front = last.
        auto& v = form_->controls_;
        auto it = std::find(v.begin(), v.end(), this);
        if (it != v.end()) {
            v.erase(it);
            if (zorder_ == 0)
                v.push_back(this);
            else
                v.insert(v.begin(), this);
        }
    }
    Changed(Prop::ZOrder);
}

// Restores the defaults without loading the form or telling the host; handlers and the
// registration with the form stay. Overrides call this first and then set their own fields and the
// colours of their kind.
void Control::ResetProps() {
    c_ = Common{};
    container_ = nullptr;
    zorder_ = 0;
}

// Overrides cast the other control to their own class without a check, so both must be of the same
// kind. Handlers and the stacking position are not copied.
void Control::CopyPropsFrom(const Control& other) {
    c_ = other.c_;
    container_ = other.container_;
}

void Control::UserClick() {
    if (!UserActionsLive()) return;
    Fire(OnClick);
}

void Control::UserDblClick() {
    if (!UserActionsLive()) return;
    Fire(OnDblClick);
}

int Control::UserKeyDown(int keyCode, int shift) {
    if (!UserActionsLive()) return 0;
    // With KeyPreview the form sees the key first and may set it to 0, which ends the event before
    // the control's own handler. The returned code is what the handlers left of the key; 0 means
    // it was swallowed.
    if (form_->p_.keyPreview) {
        form_->Form_KeyDown(keyCode, shift);
        if (keyCode == 0) return 0;
    }
    Fire(OnKeyDown, keyCode, shift);
    return keyCode;
}

int Control::UserKeyUp(int keyCode, int shift) {
    if (!UserActionsLive()) return 0;
    if (form_->p_.keyPreview) {
        form_->Form_KeyUp(keyCode, shift);
        if (keyCode == 0) return 0;
    }
    Fire(OnKeyUp, keyCode, shift);
    return keyCode;
}

int Control::UserKeyPress(int keyAscii) {
    if (!UserActionsLive()) return 0;
    if (form_->p_.keyPreview) {
        form_->Form_KeyPress(keyAscii);
        if (keyAscii == 0) return 0;
    }
    // The handler gets the code by reference and may replace it; TextBox::UserKeyPress inserts the
    // code that comes back, not the one typed.
    Fire(OnKeyPress, keyAscii);
    return keyAscii;
}

void Control::UserMouseDown(int button, int shift, double x, double y) {
    if (!UserActionsLive()) return;
    Fire(OnMouseDown, button, shift, x, y);
}

void Control::UserMouseUp(int button, int shift, double x, double y) {
    if (!UserActionsLive()) return;
    Fire(OnMouseUp, button, shift, x, y);
}

void Control::UserMouseMove(int button, int shift, double x, double y) {
    if (!UserActionsLive()) return;
    Fire(OnMouseMove, button, shift, x, y);
}

// =============================================================================================
// Label

Label::Label(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Label, index) {}

int Label::Alignment() const {
    return Touch(), p_.alignment;
}
Label& Label::SetAlignment(int a) {
    Touch();
    if (p_.alignment != a) {
        p_.alignment = a;
        Changed(Prop::Style);
    }
    return *this;
}
bool Label::AutoSize() const {
    return Touch(), p_.autoSize;
}
Label& Label::SetAutoSize(bool v) {
    Touch();
    p_.autoSize = v;
    Changed(Prop::Style);
    return *this;
}
bool Label::WordWrap() const {
    return Touch(), p_.wordWrap;
}
Label& Label::SetWordWrap(bool v) {
    Touch();
    p_.wordWrap = v;
    Changed(Prop::Style);
    return *this;
}
int Label::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
Label& Label::SetBorderStyle(int v) {
    Touch();
    p_.borderStyle = v;
    Changed(Prop::Style);
    return *this;
}
int Label::BackStyle() const {
    return Touch(), p_.backStyle;
}
Label& Label::SetBackStyle(int v) {
    Touch();
    p_.backStyle = v;
    Changed(Prop::Style);
    return *this;
}
void Label::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void Label::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const Label&>(other).p_;
}

// =============================================================================================
// TextBox

TextBox::TextBox(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::TextBox, index) {
    // The base constructor has set the common colours; edit fields use the window colours instead.
    c_.backColor = vbWindowBackground;
    c_.foreColor = vbWindowText;
}

const std::string& TextBox::Text() const {
    return Touch(), p_.text;
}

TextBox& TextBox::SetText(std::string_view text) {
    Touch();
    if (p_.text == text) return *this;
    p_.text = std::string(text);
    // The old positions may lie beyond the end of the new text, so the selection goes back to the
    // start.
    p_.selStart = 0;
    p_.selLength = 0;
    edit_.reset();  // what the box shows now is the program's, not the user's edit
    Changed(Prop::Text);
    Fire(OnChange);
    return *this;
}

int TextBox::SelStart() const {
    return Touch(), p_.selStart;
}
int TextBox::SelLength() const {
    return Touch(), p_.selLength;
}

std::string TextBox::SelText() const {
    Touch();
    // The selection counts characters while the string counts bytes: in "aéb" a selection at 1
    // with length 1 covers bytes 1 and 2.
    const size_t a = ByteOffset(p_.text, p_.selStart);
    const size_t b = ByteOffset(p_.text, p_.selStart + p_.selLength);
    return p_.text.substr(a, b - a);
}

TextBox& TextBox::SetSelStart(int start) {
    Touch();
    p_.selStart = std::clamp(start, 0, CharCount(p_.text));
    // Setting the start drops the selection, so a program has to set SelStart first and SelLength
    // after it.
    p_.selLength = 0;
    Changed(Prop::Selection);
    return *this;
}

TextBox& TextBox::SetSelLength(int length) {
    Touch();
    // Limited to the characters behind the start, so that start plus length stays within the text.
    p_.selLength = std::clamp(length, 0, CharCount(p_.text) - p_.selStart);
    Changed(Prop::Selection);
    return *this;
}

// Serves typing as well as SelText. Replacing the "b" of "abc" with "xy" gives "axyc" and puts the
// caret at 3, just after the new text. Only user edits go through FireUserEdit, where MaxLength
// applies; a change by the program just fires OnChange.
void TextBox::ReplaceSelection(std::string_view with, bool byUser) {
    const size_t a = ByteOffset(p_.text, p_.selStart);
    const size_t b = ByteOffset(p_.text, p_.selStart + p_.selLength);
    std::string next = p_.text.substr(0, a) + std::string(with) + p_.text.substr(b);
    // Taken before the fields change, so that UndoUserEdit can bring back the old text and
    // selection.
    UserEdit edit{p_.text, p_.selStart, p_.selLength, std::string(with), a};
    p_.selStart += CharCount(with);
    p_.selLength = 0;
    const bool differs = next != p_.text;
    p_.text = std::move(next);
    Changed(Prop::Text);
    Changed(Prop::Selection);
    // Putting in the same text still moves the caret, which has been reported, but it is no change
    // of the text.
    if (!differs) return;
    if (byUser)
        FireUserEdit(std::move(edit));
    else
        Fire(OnChange);
}

void TextBox::FireUserEdit(UserEdit edit) {
    // A handler of OnChange may cause another edit of this box, so the record of the edit around
    // it is put aside here and restored at the end.
    std::optional<UserEdit> outer = std::move(edit_);
    edit_ = std::move(edit);
    Fire(OnChange);
    // An edit longer than the box holds is refused whole, never cut: the handlers have seen it
    // (a box that judges its text says why); unless one of them took it back, the box does.
    if (edit_ && p_.maxLength > 0) {
        const int n = CharCount(p_.text);
        // The second test lets an edit pass that does not lengthen a text already over the limit:
        // with MaxLength 5, going from 8 to 7 characters stays, while going from 5 to 6 is undone.
        if (n > p_.maxLength && n > CharCount(edit_->before)) {
            UndoUserEdit();
            Beep();
        }
    }
    edit_ = std::move(outer);
}

const TextBox::UserEdit* TextBox::EditInProgress() const {
    // Gives a result only while the handlers of a user edit run, and none once SetText or
    // UndoUserEdit has ended that edit. The pointer must not be kept beyond the handler.
    return edit_ ? &*edit_ : nullptr;
}

// Does nothing outside a user edit. Clearing the record tells FireUserEdit that the edit is
// already taken back, so it is not undone twice. No OnChange is fired, so a handler can call this
// without starting itself again.
void TextBox::UndoUserEdit() {
    if (!edit_) return;
    p_.text = std::move(edit_->before);
    p_.selStart = edit_->selStart;
    p_.selLength = edit_->selLength;
    edit_.reset();
    Changed(Prop::Text);
    Changed(Prop::Selection);
}

TextBox& TextBox::SetSelText(std::string_view text) {
    Touch();
    ReplaceSelection(text, false);
    return *this;
}

int TextBox::MaxLength() const {
    return Touch(), p_.maxLength;
}
TextBox& TextBox::SetMaxLength(int n) {
    Touch();
    // 0 means no limit. A text that is already longer is left as it is.
    p_.maxLength = std::max(0, n);
    Changed(Prop::Style);
    return *this;
}
bool TextBox::MultiLine() const {
    return Touch(), p_.multiLine;
}
TextBox& TextBox::SetMultiLine(bool v) {
    Touch();
    p_.multiLine = v;
    Changed(Prop::Style);
    return *this;
}
int TextBox::Alignment() const {
    return Touch(), p_.alignment;
}
TextBox& TextBox::SetAlignment(int a) {
    Touch();
    if (p_.alignment != a) {
        p_.alignment = a;
        Changed(Prop::Style);
    }
    return *this;
}
bool TextBox::Locked() const {
    return Touch(), p_.locked;
}
TextBox& TextBox::SetLocked(bool v) {
    Touch();
    p_.locked = v;
    Changed(Prop::Style);
    return *this;
}
int TextBox::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
TextBox& TextBox::SetBorderStyle(int v) {
    Touch();
    p_.borderStyle = v;
    Changed(Prop::Style);
    return *this;
}

int TextBox::UserKeyPress(int keyAscii) {
    keyAscii = Control::UserKeyPress(keyAscii);
    // In a locked box the key handlers have run all the same; only the change of the text is left
    // out.
    if (keyAscii == 0 || p_.locked) return keyAscii;
    if (keyAscii == vbKeyBack) {
        // Without a selection, the character before the caret is selected and then deleted like
        // any other selection. At the start of the text nothing happens.
        if (p_.selLength == 0 && p_.selStart > 0) {
            --p_.selStart;
            p_.selLength = 1;
        }
        if (p_.selLength > 0) ReplaceSelection("", true);
        return keyAscii;
    }
    if (keyAscii == vbKeyReturn && p_.multiLine) {
        ReplaceSelection("\r\n", true);
        return keyAscii;
    }
    if (keyAscii < 32) return keyAscii;  // other control characters insert nothing
    ReplaceSelection(Utf8Of(static_cast<char32_t>(keyAscii)), true);
    return keyAscii;
}

// Takes the whole text as the user left it and works out which part is new, so that handlers get
// the same kind of record as for a typed key.
void TextBox::UserEditText(std::string_view newText, int caret) {
    if (!UserActionsLive() || p_.locked) return;
    std::string next(newText);
    // What the edit put in: the new text between the parts it shares with the old one at both
    // ends (on character boundaries).
    const std::string& old = p_.text;
    // From "abcd" to "abXd" the head is 2 bytes and the tail 1, which leaves "X" as the inserted
    // text at byte 2.
    size_t head = 0;
    while (head < old.size() && head < next.size() && old[head] == next[head]) ++head;
    while (head > 0 && (static_cast<unsigned char>(next[head]) & 0xC0) == 0x80) --head;
    size_t tail = 0;
    // The tail may not reach into the head: from "aa" to "aaa" the head takes 2 bytes and the tail
    // none, so the insertion is one "a" at byte 2.
    while (tail < old.size() - head && tail < next.size() - head &&
           old[old.size() - 1 - tail] == next[next.size() - 1 - tail])
        ++tail;
    // Two different characters can share their last bytes, so the tail shrinks until it begins
    // with the first byte of a character.
    while (tail > 0 && (static_cast<unsigned char>(next[next.size() - tail]) & 0xC0) == 0x80)
        --tail;
    // The name old refers to p_.text itself, so the record has to copy it before the text is
    // replaced below.
    UserEdit edit{old, p_.selStart, p_.selLength, next.substr(head, next.size() - head - tail),
                  head};
    p_.selStart = std::clamp(caret, 0, CharCount(next));
    p_.selLength = 0;
    if (next == p_.text) {
        Changed(Prop::Selection);
        return;
    }
    p_.text = std::move(next);
    Changed(Prop::Text);
    FireUserEdit(std::move(edit));
}

void TextBox::UserSelect(int start, int length) {
    // Needs only a live form, so text can be selected in a locked box too. The selection comes
    // from the user's side and is stored without a notice back to the host.
    if (!EventsLive()) return;
    const int n = CharCount(p_.text);
    p_.selStart = std::clamp(start, 0, n);
    p_.selLength = std::clamp(length, 0, n - p_.selStart);
}

void TextBox::ResetProps() {
    Control::ResetProps();
    // The base reset has just restored the common colours, so the constructor's colours are set
    // once more.
    c_.backColor = vbWindowBackground;
    c_.foreColor = vbWindowText;
    p_ = Props{};
}
void TextBox::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const TextBox&>(other).p_;
}

// =============================================================================================
// CommandButton

CommandButton::CommandButton(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CommandButton, index) {}

bool CommandButton::Default() const {
    return Touch(), p_.isDefault;
}
CommandButton& CommandButton::SetDefault(bool v) {
    Touch();
    if (v && form_) {
        // One default button per form.
        for (Control* c : form_->Controls())
            if (c != this && c->Kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->p_.isDefault = false;
    }
    p_.isDefault = v;
    // Only this button is reported although others may have lost the flag, so a host that handles
    // this notice has to look at the other buttons as well.
    Changed(Prop::Default);
    return *this;
}
bool CommandButton::Cancel() const {
    return Touch(), p_.isCancel;
}
CommandButton& CommandButton::SetCancel(bool v) {
    Touch();
    // As with Default, at most one button of the form holds this flag.
    if (v && form_) {
        for (Control* c : form_->Controls())
            if (c != this && c->Kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->p_.isCancel = false;
    }
    p_.isCancel = v;
    Changed(Prop::Default);
    return *this;
}
CommandButton& CommandButton::SetValue(bool v) {
    Touch();
    // Setting Value to true is a click made by the program; it works on a disabled button too.
    // False does nothing.
    if (v) Fire(OnClick);
    return *this;
}
void CommandButton::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void CommandButton::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const CommandButton&>(other).p_;
    // A form has one default and one cancel button, so a copy must not take these roles along.
    p_.isDefault = p_.isCancel = false;
}

// =============================================================================================
// OptionButton

OptionButton::OptionButton(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::OptionButton, index) {}

bool OptionButton::Value() const {
    return Touch(), p_.value;
}

// The button is set and its siblings are cleared before OnClick, so that a handler finds the group
// settled. For a button that is already selected, a user's click fires OnClick again while the
// program's SetValue(true) does nothing.
void OptionButton::Select(bool byUser) {
    const bool changed = !p_.value;
    if (changed) {
        p_.value = true;
        if (form_) form_->ClearOptionSiblings(*this);
        Changed(Prop::Value);
    }
    if (changed || byUser) Fire(OnClick);
}

OptionButton& OptionButton::SetValue(bool v) {
    Touch();
    if (v) {
        Select(false);
    } else if (p_.value) {
        // Clearing by the program can leave the group without a selected button, and it fires no
        // OnClick.
        p_.value = false;
        Changed(Prop::Value);
    }
    return *this;
}

int OptionButton::Alignment() const {
    return Touch(), p_.alignment;
}
OptionButton& OptionButton::SetAlignment(int a) {
    Touch();
    p_.alignment = a;
    Changed(Prop::Style);
    return *this;
}

void OptionButton::UserClick() {
    if (!UserActionsLive()) return;
    Select(true);
}

void OptionButton::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void OptionButton::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const OptionButton&>(other).p_;
    // A copy of the selected button would otherwise give the group two selected ones.
    p_.value = false;
}

// =============================================================================================
// CheckBox

CheckBox::CheckBox(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CheckBox, index) {}

int CheckBox::Value() const {
    return Touch(), p_.value;
}

CheckBox& CheckBox::SetValue(int v) {
    Touch();
    v = std::clamp(v, 0, 2);
    // A change by the program fires OnClick as well; this check ends the recursion when a handler
    // sets the value that is already there.
    if (p_.value == v) return *this;
    p_.value = v;
    Changed(Prop::Value);
    Fire(OnClick);
    return *this;
}

int CheckBox::Alignment() const {
    return Touch(), p_.alignment;
}
CheckBox& CheckBox::SetAlignment(int a) {
    Touch();
    p_.alignment = a;
    Changed(Prop::Style);
    return *this;
}

void CheckBox::UserClick() {
    if (!UserActionsLive()) return;
    // A click switches between two states: from vbChecked to vbUnchecked, and from any other value
    // to vbChecked.
    p_.value = p_.value == vbChecked ? vbUnchecked : vbChecked;
    Changed(Prop::Value);
    Fire(OnClick);
}

void CheckBox::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void CheckBox::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const CheckBox&>(other).p_;
}

// =============================================================================================
// Frame

Frame::Frame(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Frame, index) {}

int Frame::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
Frame& Frame::SetBorderStyle(int v) {
    Touch();
    p_.borderStyle = v;
    Changed(Prop::Style);
    return *this;
}
void Frame::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void Frame::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const Frame&>(other).p_;
}

// =============================================================================================
// ListControl, ListBox, ComboBox

ListControl::ListControl(Form* owner, std::string name, ControlKind kind, int index)
    : Control(owner, std::move(name), kind, index) {
    c_.backColor = vbWindowBackground;
    c_.foreColor = vbWindowText;
}

void ListControl::AddItem(std::string_view item, int index) {
    Touch();
    const int count = static_cast<int>(l_.items.size());
    int pos;
    if (index >= 0) {
        // An index past the end is reported as a fault, and the item is then placed last. An
        // explicit index also overrides the sort order.
        if (index > count) ReportFault("AddItem: index beyond the end of " + name_);
        pos = std::min(index, count);
    } else if (l_.sorted) {
        const std::string key = Lower(item);
        pos = count;
        for (int i = 0; i < count; ++i) {
            // The item goes before the first one that is greater, ignoring case, so equal items
            // keep the order in which they were added. With "Ant" and "cat" in the list, "Bat"
            // gets position 1.
            if (Lower(l_.items[i]) > key) {
                pos = i;
                break;
            }
        }
    } else {
        pos = count;
    }
    l_.items.insert(l_.items.begin() + pos, std::string(item));
    // Items and their data are parallel lists; each insertion or removal has to touch both at the
    // same position.
    l_.itemData.insert(l_.itemData.begin() + pos, 0);
    l_.newIndex = pos;
    // Keeps the same item selected: inserting at 1 while item 1 is selected moves the index to 2.
    // The value -1 for no selection is never shifted.
    if (l_.listIndex >= pos) ++l_.listIndex;
    Changed(Prop::List);
}

void ListControl::RemoveItem(int index) {
    Touch();
    if (index < 0 || index >= ListCount()) {
        ReportFault("RemoveItem: no item " + std::to_string(index) + " in " + name_);
        return;
    }
    l_.items.erase(l_.items.begin() + index);
    l_.itemData.erase(l_.itemData.begin() + index);
    if (l_.listIndex == index) {
        // Removing the selected item leaves nothing selected instead of passing the selection to a
        // neighbour, and no OnClick is fired.
        l_.listIndex = -1;
        SelectionMoved(false);
    } else if (l_.listIndex > index) {
        --l_.listIndex;
    }
    Changed(Prop::List);
    Changed(Prop::ListIndex);
}

void ListControl::Clear() {
    Touch();
    l_.items.clear();
    l_.itemData.clear();
    l_.listIndex = -1;
    l_.newIndex = -1;
    SelectionMoved(false);
    Changed(Prop::List);
    Changed(Prop::ListIndex);
}

int ListControl::ListCount() const {
    return Touch(), static_cast<int>(l_.items.size());
}

std::string ListControl::List(int index) const {
    Touch();
    // An index of -1, meaning no selection, gives an empty text; ListBox::Text relies on this.
    if (index < 0 || index >= static_cast<int>(l_.items.size())) return {};
    return l_.items[index];
}

void ListControl::SetList(int index, std::string_view item) {
    Touch();
    if (index < 0 || index >= ListCount()) {
        ReportFault("List: no item " + std::to_string(index) + " in " + name_);
        return;
    }
    l_.items[index] = std::string(item);
    // A combo box holds its own copy of the selected item's text, which has to follow the change.
    if (index == l_.listIndex) SelectionMoved(false);
    Changed(Prop::List);
}

int ListControl::ItemData(int index) const {
    Touch();
    if (index < 0 || index >= static_cast<int>(l_.itemData.size())) return 0;
    return l_.itemData[index];
}

void ListControl::SetItemData(int index, int data) {
    Touch();
    if (index < 0 || index >= ListCount()) return;
    l_.itemData[index] = data;
}

int ListControl::NewIndex() const {
    return Touch(), l_.newIndex;
}
int ListControl::ListIndex() const {
    return Touch(), l_.listIndex;
}

void ListControl::SetListIndex(int index) {
    Touch();
    if (index < -1 || index >= ListCount()) {
        ReportFault("ListIndex " + std::to_string(index) + " outside the list of " + name_);
        return;
    }
    if (index == l_.listIndex) return;
    l_.listIndex = index;
    SelectionMoved(false);
    Changed(Prop::ListIndex);
    // Choosing an item from code fires OnClick just as the user's choice does; clearing the
    // selection with -1 does not.
    if (index >= 0) Fire(OnClick);
}

bool ListControl::Sorted() const {
    return Touch(), l_.sorted;
}
void ListControl::SetSorted(bool v) {
    Touch();
    // Affects only items added from now on; those already in the list are not reordered.
    l_.sorted = v;
}

const std::vector<std::string>& ListControl::Items() const {
    return Touch(), l_.items;
}

void ListControl::UserSelect(int index) {
    if (!UserActionsLive() || index < 0 || index >= static_cast<int>(l_.items.size())) return;
    // Unlike SetListIndex there is no check for the same index, so picking the selected item again
    // still fires OnClick.
    l_.listIndex = index;
    SelectionMoved(true);
    Changed(Prop::ListIndex);
    Fire(OnClick);
}

// Called after the selected index or the selected item's text has changed and before the host is
// told; the combo box uses it to update its text.
void ListControl::SelectionMoved(bool) {}

void ListControl::ResetProps() {
    Control::ResetProps();
    c_.backColor = vbWindowBackground;
    c_.foreColor = vbWindowText;
    l_ = ListProps{};
}

void ListControl::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    l_ = static_cast<const ListControl&>(other).l_;
}

ListBox::ListBox(Form* owner, std::string name, int index)
    : ListControl(owner, std::move(name), ControlKind::ListBox, index) {}

std::string ListBox::Text() const {
    return List(ListIndex());
}

ComboBox::ComboBox(Form* owner, std::string name, int index)
    : ListControl(owner, std::move(name), ControlKind::ComboBox, index) {}

int ComboBox::Style() const {
    return Touch(), p_.style;
}
ComboBox& ComboBox::SetStyle(int s) {
    Touch();
    p_.style = std::clamp(s, 0, 2);
    Changed(Prop::Style);
    return *this;
}

const std::string& ComboBox::Text() const {
    return Touch(), p_.text;
}

ComboBox& ComboBox::SetText(std::string_view text) {
    Touch();
    auto find = [&](bool exactCase) {
        for (int i = 0; i < static_cast<int>(l_.items.size()); ++i) {
            if (exactCase ? l_.items[i] == text : Lower(l_.items[i]) == Lower(text)) return i;
        }
        return -1;
    };
    // An exact match wins over one that differs only in case, so a list holding both "a" and "A"
    // finds the right one.
    int match = find(true);
    if (match < 0) match = find(false);
    if (p_.style == vbComboDropdownList) {
        if (match < 0) {
            ReportFault("Text '" + std::string(text) + "' is no item of " + name_);
            return *this;
        }
        // In this style the text can only be one of the items, so setting it means selecting that
        // item, with the OnClick that brings.
        SetListIndex(match);
        return *this;
    }
    if (p_.text == text) return *this;
    p_.text = std::string(text);
    // The index follows the text and becomes -1 when no item matches. It is set directly because
    // SetListIndex would replace the text with the item's own spelling and fire OnClick.
    if (l_.listIndex != match) {
        l_.listIndex = match;
        Changed(Prop::ListIndex);
    }
    Changed(Prop::Text);
    Fire(OnChange);
    return *this;
}

void ComboBox::UserEditText(std::string_view text) {
    if (!UserActionsLive() || p_.style == vbComboDropdownList || p_.text == text) return;
    p_.text = std::string(text);
    Changed(Prop::Text);
    Fire(OnChange);
}

void ComboBox::SelectionMoved(bool) {
    // When the selection is lost, an editable box keeps its text, while a pure dropdown list has
    // nothing left to show.
    if (l_.listIndex >= 0)
        p_.text = l_.items[l_.listIndex];
    else if (p_.style == vbComboDropdownList)
        p_.text.clear();
    Changed(Prop::Text);
}

void ComboBox::ResetProps() {
    ListControl::ResetProps();
    p_ = Props{};
}
void ComboBox::CopyPropsFrom(const Control& other) {
    ListControl::CopyPropsFrom(other);
    p_ = static_cast<const ComboBox&>(other).p_;
}

// =============================================================================================
// PictureBox

namespace {
constexpr int kPictureBorder = 2 * kTwipsPerPixel;  // per side, with BorderStyle 1
}

double PictureCanvas::Width() const {
    return owner_.Width();
}
double PictureCanvas::Height() const {
    return owner_.Height();
}
void PictureCanvas::SetWidth(double twips) {
    // Adding one half before the cast rounds to the nearest twip: 99.6 becomes 100 where the cast
    // alone would give 99.
    owner_.SetWidth(static_cast<int>(twips + 0.5));
}
void PictureCanvas::SetHeight(double twips) {
    owner_.SetHeight(static_cast<int>(twips + 0.5));
}

PictureBox::PictureBox(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::PictureBox, index), canvas_(*this) {
    // Each change of the drawing reaches the host as a change of this control. The canvas is a
    // member of the box, so the captured pointer lives as long as the callback.
    canvas_.onChanged = [this] { Changed(Prop::Picture); };
}

PictureCanvas& PictureBox::canvas() {
    return Touch(), canvas_;
}
const PictureCanvas& PictureBox::canvas() const {
    return Touch(), canvas_;
}

int PictureBox::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
PictureBox& PictureBox::SetBorderStyle(int v) {
    Touch();
    p_.borderStyle = v ? 1 : 0;
    // The border takes away drawing area, so the canvas gets its new size before the host hears of
    // the style.
    UpdateDevice();
    Changed(Prop::Style);
    return *this;
}

int PictureBox::Align() const {
    return Touch(), p_.align;
}
PictureBox& PictureBox::SetAlign(int a) {
    Touch();
    p_.align = std::clamp(a, 0, 4);
    if (form_ && form_->loaded_) form_->LayoutAlignedPictures();
    return *this;
}

int PictureBox::InnerWidth() const {
    // The border constant is for one side, so a bordered box loses twice 2 pixels in each
    // direction; a box smaller than that has an inner size of 0.
    return std::max(0, Width() - (p_.borderStyle ? 2 * kPictureBorder : 0));
}
int PictureBox::InnerHeight() const {
    return std::max(0, Height() - (p_.borderStyle ? 2 * kPictureBorder : 0));
}

Picture PictureBox::Image() const {
    return canvas().Image();
}

void PictureBox::UpdateDevice() {
    canvas_.SetDeviceSize(InnerWidth(), InnerHeight());
}

void PictureBox::GeometryChanged(bool sizeChanged) {
    // A mere move leaves the canvas alone. After a new size the canvas is updated first, so that
    // an OnResize handler can measure the new surface.
    if (!sizeChanged) return;
    UpdateDevice();
    Fire(OnResize);
}

void PictureBox::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
    canvas_.Reset();
    // Canvas::Reset keeps the device size, which no longer fits the restored default geometry and
    // border.
    UpdateDevice();
}

void PictureBox::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const PictureBox&>(other).p_;
    // Of the canvas only the size follows the model; its drawing, scale and colours are not
    // copied.
    UpdateDevice();
}

// =============================================================================================
// Line

Line::Line(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Line, index) {}

int Line::X1() const {
    return Touch(), p_.x1;
}
int Line::Y1() const {
    return Touch(), p_.y1;
}
int Line::X2() const {
    return Touch(), p_.x2;
}
int Line::Y2() const {
    return Touch(), p_.y2;
}

// The end points may run in any direction: from (100, 50) to (20, 80) the box has left 20, top 50,
// width 80 and height 30. The four single-coordinate setters pass through here, so points and box
// stay in step.
Line& Line::SetPoints(int x1, int y1, int x2, int y2) {
    Touch();
    if (x1 == p_.x1 && y1 == p_.y1 && x2 == p_.x2 && y2 == p_.y2) return *this;
    p_.x1 = x1;
    p_.y1 = y1;
    p_.x2 = x2;
    p_.y2 = y2;
    // The bounding box stands for the control's geometry.
    c_.left = std::min(x1, x2);
    c_.top = std::min(y1, y2);
    c_.width = std::abs(x2 - x1);
    c_.height = std::abs(y2 - y1);
    Changed(Prop::Geometry);
    return *this;
}
Line& Line::SetX1(int v) {
    return SetPoints(v, Y1(), X2(), Y2());
}
Line& Line::SetY1(int v) {
    return SetPoints(X1(), v, X2(), Y2());
}
Line& Line::SetX2(int v) {
    return SetPoints(X1(), Y1(), v, Y2());
}
Line& Line::SetY2(int v) {
    return SetPoints(X1(), Y1(), X2(), v);
}

Color Line::BorderColor() const {
    return Touch(), p_.borderColor;
}
Line& Line::SetBorderColor(Color c) {
    Touch();
    p_.borderColor = c;
    Changed(Prop::Colors);
    return *this;
}
int Line::BorderWidth() const {
    return Touch(), p_.borderWidth;
}
Line& Line::SetBorderWidth(int w) {
    Touch();
    p_.borderWidth = std::max(1, w);
    Changed(Prop::Style);
    return *this;
}
int Line::BorderStyle() const {
    return Touch(), p_.borderStyle;
}
Line& Line::SetBorderStyle(int s) {
    Touch();
    p_.borderStyle = std::clamp(s, 0, 6);
    Changed(Prop::Style);
    return *this;
}
void Line::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void Line::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const Line&>(other).p_;
}

// =============================================================================================
// Scroll bars

ScrollBar::ScrollBar(Form* owner, std::string name, ControlKind kind, int index)
    : Control(owner, std::move(name), kind, index) {
    c_.backColor = vbScrollBars;
}

HScrollBar::HScrollBar(Form* owner, std::string name, int index)
    : ScrollBar(owner, std::move(name), ControlKind::HScrollBar, index) {}
VScrollBar::VScrollBar(Form* owner, std::string name, int index)
    : ScrollBar(owner, std::move(name), ControlKind::VScrollBar, index) {}

int ScrollBar::Min() const {
    return Touch(), p_.min;
}
int ScrollBar::Max() const {
    return Touch(), p_.max;
}
int ScrollBar::Value() const {
    return Touch(), p_.value;
}
int ScrollBar::SmallChange() const {
    return Touch(), p_.smallChange;
}
int ScrollBar::LargeChange() const {
    return Touch(), p_.largeChange;
}

int ScrollBar::Clamp(int v) const {
    // Min may be greater than Max on a reversed bar, while std::clamp needs its lower bound first:
    // with Min 100 and Max 0, the value 120 becomes 100.
    return std::clamp(v, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
}

ScrollBar& ScrollBar::SetMin(int v) {
    Touch();
    if (p_.min == v) return *this;
    p_.min = v;
    Changed(Prop::Range);
    // SetValue fires OnChange only when the new range has pushed the value to another place.
    return SetValue(Clamp(p_.value));
}

ScrollBar& ScrollBar::SetMax(int v) {
    Touch();
    if (p_.max == v) return *this;
    p_.max = v;
    Changed(Prop::Range);
    return SetValue(Clamp(p_.value));
}

ScrollBar& ScrollBar::SetValue(int v) {
    Touch();
    v = Clamp(v);
    if (p_.value == v) return *this;
    p_.value = v;
    Changed(Prop::Value);
    Fire(OnChange);
    return *this;
}

ScrollBar& ScrollBar::SetSmallChange(int v) {
    Touch();
    p_.smallChange = std::max(1, v);
    Changed(Prop::Range);
    return *this;
}

ScrollBar& ScrollBar::SetLargeChange(int v) {
    Touch();
    p_.largeChange = std::max(1, v);
    Changed(Prop::Range);
    return *this;
}

void ScrollBar::UserScroll(int value) {
    if (!UserActionsLive()) return;
    // Stored without a notice to the host, since the position comes from the user's side.
    p_.value = Clamp(value);
    Fire(OnScroll);
}

void ScrollBar::UserChange(int value) {
    if (!UserActionsLive()) return;
    // UserScroll may have stored this very value already, so a check for equality here would lose
    // the OnChange that closes the movement.
    p_.value = Clamp(value);
    Fire(OnChange);
}

void ScrollBar::ResetProps() {
    Control::ResetProps();
    // The base reset has put back the common background, so the scroll bar colour is set again.
    c_.backColor = vbScrollBars;
    p_ = Props{};
}
void ScrollBar::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const ScrollBar&>(other).p_;
}

// =============================================================================================
// ProgressBar

ProgressBar::ProgressBar(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::ProgressBar, index) {}

double ProgressBar::Min() const {
    return Touch(), p_.min;
}
double ProgressBar::Max() const {
    return Touch(), p_.max;
}
double ProgressBar::Value() const {
    return Touch(), p_.value;
}

ProgressBar& ProgressBar::SetMin(double v) {
    Touch();
    p_.min = v;
    // Pulls the value into the new range whichever end is greater: with Min 0 and Max 100, raising
    // Min to 30 lifts a value of 10 to 30. No event is fired.
    p_.value = std::clamp(p_.value, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    Changed(Prop::Range);
    return *this;
}
ProgressBar& ProgressBar::SetMax(double v) {
    Touch();
    p_.max = v;
    p_.value = std::clamp(p_.value, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    Changed(Prop::Range);
    return *this;
}
ProgressBar& ProgressBar::SetValue(double v) {
    Touch();
    v = std::clamp(v, std::min(p_.min, p_.max), std::max(p_.min, p_.max));
    if (p_.value == v) return *this;
    p_.value = v;
    Changed(Prop::Value);
    return *this;
}
void ProgressBar::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
}
void ProgressBar::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const ProgressBar&>(other).p_;
}

// =============================================================================================
// MenuItem

MenuItem::MenuItem(Form* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Menu, index) {}

MenuItem::~MenuItem() {
    // Menu items point at each other in both directions without owning; both links are cut here so
    // that neither the parent nor the children keep a pointer to a destroyed item.
    DetachFromMenus();
}

bool MenuItem::Checked() const {
    return Touch(), p_.checked;
}
MenuItem& MenuItem::SetChecked(bool v) {
    Touch();
    if (p_.checked != v) {
        p_.checked = v;
        Changed(Prop::Checked);
    }
    return *this;
}

MenuItem& MenuItem::SetParentMenu(MenuItem& parent) {
    Touch();
    if (parentMenu_ == &parent) return *this;
    // Leaves the old parent's list first, so that an item stands in one menu only. The parent must
    // not be below this item, because UserClick follows the parents up to the top.
    if (parentMenu_) {
        auto& sib = parentMenu_->items_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parentMenu_ = &parent;
    parent.items_.push_back(this);
    // The shape of the menu has changed, not just one item, so the form is told rather than the
    // host through this control.
    if (form_ && form_->EventsLive()) form_->Changed(FormProp::Menu);
    return *this;
}

void MenuItem::DetachFromMenus() {
    if (parentMenu_) {
        auto& sib = parentMenu_->items_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parentMenu_ = nullptr;
    }
    // The children are not destroyed; they just no longer have a parent.
    for (MenuItem* child : items_) child->parentMenu_ = nullptr;
    items_.clear();
}

void MenuItem::UserClick() {
    if (!EventsLive() || IsSeparator()) return;
    // Starts at the item itself and goes up, so a disabled menu also blocks the items below it
    // whose own Enabled is true.
    for (const MenuItem* m = this; m; m = m->parentMenu_)
        if (!m->c_.enabled) return;
    Fire(OnClick);
}

void MenuItem::ResetProps() {
    Control::ResetProps();
    p_ = Props{};
    DetachFromMenus();
}

void MenuItem::CopyPropsFrom(const Control& other) {
    Control::CopyPropsFrom(other);
    p_ = static_cast<const MenuItem&>(other).p_;
    if (auto* parent = static_cast<const MenuItem&>(other).parentMenu_) {
        // Puts the copy at the end of the model's menu. It expects an item without a parent, since
        // it does not take it out of an earlier menu.
        parentMenu_ = parent;
        parent->items_.push_back(this);
    }
}

// =============================================================================================
// Control arrays

ControlArrayBase::ControlArrayBase(Form* owner, std::string name)
    : form_(owner), name_(std::move(name)) {
    if (form_) form_->RegisterArray(this);
}

ControlArrayBase::~ControlArrayBase() {
    // The elements are destroyed here, while the array is still registered and its other members
    // still exist.
    elements_.clear();
    if (form_) form_->UnregisterArray(this);
}

int ControlArrayBase::LBound() const {
    return elements_.empty() ? 0 : elements_.begin()->first;
}
int ControlArrayBase::UBound() const {
    // The keys are in ascending order, so the first and last are the bounds. An empty array gives
    // 0 and -1, so a loop from LBound to UBound does not run. Indices between the bounds may be
    // missing.
    return elements_.empty() ? -1 : elements_.rbegin()->first;
}

std::vector<int> ControlArrayBase::Indices() const {
    // The indices are copied, so a caller can load or unload elements while it walks through them.
    std::vector<int> out;
    for (const auto& [i, c] : elements_) out.push_back(i);
    return out;
}

// Gives an element handlers that pass its events to the array's handlers with the index in front.
// The array's handler is looked up when the event comes, so one assigned after the element was
// made works too; without one the event is dropped. The local copy h keeps the handler alive if it
// replaces itself while running.
void ControlArrayBase::Wire(Control& c, int index) {
    c.OnClick = [this, index] {
        if (auto h = OnClick) h(index);
    };
    c.OnDblClick = [this, index] {
        if (auto h = OnDblClick) h(index);
    };
    c.OnChange = [this, index] {
        if (auto h = OnChange) h(index);
    };
    c.OnGotFocus = [this, index] {
        if (auto h = OnGotFocus) h(index);
    };
    c.OnLostFocus = [this, index] {
        if (auto h = OnLostFocus) h(index);
    };
    c.OnScroll = [this, index] {
        if (auto h = OnScroll) h(index);
    };
    c.OnResize = [this, index] {
        if (auto h = OnResize) h(index);
    };
    c.OnKeyPress = [this, index](int& k) {
        if (auto h = OnKeyPress) h(index, k);
    };
    c.OnKeyDown = [this, index](int& k, int s) {
        if (auto h = OnKeyDown) h(index, k, s);
    };
    c.OnKeyUp = [this, index](int& k, int s) {
        if (auto h = OnKeyUp) h(index, k, s);
    };
    c.OnMouseDown = [this, index](int b, int s, double x, double y) {
        if (auto h = OnMouseDown) h(index, b, s, x, y);
    };
    c.OnMouseUp = [this, index](int b, int s, double x, double y) {
        if (auto h = OnMouseUp) h(index, b, s, x, y);
    };
    c.OnMouseMove = [this, index](int b, int s, double x, double y) {
        if (auto h = OnMouseMove) h(index, b, s, x, y);
    };
}

Control& ControlArrayBase::AddElement(int index, bool designed) {
    auto it = elements_.find(index);
    // An existing element comes back unchanged, its designed mark included.
    if (it != elements_.end()) return *it->second;
    if (form_ && !form_->loaded_ && !form_->closing_) form_->Load();
    std::unique_ptr<Control> c = Make(form_, index);
    Control& ref = *c;
    Wire(ref, index);
    elements_.emplace(index, std::move(c));
    // Unload refuses elements that carry this mark.
    designed_[index] = designed;
    return ref;
}

Control& ControlArrayBase::LoadElement(int index) {
    // Loading first lets the form create its designed elements, so that they count in the test for
    // an existing index and can serve as the model.
    if (form_ && !form_->loaded_ && !form_->closing_) form_->Load();
    if (Exists(index)) {
        ReportFault("Load: element " + std::to_string(index) + " of " + name_ + " already exists");
        return *elements_.at(index);
    }
    // The element with the lowest index is the model. It is picked before the new one joins:
    // loading 0 into an array of 1 to 3 would otherwise make the new element its own model.
    const Control* model = elements_.empty() ? nullptr : elements_.begin()->second.get();
    Control& c = AddElement(index, false);
    if (model) {
        c.CopyPropsFrom(*model);
        c.c_.tabIndex = model->c_.tabIndex;
    }
    // A loaded element starts hidden whatever the model shows, so that the program can place it
    // first. The field is set directly because the host learns of the element only below.
    c.c_.visible = false;
    // Without a model no copy has sized the canvas yet.
    if (c.kind_ == ControlKind::PictureBox) static_cast<PictureBox&>(c).UpdateDevice();
    // Comes last, so that the host finds the element with its copied properties and hidden.
    if (form_ && form_->EventsLive()) Host().ControlAdded(c);
    return c;
}

bool ControlArrayBase::Unload(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) {
        ReportFault("Unload: no element " + std::to_string(index) + " in " + name_);
        return false;
    }
    if (designed_[index]) {
        ReportFault("Unload: element " + std::to_string(index) + " of " + name_ +
                    " was designed and stays");
        return false;
    }
    Control& c = *it->second;
    // Focus and host let go of the element while it is still whole and still in the array.
    if (FocusedControl() == &c) Form::DropFocus();
    if (form_ && form_->loaded_) Host().ControlRemoving(c);
    // The element leaves the map before the form takes it over, so code run by Retire no longer
    // finds it in the array. Without a form it is destroyed on return.
    std::unique_ptr<Control> owned = std::move(it->second);
    elements_.erase(it);
    designed_.erase(index);
    if (form_) form_->Retire(std::move(owned));
    return true;
}

// Returns a usable reference in each case that gets past the fault report, so callers need no
// check of their own; Exists is the way to ask without a fault.
Control& ControlArrayBase::Element(int index) const {
    auto it = elements_.find(index);
    if (it != elements_.end()) {
        if (form_ && !form_->loaded_ && !form_->closing_) form_->Load();
        return *it->second;
    }
    if (form_ && !form_->loaded_ && !form_->closing_) {
        // Referring to an element loads the form; the designed element may exist then.
        form_->Load();
        it = elements_.find(index);
        if (it != elements_.end()) return *it->second;
    }
    ReportFault("control array " + name_ + " has no element " + std::to_string(index));
    // The spare control has no form, so writing to it reaches no host. It is made once and then
    // reused, which means that values written through one missing index are seen through another.
    if (!missing_) missing_ = const_cast<ControlArrayBase*>(this)->Make(nullptr, index);
    return *missing_;
}

void ControlArrayBase::RemoveAll() {
    // Takes designed elements too, unlike Unload, and does not call the host. The moved-from
    // entries stay in the map as null pointers until the clear below; without a form that clear
    // destroys the elements.
    for (auto& [i, c] : elements_)
        if (form_) form_->Retire(std::move(c));
    elements_.clear();
    designed_.clear();
}

}  // namespace platform
