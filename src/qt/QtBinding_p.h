#pragma once

// Inside the Qt binding (src/qt only): the window shells and painted widgets it makes of forms and
// controls, and the binding itself, whose jobs are kept one to a file: QtWidgetFactory.cpp makes
// the windows, widgets and menus of the model's forms and controls, QtModelSync.cpp mirrors the
// model's changes on them, QtEventFilter.cpp reports the user's input on them to the model as its
// events; QtBinding.cpp installs the binding and answers which widget shows what.

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QSize>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/FormHost.h"

namespace qtbinding {

using platform::Control;
using platform::ControlKind;
using platform::Form;
using platform::FormProp;
using platform::FormRole;
using platform::MenuItem;
using platform::Prop;

// Twips to pixels (rounded) and back.
int Px(double twips);
double Tw(double px);
// A window's title bar shows its form's caption (a blank one as a blank).
void ShowCaption(QWidget* window, const std::string& caption);
// The model's window state of a Qt window state.
int ModelState(Qt::WindowStates s);
// Brings a top-level window to the front.
void RaiseWindow(QWidget* w);

class Binding;
// The installed binding (nullptr when none is).
extern Binding* g_binding;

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
    // A child being restored from its icon: the sizes Qt reports until the program's geometry is
    // applied again are not the model's.
    bool restoring = false;
    // A docked panel the user put behind an analysis window by bringing that window forward; it
    // stands in front again when the user brings it forward, or the program uses it anew.
    bool behindWindow = false;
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
    // The child the program made active stays the area's active child after the area activated
    // another one of its own accord (a child shown, hidden or closed).
    void KeepActiveChild(QMdiArea* area);
    void ApplyFormStyle(Form& f, FormWindow& fw);
    void KeepPanelInFront(Form& f, FormWindow& fw);
    void PutPanelBehindWindow(Form& f, FormWindow& fw, bool behind);
    void RestoredFromIcon(Form& f, FormWindow& fw);
    void BroughtForward(Form& f);
    void ApplyFormColors(Form& f, FormWindow& fw);
    void RebuildMenus(Form& f);
    void ScheduleMenus(Form& f);
    void ReportClicks(QObject* entry, MenuItem& item);
    void FillMenu(QMenu* menu, MenuItem& item);
    void ApplyMenuItem(MenuItem& m, QAction* a);
    void ApplyTabOrder(Form& f);
    void Stack(Form& f);
    bool HandleKey(Control& c, QWidget* w, QKeyEvent* e);
    void ShowStartWhenLeft(QWidget* w, Qt::FocusReason reason);
    bool UsersFocus(Control& c, Qt::FocusReason reason) const;
    void KeepModelFocus(Control& c);
    void SyncChecked(QObject* w);

    std::unordered_map<Form*, FormWindow> windows_;
    std::unordered_map<Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<QObject*, Control*> controlOf_;
    std::unordered_map<MenuItem*, QPointer<QAction>> actions_;
    std::unordered_map<QObject*, MenuItem*> menuOf_;  // QAction or QMenu -> item
    std::unordered_map<QObject*, Form*> formOf_;      // shells, surfaces, areas -> form
    bool tabKeyDown_ = false;                         // a Tab key press is being handled
    bool keepingFocus_ = false;  // KeepModelFocus moves the toolkit's focus back
};

}  // namespace qtbinding
