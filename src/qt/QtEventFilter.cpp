// The event filter of the Qt binding: keys, mouse buttons, focus, moves, resizes and window states
// of the binding's windows and widgets are reported to the model as its events (KeyDown, KeyPress,
// MouseDown, Click, GotFocus, Resize...), the classic toolkit's key codes and shift states taken
// from Qt's; modal forms run in a nested event loop and pop-up menus report the item chosen.

#include <QAction>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "qt/QtBinding_p.h"
#include "qt/QtGraphics.h"

namespace qtbinding {

namespace {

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

QPointF FormPoint(Form* f, QMouseEvent* e) {
    return QPointF(f->canvas().DeviceToScaleX(Tw(e->position().x())),
                   f->canvas().DeviceToScaleY(Tw(e->position().y())));
}

}  // namespace

void Binding::SurfaceResized(Form* f, QSize size) {
    FormWindow* fw = Window(f);
    if (!fw || applying || !f->Loaded() || size == fw->appliedInner) return;
    // A child being maximized or restored is resized before it reports its new state: the model
    // learns the state first, so the size of the maximized child never becomes its normal size.
    if (fw->sub) {
        const int was = f->WindowState();
        const int state = ModelState(fw->sub->windowState());
        if (state != was) f->UserSetWindowState(state);
        if (!f->Loaded()) return;
        if (was == platform::vbMinimized && state == platform::vbNormal) RestoredFromIcon(*f, *fw);
        if (fw->restoring) return;
    }
    if (f->WindowState() == platform::vbMinimized) return;
    fw->appliedInner = size;
    f->UserResize(static_cast<int>(Tw(size.width())), static_cast<int>(Tw(size.height())));
}

// A child restored from its icon takes the place and size the program gave it while it was an
// icon (an options panel laid out anew for the next analysis), not the ones Qt kept from before:
// kept, they cut the panel off above its OK button and became the panel's size.
void Binding::RestoredFromIcon(Form& f, FormWindow& fw) {
    if (fw.restoring) return;
    fw.restoring = true;
    QTimer::singleShot(0, this, [this, form = &f] {
        FormWindow* w = Window(form);
        if (!w) return;
        w->restoring = false;
        if (form->Loaded() && form->WindowState() == platform::vbNormal) {
            ApplyFormGeometry(*form, *w);
            ApplyFormVisible(*form, *w);
        }
    });
}

// The window the user brings forward comes in front of the docked panels it meets, which on a
// small screen cover its buttons (a Graph's Edit Graph, a finished run's Exit); a panel the user
// brings forward stands in front again.
void Binding::BroughtForward(Form& f) {
    FormWindow* fw = Window(&f);
    if (!fw || !fw->sub || !f.Loaded()) return;
    if (f.Role() == FormRole::DockedPanel) {
        PutPanelBehindWindow(f, *fw, false);
        return;
    }
    if (f.Role() != FormRole::MdiChild) return;
    const QRect place = fw->sub->geometry();
    std::vector<Form*> panels;
    for (auto& [form, w] : windows_)
        if (form->Role() == FormRole::DockedPanel && w.sub && w.sub->isVisible() &&
            w.sub->geometry().intersects(place))
            panels.push_back(form);
    for (Form* panel : panels) {
        FormWindow* w = Window(panel);
        if (w) PutPanelBehindWindow(*panel, *w, true);
    }
    if (!panels.empty()) fw->sub->raise();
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

// Whether a control of a child window takes the focus by the user's act: a click, the Tab key, an
// access key, the window activated again (the control that had the focus gets it back), or the
// program's SetFocus. A child maximised, restored or activated by its title bar hands the focus
// to a control on its own, with a reason that can be Tab's: no choice of the user's.
bool Binding::UsersFocus(Control& c, Qt::FocusReason reason) const {
    if (platform::FocusedControl() == &c) return true;
    const Form* form = c.Parent();
    const auto it = form ? windows_.find(const_cast<Form*>(form)) : windows_.end();
    if (it == windows_.end() || !it->second.sub) return true;
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            return true;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            return tabKeyDown_;
        default:
            return false;
    }
}

// The model's focus stays where it is when the toolkit moves the focus on its own: a value box
// taking it would make the open row of a Calculation window an input. The keys go where the model
// has the focus in that form, or to the form itself. The focus moved back is no user's, but the
// child window it activates is the one the user chose (a press on a child's title bar gives the
// focus to the control that last had it, and the toolkit activates the child as the focus moves
// on): so only the focus events of the move are passed over, not the activation, as they would be
// in a model-to-widget update.
void Binding::KeepModelFocus(Control& c) {
    Form* form = c.Parent();
    FormWindow* fw = form ? Window(form) : nullptr;
    if (!fw || keepingFocus_) return;
    keepingFocus_ = true;
    Control* focused = platform::FocusedControl();
    QWidget* keep = focused && focused->Parent() == form ? Widget(focused) : nullptr;
    if (keep && keep->isVisible())
        keep->setFocus(Qt::OtherFocusReason);
    else if (fw->surface)
        fw->surface->setFocus(Qt::OtherFocusReason);
    keepingFocus_ = false;
}

// A value box the focus leaves shows the start of its value, as one the program filled does: a
// long value typed to its end would show its tail ("0123456789" of "0.0123456789"). The caret and
// selection stay while a context menu or another window has the keys only for a while.
void Binding::ShowStartWhenLeft(QWidget* w, Qt::FocusReason reason) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    Applying guard(this);
    e->setCursorPosition(0);
}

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
            case QEvent::MouseButtonPress:
                // A press on a child's title bar or background brings it forward, also the
                // active one a panel covers.
                if (fw && fw->sub && (watched == fw->sub || watched == fw->surface) && f->Loaded())
                    BroughtForward(*f);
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
            if (applying || keepingFocus_) break;
            if (!UsersFocus(*c, static_cast<QFocusEvent*>(event)->reason())) {
                KeepModelFocus(*c);
                break;
            }
            c->UserGotFocus();
            break;
        case QEvent::FocusOut:
            ShowStartWhenLeft(w, static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // The focus the toolkit moves while it handles this key is the user's move.
                tabKeyDown_ = true;
                QTimer::singleShot(0, this, [this] { tabKeyDown_ = false; });
            }
            return HandleKey(*c, w, key);
        }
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
                if (Form* owner = c->Parent()) BroughtForward(*owner);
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
            // The widget sees the double-click too (a text box selects the word).
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) c->UserDblClick();
            break;
        default:
            break;
    }
    return false;
}

void FormSurface::resizeEvent(QResizeEvent*) {
    if (g_binding && form_) g_binding->SurfaceResized(form_, size());
}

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

}  // namespace qtbinding
