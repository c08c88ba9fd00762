// The widget factory of the Qt binding: each loaded form becomes a window by its role (the main
// window a QMainWindow with a QMdiArea and a menu bar built from its menus, MDI children and
// docked panels QMdiSubWindows, dialogs QDialogs), each control its widget, connected so that
// what the user does in it reaches the model; unloading a form takes its widgets away.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/QtBinding_p.h"
#include "qt/QtGraphics.h"

namespace qtbinding {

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
                                     Form* f = it->second;
                                     const int was = f->WindowState();
                                     f->UserSetWindowState(ModelState(now));
                                     if (was == platform::vbMinimized && f->Loaded() &&
                                         f->WindowState() == platform::vbNormal)
                                         if (FormWindow* fw = Window(f)) RestoredFromIcon(*f, *fw);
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
    // A press on a child's background brings the child forward.
    if (fw.surface && fw.sub) fw.surface->installEventFilter(this);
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
        QMdiArea* area = fw.sub ? fw.sub->mdiArea() : nullptr;
        {
            // The area activates the next child as this one goes: not the user's choice (a
            // Calculation window the user clicked into, whose activation closed the summary over
            // it, stays active with the box clicked, not the options panel).
            Applying guard(this);
            fw.top->hide();
            if (area) area->removeSubWindow(fw.sub);
        }
        fw.top->deleteLater();
        if (area) {
            // Once the area and the toolkit have settled: the program's active child stays active,
            // and the keys go where the program has the focus (the box clicked).
            QTimer::singleShot(0, this, [this, area = QPointer<QMdiArea>(area)] {
                if (!area) return;
                KeepActiveChild(area);
                if (Control* focused = platform::FocusedControl();
                    focused && focused->Parent() == platform::ActiveMdiChild())
                    if (QWidget* w = Widget(focused); w && w->isVisible() && !w->hasFocus())
                        w->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    if (form.Role() == FormRole::MdiParent && quitWhenMainUnloads)
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

// A menu's opening, or a command's triggering, is the item's click; the item is looked up when it
// happens, so an entry that outlives its item (the menus are rebuilt later) reports nothing.
void Binding::ReportClicks(QObject* entry, MenuItem& item) {
    menuOf_[entry] = &item;
    const auto click = [this, entry] {
        auto it = menuOf_.find(entry);
        if (it != menuOf_.end()) it->second->UserClick();
    };
    if (auto* menu = qobject_cast<QMenu*>(entry))
        QObject::connect(menu, &QMenu::aboutToShow, this, click);
    else if (auto* action = qobject_cast<QAction*>(entry))
        QObject::connect(action, &QAction::triggered, this, click);
}

void Binding::FillMenu(QMenu* menu, MenuItem& item) {
    for (MenuItem* child : item.Items()) {
        QAction* action;
        if (child->HasItems()) {
            QMenu* sub = menu->addMenu(ToQString(child->Caption()));
            action = sub->menuAction();
            ReportClicks(sub, *child);
            FillMenu(sub, *child);
        } else if (child->IsSeparator()) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(ToQString(child->Caption()));
            ReportClicks(action, *child);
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
            ReportClicks(menu, *top);
            FillMenu(menu, *top);
        } else {
            action = bar->addAction(ToQString(top->Caption()));
            ReportClicks(action, *top);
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

}  // namespace qtbinding
