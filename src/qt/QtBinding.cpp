#include "qt/QtBinding.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "qt/QtDialogs.h"
#include "qt/QtGraphics.h"

using platform::Control;
using platform::ControlKind;
using platform::Form;
using platform::FormProp;
using platform::FormRole;
using platform::MenuItem;
using platform::Prop;

namespace qtbinding {

namespace {

int Px(double twips) {
    return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel));
}
double Tw(double px) {
    return px * platform::kTwipsPerPixel;
}

// A window's title bar shows its form's caption, a blank one too: Qt would title a window whose
// title is empty with the program's file name, so an empty caption is shown as a blank.
void ShowCaption(QWidget* window, const std::string& caption) {
    window->setWindowTitle(caption.empty() ? QStringLiteral(" ") : ToQString(caption));
}

// A label shows its caption without the access-key markers ("&&" is a literal "&").
QString WithoutMnemonic(const std::string& caption) {
    QString out;
    const QString s = ToQString(caption);
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// An option button or check box wraps a caption that does not fit on one line at its blanks, as
// classic option buttons do when their designed height holds more than one line.
QString WrappedButtonText(const QAbstractButton& b, const QString& caption) {
    const QFontMetrics fm(b.font());
    const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
    const QStyle* style = b.style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                           nullptr, &b) +
        style->pixelMetric(
            radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
            &b);
    const int available = b.width() - indicator - 4;
    const auto width = [&fm](const QString& text) {
        return fm.horizontalAdvance(QString(text).remove('&'));
    };
    if (b.height() < 2 * fm.lineSpacing() || available <= 0 || width(caption) <= available)
        return caption;
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && width(longer) > available) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join('\n');
}

int ShiftOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= platform::vbShiftMask;
    if (m & Qt::ControlModifier) s |= platform::vbCtrlMask;
    if (m & Qt::AltModifier) s |= platform::vbAltMask;
    return s;
}

int ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return platform::vbLeftButton;
        case Qt::RightButton:
            return platform::vbRightButton;
        case Qt::MiddleButton:
            return platform::vbMiddleButton;
        default:
            return 0;
    }
}

// Key codes of the classic toolkit for Qt keys; 0 when there is none.
int KeyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return platform::vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return platform::vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return platform::vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return platform::vbKeyReturn;
        case Qt::Key_Shift:
            return platform::vbKeyShift;
        case Qt::Key_Control:
            return platform::vbKeyControl;
        case Qt::Key_Alt:
            return platform::vbKeyMenu;
        case Qt::Key_Escape:
            return platform::vbKeyEscape;
        case Qt::Key_Space:
            return platform::vbKeySpace;
        case Qt::Key_PageUp:
            return platform::vbKeyPageUp;
        case Qt::Key_PageDown:
            return platform::vbKeyPageDown;
        case Qt::Key_End:
            return platform::vbKeyEnd;
        case Qt::Key_Home:
            return platform::vbKeyHome;
        case Qt::Key_Left:
            return platform::vbKeyLeft;
        case Qt::Key_Up:
            return platform::vbKeyUp;
        case Qt::Key_Right:
            return platform::vbKeyRight;
        case Qt::Key_Down:
            return platform::vbKeyDown;
        case Qt::Key_Insert:
            return platform::vbKeyInsert;
        case Qt::Key_Delete:
            return platform::vbKeyDelete;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Period:
            return 190;
        case Qt::Key_Minus:
            return 189;
        default:
            return 0;
    }
}

// The model's window state of a Qt window state.
int ModelState(Qt::WindowStates s) {
    return s & Qt::WindowMinimized   ? platform::vbMinimized
           : s & Qt::WindowMaximized ? platform::vbMaximized
                                     : platform::vbNormal;
}

// Brings a top-level window to the front (the offscreen platform has no stacking to change).
void RaiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
}

bool IsLightweight(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::Line;
}

class Binding;
Binding* g_binding = nullptr;

// ---- Widgets that paint model state.

// The inside of a form: its drawing under the controls.
class FormSurface : public QWidget {
  public:
    explicit FormSurface(Form* f) : form_(f) {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::ClickFocus);
    }
    Form* form_;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// A picture box: its recorded drawing inside an optional border.
class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A frame: an etched rectangle whose top edge runs through the middle of its caption, as the
// classic frame draws it, so the controls placed inside it (from its top left corner) stay within
// the rectangle. A style's group box would put the caption above the line and let the first
// control overlap the line.
class FrameBox : public QGroupBox {
  public:
    explicit FrameBox(QWidget* parent) : QGroupBox(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString caption = title();
        const int top = caption.isEmpty() ? 0 : fm.height() / 2;
        const QRect r = rect().adjusted(0, top, -1, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(r.adjusted(1, 1, 0, 0));
        if (caption.isEmpty()) return;
        const int textWidth = fm.horizontalAdvance(QString(caption).remove('&'));
        const QRect text(7, 0, std::min(textWidth + 4, width() - 9), fm.height());
        p.fillRect(text, palette().color(QPalette::Window));
        style()->drawItemText(&p, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), caption, QPalette::WindowText);
    }
};

// A line control: a line inside its bounding box; the mouse passes through it.
class LineWidget : public QWidget {
  public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPointF a, b;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// ---- Window shells: the close box asks the form, which decides.

template <class Base>
class Shell : public Base {
  public:
    using Base::Base;
    Form* form_ = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (form_ && form_->Loaded()) form_->UserClose();
    }
};

class DialogShell : public Shell<QDialog> {
  public:
    using Shell<QDialog>::Shell;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Enter and Escape belong to the form's default and cancel buttons, not to QDialog.
        if (!form_ || !form_->Loaded()) return;
        if (e->key() == Qt::Key_Escape)
            form_->UserPressEscape();
        else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            form_->UserPressEnter();
    }
};

using MainShell = Shell<QMainWindow>;
using SubShell = Shell<QMdiSubWindow>;
using TopShell = Shell<QWidget>;

// ---- The binding

struct FormWindow {
    QPointer<QWidget> top;  // MainShell, SubShell, DialogShell or TopShell
    QPointer<QMdiSubWindow> sub;
    QPointer<FormSurface> surface;
    QPointer<QMdiArea> area;
    QEventLoop* modalLoop = nullptr;
    QSize appliedInner;
    bool menusDirty = false;
    // The child the program made active while another window (a dialog) had the focus: it is
    // made active again when the main window gets the focus back.
    QPointer<QMdiSubWindow> pendingActive;
};

class Binding : public platform::FormHost, public QObject {
  public:
    Binding() = default;
    ~Binding() override;

    // FormHost
    void FormLoaded(Form& form) override;
    void FormUnloading(Form& form) override;
    void FormChanged(Form& form, FormProp what) override;
    void ControlAdded(Control& control) override;
    void ControlRemoving(Control& control) override;
    void ControlChanged(Control& control, Prop what) override;
    void FocusChanged(Control* control) override;
    void FormActivated(Form& form) override;
    void RunModal(Form& form) override;
    void ModalEnded(Form& form) override;
    void PopupMenu(Form& form, MenuItem& menu, double x, double y) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    Control* ControlOf(QObject* o) const {
        auto it = controlOf_.find(o);
        return it == controlOf_.end() ? nullptr : it->second;
    }
    QWidget* Widget(const Control* c) const {
        auto it = widgets_.find(const_cast<Control*>(c));
        return it == widgets_.end() ? nullptr : it->second.data();
    }
    FormWindow* Window(const Form* f) {
        auto it = windows_.find(const_cast<Form*>(f));
        return it == windows_.end() ? nullptr : &it->second;
    }
    void SurfaceResized(Form* f, QSize size);
    void CloseAll();
    bool quitWhenMainUnloads = false;
    int applying = 0;  // model-to-widget updates in progress: widget signals are not the user's

  private:
    struct Applying {
        explicit Applying(Binding* b) : b_(b) { ++b_->applying; }
        ~Applying() { --b_->applying; }
        Binding* b_;
    };

    void CreateWindow(Form& form);
    void CreateWidget(Control& c, FormWindow& fw);
    void ParentWidget(Control& c, FormWindow& fw);
    void Map(QObject* o, Control& c) { controlOf_[o] = &c; }
    void Unmap(Control& c);
    void ApplyAll(Control& c);
    void ApplyGeometry(Control& c, QWidget* w);
    void ApplyColors(Control& c, QWidget* w);
    void ApplyList(Control& c, QWidget* w);
    void ApplyValue(Control& c, QWidget* w);
    void ApplySelection(Control& c, QWidget* w);
    void ApplyFormGeometry(Form& f, FormWindow& fw);
    void ApplyFormVisible(Form& f, FormWindow& fw);
    void ApplyFormStyle(Form& f, FormWindow& fw);
    void KeepPanelInFront(Form& f, FormWindow& fw);
    void ApplyFormColors(Form& f, FormWindow& fw);
    void RebuildMenus(Form& f);
    void ScheduleMenus(Form& f);
    void FillMenu(QMenu* menu, MenuItem& item);
    void ApplyMenuItem(MenuItem& m, QAction* a);
    void ApplyTabOrder(Form& f);
    void Stack(Form& f);
    bool HandleKey(Control& c, QWidget* w, QKeyEvent* e);
    void SyncChecked(QObject* w);

    std::unordered_map<Form*, FormWindow> windows_;
    std::unordered_map<Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<QObject*, Control*> controlOf_;
    std::unordered_map<MenuItem*, QPointer<QAction>> actions_;
    std::unordered_map<QObject*, MenuItem*> menuOf_;  // QAction or QMenu -> item
    std::unordered_map<QObject*, Form*> formOf_;      // shells, surfaces, areas -> form
};

Binding::~Binding() {
    CloseAll();
}

void Binding::CloseAll() {
    for (auto& [f, fw] : windows_) {
        if (fw.modalLoop) fw.modalLoop->quit();
        if (fw.top) {
            fw.top->hide();
            delete fw.top.data();
        }
    }
    windows_.clear();
    widgets_.clear();
    controlOf_.clear();
    actions_.clear();
    menuOf_.clear();
    formOf_.clear();
}

// ---- Forms

void Binding::CreateWindow(Form& form) {
    FormWindow fw;
    Form* parentForm = platform::MdiParentForm();
    FormWindow* parentWindow = parentForm && parentForm != &form ? Window(parentForm) : nullptr;
    switch (form.Role()) {
        case FormRole::MdiParent: {
            auto* main = new MainShell;
            main->form_ = &form;
            auto* area = new QMdiArea(main);
            area->setBackground(ToQColor(platform::vbApplicationWorkspace));
            // A child window placed beyond a small main window stays reachable.
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            main->setCentralWidget(area);
            fw.top = main;
            fw.area = area;
            formOf_[area] = &form;
            area->installEventFilter(this);
            QObject::connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) {
                // A child activated by the area because the program showed it is not the user's
                // choice: the program says which child is active (ApplyFormVisible).
                if (!s || applying) return;
                // The keyboard focus moves into the child made active. Left in a control of
                // another child, it would be handed back there when the main window becomes
                // active again, and that child would be activated in its turn (closing, for
                // instance, a summary just shown over a Calculation window).
                QWidget* focus = s->window()->focusWidget();
                if (!focus || !s->isAncestorOf(focus)) s->setFocus(Qt::OtherFocusReason);
                auto it = formOf_.find(s);
                if (it != formOf_.end() && it->second->Loaded()) it->second->UserActivate();
            });
            break;
        }
        case FormRole::MdiChild:
        case FormRole::DockedPanel:
            if (parentWindow && parentWindow->area) {
                auto* sub = new SubShell;
                sub->form_ = &form;
                fw.surface = new FormSurface(&form);
                sub->setWidget(fw.surface);
                sub->setAttribute(Qt::WA_DeleteOnClose, false);
                parentWindow->area->addSubWindow(sub);
                if (form.Role() == FormRole::DockedPanel)
                    sub->setWindowFlag(Qt::WindowStaysOnTopHint, form.Enabled());
                QObject::connect(sub, &QMdiSubWindow::windowStateChanged, this,
                                 [this, sub](Qt::WindowStates, Qt::WindowStates now) {
                                     if (applying) return;
                                     auto it = formOf_.find(sub);
                                     if (it == formOf_.end()) return;
                                     it->second->UserSetWindowState(ModelState(now));
                                 });
                fw.top = sub;
                fw.sub = sub;
                break;
            }
            [[fallthrough]];
        case FormRole::Dialog:
        default: {
            QWidget* owner = parentWindow ? parentWindow->top.data() : nullptr;
            QWidget* top;
            if (form.Role() == FormRole::Dialog) {
                auto* d = new DialogShell(owner);
                d->form_ = &form;
                top = d;
            } else {
                auto* t = new TopShell(owner, Qt::Window);
                t->form_ = &form;
                top = t;
            }
            auto* layout = new QVBoxLayout(top);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            fw.surface = new FormSurface(&form);
            layout->addWidget(fw.surface);
            fw.top = top;
            break;
        }
    }
    formOf_[fw.top] = &form;
    fw.top->installEventFilter(this);
    if (fw.surface) formOf_[fw.surface] = &form;
    windows_[&form] = fw;
}

void Binding::FormLoaded(Form& form) {
    Applying guard(this);
    if (Window(&form)) FormUnloading(form);
    CreateWindow(form);
    FormWindow& fw = windows_[&form];
    for (Control* c : form.Controls()) CreateWidget(*c, fw);
    for (Control* c : form.Controls()) ParentWidget(*c, fw);
    for (Control* c : form.Controls()) ApplyAll(*c);
    Stack(form);
    ApplyTabOrder(form);
    if (fw.surface) {
        // The background takes the keyboard only on a form without controls that take it (a
        // splash window answering any key); elsewhere a click on it leaves the focus alone.
        bool focusable = false;
        for (Control* c : form.Controls())
            if (QWidget* w = Widget(c)) focusable = focusable || w->focusPolicy() != Qt::NoFocus;
        fw.surface->setFocusPolicy(focusable ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (form.Role() == FormRole::MdiParent) RebuildMenus(form);
    ShowCaption(fw.top, form.Caption());
    ApplyFormStyle(form, fw);
    ApplyFormColors(form, fw);
    ApplyFormGeometry(form, fw);
    ApplyFormVisible(form, fw);
}

void Binding::FormUnloading(Form& form) {
    auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    FormWindow fw = it->second;
    windows_.erase(it);
    for (Control* c : form.Controls()) Unmap(*c);
    for (auto i = formOf_.begin(); i != formOf_.end();)
        i = i->second == &form ? formOf_.erase(i) : std::next(i);
    if (fw.modalLoop) fw.modalLoop->quit();
    if (fw.top) {
        fw.top->hide();
        if (fw.sub && fw.sub->mdiArea()) fw.sub->mdiArea()->removeSubWindow(fw.sub);
        fw.top->deleteLater();
    }
    if (form.Role() == FormRole::MdiParent && quitWhenMainUnloads)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void Binding::FormChanged(Form& form, FormProp what) {
    FormWindow* fw = Window(&form);
    if (!fw || !fw->top) return;
    Applying guard(this);
    switch (what) {
        case FormProp::Caption:
            ShowCaption(fw->top, form.Caption());
            break;
        case FormProp::Geometry:
        case FormProp::WindowState:
            ApplyFormGeometry(form, *fw);
            ApplyFormVisible(form, *fw);
            break;
        case FormProp::Visible:
            ApplyFormVisible(form, *fw);
            break;
        case FormProp::Enabled:
            if (fw->surface) fw->surface->setEnabled(form.Enabled());
            if (form.Role() == FormRole::DockedPanel) KeepPanelInFront(form, *fw);
            break;
        case FormProp::Colors:
            ApplyFormColors(form, *fw);
            break;
        case FormProp::Font:
            for (Control* c : form.Controls())
                if (QWidget* w = Widget(c)) w->setFont(ResolveFont(c->Font()));
            break;
        case FormProp::Picture:
            if (fw->surface) fw->surface->update();
            break;
        case FormProp::Style:
            ApplyFormStyle(form, *fw);
            break;
        case FormProp::Menu:
            ScheduleMenus(form);
            break;
    }
}

void Binding::ApplyFormStyle(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    if (fw.sub) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint;
        if (f.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (f.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
        if (f.MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
        if (f.Role() == FormRole::DockedPanel && f.Enabled()) flags |= Qt::WindowStaysOnTopHint;
        // A child without a border (a splash) has no title bar either.
        if (f.BorderStyle() == platform::vbBSNone) flags = Qt::SubWindow | Qt::FramelessWindowHint;
        fw.sub->setWindowFlags(flags | Qt::CustomizeWindowHint);
    } else if (f.Role() == FormRole::Dialog && f.BorderStyle() != platform::vbBSNone) {
        MakePlainDialog(fw.top, f.ControlBox());
    }
}

// A docked panel stays in front of the analysis windows while it is in use; a disabled one (the
// whole program but the running window is closed to the user during a simulation or a series)
// goes behind the active window, whose buttons (Pause, Exit) it would otherwise cover.
void Binding::KeepPanelInFront(Form& f, FormWindow& fw) {
    if (!fw.sub || fw.sub->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == f.Enabled()) return;
    ApplyFormStyle(f, fw);
    ApplyFormVisible(f, fw);
    QMdiArea* area = fw.sub->mdiArea();
    if (f.Enabled())
        fw.sub->raise();
    else if (QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr)
        active->raise();
}

void Binding::ApplyFormColors(Form& f, FormWindow& fw) {
    if (!fw.surface) return;
    QPalette pal = fw.surface->palette();
    pal.setColor(QPalette::Window, ToQColor(f.BackColor()));
    // The form's text colour is for enabled controls: the controls inherit this palette, and a
    // disabled one must keep the style's disabled colour.
    pal.setColor(QPalette::Active, QPalette::WindowText, ToQColor(f.ForeColor()));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(f.ForeColor()));
    fw.surface->setPalette(pal);
}

void Binding::ApplyFormGeometry(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    Applying guard(this);
    const QSize inner(Px(f.InnerWidth()), Px(f.InnerHeight()));
    switch (f.Role()) {
        case FormRole::MdiParent: {
            auto* main = static_cast<QMainWindow*>(fw.top.data());
            const int state = f.WindowState();
            // A maximized main window is as large as the window manager makes it; only its normal
            // size (what it is restored to) is the model's.
            if (state == platform::vbMaximized && main->isMaximized()) break;
            if (state == platform::vbMinimized && main->isMinimized()) break;
            const int menuH = main->menuBar() && main->menuBar()->isVisible()
                                  ? main->menuBar()->sizeHint().height()
                                  : 0;
            const Qt::WindowStates want = state == platform::vbMaximized   ? Qt::WindowMaximized
                                          : state == platform::vbMinimized ? Qt::WindowMinimized
                                                                           : Qt::WindowNoState;
            if (main->isVisible() && state == platform::vbNormal &&
                (main->isMaximized() || main->isMinimized()))
                main->showNormal();
            // Before it is maximized the window already has the size it will fill, so a window
            // manager that applies the size after the maximization still shows it whole.
            main->move(Px(f.Left()), Px(f.Top()));
            main->resize(std::max(1, inner.width()), std::max(1, inner.height() + menuH));
            if (!main->isVisible())
                // Not shown yet: the state is applied when it is shown, once (showing it here and
                // again when it becomes visible lets a window manager undo the maximization).
                main->setWindowState(want);
            else if (state == platform::vbMaximized)
                main->showMaximized();
            else if (state == platform::vbMinimized)
                main->showMinimized();
            break;
        }
        default:
            if (fw.sub) {
                const int state = f.WindowState();
                if (state == platform::vbMaximized) {
                    if (!fw.sub->isMaximized()) fw.sub->showMaximized();
                } else if (state == platform::vbMinimized) {
                    if (!fw.sub->isMinimized()) fw.sub->showMinimized();
                } else {
                    if (fw.sub->isMaximized() || fw.sub->isMinimized()) fw.sub->showNormal();
                    const QMargins m = fw.sub->contentsMargins();
                    fw.sub->setGeometry(Px(f.Left()), Px(f.Top()),
                                        inner.width() + m.left() + m.right(),
                                        inner.height() + m.top() + m.bottom());
                    if (fw.surface) fw.surface->resize(inner);
                }
            } else {
                fw.top->move(Px(f.Left()), Px(f.Top()));
                const bool fixed = f.BorderStyle() != platform::vbSizable &&
                                   f.BorderStyle() != platform::vbSizableToolWindow;
                if (fixed)
                    fw.top->setFixedSize(std::max(1, inner.width()), std::max(1, inner.height()));
                else {
                    fw.top->setMinimumSize(0, 0);
                    fw.top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    fw.top->resize(std::max(1, inner.width()), std::max(1, inner.height()));
                }
                if (fw.surface) fw.surface->resize(inner);
            }
            break;
    }
    fw.appliedInner = inner;
}

void Binding::ApplyFormVisible(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    Applying guard(this);
    // A form collapsed to no inside (a panel loaded with height 0) is not shown.
    const bool collapsed =
        f.WindowState() == platform::vbNormal && (f.InnerWidth() == 0 || f.InnerHeight() == 0);
    const bool show = f.Loaded() && f.Visible() && !collapsed;
    if (show == fw.top->isVisible()) return;
    if (show) {
        fw.top->show();
        if (fw.surface && !f.ActiveControl() && fw.surface->focusPolicy() != Qt::NoFocus)
            fw.surface->setFocus();
    } else {
        fw.top->hide();
    }
    // The area activates a child it shows (or the next one when it hides one); the active child
    // stays the one the program made active (a panel laid out anew does not take the activation
    // from the analysis window just opened).
    if (fw.sub && fw.sub->mdiArea())
        if (Form* active = platform::ActiveMdiChild())
            if (FormWindow* aw = Window(active))
                if (aw->sub && aw->sub->isVisible() && aw->sub->mdiArea() == fw.sub->mdiArea() &&
                    fw.sub->mdiArea()->activeSubWindow() != aw->sub)
                    fw.sub->mdiArea()->setActiveSubWindow(aw->sub);
}

void Binding::SurfaceResized(Form* f, QSize size) {
    FormWindow* fw = Window(f);
    if (!fw || applying || !f->Loaded() || size == fw->appliedInner) return;
    // A child being maximized or restored is resized before it reports its new state: the model
    // learns the state first, so the size of the maximized child never becomes its normal size.
    if (fw->sub) {
        const int state = ModelState(fw->sub->windowState());
        if (state != f->WindowState()) f->UserSetWindowState(state);
        if (!f->Loaded()) return;
    }
    if (f->WindowState() == platform::vbMinimized) return;
    fw->appliedInner = size;
    f->UserResize(static_cast<int>(Tw(size.width())), static_cast<int>(Tw(size.height())));
}

void Binding::FormActivated(Form& form) {
    FormWindow* fw = Window(&form);
    if (!fw || !fw->top) return;
    if (fw->sub && fw->sub->mdiArea()) {
        QMdiArea* area = fw->sub->mdiArea();
        if (area->activeSubWindow() != fw->sub) area->setActiveSubWindow(fw->sub);
        // Activated from a dialog (the open dialog of Open Analysis): the main window would give
        // the focus back to the child it had before, so the new one waits for that moment.
        if (!area->isActiveWindow())
            if (Form* parent = platform::MdiParentForm())
                if (FormWindow* pw = Window(parent)) pw->pendingActive = fw->sub;
    } else if (fw->top->isVisible()) {
        RaiseWindow(fw->top);
    }
}

void Binding::RunModal(Form& form) {
    FormWindow* fw = Window(&form);
    if (!fw || !fw->top) return;
    QPointer<QWidget> top = fw->top;
    top->hide();
    top->setWindowModality(Qt::ApplicationModal);
    if (form.Loaded() && form.Visible()) {
        top->show();
        RaiseWindow(top);
    }
    QEventLoop loop;
    fw->modalLoop = &loop;
    if (form.Loaded() && form.Visible()) loop.exec(QEventLoop::DialogExec);
    if (FormWindow* after = Window(&form)) after->modalLoop = nullptr;
    if (top) {
        const bool visible = top->isVisible();
        top->hide();
        top->setWindowModality(Qt::NonModal);
        if (visible && form.Loaded() && form.Visible()) top->show();
    }
}

void Binding::ModalEnded(Form& form) {
    if (FormWindow* fw = Window(&form))
        if (fw->modalLoop) fw->modalLoop->quit();
}

// ---- Menus

void Binding::ApplyMenuItem(MenuItem& m, QAction* a) {
    if (!a) return;
    if (!m.IsSeparator()) a->setText(ToQString(m.Caption()));
    a->setEnabled(m.Enabled());
    a->setVisible(m.Visible());
    if (m.Checked()) a->setCheckable(true);
    a->setChecked(m.Checked());
}

void Binding::FillMenu(QMenu* menu, MenuItem& item) {
    for (MenuItem* child : item.Items()) {
        QAction* action;
        if (child->HasItems()) {
            QMenu* sub = menu->addMenu(ToQString(child->Caption()));
            action = sub->menuAction();
            menuOf_[sub] = child;
            QObject::connect(sub, &QMenu::aboutToShow, this, [this, sub] {
                auto it = menuOf_.find(sub);
                if (it != menuOf_.end()) it->second->UserClick();
            });
            FillMenu(sub, *child);
        } else if (child->IsSeparator()) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(ToQString(child->Caption()));
            QObject::connect(action, &QAction::triggered, this, [this, action] {
                auto it = menuOf_.find(action);
                if (it != menuOf_.end()) it->second->UserClick();
            });
        }
        menuOf_[action] = child;
        actions_[child] = action;
        ApplyMenuItem(*child, action);
    }
}

void Binding::RebuildMenus(Form& f) {
    FormWindow* fw = Window(&f);
    if (!fw || f.Role() != FormRole::MdiParent) return;
    auto* main = static_cast<QMainWindow*>(fw->top.data());
    QMenuBar* bar = main->menuBar();
    for (auto it = menuOf_.begin(); it != menuOf_.end();)
        it = it->second->Parent() == &f ? menuOf_.erase(it) : std::next(it);
    for (auto it = actions_.begin(); it != actions_.end();)
        it = it->first->Parent() == &f ? actions_.erase(it) : std::next(it);
    bar->clear();
    for (MenuItem* top : f.TopLevelMenus()) {
        if (!top->Visible()) continue;  // an invisible top-level menu only pops up
        QAction* action;
        if (top->HasItems()) {
            QMenu* menu = bar->addMenu(ToQString(top->Caption()));
            action = menu->menuAction();
            menuOf_[menu] = top;
            QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                auto it = menuOf_.find(menu);
                if (it != menuOf_.end()) it->second->UserClick();
            });
            FillMenu(menu, *top);
        } else {
            action = bar->addAction(ToQString(top->Caption()));
            QObject::connect(action, &QAction::triggered, this, [this, action] {
                auto it = menuOf_.find(action);
                if (it != menuOf_.end()) it->second->UserClick();
            });
        }
        menuOf_[action] = top;
        actions_[top] = action;
        ApplyMenuItem(*top, action);
    }
    bar->setVisible(f.HasMenuBar());
    fw->menusDirty = false;
}

void Binding::ScheduleMenus(Form& f) {
    FormWindow* fw = Window(&f);
    if (!fw || fw->menusDirty) return;
    fw->menusDirty = true;
    Form* target = &f;
    QTimer::singleShot(0, this, [this, target] {
        FormWindow* w = Window(target);
        if (w && w->menusDirty && target->Loaded()) RebuildMenus(*target);
    });
}

void Binding::PopupMenu(Form& form, MenuItem& menu, double x, double y) {
    QMenu popup;
    std::unordered_map<QObject*, MenuItem*> local;
    std::function<void(QMenu*, MenuItem&)> fill = [&](QMenu* into, MenuItem& item) {
        for (MenuItem* child : item.Items()) {
            if (!child->Visible()) continue;
            if (child->IsSeparator()) {
                into->addSeparator();
                continue;
            }
            if (child->HasItems()) {
                QMenu* sub = into->addMenu(ToQString(child->Caption()));
                sub->setEnabled(child->Enabled());
                MenuItem* head = child;
                QObject::connect(sub, &QMenu::aboutToShow, [head] { head->UserClick(); });
                fill(sub, *child);
            } else {
                QAction* a = into->addAction(ToQString(child->Caption()));
                a->setEnabled(child->Enabled());
                if (child->Checked()) {
                    a->setCheckable(true);
                    a->setChecked(true);
                }
                local[a] = child;
            }
        }
    };
    fill(&popup, menu);
    QPoint at = QCursor::pos();
    FormWindow* fw = Window(&form);
    if (!std::isnan(x) && !std::isnan(y) && fw && fw->surface) {
        const double dx = form.canvas().ScaleToDeviceX(x), dy = form.canvas().ScaleToDeviceY(y);
        at = fw->surface->mapToGlobal(QPoint(Px(dx), Px(dy)));
    }
    QAction* chosen = popup.exec(at);
    if (!chosen) return;
    auto it = local.find(chosen);
    if (it != local.end()) it->second->UserClick();
}

// ---- Controls

void Binding::CreateWidget(Control& c, FormWindow& fw) {
    QWidget* parent = fw.surface ? static_cast<QWidget*>(fw.surface) : fw.top.data();
    QWidget* w = nullptr;
    switch (c.Kind()) {
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case ControlKind::TextBox: {
            auto& t = static_cast<platform::TextBox&>(c);
            if (t.MultiLine()) {
                auto* e = new QPlainTextEdit(parent);
                w = e;
                Map(e->viewport(), c);
                e->viewport()->installEventFilter(this);
                QObject::connect(e, &QPlainTextEdit::textChanged, this, [this, e] {
                    if (applying) return;
                    if (auto* tb = static_cast<platform::TextBox*>(ControlOf(e)))
                        tb->UserEditText(ToUtf8(e->toPlainText()), e->textCursor().position());
                });
            } else {
                auto* e = new QLineEdit(parent);
                w = e;
                QObject::connect(e, &QLineEdit::textEdited, this, [this, e](const QString& s) {
                    if (applying) return;
                    auto* tb = static_cast<platform::TextBox*>(ControlOf(e));
                    if (!tb) return;
                    tb->UserEditText(ToUtf8(s), e->cursorPosition());
                    // The model may refuse or cut the edit: show what it holds.
                    if (ControlOf(e) == tb && ToQString(tb->Text()) != e->text()) {
                        Applying guard(this);
                        e->setText(ToQString(tb->Text()));
                    }
                });
                QObject::connect(e, &QLineEdit::selectionChanged, this, [this, e] {
                    if (applying) return;
                    if (auto* tb = static_cast<platform::TextBox*>(ControlOf(e)))
                        tb->UserSelect(
                            e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(),
                            static_cast<int>(e->selectedText().size()));
                });
                QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, e](int, int p) {
                    if (applying || e->hasSelectedText()) return;
                    if (auto* tb = static_cast<platform::TextBox*>(ControlOf(e)))
                        tb->UserSelect(p, 0);
                });
            }
            break;
        }
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(parent);
            b->setAutoDefault(false);
            QObject::connect(b, &QPushButton::clicked, this, [this, b] {
                if (Control* m = ControlOf(b)) m->UserClick();
            });
            w = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);
            QObject::connect(r, &QRadioButton::clicked, this, [this, r] {
                if (Control* m = ControlOf(r)) m->UserClick();
                SyncChecked(r);
            });
            w = r;
            break;
        }
        case ControlKind::CheckBox: {
            auto* k = new QCheckBox(parent);
            QObject::connect(k, &QCheckBox::clicked, this, [this, k] {
                if (Control* m = ControlOf(k)) m->UserClick();
                SyncChecked(k);
            });
            w = k;
            break;
        }
        case ControlKind::Frame:
            w = new FrameBox(parent);
            break;
        case ControlKind::ListBox: {
            auto* l = new QListWidget(parent);
            Map(l->viewport(), c);
            l->viewport()->installEventFilter(this);
            QObject::connect(l, &QListWidget::currentRowChanged, this, [this, l](int row) {
                if (applying || row < 0) return;
                auto* lc = static_cast<platform::ListControl*>(ControlOf(l));
                if (lc && lc->ListIndex() != row) lc->UserSelect(row);
            });
            w = l;
            break;
        }
        case ControlKind::ComboBox: {
            auto* cb = new QComboBox(parent);
            QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), this,
                             [this, cb](int index) {
                                 if (applying) return;
                                 if (auto* lc = static_cast<platform::ComboBox*>(ControlOf(cb)))
                                     lc->UserSelect(index);
                             });
            QObject::connect(cb, &QComboBox::editTextChanged, this, [this, cb](const QString& s) {
                if (applying || !cb->isEditable()) return;
                if (auto* lc = static_cast<platform::ComboBox*>(ControlOf(cb)))
                    lc->UserEditText(ToUtf8(s));
            });
            w = cb;
            break;
        }
        case ControlKind::PictureBox:
            w = new CanvasWidget(parent);
            break;
        case ControlKind::Line:
            w = new LineWidget(parent);
            break;
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto* s = new QScrollBar(
                c.Kind() == ControlKind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
            QObject::connect(s, &QScrollBar::valueChanged, this, [this, s](int v) {
                if (applying) return;
                auto* sb = static_cast<platform::ScrollBar*>(ControlOf(s));
                if (!sb) return;
                const int sign = sb->Max() >= sb->Min() ? 1 : -1;
                const int value = sb->Min() + sign * v;
                if (s->isSliderDown())
                    sb->UserScroll(value);
                else
                    sb->UserChange(value);
            });
            QObject::connect(s, &QScrollBar::sliderReleased, this, [this, s] {
                auto* sb = static_cast<platform::ScrollBar*>(ControlOf(s));
                if (sb) sb->UserChange(sb->Value());
            });
            w = s;
            break;
        }
        case ControlKind::ProgressBar: {
            auto* p = new QProgressBar(parent);
            p->setTextVisible(false);
            p->setRange(0, 1000);
            w = p;
            break;
        }
        case ControlKind::Menu:
            return;
    }
    if (!w) return;
    widgets_[&c] = w;
    Map(w, c);
    w->installEventFilter(this);
    w->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A control's mouse events are its own: a click it does not take (a right click on a button
    // or a label) never reaches the form under it as well, so a pop-up menu opens once.
    w->setAttribute(Qt::WA_NoMousePropagation);
}

void Binding::ParentWidget(Control& c, FormWindow& fw) {
    QWidget* w = Widget(&c);
    if (!w) return;
    QWidget* parent = fw.surface ? static_cast<QWidget*>(fw.surface) : fw.top.data();
    if (Control* container = c.Container())
        if (QWidget* cw = Widget(container)) parent = cw;
    if (w->parentWidget() != parent) w->setParent(parent);
}

void Binding::Unmap(Control& c) {
    auto it = widgets_.find(&c);
    if (it != widgets_.end()) {
        if (QWidget* w = it->second) {
            for (auto i = controlOf_.begin(); i != controlOf_.end();)
                i = i->second == &c ? controlOf_.erase(i) : std::next(i);
            w->hide();
            w->deleteLater();
        }
        widgets_.erase(it);
    }
    for (auto i = controlOf_.begin(); i != controlOf_.end();)
        i = i->second == &c ? controlOf_.erase(i) : std::next(i);
    if (c.Kind() == ControlKind::Menu) {
        // Unmap runs while the control is being destroyed, when it is no longer a MenuItem:
        // compare addresses instead of casting down.
        for (auto i = actions_.begin(); i != actions_.end();)
            i = static_cast<Control*>(i->first) == &c ? actions_.erase(i) : std::next(i);
        for (auto i = menuOf_.begin(); i != menuOf_.end();)
            i = i->second == &c ? menuOf_.erase(i) : std::next(i);
    }
}

void Binding::ControlAdded(Control& c) {
    Form* f = c.Parent();
    FormWindow* fw = f ? Window(f) : nullptr;
    if (!fw) return;
    Applying guard(this);
    if (c.Kind() == ControlKind::Menu) {
        ScheduleMenus(*f);
        return;
    }
    CreateWidget(c, *fw);
    ParentWidget(c, *fw);
    ApplyAll(c);
    ApplyTabOrder(*f);
}

void Binding::ControlRemoving(Control& c) {
    Form* f = c.Parent();
    Unmap(c);
    if (f && c.Kind() == ControlKind::Menu) ScheduleMenus(*f);
}

void Binding::ApplyAll(Control& c) {
    if (c.Kind() == ControlKind::Menu) return;
    QWidget* w = Widget(&c);
    if (!w) return;
    for (Prop p : {Prop::Caption, Prop::Style, Prop::List, Prop::Range, Prop::Text, Prop::Value,
                   Prop::ListIndex, Prop::Geometry, Prop::Colors, Prop::Font, Prop::ToolTip,
                   Prop::Enabled, Prop::Visible, Prop::Default})
        ControlChanged(c, p);
}

void Binding::ApplyGeometry(Control& c, QWidget* w) {
    if (c.Kind() == ControlKind::Line) {
        auto& l = static_cast<platform::Line&>(c);
        auto* lw = static_cast<LineWidget*>(w);
        const double pad = l.BorderWidth() + 1;
        const double x1 = l.X1() / 15.0, y1 = l.Y1() / 15.0, x2 = l.X2() / 15.0, y2 = l.Y2() / 15.0;
        const double left = std::min(x1, x2) - pad, top = std::min(y1, y2) - pad;
        w->setGeometry(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                       static_cast<int>(std::ceil(std::abs(x2 - x1) + 2 * pad)) + 1,
                       static_cast<int>(std::ceil(std::abs(y2 - y1) + 2 * pad)) + 1);
        const QPointF origin(std::floor(left), std::floor(top));
        lw->a = QPointF(x1, y1) - origin;
        lw->b = QPointF(x2, y2) - origin;
        lw->update();
        return;
    }
    w->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
}

void Binding::ApplyColors(Control& c, QWidget* w) {
    using namespace platform;
    const bool input = c.Kind() == ControlKind::TextBox || c.Kind() == ControlKind::ListBox ||
                       c.Kind() == ControlKind::ComboBox;
    const Color defBack =
        input ? vbWindowBackground
        : c.Kind() == ControlKind::HScrollBar || c.Kind() == ControlKind::VScrollBar ? vbScrollBars
                                                                                     : vbButtonFace;
    const Color defFore = input ? vbWindowText : vbButtonText;
    QPalette pal = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette();
    pal.setResolveMask(0);
    QPalette def = QApplication::palette(w);
    QPalette out = def;
    const QColor back = ToQColor(c.BackColor()), fore = ToQColor(c.ForeColor());
    const bool customBack = c.BackColor() != defBack, customFore = c.ForeColor() != defFore;
    // A control's own text colour is for the enabled control: a disabled one writes in the
    // style's disabled colour, so it looks disabled whatever colour the program chose.
    const auto setFore = [&out, &fore](QPalette::ColorRole role) {
        out.setColor(QPalette::Active, role, fore);
        out.setColor(QPalette::Inactive, role, fore);
    };
    switch (c.Kind()) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
            if (customBack) out.setColor(QPalette::Base, back);
            if (customFore) setFore(QPalette::Text);
            break;
        case ControlKind::CommandButton:
            if (customBack) out.setColor(QPalette::Button, back);
            if (customFore) setFore(QPalette::ButtonText);
            break;
        case ControlKind::Label: {
            const bool opaque = static_cast<platform::Label&>(c).BackStyle() != 0;
            w->setAutoFillBackground(opaque && customBack);
            if (customBack) out.setColor(QPalette::Window, back);
            if (customFore) setFore(QPalette::WindowText);
            break;
        }
        default:
            w->setAutoFillBackground(customBack && c.Kind() != ControlKind::PictureBox &&
                                     c.Kind() != ControlKind::Line);
            if (customBack) out.setColor(QPalette::Window, back);
            if (customFore) setFore(QPalette::WindowText);
            break;
    }
    w->setPalette(out);
    w->update();
}

void Binding::ApplyList(Control& c, QWidget* w) {
    if (c.Kind() != ControlKind::ListBox && c.Kind() != ControlKind::ComboBox) return;
    Applying guard(this);
    auto& lc = static_cast<platform::ListControl&>(c);
    QStringList items;
    for (const std::string& s : lc.Items()) items << ToQString(s);
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        l->clear();
        l->addItems(items);
        l->setCurrentRow(lc.ListIndex());
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->clear();
        cb->addItems(items);
        cb->setCurrentIndex(lc.ListIndex());
        if (cb->isEditable())
            cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
    }
}

void Binding::ApplySelection(Control& c, QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return;
    auto& t = static_cast<platform::TextBox&>(c);
    auto apply = [this, e, start = t.SelStart(), length = t.SelLength()] {
        Applying guard(this);
        if (length > 0)
            e->setSelection(start, length);
        else
            e->setCursorPosition(start);
    };
    apply();
    // A click that gave the focus moves the caret after the focus event: select again then, and
    // let the box's model follow (keys typed next replace what is shown selected).
    if (QApplication::mouseButtons() != Qt::NoButton) {
        QPointer<QLineEdit> guard(e);
        QTimer::singleShot(0, this, [guard, start = t.SelStart(), length = t.SelLength()] {
            if (!guard) return;
            if (length > 0)
                guard->setSelection(start, length);
            else
                guard->setCursorPosition(start);
        });
    }
}

void Binding::SyncChecked(QObject* o) {
    Control* c = ControlOf(o);
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!c || !w) return;
    ApplyValue(*c, w);
}

void Binding::ApplyValue(Control& c, QWidget* w) {
    Applying guard(this);
    switch (c.Kind()) {
        case ControlKind::OptionButton:
            static_cast<QRadioButton*>(w)->setChecked(
                static_cast<platform::OptionButton&>(c).Value());
            break;
        case ControlKind::CheckBox: {
            const int v = static_cast<platform::CheckBox&>(c).Value();
            auto* k = static_cast<QCheckBox*>(w);
            k->setTristate(v == platform::vbGrayed);
            k->setCheckState(v == platform::vbChecked  ? Qt::Checked
                             : v == platform::vbGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
            break;
        }
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto& sb = static_cast<platform::ScrollBar&>(c);
            auto* s = static_cast<QScrollBar*>(w);
            const int sign = sb.Max() >= sb.Min() ? 1 : -1;
            s->setRange(0, std::abs(sb.Max() - sb.Min()));
            s->setSingleStep(sb.SmallChange());
            s->setPageStep(sb.LargeChange());
            s->setValue(sign * (sb.Value() - sb.Min()));
            break;
        }
        case ControlKind::ProgressBar: {
            auto& pb = static_cast<platform::ProgressBar&>(c);
            const double span = pb.Max() - pb.Min();
            static_cast<QProgressBar*>(w)->setValue(
                span != 0 ? static_cast<int>(std::lround((pb.Value() - pb.Min()) / span * 1000))
                          : 0);
            break;
        }
        default:
            break;
    }
}

void Binding::ControlChanged(Control& c, Prop what) {
    if (c.Kind() == ControlKind::Menu) {
        auto* m = static_cast<MenuItem*>(&c);
        auto it = actions_.find(m);
        const bool structural = what == Prop::Container ||
                                (what == Prop::Visible && !m->ParentMenu()) ||
                                (what == Prop::Caption && (it == actions_.end() || !it->second));
        if (structural || it == actions_.end()) {
            if (c.Parent()) ScheduleMenus(*c.Parent());
            return;
        }
        if (what == Prop::Caption && (m->IsSeparator() != it->second->isSeparator())) {
            ScheduleMenus(*c.Parent());
            return;
        }
        ApplyMenuItem(*m, it->second);
        return;
    }
    QWidget* w = Widget(&c);
    if (!w) return;
    Applying guard(this);
    switch (what) {
        case Prop::Caption:
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(WithoutMnemonic(c.Caption()));
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(c.Kind() == ControlKind::CommandButton
                               ? ToQString(c.Caption())
                               : WrappedButtonText(*b, ToQString(c.Caption())));
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(ToQString(c.Caption()));
            break;
        case Prop::Text:
            if (c.Kind() == ControlKind::TextBox) {
                auto& t = static_cast<platform::TextBox&>(c);
                const QString text = ToQString(t.Text());
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    if (e->text() != text) e->setText(text);
                } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                    if (pe->toPlainText() != text) pe->setPlainText(text);
                }
            } else if (c.Kind() == ControlKind::ComboBox) {
                auto* cb = static_cast<QComboBox*>(w);
                if (cb->isEditable())
                    cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
            }
            break;
        case Prop::Selection:
            ApplySelection(c, w);
            break;
        case Prop::Value:
        case Prop::Range:
            ApplyValue(c, w);
            break;
        case Prop::Geometry:
            ApplyGeometry(c, w);
            if (c.Kind() == ControlKind::OptionButton || c.Kind() == ControlKind::CheckBox)
                ControlChanged(c, Prop::Caption);  // the caption wraps to the new width
            break;
        case Prop::Visible:
            w->setVisible(c.Visible());
            break;
        case Prop::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case Prop::Colors:
            ApplyColors(c, w);
            if (c.Kind() == ControlKind::Line) w->update();
            break;
        case Prop::Font:
            w->setFont(ResolveFont(c.Font()));
            if (c.Kind() == ControlKind::OptionButton || c.Kind() == ControlKind::CheckBox)
                ControlChanged(c, Prop::Caption);
            break;
        case Prop::ToolTip:
            w->setToolTip(ToQString(c.ToolTipText()));
            break;
        case Prop::TabIndex:
            if (c.Parent()) ApplyTabOrder(*c.Parent());
            break;
        case Prop::ZOrder:
            if (c.LastZOrder() == 0)
                w->raise();
            else
                w->lower();
            break;
        case Prop::Container:
            if (Form* f = c.Parent())
                if (FormWindow* fw = Window(f)) {
                    ParentWidget(c, *fw);
                    ApplyGeometry(c, w);
                    w->setVisible(c.Visible());
                }
            break;
        case Prop::List:
            ApplyList(c, w);
            break;
        case Prop::ListIndex:
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                const int i = static_cast<platform::ListControl&>(c).ListIndex();
                l->setCurrentRow(i);
                if (i < 0) l->clearSelection();
            } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
                cb->setCurrentIndex(static_cast<platform::ListControl&>(c).ListIndex());
                if (cb->isEditable())
                    cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
            }
            break;
        case Prop::Style:
            if (auto* l = qobject_cast<QLabel*>(w)) {
                auto& lb = static_cast<platform::Label&>(c);
                const int a = lb.Alignment();
                l->setAlignment((a == platform::vbCenter         ? Qt::AlignHCenter
                                 : a == platform::vbRightJustify ? Qt::AlignRight
                                                                 : Qt::AlignLeft) |
                                Qt::AlignTop);
                l->setWordWrap(lb.WordWrap() || lb.Height() > 2 * lb.Font().Size * 20);
                l->setFrameStyle(lb.BorderStyle() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
                ApplyColors(c, w);
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                auto& t = static_cast<platform::TextBox&>(c);
                const int a = t.Alignment();
                e->setAlignment(a == platform::vbCenter         ? Qt::AlignHCenter
                                : a == platform::vbRightJustify ? Qt::AlignRight
                                                                : Qt::AlignLeft);
                e->setReadOnly(t.Locked());
                e->setFrame(t.BorderStyle() != 0);
            } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                auto& t = static_cast<platform::TextBox&>(c);
                // A plain-text editor has no alignment of its own: every line takes the
                // document's, which keeps the wrap mode the editor set.
                QTextOption option = pe->document()->defaultTextOption();
                const int a = t.Alignment();
                option.setAlignment(a == platform::vbCenter         ? Qt::AlignHCenter
                                    : a == platform::vbRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignLeft);
                pe->document()->setDefaultTextOption(option);
                pe->setReadOnly(t.Locked());
            } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
                const bool editable =
                    static_cast<platform::ComboBox&>(c).Style() != platform::vbComboDropdownList;
                if (cb->isEditable() != editable) cb->setEditable(editable);
            } else {
                w->update();
            }
            break;
        case Prop::Picture:
            w->update();
            break;
        case Prop::Checked:
            break;
        case Prop::Default:
            if (auto* b = qobject_cast<QPushButton*>(w))
                b->setDefault(static_cast<platform::CommandButton&>(c).Default());
            break;
    }
}

void Binding::FocusChanged(Control* c) {
    if (!c) return;
    if (QWidget* w = Widget(c)) {
        if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    }
}

void Binding::Stack(Form& f) {
    // Labels and lines lie under the other controls, as they have no window of their own.
    for (Control* c : f.Controls())
        if (IsLightweight(c->Kind()))
            if (QWidget* w = Widget(c)) w->lower();
}

void Binding::ApplyTabOrder(Form& f) {
    std::vector<Control*> order;
    for (Control* c : f.Controls()) {
        QWidget* w = Widget(c);
        if (!w) continue;
        if (c->Kind() == ControlKind::Label || c->Kind() == ControlKind::Frame ||
            c->Kind() == ControlKind::Line || c->Kind() == ControlKind::ProgressBar)
            continue;
        w->setFocusPolicy(c->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget* a = Widget(order[i - 1]);
        QWidget* b = Widget(order[i]);
        if (a && b && a->window() == b->window()) QWidget::setTabOrder(a, b);
    }
}

// ---- Input

bool Binding::HandleKey(Control& c, QWidget* w, QKeyEvent* e) {
    Form* form = c.Parent();
    if (!form) return false;
    const int shift = ShiftOf(e->modifiers());
    const int code = KeyCodeOf(e->key());
    if (code) {
        if (c.UserKeyDown(code, shift) == 0) return true;
        if (ControlOf(w) != &c) return true;  // the handler unloaded the control
    }
    const bool multiLine =
        c.Kind() == ControlKind::TextBox && static_cast<platform::TextBox&>(c).MultiLine();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !multiLine) {
        if (c.Kind() == ControlKind::CommandButton) {
            c.UserClick();
        } else if (form->DefaultButton()) {
            form->UserPressEnter();
        } else {
            c.UserKeyPress(platform::vbKeyReturn);
        }
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        if (form->CancelButton())
            form->UserPressEscape();
        else
            c.UserKeyPress(platform::vbKeyEscape);
        return true;
    }
    const QString text = e->text();
    if (text.isEmpty()) return false;
    const bool ctrlOrAlt = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (c.Kind() == ControlKind::TextBox && !ctrlOrAlt && !(e->key() == Qt::Key_Tab)) {
        // Typed characters go through the model: KeyPress may change or refuse them.
        if (e->key() == Qt::Key_Delete) return false;
        for (QChar ch : text) {
            c.UserKeyPress(ch.unicode());
            if (ControlOf(w) != &c) break;
        }
        return true;
    }
    const int ascii = text.at(0).unicode();
    if (ascii == '\t') return false;
    return c.UserKeyPress(ascii) == 0;
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    // Window-level events.
    auto formIt = formOf_.find(watched);
    if (formIt != formOf_.end()) {
        Form* f = formIt->second;
        FormWindow* fw = Window(f);
        switch (event->type()) {
            case QEvent::Resize:
                if (fw && fw->area == watched && f->Loaded() && !applying) {
                    const QSize s = fw->area->size();
                    f->UserResize(static_cast<int>(Tw(s.width())),
                                  static_cast<int>(Tw(s.height())));
                }
                break;
            case QEvent::Move:
                if (fw && fw->top == watched && f->Loaded() && !applying)
                    f->UserMove(static_cast<int>(Tw(fw->top->x())),
                                static_cast<int>(Tw(fw->top->y())));
                break;
            case QEvent::WindowActivate:
                if (fw && fw->top == watched && !fw->sub && f->Loaded()) f->UserActivate();
                if (fw && fw->top == watched && fw->area && fw->pendingActive) {
                    // After the main window's own handling, which hands the focus back to the
                    // child that had it before the dialog (and so activates that child).
                    QPointer<QMdiSubWindow> want = fw->pendingActive;
                    QPointer<QMdiArea> area = fw->area;
                    fw->pendingActive = nullptr;
                    QTimer::singleShot(0, this, [this, want, area] {
                        if (!want || !area || !want->isVisible()) return;
                        auto it = formOf_.find(want.data());
                        if (it == formOf_.end() || !it->second->Loaded()) return;
                        if (area->activeSubWindow() != want) area->setActiveSubWindow(want);
                    });
                }
                break;
            case QEvent::WindowStateChange:
                // The window manager maximized, restored or minimized a top-level window.
                if (fw && fw->top == watched && !fw->sub && f->Loaded() && !applying)
                    f->UserSetWindowState(ModelState(fw->top->windowState()));
                break;
            default:
                break;
        }
        return false;
    }
    Control* c = ControlOf(watched);
    if (!c) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (!applying) c->UserGotFocus();
            break;
        case QEvent::KeyPress:
            return HandleKey(*c, w, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (const int code = KeyCodeOf(k->key()))
                return c->UserKeyUp(code, ShiftOf(k->modifiers())) == 0;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            QWidget* target = Widget(c);
            if (!target) break;
            const QPointF p = target->mapFromGlobal(m->globalPosition());
            double x = Tw(p.x()), y = Tw(p.y());
            if (c->Kind() == ControlKind::PictureBox) {
                auto& pic = static_cast<platform::PictureBox&>(*c);
                const double border = pic.BorderStyle() ? 2 * platform::kTwipsPerPixel : 0;
                x = pic.canvas().DeviceToScaleX(x - border);
                y = pic.canvas().DeviceToScaleY(y - border);
            }
            const int button = ButtonOf(m->button());
            const int shift = ShiftOf(m->modifiers());
            if (event->type() == QEvent::MouseButtonPress) {
                c->UserMouseDown(button, shift, x, y);
            } else {
                c->UserMouseUp(button, shift, x, y);
                const bool clickable = c->Kind() == ControlKind::Label ||
                                       c->Kind() == ControlKind::PictureBox ||
                                       c->Kind() == ControlKind::Frame;
                if (clickable && button == platform::vbLeftButton && ControlOf(watched) == c &&
                    target->rect().contains(p.toPoint()))
                    c->UserClick();
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                c->UserDblClick();
                return c->Kind() == ControlKind::TextBox ? false : false;
            }
            break;
        default:
            break;
    }
    return false;
}

// ---- Widget painting and surface events

void FormSurface::paintEvent(QPaintEvent*) {
    if (!form_ || !form_->Loaded()) return;
    QPainter p(this);
    PaintOps(p, form_->canvas().Image(), 1.0 / platform::kTwipsPerPixel);
}

void FormSurface::resizeEvent(QResizeEvent*) {
    if (g_binding && form_) g_binding->SurfaceResized(form_, size());
}

namespace {
QPointF FormPoint(Form* f, QMouseEvent* e) {
    return QPointF(f->canvas().DeviceToScaleX(Tw(e->position().x())),
                   f->canvas().DeviceToScaleY(Tw(e->position().y())));
}
}  // namespace

void FormSurface::mousePressEvent(QMouseEvent* e) {
    if (!form_ || !form_->Loaded()) return;
    const QPointF p = FormPoint(form_, e);
    form_->UserMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
}

void FormSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (!form_ || !form_->Loaded()) return;
    const QPointF p = FormPoint(form_, e);
    form_->UserMouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
    if (form_->Loaded() && e->button() == Qt::LeftButton && rect().contains(e->pos()))
        form_->UserClick();
}

void FormSurface::mouseDoubleClickEvent(QMouseEvent* e) {
    if (form_ && form_->Loaded() && e->button() == Qt::LeftButton) form_->UserDblClick();
}

void FormSurface::keyPressEvent(QKeyEvent* e) {
    if (!form_ || !form_->Loaded()) return;
    if (const int code = KeyCodeOf(e->key()))
        if (form_->UserKeyDown(code, ShiftOf(e->modifiers())) == 0) return;
    if (!form_->Loaded()) return;
    if (e->key() == Qt::Key_Escape) {
        form_->UserPressEscape();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (form_->DefaultButton()) {
            form_->UserPressEnter();
            return;
        }
    }
    if (!e->text().isEmpty()) form_->UserKeyPress(e->text().at(0).unicode());
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    Control* c = g_binding ? g_binding->ControlOf(this) : nullptr;
    if (!c || !c->IsLive() || c->Kind() != ControlKind::PictureBox) return;
    auto& pic = static_cast<platform::PictureBox&>(*c);
    QPainter p(this);
    const auto& canvas = pic.canvas();
    const int border = pic.BorderStyle() ? 2 : 0;
    p.fillRect(rect(), ToQColor(canvas.BackColor()));
    if (border) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    p.translate(border, border);
    p.setClipRect(0, 0, width() - 2 * border, height() - 2 * border);
    PaintOps(p, canvas.Image(), 1.0 / platform::kTwipsPerPixel);
}

void LineWidget::paintEvent(QPaintEvent*) {
    Control* c = g_binding ? g_binding->ControlOf(this) : nullptr;
    if (!c || !c->IsLive() || c->Kind() != ControlKind::Line) return;
    auto& l = static_cast<platform::Line&>(*c);
    QPainter p(this);
    QPen pen(ToQColor(l.BorderColor()));
    pen.setWidth(l.BorderWidth());
    switch (l.BorderStyle()) {
        case platform::vbDash:
            pen.setStyle(Qt::DashLine);
            break;
        case platform::vbDot:
            pen.setStyle(Qt::DotLine);
            break;
        case platform::vbDashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case platform::vbDashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        case platform::vbInvisible:
            return;
        default:
            break;
    }
    p.setPen(pen);
    p.drawLine(a, b);
}

// ---- Services owned by the binding

QtTextMetrics g_metrics;
QtPrinterBackend* g_printer = nullptr;
QtClipboardBackend g_clipboard;
QtPictureWriter g_writer;

}  // namespace

QWidget* WidgetOf(const Control& control) {
    return g_binding ? g_binding->Widget(&control) : nullptr;
}

QWidget* WindowOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->top.data() : nullptr;
}

QWidget* SurfaceOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->surface.data() : nullptr;
}

QMdiArea* MdiAreaOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->area.data() : nullptr;
}

QMenuBar* MenuBarOf(const Form& form) {
    auto* main = qobject_cast<QMainWindow*>(WindowOf(form));
    return main ? main->menuBar() : nullptr;
}

void SetQuitWhenMainWindowUnloads(bool quit) {
    if (g_binding) g_binding->quitWhenMainUnloads = quit;
}

}  // namespace qtbinding

void InstallQtBinding() {
    using namespace qtbinding;
    if (g_binding) return;
    g_binding = new Binding;
    platform::SetFormHost(g_binding);
    // Menus are set in the program's own font, the 8.25-point sans serif of its controls, not in
    // the desktop's default, which is wider: with it the main window's nine menus no longer fit a
    // bar 1024 pixels wide and the last ones fold behind the bar's extension button.
    const QFont menuFont = ResolveFont(platform::Font{});
    QApplication::setFont(menuFont, "QMenuBar");
    QApplication::setFont(menuFont, "QMenu");
    platform::SetTextMetrics(&g_metrics);
    platform::SetSystemColorResolver(&ResolveSystemColorFromPalette);
    g_printer = new QtPrinterBackend;
    platform::SetPrinterBackend(g_printer);
    platform::SetClipboardBackend(&g_clipboard);
    platform::SetPictureWriter(&g_writer);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        platform::SetScreenSize(static_cast<int>(Tw(screen->geometry().width())),
                                static_cast<int>(Tw(screen->geometry().height())));
}

void RemoveQtBinding() {
    using namespace qtbinding;
    if (!g_binding) return;
    platform::SetFormHost(nullptr);
    platform::SetTextMetrics(nullptr);
    platform::SetSystemColorResolver(nullptr);
    platform::SetPrinterBackend(nullptr);
    platform::SetClipboardBackend(nullptr);
    platform::SetPictureWriter(nullptr);
    delete g_binding;
    g_binding = nullptr;
    delete g_printer;
    g_printer = nullptr;
}
